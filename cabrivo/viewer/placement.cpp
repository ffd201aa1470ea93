/*
 * Turns the text of a position argument into window coordinates and back. The text is first cut
 * into two or four raw pieces, which are parsed only when a placement is made, so a bad piece
 * loses its own value and leaves the others alone. A separate strict check refuses text in which a
 * piece would need a fallback.
 */
#include "viewer/placement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "common/text.h"

namespace cabrivo {

namespace {

// Takes decimal text without an exponent and rounds halves away from zero: "+10.5" gives 11, while
// "1e3", "10px" and empty text give nothing. The limit of a million keeps the cast to int in
// range.
std::optional<int> WholeNumber(const std::string& text) {
  const std::string trimmed = Trim(text);
  double value = 0;
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  if (begin != end && *begin == '+') ++begin;
  auto result = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (trimmed.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value) ||
      std::abs(value) > 1e6) {
    return std::nullopt;
  }
  return static_cast<int>(std::lround(value));
}

int ArgumentOr(const std::vector<std::string>& arguments, size_t index, int fallback) {
  if (index >= arguments.size()) return fallback;
  return WholeNumber(arguments[index]).value_or(fallback);
}

}  // namespace

std::vector<std::string> PositionArguments(std::string_view position) {
  if (Trim(position).empty()) return {};
  std::vector<std::string> pieces = Split(position, ',');
  // Surplus pieces are dropped: five keep the first four, and "1,2,3" keeps x and y only.
  if (pieces.size() >= 4) return {pieces.begin(), pieces.begin() + 4};
  if (pieces.size() >= 2) return {pieces.begin(), pieces.begin() + 2};
  return {};
}

WindowPlacement ViewerPlacement(const std::vector<std::string>& arguments, int screenWidth,
                                int screenHeight) {
  return {ArgumentOr(arguments, 0, 0), ArgumentOr(arguments, 1, 0), ArgumentOr(arguments, 2, screenWidth),
          ArgumentOr(arguments, 3, screenHeight)};
}

bool IsWholePosition(std::string_view position) {
  const std::vector<std::string> parts = Split(position, ',');
  if (parts.size() != 2 && parts.size() != 4) return false;
  return std::ranges::all_of(parts, [](const std::string& part) { return WholeNumber(part).has_value(); });
}

std::string PlacementText(const WindowPlacement& placement) {
  return std::to_string(placement.x) + "," + std::to_string(placement.y) + "," +
         std::to_string(placement.width) + "," + std::to_string(placement.height);
}

}  // namespace cabrivo
