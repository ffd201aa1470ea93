/*
 * Tests how an input name such as P#_BUTTON1 becomes a list of key, joystick and mouse codes. The
 * codes come from std.ini, cfg files and controller files, are filtered by the devices the ini
 * files switch on, and gain the analog side of the control. Most tests write such files, resolve a
 * name through GetThisLabel and read the list back from the unmapped list. The context keeps ini
 * settings and the last analog device between calls, so the order of calls within a test matters.
 * The last tests hold results inside a fill against those outside one.
 */
#include "gamedata/caption_resolution.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "gamedata/game_fixture.h"

namespace cabrivo {
namespace {

using test::GameFixture;

// A game "g" whose captions name the code they were read for.
struct Resolution : GameFixture {
  Resolution() {
    Write("data files/controls.ini",
          "[g]\r\ngamename=G\r\nP1_BUTTON1=Punch\r\nP2_BUTTON1=P2 Punch\r\nP1_BUTTON10=Ten\r\n"
          "P1_PADDLE=Left\r\nP1_PADDLE_EXT=Right\r\nP1_TRACKBALL_Y=Up\r\n");
    ctx.game.Section = "g";
    ctx.game.CurrentPlayer = 1;
    ctx.game.SeparateControls = true;
    // The section picks the block of controls.ini, while the rom picks the game's own ini file; a
    // test can change one and keep the other.
    ctx.run.rom = "g";
  }
  // Resolves the code onto a label bound to each candidate and returns the codes that got it.
  std::string Resolve(const std::string& code, const std::vector<std::string>& candidates) {
    Labels(candidates);
    ctx.game.UnmappedList.clear();
    GetThisLabel(ctx, code, "");
    std::string reached;
    // Captions() is a sorted map, so the codes come out in alphabetical order whatever the order
    // of the candidates.
    for (const auto& [input, caption] : Captions()) reached += (reached.empty() ? "" : " ") + input;
    return reached;
  }
  // The code list handed to SetCaption, read back from the unmapped list.
  std::string CodeList(const std::string& code) {
    // With no labels left nothing can be placed, which forces SetCaption to enter the caption and
    // its whole code list as, say, "Punch=KEYCODE_1".
    ctx.layout.labels.clear();
    ctx.game.UnmappedList.clear();
    GetThisLabel(ctx, code, "");
    const std::string& line = ctx.game.UnmappedList;
    // Takes what follows the first equals sign, so a caption used here must not contain one. If
    // nothing was listed, find returns npos, adding 1 wraps it to 0, and the empty line is
    // returned as it is.
    return line.substr(line.find('=') + 1);
  }
};

TEST(GetStdEntry, ReadsTheQuotedCodeList) {
  GameFixture f;
  // Blanks around the codes go, and so does everything from the "!" on, the "|y" behind it
  // included.
  EXPECT_EQ(GetStdEntry(f.ctx, "P1_BUTTON1\t  \" KEYCODE_LCONTROL | JOYCODE_1_BUTTON1 !x|y\"\r"),
            "KEYCODE_LCONTROL|JOYCODE_1_BUTTON1");
  // Without a quote there is no code list, even though a code stands on the line.
  EXPECT_EQ(GetStdEntry(f.ctx, "P1_BUTTON1 KEYCODE_A"), "");
  // srcscan's form, from either MAME's table, with today's names brought to the layouts' ones.
  EXPECT_EQ(GetStdEntry(f.ctx, "P1_JOYSTICK_UP  \"KEYCODE_UP, CODE_OR, JOYCODE_1_UP\""),
            "KEYCODE_UP|JOYCODE_1_UP");
  // Two names of today map to the same JOYCODE_1_UP. The repeat stays at this stage; repeats are
  // dropped later, when GetThisLabel puts the full list together.
  EXPECT_EQ(GetStdEntry(f.ctx,
                        "P1_JOYSTICK_UP  \"KEYCODE_UP, CODE_OR, JOYCODE_1_YAXIS_UP_SWITCH, CODE_OR, "
                        "JOYCODE_1_HAT1UP\""),
            "KEYCODE_UP|JOYCODE_1_UP|JOYCODE_1_UP");
  // CODE_NOT takes the next code with it, so KEYCODE_LSHIFT disappears. Codes with no CODE_OR
  // between them are pressed together and stay one element joined by a blank.
  EXPECT_EQ(GetStdEntry(
                f.ctx, "UI_PAUSE \"KEYCODE_P, CODE_NOT, KEYCODE_LSHIFT, CODE_OR, KEYCODE_LALT, KEYCODE_P\""),
            "KEYCODE_P|KEYCODE_LALT KEYCODE_P");
  // A quote left open runs to the line's end, its blanks trimmed; "NOT" drops the code after it.
  EXPECT_EQ(GetStdEntry(f.ctx, "P1_BUTTON2 \"KEYCODE_A |  NOT KEYCODE_B JOYCODE_1_BUTTON2   "),
            "KEYCODE_A|JOYCODE_1_BUTTON2");
}

TEST(GetThisLabel, PlayersSharingControlsShowPlayerOnesCaptionOnTheirOwnInputs) {
  Resolution r;
  r.Write("data files/std.ini", "P1_BUTTON1 \"KEYCODE_LCONTROL\"\r\nP2_BUTTON1 \"KEYCODE_A\"\r\n");
  // Only the caption is shared: the keys still come from player 2's line, so KEYCODE_A gets player
  // 1's "Punch" and KEYCODE_LCONTROL stays empty.
  r.ctx.game.SeparateControls = false;
  r.ctx.game.CurrentPlayer = 2;
  r.Labels({"KEYCODE_LCONTROL", "KEYCODE_A"});
  GetThisLabel(r.ctx, "P#_BUTTON1", "");
  EXPECT_EQ(r.Captions(), (std::map<std::string, std::string>{{"KEYCODE_A", "Punch"}}));

  r.ctx.game.SeparateControls = true;
  // Setting the labels anew drops the captions of the first half, which would otherwise still be
  // in the result.
  r.Labels({"KEYCODE_LCONTROL", "KEYCODE_A"});
  GetThisLabel(r.ctx, "P#_BUTTON1", "");
  EXPECT_EQ(r.Captions(), (std::map<std::string, std::string>{{"KEYCODE_A", "P2 Punch"}}));
}

// A line is the input's by its whole name: P1_BUTTON10 (or SERVICE1 above
// SERVICE in today's defaults) is another input's.
TEST(GetThisLabel, StdIniLinesMatchByWholeNameAndTheControllerFolderCopyWins) {
  Resolution r;
  // P1_BUTTON10 stands first on purpose: a match by prefix would stop there and give KEYCODE_N for
  // P1_BUTTON1.
  r.Write("data files/std.ini",
          "P1_BUTTON10 \"KEYCODE_N\"\r\nP1_BUTTON1 \"KEYCODE_LCONTROL\"\r\nP1_BUTTON3\t\"KEYCODE_\tT\"\r\n");
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_LCONTROL");
  EXPECT_EQ(r.CodeList("P#_BUTTON3"), "KEYCODE_T");  // tabs are no part of a name or a code
  // The name has to open the line, so "# P1_BUTTON1" is no entry for that input.
  r.Write("mame/ctrlr/std.ini", "# P1_BUTTON1 \"KEYCODE_Q\"\r\nP1_BUTTON2 \"KEYCODE_W\"\r\n");
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "");  // a controller-folder copy without the code does not fall back
  EXPECT_EQ(r.CodeList("P#_BUTTON2"), "KEYCODE_W");
}

// Without std.ini no code has its default keys and most labels stay empty, so
// the user hears of it, once for all the codes of all the games.
TEST(GetThisLabel, AMissingStdIniIsSaidOnce) {
  Resolution r;
  testing::internal::CaptureStderr();
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "");
  EXPECT_EQ(r.CodeList("P#_BUTTON2"), "");
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string expected = "Cabrivo: the default controls " +
                               (r.folder.path() / "data files/std.ini").string() +
                               " cannot be read; labels show only what MAME's cfg files set (srcscan "
                               "makes a std.ini)\n";
  EXPECT_NE(said.find(expected), std::string::npos) << said;
  // The first and last place agree only if the text occurs once. The check before it is needed
  // too, since both searches also agree when they find nothing.
  EXPECT_EQ(said.find(expected), said.rfind(expected)) << "said twice: " << said;

  // The same context picks up the file once it exists; that it was absent before is not held on to
  // outside a fill.
  r.Write("data files/std.ini", "P1_BUTTON1 \"KEYCODE_LCONTROL\"\r\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_LCONTROL");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(GetThisLabel, LaterSourcesOverrideEarlierOnes) {
  Resolution r;
  r.ctx.run.clone = "gparent";
  r.ctx.run.driver = "gdrv";
  r.Write("data files/std.ini", "P1_BUTTON1 \"KEYCODE_1\"\r\n");
  // "ctrlr pads" leads to mame/ctrlr/pads.cfg. The joystick is switched on so that the JOYCODE of
  // the last step is not turned into a NULL code.
  r.Write("mame/mame.ini", "cfg_directory cfg\r\nctrlr_directory ctrlr\r\nctrlr pads\r\njoystick 1\r\n");
  auto port = [](const char* codes) {
    return std::string("<port type=\"P1_BUTTON1\">\n<newseq type=\"standard\">") + codes +
           "</newseq>\n</port>\n";
  };
  // Each call writes pads.cfg afresh, so a system left out of the list is gone from the file.
  auto controller = [&](std::initializer_list<std::pair<const char*, const char*>> systems) {
    std::string text = "<mameconfig>\n";
    for (const auto& [name, codes] : systems) {
      text +=
          std::string("<system name=\"") + name + "\">\n<input>\n" + port(codes) + "</input>\n</system>\n";
    }
    r.Write("mame/ctrlr/pads.cfg", text);
  };
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_1");
  r.Write("mame/cfg/default.cfg", "<mameconfig>\n<system name=\"default\">\n<input>\n" + port("KEYCODE_2") +
                                      "</input>\n</system>\n");
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_2");
  // Both files now have a block for "default", and the controller file's beats the one in the cfg
  // folder.
  controller({{"default", "KEYCODE_3"}});
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_3");
  // The block for "g" stands before those of the parent and the driver and still wins, so the
  // system's name decides and not its place in the file.
  controller(
      {{"default", "KEYCODE_3"}, {"g", "KEYCODE_6"}, {"gparent", "KEYCODE_5"}, {"gdrv", "KEYCODE_4"}});
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_6");  // the rom's block wins over driver and parent
  // Without a block for the rom, the parent's wins over the driver's, though the driver's comes
  // later in the file.
  controller({{"gparent", "KEYCODE_5"}, {"gdrv", "KEYCODE_4"}});
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_5");
  // The game's own cfg file overrides the controller file. Of its two sequences the newseq counts
  // and the defseq is passed over.
  r.Write(
      "mame/cfg/g.cfg",
      "<mameconfig>\n<system name=\"g\">\n<input>\n<port type=\"P1_BUTTON1\">\n"
      "<defseq type=\"standard\">KEYCODE_7</defseq>\n<newseq type=\"standard\">JOYCODE_1_BUTTON3</newseq>\n"
      "</port>\n</input>\n</system>\n");
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "JOYCODE_1_BUTTON3");
}

TEST(GetThisLabel, PerGameIniSettingsStayForLaterCodes) {
  Resolution r;
  r.Write("data files/std.ini", "P1_BUTTON1 \"KEYCODE_1|JOYCODE_1_BUTTON1\"\r\n");
  r.Write("mame/mame.ini", "inipath ini\r\n");
  r.Write("mame/ini/g.ini", "joystick 1\r\n");
  r.ctx.run.rom = "other";
  // No file read so far switches the joystick on, so it counts as off and its code is replaced by
  // NULL_1_BUTTON1 instead of being removed.
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_1|NULL_1_BUTTON1");
  r.ctx.run.rom = "g";  // the game's ini switches the joystick on before the devices are filtered
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_1|JOYCODE_1_BUTTON1");
  r.ctx.run.rom = "other";  // ... and it stays on for the games after it
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_1|JOYCODE_1_BUTTON1");
}

TEST(GetThisLabel, DisabledJoysticksLeadNowhereUntilAnAnalogControlIsSeen) {
  Resolution r;
  r.Write("data files/std.ini",
          "P1_BUTTON1 \"KEYCODE_LCONTROL|JOYCODE_1_BUTTON1|MOUSECODE_1_BUTTON1\"\r\n"
          "P1_PADDLE \"KEYCODE_LEFT|JOYCODE_1_LEFT\"\r\n"
          "ANALOG_P1_PADDLE \"MOUSECODE_1_ANALOG_X|JOYCODE_1_ANALOG_X\"\r\n");
  r.Write("mame/mame.ini", "joystick 0\r\nmouse 0\r\npaddle_device mouse\r\n");
  // Joystick and mouse are both off, so both codes turn into NULL_1_BUTTON1 and the second one is
  // dropped as a repeat.
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_LCONTROL|NULL_1_BUTTON1");  // a code once
  EXPECT_EQ(r.ctx.game.LastAnalogDevice, "");
  // The analog line adds MOUSECODE_1_LEFT, which survives "mouse 0" because paddle_device names
  // the mouse. The analog joystick code becomes NULL_1_LEFT, which the list already holds.
  EXPECT_EQ(r.CodeList("P#_PADDLE"), "KEYCODE_LEFT|NULL_1_LEFT|MOUSECODE_1_LEFT");
  // Resolving the paddle stored its device in the context, and that changes how the next, digital
  // control is treated.
  EXPECT_EQ(r.ctx.game.LastAnalogDevice, "mouse");
  // From now on a digital control is "digital": its analog side is added and nothing is disabled.
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_LCONTROL|JOYCODE_1_BUTTON1|MOUSECODE_1_BUTTON1");
}

TEST(GetThisLabel, AnalogSidesAndAxisDirections) {
  Resolution r;
  // An analog line is kept under the plain name, and the name asked for picks the direction: X
  // gives LEFT, or RIGHT for _EXT, and Y gives UP or DOWN. Other axes get a "-" or "+" at the end,
  // so ANALOG_Z becomes Z_AXIS_- for the pedal and Z_AXIS_+ for its _EXT.
  r.Write("data files/std.ini",
          "P1_PADDLE \"KEYCODE_LEFT\"\r\n"
          "P1_PADDLE_EXT \"KEYCODE_RIGHT\"\r\n"
          "ANALOG_P1_PADDLE \"JOYCODE_1_ANALOG_X\"\r\n"
          "ANALOG_P1_TRACKBALL_Y \"MOUSECODE_1_ANALOG_Y\"\r\n"
          "ANALOG_P1_PEDAL \"JOYCODE_1_ANALOG_Z\"\r\n"
          "ANALOG_P1_PEDAL2 "
          "\"JOYCODE_1_X_ROTATION|JOYCODE_1_Y_ROTATION|JOYCODE_1_Z_ROTATION|JOYCODE_1_SLIDER\"\r\n");
  // With both devices on, no code is replaced by a NULL code and the lists show the directions
  // alone.
  r.Write("mame/mame.ini", "joystick 1\r\nmouse 1\r\n");
  struct Case {
    const char* code;
    // A leading bar means that the list before the analog side was empty; the two are joined with
    // the bar all the same.
    const char* expected;
  } cases[] = {
      {"P#_PADDLE_EXT", "KEYCODE_RIGHT|JOYCODE_1_RIGHT"},
      {"P#_PADDLE", "KEYCODE_LEFT|JOYCODE_1_LEFT"},
      {"P#_TRACKBALL_Y", "|MOUSECODE_1_UP"},  // only the analog side is known
      {"P#_TRACKBALL_Y_EXT", "|MOUSECODE_1_DOWN"},
      {"P#_PEDAL_EXT", "|JOYCODE_1_Z_AXIS_+"},
      {"P#_PEDAL", "|JOYCODE_1_Z_AXIS_-"},
      {"P#_PEDAL2_EXT",
       "|JOYCODE_1_X_ROTATION_+|JOYCODE_1_Y_ROTATION_+|JOYCODE_1_Z_ROTATION_+|JOYCODE_1_SLIDER_+"},
      {"P#_PEDAL2",
       "|JOYCODE_1_X_ROTATION_-|JOYCODE_1_Y_ROTATION_-|JOYCODE_1_Z_ROTATION_-|JOYCODE_1_SLIDER_-"},
  };
  for (const Case& c : cases) EXPECT_EQ(r.CodeList(c.code), c.expected) << c.code;
}

TEST(GetThisLabel, AnalogDeviceFilters) {
  // The device named for the dial stays enabled, in either letter case, and the others become
  // NULL_1_LEFT unless a switch such as "joystick 1" keeps them. With "JOYSTICK" the mouse code
  // turns NULL in first place and the gun's NULL is dropped as a repeat. A lightgun keeps the
  // mouse code too, and "keyboard" disables nothing.
  struct Case {
    const char* ini;
    const char* expected;
  } cases[] = {
      {"dial_device mouse\r\n", "MOUSECODE_1_LEFT|NULL_1_LEFT|KEYCODE_A"},
      {"dial_device mouse\r\njoystick 1\r\n", "MOUSECODE_1_LEFT|JOYCODE_1_LEFT|NULL_1_LEFT|KEYCODE_A"},
      {"dial_device JOYSTICK\r\n", "NULL_1_LEFT|JOYCODE_1_LEFT|KEYCODE_A"},
      {"dial_device lightgun\r\n", "MOUSECODE_1_LEFT|NULL_1_LEFT|GUNCODE_1_LEFT|KEYCODE_A"},
      {"dial_device keyboard\r\n", "MOUSECODE_1_LEFT|JOYCODE_1_LEFT|GUNCODE_1_LEFT|KEYCODE_A"},
  };
  for (const Case& c : cases) {
    // Each case needs a context of its own, because the last analog device and the ini settings
    // would carry over into the next.
    Resolution r;
    r.Write("data files/std.ini",
            "P1_DIAL \"MOUSECODE_1_ANALOG_X|JOYCODE_1_ANALOG_X|GUNCODE_1_ANALOG_X|KEYCODE_A\"\r\n");
    r.Write("mame/mame.ini", c.ini);
    EXPECT_EQ(r.CodeList("P#_DIAL"), c.expected) << c.ini;
  }
}

TEST(GetThisLabel, FudgingTurnsAnalogControlsIntoPseudoCodes) {
  // In the trackball rows with FMouse on, the file's KEYCODE_UP gives way to one pseudo code:
  // TRACKBALL with FTrak on, MOUSECODE with it off. With FMouse off the file's code stays and
  // MOUSECODE_1_UP is added, followed by TRACKBALL_1_UP if FTrak is on.
  struct Case {
    bool fmouse;
    bool ftrak;
    int player;
    const char* code;
    const char* expected;
  } cases[] = {
      {true, true, 2, "P#_TRACKBALL_X_EXT", "TRACKBALL_2_RIGHT"},
      {true, false, 1, "P#_TRACKBALL_X", "MOUSECODE_1_LEFT"},
      {false, false, 1, "P#_TRACKBALL_Y", "KEYCODE_UP|MOUSECODE_1_UP"},
      {false, true, 1, "P#_TRACKBALL_Y", "KEYCODE_UP|MOUSECODE_1_UP|TRACKBALL_1_UP"},
      {true, true, 1, "P#_AD_STICK_Z", "KEYCODE_UP"},  // no row for it: unchanged
      {true, true, 1, "P#_BUTTON1", "KEYCODE_UP"},
  };
  for (const Case& c : cases) {
    Resolution r;
    // All inputs have the same key, so differences between the results come from the options and
    // the control's name, not from the file.
    r.Write(
        "data files/std.ini",
        "P1_TRACKBALL_X \"KEYCODE_UP\"\r\nP2_TRACKBALL_X_EXT \"KEYCODE_UP\"\r\n"
        "P1_TRACKBALL_Y \"KEYCODE_UP\"\r\nP1_AD_STICK_Z \"KEYCODE_UP\"\r\nP1_BUTTON1 \"KEYCODE_UP\"\r\n");
    r.ctx.options.Fudge = true;
    r.ctx.options.FMouse = c.fmouse;
    r.ctx.options.FTrak = c.ftrak;
    // The player decides both the line that is read and the number in the pseudo code: player 2
    // reads P2_TRACKBALL_X_EXT and gets TRACKBALL_2_RIGHT.
    r.ctx.game.CurrentPlayer = static_cast<std::int16_t>(c.player);
    EXPECT_EQ(r.CodeList(c.code), c.expected) << c.code << " FMouse " << c.fmouse << " FTrak " << c.ftrak;
  }
}

TEST(GetThisLabel, AGameLayoutWithIgnoreCtrlrReadsOnlyDummyStd) {
  Resolution r;
  r.Write("dummystd.ini", "P1_BUTTON1 \"KEYCODE_Z\"\r\n");
  r.Write("data files/std.ini", "P1_BUTTON1 \"KEYCODE_LCONTROL\"\r\n");
  r.ctx.options.IgnoreCtrlr = true;
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_LCONTROL");  // no layout named: the usual sources
  // It takes both the option and a named layout to switch sources; std.ini is still there and
  // would give KEYCODE_LCONTROL.
  r.ctx.run.lofName = "g";
  EXPECT_EQ(r.CodeList("P#_BUTTON1"), "KEYCODE_Z");
}

TEST(GetThisLabel, AnotherEmulatorReadsItsOwnIniFiles) {
  Resolution r;
  // The emulator's name becomes part of the file names: zinccontrols.ini, zincstd.ini and zinc.ini
  // stand in for the usual files.
  r.ctx.run.emulator = "zinc";
  r.ctx.options.CtrlrFolder = "zinc/";
  r.Write("data files/zinccontrols.ini", "[g]\r\nP1_BUTTON1=Zinc Punch\r\n");
  r.Write("zinc/zincstd.ini", "P1_BUTTON1 \"KEYCODE_1\"\r\n");
  r.Write("zinc/zinc.ini", "P1_BUTTON1 \"KEYCODE_2|JOYCODE_1_BUTTON1\"\r\n");
  r.Write("zinc/g.ini", "ANALOG_P1_BUTTON1 \"KEYCODE_3\"\r\n");
  // The ANALOG_ line of the game's ini adds KEYCODE_3 to the codes from zinc.ini, so all three
  // labels are reached.
  EXPECT_EQ(r.Resolve("P#_BUTTON1", {"KEYCODE_2", "JOYCODE_1_BUTTON1", "KEYCODE_3"}),
            "JOYCODE_1_BUTTON1 KEYCODE_2 KEYCODE_3");
  EXPECT_EQ(r.ctx.layout.labels[0].Caption, "Zinc Punch");
}

}  // namespace
}  // namespace cabrivo

namespace cabrivo {
namespace {

// What a run of codes resolved to, the files it read and missed, and what it said.
std::string ResolveAll(Resolution& r, const std::vector<std::string>& codes) {
  testing::internal::CaptureStderr();
  // The returned list can be dropped, because each call also leaves an entry in Resolved, which is
  // read below.
  for (const std::string& code : codes) r.CodeList(code);
  std::string seen = testing::internal::GetCapturedStderr();
  for (const ResolvedControl& control : r.ctx.game.Resolved) {
    seen += control.input + "=" + control.codes + " from";
    for (const CodeOrigin& origin : control.origins) seen += " " + origin.rule + "@" + origin.place;
    seen += "\n";
  }
  // The files are part of the text so that a fill which reuses an earlier lookup must still report
  // the same files as read and as missing.
  for (const std::string& file : r.ctx.game.FilesRead) seen += "read " + file + "\n";
  for (const std::string& file : r.ctx.game.FilesMissing) seen += "missing " + file + "\n";
  // Each run works in a temporary folder of its own; with the real paths left in, two texts could
  // never be equal.
  return ReplaceAll(seen, r.folder.path().string(), "<folder>");
}

// A fill finds the folders, files and places of every code once; a game's
// ini that moves the cfg folder or names a controller file between two
// codes, files that are missing, and codes that are no plain name must come
// out as when every code looks again.
TEST(GetThisLabel, AFillResolvesAsLookingAgainForEveryCode) {
  auto port = [](const char* code, const char* keys) {
    return std::string("<port type=\"") + code + "\">\n<newseq type=\"standard\">" + keys +
           "</newseq>\n</port>\n";
  };
  auto system = [](const char* name, const std::string& ports) {
    return std::string("<mameconfig>\n<system name=\"") + name + "\">\n<input>\n" + ports +
           "</input>\n</system>\n";
  };
  struct Case {
    const char* what;
    // In the first case g.ini moves the cfg folder to "other", so KEYCODE_8 is found there and the
    // KEYCODE_9 of the old folder is not. In the second the main ini names no cfg folder, so the
    // setting from g.ini only works from the next code on: KEYCODE_1 first, then KEYCODE_6.
    std::vector<std::pair<std::string, std::string>> files;
    // Asking for a name twice shows whether a later lookup still agrees with the first. In the
    // last case a name ends at a blank or an equals sign, so "X" finds the line of "X Y", the
    // empty name finds the line that opens with a quote, and the first of the two P1_BUTTON1 lines
    // wins.
    std::vector<std::string> codes;
    std::vector<std::string> expected;  // each code's list, in order
  } cases[] = {
      {"the game's ini moves the cfg folder and names a controller file",
       {{"data files/std.ini", "P1_BUTTON1 \"KEYCODE_1\"\r\nP1_BUTTON2 \"KEYCODE_2\"\r\n"},
        {"mame/mame.ini", "inipath ini\r\ncfg_directory cfg\r\nctrlr_directory ctrlr\r\n"},
        {"mame/ini/g.ini", "cfg_directory other\r\nctrlr pads\r\n"},
        {"mame/cfg/default.cfg", system("default", port("P1_BUTTON1", "KEYCODE_3"))},
        {"mame/cfg/g.cfg", system("g", port("P1_BUTTON2", "KEYCODE_9"))},
        {"mame/other/g.cfg", system("g", port("P1_BUTTON1", "KEYCODE_8"))},
        {"mame/ctrlr/pads.cfg", system("default", port("P1_BUTTON2", "KEYCODE_5"))}},
       {"P#_BUTTON1", "P#_BUTTON2", "P#_BUTTON1", "P#_BUTTON2"},
       {"KEYCODE_8", "KEYCODE_5", "KEYCODE_8", "KEYCODE_5"}},
      {"a game's ini sets the cfg folder the main ini leaves unset, for the codes after it",
       {{"data files/std.ini", "P1_BUTTON1 \"KEYCODE_1\"\r\n"},
        {"mame/mame.ini", "inipath ini\r\n"},
        {"mame/ini/g.ini", "cfg_directory other\r\n"},
        {"mame/other/default.cfg", system("default", port("P1_BUTTON1", "KEYCODE_6"))}},
       {"P#_BUTTON1", "P#_BUTTON1"},
       {"KEYCODE_1", "KEYCODE_6"}},
      {"no main ini, no std.ini, a controller file named but missing",
       {{"mame/ini/g.ini", "ctrlr gone\r\n"}, {"mame/placeholder", ""}},
       {"P#_BUTTON1", "P#_BUTTON1", "P#_BUTTON2"},
       {"", "", ""}},
      {"std.ini lines by their whole name, codes that are no plain name",
       {{"data files/std.ini",
         "SERVICE1 \"KEYCODE_9\"\r\nSERVICE \"KEYCODE_0\"\r\nP1_BUTTON1=\"KEYCODE_1\"\r\n"
         "P1_BUTTON1 \"KEYCODE_2\"\r\nX Y \"KEYCODE_3\"\r\n\"KEYCODE_4\"\r\n"
         "ANALOG_P1_PADDLE \"MOUSECODE_1_ANALOG_X\"\r\nP1_PADDLE \"KEYCODE_LEFT\"\r\n"},
        {"mame/mame.ini", "paddle_device mouse\r\nmouse 1\r\n"}},
       {"SERVICE", "P#_BUTTON1", "X Y", "X", "", "P#_PADDLE", "SERVICE1"},
       {"KEYCODE_0", "KEYCODE_1", "KEYCODE_3", "KEYCODE_3", "KEYCODE_4", "KEYCODE_LEFT|MOUSECODE_1_LEFT",
        "KEYCODE_9"}},
  };
  for (const Case& c : cases) {
    // Indexed by inFill: 0 holds the text from outside a fill, 1 the text from within one.
    std::string looks[2];
    for (const bool inFill : {false, true}) {
      Resolution r;
      for (const auto& [file, text] : c.files) r.Write(file, text);
      // Declared after the fixture, so it is destroyed first, while the context it was given still
      // exists.
      std::optional<FileChecksOfFill> fill;
      if (inFill) fill.emplace(r.ctx);
      looks[inFill] = ResolveAll(r, c.codes);
      std::vector<std::string> lists;
      for (const ResolvedControl& control : r.ctx.game.Resolved) lists.push_back(control.codes);
      // Checked against fixed lists as well, since the comparison below would also pass if both
      // ways were wrong alike.
      EXPECT_EQ(lists, c.expected) << c.what << (inFill ? " in a fill" : "");
    }
    EXPECT_EQ(looks[1], looks[0]) << c.what;
  }
}

// Files saved while a fill runs are read at the next one: the places, the
// main ini's settings and the index of std.ini are the fill's own.
TEST(GetThisLabel, FilesSavedDuringAFillAreReadAtTheNext) {
  struct Case {
    const char* file;
    const char* before;
    // Each new text differs in length from the old one, so the change shows in the file's size
    // even if both are written within one tick of the file clock.
    const char* after;
    const char* expectedBefore;
    const char* expectedAfter;
  } cases[] = {
      {"data files/std.ini", "P1_BUTTON1 \"KEYCODE_1\"\r\n", "P1_BUTTON1 \"KEYCODE_22\"\r\n", "KEYCODE_1",
       "KEYCODE_22"},
      {"mame/mame.ini", "cfg_directory cfg\r\n", "cfg_directory other\r\n", "KEYCODE_3", "KEYCODE_4"},
      {"mame/cfg/g.cfg",
       "<mameconfig>\n<system name=\"g\">\n<input>\n<port type=\"P1_BUTTON1\">\n"
       "<newseq type=\"standard\">KEYCODE_3</newseq>\n</port>\n</input>\n</system>\n",
       "<mameconfig>\n<!-- saved -->\n<system name=\"g\">\n<input>\n<port type=\"P1_BUTTON1\">\n"
       "<newseq type=\"standard\">KEYCODE_5_PAD</newseq>\n</port>\n</input>\n</system>\n",
       "KEYCODE_3", "KEYCODE_5_PAD"},
  };
  for (const Case& c : cases) {
    Resolution r;
    r.Write("data files/std.ini", "P1_BUTTON1 \"KEYCODE_1\"\r\n");
    r.Write("mame/mame.ini", "cfg_directory cfg\r\n");
    r.Write("mame/cfg/g.cfg",
            "<mameconfig>\n<system name=\"g\">\n<input>\n<port type=\"P1_BUTTON1\">\n"
            "<newseq type=\"standard\">KEYCODE_3</newseq>\n</port>\n</input>\n</system>\n");
    // Only reached once mame.ini points to "other"; it tells the two cfg folders apart by
    // KEYCODE_4 against KEYCODE_3.
    r.Write("mame/other/g.cfg",
            "<mameconfig>\n<system name=\"g\">\n<input>\n<port type=\"P1_BUTTON1\">\n"
            "<newseq type=\"standard\">KEYCODE_4</newseq>\n</port>\n</input>\n</system>\n");
    // The game's cfg file overrides std.ini, so its KEYCODE_3 would hide the change this case is
    // about.
    if (std::string(c.file) == "data files/std.ini") r.Write("mame/cfg/g.cfg", "");
    r.Write(c.file, c.before);
    {
      // The inner block ends this fill before the next one begins.
      const FileChecksOfFill fill(r.ctx);
      EXPECT_EQ(r.CodeList("P#_BUTTON1"), c.expectedBefore) << c.file;
      r.Write(c.file, c.after);
      EXPECT_EQ(r.CodeList("P#_BUTTON1"), c.expectedBefore) << c.file << ": one fill sees one version";
    }
    const FileChecksOfFill next(r.ctx);
    EXPECT_EQ(r.CodeList("P#_BUTTON1"), c.expectedAfter) << c.file << " at the next fill";
    // The second lookup within the fill may use what the first one kept, and that must be the new
    // contents too.
    EXPECT_EQ(r.CodeList("P#_BUTTON1"), c.expectedAfter) << c.file << " looked up again";
  }
}

}  // namespace
}  // namespace cabrivo
