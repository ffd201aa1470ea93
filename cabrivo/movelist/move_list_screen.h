#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_measurer.h"
// The move-list screens of the viewer's cycle: opening the window with the
// game's first page, paging, and closing it again. Every step does nothing
// without a move-list window, so a run without one skips the move list.
namespace cabrivo {

struct Context;

// Reads the game's entry and shows its first page. False, with no window
// left open, when the game has no entry or there is no window to show it.
bool OpenMoveList(Context& ctx);

// Lays out the page at CurrentLine and hands it to the window.
void DrawMoveListPage(Context& ctx);

// The next page (RightIt), drawn.
void ShowNextMoveListPage(Context& ctx);

// True when the last page is shown, and when no move list is open.
bool MoveListOnLastPage(const Context& ctx);

// Removes the window and forgets the list.
void CloseMoveList(Context& ctx);

// "-moves": reads the game's entry into ctx.moveList and sizes its font on
// `measurer` for a window of that many pixels, as the window would. False, with a message on
// standard error, when the game has no move list.
bool PrepareMoveListPrint(Context& ctx, TextMeasurer& measurer, double windowWidth, double windowHeight);

// The area of a window that the pages are drawn on, as a window's fraction.
inline constexpr double kMoveListAreaLeft = 0.05;
inline constexpr double kMoveListAreaWidth = 0.9;

// A line of the first page with the picture of each of its symbols (empty
// when it has none), for front ends that show the moves themselves.
struct MoveListLineReport {
  std::string text;
  std::vector<std::pair<std::string, std::filesystem::path>> symbols;
};
std::vector<MoveListLineReport> MoveListPageReport(const Context& ctx);

// Where page `number` (from 1) of a printed move list goes: the file itself
// for the first, "name-2.png", "name-3.png", ... for the others.
std::filesystem::path PageFilePath(const std::filesystem::path& file, int number);

}  // namespace cabrivo
