// Choosing the layout and the light file for a game over the files present.
#include "viewer/layout_choice.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// The defaults describe a two-player game with six buttons whose controls contain "joy8way", so a
// plain Game{} matches the first filter word.
struct Game {
  int players = 2;
  int alternating = 0;
  int mirrored = 0;
  const char* buttons = "6";
  const char* controls = "P1_JOYSTICK_UP+joy8way|";
};

// An empty expected means that no layout was chosen, which the case names below call Default.
struct Case {
  const char* name;
  std::vector<const char*> files;  // in layouts/
  Game game;
  const char* expected;
  const char* lof = "";
  bool ignoreLof = false;
};

// Builds a folder holding just the given files and returns what ChooseLayout picks there. The
// default filter list has a blank line in its middle, and the word after it must still count.
std::string Choose(const Case& c, const std::string& filters = "joy8way\n\nP1_BUTTON\n") {
  TempFolder folder;
  folder.Write("data files/loffilters.txt", filters);
  // The choice rests on which names are present, so the content can be a bare section.
  for (const char* file : c.files) folder.Write(std::string("layouts/") + file, "[General]\r\n");
  Context ctx;
  ctx.programFolder = folder.path();
  ctx.run.rom = "sf2ce";
  ctx.run.clone = "sf2";
  ctx.run.driver = "cps1";
  ctx.run.lofName = c.lof;
  ctx.options.IgnoreLof = c.ignoreLof;
  ctx.game.NumPlayers = static_cast<std::int16_t>(c.game.players);
  ctx.game.Alternating = static_cast<std::int16_t>(c.game.alternating);
  ctx.game.Mirrored = static_cast<std::int16_t>(c.game.mirrored);
  ctx.game.PlayerButtons[1] = c.game.buttons;
  // The filter words are looked for in the text of slot 1.
  ctx.game.PlayerControls[1] = c.game.controls;
  return ChooseLayout(ctx);
}

TEST(ChooseLayout, FollowsTheCascadeInItsOrder) {
  const Game alternating2{2, 1};
  const Game mirrored2{2, 0, 1};
  // These controls contain no filter word, so the choice falls through to the defaults.
  const Game noMatch{2, 0, 0, "6", "P1_DIAL|"};
  // The cases fix this order: rom, parent, driver, filter words, defaults by player count. For one
  // filter word, 2player6buttonjoy8way beats joy8way, and 6buttonjoy8way beats 2playerjoy8way.
  // With several matching words, a later one replaces an earlier one if it has a file. An
  // alternating game counts as one player, and four players do not fall back to the two-player
  // default.
  const std::vector<Case> cases = {
      {"nothing fits", {"Default.lof"}, noMatch, ""},
      {"two players", {"2PlayerDefault.lof", "1PlayerDefault.lof"}, noMatch, "2PlayerDefault"},
      {"mirrored beats 2PlayerDefault",
       {"2PlayerDefault.lof", "MirroredDefault.lof"},
       mirrored2,
       "MirroredDefault"},
      {"alternating two players take 1PlayerDefault",
       {"1PlayerDefault.lof", "2PlayerDefault.lof"},
       Game{2, 1, 0, "6", "P1_DIAL|"},
       "1PlayerDefault"},
      {"4PlayerDefault only when present",
       {"2PlayerDefault.lof", "1PlayerDefault.lof", "MirroredDefault.lof"},
       Game{4, 0, 0, "6", "P1_DIAL|"},
       ""},
      {"four players",
       {"4PlayerDefault.lof", "2PlayerDefault.lof"},
       Game{4, 0, 0, "6", "x"},
       "4PlayerDefault"},
      {"the fullest filter candidate wins",
       {"2PlayerDefault.lof", "joy8way.lof", "2player6buttonjoy8way.lof"},
       Game{},
       "2player6buttonjoy8way"},
      {"players then buttons", {"2playerjoy8way.lof", "6buttonjoy8way.lof"}, Game{}, "6buttonjoy8way"},
      {"alternating filter files count one player",
       {"1player6buttonjoy8way.lof", "2player6buttonjoy8way.lof"},
       alternating2,
       "1player6buttonjoy8way"},
      {"the last matching word with a file wins",
       {"joy8way.lof", "P1_BUTTON.lof"},
       Game{2, 0, 0, "6", "P1_BUTTON1+joy8way|"},
       "P1_BUTTON"},
      {"a matching word without a file changes nothing",
       {"joy8way.lof"},
       Game{2, 0, 0, "6", "P1_BUTTON1+joy8way|"},
       "joy8way"},
      {"filter words count case", {"joy8way.lof"}, Game{2, 0, 0, "6", "JOY8WAY|"}, ""},
      {"the rom beats parent, driver, filters and defaults",
       {"sf2ce.lof", "sf2.lof", "cps1.lof", "joy8way.lof", "2PlayerDefault.lof"},
       Game{},
       "sf2ce"},
      {"the parent beats the driver", {"sf2.lof", "cps1.lof"}, Game{}, "sf2"},
      {"the driver beats filters", {"cps1.lof", "joy8way.lof"}, Game{}, "cps1"},
      {"files are found in any case", {"SF2CE.LOF"}, Game{}, "sf2ce"},
  };
  for (const Case& c : cases) EXPECT_EQ(Choose(c), c.expected) << c.name;
}

TEST(ChooseLayout, IgnoreLofAndANamedFileStopTheCascade) {
  // The cascade would pick sf2ce.lof here, so an empty result proves that it did not run.
  const std::vector<const char*> files = {"sf2ce.lof", "2PlayerDefault.lof", "mine.lof"};
  // A named file comes back as it was typed, with its extension and case, whereas the cascade
  // returns names without ".lof". The last name does lead to an existing mine.lof and is refused
  // all the same.
  const std::vector<Case> cases = {
      {"IgnoreLof without -lof gives Default", files, Game{}, "", "", true},
      {"a named file is taken as it stands", files, Game{}, "mine.lof", "mine.lof", true},
      {"a named file in another case", files, Game{}, "MINE.LOF", "MINE.LOF"},
      {"a name without its extension is no file", files, Game{}, "", "mine"},
      {"a missing named file gives Default, not the cascade", files, Game{}, "", "other.lof"},
      {"a named file outside the folder is refused", files, Game{}, "", "../layouts/mine.lof"},
  };
  for (const Case& c : cases) EXPECT_EQ(Choose(c), c.expected) << c.name;
}

TEST(ChooseLayout, AMissingNamedFileIsReportedOnStandardError) {
  // The capture has to start before the choice is made. The folder differs from run to run, so the
  // check stops at the fixed start of the message.
  testing::internal::CaptureStderr();
  Choose({"", {"sf2ce.lof"}, Game{}, "", "other.lof"});
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("Cabrivo: the named file other.lof is not in "), std::string::npos) << message;
}

TEST(ChooseLayout, WithoutAFilterFileTheOtherRulesStillChoose) {
  TempFolder folder;
  folder.Write("layouts/joy8way.lof", "");
  folder.Write("layouts/2PlayerDefault.lof", "");
  Context ctx;
  ctx.programFolder = folder.path();
  ctx.game.NumPlayers = 2;
  ctx.game.PlayerControls[1] = "joy8way|";
  // The controls match joy8way.lof, but without the word list nothing leads to that file, and the
  // player count decides.
  EXPECT_EQ(ChooseLayout(ctx), "2PlayerDefault");
}

TEST(ChooseLightFile, UsesTheLightFolderItsExtensionAndClf) {
  TempFolder folder;
  folder.Write("lights/2PlayerDefault.clf", "");
  folder.Write("lights/sf2.clf", "");
  folder.Write("layouts/sf2.lof", "");
  Context ctx;
  ctx.programFolder = folder.path();
  ctx.run.rom = "sf2";
  ctx.game.NumPlayers = 2;
  EXPECT_EQ(ChooseLightFile(ctx), "sf2");
  // Taken as a path, this name would reach the existing sf2.clf, so getting the default shows that
  // it was not tried.
  ctx.run.rom = "../lights/sf2";
  EXPECT_EQ(ChooseLightFile(ctx), "2PlayerDefault") << "a rom name that is no plain name is skipped";
  // A named light file stops the cascade even when it is missing. The call also clears the name in
  // the context, so a later call with the same context would go through the cascade again.
  ctx.run.clfName = "missing.clf";
  EXPECT_EQ(ChooseLightFile(ctx), "");
  EXPECT_EQ(ctx.run.clfName, "") << "a named file that does not exist is cleared";
}

}  // namespace
}  // namespace cabrivo
