#pragma once
// The viewer's labels as the fill leaves them: text, font, alignment and
// rectangle of each. The window shows this model, the picture output draws it
// and the JSON report lists it, so fitting and printing run without a display.
#include <cstdint>
#include <string>
#include <vector>

namespace cabrivo {

struct PanelLabel {
  std::string text;  // the caption as shown; line breaks are "\r\n"
  std::string fontName;
  double fontSize = 0;  // points
  bool bold = false;
  bool italic = false;
  std::int16_t alignment = 0;  // 0 left, 1 right, 2 centred
  bool visible = false;
  // Pixels of the viewer's client area.
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  // The picture box of an image label, which keeps the picture's shape inside
  // the label's rectangle; a zero width means the label's rectangle.
  double imageLeft = 0;
  double imageTop = 0;
  double imageWidth = 0;
  double imageHeight = 0;
};

struct Panel {
  double width = 0;  // the viewer's client area in pixels
  double height = 0;
  std::vector<PanelLabel> labels;  // parallel to the layout's label records
};

}  // namespace cabrivo
