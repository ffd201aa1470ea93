// The light editor's commands: New, Open and Save of light files, binding a
// lamp to the layout editor's last clicked label, the light options dialog,
// and a file it saves lighting the lamps of the real program.
#include "lights/light_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "lights/light_files.h"
#include "support/recording_lamps.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three one-output lamps on a single controller. NumLights=3 fixes the number of editor rows, so
// the expected lists and saved files below have three entries even when a light file has fewer
// sections: panel.clf has none for Light2.
constexpr char kLightsIni[] =
    "[General]\r\nNumLights=3\r\n"
    "[Light1]\r\nDevice=LB1\r\nDefaultColor=48\r\nDefaultState=0\r\nPin1=1\r\n"
    "[Light2]\r\nDevice=LB1\r\nDefaultColor=48\r\nDefaultState=0\r\nPin1=2\r\n"
    "[Light3]\r\nDevice=LB1\r\nDefaultColor=48\r\nDefaultState=0\r\nPin1=3\r\n";

// Each test starts with its own two folders: program plays the installation, whose lights folder
// the editor reads from, and elsewhere plays a folder the user picked in a file dialog.
class LightEditor : public ::testing::Test {
 protected:
  LightEditor() {
    ctx.programFolder = program.path();
    program.Write("lights/lights.ini", kLightsIni);
    program.Write("lights/panel.clf",
                  "[Light1]\r\nInputCode=KEYCODE_1\r\n[Light3]\r\nInputCode=KEYCODE_3\r\n");
    // A "null" light file must not leak into a new one.
    program.Write("lights/null.clf", "[Light2]\r\nInputCode=KEYCODE_NULL\r\n");
  }
  // The callback logs "title|text" before it answers, so a test can check both the wording and
  // that no question came up. It holds this, so it must not outlive the fixture.
  YesNoQuestion Answer(bool yes) {
    return [this, yes](const std::string& text, const std::string& title) {
      asked.push_back(title + "|" + text);
      return yes;
    };
  }
  // The layout editor with a layout shown: labels bound to the given keys.
  void ShowLayout(const std::vector<std::string>& keys) {
    // Only the labels are replaced. LastClicked keeps its value, so a test that shows a new layout
    // after a click must set it again.
    ctx.editor.labels.clear();
    for (const std::string& key : keys) {
      EditorLabel label = StartLabel();
      label.look.text = key;
      label.look.visible = true;
      ctx.editor.labels.push_back(label);
    }
  }
  std::string Text(const fs::path& file) {
    return ReplaceAll(ReadFileBytes(file).value_or("<none>"), "\r\n", "\n");
  }

  test::TempFolder program;
  test::TempFolder elsewhere;
  Context ctx;
  std::vector<std::string> asked;
};

TEST_F(LightEditor, NewOnANameWithoutExtensionWritesNameClfWithEveryLampNotDefined) {
  ShowLayout({"KEYCODE_A"});
  ctx.layout.settings.BgImage = "panel.jpg";
  ASSERT_TRUE(NewLightFile(ctx, Answer(true), elsewhere.path() / "mine"));
  EXPECT_THAT(ctx.lightEditor.values, ElementsAre("NOT DEFINED", "NOT DEFINED", "NOT DEFINED"));
  // The added extension is upper case, and the exact name matters on a case-sensitive file system.
  // The background comes from the layout settings, but the layout's label KEYCODE_A binds no lamp.
  EXPECT_EQ(Text(elsewhere.path() / "mine.CLF"),
            "\n\n[General]\nBgImage=panel.jpg\nBgColor=\n"
            "\n[Light1]\nInputCode=NOT DEFINED\n\n[Light2]\nInputCode=NOT DEFINED\n"
            "\n[Light3]\nInputCode=NOT DEFINED\n");
  EXPECT_THAT(asked, IsEmpty());

  // A name ending in ".clf" in any case keeps it.
  ASSERT_TRUE(NewLightFile(ctx, Answer(true), elsewhere.path() / "other.Clf"));
  EXPECT_TRUE(IsFile(elsewhere.path() / "other.Clf"));
  EXPECT_FALSE(IsFile(elsewhere.path() / "other.Clf.CLF"));
}

TEST_F(LightEditor, NewOnAnExistingFileAsksFirst) {
  const fs::path file = elsewhere.Write("taken.clf", "keep me");
  NewLightFile(ctx, Answer(false), file);
  EXPECT_EQ(Text(file), "keep me");
  EXPECT_THAT(asked,
              ElementsAre("ConFirm Overwrite|This File Already Exists are you sure you wish to overwrite?"));
  // Refusing the overwrite protects only the file: the rows have been reset by then.
  EXPECT_THAT(ctx.lightEditor.values, Each(std::string("NOT DEFINED"))) << "the rows are new all the same";

  NewLightFile(ctx, Answer(true), file);
  EXPECT_THAT(Text(file), ::testing::HasSubstr("[Light3]\nInputCode=NOT DEFINED"));

  // Cancel does nothing.
  asked.clear();
  // An empty path stands for the cancelled dialog. It still returns true, so false is left for a
  // file that could not be written.
  EXPECT_TRUE(NewLightFile(ctx, Answer(true), {}));
  EXPECT_THAT(asked, IsEmpty());
}

TEST_F(LightEditor, OpenReadsTheFileOfThatNameFromTheLightsFolder) {
  // Only the name of the picked file counts, not its folder: FROM_ELSEWHERE must not show up. The
  // name is also matched without regard to case, as PANEL.CLF finds panel.clf.
  elsewhere.Write("PANEL.CLF", "[Light1]\r\nInputCode=FROM_ELSEWHERE\r\n");
  OpenLightFile(ctx, elsewhere.path() / "PANEL.CLF");
  EXPECT_THAT(ctx.lightEditor.values, ElementsAre("KEYCODE_1", "NOT DEFINED", "KEYCODE_3"));
  CloseLightEditor(ctx);
  EXPECT_THAT(ctx.lightEditor.values, IsEmpty());
}

TEST_F(LightEditor, ClickingALampNameTakesTheKeyOfTheLabelClickedLast) {
  OpenLightFile(ctx, program.path() / "lights/panel.clf");
  // No layout in the editor yet: nothing changes.
  ClickLampName(ctx, 2);
  EXPECT_EQ(ctx.lightEditor.values[1], "NOT DEFINED");

  ShowLayout({"JOYCODE_1_BUTTON1", "JOYCODE_1_BUTTON2", "KEYCODE_5"});
  ClickLampName(ctx, 2);
  EXPECT_EQ(ctx.lightEditor.values[1], "JOYCODE_1_BUTTON1") << "before any click: label 0";
  // Labels count from 0 and lamps from 1: LastClicked 2 is the third label, KEYCODE_5, and lamp 1
  // is values[0].
  ctx.editor.LastClicked = 2;
  ClickLampName(ctx, 1);
  EXPECT_EQ(ctx.lightEditor.values[0], "KEYCODE_5");
  EXPECT_EQ(ctx.lightEditor.selectedLamp, 1);
  // Numbers that name no lamp or no label change nothing.
  ClickLampName(ctx, 0);
  // With three lamps, 0 and 4 are the nearest numbers on either side of the valid range.
  ClickLampName(ctx, 4);
  // Lamp 3 is valid here but label 9 is not, so the lamp has to keep KEYCODE_3.
  ctx.editor.LastClicked = 9;
  ClickLampName(ctx, 3);
  EXPECT_THAT(ctx.lightEditor.values, ElementsAre("KEYCODE_5", "JOYCODE_1_BUTTON1", "KEYCODE_3"));
}

TEST_F(LightEditor, TheLightOptionsDialogSelectsTheValueAndOkTakesTheFirstWhenNoneIs) {
  OpenLightFile(ctx, program.path() / "lights/panel.clf");
  EXPECT_EQ(LightOptionsTitle(3), "Light #3 Options");
  // The near match with a trailing space comes first in the list. Lamp 3 holds KEYCODE_3, so only
  // an exact comparison gives index 2 instead of 1.
  LightOptionsFields fields = ReadLightOptions(ctx, 3, {"KEYCODE_1", "KEYCODE_3 ", "KEYCODE_3"});
  EXPECT_EQ(fields.key, 2);
  fields.key = 1;
  ApplyLightOptions(ctx, fields);
  // The chosen list entry is stored as it stands, trailing space included.
  EXPECT_EQ(ctx.lightEditor.values[2], "KEYCODE_3 ");

  fields = ReadLightOptions(ctx, 2, {"KEYCODE_1", "KEYCODE_3"});
  // Lamp 2 is "NOT DEFINED", which the list doesn't offer, so nothing is selected. OK then takes
  // entry 0, so confirming the dialog untouched still binds the lamp.
  EXPECT_EQ(fields.key, -1);
  ApplyLightOptions(ctx, fields);
  EXPECT_EQ(ctx.lightEditor.values[1], "KEYCODE_1");
}

TEST_F(LightEditor, SaveWritesOneSectionPerLampInOrder) {
  OpenLightFile(ctx, program.path() / "lights/panel.clf");
  ShowLayout({"JOYCODE_2_BUTTON6"});
  ClickLampName(ctx, 2);
  const fs::path file = elsewhere.path() / "saved.clf";
  ASSERT_TRUE(SaveLightEditorFile(ctx, file));
  EXPECT_EQ(Text(file),
            "\n\n[General]\nBgImage=\nBgColor=\n"
            "\n[Light1]\nInputCode=KEYCODE_1\n\n[Light2]\nInputCode=JOYCODE_2_BUTTON6\n"
            "\n[Light3]\nInputCode=KEYCODE_3\n");
  // Saving doesn't create a missing folder; it returns false.
  EXPECT_FALSE(SaveLightEditorFile(ctx, elsewhere.path() / "no folder" / "x.clf"));
}

// The last output-state report each controller got.
std::map<std::string, std::string> FinalStates(const fs::path& log) {
  // Later reports overwrite earlier ones under the same controller number, which leaves the final
  // state. A missing log gives an empty map, and at() on it then fails the test.
  std::map<std::string, std::string> last;
  for (const std::string& report : ReadLines(log).value_or(std::vector<std::string>{})) {
    const size_t colon = report.find(':');
    // The seven characters ": 0 64 " pick out state reports and pass over the level reports, which
    // have 48 there. "1: 0 64 255 15 0 0 3 0 0" is stored under "1" as "0 64 255 15 0 0 3 0 0".
    if (colon != std::string::npos && report.compare(colon, 7, ": 0 64 ") == 0)
      last[report.substr(0, colon)] = report.substr(colon + 2);
  }
  return last;
}

// Light files made in the editor load back in the viewer: the demo's file
// saved again lights exactly what it lit, a new one lights nothing.
TEST(LightEditorFiles, WhatTheEditorSavesLightsTheSameLampsOnTheSimulatedBus) {
  if (!fs::exists(test::ProgramFolder() / "liblumictl.so")) GTEST_SKIP() << "no liblumictl.so";
  test::TempFolder folder;
  // The test saves light files into this copy, so the real installation stays unchanged.
  test::CopyInstallation(folder.path());
  Context ctx;
  ctx.programFolder = folder.path();
  OpenLightFile(ctx, folder.path() / "lights/Default.clf");
  ASSERT_TRUE(SaveLightEditorFile(ctx, folder.path() / "lights/again.clf"));
  // No question callback is needed because the file doesn't exist yet. It is written as empty.CLF
  // and later asked for as empty.clf, which works because light file names match in any case.
  ASSERT_TRUE(NewLightFile(ctx, {}, folder.path() / "lights/empty"));

  // Each run logs to a file of its own, so one run's final states can't be taken for another's.
  auto lampsFor = [&](const std::string& lightFile) {
    const fs::path log = folder.path() / (lightFile + ".txt");
    auto result =
        test::RunProgram((folder.path() / "cabrivo").string() + " sf2 -justlight -clf " + lightFile + ".clf",
                         "LUMICTL_SIMULATE=0xF0:9,0xF1:9 LUMICTL_REPORT_LOG=" + log.string(), 60);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return FinalStates(log);
  };
  const auto original = lampsFor("Default");
  // 255 is outputs 1 to 8 and 15 is outputs 9 to 12: three single lamps and three RGB lamps with
  // three outputs each make twelve.
  EXPECT_EQ(original.at("1"), "0 64 255 15 0 0 3 0 0");
  EXPECT_EQ(lampsFor("again"), original);
  const auto none = lampsFor("empty");
  // at() also demands that a state report was sent: a controller that got none would fail here,
  // not count as dark.
  EXPECT_EQ(none.at("1"), "0 64 0 0 0 0 3 0 0");
  EXPECT_EQ(none.at("2"), "0 64 0 0 0 0 3 0 0");
}

}  // namespace
}  // namespace cabrivo
