// The viewer draws the core's panel as it stands, and fitting on the real
// fonts gives the ordinary labels one bold size.
#include <gtest/gtest.h>

#include "common/context.h"
#include "picture/qt/qt_text_measurer.h"
#include "support/test_support.h"
#include "viewer/label_fitting.h"
#include "viewer/layout_file.h"
#include "viewer/qt/layout_view.h"

namespace cabrivo {
namespace {

// The view is declared last and so destroyed first, while the context whose viewer pointer it
// clears still exists.
struct DemoViewer {
  Context ctx;
  test::RecordingWindows windows;
  QtTextMeasurer measurer;
  std::unique_ptr<LayoutView> view;
  DemoViewer() {
    ctx.programFolder = std::filesystem::path(CABRIVO_SOURCE_DIR) / "demo";
    ctx.windows = &windows;
    ctx.measurer = &measurer;
    ctx.run.position = "0,0,800,600";
    view = std::make_unique<LayoutView>(ctx, nullptr);
    LoadLayout(ctx, "2PlayerDefault", LoadTarget::kViewer);
  }
};

TEST(LabelPanel, TheViewerDrawsEveryPropertyOfThePanel) {
  DemoViewer demo;
  Panel& panel = demo.ctx.panel;
  ASSERT_EQ(demo.view->CLabel.size(), demo.ctx.layout.labels.size());
  EXPECT_EQ(panel.width, 800);
  EXPECT_EQ(panel.height, 600);
  // The last label is used because label 0 stays hidden until something gives it a caption.
  const size_t last = panel.labels.size() - 1;
  EXPECT_EQ(demo.view->CLabel[last]->text().toStdString(), demo.ctx.layout.labels[last].InputCode);
  // The window itself is never shown, so isVisible would be false for every child; isVisibleTo
  // asks whether the label would appear with its window.
  EXPECT_TRUE(demo.view->CLabel[last]->isVisibleTo(demo.view.get()));
  EXPECT_FALSE(demo.view->background().isNull());

  PanelLabel& label = panel.labels[last];
  label.text = "Jab/\r\nStrong";
  label.fontSize = 7.5;
  label.bold = true;
  label.alignment = LabelAlignment::kRight;
  label.left = 10.4;
  label.top = 20.5;
  label.width = 100;
  label.height = 30;
  // Colours are decimal text with red in the lowest byte, then green, then blue: 255 is pure red,
  // and 255 * 65536 = 16711680 is pure blue.
  label.color = "255";           // red
  label.backColor = "16711680";  // blue
  panel.labels[0].visible = false;
  ShowPanel(demo.ctx);
  const QLabel* shown = demo.view->CLabel[last];
  // The carriage return is dropped, so the pair of characters makes one line break.
  EXPECT_EQ(shown->text(), "Jab/\nStrong");
  EXPECT_EQ(shown->font().pointSizeF(), 7.5);
  EXPECT_TRUE(shown->font().bold());
  EXPECT_TRUE(shown->alignment().testFlag(Qt::AlignRight));
  // Each edge is rounded to the nearest pixel: 10.4 becomes 10, and 20.5 goes up to 21.
  EXPECT_EQ(shown->geometry(), QRect(10, 21, 100, 30)) << "on whole pixels, as the printer places it";
  EXPECT_EQ(shown->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_TRUE(shown->autoFillBackground());
  EXPECT_EQ(shown->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_TRUE(demo.view->CLabel[0]->isHidden());

  // A picture takes its box above the label; the background can be cleared.
  label.picture.file = demo.ctx.programFolder / "layouts/images/2player.jpg";
  label.picture.left = 5;
  label.picture.top = 6;
  label.picture.width = 70;
  label.picture.height = 40;
  panel.background.clear();
  ShowPanel(demo.ctx);
  const QLabel* picture = demo.view->labelImages[last];
  EXPECT_TRUE(picture->isVisibleTo(demo.view.get()));
  EXPECT_FALSE(picture->pixmap().isNull());
  EXPECT_EQ(picture->geometry(), QRect(5, 6, 70, 40));
  EXPECT_TRUE(demo.view->background().isNull());

  // A smaller panel leaves no label of the bigger one behind.
  panel.labels.resize(2);
  // The resize has destroyed the element that the reference label named, so it must not be used
  // from here on.
  ShowPanel(demo.ctx);
  EXPECT_EQ(demo.view->CLabel.size(), 2u);
  // No event loop runs before this count, so the old widgets must already be gone when ShowPanel
  // returns; widgets waiting for a deferred delete would still be found as children.
  EXPECT_EQ(demo.view->findChildren<QLabel*>().size(), 2u * 2 + 1) << "captions, picture boxes and PicCard";
}

TEST(LabelPanel, FittingTheViewerGivesOrdinaryLabelsOneBoldSize) {
  DemoViewer demo;
  SetLabelText(demo.ctx.panel, 1, "Fierce Punch / Roundhouse Kick");
  FitLabels(demo.ctx);
  ShowPanel(demo.ctx);
  // A negative value means no ordinary label has been met yet; the first one sets the size that
  // the others must match.
  double common = -1;
  for (size_t i = 0; i < demo.view->CLabel.size(); ++i) {
    if (IsSpecialLabel(demo.ctx, i)) continue;
    const QFont font = demo.view->CLabel[i]->font();
    if (common < 0) common = font.pointSizeF();
    EXPECT_EQ(font.pointSizeF(), common) << i;
    EXPECT_TRUE(font.bold()) << i;
  }
  // This fails if the loop skipped every label as special, in which case its own checks would have
  // proved nothing.
  EXPECT_GT(common, 0);
}

}  // namespace
}  // namespace cabrivo
