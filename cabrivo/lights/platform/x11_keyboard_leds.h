#pragma once
// The keyboard's lock LEDs on an X display: the state read from the XKB
// indicators, the lock toggled by an XTest press and release of its key.
#include <string>

#include "common/lamp_devices.h"

// Xlib's Display, without its macros (they clash with Qt's names). The name
// is Xlib's own, so it cannot be other than reserved.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier)

namespace cabrivo {

class X11KeyboardLeds : public KeyboardLeds {
 public:
  // `displayName` empty: the display named by DISPLAY.
  explicit X11KeyboardLeds(std::string displayName = "");
  ~X11KeyboardLeds() override;
  X11KeyboardLeds(const X11KeyboardLeds&) = delete;
  X11KeyboardLeds& operator=(const X11KeyboardLeds&) = delete;

  std::optional<bool> LockIsOn(int output) override;
  void ToggleLock(int output) override;

 private:
  // Connects on first use; a display that cannot be reached is not tried again.
  _XDisplay* Connection();

  std::string displayName_;
  _XDisplay* display_ = nullptr;
  bool tried_ = false;
};

}  // namespace cabrivo
