// Fitting captions into labels, measured with the fake measurer: a character
// is half the point size wide, a line 1.5 times the point size high.
#include "viewer/label_fitting.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/fake_text_measurer.h"
#include "viewer/layout_file.h"

namespace cabrivo {
namespace {

using test::FakeTextMeasurer;

// One label for a Fixture. Width and height are pixels on a panel of 800 x 600, and an input code
// that starts with an asterisk makes the label a special one.
struct LabelSpec {
  std::string inputCode;
  std::string text;
  double width;
  double height;
  LabelAlignment alignment = LabelAlignment::kCentred;
};

// A layout at 12 points and a panel whose labels carry the given captions.
struct Fixture {
  Context ctx;
  Panel panel;
  FakeTextMeasurer measurer;

  // Fills ctx.layout.labels and panel.labels in step, because the fitting code needs both: index i
  // must mean the same label in each.
  Fixture(const std::vector<LabelSpec>& specs, const std::string& fixFont, const std::string& scroll,
          const std::string& smartFont = "0") {
    ctx.layout.settings.TFontName = "Arial";
    ctx.layout.settings.FontSize = "12";
    ctx.layout.settings.FixFont = fixFont;
    ctx.layout.settings.Scroll = scroll;
    ctx.layout.settings.SmartFont = smartFont;
    // A record already in the layout would shift the indices against the panel's labels.
    ctx.layout.labels.clear();
    panel.width = 800;
    panel.height = 600;
    for (const LabelSpec& spec : specs) {
      LayoutLabel record;
      record.InputCode = spec.inputCode;
      // The layout keeps widths as fractions of the panel, so 40 pixels become 40 / 800 = 0.05.
      record.Wid = static_cast<float>(spec.width / panel.width);
      record.Alignment = spec.alignment;
      ctx.layout.labels.push_back(record);
      PanelLabel label;
      label.text = spec.text;
      label.fontName = "Arial";
      label.fontSize = 12;
      label.alignment = spec.alignment;
      label.width = spec.width;
      label.height = spec.height;
      panel.labels.push_back(label);
    }
  }

  void Fit() { FitLabels(ctx, panel, measurer); }
  bool Scrolls(size_t i) const { return panel.labels[i].scroll; }
};

TEST(FitLabels, WithoutFixFontACaptionThatDoesNotFitScrollsWhateverScrollSays) {
  // At 12 points a character is 6 pixels wide and a line 18 high.
  struct Case {
    const char* name;
    LabelSpec label;
    bool scrolls;
  };
  // "Roundhouse" takes 10 x 6 = 60 pixels and "Jab" 18. "Jab Jab Jab" takes 66, and a label 20
  // high has room for a single line of 18. "Jab Jab" takes 42, just over the 40 pixel width, which
  // is enough to make it scroll.
  const std::vector<Case> cases = {
      {"wider than the label on one line", {"KEYCODE_A", "Roundhouse", 40, 20}, true},
      {"fits on one line", {"KEYCODE_A", "Jab", 40, 20}, false},
      {"wraps into more lines than fit", {"KEYCODE_A", "Jab Jab Jab", 40, 20}, true},
      // Wrapping would fit it, but a label taller than a line that is too
      // narrow for the caption on one line scrolls it.
      {"fits only when wrapped", {"KEYCODE_A", "Jab Jab", 40, 40}, true},
      {"fits on one line of a tall label", {"KEYCODE_A", "Jab", 40, 40}, false},
      {"a special label never scrolls", {"*P1START", "Roundhouse Roundhouse", 40, 20}, false},
  };
  for (const char* scroll : {"0", "1"}) {
    for (const Case& c : cases) {
      // An empty ordinary label comes first, so the label under test is at index 1. Scroll takes
      // both values to show that it has no say while FixFont is "0".
      Fixture f({{"KEYCODE_B", "", 40, 20}, c.label}, "0", scroll);
      f.Fit();
      EXPECT_EQ(f.Scrolls(1), c.scrolls) << c.name << ", Scroll " << scroll;
      EXPECT_EQ(f.panel.labels[1].fontSize, 12) << c.name << ": no shrinking without FixFont";
    }
  }
}

TEST(FitLabels, AWordStillTooWideScrollsWithScrollOnAndIsLeftAlignedWithScrollOff) {
  // "Roundhouse!!" is 12 characters, 72 pixels at 12 points: more than twice
  // the 30 pixel label, so it is not shrunk, and it stays over 5% too wide.
  for (const char* scroll : {"1", "0"}) {
    // FixFont is on here, unlike in the test above, so now the Scroll setting decides what happens
    // to a caption that cannot be made to fit.
    Fixture f({{"KEYCODE_A", "Roundhouse!!", 30, 40}}, "1", scroll);
    f.Fit();
    const bool scrollOn = std::string(scroll) == "1";
    EXPECT_EQ(f.Scrolls(0), scrollOn) << "Scroll " << scroll;
    EXPECT_EQ(f.panel.labels[0].alignment, scrollOn ? LabelAlignment::kCentred : LabelAlignment::kLeft)
        << "Scroll " << scroll;
  }
}

TEST(FitLabels, SmartFontBreaksAtSlashesAndDashesButNotOnSpecialLabels) {
  Fixture f({{"KEYCODE_A", "Jab/Strong", 200, 100},
             {"KEYCODE_B", "Low-Kick", 200, 100},
             {"KEYCODE_C", "Back\\Forward", 200, 100},
             {"*P1START", "1P-Start/Coin", 200, 100}},
            "1", "0", "1");
  f.Fit();
  // A slash or backslash stays at the end of its line, while a dash gives way to the break. The
  // captions are at most 13 characters, 78 pixels in a label of 200, so the breaks come from
  // SmartFont and not from a lack of room.
  EXPECT_EQ(f.panel.labels[0].text, "Jab/\r\nStrong");
  EXPECT_EQ(f.panel.labels[1].text, "Low\r\nKick");
  EXPECT_EQ(f.panel.labels[2].text, "Back\\\r\nForward");
  EXPECT_EQ(f.panel.labels[3].text, "1P-Start/Coin");
}

TEST(FitLabels, OrdinaryLabelsShareTheSmallestReducedSizeInBoldAndSpecialLabelsKeepTheirOwn) {
  // 10 letters and a blank shrink to 9 points in 50 pixels; 13 letters and a
  // blank to 7.5 points in 55 pixels; "Jab" needs nothing.
  Fixture f({{"KEYCODE_A", "Jab", 50, 100},
             {"KEYCODE_B", "Roundhouse", 50, 100},
             {"KEYCODE_C", "Strong-Middle", 55, 100},
             {"*P1START", "Roundhouse", 50, 100},
             {"KEYCODE_D", "", 50, 100}},
            "1", "0");
  f.Fit();
  // Eleven characters at 9 points take 49.5 of 50 pixels. Fourteen would take 63 of 55 at that
  // size, and take 52.5 at 7.5 points. The smaller size then goes to the ordinary labels that
  // needed no shrinking, the empty one included. Index 3 is left out because it is the special
  // label.
  for (size_t i : {0u, 1u, 2u, 4u}) {
    EXPECT_EQ(f.panel.labels[i].fontSize, 7.5) << "label " << i;
    EXPECT_TRUE(f.panel.labels[i].bold) << "label " << i;
  }
  EXPECT_EQ(f.panel.labels[3].fontSize, 9);
  EXPECT_FALSE(f.panel.labels[3].bold);
  EXPECT_TRUE(f.panel.labels[0].visible);
  EXPECT_FALSE(f.panel.labels[4].visible) << "an empty label is hidden";
}

TEST(FitLabels, TheHeightPassShrinksUntilTheWrappedCaptionFits) {
  // At 12 points "Fierce Strong" (78 pixels) does not fit 70 pixels, so the
  // caption takes three lines (54 pixels) in a 40 pixel label. At 10.5 points
  // it wraps into two lines of 15.75 pixels.
  Fixture f({{"KEYCODE_A", "Fierce Strong Middle", 70, 40}}, "1", "0");
  f.Fit();
  // "Fierce Strong" now takes 13 x 5.25 = 68.25 of 70 pixels, and the two lines take 31.5 of 40.
  EXPECT_EQ(f.panel.labels[0].fontSize, 10.5);
}

TEST(FitLabel, ShrinkLoopsStopAtTheSmallestSizeForALabelNothingFits) {
  // A line is 1.5 times the point size high, so half a pixel would need a size of a third of a
  // point. The smallest size is what has to end the loop, and the result is still reported as
  // reduced.
  Fixture f({{"KEYCODE_A", "Fierce Punch", 60, 0.5}}, "1", "0");
  PanelLabel& label = f.panel.labels[0];
  EXPECT_EQ(FitLabel(f.ctx, label, false, f.measurer), kFitReduced);
  EXPECT_EQ(label.fontSize, kSmallestFontSize);
}

TEST(CenterLabels, CentresTheTextInTheLabelAndMovesATallerTextUp) {
  Fixture f({{"KEYCODE_A", "Jab", 100, 60},
             {"KEYCODE_B", "Jab Jab Jab Jab", 20, 30},
             {"KEYCODE_C", "Jab", 100, 61}},
            "0", "0");
  for (PanelLabel& label : f.panel.labels) label.top = 100;
  CenterLabels(f.ctx, f.panel, f.measurer);
  // The top moves down by half the spare height: 60 - 18 = 42, so 100 becomes 121.
  EXPECT_EQ(f.panel.labels[0].top, 100 + (60 - 18) / 2.0);
  // A 20 pixel line holds one "Jab" of 18, so the caption takes four lines, 72 pixels. Half of 30
  // - 72 is -21, which puts the top at 79, while the label's height stays as it was.
  EXPECT_EQ(f.panel.labels[1].top, 100 + (30 - 4 * 18) / 2.0);
  EXPECT_EQ(f.panel.labels[1].height, 30);
  // (61 - 18) / 2 is 21.5, so the exact top would be 121.5.
  EXPECT_EQ(f.panel.labels[2].top, 122) << "labels stand on whole pixels, half a pixel rounds up";
}

TEST(CenterLabels, ALabelWiderThanItsLayoutRectangleGoesBackToItAlignedLeft) {
  Fixture f({{"KEYCODE_A", "Jab", 100, 60}}, "0", "0");
  // The layout rectangle starts at 0.25 x 800 = 200 and is 100 wide. The label below has been
  // widened to 180 and moved to 150, and both values must return to the rectangle's.
  f.ctx.layout.labels[0].X = 0.25f;
  PanelLabel& label = f.panel.labels[0];
  label.width = 180;
  label.left = 150;
  CenterLabels(f.ctx, f.panel, f.measurer);
  EXPECT_EQ(label.width, 100);
  EXPECT_EQ(label.left, 200);
  EXPECT_EQ(label.alignment, LabelAlignment::kLeft);
}

TEST(CenterLabels, CentredCaptionsStayCentredOnTheScreenSizesCabinetsUse) {
  Context ctx;
  ctx.programFolder = std::filesystem::path(CABRIVO_SOURCE_DIR) / "demo";
  ctx.layout = ReadLayoutFile(ctx, LayoutFilePath(ctx, "2PlayerDefault"));
  FakeTextMeasurer measurer;
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{640, 480}, {1024, 768}, {1152, 864}, {1280, 1024}, {1366, 768}}) {
    // Fractions seldom give whole pixels: a width of 0.1 on 1366 is 136.6. If CenterLabels rounded
    // differently from PanelFromLayout, a label could seem wider than its rectangle and be aligned
    // left, as in the test above.
    Panel panel = PanelFromLayout(ctx, ctx.layout, width, height);
    // CenterLabels changes the panel in place, so the comparison needs a copy taken first.
    const Panel before = panel;
    CenterLabels(ctx, panel, measurer);
    for (size_t i = 0; i < panel.labels.size(); ++i) {
      EXPECT_EQ(panel.labels[i].alignment, before.labels[i].alignment)
          << width << "x" << height << " label " << i;
      EXPECT_EQ(panel.labels[i].width, before.labels[i].width) << width << "x" << height << " label " << i;
    }
  }
}

TEST(ScrollLabelsTick, RunsTheCaptionOffToTheLeftAndStartsAgainAfterOneEmptyTick) {
  Fixture f({{"KEYCODE_A", "Jab", 10, 10}, {"*P1START", "Go", 10, 10}, {"KEYCODE_B", "Ün", 10, 10}}, "0",
            "0");
  // FitLabels is not run here, so the scroll flags are set by hand.
  for (PanelLabel& label : f.panel.labels) label.scroll = true;
  // Each tick shortens the text in the panel, so the full caption has to come from the layout when
  // the round starts again.
  f.ctx.layout.labels[0].Caption = "Jab";
  f.ctx.layout.labels[1].Caption = "Go";
  f.ctx.layout.labels[2].Caption = "Ün";
  std::vector<std::string> shown, special, accented;
  // Five ticks cover a full round of "Jab": three to run it off, one to bring it back and one to
  // start again.
  for (int tick = 0; tick < 5; ++tick) {
    ScrollLabelsTick(f.ctx, f.panel);
    shown.push_back(f.panel.labels[0].text);
    special.push_back(f.panel.labels[1].text);
    accented.push_back(f.panel.labels[2].text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"ab", "b", "", "Jab", "ab"}));
  EXPECT_EQ(special, (std::vector<std::string>{"o", "", "", "", ""})) << "special labels stay empty";
  // "Ü" is two bytes in UTF-8. Taking off one byte a tick would leave half a character on the
  // label.
  EXPECT_EQ(accented, (std::vector<std::string>{"n", "", "Ün", "n", ""})) << "whole characters go";
  EXPECT_EQ(f.panel.labels[0].alignment, LabelAlignment::kLeft)
      << "a centred scrolling label is aligned left";
}

}  // namespace
}  // namespace cabrivo
