#pragma once
// The current layout: its general settings and one record per label.
#include <cstdint>
#include <string>
#include <vector>

namespace cabrivo {

// The numbers are what a layout file stores; a file's other numbers are kept
// as they are, so the file writes back unchanged.
enum class LabelAlignment : std::int16_t { kLeft = 0, kRight = 1, kCentred = 2 };
// How the labels of an analog control are treated.
enum class ControlTreatment : std::int16_t {
  kRegular = 0,
  kSpinner = 1,
  kWheel = 2,
  kLightgun = 3,
  kTrackball = 4
};
// What a label shows.
enum class LabelBehavior : std::int16_t { kText = 0, kImage = 1, kIntelligent = 2 };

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
  LabelAlignment Alignment = LabelAlignment::kLeft;
  std::string Caption;
  std::string editCaption;
  ControlTreatment TreatCode = ControlTreatment::kRegular;
  std::string InputCode;
  LabelBehavior Behavior = LabelBehavior::kText;
};

// The layout as the viewer and the editor hold it. The label list always has
// at least one record.
struct Layout {
  LayoutSettings settings;
  std::vector<LayoutLabel> labels{LayoutLabel{}};
};

}  // namespace cabrivo
