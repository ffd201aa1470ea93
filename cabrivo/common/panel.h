#pragma once
// The viewer's panel as the core owns it: one entry per layout label with its
// rectangle, caption, colours, alignment, font, picture, visibility and scroll
// flag, the background and the full-window picture. The core loads, resolves,
// fits and scrolls this model; a window only draws it, the picture output
// prints it and the JSON report lists it, so all of it runs without a display.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout_records.h"

namespace cabrivo {

struct Context;

// A picture fitted into a box with its shape kept; pixels of the panel.
struct PanelPicture {
  std::filesystem::path file;  // empty: no picture
  bool pngLoader = false;      // decoded as PNG rather than by the file's kind
  // Where the picture shows. A zero width means its size could not be read,
  // so a window shows nothing and a print stretches it over the label.
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct PanelLabel {
  std::string text;  // the caption as shown (UTF-8); line breaks are "\r\n"
  std::string fontName;
  double fontSize = 0;  // points
  bool bold = false;
  bool italic = false;
  std::string color;      // the text colour as a layout stores it (decimal BGR)
  std::string backColor;  // the same for the background; empty: transparent
  LabelAlignment alignment = LabelAlignment::kLeft;
  bool visible = false;  // the caption shows
  // Whole pixels of the viewer's client area.
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  PanelPicture picture;  // shown above the caption when it has a file
  bool scroll = false;   // the caption does not fit and scrolls
};

struct Panel {
  double width = 0;  // the viewer's client area in pixels
  double height = 0;
  std::filesystem::path background;  // stretched over the whole area; empty: black
  std::vector<PanelLabel> labels;    // parallel to the layout's label records
  // The control-panel picture and the instruction card, over everything.
  PanelPicture card;
  bool cardShown = false;
};

// The label a number names; null when the panel has no such label.
PanelLabel* PanelLabelAt(Panel& panel, int label);

// The label's caption; empty for a label that does not exist.
std::string LabelText(const Panel& panel, int label);

// Sets a caption from a file's bytes, decoded for display.
void SetLabelText(Panel& panel, int label, std::string_view bytes);

// Gives the panel one entry per layout label, so captions can be set on a
// layout built in memory as on one loaded for the viewer.
void MatchPanelToLayout(Context& ctx);

// Hands the panel to the viewer window to draw, when there is one.
void ShowPanel(Context& ctx);

}  // namespace cabrivo
