#include "viewer/qt/layout_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "common/context.h"
#include "viewer/qt/viewer_fill.h"

namespace cabrivo {

namespace {

constexpr int kFillDelayMs = 50;

void MakeBlackBorderless(QWidget* window) {
  window->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, Qt::black);
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  if (QScreen* screen = QGuiApplication::primaryScreen()) window->setGeometry(screen->geometry());
}

}  // namespace

LayoutView::LayoutView(Context& ctx)
    : Timer1(new QTimer(this)),
      timSCroll(new QTimer(this)),
      ctx_(ctx),
      fill_(std::make_unique<ViewerFill>(ctx, *this, *Timer1, *timSCroll)) {
  setObjectName(QStringLiteral("LayoutView"));
  setWindowTitle(QStringLiteral("CB Layout"));
  MakeBlackBorderless(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(kFillDelayMs);
  connect(Timer1, &QTimer::timeout, this, &LayoutView::Fill);
  connect(timSCroll, &QTimer::timeout, this, [this] { fill_->Scroll(); });
  Timer1->start();
}

LayoutView::~LayoutView() = default;

void LayoutView::Fill() { RunFill(ctx_, *fill_); }

void LayoutView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && ctx_.windows) {
    ctx_.windows->EndProgram(0);
    return;
  }
  QWidget::keyPressEvent(event);
}

void LayoutView::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!ctx_.run.listen && ctx_.windows) ctx_.windows->EndProgram(0);
}

Blanker::Blanker() {
  setObjectName(QStringLiteral("blanker"));
  MakeBlackBorderless(this);
}

}  // namespace cabrivo
