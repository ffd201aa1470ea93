// options.cfg and the per-emulator options file (first byte chooses): read
// for a run with "-emu fuzz". The paths in them may name any folder of the
// machine, so only the program guard is on: nothing may be started but
// through the refusing runner.
#include <cstdint>

#include "gamedata/options.h"
#include "support/fuzz_support.h"
#include "viewer/initial_values.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"options.cfg", "plugins/fuzzoptions.cfg"};
  fuzz::WithChosenFile(kFiles, fuzz::AsText(data, size), [](unsigned) {
    fuzz::FuzzContext run;
    run.ctx.run.emulator = "fuzz";
    OpenOptions(run.ctx);
    GetInitialValues(run.ctx);
  });
  return 0;
}
