#pragma once
// Text measuring with Qt's font metrics: the viewer's calibration label.
#include <QFont>

#include "viewer/text_measurer.h"

class QPaintDevice;

namespace cabrivo {

class QtTextMeasurer : public TextMeasurer {
 public:
  // Measures for `device` (a picture being drawn) or, without one, for the screen.
  explicit QtTextMeasurer(QPaintDevice* device = nullptr) : device_(device) {}

  double LineWidth(const FontSpec& font, std::string_view text) override;
  double WrappedHeight(const FontSpec& font, std::string_view text, double width) override;
  void ProcessEvents() override;

 private:
  QPaintDevice* device_;
};

QFont ToQFont(const FontSpec& font);

// Caption text as Qt draws it: line breaks are "\n".
QString ToDisplayText(std::string_view text);

}  // namespace cabrivo
