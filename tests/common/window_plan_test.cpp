// Which windows each kind of run has: decided once, from the run state.
#include "common/window_plan.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

// The flags in each row follow the order of the struct's fields. The "-show 0" row differs from a
// plain game only in showViewer: the viewer exists but stays hidden until showAfterFill brings it
// up. Printing and lamp runs keep the fill but drop the viewer, and with it the need for a
// display.
TEST(PlanWindows, EachKindOfRunHasItsWindows) {
  struct Case {
    const char* kind;
    RunState run;
    bool editor, fill, viewer, showViewer, showAfterFill, backdrop, needsDisplay;
  };
  // Every state built here starts with a command line, since a default RunState has none and would
  // plan the editor.
  auto run = [](auto change) {
    RunState state;
    state.commandLine = "sf2";
    change(state);
    return state;
  };
  const Case cases[] = {
      {"no command line: the editor", RunState{}, true, false, false, false, false, false, true},
      {"a game: shown at once", run([](RunState&) {}), false, true, true, true, true, true, true},
      {"-show 0: hidden until its labels are finished", run([](RunState& r) { r.showOnStart = false; }),
       false, true, true, false, true, true, true},
      {"-justprint: printed without a viewer, no display needed",
       run([](RunState& r) { r.justPrint = true; }), false, true, false, false, false, false, false},
      {"-justlight: lamps only, no viewer", run([](RunState& r) { r.justLight = true; }), false, true, false,
       false, false, false, false},
      {"-justprint -show 1 still has no viewer",
       run([](RunState& r) { r.justPrint = r.showOnStart = true; }), false, true, false, false, false, false,
       false},
      {"-quit: nothing at all", run([](RunState& r) { r.quitRequested = true; }), false, false, false, false,
       false, false, false},
  };
  for (const Case& c : cases) {
    const WindowPlan plan = PlanWindows(c.run);
    EXPECT_EQ(plan.editor, c.editor) << c.kind;
    EXPECT_EQ(plan.fill, c.fill) << c.kind;
    EXPECT_EQ(plan.viewer, c.viewer) << c.kind;
    EXPECT_EQ(plan.showViewer, c.showViewer) << c.kind;
    EXPECT_EQ(plan.showAfterFill, c.showAfterFill) << c.kind;
    EXPECT_EQ(plan.backdrop, c.backdrop) << c.kind;
    EXPECT_EQ(plan.needsDisplay, c.needsDisplay) << c.kind;
    // Derived instead of listed: "-justprint" fills without a display and gives true, while
    // "-quit" needs no display either but fills nothing and gives false.
    EXPECT_EQ(plan.neverShown, c.fill && !c.needsDisplay) << c.kind;  // no window to wait for
  }
}

TEST(EndProgram, EndsThroughTheWindowHostOnceAndTheFirstStatusStands) {
  Context ctx;
  EndProgram(ctx, 3);  // no host attached: the run is over all the same
  EXPECT_EQ(ctx.run.exitCode, 3);

  Context hosted;
  test::RecordingWindows windows;
  hosted.windows = &windows;
  EndProgram(hosted, 1);
  EndProgram(hosted, 0);  // a later ending cannot turn a failure into success
  // A single recorded call shows that the second ending never reached the host, and the exit code
  // stays 1.
  EXPECT_EQ(windows.calls, std::vector<std::string>{"EndProgram 1"});
  EXPECT_EQ(hosted.run.exitCode, 1);
}

}  // namespace
}  // namespace cabrivo
