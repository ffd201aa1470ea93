/*
 * Stands in for the hardware: lists devices from a table given to the constructor and keeps
 * written reports in memory instead of sending them. The bus and its handles share one State, so
 * reports from different handles form one list in the order of the writes, and a handle may
 * outlive its bus. Enumerate puts a device's index into its path and Open reads it back, which
 * keeps two devices with the same product id apart.
 */
#include "lumictl/simulated_bus.h"

#include <charconv>
#include <string>

namespace lumictl {
namespace {

constexpr std::string_view kPathPrefix = "simulated:";
// Longer than any real HID report; a guard against typing mistakes.
constexpr int kLongestReport = 1024;

// Takes the whole text or nothing, in decimal or after 0x in hex, with both limits included:
// "0x10" is 16, "12a" is refused. A bare "0x" keeps its prefix and fails at the x.
std::optional<long long> ParseNumber(std::string_view text, long long lowest, long long highest) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

}  // namespace

struct SimulatedBus::State {
  std::vector<SimulatedDevice> devices;
  std::vector<SimulatedReport> reports;
  int openHandles = 0;
};

namespace {

class SimulatedHandle : public HidDevice {
 public:
  SimulatedHandle(std::shared_ptr<SimulatedBus::State> state, std::size_t index, HidDeviceInfo info)
      : state_(std::move(state)), index_(index), info_(std::move(info)) {
    ++state_->openHandles;
  }
  ~SimulatedHandle() override { --state_->openHandles; }
  // A copy would lower openHandles when destroyed without having raised it.
  SimulatedHandle(const SimulatedHandle&) = delete;
  SimulatedHandle& operator=(const SimulatedHandle&) = delete;

  const HidDeviceInfo& Info() const override { return info_; }
  int OutputReportLength() const override { return state_->devices[index_].reportLength; }
  void Write(std::span<const std::uint8_t> report) override {
    state_->reports.push_back({index_, {report.begin(), report.end()}});
  }

 private:
  std::shared_ptr<SimulatedBus::State> state_;
  std::size_t index_;
  HidDeviceInfo info_;
};

}  // namespace

SimulatedBus::SimulatedBus(std::vector<SimulatedDevice> devices) : state_(std::make_shared<State>()) {
  state_->devices = std::move(devices);
}

std::vector<HidDeviceInfo> SimulatedBus::Enumerate(std::uint16_t vendorId, std::uint16_t productId) {
  std::vector<HidDeviceInfo> found;
  if (vendorId != kLumiboxVendorId) return found;
  for (std::size_t i = 0; i < state_->devices.size(); ++i) {
    if (state_->devices[i].productId == productId) {
      found.push_back({std::string(kPathPrefix) + std::to_string(i), kLumiboxVendorId, productId});
    }
  }
  return found;
}

std::unique_ptr<HidDevice> SimulatedBus::Open(const HidDeviceInfo& info) {
  std::string_view path = info.path;
  if (path.substr(0, kPathPrefix.size()) != kPathPrefix) return nullptr;
  path.remove_prefix(kPathPrefix.size());
  // The cast comes before the subtraction, so an empty table gives the upper limit -1 and refuses
  // each index, where an unsigned size would wrap.
  const auto index = ParseNumber(path, 0, static_cast<long long>(state_->devices.size()) - 1);
  if (!index) return nullptr;
  return std::make_unique<SimulatedHandle>(state_, static_cast<std::size_t>(*index), info);
}

const std::vector<SimulatedReport>& SimulatedBus::Reports() const { return state_->reports; }
void SimulatedBus::ClearReports() { state_->reports.clear(); }
int SimulatedBus::OpenHandles() const { return state_->openHandles; }

// One bad item refuses the whole list, while an empty text is a valid empty list: "0x10:9,17:64"
// gives product 16 with 9-byte reports and 17 with 64-byte ones. A trailing comma is refused, as
// it leaves an item without a colon.
std::optional<std::vector<SimulatedDevice>> ParseSimulatedDevices(std::string_view spec) {
  std::vector<SimulatedDevice> devices;
  if (spec.empty()) return devices;
  while (true) {
    const std::size_t comma = spec.find(',');
    const std::string_view item = spec.substr(0, comma);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto productId = ParseNumber(item.substr(0, colon), 0, 0xFFFF);
    const auto length = ParseNumber(item.substr(colon + 1), 1, kLongestReport);
    if (!productId || !length) return std::nullopt;
    devices.push_back({static_cast<std::uint16_t>(*productId), static_cast<int>(*length)});
    if (comma == std::string_view::npos) return devices;
    spec.remove_prefix(comma + 1);
  }
}

}  // namespace lumictl
