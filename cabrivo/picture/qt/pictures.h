#pragma once
// Loading pictures for the viewer: PNG through FreeImage, the other formats
// through Qt's image reader. Where a picture goes is the core's business
// (ShowImageInBox); the window only decodes and draws it.
#include <QImage>
#include <filesystem>
#include <string>

namespace cabrivo {

// The picture of a file; a null image when it cannot be read. `png` decodes
// the file as PNG with FreeImage.
QImage LoadPicture(const std::filesystem::path& file, bool png);

}  // namespace cabrivo
