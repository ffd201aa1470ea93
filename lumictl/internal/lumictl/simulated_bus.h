#pragma once
// Lumiboxes that exist only in memory: chosen product ids and report lengths,
// every report written kept in order. Tests and dry runs use it in place of
// the hardware.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "lumictl/hid_bus.h"

namespace lumictl {

struct SimulatedDevice {
  std::uint16_t productId = 0;
  int reportLength = 9;
  bool operator==(const SimulatedDevice&) const = default;
};

struct SimulatedReport {
  std::size_t device = 0;  // index in the bus's device list
  std::vector<std::uint8_t> bytes;
};

class SimulatedBus : public HidBus {
 public:
  // The devices enumerate in this order, all with the Lumibox vendor id.
  explicit SimulatedBus(std::vector<SimulatedDevice> devices);

  std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
  std::unique_ptr<HidDevice> Open(const HidDeviceInfo& info) override;

  const std::vector<SimulatedReport>& Reports() const;
  void ClearReports();
  int OpenHandles() const;

  struct State;  // shared with the open devices

 private:
  std::shared_ptr<State> state_;
};

// "PRODUCTID:REPORTLENGTH" items separated by commas, ids in hex with "0x"
// or in decimal, e.g. "0xF0:9,0xF2:5"; an empty text is a bus without
// devices. Nothing when the text is malformed.
std::optional<std::vector<SimulatedDevice>> ParseSimulatedDevices(std::string_view spec);

}  // namespace lumictl
