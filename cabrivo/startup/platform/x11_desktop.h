#pragma once
// Focus, raise and keep above others another program's top-level window by its X11 id,
// through EWMH when a window manager runs and plain Xlib otherwise.
#include <memory>
#include <optional>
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

// With no session bus to be found, libdbus "autolaunches" one for an X display:
// the toolkit's first use of the bus (accessibility, the desktop theme) forks
// dbus-launch from a process that already runs threads and blocks on its
// answer, and a child that deadlocks before its exec (it inherits locks other
// threads held) hangs the program for good. The address to set instead, one
// that refuses at once, or nothing when libdbus finds a bus by itself (an
// address is set, or the user's bus listens in the runtime folder).
std::optional<std::string> SessionBusOverride(const char* address, const char* runtimeFolder);
// Sets it for this process, before the toolkit starts.
void KeepFromAutolaunchingSessionBus();

class X11Desktop : public DesktopWindows {
 public:
  void GiveFocus(std::uint32_t window) override;
  void MakeTopmost(std::uint32_t window) override;
  void DropTopmost(std::uint32_t window) override;

 private:
  std::set<std::uint32_t> addedAbove_;   // windows Cabrivo put above others
  std::set<std::uint32_t> aboveBefore_;  // windows that were above others already
};

}  // namespace cabrivo
