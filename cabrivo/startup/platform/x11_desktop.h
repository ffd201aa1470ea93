#pragma once
// Focus, raise and maximise another program's top-level window by its X11 id,
// through EWMH when a window manager runs and plain Xlib otherwise.
#include "common/host.h"

namespace cabrivo {

// Whether the X display named by DISPLAY answers; false when it cannot be opened.
bool X11DisplayAnswers();

class X11Desktop : public DesktopWindows {
 public:
  void GiveFocus(std::uint32_t window) override;
  void MaximizeWindow(std::uint32_t window) override;
  void MakeTopmost(std::uint32_t window) override;
};

}  // namespace cabrivo
