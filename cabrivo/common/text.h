#pragma once
// Small text helpers with the semantics the data files expect (blank trimming,
// ASCII case folding, leading-number parsing).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// The order of ToLower(a) < ToLower(b), without the copies.
bool LessNoCase(std::string_view a, std::string_view b);

// Hashes text of any string type alike, so a hash table keyed by std::string
// is looked up by a view without making a string (with std::equal_to<>).
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Removes blanks (spaces and tabs) from both ends.
std::string Trim(std::string_view text);
// The same without a copy: a view into `text`.
std::string_view TrimmedView(std::string_view text);

// Splits at single blanks the way the command line is split: runs of blanks
// give empty pieces, exactly as a split on " " does.
std::vector<std::string> SplitBlanks(std::string_view text);

// The pieces joined with single blanks, as a command line is written. A piece
// that holds a blank is put in double quotes, so a path such as a front end's
// "My Pictures/sf2.png" can be told apart again.
std::string JoinArguments(const std::vector<std::string>& arguments);

// Splits at a separator character; an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);

// The pieces Split would give, cut at any of `separators`, handed to `each` as
// views into `text`: for texts split again and again, with nothing copied.
template <typename Each>
void ForEachPiece(std::string_view text, std::string_view separators, Each&& each) {
  for (size_t start = 0;;) {
    const size_t at = text.find_first_of(separators, start);
    if (at == std::string_view::npos) return each(text.substr(start));
    each(text.substr(start, at - start));
    start = at + 1;
  }
}

// The leading decimal number of the text after skipping blanks; text that does
// not start with a number reads as 0. Accepts a sign and a fraction.
double LeadingNumber(std::string_view text);
// The leading number cut to a whole number; numbers beyond the range of the
// type stop at its nearest end, so a typo of twenty digits is a huge count,
// never a wrapped or undefined one.
long long LeadingInteger(std::string_view text);
std::int16_t LeadingInt16(std::string_view text);
int LeadingInt(std::string_view text);

bool StartsWith(std::string_view text, std::string_view prefix);
bool Contains(std::string_view text, std::string_view part);
bool EndsWith(std::string_view text, std::string_view suffix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace cabrivo
