#pragma once
// Picture sizes read from file headers, and fitting a picture into a box.
#include <filesystem>
#include <string>

#include "common/panel.h"

namespace cabrivo {

// Only this much of a file is read for its size.
inline constexpr size_t kImageHeaderBytes = 65536;

// "width|height" from the header of a PNG, GIF, BMP or JPEG file, or "" when
// the size cannot be read. PNG and BMP sizes keep their low 16 bits only, and
// a JPEG whose start-of-frame lies past the first 64 KiB has no size.
std::string ReadImageSize(const std::filesystem::path& file);

// Width divided by height from ReadImageSize's text; 0 when it cannot be computed.
double ImageAspect(const std::string& sizeText);

struct ImageBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The largest rectangle of the aspect that fits the box, centred in it. An
// aspect of 0 gives a rectangle of no width, so nothing shows.
ImageBox FitImageInBox(double aspect, double boxHeight, double boxWidth, double boxTop, double boxLeft);

// Puts the picture of a file into `picture`, fitted into the box (pixels)
// with its shape kept, centred and on whole pixels. Returns the path when the
// file exists; otherwise "" and `picture` is left as it was. `png` decodes
// the file as PNG whatever its name.
std::string ShowImageInBox(const std::filesystem::path& file, PanelPicture& picture, double boxHeight,
                           double boxWidth, double boxTop, double boxLeft, bool png);

}  // namespace cabrivo
