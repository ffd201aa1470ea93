#pragma once
// The pages of the move list: the font size and page length chosen for the
// output area, the lines of a page, where each text and symbol picture of it
// goes, and the moves between pages. Measured on the text measurer, so a
// test computes the same page the window paints.
#include <string>
#include <string_view>
#include <vector>

#include "common/move_list_window.h"

namespace cabrivo {

struct Context;

// The row offset of row 0: 120 twips, as pixels.
double FirstRowTop(const Context& ctx);

// The font size at which the longest line (lines of em dashes left out)
// first fills the output area's width, and the page length at that size.
// A list without such a line keeps its font.
void SizeFont(TextMeasurer& measurer, MoveList& list);

// The lines of the page starting at CurrentLine: NumOLines of them, or up to
// and with "$end"; past the end of the list they are empty.
std::vector<std::string> PageLines(const MoveList& list);

// Every text and picture item of the page, flowing left to right on its row.
MoveListPage LayoutPage(const Context& ctx, TextMeasurer& measurer, const MoveList& list);

// A display line's pieces: one double quote at either end removed, split at
// the others, empty pieces left out.
std::vector<std::string> LinePieces(std::string_view line);

// A piece drawn as a picture: a symbol ("_x", "^x") or a section header.
bool IsPictureToken(std::string_view piece);

// A section header line: "[" ... "]".
bool IsSectionHeader(std::string_view line);

// Scrolling and paging; they only move CurrentLine.
void UpIt(MoveList& list);
void DownIt(MoveList& list);
// RightIt and LeftIt turn to the next or previous section header, at most a
// page (NumOLines) away, and stop at the last line or at line 0.
void RightIt(MoveList& list);
void LeftIt(MoveList& list);
// CurrentLine is the last line (or past it); true for an empty list.
bool MoveListAtEnd(const MoveList& list);
// Nothing but empty lines and block marks follow the page on screen, so the
// toggle key returns to the layout instead of turning to an empty page.
bool LastPageShown(const MoveList& list);

// The first line of every page as the page keys turn them, from CurrentLine
// on to the last page shown (RightIt until LastPageShown).
std::vector<int> PageStarts(MoveList list);

// The font-size keys: one point up or down; a size that would not be
// positive is refused. The page length stays.
void StepFontSize(MoveList& list, int points);

}  // namespace cabrivo
