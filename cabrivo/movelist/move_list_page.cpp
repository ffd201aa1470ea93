/*
 * Turns the display lines held in a MoveList into pages and moves between them. SizeFont derives
 * the font and the page length NumOLines from ListOut and the area size, so those must be filled
 * in first. PageLines then cuts the page that begins at CurrentLine, and LayoutPage splits its
 * lines into pieces and gives each text or picture a box. The paging functions change nothing but
 * CurrentLine, so a caller has to lay the page out again after each move.
 */
#include "movelist/move_list_page.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/context.h"
#include "common/files.h"
#include "common/image_size.h"
#include "common/text.h"
#include "movelist/command_dat.h"

namespace cabrivo {

namespace {

constexpr double kFirstRowTwips = 120;
constexpr double kDefaultTwipsPerPixel = 15;
// No font grows past this, even when a line measures as nothing.
constexpr double kLargestFontSize = 1000;
constexpr std::string_view kEmDashes = "\u2014\u2014\u2014";

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): an em dash is three
// bytes but counts as one.
size_t CharacterCount(std::string_view text) {
  return static_cast<size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The longest line that is not a rule of em dashes; the first of equally long ones.
std::string LongestLine(const std::vector<std::string>& lines) {
  std::string longest;
  for (const std::string& line : lines) {
    // Length is judged by characters, not by drawn width, and over the raw display line with its
    // quotes and symbol names.
    if (!StartsWith(line, kEmDashes) && CharacterCount(line) > CharacterCount(longest)) longest = line;
  }
  return longest;
}

double RowHeight(TextMeasurer& measurer, const FontSpec& font) { return measurer.LineHeight(font, "blah"); }

}  // namespace

// The line without one double quote at either end, split at the others.
std::vector<std::string> LinePieces(std::string_view line) {
  // Only the local view shrinks. `"_A"+"_B"` becomes `_A"+"_B` here and then splits into _A, + and
  // _B.
  if (StartsWith(line, "\"")) line.remove_prefix(1);
  if (EndsWith(line, "\"")) line.remove_suffix(1);
  std::vector<std::string> pieces;
  for (std::string& piece : Split(line, '"')) {
    // Two symbols side by side, as in `"_A""_B"`, leave an empty piece between their quotes.
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  return pieces;
}

bool IsPictureToken(std::string_view piece) {
  return StartsWith(piece, "_") || StartsWith(piece, "^") || IsSectionHeader(piece);
}

double FirstRowTop(const Context& ctx) {
  // At the default of 15 twips per pixel the first row starts 120 / 15 = 8 pixels down; the
  // fallback also prevents a division by zero.
  const double twipsPerPixel = ctx.run.twipsPerPixel > 0 ? ctx.run.twipsPerPixel : kDefaultTwipsPerPixel;
  return kFirstRowTwips / twipsPerPixel;
}

bool IsSectionHeader(std::string_view line) {
  // The empty test must come first, since front() and back() are undefined on an empty view.
  return !line.empty() && line.front() == '[' && line.back() == ']';
}

void SizeFont(TextMeasurer& measurer, MoveList& list) {
  const std::string longest = LongestLine(list.ListOut);
  if (longest.empty()) return;
  FontSpec font = list.font;
  font.pointSize = 2;
  // Grows one point at a time and stops at the first size whose width reaches the area. With an
  // area of 900, 880 at 20 points and 910 at 21, the result is 21, so the line may end slightly
  // over the width.
  while (font.pointSize < kLargestFontSize && list.areaWidth > measurer.LineWidth(font, longest)) {
    font.pointSize += 1;
  }
  list.font = font;
  const double rowHeight = RowHeight(measurer, font);
  // Only whole rows count: a height of 1000 with rows of 30 gives 33 lines.
  list.NumOLines = rowHeight > 0 ? static_cast<int>(std::floor(list.areaHeight / rowHeight)) : 0;
}

std::vector<std::string> PageLines(const MoveList& list) {
  std::vector<std::string> page;
  for (int line = list.CurrentLine; static_cast<int>(page.size()) < list.NumOLines; ++line) {
    const bool inList = line >= 0 && line < static_cast<int>(list.ListOut.size());
    page.push_back(inList ? list.ListOut[static_cast<size_t>(line)] : "");
    if (page.back() == "$end") break;
  }
  return page;
}

MoveListPage LayoutPage(const Context& ctx, TextMeasurer& measurer, const MoveList& list) {
  const FolderNamesOnce onePage(ctx.folderNames);  // symbols repeat on a page
  MoveListPage page;
  page.font = list.font;
  const double rowHeight = RowHeight(measurer, list.font);
  const double firstTop = FirstRowTop(ctx);
  const std::vector<std::string> lines = PageLines(list);
  int skipped = 0;
  for (size_t p = 0; p < lines.size(); ++p) {
    // Rows already saved by headers without a picture are subtracted, so the lines after them move
    // up.
    const double top = (static_cast<double>(p) - skipped) * rowHeight + firstTop;
    double left = 0;  // the right edge of the item before
    for (const std::string& piece : LinePieces(lines[p])) {
      MoveListItem item;
      item.top = top;
      item.left = left;
      if (IsPictureToken(piece)) {
        const bool header = IsSectionHeader(piece);
        item.file = GetPicture(ctx, piece, header);
        if (item.file.empty() && header) {
          // The header's title, after the two empty lines, takes this row.
          p += 2;
          // The loop's own ++p makes the third step. A header at p = 4 continues with its title at
          // p = 7, and 7 - 3 puts that title on row 4.
          skipped += 3;
          break;
        }
      }
      if (item.file.empty()) {
        // Block marks are drawn as a space, so they keep their row without showing their name.
        item.text = piece == "$end" || piece == "$cmd" ? " " : piece;
        item.width = measurer.LineWidth(list.font, item.text);
        item.height = rowHeight;
      } else if (IsSectionHeader(piece)) {
        // A header picture takes its own row and the two empty ones below.
        const double box = 3 * rowHeight;
        const ImageBox fitted = FitImageInBox(ImageAspect(ReadImageSize(item.file)), box, box, top, left);
        item.left = fitted.left;
        item.top = fitted.top;
        item.width = fitted.width;
        item.height = fitted.height;
      } else {
        item.width = rowHeight;
        item.height = rowHeight;
      }
      // Taken from the final box, because fitting may have changed a header picture's left edge
      // and width.
      left = item.left + item.width;
      page.items.push_back(std::move(item));
    }
  }
  return page;
}

void UpIt(MoveList& list) {
  if (list.CurrentLine > 0) --list.CurrentLine;
}

void DownIt(MoveList& list) { ++list.CurrentLine; }

// A page turn also stops after a page's worth of lines, so a section longer
// than a page is not skipped in part.
bool PageTurned(const MoveList& list, int from) {
  // The distance is absolute so that both directions share the test. With a page length of 0 it
  // never stops a turn; only a header or an end of the list does.
  return list.NumOLines > 0 && std::abs(list.CurrentLine - from) >= list.NumOLines;
}

void RightIt(MoveList& list) {
  const int last = static_cast<int>(list.ListOut.size()) - 1;
  const int from = list.CurrentLine;
  do {
    ++list.CurrentLine;
  } while (list.CurrentLine < last && !PageTurned(list, from) &&
           !IsSectionHeader(list.ListOut[static_cast<size_t>(list.CurrentLine)]));
}

void LeftIt(MoveList& list) {
  const int size = static_cast<int>(list.ListOut.size());
  const int from = list.CurrentLine;
  do {
    --list.CurrentLine;
  } while (
      list.CurrentLine > 0 && !PageTurned(list, from) &&
      (list.CurrentLine >= size || !IsSectionHeader(list.ListOut[static_cast<size_t>(list.CurrentLine)])));
  list.CurrentLine = std::max(list.CurrentLine, 0);
}

bool MoveListAtEnd(const MoveList& list) {
  return list.CurrentLine >= static_cast<int>(list.ListOut.size()) - 1;
}

bool LastPageShown(const MoveList& list) {
  if (MoveListAtEnd(list)) return true;
  const size_t after = static_cast<size_t>(std::max(list.CurrentLine, 0)) + PageLines(list).size();
  return std::all_of(
      list.ListOut.begin() + static_cast<std::ptrdiff_t>(std::min(after, list.ListOut.size())),
      list.ListOut.end(),
      [](const std::string& line) { return line.empty() || line == "$end" || line == "$cmd"; });
}

std::vector<int> PageStarts(MoveList list) {
  std::vector<int> starts{list.CurrentLine};
  while (!LastPageShown(list)) {
    RightIt(list);
    // A page that does not turn would never end.
    if (list.CurrentLine <= starts.back()) break;
    starts.push_back(list.CurrentLine);
  }
  return starts;
}

void StepFontSize(MoveList& list, int points) {
  if (list.font.pointSize + points > 0) list.font.pointSize += points;
}

}  // namespace cabrivo
