#pragma once
// The parts of printing a panel into a file that need no drawing: where the
// picture goes, its size, its file format, and how each caption breaks into
// lines and where each line stands.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/panel.h"
#include "common/text_measurer.h"
#include "viewer/placement.h"

namespace cabrivo {

struct Context;

enum class OutputFormat { kUnknown, kPng, kGif, kJpeg, kBmp, kJson };

// By the last three letters of the name in lower case; ".json" asks for the
// panel report instead of a picture.
OutputFormat OutputFormatFor(std::string_view fileName);

enum class LabelPictureFormat { kPng, kGif, kJpeg, kBmp };

// By the last three letters of the path; anything unknown is read as BMP.
LabelPictureFormat LabelPictureFormatFor(std::string_view path);

// The picture's rectangle: the viewer's placement from "-position ", with
// the screen's size for a width or height that holds no pixel.
WindowPlacement PicturePlacement(std::string_view position, int screenWidth, int screenHeight);

// One line of a caption as it is printed, its top-left corner in pixels.
struct CaptionLine {
  std::string text;
  double x = 0;
  double y = 0;
  double width = 0;
};

// Breaks the caption into lines where the next word would no longer fit,
// and aligns each line in the label. Lines are never clipped to the label's
// height; a centred label's last line is cut to 1.1 times the label's width.
std::vector<CaptionLine> CaptionLines(const PanelLabel& label, TextMeasurer& measurer);

}  // namespace cabrivo
