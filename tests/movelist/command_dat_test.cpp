/*
 * Follows a game's moves from the text of command.dat to the lines and pictures on screen.
 * FindEntry cuts the game's block out of the file, ConvertLine and ConvertEntry quote its symbols
 * and give headers their rows, and CleanLabel and GetPicture lead from a symbol to an image file.
 * The lookup and conversion tests work on lines in memory. The picture tests and the test of
 * ReadMoveListLines build a temporary program folder and point a Context at it, and the latter
 * runs lookup, decoding and conversion in one call.
 */
#include "movelist/command_dat.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using Lines = std::vector<std::string>;

// The parent counts when the rom has no line of its own: "sf2ce" gets "clone" although "sf2" is in
// the file too. The entry starts after the "$info=" line and keeps "$end" and the line that
// follows it.
TEST(FindEntry, FindsTheRomThenTheParentWithoutRegardToCase) {
  const Lines file = {"$info=SF2ce",      "$cmd", "clone",  "$end", "",
                      "$INFO=sf2",        "$cmd", "parent", "$end", "",
                      "$INFO=ssf2,ssf2t", "$cmd", "shared", "$end", ""};
  struct Case {
    const char* rom;
    const char* parent;
    std::optional<Lines> entry;
  } cases[] = {
      {"sf2ce", "sf2", Lines{"$cmd", "clone", "$end", ""}},
      {"SF2", "", Lines{"$cmd", "parent", "$end", ""}},
      {"sf2hack", "sf2", Lines{"$cmd", "parent", "$end", ""}},  // only through its parent
      {"ssf2", "", std::nullopt},  // a line of several names matches none of them
      {"ssf2t", "", std::nullopt},
      {"", "", std::nullopt},  // no name finds no "$INFO=" line
      {"pacman", "puckman", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindEntry(file, c.rom, c.parent), c.entry) << c.rom;
}

// The line after an "$end" decides: "$cmd" carries the entry on, and anything else is kept as its
// last line. In the first case the blank line at index 7 ends the entry, so the "$cmd" at index 8
// is not reached.
TEST(FindEntry, ReadsBlocksThatFollowEachOtherAndStopsAfterTheLastEnd) {
  struct Case {
    Lines file;
    Lines entry;
  } cases[] = {
      // Two blocks read whole; the blank line after the last "$end" is the entry's last line.
      {{"$info=mk", "$cmd", "a", "$end", "$cmd", "b", "$end", "", "$cmd", "other"},
       {"$cmd", "a", "$end", "$cmd", "b", "$end", ""}},
      // A second "$end" ends it too.
      {{"$info=mk", "$cmd", "a", "$end", "$end", "x"}, {"$cmd", "a", "$end", "$end"}},
      // "$cmd" is compared with its case: "$CMD" ends the entry.
      {{"$info=mk", "$cmd", "a", "$end", "$CMD", "b"}, {"$cmd", "a", "$end", "$CMD"}},
      // The end of the file ends it.
      {{"$info=mk", "$cmd", "a"}, {"$cmd", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindEntry(c.file, "mk", ""), c.entry) << c.file.size();
}

// A "_" or "^" takes the character after it into its quotes, so "_2_3_6+_P" gives four quoted
// pairs with the plus sign left outside. "_^" and "^_" consist of two markers but count as one
// symbol, and a marker at the end of the line is quoted alone.
TEST(ConvertLine, QuotesEverySymbolAndJoinsTheTwoMixedOnes) {
  struct Case {
    const char* line;
    const char* display;
  } cases[] = {
      {"Hadoken: _2_3_6+_P", R"(Hadoken: "_2""_3""_6"+"_P")"},
      {"_2+_6", R"("_2"+"_6")"},
      {"Jump _^ then _6", R"(Jump "_^" then "_6")"},
      {"Fall ^_", R"(Fall "^_")"},
      {"^?", R"("^?")"},
      {"ends_", R"(ends"_")"},
      {"^E^F", R"("^E""^F")"},
      {"no symbols", "no symbols"},
      {"_\xc3\xa9 x", "\"_\xc3\xa9\" x"},  // a symbol letter of two bytes stays whole
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertLine(c.line), c.display) << c.line;
}

// The description replaces the "$cmd" line, cut before "Dummydummy" with the space in front of it
// kept. A header grows to four lines, itself, two empty ones and its title without brackets, so
// five lines go in and eight come out.
TEST(ConvertEntry, HeadersGetTheirTitleAndLineZeroTheDescription) {
  const Lines listIn = {"$cmd", "[Special Moves]", "Fireball: _2_3_6_P", "$end", ""};
  const Lines expected = {"Street Fighter II ",
                          "[Special Moves]",
                          "",
                          "",
                          "Special Moves",
                          R"(Fireball: "_2""_3""_6""_P")",
                          "$end",
                          ""};
  EXPECT_EQ(ConvertEntry(listIn, "Street Fighter II Dummydummy"), expected);
  // An empty entry gives no lines at all, not even the description.
  EXPECT_TRUE(ConvertEntry({}, "Any").empty());
}

// Characters that Windows does not allow in file names are spelled out as words, while "^" is
// allowed and stays.
TEST(CleanLabel, NamesAFilePerSymbol) {
  struct Case {
    const char* symbol;
    const char* file;
  } cases[] = {
      {"_a", "_a"},          {"_A", "_ucase_A"}, {"^?", "^question"},
      {"_^", "_^"},          {"^_", "^_"},       {"_/", "_forwardslash"},
      {"_\\", "_backslash"}, {"_|", "_bar"},     {"_>", "_greater"},
      {"_<", "_less"},       {"_:", "_colon"},   {"^*", "^star"},
      {"_2", "_2"},          {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanLabel(c.symbol), c.file) << c.symbol;
  // Where file names ignore case, "_a.gif" and "_A.gif" would be one file, so the two labels have
  // to differ in more than case.
  EXPECT_NE(CleanLabel("_a"), CleanLabel("_A"));
}

// Gives the rom, its parent and its driver different names, so the folder in a returned path tells
// which step of the search found the picture. The parent's name goes in ctx.run.clone.
struct PictureFolder {
  test::TempFolder folder;
  Context ctx;
  PictureFolder() {
    ctx.programFolder = folder.path();
    ctx.run.rom = "sf2ce";
    ctx.run.clone = "sf2";
    ctx.run.driver = "cps1";
  }
  // Returns the full path for comparison with GetPicture's result. The content is a bare GIF
  // signature, which is enough because the lookup tests compare paths and decode no image.
  std::string Write(const std::string& relative) {
    return folder.Write("commanddat/images/" + relative, "GIF89a").string();
  }
};

// "_k" lies in both the parent's folder and "Default", and the parent's wins. Its folder "SF2" and
// ending ".GIF" are found for the parent "sf2", and the path comes back spelled as on disk.
// Headers pass true for dontClean: they lose their brackets, but their capitals are not turned
// into "_ucase_" names.
TEST(GetPicture, LooksInTheRomParentDriverAndDefaultFoldersInTurn) {
  PictureFolder f;
  f.Write("sf2ce/_P.gif");  // upper-case symbols have names of their own
  const std::string parent = f.Write("SF2/_k.GIF");
  f.Write("Default/_k.gif");
  const std::string driver = f.Write("cps1/_2.gif");
  const std::string fallback = f.Write("Default/_6.gif");
  const std::string upper = f.Write("Default/_ucase_A.gif");
  const std::string header = f.Write("sf2ce/Special Moves.gif");
  f.Write("Default/Special Moves.gif");
  struct Case {
    const char* name;
    bool dontClean;
    std::string file;
  } cases[] = {
      {"_P", false, ""},       {"_k", false, parent}, {"_2", false, driver},
      {"_6", false, fallback}, {"_A", false, upper},  {"[Special Moves]", true, header},
      {"_9", false, ""},       {"[..]", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPicture(f.ctx, c.name, c.dontClean).string(), c.file) << c.name;
  // The same symbol found nothing in the loop above. Now that the file exists it must be found, so
  // a miss may not be remembered between calls.
  const std::string ownUpper = f.Write("sf2ce/_ucase_P.gif");
  EXPECT_EQ(GetPicture(f.ctx, "_P", false).string(), ownUpper);
}

// From "commanddat/images", the rom "../sf2" would lead to "commanddat/sf2", where a matching
// "_6.gif" lies. Getting the "Default" picture instead shows that the rom's folder was skipped.
TEST(GetPicture, NamesThatAreNoPlainFolderAreSkipped) {
  PictureFolder f;
  f.ctx.run.rom = "../sf2";
  f.folder.Write("commanddat/sf2/_6.gif", "GIF89a");
  const std::string fallback = f.Write("Default/_6.gif");
  EXPECT_EQ(GetPicture(f.ctx, "_6", false).string(), fallback);
  f.ctx.run.rom = "sf2";
  EXPECT_EQ(GetPicture(f.ctx, "[/etc/passwd]", true).string(), "");
}

TEST(ReadMoveListLines, ReadsWindowsFilesAndFallsBackToTheParent) {
  test::TempFolder folder;
  Context ctx;
  ctx.programFolder = folder.path();
  ctx.run.rom = "sf2ce";
  ctx.run.clone = "sf2";
  ctx.game.GameName = "Champion Edition";
  EXPECT_FALSE(ReadMoveListLines(ctx));  // no file is no entry
  folder.Write("data files/Command.dat", "$info=sf2\r\n$cmd\r\nCaf\xe9 _6\r\n$end\r\n\r\n");
  const Lines expected = {"Champion Edition", "Caf\xc3\xa9 \"_6\"", "$end", ""};
  EXPECT_EQ(ReadMoveListLines(ctx), expected);
  // The file names "sf2" alone, so without a parent "sf2ce" has no entry.
  ctx.run.clone = "";
  EXPECT_FALSE(ReadMoveListLines(ctx));
}

}  // namespace
}  // namespace cabrivo
