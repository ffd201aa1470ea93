// srcscan: converts source.txt beside the program into std.ini.
#include <QApplication>

#include "common/files.h"
#include "common/user_folder.h"
#include "srcscan/qt/frm_generator.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  cabrivo::srcscan::FrmGenerator window(cabrivo::ProgramFolderForUser(cabrivo::ExecutableFolder()),
                                        cabrivo::srcscan::OpenInTextEditor);
  window.show();
  return app.exec();
}
