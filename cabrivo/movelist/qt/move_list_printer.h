#pragma once
// "-justprint <file> -moves": the game's first move-list page drawn offscreen
// at the viewer's placement, or its lines and symbol pictures as JSON.
#include "common/move_list_window.h"

namespace cabrivo {

class QtMoveListPrinter : public MoveListPrinter {
 public:
  int PrintMoveList(Context& ctx) override;
};

}  // namespace cabrivo
