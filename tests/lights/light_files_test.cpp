// lights.ini and light files: what LoadLights makes of them, what it sends to
// the lamps, and what SaveLightFile writes.
#include "lights/light_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "support/recording_lamps.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Two lamp-controller lamps, an RGB lamp written "rgb" (so a single lamp), a
// black lamp and a keyboard lamp. No BlackReplace: the default applies.
constexpr const char* kLightsIni =
    "; hand-written wiring\r\n"
    "[General]\r\n"
    "NumLights=5\r\n"
    "[Light1]\r\nDevice=LB1\r\nDefaultColor=48\r\nType=single\r\nDefaultState=0\r\nPin1=5\r\n"
    "[Light2]\r\nDevice=LB2\r\nDefaultColor=48,0,0\r\nType=RGB\r\nDefaultState=0\r\n"
    "Pin1=1\r\nPin2=2\r\nPin3=3\r\n"
    "[Light3]\r\nDevice=LB2\r\nDefaultColor=30\r\nType=rgb\r\nDefaultState=0\r\n"
    "Pin1=4\r\nPin2=5\r\nPin3=6\r\n"
    "[Light4]\r\nDevice=LB1\r\nDefaultColor=0,0,0\r\nType=\r\nDefaultState=1\r\nPin1=9\r\n"
    "[Light5]\r\nDevice=KBD\r\nDefaultState=0\r\nPin1=2\r\n";

// The bench supplies ctx and the recording controller, keyboard and port pins; the temporary
// folder supplies the installation. The files are read on each LoadLights, so a test can rewrite
// Lights.ini or a light file in its body and the next load uses it.
class LightFiles : public ::testing::Test, protected test::RecordingLampBench {
 protected:
  LightFiles() {
    ctx.programFolder = folder.path();
    folder.Write("lights/Lights.ini", kLightsIni);
    // Only three lamps bound: lamps 4 and 5 stay "NOT DEFINED".
    folder.Write("lights/Default.clf",
                 "\r\n\r\n[General]\r\nBgImage=panel.png\r\nBgColor=0\r\n"
                 "[Light1]\r\nInputCode=JOYCODE_1_BUTTON1\r\n"
                 "[Light2]\r\nInputCode=JOYCODE_1_BUTTON2\r\n"
                 "[Light3]\r\nInputCode=\r\n");
  }
  // The list starts with entry 0, which is no lamp and stays "NOT DEFINED", so it is one longer
  // than the number of lamps.
  std::vector<std::string> InputCodes() const {
    std::vector<std::string> codes;
    for (const auto& def : ctx.lights.defs) codes.push_back(def.InputCode);
    return codes;
  }

  test::TempFolder folder;
};

TEST_F(LightFiles, LoadsEveryLampAndPutsItIntoItsDefaultState) {
  LoadLights(ctx, "Default", LoadTarget::kViewer);

  // Five lamps plus the unused entry 0, so that defs[n] is lamp n.
  ASSERT_EQ(ctx.lights.defs.size(), 6u);
  EXPECT_EQ(ctx.lights.BlackReplace, "48,48,48");
  const LightDef& rgb = ctx.lights.defs[2];
  EXPECT_EQ(rgb.Device, "LB2");
  EXPECT_EQ(rgb.DefaultColor, "48,0,0");
  EXPECT_EQ(rgb.DefaultState, "0");
  EXPECT_EQ(std::vector<int>({rgb.Pin1, rgb.Pin2, rgb.Pin3}), std::vector<int>({1, 2, 3}));
  // "rgb" in lower case is a single lamp: its Pin2 and Pin3 are not read.
  EXPECT_EQ(std::vector<int>({ctx.lights.defs[3].Pin2, ctx.lights.defs[3].Pin3}), std::vector<int>({0, 0}));

  // Each controller lamp selects its device again, even when the lamp before it used the same one.
  // An RGB lamp switches its three outputs one by one. Lamp 4 is lit by default, so its colour
  // goes out before its state; the lamps that are off by default get no colour.
  EXPECT_THAT(controller.writes,
              ElementsAre("DeviceNumber 1", "Command S05:0",                                    //
                          "DeviceNumber 2", "Command S01:0", "Command S02:0", "Command S03:0",  //
                          "DeviceNumber 2", "Command S04:0",                                    //
                          "DeviceNumber 1", "Command P09:48,48,48", "Command S09:1"));
  // The replacement for black is stored in the record, not just sent, so later uses of the default
  // colour see 48,48,48 too.
  EXPECT_EQ(ctx.lights.defs[4].DefaultColor, "48,48,48");
  EXPECT_THAT(keyboard.toggles, IsEmpty()) << "Caps Lock was off and its default is off";
}

TEST_F(LightFiles, AShortLightFileLeavesTheRestNotDefined) {
  LoadLights(ctx, "Default", LoadTarget::kViewer);
  // Lamp 3 has a section with an empty InputCode, while lamps 4 and 5 have no section. Both cases
  // end up as "NOT DEFINED".
  EXPECT_THAT(InputCodes(), ElementsAre("NOT DEFINED", "JOYCODE_1_BUTTON1", "JOYCODE_1_BUTTON2",
                                        "NOT DEFINED", "NOT DEFINED", "NOT DEFINED"));
}

TEST_F(LightFiles, NamesWithAndWithoutClfInAnyCaseReadTheSameFile) {
  for (const char* name : {"Default", "Default.clf", "default.CLF", "DEFAULT"}) {
    SCOPED_TRACE(name);
    // Without this reset, a name that found no file might pass on the bindings left by the round
    // before.
    ctx.lights = Lights{};
    LoadLights(ctx, name, LoadTarget::kViewer);
    EXPECT_EQ(ctx.lights.defs.at(1).InputCode, "JOYCODE_1_BUTTON1");
  }
}

TEST_F(LightFiles, AMissingOrUnusableLightFileStillSetsEveryDefault) {
  // A missing file, a name with a folder in it and an empty name. The second would lead to the
  // real Default.clf if its path were followed, so "NOT DEFINED" shows that it is refused.
  for (const char* name : {"nosuchgame", "../lights/Default", ""}) {
    SCOPED_TRACE(name);
    controller.writes.clear();
    LoadLights(ctx, name, LoadTarget::kViewer);
    EXPECT_THAT(InputCodes(), ::testing::Each(std::string("NOT DEFINED")));
    // The full default sequence of the four controller lamps, 2 + 4 + 2 + 3 writes: the wiring
    // comes from lights.ini and doesn't depend on the light file.
    EXPECT_EQ(controller.writes.size(), 11u);
  }
}

TEST_F(LightFiles, TheLightEditorTargetTakesTheRecordsWithoutTouchingTheLamps) {
  LoadLights(ctx, "Default", LoadTarget::kEditor);
  EXPECT_EQ(ctx.lights.defs.size(), 6u);
  EXPECT_EQ(ctx.lights.defs[1].InputCode, "JOYCODE_1_BUTTON1");
  // Lamp 4 is lit by default and would have sent something, so an empty list shows that the editor
  // target leaves out the default states.
  EXPECT_THAT(controller.writes, IsEmpty());
}

TEST_F(LightFiles, ALampCountBeyondAnyNumberStopsAtTheMostLamps) {
  // 32768 is one more than a signed 16-bit number holds, and the second count is too long even for
  // 64 bits. Both have to stop at 32767 lamps, plus entry 0.
  for (const char* count : {"32768", "999999999999999999999999999999"}) {
    folder.Write("lights/Lights.ini", std::string("[General]\r\nNumLights=") + count + "\r\n");
    LoadLights(ctx, "Default", LoadTarget::kEditor);
    EXPECT_EQ(ctx.lights.defs.size(), 32767u + 1) << count;
  }
}

TEST_F(LightFiles, MissingLightsIniMeansNoLamps) {
  fs::remove(folder.path() / "lights/Lights.ini");
  // Leftovers of an earlier load: the four records must be dropped, leaving entry 0 alone, when
  // there is no wiring to read.
  ctx.lights.defs.resize(4);
  LoadLights(ctx, "Default", LoadTarget::kViewer);
  EXPECT_EQ(ctx.lights.defs.size(), 1u);
  EXPECT_THAT(controller.writes, IsEmpty());
}

TEST_F(LightFiles, ABadOrMissingPinKeepsThatLampDarkAndTheOthersWork) {
  // Lamp 1 has a pin that is no number, lamp 2 is RGB with only its first pin, lamp 3 has no pin,
  // and lamp 4 is sound but black.
  folder.Write("lights/Lights.ini",
               "[General]\r\nNumLights=4\r\nBlackReplace=10,10,10\r\n"
               "[Light1]\r\nDevice=LB1\r\nDefaultColor=48\r\nDefaultState=1\r\nPin1=x5\r\n"
               "[Light2]\r\nDevice=LB1\r\nDefaultColor=1,2,3\r\nType=RGB\r\nDefaultState=1\r\nPin1=1\r\n"
               "[Light3]\r\nDevice=LB1\r\nDefaultColor=48\r\nDefaultState=1\r\n"
               "[Light4]\r\nDevice=LB1\r\nDefaultColor=0,0,0\r\nDefaultState=1\r\nPin1=7\r\n");
  ctx.run.debugOn = false;  // a cabinet's run: the user must hear of it all the same
  // One capture spans both loads, so a message repeated by the second load would show up in the
  // text.
  testing::internal::CaptureStderr();
  LoadLights(ctx, "Default", LoadTarget::kViewer);
  LoadLights(ctx, "Default", LoadTarget::kViewer);  // the next game: said once
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ctx.lights.BlackReplace, "10,10,10");
  // Lamp 4 is the only one to reach the controller, once per load, with its black replaced by the
  // file's own 10,10,10. Lamp 2 sends nothing although its Pin1 is valid: one bad pin keeps the
  // whole RGB lamp back.
  EXPECT_THAT(controller.writes, ElementsAre("DeviceNumber 1", "Command P07:10,10,10", "Command S07:1",
                                             "DeviceNumber 1", "Command P07:10,10,10", "Command S07:1"));
  // A pin that can't be read becomes 0, which is outside 1 to 32, so a bad lamp is reported twice:
  // first while the file is read, then when its default state is applied.
  EXPECT_EQ(said,
            "Cabrivo: lights/lights.ini: Light1 Pin1 \"x5\" is not a whole number; the lamp stays dark\n"
            "Cabrivo: lights/lights.ini: Light2 Pin2 \"\" is not a whole number; the lamp stays dark\n"
            "Cabrivo: lights/lights.ini: Light2 Pin3 \"\" is not a whole number; the lamp stays dark\n"
            "Cabrivo: lights/lights.ini: Light3 Pin1 \"\" is not a whole number; the lamp stays dark\n"
            "Cabrivo: lights/lights.ini: lamp 1 (LB1) has output 0, not 1 to 32; the lamp is left alone\n"
            "Cabrivo: lights/lights.ini: lamp 2 (LB1) has output 0, not 1 to 32; the lamp is left alone\n"
            "Cabrivo: lights/lights.ini: lamp 3 (LB1) has output 0, not 1 to 32; the lamp is left alone\n");
}

// Only the lamps with a section are read: every lamp must hold what reading its
// sections one key at a time gives, a default record where there are none, and
// every lamp is put into its default state.
TEST_F(LightFiles, LampsWithoutASectionHoldWhatTheirKeysOneByOneGive) {
  // Spaces around a section name and its letter case don't matter, so [ light5 ] and [LIGHT7]
  // count. Light007, Light+2 and "Light 4" would become 7, 2 and 4 if their digits were simply
  // parsed, and Light0 and Light11 are out of range. These all carry LB9, which must appear in no
  // record.
  folder.Write(
      "lights/Lights.ini",
      "[General]\r\nNumLights=10\r\n"
      "[Light3]\r\nDevice=LB1\r\nDefaultColor=48\r\nPin1=3\r\n"
      "[ light5 ]\r\nDevice=kbd\r\nDefaultState=1\r\nPin1=1\r\n"
      "[LIGHT7]\r\nDevice=LB2\r\nType=RGB\r\nDefaultColor=1,2,3\r\nPin1=4\r\nPin2=5\r\nPin3=6\r\n"
      "[Light007]\r\nDevice=LB9\r\n[Light0]\r\nDevice=LB9\r\n[Light11]\r\nDevice=LB9\r\n"
      "[Light+2]\r\nDevice=LB9\r\n[Light 4]\r\nDevice=LB9\r\n[Light10]\r\nDevice=LB3\r\nPin1=9\r\n");
  // The same traps for the bindings: LIGHT07 must not replace the code of Light7, Light9 is
  // present but empty, and Light12 lies beyond the ten lamps.
  folder.Write("lights/Default.clf",
               "[light2]\r\nInputCode=P1_BUTTON1\r\n[LIGHT07]\r\nInputCode=P1_BUTTON9\r\n"
               "[Light7]\r\nInputCode=P1_BUTTON2\r\n[Light9]\r\nInputCode=\r\n"
               "[ Light10 ]\r\nInputCode=P1_BUTTON3\r\n[Light12]\r\nInputCode=P1_BUTTON4\r\n");
  LoadLights(ctx, "Default", LoadTarget::kViewer);

  const fs::path ini = folder.path() / "lights/Lights.ini";
  const fs::path clf = folder.path() / "lights/Default.clf";
  ASSERT_EQ(ctx.lights.defs.size(), 11u);
  std::vector<std::string> devices;
  for (size_t lamp = 1; lamp <= 10; ++lamp) {
    SCOPED_TRACE("lamp " + std::to_string(lamp));
    const std::string section = "Light" + std::to_string(lamp);
    const LightDef& def = ctx.lights.defs[lamp];
    devices.push_back(def.Device);
    // GetEntry looks up one key at a time and so gives an independent answer to compare the
    // records with, including the empty text for a lamp without a section.
    EXPECT_EQ(def.Device, GetEntry(ctx, ini, section, "Device"));
    EXPECT_EQ(def.Type, GetEntry(ctx, ini, section, "Type"));
    EXPECT_EQ(def.DefaultState, GetEntry(ctx, ini, section, "DefaultState"));
    EXPECT_EQ(def.Pin1, LeadingInt16(GetEntry(ctx, ini, section, "Pin1")));
    const std::string code = GetEntry(ctx, clf, section, "InputCode");
    EXPECT_EQ(def.InputCode, code.empty() ? "NOT DEFINED" : code);
    EXPECT_TRUE(def.WasSet);
    // 0 here stands for "in its default state", not for off: lamp 5 has DefaultState=1 and still
    // holds 0.
    EXPECT_EQ(def.SetState, 0);
    EXPECT_EQ(def.SetColor, def.DefaultColor);
  }
  // Spelled out as well, so that a mistake shared by LoadLights and GetEntry can't go unnoticed.
  // The device name keeps the case it was written in, as "kbd" shows.
  EXPECT_THAT(devices, ElementsAre("", "", "LB1", "", "kbd", "", "LB2", "", "", "LB3"));
  EXPECT_EQ(std::vector<int>({ctx.lights.defs[7].Pin2, ctx.lights.defs[7].Pin3}), std::vector<int>({5, 6}));
  EXPECT_THAT(InputCodes(), ElementsAre("NOT DEFINED", "NOT DEFINED", "P1_BUTTON1", "NOT DEFINED",
                                        "NOT DEFINED", "NOT DEFINED", "NOT DEFINED", "P1_BUTTON2",
                                        "NOT DEFINED", "NOT DEFINED", "P1_BUTTON3"));
}

TEST_F(LightFiles, SaveLightFileWritesTheFileTheViewerReadsBack) {
  ctx.layout.settings.BgImage = "panel.png";
  ctx.layout.settings.BgColor = "8421504";
  // The old file has a section the new one lacks. The exact comparison below proves that saving
  // replaces the file and merges nothing.
  const fs::path file = folder.Write("lights/sf2.clf", "old contents\r\n[Light9]\r\nInputCode=X\r\n");

  // The first code belongs to Light1. An empty code still gets its section, which keeps the codes
  // after it at their lamp numbers.
  EXPECT_TRUE(SaveLightFile(ctx, file, {"JOYCODE_1_BUTTON1", "", "KEYCODE_1"}));
  EXPECT_EQ(ReadFileBytes(file).value_or(""),
            "\r\n\r\n[General]\r\nBgImage=panel.png\r\nBgColor=8421504\r\n"
            "\r\n[Light1]\r\nInputCode=JOYCODE_1_BUTTON1\r\n"
            "\r\n[Light2]\r\nInputCode=\r\n"
            "\r\n[Light3]\r\nInputCode=KEYCODE_1\r\n");

  LoadLights(ctx, "sf2", LoadTarget::kEditor);
  // The empty code of lamp 2 comes back as "NOT DEFINED", and so do lamps 4 and 5, which
  // lights.ini has but the saved file doesn't.
  EXPECT_THAT(InputCodes(), ElementsAre("NOT DEFINED", "JOYCODE_1_BUTTON1", "NOT DEFINED", "KEYCODE_1",
                                        "NOT DEFINED", "NOT DEFINED"));
}

TEST_F(LightFiles, SaveLightFileReportsAFolderItCannotWriteTo) {
  // The folder is not created on the way; the caller learns of the failure from the return value.
  EXPECT_FALSE(SaveLightFile(ctx, folder.path() / "no such folder" / "x.clf", {"KEYCODE_1"}));
}

}  // namespace
}  // namespace cabrivo
