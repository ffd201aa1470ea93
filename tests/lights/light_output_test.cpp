// The light output against recording fakes of the three devices: which
// commands, key presses and port bytes each lamp decision produces.
#include "lights/light_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/context.h"
#include "support/recording_lamps.h"

namespace cabrivo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

LightDef Lamp(std::string device, std::string type, std::string colour, std::string defaultState,
              std::int16_t pin1, std::int16_t pin2 = 0, std::int16_t pin3 = 0) {
  LightDef def;
  def.Device = std::move(device);
  def.Type = std::move(type);
  def.DefaultColor = std::move(colour);
  def.DefaultState = std::move(defaultState);
  def.Pin1 = pin1;
  def.Pin2 = pin2;
  def.Pin3 = pin3;
  return def;
}

class LightOutput : public ::testing::Test, protected test::RecordingLampBench {
 protected:
  void UseLamps(std::vector<LightDef> lamps) {
    ctx.lights.defs = {LightDef{}};
    for (auto& lamp : lamps) ctx.lights.defs.push_back(std::move(lamp));
  }
};

struct ControllerCase {
  const char* what;
  LightDef lamp;
  int state;
  std::string colour;
  std::vector<std::string> writes;
};

TEST_F(LightOutput, LampControllerCommandsFollowTypeStateAndColour) {
  const std::vector<ControllerCase> cases = {
      {"single lamp lit in its own colour",
       Lamp("LB1", "", "48", "0", 5),
       1,
       "",
       {"DeviceNumber 1", "Command P05:48", "Command S05:1"}},
      {"single lamp ignores the game's colour",
       Lamp("LB1", "", "20", "0", 12),
       1,
       "0,30,0",
       {"DeviceNumber 1", "Command P12:20", "Command S12:1"}},
      {"single black lamp lit with the black replacement",
       Lamp("LB1", "", "0,0,0", "0", 5),
       1,
       "",
       {"DeviceNumber 1", "Command P05:48,48,48", "Command S05:1"}},
      {"single lamp back to default state 0",
       Lamp("LB1", "", "48", "0", 5),
       0,
       "",
       {"DeviceNumber 1", "Command S05:0"}},
      {"single lamp with a lit default state",
       Lamp("LB1", "", "30", "1", 5),
       0,
       "",
       {"DeviceNumber 1", "Command P05:30", "Command S05:1"}},
      {"lower-case device text",
       Lamp("lb3", "", "48", "0", 32),
       1,
       "",
       {"DeviceNumber 3", "Command P32:48", "Command S32:1"}},
      {"RGB lamp lit in the game's colour",
       Lamp("LB2", "RGB", "48,0,0", "0", 1, 2, 3),
       1,
       "0,30,12",
       {"DeviceNumber 2", "Command P01:0", "Command S01:1", "Command P02:30", "Command S02:1",
        "Command P03:12", "Command S03:1"}},
      {"RGB lamp lit black",
       Lamp("LB2", "RGB", "48,0,0", "0", 1, 2, 3),
       1,
       "0,0,0",
       {"DeviceNumber 2", "Command P01:48", "Command S01:1", "Command P02:48", "Command S02:1",
        "Command P03:48", "Command S03:1"}},
      {"RGB lamp with an empty colour takes its own",
       Lamp("LB2", "RGB", "5, 6 ,7", "0", 10, 11, 12),
       1,
       "",
       {"DeviceNumber 2", "Command P10:5", "Command S10:1", "Command P11:6", "Command S11:1",
        "Command P12:7", "Command S12:1"}},
      {"RGB lamp at default state 0: three S commands, no P",
       Lamp("LB2", "RGB", "48,0,0", "0", 1, 2, 3),
       0,
       "0,30,12",
       {"DeviceNumber 2", "Command S01:0", "Command S02:0", "Command S03:0"}},
      {"RGB lamp with a short colour keeps its own",
       Lamp("LB2", "RGB", "48,0,9", "0", 1, 2, 3),
       1,
       "30",
       {"DeviceNumber 2", "Command P01:48", "Command S01:1", "Command P02:0", "Command S02:1",
        "Command P03:9", "Command S03:1"}},
      {"RGB lamp whose own colour is short too",
       Lamp("LB2", "RGB", "30", "1", 1, 2, 3),
       0,
       "",
       {"DeviceNumber 2", "Command P01:30", "Command S01:1", "Command P02:0", "Command S02:1",
        "Command P03:0", "Command S03:1"}},
      {"\"rgb\" in lower case is a single lamp",
       Lamp("LB2", "rgb", "48,0,0", "0", 1, 2, 3),
       1,
       "0,30,0",
       {"DeviceNumber 2", "Command P01:48,0,0", "Command S01:1"}},
      {"an output outside 1..32 leaves the lamp alone",
       Lamp("LB1", "RGB", "1,2,3", "0", 1, 33, 3),
       1,
       "",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    controller.writes.clear();
    UseLamps({c.lamp});
    SetLight(ctx, 1, c.state, c.colour);
    EXPECT_THAT(controller.writes, ElementsAreArray(c.writes));
  }
}

TEST_F(LightOutput, BlackDefaultColourIsReplacedInTheRecordWithTheCabinetsReplacement) {
  ctx.lights.BlackReplace = "10,20,30";
  UseLamps({Lamp("LB1", "RGB", "0,0,0", "0", 1, 2, 3)});
  SetLight(ctx, 1, 1, "");
  EXPECT_EQ(ctx.lights.defs[1].DefaultColor, "10,20,30");
  EXPECT_THAT(controller.writes,
              ElementsAre("DeviceNumber 1", "Command P01:10", "Command S01:1", "Command P02:20",
                          "Command S02:1", "Command P03:30", "Command S03:1"));
}

TEST_F(LightOutput, RefusedDeviceNumberLeavesThatLampAloneAndTheOthersStillLight) {
  controller.refusals["5"] = {16385, "Device Number 5 Not Connected"};
  controller.refusals["17"] = {16384, "Device Numbers 1-16 Only"};
  UseLamps({Lamp("LB5", "", "48", "1", 1), Lamp("LB17", "RGB", "1,2,3", "1", 1, 2, 3),
            Lamp("LB1", "", "48", "0", 2)});
  for (int lamp = 1; lamp <= 3; ++lamp) SetLight(ctx, lamp, 1, "");

  EXPECT_THAT(controller.writes, ElementsAre("DeviceNumber 5", "DeviceNumber 17", "DeviceNumber 1",
                                             "Command P02:48", "Command S02:1"));
  EXPECT_THAT(trace.All(), HasSubstr("16385 Device Number 5 Not Connected"));
  EXPECT_THAT(trace.All(), HasSubstr("16384 Device Numbers 1-16 Only"));
}

TEST_F(LightOutput, LampNumbersOutsideTheListAndEmptyRecordZeroDoNothing) {
  UseLamps({Lamp("LB1", "", "48", "1", 1)});
  SetLight(ctx, 0, 1, "");
  SetLight(ctx, 2, 1, "");
  SetLight(ctx, -1, 1, "");
  EXPECT_THAT(controller.writes, IsEmpty());
  EXPECT_THAT(keyboard.toggles, IsEmpty());
}

struct KeyboardCase {
  const char* what;
  bool capsOn;
  int state;
  std::string defaultState;
  bool toggled;
};

TEST_F(LightOutput, KeyboardLampPressesTheLockKeyOnlyWhenTheLedMustChange) {
  const std::vector<KeyboardCase> cases = {
      {"already on and lit: no key event", true, 1, "0", false},
      {"off and lit", false, 1, "0", true},
      {"on and back to default off", true, 0, "0", true},
      {"off and back to default off", false, 0, "0", false},
      {"off and back to a lit default", false, 0, "1", true},
      {"on and back to a lit default", true, 0, "1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keyboard.toggles.clear();
    keyboard.on = {};
    keyboard.on[2] = c.capsOn;
    UseLamps({Lamp("kbd", "", "48", c.defaultState, 2)});
    SetLight(ctx, 1, c.state, "");
    EXPECT_EQ(keyboard.toggles, c.toggled ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_FALSE(keyboard.on[1] || keyboard.on[3]) << "only Caps Lock may change";
  }
  EXPECT_THAT(controller.writes, IsEmpty());
}

TEST_F(LightOutput, UnreachableKeyboardLeavesTheLampAloneWithATraceLine) {
  keyboard.reachable = false;
  UseLamps({Lamp("KBD", "", "", "0", 1)});
  SetLight(ctx, 1, 1, "");
  EXPECT_THAT(keyboard.toggles, IsEmpty());
  EXPECT_THAT(trace.All(), HasSubstr("no X display"));
}

TEST_F(LightOutput, PortPinsAreCollectedAndWrittenAsOneBytePerUsedPort) {
  UseLamps({Lamp("LPT1", "", "", "0", 1), Lamp("LPT1", "", "", "0", 8), Lamp("lpt1", "", "", "0", 3)});
  ResetPorts(ctx);
  SetLight(ctx, 1, 1, "");
  SetLight(ctx, 2, 1, "");
  SetLight(ctx, 3, 0, "");
  EXPECT_THAT(ports.writes, IsEmpty()) << "pins are only recorded until WritePorts";
  WritePorts(ctx);
  // Port 2 had no pin set, so it is not written at all.
  EXPECT_THAT(ports.writes, ElementsAre(std::pair{1, 129}));
}

TEST_F(LightOutput, DefaultPortStatesAreDroppedByTheGamesReset) {
  // As in a game: defaults first, then the reset, then the game's own lamps.
  UseLamps({Lamp("LPT1", "", "", "1", 1), Lamp("LPT1", "", "", "0", 2), Lamp("LPT2", "", "", "1", 4)});
  for (int lamp = 1; lamp <= 3; ++lamp) SetLight(ctx, lamp, 0, "");
  EXPECT_EQ(ctx.portPins.pins[0][0], 1);
  ResetPorts(ctx);
  SetLight(ctx, 2, 1, "");
  WritePorts(ctx);
  // Pin 1's lit default is written as off; port 2 keeps its old output.
  EXPECT_THAT(ports.writes, ElementsAre(std::pair{1, 2}));
}

TEST_F(LightOutput, APortThatCannotBeOpenedIsSkippedAndTheOtherIsStillWritten) {
  ports.failing = {1};
  SetPortPin(ctx, 1, 1, 1, 0);
  SetPortPin(ctx, 1, 5, 2, 0);
  SetPortPin(ctx, 1, 9, 2, 0);  // no such pin: ignored
  SetPortPin(ctx, 1, 1, 3, 0);  // no such port: ignored
  WritePorts(ctx);
  EXPECT_THAT(ports.writes, ElementsAre(std::pair{2, 16}));
  EXPECT_THAT(trace.All(), HasSubstr("port 1 skipped: cannot open port 1"));
}

TEST_F(LightOutput, NothingIsWrittenBeforeAnyPinIsSet) {
  WritePorts(ctx);
  EXPECT_THAT(ports.writes, IsEmpty());
}

}  // namespace
}  // namespace cabrivo
