/*
 * Translates Qt key events into the viewer's own keys, which know nothing of Qt. Keys that type a
 * character pass through as their code point and the others go through a table. Both carry the
 * keypad flag, which the later code lookup needs to tell keypad digits from those of the main row.
 */
#include "viewer/qt/qt_keys.h"

namespace cabrivo {

namespace {

Key NamedKey(int qtKey) {
  // Both enums number the function keys without gaps, so the offset carries over: Qt::Key_F5 lies
  // 4 above Qt::Key_F1 and gives kF1 + 4, which is kF5.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    return static_cast<Key>(static_cast<int>(Key::kF1) + (qtKey - Qt::Key_F1));
  }
  switch (qtKey) {
    case Qt::Key_Escape: return Key::kEscape;
    case Qt::Key_Tab: return Key::kTab;
    case Qt::Key_Backtab: return Key::kBacktab;
    case Qt::Key_Backspace: return Key::kBackspace;
    case Qt::Key_Return: return Key::kReturn;
    case Qt::Key_Enter: return Key::kEnter;
    case Qt::Key_Insert: return Key::kInsert;
    case Qt::Key_Delete: return Key::kDelete;
    case Qt::Key_Pause: return Key::kPause;
    case Qt::Key_Print: return Key::kPrint;
    case Qt::Key_SysReq: return Key::kSysReq;
    case Qt::Key_Clear: return Key::kClear;
    case Qt::Key_Home: return Key::kHome;
    case Qt::Key_End: return Key::kEnd;
    case Qt::Key_Left: return Key::kLeft;
    case Qt::Key_Up: return Key::kUp;
    case Qt::Key_Right: return Key::kRight;
    case Qt::Key_Down: return Key::kDown;
    case Qt::Key_PageUp: return Key::kPageUp;
    case Qt::Key_PageDown: return Key::kPageDown;
    case Qt::Key_Shift: return Key::kShift;
    case Qt::Key_Control: return Key::kControl;
    case Qt::Key_Meta: return Key::kMeta;
    case Qt::Key_Alt: return Key::kAlt;
    case Qt::Key_AltGr: return Key::kAltGr;
    case Qt::Key_CapsLock: return Key::kCapsLock;
    case Qt::Key_NumLock: return Key::kNumLock;
    case Qt::Key_ScrollLock: return Key::kScrollLock;
    case Qt::Key_Super_L: return Key::kSuperL;
    case Qt::Key_Super_R: return Key::kSuperR;
    case Qt::Key_Menu: return Key::kMenu;
    // Keys with no entry, such as the media keys, become kNone, for which VirtualKeyCode gives 0.
    default: return Key::kNone;
  }
}

}  // namespace

KeyPress KeyPressOf(int qtKey, bool keypad) {
  // Qt numbers the keys that type a character by its Unicode code point (a
  // letter's capital); its other keys start at Key_Escape.
  if (qtKey > 0 && qtKey < Qt::Key_Escape) return {Key::kCharacter, static_cast<char32_t>(qtKey), keypad};
  // Key number 0 and Qt::Key_unknown also come this way and end as kNone.
  return {NamedKey(qtKey), 0, keypad};
}

KeyPress KeyPressOf(const QKeyEvent& event) {
  return KeyPressOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

}  // namespace cabrivo
