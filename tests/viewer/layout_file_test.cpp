/*
 * Checks a layout on its way between its text file, the records in memory and the panel a viewer
 * shows. One sample is kept twice, as records and as the exact bytes of its file, and reading and
 * writing are each held against it. Other tests read handwritten, sparse and out-of-range files
 * and check the number, path, pixel and colour conversions. LoadLayout is run for both of its
 * targets, and the demo layouts must survive a read and a write byte for byte.
 */
#include "viewer/layout_file.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "support/fake_text_measurer.h"
#include "support/fake_viewer.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::FakeViewer;
using test::TempFolder;

// Caption and InputCode both take the code, and the colour is the white that ColorFromNumber is
// checked with below.
LayoutLabel MakeLabel(float x, float y, float wid, float hei, std::string code, LabelAlignment alignment,
                      ControlTreatment treat, LabelBehavior behavior) {
  LayoutLabel label;
  label.X = x;
  label.Y = y;
  label.Wid = wid;
  label.Hei = hei;
  label.Color = "16777215";
  label.Alignment = alignment;
  label.Caption = code;
  label.InputCode = code;
  label.TreatCode = treat;
  label.Behavior = behavior;
  return label;
}

// The settings are text, including the numeric ones, and go to the file as they are.
LayoutSettings SampleSettings() {
  LayoutSettings settings;
  settings.BgImage = "panel.jpg";
  settings.BgColor = "255";
  settings.FontSize = "0.4789063";
  settings.TFontName = "Arial";
  settings.FixFont = "1";
  settings.Scroll = "0";
  settings.VCenter = "1";
  settings.SmartFont = "1";
  return settings;
}

// The records differ in alignment, treatment and behaviour, so a swapped number shows. 1/3 and
// 0.123456789 have more digits than the file keeps, while 0.0001, 0 and 1 test the short forms.
std::vector<LayoutLabel> SampleLabels() {
  return {MakeLabel(0.5f, 0.25f, 0.1f, 0.05f, "KEYCODE_LCONTROL", LabelAlignment::kCentred,
                    ControlTreatment::kRegular, LabelBehavior::kText),
          MakeLabel(1.0f / 3, 0.123456789f, 0.0001f, 1, "JOYCODE_1_BUTTON1", LabelAlignment::kRight,
                    ControlTreatment::kLightgun, LabelBehavior::kIntelligent),
          MakeLabel(0, 0.999f, 0.2f, 0.07f, "*Display Game Name", LabelAlignment::kLeft,
                    ControlTreatment::kTrackball, LabelBehavior::kImage)};
}

// The exact bytes WriteLayoutFile must give for the sample: two blank lines at the start, CRLF
// endings and a fixed order of keys. CLabel Ubound is the highest index and not the count, so
// three labels give 2. Alignment is written as 0 for left, 1 for right and 2 for centred.
const char* const kSampleFile =
    "\r\n\r\n[General]\r\nBgImage=panel.jpg\r\nBgColor=255\r\nFontSize=0.4789063\r\nTFontName=Arial\r\n"
    "FixFont=1\r\nScroll=0\r\nVCenter=1\r\nSmartFont=1\r\nCLabel Ubound=2\r\n"
    "\r\n[CLabel0]\r\nCaption=KEYCODE_LCONTROL\r\nColor=16777215\r\nAlignment=2\r\nX=0.5\r\nY=0.25\r\n"
    "Wid=0.1\r\nHei=0.05\r\nInputCode=KEYCODE_LCONTROL\r\nTreatCode=0\r\nBehavior=0\r\n"
    "\r\n[CLabel1]\r\nCaption=JOYCODE_1_BUTTON1\r\nColor=16777215\r\nAlignment=1\r\nX=0.3333333\r\n"
    "Y=0.1234568\r\nWid=0.0001\r\nHei=1\r\nInputCode=JOYCODE_1_BUTTON1\r\nTreatCode=3\r\nBehavior=2\r\n"
    "\r\n[CLabel2]\r\nCaption=*Display Game Name\r\nColor=16777215\r\nAlignment=0\r\nX=0\r\nY=0.999\r\n"
    "Wid=0.2\r\nHei=0.07\r\nInputCode=*Display Game Name\r\nTreatCode=4\r\nBehavior=1\r\n";

void ExpectSameLabels(const std::vector<LayoutLabel>& a, const std::vector<LayoutLabel>& b) {
  // A failed size check leaves this helper before the loop could index past the shorter list. The
  // calling test goes on after that.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("label " + std::to_string(i));
    // Exact comparison of floats works here because the same text always parses to the same value.
    EXPECT_EQ(a[i].X, b[i].X);
    EXPECT_EQ(a[i].Y, b[i].Y);
    EXPECT_EQ(a[i].Wid, b[i].Wid);
    EXPECT_EQ(a[i].Hei, b[i].Hei);
    EXPECT_EQ(a[i].Color, b[i].Color);
    EXPECT_EQ(a[i].Alignment, b[i].Alignment);
    EXPECT_EQ(a[i].Caption, b[i].Caption);
    EXPECT_EQ(a[i].InputCode, b[i].InputCode);
    EXPECT_EQ(a[i].TreatCode, b[i].TreatCode);
    EXPECT_EQ(a[i].Behavior, b[i].Behavior);
  }
}

TEST(LayoutFile, WritesSettingsAndLabelsInTheEditorsOrder) {
  TempFolder folder;
  const fs::path file = folder.path() / "panel.lof";
  // A failed write has to end the test here, since the next line dereferences what was read.
  ASSERT_TRUE(WriteLayoutFile(file, SampleSettings(), SampleLabels()));
  EXPECT_EQ(*ReadFileBytes(file), kSampleFile);
}

TEST(LayoutFile, ReadWriteReadKeepsEveryValue) {
  TempFolder folder;
  Context ctx;
  const fs::path first = folder.Write("first.lof", kSampleFile);
  const Layout read = ReadLayoutFile(ctx, first);
  EXPECT_EQ(read.settings.BgImage, "panel.jpg");
  EXPECT_EQ(read.settings.BgColor, "255");
  EXPECT_EQ(read.settings.FontSize, "0.4789063");
  EXPECT_EQ(read.settings.TFontName, "Arial");
  EXPECT_EQ(read.settings.FixFont, "1");
  EXPECT_EQ(read.settings.Scroll, "0");
  EXPECT_EQ(read.settings.VCenter, "1");
  EXPECT_EQ(read.settings.SmartFont, "1");

  // Values computed in memory keep what 7 digits hold; from then on they are stable.
  std::vector<LayoutLabel> expected = SampleLabels();
  // 1/3 is written as 0.3333333 and comes back as the float nearest to that, which is not the
  // original third.
  expected[1].X = 0.3333333f;
  expected[1].Y = 0.1234568f;
  ExpectSameLabels(read.labels, expected);

  const fs::path second = folder.path() / "second.lof";
  ASSERT_TRUE(WriteLayoutFile(second, read.settings, read.labels));
  // Rounding happens on the first write alone: the values read back already fit in seven digits,
  // so the second file equals the first.
  EXPECT_EQ(*ReadFileBytes(second), kSampleFile);
  ExpectSameLabels(ReadLayoutFile(ctx, second).labels, read.labels);
}

TEST(LayoutFile, ReadsFilesWrittenOnWindowsAndByHand) {
  TempFolder folder;
  Context ctx;
  // Any case of names, a comma as decimal separator, blanks, keys out of order, LF endings.
  const fs::path file = folder.Write("hand.lof",
                                     "[GENERAL]\nclabel ubound = 1\nbgimage=Back.JPG\n"
                                     "[clabel1]\nx=0,75\nY= 0,5 \nWID=.25\nhei=1e-1\nBehavior= 2 \n"
                                     "alignment=2\ninputcode=KEYCODE_Z\n[CLabel0]\nX=abc\n");
  const Layout layout = ReadLayoutFile(ctx, file);
  // An upper bound of 1 means labels 0 and 1. Label 1 has its section first in this file, so the
  // index comes from the section's name and not from its position.
  ASSERT_EQ(layout.labels.size(), 2u);
  EXPECT_EQ(layout.settings.BgImage, "Back.JPG");
  EXPECT_EQ(layout.labels[1].X, 0.75f);
  EXPECT_EQ(layout.labels[1].Y, 0.5f);
  EXPECT_EQ(layout.labels[1].Wid, 0.25f);
  EXPECT_EQ(layout.labels[1].Hei, 0.1f);
  EXPECT_EQ(layout.labels[1].Behavior, LabelBehavior::kIntelligent);
  EXPECT_EQ(layout.labels[1].Alignment, LabelAlignment::kCentred);
  EXPECT_EQ(layout.labels[1].InputCode, "KEYCODE_Z");
  EXPECT_EQ(layout.labels[0].X, 0.0f);  // no number reads as 0
}

// Numbers a file holds that name no alignment, treatment or behaviour are
// kept, so a layout made by hand or by a later version writes back as it was.
TEST(LayoutFile, UnnamedAlignmentTreatmentAndBehaviourNumbersWriteBackUnchanged) {
  TempFolder folder;
  Context ctx;
  // The text already has the writer's blank lines, key order and endings, so the whole files can
  // be compared. 7, -3 and 32767 name no enumerator and must pass through the enum fields
  // unchanged.
  const std::string text =
      "\r\n\r\n[General]\r\nBgImage=\r\nBgColor=\r\nFontSize=\r\nTFontName=\r\nFixFont=\r\nScroll=\r\n"
      "VCenter=\r\nSmartFont=0\r\nCLabel Ubound=0\r\n"
      "\r\n[CLabel0]\r\nCaption=\r\nColor=\r\nAlignment=7\r\nX=0\r\nY=0\r\nWid=0\r\nHei=0\r\n"
      "InputCode=\r\nTreatCode=-3\r\nBehavior=32767\r\n";
  const Layout read = ReadLayoutFile(ctx, folder.Write("odd.lof", text));
  const fs::path written = folder.path() / "written.lof";
  ASSERT_TRUE(WriteLayoutFile(written, read.settings, read.labels));
  EXPECT_EQ(*ReadFileBytes(written), text);
}

TEST(LayoutFile, LabelCountComesFromTheUboundWithinBounds) {
  TempFolder folder;
  Context ctx;
  // The count is the upper bound plus one. An empty, unreadable or negative bound counts as 0 and
  // gives one label, and a large one is cut to kMaxLabelIndex. The last case has 30 digits, too
  // many for a 64-bit integer, and must reach the same cap instead of wrapping round.
  struct Case {
    const char* ubound;
    size_t labels;
  } cases[] = {{"", 1},
               {"0", 1},
               {"2", 3},
               {"-5", 1},
               {"x", 1},
               {"99999999", kMaxLabelIndex + 1},
               {"999999999999999999999999999999", kMaxLabelIndex + 1}};
  for (const Case& c : cases) {
    const fs::path file = folder.Write(std::string("u") + c.ubound + ".lof",
                                       std::string("[General]\r\nCLabel Ubound=") + c.ubound + "\r\n");
    const Layout layout = ReadLayoutFile(ctx, file);
    EXPECT_EQ(layout.labels.size(), c.labels) << c.ubound;
  }
  // A file that does not exist also gives one label, so code that uses label 0 finds it.
  EXPECT_EQ(ReadLayoutFile(ctx, folder.path() / "missing.lof").labels.size(), 1u);
}

// Only the labels with a section are read: every label must hold what reading
// its section gives, an empty record where there is none. The same file with
// an empty section for each of those labels has every label read.
TEST(LayoutFile, LabelsWithoutASectionHoldWhatAnEmptySectionGives) {
  TempFolder folder;
  Context ctx;
  // Case and blanks inside the brackets do not matter, so "[ clabel2 ]" is label 2. The number
  // itself must be in its plain form: 04, -1, +3 and a 5 after a blank name no label. Label 7 lies
  // beyond the bound of 6.
  const std::string sparse =
      "[General]\r\nCLabel Ubound=6\r\n"
      "[ clabel2 ]\r\nX=0.5\r\nInputCode=P1_BUTTON1\r\nAlignment=2\r\n"
      "[CLABEL4]\r\nCaption=Four\r\nTreatCode=3\r\nBehavior=1\r\nWid=,25\r\n"
      "[CLabel04]\r\nCaption=not label 4\r\n[CLabel0]\r\nColor=255\r\nHei=1\r\n"
      "[CLabel7]\r\nCaption=beyond the count\r\n[CLabel-1]\r\nCaption=x\r\n[CLabel+3]\r\nCaption=x\r\n"
      "[CLabel 5]\r\nCaption=x\r\n[CLabel2]\r\nCaption=second section of label 2\r\n";
  const Layout layout = ReadLayoutFile(ctx, folder.Write("sparse.lof", sparse));
  // The added sections are those of labels 1, 3, 5 and 6, so in this file each label from 0 to 6
  // has one.
  const Layout full = ReadLayoutFile(
      ctx, folder.Write("full.lof", sparse + "[CLabel1]\r\n[CLabel3]\r\n[CLabel5]\r\n[CLabel6]\r\n"));
  ExpectSameLabels(layout.labels, full.labels);
  EXPECT_EQ(layout.labels[2].InputCode, "P1_BUTTON1");
  EXPECT_EQ(layout.labels[2].Alignment, LabelAlignment::kCentred);
  EXPECT_EQ(layout.labels[4].Caption, "Four");
  EXPECT_EQ(layout.labels[4].Wid, 0.25f);
  EXPECT_EQ(layout.labels[0].Color, "255");
  // Labels 3 and 5 stay empty records, which shows that "[CLabel+3]" and "[CLabel 5]" did not
  // reach them.
  ExpectSameLabels({layout.labels[1], layout.labels[3], layout.labels[5], layout.labels[6]},
                   std::vector<LayoutLabel>(4));
}

TEST(LayoutFile, NumbersAreWrittenWithAPointAndSevenDigits) {
  // Seven significant digits are kept, not seven decimals: 1234567.8 becomes 1234568. Trailing
  // zeros are dropped, and small values take an exponent of two digits after a capital E.
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"},
               {0.5, "0.5"},
               {1, "1"},
               {1.0 / 3, "0.3333333"},
               {12.05, "12.05"},
               {0.1234567, "0.1234567"},
               {-0.25, "-0.25"},
               {0.00001, "1E-05"},
               {1234567.8, "1234568"}};
  for (const Case& c : cases) EXPECT_EQ(FormatLayoutNumber(c.value), c.text) << c.value;
  EXPECT_EQ(ParseLayoutNumber("0,5"), 0.5f);
  EXPECT_EQ(ParseLayoutNumber("+.5"), 0.5f);
  EXPECT_EQ(ParseLayoutNumber("1E-05"), 0.00001f);
  // Standard conversions such as strtod accept "nan". It has to read as 0 here, because a NaN
  // would spread through each position computed from it.
  EXPECT_EQ(ParseLayoutNumber("nan"), 0.0f);
  EXPECT_EQ(ParseLayoutNumber(""), 0.0f);
}

TEST(LayoutFile, DefaultAndDefaultLofNameTheSameFile) {
  TempFolder folder;
  Context ctx;
  ctx.programFolder = folder.path();
  const fs::path file = folder.Write("layouts/Default.lof", "[General]\r\nCLabel Ubound=0\r\n");
  // The extension may be left out and case does not matter. The path returned carries the name as
  // it stands on disk.
  for (const char* name : {"Default", "Default.lof", "default", "DEFAULT.LOF"}) {
    EXPECT_EQ(LayoutFilePath(ctx, name), file) << name;
  }
  // A name with a folder part, or with nothing before the extension, gives an empty path and not
  // the default layout.
  for (const char* name : {"", "../Default", "a/b", ".lof"})
    EXPECT_TRUE(LayoutFilePath(ctx, name).empty()) << name;
}

TEST(LayoutFile, LabelsAndColoursInPixels) {
  const LayoutLabel label = MakeLabel(0.5f, 0.25f, 0.1f, 0.05f, "", LabelAlignment::kLeft,
                                      ControlTreatment::kRegular, LabelBehavior::kText);
  // Fractions are multiplied by the panel's size: 0.5 x 640 = 320, 0.25 x 480 = 120, 0.1 x 640 =
  // 64 and 0.05 x 480 = 24.
  EXPECT_EQ(LabelRect(label, 640, 480), (PixelRect{320, 120, 64, 24}));
  EXPECT_EQ(LabelRect(label, 1920, 1080), (PixelRect{960, 270, 192, 54}));
  // Red is in the lowest byte and blue in the highest of the three: 65535 = 255 + 255 x 256 is red
  // and green, and 16711680 = 255 x 65536 is blue. Text without a number gives black.
  EXPECT_EQ(ColorFromNumber("16777215"), (Rgb{255, 255, 255}));
  EXPECT_EQ(ColorFromNumber("65535"), (Rgb{255, 255, 0}));
  EXPECT_EQ(ColorFromNumber("16711680"), (Rgb{0, 0, 255}));
  EXPECT_EQ(ColorFromNumber(""), (Rgb{0, 0, 0}));
}

TEST(LoadLayout, TheViewerGetsAPanelBuiltForItsSizeWithTheFontForItsHeight) {
  TempFolder folder;
  Context ctx;
  ctx.programFolder = folder.path();
  FakeViewer viewer;
  test::FakeTextMeasurer measurer;
  ctx.viewer = &viewer;
  ctx.measurer = &measurer;
  folder.Write("layouts/Panel.lof",
               "[General]\r\nCLabel Ubound=1\r\nBgImage=Back.jpg\r\nBgColor=255\r\nFontSize=0.3\r\n"
               "TFontName=Arial\r\n[CLabel1]\r\nInputCode=KEYCODE_Z\r\nX=0.5\r\nY=0.25\r\nWid=0.1\r\n"
               "Hei=0.05\r\nColor=65280\r\nAlignment=2\r\n");
  // The layout asks for Back.jpg and the disk holds back.JPG, so the image must be found whatever
  // the case.
  const fs::path background = folder.Write("layouts/images/back.JPG", "jpeg");
  // The panel starts with more labels than the layout has, one of them scrolling. Loading has to
  // replace them, or two old labels and the scroll flag would stay.
  ctx.panel.labels.resize(4);
  ctx.panel.labels[1].scroll = true;

  LoadLayout(ctx, "panel.lof", LoadTarget::kViewer);
  ASSERT_EQ(viewer.panelsShown, 1);
  const Panel& shown = viewer.shown;
  EXPECT_EQ(shown.background, background);
  EXPECT_EQ((std::vector<double>{shown.width, shown.height}), (std::vector<double>{640, 480}));
  ASSERT_EQ(shown.labels.size(), 2u);
  // Label 1 has no caption in the file, and its input code appears as the text.
  EXPECT_EQ(viewer.Texts(), (std::vector<std::string>{"", "KEYCODE_Z"}));
  const PanelLabel& label = shown.labels[1];
  EXPECT_EQ((std::vector<double>{label.left, label.top, label.width, label.height}),
            (std::vector<double>{320, 120, 64, 24}));
  EXPECT_EQ(label.color, "65280");
  EXPECT_EQ(label.backColor, "255");
  EXPECT_EQ(label.alignment, LabelAlignment::kCentred);
  EXPECT_FALSE(label.scroll) << "a new layout scrolls nothing yet";
  EXPECT_TRUE(label.visible);
  EXPECT_FALSE(shown.labels[0].visible) << "label 0 waits for its caption";
  // 1.5 pixels per point on a 480-pixel viewer: 0.3 = size x 1.5 x 15 / 480, so 6.4 points.
  EXPECT_EQ(ctx.layout.settings.FontSize, "6.4");
  EXPECT_EQ(label.fontName, "Arial");
  EXPECT_FLOAT_EQ(label.fontSize, 6.4f);

  // A background outside layouts/images is never opened, however the layout names it.
  for (const char* name : {"../../../etc/passwd", "/etc/passwd", "images/../back.JPG"}) {
    // The same file is written anew for each name, so each load has to read it from disk again.
    folder.Write("layouts/Escape.lof", std::string("[General]\r\nBgImage=") + name + "\r\n");
    LoadLayout(ctx, "Escape", LoadTarget::kViewer);
    // With its dots resolved, the last name ends at the image written above. It is refused too, so
    // the image must be given as a plain name.
    EXPECT_TRUE(viewer.shown.background.empty()) << name;
  }
  // Brings the 6.4 points back into ctx.layout, so that the 0.3 checked below can come only from
  // the editor's load.
  LoadLayout(ctx, "panel.lof", LoadTarget::kViewer);

  // The editor's target leaves the viewer and the panel alone and keeps the file's measure.
  const int shownBefore = viewer.panelsShown;
  LoadLayout(ctx, "Panel", LoadTarget::kEditor);
  EXPECT_EQ(viewer.panelsShown, shownBefore);
  EXPECT_EQ(ctx.layout.settings.FontSize, "0.3");
}

TEST(LoadLayout, EveryDemoLayoutLoadsAndIsWrittenBackUnchanged) {
  TempFolder folder;
  Context ctx;
  // The demo folder belongs to the source tree and is only read. The copies go to the temporary
  // folder.
  ctx.programFolder = fs::path(CABRIVO_SOURCE_DIR) / "demo";
  for (const char* name :
       {"Default", "1PlayerDefault", "2PlayerDefault", "4PlayerDefault", "MirroredDefault"}) {
    SCOPED_TRACE(name);
    const fs::path file = LayoutFilePath(ctx, name);
    const Layout layout = ReadLayoutFile(ctx, file);
    // A layout that could not be found would have a single label, so this also shows that the file
    // was read.
    EXPECT_GT(layout.labels.size(), 10u);
    EXPECT_TRUE(
        fs::is_regular_file(ResolveNoCase(ctx.programFolder, "layouts/images/" + layout.settings.BgImage)));
    for (const LayoutLabel& label : layout.labels) {
      EXPECT_FALSE(label.InputCode.empty());
      EXPECT_GE(label.X, 0);
      EXPECT_LE(label.X + label.Wid, 1.0f);
      EXPECT_LE(label.Y + label.Hei, 1.0f);
    }
    const fs::path copy = folder.path() / (std::string(name) + ".lof");
    ASSERT_TRUE(WriteLayoutFile(copy, layout.settings, layout.labels));
    // This holds only while the demo files are in the writer's own form, with CRLF endings, its
    // order of keys and at most seven digits. A demo layout edited by hand in another form fails
    // here even if it loads well.
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(file));
  }
}

}  // namespace
}  // namespace cabrivo
