// The emulator queries against the real MAME as Debian ships it (0.251). CI
// installs it; where it is missing these tests say so and are skipped.
#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "gamedata/emulator_queries.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

const fs::path kMame = "/usr/games/mame";

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper
// function it would leave only the helper and the test would run on. It belongs at the top of the
// test body, before any query starts the emulator.
#define SKIP_WITHOUT_MAME() \
  if (!fs::exists(kMame)) GTEST_SKIP() << "MAME is not installed at " << kMame << "; skipped"

// Each test creates its own instance, so answers left in ctx or files left in the folder can't
// reach the next test. The emulator's folder is an empty one under the temporary folder, while the
// executable is given by its full path.
struct RealMame : test::TempProgramFolder {
  RealMame() {
    fs::create_directories(folder.path() / "mame");
    ctx.options.MamePath = "mame/";
    ctx.options.MameExe = kMame.string();
  }
};

TEST(RealMame, KnowsPacmanAsACloneOfPuckman) {
  SKIP_WITHOUT_MAME();
  RealMame m;
  m.ctx.game.Section = "pacman";
  EXPECT_EQ(GetVersion(m.ctx), 251);
  EXPECT_EQ(GetClone(m.ctx, "pacman"), "puckman");
  EXPECT_EQ(GetDriver(m.ctx, "pacman"), "pacman");
  EXPECT_EQ(GetAltDesc(m.ctx), "Pac-Man (Midway)");
  EXPECT_EQ(m.ctx.run.clone, "puckman");
  EXPECT_EQ(m.ctx.run.driver, "pacman");
  EXPECT_TRUE(StartsWith(ReadLines(m.folder.path() / "version.txt")->front(), "MAME v0.251"));
}

TEST(RealMame, KnowsSf2AsAParentOnTheCps1Driver) {
  SKIP_WITHOUT_MAME();
  RealMame m;
  EXPECT_EQ(GetClone(m.ctx, "sf2"), "sf2");  // its listing shows its clones, not a parent
  EXPECT_EQ(m.ctx.run.clone, "");
  EXPECT_EQ(GetDriver(m.ctx, "sf2"), "cps1");
}

TEST(RealMame, ListsSf2AsTwoPlayersWithEightWaySticksAndSixButtons) {
  SKIP_WITHOUT_MAME();
  RealMame m;
  m.ctx.game.Section = "sf2";
  GetXmlEntry(m.ctx);
  const GameRecord& g = m.ctx.game;
  EXPECT_EQ(g.Section, "sf2");  // not a device listed after it
  EXPECT_EQ(g.GameName, "Street Fighter II: The World Warrior (World 910522)");
  EXPECT_EQ(g.NumPlayers, 2);
  EXPECT_EQ(g.PlayerButtons[1], "6");
  // One entry although the game has two players: the list is player 1's, and the second player's
  // equal stick shows up in Mirrored instead.
  EXPECT_EQ(g.PlayerControls[1], "joy8way+joy8way");
  EXPECT_EQ(g.Mirrored, 1);
  EXPECT_EQ(m.ctx.run.driver, "cps1");
  EXPECT_FALSE(g.MiscDetails.empty());
}

TEST(RealMame, AnUnknownGameGivesTheNegativeAnswers) {
  SKIP_WITHOUT_MAME();
  RealMame m;
  m.ctx.game.Section = "nosuchgamezz";
  // An unknown name comes back unchanged, just as a parent's does, so this answer alone can't tell
  // the two apart. The driver can: it is empty here but "cps1" for sf2.
  EXPECT_EQ(GetClone(m.ctx, "nosuchgamezz"), "nosuchgamezz");
  EXPECT_EQ(GetDriver(m.ctx, "nosuchgamezz"), "");
  EXPECT_EQ(GetAltDesc(m.ctx), "");
  GetXmlEntry(m.ctx);
  EXPECT_EQ(m.ctx.game.GameName, "");
}

}  // namespace
}  // namespace cabrivo
