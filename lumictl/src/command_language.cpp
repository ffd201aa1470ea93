/*
 * Turns the text of a lamp command into changes to the current device's tables and sends the
 * resulting messages. KeywordOf maps the first three characters to a kind, a value count and a
 * first slot or output; ParseArguments reads that many values; ExecuteCommand then hands them to
 * the setter for the kind. The setters check their values first, then store, then send, so a
 * refused command leaves the tables as they were. Messages are built from the tables, not from the
 * command, so changing one output resends its whole group. CommandProblem repeats the lookup and
 * parsing without touching a control.
 */
#include "lumictl/command_language.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

namespace lumictl {

namespace {

// Slot 0 of the state table is set to this again before each state message.
constexpr std::int16_t kStateCommandByte = 64;
// This is also the last of the five slots SBA fills, so "SBA:0,0,0,0,3" and "GPS:3" both store 3
// here.
constexpr int kGpsSlot = 5;
// The order matters: the position is added to kFirstWaveformCode, so SAW gives 129 and SUP 132.
// NormaliseProfileValue has the bounds 129 and 132 written out, so a longer list needs a change
// there too.
constexpr std::array<std::string_view, 4> kWaveforms = {"SAW", "SQR", "SDN", "SUP"};
constexpr std::int16_t kFirstWaveformCode = 129;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// The cast is needed because isdigit is undefined for negative values, which a plain char above
// 127 can be.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Strips spaces but not tabs, so a tab in front of a command shifts the keyword and the command is
// ignored. The result is a view into the caller's text and must not outlive it.
std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Reads sign, digits, fraction and exponent from `text` at `pos`, appending
// them to `number`; with `skipBlanks` blanks between them are passed over.
// Returns whether any mantissa digit was seen.
bool ScanNumber(std::string_view text, std::size_t& pos, std::string& number, bool skipBlanks) {
  // Blanks are passed over but not copied, so strtod later sees an unbroken number: with
  // skipBlanks, "1 2" is collected as "12".
  auto skip = [&] {
    while (skipBlanks && pos < text.size() && IsBlank(text[pos])) ++pos;
  };
  auto digits = [&] {
    bool any = false;
    for (skip(); pos < text.size() && IsDigit(text[pos]); skip()) {
      number += text[pos++];
      any = true;
    }
    return any;
  };
  skip();
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number += text[pos++];
  bool mantissa = digits();
  skip();
  if (pos < text.size() && text[pos] == '.') {
    number += text[pos++];
    // digits() must come first: the other way round, the short circuit would leave the fraction
    // unread whenever there were digits before the point. Both "5." and ".5" count as numbers.
    mantissa = digits() || mantissa;
  }
  skip();
  if (mantissa && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    // Only an exponent with digits belongs to the number ("1e" reads as 1).
    std::size_t back = pos;
    std::string exponent = "e";
    ++pos;
    skip();
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) exponent += text[pos++];
    // Measured after the optional sign, so that "1e+" is not taken for an exponent.
    const std::size_t before = exponent.size();
    for (skip(); pos < text.size() && IsDigit(text[pos]); skip()) exponent += text[pos++];
    if (exponent.size() > before) {
      number += exponent;
    } else {
      // Going back to the "e" leaves it as unread text: WholeNumber then refuses "1e", while
      // LeadingNumber still returns 1.
      pos = back;
    }
  }
  return mantissa;
}

// The whole text as one number with blanks only around it, or nothing.
std::optional<double> WholeNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  std::string number;
  if (!ScanNumber(text, pos, number, false)) return std::nullopt;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // Text left over means failure. This is also how a surplus value is caught: with one number too
  // many, the last argument is something like "3,4" and the scan stops at the comma.
  if (pos != text.size()) return std::nullopt;
  return std::strtod(number.c_str(), nullptr);
}

// Rounded to the nearest integer, ties to even; nothing outside 16 bits.
std::optional<std::int16_t> ToInt16(double value) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range
  // test, so 32767.4 is accepted and 32767.5 is not.
  const double rounded = std::nearbyint(value);
  // Written as a negated "inside" test so that NaN fails it as well; the infinity strtod returns
  // for "1e999" is refused too.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

// Reads the argument of a one-value command: a waveform name in either case, or else a leading
// number. The name must match exactly, so "P05:saw" gives 129, but "P05: SAW" falls through to
// LeadingNumber and gives 0.
std::optional<std::int16_t> SingleValue(std::string_view argument) {
  std::string upper(argument);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::size_t i = 0; i < kWaveforms.size(); ++i) {
    if (upper == kWaveforms[i]) return static_cast<std::int16_t>(kFirstWaveformCode + i);
  }
  return ToInt16(LeadingNumber(argument));
}

// An empty span passes, which CommandProblem relies on for commands that store none of their
// values.
bool AllFitAByte(std::span<const std::int16_t> values) {
  for (const std::int16_t v : values) {
    if (v < 0 || v > 255) return false;
  }
  return true;
}

// RGB and RDC name the first of three outputs.
bool ValidTriple(int first) { return first >= 1 && first <= kOutputs - 2; }

// 1..32 for "S01".."S32" (or "P01".."P32" with prefix 'P'), 0 otherwise.
int NumberedOutput(std::string_view keyword, char prefix) {
  // The digit tests keep "SB1" and "PB1" from being read as outputs.
  if (keyword.size() != 3 || keyword[0] != prefix || !IsDigit(keyword[1]) || !IsDigit(keyword[2])) {
    return 0;
  }
  const int n = (keyword[1] - '0') * 10 + (keyword[2] - '0');
  return n >= 1 && n <= kOutputs ? n : 0;
}

// 1..4 for "SB1".."SB4" (or "PB1".."PB4"), 0 otherwise.
int NumberedBank(std::string_view keyword, std::string_view prefix) {
  if (keyword.size() != 3 || keyword.substr(0, 2) != prefix) return 0;
  return keyword[2] >= '1' && keyword[2] <= '4' ? keyword[2] - '0' : 0;
}

// Returns a reference, so writes land in the table itself. The index is not checked here:
// currentDevice must lie in 0..16.
auto& StateOfCurrent(ControlState& control) { return control.stateTable[control.currentDevice]; }
auto& ProfileOfCurrent(ControlState& control) { return control.profileTable[control.currentDevice]; }

CommandResult SetStateSlots(std::span<const std::int16_t> values, int firstSlot, ControlState& control,
                            MessageSender& sender) {
  // Tested before the loop so that one bad value among the five of SBA leaves all the slots
  // unchanged.
  if (!AllFitAByte(values)) return CommandResult::kValueNotAByte;
  auto& state = StateOfCurrent(control);
  for (std::size_t i = 0; i < values.size(); ++i) state[firstSlot + i] = values[i];
  SendStateMessage(control, sender);
  return CommandResult::kRan;
}

// firstOutput counts from 1 and the table from 0. Normalised values need no byte check because
// they end up in 0..63 or 129..132; the unnormalised ones of PBA are stored as written or refused,
// so 100 stays 100 there but becomes 36 through PB1.
CommandResult SetProfiles(std::span<const std::int16_t> values, int firstOutput, bool normalise,
                          ControlState& control, MessageSender& sender) {
  if (!normalise && !AllFitAByte(values)) return CommandResult::kValueNotAByte;
  auto& profile = ProfileOfCurrent(control);
  for (std::size_t i = 0; i < values.size(); ++i) {
    profile[firstOutput - 1 + i] = normalise ? NormaliseProfileValue(values[i]) : values[i];
  }
  SendProfileMessages(control, sender);
  return CommandResult::kRan;
}

// Outputs n..n+2 take the colour values a, b, c and are switched on.
CommandResult SetRgb(std::span<const std::int16_t> v, ControlState& control, MessageSender& sender) {
  // The output number is judged before the colours, so "RGB:31,300,0,0" is ignored rather than
  // reported as a value that is not a byte. The test also keeps the three slots written below
  // inside the table.
  if (!ValidTriple(v[0])) return CommandResult::kIgnored;
  if (!AllFitAByte(v.subspan(1))) return CommandResult::kValueNotAByte;
  auto& profile = ProfileOfCurrent(control);
  for (int i = 0; i < 3; ++i) {
    // "RGB:4,10,20,30" puts 10, 20 and 30 into slots 3..5, and the line below sets the bits for
    // outputs 4..6.
    profile[v[0] - 1 + i] = v[1 + i];
    SetOutputState(control, v[0] - 1 + i, 1);
  }
  // The levels go out before the state message that switches the outputs on.
  SendProfileMessages(control, sender);
  SendStateMessage(control, sender);
  return CommandResult::kRan;
}

// Outputs first..last get random levels, and are switched on with `switchOn`.
CommandResult SetRandomLevels(int first, int last, bool switchOn, ControlState& control,
                              MessageSender& sender) {
  // The callers must have checked the range, since first - 1 and last - 1 index the table
  // directly. Without switchOn the on/off bits keep their values and no state message is sent.
  auto& profile = ProfileOfCurrent(control);
  for (int i = first - 1; i <= last - 1; ++i) {
    profile[i] = static_cast<std::int16_t>(RandomLevel(control.random));
    if (switchOn) SetOutputState(control, i, 1);
  }
  SendProfileMessages(control, sender);
  if (switchOn) SendStateMessage(control, sender);
  return CommandResult::kRan;
}

bool ValidOutputRange(int first, int last) { return 1 <= first && first <= last && last <= kOutputs; }

// What the first three characters of a command ask for: how many values it
// takes and, where it names them, the first slot or output it changes.
struct Keyword {
  enum Kind {
    kNone,
    kStateSlots,          // SBA, GPS, SB1..SB4: state slots from `first`
    kProfiles,            // PBA: profile values as given
    kNormalisedProfiles,  // PB1..PB4, P01..P32: profile values from output `first`
    kSwitch,              // S01..S32: output `first` on or off
    kRgb,
    kRandomLevels,  // RDI
    kRandomStates,  // RDS
    kRandomTriple,  // RDC
  };
  Kind kind = kNone;
  // A count of 1 also selects the more forgiving parsing in ParseArguments.
  int count = 0;
  // A state slot, or an output counted from 1; it stays 0 where the command's own values name the
  // outputs.
  int first = 0;
};

// Case matters here, and a text shorter than three characters matches nothing. The helpers return
// 0 for "no match", which is what lets the if conditions both test and keep the number. PB3, for
// example, starts at output 8 * 2 + 1 = 17 and covers 17..24.
Keyword KeywordOf(std::string_view text) {
  const std::string_view keyword = text.substr(0, 3);
  if (keyword == "SBA") return {Keyword::kStateSlots, 5, 1};
  if (keyword == "PBA") return {Keyword::kProfiles, kOutputs, 1};
  if (keyword == "GPS") return {Keyword::kStateSlots, 1, kGpsSlot};
  if (const int bank = NumberedBank(keyword, "SB")) return {Keyword::kStateSlots, 1, bank};
  if (const int output = NumberedOutput(keyword, 'S')) return {Keyword::kSwitch, 1, output};
  if (const int bank = NumberedBank(keyword, "PB"))
    return {Keyword::kNormalisedProfiles, 8, 8 * (bank - 1) + 1};
  if (const int output = NumberedOutput(keyword, 'P')) return {Keyword::kNormalisedProfiles, 1, output};
  if (keyword == "RGB") return {Keyword::kRgb, 4, 0};
  if (keyword == "RDI") return {Keyword::kRandomLevels, 3, 0};
  if (keyword == "RDS") return {Keyword::kRandomStates, 2, 0};
  if (keyword == "RDC") return {Keyword::kRandomTriple, 2, 0};
  return {};
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t pos = 0;
  std::string number;
  if (!ScanNumber(text, pos, number, true)) return 0.0;
  const double value = std::strtod(number.c_str(), nullptr);
  return value == 0.0 ? 0.0 : value;  // "-0" reads as plain 0
}

// With one value the parsing is lenient: "S12:" and "S12:x" both read as 0. With several, the
// values before the last are lenient too, so "SBA:,,,,3" gives 0, 0, 0, 0, 3, but the last must be
// a clean number. A value outside 16 bits fails the whole parse.
std::optional<std::vector<std::int16_t>> ParseArguments(std::string_view text, int count) {
  std::vector<std::int16_t> values;
  if (count == 1) {
    // The fourth character (normally ":") is skipped whatever it is.
    if (text.size() < 4) return std::nullopt;
    const auto value = SingleValue(text.substr(4));
    if (!value) return std::nullopt;
    values.push_back(*value);
    return values;
  }
  // The fourth character counts as the separator in front of the first value.
  std::size_t separator = 3;
  for (int i = 1; i < count; ++i) {
    // The search starts after the separator, and a text that ends too early counts as a missing
    // comma.
    const std::size_t next =
        separator + 1 <= text.size() ? text.find(',', separator + 1) : std::string_view::npos;
    if (next == std::string_view::npos) return std::nullopt;
    const auto value = ToInt16(LeadingNumber(text.substr(separator + 1, next - separator - 1)));
    if (!value) return std::nullopt;
    values.push_back(*value);
    separator = next;
  }
  // The last value is all the rest, and it must be a number.
  const auto last = WholeNumber(text.substr(separator + 1));
  const auto value = last ? ToInt16(*last) : std::nullopt;
  if (!value) return std::nullopt;
  values.push_back(*value);
  return values;
}

std::int16_t NormaliseProfileValue(std::int16_t value) {
  int v = value;
  // Clears bit 6 and everything above bit 7. Negative values go through their 16-bit pattern: -1
  // is 0xFFFF and becomes 191 here, then 63 below.
  if (v != 0) v = static_cast<std::uint16_t>(v) & 0xBF;
  // Bit 7 survives just for the waveform codes. As bit 6 is already gone, 200 becomes 136 and then
  // 8, while 193 becomes 129 and stays.
  if (v < 129 || v > 132) v &= 0x7F;
  return static_cast<std::int16_t>(v);
}

void SetOutputState(ControlState& control, int index, int state) {
  // Eight outputs share a bank, and the banks start at slot 1: output 12 has index 11, so it is
  // bit 3 (mask 8) of slot 2. A state other than 0 or 1 changes nothing.
  auto& bank = StateOfCurrent(control)[index / 8 + 1];
  const int mask = 1 << (index % 8);
  if (state == 1) {
    bank = static_cast<std::int16_t>(bank | mask);
  } else if (state == 0) {
    bank = static_cast<std::int16_t>(bank & (255 - mask));
  }
}

// Every value stored was checked to fit a byte when its command ran, so the
// conversions below cannot lose anything.
void SendStateMessage(ControlState& control, MessageSender& sender) {
  auto& state = StateOfCurrent(control);
  state[0] = kStateCommandByte;
  state[6] = 0;
  state[7] = 0;
  Message message{};
  for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(state[i]);
  sender.SendMessage(message);
}

void SendProfileMessages(const ControlState& control, MessageSender& sender) {
  const auto& profile = control.profileTable[control.currentDevice];
  Message message{};
  // Gives four messages, for outputs 1..8, 9..16, 17..24 and 25..32. They hold bare values without
  // an output number, so their order must be kept.
  for (std::size_t first = 0; first < kOutputs; first += message.size()) {
    for (std::size_t i = 0; i < message.size(); ++i) {
      message[i] = static_cast<std::uint8_t>(profile[first + i]);
    }
    sender.SendMessage(message);
  }
}

int RandomLevel(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Truncating a draw from 0 up to but not including 49 makes the levels 0..48 equally likely; a
  // draw of 0.5 gives 24.
  return static_cast<int>(49.0 * unit(random));
}

int RandomOnOff(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  return static_cast<int>(2.0 * unit(random));
}

CommandResult ExecuteCommand(std::string_view command, ControlState& control, MessageSender& sender) {
  const std::string_view text = TrimSpaces(command);
  const Keyword keyword = KeywordOf(text);
  if (keyword.kind == Keyword::kNone) return CommandResult::kIgnored;
  const auto parsed = ParseArguments(text, keyword.count);
  if (!parsed) return CommandResult::kIgnored;
  const std::vector<std::int16_t>& v = *parsed;

  switch (keyword.kind) {
    case Keyword::kStateSlots: return SetStateSlots(v, keyword.first, control, sender);
    case Keyword::kProfiles: return SetProfiles(v, keyword.first, false, control, sender);
    case Keyword::kNormalisedProfiles: return SetProfiles(v, keyword.first, true, control, sender);
    case Keyword::kSwitch:
      // Any value that does not round to 0 means on, negative ones included: "S12:-3" switches
      // output 12 on and "S12:0.4" switches it off.
      SetOutputState(control, keyword.first - 1, v[0] != 0 ? 1 : 0);
      SendStateMessage(control, sender);
      return CommandResult::kRan;
    case Keyword::kRgb: return SetRgb(v, control, sender);
    case Keyword::kRandomLevels:
      if (!ValidOutputRange(v[0], v[1])) return CommandResult::kIgnored;
      return SetRandomLevels(v[0], v[1], v[2] != 0, control, sender);
    case Keyword::kRandomStates:
      // Must come before the loop, which turns the values into table indexes. Outputs outside the
      // range keep their state.
      if (!ValidOutputRange(v[0], v[1])) return CommandResult::kIgnored;
      for (int i = v[0] - 1; i <= v[1] - 1; ++i) SetOutputState(control, i, RandomOnOff(control.random));
      SendStateMessage(control, sender);
      return CommandResult::kRan;
    case Keyword::kRandomTriple:
      if (!ValidTriple(v[0])) return CommandResult::kIgnored;
      // Works as RDI over three neighbouring outputs: "RDC:4,1" gives outputs 4..6 random levels
      // and switches them on.
      return SetRandomLevels(v[0], v[0] + 2, v[1] != 0, control, sender);
    case Keyword::kNone: break;
  }
  return CommandResult::kIgnored;
}

// The checks run from keyword to parsing to output range to byte range, and the first that fails
// gives the text. The keyword lookup, parser and range helpers are those ExecuteCommand uses, so a
// new kind of command needs its case here as well.
std::string CommandProblem(std::string_view command) {
  const std::string_view text = TrimSpaces(command);
  const Keyword keyword = KeywordOf(text);
  if (keyword.kind == Keyword::kNone) return "no lamp command";
  const auto parsed = ParseArguments(text, keyword.count);
  if (!parsed) {
    return keyword.count == 1
               ? "needs one number after the keyword, such as " + std::string(text.substr(0, 3)) + ":1"
               : "needs " + std::to_string(keyword.count) + " numbers separated by commas";
  }
  const std::vector<std::int16_t>& v = *parsed;
  switch (keyword.kind) {
    case Keyword::kRgb:
    case Keyword::kRandomTriple:
      if (!ValidTriple(v[0])) return "the first output must lie in 1..30";
      break;
    case Keyword::kRandomLevels:
    case Keyword::kRandomStates:
      if (!ValidOutputRange(v[0], v[1]))
        return "the outputs must lie in 1..32, the first not after the last";
      break;
    default: break;
  }
  // Every stored value must fit a byte as written, profile values too: the
  // language would not refuse a profile value of 300 but cut it to 44.
  const bool storesAll = keyword.kind == Keyword::kStateSlots || keyword.kind == Keyword::kProfiles ||
                         keyword.kind == Keyword::kNormalisedProfiles;
  // RGB leaves out its first value, an output number already checked above. The switch and random
  // commands store none of their values, so they get an empty span, which passes.
  const std::span<const std::int16_t> stored = storesAll ? std::span<const std::int16_t>(v)
                                               : keyword.kind == Keyword::kRgb
                                                   ? std::span<const std::int16_t>(v).subspan(1)
                                                   : std::span<const std::int16_t>();
  if (!AllFitAByte(stored)) return "values must lie in 0..255";
  return "";
}

}  // namespace lumictl
