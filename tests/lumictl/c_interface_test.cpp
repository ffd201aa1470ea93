// The library as Cabrivo uses it: loaded with dlopen, driven through the C
// functions, on the simulated devices the environment names.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "lumictl.h"
#include "lumictl_test_support.h"

namespace lumictl {
namespace {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() { unsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
};

template <typename Function>
Function Symbol(void* library, const char* name) {
  void* address = dlsym(library, name);
  EXPECT_NE(address, nullptr) << name;
  return reinterpret_cast<Function>(address);
}

void CountBeep(void* user) { ++*static_cast<int*>(user); }

TEST(CInterface, DrivesSimulatedDevicesThroughDlopen) {
  test::TempFolder folder;
  const auto log = folder.path() / "reports.txt";
  ScopedEnvironment simulate("LUMICTL_SIMULATE", "0xF0:9,0xF2:5");
  ScopedEnvironment reportLog("LUMICTL_REPORT_LOG", log.string());

  void* library = dlopen(LUMICTL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto create = Symbol<decltype(&lumictl_create)>(library, "lumictl_create");
  const auto destroy = Symbol<decltype(&lumictl_destroy)>(library, "lumictl_destroy");
  const auto setCommand = Symbol<decltype(&lumictl_set_command)>(library, "lumictl_set_command");
  const auto getCommand = Symbol<decltype(&lumictl_get_command)>(library, "lumictl_get_command");
  const auto setDevice = Symbol<decltype(&lumictl_set_device_number)>(library, "lumictl_set_device_number");
  const auto getDevice = Symbol<decltype(&lumictl_get_device_number)>(library, "lumictl_get_device_number");
  const auto detected = Symbol<decltype(&lumictl_get_detected)>(library, "lumictl_get_detected");
  const auto setFast = Symbol<decltype(&lumictl_set_fastcom)>(library, "lumictl_set_fastcom");
  const auto description =
      Symbol<decltype(&lumictl_error_description)>(library, "lumictl_error_description");
  const auto setBeep = Symbol<decltype(&lumictl_set_beep_hook)>(library, "lumictl_set_beep_hook");
  ASSERT_FALSE(HasFailure());

  lumictl_control* control = create();
  ASSERT_NE(control, nullptr);
  int beeps = 0;
  setBeep(control, CountBeep, &beeps);
  EXPECT_STREQ(detected(control), "1010000000000000");
  EXPECT_STREQ(getCommand(control), "Lumibox Command");
  EXPECT_STREQ(getDevice(control), "1");
  EXPECT_EQ(setFast(control, 1), 0);

  EXPECT_EQ(setDevice(control, "4"), 16385);
  EXPECT_STREQ(description(control), "Device Number 4 Not Connected");
  EXPECT_STREQ(getDevice(control), "4");
  EXPECT_EQ(setCommand(control, "S01:1"), 0);
  EXPECT_EQ(beeps, 2);

  EXPECT_EQ(setDevice(control, "3"), 0);
  EXPECT_STREQ(description(control), "");
  EXPECT_EQ(setCommand(control, "s02:1"), 0);
  EXPECT_STREQ(getCommand(control), "");
  EXPECT_EQ(setCommand(control, "GPS:999"), 16386);
  EXPECT_STREQ(description(control), "Command Values 0-255 Only");
  EXPECT_EQ(setCommand(control, nullptr), 0);
  setBeep(control, nullptr, nullptr);
  EXPECT_EQ(setDevice(control, "17"), 16384);
  EXPECT_STREQ(description(control), "Device Numbers 1-16 Only");
  EXPECT_EQ(beeps, 2);
  destroy(control);
  dlclose(library);

  const std::string expected =
      "1: 0 64 0 0 0 0 3 0 0\n"
      "1: 0 48 48 48 48 48 48 48 48\n"
      "1: 0 48 48 48 48 48 48 48 48\n"
      "1: 0 48 48 48 48 48 48 48 48\n"
      "1: 0 48 48 48 48 48 48 48 48\n"
      "3: 0 64 0 0 0\n"
      "3: 0 48 48 48 48\n"
      "3: 0 48 48 48 48\n"
      "3: 0 48 48 48 48\n"
      "3: 0 48 48 48 48\n"
      "3: 0 64 2 0 0\n";
  EXPECT_EQ(test::ReadFile(log), expected);
}

TEST(CInterface, MalformedSimulationListSimulatesNoDevices) {
  ScopedEnvironment simulate("LUMICTL_SIMULATE", "0xF0");
  lumictl_control* control = lumictl_create();
  ASSERT_NE(control, nullptr);
  EXPECT_STREQ(lumictl_get_detected(control), "0000000000000000");
  lumictl_destroy(control);
  lumictl_destroy(nullptr);
}

}  // namespace
}  // namespace lumictl
