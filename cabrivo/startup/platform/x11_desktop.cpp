#include "startup/platform/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace cabrivo {

namespace {

using DisplayPtr = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// Errors about a window that has gone away must not end the program.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

DisplayPtr OpenDisplay() {
  XSetErrorHandler(IgnoreXErrors);
  return DisplayPtr(XOpenDisplay(nullptr), XCloseDisplay);
}

bool WindowManagerRuns(Display* display) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                  &format, &count, &after, &data) == Success &&
               count == 1;
  if (data) XFree(data);
  return found;
}

// The actions of a _NET_WM_STATE request.
constexpr long kRemoveState = 0;
constexpr long kAddState = 1;

void SendRootMessage(Display* display, Window window, const char* type, long a0, long a1, long a2) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = a0;
  event.xclient.data.l[1] = a1;
  event.xclient.data.l[2] = a2;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

// Whether the window manager lists the state among the window's states.
bool HasState(Display* display, Window window, const char* state) {
  const Atom wanted = XInternAtom(display, state, False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False,
                         XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

}  // namespace

std::shared_ptr<void> ConnectToX11Display() {
  constexpr int kAttempts = 10;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr))
      return std::shared_ptr<void>(display, [](void* open) { XCloseDisplay(static_cast<Display*>(open)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

bool FindDisplay(std::string& noDisplay, std::shared_ptr<void>& connection) {
  const auto isSet = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (isSet("WAYLAND_DISPLAY")) return true;
  if (!isSet("DISPLAY")) {
    noDisplay = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  connection = ConnectToX11Display();
  if (connection) return true;
  noDisplay = std::string("the display \"") + std::getenv("DISPLAY") + "\" cannot be opened";
  return false;
}

std::optional<std::string> SessionBusOverride(const char* address, const char* runtimeFolder) {
  if (address && *address) return std::nullopt;
  struct stat info {};
  if (runtimeFolder && *runtimeFolder && stat((std::string(runtimeFolder) + "/bus").c_str(), &info) == 0 &&
      S_ISSOCK(info.st_mode))
    return std::nullopt;
  // Nobody can make /dev/null a socket: connecting to it is refused at once.
  return "unix:path=/dev/null";
}

void KeepFromAutolaunchingSessionBus() {
  if (const auto address =
          SessionBusOverride(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")))
    setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}

// Focus and stacking only: the front end's window keeps its size and states.
void X11Desktop::GiveFocus(std::uint32_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display || window == 0) return;
  if (WindowManagerRuns(display.get())) {
    constexpr long kFromPager = 2;  // a pager's request is honoured without focus stealing rules
    SendRootMessage(display.get(), window, "_NET_ACTIVE_WINDOW", kFromPager, CurrentTime, 0);
  } else {
    // An unmapped (iconified) window is shown again as it was before.
    if (!IsMapped(display.get(), window)) {
      XMapWindow(display.get(), window);
      XSync(display.get(), False);
    }
    XRaiseWindow(display.get(), window);
    XSetInputFocus(display.get(), window, RevertToParent, CurrentTime);
  }
  XSync(display.get(), False);
}

// The window manager's "above" state; without one, the window is raised over
// whatever Cabrivo showed before. A window that was above others already is
// left so at the end: only a state Cabrivo added is taken back.
void X11Desktop::MakeTopmost(std::uint32_t window) {
  DisplayPtr display = OpenDisplay();
  if (!display || window == 0) return;
  if (!WindowManagerRuns(display.get())) {
    XRaiseWindow(display.get(), window);
  } else if (HasState(display.get(), window, "_NET_WM_STATE_ABOVE")) {
    if (!addedAbove_.contains(window)) aboveBefore_.insert(window);
  } else {
    SendRootMessage(display.get(), window, "_NET_WM_STATE", kAddState,
                    static_cast<long>(XInternAtom(display.get(), "_NET_WM_STATE_ABOVE", False)), 0);
    addedAbove_.insert(window);
  }
  XSync(display.get(), False);
}

// Without a window manager there is no state to give up: the raise of
// MakeTopmost lasts only until another window is raised.
void X11Desktop::DropTopmost(std::uint32_t window) {
  if (aboveBefore_.contains(window) || addedAbove_.erase(window) == 0) return;
  DisplayPtr display = OpenDisplay();
  if (!display || !WindowManagerRuns(display.get())) return;
  SendRootMessage(display.get(), window, "_NET_WM_STATE", kRemoveState,
                  static_cast<long>(XInternAtom(display.get(), "_NET_WM_STATE_ABOVE", False)), 0);
  XSync(display.get(), False);
}

}  // namespace cabrivo
