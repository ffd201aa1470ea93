#pragma once
// The viewer's keys. Key codes are Windows virtual-key codes, the numbers
// options.cfg has always stored, so the files stay interchangeable; each
// window turns its toolkit's key into a KeyPress and asks for the code here.
namespace cabrivo {

// The code of the Escape key.
inline constexpr int kVirtualEscape = 27;

// The keys that are no character. The function keys follow one another, so
// kF1 + n is F(n+1).
enum class Key {
  kNone,       // a key Windows has no code for
  kCharacter,  // a key that types KeyPress::character
  kEscape,
  kTab,
  kBacktab,  // Tab with Shift, which some toolkits report apart
  kBackspace,
  kReturn,
  kEnter,
  kInsert,
  kDelete,
  kPause,
  kPrint,
  kSysReq,
  kClear,
  kHome,
  kEnd,
  kLeft,
  kUp,
  kRight,
  kDown,
  kPageUp,
  kPageDown,
  kShift,
  kControl,
  kMeta,
  kAlt,
  kAltGr,
  kCapsLock,
  kNumLock,
  kScrollLock,
  kSuperL,
  kSuperR,
  kMenu,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kF13,
  kF14,
  kF15,
  kF16,
  kF17,
  kF18,
  kF19,
  kF20,
  kF21,
  kF22,
  kF23,
  kF24,
};

// One key as a window saw it.
struct KeyPress {
  Key key = Key::kNone;
  // For Key::kCharacter: the character typed, a letter always as its capital
  // (whatever Shift and Caps Lock do). Punctuation takes the code of the US
  // keyboard key that types it.
  char32_t character = 0;
  bool keypad = false;  // on the numeric keypad
  bool operator==(const KeyPress&) const = default;
};

// The virtual-key code of a key; 0 for a key without one.
int VirtualKeyCode(const KeyPress& press);

}  // namespace cabrivo
