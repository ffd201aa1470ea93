/*
 * Tests how a control's caption and colour reach the layout. SetCaption writes the text on the
 * labels bound to a code list separated by "|", SetColor requests the lamps of such a list, and
 * GetThisLabel drives both from ini files. The fixture shows captions by input code and records
 * lamp requests in the order they were made. A control that finds no label ends up in the unmapped
 * list, which the tests read as well.
 */
#include "gamedata/caption_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "gamedata/caption_resolution.h"
#include "gamedata/game_fixture.h"

namespace cabrivo {
namespace {

using test::GameFixture;
using test::LampRequest;
using Captions = std::map<std::string, std::string>;

TEST(SetCaption, PutsTheCaptionOnEveryBoundLabel) {
  struct Case {
    const char* name;
    // When on, keyboard codes are ignored if the list also holds a joystick code. A list of
    // keyboard codes alone is kept, or its control would show nowhere.
    bool smartIgnore;
    std::string codes;
    Captions expected;
  } cases[] = {
      {"one code, two labels", false, "JOYCODE_1_BUTTON1", {{"JOYCODE_1_BUTTON1", "Jab"}}},
      {"keyboard and joystick",
       false,
       "KEYCODE_LCONTROL|JOYCODE_1_BUTTON1",
       {{"KEYCODE_LCONTROL", "Jab"}, {"JOYCODE_1_BUTTON1", "Jab"}}},
      {"smart: joystick only", true, "KEYCODE_LCONTROL|JOYCODE_1_BUTTON1", {{"JOYCODE_1_BUTTON1", "Jab"}}},
      {"smart: keyboard only stays", true, "KEYCODE_LCONTROL|KEYCODE_A", {{"KEYCODE_LCONTROL", "Jab"}}},
      {"empty element binds nothing", false, "|KEYCODE_LCONTROL", {{"KEYCODE_LCONTROL", "Jab"}}},
  };
  for (const Case& c : cases) {
    GameFixture f;
    // Labels 1 and 3 share one code, and label 2 has none: the empty element of
    // "|KEYCODE_LCONTROL" must not match it.
    f.Labels({"KEYCODE_LCONTROL", "JOYCODE_1_BUTTON1", "", "JOYCODE_1_BUTTON1"});
    f.ctx.options.SmartIgnore = c.smartIgnore;
    SetCaption(f.ctx, "Jab", c.codes);
    EXPECT_EQ(f.Captions(), c.expected) << c.name;
    EXPECT_EQ(f.ctx.layout.labels[2].Caption, "") << c.name;
    // Captions() is keyed by input code and folds both joystick labels into one entry, so the two
    // are compared directly here.
    EXPECT_EQ(f.ctx.layout.labels[1].Caption, f.ctx.layout.labels[3].Caption) << c.name;
    // One placed code is enough to keep a control off the list, as with KEYCODE_A, which has no
    // label here.
    EXPECT_EQ(f.ctx.game.UnmappedList, "") << c.name;
  }
}

TEST(SetCaption, LaterControlsWinAndUnplacedOnesAreListed) {
  GameFixture f;
  f.Labels({"KEYCODE_A"});
  SetCaption(f.ctx, "First", "KEYCODE_A");
  SetCaption(f.ctx, "Second", "KEYCODE_A");
  SetCaption(f.ctx, "Nowhere", "KEYCODE_B|JOYCODE_1_BUTTON9");
  SetCaption(f.ctx, "Nothing", "");
  EXPECT_EQ(f.ctx.layout.labels[0].Caption, "Second");
  // Each entry opens with a line break, so the list starts with one. The code list is entered
  // whole, and a control with no codes at all is listed with nothing after the equals sign.
  EXPECT_EQ(f.ctx.game.UnmappedList, "\r\nNowhere=KEYCODE_B|JOYCODE_1_BUTTON9\r\nNothing=");
}

TEST(SetCaption, NoJunkClearsJunkWordsOnEveryLabel) {
  GameFixture f;
  f.Labels({"KEYCODE_A", "KEYCODE_B", "KEYCODE_C"});
  f.ctx.layout.labels[2].Caption = "Unused";  // set by an earlier control
  f.ctx.options.NoJunk = true;
  SetCaption(f.ctx, "N/A", "KEYCODE_A");
  SetCaption(f.ctx, "n/a weapon", "KEYCODE_B");
  // Label 2 was cleared although neither call named KEYCODE_C, because the sweep for junk covers
  // all labels and not just those being set.
  EXPECT_EQ(f.Captions(), (Captions{{"KEYCODE_B", "n/a weapon"}}));
  // Only the caption as a whole counts, in upper or lower case: "n/a" is junk and "n/a weapon" is
  // not. An empty caption is not junk either.
  for (const char* junk : {"unknown", "NA", "n/a", "n\\a", "Not Used", "UNUSED"})
    EXPECT_TRUE(IsJunkCaption(junk)) << junk;
  for (const char* fine : {"", "n/a weapon", "use", "none"}) EXPECT_FALSE(IsJunkCaption(fine)) << fine;
}

TEST(SetColor, LightsEveryBoundLampAndReturnsKeyboardLampsWhenSmart) {
  GameFixture f;
  // The fixture numbers these lamps from 1, which leaves record 0 to be set by hand below.
  f.Lamps({"KEYCODE_LCONTROL", "JOYCODE_1_BUTTON1", "KEYCODE_LCONTROL"});
  f.ctx.lights.defs[0].InputCode = "JOYCODE_1_BUTTON2";  // record 0 takes part too
  // Requests follow the order of the codes and, within one code, the order of the records:
  // KEYCODE_LCONTROL gives 1 and 3, then the joystick code gives 2.
  SetColor(f.ctx, "RED", "KEYCODE_LCONTROL|JOYCODE_1_BUTTON1");
  SetColor(f.ctx, "", "JOYCODE_1_BUTTON2");
  EXPECT_EQ(f.lamps.requests,
            (std::vector<LampRequest>{{1, 1, "RED"}, {3, 1, "RED"}, {2, 1, "RED"}, {0, 1, ""}}));

  f.lamps.requests.clear();
  f.ctx.options.SmartIgnore = true;
  // The same three requests come first. Then the keyboard lamps 1 and 3 are given back with state
  // 0 and no colour, and the joystick lamp 2 is requested once more.
  SetColor(f.ctx, "RED", "KEYCODE_LCONTROL|JOYCODE_1_BUTTON1");
  EXPECT_EQ(f.lamps.requests,
            (std::vector<LampRequest>{
                {1, 1, "RED"}, {3, 1, "RED"}, {2, 1, "RED"}, {1, 0, ""}, {3, 0, ""}, {2, 1, "RED"}}));
}

// Within a fill the labels and lamps of a code are found through an index:
// the same records in the same order as the walk outside a fill.
TEST(SetCaptionAndSetColor, AFillFindsWhatTheWalkFinds) {
  struct Outcome {
    std::vector<std::string> captions;
    std::vector<LampRequest> lamps;
    std::string unmapped;
    // The vectors compare element by element, so lamp requests made in another order count as a
    // difference.
    bool operator==(const Outcome&) const = default;
  };
  auto run = [](bool inFill) {
    GameFixture f;
    // The optional lets one lambda serve both runs: when filled, the guard lives until the lambda
    // returns and spans every call below.
    std::optional<FileChecksOfFill> fill;
    // The fill starts before the labels and lamps are set, so the index has to reflect records
    // that change after its start.
    if (inFill) fill.emplace(f.ctx);
    f.Labels({"JOYCODE_1_BUTTON1", "KEYCODE_A", "", "JOYCODE_1_BUTTON1", "KEYCODE_A", "NOT DEFINED"});
    f.Lamps({"KEYCODE_A", "JOYCODE_1_BUTTON1", "NOT DEFINED", "KEYCODE_A", "JOYCODE_1_BUTTON1", ""});
    f.ctx.options.SmartIgnore = true;
    f.ctx.options.NoJunk = true;
    // The lists cover a repeated code, empty elements, a code no label has, and "NOT DEFINED",
    // which is an ordinary match for the records that carry it.
    for (const char* codes :
         {"KEYCODE_A|JOYCODE_1_BUTTON1", "KEYCODE_A", "JOYCODE_1_BUTTON1|JOYCODE_1_BUTTON1", "NOT DEFINED",
          "|", "KEYCODE_B", "KEYCODE_A|"}) {
      SetCaption(f.ctx, std::string("on ") + codes, codes);
      // Two different colours make it visible in the requests which kind of list each one came
      // from.
      SetColor(f.ctx, codes[0] == 'K' ? "RED" : "0,0,0", codes);
    }
    SetCaption(f.ctx, "unused", "KEYCODE_A");
    Outcome outcome{{}, f.lamps.requests, f.ctx.game.UnmappedList};
    for (const LayoutLabel& label : f.ctx.layout.labels) outcome.captions.push_back(label.Caption);
    return outcome;
  };
  // The walk outside a fill serves as the reference for the indexed run.
  const Outcome walked = run(false);
  EXPECT_EQ(run(true), walked);
  EXPECT_GT(walked.lamps.size(), 20u);  // lamp 0 too: its code is "NOT DEFINED"
}

// An unused control's lamp stays dark when junk captions are removed.
TEST(GetThisLabel, JunkCaptionsLightNothingWhenNoJunkIsOn) {
  for (bool noJunk : {false, true}) {
    GameFixture f;
    f.Write("data files/controls.ini", "[g]\r\nP1_BUTTON3=Unused\r\n");
    f.Write("data files/colors.ini", "[g]\r\nP1_BUTTON3=RED\r\n");
    f.Write("data files/std.ini", "P1_BUTTON3 \"KEYCODE_SPACE\"\r\n");
    f.ctx.game.Section = "g";
    f.ctx.game.CurrentPlayer = 1;
    f.ctx.options.NoJunk = noJunk;
    f.Labels({"KEYCODE_SPACE"});
    f.Lamps({"KEYCODE_SPACE"});
    // "#" stands for the current player, so this asks for P1_BUTTON3, the name under which all
    // three files above hold their entry.
    GetThisLabel(f.ctx, "P#_BUTTON3", "");
    EXPECT_EQ(f.lamps.requests.size(), noJunk ? 0u : 1u);
    EXPECT_EQ(f.ctx.layout.labels[0].Caption, noJunk ? "" : "Unused");
  }
}

TEST(GetThisLabel, NoLightLeavesTheLampsAlone) {
  GameFixture f;
  f.Write("data files/std.ini", "P1_BUTTON1 \"KEYCODE_A\"\r\n");
  f.Lamps({"KEYCODE_A"});
  f.ctx.run.noLight = true;
  // The lamp carries the very code this control resolves to, so a failed match is not what keeps
  // the requests empty.
  GetThisLabel(f.ctx, "P1_BUTTON1", "");
  EXPECT_TRUE(f.lamps.requests.empty());
}

}  // namespace
}  // namespace cabrivo
