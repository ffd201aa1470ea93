#include "viewer/screens.h"

#include "common/context.h"
#include "gamedata/label_images.h"

namespace cabrivo {

namespace {

// The picture screens show the game's overlay and card, or hand on to the
// next screen. The move-list window plugs in below; until a game has one, its
// screens have nothing to show and hand on too.
void ShowControlPanelPicture(Context& ctx) {
  if (!CheckForCpo(ctx)) NextScreen(ctx);
}
void ShowInstructionCard(Context& ctx) {
  if (!CheckForCard(ctx)) NextScreen(ctx);
}
void ShowMoveList(Context& ctx) { NextScreen(ctx); }
void ShowNextMoveListPage(Context&) {}
void CloseMoveList(Context&) {}
// Without a move-list window there is no page left to show.
bool MoveListOnLastPage(Context&) { return true; }

}  // namespace

std::int16_t FollowingScreen(std::int16_t current, bool moveListOnLastPage) {
  if (current > kInstructionCardScreen) return moveListOnLastPage ? kLayoutScreen : kNextMoveListPageScreen;
  return static_cast<std::int16_t>(current + 1);
}

void NextScreen(Context& ctx) {
  Trace(ctx, "NextScreen");
  std::int16_t& index = ctx.run.screenIndex;
  index = FollowingScreen(index, index > kInstructionCardScreen && MoveListOnLastPage(ctx));
  bool& cardShown = ctx.panel.cardShown;
  switch (index) {
    case kLayoutScreen:
      CloseMoveList(ctx);
      cardShown = false;
      break;
    case kPanelPictureScreen:
      cardShown = true;
      ShowControlPanelPicture(ctx);
      break;
    case kInstructionCardScreen:
      cardShown = true;
      ShowInstructionCard(ctx);
      break;
    case kMoveListScreen:
      cardShown = false;
      ShowMoveList(ctx);
      break;
    default: ShowNextMoveListPage(ctx); break;
  }
  ShowPanel(ctx);
  Trace(ctx, "NextScreen ...Exiting");
}

}  // namespace cabrivo
