// The demo installation's lamps: its hand-written lights.ini and light files
// load as the demo cabinet is wired, and, with the real lumictl library on its
// simulated bus, a game's lamps reach the right controllers as the right reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "common/context.h"
#include "common/files.h"
#include "lights/light_files.h"
#include "lights/light_output.h"
#include "lights/platform/lumictl_host.h"
#include "support/recording_lamps.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using ::testing::ElementsAreArray;

class DemoLights : public ::testing::Test, protected test::RecordingLampBench {
 protected:
  DemoLights() { ctx.programFolder = test::ProgramFolder(); }
};

TEST_F(DemoLights, TheCabinetHasTwoControllersAKeyboardLampAndTwoPortLamps) {
  LoadLights(ctx, "Default", LoadTarget::kViewer);
  ASSERT_EQ(ctx.lights.defs.size(), 16u);
  std::vector<std::string> lamps;
  for (size_t i = 1; i < ctx.lights.defs.size(); ++i) {
    const LightDef& def = ctx.lights.defs[i];
    lamps.push_back(def.Device + " " + (def.Type == "RGB" ? "RGB" : "single") + " " +
                    std::to_string(def.Pin1) + " " + def.InputCode);
  }
  EXPECT_THAT(lamps, ElementsAreArray({"LB1 single 1 JOYCODE_1_BUTTON1", "LB1 single 2 JOYCODE_1_BUTTON2",
                                       "LB1 single 3 JOYCODE_1_BUTTON3", "LB1 RGB 4 JOYCODE_1_BUTTON4",
                                       "LB1 RGB 7 JOYCODE_1_BUTTON5", "LB1 RGB 10 JOYCODE_1_BUTTON6",
                                       "LB2 single 1 JOYCODE_2_BUTTON1", "LB2 single 2 JOYCODE_2_BUTTON2",
                                       "LB2 single 3 JOYCODE_2_BUTTON3", "LB2 RGB 4 JOYCODE_2_BUTTON4",
                                       "LB2 RGB 7 JOYCODE_2_BUTTON5", "LB2 RGB 10 JOYCODE_2_BUTTON6",
                                       "LPT1 single 1 KEYCODE_1", "LPT1 single 2 KEYCODE_2",
                                       "KBD single 2 KEYCODE_5"}));
  // Every controller output goes dark; the start buttons wait lit on port 1.
  EXPECT_EQ(controller.writes.size(), 2u * (3 * 2 + 3 * 4));
  EXPECT_EQ(ctx.portPins.pins[0][0], 1);
  EXPECT_EQ(ctx.portPins.pins[0][1], 1);
}

TEST_F(DemoLights, TheGamesLightFileLeavesTheCoinLampUnbound) {
  LoadLights(ctx, "sf2.clf", LoadTarget::kViewer);
  EXPECT_EQ(ctx.lights.defs.at(14).InputCode, "KEYCODE_2");
  EXPECT_EQ(ctx.lights.defs.at(15).InputCode, "NOT DEFINED");
}

std::vector<std::string> ReadReportLog(const fs::path& file) {
  return ReadLines(file).value_or(std::vector<std::string>{});
}

TEST(DemoLightsOnTheSimulatedBus, AGamesLampsSendTheExpectedReportsInOrder) {
  const fs::path library = test::ProgramFolder() / "liblumictl.so";
  if (!fs::exists(library)) GTEST_SKIP() << "liblumictl.so is not in the program folder";
  test::TempFolder folder;
  const fs::path log = folder.path() / "reports.txt";
  // Controllers 1 and 2 on the simulated bus, every report they get logged.
  setenv("LUMICTL_SIMULATE", "0xF0:9,0xF1:9", 1);
  setenv("LUMICTL_REPORT_LOG", log.c_str(), 1);
  {
    test::RecordingLampBench bench;
    Context& ctx = bench.ctx;
    ctx.programFolder = test::ProgramFolder();
    LumictlHost host(library, {});
    ctx.lampController = &host;

    LoadLights(ctx, "sf2", LoadTarget::kViewer);
    SetLight(ctx, 1, 1, "");          // P1 button 1: one-colour lamp, output 1 of controller 1
    SetLight(ctx, 10, 1, "20,0,40");  // P2 button 4: RGB lamp, outputs 4..6 of controller 2
    SetLight(ctx, 1, 0, "");          // back to its default: off
  }
  unsetenv("LUMICTL_SIMULATE");
  unsetenv("LUMICTL_REPORT_LOG");

  const std::string all48 = " 0 48 48 48 48 48 48 48 48";
  std::vector<std::string> expected;
  auto add = [&expected](const std::string& line, int times = 1) {
    for (int i = 0; i < times; ++i) expected.push_back(line);
  };
  for (const char* device : {"1:", "2:"}) {  // the control's start-up defaults
    add(std::string(device) + " 0 64 0 0 0 0 3 0 0");
    add(device + all48, 4);
  }
  // Default states: every output of both controllers switched off, one by one.
  add("1: 0 64 0 0 0 0 3 0 0", 12);
  add("2: 0 64 0 0 0 0 3 0 0", 12);
  // Lamp 1 lit at level 48.
  add("1:" + all48, 4);
  add("1: 0 64 1 0 0 0 3 0 0");
  // Lamp 10 lit red 20, green 0, blue 40: each level goes out in the four
  // profile reports, then its output is switched on.
  const char* profiles[] = {"2: 0 48 48 48 20 48 48 48 48", "2: 0 48 48 48 20 0 48 48 48",
                            "2: 0 48 48 48 20 0 40 48 48"};
  const char* states[] = {"2: 0 64 8 0 0 0 3 0 0", "2: 0 64 24 0 0 0 3 0 0", "2: 0 64 56 0 0 0 3 0 0"};
  for (int output = 0; output < 3; ++output) {
    add(profiles[output]);
    add("2:" + all48, 3);
    add(states[output]);
  }
  // Lamp 1 off again.
  add("1: 0 64 0 0 0 0 3 0 0");
  EXPECT_THAT(ReadReportLog(log), ElementsAreArray(expected));
}

// The last output-state report each controller got: which of its outputs are lit.
std::map<std::string, std::string> FinalStates(const std::vector<std::string>& reports) {
  std::map<std::string, std::string> last;
  for (const std::string& report : reports) {
    size_t colon = report.find(':');
    if (colon != std::string::npos && report.compare(colon, 7, ": 0 64 ") == 0) {
      last[report.substr(0, colon)] = report.substr(colon + 2);
    }
  }
  return last;
}

// The whole program, as a front end starts it: the fill resolves the game's
// controls and the caption colouring lights the lamps of the buttons it uses.
TEST(DemoLightsOnTheSimulatedBus, AJustLightRunLightsExactlyTheButtonsTheGameUses) {
  if (!fs::exists(test::ProgramFolder() / "liblumictl.so")) {
    GTEST_SKIP() << "liblumictl.so is not in the program folder";
  }
  struct Case {
    const char* rom;
    const char* litOnBoth;  // state report: outputs 1..8, 9..16, 17..24, 25..32, then the mode
  };
  const Case cases[] = {
      {"sf2", "0 64 255 15 0 0 3 0 0"},  // six buttons a player: outputs 1..12 of each controller
      {"pacman", "0 64 0 0 0 0 3 0 0"},  // a stick and no buttons: every lamp stays dark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rom);
    test::TempFolder folder;
    test::CopyInstallation(folder.path());
    const fs::path log = folder.path() / "reports.txt";
    auto result = test::RunProgram((folder.path() / "cabrivo").string() + " " + c.rom + " -justlight",
                                   "LUMICTL_SIMULATE=0xF0:9,0xF1:9 LUMICTL_REPORT_LOG=" + log.string(), 60);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    auto states = FinalStates(ReadReportLog(log));
    EXPECT_EQ(states["1"], c.litOnBoth);
    EXPECT_EQ(states["2"], c.litOnBoth);
  }
}

}  // namespace
}  // namespace cabrivo
