#pragma once
// The layout options dialog's rules: the fields it opens with, the
// background browse that brings a picture into layouts/images, the colour
// box's dialog, and what "&Ok" writes. The window only gathers the fields.
#include <filesystem>
#include <optional>
#include <string>

#include "common/host.h"

namespace cabrivo {

struct Context;

struct LayoutOptionsFields {
  std::string background;  // a file name in layouts/images
  std::string fontName;
  std::string color;  // a colour number; empty for transparent label backgrounds
  bool fixFont = false;
  bool scroll = false;
  bool vCenter = false;
  bool smartFont = false;
  std::string lastColor = "0";  // what the colour dialog showed last (black at first)
};

inline constexpr char kColorNotANumber[] =
    "The label background color must be a color number from 0 to 16777215 (red + 256 x green + "
    "65536 x blue), or blank for transparent.";

// The fields as the dialog opens.
LayoutOptionsFields ReadLayoutOptions(Context& ctx);

// The program's layouts/images folder.
std::filesystem::path LayoutImagesFolder(const Context& ctx);

// Where the background's file dialog starts: the box's picture when it is
// one of layouts/images, otherwise that folder.
std::filesystem::path BackgroundBrowseStart(const Context& ctx, const std::string& box);

// After the file dialog (empty path: cancelled): a picture from outside
// layouts/images is copied in, asking before it replaces a different picture
// of the same name; the box then holds only the file name. Cancel, a refused
// replacement or a failed copy keep the box as it was; a failed copy returns
// the message to show, anything else an empty text.
std::string BrowseBackground(Context& ctx, const YesNoQuestion& ask, std::string& box,
                             const std::filesystem::path& chosen);

// The colour the colour dialog starts on: the box's number, or the colour it
// showed last when the box is empty.
std::string ColorDialogStart(const LayoutOptionsFields& fields);

// After the colour dialog (nothing picked: cancelled, which leaves the start
// colour in the box, so an empty box becomes "0").
void TakeDialogColor(LayoutOptionsFields& fields, const std::optional<std::string>& picked);

// The colour box as a colour number: blanks around it dropped; empty stays
// empty; nothing when it is no whole number from 0 to 16777215.
std::optional<std::string> CheckedColor(const std::string& box);

// "&Ok": false (and nothing written) when the colour box holds no colour
// number; otherwise the layout settings take the fields and every label the
// font name and background colour.
bool ApplyLayoutOptions(Context& ctx, const LayoutOptionsFields& fields);

// After "&Ok": the background the editor paints anew; empty when the box was
// empty or names no picture of layouts/images, so the picture shown stays.
std::filesystem::path BackgroundToRepaint(const Context& ctx);

}  // namespace cabrivo
