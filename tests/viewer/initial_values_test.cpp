/*
 * Checks how GetInitialValues fills a game record from an ini database, given a rom, a parent and
 * a driver name. The fixture writes Controls.ini to a temporary folder, gives the panel two stale
 * captions and points the context at a fake viewer; Run sets the names and makes the call. The
 * tests then read ctx.game and the captions that reached the viewer.
 */
#include "viewer/initial_values.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/fake_viewer.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::FakeViewer;
using test::TempFolder;

// The name key is spelt gamename in one section and gameName in the others, and both must be
// found. "3 buttons" must come out as "3".
const char* const kControls =
    "[sf2]\r\ngamename=Street Fighter II\r\nnumPlayers=2\r\nalternating=0\r\nmirrored=1\r\n"
    "P1NumButtons=6\r\nP1Controls=Joystick+joy8way|Jab Punch+P1_BUTTON1\r\n"
    "P2Controls=Joystick+joy8way\r\n"
    "[parent]\r\ngameName=Parent Game\r\nnumPlayers=4\r\nalternating=1\r\nP1NumButtons=3 buttons\r\n"
    "P1Controls=Dial+P1_DIAL|Pedal+P1_PEDAL\r\nP3Controls=Trackball+P3_TRACKBALL_X\r\n"
    "[drv]\r\ngameName=Driver Game\r\nP1Controls=mahjong+P1_MAHJONG_A|Mahjong panel+P1_AD_STICK_X\r\n";

struct Fixture {
  TempFolder folder;
  Context ctx;
  FakeViewer viewer;
  Fixture() {
    ctx.programFolder = folder.path();
    folder.Write("data files/Controls.ini", kControls);
    ctx.panel.labels.resize(2);
    // Stale captions make it visible that the call blanks the labels.
    for (PanelLabel& label : ctx.panel.labels) label.text = "old";
    // The context keeps a pointer to this object's own viewer, so a copied fixture would still
    // report to the first one.
    ctx.viewer = &viewer;
  }
  void Run(const std::string& rom, const std::string& clone, const std::string& driver) {
    ctx.run.rom = rom;
    ctx.run.clone = clone;
    ctx.run.driver = driver;
    GetInitialValues(ctx);
  }
};

TEST(GetInitialValues, ReadsTheGamesOwnSection) {
  Fixture f;
  // No control of sf2 is a dial, so a flag left from an earlier game has to be reset by the call.
  f.ctx.game.HasDial = true;
  f.Run("sf2", "sf2", "cps1");
  const GameRecord& game = f.ctx.game;
  EXPECT_EQ(game.Section, "sf2");
  EXPECT_EQ(game.GameName, "Street Fighter II");
  EXPECT_EQ(game.NumPlayers, 2);
  EXPECT_EQ(game.Alternating, 0);
  EXPECT_EQ(game.Mirrored, 1);
  EXPECT_EQ(game.PlayerButtons[1], "6");
  // Slot 1 holds more than player 1's text: P2Controls follows after a bar, and players without an
  // entry still leave their bars.
  EXPECT_EQ(game.PlayerControls[1], "Joystick+joy8way|Jab Punch+P1_BUTTON1|Joystick+joy8way|||||||");
  EXPECT_FALSE(game.HasDial);
  EXPECT_FALSE(game.UseFudgeFiles);
  EXPECT_EQ(f.viewer.Texts(), (std::vector<std::string>{"", ""}));
}

TEST(GetInitialValues, FallsBackToTheParentThenTheDriver) {
  Fixture parent;
  // There is no [clone] section, so [parent] is read, and [drv] stays unused although it exists.
  parent.Run("clone", "parent", "drv");
  EXPECT_EQ(parent.ctx.game.Section, "parent");
  // The emulator cannot describe the clone here, so the parent's name stays.
  EXPECT_EQ(parent.ctx.game.GameName, "Parent Game");
  EXPECT_EQ(parent.ctx.game.NumPlayers, 4);
  EXPECT_EQ(parent.ctx.game.Alternating, 1);
  EXPECT_EQ(parent.ctx.game.PlayerButtons[1], "3");
  EXPECT_TRUE(parent.ctx.game.HasDial);
  EXPECT_TRUE(parent.ctx.game.HasPedal);
  // The trackball is named only in P3Controls, so the flags depend on the controls of other
  // players too.
  EXPECT_TRUE(parent.ctx.game.HasTrackball);
  EXPECT_FALSE(parent.ctx.game.HasAdStick);
  EXPECT_FALSE(parent.ctx.game.IsMahjong);

  Fixture driver;
  driver.Run("other", "other", "drv");
  EXPECT_EQ(driver.ctx.game.Section, "drv");
  EXPECT_EQ(driver.ctx.game.GameName, "Driver Game");
  EXPECT_TRUE(driver.ctx.game.HasAdStick);
  EXPECT_TRUE(driver.ctx.game.IsMahjong);  // "Mahjong" with its capital, not "mahjong"
  EXPECT_FALSE(driver.ctx.game.HasPaddle);
}

TEST(GetInitialValues, AGameWithoutAnEntrySaysSoOnLabelZero) {
  Fixture f;
  f.Run("nothing", "nothing", "none");
  EXPECT_EQ(f.ctx.game.Section, "nothing");
  EXPECT_EQ(f.ctx.game.GameName, "");
  EXPECT_EQ(f.ctx.game.NumPlayers, 0);
  EXPECT_EQ(f.ctx.game.PlayerButtons[1], "0");
  EXPECT_EQ(f.ctx.game.PlayerControls[1], "||||||||");
  EXPECT_EQ(f.viewer.Texts().at(0), "No Entry Found");
}

TEST(GetInitialValues, AnotherEmulatorReadsItsOwnDatabase) {
  Fixture f;
  // The emulator's name goes in front of "controls.ini". Controls.ini has an [sf2] section as
  // well, so the game name tells which database was read.
  f.folder.Write("data files/othercontrols.ini", "[sf2]\r\ngameName=Other Emulator's Name\r\n");
  f.ctx.run.emulator = "other";
  f.Run("sf2", "sf2", "cps1");
  EXPECT_EQ(f.ctx.game.GameName, "Other Emulator's Name");

  Fixture unsafe;
  // Joined to "controls.ini", this name would lead back to the fixture's own database, which does
  // hold [sf2]. The empty result shows that such a path is not followed.
  unsafe.ctx.run.emulator = "../data files/";
  unsafe.Run("sf2", "sf2", "cps1");
  EXPECT_EQ(unsafe.ctx.game.GameName, "");
  EXPECT_EQ(unsafe.viewer.Texts().at(0), "No Entry Found");
}

}  // namespace
}  // namespace cabrivo
