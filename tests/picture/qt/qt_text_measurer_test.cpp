// The Qt measurer with the installed fonts (Liberation Sans stands in for Arial).
#include "picture/qt/qt_text_measurer.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

#include "common/context.h"
#include "viewer/label_fitting.h"

namespace cabrivo {
namespace {

const FontSpec kArial{"Arial", 12, false, false};

// The font is taken by value, so the shared constant keeps its own weight.
FontSpec Bold(FontSpec font) {
  font.bold = true;
  return font;
}

TEST(QtTextMeasurer, ArialIsMeasuredWithAMetricCompatibleFont) {
  const QFontInfo info(ToQFont(kArial));
  // QFontInfo reports the font Qt really resolved, not the family asked for, so a substitution
  // shows up here.
  EXPECT_TRUE(info.family().contains(QStringLiteral("Liberation Sans")) ||
              info.family().contains(QStringLiteral("Arial")))
      << info.family().toStdString();
}

TEST(QtTextMeasurer, MeasuresOneLineByItsWidestLineAndGrowsWithSizeAndWeight) {
  QtTextMeasurer measurer;
  const double punch = measurer.LineWidth(kArial, "Punch");
  EXPECT_GT(punch, 0);
  EXPECT_GT(measurer.LineWidth(kArial, "Fierce Punch"), punch);
  // The second line is narrower than the first, so adding it must leave the width exactly as it
  // was.
  EXPECT_DOUBLE_EQ(measurer.LineWidth(kArial, "Punch\r\nJab"), punch);
  EXPECT_GT(measurer.LineWidth(Bold(kArial), "Punch"), punch);
  EXPECT_NEAR(measurer.LineWidth({"Arial", 24, false, false}, "Punch"), 2 * punch, 0.1 * punch);
}

TEST(QtTextMeasurer, WrapsAtBlanksToTheWidthButNeverInsideAWord) {
  QtTextMeasurer measurer;
  // One word cannot wrap at any width, so this is the height of a single line and the unit for the
  // checks below.
  const double line = measurer.WrappedHeight(kArial, "Fierce", 0);
  const double wide = measurer.LineWidth(kArial, "Fierce Punch") + 2;
  EXPECT_DOUBLE_EQ(measurer.WrappedHeight(kArial, "Fierce Punch", wide), line);
  // Half the full width plus a little holds either word but not both, which forces exactly one
  // break.
  EXPECT_NEAR(measurer.WrappedHeight(kArial, "Fierce Punch", wide / 2 + 5), 2 * line, 0.1 * line)
      << "two lines and their leading";
  EXPECT_DOUBLE_EQ(measurer.WrappedHeight(kArial, "Roundhouse", 5), line);
  EXPECT_NEAR(measurer.WrappedHeight(kArial, "Jab/\r\nStrong", 0), 2 * line, 0.1 * line)
      << "two lines and their leading";
  EXPECT_DOUBLE_EQ(measurer.WrappedHeight(kArial, "", 50), line) << "an empty label holds a line";
}

TEST(QtTextMeasurer, MeasuresForTheDeviceItIsGiven) {
  QImage image(100, 100, QImage::Format_RGB32);
  // Doubling the dots per metre doubles the pixels a point size takes; the factor 1.5 below leaves
  // room for rounding.
  image.setDotsPerMeterX(2 * image.dotsPerMeterX());
  image.setDotsPerMeterY(2 * image.dotsPerMeterY());
  QtTextMeasurer screen;
  QtTextMeasurer picture(&image);
  EXPECT_GT(picture.LineWidth(kArial, "Punch"), 1.5 * screen.LineWidth(kArial, "Punch"));
}

TEST(QtTextMeasurer, FittedCaptionsFitTheirLabelsWithRealFonts) {
  Context ctx;
  ctx.layout.settings = {"", "", "14", "Arial", "1", "0", "0", "0"};
  ctx.layout.labels.assign(2, LayoutLabel{});
  Panel panel;
  panel.width = 800;
  panel.height = 600;
  for (const char* caption : {"Fierce Punch / Roundhouse", "Jab"}) {
    PanelLabel label;
    label.text = caption;
    label.fontName = "Arial";
    label.fontSize = 14;
    label.width = 70;
    label.height = 40;
    panel.labels.push_back(label);
  }
  QtTextMeasurer measurer;
  FitLabels(ctx, panel, measurer);
  const double size = panel.labels[0].fontSize;
  // The long caption cannot fit 70 by 40 at size 14, and the short one has to follow it down
  // although it would fit.
  EXPECT_LT(size, 14);
  EXPECT_EQ(panel.labels[1].fontSize, size) << "one common size";
  const FontSpec shown{"Arial", size, true, false};
  EXPECT_LT(measurer.WrappedHeight(shown, panel.labels[0].text, 70), 40);
  // A word is never broken, so one that is too wide sticks out without adding a line. The height
  // check above cannot notice that, hence the width of each word.
  for (const char* word : {"Fierce", "Punch", "Roundhouse"}) {
    EXPECT_LE(measurer.LineWidth(shown, word), 70) << word;
  }
}

}  // namespace
}  // namespace cabrivo
