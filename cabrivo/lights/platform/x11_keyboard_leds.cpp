/*
 * Reads and flips the keyboard locks over one X connection that is opened when first needed. A
 * toggle only reverses the lock, so a caller that wants a certain state asks LockIsOn first, as
 * SetKeyboardLed does. Without a usable display the query returns no value and the toggle does
 * nothing.
 */
#include "lights/platform/x11_keyboard_leds.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace cabrivo {

namespace {

struct LockKey {
  KeySym key;
  const char* indicator;  // the XKB indicator that shows the lock
};

// Output 1 Num Lock, 2 Caps Lock, 3 Scroll Lock.
constexpr LockKey kLockKeys[] = {
    {XK_Num_Lock, "Num Lock"}, {XK_Caps_Lock, "Caps Lock"}, {XK_Scroll_Lock, "Scroll Lock"}};

const LockKey* KeyOf(int output) { return output >= 1 && output <= 3 ? &kLockKeys[output - 1] : nullptr; }

bool HasExtensions(Display* display) {
  // Xkb takes major and minor as input too, so they start as the version this code was compiled
  // with.
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  int testMajor = 0, testMinor = 0;
  return XkbQueryExtension(display, &opcode, &event, &error, &major, &minor) &&
         XTestQueryExtension(display, &event, &error, &testMajor, &testMinor);
}

}  // namespace

X11KeyboardLeds::X11KeyboardLeds(std::string displayName) : displayName_(std::move(displayName)) {}

X11KeyboardLeds::~X11KeyboardLeds() {
  if (display_) XCloseDisplay(display_);
}

_XDisplay* X11KeyboardLeds::Connection() {
  if (!tried_) {
    tried_ = true;
    display_ = XOpenDisplay(displayName_.empty() ? nullptr : displayName_.c_str());
    if (display_ && !HasExtensions(display_)) {
      XCloseDisplay(display_);
      // Cleared so that the destructor does not close it again and both public methods see an
      // unreachable display.
      display_ = nullptr;
    }
  }
  return display_;
}

std::optional<bool> X11KeyboardLeds::LockIsOn(int output) {
  Display* display = Connection();
  const LockKey* lock = KeyOf(output);
  if (!display || !lock) return std::nullopt;
  Bool on = False;
  if (XkbGetNamedIndicator(display, XInternAtom(display, lock->indicator, False), nullptr, &on, nullptr,
                           nullptr)) {
    return on != False;
  }
  // A keymap without that indicator still has the locked modifier.
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
  const unsigned mask = XkbKeysymToModifiers(display, lock->key);
  // Locked modifiers are bits: with Caps Lock on mask 0x02, locked_mods 0x12 gives 0x02, so on. A
  // key bound to no modifier has mask 0 and reads as off.
  return mask != 0 && (state.locked_mods & mask) != 0;
}

void X11KeyboardLeds::ToggleLock(int output) {
  Display* display = Connection();
  const LockKey* lock = KeyOf(output);
  if (!display || !lock) return;
  const KeyCode code = XKeysymToKeycode(display, lock->key);
  // Code 0 means that no key of the keymap carries this symbol.
  if (code == 0) return;
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  // Sends the buffered press and release and waits until the server has processed them.
  XSync(display, False);
}

}  // namespace cabrivo
