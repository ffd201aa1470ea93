#pragma once
// Pictures read and written through FreeImage, handed to Qt as QImage.
#include <QImage>
#include <QSize>
#include <filesystem>
#include <memory>
#include <string>

#include "picture/picture_output.h"

namespace cabrivo {

// A picture, by the format its name gives, as a QImage of `qtFormat`: RGB32
// for the printed panel, ARGB32 where transparent parts must stay transparent
// (the viewer's pictures); both keep FreeImage's bytes as they are. Pictures
// of more than 8 bits per channel are scaled to 8 first. A null image when
// FreeImage cannot load it.
QImage LoadLabelPicture(const std::filesystem::path& path, LabelPictureFormat format,
                        QImage::Format qtFormat = QImage::Format_RGB32);

// For a GIF label: white where the picture is not pure white, black where it
// is, so OR-ing it and then AND-ing the picture lets the white show through.
QImage InverseWhiteMask(const std::filesystem::path& path);

// Writes the picture at 24 bits per pixel in the given format; GIF is reduced
// to a 256-colour palette first. Returns false with a reason when it fails.
bool WritePictureFile(const QImage& picture, const std::filesystem::path& path, OutputFormat format,
                      std::string& error);

// A picture drawn straight into FreeImage's memory, so that writing it takes
// no full-size copy but the 24-bit one the file formats are saved from.
class PictureCanvas {
 public:
  explicit PictureCanvas(QSize size);
  ~PictureCanvas();
  PictureCanvas(const PictureCanvas&) = delete;
  PictureCanvas& operator=(const PictureCanvas&) = delete;

  // RGB32 over the bitmap's rows, the top row first; null when FreeImage
  // could not allocate the picture. Paint into it, never copy it.
  QImage& image() { return image_; }

  // As WritePictureFile; the canvas is turned upside down in the process.
  bool Write(const std::filesystem::path& path, OutputFormat format, std::string& error);

 private:
  struct Memory;  // the FreeImage bitmap
  std::unique_ptr<Memory> memory_;
  QImage image_;
};

}  // namespace cabrivo
