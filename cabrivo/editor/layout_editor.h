#pragma once
// The layout editor's editing rules on its label model: numbering, adding,
// deleting, swapping, the mouse, the hot keys, highlight mode, the fonts and
// the geometry fractions. The window only maps its events onto these calls
// and draws ctx.editor; questions go through EditorPrompts so every rule runs
// without a display.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/editor_records.h"

namespace cabrivo {

struct Context;

inline constexpr char kEditorTitle[] = "Cabrivo Layout Editor";
// The band along a label's bottom and right edge that grabs for sizing.
inline constexpr double kGrabBand = 40;
// The background colour that marks highlight mode (magenta).
inline constexpr char kHighlightColor[] = "16711935";

// The questions and dialogs the editing commands open.
class EditorPrompts {
 public:
  virtual ~EditorPrompts() = default;
  virtual void Tell(const std::string& text, const std::string& title) = 0;
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  // Empty when cancelled.
  virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                             const std::string& defaultAnswer) = 0;
  virtual void OpenLabelOptions(int label) = 0;
  virtual void OpenViewerOptions() = 0;
};

// Switches the window between normal and maximised and stores its new outer
// size in ctx.editor.
using WindowSwitch = std::function<void()>;

// The label area: W x H'.
double AreaWidth(const EditorState& editor);
double AreaHeight(const EditorState& editor);

EditorLabel* EditorLabelAt(EditorState& editor, int label);
int LabelCount(const EditorState& editor);
// Raises every label in number order, so higher numbers lie on top.
void StackInNumberOrder(EditorState& editor);

// The front-most shown label under a point of the label area (twips); -1 for none.
int LabelAtPoint(const EditorState& editor, double x, double y);

// Mouse: (x, y) in twips from the label's top-left corner.
std::string TitleOver(int label);  // label < 0: the plain title
PointerShape PointerOver(const EditorState& editor, int label, double x, double y);
void PressLabel(Context& ctx, EditorPrompts& prompts, int label, double x, double y, bool rightButton);
void DragOverLabel(Context& ctx, int label, double x, double y);
void ReleaseLabel(Context& ctx, int label);

// Modifier bits of the hot keys.
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
// Virtual-key codes of the hot keys.
enum HotKeyCode : int {
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyB = 66,
  kKeyH = 72,
  kKeyV = 86,
  kKeyPadPlus = 107,
  kKeyPadMinus = 109,
  kKeyEquals = 187,
};
void HotKey(Context& ctx, int keyCode, int modifiers);

// Label menu.
void AddLabel(Context& ctx, EditorPrompts& prompts);
void AddAfterLastClicked(Context& ctx, EditorPrompts& prompts);
void DeleteLastClicked(Context& ctx, EditorPrompts& prompts);
void SwapLastTwo(Context& ctx);
void EditThisLabel(Context& ctx, EditorPrompts& prompts);
void EditLabelNumber(Context& ctx, EditorPrompts& prompts);

// Applies the layout's font face and label background colour to every label.
void RefreshLabels(Context& ctx);
void ToggleHighlight(Context& ctx);
void LargerFont(Context& ctx);
void SmallerFont(Context& ctx);

void GetSizes(Context& ctx);
void SetSizes(Context& ctx);
void MaximizeMinimize(Context& ctx, const WindowSwitch& switchWindow);

// Reads a layout of the "layouts" folder and places its labels by the
// rectangle rule (the editor side of LoadLayout).
void LoadEditorLayout(Context& ctx, std::string_view name);
// Rebuilds the label records from the labels and writes the file. A failed
// save keeps the previous file and is told in the editor and on stderr.
bool SaveLayout(Context& ctx, EditorPrompts& prompts, const std::filesystem::path& path);

// File menu, given the path the file dialog returned (empty: cancelled).
void NewLayoutFile(Context& ctx, EditorPrompts& prompts, const std::filesystem::path& chosen);
void OpenLayoutFile(Context& ctx, const std::filesystem::path& chosen);
void SaveLayoutFile(Context& ctx, EditorPrompts& prompts, const std::filesystem::path& chosen,
                    const WindowSwitch& switchWindow);

// The background picture in the program's layouts/images; empty for none.
std::filesystem::path EditorBackground(const Context& ctx);

// 500 ms after the window opens: sends an unconfigured installation to the viewer options.
void FirstRunCheck(Context& ctx, EditorPrompts& prompts);

}  // namespace cabrivo
