#include "startup/batch.h"

#include <istream>
#include <ostream>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "common/trusted_files.h"
#include "picture/picture_output.h"
#include "startup/command_line.h"
#include "startup/coordination.h"
#include "startup/startup.h"
#include "startup/usage.h"
#include "startup/viewer_session.h"

namespace cabrivo {

namespace {

// Options are found anywhere in the lower-cased line, as the grammar finds them.
bool HasOption(const std::string& lowerLine, std::string_view option) {
  return lowerLine.find(option) != std::string::npos;
}

// Why the line cannot run in a batch, or "" when it can.
std::string RefusalOf(const std::string& line) {
  const std::string lower = ToLower(line);
  if (std::string why = WhyNotARom(lower); !why.empty()) return why;
  // A viewer would wait for its user, and the rest of the batch with it.
  if (!HasOption(lower, "-justprint") && !HasOption(lower, "-justlight") && !HasOption(lower, "-quit")) {
    return "only -justprint and -justlight lines run in a batch";
  }
  return "";
}

std::string RefuseLongLine(Context& ctx) {
  StartFreshRun(ctx);
  const std::string refusal =
      "a line longer than " + std::to_string(kMaxForwardedLength) + " characters is not run";
  ReportError(ctx, refusal);
  return refusal;
}

std::string Succeeded(const Context& ctx) {
  if (ctx.run.justPrint) return PrintFilePath(ctx).string();
  return ctx.run.justLight ? ctx.run.rom : "quit";
}

// Runs one command line; "" when it did its job, otherwise why not. The
// status line repeats the error that standard error has already shown.
std::string RunLine(Context& ctx, ViewerSession& session, const std::string& line) {
  StartFreshRun(ctx);
  if (std::string refusal = RefusalOf(line); !refusal.empty()) {
    ReportError(ctx, refusal);
    return refusal;
  }
  const int status = session.RunBatchLine(line);
  if (status == kExitDone) return "";
  if (ctx.run.lastError.empty()) ReportError(ctx, "the run ended with status " + std::to_string(status));
  return ctx.run.lastError;
}

}  // namespace

void StartFreshRun(Context& ctx) {
  static_cast<RunRecords&>(ctx) = RunRecords{};
  static_cast<GameRecords&>(ctx) = GameRecords{};
}

int RunBatch(Context& ctx, std::istream& in, std::ostream& out) {
  if (ctx.windows) ctx.windows->StartBatch();
  // No viewer and no timer: every line's fill runs at once, to its end.
  ViewerSession session(ctx, nullptr);
  bool anyFailed = false;
  // A line is read within the limit a viewer's socket takes: a runaway
  // writer's endless line is passed over, never held whole.
  for (BoundedLine raw = ReadBoundedLine(in, kMaxForwardedLength); raw.kind != BoundedLine::kEnd;
       raw = ReadBoundedLine(in, kMaxForwardedLength)) {
    const std::string line = Trim(raw.text);
    if (line.empty() && raw.kind == BoundedLine::kLine) continue;
    const std::string failure =
        raw.kind == BoundedLine::kTooLong ? RefuseLongLine(ctx) : RunLine(ctx, session, line);
    anyFailed = anyFailed || !failure.empty();
    out << (failure.empty() ? "ok " + Succeeded(ctx) : "error " + failure) << std::endl;
    if (ctx.run.quitRequested) break;
  }
  StartFreshRun(ctx);
  return anyFailed ? kExitFailed : kExitDone;
}

}  // namespace cabrivo
