#include "lights/light_editor.h"

#include <algorithm>
#include <system_error>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "lights/light_files.h"

namespace cabrivo {

namespace {

// The row value of a lamp 1..N; null for any other number.
std::string* ValueOf(Context& ctx, int lamp) {
  std::vector<std::string>& values = ctx.lightEditor.values;
  if (lamp < 1 || static_cast<size_t>(lamp) > values.size()) return nullptr;
  return &values[static_cast<size_t>(lamp) - 1];
}

}  // namespace

fs::path LightFilesFolder(const Context& ctx) { return ResolveNoCase(ctx.programFolder, "lights"); }

std::string LampName(int lamp) { return "Light " + std::to_string(lamp) + ":"; }

bool NewLightFile(Context& ctx, const YesNoQuestion& ask, const fs::path& chosen) {
  if (chosen.empty() || chosen.filename().empty()) return true;
  fs::path target = chosen;
  if (!EndsWithNoCase(target.filename().string(), ".clf")) target += ".CLF";
  // No light file name at all, so even a "null.clf" in the folder cannot bind a lamp.
  LoadLights(ctx, "", LoadTarget::kEditor);
  std::error_code error;
  if (fs::exists(target, error) &&
      !ask("This File Already Exists are you sure you wish to overwrite?", "ConFirm Overwrite")) {
    return true;
  }
  return SaveLightFile(ctx, target, ctx.lightEditor.values);
}

void OpenLightFile(Context& ctx, const fs::path& chosen) {
  if (chosen.empty() || chosen.filename().empty()) return;
  LoadLights(ctx, chosen.filename().string(), LoadTarget::kEditor);
}

bool SaveLightEditorFile(Context& ctx, const fs::path& chosen) {
  if (chosen.empty() || chosen.filename().empty()) return true;
  return SaveLightFile(ctx, chosen, ctx.lightEditor.values);
}

void ClickLampName(Context& ctx, int lamp) {
  std::string* value = ValueOf(ctx, lamp);
  if (!value) return;
  ctx.lightEditor.selectedLamp = lamp;
  // Label 0 shows from the moment a layout is made or opened in the editor.
  const EditorState& editor = ctx.editor;
  if (!editor.labels.front().look.visible) return;
  if (editor.LastClicked < 0 || static_cast<size_t>(editor.LastClicked) >= editor.labels.size()) return;
  *value = editor.labels[static_cast<size_t>(editor.LastClicked)].look.text;
}

void CloseLightEditor(Context& ctx) { ctx.lightEditor = LightEditorState{}; }

std::string LightOptionsTitle(int lamp) { return "Light #" + std::to_string(lamp) + " Options"; }

LightOptionsFields ReadLightOptions(Context& ctx, int lamp, std::vector<std::string> keys) {
  LightOptionsFields fields;
  fields.lamp = lamp;
  fields.keys = std::move(keys);
  ctx.lightEditor.selectedLamp = lamp;
  if (const std::string* value = ValueOf(ctx, lamp)) {
    const auto found = std::find(fields.keys.begin(), fields.keys.end(), *value);
    if (found != fields.keys.end()) fields.key = static_cast<int>(found - fields.keys.begin());
  }
  return fields;
}

void ApplyLightOptions(Context& ctx, LightOptionsFields& fields) {
  if (fields.keys.empty()) return;
  if (fields.key < 0 || static_cast<size_t>(fields.key) >= fields.keys.size()) fields.key = 0;
  if (std::string* value = ValueOf(ctx, fields.lamp)) *value = fields.keys[static_cast<size_t>(fields.key)];
}

}  // namespace cabrivo
