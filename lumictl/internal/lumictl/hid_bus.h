#pragma once
// The small HID layer the control talks through: list the present devices
// with given ids, open one by path, tell its output report length and write
// one output report. hidapi over hidraw serves real hardware; the simulated
// bus (simulated_bus.h) serves tests and dry runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumictl {

inline constexpr std::uint16_t kLumiboxVendorId = 0xFAFA;
// Device N (1..16) reports product id kProductIdBase + N.
inline constexpr std::uint16_t kProductIdBase = 0x00EF;

struct HidDeviceInfo {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
};

// An open device; closing happens when the object goes away.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  virtual const HidDeviceInfo& Info() const = 0;
  // Bytes in one output report, report id byte included (0: none).
  virtual int OutputReportLength() const = 0;
  // One synchronous output report; the outcome is not examined.
  virtual void Write(std::span<const std::uint8_t> report) = 0;
};

class HidBus {
 public:
  virtual ~HidBus() = default;
  // The present devices with these ids, in the order the system lists them.
  virtual std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;
  // nullptr when the path cannot be opened for writing.
  virtual std::unique_ptr<HidDevice> Open(const HidDeviceInfo& info) = 0;
};

// hidapi over hidraw.
std::unique_ptr<HidBus> MakeHidrawBus();

// The output report byte length a HID report descriptor declares: the
// longest output report plus its report id byte, 0 without output reports.
int OutputReportLength(std::span<const std::uint8_t> descriptor);

// Called with the device number (product id minus kProductIdBase) and the
// bytes of every report, before it goes to the device.
using ReportWatcher = std::function<void(int device, std::span<const std::uint8_t> report)>;
std::unique_ptr<HidBus> WatchReports(std::shared_ptr<HidBus> inner, ReportWatcher watcher);

// One report as a line: "1: 0 64 1 0 0 0 3 0 0".
std::string FormatReportLine(int device, std::span<const std::uint8_t> report);

// The bus a control uses when its host names none: the simulated devices of
// LUMICTL_SIMULATE when it is set, hidraw otherwise; with LUMICTL_REPORT_LOG
// set, every report is also appended to that file (WithReportLogFromEnvironment).
std::unique_ptr<HidBus> BusFromEnvironment();
std::unique_ptr<HidBus> WithReportLogFromEnvironment(std::unique_ptr<HidBus> bus);

}  // namespace lumictl
