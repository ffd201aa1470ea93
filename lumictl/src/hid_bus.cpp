/*
 * Picks the bus the control talks to, works out output report lengths from HID report descriptors
 * and can show each report to a watcher before it is written. BusFromEnvironment takes the
 * simulated or the hidraw bus and passes it through WithReportLogFromEnvironment, which wraps it
 * with WatchReports when a log can be opened. A wrapped bus wraps the devices it opens and shares
 * one watcher with them, so reports for different devices reach the same log in the order of the
 * writes.
 */
#include "lumictl/hid_bus.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

#include "lumictl/simulated_bus.h"

namespace lumictl {
namespace {

// Items of a HID report descriptor that decide the size of output reports.
constexpr std::uint8_t kItemOutput = 0x90;      // main item
// Item prefixes with the two low size bits cleared, the form the switch compares: a Report Size
// item with one data byte arrives as 0x75 and still matches 0x74.
constexpr std::uint8_t kItemReportSize = 0x74;  // global items
constexpr std::uint8_t kItemReportId = 0x84;
constexpr std::uint8_t kItemReportCount = 0x94;
constexpr std::uint8_t kItemPush = 0xA4;
constexpr std::uint8_t kItemPop = 0xB4;
constexpr std::uint8_t kLongItem = 0xFE;

struct GlobalItems {
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint32_t reportId = 0;
};

class WatchedDevice : public HidDevice {
 public:
  WatchedDevice(std::unique_ptr<HidDevice> inner, std::shared_ptr<ReportWatcher> watcher)
      : inner_(std::move(inner)), watcher_(std::move(watcher)) {}
  const HidDeviceInfo& Info() const override { return inner_->Info(); }
  int OutputReportLength() const override { return inner_->OutputReportLength(); }
  // The watcher runs first, so it sees a report even when the inner write fails. Its device number
  // is the product id less kProductIdBase, which undoes the sum in Lumibox::DetectDevice.
  void Write(std::span<const std::uint8_t> report) override {
    (*watcher_)(static_cast<int>(Info().productId) - kProductIdBase, report);
    inner_->Write(report);
  }

 private:
  std::unique_ptr<HidDevice> inner_;
  std::shared_ptr<ReportWatcher> watcher_;
};

class WatchedBus : public HidBus {
 public:
  WatchedBus(std::shared_ptr<HidBus> inner, ReportWatcher watcher)
      : inner_(std::move(inner)), watcher_(std::make_shared<ReportWatcher>(std::move(watcher))) {}
  std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override {
    return inner_->Enumerate(vendorId, productId);
  }
  std::unique_ptr<HidDevice> Open(const HidDeviceInfo& info) override {
    auto device = inner_->Open(info);
    if (!device) return nullptr;
    return std::make_unique<WatchedDevice>(std::move(device), watcher_);
  }

 private:
  std::shared_ptr<HidBus> inner_;
  std::shared_ptr<ReportWatcher> watcher_;
};

}  // namespace

// Adds up the output bits of each report id and turns the largest sum into bytes plus one: Report
// Size 8 and Report Count 8 before an Output item make 64 bits, 8 bytes, result 9. No Output item
// gives 0, on which Lumibox::SendMessage writes nothing.
int OutputReportLength(std::span<const std::uint8_t> descriptor) {
  GlobalItems globals;
  std::vector<GlobalItems> stack;
  std::map<std::uint32_t, std::uint64_t> bitsPerReport;
  for (std::size_t pos = 0; pos < descriptor.size();) {
    const std::uint8_t prefix = descriptor[pos];
    if (prefix == kLongItem) {
      // A long item is a prefix, a size byte, a tag byte and the data, hence the step of 3 plus
      // the size.
      const std::size_t dataSize = pos + 1 < descriptor.size() ? descriptor[pos + 1] : 0;
      pos += 3 + dataSize;
      continue;
    }
    const std::size_t sizeCode = prefix & 0x03;
    const std::size_t dataSize = sizeCode == 3 ? 4 : sizeCode;
    std::uint32_t data = 0;
    for (std::size_t i = 0; i < dataSize && pos + 1 + i < descriptor.size(); ++i) {
      data |= static_cast<std::uint32_t>(descriptor[pos + 1 + i]) << (8 * i);
    }
    switch (prefix & 0xFC) {
      case kItemOutput:
        bitsPerReport[globals.reportId] += std::uint64_t{globals.reportSize} * globals.reportCount;
        break;
      case kItemReportSize: globals.reportSize = data; break;
      case kItemReportId: globals.reportId = data; break;
      case kItemReportCount: globals.reportCount = data; break;
      case kItemPush: stack.push_back(globals); break;
      case kItemPop:
        // A Pop without a Push leaves the current values alone.
        if (!stack.empty()) {
          globals = stack.back();
          stack.pop_back();
        }
        break;
      default: break;
    }
    pos += 1 + dataSize;
  }
  std::uint64_t longest = 0;
  // Rounds up to whole bytes: 12 bits take 2.
  for (const auto& [id, bits] : bitsPerReport) longest = std::max(longest, (bits + 7) / 8);
  // The report id byte comes in front whether or not the device numbers its reports.
  return bitsPerReport.empty() ? 0 : static_cast<int>(longest + 1);
}

std::unique_ptr<HidBus> WatchReports(std::shared_ptr<HidBus> inner, ReportWatcher watcher) {
  return std::make_unique<WatchedBus>(std::move(inner), std::move(watcher));
}

std::string FormatReportLine(int device, std::span<const std::uint8_t> report) {
  std::string line = std::to_string(device) + ":";
  for (const std::uint8_t byte : report) line += " " + std::to_string(byte);
  return line;
}

std::unique_ptr<HidBus> WithReportLogFromEnvironment(std::unique_ptr<HidBus> bus) {
  const char* path = std::getenv("LUMICTL_REPORT_LOG");
  if (path == nullptr || *path == '\0') return bus;
  // Shared with the lambda below, so the stream stays open as long as the watcher; it appends, so
  // the lines of earlier runs are kept.
  auto log = std::make_shared<std::ofstream>(path, std::ios::app);
  if (!*log) {
    std::cerr << "lumictl: cannot open the report log " << path << "\n";
    return bus;
  }
  return WatchReports(std::move(bus), [log](int device, std::span<const std::uint8_t> report) {
    // Flushed line by line, so the log is whole even if the host dies.
    *log << FormatReportLine(device, report) << std::endl;
  });
}

std::unique_ptr<HidBus> BusFromEnvironment() {
  const char* spec = std::getenv("LUMICTL_SIMULATE");
  // Only an unset variable leads to real hardware; an empty one parses as an empty list and gives
  // a simulated bus without devices.
  if (spec == nullptr) return WithReportLogFromEnvironment(MakeHidrawBus());
  auto devices = ParseSimulatedDevices(spec);
  if (!devices) {
    // A dry run must never reach real lamps, so a bad list simulates nothing.
    std::cerr << "lumictl: LUMICTL_SIMULATE \"" << spec
              << "\" is not a list of PRODUCTID:REPORTLENGTH; no devices are simulated\n";
    devices.emplace();
  }
  return WithReportLogFromEnvironment(std::make_unique<SimulatedBus>(std::move(*devices)));
}

}  // namespace lumictl
