// The Qt host carries out the core's window plan: without a display only the
// runs that need none get their (hidden) viewer; the others are refused.
#include <gtest/gtest.h>

#include "common/context.h"
#include "startup/qt/qt_window_host.h"
#include "viewer/qt/layout_view.h"

namespace cabrivo {
namespace {

TEST(QtWindowHost, WithoutADisplayOnlyPrintingAndLightingRunsGetAViewer) {
  struct Case {
    const char* kind;
    bool justPrint, justLight;
    bool viewer;
    int failure;
  } cases[] = {
      {"a game", false, false, false, 1},
      {"-justprint", true, false, true, 0},
      {"-justlight", false, true, true, 0},
  };
  for (const Case& c : cases) {
    Context ctx;
    ctx.run.commandLine = "sf2";
    ctx.run.justPrint = c.justPrint;
    ctx.run.justLight = c.justLight;
    QtWindowHost host(ctx, false);
    testing::internal::CaptureStderr();
    host.CreateViewer();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ctx.viewer != nullptr, c.viewer) << c.kind;
    EXPECT_EQ(host.startFailure(), c.failure) << c.kind;
    EXPECT_EQ(message.find("no display") != std::string::npos, c.failure != 0) << c.kind << ": " << message;
    if (auto* view = dynamic_cast<LayoutView*>(ctx.viewer)) {
      view->Timer1->stop();
      EXPECT_FALSE(view->isVisible()) << c.kind;
    }
  }
}

TEST(QtWindowHost, TheEditorNeedsADisplay) {
  Context ctx;
  QtWindowHost host(ctx, false);
  testing::internal::CaptureStderr();
  host.ShowEditor();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("layout editor"), std::string::npos);
  EXPECT_EQ(host.startFailure(), 1);
}

}  // namespace
}  // namespace cabrivo
