#include "common/debug_log.h"

#include <cstdio>

#include "common/context.h"
#include "common/files.h"

namespace cabrivo {

void DebugLine(Context& ctx, std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  if (ctx.debugSink) {
    try {
      ctx.debugSink->AddLine(std::string(text));
    } catch (...) {
      // Tracing must never stop the program.
    }
  }
}

void Trace(Context& ctx, std::string_view text) {
  if (ctx.run.debugOn) DebugLine(ctx, text);
}

bool SaveDebugList(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  return WriteLinesCrLf(file, lines);
}

}  // namespace cabrivo
