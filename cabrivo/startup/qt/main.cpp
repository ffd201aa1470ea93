// Process entry of Cabrivo: sets up Qt and the program's seams, then hands
// the command line to the start-up steps.
#include <QApplication>
#include <cstdlib>
#include <vector>

#include "common/context.h"
#include "common/files.h"
#include "startup/command_line.h"
#include "startup/platform/x11_desktop.h"
#include "startup/process.h"
#include "startup/qt/qt_window_host.h"
#include "startup/startup.h"

namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string arguments =
      cabrivo::JoinArguments(std::vector<std::string>(argv + 1, argv + argc));
  const bool hasDisplay = HasDisplay();
  // Printing a picture or setting lamps needs no screen.
  if (!hasDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Cabrivo"));

  cabrivo::Context ctx;
  ctx.programFolder = cabrivo::ExecutableFolder();
  cabrivo::QtWindowHost windows(ctx, hasDisplay);
  cabrivo::PosixProcessRunner processes;
  cabrivo::X11Desktop desktop;
  ctx.windows = &windows;
  ctx.debugSink = &windows;
  ctx.processes = &processes;
  if (hasDisplay) ctx.desktop = &desktop;

  cabrivo::Main(ctx, arguments);
  if (windows.startFailure() != 0) return windows.startFailure();
  return QApplication::exec();
}
