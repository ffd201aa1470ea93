// The label options, layout options and light editor windows on the offscreen
// platform: their fields reach the editor's labels and files as the user set them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include "common/context.h"
#include "common/files.h"
#include "editor/layout_editor.h"
#include "editor/qt/frm_label_options.h"
#include "editor/qt/frm_layout_options.h"
#include "editor/qt/frm_lights.h"
#include "editor/qt/layout_editor_window.h"
#include "lights/light_editor.h"
#include "support/qt/message_box_watch.h"
#include "support/recording_prompts.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

// Finds a widget by type and object name, and reports the name when there is none.
template <typename T>
T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// click() runs directly connected handlers before it returns, so their effects can be checked on
// the next line. A disabled button ignores it.
void Click(QWidget* window, const char* button) { Child<QPushButton>(window, button)->click(); }

// Gives each test three labels, numbered from 0: KEYCODE_A, KEYCODE_B and a merged one.
// LastClicked selects among them by that number.
class SettingsDialogs : public ::testing::Test {
 protected:
  SettingsDialogs() {
    ctx.programFolder = program.path();
    // These three lines become the entries of the key boxes, in this order, so index 2 in the
    // tests below means JOYCODE_1_BUTTON1.
    program.Write("data files/keycode constants.txt", "KEYCODE_A\r\nKEYCODE_B\r\nJOYCODE_1_BUTTON1\r\n");
    // Two lights, so the light editor has rows 1 and 2.
    program.Write("lights/lights.ini",
                  "[General]\r\nNumLights=2\r\n[Light1]\r\nDevice=LB1\r\nPin1=1\r\n[Light2]\r\nDevice="
                  "LB1\r\nPin1=2\r\n");
    // A new context already has a label in its editor; it must go first or the numbers 0 to 2
    // would be shifted.
    ctx.editor.labels.clear();
    ctx.layout.labels.assign(3, LayoutLabel{});
    for (const char* key : {"KEYCODE_A", "KEYCODE_B", "*MERGED%3%5"}) {
      EditorLabel label = StartLabel();
      label.look.text = key;
      label.look.visible = true;
      ctx.editor.labels.push_back(label);
    }
    StackInNumberOrder(ctx.editor);
  }
  // Sections count from 0 as the editor's labels do: labels[1] is saved under CLabel1.
  std::string Saved(int label, const char* key) {
    return GetEntry(ctx, program.path() / "saved.lof", "CLabel" + std::to_string(label), key);
  }

  test::TempFolder program;
  Context ctx;
};

TEST_F(SettingsDialogs, TheLabelOptionsDialogWritesWhatFileSaveSaves) {
  auto* editor = new LayoutEditorWindow(ctx);
  // Found by position: the second entry of the bar is the Label menu, and its fifth item is "Edit
  // This Label". Reordering the menu breaks this line.
  QAction* editThis = editor->menuBar()->actions()[1]->menu()->actions()[4];
  ctx.editor.LastClicked = 1;
  editThis->trigger();
  auto* dialog = editor->findChild<FrmLabelOptions*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Label #1 Options"));
  EXPECT_FALSE(dialog->isModal());
  auto* keys = Child<QComboBox>(dialog, "cmbKey");
  EXPECT_EQ(keys->count(), 3);
  EXPECT_EQ(keys->currentText(), QStringLiteral("KEYCODE_B"));

  // Opening again keeps the one dialog with the fields it has.
  keys->setCurrentIndex(2);
  // Another label is clicked while the dialog is open for label 1. The title and the unsaved key
  // choice must both stay as they are.
  ctx.editor.LastClicked = 0;
  editThis->trigger();
  EXPECT_EQ(editor->findChildren<FrmLabelOptions*>().size(), 1);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Label #1 Options"));
  EXPECT_EQ(keys->currentIndex(), 2);

  dialog->pickColor = [](const std::string&) { return std::optional<std::string>("65280"); };
  // The dialog was opened for label 1, but the last click was on label 0, and that is the label
  // that takes the colour before Ok is pressed.
  Click(dialog, "cmdFontColor");
  EXPECT_EQ(ctx.editor.labels[0].look.color, "65280") << "the label clicked last takes it at once";
  Child<QComboBox>(dialog, "cmbOrientation")->setCurrentIndex(2);
  Child<QComboBox>(dialog, "cmbBehavior")->setCurrentIndex(1);
  // Clicked back to the dialog's own label before Ok, so both numbers agree when the fields are
  // written.
  ctx.editor.LastClicked = 1;
  Click(dialog, "cmdOk");

  // The merged label opens with its range and OK keeps it.
  ctx.editor.LastClicked = 2;
  editThis->trigger();
  // The dialog pointer from the first opening is used again below, so Ok must leave that dialog
  // alive and the next opening must refill it.
  EXPECT_EQ(editor->findChildren<FrmLabelOptions*>().size(), 1);
  // The text "*MERGED%3%5" is taken apart into the check box and the two ends of the range, and Ok
  // has to join them into the same text.
  EXPECT_TRUE(Child<QCheckBox>(dialog, "chkMerged")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(dialog, "txtStart")->text(), QStringLiteral("3"));
  EXPECT_EQ(Child<QLineEdit>(dialog, "txtStop")->text(), QStringLiteral("5"));
  Click(dialog, "cmdOk");

  test::RecordingPrompts prompts;
  // Saving goes through the editor's labels, so the values read back from saved.lof prove that Ok
  // changed those labels and not just the dialog's fields.
  SaveLayoutFile(ctx, prompts, program.path() / "saved.lof", {});
  EXPECT_EQ(Saved(1, "InputCode"), "JOYCODE_1_BUTTON1");
  EXPECT_EQ(Saved(1, "Color"), "65280");
  EXPECT_EQ(Saved(1, "Alignment"), "2");
  EXPECT_EQ(Saved(1, "Behavior"), "1");
  EXPECT_EQ(Saved(2, "InputCode"), "*MERGED%3%5");
  delete editor;
}

TEST_F(SettingsDialogs, TheLayoutOptionsDialogCopiesThePictureAndEmptiesTheColour) {
  test::TempFolder outside;
  // The picture lies outside the program folder, so finding it in layouts/images afterwards can
  // only be due to a copy.
  const fs::path picture = outside.Write("cabinet.jpg", "picture");
  ctx.layout.settings.BgColor = "255";
  RefreshLabels(ctx);
  FrmLayoutOptions dialog(ctx, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Layout Options"));
  EXPECT_EQ(Child<QLineEdit>(&dialog, "txtColor")->text(), QStringLiteral("255"));
  dialog.pickPicture = [&](const fs::path&) { return picture; };
  // Browsing copies the picture at once, before Ok, and leaves just the file name in the box.
  Click(&dialog, "txtBackgroundBrowse");
  EXPECT_EQ(Child<QLineEdit>(&dialog, "txtBackground")->text(), QStringLiteral("cabinet.jpg"));
  EXPECT_TRUE(IsFile(program.path() / "layouts/images/cabinet.jpg"));

  Child<QLineEdit>(&dialog, "txtColor")->setText(QStringLiteral("blue"));
  {
    // Must exist before the click, because the message box appears while the click is still being
    // handled.
    test::MessageBoxWatch watch;
    Click(&dialog, "cmdOk");
    ASSERT_EQ(watch.seen.size(), 1u);
    EXPECT_EQ(watch.seen[0].text.toStdString(), kColorNotANumber);
  }
  // The picture box held a valid name, yet the bad colour stops the whole Ok, so fields are not
  // applied one by one.
  EXPECT_EQ(ctx.layout.settings.BgImage, "") << "nothing is written";

  bool applied = false;
  dialog.onApplied = [&] { applied = true; };
  // An empty colour is accepted, unlike "blue". It must clear the colour on the labels as well as
  // in the settings.
  Child<QLineEdit>(&dialog, "txtColor")->clear();
  Click(&dialog, "cmdOk");
  EXPECT_TRUE(applied);
  EXPECT_EQ(ctx.layout.settings.BgImage, "cabinet.jpg");
  for (const EditorLabel& label : ctx.editor.labels) EXPECT_EQ(label.look.backColor, "");
}

TEST_F(SettingsDialogs, TheLightEditorBindsAClickedLampAndADoubleClickedValue) {
  auto* editor = new LayoutEditorWindow(ctx);
  // The fourth entry of the bar is the Tools menu, with the light editor as its single item.
  editor->menuBar()->actions()[3]->menu()->actions()[0]->trigger();
  FrmLights* lights = nullptr;
  // The light editor is looked for among the application's top-level windows. qobject_cast gives
  // null for those of another class, so they are passed over.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<FrmLights*>(window)) lights = found;
  }
  ASSERT_NE(lights, nullptr);
  EXPECT_EQ(lights->windowTitle(), QStringLiteral("Light Editor"));
  EXPECT_EQ(lights->NameLabel(1), nullptr) << "only the headings until New or Open";

  ctx.layout.settings.BgImage = "";
  ASSERT_TRUE(NewLightFile(ctx, {}, program.path() / "lights/mine"));
  // NewLightFile fills the data in the context; the window shows the rows only after this call, so
  // the labels may be looked up from here on.
  lights->ShowRows();
  ASSERT_NE(lights->NameLabel(2), nullptr);
  EXPECT_EQ(lights->NameLabel(2)->text(), QStringLiteral("Light 2:"));
  EXPECT_EQ(lights->ValueLabel(2)->text(), QStringLiteral("NOT DEFINED"));

  // A press on a light's name gives that light the key of the label clicked last, here label 1
  // with KEYCODE_B.
  ctx.editor.LastClicked = 1;
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(lights->NameLabel(2), &press);
  EXPECT_EQ(lights->ValueLabel(2)->text(), QStringLiteral("KEYCODE_B"));

  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(lights->ValueLabel(1), &twice);
  auto* options = lights->findChild<FrmLightOptions*>();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->windowTitle(), QStringLiteral("Light #1 Options"));
  Child<QComboBox>(options, "cmbKey")->setCurrentIndex(2);
  Click(options, "cmdOk");
  EXPECT_EQ(lights->ValueLabel(1)->text(), QStringLiteral("JOYCODE_1_BUTTON1"));
  // Rows count from 1 and values from 0: row 1 is values[0], set through the options, and row 2 is
  // values[1], set by the press.
  EXPECT_EQ(ctx.lightEditor.values, (std::vector<std::string>{"JOYCODE_1_BUTTON1", "KEYCODE_B"}));

  // The rows live in the shared context, not in the window, so closing has to empty them; the
  // values must be checked before this.
  lights->close();
  EXPECT_TRUE(ctx.lightEditor.values.empty()) << "closing drops the rows";
  delete editor;
}

}  // namespace
}  // namespace cabrivo
