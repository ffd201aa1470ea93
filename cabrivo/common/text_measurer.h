#pragma once
// Text measuring for font scaling, label fitting and picture output. The Qt implementation
// measures with the real fonts; tests use a predictable fake.
#include <string>
#include <string_view>

namespace cabrivo {

struct FontSpec {
  std::string face;
  double pointSize = 0;
  bool bold = false;
  bool italic = false;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in pixels of the text without wrapping; a text with line breaks
  // ("\r\n" or "\n") measures its widest line.
  virtual double LineWidth(const FontSpec& font, std::string_view text) = 0;
  // Height in pixels of the text wrapped at blanks to `width`; a word wider
  // than `width` stays whole on its line. A width <= 0 means no wrapping.
  virtual double WrappedHeight(const FontSpec& font, std::string_view text, double width) = 0;
  // Height in pixels of the text set on one line, as a label of one line
  // measures it; the layouts' relative font size is defined by it.
  virtual double LineHeight(const FontSpec& font, std::string_view text) = 0;
};

}  // namespace cabrivo
