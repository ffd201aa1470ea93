#include "viewer/viewer_keys.h"

#include <unordered_map>

namespace cabrivo {

namespace {

// Keys outside the letters, digits and function keys.
const std::unordered_map<int, int>& MainKeys() {
  using namespace qt_key;
  static const std::unordered_map<int, int> keys = {
      {kEscape, 27},
      {kTab, 9},
      {kBacktab, 9},
      {kBackspace, 8},
      {kReturn, 13},
      {kEnter, 13},
      {kInsert, 45},
      {kDelete, 46},
      {kPause, 19},
      {kPrint, 44},
      {kSysReq, 44},
      {kClear, 12},
      {kHome, 36},
      {kEnd, 35},
      {kLeft, 37},
      {kUp, 38},
      {kRight, 39},
      {kDown, 40},
      {kPageUp, 33},
      {kPageDown, 34},
      {kShift, 16},
      {kControl, 17},
      {kMeta, 91},
      {kAlt, 18},
      {kAltGr, 18},
      {kCapsLock, 20},
      {kNumLock, 144},
      {kScrollLock, 145},
      {kSuperL, 91},
      {kSuperR, 92},
      {kMenu, 93},
      {kSpace, 32},
      // Punctuation, with the shifted character of a US keyboard on the same key.
      {';', 186},
      {':', 186},
      {'=', 187},
      {'+', 187},
      {',', 188},
      {'<', 188},
      {'-', 189},
      {'_', 189},
      {'.', 190},
      {'>', 190},
      {'/', 191},
      {'?', 191},
      {'`', 192},
      {'~', 192},
      {'[', 219},
      {'{', 219},
      {'\\', 220},
      {'|', 220},
      {']', 221},
      {'}', 221},
      {'\'', 222},
      {'"', 222},
      // Shifted digits.
      {'!', '1'},
      {'@', '2'},
      {'#', '3'},
      {'$', '4'},
      {'%', '5'},
      {'^', '6'},
      {'&', '7'},
      {'*', '8'},
      {'(', '9'},
      {')', '0'}};
  return keys;
}

const std::unordered_map<int, int>& KeypadKeys() {
  static const std::unordered_map<int, int> keys = {{'*', 106}, {'+', 107}, {'-', 109},          {'.', 110},
                                                    {',', 110}, {'/', 111}, {qt_key::kEnter, 13}};
  return keys;
}

}  // namespace

int VirtualKeyCode(int qtKey, bool keypad) {
  if (keypad) {
    if (qtKey >= '0' && qtKey <= '9') return 96 + (qtKey - '0');
    if (auto it = KeypadKeys().find(qtKey); it != KeypadKeys().end()) return it->second;
  }
  if ((qtKey >= '0' && qtKey <= '9') || (qtKey >= 'A' && qtKey <= 'Z')) return qtKey;
  if (qtKey >= qt_key::kF1 && qtKey <= qt_key::kF24) return 112 + (qtKey - qt_key::kF1);
  if (auto it = MainKeys().find(qtKey); it != MainKeys().end()) return it->second;
  return 0;
}

}  // namespace cabrivo
