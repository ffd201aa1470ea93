#include "startup/viewer_events.h"

#include "common/context.h"
#include "common/window_plan.h"
#include "startup/coordination.h"
#include "viewer/screens.h"
#include "viewer/viewer_keys.h"

namespace cabrivo {

void ViewerKeyDown(Context& ctx, int virtualKey) {
  if (virtualKey == kVirtualEscape) {
    EndProgram(ctx, 0);
    return;
  }
  // 0 is what options.cfg holds for a key that is not set; no key has it.
  const ProgramOptions& options = ctx.options;
  if (virtualKey != 0 && (virtualKey == options.ExitKey || virtualKey == options.ExitKey2)) {
    StopServing(ctx);
    EndProgram(ctx, 0);
    return;
  }
  if (virtualKey != 0 && virtualKey == options.ToggleKey) NextScreen(ctx);
  FocusFrontEnd(ctx);
}

void ViewerClosed(Context& ctx) {
  if (ctx.run.listen) return;
  StopServing(ctx);
  EndProgram(ctx, 0);
}

}  // namespace cabrivo
