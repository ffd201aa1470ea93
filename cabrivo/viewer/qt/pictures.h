#pragma once
// Loading pictures for the viewer: PNG through FreeImage, the other formats
// through Qt's image reader.
#include <QImage>
#include <QLabel>
#include <filesystem>
#include <string>

namespace cabrivo {

// The picture of a file; a null image when it cannot be read. `png` decodes
// the file as PNG with FreeImage.
QImage LoadPicture(const std::filesystem::path& file, bool png);

// Shows the picture in `control`, fitted into the box (pixels) with its aspect
// kept and centred. Returns the path when the file exists, otherwise "" and
// the control is left as it was. A picture whose size cannot be read gets no
// width, so it does not show.
std::string ShowImageInBox(const std::filesystem::path& file, QLabel* control, double boxHeight,
                           double boxWidth, double boxTop, double boxLeft, bool png);

}  // namespace cabrivo
