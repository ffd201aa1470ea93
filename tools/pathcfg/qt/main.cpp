// pathcfg: edits the path files of emulators without a plug-in, in the folder
// that holds the program (Cabrivo's plugins folder).
#include <QApplication>

#include "common/files.h"
#include "common/user_folder.h"
#include "pathcfg/qt/frm_cfg.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Read-only in a package: the plugins folder of the user's copy.
  const auto installed = cabrivo::ExecutableFolder();
  cabrivo::pathcfg::FrmCfg window(cabrivo::ProgramFolderForUser(installed.parent_path()) /
                                  installed.filename());
  window.show();
  return app.exec();
}
