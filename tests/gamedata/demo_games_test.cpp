// Every demo game resolved end to end against the demo installation's data
// files and emulator folder, onto an in-memory panel laid out like a two-player
// cabinet with a trackball, a spinner and a gun.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/text.h"
#include "gamedata/controls_database.h"
#include "gamedata/game_fixture.h"
#include "lights/light_files.h"
#include "viewer/fill.h"
#include "viewer/layout_file.h"

namespace cabrivo {
namespace {

using CaptionMap = std::map<std::string, std::string>;

// The position in this list is the label's index on the panel. Label 0 is where the walk writes
// "No Entry Found", label 1 shows the game name, and the arrows and warnings labels are found by
// counting back from the end, so new codes belong in between. Some codes are missing on purpose,
// such as KEYCODE_K, which lets a test see an unmapped control.
const std::vector<std::string> kCabinet = {
    "KEYCODE_ESC", "*Display Game Name",
    // player 1: stick and six buttons, keyboard and joystick
    "KEYCODE_UP", "KEYCODE_DOWN", "KEYCODE_LEFT", "KEYCODE_RIGHT", "KEYCODE_LCONTROL", "KEYCODE_LALT",
    "KEYCODE_SPACE", "KEYCODE_LSHIFT", "KEYCODE_Z", "KEYCODE_X", "JOYCODE_1_UP", "JOYCODE_1_BUTTON1",
    "JOYCODE_1_BUTTON4",
    // player 2
    "KEYCODE_R", "KEYCODE_F", "KEYCODE_D", "KEYCODE_G", "KEYCODE_A", "KEYCODE_S", "KEYCODE_Q", "KEYCODE_W",
    // players 3 and 4, first button
    "KEYCODE_RCONTROL", "KEYCODE_0_PAD",
    // second stick of a twin-stick game
    "KEYCODE_E", "KEYCODE_I",
    // start, coin, service
    "KEYCODE_1", "KEYCODE_5", "KEYCODE_9", "KEYCODE_0", "JOYCODE_1_SELECT",
    // trackball, spinner, gun, wheel and pedals as the mouse and joystick see them
    "MOUSECODE_1_LEFT", "MOUSECODE_1_UP", "GUNCODE_1_LEFT", "JOYCODE_1_Z_AXIS_-", "JOYCODE_1_DOWN",
    "*Display Directional Arrows 1", "*Display Warnings"};

// A demo game ready to resolve: the constructor sets up the labels, the lamps and the names to
// look up, and Resolve does the work. Options are left at the fixture's values, so a test can
// change them between the two steps.
struct DemoGame : test::GameFixture {
  explicit DemoGame(const std::string& rom, const std::string& parent = "", const std::string& driver = "") {
    // The built copy of the demo: the fill leaves the emulator's answer files
    // in its program folder, and the sources must stay as they are.
    ctx.programFolder = test::ProgramFolder();
    // Runs after the program folder has been switched to the demo's copy, so whatever is resolved
    // later reads the demo's data files and not the fixture's own folder.
    Labels(kCabinet);
    // Lamp numbers follow this order, starting at 1, and the expected requests below name lamps by
    // them: 1 is KEYCODE_LCONTROL and 5 is KEYCODE_9.
    Lamps({"KEYCODE_LCONTROL", "KEYCODE_LALT", "KEYCODE_SPACE", "KEYCODE_1", "KEYCODE_9"});
    ctx.run.rom = rom;
    ctx.run.clone = parent;
    ctx.run.driver = driver;
  }
  // The game resolved onto the labels, and the labels finished as the fill
  // finishes them.
  void Resolve() {
    // ParseCtrlr returns false when no entry is found. Finishing is then skipped, and the message
    // on label 0 is the final state of the panel.
    if (ParseCtrlr(ctx)) FinishLabels(ctx);
  }
  // Input code -> caption shown on the panel, for the bound labels.
  CaptionMap Shown() const {
    // A label without text is left out, so a caption that should not be there shows up as an extra
    // key and a lost one as a missing key. Labels whose code starts with * carry special texts and
    // are checked by index instead. The map holds one text for a code, so a code bound to two
    // labels would show just the later one.
    CaptionMap out;
    for (size_t i = 0; i < ctx.layout.labels.size(); ++i) {
      std::string text = Text(static_cast<int>(i));
      if (!text.empty() && !StartsWith(ctx.layout.labels[i].InputCode, "*"))
        out[ctx.layout.labels[i].InputCode] = text;
    }
    return out;
  }
};

using test::LampRequest;

// The indexes below are worked out from kCabinet and must stay after it: variables in one source
// file are initialized in the order they are defined, so an earlier place would read the list
// before it is filled.
const int kGameNameLabel = 1;
const int kArrowsLabel = static_cast<int>(kCabinet.size()) - 2;
const int kWarningsLabel = static_cast<int>(kCabinet.size()) - 1;

// What one rom must leave on the cabinet. The section is the entry that was used, which differs
// from the rom when the game is known through its parent or driver: "sf2" for sf2ce and "neogeo"
// for mslug. An empty arrows word means that the game shows no arrows.
struct Expected {
  const char* rom;
  const char* gameName;
  const char* section;
  const char* arrows;
  CaptionMap captions;
  // Compared as a list, so the order of the requests counts too: the service lamp 5 comes before
  // the buttons in mk, and the start lamp 4 does in 1942. An empty colour, as in gauntlet, is
  // still a request, and so is black, "0,0,0", which mk uses for its Block button.
  std::vector<LampRequest> lamps;  // lamps 1..5: LCONTROL, LALT, SPACE, 1, 9
};

// Shared by sf2 and sf2ce, because both resolve to the same entry. One control can fill several
// labels: Jab Punch of player 1 appears on KEYCODE_LCONTROL and on JOYCODE_1_BUTTON1. Player 2
// ends at Short Kick on KEYCODE_W because the cabinet has four button labels for that player.
const CaptionMap kStreetFighter = {{"JOYCODE_1_BUTTON1", "Jab Punch"},
                                   {"JOYCODE_1_BUTTON4", "Short Kick"},
                                   {"JOYCODE_1_DOWN", "Crouch"},
                                   {"JOYCODE_1_UP", "Jump"},
                                   {"KEYCODE_A", "Jab Punch"},
                                   {"KEYCODE_D", "Walk Left"},
                                   {"KEYCODE_DOWN", "Crouch"},
                                   {"KEYCODE_F", "Crouch"},
                                   {"KEYCODE_G", "Walk Right"},
                                   {"KEYCODE_LALT", "Strong Punch"},
                                   {"KEYCODE_LCONTROL", "Jab Punch"},
                                   {"KEYCODE_LEFT", "Walk Left"},
                                   {"KEYCODE_LSHIFT", "Short Kick"},
                                   {"KEYCODE_Q", "Fierce Punch"},
                                   {"KEYCODE_R", "Jump"},
                                   {"KEYCODE_RIGHT", "Walk Right"},
                                   {"KEYCODE_S", "Strong Punch"},
                                   {"KEYCODE_SPACE", "Fierce Punch"},
                                   {"KEYCODE_UP", "Jump"},
                                   {"KEYCODE_W", "Short Kick"},
                                   {"KEYCODE_X", "Roundhouse Kick"},
                                   {"KEYCODE_Z", "Forward Kick"}};

// sf2ce is known only through its parent; mslug only through its driver.
TEST(DemoGames, ResolveOntoTheCabinet) {
  // Guards the counting from the end of kCabinet. If a label is added after the arrows label, the
  // test stops here instead of failing for every game with a puzzling text.
  ASSERT_EQ(kCabinet[kArrowsLabel], "*Display Directional Arrows 1");
  // The games differ in which devices they reach. Centipede's Up is shown on a key, a joystick and
  // the mouse, and Out Run's pedals land on joystick codes. Pac-Man has no joystick captions at
  // all, since its own cfg takes the joystick away. Robotron asks for no lamps, because none of
  // the keys it uses has one on this cabinet. Galaga keeps its "N/A" caption and the lamp under it
  // as long as NoJunk is off.
  const Expected games[] = {
      {"sf2",
       "Street Fighter II: The World Warrior",
       "sf2",
       "8way",
       kStreetFighter,
       {{1, 1, "255,0,0"}, {2, 1, "255,0,0"}, {3, 1, "255,0,0"}}},
      {"sf2ce",
       "Street Fighter II: The World Warrior",
       "sf2",
       "8way",
       kStreetFighter,
       {{1, 1, "255,0,0"}, {2, 1, "255,0,0"}, {3, 1, "255,0,0"}}},
      {"pacman",
       "Pac-Man",
       "pacman",
       "4way",
       {{"KEYCODE_DOWN", "Down"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_UP", "Up"}},
       {}},
      {"bublbobl",
       "Bubble Bobble",
       "bublbobl",
       "2way",
       {{"JOYCODE_1_BUTTON1", "Blow Bubble"},
        {"KEYCODE_A", "Blow Bubble"},
        {"KEYCODE_D", "Left"},
        {"KEYCODE_G", "Right"},
        {"KEYCODE_LALT", "Jump"},
        {"KEYCODE_LCONTROL", "Blow Bubble"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_S", "Jump"}},
       {{1, 1, "0,255,0"}, {2, 1, "0,0,255"}}},
      {"tmnt",
       "Teenage Mutant Ninja Turtles",
       "tmnt",
       "8way",
       {{"JOYCODE_1_BUTTON1", "Attack"},
        {"JOYCODE_1_DOWN", "Down"},
        {"JOYCODE_1_UP", "Up"},
        {"KEYCODE_0_PAD", "Attack"},
        {"KEYCODE_A", "Attack"},
        {"KEYCODE_D", "Left"},
        {"KEYCODE_DOWN", "Down"},
        {"KEYCODE_F", "Down"},
        {"KEYCODE_G", "Right"},
        {"KEYCODE_I", "Up"},
        {"KEYCODE_LALT", "Jump"},
        {"KEYCODE_LCONTROL", "Attack"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_R", "Up"},
        {"KEYCODE_RCONTROL", "Attack"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_S", "Jump"},
        {"KEYCODE_UP", "Up"}},
       {{1, 1, "255,128,0"}, {2, 1, "0,255,0"}}},
      {"gauntlet",
       "Gauntlet",
       "gauntlet",
       "8way",
       {{"JOYCODE_1_BUTTON1", "Fire"},
        {"JOYCODE_1_DOWN", "Down"},
        {"JOYCODE_1_UP", "Up"},
        {"KEYCODE_0_PAD", "Fire"},
        {"KEYCODE_A", "Fire"},
        {"KEYCODE_D", "Left"},
        {"KEYCODE_DOWN", "Down"},
        {"KEYCODE_F", "Down"},
        {"KEYCODE_G", "Right"},
        {"KEYCODE_I", "Up"},
        {"KEYCODE_LALT", "Magic"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_R", "Up"},
        {"KEYCODE_RCONTROL", "Fire"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_S", "Magic"},
        {"KEYCODE_UP", "Up"}},
       {{1, 1, ""}, {2, 1, ""}}},
      {"centiped",
       "Centipede",
       "centiped",
       "",
       {{"JOYCODE_1_BUTTON1", "Fire"},
        {"JOYCODE_1_DOWN", "Down"},
        {"JOYCODE_1_UP", "Up"},
        {"KEYCODE_DOWN", "Down"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_UP", "Up"},
        {"MOUSECODE_1_LEFT", "Left"},
        {"MOUSECODE_1_UP", "Up"}},
       {{1, 1, "255,255,0"}}},
      {"tempest",
       "Tempest",
       "tempest",
       "",
       {{"JOYCODE_1_BUTTON1", "Fire"},
        {"KEYCODE_LALT", "Superzapper"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Spin Left"},
        {"KEYCODE_RIGHT", "Spin Right"},
        {"MOUSECODE_1_LEFT", "Spin Left"}},
       {{1, 1, "255,255,0"}, {2, 1, "255,0,0"}}},
      {"arkanoid",
       "Arkanoid",
       "arkanoid",
       "",
       {{"JOYCODE_1_BUTTON1", "Fire"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Vaus Left"},
        {"KEYCODE_RIGHT", "Vaus Right"},
        {"MOUSECODE_1_LEFT", "Vaus Left"}},
       {{1, 1, "255,0,0"}}},
      {"lethalen",
       "Lethal Enforcers",
       "lethalen",
       "",
       {{"GUNCODE_1_LEFT", "Aim Left"},
        {"JOYCODE_1_BUTTON1", "Trigger"},
        {"JOYCODE_1_DOWN", "Aim Down"},
        {"JOYCODE_1_UP", "Aim Up"},
        {"KEYCODE_A", "Trigger"},
        {"KEYCODE_D", "Aim Left"},
        {"KEYCODE_DOWN", "Aim Down"},
        {"KEYCODE_F", "Aim Down"},
        {"KEYCODE_G", "Aim Right"},
        {"KEYCODE_LCONTROL", "Trigger"},
        {"KEYCODE_LEFT", "Aim Left"},
        {"KEYCODE_R", "Aim Up"},
        {"KEYCODE_RIGHT", "Aim Right"},
        {"KEYCODE_UP", "Aim Up"},
        {"MOUSECODE_1_LEFT", "Aim Left"},
        {"MOUSECODE_1_UP", "Aim Up"}},
       {{1, 1, "255,0,0"}}},
      {"outrun",
       "Out Run",
       "outrun",
       "",
       {{"JOYCODE_1_BUTTON1", "Gear Shift"},
        {"JOYCODE_1_UP", "Brake"},
        {"JOYCODE_1_Z_AXIS_-", "Accelerate"},
        {"KEYCODE_LCONTROL", "Gear Shift"},
        {"KEYCODE_LEFT", "Steer Left"},
        {"KEYCODE_RIGHT", "Steer Right"},
        {"MOUSECODE_1_LEFT", "Steer Left"}},
       {{1, 1, "255,255,255"}}},
      {"mk",
       "Mortal Kombat",
       "mk",
       "8way",
       {{"JOYCODE_1_BUTTON1", "High Punch"},
        {"JOYCODE_1_BUTTON4", "Low Punch"},
        {"JOYCODE_1_DOWN", "Duck"},
        {"JOYCODE_1_UP", "Jump"},
        {"KEYCODE_0", "Slam Tilt"},
        {"KEYCODE_9", "Service Credit"},
        {"KEYCODE_A", "High Punch"},
        {"KEYCODE_D", "Left"},
        {"KEYCODE_DOWN", "Duck"},
        {"KEYCODE_F", "Duck"},
        {"KEYCODE_G", "Right"},
        {"KEYCODE_LALT", "Block"},
        {"KEYCODE_LCONTROL", "High Punch"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_LSHIFT", "Low Punch"},
        {"KEYCODE_Q", "High Kick"},
        {"KEYCODE_R", "Jump"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_S", "Block"},
        {"KEYCODE_SPACE", "High Kick"},
        {"KEYCODE_UP", "Jump"},
        {"KEYCODE_W", "Low Punch"},
        {"KEYCODE_Z", "Low Kick"}},
       {{5, 1, "255,255,255"}, {1, 1, "255,0,0"}, {2, 1, "0,0,0"}, {3, 1, "0,0,255"}}},
      {"galaga",
       "Galaga",
       "galaga",
       "2way",
       {{"JOYCODE_1_BUTTON1", "Fire"},
        {"KEYCODE_LALT", "N/A"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"}},
       {{1, 1, "255,0,0"}, {2, 1, "255,0,0"}}},
      {"robotron",
       "Robotron: 2084",
       "robotron",
       "8way",
       {{"JOYCODE_1_BUTTON1", "Fire Left"},
        {"JOYCODE_1_BUTTON4", "Fire Right"},
        {"JOYCODE_1_DOWN", "Move Down"},
        {"JOYCODE_1_UP", "Move Up"},
        {"KEYCODE_D", "Move Down"},
        {"KEYCODE_E", "Move Up"},
        {"KEYCODE_F", "Move Right"},
        {"KEYCODE_I", "Fire Up"},
        {"KEYCODE_S", "Move Left"}},
       {}},
      {"asteroid",
       "Asteroids",
       "asteroid",
       "2way",
       {{"JOYCODE_1_BUTTON1", "Fire"},
        {"JOYCODE_1_BUTTON4", "Hyperspace"},
        {"KEYCODE_LALT", "Thrust"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Rotate Left"},
        {"KEYCODE_LSHIFT", "Hyperspace"},
        {"KEYCODE_RIGHT", "Rotate Right"}},
       {{1, 1, "255,0,0"}, {2, 1, "0,255,0"}}},
      {"1942",
       "1942",
       "1942",
       "8way",
       {{"JOYCODE_1_BUTTON1", "Fire"},
        {"JOYCODE_1_DOWN", "Down"},
        {"JOYCODE_1_UP", "Up"},
        {"KEYCODE_1", "1 Player"},
        {"KEYCODE_DOWN", "Down"},
        {"KEYCODE_LALT", "Loop"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_UP", "Up"}},
       {{4, 1, "255,255,255"}, {1, 1, "255,0,0"}, {2, 1, "0,0,255"}}},
      {"dkong",
       "Donkey Kong",
       "dkong",
       "4way",
       {{"JOYCODE_1_BUTTON1", "Jump"},
        {"JOYCODE_1_DOWN", "Climb Down"},
        {"JOYCODE_1_UP", "Climb Up"},
        {"KEYCODE_DOWN", "Climb Down"},
        {"KEYCODE_LCONTROL", "Jump"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_UP", "Climb Up"}},
       {{1, 1, "255,0,0"}}},
      {"mslug",
       "Neo-Geo MVS",
       "neogeo",
       "8way",
       {{"JOYCODE_1_BUTTON1", "A"}, {"JOYCODE_1_BUTTON4", "D"}, {"JOYCODE_1_DOWN", "Down"},
        {"JOYCODE_1_UP", "Up"},     {"KEYCODE_A", "A"},         {"KEYCODE_D", "Left"},
        {"KEYCODE_DOWN", "Down"},   {"KEYCODE_F", "Down"},      {"KEYCODE_G", "Right"},
        {"KEYCODE_LALT", "B"},      {"KEYCODE_LCONTROL", "A"},  {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_LSHIFT", "D"},    {"KEYCODE_Q", "C"},         {"KEYCODE_R", "Up"},
        {"KEYCODE_RIGHT", "Right"}, {"KEYCODE_S", "B"},         {"KEYCODE_SPACE", "C"},
        {"KEYCODE_UP", "Up"},       {"KEYCODE_W", "D"}},
       {{1, 1, "255,0,0"}, {2, 1, "255,255,0"}, {3, 1, "0,255,0"}}},
  };
  for (const Expected& game : games) {
    // A std::string is needed for the comparisons on the next line; comparing the const char* with
    // a literal would compare addresses.
    const std::string rom = game.rom;
    // Parent and driver are given just to the two games that need them. The others have to be
    // found by their own name.
    DemoGame g(rom, rom == "sf2ce" ? "sf2" : "", rom == "mslug" ? "neogeo" : "");
    g.Resolve();
    EXPECT_EQ(g.Text(kGameNameLabel), game.gameName) << rom;
    EXPECT_EQ(g.ctx.game.Section, game.section) << rom;
    EXPECT_EQ(g.Shown(), game.captions) << rom;
    EXPECT_EQ(g.lamps.requests, game.lamps) << rom;
    // The word stays in the label's text even though a picture is shown for it, so word and
    // picture can both be checked.
    EXPECT_EQ(g.Text(kArrowsLabel), game.arrows) << rom;
    // The arrow pictures of the demo replace the arrow words.
    const std::string picture = std::string(game.arrows).empty() ? "" : std::string(game.arrows) + ".gif";
    // The picture is named after the word, so "8way" expects 8way.gif. Games with an empty word,
    // such as centiped, expect no picture.
    EXPECT_EQ(g.Picture(kArrowsLabel), picture) << rom;
    // The label ends up hidden in both cases, with a picture and without one.
    EXPECT_FALSE(g.panel.labels[kArrowsLabel].visible) << rom;
  }
}

TEST(DemoGames, UnmappedControlsAreListedOnTheWarningsLabel) {
  DemoGame g("robotron");
  g.Resolve();
  // Fire Down is on KEYCODE_K and JOYCODE_1_BUTTON3, and the cabinet has neither. One label is
  // enough to keep a control off the list: Fire Right is shown on JOYCODE_1_BUTTON4 alone and is
  // not reported. The codes of a listed control are joined with |.
  EXPECT_EQ(g.Text(kWarningsLabel),
            "Warning!  The Following controls aren't Mapped:\r\nFire Down=KEYCODE_K|JOYCODE_1_BUTTON3");
}

TEST(DemoGames, JunkCaptionsGoAndTheirLampsStayDark) {
  DemoGame g("galaga");
  // Has to be set before Resolve. With it on, the "N/A" caption that the table above expects on
  // KEYCODE_LALT is treated as junk.
  g.ctx.options.NoJunk = true;
  g.Resolve();
  EXPECT_EQ(g.Shown().count("KEYCODE_LALT"), 0u);
  // Lamp 2 sits on KEYCODE_LALT and is requested when junk is kept. Here the request has to
  // disappear along with the caption, leaving lamp 1 for Fire.
  EXPECT_EQ(g.lamps.requests, (std::vector<LampRequest>{{1, 1, "255,0,0"}}));
}

TEST(DemoGames, SmartIgnoreKeepsJoystickLabelsOnly) {
  DemoGame g("sf2");
  // A key's label is dropped when the same control also has a joystick label on the panel. Button
  // 1 has both KEYCODE_LCONTROL and JOYCODE_1_BUTTON1, so the key's label goes and the joystick's
  // stays.
  g.ctx.options.SmartIgnore = true;
  g.Resolve();
  const CaptionMap shown = g.Shown();
  EXPECT_EQ(shown.count("KEYCODE_LCONTROL"), 0u);
  // at() throws if the code is missing, so a lost caption fails the test instead of being compared
  // as an empty string.
  EXPECT_EQ(shown.at("JOYCODE_1_BUTTON1"), "Jab Punch");
  EXPECT_EQ(shown.at("KEYCODE_LALT"), "Strong Punch");  // no joystick label for button 2
  // The lamps are bound to keys only, so they stay lit.
  EXPECT_EQ(g.lamps.requests,
            (std::vector<LampRequest>{{1, 1, "255,0,0"}, {2, 1, "255,0,0"}, {3, 1, "255,0,0"}}));
}

TEST(DemoGames, AGameLayoutWithIgnoreCtrlrSkipsTheEmulatorsFiles) {
  DemoGame g("pacman");
  // The option is paired with a layout name equal to the rom, which makes the layout the game's
  // own. Both are set before Resolve so that the choice of emulator files can depend on them.
  g.ctx.options.IgnoreCtrlr = true;
  g.ctx.run.lofName = "pacman";
  g.Resolve();
  EXPECT_EQ(g.Shown().at("JOYCODE_1_UP"), "Up");  // the game's cfg had taken the joystick away
}

TEST(DemoGames, AnUnknownGameSaysSo) {
  DemoGame g("nosuchgame");
  g.Resolve();
  // Label 0 is the KEYCODE_ESC label of the cabinet. Its code does not start with *, so Shown
  // reports the message under that key as well.
  EXPECT_EQ(g.Text(0), "No Entry Found");
  // Finishing is skipped for an unknown game, and the walk itself leaves no name either.
  EXPECT_EQ(g.Text(kGameNameLabel), "");
  EXPECT_EQ(g.Shown(), (CaptionMap{{"KEYCODE_ESC", "No Entry Found"}}));
}

// The demo installation's own layouts and its default light file.
struct DemoPanel : DemoGame {
  // The base constructor runs first and points the context at the demo's program folder, which the
  // layout and light files are then looked up through. The layout read here replaces the
  // cabinet's, so indexes such as kGameNameLabel no longer apply, and tests on this panel look at
  // captions by code.
  DemoPanel(const std::string& rom, const std::string& layout) : DemoGame(rom) {
    ctx.layout = ReadLayoutFile(ctx, LayoutFilePath(ctx, layout));
    // From here on lamp numbers are those of the light file, not the five of the cabinet, so the
    // same game expects different requests in the two tables.
    LoadLights(ctx, "Default", LoadTarget::kViewer);
  }
};

// What one rom must leave on one of the demo's own panels. Names, sections and arrows are already
// covered on the cabinet, so only captions and lamps are compared here.
struct OnLayout {
  const char* rom;
  const char* layout;  // the default layout the game's player count calls for
  CaptionMap captions;
  // Lamp n belongs to player 1's button n and lamp n + 6 to player 2's. Five-button mk therefore
  // uses 1 to 5 and 7 to 11 and leaves out 6 and 12. In tmnt players 3 and 4 have captions but no
  // lamps.
  std::vector<LampRequest> lamps;  // Default.clf: lamps 1..6 and 7..12 on the joystick buttons
};

TEST(DemoLayouts, ResolveOntoTheDemoPanels) {
  // Captions and lamps are independent of each other. Robotron shows no caption on this panel but
  // still requests four lamps without a colour, in the order 2, 3, 1, 4, which is the order its
  // controls are reached and not the lamps' order. In 1942 the start lamps 13 and 14 come first,
  // and 14 has neither a colour nor a caption.
  const OnLayout games[] = {
      {"sf2",
       "2PlayerDefault",
       {{"JOYCODE_2_BUTTON5", "Forward Kick"},
        {"JOYCODE_2_BUTTON6", "Roundhouse Kick"},
        {"KEYCODE_A", "Jab Punch"},
        {"KEYCODE_D", "Walk Left"},
        {"KEYCODE_DOWN", "Crouch"},
        {"KEYCODE_F", "Crouch"},
        {"KEYCODE_G", "Walk Right"},
        {"KEYCODE_LALT", "Strong Punch"},
        {"KEYCODE_LCONTROL", "Jab Punch"},
        {"KEYCODE_LEFT", "Walk Left"},
        {"KEYCODE_LSHIFT", "Short Kick"},
        {"KEYCODE_Q", "Fierce Punch"},
        {"KEYCODE_R", "Jump"},
        {"KEYCODE_RIGHT", "Walk Right"},
        {"KEYCODE_S", "Strong Punch"},
        {"KEYCODE_SPACE", "Fierce Punch"},
        {"KEYCODE_UP", "Jump"},
        {"KEYCODE_W", "Short Kick"},
        {"KEYCODE_X", "Roundhouse Kick"},
        {"KEYCODE_Z", "Forward Kick"}},
       {{1, 1, "255,0,0"},
        {2, 1, "255,0,0"},
        {3, 1, "255,0,0"},
        {4, 1, "0,0,255"},
        {5, 1, "0,0,255"},
        {6, 1, "0,0,255"},
        {7, 1, "255,0,0"},
        {8, 1, "255,0,0"},
        {9, 1, "255,0,0"},
        {10, 1, "0,0,255"},
        {11, 1, "0,0,255"},
        {12, 1, "0,0,255"}}},
      {"pacman",
       "1PlayerDefault",
       {{"KEYCODE_DOWN", "Down"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_UP", "Up"}},
       {}},
      {"bublbobl",
       "MirroredDefault",
       {{"KEYCODE_A", "Blow Bubble"},
        {"KEYCODE_D", "Left"},
        {"KEYCODE_G", "Right"},
        {"KEYCODE_LALT", "Jump"},
        {"KEYCODE_LCONTROL", "Blow Bubble"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_S", "Jump"}},
       {{1, 1, "0,255,0"}, {2, 1, "0,0,255"}, {7, 1, "0,255,0"}, {8, 1, "0,0,255"}}},
      {"tmnt",
       "4PlayerDefault",
       {{"KEYCODE_0_PAD", "Attack"}, {"KEYCODE_2_PAD", "Down"},      {"KEYCODE_4_PAD", "Left"},
        {"KEYCODE_6_PAD", "Right"},  {"KEYCODE_8_PAD", "Up"},        {"KEYCODE_A", "Attack"},
        {"KEYCODE_D", "Left"},       {"KEYCODE_DEL_PAD", "Jump"},    {"KEYCODE_DOWN", "Down"},
        {"KEYCODE_F", "Down"},       {"KEYCODE_G", "Right"},         {"KEYCODE_I", "Up"},
        {"KEYCODE_J", "Left"},       {"KEYCODE_K", "Down"},          {"KEYCODE_L", "Right"},
        {"KEYCODE_LALT", "Jump"},    {"KEYCODE_LCONTROL", "Attack"}, {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_R", "Up"},         {"KEYCODE_RCONTROL", "Attack"}, {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_RSHIFT", "Jump"},  {"KEYCODE_S", "Jump"},          {"KEYCODE_UP", "Up"}},
       {{1, 1, "255,128,0"}, {2, 1, "0,255,0"}, {7, 1, "255,128,0"}, {8, 1, "0,255,0"}}},
      {"gauntlet",
       "4PlayerDefault",
       {{"KEYCODE_0_PAD", "Fire"},   {"KEYCODE_2_PAD", "Down"},    {"KEYCODE_4_PAD", "Left"},
        {"KEYCODE_6_PAD", "Right"},  {"KEYCODE_8_PAD", "Up"},      {"KEYCODE_A", "Fire"},
        {"KEYCODE_D", "Left"},       {"KEYCODE_DEL_PAD", "Magic"}, {"KEYCODE_DOWN", "Down"},
        {"KEYCODE_F", "Down"},       {"KEYCODE_G", "Right"},       {"KEYCODE_I", "Up"},
        {"KEYCODE_J", "Left"},       {"KEYCODE_K", "Down"},        {"KEYCODE_L", "Right"},
        {"KEYCODE_LALT", "Magic"},   {"KEYCODE_LCONTROL", "Fire"}, {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_R", "Up"},         {"KEYCODE_RCONTROL", "Fire"}, {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_RSHIFT", "Magic"}, {"KEYCODE_S", "Magic"},       {"KEYCODE_UP", "Up"}},
       {{1, 1, ""}, {2, 1, ""}, {7, 1, ""}, {8, 1, ""}}},
      {"centiped",
       "1PlayerDefault",
       {{"KEYCODE_DOWN", "Down"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_UP", "Up"}},
       {{1, 1, "255,255,0"}}},
      {"tempest",
       "1PlayerDefault",
       {{"KEYCODE_LALT", "Superzapper"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Spin Left"},
        {"KEYCODE_RIGHT", "Spin Right"}},
       {{1, 1, "255,255,0"}, {2, 1, "255,0,0"}}},
      {"arkanoid",
       "1PlayerDefault",
       {{"KEYCODE_LCONTROL", "Fire"}, {"KEYCODE_LEFT", "Vaus Left"}, {"KEYCODE_RIGHT", "Vaus Right"}},
       {{1, 1, "255,0,0"}}},
      {"lethalen",
       "MirroredDefault",
       {{"KEYCODE_A", "Trigger"},
        {"KEYCODE_D", "Aim Left"},
        {"KEYCODE_DOWN", "Aim Down"},
        {"KEYCODE_F", "Aim Down"},
        {"KEYCODE_G", "Aim Right"},
        {"KEYCODE_LCONTROL", "Trigger"},
        {"KEYCODE_LEFT", "Aim Left"},
        {"KEYCODE_R", "Aim Up"},
        {"KEYCODE_RIGHT", "Aim Right"},
        {"KEYCODE_UP", "Aim Up"}},
       {{1, 1, "255,0,0"}, {7, 1, "255,0,0"}}},
      {"outrun",
       "1PlayerDefault",
       {{"KEYCODE_LCONTROL", "Gear Shift"},
        {"KEYCODE_LEFT", "Steer Left"},
        {"KEYCODE_RIGHT", "Steer Right"}},
       {{1, 1, "255,255,255"}}},
      {"mk",
       "MirroredDefault",
       {{"JOYCODE_2_BUTTON5", "Low Kick"},
        {"KEYCODE_A", "High Punch"},
        {"KEYCODE_D", "Left"},
        {"KEYCODE_DOWN", "Duck"},
        {"KEYCODE_F", "Duck"},
        {"KEYCODE_G", "Right"},
        {"KEYCODE_LALT", "Block"},
        {"KEYCODE_LCONTROL", "High Punch"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_LSHIFT", "Low Punch"},
        {"KEYCODE_Q", "High Kick"},
        {"KEYCODE_R", "Jump"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_S", "Block"},
        {"KEYCODE_SPACE", "High Kick"},
        {"KEYCODE_UP", "Jump"},
        {"KEYCODE_W", "Low Punch"},
        {"KEYCODE_Z", "Low Kick"}},
       {{1, 1, "255,0,0"},
        {2, 1, "0,0,0"},
        {3, 1, "0,0,255"},
        {4, 1, "255,0,0"},
        {5, 1, "0,0,255"},
        {7, 1, "255,0,0"},
        {8, 1, "0,0,0"},
        {9, 1, "0,0,255"},
        {10, 1, "255,0,0"},
        {11, 1, "0,0,255"}}},
      {"galaga",
       "1PlayerDefault",
       {{"KEYCODE_LALT", "N/A"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"}},
       {{1, 1, "255,0,0"}, {2, 1, "255,0,0"}}},
      {"robotron", "1PlayerDefault", {}, {{2, 1, ""}, {3, 1, ""}, {1, 1, ""}, {4, 1, ""}}},
      {"asteroid",
       "1PlayerDefault",
       {{"KEYCODE_LALT", "Thrust"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Rotate Left"},
        {"KEYCODE_LSHIFT", "Hyperspace"},
        {"KEYCODE_RIGHT", "Rotate Right"}},
       {{1, 1, "255,0,0"}, {2, 1, "0,255,0"}, {4, 1, "0,0,255"}}},
      {"1942",
       "1PlayerDefault",
       {{"KEYCODE_1", "1 Player"},
        {"KEYCODE_DOWN", "Down"},
        {"KEYCODE_LALT", "Loop"},
        {"KEYCODE_LCONTROL", "Fire"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_UP", "Up"}},
       {{13, 1, "255,255,255"}, {14, 1, ""}, {1, 1, "255,0,0"}, {2, 1, "0,0,255"}}},
      {"dkong",
       "1PlayerDefault",
       {{"KEYCODE_DOWN", "Climb Down"},
        {"KEYCODE_LCONTROL", "Jump"},
        {"KEYCODE_LEFT", "Left"},
        {"KEYCODE_RIGHT", "Right"},
        {"KEYCODE_UP", "Climb Up"}},
       {{1, 1, "255,0,0"}}},
  };
  for (const OnLayout& game : games) {
    // A new panel for each game, with layout and lights read again, so captions and lamp requests
    // of one game cannot carry over into the next.
    DemoPanel g(game.rom, game.layout);
    g.Resolve();
    EXPECT_EQ(g.Shown(), game.captions) << game.rom;
    // The order matters here as well, so a change in the order of the walk fails this check even
    // when the same lamps are lit in the same colours.
    EXPECT_EQ(g.lamps.requests, game.lamps) << game.rom;
  }
}

}  // namespace
}  // namespace cabrivo
