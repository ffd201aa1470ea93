// srcscan: converts source.txt beside the program into std.ini.
#include <QApplication>
#include <cstdio>
#include <vector>

#include "common/files.h"
#include "common/tool_start.h"
#include "common/user_folder.h"
#include "srcscan/qt/frm_generator.h"

// Returns either the status AnswerBeforeWindow gives or the one from Qt's event loop, which ends
// when the window is closed.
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
  // Has to come before QApplication is built, because a status returned here ends the run without
  // the toolkit.
  if (const auto status = cabrivo::tools::AnswerBeforeWindow(tool, argc, argv, probe)) return *status;
  QApplication app(argc, argv);
  probe.reset();
  std::vector<std::filesystem::path> skipped;
  // Entries that end up in skipped are only reported on standard error; the window opens all the
  // same.
  const auto folder = cabrivo::ProgramFolderForUser(cabrivo::ExecutableFolder(), skipped);
  for (const auto& entry : skipped)
    std::fprintf(stderr, "srcscan: %s\n", cabrivo::SkippedEntryMessage(entry).c_str());
  // The editor is passed in as a function, so another caller can show the result in its own way.
  cabrivo::srcscan::FrmGenerator window(folder, cabrivo::srcscan::OpenInTextEditor);
  window.show();
  return app.exec();
}
