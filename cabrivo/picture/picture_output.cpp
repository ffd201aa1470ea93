/*
 * Decides, without drawing anything, how a panel lands in a file: the format from the name's
 * ending, the picture's rectangle, and the caption's lines with their positions. The format and
 * placement functions stand alone and keep no state. CaptionLines fills its lines word by word,
 * takes widths from the TextMeasurer, and hands each finished line to a local helper that aligns
 * it.
 */
#include "picture/picture_output.h"

#include "common/context.h"
#include "common/text.h"

namespace cabrivo {

namespace {

std::string LastThreeLetters(std::string_view name) {
  return ToLower(name.size() > 3 ? name.substr(name.size() - 3) : name);
}

constexpr double kCentredCutFactor = 1.1;

// Drops the last UTF-8 character.
void DropLastCharacter(std::string& text) {
  // The text must not be empty, or size() - 1 wraps around. UTF-8 continuation bytes start with
  // the bits 10, so for "é" (C3 A9) the loop steps back from A9 to C3 and both bytes go.
  size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  text.erase(start);
}

}  // namespace

OutputFormat OutputFormatFor(std::string_view fileName) {
  if (EndsWithNoCase(fileName, ".json")) return OutputFormat::kJson;
  // ".json" is tested before this because its last three letters are "son". The dot is not
  // compared.
  const std::string ending = LastThreeLetters(fileName);
  if (ending == "png") return OutputFormat::kPng;
  if (ending == "gif") return OutputFormat::kGif;
  if (ending == "jpg") return OutputFormat::kJpeg;
  if (ending == "bmp") return OutputFormat::kBmp;
  return OutputFormat::kUnknown;
}

LabelPictureFormat LabelPictureFormatFor(std::string_view path) {
  const std::string ending = LastThreeLetters(path);
  if (ending == "png") return LabelPictureFormat::kPng;
  if (ending == "gif") return LabelPictureFormat::kGif;
  if (ending == "jpg") return LabelPictureFormat::kJpeg;
  return LabelPictureFormat::kBmp;
}

WindowPlacement PicturePlacement(std::string_view position, int screenWidth, int screenHeight) {
  WindowPlacement placement = ViewerPlacement(PositionArguments(position), screenWidth, screenHeight);
  if (placement.width <= 0) placement.width = screenWidth;
  if (placement.height <= 0) placement.height = screenHeight;
  return placement;
}

std::vector<CaptionLine> CaptionLines(const PanelLabel& label, TextMeasurer& measurer) {
  const FontSpec font{label.fontName, label.fontSize, label.bold, label.italic};
  const double lineHeight = measurer.WrappedHeight(font, label.text, 0);
  const std::vector<std::string> words = SplitBlanks(label.text);
  std::vector<CaptionLine> lines;
  double offset = 0;
  auto place = [&](std::string text) {
    CaptionLine line{std::move(text), 0, label.top + offset, 0};
    line.width = measurer.LineWidth(font, line.text);
    if (label.alignment == LabelAlignment::kRight) {
      line.x = label.left + label.width - line.width;
    } else if (label.alignment == LabelAlignment::kCentred) {
      // A line wider than the label starts left of it: 220 in a label 200 wide at left 50 gives 50
      // - 10 = 40.
      line.x = label.left + (label.width - line.width) / 2;
    } else {
      line.x = label.left;
    }
    lines.push_back(std::move(line));
  };

  std::string line;
  double lineWidth = 0;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const double wordWidth = measurer.LineWidth(font, words[i] + " ");
    const double nextWidth = measurer.LineWidth(font, words[i + 1]);
    // Word i goes on the current line in both branches; the test asks whether word i + 1 still
    // fits behind it. In a label 100 wide with 40 used, a word of 35 and a next one of 30 make
    // 105, so the line ends after word i.
    if (lineWidth + wordWidth + nextWidth <= label.width) {
      line += words[i] + " ";
      lineWidth += wordWidth;
    } else {
      place(line + words[i]);
      line.clear();
      lineWidth = 0;
      offset += lineHeight;
    }
  }
  line += words.back();
  if (label.alignment == LabelAlignment::kCentred) {
    const double limit = kCentredCutFactor * label.width;
    while (!line.empty() && measurer.LineWidth(font, line) > limit) DropLastCharacter(line);
  }
  place(line);
  return lines;
}

}  // namespace cabrivo
