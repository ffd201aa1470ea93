// std.ini (MAME's default inputs as srcscan writes them) and dummystd.ini
// (first byte chooses), read by the demo game's fill.
#include <cstdint>

#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"data files/std.ini", "dummystd.ini"};
  fuzz::WithChosenFile(kFiles, fuzz::AsText(data, size), [](unsigned) {
    fuzz::FileGuard guard;
    fuzz::FuzzContext run;
    FillViewer(run.ctx);
  });
  return 0;
}
