// The emulator's ini files: mame.ini or the game's own ini (first byte
// chooses), read by the demo game's fill. Their folders may lie anywhere on
// the machine, so only the program guard is on.
#include <cstdint>

#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"mame/mame.ini", "mame/ini/sf2.ini"};
  fuzz::WithChosenFile(kFiles, fuzz::AsText(data, size), [](unsigned) {
    fuzz::FuzzContext run;
    FillViewer(run.ctx);
  });
  return 0;
}
