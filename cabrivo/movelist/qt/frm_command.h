#pragma once
// The move-list window (frmCommand): a borderless black window over the
// viewer that paints the pages the core lays out and reports its keys. The
// arrow keys scroll while held, through 66 ms timers; the toggle key and
// Escape go to the viewer's key handling.
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "common/move_list_window.h"

namespace cabrivo {

struct Context;
class ViewerEvents;

// The decoded picture of every picture item of the page (null for texts).
std::vector<QImage> LoadPagePictures(const MoveListPage& page);

// Paints the page's texts and pictures, the painter's origin being the
// output area's top-left corner.
void PaintMoveListPage(QPainter& painter, const MoveListPage& page, const std::vector<QImage>& pictures);

class FrmCommand : public QWidget {
  Q_OBJECT
 public:
  // Escape and the toggle key go to `events` (none: they are dropped).
  FrmCommand(Context& ctx, ViewerEvents* events);

  // The drawing area: 5 % in from the left, 90 % of the width, the full height.
  QRectF OutputArea() const;
  // Keeps the page and its decoded pictures, and repaints.
  void ShowPage(const MoveListPage& page);
  // The page's pictures as decoded, in item order (null for text items).
  const std::vector<QImage>& Pictures() const { return pictures_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  QTimer* ArrowTimer(int virtualKey) const;
  QTimer* MakeScrollTimer(void (*step)(MoveList&));

  Context& ctx_;
  ViewerEvents* events_;
  MoveListPage page_;
  std::vector<QImage> pictures_;
  QTimer* TimUp;
  QTimer* TimDown;
  QTimer* TimLeft;
  QTimer* TimRight;
};

// The move-list window as the core's screen cycle sees it: created over the
// viewer when the move list opens, removed when it closes.
class QtMoveListWindow : public MoveListWindow {
 public:
  // `viewer` gives the viewer window to cover, or null when there is none;
  // the window's keys for the viewer go to `events`.
  QtMoveListWindow(Context& ctx, std::function<QWidget*()> viewer, ViewerEvents* events);
  ~QtMoveListWindow() override;
  QtMoveListWindow(const QtMoveListWindow&) = delete;
  QtMoveListWindow& operator=(const QtMoveListWindow&) = delete;

  void Open() override;
  double AreaWidth() const override;
  double AreaHeight() const override;
  void ShowPage(const MoveListPage& page) override;
  void Close() override;
  // Puts a shown move list back over the viewer.
  void RaiseIfShown();

  FrmCommand* window() const { return window_; }

 private:
  Context& ctx_;
  std::function<QWidget*()> viewer_;
  ViewerEvents* events_;
  QPointer<FrmCommand> window_;
};

}  // namespace cabrivo
