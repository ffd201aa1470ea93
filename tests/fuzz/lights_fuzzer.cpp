// lights.ini and light files: the input is one of them (first byte), loaded
// for the demo game's fill, lamps recorded.
#include <cstdint>

#include "common/light_records.h"
#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"lights/lights.ini", "lights/sf2.clf"};
  fuzz::WithChosenFile(kFiles, fuzz::AsText(data, size), [](unsigned) {
    fuzz::FileGuard guard;
    fuzz::FuzzContext run;
    FillViewer(run.ctx);
    if (run.ctx.lights.defs.size() > 32768) {
      fuzz::Fail("more lamps than the cap: " + std::to_string(run.ctx.lights.defs.size()));
    }
  });
  return 0;
}
