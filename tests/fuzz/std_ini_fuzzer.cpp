// std.ini (MAME's default inputs as srcscan writes them) and dummystd.ini
// (first byte chooses), read by the demo game's fill.
#include <cstdint>

#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"data files/std.ini", "dummystd.ini"};
  const fuzz::Choice choice = fuzz::TakeChoice(fuzz::AsText(data, size), 2);
  fuzz::WriteInstallFile(kFiles[choice.which], choice.rest);
  {
    fuzz::FileGuard guard;
    fuzz::FuzzContext run;
    FillViewer(run.ctx);
  }
  fuzz::RestoreInstallFile(kFiles[choice.which]);
  return 0;
}
