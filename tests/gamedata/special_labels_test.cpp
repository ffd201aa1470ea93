/*
 * Checks the texts that starred label codes turn into: words shared by a range of captions, facts
 * about the game, arrow names and picture paths. The merging tests fill a whole layout through
 * FillLabelTexts and compare the text of every label, because a merge changes the labels in its
 * range as well as its own. The other tests set fields of the context and call GetSpecial directly
 * with one code at a time. Where a test changes the context between calls, the later expectations
 * build on the earlier changes.
 */
#include "gamedata/special_labels.h"

#include <gtest/gtest.h>

#include "gamedata/game_fixture.h"

namespace cabrivo {
namespace {

using test::GameFixture;

// Labels 0..n-1 with captions; further labels with the given codes.
struct Merging : GameFixture {
  // The captioned labels come first, so a caption's position in the list is also the label index
  // that a "*MERGED%first%last" code refers to. The codes follow them and are therefore filled in
  // after the captions they merge. KEYCODE_A is only an ordinary key code for the captioned
  // labels.
  void Run(const std::vector<std::string>& captions, const std::vector<std::string>& codes) {
    std::vector<std::string> all(captions.size(), "KEYCODE_A");
    all.insert(all.end(), codes.begin(), codes.end());
    Labels(all);
    for (size_t i = 0; i < captions.size(); ++i) ctx.layout.labels[i].Caption = captions[i];
    ctx.game.MergedLabels.clear();
    FillLabelTexts(ctx, true);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < ctx.layout.labels.size(); ++i) out.push_back(Text(static_cast<int>(i)));
    return out;
  }
};

TEST(GetSpecial, MergedLabelsPullOutTheSharedWords) {
  using Texts = std::vector<std::string>;
  // Both ends of a range are included: "*MERGED%3%5" takes labels 3, 4 and 5, removes "Punch" from
  // each and shows it on the merged label itself, while the three labels before them stay as they
  // were. In the overlapping case the first merge leaves "Low" and "Mid", so the second compares
  // "Mid" with "Punch High", finds no shared word and stays empty. A caption that is a single word
  // is never emptied by a merge.
  struct Case {
    const char* name;
    Texts captions;
    Texts codes;
    Texts expected;
  } cases[] = {
      {"leading word",
       {"x", "", "", "Punch Low", "Punch Mid", "Punch High"},
       {"*MERGED%3%5"},
       {"x", "", "", "Low", "Mid", "High", "Punch"}},
      {"last word", {"Low Kick", "High Kick"}, {"*MERGED%0%1"}, {"Low", "High", "Kick"}},
      {"dash dropped", {"Punch - Low", "Punch - High"}, {"*MERGED%0%1"}, {"Low", "High", "Punch"}},
      {"overlapping range",
       {"Punch Low", "Punch Mid", "Punch High"},
       {"*MERGED%0%1", "*MERGED%1%2"},
       {"Low", "Mid", "Punch High", "Punch", ""}},
      {"nothing shared", {"Jab", "Strong Punch"}, {"*MERGED%0%1"}, {"Jab", "Strong Punch", ""}},
      {"an empty caption", {"Punch Low", ""}, {"*MERGED%0%1"}, {"Punch Low", "", ""}},
      {"single words", {"Punch", "Punch"}, {"*MERGED%0%1"}, {"Punch", "Punch", ""}},
  };
  // A new fixture per case keeps the merges of one case out of the next.
  for (const Case& c : cases) {
    Merging m;
    m.Run(c.captions, c.codes);
    EXPECT_EQ(m.Texts(), c.expected) << c.name;
  }
  // A merged label before the labels it merges finds their captions not yet set.
  Merging m;
  // Run would put the code last, so this order is laid out by hand.
  m.Labels({"*MERGED%1%2", "KEYCODE_A", "KEYCODE_B"});
  m.ctx.layout.labels[1].Caption = "Punch Low";
  m.ctx.layout.labels[2].Caption = "Punch High";
  FillLabelTexts(m.ctx, true);
  EXPECT_EQ(m.Texts(), (std::vector<std::string>{"", "Punch Low", "Punch High"}));
}

TEST(GetSpecial, GameFacts) {
  GameFixture f;
  GameRecord& game = f.ctx.game;
  game.Section = "sf2";
  game.GameName = "Street Fighter II";
  game.NumPlayers = 2;
  game.Mirrored = 1;
  game.MiscDetails = "Six buttons";
  // Controls are separated by "|" and each is a shown name, "+" and a code. The control info keeps
  // just the names, joined by ", ". The empty entry between the two bars in player 2's list is
  // dropped, which gives "Spinner, Fire" with no gap.
  game.PlayerControls[1] = "8-way Joystick+joy8way|4-way+joy4way";
  game.PlayerControls[2] = "Spinner+dial||Fire+P2_BUTTON1";
  // The list brings its own leading line break, so it can follow directly after the colon of the
  // warning.
  game.UnmappedList = "\r\nKick=P1_BUTTON4";
  struct Case {
    const char* code;
    const char* expected;
  } cases[] = {
      {"*Display Number of Players", "Number of Players:  2"},
      {"*Display Alternating", "Simultaneous Play"},
      {"*Display Mirrored", "Identical Layouts Per Player"},
      {"*Display Warnings", "Warning!  The Following controls aren't Mapped:\r\nKick=P1_BUTTON4"},
      {"*Display Control Info P1", "8-way Joystick, 4-way"},
      {"*Display Control Info P2", "Spinner, Fire"},
      {"*Display Control Info P3", ""},
      {"*Display Misc Details", "Six buttons"},
      {"*Display Game Name", "Street Fighter II"},
      {"*Display Directional Arrows P1", "8way"},
      {"*Display Directional Arrows", ""},
      {"*Insert Coin", "Insert Coin"},
      {"*Display Cpo Image", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSpecial(f.ctx, c.code), c.expected) << c.code;

  // With a single player there is nothing to say about taking turns or matching layouts, so both
  // texts are empty even though Mirrored is still 1.
  game.NumPlayers = 1;
  EXPECT_EQ(GetSpecial(f.ctx, "*Display Alternating"), "");
  EXPECT_EQ(GetSpecial(f.ctx, "*Display Mirrored"), "");
  // The name is withheld once Section is empty, although GameName still holds it. The next step
  // clears GameName too, and then the number of players is blank while NumPlayers is still 1.
  game.Section.clear();
  EXPECT_EQ(GetSpecial(f.ctx, "*Display Game Name"), "");
  game.GameName.clear();
  EXPECT_EQ(GetSpecial(f.ctx, "*Display Number of Players"), "");
}

TEST(GetSpecial, DirectionalArrowsFromPlayerOnesControls) {
  // The widest stick wins whatever its place in the list: 8way is chosen although the 4-way stick
  // comes first. A vertical stick keeps its "v", a double one gives no arrows, and neither does a
  // control that isn't a stick.
  struct Case {
    const char* controls;
    const char* expected;
  } cases[] = {
      {"Stick+joy4way|Stick+joy8way", "8way"},
      {"Stick+joy4way", "4way"},
      {"Stick+joy2way", "2way"},
      {"Stick+vjoy2way", "v2way"},
      {"Stick+joy2way&vdouble", ""},
      {"Dial+dial", ""},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.ctx.game.PlayerControls[1] = c.controls;
    EXPECT_EQ(GetSpecial(f.ctx, "*Display Directional Arrows 7"), c.expected) << c.controls;
  }
}

// Pictures are looked up by rom, then by clone, then by driver. No sf2ce picture exists at first,
// so the overlay comes from sf2.png ahead of CPS1.JPG, and the card falls through to cps1.png. A
// relative folder such as "cpo/" is taken from the program folder, a full path as it is.
TEST(GetSpecial, PicturesOfTheGameFromTheOptionsFolders) {
  GameFixture f;
  f.ctx.options.CpoPath = "cpo/";
  f.ctx.options.CardPath = f.folder.path().string() + "/cards/";
  f.ctx.run.rom = "sf2ce";
  f.ctx.run.clone = "sf2";
  f.ctx.run.driver = "cps1";
  f.Write("cpo/sf2.png", "p");
  f.Write("cpo/CPS1.JPG", "j");
  f.Write("cards/cps1.png", "p");
  EXPECT_EQ(GetSpecial(f.ctx, "*Display Cpo Image"), (f.folder.path() / "cpo/sf2.png").string());
  EXPECT_EQ(GetSpecial(f.ctx, "*Display Instruction Card"), (f.folder.path() / "cards/cps1.png").string());
  // A picture under the rom's own name now beats the clone's, even as .jpg against .png. It is
  // found on the next call, so the earlier answer isn't kept.
  f.Write("cpo/sf2ce.jpg", "j");
  EXPECT_EQ(GetSpecial(f.ctx, "*Display Cpo Image"), (f.folder.path() / "cpo/sf2ce.jpg").string());
}

}  // namespace
}  // namespace cabrivo
