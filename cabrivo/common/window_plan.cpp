#include "common/window_plan.h"

#include "common/context.h"

namespace cabrivo {

WindowPlan PlanWindows(const RunState& run) {
  WindowPlan plan;
  if (run.quitRequested) return plan;
  if (run.commandLine.empty()) {
    plan.editor = true;
    plan.needsDisplay = true;
    return plan;
  }
  plan.viewer = true;
  plan.neverShown = run.justPrint || run.justLight;
  if (plan.neverShown) return plan;
  plan.needsDisplay = true;
  plan.showViewer = run.showOnStart;
  plan.showAfterFill = true;
  plan.backdrop = true;
  return plan;
}

void EndProgram(Context& ctx, int exitCode) {
  if (ctx.windows) ctx.windows->EndProgram(exitCode);
}

}  // namespace cabrivo
