// The emulator's input assignments: default.cfg (defseq), the game's cfg
// (newseq) or the controller file (first byte chooses), read by the fill of
// the demo game (sf2; pacman for its own cfg). Nothing outside the
// installation may be opened.
#include <cstdint>

#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"mame/cfg/default.cfg", "mame/cfg/pacman.cfg", "mame/cfg/sf2.cfg",
                                       "mame/ctrlr/cabinet.cfg"};
  fuzz::WithChosenFile(kFiles, fuzz::AsText(data, size), [](unsigned which) {
    fuzz::FileGuard guard;
    fuzz::FuzzContext run(which == 1 ? "pacman" : "sf2");
    FillViewer(run.ctx);
  });
  return 0;
}
