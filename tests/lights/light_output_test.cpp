// The light output against recording fakes of the three devices: which
// commands, key presses and port bytes each lamp decision produces.
#include "lights/light_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "common/context.h"
#include "support/recording_lamps.h"

namespace cabrivo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The pins come last, and the second and third default to 0, so a single lamp names one pin and an
// RGB lamp names three, in the order red, green, blue of its colour text.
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

// googletest builds a new fixture object for each test, so recordings, refusals and lamp lists do
// not carry over from one test to the next. Within one test they do, which is why the tests that
// loop over a table clear them by hand.
class LightOutput : public ::testing::Test, protected test::RecordingLampBench {
 protected:
  // Index 0 is filled with an empty record, so the first lamp passed in is lamp number 1, the
  // number SetLight is called with. The whole list is replaced, which also drops any change
  // SetLight made to an earlier record, such as a black default colour that was overwritten.
  void UseLamps(std::vector<LightDef> lamps) {
    ctx.lights.defs = {LightDef{}};
    for (auto& lamp : lamps) ctx.lights.defs.push_back(std::move(lamp));
  }
};

// A state of 1 lights the lamp and 0 sends it back to its default state, which may itself be lit.
// The colour is the one the game passes; writes is the complete expected sequence, in order, so an
// extra or a swapped command fails the case.
struct ControllerCase {
  const char* what;
  LightDef lamp;
  int state;
  std::string colour;
  std::vector<std::string> writes;
};

TEST_F(LightOutput, LampControllerCommandsFollowTypeStateAndColour) {
  // Each output that ends up lit gets its P command, the level, before its S command, the switch;
  // an output that ends up dark gets the S command alone. Output numbers are padded to two digits,
  // so pin 5 gives P05 and S05. For an RGB lamp the colour is split over the pins: "0,30,12" on
  // pins 1, 2, 3 gives P01:0, P02:30 and P03:12. The last case expects not even a device number,
  // so all three pins must be checked before the first write.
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
    // The recording controller is shared by all the cases here, and the match below covers its
    // entire list, so commands left from the case before would fail this one.
    controller.writes.clear();
    UseLamps({c.lamp});
    SetLight(ctx, 1, c.state, c.colour);
    EXPECT_THAT(controller.writes, ElementsAreArray(c.writes));
  }
}

TEST_F(LightOutput, BlackDefaultColourIsReplacedInTheRecordWithTheCabinetsReplacement) {
  // The three parts differ so that the test shows which part reaches which pin. The other cases
  // with a black lamp leave this setting alone and expect 48,48,48.
  ctx.lights.BlackReplace = "10,20,30";
  UseLamps({Lamp("LB1", "RGB", "0,0,0", "0", 1, 2, 3)});
  SetLight(ctx, 1, 1, "");
  // The replacement is stored in the lamp's own record, so a later SetLight on the same list reads
  // the new colour and no longer sees black.
  EXPECT_EQ(ctx.lights.defs[1].DefaultColor, "10,20,30");
  EXPECT_THAT(controller.writes,
              ElementsAre("DeviceNumber 1", "Command P01:10", "Command S01:1", "Command P02:20",
                          "Command S02:1", "Command P03:30", "Command S03:1"));
}

TEST_F(LightOutput, RefusedDeviceNumberLeavesThatLampAloneAndTheOthersStillLight) {
  testing::internal::CaptureStderr();
  // Refusals are keyed by the device number text as it is written, without the LB prefix, and hold
  // the error number and description the controller answers with.
  controller.refusals["5"] = {16385, "Device Number 5 Not Connected"};
  controller.refusals["17"] = {16384, "Device Numbers 1-16 Only"};
  UseLamps({Lamp("LB5", "", "48", "1", 1), Lamp("LB17", "RGB", "1,2,3", "1", 1, 2, 3),
            Lamp("LB1", "", "48", "0", 2)});
  // The lamp with a good device comes last on purpose: it shows that two refusals in a row do not
  // stop the lamps after them.
  for (int lamp = 1; lamp <= 3; ++lamp) SetLight(ctx, lamp, 1, "");

  // Nothing follows a refused device number: neither P nor S commands are sent for LB5 and LB17,
  // although LB17 is an RGB lamp with three valid pins.
  EXPECT_THAT(controller.writes, ElementsAre("DeviceNumber 5", "DeviceNumber 17", "DeviceNumber 1",
                                             "Command P02:48", "Command S02:1"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("lamp controller LB5: Device Number 5 Not Connected"));
  EXPECT_THAT(said, HasSubstr("lamp controller LB17: Device Numbers 1-16 Only"));
}

TEST_F(LightOutput, LampNumbersOutsideTheListAndEmptyRecordZeroDoNothing) {
  // The list now has two records, the empty one at 0 and the lamp at 1. So 0 reaches a record
  // without a device, 2 is the first number past the end, and -1 checks the lower bound.
  UseLamps({Lamp("LB1", "", "48", "1", 1)});
  SetLight(ctx, 0, 1, "");
  SetLight(ctx, 2, 1, "");
  SetLight(ctx, -1, 1, "");
  EXPECT_THAT(controller.writes, IsEmpty());
  EXPECT_THAT(keyboard.toggles, IsEmpty());
}

// capsOn is the LED before the call and toggled says whether a key press is expected. The wanted
// LED state is lit for state 1 and the default state for state 0; a press is due when that differs
// from capsOn.
struct KeyboardCase {
  const char* what;
  bool capsOn;
  int state;
  std::string defaultState;
  bool toggled;
};

TEST_F(LightOutput, KeyboardLampPressesTheLockKeyOnlyWhenTheLedMustChange) {
  // The six rows cover both LED states against lit, default off and default lit. For example, LED
  // off, state 0 and default "1" means the lamp should be lit, so one press is expected.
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
    // All lock lamps start off, and then index 2, Caps Lock, gets the state of the case. The index
    // is the same number as the lamp's Pin1.
    keyboard.on = {};
    keyboard.on[2] = c.capsOn;
    UseLamps({Lamp("kbd", "", "48", c.defaultState, 2)});
    SetLight(ctx, 1, c.state, "");
    // The list must hold exactly one press of key 2. A lock key toggles, so a second press would
    // put the LED back where it was.
    EXPECT_EQ(keyboard.toggles, c.toggled ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_FALSE(keyboard.on[1] || keyboard.on[3]) << "only Caps Lock may change";
  }
  EXPECT_THAT(controller.writes, IsEmpty());
}

TEST_F(LightOutput, UnreachableKeyboardLeavesTheLampAlone) {
  // With the keyboard out of reach its LED state cannot be read either, so the lamp must be given
  // up before a key is pressed.
  keyboard.reachable = false;
  UseLamps({Lamp("KBD", "", "", "0", 1)});
  testing::internal::CaptureStderr();
  SetLight(ctx, 1, 1, "");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("no X display"));
  EXPECT_THAT(keyboard.toggles, IsEmpty());
}

TEST_F(LightOutput, PortPinsAreCollectedAndWrittenAsOneBytePerUsedPort) {
  // Pin n is bit n-1 of the port's byte. Pins 1 and 8 are lit, giving 1 + 128 = 129, and pin 3
  // goes to its default of 0 and adds nothing. The lower-case device text must land on the same
  // port.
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
  // State 0 applies the defaults, so this records pin 1 of port 1 and pin 4 of port 2 as on.
  // Nothing has been written to a port yet.
  for (int lamp = 1; lamp <= 3; ++lamp) SetLight(ctx, lamp, 0, "");
  // The array counts ports and pins from 0, so this is port 1, pin 1. The check proves the default
  // was really recorded, without which the reset below would have nothing to drop.
  EXPECT_EQ(ctx.portPins.pins[0][0], 1);
  ResetPorts(ctx);
  // Pin 2 is bit 1, so the byte for port 1 becomes 2. If the reset had kept pin 1, it would be 3,
  // and port 2 would be written with 8.
  SetLight(ctx, 2, 1, "");
  WritePorts(ctx);
  // Pin 1's lit default is written as off; port 2 keeps its old output.
  EXPECT_THAT(ports.writes, ElementsAre(std::pair{1, 2}));
}

TEST_F(LightOutput, APortThatCannotBeOpenedIsSkippedAndTheOtherIsStillWritten) {
  ports.failing = {1};
  testing::internal::CaptureStderr();
  // After the context, the third argument is the pin and the fourth the port. These calls go
  // straight to the pin store, without a lamp record in between.
  SetPortPin(ctx, 1, 1, 1, 0);
  SetPortPin(ctx, 1, 5, 2, 0);
  SetPortPin(ctx, 1, 9, 2, 0);  // no such pin: ignored
  SetPortPin(ctx, 1, 1, 3, 0);  // no such port: ignored
  WritePorts(ctx);
  // Pin 5 is bit 4, hence 16. Port 1 comes first and fails, so this also shows that the failure
  // does not end the loop over the ports.
  EXPECT_THAT(ports.writes, ElementsAre(std::pair{2, 16}));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              HasSubstr("parallel port 1 is left alone: cannot open port 1"));
}

// A device that cannot be reached or a lamp that lights.ini gets wrong is
// told without -debug, since the cabinet just stays dark; and only once, since
// every lamp of every game would say it again.
TEST(LightOutputErrors, EachUnreachableDeviceOrBadLampIsReportedOnceOnStandardError) {
  // arrange changes the bench after the lamp is in place and may do nothing when the lamp itself
  // is the mistake. said is the complete text expected on standard error, so any additional line
  // fails the case.
  struct Case {
    const char* what;
    LightDef lamp;
    std::function<void(test::RecordingLampBench&)> arrange;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"a lamp controller that is not connected", Lamp("lb5", "", "48", "0", 1),
       [](test::RecordingLampBench& b) {
         b.controller.refusals["5"] = {16385, "Device Number 5 Not Connected"};
       },
       "Cabrivo: lamp controller LB5: Device Number 5 Not Connected; its lamps are left alone\n"},
      {"no lamp controller at all", Lamp("LB1", "", "48", "0", 1),
       [](test::RecordingLampBench& b) { b.ctx.lampController = nullptr; },
       "Cabrivo: lamp controller LB1: no lamp controller can be reached; its lamps are left alone\n"},
      {"a control library that cannot be loaded", Lamp("LB1", "", "48", "0", 1),
       [](test::RecordingLampBench& b) {
         b.controller.refusals["1"] = {kLampControllerUnavailable,
                                       "/opt/Cabrivo/liblumictl.so could not be loaded: no such file"};
       },
       "Cabrivo: lamp controller LB1: /opt/Cabrivo/liblumictl.so could not be loaded: no such file; its "
       "lamps are left alone\n"},
      {"a command the controller refuses", Lamp("LB1", "", "300", "0", 2),
       [](test::RecordingLampBench& b) {
         // The key is the command as sent, built from pin 2 and the colour "300". Just one message
         // is expected, so a refused P command must not lead to a second report for the same lamp.
         b.controller.commandRefusals["P02:300"] = {6, "Overflow"};
       },
       "Cabrivo: lamp controller LB1: command P02:300 for lamp 1 (LB1) refused: Overflow\n"},
      {"a lamp-controller output that does not exist", Lamp("LB1", "", "48", "0", 40),
       [](test::RecordingLampBench&) {},
       "Cabrivo: lights/lights.ini: lamp 1 (LB1) has output 40, not 1 to 32; the lamp is left alone\n"},
      {"a keyboard that cannot be reached", Lamp("KBD", "", "", "0", 2),
       [](test::RecordingLampBench& b) { b.keyboard.reachable = false; },
       "Cabrivo: the keyboard's lock lamps cannot be reached (no X display with XKB and XTest); keyboard "
       "lamps are left alone\n"},
      {"a keyboard lamp that does not exist", Lamp("KBD", "", "", "0", 4), [](test::RecordingLampBench&) {},
       "Cabrivo: lights/lights.ini: keyboard lamp output 4 is not 1 (Num Lock), 2 (Caps Lock) or 3 (Scroll "
       "Lock); the lamp is left alone\n"},
      {"a port pin that does not exist", Lamp("LPT1", "", "", "0", 9), [](test::RecordingLampBench&) {},
       "Cabrivo: lights/lights.ini: there is no pin 9 on parallel port 1 (pins 1 to 8 on ports 1 and 2); "
       "the "
       "lamp is left alone\n"},
      {"a port that cannot be opened", Lamp("LPT2", "", "", "0", 3),
       [](test::RecordingLampBench& b) { b.ports.failing = {2}; },
       "Cabrivo: parallel port 2 is left alone: cannot open port 2\n"},
  };
  for (const Case& c : cases) {
    test::RecordingLampBench bench;
    bench.ctx.run.debugOn = false;
    bench.ctx.lights.defs = {LightDef{}, c.lamp};
    c.arrange(bench);
    testing::internal::CaptureStderr();
    // Two rounds stand for two games. Most troubles show up in SetLight, but a port that cannot be
    // opened is not noticed before WritePorts, so both are called in each round.
    for (int game = 0; game < 2; ++game) {
      SetLight(bench.ctx, 1, 1, "");
      WritePorts(bench.ctx);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.what;
    // lastError holds the same message without the "Cabrivo: " prefix and without the line end, so
    // one is cut from the expected text and the other added before comparing.
    EXPECT_EQ(bench.ctx.run.lastError + "\n", c.said.substr(std::string("Cabrivo: ").size())) << c.what;

    // A picture run says what lights.ini gets wrong, but not which device is
    // out of reach: printed away from the cabinet, that is every picture.
    test::RecordingLampBench print;
    print.ctx.run.debugOn = false;
    // The second bench is new and is expected to report the same file mistakes again, so what has
    // already been said must be remembered per context and not for the whole process.
    print.ctx.run.justPrint = true;
    print.ctx.lights.defs = {LightDef{}, c.lamp};
    c.arrange(print);
    testing::internal::CaptureStderr();
    SetLight(print.ctx, 1, 1, "");
    WritePorts(print.ctx);
    // The expected text itself sorts the cases: three of them name the ini file, namely output 40,
    // keyboard lamp 4 and pin 9. The others, including the refused command, must stay silent when
    // printing.
    const bool fileMistake = c.said.find("lights/lights.ini") != std::string::npos;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), fileMistake ? c.said : "") << c.what << ", printing";
  }
}

TEST_F(LightOutput, NothingIsWrittenBeforeAnyPinIsSet) {
  // No ResetPorts comes first, so a context that has just been created must already count both
  // ports as unused.
  WritePorts(ctx);
  EXPECT_THAT(ports.writes, IsEmpty());
}

}  // namespace
}  // namespace cabrivo
