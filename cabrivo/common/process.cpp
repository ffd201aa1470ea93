/*
 * Starts outside programs through the context's process runner, either waiting for their end or
 * leaving them to run, and reports failures with ReportError. A context without a runner is
 * treated as a failed start.
 */
#include "common/process.h"

#include "common/context.h"
#include "common/debug_log.h"
#include "common/text.h"

namespace cabrivo {

ProgramRun ShellAndWait(Context& ctx, ProcessRequest request) {
  const std::string command = JoinArguments(request.argv);
  Trace(ctx, "ShellAndWait ", command);
  request.showOutput = ctx.run.debugOn;
  std::string error;
  ProgramRun outcome = ProgramRun::kEnded;
  // A false return is taken as a program that never started, and true with a text in error as one
  // that ran but went wrong. Only true with error still empty leaves the outcome at kEnded.
  if (!ctx.processes || !ctx.processes->RunAndWait(request, error)) {
    ReportError(ctx, "could not start " + command + ": " +
                         (ctx.processes ? error : std::string("no process runner")));
    outcome = ProgramRun::kNotStarted;
  } else if (!error.empty()) {
    ReportError(ctx, command + ": " + error);
    outcome = ProgramRun::kFailed;
  }
  Trace(ctx, "ShellAndWait ...Exiting");
  return outcome;
}

void OpenWithDesktop(Context& ctx, const std::filesystem::path& target) {
  ProcessRequest request;
  request.argv = {"xdg-open", target.string()};
  request.showOutput = ctx.run.debugOn;
  Trace(ctx, "OpenWithDesktop " + JoinArguments(request.argv));
  std::string error;
  if (!ctx.processes || !ctx.processes->Start(request, error)) {
    ReportError(ctx, "cannot open " + target.string() + ": xdg-open did not start (" +
                         (ctx.processes ? error : std::string("no process runner")) +
                         "); install xdg-utils or open it by hand");
  }
}

std::string GetWindowsVersion() { return ""; }

}  // namespace cabrivo
