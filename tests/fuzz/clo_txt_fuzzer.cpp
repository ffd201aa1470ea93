// clo.txt: the input is the file a listening viewer polls. Its first line is
// taken as a new command line (or "-next"); nothing outside the installation
// is opened or written and no program started.
#include <cstdint>

#include "startup/coordination.h"
#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInstallFile("clo.txt", fuzz::AsText(data, size));
  fuzz::FileGuard guard;
  fuzz::FuzzContext run;
  run.ctx.run.listen = true;
  run.ctx.run.lastCommand = "sf2";
  if (RefreshData(run.ctx, false)) {
    run.ctx.run.printFile.clear();  // a picture's place is the user's, never written here
    if (!run.ctx.run.rom.empty()) FillViewer(run.ctx);
  }
  fuzz::RestoreInstallFile("clo.txt");
  return 0;
}
