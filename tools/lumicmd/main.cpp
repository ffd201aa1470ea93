// lumicmd: drives Lumibox lamp controllers from a shell, so a cabinet builder
// can check the wiring one command at a time, on the real devices or on
// simulated ones that print every report. It builds in the control (not
// exported by liblumictl.so) to hand it a bus of its own.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumictl/lumibox.h"
#include "lumictl/simulated_bus.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: lumicmd [--simulate SPEC] [--fast] [--detected] [--device N] [COMMAND]...\n"
    "  Runs the arguments in order on the Lumibox lamp controllers.\n"
    "  --device N       select device N (1..16) for the commands after it\n"
    "  --detected       print which devices were found, one character per device 1..16\n"
    "  --fast           no pause between reports (set before anything else runs)\n"
    "  --simulate SPEC  use simulated devices, e.g. 0xF0:9,0xF2:5 (PRODUCTID:REPORTLENGTH),\n"
    "                   and print every report as \"device: bytes\"\n"
    "  COMMAND          a lamp command such as SBA:0,0,0,0,3, P05:48 or S05:1; one that\n"
    "                   is malformed or has a value outside 0..255 is refused\n"
    "  Exit status: 0 when every argument was carried out, 1 when any was refused,\n"
    "  2 for unusable options.\n";

struct Options {
  std::optional<std::string> simulate;
  bool fast = false;
};

// Checks the arguments before anything reaches a device. Nothing when they
// are unusable; the message is already printed.
std::optional<Options> ReadOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--simulate" || arg == "--device") {
      if (i + 1 == args.size()) {
        std::cerr << "lumicmd: " << arg << " needs a value\n" << kUsage;
        return std::nullopt;
      }
      if (arg == "--simulate") options.simulate = args[i + 1];
      ++i;
    } else if (arg == "--fast") {
      options.fast = true;
    } else if (arg != "--detected" && arg.starts_with("--")) {
      // No lamp command begins with "--": this is a mistyped option.
      std::cerr << "lumicmd: unknown option " << arg << "\n" << kUsage;
      return std::nullopt;
    }
  }
  return options;
}

std::shared_ptr<lumictl::HidBus> MakeBus(const Options& options) {
  if (!options.simulate) return lumictl::BusFromEnvironment();
  auto devices = lumictl::ParseSimulatedDevices(*options.simulate);
  if (!devices) return nullptr;
  auto printed = lumictl::WatchReports(std::make_shared<lumictl::SimulatedBus>(std::move(*devices)),
                                       [](int device, std::span<const std::uint8_t> report) {
                                         std::cout << lumictl::FormatReportLine(device, report) << "\n";
                                       });
  return lumictl::WithReportLogFromEnvironment(std::move(printed));
}

bool Report(int error, const lumictl::Lumibox& box) {
  if (error == 0) return true;
  std::cerr << "lumicmd: error " << error << ": " << box.ErrorDescription() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? std::cerr : std::cout) << kUsage;
    return args.empty() ? kUsageError : 0;
  }
  const auto options = ReadOptions(args);
  if (!options) return kUsageError;
  const auto bus = MakeBus(*options);
  if (!bus) {
    std::cerr << "lumicmd: --simulate \"" << *options->simulate
              << "\" is not a list of PRODUCTID:REPORTLENGTH such as 0xF0:9,0xF2:5\n";
    return kUsageError;
  }

  lumictl::Lumibox box(bus);
  bool beeped = false;
  box.SetBeepHook([&beeped] { beeped = true; });
  box.SetFastCom(options->fast);

  bool allWell = true;
  // A refused --device selects nothing, so its commands must not go to the
  // device selected before.
  bool deviceRefused = false;
  auto refuse = [&allWell](const std::string& command, const std::string& why) {
    std::cerr << "lumicmd: " << command << ": not sent, " << why << "\n";
    allWell = false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    beeped = false;
    if (arg == "--simulate") {
      ++i;
    } else if (arg == "--fast") {
      continue;
    } else if (arg == "--detected") {
      std::cout << box.Detected() << "\n";
    } else if (arg == "--device") {
      const int error = box.SetDeviceNumber(args[++i]);
      deviceRefused = error == LUMICTL_ERROR_DEVICE_NUMBER;
      allWell = Report(error, box) && allWell;
    } else if (deviceRefused) {
      refuse(arg, "no device is selected");
    } else if (const std::string problem = lumictl::Lumibox::CommandProblemOf(arg); !problem.empty()) {
      refuse(arg, problem);
    } else {
      const int error = box.SetCommand(arg);
      allWell = Report(error, box) && allWell;
      if (error == 0 && beeped) refuse(arg, "the selected device is not connected");
    }
  }
  return allWell ? 0 : 1;
}
