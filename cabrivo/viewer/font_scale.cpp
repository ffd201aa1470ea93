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

// The size is counted from the start in whole steps so it does not drift.
double SizeAtStep(int steps) { return kStartSize + steps * kStep; }
}  // namespace

double RelativeFontSize(TextMeasurer& measurer, const std::string& face, double pointSize,
                        double referenceHeight) {
  if (referenceHeight <= 0) return 0;
  return PixelsToTwips(measurer.LineHeight(FontSpec{face, pointSize}, "Testing")) / referenceHeight;
}

float ScaleFontSize(TextMeasurer& measurer, const std::string& face, double relative,
                    double referenceHeight) {
  if (!(relative > 0) || !std::isfinite(relative)) return static_cast<float>(kStartSize);
  auto measureAt = [&](int steps) {
    return RelativeFontSize(measurer, face, SizeAtStep(steps), referenceHeight);
  };
  const int fewestSteps = -static_cast<int>(std::lround((kStartSize - kSmallestSize) / kStep));
  const int mostSteps = static_cast<int>(std::lround((kLargestSize - kStartSize) / kStep));
  // The walk from 12 points stops at the first size on its way whose measure
  // is no longer above (going down) or below (going up) the one wanted. Text
  // grows with its point size, so that size is found by halving the range.
  const double atStart = measureAt(0);
  if (atStart > relative) {
    int above = 0;  // measure above the wanted one
    int low = fewestSteps;
    while (above - low > 1) {
      const int middle = low + (above - low) / 2;
      (measureAt(middle) > relative ? above : low) = middle;
    }
    return static_cast<float>(SizeAtStep(low));
  }
  if (!(atStart < relative)) return static_cast<float>(kStartSize);
  int below = 0;  // measure below the wanted one
  int high = mostSteps;
  while (high - below > 1) {
    const int middle = below + (high - below) / 2;
    (measureAt(middle) < relative ? below : high) = middle;
  }
  return static_cast<float>(SizeAtStep(high));
}

}  // namespace cabrivo
