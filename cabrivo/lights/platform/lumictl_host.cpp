/*
 * Passes lamp-controller calls on to one control object that lives in a shared library opened at
 * run time. Both write methods first go through Ready, which gives them the loaded library or the
 * reason there is none, and then through Result, which turns a non-zero code into the control's
 * own error text. Beeps travel the other way, from the control through a static function to the
 * callback given at construction.
 */
#include "lights/platform/lumictl_host.h"

#include <dlfcn.h>

#include <memory>

#include "common/trusted_files.h"
#include "lumictl.h"

namespace cabrivo {

struct LumictlHost::Library {
  void* handle = nullptr;
  lumictl_control* control = nullptr;
  decltype(&lumictl_create) create = nullptr;
  decltype(&lumictl_destroy) destroy = nullptr;
  decltype(&lumictl_set_command) setCommand = nullptr;
  decltype(&lumictl_set_device_number) setDeviceNumber = nullptr;
  decltype(&lumictl_error_description) errorDescription = nullptr;
  decltype(&lumictl_set_beep_hook) setBeepHook = nullptr;
};

namespace {

// The pointer type is deduced from the field passed in, so name and field must belong together:
// dlsym checks no signature.
template <typename Function>
bool Bind(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function) error = std::string("no ") + name + " in the library";
  return function != nullptr;
}

}  // namespace

LumictlHost::LumictlHost(std::filesystem::path library, std::function<void()> beep)
    : path_(std::move(library)), beep_(std::move(beep)) {}

LumictlHost::~LumictlHost() {
  // Null means that no load was completed, so there is neither a control nor a handle to release.
  if (!library_) return;
  // The lamps keep what they show: destroying the control sends nothing.
  library_->destroy(library_->control);
  // Closed last, because the destroy function called above is code inside this library.
  dlclose(library_->handle);
}

LumictlHost::Library* LumictlHost::Ready(std::string& error) {
  if (!tried_) {
    // Set before the first step, so each early return below also counts as the one try and later
    // calls answer with loadError_.
    tried_ = true;
    auto library = std::make_unique<Library>();
    // Code from a file or folder another user may write would run as this user.
    std::error_code missing;
    // A missing file skips the check and leaves it to dlopen to give the reason; the error_code
    // form keeps exists from throwing.
    const bool present = std::filesystem::exists(path_, missing);
    if (const std::string why = present ? WhyNotTrustedCode(path_) : ""; !why.empty()) {
      loadError_ = path_.string() + " is not loaded: " + why;
      error = loadError_;
      return nullptr;
    }
    // RTLD_NOW makes an unresolved function fail here instead of in the middle of a later lamp
    // command.
    library->handle = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
      const char* reason = dlerror();
      loadError_ = path_.string() + " could not be loaded: " + (reason ? reason : "unknown error");
      error = loadError_;
      return nullptr;
    }
    // The chain stops at the first name not found, so loadError_ holds that name when the path is
    // put in front of it.
    if (!Bind(library->handle, "lumictl_create", library->create, loadError_) ||
        !Bind(library->handle, "lumictl_destroy", library->destroy, loadError_) ||
        !Bind(library->handle, "lumictl_set_command", library->setCommand, loadError_) ||
        !Bind(library->handle, "lumictl_set_device_number", library->setDeviceNumber, loadError_) ||
        !Bind(library->handle, "lumictl_error_description", library->errorDescription, loadError_) ||
        !Bind(library->handle, "lumictl_set_beep_hook", library->setBeepHook, loadError_)) {
      loadError_ = path_.string() + ": " + loadError_;
      dlclose(library->handle);
      error = loadError_;
      return nullptr;
    }
    library->control = library->create();
    if (!library->control) {
      loadError_ = path_.string() + ": the control could not be created";
      // Library has no destructor that closes the handle, so failures after dlopen must do it
      // themselves.
      dlclose(library->handle);
      error = loadError_;
      return nullptr;
    }
    library->setBeepHook(library->control, &LumictlHost::Beep, this);
    // Stored only once everything is bound and created, so a non-null library_ can be used without
    // checking its fields.
    library_ = std::move(library);
  }
  if (!library_) error = loadError_;
  return library_.get();
}

int LumictlHost::Result(int code, std::string& error) {
  // Needs a loaded library_; both callers return early when Ready gives null.
  if (code != 0) error = library_->errorDescription(library_->control);
  return code;
}

void LumictlHost::Beep(void* host) {
  auto* self = static_cast<LumictlHost*>(host);
  // Calling an empty std::function would throw, here into the library's code.
  if (self->beep_) self->beep_();
}

int LumictlHost::WriteDeviceNumber(const std::string& number, std::string& error) {
  Library* library = Ready(error);
  if (!library) return kLampControllerUnavailable;
  return Result(library->setDeviceNumber(library->control, number.c_str()), error);
}

int LumictlHost::WriteCommand(const std::string& command, std::string& error) {
  Library* library = Ready(error);
  if (!library) return kLampControllerUnavailable;
  return Result(library->setCommand(library->control, command.c_str()), error);
}

}  // namespace cabrivo
