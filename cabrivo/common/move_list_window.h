#pragma once
// The move list as the core owns it (the display lines, the first line on
// screen, the font and the page length) and the window that paints its pages.
// The core reads command.dat, sizes the font and lays each page out; the
// window only draws the items it is handed and reports its keys, so the
// screen cycle runs against a fake without a display.
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_measurer.h"

namespace cabrivo {

// One piece of a page: a text or a symbol picture, in pixels of the output area.
struct MoveListItem {
  std::string text;            // the text shown; empty for a picture
  std::filesystem::path file;  // the picture; empty for a text
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct MoveListPage {
  FontSpec font;  // every text item's font
  std::vector<MoveListItem> items;
};

struct MoveList {
  std::vector<std::string> ListOut;  // the display lines (UTF-8)
  int CurrentLine = 0;               // index in ListOut of the page's first line
  int NumOLines = 0;                 // lines a page holds
  FontSpec font{"Arial", 18};        // the text template's font
  double areaWidth = 0;              // the output area in pixels
  double areaHeight = 0;
};

class MoveListWindow {
 public:
  virtual ~MoveListWindow() = default;
  // Creates the window over the viewer's placement; the output area's size
  // in pixels follows.
  virtual void Open() = 0;
  virtual double AreaWidth() const = 0;
  virtual double AreaHeight() const = 0;
  // Paints the page and shows the window.
  virtual void ShowPage(const MoveListPage& page) = 0;
  // Removes the window (back to the layout).
  virtual void Close() = 0;
};

struct Context;

// "-justprint <file> -moves": the game's first move-list page into a picture,
// or its lines and their symbol pictures into JSON.
class MoveListPrinter {
 public:
  virtual ~MoveListPrinter() = default;
  // Returns the exit code: 0 when the file was written, 1 when the game has
  // no move list or the file cannot be written.
  virtual int PrintMoveList(Context& ctx) = 0;
};

}  // namespace cabrivo
