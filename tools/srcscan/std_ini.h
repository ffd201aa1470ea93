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

// The two tables srcscan reads: the 0.105/0.106 "default_ports_builtin" rows
// of src/inptport.c (INPUT_PORT_DIGITAL_DEF ...), and src/emu/inpttype.ipp,
// MAME's table since about 0.140 (INPUT_PORT_DIGITAL_TYPE ... in
// CORE_INPUT_TYPES_... blocks).
enum class SourceKind { kInputPortC, kInputTypeIpp };

SourceKind DetectSourceKind(const std::vector<std::string>& lines);

// A code of an inpttype.ipp sequence in the name today's cfg files use:
// JOYCODE_Y_UP_SWITCH_INDEXED(0) is JOYCODE_1_YAXIS_UP_SWITCH,
// input_seq::or_code is CODE_OR.
std::string CfgCodeName(std::string_view sourceCode);

// The std.ini lines of one inpttype.ipp entry: one for a digital type; for an
// analog one its decrease keys under the type, its increase keys under
// "<type>_EXT" and its axes under "ANALOG_<type>", as the caption resolution
// reads them. Nothing for any other line.
std::vector<std::string> ConvertInputTypeLine(std::string_view line);

// Every line of the excerpt converted, in order, by the rules of its kind.
std::vector<std::string> ConvertSource(const std::vector<std::string>& lines);

enum class GenerateResult { kDone, kNoSource, kSourceUnreadable, kOutputUnwritable };

struct GenerateOutcome {
  GenerateResult result = GenerateResult::kNoSource;
  fs::path source;  // the source.txt looked for
  fs::path output;  // the std.ini written (or that could not be written)
  fs::path backup;  // where the previous std.ini was kept; empty when there was none
};

// Reads "source.txt" in `folder` (srcscan's folder, which is Cabrivo's) and
// writes "data files/std.ini" there with CR LF, where Cabrivo reads it; a
// previous std.ini is kept as "std.ini.bak" beside it. Names are matched
// without regard to case, so an existing "Std.ini" is rewritten rather than
// joined by a second file. std.ini is left untouched unless the whole source
// could be read.
GenerateOutcome GenerateStdIni(const fs::path& folder);

}  // namespace cabrivo::srcscan
