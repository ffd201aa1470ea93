// The controls database walk asking a stand-in emulator: a game found through
// its parent shows the rom's own description, and a game missing from the
// database is resolved from the emulator's game list with the maps' captions.
#include <gtest/gtest.h>

#include "common/context.h"
#include "fake_programs.h"
#include "gamedata/controls_database.h"
#include "support/lamp_requests.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

// The base class owns the folder and the context and is built first, so mame can take its two
// paths from folder.path() in a member initializer. Its program path, mame/mame, is the one that
// MamePath and MameExe add up to.
struct AskingEmulator : test::TempProgramFolder {
  test::FakeEmulator mame{folder.path() / "mame/mame", folder.path() / "fake"};
  AskingEmulator() {
    ctx.options.MamePath = "mame/";
    ctx.options.MameExe = "mame";
    ctx.game.EmulatorVersion = 251;
    folder.Write(
        "data files/controls.ini",
        "[sf2]\r\ngamename=Street Fighter II\r\nNumPlayers=1\r\nP1NumButtons=1\r\nP1_BUTTON1=Jab\r\n");
    folder.Write("data files/vanta_controls_to_labels.txt", "joy8way|JOYSTICK_UP|Up\r\n");
    folder.Write("data files/std.ini",
                 "P1_JOYSTICK_UP \"KEYCODE_UP\"\r\nP1_BUTTON1 \"KEYCODE_LCONTROL\"\r\nP1_BUTTON2 "
                 "\"KEYCODE_LALT\"\r\n");
    for (const char* code : {"KEYCODE_UP", "KEYCODE_LCONTROL", "KEYCODE_LALT"}) {
      LayoutLabel label;
      label.InputCode = code;
      ctx.layout.labels.push_back(label);
    }
    // The layout already holds one label before the loop adds its three, as the four-entry caption
    // lists in the tests show. So this binds label 0 to the game name and leaves the keys at 1 to
    // 3.
    ctx.layout.labels.front().InputCode = "*Display Game Name";
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const LayoutLabel& label : ctx.layout.labels) out.push_back(label.Caption);
    return out;
  }
};

TEST(ParseCtrlrWithTheEmulator, AGameFoundThroughItsParentShowsItsOwnDescription) {
  AskingEmulator e;
  e.mame.Answer("sf2ce -ls", "sf2ce            capcom/cps1.cpp\n");
  e.mame.Answer(
      "sf2ce -ll",
      "Name:             Description:\nsf2ce             \"Street Fighter II': Champion Edition\"\n");
  e.ctx.run.rom = "sf2ce";
  e.ctx.run.clone = "sf2";
  ParseCtrlr(e.ctx);
  EXPECT_EQ(e.ctx.game.Section, "sf2");
  EXPECT_EQ(e.ctx.game.GameName, "Street Fighter II': Champion Edition");
  EXPECT_EQ(LabelText(e.ctx.panel, 0), "Street Fighter II': Champion Edition");
  // Label 1 stays empty because the entry has no P1Controls, and label 3 because P1NumButtons is
  // 1, so BUTTON2 is not placed. Label 0 has its text on the panel, not in Caption.
  EXPECT_EQ(e.Captions(), (std::vector<std::string>{"", "", "Jab", ""}));
}

TEST(ParseCtrlrWithTheEmulator, AGameOnlyTheEmulatorKnowsGetsTheMapsCaptions) {
  AskingEmulator e;
  e.mame.Answer("newgame -ls", "newgame          misc/newgame.cpp\n");
  // The joy control with ways 8 leads to the joy8way line of the map, and buttons 2 yields two
  // buttons that have no names of their own.
  e.mame.Answer(
      "newgame -listxml",
      "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n<machine name=\"newgame\" "
      "sourcefile=\"misc/newgame.cpp\">\n"
      "<description>New Game</description>\n<input players=\"1\" coins=\"1\">\n"
      "<control type=\"joy\" player=\"1\" buttons=\"2\" ways=\"8\"/>\n</input>\n</machine>\n</mame>\n");
  e.ctx.run.rom = "newgame";
  ParseCtrlr(e.ctx);
  EXPECT_TRUE(e.ctx.game.FromEmulatorList);
  EXPECT_EQ(LabelText(e.ctx.panel, 0), "New Game");
  // The stick's caption from the map's third field, the buttons' from their number.
  EXPECT_EQ(e.Captions(), (std::vector<std::string>{"", "Up", "1", "2"}));
}

}  // namespace
}  // namespace cabrivo
