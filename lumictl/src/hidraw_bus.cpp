// Lumiboxes on real hardware: hidapi's hidraw backend lists and opens the
// devices; the output report length comes from the device's report
// descriptor, which hidraw hands out through an ioctl.
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <vector>

#include "lumictl/hid_bus.h"

namespace lumictl {
namespace {

// A Lumibox's report: the report id byte and the 8 message bytes. Used only
// when a device's descriptor cannot be read.
constexpr int kLumiboxReportLength = 9;

std::vector<std::uint8_t> ReadReportDescriptor(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::vector<std::uint8_t> bytes;
  int size = 0;
  hidraw_report_descriptor descriptor{};
  if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
    descriptor.size = static_cast<std::uint32_t>(size);
    if (::ioctl(fd, HIDIOCGRDESC, &descriptor) == 0) {
      bytes.assign(descriptor.value, descriptor.value + size);
    }
  }
  ::close(fd);
  return bytes;
}

class HidrawDevice : public HidDevice {
 public:
  HidrawDevice(hid_device* handle, HidDeviceInfo info) : handle_(handle), info_(std::move(info)) {
    const auto descriptor = ReadReportDescriptor(info_.path);
    reportLength_ = descriptor.empty() ? kLumiboxReportLength : lumictl::OutputReportLength(descriptor);
  }
  ~HidrawDevice() override { hid_close(handle_); }
  HidrawDevice(const HidrawDevice&) = delete;
  HidrawDevice& operator=(const HidrawDevice&) = delete;

  const HidDeviceInfo& Info() const override { return info_; }
  int OutputReportLength() const override { return reportLength_; }
  void Write(std::span<const std::uint8_t> report) override {
    hid_write(handle_, report.data(), report.size());
  }

 private:
  hid_device* handle_;
  HidDeviceInfo info_;
  int reportLength_ = 0;
};

class HidrawBus : public HidBus {
 public:
  std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override {
    std::vector<HidDeviceInfo> found;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* d = list; d != nullptr; d = d->next) {
      if (d->path != nullptr) found.push_back({d->path, d->vendor_id, d->product_id});
    }
    hid_free_enumeration(list);
    return found;
  }

  std::unique_ptr<HidDevice> Open(const HidDeviceInfo& info) override {
    hid_device* handle = hid_open_path(info.path.c_str());
    if (handle == nullptr) return nullptr;
    return std::make_unique<HidrawDevice>(handle, info);
  }
};

// hidapi keeps the text of its last error (a search that found no device
// leaves one) until hid_exit. Given back when the library is unloaded, so a
// host that loads and closes it is left with nothing of hidapi's.
__attribute__((destructor)) void ReleaseHidapi() { hid_exit(); }

}  // namespace

std::unique_ptr<HidBus> MakeHidrawBus() { return std::make_unique<HidrawBus>(); }

}  // namespace lumictl
