#pragma once
// The label options dialog's rules: what it shows for a label when it opens,
// what its two colour buttons and "&Ok" write. The window only gathers the
// fields; everything it decides happens here, so it is tested without a display.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/layout_records.h"

namespace cabrivo {

struct Context;

inline constexpr char kMergedPrefix[] = "*MERGED";

struct LabelOptionsFields {
  std::vector<std::string> keys;  // the key list, untrimmed, in file order
  int key = -1;                   // the selected entry; -1 for none
  std::string pickerColor;        // the colour picker's current colour number
  LabelBehavior behavior = LabelBehavior::kText;
  bool merged = false;  // "Enable" of the merged-label frame
  std::string start = "0";
  std::string stop = "0";
  LabelAlignment alignment = LabelAlignment::kLeft;
  ControlTreatment treatCode = ControlTreatment::kRegular;  // not shown; carried through
};

// "Label #12 Options".
std::string LabelOptionsTitle(int label);

// "*MERGED%<start>%<stop>", both trimmed.
std::string MergedKey(const std::string& start, const std::string& stop);

// The fields for label `label` as the dialog opens on it.
LabelOptionsFields ReadLabelOptions(Context& ctx, int label);

// After the colour dialog of "&Font Color" (nothing picked: cancelled): the
// label that is LastClicked now takes the picker's colour.
void PickFontColor(Context& ctx, LabelOptionsFields& fields, const std::optional<std::string>& picked);

// After the colour dialog of "Set All This Color": every label takes it.
void PickColorForAll(Context& ctx, LabelOptionsFields& fields, const std::optional<std::string>& picked);

// "&Ok": writes the fields to the label that is LastClicked now.
void ApplyLabelOptions(Context& ctx, LabelOptionsFields& fields);

}  // namespace cabrivo
