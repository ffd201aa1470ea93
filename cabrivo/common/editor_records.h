#pragma once
// The layout editor's labels and state. The editor reuses the viewer's label
// model for a label's look; its rectangles are kept in twips (15 to a pixel)
// so the 1-twip hot-key steps and the stored fractions stay exact, and the
// window converts to pixels only when it draws.
#include <string>
#include <vector>

#include "common/panel.h"

namespace cabrivo {

// The outer window at start: 640 x 480 pixels.
inline constexpr double kEditorStartWidth = 9600;
inline constexpr double kEditorStartHeight = 7200;
// What the title and the menu bar take from the outer height.
inline constexpr double kEditorBarsHeight = 800;

struct EditorLabel {
  PanelLabel look;  // left, top, width and height in twips of the label area
  bool border = false;
};

// Label 0 as the editor starts: hidden until a layout is created or opened.
inline EditorLabel StartLabel() {
  EditorLabel label;
  label.look.text = "Label1";
  label.look.fontName = "System";
  label.look.fontSize = 9.75;
  label.look.bold = true;
  label.look.left = 120;
  label.look.top = 120;
  label.look.width = 456;
  label.look.height = 216;
  return label;
}

enum class DragMode { kNone, kMoving, kSizingVertically, kSizingHorizontally };
enum class PointerShape { kDefault, kVerticalResize, kHorizontalResize };

struct LabelFractions {
  double X = 0;
  double Y = 0;
  double Wid = 0;
  double Hei = 0;
};

struct EditorState {
  std::vector<EditorLabel> labels{StartLabel()};  // label 0 always exists
  std::vector<int> stacking{0};                   // label numbers, back to front
  int LastClicked = 0;
  int PreviousClicked = 0;
  DragMode drag = DragMode::kNone;
  double grabX = 0;  // twips from the pressed label's corner; (0, 0): nothing grabbed
  double grabY = 0;
  bool highlight = false;
  std::string rememberedColor;  // the label background before highlight mode
  std::vector<LabelFractions> fractions;
  double fontRatio = 0;
  // The outer window in twips; the label area is W x (H - 800).
  double outerWidth = kEditorStartWidth;
  double outerHeight = kEditorStartHeight;
  bool maximized = false;
};

}  // namespace cabrivo
