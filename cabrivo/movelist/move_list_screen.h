#pragma once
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

}  // namespace cabrivo
