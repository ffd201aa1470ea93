// The lamp command language on simulated Lumiboxes: the input's first line is
// the simulated devices (as --simulate takes them), every other line a lamp
// command, or "#N" to select device N. A refused command sends nothing, and
// every report has the length of the device it went to.
#include <cstdint>
#include <string>

#include "common/text.h"
#include "lumictl/lumibox.h"
#include "lumictl/simulated_bus.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = Split(fuzz::AsText(data, size), '\n');
  auto devices = lumictl::ParseSimulatedDevices(lines.front());
  if (!devices || devices->size() > 4) devices = {{{0xF0, 9}, {0xF1, 5}, {0xF3, 12}}};
  auto bus = std::make_shared<lumictl::SimulatedBus>(*devices);
  fuzz::FileGuard guard;
  lumictl::Lumibox box(bus, [](std::chrono::milliseconds) {});
  box.SetFastCom(true);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t sentBefore = bus->Reports().size();
    const bool select = lines[i].starts_with('#');
    const int error =
        select ? box.SetDeviceNumber(std::string_view(lines[i]).substr(1)) : box.SetCommand(lines[i]);
    if (error != 0 && bus->Reports().size() != sentBefore) {
      fuzz::Fail("a refused command was sent: " + lines[i]);
    }
  }
  for (const lumictl::SimulatedReport& report : bus->Reports()) {
    if (static_cast<int>(report.bytes.size()) != (*devices)[report.device].reportLength) {
      fuzz::Fail("a report of the wrong length");
    }
  }
  return 0;
}
