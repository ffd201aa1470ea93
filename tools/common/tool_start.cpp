/*
 * Settles, before a tool starts its toolkit, whether the run ends at once. The overload taking
 * argc and argv collects the process's arguments and display and passes them to the other, which
 * writes the answer and picks the exit status. An empty optional is the caller's leave to open its
 * window.
 */
#include "common/tool_start.h"

#include <iostream>

#include "common/run_state.h"
#include "startup/platform/x11_desktop.h"
#include "startup/usage.h"

namespace cabrivo::tools {

std::optional<int> AnswerBeforeWindow(const ToolDescription& tool, const std::vector<std::string>& arguments,
                                      bool hasDisplay, const std::string& noDisplay, std::ostream& out,
                                      std::ostream& err) {
  switch (InfoRequestOf(arguments)) {
    case InfoRequest::kUsage: out << "usage: " << tool.name << "\n" << tool.usage; return kExitDone;
    case InfoRequest::kVersion: out << tool.name << " " << RunState{}.version << "\n"; return kExitDone;
    // A batch request gets no answer here: it goes on like a plain start and so needs a display
    // too.
    case InfoRequest::kBatch:
    case InfoRequest::kNone: break;
  }
  if (hasDisplay) return std::nullopt;
  err << tool.name << ": " << noDisplay << "; it has only a window (--help tells more)\n";
  return kExitFailed;
}

std::optional<int> AnswerBeforeWindow(const ToolDescription& tool, int argc, char** argv,
                                      std::shared_ptr<void>& probe) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The usage and the version never wait for a display that does not answer.
  const InfoRequest request = InfoRequestOf(arguments);
  // The false and the empty reason go unread, since both requests return inside the switch, before
  // hasDisplay is looked at.
  if (request == InfoRequest::kUsage || request == InfoRequest::kVersion)
    return AnswerBeforeWindow(tool, arguments, false, "", std::cout, std::cerr);
  std::string noDisplay;
  const bool hasDisplay = FindDisplay(noDisplay, probe);
  KeepFromAutolaunchingSessionBus();
  return AnswerBeforeWindow(tool, arguments, hasDisplay, noDisplay, std::cout, std::cerr);
}

}  // namespace cabrivo::tools
