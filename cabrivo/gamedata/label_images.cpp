/*
 * Puts pictures over panel labels, or over the whole panel, once the captions are set.
 * CheckForImages first matches the panel to the layout, then handles caption pictures, then the
 * labels whose caption is itself a picture's path. Both label passes use a label's position in the
 * layout as its number on the panel. CheckForCpo and CheckForCard differ only in the folder they
 * pass to ShowGamePicture, which fills the panel's card and reports whether a picture was found.
 */
#include "gamedata/label_images.h"

#include <optional>

#include "common/context.h"
#include "common/files.h"
#include "common/image_size.h"
#include "common/text.h"
#include "gamedata/game_paths.h"
#include "gamedata/special_labels.h"

namespace cabrivo {

namespace {

// A picture of the images folder named `name`; a caption that is not a plain
// file name names no picture.
std::optional<fs::path> LabelPicture(const Context& ctx, const std::string& name) {
  // The caption becomes part of a path, so one that could lead out of the images folder is turned
  // away before the lookup.
  if (!IsPlainName(name)) return std::nullopt;
  fs::path file = ResolveNoCase(ctx.programFolder, "layouts/images/" + name);
  if (!IsFile(file)) return std::nullopt;
  return file;
}

std::string PictureName(const std::string& caption) {
  // Windows file names cannot hold ':' or '*', and "&&" stands for one ampersand: "Jump && Run:"
  // looks for "Jump & Run".
  return ReplaceAll(ReplaceAll(ReplaceAll(caption, "&&", "&"), ":", ""), "*", "");
}

void HideCaption(Context& ctx, int label) {
  if (PanelLabel* entry = PanelLabelAt(ctx.panel, label)) entry->visible = false;
}

// The picture takes the label's place, fitted into the label's rectangle.
void ShowLabelPicture(Context& ctx, int label, const fs::path& file, bool pngLoader) {
  PanelLabel* entry = PanelLabelAt(ctx.panel, label);
  if (!entry) return;
  entry->visible = false;
  ShowImageInBox(file, entry->picture, entry->height, entry->width, entry->top, entry->left, pngLoader);
}

void ShowCaptionPictures(Context& ctx) {
  for (size_t i = 0; i < ctx.layout.labels.size(); ++i) {
    LayoutLabel& label = ctx.layout.labels[i];
    const std::string& code = label.InputCode;
    const bool directional = Contains(code, "Display Directional");
    // Other codes with a '*' get no caption picture; overlay and card labels have their own pass.
    if (Contains(code, "*") && !Contains(code, "*Display Directional") && !Contains(code, "*MERGED"))
      continue;
    const int number = static_cast<int>(i);
    const std::string name = PictureName(LabelText(ctx.panel, number));
    if (label.Behavior == LabelBehavior::kText && !directional) continue;
    std::optional<fs::path> generic = LabelPicture(ctx, name + ".gif");
    std::optional<fs::path> own;
    // With the clone field "abc" and the caption "Jump" this looks for "abcJump.gif"; an empty
    // field would only repeat the generic lookup.
    if (!ctx.run.clone.empty()) own = LabelPicture(ctx, ctx.run.clone + name + ".gif");
    // The parent's own picture is shown last, so it wins over the generic one.
    if (generic) ShowLabelPicture(ctx, number, *generic, false);
    if (own) ShowLabelPicture(ctx, number, *own, false);
    // Without a picture, only these labels lose their caption; the others that got this far keep
    // it as text.
    if (!generic && !own &&
        (Contains(code, "*Display Directional") || label.Behavior == LabelBehavior::kImage)) {
      HideCaption(ctx, number);
    }
  }
}

void ShowOverlayAndCardLabels(Context& ctx) {
  for (size_t i = 0; i < ctx.layout.labels.size(); ++i) {
    const std::string& code = ctx.layout.labels[i].InputCode;
    if (!Contains(code, "Display Cpo Image") && !Contains(code, "Display Instruction Card")) continue;
    const int number = static_cast<int>(i);
    // Fitting may have broken a long path across lines; join it again.
    std::string path = ReplaceAll(LabelText(ctx.panel, number), "\r\n\\", "\\");
    // "\r\n/" has to go before "\n/", or a stray '\r' would stay in the path: "a\r\n/b" must
    // become "a/b".
    path = ReplaceAll(ReplaceAll(path, "\r\n/", "/"), "\n/", "/");
    if (!path.empty() && IsFile(path)) {
      ShowLabelPicture(ctx, number, path, true);
    } else {
      // Clears the caption so that the panel does not show a bare path.
      SetLabelText(ctx.panel, number, "");
    }
  }
}

// The picture over the whole panel; false when the game has none.
bool ShowGamePicture(Context& ctx, const std::string& folder) {
  const std::string file = FindGamePicture(ctx, folder, !IsMameLike(ctx));
  if (file.empty()) return false;
  Panel& panel = ctx.panel;
  ShowImageInBox(file, panel.card, panel.height, panel.width, 0, 0, EndsWithNoCase(file, ".png"));
  return true;
}

}  // namespace

void CheckForImages(Context& ctx) {
  Trace(ctx, "CheckForImages");
  // Has to come first, since the passes below reach panel labels by their layout index.
  MatchPanelToLayout(ctx);
  ShowCaptionPictures(ctx);
  ShowOverlayAndCardLabels(ctx);
  Trace(ctx, "CheckForImages ...Exiting");
}

bool CheckForCpo(Context& ctx) {
  Trace(ctx, "CheckForCpo");
  const bool shown = ShowGamePicture(ctx, ctx.options.CpoPath);
  Trace(ctx, "CheckForCpo ...Exiting");
  return shown;
}

bool CheckForCard(Context& ctx) {
  Trace(ctx, "CheckForCard");
  const bool shown = ShowGamePicture(ctx, ctx.options.CardPath);
  Trace(ctx, "CheckForCard ...Exiting");
  return shown;
}

}  // namespace cabrivo
