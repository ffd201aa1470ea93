#pragma once
// A text measurer with round numbers: every character is half the point size
// wide and a line is 1.5 times the point size high, so tests can compute by
// hand where a caption fits.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "common/text_measurer.h"

namespace cabrivo::test {

class FakeTextMeasurer : public TextMeasurer {
 public:
  static double CharWidth(double pointSize) { return pointSize / 2; }
  static double LineHeight(double pointSize) { return pointSize * 1.5; }

  double LineWidth(const FontSpec& font, std::string_view text) override {
    double widest = 0;
    ForEachPiece(text, '\n', [&](std::string_view line) {
      widest = std::max(widest, static_cast<double>(line.size()) * CharWidth(font.pointSize));
    });
    return widest;
  }

  double WrappedHeight(const FontSpec& font, std::string_view text, double width) override {
    int lines = 0;
    const double charWidth = CharWidth(font.pointSize);
    ForEachPiece(text, '\n', [&](std::string_view paragraph) {
      ++lines;
      if (width <= 0) return;
      double lineWidth = -1;  // no word on the line yet
      ForEachPiece(paragraph, ' ', [&](std::string_view word) {
        const double wordWidth = static_cast<double>(word.size()) * charWidth;
        if (lineWidth < 0) {
          lineWidth = wordWidth;
        } else if (lineWidth + charWidth + wordWidth <= width) {
          lineWidth += charWidth + wordWidth;
        } else {
          ++lines;
          lineWidth = wordWidth;
        }
      });
    });
    return lines * LineHeight(font.pointSize);
  }

  double LineHeight(const FontSpec& font, std::string_view text) override {
    int lines = 0;
    ForEachPiece(text, '\n', [&](std::string_view) { ++lines; });
    return lines * LineHeight(font.pointSize);
  }

 private:
  // Each piece between separators, as Split cuts them, without copying: the
  // fuzz targets measure every label of every input. A line's CR before its
  // LF is no part of it.
  template <typename Each>
  static void ForEachPiece(std::string_view text, char separator, Each each) {
    for (size_t start = 0;;) {
      const size_t at = text.find(separator, start);
      std::string_view piece = text.substr(start, at == std::string_view::npos ? at : at - start);
      if (separator == '\n' && at != std::string_view::npos && piece.ends_with('\r')) piece.remove_suffix(1);
      each(piece);
      if (at == std::string_view::npos) return;
      start = at + 1;
    }
  }
};

}  // namespace cabrivo::test
