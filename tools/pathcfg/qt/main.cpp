// pathcfg: edits the path files of emulators without a plug-in, in the folder
// that holds the program (Cabrivo's plugins folder).
#include <QApplication>
#include <cstdio>
#include <vector>

#include "common/files.h"
#include "common/user_folder.h"
#include "pathcfg/qt/frm_cfg.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Read-only in a package: the plugins folder of the user's copy.
  const auto installed = cabrivo::ExecutableFolder();
  std::vector<std::filesystem::path> skipped;
  const auto folder = cabrivo::ProgramFolderForUser(installed.parent_path(), skipped);
  for (const auto& entry : skipped)
    std::fprintf(stderr, "pathcfg: %s\n", cabrivo::SkippedEntryMessage(entry).c_str());
  cabrivo::pathcfg::FrmCfg window(folder / installed.filename());
  window.show();
  return app.exec();
}
