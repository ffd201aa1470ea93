/*
 * Carries a label's settings between the options dialog and the two places that hold them: the
 * editor's label for its look and the layout record for behaviour and treatment. ReadLabelOptions
 * fills the fields for the label it is given, while the writing functions go to whatever
 * LastClicked names at that moment. Colours are written as soon as a colour button is used; the
 * other fields wait for ApplyLabelOptions.
 */
#include "editor/label_options.h"

#include <algorithm>

#include "common/context.h"
#include "common/text.h"
#include "editor/layout_editor.h"
#include "gamedata/options.h"

namespace cabrivo {

namespace {

// The record of a label; null when there is none.
LayoutLabel* RecordOf(Context& ctx, int label) {
  if (label < 0 || static_cast<size_t>(label) >= ctx.layout.labels.size()) return nullptr;
  return &ctx.layout.labels[static_cast<size_t>(label)];
}

}  // namespace

std::string LabelOptionsTitle(int label) { return "Label #" + std::to_string(label) + " Options"; }

std::string MergedKey(const std::string& start, const std::string& stop) {
  return std::string(kMergedPrefix) + "%" + Trim(start) + "%" + Trim(stop);
}

LabelOptionsFields ReadLabelOptions(Context& ctx, int label) {
  LabelOptionsFields fields;
  // Read before the label is looked up, so a number without a label still gets the key list, with
  // the other fields at their defaults.
  fields.keys = ReadKeycodeConstants(ctx);
  const EditorLabel* editorLabel = EditorLabelAt(ctx.editor, label);
  if (!editorLabel) return fields;
  const PanelLabel& look = editorLabel->look;
  if (StartsWith(look.text, kMergedPrefix)) {
    fields.merged = true;
    // "*MERGED%3%7" gives "*MERGED", "3" and "7". A missing part becomes empty, not the default
    // "0".
    const std::vector<std::string> parts = Split(look.text, '%');
    fields.start = parts.size() > 1 ? Trim(parts[1]) : "";
    fields.stop = parts.size() > 2 ? Trim(parts[2]) : "";
  } else {
    // The match is exact and untrimmed; a text that is not in the list leaves key at -1.
    const auto found = std::find(fields.keys.begin(), fields.keys.end(), look.text);
    if (found != fields.keys.end()) fields.key = static_cast<int>(found - fields.keys.begin());
  }
  fields.pickerColor = look.color;
  fields.alignment = look.alignment;
  if (const LayoutLabel* record = RecordOf(ctx, label)) {
    fields.behavior = record->Behavior;
    fields.treatCode = record->TreatCode;
  }
  return fields;
}

void PickFontColor(Context& ctx, LabelOptionsFields& fields, const std::optional<std::string>& picked) {
  if (picked) fields.pickerColor = *picked;
  // After a cancel the picker still holds its earlier colour, normally this label's own.
  if (EditorLabel* label = EditorLabelAt(ctx.editor, ctx.editor.LastClicked))
    label->look.color = fields.pickerColor;
}

void PickColorForAll(Context& ctx, LabelOptionsFields& fields, const std::optional<std::string>& picked) {
  if (picked) fields.pickerColor = *picked;
  for (EditorLabel& label : ctx.editor.labels) label.look.color = fields.pickerColor;
}

void ApplyLabelOptions(Context& ctx, LabelOptionsFields& fields) {
  if (fields.key < 0 && !fields.keys.empty()) fields.key = 0;
  EditorState& editor = ctx.editor;
  // The label pressed last while the dialog was open takes the fields.
  EditorLabel* label = EditorLabelAt(editor, editor.LastClicked);
  LayoutLabel* record = RecordOf(ctx, editor.LastClicked);
  // Both halves must exist before anything is written, so look and record cannot end up half
  // updated.
  if (!label || !record) return;
  if (fields.merged) {
    label->look.text = MergedKey(fields.start, fields.stop);
  } else {
    // With an empty key list key stays -1, and the label's text becomes empty.
    const bool listed = fields.key >= 0 && static_cast<size_t>(fields.key) < fields.keys.size();
    label->look.text = listed ? fields.keys[static_cast<size_t>(fields.key)] : "";
  }
  label->look.color = fields.pickerColor;
  label->look.alignment = fields.alignment;
  record->TreatCode = fields.treatCode;
  record->Behavior = fields.behavior;
  label->border = false;
  // Undoes the raising that AddLabel and EditLabelNumber do before they open the dialog.
  StackInNumberOrder(editor);
}

}  // namespace cabrivo
