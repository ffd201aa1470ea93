/*
 * Checks two parsers, each against a table of rows: one works out the longest output report from
 * the bytes of a HID report descriptor, the other turns a text list of devices into simulated
 * ones. A failing row prints its label or its input text. No bus is opened here.
 */
#include "lumictl/hid_bus.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "lumictl/simulated_bus.h"

namespace lumictl {
namespace {

using Descriptor = std::vector<std::uint8_t>;

TEST(OutputReportLength, CountsTheLongestOutputReportAndItsIdByte) {
  // Lengths count one byte for the report id even where the descriptor declares none, but a
  // descriptor without output reports gives 0, not 1. In the pop row 16 bytes are added before the
  // pop and 2 after it, so 16 + 2 + 1 = 19.
  const std::vector<std::pair<const char*, std::pair<Descriptor, int>>> cases = {
      {"eight output bytes, inputs not counted",
       {{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
         0x95, 0x08, 0x09, 0x01, 0x91, 0x02, 0x95, 0x04, 0x09, 0x02, 0x81, 0x02, 0xC0},
        9}},
      {"numbered reports: the longest wins",
       {{0x85, 0x01, 0x75, 0x08, 0x95, 0x04, 0x91, 0x02, 0x85, 0x02, 0x95, 0x10, 0x91, 0x02}, 17}},
      {"items of one report add up; pop restores the count",
       {{0x75, 0x08, 0x95, 0x02, 0xA4, 0x95, 0x10, 0x91, 0x02, 0xB4, 0x91, 0x02}, 19}},
      {"bits round up to whole bytes", {{0x75, 0x01, 0x95, 0x0C, 0x91, 0x02}, 3}},
      {"long items are passed over",
       {{0xFE, 0x02, 0x10, 0x91, 0x02, 0x75, 0x08, 0x95, 0x01, 0x91, 0x02}, 2}},
      {"four-byte item data", {{0x97, 0x03, 0x00, 0x00, 0x00, 0x75, 0x08, 0x91, 0x02}, 4}},
      {"no output reports", {{0x75, 0x08, 0x95, 0x08, 0x81, 0x02}, 0}},
      {"cut off inside an item", {{0x75, 0x08, 0x95, 0x02, 0x91, 0x02, 0x97, 0x01}, 3}},
      {"empty", {{}, 0}},
  };
  for (const auto& [what, c] : cases) EXPECT_EQ(OutputReportLength(c.first), c.second) << what;
}

TEST(ParseSimulatedDevices, ReadsProductIdsAndReportLengths) {
  using Devices = std::optional<std::vector<SimulatedDevice>>;
  // An empty text is a valid list of no devices, while one bad entry rejects the whole text, even
  // when the entries before it were good.
  const std::vector<std::pair<const char*, Devices>> cases = {
      {"0xF0:9,0xF2:5", Devices{{{0xF0, 9}, {0xF2, 5}}}},
      {"240:9", Devices{{{0xF0, 9}}}},
      {"0XF1:12", Devices{{{0xF1, 12}}}},
      {"", Devices{std::vector<SimulatedDevice>{}}},
      {"0xF0", std::nullopt},
      {"0xF0:0", std::nullopt},
      {"0xF0:9,", std::nullopt},
      {",0xF0:9", std::nullopt},
      {"0x10000:9", std::nullopt},
      {"0xF0:9x", std::nullopt},
      {"0xF0 : 9", std::nullopt},
      {"-1:9", std::nullopt},
  };
  for (const auto& [spec, expected] : cases) EXPECT_EQ(ParseSimulatedDevices(spec), expected) << spec;
}

}  // namespace
}  // namespace lumictl
