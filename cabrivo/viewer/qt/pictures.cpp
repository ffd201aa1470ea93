/*
 * Loads pictures through one of two decoders and fits a picture into a box on a label widget. The
 * box is worked out from the size read from the file, apart from the decoding, so the control is
 * placed even when the picture cannot be decoded.
 */
#include "viewer/qt/pictures.h"

#include <QPixmap>
#include <cmath>

#include "picture/qt/freeimage_io.h"
#include "viewer/image_size.h"

namespace cabrivo {

QImage LoadPicture(const std::filesystem::path& file, bool png) {
  if (file.empty()) return {};
  // PNG through FreeImage, keeping its transparency.
  if (png) return LoadLabelPicture(file, LabelPictureFormat::kPng, QImage::Format_ARGB32);
  return QImage(QString::fromStdString(file.string()));
}

std::string ShowImageInBox(const std::filesystem::path& file, QLabel* control, double boxHeight,
                           double boxWidth, double boxTop, double boxLeft, bool png) {
  std::error_code error;
  // With an error code passed in, a path that cannot be examined counts as no file instead of
  // throwing.
  if (file.empty() || !std::filesystem::is_regular_file(file, error) || !control) return "";
  // Hidden until the picture and the geometry are both set, so no half-updated control is seen.
  control->hide();
  control->setScaledContents(true);
  // A picture that cannot be decoded leaves the control's old one in place.
  auto give = [&](const QImage& picture) {
    if (!picture.isNull()) control->setPixmap(QPixmap::fromImage(picture));
  };
  if (png) give(LoadPicture(file, true));
  const ImageBox box = FitImageInBox(ImageAspect(ReadImageSize(file)), boxHeight, boxWidth, boxTop, boxLeft);
  control->setGeometry(static_cast<int>(std::lround(box.left)), static_cast<int>(std::lround(box.top)),
                       static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height)));
  if (!png) give(LoadPicture(file, false));
  control->show();
  return file.string();
}

}  // namespace cabrivo
