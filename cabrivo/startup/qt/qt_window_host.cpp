#include "startup/qt/qt_window_host.h"

#include <cstdio>
#include <cstdlib>

#ifdef CABRIVO_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

#include "common/context.h"
#include "common/window_plan.h"
#include "editor/qt/layout_editor_window.h"
#include "movelist/qt/frm_command.h"
#include "picture/qt/print_preview.h"
#include "startup/qt/frm_debug.h"
#include "viewer/qt/layout_view.h"

namespace cabrivo {

QtWindowHost::QtWindowHost(Context& ctx, bool hasDisplay, ViewerEvents* events, std::string noDisplay)
    : ctx_(ctx),
      events_(events),
      hasDisplay_(hasDisplay),
      noDisplay_(std::move(noDisplay)),
      moveList_(std::make_unique<QtMoveListWindow>(
          ctx, [this]() -> QWidget* { return viewer_.data(); }, events)) {}

QtWindowHost::~QtWindowHost() {
  moveList_.reset();  // its window lies over the viewer
  delete viewer_.data();
  delete debug_.data();
  delete editor_.data();
}

void QtWindowHost::RefuseWithoutDisplay(const char* what) {
  ReportError(ctx_, std::string("cannot show ") + what + ": " + noDisplay_ +
                        ". Without a display only -justprint and -justlight runs work.");
  startFailure_ = 1;
}

void QtWindowHost::ShowEditor() {
  if (!hasDisplay_) return RefuseWithoutDisplay("the layout editor");
  if (!editor_) editor_ = new LayoutEditorWindow(ctx_);
  editor_->show();
}

// Only a "-debug" run has a debug window: a front end's launch must never
// leave one over the game, whatever reaches the sink.
FrmDebug* QtWindowHost::DebugWindow() {
  if (!ctx_.run.debugOn) return nullptr;
  if (!debug_) {
    debug_ = new FrmDebug(ctx_.programFolder / "debug.txt", [this] { cabrivo::EndProgram(ctx_, 0); });
  }
  return debug_;
}

void QtWindowHost::ShowDebugWindow() {
  if (FrmDebug* window = DebugWindow()) window->show();
}

void QtWindowHost::AddLine(const std::string& text) {
  if (FrmDebug* window = DebugWindow()) window->AddLine(QString::fromStdString(text));
}

void QtWindowHost::CreateViewer() {
  const WindowPlan plan = PlanWindows(ctx_.run);
  if (!plan.viewer) return;
  if (!hasDisplay_ && plan.needsDisplay) return RefuseWithoutDisplay("the viewer");
  if (!viewer_) viewer_ = new LayoutView(ctx_, events_);
}

void QtWindowHost::ShowViewer() {
  if (!viewer_) return;
  // With "-setfocus " the front end keeps the keyboard and stays above the
  // viewer: the viewer is shown without taking either.
  const bool frontEndFirst = ctx_.run.focusWindow != 0;
  viewer_->setAttribute(Qt::WA_ShowWithoutActivating, frontEndFirst);
  viewer_->show();
  if (!frontEndFirst) {
    viewer_->raise();
    viewer_->activateWindow();
  }
  // The toggle key pressed before the fill ended opened the move list; the
  // viewer shown at the fill's end must not bury it.
  moveList_->RaiseIfShown();
}

void QtWindowHost::CloseViewer() {
  if (!viewer_) return;
  // Destroyed with its labels; a listening viewer lives on behind the backdrop.
  // It never paints again: the next game's panel is the next thing shown.
  viewer_->setUpdatesEnabled(false);
  viewer_->hide();
  if (ctx_.viewer == static_cast<ViewerWindow*>(viewer_.data())) ctx_.viewer = nullptr;
  viewer_->deleteLater();
  viewer_ = nullptr;
}

void QtWindowHost::ShowBackdrop() {
  if (!hasDisplay_) return;
  if (!blanker_) blanker_ = std::make_unique<Blanker>();
  // Shown over the viewer that is about to close: raising that one again
  // would only have it paint the last game's panel once more.
  blanker_->show();
}

void QtWindowHost::HideViewerAndBackdrop() {
  if (viewer_) viewer_->hide();
  if (blanker_) blanker_->hide();
}

void QtWindowHost::SetListenInterval(int) {
  // The poll timer arrives with listen mode; the interval is kept in the run state.
}

void QtWindowHost::EndProgram(int exitCode) {
  if (batch_) return;
  std::fflush(nullptr);
#ifdef CABRIVO_SANITIZE
  // _Exit skips the leak check that a normal end would run. Checked here,
  // with the windows and the context still reachable from the stack, only
  // memory that nothing points to any more counts; a leak ends the run with
  // the sanitizer's report and a failing status.
  __lsan_do_leak_check();
#endif
  std::_Exit(exitCode);
}

void QtWindowHost::StartBatch() { batch_ = true; }

// The size the printer gives the picture, so the panel and the picture agree.
ScreenPixels QtWindowHost::PrimaryScreenSize() const {
  const QSize screen = ScreenSize();
  return {screen.width(), screen.height()};
}

}  // namespace cabrivo
