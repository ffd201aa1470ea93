#pragma once
// The screens behind the viewer's toggle key: the layout, the control-panel
// picture, the instruction card, and the move list page by page.
#include <cstdint>

namespace cabrivo {

struct Context;

enum Screen : std::int16_t {
  kLayoutScreen = 0,
  kPanelPictureScreen = 1,
  kInstructionCardScreen = 2,
  kMoveListScreen = 3,
  kNextMoveListPageScreen = 4,
};

// The screen after `current`: the move list keeps paging until its last page
// is shown, then the cycle starts again with the layout.
std::int16_t FollowingScreen(std::int16_t current, bool moveListOnLastPage);

// Advances ctx.run.screenIndex and shows that screen. A screen with nothing
// to show steps on by itself, so the user never sees an empty one.
void NextScreen(Context& ctx);

}  // namespace cabrivo
