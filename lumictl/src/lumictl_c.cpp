// The plain C face of the control for hosts that load the library with
// dlopen. No exception crosses it: lumictl_create gives NULL when the control
// cannot be made, and the rest only ever fail to allocate a few bytes, which
// ends the process rather than unwinding into a C caller.
#include "lumictl.h"
#include "lumictl/lumibox.h"

struct lumictl_control {
  lumictl::Lumibox box;
};

// The header's version must be the one CMake builds the library (and its
// soname) with; lumictl/CMakeLists.txt hands it over.
static_assert(LUMICTL_VERSION_MAJOR == LUMICTL_BUILD_VERSION_MAJOR &&
                  LUMICTL_VERSION_MINOR == LUMICTL_BUILD_VERSION_MINOR &&
                  LUMICTL_VERSION_PATCH == LUMICTL_BUILD_VERSION_PATCH,
              "LUMICTL_VERSION_* in lumictl.h differ from VERSION in lumictl/CMakeLists.txt");

namespace {

constexpr lumictl_version_info kVersion = {LUMICTL_VERSION_MAJOR, LUMICTL_VERSION_MINOR,
                                           LUMICTL_VERSION_PATCH};

std::string_view TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// An exception thrown inside ends the process here instead of unwinding
// through the C caller.
template <typename Body>
auto NoThrow(Body body) noexcept {
  return body();
}

}  // namespace

extern "C" {

const lumictl_version_info* lumictl_version(void) { return &kVersion; }

const char* lumictl_version_str(void) { return LUMICTL_VERSION_STR; }

lumictl_control* lumictl_create(void) {
  try {
    return new lumictl_control{};
  } catch (...) {
    return nullptr;
  }
}

void lumictl_destroy(lumictl_control* control) { delete control; }

int lumictl_set_command(lumictl_control* control, const char* command) {
  return NoThrow([&] { return control->box.SetCommand(TextOrEmpty(command)); });
}

const char* lumictl_get_command(const lumictl_control* control) { return control->box.Command().c_str(); }

int lumictl_set_device_number(lumictl_control* control, const char* number) {
  return NoThrow([&] { return control->box.SetDeviceNumber(TextOrEmpty(number)); });
}

const char* lumictl_get_device_number(const lumictl_control* control) {
  return control->box.DeviceNumber().c_str();
}

const char* lumictl_get_detected(const lumictl_control* control) { return control->box.Detected().c_str(); }

int lumictl_set_fastcom(lumictl_control* control, int on) {
  control->box.SetFastCom(on != 0);
  return 0;
}

const char* lumictl_error_description(const lumictl_control* control) {
  return control->box.ErrorDescription().c_str();
}

void lumictl_set_beep_hook(lumictl_control* control, lumictl_beep_hook hook, void* user) {
  NoThrow([&] {
    if (hook == nullptr) {
      control->box.SetBeepHook({});
    } else {
      control->box.SetBeepHook([hook, user] { hook(user); });
    }
  });
}

}  // extern "C"
