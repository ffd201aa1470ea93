#include "common/window_plan.h"

#include "common/context.h"
#include "common/debug_log.h"

namespace cabrivo {

WindowPlan PlanWindows(const RunState& run) {
  WindowPlan plan;
  if (run.quitRequested) return plan;
  if (run.commandLine.empty()) {
    plan.editor = true;
    plan.needsDisplay = true;
    return plan;
  }
  plan.fill = true;
  plan.neverShown = run.justPrint || run.justLight || run.explain;
  if (plan.neverShown) return plan;
  plan.viewer = true;
  plan.needsDisplay = true;
  plan.showViewer = run.showOnStart;
  plan.showAfterFill = true;
  plan.backdrop = true;
  return plan;
}

void FocusFrontEnd(Context& ctx) {
  if (ctx.run.focusWindow == 0 || !ctx.desktop) return;
  Trace(ctx, "GiveFocus " + std::to_string(ctx.run.focusWindow));
  ctx.desktop->GiveFocus(ctx.run.focusWindow);
}

void EndProgram(Context& ctx, int exitCode) {
  if (ctx.run.exitCode) return;  // ended once already: the first status stands
  ctx.run.exitCode = exitCode;
  // The front end's window stays above others only while Cabrivo runs: the
  // state would otherwise hide the emulator started next.
  if (ctx.run.topmostWindow != 0 && ctx.desktop) ctx.desktop->DropTopmost(ctx.run.topmostWindow);
  ctx.run.topmostWindow = 0;
  // A socket file left behind would only be cleared by the next start.
  if (ctx.instances) ctx.instances->Withdraw();
  if (ctx.windows) ctx.windows->EndProgram(exitCode);
}

}  // namespace cabrivo
