#pragma once
// The current layout: its general settings and one record per label.
#include <cstdint>
#include <string>
#include <vector>

namespace cabrivo {

struct LayoutSettings {
  std::string BgImage;
  std::string BgColor;   // empty: transparent label backgrounds
  std::string FontSize;  // relative in a file; the point size after loading
  std::string TFontName;
  std::string FixFont;
  std::string Scroll;
  std::string VCenter;
  std::string SmartFont;
};

struct LayoutLabel {
  float X = 0;  // fractions of the drawing area
  float Y = 0;
  float Wid = 0;
  float Hei = 0;
  std::string Color;
  std::int16_t Alignment = 0;  // 0 left, 1 right, 2 centred
  std::string Caption;
  std::string editCaption;
  std::int16_t TreatCode = 0;  // 0 regular, 1 spinner, 2 wheel, 3 lightgun, 4 trackball
  std::string InputCode;
  std::int16_t Behavior = 0;  // 0 text, 1 image, 2 intelligent
};

// The layout as the viewer and the editor hold it. The label list always has
// at least one record.
struct Layout {
  LayoutSettings settings;
  std::vector<LayoutLabel> labels{LayoutLabel{}};
};

}  // namespace cabrivo
