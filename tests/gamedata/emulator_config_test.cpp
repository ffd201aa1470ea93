/*
 * Checks how MAME's ini, cfg and controller files are turned into the settings and input codes the
 * program shows, using small files written into a temporary game folder. The settings side fills
 * f.ctx.mameIni, and its cfg_directory, ctrlr_directory and ctrlr then decide which file
 * FindPlaceInCFG and FindPlaceInCTRLR open. Those return a file positioned inside one system's
 * section, from which FindPort gathers a single port and GetStdEntryCTRLR makes a code list with
 * alternatives joined by "|". Remaps, axis directions and the reasons MAME skips a port are tested
 * on their own with data built in memory. Each lookup depends on settings made before it, so the
 * order of statements within a test matters.
 */
#include "gamedata/emulator_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "common/text.h"
#include "gamedata/game_fixture.h"
#include "gamedata/game_paths.h"

namespace cabrivo {
namespace {

using test::GameFixture;

// The text mixes blanks, tabs and \r\n line ends on purpose: "\tpaddle_device\tMouse\r\n" must
// still give the key paddle_device and the bare value Mouse, without the carriage return.
TEST(ReadMameINI, TakesFirstAndLastWordOfKnownKeysOnly) {
  GameFixture f;
  f.Write("mame/mame.ini",
          "# core\r\n"
          "joystick                  1\r\n"
          "joystick_deadzone         0.3\r\n"
          "mouse 0\r\n"
          "mouse 1\r\n"
          "ctrlr_directory           ctrlr\r\n"
          "cfg_directory             my cfg\r\n"
          "\tpaddle_device\tMouse\r\n"
          "trackball_device\r\n"
          "inipath                   ini\r\n");
  // Set beforehand because the ini has no ctrlr line of its own. If keys were matched by their
  // beginning, the ctrlr_directory line would overwrite this value and the check below would fail.
  f.ctx.mameIni.ctrlr = "kept";
  ReadMameINI(f.ctx);
  const MameIniSettings& ini = f.ctx.mameIni;
  EXPECT_EQ(ini.joystick, 1);    // joystick_deadzone is another key
  EXPECT_EQ(ini.mouse, 1);       // later lines override
  EXPECT_EQ(ini.ctrlr, "kept");  // ctrlr_directory does not set ctrlr
  EXPECT_EQ(ini.ctrlr_directory, "ctrlr");
  EXPECT_EQ(ini.cfg_directory, "cfg");  // a value with blanks gives its last word
  EXPECT_EQ(ini.paddle_device, "Mouse");
  EXPECT_EQ(ini.trackball_device, "trackball_device");  // a key alone names itself
  EXPECT_EQ(ini.inipath, "ini");
}

TEST(ReadMameINI, PrefersTheProgramsOwnIniAndClearsInipath) {
  GameFixture f;
  f.ctx.options.MameExeBase = "mame0106";
  // The file name is in capitals while MameExeBase is in small letters, so this file is found only
  // if case is ignored. ctrlrpath is a second key for ctrlr_directory.
  f.Write("mame/MAME0106.INI", "ctrlrpath pads\r\n");
  f.Write("mame/mame.ini", "ctrlrpath other\r\ninipath ini\r\n");
  f.ctx.mameIni.inipath = "stale";
  ReadMameINI(f.ctx);
  EXPECT_EQ(f.ctx.mameIni.ctrlr_directory, "pads");
  // An empty result shows two things: the old "stale" value is dropped although the chosen ini has
  // no inipath line, and mame.ini is not read as well, or the value would be "ini".
  EXPECT_EQ(f.ctx.mameIni.inipath, "");
}

TEST(ReadGameIni, ReadsPerGameFilesButNotCtrlrpath) {
  GameFixture f;
  f.Write("mame/ini/sf2.ini", "ctrlr hotrod\r\nctrlrpath elsewhere\r\njoystick 1\r\n");
  // The folder is taken relative to MamePath, so "ini" leads to mame/ini and the file for sf2 is
  // mame/ini/sf2.ini.
  f.ctx.mameIni.inipath = "ini";
  ReadGameIni(f.ctx, "sf2");
  EXPECT_EQ(f.ctx.mameIni.ctrlr, "hotrod");
  // ctrlrpath is accepted in the main ini but passed over in a game's ini, so the folder of
  // controller files stays as it was while ctrlr and joystick change.
  EXPECT_EQ(f.ctx.mameIni.ctrlr_directory, "");
  EXPECT_EQ(f.ctx.mameIni.joystick, 1);

  // Names that are no plain names are never looked up.
  f.Write("mame/x.ini", "ctrlr listed\r\n");
  // Joined to mame/ini, this name would lead to mame/x.ini, which exists and would set ctrlr to
  // "listed". The unchanged "hotrod" therefore proves that the name was refused, not merely that
  // no file was there.
  ReadGameIni(f.ctx, "../x");
  EXPECT_EQ(f.ctx.mameIni.ctrlr, "hotrod");

  // Of a list of folders the first that exists is searched.
  f.ctx.mameIni.inipath = "absent;ini;.";
  // "absent" is skipped and "ini" is taken as the one folder to search. It holds no x.ini, and the
  // search does not go on to ".", where x.ini lies, so ctrlr keeps its value.
  ReadGameIni(f.ctx, "x");
  EXPECT_EQ(f.ctx.mameIni.ctrlr, "hotrod");
  f.ctx.mameIni.inipath = "absent;.;ini";
  // Now "." comes before "ini", so mame/x.ini is found.
  ReadGameIni(f.ctx, "x");
  EXPECT_EQ(f.ctx.mameIni.ctrlr, "listed");
}

// Debian's MAME keeps its settings in /etc/mame/mame.ini and a user has none
// in ~/.mame until "mame -createconfig"; that file sets no joystick. MAME
// opens the first mame.ini of its built-in places, then the first of the
// places that file names (its inipath), and reads it over the first.
TEST(ReadMameINI, WithoutIniInMamePathSearchesWhereMameDoesWithItsDefaults) {
  GameFixture f;
  // Leaves MamePath with a cfg file but no ini, which is the condition for turning to
  // mameIniPlaces.
  f.Write("mame/cfg/default.cfg", "");
  // This ini is found first and names "second" ahead of its own folder. Its mouse value of 1 is
  // therefore replaced by the 0 from second/mame.ini, while its ctrlrpath and cfg_directory, which
  // the second file lacks, remain.
  f.Write("etc/mame.ini", "inipath                  " + (f.folder.path() / "second").string() + ";" +
                              (f.folder.path() / "etc").string() +
                              "\n"
                              "ctrlrpath                /usr/share/games/mame/ctrlr\n"
                              "cfg_directory            $HOME/.mame/cfg\n"
                              "mouse                    1\n");
  f.Write("second/mame.ini", "joystick 0\nmouse 0\n");
  f.Write("third/mame.ini", "paddle_device mouse\n");
  // "absent" has no ini and is passed over, "etc" ends the search, and "third" stands behind it
  // only to show that it is not reached. The paths are absolute because they lie outside the mame
  // folder.
  f.ctx.mameIniPlaces = {"absent", (f.folder.path() / "etc").string(), (f.folder.path() / "third").string()};
  ReadMameINI(f.ctx);
  const MameIniSettings& ini = f.ctx.mameIni;
  // Of the two files read, the one read last is recorded as the main ini.
  EXPECT_EQ(ini.mainIniFile, (f.folder.path() / "second/mame.ini").string());
  EXPECT_EQ(ini.joystick, 0);                // the first ini lacks it: MAME takes it from the one it names
  EXPECT_EQ(ini.mouse, 0);                   // the later file wins
  // "keyboard" is a default, filled in because neither file that was read sets paddle_device;
  // third/mame.ini would have given "mouse".
  EXPECT_EQ(ini.paddle_device, "keyboard");  // a place after the first ini found is never looked at
  EXPECT_EQ(ini.ctrlr_directory, "/usr/share/games/mame/ctrlr");
  // The value is stored as written. $HOME is replaced only when the folder is expanded, as the
  // ExpandFolder test shows.
  EXPECT_EQ(ini.cfg_directory, "$HOME/.mame/cfg");

  // An ini in MamePath wins and keeps the older reading: no defaults.
  f.Write("mame/mame.ini", "cfg_directory cfg\n");
  // Starts from empty settings so that values of the first reading, such as the "keyboard"
  // default, cannot be mistaken for results of the second.
  f.ctx.mameIni = MameIniSettings{};
  ReadMameINI(f.ctx);
  EXPECT_EQ(f.ctx.mameIni.joystick, 0);
  // This is the check that tells the two ways of reading apart: the search outside MamePath gave
  // "keyboard" for an unset paddle_device, while an ini in MamePath leaves it empty.
  EXPECT_EQ(f.ctx.mameIni.paddle_device, "");
  EXPECT_EQ(f.ctx.mameIni.mainIniFile, (f.folder.path() / "mame/mame.ini").string());
}

TEST(ReadMameINI, SaysOnceWhenMamePathOrEveryIniIsMissing) {
  struct Case {
    const char* mamePath;
    const char* expected;
  } cases[] = {
      // A user who never started MAME is told to.
      {"nowhere/", "does not exist; MAME's settings are not read from it. Start MAME once"},
      {"mame/", "no mame.ini found"},
  };
  for (const Case& c : cases) {
    GameFixture f;
    // Written in both cases so that the mame folder is there and only lacks an ini. The first case
    // then points MamePath at "nowhere/", which is not created, to get the other message.
    f.Write("mame/cfg/default.cfg", "");
    f.ctx.options.MamePath = c.mamePath;
    testing::internal::CaptureStderr();
    ReadMameINI(f.ctx);
    // The second call finds the same thing missing and must stay silent. Both calls fall within
    // one capture, so a repeated message would make the first and last position of the text
    // differ.
    ReadMameINI(f.ctx);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.expected), std::string::npos) << said;
    EXPECT_EQ(said.find(c.expected), said.rfind(c.expected)) << "said twice: " << said;
  }
}

TEST(ExpandFolder, FollowsTheLinuxConventionsOfMamesIni) {
  const char* home = std::getenv("HOME");
  // Ends the test early, because building an fs::path from a null pointer below would be undefined
  // behaviour.
  ASSERT_NE(home, nullptr);
  const fs::path base = "/opt/mame";
  struct Case {
    const char* text;
    fs::path expected;
  } cases[] = {
      {"cfg", base / "cfg"},
      {"/var/cfg", "/var/cfg"},
      {"~/.mame/cfg", fs::path(home) / ".mame/cfg"},
      {"$HOME/.mame/cfg", fs::path(home) / ".mame/cfg"},
      {"~", fs::path(home)},
      {"~other", base / "~other"},
  };
  // A single folder is returned without a check that it exists: "cfg" gives /opt/mame/cfg whether
  // or not it is there. A tilde counts as the home folder only when alone or followed by a slash,
  // so "~other" is an ordinary name below the base.
  for (const Case& c : cases) EXPECT_EQ(ExpandFolder(c.text, base), c.expected) << c.text;
  // A list names its first existing folder, or none.
  const fs::path here = fs::temp_directory_path();
  // Both the temporary folder and "/" exist, so the result also proves that the order of the list
  // decides.
  EXPECT_EQ(ExpandFolder("/nonexistent/a;" + here.string() + ";/", base), here);
  // Unlike a single name, a list in which nothing exists gives no result, so callers must test for
  // that before using the folder.
  EXPECT_FALSE(ExpandFolder("/nonexistent/a;/nonexistent/b", base));
}

// One port of a cfg or controller file, gathered and turned into codes.
std::string Codes(GameFixture& f, const std::string& body, const std::string& portCode, PortKind kind) {
  std::vector<std::string> lines;
  for (const std::string& line : Split("<input>\n" + body + "</input>", '\n')) {
    lines.push_back(Trim(ReplaceAll(line, "\t", "")));
  }
  // Position 1 is the line after "<input>", the first line of the section. The path stays empty
  // because no file on disk is involved.
  PositionedFile file{std::make_shared<const std::vector<std::string>>(std::move(lines)), 1, {}};
  // The suffix _EXT asks for the increment side of an analog input and does not occur in the file.
  // For P1_PADDLE_EXT the opening text keeps the suffix, so the side is still known, while the
  // code passed on is P1_PADDLE, the type the file really holds.
  const std::string code = ReplaceAll(portCode, "_EXT", "");
  std::optional<PortBlock> block = FindPort(file, "<port type=\"" + portCode + "\">", code, kind);
  // "not found" means that FindPort returned no block, which keeps it apart from a block whose
  // code list is empty.
  return block ? GetStdEntryCTRLR(f.ctx, *block) : "not found";
}

TEST(FindPort, GathersSequencesIntoCodeLists) {
  GameFixture f;
  // One port serves both sides. Asked as P1_PADDLE_EXT, the standard axis MOUSECODE_1_ANALOG_X
  // becomes MOUSECODE_1_RIGHT and the increment sequence adds KEYCODE_RIGHT; asked as P1_PADDLE,
  // the same lines give MOUSECODE_1_LEFT and KEYCODE_LEFT.
  const std::string paddle =
      "<port type=\"P1_PADDLE\">\n<newseq type=\"standard\">MOUSECODE_1_ANALOG_X</newseq>\n"
      "<newseq type=\"decrement\">KEYCODE_LEFT</newseq>\n<newseq "
      "type=\"increment\">KEYCODE_RIGHT</newseq>\n</port>\n";
  // For a Y axis the increment side is down and the decrement side is up, so the single standard
  // code gives JOYCODE_2_DOWN with _EXT and JOYCODE_2_UP without.
  const std::string stickY =
      "<port type=\"P1_AD_STICK_Y\">\n<newseq type=\"standard\">JOYCODE_2_ANALOG_Y</newseq>\n</port>\n";
  // The type must match as a whole and as the type attribute itself: P1_BUTTON10,
  // subtype="P1_BUTTON1" and a tag value that merely contains the text all fail for P1_BUTTON1. A
  // port closed by "/>" ends there and must not take over the sequences of the next port.
  struct Case {
    const char* name;
    std::string body;
    const char* port;
    // Decides which sequences count. With newseq, a port holding only a defseq is passed over and
    // the search goes on to the next port of the same type; with defseq, a port holding only a
    // newseq is not found. With controller, a line starting with "#" is left out.
    PortKind kind;
    // OR separates alternatives and becomes "|", while codes pressed together keep their blank, as
    // in "KEYCODE_LSHIFT KEYCODE_B". Newer names are brought to the older form, so
    // JOYCODE_2_HAT1UP is expected as JOYCODE_2_UP.
    const char* expected;
  } cases[] = {
      {"same line",
       "<port type=\"P1_BUTTON1\">\n<newseq type=\"standard\">KEYCODE_A OR "
       "JOYCODE_1_BUTTON1</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "KEYCODE_A|JOYCODE_1_BUTTON1"},
      {"next line",
       "<port type=\"P1_BUTTON1\">\n<newseq type=\"standard\">\n\tKEYCODE_A OR "
       "JOYCODE_1_BUTTON1\n</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "KEYCODE_A|JOYCODE_1_BUTTON1"},
      {"newseq after defseq",
       "<port type=\"P1_BUTTON1\">\n<defseq type=\"standard\">KEYCODE_B</defseq>\n<newseq "
       "type=\"standard\">KEYCODE_C</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "KEYCODE_C"},
      {"defseq asked, newseq there",
       "<port type=\"P1_BUTTON1\">\n<newseq type=\"standard\">KEYCODE_C</newseq>\n</port>\n", "P1_BUTTON1",
       PortKind::defseq, "not found"},
      {"other attribute first",
       "<port tag=\"IN0\" type=\"P1_BUTTON1\">\n<newseq type=\"standard\">KEYCODE_C</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "KEYCODE_C"},
      {"as MAME 0.251 writes it",
       "<port tag=\":IN1\" type=\"P1_BUTTON3\" mask=\"64\" defvalue=\"64\">\n\t<newseq type=\"standard\">\n"
       "\t\tKEYCODE_A OR JOYCODE_1_BUTTON3\n\t</newseq>\n</port>\n",
       "P1_BUTTON3", PortKind::newseq, "KEYCODE_A|JOYCODE_1_BUTTON3"},
      {"text over several lines",
       "<port tag=\":IN1\" type=\"P1_BUTTON3\">\n<newseq type=\"standard\">\nKEYCODE_A "
       "OR\nKEYCODE_B\n</newseq>\n"
       "</port>\n",
       "P1_BUTTON3", PortKind::newseq, "KEYCODE_A|KEYCODE_B"},
      {"type in another attribute's value only",
       "<port tag=\"type=&quot;P1_BUTTON1\" mask=\"1\">\n<newseq "
       "type=\"standard\">KEYCODE_C</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "not found"},
      {"an attribute whose name ends in type",
       "<port subtype=\"P1_BUTTON1\" type=\"P1_BUTTON2\">\n<newseq type=\"standard\">KEYCODE_C</newseq>\n"
       "</port>\n",
       "P1_BUTTON1", PortKind::newseq, "not found"},
      {"several tags, first with a newseq wins",
       "<port tag=\":IN0\" type=\"P1_BUTTON1\" mask=\"1\" defvalue=\"0\" value=\"1\" />\n"
       "<port tag=\":IN0\" type=\"P1_BUTTON1\" mask=\"2\">\n<newseq "
       "type=\"standard\">KEYCODE_D</newseq>\n</port>\n"
       "<port tag=\":IN2\" type=\"P1_BUTTON1\" mask=\"4\">\n<newseq "
       "type=\"standard\">KEYCODE_E</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "KEYCODE_D"},
      {"port without sequences, then another type",
       "<port tag=\":IN0\" type=\"P1_BUTTON1\" mask=\"1\" defvalue=\"0\" value=\"1\" />\n"
       "<port tag=\":IN0\" type=\"P1_BUTTON2\" mask=\"2\">\n<newseq "
       "type=\"standard\">KEYCODE_D</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "not found"},
      {"defseq only, then the same type with a newseq",
       "<port type=\"P1_BUTTON1\">\n<defseq type=\"standard\">KEYCODE_B</defseq>\n</port>\n"
       "<port tag=\":IN3\" type=\"P1_BUTTON1\">\n<newseq type=\"standard\">KEYCODE_F</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "KEYCODE_F"},
      {"today's code names",
       "<port tag=\":IN1\" type=\"P1_JOYSTICK_UP\">\n<newseq type=\"standard\">\nKEYCODE_UP OR "
       "JOYCODE_1_YAXIS_UP_SWITCH OR JOYCODE_2_HAT1UP OR MOUSECODE_1_BUTTON1 OR "
       "GUNCODE_1_BUTTON2\n</newseq>\n</port>\n",
       "P1_JOYSTICK_UP", PortKind::newseq,
       "KEYCODE_UP|JOYCODE_1_UP|JOYCODE_2_UP|MOUSECODE_1_BUTTON1|GUNCODE_1_BUTTON2"},
      {"negated codes left out",
       "<port type=\"UI_PAUSE\">\n<newseq type=\"standard\">KEYCODE_P NOT KEYCODE_LSHIFT NOT KEYCODE_RSHIFT "
       "OR "
       "KEYCODE_F5</newseq>\n</port>\n",
       "UI_PAUSE", PortKind::newseq, "KEYCODE_P|KEYCODE_F5"},
      {"today's axis names",
       "<port tag=\":P1\" type=\"P1_PADDLE\">\n<newseq type=\"standard\">\nJOYCODE_1_XAXIS OR "
       "MOUSECODE_1_XAXIS\n"
       "</newseq>\n</port>\n",
       "P1_PADDLE_EXT", PortKind::newseq, "JOYCODE_1_RIGHT|MOUSECODE_1_RIGHT"},
      {"longer code", "<port type=\"P1_BUTTON10\">\n<newseq type=\"standard\">KEYCODE_C</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "not found"},
      {"text after !",
       "<port type=\"P1_BUTTON1\">\n<newseq type=\"standard\">KEYCODE_A!x OR KEYCODE_LSHIFT "
       "KEYCODE_B</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::newseq, "KEYCODE_A|KEYCODE_LSHIFT KEYCODE_B"},
      {"axis, increment side", stickY, "P1_AD_STICK_Y_EXT", PortKind::newseq, "JOYCODE_2_DOWN"},
      {"axis, decrement side", stickY, "P1_AD_STICK_Y", PortKind::newseq, "JOYCODE_2_UP"},
      {"z axis",
       "<port type=\"P1_PEDAL\">\n<newseq type=\"standard\">JOYCODE_1_ANALOG_Z</newseq>\n</port>\n",
       "P1_PEDAL_EXT", PortKind::newseq, "JOYCODE_1_Z_DOWN"},
      {"increment side", paddle, "P1_PADDLE_EXT", PortKind::newseq, "MOUSECODE_1_RIGHT|KEYCODE_RIGHT"},
      {"decrement side", paddle, "P1_PADDLE", PortKind::newseq, "MOUSECODE_1_LEFT|KEYCODE_LEFT"},
      {"controller, comments",
       "<port type=\"P1_BUTTON1\">\n<newseq type=\"standard\">KEYCODE_Q</newseq>\n#<newseq "
       "type=\"increment\">KEYCODE_W</newseq>\n</port>\n",
       "P1_BUTTON1", PortKind::controller, "KEYCODE_Q"},
      {"controller, port naming its tag and mask",
       "<port tag=\":IN0\" type=\"P1_BUTTON1\" mask=\"1\">\n<newseq type=\"standard\">KEYCODE_Q</newseq>\n"
       "</port>\n",
       "P1_BUTTON1", PortKind::controller, "KEYCODE_Q"},
      {"no closing port", "<port type=\"P1_BUTTON1\">\n<newseq type=\"standard\">KEYCODE_Q</newseq>\n",
       "P1_BUTTON1", PortKind::newseq, "KEYCODE_Q"},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(f, c.body, c.port, c.kind), c.expected) << c.name;
}

TEST(FixKeyForStandard, TurnsOnlyTheSticksAxesOfJoysticksAndMiceIntoDirections) {
  Context ctx;
  struct Case {
    const char* sequence;
    // Plus means right on X and down on Y and Z; minus means left and up. Only the axis code
    // inside a sequence is replaced, so "OR KEYCODE_A" comes through unchanged.
    const char* plus;
    const char* minus;
  } cases[] = {
      {"JOYCODE_1_ANALOG_X", "JOYCODE_1_RIGHT", "JOYCODE_1_LEFT"},
      {"MOUSECODE_8_ANALOG_Y", "MOUSECODE_8_DOWN", "MOUSECODE_8_UP"},
      {"JOYCODE_2_ANALOG_Z OR KEYCODE_A", "JOYCODE_2_Z_DOWN OR KEYCODE_A", "JOYCODE_2_Z_UP OR KEYCODE_A"},
      // Other axes, other devices and players beyond 8 stay as they are.
      {"JOYCODE_1_X_ROTATION", "JOYCODE_1_X_ROTATION", "JOYCODE_1_X_ROTATION"},
      {"JOYCODE_1_SLIDER", "JOYCODE_1_SLIDER", "JOYCODE_1_SLIDER"},
      {"GUNCODE_1_ANALOG_X", "GUNCODE_1_ANALOG_X", "GUNCODE_1_ANALOG_X"},
      {"JOYCODE_9_ANALOG_X", "JOYCODE_9_ANALOG_X", "JOYCODE_9_ANALOG_X"},
  };
  for (const Case& c : cases) {
    // Each sequence goes through both functions, so one that must stay as it is has to come back
    // unchanged from either side.
    EXPECT_EQ(FixKeyForStandardPlus(ctx, c.sequence), c.plus) << c.sequence;
    EXPECT_EQ(FixKeyForStandardMinus(ctx, c.sequence), c.minus) << c.sequence;
  }
}

TEST(FindPlaceInCTRLR, ReadsOnlyTheFirstSectionOfASystem) {
  GameFixture f;
  f.Write("mame/ctrlr/pads.cfg",
          "<mameconfig version=\"10\">\n"
          "\t<system name=\"default\">\n\t\t<input>\n"
          "\t\t\t<port type=\"P1_BUTTON1\">\n\t\t\t\t<newseq "
          "type=\"standard\">KEYCODE_Q</newseq>\n\t\t\t</port>\n"
          "\t\t</input>\n\t</system>\n"
          "\t<system name=\"default\">\n\t\t<input>\n"
          "\t\t\t<port type=\"P1_BUTTON2\">\n\t\t\t\t<newseq "
          "type=\"standard\">KEYCODE_W</newseq>\n\t\t\t</port>\n"
          "\t\t</input>\n\t</system>\n</mameconfig>\n");
  f.ctx.mameIni.ctrlr_directory = "ctrlr";
  f.ctx.mameIni.ctrlr = "pads";
  // Positions the file anew for each code, so one search cannot influence the next. The two texts
  // for failure tell a missing system section from a missing port.
  auto find = [&](const std::string& code) {
    std::optional<PositionedFile> file = FindPlaceInCTRLR(f.ctx, "default");
    if (!file) return std::string("no system");
    std::optional<PortBlock> block =
        FindPort(*file, "<port type=\"" + code + "\">", code, PortKind::controller);
    return block ? GetStdEntryCTRLR(f.ctx, *block) : std::string("not found");
  };
  EXPECT_EQ(find("P1_BUTTON1"), "KEYCODE_Q");
  // P1_BUTTON2 stands only in the second "default" section. The search for a port ends with the
  // section it started in, and that is the first one of the name.
  EXPECT_EQ(find("P1_BUTTON2"), "not found");
  EXPECT_FALSE(FindPlaceInCTRLR(f.ctx, "sf2"));
  f.ctx.mameIni.ctrlr = "ctrlr";  // the key alone: a file that does not exist
  EXPECT_FALSE(FindPlaceInCTRLR(f.ctx, "default"));
}

// A controller file the user named but that is missing changes what MAME's
// buttons do, so it is said (once); the key alone names no file.
TEST(FindPlaceInCTRLR, SaysOnceWhenTheNamedControllerFileIsMissing) {
  // The word "ctrlr" is what ReadMameINI stores when the ini line has a key but no value, so it
  // must be treated as no file chosen and cause no message.
  const struct {
    const char* ctrlr;
    bool said;
  } cases[] = {{"hotrod", true}, {"ctrlr", false}};
  for (const auto& c : cases) {
    GameFixture f;
    f.ctx.mameIni.ctrlr_directory = "ctrlr";
    f.ctx.mameIni.ctrlr = c.ctrlr;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(FindPlaceInCTRLR(f.ctx, "default"));
    // Asks for a different system on purpose: the message belongs to the missing file, not to the
    // system, and must not come again.
    EXPECT_FALSE(FindPlaceInCTRLR(f.ctx, "sf2"));
    const std::string said = testing::internal::GetCapturedStderr();
    // ControllerFile is dereferenced only in the branch where a file was named. Comparing the
    // whole output, not searching in it, makes a second message or extra text fail too.
    const std::string expected = c.said ? "Cabrivo: the controller file " + ControllerFile(f.ctx)->string() +
                                              " (ctrlr hotrod in MAME's ini files) cannot be read; its "
                                              "controls are not shown\n"
                                        : "";
    EXPECT_EQ(said, expected) << c.ctrlr;
  }
}

TEST(FindPlaceInCFG, NeedsAFolderAFileAndAnInputSection) {
  GameFixture f;
  f.Write("mame/cfg/empty.cfg", "");
  // The "<input>" here follows "</system>", so it lies outside the system's section and must not
  // be taken for its input.
  f.Write("mame/cfg/noinput.cfg", "<mameconfig>\n<system name=\"x\">\n</system>\n<input>\n<port/>\n");
  // The file breaks off after the port line. That is enough, since only the start of the input
  // section has to be found.
  f.Write("mame/cfg/sf2.cfg",
          "<mameconfig>\n<system name=\"sf2\">\n\t<input>\n<port type=\"P1_BUTTON1\">\n");
  EXPECT_FALSE(FindPlaceInCFG(f.ctx, "sf2"));  // no cfg_directory yet
  f.ctx.mameIni.cfg_directory = "cfg";
  EXPECT_TRUE(FindPlaceInCFG(f.ctx, "SF2"));  // file names without regard to case
  EXPECT_FALSE(FindPlaceInCFG(f.ctx, "empty"));
  EXPECT_FALSE(FindPlaceInCFG(f.ctx, "noinput"));
  EXPECT_FALSE(FindPlaceInCFG(f.ctx, "missing"));
  // From mame/cfg this path leads back to the existing sf2.cfg, so the failure comes from the name
  // being refused.
  EXPECT_FALSE(FindPlaceInCFG(f.ctx, "../cfg/sf2"));
}

// Within a fill the folders and files are looked up once; a folder setting
// changed during the fill (a game's ini may set cfg_directory) and a file
// saved for the next fill are still seen.
TEST(FindPlaceInCFG, AFillFollowsAChangedFolderSettingAndTheNextFillAFileSaved) {
  GameFixture f;
  f.Write("mame/cfg/sf2.cfg", "<mameconfig>\n<system name=\"sf2\">\n<input>\n<port type=\"P1_BUTTON1\">\n");
  f.Write("mame/other/sf2.cfg",
          "<mameconfig>\n<system name=\"sf2\">\n<input>\n<port type=\"P1_BUTTON2\">\n");
  f.ctx.mameIni.cfg_directory = "cfg";
  // Gives the file's name together with its folder, since both folders hold an sf2.cfg and the
  // name alone would not show which one was used.
  const auto file = [&f](const std::string& name) {
    std::optional<PositionedFile> place = FindPlaceInCFG(f.ctx, name);
    return place ? place->path.filename().string() + " in " + place->path.parent_path().filename().string()
                 : "none";
  };
  {
    // What was looked up is remembered for as long as this object lives, so the braces mark the
    // extent of one fill.
    const FileChecksOfFill fill(f.ctx);
    EXPECT_EQ(file("sf2"), "sf2.cfg in cfg");
    // This failed lookup has to come before pacman.cfg is written: it makes the fill see the
    // folder without that file, which the check at the end of the block relies on.
    EXPECT_EQ(file("pacman"), "none");
    f.ctx.mameIni.cfg_directory = "other";
    EXPECT_EQ(file("sf2"), "sf2.cfg in other");
    f.ctx.options.MamePath = "elsewhere/";
    EXPECT_EQ(file("sf2"), "none") << "a changed option names another folder at once";
    f.ctx.options.MamePath = "mame/";
    // Both settings go back to the folder already looked up in this fill; with any other folder
    // the check for pacman would not test the remembered listing.
    f.ctx.mameIni.cfg_directory = "cfg";
    f.Write("mame/cfg/pacman.cfg", "<mameconfig>\n<system name=\"pacman\">\n<input>\n<port/>\n");
    EXPECT_EQ(file("pacman"), "none") << "one fill sees one version of the folder";
  }
  const FileChecksOfFill next(f.ctx);
  EXPECT_EQ(file("pacman"), "pacman.cfg in cfg") << "the next fill sees the file saved meanwhile";
  // Looks the file up before it is removed. Without this line the next fill would not yet know
  // sf2.cfg, and the last check would test a file that is simply gone.
  EXPECT_EQ(file("sf2"), "sf2.cfg in cfg");
  fs::remove(f.folder.path() / "mame/cfg/sf2.cfg");
  EXPECT_EQ(file("sf2"), "sf2.cfg in cfg") << "the file was looked at once in this fill";
}

// The shared folder lies beside the checkout, or beside the folder of work trees.
fs::path Mame0106Folder() {
  for (const fs::path& shared :
       {fs::path(CABRIVO_SHARED_DIR), fs::path(CABRIVO_SOURCE_DIR) / "../../shared"}) {
    if (fs::exists(shared / "mame-0.106/ctrlr")) return shared / "mame-0.106";
  }
  return fs::path(CABRIVO_SHARED_DIR) / "mame-0.106";
}

// The controller files that shipped with MAME 0.106.
TEST(RealControllerFiles, AreReadAsMameWroteThem) {
  const fs::path shared = Mame0106Folder();
  // The files are not part of the source tree, so a machine without them skips the test instead of
  // failing it.
  if (!fs::exists(shared / "ctrlr/hotrod.cfg")) GTEST_SKIP() << "MAME 0.106 files not found in " << shared;
  GameFixture f;
  f.ctx.options.MamePath = shared.string();
  f.ctx.mameIni.ctrlr_directory = "ctrlr";
  struct Case {
    const char* file;
    const char* system;
    const char* code;
    // A port set to NONE is found and says so, which differs from a port the file does not
    // mention.
    const char* expected;
  } cases[] = {
      {"hotrod", "default", "P1_JOYSTICK_UP", "KEYCODE_8_PAD"},
      {"hotrod", "default", "UI_CONFIGURE", "KEYCODE_TAB|KEYCODE_1 KEYCODE_3"},
      {"slikstik", "asteroid", "P1_JOYSTICK_LEFT", "KEYCODE_LEFT|JOYCODE_1_LEFT|KEYCODE_0"},
      {"slikstik", "neogeo", "P1_BUTTON5", "NONE"},
  };
  for (const Case& c : cases) {
    f.ctx.mameIni.ctrlr = c.file;
    std::optional<PositionedFile> file = FindPlaceInCTRLR(f.ctx, c.system);
    // An assertion rather than an expectation, because the file is dereferenced right after it;
    // the same holds for the block below.
    ASSERT_TRUE(file) << c.file << " " << c.system;
    std::optional<PortBlock> block =
        FindPort(*file, "<port type=\"" + std::string(c.code) + "\">", c.code, PortKind::controller);
    ASSERT_TRUE(block) << c.file << " " << c.code;
    EXPECT_EQ(GetStdEntryCTRLR(f.ctx, *block), c.expected) << c.file << " " << c.code;
  }
}

}  // namespace
}  // namespace cabrivo

namespace cabrivo {
namespace {

// A remap replaces a whole code wherever it stands, in combinations too, one
// remap after the other; a code that only starts like it stays.
// A game cfg entry counts only for a field of the machine: its tag must name
// a port, and an analog entry's mask an analog field of it. Digital masks and
// default values are not listed, so they are trusted; with no listing at all
// only an untagged entry is known to be ignored.
TEST(WhyMameSkipsGamePort, ChecksTheTagAndAnAnalogMaskAgainstTheListedPorts) {
  // :IN0 is listed without analog fields and :PADDLE0 with one, whose mask is 255. So mask 255 is
  // accepted on :PADDLE0 but refused on :IN0, and mask 15 is refused on :PADDLE0.
  MachinePorts pong{"pong", true, {{":IN0", {}}, {":PADDLE0", {"255"}}}};
  // The false says that the machine's ports are not listed. With it, tag :IN1 raises no objection,
  // although the same element is refused for the listed machine.
  const MachinePorts unknown{"pong", false, {}};
  struct Case {
    std::string element;
    bool analog;
    // A reference to one of the two objects above, which therefore have to outlive the table.
    const MachinePorts& ports;
    // An empty text means that no reason to skip the entry is known.
    std::string why;
  } cases[] = {
      {R"(<port tag=":IN0" type="COIN1" mask="1" defvalue="0">)", false, pong, ""},
      {R"(<port type="COIN1" tag=":IN0" mask="64" defvalue="64">)", false, pong, ""},
      {R"(<port tag=":IN1" type="COIN1" mask="1" defvalue="0">)", false, pong,
       "tag :IN1 names no port of pong"},
      {R"(<port type="COIN1">)", false, pong, "names no port (no tag)"},
      {R"(<port type="COIN1">)", false, unknown, "names no port (no tag)"},
      {R"(<port tag=":PADDLE0" type="P1_PADDLE" mask="255" defvalue="0">)", true, pong, ""},
      {R"(<port tag=":PADDLE0" type="P1_PADDLE" mask="15" defvalue="0">)", true, pong,
       "mask 15 is no analog field of :PADDLE0"},
      {R"(<port tag=":IN0" type="P1_PADDLE" mask="255" defvalue="0">)", true, pong,
       "mask 255 is no analog field of :IN0"},
      {R"(<port tag=":IN1" type="COIN1" mask="1" defvalue="0">)", false, unknown, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WhyMameSkipsGamePort(c.element, c.ports, c.analog), c.why) << c.element;
}

TEST(ApplyRemaps, ReplacesWholeCodesInEveryAlternative) {
  // The second remap takes up what the first one produced: KEYCODE_6 becomes KEYCODE_7 and then
  // KEYCODE_8. In the reverse order it would stop at KEYCODE_7, so the order of the list is part
  // of the result.
  const std::vector<CodeRemap> remaps = {{"KEYCODE_6", "KEYCODE_7"}, {"KEYCODE_7", "KEYCODE_8"}};
  struct Case {
    const char* codes;
    const char* expected;
  } cases[] = {
      {"KEYCODE_6|JOYCODE_1_BUTTON1", "KEYCODE_8|JOYCODE_1_BUTTON1"},
      {"KEYCODE_LSHIFT KEYCODE_6", "KEYCODE_LSHIFT KEYCODE_8"},
      {"KEYCODE_66|KEYCODE_A", "KEYCODE_66|KEYCODE_A"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyRemaps(c.codes, remaps), c.expected) << c.codes;
}

// The remaps of the positioned section only, in today's code names, a remap
// lacking either code left out.
TEST(ControllerRemaps, ReadsTheSectionsRemapsUpToItsEnd) {
  PositionedFile file{
      std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
          "<remap origcode=\"KEYCODE_6\" newcode=\"KEYCODE_7\" />", "<port type=\"P1_BUTTON1\">", "</port>",
          "<remap origcode=\"JOYCODE_1_YAXIS_UP_SWITCH\" newcode=\"KEYCODE_U\" />",
          "<remap origcode=\"KEYCODE_1\" />", "</input>",
          "<remap origcode=\"KEYCODE_2\" newcode=\"KEYCODE_3\" />"}),
      0,
      {}};
  const std::vector<CodeRemap> remaps = ControllerRemaps(file);
  // The size is asserted first because the lines below index into the vector.
  ASSERT_EQ(remaps.size(), 2U);
  EXPECT_EQ(remaps[0].from, "KEYCODE_6");
  EXPECT_EQ(remaps[0].to, "KEYCODE_7");
  // The name is converted from JOYCODE_1_YAXIS_UP_SWITCH to the form the code lists use.
  // ApplyRemaps compares whole codes, so an unconverted name would match nothing there.
  EXPECT_EQ(remaps[1].from, "JOYCODE_1_UP");
  EXPECT_EQ(remaps[1].to, "KEYCODE_U");
}

// A port that sets only the other side of an analog input leaves this side.
TEST(SetsAskedSide, StandardOrThisSidesSequence) {
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {
      {"<port type=\"P1_PADDLE_EXT\">\r\n<newseq type=\"decrement\">", false},
      {"<port type=\"P1_PADDLE_EXT\">\r\n<newseq type=\"increment\">", true},
      {"<port type=\"P1_PADDLE\">\r\n<newseq type=\"decrement\">", true},
      {"<port type=\"P1_PADDLE\">\r\n<newseq type=\"increment\">", false},
      {"<port type=\"P1_BUTTON1\">\r\n<newseq type=\"standard\">", true},
  };
  // The side asked for is read from the port's type: with _EXT it is the increment side, without
  // it the decrement side. A standard sequence counts for either, since both directions are
  // derived from it.
  for (const Case& c : cases) EXPECT_EQ(SetsAskedSide(PortBlock{c.text}), c.expected) << c.text;
}

}  // namespace
}  // namespace cabrivo
