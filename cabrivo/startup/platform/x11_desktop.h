#pragma once
// Focus, raise and maximise another program's top-level window by its X11 id,
// through EWMH when a window manager runs and plain Xlib otherwise.
#include <memory>
#include <set>
#include <string>

#include "common/host.h"

namespace cabrivo {

// A connection to the X display named by DISPLAY, null when it does not answer
// within about a second (a server that is resetting answers again shortly).
// Keep it until the toolkit has its own connection: closing the only
// connection would make a bare X server reset under the toolkit's feet.
std::shared_ptr<void> ConnectToX11Display();

// Whether windows can be shown, and why not. A DISPLAY that does not answer
// counts as none, so a program checks before the toolkit, which would abort.
// The connection made to find out is handed back to be held as above.
bool FindDisplay(std::string& noDisplay, std::shared_ptr<void>& connection);

class X11Desktop : public DesktopWindows {
 public:
  void GiveFocus(std::uint32_t window) override;
  void MaximizeWindow(std::uint32_t window) override;
  void MakeTopmost(std::uint32_t window) override;
  void DropTopmost(std::uint32_t window) override;

 private:
  std::set<std::uint32_t> addedAbove_;   // windows Cabrivo put above others
  std::set<std::uint32_t> aboveBefore_;  // windows that were above others already
};

}  // namespace cabrivo
