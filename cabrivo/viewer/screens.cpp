/*
 * Steps the viewer through its cycle of screens. The index in the run state says which screen is
 * up; a step works out the next index, sets whether the card shows, opens the screen and redraws.
 * A picture or move list that fails to open takes another step from inside the first, and the
 * chain ends at the latest on the layout or a move list page.
 */
#include "viewer/screens.h"

#include "common/context.h"
#include "gamedata/label_images.h"
#include "movelist/move_list_screen.h"

namespace cabrivo {

namespace {

// The picture screens show the game's overlay and card, and the move list its
// first page, or hand on to the next screen.
void ShowControlPanelPicture(Context& ctx) {
  if (!CheckForCpo(ctx)) NextScreen(ctx);
}
void ShowInstructionCard(Context& ctx) {
  if (!CheckForCard(ctx)) NextScreen(ctx);
}
void ShowMoveList(Context& ctx) {
  if (!OpenMoveList(ctx)) NextScreen(ctx);
}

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
  // After a nested step the state is already that of the later screen, so this draws the same
  // screen again.
  ShowPanel(ctx);
  Trace(ctx, "NextScreen ...Exiting");
}

}  // namespace cabrivo
