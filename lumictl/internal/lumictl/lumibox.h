#pragma once
// The Lumibox control inside the library: the C functions of lumictl.h wrap
// it, and lumicmd, the tests and the fuzzer build it in to hand it a bus of
// their own. It is not exported: hosts see only the C interface. Creating it
// finds the connected lamp controllers (device numbers 1..16) and puts each
// into a known state; the host then selects a device through DeviceNumber and
// hands over commands through Command. Writes return 0 or one of the error
// numbers of lumictl.h (LUMICTL_ERROR_*), with ErrorDescription() telling what
// went wrong.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lumictl.h"
#include "lumictl/command_language.h"
#include "lumictl/hid_bus.h"

namespace lumictl {

inline constexpr char kLibraryDescription[] = "Allows direct calls to state and profile Lumibox commands.";

using PauseFunction = std::function<void(std::chrono::milliseconds)>;

class Lumibox : private MessageSender {
 public:
  // The bus of the environment (BusFromEnvironment).
  Lumibox();
  // A chosen bus; `pause` paces the reports (a real sleep when empty).
  explicit Lumibox(std::shared_ptr<HidBus> bus, PauseFunction pause = {});
  ~Lumibox() override;  // closes every device handle
  Lumibox(const Lumibox&) = delete;
  Lumibox& operator=(const Lumibox&) = delete;

  // "Lumibox Command" until the first write, empty after every write.
  const std::string& Command() const { return command_; }
  int SetCommand(std::string_view newCommand);

  // Why a Command write of this text would send nothing or something other
  // than what it says (CommandProblem, after the same upper-casing); empty
  // when it is usable. Nothing is changed or sent.
  static std::string CommandProblemOf(std::string_view newCommand);

  // The number read from the last text written, "1" at start; it keeps a
  // refused number.
  const std::string& DeviceNumber() const { return deviceNumber_; }
  int SetDeviceNumber(std::string_view newDevNum);

  // One character per device 1..16, "1" when it was found at creation.
  const std::string& Detected() const { return detected_; }

  // On: no pause before each report.
  void SetFastCom(bool state) { fastCom_ = state; }

  // The description of the error the last write returned, "" when it had none.
  const std::string& ErrorDescription() const { return errorDescription_; }

  // Sounds the beep; without one the beep is silent.
  void SetBeepHook(std::function<void()> beep) { beep_ = std::move(beep); }

 private:
  struct DeviceSlot {
    std::unique_ptr<HidDevice> handle;  // set while connected
    int reportLength = 0;
  };

  // Only at creation, so the Detected text lives as long as the control.
  bool DetectDevice(int number);
  void DetectAllDevices();

  void SendMessage(const Message& message) override;
  void SendDefaults();
  bool CurrentDeviceConnected() const;
  int Fail(int number, std::string description);
  void Beep();

  std::shared_ptr<HidBus> bus_;
  PauseFunction pause_;
  std::array<DeviceSlot, kDeviceNumbers> slots_;
  ControlState state_;
  std::string detected_;
  std::string command_ = "Lumibox Command";
  std::string deviceNumber_ = "1";
  bool fastCom_ = false;
  std::string errorDescription_;
  std::function<void()> beep_;
};

}  // namespace lumictl
