// The command line: the input is the process arguments as the program gets
// them joined; Main parses them, reads the options and the game's first facts
// and then the fill runs when a viewer would. Nothing outside the installation
// may be opened or written, and no program started.
#include <cstdint>

#include "startup/startup.h"
#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string arguments(fuzz::AsText(data, size));
  fuzz::FileGuard guard;
  fuzz::FuzzContext run;
  run.ctx.run = RunState{};
  Main(run.ctx, arguments);
  // A -justprint file is the user's to place; the fill may not write it here.
  run.ctx.run.printFile.clear();
  if (!run.ctx.run.quitRequested && !run.ctx.run.rom.empty()) FillViewer(run.ctx);
  // A listening viewer takes the same line again.
  run.ctx.run.commandLine = arguments;
  ParseCLO(run.ctx);
  return 0;
}
