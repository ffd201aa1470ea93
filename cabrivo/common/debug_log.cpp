/*
 * Sends errors and trace lines to standard error and, in a debug run, to the attached sink as
 * well. ReportErrorOnce filters repeats before ReportError, and Trace goes through DebugLine,
 * which drops everything unless ctx.run.debugOn is set.
 */
#include "common/debug_log.h"

#include <cstdio>
#include <iostream>

#include "common/context.h"
#include "common/files.h"

namespace cabrivo {

namespace {

void WriteStandardError(std::string_view text) {
  // A string_view need not end in a zero byte, so the length is passed along.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

void WriteSink(Context& ctx, std::string_view text) {
  if (!ctx.debugSink) return;
  try {
    ctx.debugSink->AddLine(std::string(text));
  } catch (...) {
    // Tracing must never stop the program.
  }
}

}  // namespace

std::ostream& StatusStream() { return std::cerr; }

void ReportError(Context& ctx, std::string_view text) {
  const std::string line = "Cabrivo: " + std::string(text);
  WriteStandardError(line);
  // Kept without the "Cabrivo: " prefix that the printed line carries.
  ctx.run.lastError = text;
  // The window belongs to the run that asked for the trace.
  if (ctx.run.debugOn) WriteSink(ctx, line);
}

void ReportErrorOnce(Context& ctx, std::string_view text) {
  // insert reports true only for a text not yet in the set, so a second identical error goes no
  // further.
  if (ctx.run.reportedErrors.insert(std::string(text)).second) ReportError(ctx, text);
}

void DebugLine(Context& ctx, std::string_view text) {
  if (!ctx.run.debugOn) return;
  WriteStandardError(text);
  WriteSink(ctx, text);
}

void Trace(Context& ctx, std::string_view text) { DebugLine(ctx, text); }

bool Tracing(const Context& ctx) { return ctx.run.debugOn; }

bool SaveDebugList(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  return WriteLinesCrLf(file, lines);
}

}  // namespace cabrivo
