// The emulator's ini files: mame.ini or the game's own ini (first byte
// chooses), read by the demo game's fill. Their folders may lie anywhere on
// the machine, so only the program guard is on.
#include <cstdint>

#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"mame/mame.ini", "mame/ini/sf2.ini"};
  const fuzz::Choice choice = fuzz::TakeChoice(fuzz::AsText(data, size), 2);
  fuzz::WriteInstallFile(kFiles[choice.which], choice.rest);
  {
    fuzz::FuzzContext run;
    FillViewer(run.ctx);
  }
  fuzz::RestoreInstallFile(kFiles[choice.which]);
  return 0;
}
