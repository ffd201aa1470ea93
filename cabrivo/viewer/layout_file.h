#pragma once
// Layout files (.lof): reading them into the layout records, placing them on
// the viewer, and writing them from the records. Positions and sizes are kept
// as fractions of the drawing area and the font as a measure relative to the
// drawing height, so one file fits any window.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout_records.h"
#include "common/load_target.h"
#include "common/panel.h"

namespace cabrivo {

struct Context;

// A layout with more labels than this is not drawn from a panel; the list is
// cut there so a damaged "CLabel Ubound" cannot exhaust memory.
inline constexpr int kMaxLabelIndex = 9999;

// Decimal text as the files hold it: "." written, up to 7 significant digits.
std::string FormatLayoutNumber(double value);

// Reads a number written with "." or "," as the decimal separator; text that
// is no number reads as 0.
float ParseLayoutNumber(std::string_view text);

// The file of a layout name: every ".lof" is dropped from the name first, so
// "Default" and "Default.lof" name the same file. Empty when the name cannot
// be a plain file name.
std::filesystem::path LayoutFilePath(const Context& ctx, std::string_view name);

// Reads a layout file. A missing file or key reads as empty, giving one empty
// label; the scroll flags are one cleared flag per label.
Layout ReadLayoutFile(Context& ctx, const std::filesystem::path& file);

// Writes the settings and labels in the order the editor has always written
// them (CR LF lines). FontSize is written as it stands, so the caller puts the
// relative measure there. Returns false when the file cannot be written.
bool WriteLayoutFile(const std::filesystem::path& file, const LayoutSettings& settings,
                     const std::vector<LayoutLabel>& labels);

// A label's rectangle in pixels on a drawing area of the given size.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};
PixelRect LabelRect(const LayoutLabel& label, int areaWidth, int areaHeight);

// A colour number of the files (red + 256 x green + 65536 x blue, as decimal
// text) split into its parts; text that is no number is black.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};
Rgb ColorFromNumber(std::string_view text);
// The other way: the parts as a colour number's decimal text.
std::string ColorNumber(const Rgb& rgb);

// The panel a layout gives on a drawing area of the size: every label at its
// rectangle in the layout's face and size (12 points when the size is no
// positive number), colours and alignment, showing its input code; label 0
// stays hidden until it has a caption.
Panel PanelFromLayout(const Context& ctx, const Layout& layout, int areaWidth, int areaHeight);

// Loads a layout into ctx.layout. For the viewer, FontSize becomes the point
// size for the viewer's height, the panel is built from the layout and the
// viewer draws it; a run that prints or lights without a viewer builds the
// panel at the size "-position" gives on the primary screen. The editor
// places its own labels from the records.
void LoadLayout(Context& ctx, std::string_view name, LoadTarget target);

}  // namespace cabrivo
