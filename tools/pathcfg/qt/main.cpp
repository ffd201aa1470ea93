// pathcfg: edits the path files of emulators without a plug-in, in the folder
// that holds the program (Cabrivo's plugins folder).
#include <QApplication>

#include "common/files.h"
#include "pathcfg/qt/frm_cfg.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  cabrivo::pathcfg::FrmCfg window(cabrivo::ExecutableFolder());
  window.show();
  return app.exec();
}
