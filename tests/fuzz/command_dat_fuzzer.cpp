// command.dat, the move list: the input is the file; the demo game's entry is
// read, sized, paged through to its end and every symbol's picture looked up,
// as "-justprint -moves" and the window do. Symbol names come from the file,
// so nothing outside the installation may be opened.
#include <cstdint>

#include "movelist/move_list_page.h"
#include "movelist/move_list_screen.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInstallFile("data files/command.dat", fuzz::AsText(data, size));
  fuzz::FileGuard guard;
  fuzz::FuzzContext run;
  run.ctx.run.printMoves = true;
  if (!PrepareMoveListPrint(run.ctx, run.measurer, 640, 480)) return 0;
  MoveList& list = run.ctx.moveList;
  // Every page turn moves on, so the list's length bounds the walk.
  for (std::size_t turns = 0; !MoveListAtEnd(list) && turns <= list.ListOut.size() + 1; ++turns) {
    MoveListPageReport(run.ctx);
    LayoutPage(run.ctx, run.measurer, list);
    const int before = list.CurrentLine;
    RightIt(list);
    if (list.CurrentLine <= before && !MoveListAtEnd(list)) fuzz::Fail("a page turn did not move on");
  }
  return 0;
}
