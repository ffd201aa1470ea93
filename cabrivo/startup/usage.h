#pragma once
// What a command-line program owes its user before anything else: a usage
// text and a version, never taken for a rom name.
#include <string>
#include <vector>

namespace cabrivo {

enum class InfoRequest { kNone, kUsage, kVersion, kBatch };

// "--help", "-h", "-?" or "--usage" as the only argument asks for the usage
// text; "--version" for the version; "--batch" for command lines from
// standard input. Anything else is a run.
InfoRequest InfoRequestOf(const std::vector<std::string>& arguments);

// Every option, the exit statuses, one line per option.
std::string UsageText();
std::string VersionText();

// Exit statuses of a run.
inline constexpr int kExitDone = 0;          // shown, printed or lit
inline constexpr int kExitFailed = 1;        // could not do its job
inline constexpr int kExitUnusableLine = 2;  // the command line cannot be used
// Ended by a signal: 128 and its number, as a shell reports a killed program.
inline constexpr int kExitSignalBase = 128;

}  // namespace cabrivo
