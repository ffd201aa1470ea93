#include "viewer/font_scale.h"

#include <cmath>

#include "common/text_measurer.h"
#include "common/units.h"

namespace cabrivo {

namespace {
constexpr double kStartSize = kDefaultFontSize;
constexpr double kStep = 0.05;
constexpr double kSmallestSize = 1;
constexpr double kLargestSize = 400;
}  // namespace

double RelativeFontSize(TextMeasurer& measurer, const std::string& face, double pointSize,
                        double referenceHeight) {
  if (referenceHeight <= 0) return 0;
  return PixelsToTwips(measurer.LineHeight(FontSpec{face, pointSize}, "Testing")) / referenceHeight;
}

float ScaleFontSize(TextMeasurer& measurer, const std::string& face, double relative,
                    double referenceHeight) {
  if (!(relative > 0) || !std::isfinite(relative)) return static_cast<float>(kStartSize);
  auto measureAt = [&](double size) { return RelativeFontSize(measurer, face, size, referenceHeight); };
  // The size is counted from the start in whole steps so it does not drift.
  auto sizeAt = [](int steps) { return kStartSize + steps * kStep; };
  const int fewestSteps = -static_cast<int>(std::lround((kStartSize - kSmallestSize) / kStep));
  const int mostSteps = static_cast<int>(std::lround((kLargestSize - kStartSize) / kStep));
  int steps = 0;
  if (measureAt(kStartSize) > relative) {
    while (steps > fewestSteps && measureAt(sizeAt(steps)) > relative) --steps;
  } else {
    while (steps < mostSteps && measureAt(sizeAt(steps)) < relative) ++steps;
  }
  return static_cast<float>(sizeAt(steps));
}

}  // namespace cabrivo
