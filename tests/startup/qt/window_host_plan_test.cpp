// The Qt host carries out the core's window plan: without a display only the
// runs that need no window go on; the others are refused. Printing and
// lighting runs never get a viewer, display or not.
#include <gtest/gtest.h>

#include "common/context.h"
#include "startup/qt/qt_window_host.h"

namespace cabrivo {
namespace {

TEST(QtWindowHost, WithoutADisplayOnlyPrintingAndLightingRunsGoOnAndNeitherGetsAViewer) {
  struct Case {
    const char* kind;
    bool justPrint, justLight;
    bool viewer;
    int failure;
  } cases[] = {
      {"a game", false, false, false, 1},
      {"-justprint", true, false, false, 0},
      {"-justlight", false, true, false, 0},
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
    if (c.justPrint || c.justLight) {
      QtWindowHost withDisplay(ctx, true);
      withDisplay.CreateViewer();
      EXPECT_EQ(ctx.viewer, nullptr) << c.kind << ": not even where it could be shown";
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
