#pragma once
// MAME's analog axes and the digital codes that stand for either side of one,
// so a label bound to a direction also shows the axis that moves that way.
#include <string_view>

namespace cabrivo {

struct AnalogAxis {
  std::string_view code;       // the axis in an input code: "_ANALOG_X" of "JOYCODE_1_ANALOG_X"
  std::string_view increment;  // its increment side, as a resolved code list names it
  std::string_view decrement;
  // The sides as a controller file's standard sequences are rewritten: only
  // the stick's three axes, and Z as the stick's own "_Z_DOWN"/"_Z_UP".
  // Empty: the axis stays as it is there.
  std::string_view standardIncrement;
  std::string_view standardDecrement;
};

inline constexpr AnalogAxis kAnalogAxes[] = {
    {"_ANALOG_X", "_RIGHT", "_LEFT", "_RIGHT", "_LEFT"},
    {"_ANALOG_Y", "_DOWN", "_UP", "_DOWN", "_UP"},
    {"_ANALOG_Z", "_Z_AXIS_+", "_Z_AXIS_-", "_Z_DOWN", "_Z_UP"},
    {"_X_ROTATION", "_X_ROTATION_+", "_X_ROTATION_-", "", ""},
    {"_Y_ROTATION", "_Y_ROTATION_+", "_Y_ROTATION_-", "", ""},
    {"_Z_ROTATION", "_Z_ROTATION_+", "_Z_ROTATION_-", "", ""},
    {"_SLIDER", "_SLIDER_+", "_SLIDER_-", "", ""},
};

}  // namespace cabrivo
