// The viewer options dialog, its key capture window and the About box on Qt's
// offscreen platform: the boxes filled from options.cfg, the fudge frame,
// Define, the buttons that open help, and what Ok writes.
#include "editor/qt/frm_viewer_options.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "common/context.h"
#include "common/files.h"
#include "support/recording_prompts.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RecordingPrompts;

// Takes the place of a real process runner: Start reports success and keeps only the argument
// list, so a test can check what would have been opened without launching anything. RunAndWait
// reports failure.
class StartRecorder : public ProcessRunner {
 public:
  // One entry per Start call, in call order.
  std::vector<std::vector<std::string>> started;
  bool RunAndWait(const ProcessRequest&, std::string&) override { return false; }
  bool Start(const ProcessRequest& request, std::string&) override {
    started.push_back(request.argv);
    return true;
  }
};

// Entry i is line i + 1 of options.cfg. Fudging itself (entry 5) is off while several of the fudge
// boxes after it (entries 6 to 10) are on, so the default dialog opens with a disabled frame that
// still holds values worth keeping.
const std::vector<std::string> kOptions = {"1",   "0", "/opt/mame/", "mame", "hotrod", "0",  "1",
                                           "1",   "0", "1",          "1",    "0",      "27", "81",
                                           "112", "1", "0",          "cpo/", "/cards/"};

// Opens the dialog on a real options.cfg in a temporary folder. The owner is declared after the
// context, runner and prompts, so it is destroyed before them, and a dialog still open goes with
// it as its child while those objects still exist.
struct Fixture {
  test::TempFolder folder;
  Context ctx;
  StartRecorder runner;
  RecordingPrompts prompts;
  QWidget owner;
  // Becomes null when the dialog is deleted, so a test can ask whether it is gone or just hidden
  // without touching freed memory.
  QPointer<FrmViewerOptions> dialog;

  // The order matters: the boxes are filled from the file when the dialog opens, so options.cfg
  // must be written before ShowViewerOptions. Passing fewer than nineteen lines gives a short
  // file.
  explicit Fixture(const std::vector<std::string>& lines = kOptions) {
    ctx.programFolder = folder.path();
    ctx.processes = &runner;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    folder.Write("options.cfg", text);
    ShowViewerOptions(ctx, prompts, &owner);
    // The dialog is fetched as a child of the owner, by type, and stays null if none was opened.
    dialog = owner.findChild<FrmViewerOptions*>();
  }
  // Both the widget type and the object name must match. A failed lookup is reported with the name
  // but does not stop the test, because a fatal assertion cannot be used in a function that
  // returns a value.
  template <typename T>
  T* Get(const char* name) const {
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString Text(const char* box) const { return Get<QLineEdit>(box)->text(); }
  // Reads the file again on each call, so it shows what Ok has written up to that moment.
  std::vector<std::string> Written() const { return ReadLines(folder.path() / "options.cfg").value(); }
};

// The search is recursive, so labels inside a frame are found as well as those placed directly on
// the window.
QStringList LabelTexts(const QWidget* window) {
  QStringList texts;
  for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
  return texts;
}

TEST(FrmViewerOptions, ShowsEveryCaptionAndFillsTheBoxesFromTheFile) {
  Fixture f;
  ASSERT_TRUE(f.dialog);
  EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("Parsing Options"));
  EXPECT_FALSE(f.dialog->isModal());
  const QStringList texts = LabelTexts(f.dialog);
  // These captions are looked up among the labels, the ones next to check boxes included, so a
  // caption moved into a check box's own text would fail here.
  for (const char* caption :
       {"Exit Key", "Exit Key 2", "Toggle Key", "Ignore Ctrlr Files when a game specific lof file is found.",
        "Ignore game specific lof files unless specifically called.",
        "Smart Ignore   (When a match is found for both analog and digital inputs, only the analog is "
        "displayed.)",
        "Remove Junk Captions (Captions that say \"unknown\" or \"n/a\" or something indicating that the "
        "button is "
        "there, but unused)",
        "Enable \"FUDGING\"", "Ignore digital inputs when an entry uses mice axis.",
        "FUDGE Trackball Inputs", "FUDGE Spinner Inputs", "FUDGE Lightgun Inputs",
        "Path to MAME (utterly crucial for this app to work!!!!)",
        "MAME exe  (utterly crucial for this app to work!!!!)",
        "The ctrlr cfg you use:    (If you don't use ctrlr files then this app is far less accurate. The "
        "ctrlr "
        "name is also searched for in your ini files, including mame.ini)",
        "Cpo Path", "Instruction Card Path",
        "Warning:  The options below are no longer necessary if you are running mame .105 or higher. "
        "Actually "
        "they'll mess up your setup if you are running mame .105 or higher."}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
  }
  EXPECT_EQ(f.Get<QGroupBox>("fraFudge")->title(), QStringLiteral("Fudge Options"));
  EXPECT_EQ(f.Get<QPushButton>("cmdOk")->text(), QStringLiteral("&Ok"));
  EXPECT_TRUE(f.Get<QPushButton>("cmdOk")->isDefault());
  EXPECT_EQ(f.Get<QPushButton>("cmdDefineToggleKey")->text(), QStringLiteral("Define"));
  EXPECT_EQ(f.Get<QPushButton>("cmdOtherEmus")->text(), QStringLiteral("Configure Other Emus"));
  EXPECT_EQ(f.Get<QPushButton>("cmdHelpIgnoreLof")->text(), QStringLiteral("???"));
  EXPECT_NE(f.Get<QLabel>("lblWarning")->styleSheet().indexOf(QStringLiteral("red")), -1);

  EXPECT_EQ(f.Text("txtMamePath"), QStringLiteral("/opt/mame/"));
  EXPECT_EQ(f.Text("txtCtrlrName"), QStringLiteral("hotrod"));
  EXPECT_EQ(f.Text("txtExitKey2"), QStringLiteral("81"));
  EXPECT_EQ(f.Text("txtCardPath"), QStringLiteral("/cards/"));
  EXPECT_TRUE(f.Get<QCheckBox>("chkIgnoreCtrlr")->isChecked());
  EXPECT_TRUE(f.Get<QCheckBox>("chkSmartIgnore")->isChecked());
  EXPECT_TRUE(f.Get<QCheckBox>("chkFMouse")->isChecked());
  EXPECT_FALSE(f.Get<QCheckBox>("chkFTrak")->isChecked());
  // The joystick switch is read but never shown.
  EXPECT_TRUE(f.Get<QCheckBox>("chkFJoy")->isChecked());
  // isVisibleTo asks whether the box would show if the dialog did, so the answer does not depend
  // on the dialog's own state on the screen.
  EXPECT_FALSE(f.Get<QCheckBox>("chkFJoy")->isVisibleTo(f.dialog));
  delete f.dialog;
}

TEST(FrmViewerOptions, TheFudgeFrameIsEnabledExactlyWhileFudgingIsCheckedAndKeepsItsValues) {
  Fixture f;  // fudging off in the file
  auto* frame = f.Get<QGroupBox>("fraFudge");
  auto* fudge = f.Get<QCheckBox>("chkFudge");
  EXPECT_FALSE(frame->isEnabled());
  fudge->setChecked(true);
  EXPECT_TRUE(frame->isEnabled());
  fudge->setChecked(false);
  EXPECT_FALSE(frame->isEnabled());
  f.Get<QPushButton>("cmdOk")->click();
  // Accepts both ways of closing: the dialog may be deleted, which clears the pointer, or merely
  // hidden.
  EXPECT_FALSE(f.dialog && f.dialog->isVisible());  // closed
  const std::vector<std::string> written = f.Written();
  // Entries 5 to 10, the fudge switch and its five boxes. Toggling the switch on and off must
  // leave the five as the file had them: 1, 1, 0, 1, 1.
  EXPECT_EQ(std::vector<std::string>(written.begin() + 5, written.begin() + 11),
            (std::vector<std::string>{"0", "1", "1", "0", "1", "1"}));

  // Six lines are enough to reach the fudge switch, here on. The frame must be enabled from the
  // start, without a click on the check box.
  Fixture on({"0", "0", "", "", "", "1"});
  EXPECT_TRUE(on.Get<QGroupBox>("fraFudge")->isEnabled());
  delete on.dialog;
}

// The expected codes are Windows virtual-key codes in decimal. Ctrl+Q gives 81, the code of Q
// alone, so modifiers do not count. Tab must arrive as a key instead of moving the focus, and the
// keypad plus gives 107, which differs from the plus on the main keys.
TEST(FrmViewerOptions, DefineTakesTheFirstKeysVirtualKeyCodeWhateverTheKey) {
  struct Case {
    const char* button;
    const char* box;
    const char* keyName;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* code;
  } cases[] = {
      {"cmdDefineToggleKey", "txtToggleKey", "Toggle", Qt::Key_F1, Qt::NoModifier, "112"},
      {"cmdDefineExitKey", "txtExitKey", "Exit", Qt::Key_Escape, Qt::NoModifier, "27"},
      {"cmdDefineExitKey2", "txtExitKey2", "Exit 2", Qt::Key_Q, Qt::ControlModifier, "81"},
      {"cmdDefineExitKey2", "txtExitKey2", "Exit 2", Qt::Key_Tab, Qt::NoModifier, "9"},
      {"cmdDefineExitKey", "txtExitKey", "Exit", Qt::Key_Plus, Qt::KeypadModifier, "107"},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so no capture window or changed box is carried over from the
    // case before.
    Fixture f;
    f.Get<QPushButton>(c.button)->click();
    QPointer<FrmDefine> define = f.dialog->findChild<FrmDefine*>();
    ASSERT_TRUE(define) << c.code;
    EXPECT_EQ(define->windowTitle(), QStringLiteral("Press Key"));
    EXPECT_EQ(LabelTexts(define),
              (QStringList{QStringLiteral("Press the Key For:"), QString::fromLatin1(c.keyName)}));
    // A key Windows has no code for is no answer yet.
    QKeyEvent none(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(define, &none);
    EXPECT_TRUE(define && define->isVisible()) << c.code;
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
    QApplication::sendEvent(define, &press);
    // Lets events queued by closing the capture window run before its state is checked.
    QApplication::processEvents();
    EXPECT_EQ(f.Text(c.box), QString::fromLatin1(c.code));
    EXPECT_TRUE(!define || !define->isVisible()) << c.code;
    EXPECT_TRUE(f.dialog->isVisible()) << "Escape closed the options with the capture window";
    delete f.dialog;
  }
}

// Each recorded prompt is its title, a bar and its text, which is why the checks look for
// "Cabrivo|" at the start and for a text that begins right after the bar.
TEST(FrmViewerOptions, HelpButtonsShowTheirTextsOrOpenTheFileAndFolderThroughTheDesktop) {
  Fixture f;
  f.Get<QPushButton>("cmdHelpIgnoreCtrlr")->click();
  f.Get<QPushButton>("cmdHelpIgnoreLof")->click();
  ASSERT_EQ(f.prompts.shown.size(), 2U);
  EXPECT_EQ(f.prompts.shown[0].substr(0, 8), "Cabrivo|");
  EXPECT_NE(f.prompts.shown[1].find(
                "|By default, the viewer searches for a lof file based upon the romname.\r\nIf"),
            std::string::npos);
  f.Get<QPushButton>("cmdAboutFudging")->click();
  f.Get<QPushButton>("cmdOtherEmus")->click();
  const std::string folder = f.folder.path().string();
  // The two clicks must arrive in this order, each path as a single argument, so no shell quoting
  // is involved.
  EXPECT_EQ(f.runner.started,
            (std::vector<std::vector<std::string>>{{"xdg-open", folder + "/docs/fudging.txt"},
                                                   {"xdg-open", folder + "/plugins"}}));
  delete f.dialog;
}

TEST(FrmViewerOptions, OpeningAgainRaisesTheOpenDialogAndTheCloseBoxDiscardsTheBoxes) {
  Fixture f;
  f.Get<QLineEdit>("txtMamePath")->setText(QStringLiteral("/elsewhere"));
  ShowViewerOptions(f.ctx, f.prompts, &f.owner);
  EXPECT_EQ(f.owner.findChildren<FrmViewerOptions*>().size(), 1);
  EXPECT_EQ(f.Text("txtMamePath"), QStringLiteral("/elsewhere"));
  f.dialog->close();
  EXPECT_FALSE(f.dialog && f.dialog->isVisible());
  EXPECT_EQ(f.Written()[2], "/opt/mame/");
}

TEST(FrmViewerOptions, KeyBoxesTakeOnlyDigits) {
  Fixture f;
  auto* box = f.Get<QLineEdit>("txtExitKey");
  // The file has already put 27 in this box. Without clearing it, a box that refused all typing
  // would still pass.
  box->clear();
  box->setFocus();
  for (const char* typed : {"a", "-", "2", "7", " "}) {
    // The event has no key code, only a text, which a line edit takes as typed characters. Of the
    // five, only 2 and 7 may get through.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(typed));
    QApplication::sendEvent(box, &press);
  }
  EXPECT_EQ(box->text(), QStringLiteral("27"));
  delete f.dialog;
}

// Needs no options file, so it uses a bare context. The second ShowAbout must find the open box
// instead of adding another.
TEST(FrmAbout, ShowsTheTitlePictureAndVersion) {
  Context ctx;
  QWidget owner;
  ShowAbout(ctx, &owner);
  QPointer<QDialog> about = owner.findChild<QDialog*>(QStringLiteral("frmAbout"));
  ASSERT_TRUE(about);
  EXPECT_EQ(about->windowTitle(), QStringLiteral("About Cabrivo"));
  EXPECT_TRUE(about->windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(
      LabelTexts(about).contains(QStringLiteral("Version:  ") + QString::fromStdString(ctx.run.version)));
  bool picture = false;
  // A label without a picture returns a null pixmap, so one label with a real one is enough.
  for (const QLabel* label : about->findChildren<QLabel*>()) picture = picture || !label->pixmap().isNull();
  EXPECT_TRUE(picture);
  ShowAbout(ctx, &owner);
  EXPECT_EQ(owner.findChildren<QDialog*>(QStringLiteral("frmAbout")).size(), 1);
  about->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
  QApplication::processEvents();
  EXPECT_FALSE(about && about->isVisible());
  // If Ok has already deleted the box, the pointer is null and this delete does nothing.
  delete about;
}

}  // namespace
}  // namespace cabrivo
