// srcscan: converts source.txt beside the program into std.ini.
#include <QApplication>

#include "common/files.h"
#include "common/tool_start.h"
#include "common/user_folder.h"
#include "srcscan/qt/frm_generator.h"

int main(int argc, char** argv) {
  const cabrivo::tools::ToolDescription tool{
      "srcscan",
      "  Turns source.txt in Cabrivo's folder (MAME's table of default inputs: 0.106's\n"
      "  inptport.c rows or today's inpttype.ipp, pasted in) into \"data files/std.ini\" and\n"
      "  opens the result in the text editor. It has only a window; for an installed package\n"
      "  the folder is the user's copy, ~/.local/share/cabrivo.\n"
      "  --help, --version   this text; the version\n"
      "Exit status: 0 closed; 1 no display.\n"};
  std::shared_ptr<void> probe;  // held until Qt has its own connection
  if (const auto status = cabrivo::tools::AnswerBeforeWindow(tool, argc, argv, probe)) return *status;
  QApplication app(argc, argv);
  probe.reset();
  cabrivo::srcscan::FrmGenerator window(cabrivo::ProgramFolderForUser(cabrivo::ExecutableFolder()),
                                        cabrivo::srcscan::OpenInTextEditor);
  window.show();
  return app.exec();
}
