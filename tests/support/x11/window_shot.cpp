// window_shot <X11 window id> <file.png>: saves a picture of one window, for
// the screenshots in the docs and the window tests under Xvfb.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_shot <window id> <file.png>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  bool valid = false;
  const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&valid, 0);
  if (!valid) {
    std::fprintf(stderr, "window_shot: %s is not a window id\n", argv[1]);
    return 2;
  }
  const QPixmap shot = app.primaryScreen()->grabWindow(window);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "window_shot: no picture of window %s saved to %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
