#include "lumictl/lumibox.h"

#include <charconv>
#include <cmath>
#include <thread>
#include <vector>

namespace lumictl {
namespace {

constexpr auto kReportPause = std::chrono::milliseconds(2);
constexpr int kHighestDevice = 16;
constexpr const char* kDefaultState = "SBA:0,0,0,0,3";

std::string DefaultProfiles() {
  std::string command = "PBA:";
  for (int i = 0; i < kOutputs; ++i) command += i == 0 ? "48" : ",48";
  return command;
}

void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

// A number as plain text: "3", "0.4", "-2", "16.7".
std::string NumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

Lumibox::Lumibox() : Lumibox(BusFromEnvironment()) {}

Lumibox::Lumibox(std::shared_ptr<HidBus> bus, PauseFunction pause)
    : bus_(std::move(bus)), pause_(pause ? std::move(pause) : PauseFunction(Sleep)) {
  DetectAllDevices();
  SendDefaults();
  state_.currentDevice = 1;
}

// The handles go before the bus that opened them.
Lumibox::~Lumibox() {
  for (auto& slot : slots_) slot.handle.reset();
}

bool Lumibox::DetectDevice(int number) {
  DeviceSlot& slot = slots_[number];
  slot = {};
  const auto productId = static_cast<std::uint16_t>(kProductIdBase + number);
  // The first device in the system's order wins; a second one set to the
  // same number is never opened.
  for (const HidDeviceInfo& info : bus_->Enumerate(kLumiboxVendorId, productId)) {
    if (auto handle = bus_->Open(info)) {
      slot.reportLength = handle->OutputReportLength();
      slot.handle = std::move(handle);
      return true;
    }
  }
  return false;
}

void Lumibox::DetectAllDevices() {
  detected_.clear();
  for (int n = 1; n <= kHighestDevice; ++n) detected_ += DetectDevice(n) ? "1" : "0";
}

void Lumibox::SendDefaults() {
  const std::string profiles = DefaultProfiles();
  for (int n = 1; n <= kHighestDevice; ++n) {
    if (!slots_[n].handle) continue;
    state_.currentDevice = n;
    ExecuteCommand(kDefaultState, state_, *this);
    ExecuteCommand(profiles, state_, *this);
  }
}

// Each device gets reports of its own length: the report id 0, then as many
// message bytes as fit, then zeros if the report is longer than a message.
void Lumibox::SendMessage(const Message& message) {
  if (!fastCom_) pause_(kReportPause);
  DeviceSlot& slot = slots_[state_.currentDevice];
  if (!slot.handle || slot.reportLength <= 0) return;
  std::vector<std::uint8_t> report(static_cast<std::size_t>(slot.reportLength), 0);
  for (std::size_t i = 0; i < message.size() && i + 1 < report.size(); ++i) report[i + 1] = message[i];
  slot.handle->Write(report);
}

bool Lumibox::CurrentDeviceConnected() const { return slots_[state_.currentDevice].handle != nullptr; }

int Lumibox::SetCommand(std::string_view newCommand) {
  errorDescription_.clear();
  command_ = newCommand;
  if (command_.empty()) return 0;
  if (!CurrentDeviceConnected()) {
    command_.clear();
    Beep();
    return 0;
  }
  const CommandResult result = ExecuteCommand(ToUpperAscii(command_), state_, *this);
  // Emptied whatever the outcome, so the same command can be given again.
  command_.clear();
  if (result == CommandResult::kValueNotAByte) {
    return Fail(LUMICTL_ERROR_VALUE_NOT_A_BYTE, "Command Values 0-255 Only");
  }
  return 0;
}

std::string Lumibox::CommandProblemOf(std::string_view newCommand) {
  return CommandProblem(ToUpperAscii(newCommand));
}

int Lumibox::SetDeviceNumber(std::string_view newDevNum) {
  errorDescription_.clear();
  const double value = LeadingNumber(newDevNum);
  // The caption keeps the number even when it is refused below.
  deviceNumber_ = NumberText(value);
  const double rounded = std::nearbyint(value);  // ties to even: 2.5 is 2
  if (!(value > 0 && value < kHighestDevice + 1) || rounded > kHighestDevice) {
    Beep();
    return Fail(LUMICTL_ERROR_DEVICE_NUMBER, "Device Numbers 1-16 Only");
  }
  state_.currentDevice = static_cast<int>(rounded);
  if (!CurrentDeviceConnected()) {
    // The device stays selected; its commands only beep.
    Beep();
    return Fail(LUMICTL_ERROR_DEVICE_NOT_CONNECTED,
                "Device Number " + std::to_string(state_.currentDevice) + " Not Connected");
  }
  return 0;
}

int Lumibox::Fail(int number, std::string description) {
  errorDescription_ = std::move(description);
  return number;
}

void Lumibox::Beep() {
  if (beep_) beep_();
}

}  // namespace lumictl
