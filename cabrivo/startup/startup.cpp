#include "startup/startup.h"

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "common/window_plan.h"
#include "gamedata/options.h"
#include "startup/command_line.h"
#include "startup/coordination.h"
#include "startup/usage.h"
#include "viewer/initial_values.h"

namespace cabrivo {

namespace {

void Quit(Context& ctx) {
  StopServing(ctx);
  EndProgram(ctx, 0);
}

}  // namespace

void Main(Context& ctx, const std::string& processArguments, CommandLineHandler onLine) {
  RunState& run = ctx.run;
  run.rawArguments = processArguments;
  const std::string typed = Trim(processArguments);

  if (!typed.empty() && ForwardOrServe(ctx, std::move(onLine))) return;  // another viewer took the line

  run.showOnStart = true;
  run.driverGiven = false;
  run.version = "3.1 Beta";
  if (run.commandLine.empty()) run.commandLine = ToLower(typed);
  if (PlanWindows(run).editor) {
    if (ctx.windows) ctx.windows->ShowEditor();
    return;
  }

  run.rom = TakeRom(run.commandLine);
  if (const std::string why = WhyNotARom(run.commandLine); !why.empty()) {
    // No game has such a name; an empty viewer would tell the user nothing.
    ReportError(ctx, why + " (usage: cabrivo ROM [OPTION]..., see cabrivo --help)");
    return EndProgram(ctx, kExitUnusableLine);
  }
  EvaluateOptions(ctx, typed, ParseOrder::StartUp);
  if (run.quitRequested) return Quit(ctx);

  if (run.debugOn) {
    if (ctx.windows) ctx.windows->ShowDebugWindow();
    LogParseSummary(ctx, "Just Parsed Command Line", run.rawArguments, "Exiting Sub Main");
  }

  // Without its options a run could only show "No Entry Found" and pass for a success.
  if (!OpenOptions(ctx)) return EndProgram(ctx, kExitFailed);
  if (ctx.windows) ctx.windows->CreateViewer();
  GetInitialValues(ctx);

  if (PlanWindows(run).showViewer && ctx.windows) ctx.windows->ShowViewer();
  FocusFrontEnd(ctx);
}

void ParseCLO(Context& ctx) {
  RunState& run = ctx.run;
  run.reparsed = true;
  if (run.commandLine.empty()) return;

  if (ctx.windows) {
    if (PlanWindows(run).backdrop) ctx.windows->ShowBackdrop();
    ctx.windows->CloseViewer();
  }
  run.driverGiven = false;
  // A received line is a run of its own: an emulator repaired meanwhile is asked again.
  run.emulatorsNotStarted.clear();
  run.emulatorVersionsAsked.clear();
  const std::string typed = run.commandLine;
  run.commandLine = ToLower(typed);
  run.rom = TakeRom(run.commandLine);
  EvaluateOptions(ctx, typed, ParseOrder::Reparse);
  if (run.quitRequested) return Quit(ctx);

  if (run.debugOn) LogParseSummary(ctx, "ParseCLO", run.commandLine, "ParseCLO ...Exiting");

  OpenOptions(ctx);
  if (ctx.windows) ctx.windows->CreateViewer();
  GetInitialValues(ctx);
}

}  // namespace cabrivo
