/*
 * Builds a GameRecord by hand, with no files or emulator involved, passes it to ExplainControls
 * and checks fragments of the one text it returns.
 */
#include "gamedata/explanation.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace cabrivo {
namespace {

// Each control with its steps, the files read and those missing listed once, and a key two
// inputs share flagged (combinations and disabled devices are no one key).
TEST(ExplainControls, NamesEachControlsSourceTheFilesOnceAndSharedKeys) {
  GameRecord game;
  game.GameName = "Test Game";
  // The first two controls share KEYCODE_A and NULL_1_BUTTON1 as alternatives, and the last two
  // share the LSHIFT and B combination, so only KEYCODE_A may be flagged.
  game.Resolved = {
      {"P1_BUTTON1",
       "Punch",
       "KEYCODE_A|NULL_1_BUTTON1",
       {{"MAME's default (std.ini)", "std.ini", "P1_BUTTON1", "KEYCODE_LCONTROL"},
        {"game cfg", "cfg/test.cfg", "<system name=\"test\">", "KEYCODE_A|NULL_1_BUTTON1"}}},
      {"P1_BUTTON2",
       "Kick",
       "KEYCODE_A|KEYCODE_LSHIFT KEYCODE_B|NULL_1_BUTTON1",
       {{"MAME's default (std.ini)", "std.ini", "P1_BUTTON2", "KEYCODE_A"}}},
      {"P1_BUTTON3", "", "KEYCODE_LSHIFT KEYCODE_B", {}},
  };
  game.FilesRead = {"std.ini", "/home/u/.mame/mame.ini"};
  game.FilesMissing = {"/home/u/.mame/cfg/test.cfg", "/etc/mame/mame.ini"};
  const std::string text = ExplainControls(game);
  EXPECT_TRUE(Contains(text, "P1_BUTTON1 \"Punch\": KEYCODE_A|NULL_1_BUTTON1\n")) << text;
  EXPECT_TRUE(
      Contains(text, "    game cfg: cfg/test.cfg <system name=\"test\"> -> KEYCODE_A|NULL_1_BUTTON1\n"))
      << text;
  EXPECT_TRUE(Contains(text, "P1_BUTTON3: KEYCODE_LSHIFT KEYCODE_B\n    no file sets it\n")) << text;
  // Equal first and last positions rule out a second entry, but also hold when there is none; the
  // next check proves it is present.
  EXPECT_EQ(text.find("    std.ini\n"), text.rfind("    std.ini\n")) << text;
  EXPECT_TRUE(Contains(text, "Files read:\n    /home/u/.mame/mame.ini\n    cfg/test.cfg\n    std.ini\n"))
      << text;
  // Expected in sorted order, the reverse of how they were given.
  EXPECT_TRUE(
      Contains(text, "Looked for, missing:\n    /etc/mame/mame.ini\n    /home/u/.mame/cfg/test.cfg\n"))
      << text;
  EXPECT_TRUE(Contains(text, "Shared key KEYCODE_A: P1_BUTTON1 P1_BUTTON2")) << text;
  EXPECT_FALSE(Contains(text, "Shared key NULL_1_BUTTON1")) << text;
  EXPECT_FALSE(Contains(text, "Shared key KEYCODE_LSHIFT")) << text;
}

}  // namespace
}  // namespace cabrivo
