// The dlopen host of the lamp-controller control, over a stand-in library
// that records every call it is given.
#include "lights/platform/lumictl_host.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/context.h"
#include "lights/light_output.h"
#include "support/recording_lamps.h"

namespace cabrivo {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The stand-in's own record, reached through a second handle on the same library.
class FakeLibraryLog {
 public:
  // dlopen on a library that is already loaded returns the same instance, so this handle and the
  // host's share one log. The log is reset here so that a test starts with empty text. If loading
  // fails, log_ stays null and loaded() reports it.
  FakeLibraryLog() : handle_(dlopen(FAKE_LUMICTL_LIBRARY, RTLD_NOW)) {
    if (!handle_) return;
    log_ = reinterpret_cast<const char* (*)()>(dlsym(handle_, "fake_lumictl_log"));
    reinterpret_cast<void (*)()>(dlsym(handle_, "fake_lumictl_reset"))();
  }
  // This gives up one reference. While this object lives, the library stays mapped after the host
  // has closed its own handle, which is what lets the test read the destroy entry.
  ~FakeLibraryLog() {
    if (handle_) dlclose(handle_);
  }
  bool loaded() const { return handle_ && log_; }
  // Call this only once loaded() is true, because log_ is called without a check. The text is
  // copied, so later calls into the library do not change it.
  std::string Text() const { return log_(); }

 private:
  void* handle_;
  const char* (*log_)() = nullptr;
};

LightDef ControllerLamp(const std::string& device, std::int16_t pin) {
  LightDef def;
  def.Device = device;
  def.DefaultColor = "40";
  def.DefaultState = "0";
  def.Pin1 = pin;
  return def;
}

TEST(LumictlHost, LoadsOnTheFirstLampControllerLampAndDrivesOneControl) {
  FakeLibraryLog library;
  ASSERT_TRUE(library.loaded()) << dlerror();
  int beeps = 0;
  test::RecordingLampBench bench;
  Context& ctx = bench.ctx;
  {
    // The inner block ends the host's life before the last check of the log.
    LumictlHost host(FAKE_LUMICTL_LIBRARY, [&beeps] { ++beeps; });
    ctx.lampController = &host;
    LightDef keyboardLamp;
    keyboardLamp.Device = "KBD";
    keyboardLamp.Pin1 = 2;
    ctx.lights.defs = {LightDef{},
                       keyboardLamp,
                       ControllerLamp("LB1", 5),
                       ControllerLamp("LB3", 7),
                       ControllerLamp("LB17", 8),
                       ControllerLamp("LB2", 12)};

    SetLight(ctx, 1, 1, "");
    EXPECT_EQ(library.Text(), "") << "no control before the first lamp-controller lamp";

    for (int lamp = 2; lamp <= 5; ++lamp) SetLight(ctx, lamp, 1, "");
    // Lamp 2 is on LB1, so the device is selected again after LB2; at default state 0 just the S
    // command follows.
    SetLight(ctx, 2, 0, "");
    // One create line for five lamp calls shows that a single control is reused. Devices 3 and 17
    // are refused, and no command follows their beep.
    EXPECT_EQ(library.Text(),
              "create\n"
              "device 1\ncommand 1 P05:40\ncommand 1 S05:1\n"
              "device 3\nbeep\n"
              "device 17\nbeep\n"
              "device 2\ncommand 2 P12:40\ncommand 2 S12:1\n"
              "device 1\ncommand 1 S05:0\n");
    EXPECT_EQ(beeps, 2) << "the control's beeps reach the host's beep";
    EXPECT_THAT(bench.trace.All(), HasSubstr("lamp controller LB3: Device Number 3 Not Connected"));
    EXPECT_THAT(bench.trace.All(), HasSubstr("lamp controller LB17: Device Numbers 1-16 Only"));
  }
  EXPECT_THAT(library.Text(), ::testing::EndsWith("device 1\ncommand 1 S05:0\ndestroy\n"))
      << "the control lives as long as the host";
}

TEST(LumictlHost, AMissingLibraryIsReportedOnEveryWriteAndNeverCrashes) {
  LumictlHost host("/nonexistent/liblumictl.so", {});
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    EXPECT_EQ(host.WriteDeviceNumber("1", error), kLampControllerUnavailable);
    EXPECT_THAT(error, StartsWith("/nonexistent/liblumictl.so could not be loaded"));
    // The text is emptied so that the command write has to fill it in itself.
    error.clear();
    EXPECT_EQ(host.WriteCommand("S01:1", error), kLampControllerUnavailable);
    EXPECT_THAT(error, HasSubstr("could not be loaded"));
  }
}

TEST(LumictlHost, ALibraryWithoutTheControlsInterfaceIsRefused) {
  // libc is a shared library, but not the lamp controller's.
  LumictlHost host("libc.so.6", {});
  std::string error;
  // Loading succeeds here, so the refusal must come from the missing function, and it gives the
  // same result code as a missing library.
  EXPECT_EQ(host.WriteDeviceNumber("1", error), kLampControllerUnavailable);
  EXPECT_THAT(error, HasSubstr("no lumictl_create in the library"));
}

}  // namespace
}  // namespace cabrivo
