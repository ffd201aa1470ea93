#pragma once
// The trace of a "-debug" run: every line goes to the debug window (when one
// is attached) and to standard error, so a front end's log and a run without a
// display show it too.
#include <filesystem>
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

// Appends one trace line. Never fails: a sink that cannot take the line is skipped.
void DebugLine(Context& ctx, std::string_view text);

// Traces only when "-debug" is on; most callers want this one.
void Trace(Context& ctx, std::string_view text);

// Writes the list to debug.txt with CR LF endings. Returns false when the file
// cannot be written.
bool SaveDebugList(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace cabrivo
