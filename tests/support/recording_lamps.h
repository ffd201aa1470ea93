#pragma once
// Recording fakes of the three lamp devices: every write in order, as text.
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/context.h"
#include "common/lamp_devices.h"

namespace cabrivo::test {

// Records "DeviceNumber n" and "Command c"; device numbers listed in
// `refusals` and commands in `commandRefusals` are refused with that error
// number and description.
class RecordingLampController : public LampController {
 public:
  std::vector<std::string> writes;
  std::map<std::string, std::pair<int, std::string>> refusals;
  std::map<std::string, std::pair<int, std::string>> commandRefusals;

  int WriteDeviceNumber(const std::string& number, std::string& error) override {
    writes.push_back("DeviceNumber " + number);
    auto refusal = refusals.find(number);
    if (refusal == refusals.end()) return 0;
    error = refusal->second.second;
    return refusal->second.first;
  }
  int WriteCommand(const std::string& command, std::string& error) override {
    writes.push_back("Command " + command);
    auto refusal = commandRefusals.find(command);
    if (refusal == commandRefusals.end()) return 0;
    error = refusal->second.second;
    return refusal->second.first;
  }
};

// Lock states by output (1..3); each toggle is recorded and flips the state.
class RecordingKeyboardLeds : public KeyboardLeds {
 public:
  std::array<bool, 4> on{};
  bool reachable = true;
  std::vector<int> toggles;

  std::optional<bool> LockIsOn(int output) override {
    if (!reachable) return std::nullopt;
    return on.at(static_cast<size_t>(output));
  }
  void ToggleLock(int output) override {
    toggles.push_back(output);
    on.at(static_cast<size_t>(output)) = !on.at(static_cast<size_t>(output));
  }
};

// Records (port, value) pairs; ports listed in `failing` cannot be opened.
class RecordingParallelPorts : public ParallelPorts {
 public:
  std::vector<std::pair<int, int>> writes;
  std::set<int> failing;

  bool WriteData(int port, std::uint8_t value, std::string& error) override {
    if (failing.count(port)) {
      error = "cannot open port " + std::to_string(port);
      return false;
    }
    writes.emplace_back(port, value);
    return true;
  }
};

// Keeps the trace lines, so a test can look for the line a skipped lamp leaves.
class RecordingTrace : public DebugSink {
 public:
  std::vector<std::string> lines;
  void AddLine(const std::string& text) override { lines.push_back(text); }
  std::string All() const {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
  }
};

// A context with the three recording devices and the trace attached, "-debug" on.
struct RecordingLampBench {
  RecordingLampBench() {
    ctx.lampController = &controller;
    ctx.keyboardLeds = &keyboard;
    ctx.parallelPorts = &ports;
    ctx.debugSink = &trace;
    ctx.run.debugOn = true;
  }
  RecordingLampBench(const RecordingLampBench&) = delete;
  RecordingLampBench& operator=(const RecordingLampBench&) = delete;

  Context ctx;
  RecordingLampController controller;
  RecordingKeyboardLeds keyboard;
  RecordingParallelPorts ports;
  RecordingTrace trace;
};

}  // namespace cabrivo::test
