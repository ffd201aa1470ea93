#pragma once
// The host of the lamp-controller control: liblumictl.so loaded with dlopen
// when the first lamp-controller lamp is set, and one control for the life of
// the process.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/lamp_devices.h"

namespace cabrivo {

class LumictlHost : public LampController {
 public:
  // `beep` sounds the beep the control asks for (it beeps on refused device
  // numbers and on commands for a device that is not connected).
  LumictlHost(std::filesystem::path library, std::function<void()> beep);
  ~LumictlHost() override;
  LumictlHost(const LumictlHost&) = delete;
  LumictlHost& operator=(const LumictlHost&) = delete;

  int WriteDeviceNumber(const std::string& number, std::string& error) override;
  int WriteCommand(const std::string& command, std::string& error) override;

 private:
  struct Library;
  // Loads the library and creates the control on first use; a failed load is
  // not tried again.
  Library* Ready(std::string& error);
  int Result(int code, std::string& error);
  static void Beep(void* host);

  std::filesystem::path path_;
  std::function<void()> beep_;
  std::unique_ptr<Library> library_;
  bool tried_ = false;
  std::string loadError_;
};

}  // namespace cabrivo
