#include "viewer/screens.h"

#include "common/context.h"
#include "viewer/viewer_window.h"

namespace cabrivo {

namespace {

// The picture look-ups and the move-list window plug in here. Until a game
// has them, each screen has nothing to show and hands on to the next one.
void ShowControlPanelPicture(Context& ctx) { NextScreen(ctx); }
void ShowInstructionCard(Context& ctx) { NextScreen(ctx); }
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
  ViewerWindow* viewer = ctx.viewer;
  switch (index) {
    case kLayoutScreen:
      CloseMoveList(ctx);
      if (viewer) viewer->HidePicCard();
      break;
    case kPanelPictureScreen:
      if (viewer) viewer->ShowPicCard();
      ShowControlPanelPicture(ctx);
      break;
    case kInstructionCardScreen:
      if (viewer) viewer->ShowPicCard();
      ShowInstructionCard(ctx);
      break;
    case kMoveListScreen:
      if (viewer) viewer->HidePicCard();
      ShowMoveList(ctx);
      break;
    default:
      ShowNextMoveListPage(ctx);
      break;
  }
  Trace(ctx, "NextScreen ...Exiting");
}

}  // namespace cabrivo
