#include "movelist/move_list_screen.h"

#include "common/context.h"
#include "movelist/command_dat.h"
#include "movelist/move_list_page.h"

namespace cabrivo {

bool OpenMoveList(Context& ctx) {
  if (!ctx.moveListWindow || !ctx.measurer) return false;
  ctx.moveList = MoveList{};  // an empty list counts as shown to its end
  std::optional<std::vector<std::string>> lines = ReadMoveListLines(ctx);
  if (!lines || lines->empty()) return false;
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

}  // namespace cabrivo
