#include "viewer/qt/pictures.h"

#include <FreeImage.h>

#include <cstring>

namespace cabrivo {

namespace {

// FreeImage keeps rows bottom-up as 32-bit BGRA, which is Qt's ARGB32 on a
// little-endian machine.
QImage DecodePng(const std::filesystem::path& file) {
  FIBITMAP* decoded = FreeImage_Load(FIF_PNG, file.c_str(), PNG_DEFAULT);
  if (!decoded) return {};
  if (FreeImage_GetImageType(decoded) != FIT_BITMAP) {
    FIBITMAP* standard = FreeImage_ConvertToStandardType(decoded, TRUE);
    FreeImage_Unload(decoded);
    decoded = standard;
    if (!decoded) return {};
  }
  FIBITMAP* pixels = FreeImage_ConvertTo32Bits(decoded);
  FreeImage_Unload(decoded);
  if (!pixels) return {};
  const int width = static_cast<int>(FreeImage_GetWidth(pixels));
  const int height = static_cast<int>(FreeImage_GetHeight(pixels));
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height && !image.isNull(); ++y) {
    std::memcpy(image.scanLine(y), FreeImage_GetScanLine(pixels, height - 1 - y), static_cast<size_t>(width) * 4);
  }
  FreeImage_Unload(pixels);
  return image;
}

}  // namespace

QImage LoadPicture(const std::filesystem::path& file, bool png) {
  if (file.empty()) return {};
  if (png) return DecodePng(file);
  return QImage(QString::fromStdString(file.string()));
}

}  // namespace cabrivo
