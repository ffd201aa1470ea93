// The layout options dialog's rules: the fields it opens with, the background
// browse into layouts/images, the colour box and what "&Ok" writes.
#include "editor/layout_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "editor/layout_editor.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives each test a program folder with one picture, a second folder outside it, and three labels
// with their three records. GoogleTest builds a new fixture for every test, so replaced pictures
// and recorded questions do not carry over.
class LayoutOptions : public ::testing::Test {
 protected:
  LayoutOptions() {
    ctx.programFolder = program.path();
    program.Write("layouts/images/panel.jpg", "panel picture");
    ctx.editor.labels.assign(3, StartLabel());
    ctx.layout.labels.resize(3);
    ctx.layout.settings.BgImage = "panel.jpg";
  }
  // Answers the replace question and records it.
  YesNoQuestion Answer(bool yes) {
    // The lambda holds a pointer to the fixture to record into asked, so it must not outlive the
    // test.
    return [this, yes](const std::string& text, const std::string& title) {
      asked.push_back(title + "|" + text);
      return yes;
    };
  }
  std::vector<std::string> BackColors() const {
    std::vector<std::string> colors;
    for (const EditorLabel& label : ctx.editor.labels) colors.push_back(label.look.backColor);
    return colors;
  }

  test::TempFolder program;
  test::TempFolder outside;
  Context ctx;
  std::vector<std::string> asked;
};

TEST_F(LayoutOptions, APictureFromOutsideIsCopiedInAndOnlyItsNameKept) {
  const fs::path picture = outside.Write("My Pictures/cabinet.jpg", "cabinet picture");
  std::string box = "panel.jpg";
  // The box names a picture that exists, so browsing starts at that file; with a missing one it
  // starts at the images folder.
  EXPECT_EQ(BackgroundBrowseStart(ctx, box), program.path() / "layouts/images/panel.jpg");
  EXPECT_EQ(BrowseBackground(ctx, Answer(true), box, picture), "");
  EXPECT_EQ(box, "cabinet.jpg");
  EXPECT_EQ(ReadFileBytes(program.path() / "layouts/images/cabinet.jpg").value_or(""), "cabinet picture");
  EXPECT_THAT(asked, IsEmpty());

  LayoutOptionsFields fields = ReadLayoutOptions(ctx);
  // Browsing changes the box and the images folder, not the layout. The name reaches BgImage when
  // the fields are applied.
  fields.background = box;
  ASSERT_TRUE(ApplyLayoutOptions(ctx, fields));
  EXPECT_EQ(ctx.layout.settings.BgImage, "cabinet.jpg");
  EXPECT_EQ(BackgroundToRepaint(ctx), program.path() / "layouts/images/cabinet.jpg");
}

TEST_F(LayoutOptions, APictureInsideImagesIsNotCopiedAndCancelKeepsTheBox) {
  // An unchanged write time shows that the picture was not copied onto itself.
  const auto before = fs::last_write_time(program.path() / "layouts/images/panel.jpg");
  std::string box = "gone.jpg";
  EXPECT_EQ(BackgroundBrowseStart(ctx, box), program.path() / "layouts/images");
  BrowseBackground(ctx, Answer(true), box, program.path() / "layouts/images/panel.jpg");
  EXPECT_EQ(box, "panel.jpg");
  EXPECT_EQ(fs::last_write_time(program.path() / "layouts/images/panel.jpg"), before);

  box = "typed.jpg";
  // An empty path is what a cancelled file dialog hands over.
  BrowseBackground(ctx, Answer(true), box, {});
  EXPECT_EQ(box, "typed.jpg") << "Cancel changes nothing";
}

TEST_F(LayoutOptions, ADifferentPictureOfTheSameNameIsReplacedOnlyWhenTheUserSaysSo) {
  const fs::path other = outside.Write("panel.jpg", "another panel");
  std::string box = "x.jpg";
  BrowseBackground(ctx, Answer(false), box, other);
  EXPECT_EQ(box, "x.jpg");
  EXPECT_EQ(ReadFileBytes(program.path() / "layouts/images/panel.jpg").value_or(""), "panel picture");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], ::testing::StartsWith("ConFirm Overwrite|"));

  BrowseBackground(ctx, Answer(true), box, other);
  EXPECT_EQ(box, "panel.jpg");
  EXPECT_EQ(ReadFileBytes(program.path() / "layouts/images/panel.jpg").value_or(""), "another panel");

  // The same picture again needs no question.
  asked.clear();
  // The answer is no, but it is never used: the images folder now holds the same content as the
  // chosen file, so there is nothing to replace.
  BrowseBackground(ctx, Answer(false), box, other);
  EXPECT_THAT(asked, IsEmpty());
}

TEST_F(LayoutOptions, ACopyThatFailsIsToldAndKeepsTheBox) {
  std::string box = "panel.jpg";
  // The source does not exist. BrowseBackground reports failure through the returned text, which
  // is empty on success.
  const std::string error = BrowseBackground(ctx, Answer(true), box, outside.path() / "missing.jpg");
  EXPECT_THAT(error, ::testing::HasSubstr("missing.jpg"));
  EXPECT_EQ(box, "panel.jpg");
}

TEST_F(LayoutOptions, TheColourBoxDecidesEveryLabelsBackground) {
  // The colour is set on label 0 and not in the settings, so this shows that the box is filled
  // from the label.
  ctx.editor.labels[0].look.backColor = "8421504";
  LayoutOptionsFields fields = ReadLayoutOptions(ctx);
  EXPECT_EQ(fields.color, "8421504");

  // Emptied: every label transparent.
  fields.color = "";
  ASSERT_TRUE(ApplyLayoutOptions(ctx, fields));
  EXPECT_EQ(ctx.layout.settings.BgColor, "");
  EXPECT_THAT(BackColors(), ElementsAre("", "", ""));

  // Cancel in the colour dialog on an empty box gives 0, black backgrounds.
  TakeDialogColor(fields, std::nullopt);
  EXPECT_EQ(fields.color, "0");
  ASSERT_TRUE(ApplyLayoutOptions(ctx, fields));
  EXPECT_THAT(BackColors(), ElementsAre("0", "0", "0"));

  // The dialog starts on the box's colour, or on the one it showed last.
  fields.color = "255";
  EXPECT_EQ(ColorDialogStart(fields), "255");
  // The fields remember the colour picked last, so the dialog opens on 65535 even after the box is
  // emptied.
  TakeDialogColor(fields, std::string("65535"));
  fields.color = "";
  EXPECT_EQ(ColorDialogStart(fields), "65535");
}

// Highlight mode (B) paints the labels magenta for a while: the dialog shows,
// and Ok changes, the colour that will be saved, never the highlight colour.
TEST_F(LayoutOptions, HighlightModeShowsAndKeepsTheColourThatWillBeSaved) {
  ctx.layout.settings.BgColor = "8421504";
  // The labels have to take on the layout's colour before highlighting starts, because that is the
  // state the second toggle returns to.
  RefreshLabels(ctx);
  ToggleHighlight(ctx);
  ASSERT_EQ(ctx.layout.settings.BgColor, kHighlightColor);
  LayoutOptionsFields fields = ReadLayoutOptions(ctx);
  EXPECT_EQ(fields.color, "8421504");

  // Ok while highlighting: still highlighted, the new colour comes back after.
  fields.color = "255";
  // Applying replaces the remembered colour with 255 and leaves the visible one alone, so 255
  // reaches BgColor and the labels when highlighting ends.
  ASSERT_TRUE(ApplyLayoutOptions(ctx, fields));
  EXPECT_THAT(BackColors(), ElementsAre(kHighlightColor, kHighlightColor, kHighlightColor));
  EXPECT_EQ(ReadLayoutOptions(ctx).color, "255");
  ToggleHighlight(ctx);
  EXPECT_EQ(ctx.layout.settings.BgColor, "255");
  EXPECT_THAT(BackColors(), ElementsAre("255", "255", "255"));
  EXPECT_EQ(ReadLayoutOptions(ctx).color, "255");
}

TEST_F(LayoutOptions, AColourTextThatIsNoColourNumberIsRefused) {
  struct Case {
    const char* box;
    std::optional<std::string> color;
  };
  // Blanks around the number are dropped and the rest has to be a whole number from 0 to 16777215,
  // which is 2^24 - 1; one more is refused. An empty box is valid and differs from std::nullopt,
  // which means refused.
  const Case cases[] = {{" 255 ", "255"},           {"16777215", "16777215"}, {"", ""},
                        {"red", std::nullopt},      {"12abc", std::nullopt},  {"-1", std::nullopt},
                        {"16777216", std::nullopt}, {"1.5", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(CheckedColor(c.box), c.color) << c.box;

  ctx.layout.settings.BgColor = "255";
  LayoutOptionsFields fields = ReadLayoutOptions(ctx);
  fields.color = "red";
  // The font name is fine in itself, but the colour is refused, and then no field may be written,
  // so TFontName stays empty.
  fields.fontName = "Liberation Sans";
  EXPECT_FALSE(ApplyLayoutOptions(ctx, fields));
  EXPECT_EQ(ctx.layout.settings.BgColor, "255") << "nothing is written";
  EXPECT_EQ(ctx.layout.settings.TFontName, "");
}

TEST_F(LayoutOptions, SwitchesShowAsTheViewerActsOnThemAndOkWritesOneOrZero) {
  struct Case {
    const char* value;
    bool fixFont, scroll, vCenter, smartFont;
  };
  // The value "2" separates the rules: vCenter is on for it, while the other three switches need
  // exactly "1". Text that is no number counts as off for all four.
  const Case cases[] = {
      {"1", true, true, true, true},    {"0", false, false, false, false}, {"", false, false, false, false},
      {"2", false, false, true, false}, {"x", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ctx.layout.settings.FixFont = ctx.layout.settings.Scroll = c.value;
    ctx.layout.settings.VCenter = ctx.layout.settings.SmartFont = c.value;
    const LayoutOptionsFields fields = ReadLayoutOptions(ctx);
    EXPECT_EQ(fields.fixFont, c.fixFont);
    EXPECT_EQ(fields.scroll, c.scroll);
    EXPECT_EQ(fields.vCenter, c.vCenter);
    EXPECT_EQ(fields.smartFont, c.smartFont);
  }
  LayoutOptionsFields fields;
  fields.fixFont = fields.smartFont = true;
  fields.fontName = "Liberation Serif";
  ASSERT_TRUE(ApplyLayoutOptions(ctx, fields));
  const LayoutSettings& s = ctx.layout.settings;
  // The outer parentheses are needed because the macro would otherwise split its arguments at the
  // commas inside the braces. Scroll and VCenter were not set, so they are written as "0".
  EXPECT_THAT((std::vector<std::string>{s.FixFont, s.Scroll, s.VCenter, s.SmartFont}),
              ElementsAre("1", "0", "0", "1"));
  EXPECT_EQ(ctx.editor.labels[2].look.fontName, "Liberation Serif");
  EXPECT_EQ(BackgroundToRepaint(ctx), fs::path()) << "an empty box keeps the picture shown";
}

}  // namespace
}  // namespace cabrivo
