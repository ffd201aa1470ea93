// A whole game resolved, finished and drawn on the real viewer window
// (offscreen): captions on its labels, the arrow picture in the picture box,
// the overlay on PicCard.
#include <gtest/gtest.h>

#include "common/context.h"
#include "gamedata/controls_database.h"
#include "gamedata/label_images.h"
#include "picture/qt/qt_text_measurer.h"
#include "support/test_support.h"
#include "viewer/fill.h"
#include "viewer/layout_file.h"
#include "viewer/qt/layout_view.h"

namespace cabrivo {
namespace {

TEST(LayoutViewPanel, ShowsAResolvedGame) {
  Context ctx;
  test::RecordingWindows windows;
  QtTextMeasurer measurer;
  ctx.programFolder = std::filesystem::path(CABRIVO_SOURCE_DIR) / "demo";
  ctx.windows = &windows;
  ctx.measurer = &measurer;
  ctx.run.commandLine = "sf2";
  ctx.run.position = "0,0,640,480";
  ctx.run.rom = "sf2";
  ctx.options.MamePath = "mame/";
  ctx.options.CtrlrFolder = "mame/ctrlr/";
  LayoutView view(ctx, nullptr);
  EXPECT_EQ(ctx.viewer, &view);

  LoadLayout(ctx, "2PlayerDefault", LoadTarget::kViewer);
  // The arrow label is added after the layout is loaded but before PanelFromLayout runs, so the
  // panel is built from a list that already holds it. Being pushed last, it sits at index size -
  // 1, which arrowsLabel keeps for the checks on its widgets.
  LayoutLabel arrows;
  arrows.InputCode = "*Display Directional Arrows 1";
  arrows.X = 0.5f;
  arrows.Y = 0.5f;
  arrows.Wid = 0.1f;
  arrows.Hei = 0.1f;
  ctx.layout.labels.push_back(arrows);
  ctx.panel = PanelFromLayout(ctx, ctx.layout, view.ClientWidth(), view.ClientHeight());
  const int arrowsLabel = static_cast<int>(ctx.layout.labels.size()) - 1;

  ASSERT_TRUE(ParseCtrlr(ctx));
  FinishLabels(ctx);
  // -1 means not found, and the assertion after the loop ends the test before it could be used as
  // an index into CLabel. If several labels share the key, the last one is taken.
  int jab = -1;
  for (size_t i = 0; i < ctx.layout.labels.size(); ++i) {
    if (ctx.layout.labels[i].InputCode == "KEYCODE_LCONTROL") jab = static_cast<int>(i);
  }
  ASSERT_GE(jab, 0);
  EXPECT_EQ(view.CLabel[jab]->text().toStdString(), "Jab Punch");
  EXPECT_TRUE(view.CLabel[jab]->font().bold());
  EXPECT_EQ(view.CLabel[0]->text().toStdString(), "Street Fighter II: The World Warrior");
  // isVisibleTo answers as if the view itself were shown, so these checks hold whether or not the
  // window is on screen. CLabel and labelImages share the label's index: the text widget is hidden
  // and the picture box takes its place.
  EXPECT_FALSE(view.CLabel[arrowsLabel]->isVisibleTo(&view));
  EXPECT_TRUE(view.labelImages[arrowsLabel]->isVisibleTo(&view));
  EXPECT_FALSE(view.labelImages[arrowsLabel]->pixmap().isNull());
  EXPECT_EQ(windows.calls, std::vector<std::string>{"ShowViewer"});

  test::TempFolder cpo;  // the overlay's name in another case
  std::filesystem::copy_file(ctx.programFolder / "layouts/images/2player.jpg", cpo.path() / "SF2.JPG");
  ctx.options.CpoPath = cpo.path().string();
  ASSERT_TRUE(CheckForCpo(ctx));
  ctx.panel.cardShown = true;
  ShowPanel(ctx);
  EXPECT_FALSE(view.PicCard->pixmap().isNull());
  EXPECT_TRUE(view.PicCard->isVisibleTo(&view));
}

}  // namespace
}  // namespace cabrivo
