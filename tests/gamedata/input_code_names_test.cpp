/*
 * Checks that input codes spelled as today's MAME writes them come back in the shorter names the
 * layouts use, first single codes from a table of pairs, then whole sequences.
 */
#include "gamedata/input_code_names.h"

#include <gtest/gtest.h>

namespace cabrivo {
namespace {

TEST(CoreCodeName, BringsTodaysNamesToTheOnesLayoutsUse) {
  struct Case {
    const char* today;
    const char* core;
  } cases[] = {
      {"JOYCODE_1_YAXIS_UP_SWITCH", "JOYCODE_1_UP"},
      {"JOYCODE_10_XAXIS_LEFT_SWITCH", "JOYCODE_10_LEFT"},
      {"JOYCODE_1_XAXIS_RIGHT_SWITCH", "JOYCODE_1_RIGHT"},
      {"JOYCODE_3_YAXIS_DOWN_SWITCH", "JOYCODE_3_DOWN"},
      {"JOYCODE_1_HATUP", "JOYCODE_1_UP"},
      {"JOYCODE_2_HAT1LEFT", "JOYCODE_2_LEFT"},
      {"JOYCODE_1_XAXIS", "JOYCODE_1_ANALOG_X"},
      {"JOYCODE_1_YAXIS_ABSOLUTE", "JOYCODE_1_ANALOG_Y"},
      {"JOYCODE_1_ZAXIS_NEG", "JOYCODE_1_ANALOG_Z"},
      {"JOYCODE_1_RZAXIS_NEG", "JOYCODE_1_Z_ROTATION"},
      {"JOYCODE_1_SLIDER1", "JOYCODE_1_SLIDER"},
      {"MOUSECODE_1_XAXIS", "MOUSECODE_1_ANALOG_X"},
      {"GUNCODE_2_YAXIS", "GUNCODE_2_ANALOG_Y"},
      // Names both MAMEs share, and what is no code of a device, stay.
      {"JOYCODE_1_BUTTON3", "JOYCODE_1_BUTTON3"},
      {"MOUSECODE_1_BUTTON1", "MOUSECODE_1_BUTTON1"},
      {"JOYCODE_1_UP", "JOYCODE_1_UP"},
      {"KEYCODE_LCONTROL", "KEYCODE_LCONTROL"},
      {"JOYCODE_XAXIS", "JOYCODE_XAXIS"},
      {"JOYCODE_1XAXIS", "JOYCODE_1XAXIS"},
      {"KEYCODE_1_XAXIS", "KEYCODE_1_XAXIS"},
  };
  // The last rows come back unchanged because their shape does not fit: JOYCODE_XAXIS has no
  // device number, JOYCODE_1XAXIS no underscore after it, and KEYCODE is no device with axes.
  for (const Case& c : cases) EXPECT_EQ(CoreCodeName(c.today), c.core) << c.today;
}

TEST(CoreCodeNames, RenamesEveryCodeOfASequenceAndDropsNegatedOnes) {
  EXPECT_EQ(CoreCodeNames("KEYCODE_UP OR JOYCODE_1_YAXIS_UP_SWITCH"), "KEYCODE_UP OR JOYCODE_1_UP");
  // NOT goes together with the code it negates, and no blank is left behind KEYCODE_P.
  EXPECT_EQ(CoreCodeNames("KEYCODE_P NOT KEYCODE_LSHIFT"), "KEYCODE_P");
  // The tab between two codes comes back as a space.
  EXPECT_EQ(CoreCodeNames("KEYCODE_LSHIFT\tKEYCODE_A"), "KEYCODE_LSHIFT KEYCODE_A");
  EXPECT_EQ(CoreCodeNames(""), "");
}

}  // namespace
}  // namespace cabrivo
