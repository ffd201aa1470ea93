/*
 * Drives the control through its public calls and compares the exact bytes that reach a simulated
 * bus. Start builds a fresh bus and control, whose constructor already sends the default reports,
 * so most tests call TakeReports first to discard them and then look only at what their own
 * commands sent. The fixture also records pauses, reports and beeps, which shows pacing and
 * refused commands without sleeping or making a sound. The last test runs on the real hidraw bus
 * and skips itself when a device is attached.
 */
#include "lumictl/lumibox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lumictl/simulated_bus.h"

namespace lumictl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The reports a nine-byte device receives at start-up, beginning with the id byte 0. In this state
// report the outputs are bits that start at the lowest bit of byte 2: S05:1 gives 16 there, and
// outputs 8 to 10 give 128 in byte 2 and 3 in byte 3.
const Bytes kDefaultState = {0, 64, 0, 0, 0, 0, 3, 0, 0};
const Bytes kDefaultProfile = {0, 48, 48, 48, 48, 48, 48, 48, 48};
// One state report and then four profile reports, the order in which each device must get them.
// This list copies the two constants above, so it has to stay below them.
const std::vector<Bytes> kDefaults = {kDefaultState, kDefaultProfile, kDefaultProfile, kDefaultProfile,
                                      kDefaultProfile};

// A control on simulated devices; pauses are recorded, not slept.
class LumiboxTest : public ::testing::Test {
 protected:
  // May be called again within a test, as the table tests do for each row. The old control holds
  // its own reference to the old bus, so replacing `bus` first is harmless; it goes away when
  // `box` is assigned.
  void Start(std::vector<SimulatedDevice> devices) {
    events.clear();
    beeps = 0;
    bus = std::make_shared<SimulatedBus>(std::move(devices));
    // The wrapper sees each report on its way to the bus, so reports and pauses land in one list
    // and their order can be compared.
    auto watched =
        WatchReports(bus, [this](int, std::span<const std::uint8_t>) { events.push_back("report"); });
    box = std::make_unique<Lumibox>(std::move(watched), [this](std::chrono::milliseconds pause) {
      events.push_back("pause " + std::to_string(pause.count()));
    });
    // The hook can only be set once the control exists, so `beeps` counts nothing from the
    // constructor.
    box->SetBeepHook([this] { ++beeps; });
  }
  // The reports written since the last call, as (device index, bytes).
  std::vector<std::pair<std::size_t, Bytes>> TakeReports() {
    std::vector<std::pair<std::size_t, Bytes>> reports;
    for (const auto& r : bus->Reports()) reports.emplace_back(r.device, r.bytes);
    bus->ClearReports();
    // Pauses and reports are dropped together, so `events` also starts empty after this call.
    // Beeps are kept, and a test that needs a fresh count resets it itself.
    events.clear();
    return reports;
  }
  std::vector<Bytes> TakeBytes() {
    std::vector<Bytes> bytes;
    for (auto& [device, report] : TakeReports()) bytes.push_back(report);
    return bytes;
  }

  std::shared_ptr<SimulatedBus> bus;
  std::unique_ptr<Lumibox> box;
  std::vector<std::string> events;
  int beeps = 0;
};

TEST_F(LumiboxTest, WorkedExamplesAfterTheDefaults) {
  // A profile report carries eight outputs, so P05 changes byte 5 of the first one, yet all four
  // are sent. RGB:8,10,20,30 sets outputs 8, 9 and 10: the 10 goes into the last byte of the first
  // report and 20 and 30 open the second. The state report that switches the three outputs on
  // follows the profiles.
  const std::vector<std::pair<const char*, std::vector<Bytes>>> cases = {
      {"S01:1", {{0, 64, 1, 0, 0, 0, 3, 0, 0}}},
      {"P05:100", {{0, 48, 48, 48, 48, 36, 48, 48, 48}, kDefaultProfile, kDefaultProfile, kDefaultProfile}},
      {"RGB:8,10,20,30",
       {{0, 48, 48, 48, 48, 48, 48, 48, 10},
        {0, 20, 30, 48, 48, 48, 48, 48, 48},
        kDefaultProfile,
        kDefaultProfile,
        {0, 64, 128, 3, 0, 0, 3, 0, 0}}},
      {"SBA:255,0,0,128,3", {{0, 64, 255, 0, 0, 128, 3, 0, 0}}},
  };
  for (const auto& [command, expected] : cases) {
    Start({{0xF0, 9}});
    EXPECT_EQ(TakeBytes(), kDefaults) << command;
    EXPECT_EQ(box->SetCommand(command), 0) << command;
    EXPECT_EQ(TakeBytes(), expected) << command;
  }
}

TEST_F(LumiboxTest, StartUpFindsDevicesAndSendsTheirDefaultsInNumberOrder) {
  // Product id 0xF0 is device 1 and 0xF2 is device 3; 0x1234 lies outside the range and must get
  // nothing. The bus lists them in another order, so index 2 is expected before index 0.
  Start({{0xF2, 9}, {0x1234, 9}, {0xF0, 9}});
  EXPECT_EQ(box->Detected(), "1010000000000000");
  EXPECT_EQ(box->DeviceNumber(), "1");
  EXPECT_EQ(box->Command(), "Lumibox Command");
  std::vector<std::pair<std::size_t, Bytes>> expected;
  for (const std::size_t device : {2u, 0u}) {
    for (const Bytes& report : kDefaults) expected.emplace_back(device, report);
  }
  EXPECT_EQ(TakeReports(), expected);
  // Device 1 is selected afterwards.
  box->SetCommand("S01:1");
  EXPECT_EQ(TakeReports(), (std::vector<std::pair<std::size_t, Bytes>>{{2u, {0, 64, 1, 0, 0, 0, 3, 0, 0}}}));
}

TEST_F(LumiboxTest, OnlyDeviceThreeAttached) {
  Start({{0xF2, 9}});
  EXPECT_EQ(box->Detected(), "0010000000000000");
  TakeReports();
  EXPECT_EQ(box->SetCommand("S01:1"), 0);  // device 1 is absent: a beep, nothing sent
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(TakeReports().empty());
  EXPECT_EQ(box->SetDeviceNumber("3"), 0);
  EXPECT_EQ(box->SetCommand("S01:1"), 0);
  EXPECT_EQ(TakeBytes(), (std::vector<Bytes>{{0, 64, 1, 0, 0, 0, 3, 0, 0}}));
  EXPECT_EQ(beeps, 1);
}

// The second device must be neither opened nor written to, hence a single handle and only index 0
// among the reports.
TEST_F(LumiboxTest, OfTwoDevicesWithOneNumberOnlyTheFirstIsUsed) {
  Start({{0xF0, 9}, {0xF0, 9}});
  EXPECT_EQ(box->Detected(), "1000000000000000");
  EXPECT_EQ(bus->OpenHandles(), 1);
  for (const auto& [device, bytes] : TakeReports()) EXPECT_EQ(device, 0u);
}

TEST_F(LumiboxTest, ReportsTakeEachDevicesOwnLength) {
  // Shorter devices get the report cut off, longer ones get it filled up with zeros, and a length
  // of 1 leaves just the id byte.
  const std::vector<std::pair<int, Bytes>> cases = {
      {5, {0, 64, 1, 0, 0}},
      {9, {0, 64, 1, 0, 0, 0, 3, 0, 0}},
      {12, {0, 64, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
      {1, {0}},
  };
  for (const auto& [length, expected] : cases) {
    Start({{0xF0, length}});
    TakeReports();
    box->SetCommand("S01:1");
    EXPECT_EQ(TakeBytes(), std::vector<Bytes>{expected}) << length;
  }
  // A short device found last does not cut the reports of the others.
  Start({{0xF0, 9}, {0xF2, 5}});
  const auto reports = TakeReports();
  ASSERT_EQ(reports.size(), 10u);
  EXPECT_EQ(reports[0].second, kDefaultState);
  // Reports 0 to 4 belong to the nine-byte device 1, so number 5 is the first one for the
  // five-byte device 3.
  EXPECT_EQ(reports[5].second, (Bytes{0, 64, 0, 0, 0}));
}

// A refused number still becomes the caption, so the caption alone does not tell which device is
// selected; `commandsGoTo` states that separately.
struct DeviceNumberCase {
  const char* text;
  int error;
  const char* description;
  const char* caption;
  int commandsGoTo;  // 0: commands beep and send nothing
};

// Devices 1 and 2 are attached and device 2 is selected before each write.
TEST_F(LumiboxTest, DeviceNumberSelectsOrRefuses) {
  // A number out of range (16384) leaves device 2 selected, while an absent one (16385) is
  // selected all the same and silences the commands that follow. Rounding decides near the upper
  // edge: 16.5 becomes 16 and is merely absent, 16.7 becomes 17 and is refused. 0.4 counts as an
  // absent device 0, although a plain 0 is out of range.
  const std::vector<DeviceNumberCase> cases = {
      {"1", 0, "", "1", 1},
      {" 01 ", 0, "", "1", 1},
      {"2.5", 0, "", "2.5", 2},  // ties to even
      {"1.5", 0, "", "1.5", 2},
      {"0", 16384, "Device Numbers 1-16 Only", "0", 2},
      {"17", 16384, "Device Numbers 1-16 Only", "17", 2},
      {"abc", 16384, "Device Numbers 1-16 Only", "0", 2},
      {"-1", 16384, "Device Numbers 1-16 Only", "-1", 2},
      {"16.7", 16384, "Device Numbers 1-16 Only", "16.7", 2},
      {"3", 16385, "Device Number 3 Not Connected", "3", 0},
      {"16.5", 16385, "Device Number 16 Not Connected", "16.5", 0},
      {"0.4", 16385, "Device Number 0 Not Connected", "0.4", 0},
  };
  for (const auto& c : cases) {
    Start({{0xF0, 9}, {0xF1, 9}});
    ASSERT_EQ(box->SetDeviceNumber("2"), 0);
    TakeReports();
    EXPECT_EQ(box->SetDeviceNumber(c.text), c.error) << c.text;
    EXPECT_EQ(box->ErrorDescription(), c.description) << c.text;
    EXPECT_EQ(box->DeviceNumber(), c.caption) << c.text;
    EXPECT_EQ(beeps, c.error != 0 ? 1 : 0) << c.text;
    box->SetCommand("S01:1");
    const auto reports = TakeReports();
    if (c.commandsGoTo == 0) {
      EXPECT_TRUE(reports.empty()) << c.text;
      // One beep came from the refused number and the second from the command that had no device
      // to go to.
      EXPECT_EQ(beeps, 2) << c.text;
    } else {
      ASSERT_EQ(reports.size(), 1u) << c.text;
      EXPECT_EQ(reports[0].first, static_cast<std::size_t>(c.commandsGoTo - 1)) << c.text;
    }
  }
}

TEST_F(LumiboxTest, CommandRunsUpperCasedAndIsEmptiedAfterEveryWrite) {
  Start({{0xF0, 9}});
  TakeReports();
  EXPECT_EQ(box->SetCommand("s05:1"), 0);
  EXPECT_EQ(box->Command(), "");
  EXPECT_EQ(box->SetCommand("s05:1"), 0);  // the same command runs again
  EXPECT_EQ(TakeBytes(), (std::vector<Bytes>{{0, 64, 16, 0, 0, 0, 3, 0, 0}, {0, 64, 16, 0, 0, 0, 3, 0, 0}}));
  EXPECT_EQ(box->SetCommand(""), 0);
  EXPECT_EQ(box->SetCommand("HELLO"), 0);
  EXPECT_EQ(box->Command(), "");
  EXPECT_TRUE(TakeReports().empty());
  EXPECT_EQ(beeps, 0);
}

TEST_F(LumiboxTest, CommandForAnAbsentDeviceBeepsAndSendsNothing) {
  Start({{0xF0, 9}});
  box->SetDeviceNumber("4");
  TakeReports();
  // Selecting the absent device 4 has already beeped once, so the count restarts here to show the
  // command's own beep.
  beeps = 0;
  EXPECT_EQ(box->SetCommand("S01:1"), 0);
  EXPECT_EQ(box->ErrorDescription(), "");
  EXPECT_EQ(box->Command(), "");
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(TakeReports().empty());
}

TEST_F(LumiboxTest, ValueThatDoesNotFitAByteFailsTheWriteAndChangesNothing) {
  Start({{0xF0, 9}});
  TakeReports();
  EXPECT_EQ(box->SetCommand("SBA:300,0,0,0,3"), LUMICTL_ERROR_VALUE_NOT_A_BYTE);
  EXPECT_EQ(box->ErrorDescription(), "Command Values 0-255 Only");
  EXPECT_EQ(box->Command(), "");
  EXPECT_TRUE(TakeReports().empty());
  EXPECT_EQ(box->SetCommand("S01:1"), 0);
  EXPECT_EQ(box->ErrorDescription(), "");
  // The state still has its default values apart from output 1, so the failed SBA left no part of
  // itself behind. The successful write also cleared the error text.
  EXPECT_EQ(TakeBytes(), (std::vector<Bytes>{{0, 64, 1, 0, 0, 0, 3, 0, 0}}));
}

TEST_F(LumiboxTest, EveryReportWaitsTwoMillisecondsUnlessFast) {
  Start({{0xF0, 9}});
  TakeReports();
  box->SetCommand("P05:48");
  box->SetCommand("S05:1");
  std::vector<std::string> paced;
  // P05 sends four reports and S05 one, which makes five pairs. The pause must come before its
  // report, not after it.
  for (int i = 0; i < 5; ++i) paced.insert(paced.end(), {"pause 2", "report"});
  EXPECT_EQ(events, paced);

  events.clear();
  box->SetFastCom(true);
  box->SetCommand("P05:48");
  box->SetCommand("S05:1");
  EXPECT_EQ(events, std::vector<std::string>(5, "report"));
}

TEST_F(LumiboxTest, HandlesCloseWithTheControl) {
  Start({{0xF0, 9}, {0xF3, 9}});
  EXPECT_EQ(bus->OpenHandles(), 2);
  box.reset();
  EXPECT_EQ(bus->OpenHandles(), 0);
  EXPECT_EQ(bus->Reports().size(), 10u);  // nothing sent on the way out
}

// Each control keeps its own selected device, tables and Detected text,
// though both live on one thread and share the bus; and a control used from
// another thread brings its state along.
TEST_F(LumiboxTest, ControlsOnOneThreadKeepTheirOwnState) {
  // Each control remembers its own outputs: the first goes from 1 to 1 + 4 = 5 with S03:1, while
  // the second holds 2 and reaches 6 only in the thread below.
  Start({{0xF0, 9}, {0xF1, 9}});
  Lumibox second(bus, [](std::chrono::milliseconds) {});
  TakeReports();
  ASSERT_EQ(second.SetDeviceNumber("2"), 0);
  box->SetCommand("S01:1");  // still device 1 for the first control
  second.SetCommand("S02:1");
  box->SetCommand("S03:1");
  EXPECT_EQ(TakeReports(), (std::vector<std::pair<std::size_t, Bytes>>{{0u, {0, 64, 1, 0, 0, 0, 3, 0, 0}},
                                                                       {1u, {0, 64, 2, 0, 0, 0, 3, 0, 0}},
                                                                       {0u, {0, 64, 5, 0, 0, 0, 3, 0, 0}}}));
  EXPECT_EQ(box->DeviceNumber(), "1");
  EXPECT_EQ(second.DeviceNumber(), "2");

  const std::string& detected = box->Detected();
  // The raw pointer is kept to prove that creating and using another control neither moves nor
  // rewrites this text.
  const char* const detectedText = detected.c_str();
  {
    Lumibox third(std::make_shared<SimulatedBus>(std::vector<SimulatedDevice>{{0xF5, 9}}),
                  [](std::chrono::milliseconds) {});
    EXPECT_EQ(third.Detected(), "0000010000000000");
    EXPECT_EQ(third.SetCommand("S01:1"), 0);  // its device 1 is absent
  }
  EXPECT_EQ(box->Detected(), "1100000000000000");
  EXPECT_EQ(box->Detected().c_str(), detectedText);  // the same text, never rewritten
  EXPECT_EQ(beeps, 0);

  // Joining at once means the write has finished before the reports are read, so the bus is not
  // used by two threads at the same time.
  std::thread([&] { second.SetCommand("S03:1"); }).join();
  EXPECT_EQ(TakeReports(), (std::vector<std::pair<std::size_t, Bytes>>{{1u, {0, 64, 6, 0, 0, 0, 3, 0, 0}}}));
}

// On a machine without Lumiboxes the real bus finds nothing and writes nothing.
TEST_F(LumiboxTest, RealBusWithoutDevicesFindsNothing) {
  // With a real device attached the control would send reports to it, so the test looks for all
  // sixteen product ids before it creates one.
  for (int n = 1; n <= 16; ++n) {
    if (!MakeHidrawBus()->Enumerate(kLumiboxVendorId, kProductIdBase + n).empty()) {
      GTEST_SKIP() << "a Lumibox is attached";
    }
  }
  int reports = 0;
  Lumibox real(WatchReports(MakeHidrawBus(), [&](int, std::span<const std::uint8_t>) { ++reports; }));
  int realBeeps = 0;
  real.SetBeepHook([&] { ++realBeeps; });
  EXPECT_EQ(real.Detected(), std::string(16, '0'));
  EXPECT_EQ(real.SetCommand("S01:1"), 0);
  EXPECT_EQ(realBeeps, 1);
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace lumictl
