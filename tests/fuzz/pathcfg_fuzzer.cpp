// pathcfg's files: the input is a per-emulator path file; pathcfg lists it,
// reads it and saves what it read, which must read back the same.
#include <cstdint>

#include "pathcfg/path_files.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInstallFile("plugins/Fuzzoptions.cfg", fuzz::AsText(data, size));
  fuzz::FileGuard guard;
  const fs::path folder = fuzz::InstallFolder() / "plugins";
  pathcfg::ListEmulators(folder);
  const pathcfg::EmulatorPathFile read = pathcfg::ReadPathFile(folder, "fuzz");
  std::string error;
  if (!pathcfg::WritePathFile(folder, "fuzz", read, error))
    fuzz::Fail("the path file was not saved: " + error);
  const pathcfg::EmulatorPathFile again = pathcfg::ReadPathFile(folder, "FUZZ");
  if (again.ctrlr != read.ctrlr || again.cpos != read.cpos || again.cards != read.cards) {
    fuzz::Fail("paths saved are not read back");
  }
  return 0;
}
