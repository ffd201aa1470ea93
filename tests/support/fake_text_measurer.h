#pragma once
// A text measurer with round numbers: every character is half the point size
// wide and a line is 1.5 times the point size high, so tests can compute by
// hand where a caption fits.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/text_measurer.h"

namespace cabrivo::test {

class FakeTextMeasurer : public TextMeasurer {
 public:
  static double CharWidth(double pointSize) { return pointSize / 2; }
  static double LineHeight(double pointSize) { return pointSize * 1.5; }

  double LineWidth(const FontSpec& font, std::string_view text) override {
    double widest = 0;
    for (const std::string& line : Lines(text)) {
      widest = std::max(widest, static_cast<double>(line.size()) * CharWidth(font.pointSize));
    }
    return widest;
  }

  double WrappedHeight(const FontSpec& font, std::string_view text, double width) override {
    int lines = 0;
    const double charWidth = CharWidth(font.pointSize);
    for (const std::string& paragraph : Lines(text)) {
      ++lines;
      if (width <= 0) continue;
      double lineWidth = -1;  // no word on the line yet
      for (const std::string& word : SplitBlanks(paragraph)) {
        const double wordWidth = static_cast<double>(word.size()) * charWidth;
        if (lineWidth < 0) {
          lineWidth = wordWidth;
        } else if (lineWidth + charWidth + wordWidth <= width) {
          lineWidth += charWidth + wordWidth;
        } else {
          ++lines;
          lineWidth = wordWidth;
        }
      }
    }
    return lines * LineHeight(font.pointSize);
  }

  double LineHeight(const FontSpec& font, std::string_view text) override {
    return static_cast<double>(Lines(text).size()) * LineHeight(font.pointSize);
  }

 private:
  static std::vector<std::string> Lines(std::string_view text) {
    return Split(ReplaceAll(text, "\r\n", "\n"), '\n');
  }
};

}  // namespace cabrivo::test
