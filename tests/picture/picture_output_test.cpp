// The drawing-free parts of printing: names, placement, and where every line
// of a caption goes (fake measurer: a character is half the point size wide,
// a line 1.5 times the point size high).
#include "picture/picture_output.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/fake_text_measurer.h"
#include "viewer/layout_file.h"

namespace cabrivo {
namespace {

TEST(PictureOutput, FileFormatsFollowTheLastThreeLettersInAnyCase) {
  // Only the last three characters count: "panel.jpeg" ends in "peg" and is unknown, "panel.Json"
  // ends in "son" and is a report, and a bare "png" needs no dot.
  const std::vector<std::pair<std::string, OutputFormat>> outputs = {
      {"panel.png", OutputFormat::kPng},     {"PANEL.PNG", OutputFormat::kPng},
      {"panel.gif", OutputFormat::kGif},     {"panel.jpg", OutputFormat::kJpeg},
      {"panel.bmp", OutputFormat::kBmp},     {"panel.jpeg", OutputFormat::kUnknown},
      {"panel.txt", OutputFormat::kUnknown}, {"panel.Json", OutputFormat::kJson},
      {"png", OutputFormat::kPng},           {"", OutputFormat::kUnknown}};
  for (const auto& [name, format] : outputs) EXPECT_EQ(OutputFormatFor(name), format) << name;

  // Label pictures have no unknown format: an ending that isn't recognised, such as tga, is
  // treated as BMP.
  const std::vector<std::pair<std::string, LabelPictureFormat>> pictures = {
      {"a.PNG", LabelPictureFormat::kPng},
      {"a.gif", LabelPictureFormat::kGif},
      {"a.jpg", LabelPictureFormat::kJpeg},
      {"a.bmp", LabelPictureFormat::kBmp},
      {"a.tga", LabelPictureFormat::kBmp}};
  for (const auto& [name, format] : pictures) EXPECT_EQ(LabelPictureFormatFor(name), format) << name;
}

TEST(PictureOutput, WithoutAFileNameThePictureIsControlsPngInTheProgramFolder) {
  Context ctx;
  ctx.programFolder = "/opt/Cabrivo";
  EXPECT_EQ(PrintFilePath(ctx), std::filesystem::path("/opt/Cabrivo/controls.png"));
  // The name is kept as typed, with its blank and its capitals.
  ctx.run.printFile = "/tmp/Front End/Panel.PNG";
  EXPECT_EQ(PrintFilePath(ctx), std::filesystem::path("/tmp/Front End/Panel.PNG"));
}

TEST(PictureOutput, PlacementTakesWhatPositionGivesAndTheScreenForTheRest) {
  struct Case {
    const char* position;
    WindowPlacement expected;
  };
  // Each part falls back by itself: "10,20,x,y" keeps its two numbers and takes only the size from
  // the screen. A given left edge doesn't shrink the width, so "1024,0" still gets 1920, not 896.
  const std::vector<Case> cases = {
      {"", {0, 0, 1920, 1080}},
      {"1024,0", {1024, 0, 1920, 1080}},
      {"0,0,800,600", {0, 0, 800, 600}},
      {"10,20,x,y", {10, 20, 1920, 1080}},
      {"a,b", {0, 0, 1920, 1080}},
      // A picture needs at least one pixel each way.
      {"0,0,0,-4", {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturePlacement(c.position, 1920, 1080), c.expected) << c.position;
}

PanelLabel Label(const std::string& text, LabelAlignment alignment, double width) {
  PanelLabel label;
  label.text = text;
  label.fontName = "Arial";
  label.fontSize = 10;  // 5 pixels a character, 15 a line
  label.alignment = alignment;
  label.left = 100;
  label.top = 50;
  label.width = width;
  // The label ends at 70, so a second line, from 65 to 80, already reaches below it.
  label.height = 20;
  return label;
}

std::vector<std::string> Texts(const std::vector<CaptionLine>& lines) {
  std::vector<std::string> texts;
  for (const CaptionLine& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(CaptionLines, ALineEndsAsSoonAsTheNextWordWouldNotFitAndRunsOnBelowTheLabel) {
  test::FakeTextMeasurer measurer;
  // "Fierce " + "Punch" = 60 pixels fits 60; "Punch " + "Low" = 45 does not fit after 35.
  const auto lines = CaptionLines(Label("Fierce Punch Low Kick", LabelAlignment::kLeft, 60), measurer);
  // The blank at a break counts while measuring but isn't part of the line's text.
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"Fierce Punch", "Low Kick"}));
  EXPECT_EQ(lines[0].y, 50);
  EXPECT_EQ(lines[1].y, 65) << "one caption line height further down, not clipped";
  EXPECT_EQ(lines[0].x, 100);
}

TEST(CaptionLines, AlignsEveryLineAndCutsOnlyACentredLastLine) {
  test::FakeTextMeasurer measurer;
  struct Case {
    const char* name;
    LabelAlignment alignment;
    std::vector<std::string> texts;
    std::vector<double> xs;
  };
  // A 40 pixel label; "Roundhouse!!" is 60 pixels wide.
  const std::vector<Case> cases = {
      {"left", LabelAlignment::kLeft, {"Jab", "Roundhouse!!"}, {100, 100}},
      {"right: every line ends at L + B", LabelAlignment::kRight, {"Jab", "Roundhouse!!"}, {125, 80}},
      // Cut to 44 pixels at most: 8 characters, 40 pixels wide.
      {"centred", LabelAlignment::kCentred, {"Jab", "Roundhou"}, {112.5, 100}},
  };
  for (const Case& c : cases) {
    // "Jab " and the long word together take 80 pixels, so with a width of 40 each alignment
    // breaks after "Jab".
    const auto lines = CaptionLines(Label("Jab Roundhouse!!", c.alignment, 40), measurer);
    EXPECT_EQ(Texts(lines), c.texts) << c.name;
    std::vector<double> xs;
    for (const CaptionLine& line : lines) xs.push_back(line.x);
    // Comparing doubles exactly is fine here, as 112.5 and the whole numbers have exact binary
    // forms.
    EXPECT_EQ(xs, c.xs) << c.name;
  }
}

TEST(CaptionLines, OneWordWiderThanTheLabelIsDrawnWholeUnlessCentred) {
  test::FakeTextMeasurer measurer;
  // The word takes 50 pixels on a 20 pixel label. It must not be split, nor have an empty line put
  // before it.
  EXPECT_EQ(Texts(CaptionLines(Label("Roundhouse", LabelAlignment::kLeft, 20), measurer)),
            std::vector<std::string>{"Roundhouse"});
  EXPECT_EQ(Texts(CaptionLines(Label("Roundhouse", LabelAlignment::kRight, 20), measurer)),
            std::vector<std::string>{"Roundhouse"});
  // An empty caption gives one empty line, not an empty list.
  EXPECT_EQ(Texts(CaptionLines(Label("", LabelAlignment::kCentred, 20), measurer)),
            std::vector<std::string>{""});
}

TEST(PictureOutput, ColourNumbersCountRedThenGreenThenBlue) {
  // The number is red + 256 * green + 65536 * blue, so 65280 = 255 * 256 is pure green and 8421504
  // = 128 * (1 + 256 + 65536) is mid grey. Empty text counts as black.
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {
      {"255", {255, 0, 0}},          {"65280", {0, 255, 0}}, {"16711680", {0, 0, 255}},
      {"16777215", {255, 255, 255}}, {"", {0, 0, 0}},        {"8421504", {128, 128, 128}}};
  for (const auto& [number, parts] : cases) {
    const Rgb rgb = ColorFromNumber(number);
    EXPECT_EQ(std::vector<int>({rgb.red, rgb.green, rgb.blue}), parts) << number;
  }
}

}  // namespace
}  // namespace cabrivo
