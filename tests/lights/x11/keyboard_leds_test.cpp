// A keyboard lamp on a real X server: the Caps Lock indicator follows the
// lamp, read back through XKB.
#include <gtest/gtest.h>

#include "common/context.h"
#include "lights/light_output.h"
#include "lights/platform/x11_keyboard_leds.h"

// Xlib last: its macros (None, Bool) clash with other headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace cabrivo {
namespace {

bool CapsLockIndicatorOn(Display* display) {
  Bool on = False;
  EXPECT_TRUE(XkbGetNamedIndicator(display, XInternAtom(display, "Caps Lock", False), nullptr, &on, nullptr,
                                   nullptr))
      << "the server's keymap has a Caps Lock indicator";
  return on != False;
}

TEST(KeyboardLamp, CapsLockLampSwitchesTheIndicatorOnAndOff) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "needs an X server";
  ASSERT_FALSE(CapsLockIndicatorOn(display)) << "a fresh server starts with Caps Lock off";

  Context ctx;
  X11KeyboardLeds leds;
  ctx.keyboardLeds = &leds;
  LightDef lamp;
  lamp.Device = "KBD";
  lamp.DefaultState = "0";
  lamp.Pin1 = 2;
  ctx.lights.defs = {LightDef{}, lamp};

  SetLight(ctx, 1, 1, "");
  EXPECT_TRUE(CapsLockIndicatorOn(display));
  SetLight(ctx, 1, 1, "");  // already on: no key event, so it stays on
  EXPECT_TRUE(CapsLockIndicatorOn(display));
  SetLight(ctx, 1, 0, "");
  EXPECT_FALSE(CapsLockIndicatorOn(display));
  SetLight(ctx, 1, 0, "");
  EXPECT_FALSE(CapsLockIndicatorOn(display));

  // A lit default state turns it on when the lamp goes back to its default.
  ctx.lights.defs[1].DefaultState = "1";
  SetLight(ctx, 1, 0, "");
  EXPECT_TRUE(CapsLockIndicatorOn(display));
  ctx.lights.defs[1].DefaultState = "0";
  SetLight(ctx, 1, 0, "");
  EXPECT_FALSE(CapsLockIndicatorOn(display));
  XCloseDisplay(display);
}

}  // namespace
}  // namespace cabrivo
