#include "srcscan/std_ini.h"

#include <algorithm>
#include <system_error>
#include <utility>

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

SourceKind DetectSourceKind(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (Contains(line, "INPUT_PORT_DIGITAL_TYPE") || Contains(line, "INPUT_PORT_ANALOG_TYPE") ||
        Contains(line, "CORE_INPUT_TYPES_BEGIN")) {
      return SourceKind::kInputTypeIpp;
    }
  }
  return SourceKind::kInputPortC;
}

namespace {

// The arguments of the call that opens at `open`, split at its own commas
// (not those inside nested parentheses or quotes), each trimmed.
std::vector<std::string> CallArguments(std::string_view text, size_t open) {
  std::vector<std::string> arguments;
  std::string current;
  int depth = 0;
  bool quoted = false;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\' && i + 1 < text.size()) {
        current += c;
        current += text[++i];
        continue;
      }
      if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      if (depth++ == 0) continue;
    } else if (c == ')') {
      if (--depth == 0) {
        arguments.push_back(Trim(current));
        return arguments;
      }
    } else if (c == ',' && depth == 1) {
      arguments.push_back(Trim(current));
      current.clear();
      continue;
    }
    if (depth > 0) current += c;
  }
  return {};  // never closed: no entry
}

// "X_LEFT_SWITCH" of JOYCODE_X_LEFT_SWITCH_INDEXED(n) as today's cfg files
// name the item; after src/emu/input.h (the macros) and input.cpp (the names:
// item, modifier, then the class when it is not the item's usual one).
constexpr std::pair<std::string_view, std::string_view> kItemNames[] = {
    {"X", "XAXIS"},
    {"Y", "YAXIS"},
    {"Z", "ZAXIS"},
    {"U", "RXAXIS"},
    {"V", "RYAXIS"},
    {"W", "RZAXIS"},
    {"X_LEFT_SWITCH", "XAXIS_LEFT_SWITCH"},
    {"X_RIGHT_SWITCH", "XAXIS_RIGHT_SWITCH"},
    {"Y_UP_SWITCH", "YAXIS_UP_SWITCH"},
    {"Y_DOWN_SWITCH", "YAXIS_DOWN_SWITCH"},
    {"X_HATLEFT", "HAT1LEFT"},
    {"X_HATRIGHT", "HAT1RIGHT"},
    {"Y_HATUP", "HAT1UP"},
    {"Y_HATDOWN", "HAT1DOWN"},
    {"Z_NEG_ABSOLUTE", "ZAXIS_NEG"},
    {"Z_POS_ABSOLUTE", "ZAXIS_POS"},
    {"W_NEG_ABSOLUTE", "RZAXIS_NEG"},
    {"W_POS_ABSOLUTE", "RZAXIS_POS"},
};

constexpr std::pair<std::string_view, std::string_view> kSequenceWords[] = {
    {"input_seq::or_code", "CODE_OR"},
    {"input_seq::not_code", "CODE_NOT"},
    {"input_seq::default_code", "CODE_DEFAULT"},
    {"input_seq::end_code", "CODE_NONE"},
};

// The codes of "input_seq(...)" in today's cfg names, separated as the 0.106
// table's were ("KEYCODE_UP, CODE_OR, JOYCODE_1_UP"); empty for input_seq().
std::string SequenceText(const std::string& sequence) {
  const size_t open = sequence.find('(');
  if (open == std::string::npos) return "";
  std::string text;
  for (const std::string& code : CallArguments(sequence, open)) {
    if (code.empty()) continue;
    text += (text.empty() ? "" : ", ") + CfgCodeName(code);
  }
  return text;
}

std::string StdIniLine(const std::string& key, const std::string& value) {
  const std::string filler(kKeyWidth - std::min(key.size(), kKeyWidth), ' ');
  return key + filler + '"' + value + '"';
}

}  // namespace

std::string CfgCodeName(std::string_view sourceCode) {
  for (const auto& [source, cfg] : kSequenceWords) {
    if (sourceCode == source) return std::string(cfg);
  }
  constexpr std::string_view kIndexed = "_INDEXED(";
  const size_t indexed = sourceCode.find(kIndexed);
  const size_t device = sourceCode.find("CODE_");
  if (indexed == std::string_view::npos || device == std::string_view::npos || device > indexed) {
    return std::string(sourceCode);
  }
  const std::string_view prefix = sourceCode.substr(0, device + 5);  // "JOYCODE_"
  const std::string_view item = sourceCode.substr(device + 5, indexed - device - 5);
  const std::string_view index = sourceCode.substr(indexed + kIndexed.size());
  std::string itemName(item);
  for (const auto& [source, cfg] : kItemNames) {
    if (item == source) itemName = cfg;
  }
  // Devices are counted from 0 in the source and from 1 in the names; a number
  // past the range stops at its end instead of overflowing.
  return std::string(prefix) + std::to_string(static_cast<long long>(LeadingInt(index)) + 1) + "_" +
         itemName;
}

std::vector<std::string> ConvertInputTypeLine(std::string_view rawLine) {
  const std::string line = Trim(WithoutTabsAndLineEnds(rawLine));
  const bool digital = StartsWith(line, "INPUT_PORT_DIGITAL_TYPE");
  const bool analog = StartsWith(line, "INPUT_PORT_ANALOG_TYPE");
  if (!digital && !analog) return {};
  const std::vector<std::string> arguments = CallArguments(line, line.find('('));
  if (arguments.size() < (analog ? 7U : 5U)) return {};
  const int player = LeadingInt(arguments[0]);
  const std::string type = player == 0 ? arguments[2] : "P" + std::to_string(player) + "_" + arguments[2];
  if (digital) return {StdIniLine(type, SequenceText(arguments[4]))};
  return {StdIniLine(type, SequenceText(arguments[5])),
          StdIniLine(type + "_EXT", SequenceText(arguments[6])),
          StdIniLine("ANALOG_" + type, SequenceText(arguments[4]))};
}

std::vector<std::string> ConvertSource(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  const SourceKind kind = DetectSourceKind(lines);
  for (const std::string& line : lines) {
    if (kind == SourceKind::kInputTypeIpp) {
      for (std::string& converted : ConvertInputTypeLine(line)) out.push_back(std::move(converted));
    } else if (std::optional<std::string> converted = ConvertLine(line)) {
      out.push_back(std::move(*converted));
    }
  }
  return out;
}

GenerateOutcome GenerateStdIni(const fs::path& folder) {
  GenerateOutcome outcome;
  outcome.source = ResolveNoCase(folder, "source.txt");
  outcome.output = ResolveNoCase(folder, "data files/std.ini");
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
  fs::create_directories(outcome.output.parent_path(), error);
  if (IsFile(outcome.output)) {
    // The previous defaults may be hand-edited; one copy survives a rerun.
    const fs::path backup = outcome.output.parent_path() / (outcome.output.filename().string() + ".bak");
    // Saved like every file, so a full disk leaves the old backup rather than an empty one.
    const std::optional<std::string> previous = ReadFileBytes(outcome.output);
    if (!previous || !ReplaceFileContents(backup, *previous)) {
      outcome.result = GenerateResult::kOutputUnwritable;
      return outcome;
    }
    outcome.backup = backup;
  }
  outcome.result = WriteLinesCrLf(outcome.output, ConvertSource(*lines)) ? GenerateResult::kDone
                                                                         : GenerateResult::kOutputUnwritable;
  return outcome;
}

}  // namespace cabrivo::srcscan
