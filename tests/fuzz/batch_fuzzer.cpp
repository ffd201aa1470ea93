// The --batch lines: the input is what a front end writes on standard input,
// one command line per line. Every line gets exactly one status line, and
// nothing outside the installation is opened or written, no program started.
#include <algorithm>
#include <cstdint>
#include <sstream>

#include "common/files.h"
#include "startup/batch.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  fuzz::FileGuard guard;
  fuzz::FuzzContext run;
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  RunBatch(run.ctx, in, out);
  for (const std::string& status : LinesOf(out.str())) {
    if (status.rfind("ok ", 0) != 0 && status.rfind("error", 0) != 0) fuzz::Fail("a status line: " + status);
  }
  const std::vector<std::string> lines = LinesOf(input);
  const auto taken =
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
  if (static_cast<std::size_t>(taken) < LinesOf(out.str()).size()) fuzz::Fail("more statuses than lines");
  return 0;
}
