// The demo layouts drawn by the viewer at two screen sizes. With
// CABRIVO_SCREENSHOT_DIR set, the pictures are kept there as PNG files.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "common/context.h"
#include "support/test_support.h"
#include "viewer/layout_file.h"
#include "viewer/qt/layout_view.h"

namespace cabrivo {
namespace {

// The order matters: the last check of the test picks entries 0 and 3 by index, so moving a name
// here changes which two panels are compared.
const char* const kDemoLayouts[] = {"Default", "1PlayerDefault", "2PlayerDefault", "4PlayerDefault",
                                    "MirroredDefault"};

// Each picture gets its own context and window, so nothing carries over from the layout or size
// before it. The position must be set before the view is built, because the view takes its
// geometry from it on construction; the layout is loaded afterwards, when the view is there to
// receive it.
QImage Render(const std::string& layout, QSize size) {
  Context ctx;
  test::RecordingWindows windows;
  ctx.windows = &windows;
  ctx.programFolder = std::filesystem::path(CABRIVO_SOURCE_DIR) / "demo";
  ctx.run.position = "0,0," + std::to_string(size.width()) + "," + std::to_string(size.height());
  LayoutView view(ctx, nullptr);
  LoadLayout(ctx, layout, LoadTarget::kViewer);
  QImage image = view.grab().toImage();
  // An empty variable counts as unset. A kept picture is named after layout and size, such as
  // Default-640x480.png.
  if (const QString folder = qEnvironmentVariable("CABRIVO_SCREENSHOT_DIR"); !folder.isEmpty()) {
    QDir().mkpath(folder);
    image.save(QString("%1/%2-%3x%4.png")
                   .arg(folder)
                   .arg(QString::fromStdString(layout))
                   .arg(size.width())
                   .arg(size.height()));
  }
  return image;
}

// Mean difference per colour channel of two pictures brought to one small size.
double Difference(const QImage& a, const QImage& b) {
  // The aspect ratio is ignored on purpose: 1920x1080 is squeezed to the same 4:3 shape as
  // 640x480, so matching parts of the panel land on the same pixels.
  const QSize common(160, 120);
  const QImage x = a.scaled(common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
  const QImage y = b.scaled(common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
  double total = 0;
  for (int row = 0; row < common.height(); ++row) {
    for (int column = 0; column < common.width(); ++column) {
      const QColor p = x.pixelColor(column, row);
      const QColor q = y.pixelColor(column, row);
      total += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
    }
  }
  // Three channels of 19,200 pixels make 57,600 values, so the result runs from 0 for equal
  // pictures to 255 for black against white.
  return total / (3.0 * common.width() * common.height());
}

TEST(DemoLayouts, LookLikeTheSamePanelScaledOnSmallAndLargeScreens) {
  std::vector<QImage> small;
  for (const char* layout : kDemoLayouts) {
    SCOPED_TRACE(layout);
    small.push_back(Render(layout, QSize(640, 480)));
    const QImage large = Render(layout, QSize(1920, 1080));
    ASSERT_EQ(small.back().size(), QSize(640, 480));
    ASSERT_EQ(large.size(), QSize(1920, 1080));
    EXPECT_LT(Difference(small.back(), large), 6.0);
  }
  // The measure tells different panels apart.
  EXPECT_GT(Difference(small[0], small[3]), 6.0);
}

}  // namespace
}  // namespace cabrivo
