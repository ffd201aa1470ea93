#pragma once
// The program's windows behind the core's WindowHost and DebugSink seams.
// Which windows a run has is the core's choice (PlanWindows); the host only
// carries it out.
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "common/debug_log.h"
#include "common/host.h"

namespace cabrivo {

struct Context;
class FrmDebug;
class LayoutEditorWindow;
class LayoutView;
class Blanker;
class QtMoveListWindow;
class ViewerEvents;

class QtWindowHost : public WindowHost, public DebugSink {
 public:
  // `hasDisplay` is false when Qt runs on its offscreen platform.
  // `noDisplay` says why there is none when a window is refused. The
  // viewer's and the move list's keys and closing go to `events`.
  QtWindowHost(Context& ctx, bool hasDisplay, ViewerEvents* events = nullptr,
               std::string noDisplay = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  ~QtWindowHost() override;

  // WindowHost
  void ShowEditor() override;
  void ShowDebugWindow() override;
  void CreateViewer() override;
  void ShowViewer() override;
  void CloseViewer() override;
  void ShowBackdrop() override;
  void HideViewerAndBackdrop() override;
  void SetListenInterval(int milliseconds) override;
  void EndProgram(int exitCode) override;
  void StartBatch() override;
  ScreenPixels PrimaryScreenSize() const override;

  // DebugSink
  void AddLine(const std::string& text) override;

  // Set when the run needs a window that cannot be shown without a display;
  // the process then ends with this code instead of entering the event loop.
  int startFailure() const { return startFailure_; }

  // The move-list window over the viewer, for the screen cycle.
  QtMoveListWindow& moveListWindow() { return *moveList_; }

 private:
  FrmDebug* DebugWindow();
  void RefuseWithoutDisplay(const char* what);

  Context& ctx_;
  ViewerEvents* events_;
  bool hasDisplay_;
  std::string noDisplay_;
  int startFailure_ = 0;
  // A batch: EndProgram ends a command line's run, not the process.
  bool batch_ = false;
  QPointer<FrmDebug> debug_;
  QPointer<LayoutEditorWindow> editor_;
  QPointer<LayoutView> viewer_;
  std::unique_ptr<Blanker> blanker_;
  std::unique_ptr<QtMoveListWindow> moveList_;
};

}  // namespace cabrivo
