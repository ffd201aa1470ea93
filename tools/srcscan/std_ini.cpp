#include "srcscan/std_ini.h"

#include <algorithm>
#include <system_error>

#include "common/files.h"
#include "common/text.h"

namespace cabrivo::srcscan {

namespace {

// The excerpt is indented with tabs and may carry stray line ends; none of
// them belong to a key or a value.
std::string WithoutTabsAndLineEnds(std::string_view text) {
  std::string out(text);
  std::erase_if(out, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
  return out;
}

// Only the last character of the player field counts: 1 gives P1_, 0 gives
// no prefix, and so does 10.
std::string PlayerPrefix(std::string_view player) {
  if (player.empty()) return "P_";
  if (player.back() == '0') return "";
  return std::string("P") + player.back() + "_";
}

std::string DefaultSequence(const std::vector<std::string>& parts) {
  if (parts.size() < 3) return "CODE_NONE";
  std::string sequence = parts[2];
  std::erase(sequence, ')');
  return Trim(sequence);
}

}  // namespace

std::optional<std::string> ConvertLine(std::string_view rawLine) {
  if (rawLine.empty()) return std::nullopt;
  const std::string line = WithoutTabsAndLineEnds(rawLine);
  if (!StartsWith(line, "INPUT_PORT")) return std::nullopt;

  const std::vector<std::string> parts = Split(line, '(');
  if (parts.size() < 2) return std::nullopt;
  std::vector<std::string> fields = Split(parts[1], ',');
  if (fields.size() < 3) return std::nullopt;
  for (std::string& field : fields) field = Trim(WithoutTabsAndLineEnds(field));

  const std::string key = PlayerPrefix(fields[0]) + fields[2];
  const std::string filler(kKeyWidth - std::min(key.size(), kKeyWidth), ' ');
  return key + filler + '"' + DefaultSequence(parts) + '"';
}

std::vector<std::string> ConvertSource(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (std::optional<std::string> converted = ConvertLine(line)) out.push_back(std::move(*converted));
  }
  return out;
}

GenerateOutcome GenerateStdIni(const fs::path& folder) {
  GenerateOutcome outcome;
  outcome.source = ResolveNoCase(folder, "source.txt");
  outcome.output = ResolveNoCase(folder, "std.ini");
  std::error_code error;
  if (!fs::exists(outcome.source, error)) {
    outcome.result = GenerateResult::kNoSource;
    return outcome;
  }
  std::optional<std::vector<std::string>> lines = ReadLines(outcome.source);
  if (!lines) {
    outcome.result = GenerateResult::kSourceUnreadable;
    return outcome;
  }
  outcome.result = WriteLinesCrLf(outcome.output, ConvertSource(*lines)) ? GenerateResult::kDone
                                                                         : GenerateResult::kOutputUnwritable;
  return outcome;
}

}  // namespace cabrivo::srcscan
