/*
 * Works out an image's pixel size from its first bytes and places the image in a box.
 * ReadImageSize tells the format by its leading bytes and gives the size as text, which
 * ImageAspect turns into a ratio for FitImageInBox. ShowImageInBox runs these steps in turn and
 * rounds the result into the caller's picture. An unreadable size travels on as empty text, then
 * as aspect 0.
 */
#include "common/image_size.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <vector>

#include "common/files.h"
#include "common/text.h"

namespace cabrivo {

namespace {

// Past this position a marker's length bytes would no longer lie in the header.
constexpr size_t kLastMarkerPosition = 65524;

std::vector<unsigned char> ReadHeader(const std::filesystem::path& file) {
  if (!IsFile(file)) return {};  // a named pipe would never answer
  // A shorter file leaves zeros at the end, so the fixed offsets used later stay inside the
  // vector.
  std::vector<unsigned char> header(kImageHeaderBytes, 0);
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  return header;
}

std::string SizeText(unsigned width, unsigned height) {
  return std::to_string(width) + "|" + std::to_string(height);
}

// C4, C8 and CC lie in the same range but start no frame.
bool IsStartOfFrame(unsigned char marker) {
  return (marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xC7) ||
         (marker >= 0xC9 && marker <= 0xCB) || (marker >= 0xCD && marker <= 0xCF);
}

std::string JpegSize(const std::vector<unsigned char>& b) {
  size_t start = 0;
  while (!(b[start] == 0xFF && b[start + 1] == 0xD8 && b[start + 2] == 0xFF)) {
    if (++start > kLastMarkerPosition) return "";
  }
  size_t at = start + 2;
  for (;;) {
    if (at > kLastMarkerPosition) return "";
    if (b[at] == 0xFF && b[at + 1] != 0xFF) {
      if (IsStartOfFrame(b[at + 1])) break;
      // The length counts its own two bytes but not the marker's, so this lands on the segment's
      // last byte and the single step below reaches the next marker: from 2 with length 16 to 19,
      // then 20.
      at += 1 + (b[at + 2] * 256u + b[at + 3]);
    } else {
      ++at;
    }
  }
  // A frame header stores height before width, high byte first.
  return SizeText(b[at + 7] * 256u + b[at + 8], b[at + 5] * 256u + b[at + 6]);
}

}  // namespace

std::string ReadImageSize(const std::filesystem::path& file) {
  const std::vector<unsigned char> b = ReadHeader(file);
  if (b.empty()) return "";
  if (b[0] == 137 && b[1] == 80 && b[2] == 78) {
    constexpr std::array<unsigned char, 5> kColourTypes = {0, 2, 3, 4, 6};
    if (std::find(kColourTypes.begin(), kColourTypes.end(), b[25]) == kColourTypes.end()) return "";
    return SizeText(b[18] * 256u + b[19], b[22] * 256u + b[23]);
  }
  // Low byte first, unlike PNG: 64 and 1 give 320.
  if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return SizeText(b[6] + b[7] * 256u, b[8] + b[9] * 256u);
  if (b[0] == 'B' && b[1] == 'M') return SizeText(b[18] + b[19] * 256u, b[22] + b[23] * 256u);
  return JpegSize(b);
}

double ImageAspect(const std::string& sizeText) {
  const std::vector<std::string> parts = Split(sizeText, '|');
  if (parts.size() != 2) return 0;
  const double height = LeadingNumber(parts[1]);
  return height > 0 ? LeadingNumber(parts[0]) / height : 0;
}

ImageBox FitImageInBox(double aspect, double boxHeight, double boxWidth, double boxTop, double boxLeft) {
  double width = boxWidth;
  double height = boxHeight;
  if (boxHeight <= 0 || boxWidth <= 0) {
    width = 0;
    height = 0;
  } else if (width / height > aspect) {
    // A box 400 wide and 200 high with aspect 1.5 gives width 300.
    width = aspect * height;
  } else {
    // An aspect of 0 never gets here, so this cannot divide by zero.
    height = width / aspect;
  }
  return {boxLeft + (boxWidth - width) / 2, boxTop + (boxHeight - height) / 2, width, height};
}

std::string ShowImageInBox(const std::filesystem::path& file, PanelPicture& picture, double boxHeight,
                           double boxWidth, double boxTop, double boxLeft, bool png) {
  if (file.empty() || !IsFile(file)) return "";
  // A file without a readable size still replaces the picture, with width 0.
  const ImageBox box = FitImageInBox(ImageAspect(ReadImageSize(file)), boxHeight, boxWidth, boxTop, boxLeft);
  picture.file = file;
  picture.pngLoader = png;
  picture.left = std::round(box.left);
  picture.top = std::round(box.top);
  picture.width = std::round(box.width);
  picture.height = std::round(box.height);
  return file.string();
}

}  // namespace cabrivo
