/*
 * Drives the layout editor's functions directly on a Context, with no window, and checks the
 * labels, records and questions they leave behind. ctx.editor.labels and ctx.layout.labels are
 * parallel lists: index i means the same label in both, so an edit that moves one has to move the
 * other. LastClicked and PreviousClicked carry the user's choice from one call to the next, so
 * tests set them before a command and read them after it. ScriptedPrompts takes the place of the
 * dialogs. The file tests write to temporary folders and read results back with ReadLayoutFile.
 */
#include "editor/layout_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "common/context.h"
#include "common/files.h"
#include "support/fake_text_measurer.h"
#include "support/test_support.h"
#include "viewer/layout_file.h"

namespace cabrivo {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Answers the questions from a script and records every prompt.
class ScriptedPrompts : public EditorPrompts {
 public:
  std::vector<std::string> shown;  // "title|text"
  std::vector<int> optionsOpened;
  int viewerOptionsOpened = 0;
  // The default confirms, so a test that expects a refusal has to set this to false.
  bool yes = true;
  // Without a value the text question counts as cancelled, which is not the same as answering with
  // an empty text.
  std::optional<std::string> answer;

  void Tell(const std::string& text, const std::string& title) override {
    shown.push_back(title + "|" + text);
  }
  bool AskYesNo(const std::string& text, const std::string& title) override {
    shown.push_back(title + "|" + text);
    return yes;
  }
  std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                     const std::string& defaultAnswer) override {
    // The default answer is recorded as a third field, so a test can check what the input box was
    // prefilled with.
    shown.push_back(title + "|" + prompt + "|" + defaultAnswer);
    return answer;
  }
  void OpenLabelOptions(int label) override { optionsOpened.push_back(label); }
  void OpenViewerOptions() override { ++viewerOptionsOpened; }
};

// An editor with `count` labels whose values all differ: label i has caption
// "K<i>", colour "<i>00", alignment i % 3, TreatCode i % 5, Behavior i % 3 and
// a rectangle of its own.
void MakeLabels(Context& ctx, int count) {
  // A fresh EditorState brings a label of its own, so the list has to be cleared after the reset.
  // Of ctx.layout only the label records are replaced; settings such as BgColor stay as they are.
  ctx.editor = EditorState{};
  ctx.layout.labels.clear();
  ctx.editor.labels.clear();
  for (int i = 0; i < count; ++i) {
    EditorLabel label = StartLabel();
    label.look.text = "K" + std::to_string(i);
    label.look.color = std::to_string(i) + "00";
    label.look.alignment = static_cast<LabelAlignment>(i % 3);
    // Label 1 lands at (110, 220) with 301 x 401. Neighbours overlap, and the width and height
    // differ by one from label to label, which tells where a copied size came from.
    label.look.left = 100 * i + 10;
    label.look.top = 200 * i + 20;
    label.look.width = 300 + i;
    label.look.height = 400 + i;
    label.look.visible = true;
    ctx.editor.labels.push_back(label);
    LayoutLabel record;
    // The two remainders repeat at different steps, so label 3 gets TreatCode 3 but Behavior 0 and
    // reads "K3/300/3/0" in Bindings.
    record.TreatCode = static_cast<ControlTreatment>(i % 5);
    record.Behavior = static_cast<LabelBehavior>(i % 3);
    ctx.layout.labels.push_back(record);
  }
  ctx.editor.stacking.clear();
  // The order runs from back to front, so the highest number starts in front.
  for (int i = 0; i < count; ++i) ctx.editor.stacking.push_back(i);
}

std::vector<std::string> Captions(const Context& ctx) {
  std::vector<std::string> out;
  for (const EditorLabel& label : ctx.editor.labels) out.push_back(label.look.text);
  return out;
}

// Caption, colour, TreatCode and Behavior of every label, which must travel together.
std::vector<std::string> Bindings(const Context& ctx) {
  // EXPECT is needed here because ASSERT can only be used in a function that returns void.
  EXPECT_EQ(ctx.layout.labels.size(), ctx.editor.labels.size()) << "one record per label";
  std::vector<std::string> out;
  for (size_t i = 0; i < ctx.editor.labels.size(); ++i) {
    const PanelLabel& look = ctx.editor.labels[i].look;
    out.push_back(look.text + "/" + look.color + "/" +
                  std::to_string(static_cast<int>(ctx.layout.labels[i].TreatCode)) + "/" +
                  std::to_string(static_cast<int>(ctx.layout.labels[i].Behavior)));
  }
  return out;
}

TEST(EditorLabels, DeleteRenumbersOrRefuses) {
  struct Case {
    int count;
    int last;
    bool yes;
    std::vector<std::string> bindings;
    int previous;
    int lastAfter;
    std::string prompt;
  };
  // A lone label is refused with a message. Deleting below the highest moves the later labels down
  // by one with their records, and sets PreviousClicked to the deleted number and LastClicked to
  // one more: deleting 2 of 5 leaves 2 and 3, so LastClicked then names K4.
  const Case cases[] = {
      {1, 0, true, {"K0/000/0/0"}, 0, 0, "Doh!|You must have at least one label silly!"},
      {5,
       2,
       true,
       {"K0/000/0/0", "K1/100/1/1", "K3/300/3/0", "K4/400/4/1"},
       2,
       3,
       "Confirm Deletion|Are You sure you want to delete Label # 2?"},
      // The highest goes; LastClicked keeps naming the gone label.
      {5,
       4,
       true,
       {"K0/000/0/0", "K1/100/1/1", "K2/200/2/2", "K3/300/3/0"},
       0,
       4,
       "Confirm Deletion|Are You sure you want to delete Label # 4?"},
      {3,
       1,
       false,
       {"K0/000/0/0", "K1/100/1/1", "K2/200/2/2"},
       0,
       1,
       "Confirm Deletion|Are You sure you want to delete Label # 1?"},
      {3,
       0,
       true,
       {"K1/100/1/1", "K2/200/2/2"},
       0,
       1,
       "Confirm Deletion|Are You sure you want to delete Label # 0?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    Context ctx;
    MakeLabels(ctx, c.count);
    ctx.editor.LastClicked = c.last;
    ScriptedPrompts prompts;
    prompts.yes = c.yes;
    DeleteLastClicked(ctx, prompts);
    EXPECT_EQ(Bindings(ctx), c.bindings);
    EXPECT_EQ(ctx.editor.PreviousClicked, c.previous);
    EXPECT_EQ(ctx.editor.LastClicked, c.lastAfter);
    EXPECT_THAT(prompts.shown, ElementsAre(c.prompt));
    // A stacking entry left over from the deleted label would name a number past the end of the
    // list.
    EXPECT_EQ(ctx.editor.stacking.size(), ctx.editor.labels.size());
  }
}

TEST(EditorLabels, KeysAndCommandsOnAGoneLabelDoNothing) {
  Context ctx;
  MakeLabels(ctx, 5);
  // Deleting the highest of five leaves LastClicked at 4 while the labels run from 0 to 3, and the
  // calls below start from that state.
  ctx.editor.LastClicked = 4;
  ScriptedPrompts prompts;
  DeleteLastClicked(ctx, prompts);
  const std::vector<std::string> before = Bindings(ctx);
  // Label 3 is now the highest, the one that would move if the number 4 were clamped to the valid
  // range.
  const double left = ctx.editor.labels[3].look.left;
  for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyH, kKeyV, kKeyPadPlus, kKeyPadMinus}) {
    HotKey(ctx, key, 0);
  }
  DeleteLastClicked(ctx, prompts);
  AddAfterLastClicked(ctx, prompts);
  EditThisLabel(ctx, prompts);
  EXPECT_EQ(Bindings(ctx), before);
  EXPECT_EQ(ctx.editor.labels[3].look.left, left);
  // The one prompt is the confirmation of the first deletion; the second DeleteLastClicked returns
  // without asking.
  EXPECT_EQ(prompts.shown.size(), 1U);
  EXPECT_TRUE(prompts.optionsOpened.empty());
}

TEST(EditorLabels, AddAppendsACopyOfLabelZeroAtTheWindowCentre) {
  Context ctx;
  MakeLabels(ctx, 3);
  ctx.editor.labels[0].look.backColor = "255";
  ctx.editor.LastClicked = 1;
  ctx.editor.PreviousClicked = 0;
  ScriptedPrompts prompts;
  AddLabel(ctx, prompts);
  ASSERT_EQ(ctx.editor.labels.size(), 4U);
  const PanelLabel& added = ctx.editor.labels[3].look;
  EXPECT_EQ(added.text, "K0");
  EXPECT_EQ(added.color, "000");
  EXPECT_EQ(added.backColor, "255");
  EXPECT_EQ(added.left, kEditorStartWidth / 2);
  EXPECT_EQ(added.top, kEditorStartHeight / 2);  // half the outer height, not of the label area
  // Caption and colours match label 0, but the size is that of the highest label: 302 x 402
  // belongs to label 2, while label 0 has 300 x 400 and the last clicked label 301 x 401.
  EXPECT_EQ(added.width, 302);
  EXPECT_EQ(added.height, 402);
  EXPECT_TRUE(added.visible);
  EXPECT_EQ(ctx.editor.LastClicked, 3);
  // LastClicked goes from 1 to 3, yet the 1 is not handed on to PreviousClicked as it is after a
  // press.
  EXPECT_EQ(ctx.editor.PreviousClicked, 0);
  EXPECT_EQ(ctx.editor.stacking.back(), 3);
  EXPECT_EQ(Bindings(ctx).back(), "K0/000/0/0");
  EXPECT_THAT(prompts.optionsOpened, ElementsAre(3));
}

TEST(EditorLabels, AddAfterInsertsInTheMiddleOrAppendsAtTheEnd) {
  {
    Context ctx;
    MakeLabels(ctx, 4);
    ctx.editor.LastClicked = 1;
    // Starting from the reversed order makes it visible that the insertion resets the stacking to
    // number order.
    ctx.editor.stacking = {3, 2, 1, 0};
    ScriptedPrompts prompts;
    AddAfterLastClicked(ctx, prompts);
    // The new label takes number 2 with the caption, colour and width of the label that held it,
    // but its record has TreatCode 0 and Behavior 0. The old label 2 becomes 3 and keeps its own
    // 2/2.
    EXPECT_THAT(Bindings(ctx),
                ElementsAre("K0/000/0/0", "K1/100/1/1", "K2/200/0/0", "K2/200/2/2", "K3/300/3/0"));
    const PanelLabel& inserted = ctx.editor.labels[2].look;
    EXPECT_EQ(inserted.left, 0);
    EXPECT_EQ(inserted.top, 0);
    EXPECT_EQ(inserted.width, 302);
    EXPECT_EQ(inserted.alignment, LabelAlignment::kCentred);
    EXPECT_EQ(ctx.editor.labels[3].look.left, 210);  // the former label 2 keeps its place
    EXPECT_EQ(ctx.editor.LastClicked, 2);
    EXPECT_EQ(ctx.editor.PreviousClicked, 1);
    EXPECT_THAT(ctx.editor.stacking, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(prompts.optionsOpened, ElementsAre(2));
  }
  {
    Context ctx;
    MakeLabels(ctx, 4);
    // After the highest label there is nothing to push up, so the new one is appended at the
    // window centre, with the width 303 of label 3.
    ctx.editor.LastClicked = 3;
    ScriptedPrompts prompts;
    AddAfterLastClicked(ctx, prompts);
    ASSERT_EQ(ctx.editor.labels.size(), 5U);
    EXPECT_EQ(ctx.editor.labels[4].look.left, kEditorStartWidth / 2);
    EXPECT_EQ(ctx.editor.labels[4].look.top, kEditorStartHeight / 2);
    EXPECT_EQ(ctx.editor.labels[4].look.width, 303);
    EXPECT_EQ(ctx.editor.LastClicked, 4);
  }
}

TEST(EditorLabels, SwapExchangesNumbersOnlyForTwoRealLabels) {
  struct Case {
    int previous;
    int last;
    std::vector<std::string> bindings;
  };
  const std::vector<std::string> unchanged = {"K0/000/0/0", "K1/100/1/1", "K2/200/2/2"};
  // A swap needs two different numbers that both exist: 0 and 0 are one label, -1 is none, and 3
  // is one past the end of three labels.
  const Case cases[] = {
      {0, 0, unchanged},  // right after start
      {-1, 1, unchanged},
      {1, 3, unchanged},
      {0, 2, {"K2/200/2/2", "K1/100/1/1", "K0/000/0/0"}},
  };
  for (const Case& c : cases) {
    Context ctx;
    MakeLabels(ctx, 3);
    ctx.editor.stacking = {2, 0, 1};
    ctx.editor.PreviousClicked = c.previous;
    ctx.editor.LastClicked = c.last;
    SwapLastTwo(ctx);
    EXPECT_EQ(Bindings(ctx), c.bindings) << c.previous << "," << c.last;
  }
  Context ctx;
  MakeLabels(ctx, 3);
  ctx.editor.stacking = {2, 0, 1};
  // PreviousClicked still has its starting value 0, so labels 0 and 2 change places. Their
  // rectangles travel along: label 0 ends with left 100 * 2 + 10 = 210.
  ctx.editor.LastClicked = 2;
  SwapLastTwo(ctx);
  EXPECT_THAT(ctx.editor.stacking, ElementsAre(0, 1, 2));
  EXPECT_EQ(ctx.editor.labels[0].look.left, 210);
}

// A label's rectangle as one value, so that a single check covers position and size. The
// comparison is exact, which suits the whole numbers used here because a double holds them without
// rounding.
struct Rect {
  double left, top, width, height;
  bool operator==(const Rect&) const = default;
};

Rect RectOf(const Context& ctx, int label) {
  const PanelLabel& look = ctx.editor.labels[static_cast<size_t>(label)].look;
  return {look.left, look.top, look.width, look.height};
}

TEST(EditorHotKeys, ActOnLastClickedWithTheModifierRules) {
  // Label 0 (last clicked) at (100, 200) 300 x 400; label 1 (previous) at (7, 8) 50 x 60.
  // The label area is 9600 x 6400.
  struct Case {
    int key;
    int modifiers;
    Rect expected;
  };
  // Arrows move by one unit, with or without modifiers. Plain H and V centre: (9600 - 300) / 2 =
  // 4650 and (6400 - 400) / 2 = 3000. Shift with H takes left 7 from the previous label and Ctrl
  // with V takes top 8. Alt with pad plus copies its width 50, Ctrl with pad minus its height 60,
  // and Ctrl with equals both. Ctrl and Shift together leave V centring, while equals does nothing
  // unless Ctrl is the modifier on its own.
  const Case cases[] = {
      {kKeyLeft, 0, {99, 200, 300, 400}},
      {kKeyLeft, kShift | kAlt, {99, 200, 300, 400}},
      {kKeyUp, kCtrl, {100, 199, 300, 400}},
      {kKeyRight, 0, {101, 200, 300, 400}},
      {kKeyDown, kAlt, {100, 201, 300, 400}},
      {kKeyH, 0, {4650, 200, 300, 400}},
      {kKeyH, kShift, {7, 200, 300, 400}},
      {kKeyV, kCtrl, {100, 8, 300, 400}},
      {kKeyV, 0, {100, 3000, 300, 400}},
      {kKeyV, kCtrl | kShift, {100, 3000, 300, 400}},
      {kKeyPadPlus, 0, {100, 200, 301, 401}},
      {kKeyPadPlus, kAlt, {100, 200, 50, 400}},
      {kKeyPadMinus, kCtrl, {100, 200, 300, 60}},
      {kKeyPadMinus, 0, {100, 200, 299, 399}},
      {kKeyPadMinus, kShift, {100, 200, 299, 399}},
      {kKeyEquals, kCtrl, {100, 200, 50, 60}},
      {kKeyEquals, 0, {100, 200, 300, 400}},
      {kKeyEquals, kCtrl | kAlt, {100, 200, 300, 400}},
      {65, 0, {100, 200, 300, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " with " + std::to_string(c.modifiers));
    Context ctx;
    MakeLabels(ctx, 2);
    ctx.editor.labels[0].look.left = 100;
    ctx.editor.labels[0].look.top = 200;
    ctx.editor.labels[0].look.width = 300;
    ctx.editor.labels[0].look.height = 400;
    ctx.editor.labels[1].look.left = 7;
    ctx.editor.labels[1].look.top = 8;
    ctx.editor.labels[1].look.width = 50;
    ctx.editor.labels[1].look.height = 60;
    ctx.editor.LastClicked = 0;
    ctx.editor.PreviousClicked = 1;
    HotKey(ctx, c.key, c.modifiers);
    EXPECT_EQ(RectOf(ctx, 0), c.expected);
    // The previous label only lends its values and must stay as it was. The extra parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(RectOf(ctx, 1), (Rect{7, 8, 50, 60}));
  }
}

TEST(EditorHotKeys, SizesThatWouldGoNegativeStay) {
  Context ctx;
  MakeLabels(ctx, 1);
  ctx.editor.labels[0].look.width = 0;
  ctx.editor.labels[0].look.height = 5;
  // One step would bring the width to -1, so the whole step is dropped: the height stays at 5
  // although 4 would be possible.
  HotKey(ctx, kKeyPadMinus, 0);
  EXPECT_EQ(RectOf(ctx, 0).width, 0);
  EXPECT_EQ(RectOf(ctx, 0).height, 5);
}

TEST(EditorHighlight, BTwiceRestoresTheColourExactly) {
  for (const std::string color : {"", "255", "0"}) {
    SCOPED_TRACE("colour '" + color + "'");
    Context ctx;
    MakeLabels(ctx, 3);
    ctx.layout.settings.BgColor = color;
    HotKey(ctx, kKeyB, 0);
    // During highlighting BgColor itself holds the highlight colour, so the user's colour has to
    // be kept elsewhere until the second press puts it back.
    EXPECT_EQ(ctx.layout.settings.BgColor, kHighlightColor);
    EXPECT_TRUE(ctx.editor.highlight);
    for (const EditorLabel& label : ctx.editor.labels) {
      EXPECT_TRUE(label.border);
      EXPECT_EQ(label.look.backColor, kHighlightColor);
    }
    // The second press holds Shift, which makes no difference to B.
    HotKey(ctx, kKeyB, kShift);
    EXPECT_EQ(ctx.layout.settings.BgColor, color);
    EXPECT_FALSE(ctx.editor.highlight);
    for (const EditorLabel& label : ctx.editor.labels) {
      EXPECT_FALSE(label.border);
      EXPECT_EQ(label.look.backColor, color);
    }
  }
}

TEST(EditorHighlight, PressAndReleaseSwitchOnlyThatBorderOff) {
  Context ctx;
  MakeLabels(ctx, 3);
  // This switches all three borders on. The release below clears the border of label 1 even though
  // highlighting is still active, and its neighbours keep theirs.
  ToggleHighlight(ctx);
  ScriptedPrompts prompts;
  PressLabel(ctx, prompts, 1, 50, 50, false);
  ReleaseLabel(ctx, 1);
  EXPECT_TRUE(ctx.editor.labels[0].border);
  EXPECT_FALSE(ctx.editor.labels[1].border);
  EXPECT_TRUE(ctx.editor.labels[2].border);
}

TEST(EditorLabels, EditLabelNumberTakesOnlyARealLabelNumber) {
  struct Case {
    std::optional<std::string> answer;
    int expected;  // -1: nothing happens
  };
  // Blanks around the number are ignored and 1.2 is taken as label 1, but a trailing letter makes
  // the answer unusable. 4 is one past the end of four labels. A cancelled box has the same effect
  // as a bad answer.
  const Case cases[] = {
      {"abc", -1}, {"", -1},   {std::nullopt, -1}, {"-1", -1}, {"4", -1},
      {"3", 3},    {" 2 ", 2}, {"1.2", 1},         {"2x", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(cancel)"));
    Context ctx;
    MakeLabels(ctx, 4);
    ctx.editor.LastClicked = 0;
    ctx.editor.PreviousClicked = 0;
    ScriptedPrompts prompts;
    prompts.answer = c.answer;
    EditLabelNumber(ctx, prompts);
    EXPECT_THAT(prompts.shown, ElementsAre("Which Label?|Enter the number of the label you wish to edit|0"));
    if (c.expected < 0) {
      EXPECT_EQ(ctx.editor.LastClicked, 0);
      EXPECT_TRUE(prompts.optionsOpened.empty());
      continue;
    }
    EXPECT_EQ(ctx.editor.LastClicked, c.expected);
    EXPECT_EQ(ctx.editor.PreviousClicked, 0);
    EXPECT_THAT(prompts.optionsOpened, ElementsAre(c.expected));
    // A valid number also gives the label its border and the front place, which is the last entry
    // of the stacking order.
    EXPECT_TRUE(ctx.editor.labels[static_cast<size_t>(c.expected)].border);
    EXPECT_EQ(ctx.editor.stacking.back(), c.expected);
  }
}

TEST(EditorFonts, SmallerStopsAtTwoPointsLargerHasNoLimit) {
  Context ctx;
  MakeLabels(ctx, 2);
  for (EditorLabel& label : ctx.editor.labels) label.look.fontSize = 3;
  // From 3 the first step gives 2 and the second changes nothing; 500 larger steps then give 502.
  // Both commands act on the whole layout and not just on the last clicked label.
  SmallerFont(ctx);
  EXPECT_EQ(ctx.editor.labels[1].look.fontSize, 2);
  SmallerFont(ctx);
  EXPECT_EQ(ctx.editor.labels[0].look.fontSize, 2);
  EXPECT_EQ(ctx.editor.labels[1].look.fontSize, 2);
  for (int i = 0; i < 500; ++i) LargerFont(ctx);
  EXPECT_EQ(ctx.editor.labels[1].look.fontSize, 502);
}

TEST(EditorMouse, GrabBandsChooseThePointer) {
  Context ctx;
  MakeLabels(ctx, 1);
  ctx.editor.labels[0].look.width = 300;
  ctx.editor.labels[0].look.height = 200;
  struct Case {
    double x, y;
    PointerShape shape;
  };
  // The grab bands are the last 40 units at the right and bottom edges. With 300 x 200 they start
  // at x = 260 and y = 160, so 259 and 159 still give the default pointer. At (295, 195) both
  // bands apply and the vertical one wins.
  const Case cases[] = {
      {10, 10, PointerShape::kDefault},           {259, 10, PointerShape::kDefault},
      {260, 10, PointerShape::kHorizontalResize}, {10, 160, PointerShape::kVerticalResize},
      {10, 159, PointerShape::kDefault},          {295, 195, PointerShape::kVerticalResize},
  };
  for (const Case& c : cases) EXPECT_EQ(PointerOver(ctx.editor, 0, c.x, c.y), c.shape) << c.x << "," << c.y;
}

TEST(EditorMouse, DragMovesAndSizes) {
  ScriptedPrompts prompts;
  {
    Context ctx;
    MakeLabels(ctx, 2);  // label 1 at (110, 220) 301 x 401
    PressLabel(ctx, prompts, 1, 30, 40, false);
    EXPECT_EQ(ctx.editor.drag, DragMode::kMoving);
    EXPECT_TRUE(ctx.editor.labels[1].border);
    // Mouse positions are relative to the label. From (30, 40) to (80, 20) is 50 to the right and
    // 20 up, which takes the label from (110, 220) to (160, 200).
    DragOverLabel(ctx, 1, 80, 20);
    EXPECT_EQ(RectOf(ctx, 1), (Rect{160, 200, 301, 401}));
    ReleaseLabel(ctx, 1);
    EXPECT_EQ(ctx.editor.drag, DragMode::kNone);
    EXPECT_FALSE(ctx.editor.labels[1].border);
    EXPECT_EQ(ctx.editor.LastClicked, 1);
  }
  {
    Context ctx;
    MakeLabels(ctx, 2);
    PressLabel(ctx, prompts, 1, 295, 395, false);  // the corner: the bottom band wins
    EXPECT_EQ(ctx.editor.drag, DragMode::kSizingVertically);
    // The height follows the vertical movement, 401 + (450 - 395) = 456, and the 5 units to the
    // right leave the width alone.
    DragOverLabel(ctx, 1, 300, 450);
    EXPECT_EQ(RectOf(ctx, 1), (Rect{110, 220, 301, 456}));
    DragOverLabel(ctx, 1, 300, -1000);  // would turn negative
    EXPECT_EQ(RectOf(ctx, 1), (Rect{110, 220, 301, 456}));
  }
  {
    Context ctx;
    MakeLabels(ctx, 2);
    // The right band starts at 301 - 40 = 261, so 290 lies inside it. Moving back to 250 narrows
    // the label by 40, from 301 to 261.
    PressLabel(ctx, prompts, 1, 290, 10, false);
    EXPECT_EQ(ctx.editor.drag, DragMode::kSizingHorizontally);
    DragOverLabel(ctx, 1, 250, 10);
    EXPECT_EQ(RectOf(ctx, 1), (Rect{110, 220, 261, 401}));
  }
  {
    Context ctx;
    MakeLabels(ctx, 2);
    ctx.editor.LastClicked = 1;
    // With true as the last argument the press opens the label's options and starts no drag. It
    // still counts as a click, so the old LastClicked moves to PreviousClicked.
    PressLabel(ctx, prompts, 0, 10, 10, true);
    EXPECT_EQ(ctx.editor.drag, DragMode::kNone);
    EXPECT_EQ(ctx.editor.PreviousClicked, 1);
    EXPECT_EQ(ctx.editor.LastClicked, 0);
    EXPECT_EQ(prompts.optionsOpened.back(), 0);
  }
}

TEST(EditorMouse, TitleNamesTheLabelUnderTheMouse) {
  Context ctx;
  MakeLabels(ctx, 2);
  // Label 0 reaches from (10, 20) to (310, 420) and label 1 from (110, 220) to (411, 621), so (20,
  // 30) lies in label 0 alone and (150, 250) in both.
  EXPECT_EQ(TitleOver(LabelAtPoint(ctx.editor, 20, 30)), "Cabrivo Layout Editor  Label 0");
  EXPECT_EQ(TitleOver(LabelAtPoint(ctx.editor, 9000, 6000)), "Cabrivo Layout Editor");
  // Where labels overlap the front one counts.
  EXPECT_EQ(LabelAtPoint(ctx.editor, 150, 250), 1);
  ctx.editor.stacking = {1, 0};
  EXPECT_EQ(LabelAtPoint(ctx.editor, 150, 250), 0);
}

TEST(EditorGeometry, MaximizeTwiceKeepsEveryFraction) {
  Context ctx;
  test::FakeTextMeasurer measurer;
  ctx.measurer = &measurer;
  MakeLabels(ctx, 4);
  for (EditorLabel& label : ctx.editor.labels) label.look.fontSize = 10;
  GetSizes(ctx);
  const std::vector<LabelFractions> before = ctx.editor.fractions;
  // Plays the window's own switch. MaximizeMinimize places the labels by the outer size found in
  // ctx.editor afterwards, so the callback has to update it.
  auto toggle = [&] {
    ctx.editor.maximized = !ctx.editor.maximized;
    ctx.editor.outerWidth = ctx.editor.maximized ? 15360 : kEditorStartWidth;
    ctx.editor.outerHeight = ctx.editor.maximized ? 11520 : kEditorStartHeight;
  };
  MaximizeMinimize(ctx, toggle);
  // Label 1 starts at left 110 in a width of 9600, so in the wider window it belongs at 110 / 9600
  // * 15360 = 176.
  EXPECT_EQ(ctx.editor.labels[1].look.left, before[1].X * 15360);
  EXPECT_NEAR(ctx.editor.labels[0].look.fontSize, 10, 0.05);  // the font does not follow the window
  MaximizeMinimize(ctx, toggle);
  // The fractions are worked out again from the restored rectangles, so an error made by scaling
  // up and back would show in the comparison.
  GetSizes(ctx);
  ASSERT_EQ(ctx.editor.fractions.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_DOUBLE_EQ(ctx.editor.fractions[i].X, before[i].X);
    EXPECT_DOUBLE_EQ(ctx.editor.fractions[i].Y, before[i].Y);
    EXPECT_DOUBLE_EQ(ctx.editor.fractions[i].Wid, before[i].Wid);
    EXPECT_DOUBLE_EQ(ctx.editor.fractions[i].Hei, before[i].Hei);
  }
}

// A layout that cannot be written must not look saved: the editor goes on, and
// the user hears which file was not written.
TEST(EditorFiles, ALayoutThatCannotBeWrittenIsReported) {
  const fs::path demo = fs::path(CABRIVO_SOURCE_DIR) / "demo";
  Context ctx;
  ctx.programFolder = demo;
  test::FakeTextMeasurer measurer;
  ctx.measurer = &measurer;
  OpenLayoutFile(ctx, demo / "layouts" / "Default.lof");
  TempFolder out;
  // The parent folder does not exist, so the write fails whatever rights the test runs with.
  const fs::path target = out.path() / "no such folder" / "Copy.lof";
  ScriptedPrompts prompts;
  // Capturing has to start before the save; fetching the text ends it.
  testing::internal::CaptureStderr();
  SaveLayoutFile(ctx, prompts, target, {});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cabrivo: cannot write the layout " + target.string() +
                                                        " (No such file or directory); it is not saved\n");
  ASSERT_EQ(prompts.shown.size(), 1U);
  EXPECT_THAT(prompts.shown[0], testing::HasSubstr("could not be saved to " + target.string()));
  EXPECT_FALSE(fs::exists(target));
}

// Every demo layout opened in the editor and saved under a new name reads back
// with the same labels, keys, colours and fractions.
TEST(EditorFiles, DemoLayoutsSurviveOpenAndSave) {
  const fs::path demo = fs::path(CABRIVO_SOURCE_DIR) / "demo";
  int layouts = 0;
  for (const auto& entry : fs::directory_iterator(demo / "layouts")) {
    if (entry.path().extension() != ".lof") continue;
    ++layouts;
    SCOPED_TRACE(entry.path().filename().string());
    Context ctx;
    ctx.programFolder = demo;
    test::FakeTextMeasurer measurer;
    ctx.measurer = &measurer;
    OpenLayoutFile(ctx, entry.path());
    EXPECT_TRUE(ctx.editor.labels[0].look.visible);
    TempFolder out;
    ScriptedPrompts prompts;
    SaveLayoutFile(ctx, prompts, out.path() / "Copy.lof", {});
    // Both files go through the same reader, so the values are compared and not the way the text
    // is laid out.
    const Layout original = ReadLayoutFile(ctx, entry.path());
    const Layout saved = ReadLayoutFile(ctx, out.path() / "Copy.lof");
    EXPECT_EQ(saved.settings.BgImage, original.settings.BgImage);
    EXPECT_EQ(saved.settings.BgColor, original.settings.BgColor);
    EXPECT_EQ(saved.settings.TFontName, original.settings.TFontName);
    EXPECT_NEAR(ParseLayoutNumber(saved.settings.FontSize), ParseLayoutNumber(original.settings.FontSize),
                0.003);
    ASSERT_EQ(saved.labels.size(), original.labels.size());
    for (size_t i = 0; i < saved.labels.size(); ++i) {
      const LayoutLabel& a = original.labels[i];
      const LayoutLabel& b = saved.labels[i];
      EXPECT_EQ(b.InputCode, a.InputCode);
      // The editor shows InputCode as the label's text and saves that text in both fields, so
      // Caption is compared with the original InputCode and not with the original Caption.
      EXPECT_EQ(b.Caption, a.InputCode);
      EXPECT_EQ(b.Color, a.Color);
      EXPECT_EQ(b.Alignment, a.Alignment);
      EXPECT_EQ(b.TreatCode, a.TreatCode);
      EXPECT_EQ(b.Behavior, a.Behavior);
      // Fractions become positions on opening and fractions again on saving, so a small rounding
      // difference is accepted.
      EXPECT_NEAR(b.X, a.X, 1e-6);
      EXPECT_NEAR(b.Y, a.Y, 1e-6);
      EXPECT_NEAR(b.Wid, a.Wid, 1e-6);
      EXPECT_NEAR(b.Hei, a.Hei, 1e-6);
    }
  }
  // Without a minimum count, a folder with no layouts in it would pass with nothing compared.
  EXPECT_GE(layouts, 5);
}

TEST(EditorFiles, SaveLeavesHighlightAndMaximizeFirst) {
  Context ctx;
  MakeLabels(ctx, 2);
  ctx.layout.settings.BgColor = "";
  ToggleHighlight(ctx);
  int switches = 0;
  // Left 9600 in a width of 19200 is the fraction 0.5. If the window shrank to its 9600 start
  // width and the label did not follow, the same left would be saved as 1.
  ctx.editor.maximized = true;
  ctx.editor.outerWidth = 19200;
  ctx.editor.outerHeight = 14400;
  ctx.editor.labels[1].look.left = 9600;
  TempFolder out;
  ScriptedPrompts prompts;
  // The save calls this when the editor is maximized, and the callback has to leave the start size
  // behind just as a real window would.
  SaveLayoutFile(ctx, prompts, out.path() / "h.lof", [&] {
    ++switches;
    ctx.editor.maximized = false;
    ctx.editor.outerWidth = kEditorStartWidth;
    ctx.editor.outerHeight = kEditorStartHeight;
  });
  EXPECT_EQ(switches, 1);
  EXPECT_FALSE(ctx.editor.highlight);
  const Layout saved = ReadLayoutFile(ctx, out.path() / "h.lof");
  EXPECT_EQ(saved.settings.BgColor, "");
  EXPECT_FLOAT_EQ(saved.labels[1].X, 0.5f);
  EXPECT_EQ(saved.labels[1].TreatCode, ControlTreatment::kSpinner);
  EXPECT_EQ(ctx.layout.labels[1].TreatCode,
            ControlTreatment::kSpinner);  // the records keep their values for the next save
}

TEST(EditorFiles, NewAppendsTheExtensionAndAsksBeforeOverwriting) {
  TempFolder out;
  out.Write("Old.lof", "keep");
  struct Case {
    std::string chosen;
    bool yes;
    std::string written;  // empty: nothing written
    bool asked;
  };
  // An ending of .lof is kept as typed, in whatever case; otherwise .LOF is added, even after
  // another extension. The cases share one folder, and the Panel spellings are separate files only
  // where file names are case-sensitive.
  const Case cases[] = {
      {"Panel.lof", true, "Panel.lof", false},
      {"Panel.LoF", true, "Panel.LoF", false},
      {"Panel", true, "Panel.LOF", false},
      {"Panel.txt", true, "Panel.txt.LOF", false},
      {"Old.lof", false, "", true},
      {"Old.lof", true, "Old.lof", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    Context ctx;
    ScriptedPrompts prompts;
    prompts.yes = c.yes;
    const auto before = ReadFileBytes(out.path() / "Old.lof");
    NewLayoutFile(ctx, prompts, out.path() / c.chosen);
    // The first label is shown even when the user refuses the overwrite.
    EXPECT_TRUE(ctx.editor.labels[0].look.visible);
    EXPECT_EQ(!prompts.shown.empty(), c.asked);
    if (c.asked) {
      EXPECT_THAT(
          prompts.shown,
          ElementsAre("ConFirm Overwrite|This File Already Exists are you sure you wish to overwrite?"));
    }
    if (c.written.empty()) {
      EXPECT_EQ(ReadFileBytes(out.path() / "Old.lof"), before);
    } else {
      EXPECT_EQ(ReadLayoutFile(ctx, out.path() / c.written).labels[0].InputCode, "Label1");
    }
  }
  Context ctx;
  ScriptedPrompts prompts;
  // An empty path means that no file was chosen, and the first label stays hidden.
  NewLayoutFile(ctx, prompts, {});
  EXPECT_FALSE(ctx.editor.labels[0].look.visible);
}

TEST(EditorFiles, OpenReadsTheLayoutOfThatNameFromTheProgramFolder) {
  TempFolder program;
  // CLabel Ubound is the highest label number, so 1 means labels 0 and 1. Label 0 has no section
  // here and opens with an empty caption.
  program.Write("layouts/Mine.lof",
                "[General]\r\nCLabel "
                "Ubound=1\r\nBgColor=255\r\n[CLabel1]\r\nInputCode=P1_BUTTON1\r\nX=0.5\r\nY=0.5\r\n");
  TempFolder elsewhere;
  // Reading this file instead would give six labels. The name has to lead to Mine.lof in the
  // program folder, although the extension differs in case.
  elsewhere.Write("Mine.LOF", "[General]\r\nCLabel Ubound=5\r\n");
  Context ctx;
  ctx.programFolder = program.path();
  // A remembered colour belongs to the layout that was open before, so opening another has to
  // clear it.
  ctx.editor.rememberedColor = "7";
  OpenLayoutFile(ctx, elsewhere.path() / "Mine.LOF");
  EXPECT_EQ(ctx.editor.rememberedColor, "");
  EXPECT_THAT(Captions(ctx), ElementsAre("", "P1_BUTTON1"));
  EXPECT_EQ(ctx.editor.labels[1].look.left, 4800);
  EXPECT_EQ(ctx.editor.labels[1].look.top, 3200);  // half of H - 800
  EXPECT_EQ(ctx.editor.labels[1].look.backColor, "255");
  EXPECT_TRUE(ctx.editor.labels[1].look.bold);
  EXPECT_EQ(ctx.layout.labels.size(), 2U);
  EXPECT_EQ(ctx.editor.fractions.size(), 2U);

  // Nothing of that name in the layouts folder: the editor keeps what it has.
  OpenLayoutFile(ctx, elsewhere.path() / "Other.lof");
  EXPECT_THAT(Captions(ctx), ElementsAre("", "P1_BUTTON1"));
}

TEST(EditorFiles, BackgroundStaysInsideTheImagesFolder) {
  TempFolder program;
  // The file name has a capital where the setting has none, so the lookup has to ignore case and
  // return the real spelling.
  program.Write("layouts/images/Panel.png", "x");
  Context ctx;
  ctx.programFolder = program.path();
  ctx.layout.settings.BgImage = "panel.png";
  EXPECT_EQ(EditorBackground(ctx), program.path() / "layouts/images/Panel.png");
  ctx.layout.settings.BgImage = "../../options.cfg";
  EXPECT_EQ(EditorBackground(ctx), fs::path());
}

TEST(EditorFirstRun, AsksOnlyAnUnconfiguredInstallation) {
  for (const bool firstRun : {false, true}) {
    TempFolder program;
    std::string options;
    for (int line = 1; line <= 17; ++line)
      options += (line == 12 && firstRun ? "1" : "0") + std::string("\r\n");
    program.Write("options.cfg", options);
    Context ctx;
    ctx.programFolder = program.path();
    ScriptedPrompts prompts;
    FirstRunCheck(ctx, prompts);
    if (!firstRun) {
      EXPECT_TRUE(prompts.shown.empty());
      EXPECT_EQ(prompts.viewerOptionsOpened, 0);
      continue;
    }
    EXPECT_THAT(
        prompts.shown,
        ElementsAre("Configure Cabrivo First!|This Appears to be the first time you've ran Cabrivo.\r\n"
                    "I am going to send you to the options menu so you can set things up.\r\n"
                    "Most options aren't important right now, but be sure to setup your mame path, "
                    "mame exe, and ctrlr name!"));
    EXPECT_EQ(prompts.viewerOptionsOpened, 1);
  }
}

}  // namespace
}  // namespace cabrivo
