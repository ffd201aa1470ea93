// The baseline of scripts/bench.sh: the least a Qt 6 program does to print a
// panel. It starts offscreen, draws a 1280x1024 picture with text and saves it
// through FreeImage as a 24-bit PNG, as a plain program would, copying the
// picture into a FreeImage bitmap.
//   bare_qt OUTPUT.png
#include <FreeImage.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QImage image(1280, 1024, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  {
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Arial"), 18));
    for (int row = 0; row < 6; ++row) {
      for (int column = 0; column < 4; ++column) {
        painter.drawText(QRect(40 + column * 310, 60 + row * 160, 280, 120),
                         Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Button %1: Heavy Punch").arg(row * 4 + column + 1));
      }
    }
  }
  FIBITMAP* full = FreeImage_Allocate(image.width(), image.height(), 32, FI_RGBA_RED_MASK,
                                      FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(FreeImage_GetScanLine(full, image.height() - 1 - y), image.constScanLine(y),
                static_cast<size_t>(image.width()) * 4);
  }
  FIBITMAP* rgb = FreeImage_ConvertTo24Bits(full);
  const bool saved = FreeImage_Save(FIF_PNG, rgb, argv[1], 0);
  FreeImage_Unload(rgb);
  FreeImage_Unload(full);
  return saved ? 0 : 1;
}
