// Which windows each kind of run has: decided once, from the run state.
#include "common/window_plan.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

TEST(PlanWindows, EachKindOfRunHasItsWindows) {
  struct Case {
    const char* kind;
    RunState run;
    bool editor, viewer, showViewer, showAfterFill, backdrop, needsDisplay;
  };
  auto run = [](auto change) {
    RunState state;
    state.commandLine = "sf2";
    change(state);
    return state;
  };
  const Case cases[] = {
      {"no command line: the editor", RunState{}, true, false, false, false, false, true},
      {"a game: shown at once", run([](RunState&) {}), false, true, true, true, true, true},
      {"-show 0: hidden until its labels are finished", run([](RunState& r) { r.showOnStart = false; }),
       false, true, false, true, true, true},
      {"-justprint: printed unseen, no display needed", run([](RunState& r) { r.justPrint = true; }), false,
       true, false, false, false, false},
      {"-justlight: lamps only, unseen", run([](RunState& r) { r.justLight = true; }), false, true, false,
       false, false, false},
      {"-justprint -show 1 stays unseen", run([](RunState& r) { r.justPrint = r.showOnStart = true; }),
       false, true, false, false, false, false},
      {"-quit: nothing at all", run([](RunState& r) { r.quitRequested = true; }), false, false, false, false,
       false, false},
  };
  for (const Case& c : cases) {
    const WindowPlan plan = PlanWindows(c.run);
    EXPECT_EQ(plan.editor, c.editor) << c.kind;
    EXPECT_EQ(plan.viewer, c.viewer) << c.kind;
    EXPECT_EQ(plan.showViewer, c.showViewer) << c.kind;
    EXPECT_EQ(plan.showAfterFill, c.showAfterFill) << c.kind;
    EXPECT_EQ(plan.backdrop, c.backdrop) << c.kind;
    EXPECT_EQ(plan.needsDisplay, c.needsDisplay) << c.kind;
    EXPECT_EQ(plan.neverShown, c.viewer && !c.needsDisplay) << c.kind;  // no window to wait for
  }
}

TEST(EndProgram, EndsThroughTheWindowHostOnce) {
  Context ctx;
  EndProgram(ctx, 3);  // no host attached: nothing to do, nothing breaks
  test::RecordingWindows windows;
  ctx.windows = &windows;
  EndProgram(ctx, 3);
  EXPECT_EQ(windows.calls, std::vector<std::string>{"EndProgram 3"});
}

}  // namespace
}  // namespace cabrivo
