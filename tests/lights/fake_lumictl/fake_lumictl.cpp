// A stand-in for liblumictl.so with the same C interface, for the tests of the
// lamp-controller host: controllers 1 and 2 are connected, every call is
// recorded, and device numbers are refused the way the real control refuses
// them (16384 outside 1..16, 16385 not connected, each with a beep).
#include <cmath>
#include <cstdlib>
#include <string>

#include "lumictl.h"

struct lumictl_control {
  std::string command = "Lumibox Command";
  std::string deviceNumber = "1";
  int currentDevice = 1;
  std::string error;
  lumictl_beep_hook beep = nullptr;
  void* beepUser = nullptr;
};

namespace {

std::string& Log() {
  static std::string log;
  return log;
}

void Record(const std::string& line) { Log() += line + "\n"; }

bool Connected(int device) { return device == 1 || device == 2; }

void Beep(lumictl_control* control) {
  Record("beep");
  if (control->beep) control->beep(control->beepUser);
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

extern "C" {

// Test access: every call so far, one line each; and a fresh start.
const char* fake_lumictl_log() { return Log().c_str(); }
void fake_lumictl_reset() { Log().clear(); }

lumictl_control* lumictl_create(void) {
  Record("create");
  return new lumictl_control;
}

void lumictl_destroy(lumictl_control* control) {
  Record("destroy");
  delete control;
}

int lumictl_set_command(lumictl_control* control, const char* command) {
  control->error.clear();
  if (!*command) return 0;
  if (!Connected(control->currentDevice)) {
    Beep(control);
  } else {
    Record("command " + std::to_string(control->currentDevice) + " " + Upper(command));
  }
  control->command.clear();
  return 0;
}

const char* lumictl_get_command(const lumictl_control* control) { return control->command.c_str(); }

int lumictl_set_device_number(lumictl_control* control, const char* number) {
  control->error.clear();
  const double value = std::strtod(number, nullptr);
  const double rounded = std::nearbyint(value);
  control->deviceNumber = std::to_string(static_cast<long>(rounded));
  Record("device " + std::string(number));
  if (!(value > 0 && rounded < 17)) {
    Beep(control);
    control->error = "Device Numbers 1-16 Only";
    return LUMICTL_ERROR_DEVICE_NUMBER;
  }
  control->currentDevice = static_cast<int>(rounded);
  if (!Connected(control->currentDevice)) {
    Beep(control);
    control->error = "Device Number " + std::to_string(control->currentDevice) + " Not Connected";
    return LUMICTL_ERROR_DEVICE_NOT_CONNECTED;
  }
  return 0;
}

const char* lumictl_get_device_number(const lumictl_control* control) {
  return control->deviceNumber.c_str();
}

const char* lumictl_get_detected(const lumictl_control*) { return "1100000000000000"; }

int lumictl_set_fastcom(lumictl_control*, int) { return 0; }

const char* lumictl_error_description(const lumictl_control* control) { return control->error.c_str(); }

void lumictl_set_beep_hook(lumictl_control* control, lumictl_beep_hook hook, void* user) {
  control->beep = hook;
  control->beepUser = user;
}

}  // extern "C"
