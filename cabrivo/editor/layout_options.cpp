#include "editor/layout_options.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "editor/layout_editor.h"
#include "viewer/label_fitting.h"

namespace cabrivo {

namespace {

constexpr long long kWhite = 0xFFFFFF;

const char* Switch(bool on) { return on ? "1" : "0"; }

bool SameBytes(const fs::path& a, const fs::path& b) {
  const std::optional<std::string> left = ReadFileBytes(a);
  return left && left == ReadFileBytes(b);
}

// Copies the picture into layouts/images: false when the user keeps the
// picture there; a failure goes into `error`.
bool CopyIntoImages(const YesNoQuestion& ask, const fs::path& picture, const fs::path& folder,
                    std::string& error) {
  const fs::path target = folder / picture.filename();
  // Another layout may show a different picture of that name: never replace it unasked.
  if (IsFile(target) && !SameBytes(picture, target) &&
      !ask("layouts/images already holds a different picture named \"" + picture.filename().string() +
               "\". Replace it with the one chosen?",
           "ConFirm Overwrite")) {
    return false;
  }
  std::error_code failure;
  fs::create_directories(folder, failure);
  // Saved like every file: a full disk never leaves a layout's picture cut short.
  const std::optional<std::string> bytes = ReadFileBytes(picture);
  if (!failure && bytes && ReplaceFileContents(target, *bytes)) return true;
  if (!failure) failure = std::error_code(errno, std::generic_category());
  error = "Cannot copy " + picture.string() + " into " + folder.string() + ": " + failure.message();
  return false;
}

}  // namespace

LayoutOptionsFields ReadLayoutOptions(Context& ctx) {
  LayoutOptionsFields fields;
  const LayoutSettings& settings = ctx.layout.settings;
  const PanelLabel& zero = ctx.editor.labels.front().look;
  // Highlight mode paints every label magenta for a while; the colour that
  // will be saved is the one it remembered.
  const bool highlighting = ctx.editor.highlight && settings.BgColor == kHighlightColor;
  fields.color = highlighting ? ctx.editor.rememberedColor : zero.backColor;  // empty: transparent
  fields.fontName = zero.fontName;
  // Each box shows the switch as the viewer acts on it, so "&Ok" keeps its effect.
  fields.fixFont = FixFontOn(settings);
  fields.scroll = ScrollOn(settings);
  fields.vCenter = VCenterOn(settings);
  fields.smartFont = SmartFontOn(settings);
  fields.background = settings.BgImage;
  return fields;
}

fs::path LayoutImagesFolder(const Context& ctx) {
  return ResolveNoCase(ctx.programFolder, "layouts/images");
}

fs::path BackgroundBrowseStart(const Context& ctx, const std::string& box) {
  const fs::path folder = LayoutImagesFolder(ctx);
  if (IsPlainName(box)) {
    const fs::path picture = ResolveNoCase(folder, box);
    if (IsFile(picture)) return picture;
  }
  return folder;
}

std::string BrowseBackground(Context& ctx, const YesNoQuestion& ask, std::string& box,
                             const fs::path& chosen) {
  std::string error;
  if (chosen.empty() || chosen.filename().empty()) return error;
  const fs::path folder = LayoutImagesFolder(ctx);
  std::error_code failure;
  const bool inImages = fs::equivalent(chosen.parent_path(), folder, failure);
  if (inImages || CopyIntoImages(ask, chosen, folder, error)) box = chosen.filename().string();
  return error;
}

std::string ColorDialogStart(const LayoutOptionsFields& fields) {
  return fields.color.empty() ? fields.lastColor : fields.color;
}

void TakeDialogColor(LayoutOptionsFields& fields, const std::optional<std::string>& picked) {
  fields.color = picked.value_or(ColorDialogStart(fields));
  fields.lastColor = fields.color;
}

std::optional<std::string> CheckedColor(const std::string& box) {
  const std::string text = Trim(box);
  if (text.empty()) return text;
  long long number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > kWhite)
    return std::nullopt;
  return std::to_string(number);
}

bool ApplyLayoutOptions(Context& ctx, const LayoutOptionsFields& fields) {
  const std::optional<std::string> color = CheckedColor(fields.color);
  if (!color) return false;
  LayoutSettings& settings = ctx.layout.settings;
  settings.BgImage = fields.background;
  // While highlighting, the colour waits in the editor until highlight mode ends.
  if (ctx.editor.highlight && settings.BgColor == kHighlightColor) {
    ctx.editor.rememberedColor = *color;
  } else {
    settings.BgColor = *color;
  }
  settings.TFontName = fields.fontName;
  settings.VCenter = Switch(fields.vCenter);
  settings.FixFont = Switch(fields.fixFont);
  settings.Scroll = Switch(fields.scroll);
  settings.SmartFont = Switch(fields.smartFont);
  RefreshLabels(ctx);
  return true;
}

fs::path BackgroundToRepaint(const Context& ctx) {
  const fs::path picture = EditorBackground(ctx);
  return IsFile(picture) ? picture : fs::path();
}

}  // namespace cabrivo
