// pixel_digest FILE...: prints, for each picture, the SHA-256 of its decoded
// pixels (as 32-bit RGB, top row first) with its size and name, so a picture
// written by another encoder or at another compression still compares equal.
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const QImage picture = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
      std::fprintf(stderr, "pixel_digest: %s cannot be read\n", argv[i]);
      status = 1;
      continue;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto rowBytes = static_cast<qsizetype>(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y) {
      hash.addData(QByteArrayView(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes));
    }
    std::printf("%s %dx%d  %s\n", hash.result().toHex().constData(), picture.width(), picture.height(),
                QFileInfo(QString::fromLocal8Bit(argv[i])).fileName().toLocal8Bit().constData());
  }
  return status;
}
