#include "picture/qt/pictures.h"

#include "common/files.h"
#include "picture/qt/freeimage_io.h"

namespace cabrivo {

QImage LoadPicture(const std::filesystem::path& file, bool png) {
  if (file.empty() || !IsFile(file)) return {};  // a named pipe would never answer
  // PNG through FreeImage, keeping its transparency.
  if (png) return LoadLabelPicture(file, LabelPictureFormat::kPng, QImage::Format_ARGB32);
  return QImage(QString::fromStdString(file.string()));
}

}  // namespace cabrivo
