// Qt's keys as the viewer's own, and on to the codes options.cfg stores.
#include "viewer/qt/qt_keys.h"

#include <gtest/gtest.h>

namespace cabrivo {
namespace {

// A KeyPress holds either a named key with character 0, or kCharacter with the code point. The
// keypad flag is carried along in both forms, as Enter and plus show.
TEST(QtKeys, QtKeysBecomeTheViewersKeys) {
  // Qt numbers its Latin-1 keys by their code points, so Key_Adiaeresis gives U+00C4 directly.
  // Function keys end at F24; F25 becomes kNone, as unknown keys do.
  struct Case {
    int qtKey;
    bool keypad;
    KeyPress press;
  } cases[] = {
      {Qt::Key_Escape, false, {Key::kEscape, 0, false}},
      {Qt::Key_Backtab, false, {Key::kBacktab, 0, false}},
      {Qt::Key_F1, false, {Key::kF1, 0, false}},
      {Qt::Key_F12, false, {Key::kF12, 0, false}},
      {Qt::Key_F24, false, {Key::kF24, 0, false}},
      {Qt::Key_F25, false, {Key::kNone, 0, false}},
      {Qt::Key_Super_R, false, {Key::kSuperR, 0, false}},
      {Qt::Key_AltGr, false, {Key::kAltGr, 0, false}},
      {Qt::Key_Enter, true, {Key::kEnter, 0, true}},
      {Qt::Key_Space, false, {Key::kCharacter, U' ', false}},
      {Qt::Key_A, false, {Key::kCharacter, U'A', false}},
      {Qt::Key_Plus, true, {Key::kCharacter, U'+', true}},
      {Qt::Key_Adiaeresis, false, {Key::kCharacter, U'\u00c4', false}},
      {Qt::Key_unknown, false, {Key::kNone, 0, false}},
      {0, false, {Key::kNone, 0, false}},  // what a text-only event carries
  };
  for (const Case& c : cases) EXPECT_EQ(KeyPressOf(c.qtKey, c.keypad), c.press) << std::hex << c.qtKey;

  // The overload for events reads the keypad flag from the modifiers and drops Shift, which has no
  // place in a KeyPress.
  const QKeyEvent event(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier | Qt::ShiftModifier);
  EXPECT_EQ(KeyPressOf(event), (KeyPress{Key::kCharacter, U'5', true}));
}

// Every key Qt names that Windows has a code for, straight to the code.
TEST(QtKeys, QtKeysBecomeWindowsKeyCodes) {
  // Several keys may share one code: Tab and Backtab give 9, Alt and AltGr 18, Print and SysReq
  // 44. A shifted character gives the code of the key it is typed with, so the exclamation mark
  // gives 49, the code of the 1 key. The keypad flag picks between two codes for one character:
  // plus is 107 on the keypad and 187 elsewhere. Function keys count up from 112, so F24 is 112 +
  // 23 = 135. A result of 0 means no code.
  struct Case {
    int qtKey;
    bool keypad;
    int code;
  } cases[] = {
      {Qt::Key_Escape, false, 27},      {Qt::Key_Tab, false, 9},        {Qt::Key_Backtab, false, 9},
      {Qt::Key_Backspace, false, 8},    {Qt::Key_Return, false, 13},    {Qt::Key_Enter, false, 13},
      {Qt::Key_Insert, false, 45},      {Qt::Key_Delete, false, 46},    {Qt::Key_Pause, false, 19},
      {Qt::Key_Print, false, 44},       {Qt::Key_SysReq, false, 44},    {Qt::Key_Clear, false, 12},
      {Qt::Key_Home, false, 36},        {Qt::Key_End, false, 35},       {Qt::Key_Left, false, 37},
      {Qt::Key_Up, false, 38},          {Qt::Key_Right, false, 39},     {Qt::Key_Down, false, 40},
      {Qt::Key_PageUp, false, 33},      {Qt::Key_PageDown, false, 34},  {Qt::Key_Shift, false, 16},
      {Qt::Key_Control, false, 17},     {Qt::Key_Meta, false, 91},      {Qt::Key_Alt, false, 18},
      {Qt::Key_AltGr, false, 18},       {Qt::Key_CapsLock, false, 20},  {Qt::Key_NumLock, false, 144},
      {Qt::Key_ScrollLock, false, 145}, {Qt::Key_Super_L, false, 91},   {Qt::Key_Super_R, false, 92},
      {Qt::Key_Menu, false, 93},        {Qt::Key_Space, false, 32},     {Qt::Key_F1, false, 112},
      {Qt::Key_F12, false, 123},        {Qt::Key_F24, false, 135},      {Qt::Key_A, false, 65},
      {Qt::Key_Z, false, 90},           {Qt::Key_0, false, 48},         {Qt::Key_9, false, 57},
      {Qt::Key_5, true, 101},           {Qt::Key_Plus, true, 107},      {Qt::Key_Minus, true, 109},
      {Qt::Key_Asterisk, true, 106},    {Qt::Key_Slash, true, 111},     {Qt::Key_Period, true, 110},
      {Qt::Key_Equal, false, 187},      {Qt::Key_Plus, false, 187},     {Qt::Key_Minus, false, 189},
      {Qt::Key_Exclam, false, 49},      {Qt::Key_QuoteDbl, false, 222}, {Qt::Key_AsciiTilde, false, 192},
      {Qt::Key_Enter, true, 13},        {Qt::Key_Help, false, 0},       {Qt::Key_unknown, false, 0},
  };
  // Both conversions run one after the other, as for a real key. The key is printed in hexadecimal
  // because Qt's named keys start at 0x01000000 and are easier to look up that way.
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyCode(KeyPressOf(c.qtKey, c.keypad)), c.code) << std::hex << c.qtKey;
}

}  // namespace
}  // namespace cabrivo
