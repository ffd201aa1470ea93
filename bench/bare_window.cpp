// The game-change baseline of scripts/bench.sh: the least a Qt 6 program does
// to show a full-screen window with a picture on an X display. It connects,
// shows a borderless window over the screen, paints a 1280x1024 picture into
// it once and ends when that paint is done.
//   bare_window
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget {
 public:
  Window() : picture_(1280, 1024, QImage::Format_RGB32) { picture_.fill(Qt::darkBlue); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
    // Ends once the painted picture has gone to the server.
    QTimer::singleShot(0, qApp, &QApplication::quit);
  }

 private:
  QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window window;
  window.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->geometry());
  window.show();
  return QApplication::exec();
}
