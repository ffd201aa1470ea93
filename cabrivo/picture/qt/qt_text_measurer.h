#pragma once
// Text measuring with Qt's font metrics, as the viewer's labels and the
// printed picture draw text.
#include <QFont>

#include "common/text_measurer.h"

class QPaintDevice;

namespace cabrivo {

class QtTextMeasurer : public TextMeasurer {
 public:
  // Measures for `device` (a picture being drawn) or, without one, for the screen.
  explicit QtTextMeasurer(QPaintDevice* device = nullptr) : device_(device) {}

  double LineWidth(const FontSpec& font, std::string_view text) override;
  double WrappedHeight(const FontSpec& font, std::string_view text, double width) override;
  double LineHeight(const FontSpec& font, std::string_view text) override;

 private:
  QPaintDevice* device_;
};

QFont ToQFont(const FontSpec& font);

// Caption text as Qt draws it: line breaks are "\n".
QString ToDisplayText(std::string_view text);

}  // namespace cabrivo
