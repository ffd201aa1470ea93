// The demo installation's command.dat and symbol pictures, as the viewer reads them.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/context.h"
#include "movelist/command_dat.h"
#include "movelist/move_list_page.h"

namespace cabrivo {
namespace {

Context DemoGame(const std::string& rom, const std::string& parent) {
  Context ctx;
  ctx.programFolder = fs::path(CABRIVO_SOURCE_DIR) / "demo";
  ctx.run.rom = rom;
  ctx.run.clone = parent;
  ctx.game.GameName = rom;
  return ctx;
}

// Every symbol of the demo's move lists has a picture, under the game's own
// folder where it has one.
TEST(DemoMoveLists, EveryGameShowsItsSectionsAndEverySymbolHasAPicture) {
  struct Case {
    const char* rom;
    const char* parent;
    int headers;
    bool underscores;
    bool carets;
  } cases[] = {
      {"sf2", "", 3, true, true},
      {"sf2ce", "sf2", 3, true, true},  // only through its parent
      {"mk", "", 2, true, true},
      {"tmnt", "", 0, true, true},
  };
  for (const Case& c : cases) {
    Context ctx = DemoGame(c.rom, c.parent);
    const std::optional<std::vector<std::string>> lines = ReadMoveListLines(ctx);
    // Has to be an ASSERT, because the lines are dereferenced right after it.
    ASSERT_TRUE(lines) << c.rom;
    EXPECT_EQ(
        std::count_if(lines->begin(), lines->end(), [](const std::string& l) { return IsSectionHeader(l); }),
        c.headers)
        << c.rom;
    bool underscores = false;
    bool carets = false;
    for (const std::string& line : *lines) {
      // Walks the quotes in pairs. For Fire: "_2""_3" the first pair is at 6 and 9; quote is then
      // set to 9, so the loop's step finds the next opening quote at 10. Without that, the closing
      // quote at 9 would be taken for an opening one.
      for (size_t quote = line.find('"'); quote != std::string::npos; quote = line.find('"', quote + 1)) {
        const size_t end = line.find('"', quote + 1);
        ASSERT_NE(end, std::string::npos) << line;
        const std::string symbol = line.substr(quote + 1, end - quote - 1);
        underscores |= symbol.front() == '_';
        carets |= symbol.front() == '^';
        EXPECT_FALSE(GetPicture(ctx, symbol, false).empty()) << c.rom << " " << symbol;
        quote = end;
      }
    }
    EXPECT_EQ(underscores, c.underscores) << c.rom;
    EXPECT_EQ(carets, c.carets) << c.rom;
  }
  // Without an entry or a parent the result is empty, not a list holding just the title.
  Context pacman = DemoGame("pacman", "");
  EXPECT_FALSE(ReadMoveListLines(pacman));
}

// The folder holding the returned file tells which step of the search found it. "sf2ce" reaches
// the pictures in "sf2" through its parent, and the same "^?" comes from "mk" for one game and
// from "Default" for another.
TEST(DemoMoveLists, TheGamesOwnPicturesWinOverTheDefaults) {
  Context sf2 = DemoGame("sf2ce", "sf2");
  EXPECT_EQ(GetPicture(sf2, "[Special Moves]", true).parent_path().filename(), "sf2");
  EXPECT_EQ(GetPicture(sf2, "[Throws]", true).parent_path().filename(), "Default");
  Context mk = DemoGame("mk", "");
  EXPECT_EQ(GetPicture(mk, "^?", false).parent_path().filename(), "mk");
  Context tmnt = DemoGame("tmnt", "");
  EXPECT_EQ(GetPicture(tmnt, "^?", false).parent_path().filename(), "Default");
}

}  // namespace
}  // namespace cabrivo
