/*
 * Looks up and fills the panel's labels by number and passes the model to the viewer window if the
 * context has one.
 */
#include "common/panel.h"

#include "common/context.h"
#include "common/files.h"

namespace cabrivo {

PanelLabel* PanelLabelAt(Panel& panel, int label) {
  if (label < 0 || static_cast<size_t>(label) >= panel.labels.size()) return nullptr;
  return &panel.labels[static_cast<size_t>(label)];
}

std::string LabelText(const Panel& panel, int label) {
  if (label < 0 || static_cast<size_t>(label) >= panel.labels.size()) return "";
  return panel.labels[static_cast<size_t>(label)].text;
}

void SetLabelText(Panel& panel, int label, std::string_view bytes) {
  if (PanelLabel* entry = PanelLabelAt(panel, label)) entry->text = DecodeForDisplay(bytes);
}

void MatchPanelToLayout(Context& ctx) {
  // Resizing keeps the entries both sizes share, captions included; added ones start as a default
  // PanelLabel, not visible.
  if (ctx.panel.labels.size() != ctx.layout.labels.size()) ctx.panel.labels.resize(ctx.layout.labels.size());
}

void ShowPanel(Context& ctx) {
  if (ctx.viewer) ctx.viewer->ShowPanel(ctx.panel);
}

}  // namespace cabrivo
