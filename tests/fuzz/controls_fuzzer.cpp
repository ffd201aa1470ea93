// The controls database and the two control-to-label maps (first byte
// chooses), resolved through ParseCtrlr by the fill. The game is the
// database's first section when the input is the database, so the fuzzer's
// own entries are walked; otherwise the demo game.
#include <cstdint>

#include "common/files.h"
#include "common/ini_file.h"
#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"data files/controls.ini", "data files/vanta_controls_to_labels.txt",
                                       "data files/additional_controls_to_labels.txt",
                                       "data files/colors.ini"};
  fuzz::WithChosenFile(kFiles, fuzz::AsText(data, size), [](unsigned which) {
    fuzz::FileGuard guard;
    std::string rom = "sf2";
    if (which == 0) {
      IniFiles ini;
      const auto sections = ini.SectionNames(fuzz::InstallFolder() / kFiles[0]);
      if (!sections.empty() && IsPlainName(sections.front())) rom = sections.front();
    }
    fuzz::FuzzContext run(rom);
    FillViewer(run.ctx);
  });
  return 0;
}
