#include "viewer/qt/layout_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "common/context.h"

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

LayoutView::LayoutView(Context& ctx) : Timer1(new QTimer(this)), ctx_(ctx) {
  setObjectName(QStringLiteral("LayoutView"));
  setWindowTitle(QStringLiteral("CB Layout"));
  MakeBlackBorderless(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(kFillDelayMs);
  connect(Timer1, &QTimer::timeout, this, &LayoutView::Fill);
  Timer1->start();
}

void LayoutView::Fill() {
  // Nothing is drawn or lit yet; a run that only prints or lights has done its work.
  if ((ctx_.run.justPrint || ctx_.run.justLight) && ctx_.windows) ctx_.windows->EndProgram(0);
}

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
