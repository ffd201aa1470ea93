/*
 * Shows laid-out pages in a Qt window and turns its keys into changes of ctx.moveList. A scroll
 * timer or font key changes the list and calls DrawMoveListPage, which lays the page out and hands
 * it to the move-list window in ctx. QtMoveListWindow passes such a page to FrmCommand, which
 * stores it with its decoded pictures and repaints. LoadPagePictures and PaintMoveListPage need no
 * window, only a page and a painter.
 */
#include "movelist/qt/frm_command.h"

#include <QKeyEvent>
#include <QPainter>

#include "common/context.h"
#include "movelist/move_list_page.h"
#include "movelist/move_list_screen.h"
#include "picture/qt/pictures.h"
#include "picture/qt/qt_text_measurer.h"
#include "startup/viewer_session.h"
#include "viewer/qt/layout_view.h"
#include "viewer/qt/qt_keys.h"
#include "viewer/viewer_keys.h"

namespace cabrivo {

namespace {

// About 15 steps a second; the first comes one interval after the key goes down.
constexpr int kScrollIntervalMs = 66;
// Windows virtual-key codes of the keys this window handles itself.
constexpr int kVirtualLeft = 37;
constexpr int kVirtualUp = 38;
constexpr int kVirtualRight = 39;
constexpr int kVirtualDown = 40;
constexpr int kVirtualKeypadPlus = 107;
constexpr int kVirtualKeypadMinus = 109;

int VirtualKeyOf(const QKeyEvent* event) { return VirtualKeyCode(KeyPressOf(*event)); }

}  // namespace

FrmCommand::FrmCommand(Context& ctx, ViewerEvents* events)
    : ctx_(ctx),
      events_(events),
      TimUp(MakeScrollTimer(UpIt)),
      TimDown(MakeScrollTimer(DownIt)),
      TimLeft(MakeScrollTimer(LeftIt)),
      TimRight(MakeScrollTimer(RightIt)) {
  setObjectName(QStringLiteral("frmCommand"));
  setWindowTitle(QStringLiteral("CB Layout"));
  MakeBlackBorderless(this);
  setFocusPolicy(Qt::StrongFocus);
}

QTimer* FrmCommand::MakeScrollTimer(void (*step)(MoveList&)) {
  // The widget is the timer's parent and deletes it, so the raw timer members need no cleanup.
  auto* timer = new QTimer(this);
  timer->setInterval(kScrollIntervalMs);
  connect(timer, &QTimer::timeout, this, [this, step] {
    step(ctx_.moveList);
    DrawMoveListPage(ctx_);
  });
  return timer;
}

QRectF FrmCommand::OutputArea() const {
  // A width of 1000 gives a left edge of 50 and a width of 900. The cast is needed because braces
  // do not allow an int to narrow to double.
  return {width() * kMoveListAreaLeft, 0, width() * kMoveListAreaWidth, static_cast<double>(height())};
}

std::vector<QImage> LoadPagePictures(const MoveListPage& page) {
  std::vector<QImage> pictures;
  for (const MoveListItem& item : page.items) {
    // Text items get a null image so that pictures[i] keeps belonging to items[i].
    pictures.push_back(item.file.empty() ? QImage() : LoadPicture(item.file, false));
  }
  return pictures;
}

void PaintMoveListPage(QPainter& painter, const MoveListPage& page, const std::vector<QImage>& pictures) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setFont(ToQFont(page.font));
  painter.setPen(Qt::white);
  for (size_t i = 0; i < page.items.size() && i < pictures.size(); ++i) {
    const MoveListItem& item = page.items[i];
    const QRectF box(item.left, item.top, item.width, item.height);
    if (item.file.empty()) {
      // The box is as wide as the measured text; without TextDontClip, glyphs reaching past it
      // would be cut.
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                       ToDisplayText(item.text));
    } else {
      // The image is stretched to the box, so any proportions to be kept must already be in the
      // item's size.
      painter.drawImage(box, pictures[i]);
    }
  }
}

void FrmCommand::ShowPage(const MoveListPage& page) {
  page_ = page;
  // Decoding happens once per page here, not in every paint event.
  pictures_ = LoadPagePictures(page_);
  update();
}

void FrmCommand::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Item positions count from the output area's corner, not the window's.
  painter.translate(OutputArea().topLeft());
  PaintMoveListPage(painter, page_, pictures_);
}

// Press and release both look up the timer here, so a key stops the timer it started. Null means
// the key is not an arrow.
QTimer* FrmCommand::ArrowTimer(int virtualKey) const {
  switch (virtualKey) {
    case kVirtualLeft: return TimLeft;
    case kVirtualUp: return TimUp;
    case kVirtualRight: return TimRight;
    case kVirtualDown: return TimDown;
    default: return nullptr;
  }
}

void FrmCommand::keyPressEvent(QKeyEvent* event) {
  // Restarting a QTimer begins its interval anew, so repeats faster than 66 ms would keep it from
  // ever firing.
  if (event->isAutoRepeat()) return;  // a held arrow keeps its timer running
  const int key = VirtualKeyOf(event);
  if (key == kVirtualEscape) {
    if (events_) events_->KeyDown(key);
    return;
  }
  if (QTimer* timer = ArrowTimer(key)) {
    timer->start();
    return;
  }
  // Only the toggle key reaches the viewer: its exit keys do nothing here.
  if (key != 0 && key == ctx_.options.ToggleKey) {
    if (events_) events_->KeyDown(key);
    return;
  }
  if (key == kVirtualKeypadPlus || key == kVirtualKeypadMinus) {
    StepFontSize(ctx_.moveList, key == kVirtualKeypadPlus ? 1 : -1);
    DrawMoveListPage(ctx_);
  }
}

void FrmCommand::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat can send releases while the key is still down; stopping on those would interrupt
  // the scrolling.
  if (event->isAutoRepeat()) return;
  if (QTimer* timer = ArrowTimer(VirtualKeyOf(event))) timer->stop();
}

QtMoveListWindow::QtMoveListWindow(Context& ctx, std::function<QWidget*()> viewer, ViewerEvents* events)
    : ctx_(ctx), viewer_(std::move(viewer)), events_(events) {}

// The QPointer is null if Qt has already destroyed the window, and deleting null does nothing.
QtMoveListWindow::~QtMoveListWindow() { delete window_.data(); }

void QtMoveListWindow::Open() {
  // A window that is still open is reused. A new one stays hidden until ShowPage has a page for
  // it.
  if (!window_) window_ = new FrmCommand(ctx_, events_);
  // The window covers the viewer wherever the front end placed it.
  if (QWidget* viewer = viewer_ ? viewer_() : nullptr) window_->setGeometry(viewer->geometry());
}

double QtMoveListWindow::AreaWidth() const { return window_ ? window_->OutputArea().width() : 0; }

double QtMoveListWindow::AreaHeight() const { return window_ ? window_->OutputArea().height() : 0; }

void QtMoveListWindow::ShowPage(const MoveListPage& page) {
  if (!window_) return;
  window_->ShowPage(page);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void QtMoveListWindow::RaiseIfShown() {
  if (!window_ || !window_->isVisible()) return;
  window_->raise();
  window_->activateWindow();
}

void QtMoveListWindow::Close() {
  if (!window_) return;
  // Closing may come from the window's own key handler.
  window_->hide();
  // Deletion waits for the event loop, so a key handler still running can return into a live
  // object.
  window_->deleteLater();
  // Cleared at once, because the QPointer would stay set until the deferred deletion and Open
  // would reuse the dying window.
  window_ = nullptr;
  // Gives the keyboard back to the viewer.
  if (QWidget* viewer = viewer_ ? viewer_() : nullptr) viewer->activateWindow();
}

}  // namespace cabrivo
