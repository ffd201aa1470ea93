/*
 * Checks how a game's entry in controls.ini becomes captions on panel labels: splitting a control
 * list, looking controls up in the two label maps and std.ini, and the whole walk over players and
 * buttons. Most tests write small data files into their fixture's folder, set the rom, parent and
 * driver names in the context, run one function and read back captions, panel texts or trace
 * lines. Files and names must be in place before the call, because the walk works from them. The
 * last two tests compare, byte for byte, the section copies written by the BuildFudge functions.
 */
#include "gamedata/controls_database.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/text.h"
#include "gamedata/caption_output.h"
#include "gamedata/game_fixture.h"

namespace cabrivo {
namespace {

using test::GameFixture;
using test::RecordingWindows;
using Captions = std::map<std::string, std::string>;

// Serves as the context's debug sink, so a test can see which lookups ran and in what order. Tests
// set debugOn along with debugSink before the call they want to watch.
class TraceRecorder : public DebugSink {
 public:
  std::vector<std::string> lines;
  void AddLine(const std::string& text) override { lines.push_back(text); }
  // The trace lines that begin with `prefix`, without it.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      // Lines ending in ...Exiting are dropped so that a function which also traces its end is not
      // listed twice. With the prefix "Getlabels P#_BUTTON", the line "Getlabels P#_BUTTON16"
      // gives "16".
      if (StartsWith(line, prefix) && !EndsWith(line, "...Exiting"))
        out.push_back(line.substr(prefix.size()));
    }
    return out;
  }
};

// A program folder whose std.ini maps every game-side code onto a physical
// code of the same name, and a panel with a label for each of them, so the
// captions show which player's codes each control reached.
struct Walk : GameFixture {
  RecordingWindows windows;
  Walk() {
    // A variable named std does not hide the namespace, because the lookup of a name before ::
    // ignores variables. That is why std::vector still works on the next line.
    std::string std;
    std::vector<std::string> codes;
    for (int n = 1; n <= 8; ++n) {
      // Ten codes a player put player 1's labels at 0 to 9: the stick at 0 and 1, BUTTON1 at 2,
      // BUTTON4 at 5. Tests below use such indexes, so a new order here would move them. Buttons
      // end at 6, so a higher one has no std.ini line and reaches no label.
      for (const char* name : {"JOYSTICK_UP", "JOYSTICK_DOWN", "BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4",
                               "BUTTON5", "BUTTON6", "DIAL", "DIAL_EXT"}) {
        std::string code = "P" + std::to_string(n) + "_" + name;
        std += code + " \"" + code + "\"\r\n";
        codes.push_back(code);
      }
    }
    for (const char* code : {"SERVICE1", "SERVICE2", "SERVICE3", "SERVICE4"}) {
      std += std::string(code) + " \"" + code + "\"\r\n";
      codes.push_back(code);
    }
    Write("data files/std.ini", std);
    // The first joy2way line is padded with blanks, so a walk that captions P1_JOYSTICK_UP also
    // relies on the standard map being trimmed.
    Write("data files/vanta_controls_to_labels.txt",
          "# control|code|caption\r\n  joy2way|JOYSTICK_UP|Up  \r\njoy2way|JOYSTICK_DOWN|Down\r\n"
          "dial|DIAL|Left\r\ndial|DIAL_EXT|Right\r\n");
    Labels(codes);
    ctx.windows = &windows;
  }
  void Game(const std::string& section) { Write("data files/controls.ini", section); }
};

TEST(PlaceControls, PlacesEveryControlNamedAfterTheDescription) {
  GameFixture f;
  TraceRecorder trace;
  f.ctx.run.debugOn = true;
  f.ctx.debugSink = &trace;
  // The text before the first + is the description and is not placed, which is why A is missing
  // from the result. After it both + and & separate controls, and an item without a + places
  // nothing.
  for (const char* item :
       {"8-way stick+joy8way", "A+B+C&D", "No control here", "Fire+P1_BUTTON1&P1_BUTTON2"}) {
    PlaceControls(f.ctx, item);
  }
  EXPECT_EQ(trace.With("Getlabels "),
            (std::vector<std::string>{"joy8way", "B", "C", "D", "P1_BUTTON1", "P1_BUTTON2"}));
}

TEST(Getlabels, TheStandardMapWinsAndTheAdditionalMapIsTriedBothWays) {
  GameFixture f;
  TraceRecorder trace;
  f.ctx.run.debugOn = true;
  f.ctx.debugSink = &trace;
  // The joy4way line has to match despite its leading tab, and the line starting with # has to be
  // skipped, or JOYSTICK_LEFT would turn up as a second code.
  f.Write("data files/vanta_controls_to_labels.txt",
          "\t joy4way|JOYSTICK_UP|Up \r\n#joy4way|JOYSTICK_LEFT|Left\r\n\r\nboth|BUTTON1|Std\r\n");
  f.Write("data files/additional_controls_to_labels.txt",
          "both|BUTTON2|Extra\r\nmahjong|MAHJONG_A|A\r\n  spaced|BUTTON3|Never\r\n");
  // Pairs a control name with the codes it must be looked up as, in order. A name from the
  // additional map is tried with the P# player prefix and then bare; a name in neither map is
  // passed on unchanged as a code.
  struct Case {
    const char* control;
    std::vector<std::string> codes;
  } cases[] = {
      {"joy4way", {"P#_JOYSTICK_UP"}}, {"both", {"P#_BUTTON1"}}, {"mahjong", {"P#_MAHJONG_A", "MAHJONG_A"}},
      {"spaced", {"spaced"}},    // the additional map is used untrimmed
      {"Joy4way", {"Joy4way"}},  // names differ in case: no match, taken as a code
      {"P#_BUTTON3", {"P#_BUTTON3"}},
  };
  for (const Case& c : cases) {
    trace.lines.clear();
    Getlabels(f.ctx, c.control);
    EXPECT_EQ(trace.With("GetThisLabel "), c.codes) << c.control;
  }
}

TEST(Getlabels, GamesFromTheEmulatorsListShowTheMapsCaptions) {
  GameFixture f;
  f.Write("data files/vanta_controls_to_labels.txt", "joy2way|JOYSTICK_UP|Up\r\n");
  f.Write("data files/additional_controls_to_labels.txt", "coin|COIN1|Coin\r\n");
  f.Write("data files/std.ini",
          "P1_JOYSTICK_UP \"KEYCODE_UP\"\r\nCOIN1 \"KEYCODE_5\"\r\nP1_BUTTON3 \"KEYCODE_SPACE\"\r\n");
  f.Labels({"KEYCODE_UP", "KEYCODE_5", "KEYCODE_SPACE"});
  // The current player replaces the # in a code, so joy2way reaches P1_JOYSTICK_UP. The coin has
  // no P1_COIN1 line in std.ini and gets its caption through the bare COIN1. BUTTON3 is in neither
  // map and shows its own number.
  f.ctx.game.CurrentPlayer = 1;
  f.ctx.game.FromEmulatorList = true;
  for (const char* control : {"joy2way", "coin", "P#_BUTTON3"}) Getlabels(f.ctx, control);
  EXPECT_EQ(f.Captions(), (Captions{{"KEYCODE_UP", "Up"}, {"KEYCODE_5", "Coin"}, {"KEYCODE_SPACE", "3"}}));
}

TEST(ParseCtrlr, WalksThePlayersAsTheEntryDescribesThem) {
  const std::string sf2 =
      "[sf2]\r\ngamename=Street Fighter II\r\nNumPlayers=2\r\nAlternating=0\r\nMirrored=0\r\n"
      "P1NumButtons=2\r\nP1Controls=Stick+joy2way\r\nP2Controls=Stick+joy2way\r\n"
      "P1_JOYSTICK_UP=Jump\r\nP1_BUTTON1=Jab\r\nP1_BUTTON2=Strong\r\nP2_JOYSTICK_UP=P2 Jump\r\n"
      "P2_BUTTON1=P2 Jab\r\nP2_BUTTON2=P2 Strong\r\n";
  // An entry and the complete set of captions it must leave, so a caption too many fails as well.
  // In the last case the players stop at 8 of 12, and P3NumButtons=0 counts as given: player 3
  // does not fall back on player 1's count, and P3_BUTTON1 stays off the panel.
  struct Case {
    const char* name;
    std::string entry;
    Captions expected;
  } cases[] = {
      {"separate players, player 2 inherits the button count",
       sf2,
       {{"P1_JOYSTICK_UP", "Jump"},
        {"P1_BUTTON1", "Jab"},
        {"P1_BUTTON2", "Strong"},
        {"P2_JOYSTICK_UP", "P2 Jump"},
        {"P2_BUTTON1", "P2 Jab"},
        {"P2_BUTTON2", "P2 Strong"}}},
      {"mirrored: player 2 shows player 1's captions",
       "[sf2]\r\ngamename=x\r\nNumPlayers=2\r\nMirrored=1\r\nP1NumButtons=1\r\nP1Controls=Stick+joy2way\r\n"
       "P2Controls=Dial+dial\r\nP1_JOYSTICK_UP=Jump\r\nP1_BUTTON1=Jab\r\nP2_BUTTON1=unused key\r\n",
       {{"P1_JOYSTICK_UP", "Jump"},
        {"P1_BUTTON1", "Jab"},
        {"P2_JOYSTICK_UP", "Jump"},
        {"P2_BUTTON1", "Jab"}}},
      {"alternating two players: player 1 only",
       "[sf2]\r\ngamename=x\r\nNumPlayers=2\r\nAlternating=1\r\nP1NumButtons=1\r\nP1_BUTTON1=Fire\r\n",
       {{"P1_BUTTON1", "Fire"}}},
      {"alternating four players: players 1 and 4",
       "[sf2]\r\ngamename=x\r\nNumPlayers=4\r\nAlternating=1\r\nP1NumButtons=1\r\nP1_BUTTON1=Fire\r\n",
       {{"P1_BUTTON1", "Fire"}, {"P4_BUTTON1", "Fire"}}},
      {"no player count: player 1's controls only, and no button count is read",
       "[sf2]\r\ngamename=x\r\nP1NumButtons=1\r\nP1Controls=Stick+joy2way\r\nP1_BUTTON1=Fire\r\n"
       "P1_JOYSTICK_UP=Jump\r\nP2_JOYSTICK_UP=P2 Jump\r\n",
       {{"P1_JOYSTICK_UP", "Jump"}}},
      {"service buttons",
       "[sf2]\r\ngamename=x\r\nUsesService=1\r\nNumPlayers=1\r\nSERVICE1=Test\r\nSERVICE4=Tilt\r\n",
       {{"SERVICE1", "Test"}, {"SERVICE4", "Tilt"}}},
      {"service flag other than 1",
       "[sf2]\r\ngamename=x\r\nUsesService=yes\r\nNumPlayers=1\r\nSERVICE1=Test\r\n",
       {}},
      {"eight players at most",
       "[sf2]\r\ngamename=x\r\nNumPlayers=12\r\nP1NumButtons=1\r\nP8NumButtons=2\r\nP3NumButtons=0\r\n"
       "P8_BUTTON2=Eight\r\nP3_BUTTON1=Three\r\n",
       {{"P8_BUTTON2", "Eight"}}},
  };
  for (const Case& c : cases) {
    Walk w;
    w.Game(c.entry);
    w.ctx.run.rom = "sf2";
    ParseCtrlr(w.ctx);
    EXPECT_EQ(w.Captions(), c.expected) << c.name;
  }
}

// A typo of a billion buttons must neither take a week nor read the maps and
// std.ini again for every button: the count stops at MAME's sixteen and each
// file is read once however many codes are looked up in it.
TEST(ParseCtrlr, ButtonCountsStopAtSixteenAndTheMapsAreReadOnce) {
  // The last count does not fit a 64-bit integer, so it also checks that an overflowing number
  // ends at the cap instead of wrapping or reading as zero.
  for (const char* count : {"100000", "1000000000", "99999999999999999999999999999999999"}) {
    Walk w;
    TraceRecorder trace;
    w.ctx.run.debugOn = true;
    w.ctx.debugSink = &trace;
    w.Game(std::string("[sf2]\r\ngamename=x\r\nNumPlayers=2\r\nP1NumButtons=") + count +
           "\r\nP1Controls=Stick+joy2way\r\nP1_BUTTON16=Last\r\nP2_BUTTON6=Six\r\n");
    w.ctx.run.rom = "sf2";
    ParseCtrlr(w.ctx);
    const std::vector<std::string> placed = trace.With("Getlabels P#_BUTTON");
    // Player 2 has no count of its own and takes player 1's capped one, so 2 times 16 makes 32
    // lookups. This has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(placed.size(), 2u * kMaxButtons) << count;  // both players, sixteen each
    EXPECT_EQ(placed.back(), "16") << count;
    EXPECT_EQ(w.Captions(), (Captions{{"P2_BUTTON6", "Six"}})) << count;  // std.ini knows six buttons
    EXPECT_EQ(w.ctx.lineFiles.Reads(), 2) << count;                       // the standard map and std.ini
  }
}

TEST(ParseCtrlr, AGameKnownThroughItsParentUsesTheParentsEntry) {
  Walk w;
  w.Game(
      "[sf2]\r\ngamename=Street Fighter II\r\nNumPlayers=1\r\nP1NumButtons=1\r\nP1_BUTTON1=Jab\r\n"
      "[cps1]\r\ngamename=Capcom\r\nNumPlayers=1\r\nP1NumButtons=1\r\nP1_BUTTON1=Driver\r\n");
  // There is no [sf2ce] section, so the lookup moves on to the parent. The driver has a section
  // too, which shows that the parent is tried before it.
  w.ctx.run.rom = "sf2ce";
  w.ctx.run.clone = "sf2";
  w.ctx.run.driver = "cps1";
  ParseCtrlr(w.ctx);
  EXPECT_EQ(w.ctx.game.Section, "sf2");
  // The emulator is not asked in this test, so the parent's own description stands.
  EXPECT_EQ(w.ctx.game.GameName, "Street Fighter II");
  EXPECT_EQ(w.Captions(), (Captions{{"P1_BUTTON1", "Jab"}}));

  // With the parent gone, the same context falls through to the driver's section, and the Jab
  // caption of the first run must not survive.
  w.ctx.run.clone = "";
  ParseCtrlr(w.ctx);
  EXPECT_EQ(w.ctx.game.Section, "cps1");
  EXPECT_EQ(w.Captions(), (Captions{{"P1_BUTTON1", "Driver"}}));
}

TEST(ParseCtrlr, StartsEveryGameClean) {
  Walk w;
  // Game b leaves out the button counts and MiscDetails on purpose: anything seen for them after
  // the second walk can only have come from game a.
  w.Game(
      "[a]\r\ngamename=A\r\nNumPlayers=2\r\nP1NumButtons=1\r\nP2NumButtons=3\r\nP1_BUTTON1=Fire\r\n"
      "P2_BUTTON3=Bomb\r\nMiscDetails=Hard\r\n[b]\r\ngamename=B\r\nNumPlayers=2\r\nP1_BUTTON9=x\r\n");
  w.ctx.run.rom = "a";
  // Label 5 is given a leftover picture and scroll flag that neither entry would set, so the walk
  // itself has to clear them.
  w.panel.labels[5].picture.file = "old.gif";
  w.panel.labels[5].scroll = true;
  ParseCtrlr(w.ctx);
  EXPECT_EQ(w.ctx.game.MiscDetails, "Hard");
  w.ctx.run.rom = "b";
  ParseCtrlr(w.ctx);
  EXPECT_EQ(w.Captions(), Captions{});
  EXPECT_EQ(w.ctx.game.MiscDetails, "");
  EXPECT_EQ(w.ctx.game.PlayerButtons[2], "");  // not the 3 of the game before
  EXPECT_EQ(w.Picture(5), "");
  EXPECT_FALSE(w.panel.labels[5].scroll);
}

TEST(ParseCtrlr, PutsCaptionsAndSpecialTextsOnTheLabelsAndLeavesTheRestToTheViewer) {
  // The justLight flag must make no difference at this stage, so both values run through the same
  // checks.
  for (bool justLight : {false, true}) {
    Walk w;
    w.Game("[g]\r\ngamename=G\r\nNumPlayers=1\r\nP1NumButtons=1\r\nP1_BUTTON1=Fire\r\n");
    w.ctx.layout.labels[1].InputCode = "*Display Game Name";
    w.ctx.run.rom = "g";
    w.ctx.run.justLight = justLight;
    EXPECT_TRUE(ParseCtrlr(w.ctx));
    const int fire = 2;  // P1_BUTTON1
    EXPECT_EQ(w.Text(fire), "Fire");
    EXPECT_EQ(w.Text(1), "G");
    EXPECT_EQ(w.panel.labels[fire].fontSize, 0) << "fitting is the viewer's step";
    EXPECT_TRUE(w.windows.calls.empty()) << "showing and ending are the fill's";
  }
}

TEST(ParseCtrlr, AGameWithoutEntrySaysSoOnLabelZero) {
  Walk w;
  w.Game("[other]\r\ngamename=Other\r\n");
  w.ctx.layout.labels[3].InputCode = "*Insert Coin";
  // Label 0 starts with an old caption and hidden, so the message only shows if the walk clears
  // the one and undoes the other. The message goes to the panel text, while Caption ends up empty.
  w.ctx.layout.labels[0].Caption = "stale";
  w.panel.labels[0].visible = false;
  w.ctx.run.rom = "nosuch";
  w.ctx.game.EmulatorVersion = 251;  // the emulator's list is asked, and knows nothing either
  EXPECT_FALSE(ParseCtrlr(w.ctx));
  EXPECT_EQ(w.Text(0), "No Entry Found");
  EXPECT_TRUE(w.panel.labels[0].visible);
  // Labels with a special text are filled even when the walk returns false.
  EXPECT_EQ(w.Text(3), "Insert Coin");
  EXPECT_EQ(w.ctx.layout.labels[0].Caption, "");
  EXPECT_TRUE(w.windows.calls.empty());
}

TEST(ParseCtrlr, ResolvingNeverLeavesTheProgramAndEmulatorFolders) {
  Walk w;
  // Files outside the program folder that odd names would reach.
  const std::string leak =
      "<mameconfig>\n<system name=\"x\">\n<input>\n<port type=\"P1_BUTTON1\">\n"
      "<newseq type=\"standard\">KEYCODE_LEAK</newseq>\n</port>\n</input>\n</system>\n";
  test::TempFolder elsewhere;
  elsewhere.Write("secret.cfg", leak);
  elsewhere.Write("secret.ini", "ctrlr secret\r\n");
  // Going up from the root directory stays at the root, so enough .. steps followed by an absolute
  // path reach the other folder from wherever a name is appended. The second name is that absolute
  // path on its own.
  const std::string odd = "../../../../../../../../.." + (elsewhere.path() / "secret").string();
  const std::string absolute = (elsewhere.path() / "secret").string();
  const std::string entry = "gamename=x\r\nNumPlayers=1\r\nP1NumButtons=1\r\nP1_BUTTON1=Fire\r\n";
  // Both names get a section of their own, so the entry is found and the walk goes on to the
  // emulator's files, where the names would be turned into paths.
  w.Write("data files/controls.ini", "[" + odd + "]\r\n" + entry + "[" + absolute + "]\r\n" + entry);
  w.Write("mame/mame.ini", "cfg_directory cfg\r\ninipath ini\r\nctrlr_directory ctrlr\r\n");
  w.Write("mame/cfg/default.cfg", "");
  w.Write("mame/ini/mame.ini", "");
  for (const std::string& name : {odd, absolute}) {
    w.ctx.run.rom = name;
    w.ctx.run.clone = name;
    w.ctx.run.driver = name;
    ParseCtrlr(w.ctx);
    // Shows that the entry was really used; without this, the two checks for absent values would
    // also pass on a walk that stopped early.
    EXPECT_EQ(w.ctx.game.GameName, "x");
    // Had secret.cfg been read, P1_BUTTON1 would be on KEYCODE_LEAK, which has no label here and
    // so would be listed as unmapped.
    EXPECT_EQ(w.ctx.game.UnmappedList.find("LEAK"), std::string::npos) << name;
    EXPECT_EQ(w.ctx.mameIni.ctrlr, "") << name;
  }
}

TEST(BuildFudgeControls, CopiesTheGamesSectionsUpToTheNextOne) {
  GameFixture f;
  f.Write("data files/controls.ini",
          "[pacman]\r\ngamename=Pac-Man\r\n\r\n[sf2]\r\ngamename=SF2\r\nP1NumButtons=6\r\n[sf2ce]\r\n"
          "gamename=CE\r\n\r\n[cps1]\r\ngamename=Capcom\r\nP1NumButtons=6");
  f.ctx.run.rom = "sf2ce";
  f.ctx.run.clone = "sf2";
  f.ctx.run.driver = "cps1";
  BuildFudgeControls(f.ctx);
  std::optional<std::string> copy = ReadFileBytes(f.folder.path() / "data files/98fudge.ini");
  ASSERT_TRUE(copy);
  // The order is rom, parent, driver, not the order in the file. The line that ends a section is
  // copied with it: the blank line after CE, and the [sf2ce] header after sf2, which has no blank
  // line. The last line gains the line end it lacked.
  EXPECT_EQ(*copy,
            "[sf2ce]\r\ngamename=CE\r\n\r\n[sf2]\r\ngamename=SF2\r\nP1NumButtons=6\r\n[sf2ce]\r\n"
            "[cps1]\r\ngamename=Capcom\r\nP1NumButtons=6\r\n");
  f.ctx.run.rom = "SF2CE";  // sections are looked for in lower case
  f.ctx.run.clone = "missing";
  f.ctx.run.driver = "";
  BuildFudgeControls(f.ctx);
  // The second call replaces the earlier copy, and a parent without a section or an empty driver
  // adds nothing.
  EXPECT_EQ(ReadFileBytes(f.folder.path() / "data files/98fudge.ini"), "[sf2ce]\r\ngamename=CE\r\n\r\n");
}

TEST(BuildFudgeColors, CopiesTheGamesColourSections) {
  GameFixture f;
  // The emulator's name selects the colour file, here zinccolors.ini. The section asked for is the
  // last one, so the copy ends with the file.
  f.ctx.run.emulator = "zinc";
  f.Write("data files/zinccolors.ini",
          "[sf2]\r\nP1_BUTTON1=255,0,0\r\n\r\n[pacman]\r\nP1_BUTTON1=0,0,255\r\n");
  f.ctx.run.rom = "pacman";
  BuildFudgeColors(f.ctx);
  EXPECT_EQ(ReadFileBytes(f.folder.path() / "data files/98colorfudge.ini"),
            "[pacman]\r\nP1_BUTTON1=0,0,255\r\n");
}

}  // namespace
}  // namespace cabrivo
