// The library as Cabrivo uses it: loaded with dlopen, driven through the C
// functions, on the simulated devices the environment names.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <string_view>

#include "lumictl.h"
#include "lumictl_test_support.h"

// From c_header.c, which compiles lumictl.h as C.
extern "C" const char* c_header_version_str(void);
// 0 gives the device number error, 1 the not connected error, and any other value the one for
// values that are no byte.
extern "C" int c_header_error(int which);

namespace lumictl {
namespace {

// Sets a variable for the length of a scope. The destructor removes it and does not bring back an
// earlier value. The name is kept as a pointer, so it must outlive the object; the tests pass
// string literals.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() { unsetenv(name_); }
  // A copy would unset the variable when it goes out of scope, while the first object still counts
  // on it.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
};

// A missing function is recorded as a test failure and comes back as null. The tests therefore
// check HasFailure right after loading, before they call through any of the pointers.
template <typename Function>
Function Symbol(void* library, const char* name) {
  void* address = dlsym(library, name);
  EXPECT_NE(address, nullptr) << name;
  return reinterpret_cast<Function>(address);
}

// The built library, loaded as Cabrivo loads it, with its C functions.
class LoadedLibrary {
 public:
  // RTLD_NOW resolves every symbol at load time, so an unresolved one fails here and not in the
  // middle of a test. RTLD_LOCAL keeps the library's symbols from being used to resolve those of
  // libraries loaded later.
  LoadedLibrary() : handle_(dlopen(LUMICTL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
    EXPECT_NE(handle_, nullptr) << dlerror();
    if (handle_ == nullptr) return;
    // The pointer types are taken from the declarations in lumictl.h, so a changed signature there
    // changes the type here too, with no second copy to keep in step.
    version = Symbol<decltype(&lumictl_version)>(handle_, "lumictl_version");
    versionStr = Symbol<decltype(&lumictl_version_str)>(handle_, "lumictl_version_str");
    create = Symbol<decltype(&lumictl_create)>(handle_, "lumictl_create");
    destroy = Symbol<decltype(&lumictl_destroy)>(handle_, "lumictl_destroy");
    setCommand = Symbol<decltype(&lumictl_set_command)>(handle_, "lumictl_set_command");
    getCommand = Symbol<decltype(&lumictl_get_command)>(handle_, "lumictl_get_command");
    setDevice = Symbol<decltype(&lumictl_set_device_number)>(handle_, "lumictl_set_device_number");
    getDevice = Symbol<decltype(&lumictl_get_device_number)>(handle_, "lumictl_get_device_number");
    detected = Symbol<decltype(&lumictl_get_detected)>(handle_, "lumictl_get_detected");
    setFast = Symbol<decltype(&lumictl_set_fastcom)>(handle_, "lumictl_set_fastcom");
    description = Symbol<decltype(&lumictl_error_description)>(handle_, "lumictl_error_description");
    setBeep = Symbol<decltype(&lumictl_set_beep_hook)>(handle_, "lumictl_set_beep_hook");
  }
  // The function pointers and any text the library returned are invalid after this, so controls
  // have to be destroyed first.
  ~LoadedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  decltype(&lumictl_version) version = nullptr;
  decltype(&lumictl_version_str) versionStr = nullptr;
  decltype(&lumictl_create) create = nullptr;
  decltype(&lumictl_destroy) destroy = nullptr;
  decltype(&lumictl_set_command) setCommand = nullptr;
  decltype(&lumictl_get_command) getCommand = nullptr;
  decltype(&lumictl_set_device_number) setDevice = nullptr;
  decltype(&lumictl_get_device_number) getDevice = nullptr;
  decltype(&lumictl_get_detected) detected = nullptr;
  decltype(&lumictl_set_fastcom) setFast = nullptr;
  decltype(&lumictl_error_description) description = nullptr;
  decltype(&lumictl_set_beep_hook) setBeep = nullptr;

 private:
  void* handle_;
};

void CountBeep(void* user) { ++*static_cast<int*>(user); }

// The error numbers hosts compare against are the ones the control returns.
static_assert(LUMICTL_ERROR_DEVICE_NUMBER == 16384);
static_assert(LUMICTL_ERROR_DEVICE_NOT_CONNECTED == 16385);
static_assert(LUMICTL_ERROR_VALUE_NOT_A_BYTE == 16386);

TEST(CInterface, DrivesSimulatedDevicesThroughDlopen) {
  test::TempFolder folder;
  const auto log = folder.path() / "reports.txt";
  // Each entry is a product id and a report length. The ids 0xF0 and 0xF2 become devices 1 and 3,
  // and the lengths 9 and 5 are the number of bytes in their log lines below.
  ScopedEnvironment simulate("LUMICTL_SIMULATE", "0xF0:9,0xF2:5");
  ScopedEnvironment reportLog("LUMICTL_REPORT_LOG", log.string());

  {
    LoadedLibrary lib;
    ASSERT_FALSE(HasFailure());

    lumictl_control* control = lib.create();
    ASSERT_NE(control, nullptr);
    int beeps = 0;
    lib.setBeep(control, CountBeep, &beeps);
    // The first character is device 1 and the sixteenth device 16; here the first and third are
    // set.
    EXPECT_STREQ(lib.detected(control), "1010000000000000");
    EXPECT_STREQ(lib.getCommand(control), "Lumibox Command");
    EXPECT_STREQ(lib.getDevice(control), "1");
    EXPECT_EQ(lib.setFast(control, 1), 0);

    EXPECT_EQ(lib.setDevice(control, "4"), 16385);
    EXPECT_STREQ(lib.description(control), "Device Number 4 Not Connected");
    // The refused number still becomes the value that is read back, so this getter tells what was
    // written last and not which device is reachable.
    EXPECT_STREQ(lib.getDevice(control), "4");
    // The command returns 0 although no device is selected. It adds no report to the log, and
    // together with the refused number it accounts for the two beeps.
    EXPECT_EQ(lib.setCommand(control, "S01:1"), 0);
    EXPECT_EQ(beeps, 2);

    EXPECT_EQ(lib.setDevice(control, "3"), 0);
    EXPECT_STREQ(lib.description(control), "");
    // The lower-case command does run: it is the last log line, where 2 is bit 1 of the first
    // bank, output 2. The command interpreter by itself ignores lower-case letters, so the text is
    // converted before it gets there.
    EXPECT_EQ(lib.setCommand(control, "s02:1"), 0);
    EXPECT_STREQ(lib.getCommand(control), "");
    // 999 does not fit a byte, so nothing is sent. The beep count below stays at 2, so unlike a
    // bad device number this error makes no beep.
    EXPECT_EQ(lib.setCommand(control, "GPS:999"), 16386);
    EXPECT_STREQ(lib.description(control), "Command Values 0-255 Only");
    EXPECT_EQ(lib.setCommand(control, nullptr), 0);
    // With the hook removed, the refused number 17 must leave the counter alone.
    lib.setBeep(control, nullptr, nullptr);
    EXPECT_EQ(lib.setDevice(control, "17"), 16384);
    EXPECT_STREQ(lib.description(control), "Device Numbers 1-16 Only");
    EXPECT_EQ(beeps, 2);
    lib.destroy(control);
  }

  // Each device first gets a state message, starting with 64 and with GPS 3, and then four profile
  // messages full of 48. A line shows the device, a leading 0 and the message: nine bytes hold all
  // eight message bytes, five bytes the first four.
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

// Two controls on one thread, each on its own simulated devices: the device
// one selects, the tables one changes and the Detected text one read stay its
// own.
TEST(CInterface, TwoControlsOnOneThreadShareNoState) {
  test::TempFolder folder;
  const auto log = folder.path() / "reports.txt";
  ScopedEnvironment reportLog("LUMICTL_REPORT_LOG", log.string());
  LoadedLibrary lib;
  ASSERT_FALSE(HasFailure());

  lumictl_control* first = nullptr;
  {
    // The variable is set only around create, which shows that a control reads its device list
    // when it is created and keeps it from then on.
    ScopedEnvironment simulate("LUMICTL_SIMULATE", "0xF0:9,0xF1:9");
    first = lib.create();
  }
  ASSERT_NE(first, nullptr);
  // The pointer is kept, not just the text, so that the check below can tell that the first
  // control's buffer has neither moved nor been shared.
  const char* firstDetected = lib.detected(first);
  lumictl_control* second = nullptr;
  {
    ScopedEnvironment simulate("LUMICTL_SIMULATE", "0xF1:5,0xF2:5");
    second = lib.create();
  }
  ASSERT_NE(second, nullptr);
  lib.setFast(first, 1);
  lib.setFast(second, 1);
  EXPECT_STREQ(lib.detected(first), "1100000000000000");
  EXPECT_EQ(lib.detected(first), firstDetected);  // still valid after the second came
  EXPECT_STREQ(lib.detected(second), "0110000000000000");
  // Both controls append to the same log. Remembering its size lets the final comparison look at
  // just what the commands below add.
  const std::size_t startUp = test::ReadFile(log).size();  // the start-up reports of both

  // The second's device 3 is not the first's; the first stays on device 1.
  EXPECT_EQ(lib.setDevice(second, "3"), 0);
  EXPECT_EQ(lib.setCommand(first, "S01:1"), 0);
  EXPECT_EQ(lib.setCommand(second, "S02:1"), 0);
  // Device 2 of each has its own tables.
  EXPECT_EQ(lib.setDevice(first, "2"), 0);
  EXPECT_EQ(lib.setDevice(second, "2"), 0);
  // This puts 7 in the GPS byte of device 2 in the first control's tables. The second control's
  // device 2 then switches output 3, bit 2, and reports 4 in its own first bank.
  EXPECT_EQ(lib.setCommand(first, "SBA:0,0,0,0,7"), 0);
  EXPECT_EQ(lib.setCommand(second, "S03:1"), 0);
  EXPECT_EQ(lib.setDevice(second, "17"), LUMICTL_ERROR_DEVICE_NUMBER);
  EXPECT_STREQ(lib.description(second), "Device Numbers 1-16 Only");
  // The second control's failure must not show up as the first control's last error.
  EXPECT_STREQ(lib.description(first), "");
  EXPECT_STREQ(lib.getDevice(first), "2");
  EXPECT_STREQ(lib.getDevice(second), "17");
  EXPECT_EQ(test::ReadFile(log).substr(startUp),
            "1: 0 64 1 0 0 0 3 0 0\n"
            "3: 0 64 2 0 0\n"
            "2: 0 64 0 0 0 0 7 0 0\n"
            "2: 0 64 4 0 0\n");
  // The second control goes first, so the check after it would notice if destroying one released
  // something the other still uses.
  lib.destroy(second);
  EXPECT_STREQ(lib.detected(first), "1100000000000000");
  lib.destroy(first);
}

TEST(CInterface, VersionIsTheHeadersAndTheBuilds) {
  LoadedLibrary lib;
  ASSERT_FALSE(HasFailure());
  const lumictl_version_info* version = lib.version();
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->major, LUMICTL_VERSION_MAJOR);
  EXPECT_EQ(version->minor, LUMICTL_VERSION_MINOR);
  EXPECT_EQ(version->patch, LUMICTL_VERSION_PATCH);
  EXPECT_STREQ(lib.versionStr(), LUMICTL_VERSION_STR);
  EXPECT_STREQ(LUMICTL_VERSION_STR, LUMICTL_BUILD_VERSION);  // VERSION in lumictl/CMakeLists.txt
  EXPECT_STREQ(c_header_version_str(), LUMICTL_VERSION_STR);
  EXPECT_EQ(c_header_error(0), 16384);
  EXPECT_EQ(c_header_error(1), 16385);
  EXPECT_EQ(c_header_error(2), 16386);
  // The patch number takes the low 8 bits, the minor number the 16 bits above them and the major
  // number the bits from 24 up.
  EXPECT_EQ(LUMICTL_VERSION,
            (LUMICTL_VERSION_MAJOR << 24) | (LUMICTL_VERSION_MINOR << 8) | LUMICTL_VERSION_PATCH);
  // The soname carries the major number, and the file the whole version.
  EXPECT_EQ(std::string(LUMICTL_SONAME), "liblumictl.so." + std::to_string(LUMICTL_VERSION_MAJOR));
  // The version macro is a string literal, so the compiler joins the two into one suffix. The path
  // must name the real file with its full version, not a shorter link name.
  EXPECT_TRUE(std::string_view(LUMICTL_LIBRARY_PATH).ends_with("/liblumictl.so." LUMICTL_VERSION_STR))
      << LUMICTL_LIBRARY_PATH;
}

TEST(CInterface, MalformedSimulationListSimulatesNoDevices) {
  // The entry has no report length. A control must still be created, just without devices. This
  // test calls the functions it is linked with and does not go through dlopen.
  ScopedEnvironment simulate("LUMICTL_SIMULATE", "0xF0");
  lumictl_control* control = lumictl_create();
  ASSERT_NE(control, nullptr);
  EXPECT_STREQ(lumictl_get_detected(control), "0000000000000000");
  lumictl_destroy(control);
  // Destroying a null control must be harmless, so a host can clean up after a failed create
  // without a check.
  lumictl_destroy(nullptr);
}

}  // namespace
}  // namespace lumictl
