/*
 * Carries out the layout editor's mouse, key and menu commands on the labels, and loads and saves
 * the layout. Each label lives in two lists under the same number: ctx.editor.labels holds its
 * look in editor units, ctx.layout.labels its record with fractions of the label area. Commands
 * that add, remove or swap labels must change both lists alike and bring the stacking order up to
 * date. Loading turns the records into labels and saving turns the labels back into records. Most
 * commands act on LastClicked, some with PreviousClicked as the model to copy from, and label 0
 * supplies the common font, so the list must not become empty.
 */
#include "editor/layout_editor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "gamedata/options.h"
#include "viewer/font_scale.h"
#include "viewer/layout_file.h"

namespace cabrivo {

namespace {

// LastClicked can outlive its label: deleting label 4 of 0 to 4 leaves it at 4 with four labels
// left. Commands that use it therefore check here first and do nothing when it is out of range.
bool NamesLabel(const EditorState& editor, int label) { return label >= 0 && label < LabelCount(editor); }

// The index is not checked. Callers pass a number that NamesLabel accepted, or label 0, which
// exists as long as the list is not empty.
PanelLabel& Look(Context& ctx, int label) { return ctx.editor.labels[static_cast<size_t>(label)].look; }

// The back of the list is the front of the screen, as LabelAtPoint searches from the back. Erasing
// first keeps each number in the list once.
void RaiseToFront(EditorState& editor, int label) {
  std::erase(editor.stacking, label);
  editor.stacking.push_back(label);
}

// A size that would turn negative is left as it was.
void Resize(PanelLabel& look, double width, double height) {
  // Both sides are refused together: shrinking a 20 by 0 label by 1 leaves it 20 by 0, not 19 by
  // 0.
  if (width < 0 || height < 0) return;
  look.width = width;
  look.height = height;
}

// The appearance a new label takes from label 0.
PanelLabel AppearanceOf(const PanelLabel& model) {
  // Position, size and visibility are left at their defaults; the caller sets them.
  PanelLabel look;
  look.text = model.text;
  look.color = model.color;
  look.alignment = model.alignment;
  look.fontName = model.fontName;
  look.fontSize = model.fontSize;
  look.bold = model.bold;
  look.italic = model.italic;
  look.backColor = model.backColor;
  return look;
}

// An answer that is a number as a whole (blanks around it allowed).
std::optional<double> WholeNumber(std::string_view text) {
  const std::string number = Trim(text);
  if (number.empty()) return std::nullopt;
  double value = 0;
  // from_chars stops at the first character it cannot use, so "12abc" is caught by comparing the
  // end pointer. It also accepts "inf" and "nan", which isfinite turns away. Fractions such as
  // "2.5" pass.
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc() || result.ptr != number.data() + number.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

void SwitchHighlightOff(Context& ctx) {
  // ToggleHighlight chooses its direction by the colour, not by the flag. Called with any other
  // colour set, it would switch the highlight on instead of off.
  if (ctx.layout.settings.BgColor == kHighlightColor) {
    ToggleHighlight(ctx);
    return;
  }
  // The colour was changed while highlighting; only the borders go.
  ctx.editor.highlight = false;
  for (EditorLabel& label : ctx.editor.labels) label.border = false;
}

double LabelZeroRatio(Context& ctx) {
  const PanelLabel& zero = Look(ctx, 0);
  // Without a measurer the ratio stored last is kept, so a save still has a value to write.
  if (!ctx.measurer) return ctx.editor.fontRatio;
  return RelativeFontSize(*ctx.measurer, zero.fontName, zero.fontSize, kEditorDrawingHeight);
}

}  // namespace

double AreaWidth(const EditorState& editor) { return editor.outerWidth; }
double AreaHeight(const EditorState& editor) { return editor.outerHeight - kEditorBarsHeight; }

// The pointer leads into the label vector and is no longer valid once a label is added, inserted
// or deleted.
EditorLabel* EditorLabelAt(EditorState& editor, int label) {
  return NamesLabel(editor, label) ? &editor.labels[static_cast<size_t>(label)] : nullptr;
}

int LabelCount(const EditorState& editor) { return static_cast<int>(editor.labels.size()); }

// Inserting or deleting in the middle shifts the numbers behind it, so the old order would name
// the wrong labels. Rebuilding it also drops any raising done before.
void StackInNumberOrder(EditorState& editor) {
  editor.stacking.resize(editor.labels.size());
  std::iota(editor.stacking.begin(), editor.stacking.end(), 0);
}

int LabelAtPoint(const EditorState& editor, double x, double y) {
  // Searched from the back, so where labels overlap the topmost one is found.
  for (auto it = editor.stacking.rbegin(); it != editor.stacking.rend(); ++it) {
    if (!NamesLabel(editor, *it)) continue;
    const PanelLabel& look = editor.labels[static_cast<size_t>(*it)].look;
    // The right and bottom edges do not belong to the label: with left 10 and width 20 it covers x
    // from 10 up to but not including 30, so labels side by side never both match.
    if (look.visible && x >= look.left && x < look.left + look.width && y >= look.top &&
        y < look.top + look.height) {
      return *it;
    }
  }
  return -1;
}

std::string TitleOver(int label) {
  if (label < 0) return kEditorTitle;
  return std::string(kEditorTitle) + "  Label " + std::to_string(label);
}

// x and y count from the label's own top left corner, unlike those of LabelAtPoint, which count
// from the corner of the label area.
PointerShape PointerOver(const EditorState& editor, int label, double x, double y) {
  if (!NamesLabel(editor, label)) return PointerShape::kDefault;
  const PanelLabel& look = editor.labels[static_cast<size_t>(label)].look;
  // The bottom band wins in the corner.
  if (look.height - y <= kGrabBand) return PointerShape::kVerticalResize;
  if (look.width - x <= kGrabBand) return PointerShape::kHorizontalResize;
  return PointerShape::kDefault;
}

void PressLabel(Context& ctx, EditorPrompts& prompts, int label, double x, double y, bool rightButton) {
  EditorState& editor = ctx.editor;
  if (!NamesLabel(editor, label)) return;
  // Pressing the same label twice makes both numbers equal, and SwapLastTwo then has nothing to
  // swap.
  editor.PreviousClicked = editor.LastClicked;
  editor.LastClicked = label;
  // The right button opens the options and returns before a drag is started or the border is set.
  if (rightButton) {
    prompts.OpenLabelOptions(label);
    return;
  }
  // The same test that chooses the pointer's shape chooses the drag, so what the pointer shows is
  // what the press does.
  switch (PointerOver(editor, label, x, y)) {
    case PointerShape::kVerticalResize: editor.drag = DragMode::kSizingVertically; break;
    case PointerShape::kHorizontalResize: editor.drag = DragMode::kSizingHorizontally; break;
    case PointerShape::kDefault: editor.drag = DragMode::kMoving; break;
  }
  editor.grabX = x;
  editor.grabY = y;
  editor.labels[static_cast<size_t>(label)].border = true;
}

void DragOverLabel(Context& ctx, int label, double x, double y) {
  EditorState& editor = ctx.editor;
  if (!NamesLabel(editor, label)) return;
  PanelLabel& look = Look(ctx, label);
  switch (editor.drag) {
    case DragMode::kNone: break;
    case DragMode::kMoving:
      // The grab point stays, so the grabbed spot stays under the mouse.
      look.top -= editor.grabY - y;
      // Grabbed at x 5 with the mouse now at x 8, the label moves right by 3. The mouse is then at
      // 5 again in the label's own coordinates, so the grab point needs no update.
      look.left -= editor.grabX - x;
      break;
    case DragMode::kSizingVertically:
      // Here the label's corner stays put, so the grab point has to follow the mouse: grabbed at
      // 38 and dragged to 41, a height of 40 becomes 43 and grabY 41. Otherwise the next event at
      // 41 would add the 3 again. A grab value of 0 counts as no grab, and a step that would make
      // the height negative changes nothing.
      if (editor.grabY != 0 && look.height + (y - editor.grabY) >= 0) {
        look.height += y - editor.grabY;
        editor.grabY = y;
      }
      break;
    case DragMode::kSizingHorizontally:
      if (editor.grabX != 0 && look.width + (x - editor.grabX) >= 0) {
        look.width += x - editor.grabX;
        editor.grabX = x;
      }
      break;
  }
}

// Ends the drag and clears the grab point, which the sizing modes read as no grab. PreviousClicked
// is left alone, so the pair set by PressLabel survives.
void ReleaseLabel(Context& ctx, int label) {
  EditorState& editor = ctx.editor;
  if (!NamesLabel(editor, label)) return;
  editor.LastClicked = label;
  editor.drag = DragMode::kNone;
  editor.labels[static_cast<size_t>(label)].border = false;
  editor.grabX = 0;
  editor.grabY = 0;
}

void HotKey(Context& ctx, int keyCode, int modifiers) {
  EditorState& editor = ctx.editor;
  // Handled before the check on LastClicked because highlighting concerns all labels and works
  // with none chosen.
  if (keyCode == kKeyB) {
    ToggleHighlight(ctx);
    return;
  }
  if (!NamesLabel(editor, editor.LastClicked)) return;
  PanelLabel& look = Look(ctx, editor.LastClicked);
  // Null when PreviousClicked names no label; the keys that copy from it then do nothing.
  const PanelLabel* previous =
      NamesLabel(editor, editor.PreviousClicked) ? &Look(ctx, editor.PreviousClicked) : nullptr;
  const bool anyModifier = modifiers != 0;
  const bool ctrlAlone = modifiers == kCtrl;
  switch (keyCode) {
    case kKeyLeft: look.left -= 1; break;
    case kKeyUp: look.top -= 1; break;
    case kKeyRight: look.left += 1; break;
    case kKeyDown: look.top += 1; break;
    case kKeyH:
      // Alone, H centres the label: a width of 100 in an area of 600 gives left 250. With any
      // modifier it takes the left edge of the previous label.
      if (!anyModifier) {
        look.left = (AreaWidth(editor) - look.width) / 2;
      } else if (previous) {
        look.left = previous->left;
      }
      break;
    case kKeyV:
      // Unlike H, only Ctrl by itself copies from the previous label; V with any other modifiers
      // still centres.
      if (!ctrlAlone) {
        look.top = (AreaHeight(editor) - look.height) / 2;
      } else if (previous) {
        look.top = previous->top;
      }
      break;
    case kKeyPadPlus:
      if (!anyModifier) {
        Resize(look, look.width + 1, look.height + 1);
      } else if (previous) {
        // Plus with a modifier takes over only the previous label's width, and minus with Ctrl
        // alone only its height; equals with Ctrl alone takes both.
        Resize(look, previous->width, look.height);
      }
      break;
    case kKeyPadMinus:
      if (!ctrlAlone) {
        Resize(look, look.width - 1, look.height - 1);
      } else if (previous) {
        Resize(look, look.width, previous->height);
      }
      break;
    case kKeyEquals:
      if (ctrlAlone && previous) Resize(look, previous->width, previous->height);
      break;
    default: break;
  }
}

void AddLabel(Context& ctx, EditorPrompts& prompts) {
  EditorState& editor = ctx.editor;
  const int added = LabelCount(editor);
  EditorLabel label;
  // The look comes from label 0 but the size from the last label, so the new one matches its
  // nearest neighbour in number.
  label.look = AppearanceOf(Look(ctx, 0));
  label.look.width = Look(ctx, added - 1).width;
  label.look.height = Look(ctx, added - 1).height;
  // Halves of the outer window, not of the label area.
  label.look.left = editor.outerWidth / 2;
  label.look.top = editor.outerHeight / 2;
  label.look.visible = true;
  editor.labels.push_back(std::move(label));
  // The default record keeps both lists the same length; the new label's number is valid in
  // either.
  ctx.layout.labels.emplace_back();
  // Must be set before the dialog opens, because ApplyLabelOptions writes to LastClicked.
  editor.LastClicked = added;
  RaiseToFront(editor, added);
  prompts.OpenLabelOptions(added);
}

void AddAfterLastClicked(Context& ctx, EditorPrompts& prompts) {
  EditorState& editor = ctx.editor;
  const int k = editor.LastClicked;
  // Behind the last label there is nothing to copy or shift, so this becomes a plain append.
  if (k == LabelCount(editor) - 1) return AddLabel(ctx, prompts);
  if (!NamesLabel(editor, k)) return;
  const auto at = static_cast<size_t>(k) + 1;
  // The new label starts as a copy of the one that followed k. With k at 2, old label 3 moves to 4
  // and its copy becomes 3, placed in the top left corner. The index is valid because k is not the
  // last label.
  EditorLabel inserted = editor.labels[at];
  inserted.border = false;
  inserted.look.left = 0;
  inserted.look.top = 0;
  inserted.look.visible = true;
  editor.labels.insert(editor.labels.begin() + static_cast<std::ptrdiff_t>(at), std::move(inserted));
  // Only the look is copied; the record starts with default behaviour and treatment.
  ctx.layout.labels.insert(ctx.layout.labels.begin() + static_cast<std::ptrdiff_t>(at), LayoutLabel{});
  StackInNumberOrder(editor);
  editor.PreviousClicked = k;
  editor.LastClicked = k + 1;
  prompts.OpenLabelOptions(k + 1);
}

void DeleteLastClicked(Context& ctx, EditorPrompts& prompts) {
  EditorState& editor = ctx.editor;
  const int count = LabelCount(editor);
  // Label 0 is the model for new labels and for the common font, so the last remaining label
  // cannot be deleted.
  if (count == 1) {
    prompts.Tell("You must have at least one label silly!", "Doh!");
    return;
  }
  const int k = editor.LastClicked;
  if (!NamesLabel(editor, k)) return;
  // The number is written with the blank a non-negative number's sign takes.
  if (!prompts.AskYesNo("Are You sure you want to delete Label # " + std::to_string(k) + "?",
                        "Confirm Deletion")) {
    return;
  }
  const auto at = static_cast<std::ptrdiff_t>(k);
  editor.labels.erase(editor.labels.begin() + at);
  ctx.layout.labels.erase(ctx.layout.labels.begin() + at);
  // Removing the highest number shifts no other, so taking it out of the stacking is enough and
  // labels raised earlier stay raised.
  if (k == count - 1) {
    std::erase(editor.stacking, k);
    return;
  }
  StackInNumberOrder(editor);
  editor.PreviousClicked = k;
  editor.LastClicked = k + 1;
}

void SwapLastTwo(Context& ctx) {
  EditorState& editor = ctx.editor;
  const int a = editor.PreviousClicked;
  const int b = editor.LastClicked;
  if (a == b || !NamesLabel(editor, a) || !NamesLabel(editor, b)) return;
  // The contents change places, not the numbers, so LastClicked and PreviousClicked stay as they
  // are. The records are swapped too, as behaviour and treatment are kept only there and must
  // travel with their label.
  std::swap(editor.labels[static_cast<size_t>(a)], editor.labels[static_cast<size_t>(b)]);
  std::swap(ctx.layout.labels[static_cast<size_t>(a)], ctx.layout.labels[static_cast<size_t>(b)]);
  StackInNumberOrder(editor);
}

void EditThisLabel(Context& ctx, EditorPrompts& prompts) {
  if (NamesLabel(ctx.editor, ctx.editor.LastClicked)) prompts.OpenLabelOptions(ctx.editor.LastClicked);
}

void EditLabelNumber(Context& ctx, EditorPrompts& prompts) {
  EditorState& editor = ctx.editor;
  const std::optional<std::string> answer =
      prompts.AskText("Enter the number of the label you wish to edit", "Which Label?", "0");
  if (!answer) return;
  const std::optional<double> number = WholeNumber(*answer);
  if (!number) return;
  // Halves go to the even number in the default rounding mode: "2.5" gives label 2 and "3.5" label
  // 4. The range is checked while the value is still a double, because converting one too large
  // for an int is undefined.
  const double rounded = std::nearbyint(*number);
  if (rounded < 0 || rounded > LabelCount(editor) - 1) return;
  const int label = static_cast<int>(rounded);
  // PreviousClicked stays, so the keys that copy from the previous label keep their model.
  editor.LastClicked = label;
  RaiseToFront(editor, label);
  editor.labels[static_cast<size_t>(label)].border = true;
  prompts.OpenLabelOptions(label);
}

void RefreshLabels(Context& ctx) {
  const LayoutSettings& settings = ctx.layout.settings;
  for (EditorLabel& label : ctx.editor.labels) {
    // An empty font name in the settings means the labels keep the font they have; the background
    // colour is taken over in every case.
    if (!settings.TFontName.empty()) label.look.fontName = settings.TFontName;
    label.look.backColor = settings.BgColor;
  }
}

void ToggleHighlight(Context& ctx) {
  EditorState& editor = ctx.editor;
  std::string& color = ctx.layout.settings.BgColor;
  // The colour itself is the state: if it is not the highlight colour, it is remembered and
  // replaced, otherwise the remembered one is put back.
  const bool switchOn = color != kHighlightColor;
  for (EditorLabel& label : editor.labels) label.border = switchOn;
  if (switchOn) {
    editor.rememberedColor = color;
    color = kHighlightColor;
  } else {
    color = editor.rememberedColor;
  }
  editor.highlight = switchOn;
  // The labels carry their own copy of the background colour, so the change has to be passed on to
  // them.
  RefreshLabels(ctx);
}

void LargerFont(Context& ctx) {
  for (EditorLabel& label : ctx.editor.labels) label.look.fontSize += 1;
}

void SmallerFont(Context& ctx) {
  // Label 0 decides for all of them: at size 3 every label shrinks by 1, at size 2 or less none
  // does.
  if (Look(ctx, 0).fontSize <= 2) return;
  for (EditorLabel& label : ctx.editor.labels) label.look.fontSize -= 1;
}

void GetSizes(Context& ctx) {
  EditorState& editor = ctx.editor;
  const double width = AreaWidth(editor);
  const double height = AreaHeight(editor);
  // Rebuilt from scratch so that entry i belongs to label i even after labels were added or
  // deleted. A left edge of 150 in an area 600 wide is stored as 0.25, which SetSizes turns into
  // 300 when the area is 1200 wide.
  editor.fractions.clear();
  for (const EditorLabel& label : editor.labels) {
    const PanelLabel& look = label.look;
    editor.fractions.push_back(
        {look.left / width, look.top / height, look.width / width, look.height / height});
  }
  editor.fontRatio = LabelZeroRatio(ctx);
}

void SetSizes(Context& ctx) {
  EditorState& editor = ctx.editor;
  const double width = AreaWidth(editor);
  const double height = AreaHeight(editor);
  // Labels added since the last GetSizes have no stored fractions and keep their place and size.
  const size_t count = std::min(editor.labels.size(), editor.fractions.size());
  for (size_t i = 0; i < count; ++i) {
    const LabelFractions& f = editor.fractions[i];
    PanelLabel& look = editor.labels[i].look;
    look.left = f.X * width;
    look.top = f.Y * height;
    look.width = f.Wid * width;
    look.height = f.Hei * height;
  }
  // Written as a negation so that a ratio that is not a number is turned away along with zero and
  // negative ones.
  if (!ctx.measurer || !(editor.fontRatio > 0)) return;
  const float size =
      ScaleFontSize(*ctx.measurer, Look(ctx, 0).fontName, editor.fontRatio, kEditorDrawingHeight);
  // All labels get the one size worked out for label 0's font, even if their own sizes differed
  // before.
  for (EditorLabel& label : editor.labels) label.look.fontSize = size;
}

void MaximizeMinimize(Context& ctx, const WindowSwitch& switchWindow) {
  // The fractions have to be taken while the window still has its old size; SetSizes then reads
  // the new area after the switch. In any other order the labels would not scale with the window.
  GetSizes(ctx);
  if (switchWindow) switchWindow();
  SetSizes(ctx);
}

void LoadEditorLayout(Context& ctx, std::string_view name) {
  LoadLayout(ctx, name, LoadTarget::kEditor);
  EditorState& editor = ctx.editor;
  LayoutSettings& settings = ctx.layout.settings;
  // Taken as a copy, since the label it comes from is cleared below.
  PanelLabel model = AppearanceOf(Look(ctx, 0));
  if (!settings.TFontName.empty()) model.fontName = settings.TFontName;
  if (ctx.measurer) {
    // The file holds the font size as a relative measure. From here on the settings hold the point
    // size for the editor, and SaveLayout converts back to the relative measure when it writes.
    // Without a measurer the labels keep label 0's old size.
    const float size = ScaleFontSize(*ctx.measurer, model.fontName, ParseLayoutNumber(settings.FontSize),
                                     kEditorDrawingHeight);
    model.fontSize = size;
    settings.FontSize = FormatLayoutNumber(size);
  }
  model.backColor = settings.BgColor;
  // Remembered before the list is cleared, so that loading by itself does not show label 0 if it
  // was hidden.
  const bool zeroShown = Look(ctx, 0).visible;
  const double width = AreaWidth(editor);
  const double height = AreaHeight(editor);
  editor.labels.clear();
  // One label per record in the same order, which is what ties the two lists together by number.
  // The layout has to hold at least one record, as label 0 is used right after the loop.
  for (const LayoutLabel& record : ctx.layout.labels) {
    EditorLabel label;
    label.look = model;
    label.look.color = record.Color;
    label.look.alignment = record.Alignment;
    label.look.left = record.X * width;
    label.look.top = record.Y * height;
    label.look.width = record.Wid * width;
    label.look.height = record.Hei * height;
    // The text shown is the record's InputCode, not its Caption; saving writes the text back to
    // both.
    label.look.text = record.InputCode;
    label.look.visible = true;
    editor.labels.push_back(std::move(label));
  }
  // Label 0 is shown by the command that loads.
  editor.labels.front().look.visible = zeroShown;
  StackInNumberOrder(editor);
  editor.drag = DragMode::kNone;
  editor.grabX = 0;
  editor.grabY = 0;
  editor.highlight = false;
}

bool SaveLayout(Context& ctx, EditorPrompts& prompts, const std::filesystem::path& path) {
  EditorState& editor = ctx.editor;
  const double width = AreaWidth(editor);
  const double height = AreaHeight(editor);
  // TreatCode and Behavior live only in the records; the rest comes from the labels.
  ctx.layout.labels.resize(editor.labels.size());
  for (size_t i = 0; i < editor.labels.size(); ++i) {
    const PanelLabel& look = editor.labels[i].look;
    LayoutLabel& record = ctx.layout.labels[i];
    record.Caption = look.text;
    record.InputCode = look.text;
    record.Color = look.color;
    record.Alignment = look.alignment;
    // The reverse of loading: a left edge of 150 in an area 600 wide is stored as 0.25, so the
    // layout does not depend on the window's size.
    record.X = static_cast<float>(look.left / width);
    record.Y = static_cast<float>(look.top / height);
    record.Wid = static_cast<float>(look.width / width);
    record.Hei = static_cast<float>(look.height / height);
  }
  // The file holds the font as its relative measure; the settings keep the point size.
  LayoutSettings written = ctx.layout.settings;
  written.FontSize = FormatLayoutNumber(LabelZeroRatio(ctx));
  if (WriteLayoutFile(path, written, ctx.layout.labels)) return true;
  // Read straight after the failed write, because later calls may change errno. The records in
  // memory have already been brought up to date by then.
  const std::string why = std::strerror(errno);
  ReportError(ctx, "cannot write the layout " + path.string() + " (" + why + "); it is not saved");
  prompts.Tell("The layout could not be saved to " + path.string() + " (" + why +
                   ").\r\nThe file keeps what it held before.",
               "Cabrivo");
  return false;
}

void NewLayoutFile(Context& ctx, EditorPrompts& prompts, const std::filesystem::path& chosen) {
  if (chosen.empty() || chosen.filename().empty()) return;
  std::filesystem::path target = chosen;
  // The ending is added, not exchanged: "game.txt" becomes "game.txt.LOF", while "game.lof" stays
  // as it is.
  if (!EndsWithNoCase(target.filename().string(), ".lof")) target += ".LOF";
  Look(ctx, 0).visible = true;
  // Tests the name with its ending added, so the question is about the file that will really be
  // written.
  if (std::filesystem::exists(target) &&
      !prompts.AskYesNo("This File Already Exists are you sure you wish to overwrite?",
                        "ConFirm Overwrite")) {
    return;
  }
  SaveLayout(ctx, prompts, target);
}

void OpenLayoutFile(Context& ctx, const std::filesystem::path& chosen) {
  if (chosen.empty() || chosen.filename().empty()) return;
  ctx.editor.rememberedColor.clear();
  const std::string name = chosen.filename().string();
  Look(ctx, 0).visible = true;
  // Whatever folder the file was chosen in, the layout of that name comes
  // from the program's layouts; without one the editor keeps what it has.
  if (!IsFile(LayoutFilePath(ctx, name))) return;
  LoadEditorLayout(ctx, name);
  // Takes the fractions of the labels just loaded, so that a later SetSizes does not apply those
  // of the earlier layout.
  GetSizes(ctx);
}

void SaveLayoutFile(Context& ctx, EditorPrompts& prompts, const std::filesystem::path& chosen,
                    const WindowSwitch& switchWindow) {
  if (chosen.empty() || chosen.filename().empty()) return;
  // The window goes back to its normal size first, so the labels are saved as they stand there.
  if (ctx.editor.maximized) MaximizeMinimize(ctx, switchWindow);
  // Has to come before the save, or the highlight colour would be written to the file as the
  // layout's background.
  if (ctx.editor.highlight) SwitchHighlightOff(ctx);
  SaveLayout(ctx, prompts, chosen);
}

void FirstRunCheck(Context& ctx, EditorPrompts& prompts) {
  OpenOptions(ctx);
  // FirstRun is only meaningful after OpenOptions; on later runs nothing is shown.
  if (!ctx.options.FirstRun) return;
  prompts.Tell(
      "This Appears to be the first time you've ran Cabrivo.\r\n"
      "I am going to send you to the options menu so you can set things up.\r\n"
      "Most options aren't important right now, but be sure to setup your mame path, mame exe, and ctrlr "
      "name!",
      "Configure Cabrivo First!");
  prompts.OpenViewerOptions();
}

std::filesystem::path EditorBackground(const Context& ctx) {
  const std::string& image = ctx.layout.settings.BgImage;
  // An empty path stands for no background picture. It is returned when the layout names none or
  // when the name is not a plain one; otherwise the picture is looked up under layouts/images in
  // the program folder.
  if (image.empty() || !IsPlainName(image)) return {};
  return ResolveNoCase(ctx.programFolder, "layouts/images/" + image);
}

}  // namespace cabrivo
