// srcscan: converts source.txt beside the program into std.ini.
#include <QApplication>
#include <cstdio>
#include <vector>

#include "common/files.h"
#include "common/user_folder.h"
#include "srcscan/qt/frm_generator.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::filesystem::path> skipped;
  const auto folder = cabrivo::ProgramFolderForUser(cabrivo::ExecutableFolder(), skipped);
  for (const auto& entry : skipped)
    std::fprintf(stderr, "srcscan: %s\n", cabrivo::SkippedEntryMessage(entry).c_str());
  cabrivo::srcscan::FrmGenerator window(folder, cabrivo::srcscan::OpenInTextEditor);
  window.show();
  return app.exec();
}
