#pragma once
// What the shipped tools owe a user before their window: the usage text and
// the version without a display, and a one-line reason instead of the
// toolkit's abort when no window can be shown.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cabrivo::tools {

// The tool's name and the lines that explain it, after "usage: NAME".
struct ToolDescription {
  std::string name;
  std::string usage;
};

// Answers "--help" and "--version" on out, and refuses any other start
// without a display with one line on err. Returns the exit status when the
// run ends here, nothing when the window may be opened.
std::optional<int> AnswerBeforeWindow(const ToolDescription& tool, const std::vector<std::string>& arguments,
                                      bool hasDisplay, const std::string& noDisplay, std::ostream& out,
                                      std::ostream& err);

// AnswerBeforeWindow for the process's own arguments and display. The
// connection made to find the display comes back in probe: hold it until the
// toolkit has its own, or a bare X server resets under the toolkit's feet.
std::optional<int> AnswerBeforeWindow(const ToolDescription& tool, int argc, char** argv,
                                      std::shared_ptr<void>& probe);

}  // namespace cabrivo::tools
