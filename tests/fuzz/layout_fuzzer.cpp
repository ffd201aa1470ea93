// Layout files: the input is a .lof that the viewer loads and the fill uses
// for the demo game. Nothing outside the installation may be opened (the
// background picture's name comes from the file), and the label list stays
// within its cap. The editor's save of what it read, and reading that back,
// is the writers target's: it compares the two saves as well.
#include <cstdint>

#include "support/fuzz_support.h"
#include "viewer/fill.h"
#include "viewer/layout_file.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInstallFile("layouts/sf2.lof", fuzz::AsText(data, size));
  fuzz::FileGuard guard;
  fuzz::FuzzContext run;
  FillViewer(run.ctx);
  if (run.ctx.layout.labels.size() > static_cast<std::size_t>(kMaxLabelIndex) + 1) {
    fuzz::Fail("more labels than the cap: " + std::to_string(run.ctx.layout.labels.size()));
  }
  return 0;
}
