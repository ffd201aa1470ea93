// Focus hand-back to a front end's window, on a real X server without a
// window manager (the plain Xlib path).
#include <gtest/gtest.h>

#include "startup/platform/x11_desktop.h"

// Xlib last: its macros (None, Bool) clash with other headers.
#include <X11/Xlib.h>

namespace cabrivo {
namespace {

TEST(X11Desktop, GiveFocusMapsRaisesAndFocusesAHiddenWindowKeepingItsSize) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "needs an X server";
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 100, 80, 0, 0, 0);
  XSync(display, False);  // created but not mapped, as a minimised front end is

  X11Desktop desktop;
  desktop.GiveFocus(static_cast<std::uint32_t>(window));

  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  EXPECT_EQ(attributes.map_state, IsViewable);
  // The front end's window keeps its own size: it is never maximised.
  EXPECT_EQ(attributes.width, 100);
  EXPECT_EQ(attributes.height, 80);
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(display, &focused, &revert);
  EXPECT_EQ(focused, window);

  // A window id that does not exist is ignored.
  desktop.GiveFocus(0x7ffffff0u);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

}  // namespace
}  // namespace cabrivo
