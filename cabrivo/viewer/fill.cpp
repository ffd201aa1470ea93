#include "viewer/fill.h"

#include "common/context.h"
#include "common/files.h"
#include "viewer/layout_file.h"

namespace cabrivo {

namespace {

// The "-lof" file is named with its extension and must exist as named.
bool NamedLayoutExists(const Context& ctx) {
  const std::string& named = ctx.run.lofName;
  return IsPlainName(named) && fs::is_regular_file(ResolveNoCase(ctx.programFolder, "layouts/" + named));
}

}  // namespace

void FillViewer(Context& ctx) {
  Trace(ctx, "Timer1");
  LoadLayout(ctx, NamedLayoutExists(ctx) ? ctx.run.lofName : "Default", "viewer");
  // Nothing is printed or lit yet; such a run has done its work.
  if ((ctx.run.justPrint || ctx.run.justLight) && ctx.windows) ctx.windows->EndProgram(0);
  Trace(ctx, "Timer1 ...Exiting");
}

}  // namespace cabrivo
