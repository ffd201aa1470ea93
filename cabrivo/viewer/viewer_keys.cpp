/*
 * Finds the Windows virtual-key code of a key. Function keys are computed, digits and letters are
 * their own character value, and the rest come from tables built on first use. For characters the
 * keypad is tried first, because its digits and operators have codes of their own. A key that
 * matches nothing gives 0.
 */
#include "viewer/viewer_keys.h"

#include <unordered_map>

namespace cabrivo {

namespace {

// Keys that are no character.
const std::unordered_map<Key, int>& NamedKeys() {
  // Several keys share a code, such as Return and Enter with 13, so a code cannot be turned back
  // into one key.
  static const std::unordered_map<Key, int> keys = {
      {Key::kEscape, 27}, {Key::kTab, 9},       {Key::kBacktab, 9},   {Key::kBackspace, 8},
      {Key::kReturn, 13}, {Key::kEnter, 13},    {Key::kInsert, 45},   {Key::kDelete, 46},
      {Key::kPause, 19},  {Key::kPrint, 44},    {Key::kSysReq, 44},   {Key::kClear, 12},
      {Key::kHome, 36},   {Key::kEnd, 35},      {Key::kLeft, 37},     {Key::kUp, 38},
      {Key::kRight, 39},  {Key::kDown, 40},     {Key::kPageUp, 33},   {Key::kPageDown, 34},
      {Key::kShift, 16},  {Key::kControl, 17},  {Key::kMeta, 91},     {Key::kAlt, 18},
      {Key::kAltGr, 18},  {Key::kCapsLock, 20}, {Key::kNumLock, 144}, {Key::kScrollLock, 145},
      {Key::kSuperL, 91}, {Key::kSuperR, 92},   {Key::kMenu, 93}};
  return keys;
}

// Characters other than letters and digits.
const std::unordered_map<char32_t, int>& CharacterKeys() {
  static const std::unordered_map<char32_t, int> keys = {
      {U' ', 32},
      // Punctuation, with the shifted character of a US keyboard on the same key.
      {U';', 186},
      {U':', 186},
      {U'=', 187},
      {U'+', 187},
      {U',', 188},
      {U'<', 188},
      {U'-', 189},
      {U'_', 189},
      {U'.', 190},
      {U'>', 190},
      {U'/', 191},
      {U'?', 191},
      {U'`', 192},
      {U'~', 192},
      {U'[', 219},
      {U'{', 219},
      {U'\\', 220},
      {U'|', 220},
      {U']', 221},
      {U'}', 221},
      {U'\'', 222},
      {U'"', 222},
      // Shifted digits.
      {U'!', '1'},
      {U'@', '2'},
      {U'#', '3'},
      {U'$', '4'},
      {U'%', '5'},
      {U'^', '6'},
      {U'&', '7'},
      {U'*', '8'},
      {U'(', '9'},
      {U')', '0'}};
  return keys;
}

const std::unordered_map<char32_t, int>& KeypadCharacters() {
  // The decimal key types "." or "," depending on the keyboard layout, so both give 110.
  static const std::unordered_map<char32_t, int> keys = {{U'*', 106}, {U'+', 107}, {U'-', 109},
                                                         {U'.', 110}, {U',', 110}, {U'/', 111}};
  return keys;
}

int CharacterCode(char32_t c, bool keypad) {
  if (keypad) {
    // Keypad 7 gives 96 + 7 = 103, while the 7 of the main row gives 55.
    if (c >= U'0' && c <= U'9') return 96 + static_cast<int>(c - U'0');
    // A keypad character without an entry goes on to the main tables, so a keypad "=" still gives
    // 187.
    if (auto it = KeypadCharacters().find(c); it != KeypadCharacters().end()) return it->second;
  }
  // Windows numbers digit and letter keys by their character.
  if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z')) return static_cast<int>(c);
  if (auto it = CharacterKeys().find(c); it != CharacterKeys().end()) return it->second;
  // Small letters end here as well, which is why KeyPress must carry the capital.
  return 0;
}

}  // namespace

int VirtualKeyCode(const KeyPress& press) {
  if (press.key == Key::kCharacter) return CharacterCode(press.character, press.keypad);
  // kF5 gives 112 + 4 = 116. This holds only while kF1 to kF24 stay together and in order in the
  // enum.
  if (press.key >= Key::kF1 && press.key <= Key::kF24) {
    return 112 + (static_cast<int>(press.key) - static_cast<int>(Key::kF1));
  }
  // The keypad flag plays no part for named keys: Home is 36 on either block.
  if (auto it = NamedKeys().find(press.key); it != NamedKeys().end()) return it->second;
  return 0;
}

}  // namespace cabrivo
