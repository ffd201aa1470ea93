// The viewer's labels as a panel for fitting and printing, and back.
#include <gtest/gtest.h>

#include "common/context.h"
#include "support/test_support.h"
#include "viewer/label_fitting.h"
#include "viewer/layout_file.h"
#include "viewer/qt/layout_view.h"

namespace cabrivo {
namespace {

struct DemoViewer {
  Context ctx;
  test::RecordingWindows windows;
  std::unique_ptr<LayoutView> view;
  DemoViewer() {
    ctx.programFolder = std::filesystem::path(CABRIVO_SOURCE_DIR) / "demo";
    ctx.windows = &windows;
    ctx.run.position = "0,0,800,600";
    view = std::make_unique<LayoutView>(ctx);
    view->Timer1->stop();
    LoadLayout(ctx, "2PlayerDefault", LoadTarget::kViewer);
  }
};

TEST(LabelPanel, ReadsTheLabelsAsLoadedAndShowsWhatFittingChanged) {
  DemoViewer demo;
  Panel panel = demo.view->LabelPanel();
  ASSERT_EQ(panel.labels.size(), demo.ctx.layout.labels.size());
  EXPECT_EQ(panel.width, 800);
  EXPECT_EQ(panel.height, 600);
  const size_t last = panel.labels.size() - 1;
  const QRect box = demo.view->CLabel[last]->geometry();
  EXPECT_EQ(panel.labels[last].text, demo.ctx.layout.labels[last].InputCode);
  EXPECT_EQ(panel.labels[last].left, box.left());
  EXPECT_EQ(panel.labels[last].width, box.width());
  EXPECT_EQ(panel.labels[last].fontName, demo.ctx.layout.settings.TFontName);
  EXPECT_TRUE(panel.labels[last].visible) << "shown even while the window is hidden";

  panel.labels[last].text = "Jab/\r\nStrong";
  panel.labels[last].fontSize = 7.5;
  panel.labels[last].bold = true;
  panel.labels[last].alignment = 1;
  panel.labels[last].top += 3;
  panel.labels[0].visible = false;
  demo.view->ShowPanel(panel);
  const QLabel* label = demo.view->CLabel[last];
  EXPECT_EQ(label->text(), "Jab/\nStrong");
  EXPECT_EQ(label->font().pointSizeF(), 7.5);
  EXPECT_TRUE(label->font().bold());
  EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight));
  EXPECT_EQ(label->geometry().top(), box.top() + 3);
  EXPECT_TRUE(demo.view->CLabel[0]->isHidden());

  const Panel again = demo.view->LabelPanel();
  EXPECT_EQ(again.labels[last].alignment, 1);
  EXPECT_EQ(again.labels[last].fontSize, 7.5);
}

TEST(LabelPanel, FittingTheViewerGivesOrdinaryLabelsOneBoldSize) {
  DemoViewer demo;
  demo.view->SetLabelText(1, "Fierce Punch / Roundhouse Kick");
  FitLabels(demo.ctx);
  const Panel panel = demo.view->LabelPanel();
  double common = -1;
  for (size_t i = 0; i < panel.labels.size(); ++i) {
    if (IsSpecialLabel(demo.ctx, i)) continue;
    if (common < 0) common = panel.labels[i].fontSize;
    EXPECT_EQ(panel.labels[i].fontSize, common) << i;
    EXPECT_TRUE(panel.labels[i].bold) << i;
  }
  EXPECT_GT(common, 0);
}

}  // namespace
}  // namespace cabrivo
