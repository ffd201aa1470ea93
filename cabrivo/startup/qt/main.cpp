// Process entry of Cabrivo: sets up Qt and the program's seams, then hands
// the command line to the start-up steps.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "common/context.h"
#include "common/debug_log.h"
#include "common/files.h"
#include "common/text.h"
#include "common/user_folder.h"
#include "common/window_plan.h"
#include "gamedata/answer_cache.h"
#include "gamedata/options.h"
#include "lights/platform/lumictl_host.h"
#include "lights/platform/ppdev_ports.h"
#include "lights/platform/x11_keyboard_leds.h"
#include "movelist/qt/frm_command.h"
#include "movelist/qt/move_list_printer.h"
#include "picture/qt/print_preview.h"
#include "picture/qt/qt_text_measurer.h"
#include "startup/batch.h"
#include "startup/platform/posix_process_runner.h"
#include "startup/platform/unix_socket_client.h"
#include "startup/platform/x11_desktop.h"
#include "startup/qt/batch_worker_seams.h"
#include "startup/qt/local_socket_channel.h"
#include "startup/qt/qt_session_timer.h"
#include "startup/qt/qt_window_host.h"
#include "startup/qt/termination_signals.h"
#include "startup/startup.h"
#include "startup/usage.h"
#include "startup/viewer_session.h"

int main(int argc, char** argv) {
  // Before anything else: no window, no file, no Qt.
  const cabrivo::InfoRequest request =
      cabrivo::InfoRequestOf(std::vector<std::string>(argv + 1, argv + argc));
  switch (request) {
    case cabrivo::InfoRequest::kUsage: std::fputs(cabrivo::UsageText().c_str(), stdout); return 0;
    case cabrivo::InfoRequest::kVersion: std::fputs(cabrivo::VersionText().c_str(), stdout); return 0;
    case cabrivo::InfoRequest::kBatch:
    case cabrivo::InfoRequest::kNone: break;
  }
  const bool batch = request == cabrivo::InfoRequest::kBatch;
  std::string batchError;
  std::optional<cabrivo::BatchOptions> batchOptions =
      batch ? cabrivo::BatchOptionsOf(std::vector<std::string>(argv + 1, argv + argc), batchError)
            : std::nullopt;
  if (batch && !batchOptions) {
    cabrivo::Context beforeStart;
    cabrivo::ReportError(beforeStart, batchError);
    return cabrivo::kExitUnusableLine;
  }
  const std::string arguments =
      batch ? "" : cabrivo::JoinArguments(std::vector<std::string>(argv + 1, argv + argc));
  // A later start that finds the viewer running hands it the line and ends
  // before it pays for a display connection and a Qt application.
  if (!batch) {
    cabrivo::UnixSocketClient client;
    cabrivo::Context forwarding;
    forwarding.instances = &client;
    if (cabrivo::ForwardBeforeStart(forwarding, arguments)) {
      std::fflush(nullptr);
      return forwarding.run.exitCode.value_or(cabrivo::kExitFailed);
    }
  }
  std::string noDisplay;
  std::shared_ptr<void> probe;  // held until Qt has its own connection
  const bool hasDisplay = cabrivo::FindDisplay(noDisplay, probe);
  // Printing a picture or setting lamps needs no screen.
  if (!hasDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
  cabrivo::KeepFromAutolaunchingSessionBus();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Cabrivo"));
  probe.reset();

  cabrivo::Context ctx;
  std::vector<std::filesystem::path> skipped;
  ctx.programFolder = cabrivo::ProgramFolderForUser(cabrivo::ExecutableFolder(), skipped);
  for (const std::filesystem::path& entry : skipped) {
    cabrivo::ReportError(ctx, cabrivo::SkippedEntryMessage(entry));
  }
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  ctx.answerCache = cabrivo::AnswerCacheFolder(cacheHome ? cacheHome : "", cabrivo::HomeFolder());
  // Where MAME's own mame.ini files are looked for, as MAME's inipath spells
  // it: a test (or a MAME built with another path) names its own places.
  if (const char* places = std::getenv("CABRIVO_MAME_INIPATH"); places && *places) {
    ctx.mameIniPlaces = cabrivo::Split(places, ';');
  }
  // The session owns the run; Qt's loop only wakes it and reports events.
  cabrivo::QtSessionTimer sessionTimer;
  cabrivo::ViewerSession session(ctx, &sessionTimer);
  sessionTimer.OnWake([&session] { session.Wake(); });
  cabrivo::QtWindowHost windows(ctx, hasDisplay, &session, noDisplay);
  cabrivo::PosixProcessRunner processes;
  cabrivo::X11Desktop desktop;
  cabrivo::LocalSocketChannel instances;
  ctx.windows = &windows;
  ctx.instances = &instances;
  ctx.debugSink = &windows;
  ctx.moveListWindow = &windows.moveListWindow();
  ctx.processes = &processes;
  cabrivo::QtTextMeasurer measurer;
  cabrivo::QtPanelPrinter printer;
  cabrivo::QtMoveListPrinter moveListPrinter;
  ctx.measurer = &measurer;
  ctx.printer = &printer;
  ctx.moveListPrinter = &moveListPrinter;
  if (hasDisplay) ctx.desktop = &desktop;
  // The lamp devices: the control library is loaded only when a lamp-controller
  // lamp is first set; without an X display there are no keyboard lamps.
  cabrivo::LumictlHost lampController(ctx.programFolder / "liblumictl.so", [] { QApplication::beep(); });
  cabrivo::X11KeyboardLeds keyboardLeds;
  cabrivo::PpdevPorts parallelPorts;
  ctx.lampController = &lampController;
  ctx.keyboardLeds = &keyboardLeds;
  ctx.parallelPorts = &parallelPorts;

  if (batch) {
    batchOptions->makeSeams = [] { return std::make_unique<cabrivo::QtBatchWorkerSeams>(); };
    batchOptions->summary = &cabrivo::StatusStream();
    if (::isatty(STDERR_FILENO) == 1) {
      batchOptions->progress = &cabrivo::StatusStream();
      // A file on standard input is read once more, from its start, for the total.
      struct stat input {};
      if (::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode)) {
        std::ifstream again("/dev/stdin", std::ios::binary);
        batchOptions->totalLines = cabrivo::CountCommandLines(again);
      }
    }
    return cabrivo::RunBatch(ctx, std::cin, std::cout, *batchOptions);
  }
  // A front end that ends the viewer with a signal ends it as its exit keys do.
  cabrivo::TerminationSignals termination(
      [&ctx](int signal) { cabrivo::EndProgram(ctx, cabrivo::kExitSignalBase + signal); });
  session.Start(arguments);
  if (windows.startFailure() != 0) return windows.startFailure();
  // A picture or a lamp run has no window and nobody to wait for.
  if (cabrivo::PlanWindows(ctx.run).neverShown) {
    const int status = session.RunToEnd();
    cabrivo::EndProgram(ctx, status);
    return status;
  }
  return QApplication::exec();
}
