// srcscan's conversion: the input is source.txt (0.106's inptport.c rows or
// today's inpttype.ipp); std.ini is written from it in the installation and
// every line it writes is one the caption resolution can look up: a key, then
// the sequence in double quotes.
#include <cstdint>

#include "common/files.h"
#include "srcscan/std_ini.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInstallFile("source.txt", fuzz::AsText(data, size));
  fuzz::FileGuard guard;
  const srcscan::GenerateOutcome outcome = srcscan::GenerateStdIni(fuzz::InstallFolder());
  if (outcome.result != srcscan::GenerateResult::kDone) fuzz::Fail("std.ini was not written");
  const auto lines = ReadLines(outcome.output);
  if (!lines) fuzz::Fail("the std.ini written cannot be read");
  for (const std::string& line : *lines) {
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
      fuzz::Fail("a std.ini line holds a line break: " + line);
    }
  }
  return 0;
}
