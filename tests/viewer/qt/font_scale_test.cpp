// The layout's font search on real font metrics: the quick search must find
// exactly the size the walk in 0.05-point steps finds.
#include "viewer/font_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "common/context.h"
#include "picture/qt/qt_text_measurer.h"

namespace cabrivo {
namespace {

// Counts the measurements a search makes.
class CountingMeasurer : public QtTextMeasurer {
 public:
  int lineHeights = 0;
  double LineHeight(const FontSpec& font, std::string_view text) override {
    ++lineHeights;
    return QtTextMeasurer::LineHeight(font, text);
  }
};

// The walk from 12 points, one 0.05-point step at a time.
float StepByStep(TextMeasurer& measurer, const std::string& face, double relative, double height) {
  if (!(relative > 0) || !std::isfinite(relative)) return 12;
  auto measureAt = [&](int steps) { return RelativeFontSize(measurer, face, 12 + steps * 0.05, height); };
  int steps = 0;
  if (measureAt(0) > relative) {
    while (steps > -220 && measureAt(steps) > relative) --steps;
  } else {
    while (steps < 7760 && measureAt(steps) < relative) ++steps;
  }
  return static_cast<float>(12 + steps * 0.05);
}

TEST(ScaleFontSize, FindsTheSizeTheStepwiseWalkFinds) {
  const std::filesystem::path layouts = std::filesystem::path(CABRIVO_SOURCE_DIR) / "demo" / "layouts";
  Context ctx;
  std::set<std::pair<std::string, double>> fonts;
  for (const auto& entry : std::filesystem::directory_iterator(layouts)) {
    if (entry.path().extension() != ".lof") continue;
    fonts.emplace(GetEntry(ctx, entry.path(), "General", "TFontName"),
                  std::stod(GetEntry(ctx, entry.path(), "General", "FontSize")));
  }
  ASSERT_FALSE(fonts.empty());
  // Other faces and measures: tiny, huge, exactly on a step, between steps.
  for (const char* face : {"Arial", "Liberation Serif", "DejaVu Sans Mono"}) {
    for (double relative : {0.05, 0.2, 0.3333, 0.4189453, 0.5, 0.75, 1.0, 2.5})
      fonts.emplace(face, relative);
  }
  CountingMeasurer measurer;
  int searches = 0;
  int mostMeasurements = 0;
  for (const auto& [face, relative] : fonts) {
    for (int height = 120; height <= 2400; height += 97) {
      const float expected = StepByStep(measurer, face, relative, height);
      measurer.lineHeights = 0;
      EXPECT_EQ(ScaleFontSize(measurer, face, relative, height), expected)
          << face << " " << relative << " at " << height << " pixels";
      mostMeasurements = std::max(mostMeasurements, measurer.lineHeights);
      ++searches;
    }
  }
  EXPECT_GT(searches, 500);
  EXPECT_LE(mostMeasurements, 15);  // instead of up to 7,760
}

}  // namespace
}  // namespace cabrivo
