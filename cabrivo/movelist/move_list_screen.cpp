/*
 * Carries the move list through its life in ctx.moveList: read the entry, size its font, show or
 * report pages, then reset it. OpenMoveList takes the drawing area from the window, while
 * PrepareMoveListPrint computes it from a given size and needs no window. Both start from a fresh
 * MoveList, so a failed read leaves no lines of an earlier game behind.
 */
#include "movelist/move_list_screen.h"

#include "common/context.h"
#include "common/files.h"
#include "movelist/command_dat.h"
#include "movelist/move_list_page.h"

namespace cabrivo {

bool OpenMoveList(Context& ctx) {
  if (!ctx.moveListWindow || !ctx.measurer) return false;
  ctx.moveList = MoveList{};  // an empty list counts as shown to its end
  std::optional<std::vector<std::string>> lines = ReadMoveListLines(ctx);
  if (!lines || lines->empty()) return false;
  // The window has to be open before its area is read: QtMoveListWindow reports 0 without one, and
  // SizeFont would then stay at 2 points.
  ctx.moveListWindow->Open();
  MoveList& list = ctx.moveList;
  list.ListOut = std::move(*lines);
  list.areaWidth = ctx.moveListWindow->AreaWidth();
  list.areaHeight = ctx.moveListWindow->AreaHeight();
  SizeFont(*ctx.measurer, list);
  DrawMoveListPage(ctx);
  return true;
}

void DrawMoveListPage(Context& ctx) {
  if (!ctx.moveListWindow || !ctx.measurer) return;
  ctx.moveListWindow->ShowPage(LayoutPage(ctx, *ctx.measurer, ctx.moveList));
}

void ShowNextMoveListPage(Context& ctx) {
  RightIt(ctx.moveList);
  DrawMoveListPage(ctx);
}

bool MoveListOnLastPage(const Context& ctx) { return LastPageShown(ctx.moveList); }

void CloseMoveList(Context& ctx) {
  if (ctx.moveListWindow) ctx.moveListWindow->Close();
  ctx.moveList = MoveList{};
}

bool PrepareMoveListPrint(Context& ctx, TextMeasurer& measurer, double windowWidth, double windowHeight) {
  ctx.moveList = MoveList{};
  std::optional<std::vector<std::string>> lines = ReadMoveListLines(ctx);
  if (!lines || lines->empty()) {
    ReportError(ctx, "no move list for " + ctx.run.rom + " in data files/command.dat");
    return false;
  }
  MoveList& list = ctx.moveList;
  list.ListOut = std::move(*lines);
  // Uses the fraction the window uses for its output area: a width of 1280 gives 1152.
  list.areaWidth = windowWidth * kMoveListAreaWidth;
  list.areaHeight = windowHeight;
  SizeFont(measurer, list);
  return true;
}

std::vector<MoveListLineReport> MoveListPageReport(const Context& ctx) {
  const FolderNamesOnce onePage(ctx.folderNames);  // symbols repeat on a page
  std::vector<MoveListLineReport> report;
  // Reports the lines as PageLines cuts them, so a header without a picture keeps its two empty
  // lines and title as separate entries.
  for (const std::string& line : PageLines(ctx.moveList)) {
    MoveListLineReport entry{line, {}};
    for (const std::string& piece : LinePieces(line)) {
      if (IsPictureToken(piece))
        entry.symbols.emplace_back(piece, GetPicture(ctx, piece, IsSectionHeader(piece)));
    }
    report.push_back(std::move(entry));
  }
  return report;
}

std::filesystem::path PageFilePath(const std::filesystem::path& file, int number) {
  if (number <= 1) return file;
  std::filesystem::path page = file;
  // Only the last extension is split off and the folder is kept: page 3 of "moves.png" is
  // "moves-3.png".
  page.replace_filename(file.stem().string() + "-" + std::to_string(number) + file.extension().string());
  return page;
}

}  // namespace cabrivo
