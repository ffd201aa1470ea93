// The label options dialog's rules: what it shows when it opens, what its
// colour buttons and "&Ok" write, and that File, Save writes exactly that.
#include "editor/label_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/context.h"
#include "editor/layout_editor.h"
#include "support/recording_prompts.h"
#include "support/test_support.h"
#include "viewer/layout_file.h"

namespace cabrivo {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// The key list keeps its entries as written, blanks included; blank lines are left out.
constexpr char kKeyList[] = "KEYCODE_A\r\n  \r\nKEYCODE_LCONTROL \r\nJOYCODE_1_BUTTON1\r\n\r\nKEYCODE_1\r\n";

class LabelOptions : public ::testing::Test {
 protected:
  LabelOptions() {
    ctx.programFolder = folder.path();
    folder.Write("data files/keycode constants.txt", kKeyList);
    ctx.editor.labels.clear();
    ctx.layout.labels.clear();
    // Label 0 bound to a listed key, 1 to a merged key, 2 to a key the list lacks.
    for (const char* key : {"JOYCODE_1_BUTTON1", "*MERGED% 3 %5 ", "P1_NOTLISTED"}) {
      EditorLabel label = StartLabel();
      label.look.text = key;
      label.look.color = "255";
      label.look.alignment = LabelAlignment::kRight;
      label.look.visible = true;
      label.look.width = 600;
      label.look.height = 300;
      ctx.editor.labels.push_back(label);
      LayoutLabel record;
      record.TreatCode = ControlTreatment::kLightgun;
      record.Behavior = LabelBehavior::kIntelligent;
      ctx.layout.labels.push_back(record);
    }
    StackInNumberOrder(ctx.editor);
  }

  // The saved file's value of a label's key.
  std::string Saved(int label, const char* key) {
    return GetEntry(ctx, file, "CLabel" + std::to_string(label), key);
  }
  void Save() {
    test::RecordingPrompts prompts;
    SaveLayoutFile(ctx, prompts, file, {});
  }

  test::TempFolder folder;
  Context ctx;
  fs::path file = folder.path() / "saved.lof";
};

TEST_F(LabelOptions, OpeningShowsTheLabelAsItIs) {
  EXPECT_EQ(LabelOptionsTitle(12), "Label #12 Options");

  const LabelOptionsFields listed = ReadLabelOptions(ctx, 0);
  EXPECT_THAT(listed.keys, ElementsAre("KEYCODE_A", "KEYCODE_LCONTROL ", "JOYCODE_1_BUTTON1", "KEYCODE_1"));
  EXPECT_EQ(listed.key, 2);
  EXPECT_FALSE(listed.merged);
  EXPECT_EQ(listed.pickerColor, "255");
  EXPECT_EQ(listed.alignment, LabelAlignment::kRight);
  EXPECT_EQ(listed.behavior, LabelBehavior::kIntelligent);
  EXPECT_EQ(listed.treatCode, ControlTreatment::kLightgun);

  const LabelOptionsFields merged = ReadLabelOptions(ctx, 1);
  EXPECT_TRUE(merged.merged);
  EXPECT_EQ(merged.start, "3");
  EXPECT_EQ(merged.stop, "5");
  EXPECT_EQ(merged.key, -1);

  EXPECT_EQ(ReadLabelOptions(ctx, 2).key, -1) << "a key the list lacks selects nothing";
}

// Key, colour, alignment, behaviour and a merged range edited in the dialog
// reach the file through File, Save exactly; the treat-as value is carried.
TEST_F(LabelOptions, WhatOkWritesIsWhatFileSaveWrites) {
  ctx.editor.LastClicked = 0;
  LabelOptionsFields fields = ReadLabelOptions(ctx, 0);
  fields.key = 1;
  PickFontColor(ctx, fields, std::string("65280"));
  fields.alignment = LabelAlignment::kCentred;
  fields.behavior = LabelBehavior::kImage;
  ApplyLabelOptions(ctx, fields);

  ctx.editor.LastClicked = 2;
  LabelOptionsFields range = ReadLabelOptions(ctx, 2);
  range.merged = true;
  range.start = " 7 ";
  range.stop = "9";
  ApplyLabelOptions(ctx, range);
  Save();

  EXPECT_EQ(Saved(0, "InputCode"), "KEYCODE_LCONTROL") << "the reader trims, the label keeps the blank";
  EXPECT_EQ(ctx.editor.labels[0].look.text, "KEYCODE_LCONTROL ");
  EXPECT_EQ(Saved(0, "Color"), "65280");
  EXPECT_EQ(Saved(0, "Alignment"), "2");
  EXPECT_EQ(Saved(0, "Behavior"), "1");
  EXPECT_EQ(Saved(0, "TreatCode"), "3");
  EXPECT_EQ(Saved(2, "InputCode"), "*MERGED%7%9");
  EXPECT_EQ(Saved(2, "Caption"), "*MERGED%7%9");
}

TEST_F(LabelOptions, AMergedKeyRoundTripsUnchanged) {
  ctx.editor.labels[1].look.text = "*MERGED%3%5";
  ctx.editor.LastClicked = 1;
  LabelOptionsFields fields = ReadLabelOptions(ctx, 1);
  ApplyLabelOptions(ctx, fields);
  Save();
  EXPECT_EQ(Saved(1, "InputCode"), "*MERGED%3%5");

  // Unchecking "Enable" binds the label to the first key when none is selected.
  fields = ReadLabelOptions(ctx, 1);
  fields.merged = false;
  ApplyLabelOptions(ctx, fields);
  EXPECT_EQ(ctx.editor.labels[1].look.text, "KEYCODE_A");
}

TEST_F(LabelOptions, OkActsOnTheLabelClickedLastAndRaisesAllInNumberOrder) {
  ctx.editor.LastClicked = 2;
  LabelOptionsFields fields = ReadLabelOptions(ctx, 2);
  EXPECT_EQ(fields.key, -1);
  ctx.editor.stacking = {2, 0, 1};
  ctx.editor.labels[0].border = true;
  // Label 0 was pressed while the dialog stayed open on label 2.
  ctx.editor.LastClicked = 0;
  ApplyLabelOptions(ctx, fields);
  EXPECT_EQ(ctx.editor.labels[0].look.text, "KEYCODE_A") << "no key selected: the first entry";
  EXPECT_EQ(ctx.editor.labels[2].look.text, "P1_NOTLISTED");
  EXPECT_FALSE(ctx.editor.labels[0].border);
  EXPECT_THAT(ctx.editor.stacking, ElementsAre(0, 1, 2));

  // A label number deleted meanwhile names no label: nothing is written.
  ctx.editor.LastClicked = 7;
  EXPECT_NO_FATAL_FAILURE(ApplyLabelOptions(ctx, fields));
}

TEST_F(LabelOptions, AMissingKeyListLeavesTheKeyEmptyUnlessMerged) {
  fs::remove(folder.path() / "data files/keycode constants.txt");
  LabelOptionsFields fields = ReadLabelOptions(ctx, 0);
  EXPECT_TRUE(fields.keys.empty());
  ApplyLabelOptions(ctx, fields);
  EXPECT_EQ(ctx.editor.labels[0].look.text, "");
}

TEST_F(LabelOptions, TheColourButtonsUseThePickersColourEvenAfterCancel) {
  ctx.editor.LastClicked = 0;
  LabelOptionsFields fields = ReadLabelOptions(ctx, 0);
  PickFontColor(ctx, fields, std::string("16711680"));
  EXPECT_EQ(ctx.editor.labels[0].look.color, "16711680");
  EXPECT_EQ(ctx.editor.labels[1].look.color, "255");
  // Cancel in "Set All This Color": every label takes the colour the picker held.
  PickColorForAll(ctx, fields, std::nullopt);
  std::vector<std::string> colors;
  for (const EditorLabel& label : ctx.editor.labels) colors.push_back(label.look.color);
  EXPECT_THAT(colors, Each(std::string("16711680")));
  // The font colour after a cancel goes to the label clicked last.
  ctx.editor.LastClicked = 2;
  ctx.editor.labels[2].look.color = "1";
  PickFontColor(ctx, fields, std::nullopt);
  EXPECT_EQ(ctx.editor.labels[2].look.color, "16711680");
}

}  // namespace
}  // namespace cabrivo
