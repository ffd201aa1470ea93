// pathcfg: edits the path files of emulators without a plug-in, in the folder
// that holds the program (Cabrivo's plugins folder).
#include <QApplication>
#include <cstdio>
#include <vector>

#include "common/files.h"
#include "common/tool_start.h"
#include "common/user_folder.h"
#include "pathcfg/qt/frm_cfg.h"

int main(int argc, char** argv) {
  const cabrivo::tools::ToolDescription tool{
      "pathcfg",
      "  Edits the path files (plugins/<Name>options.cfg) that tell Cabrivo where an emulator\n"
      "  without a plug-in keeps its settings. It has only a window; the files are written in\n"
      "  Cabrivo's plugins folder (the user's copy, ~/.local/share/cabrivo/plugins, for an\n"
      "  installed package).\n"
      "  --help, --version   this text; the version\n"
      "Exit status: 0 closed; 1 no display.\n"};
  std::shared_ptr<void> probe;  // held until Qt has its own connection
  if (const auto status = cabrivo::tools::AnswerBeforeWindow(tool, argc, argv, probe)) return *status;
  QApplication app(argc, argv);
  probe.reset();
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
