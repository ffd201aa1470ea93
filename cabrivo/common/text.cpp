/*
 * Compares, trims, splits and rewrites text and reads numbers from its start, with no state of its
 * own. Case folding goes byte by byte through the C library, and trimming takes spaces and tabs
 * but no line breaks. The integer readers run LeadingNumber and then Saturated, so parsing and
 * range limits each sit in one place.
 */
#include "common/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace cabrivo {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string ToLower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because tolower is undefined for a negative char, which a byte
  // above 127 can be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool LessNoCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

std::string_view TrimmedView(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    const bool hasBlank = argument.find(' ') != std::string::npos;
    line += hasBlank ? '"' + argument + '"' : argument;
  }
  return line;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // The rest after the last separator is a piece even when empty: "a,,b," split at a comma
      // gives "a", "", "b" and "".
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<std::string> SplitBlanks(std::string_view text) { return Split(text, ' '); }

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t digitsStart = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  }
  // No digit was read: "-" and "." give 0, while ".5" and "5." go on to strtod.
  if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.')) return 0.0;
  // strtod gets just the scanned characters, so exponents, hex and "inf", which it would accept,
  // are not read: "1e3" gives 1.
  return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

namespace {

template <typename Integer>
Integer Saturated(double value) {
  // The range's ends as doubles: the upper one is 2^63 (or 2^31, 2^15), just
  // past the largest value, so anything at or above it takes the largest.
  constexpr double kBelow = static_cast<double>(std::numeric_limits<Integer>::min());
  // The lowest value is a power of two and exact as a double, while the largest 64-bit one is not,
  // so the upper limit comes from negating the lowest.
  constexpr double kAbove = -kBelow;
  // Both ends are tested before the cast, because converting an out-of-range double is undefined.
  // For int16 40000 gives 32767, and 32767.5 passes the test and is cut to 32767.
  if (value >= kAbove) return std::numeric_limits<Integer>::max();
  if (value <= kBelow) return std::numeric_limits<Integer>::min();
  return static_cast<Integer>(std::trunc(value));
}

}  // namespace

long long LeadingInteger(std::string_view text) { return Saturated<long long>(LeadingNumber(text)); }
std::int16_t LeadingInt16(std::string_view text) { return Saturated<std::int16_t>(LeadingNumber(text)); }
int LeadingInt(std::string_view text) { return Saturated<int>(LeadingNumber(text)); }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test must come first: for a shorter text the subtraction would wrap and substr would
  // throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty from would match at start without moving it, so the loop below would never end.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  // The search goes on behind the match in the source, so inserted text is not searched again: "a"
  // to "aa" in "aba" gives "aabaa".
  for (size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace cabrivo
