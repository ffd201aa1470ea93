#pragma once
// Turns the table of default input settings copied from MAME's input-port
// source into std.ini: one line per input, the key padded to 25 characters and
// the default sequence in double quotes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo::srcscan {

namespace fs = std::filesystem;

inline constexpr size_t kKeyWidth = 25;

// The std.ini line for one line of the excerpt, or nothing when the line is not
// an input-port definition (empty, not beginning with "INPUT_PORT", no "(" or
// fewer than three fields before the second "("). A key longer than 25
// characters is kept whole and followed directly by the value.
std::optional<std::string> ConvertLine(std::string_view line);

// Every line of the excerpt converted, in order.
std::vector<std::string> ConvertSource(const std::vector<std::string>& lines);

enum class GenerateResult { kDone, kNoSource, kSourceUnreadable, kOutputUnwritable };

struct GenerateOutcome {
  GenerateResult result = GenerateResult::kNoSource;
  fs::path source;  // the source.txt looked for
  fs::path output;  // the std.ini written (or that could not be written)
};

// Reads "source.txt" in `folder` and writes "std.ini" beside it with CR LF.
// Both names are matched without regard to case, so an existing "Std.ini" is
// rewritten rather than joined by a second file. std.ini is left untouched
// unless the whole source could be read.
GenerateOutcome GenerateStdIni(const fs::path& folder);

}  // namespace cabrivo::srcscan
