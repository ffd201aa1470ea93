#pragma once
// Two channels to the user.
// - Errors a user must see (a program that cannot start, a missing "Default"
//   file, a report file that cannot be written): always one "Cabrivo: ..."
//   line on standard error, which a front end's log keeps; with "-debug" the
//   same line also takes its place among the trace lines in the debug window.
// - The trace of a "-debug" run: every line goes to standard error and to the
//   debug window (when one is attached). Without "-debug" there is no trace at
//   all, so a front end's launch never opens a window over the game.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo {

struct Context;

// Where trace lines are shown; the debug window implements it.
class DebugSink {
 public:
  virtual ~DebugSink() = default;
  virtual void AddLine(const std::string& text) = 0;
};

// Reports an error the user must see: "Cabrivo: <text>" on standard error,
// and with "-debug" also to the sink. Never fails.
void ReportError(Context& ctx, std::string_view text);

// ReportError for an error that would come back with every lamp or port
// lookup: each text is reported once per run.
void ReportErrorOnce(Context& ctx, std::string_view text);

// Standard error as a stream, for what is no error but must stay off standard
// output: a batch's progress line and its summary (its standard output holds
// only the status lines).
std::ostream& StatusStream();

// Appends one trace line in a "-debug" run; without "-debug" it does nothing.
// Never fails: a sink that cannot take the line is skipped.
void DebugLine(Context& ctx, std::string_view text);

// The same as DebugLine; the name the traced procedures use.
void Trace(Context& ctx, std::string_view text);

// Whether this run keeps a trace ("-debug").
bool Tracing(const Context& ctx);

// A trace line joined from its parts only when the run keeps a trace: the
// traced procedures run for every input code of every control, and most runs
// trace nothing.
template <typename... Parts>
requires(sizeof...(Parts) > 0) void Trace(Context& ctx, std::string_view first, const Parts&... rest) {
  if (!Tracing(ctx)) return;
  std::string line(first);
  (line.append(std::string_view(rest)), ...);
  DebugLine(ctx, line);
}

// Writes the list to debug.txt with CR LF endings. Returns false when the file
// cannot be written.
bool SaveDebugList(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace cabrivo
