/*
 * Turns menu picks, hot keys and file dialogs into calls on the editing rules, then repaints the
 * canvas so that it shows the new state of ctx.editor. Commands that need an answer or a dialog
 * get prompts_, which calls back into the window to open the label options. Sizes flow one way:
 * the outer size in ctx.editor, held in twips, gives the canvas its fixed size in pixels, and the
 * window is then fixed around the canvas. The options and light windows are modeless, made at
 * first use and reused while they exist.
 */
#include "editor/qt/layout_editor_window.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "common/context.h"
#include "common/files.h"
#include "common/process.h"
#include "common/units.h"
#include "editor/qt/editor_canvas.h"
#include "editor/qt/frm_label_options.h"
#include "editor/qt/frm_layout_options.h"
#include "editor/qt/frm_lights.h"
#include "editor/qt/frm_viewer_options.h"
#include "viewer/layout_file.h"

namespace cabrivo {

namespace {

constexpr int kFirstRunDelayMs = 500;
// Used twice, and both uses must agree: the constructor fixes the status bar at this height, and
// SwitchWindowSize takes it off the screen height when maximizing.
constexpr int kStatusLineHeight = 22;  // pixels below the label area

QString Q(const std::string& text) { return QString::fromStdString(text); }

int Pixels(double twips) { return TwipsToPixels(twips); }

// The hot keys by the virtual-key numbers the editing rules use.
int VirtualKey(const QKeyEvent& event) {
  // Plus and Minus count only from the keypad and Equal only off it, so the keypad flag is needed
  // to tell keys with the same Qt code apart.
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  switch (event.key()) {
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_B: return kKeyB;
    case Qt::Key_H: return kKeyH;
    case Qt::Key_V: return kKeyV;
    case Qt::Key_Plus: return keypad ? kKeyPadPlus : 0;
    case Qt::Key_Minus: return keypad ? kKeyPadMinus : 0;
    case Qt::Key_Equal: return keypad ? 0 : kKeyEquals;
    // Zero means "not a hot key"; keyPressEvent relies on it to pass the key on.
    default: return 0;
  }
}

// Shift and Ctrl held together give kShift | kCtrl. Other flags are dropped, so Ctrl with the
// keypad plus gives kCtrl alone.
int ModifierMask(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= kShift;
  if (modifiers & Qt::ControlModifier) mask |= kCtrl;
  if (modifiers & Qt::AltModifier) mask |= kAlt;
  return mask;
}

}  // namespace

void QtEditorPrompts::Tell(const std::string& text, const std::string& title) {
  QMessageBox::information(owner_, Q(title), Q(text));
}

// Only the Yes button gives true; closing the box or pressing Escape counts as No.
bool QtEditorPrompts::AskYesNo(const std::string& text, const std::string& title) {
  return QMessageBox::question(owner_, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

std::optional<std::string> QtEditorPrompts::AskText(const std::string& prompt, const std::string& title,
                                                    const std::string& defaultAnswer) {
  bool ok = false;
  const QString answer =
      QInputDialog::getText(owner_, Q(title), Q(prompt), QLineEdit::Normal, Q(defaultAnswer), &ok);
  // Cancel gives nullopt, while Ok on an emptied box gives an empty string, so callers can tell
  // the two apart.
  if (!ok) return std::nullopt;
  return answer.toStdString();
}

void QtEditorPrompts::OpenLabelOptions(int label) {
  // Does nothing until the editor window has set the callback, which its constructor does before
  // the canvas receives these prompts.
  if (labelOptions) labelOptions(label);
}

void QtEditorPrompts::OpenViewerOptions() { ShowViewerOptions(ctx_, *this, owner_); }

LayoutEditorWindow::LayoutEditorWindow(Context& ctx) : ctx_(ctx), prompts_(ctx, this) {
  setObjectName(QStringLiteral("frmEditor"));
  setWindowTitle(QString::fromLatin1(kEditorTitle));
  // Closing the window deletes it, so it has to be created with new and not be used after it
  // closes.
  setAttribute(Qt::WA_DeleteOnClose);
  // A fixed border without minimise or maximise buttons.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  prompts_.labelOptions = [this](int label) { OpenLabelOptions(label); };
  canvas_ = new EditorCanvas(ctx_, prompts_, this);
  canvas_->onTitle = [this](const QString& title) { setWindowTitle(title); };
  // A background that cannot be shown replaces the line until the next one is.
  canvas_->onStatus = [this](const QString& text) {
    // An empty text means there is nothing to report, and the line goes back to naming the layout
    // being edited.
    statusBar()->showMessage(text.isEmpty() ? FileLine() : text);
  };
  setCentralWidget(canvas_);
  statusBar()->setSizeGripEnabled(false);
  // A fixed height keeps the label area's place in the window known.
  statusBar()->setFixedHeight(kStatusLineHeight);
  statusBar()->showMessage(FileLine());
  // The label area holds the keyboard focus so the hot keys reach the window
  // whichever dialog was closed last.
  canvas_->setFocusPolicy(Qt::StrongFocus);
  canvas_->setFocus();
  BuildMenus();
  // Comes after the canvas, the status bar and the menus are in place, because the window is fixed
  // to a size hint that counts them all.
  FitToArea();
  saveFolder_ = QString::fromStdString((ctx_.programFolder / "layouts").string());
  // The timer fires from the event loop, so the check and its questions do not run inside the
  // constructor. Having the window as context drops the call if the window is destroyed first.
  QTimer::singleShot(kFirstRunDelayMs, this, [this] { FirstRunCheck(ctx_, prompts_); });
}

// The light editor has no parent, so Qt does not delete it along with this window. If it was never
// opened or is already gone, the pointer is null and the delete does nothing.
LayoutEditorWindow::~LayoutEditorWindow() { delete lights_; }

void LayoutEditorWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&New"), this, &LayoutEditorWindow::NewFile);
  file->addAction(QStringLiteral("&Open"), this, &LayoutEditorWindow::OpenFile);
  file->addAction(QStringLiteral("&Save"), this, &LayoutEditorWindow::SaveFile);
  file->addAction(QStringLiteral("E&xit"), this, [this] {
    if (ctx_.windows) ctx_.windows->EndProgram(0);
  });

  QMenu* label = bar->addMenu(QStringLiteral("&Label"));
  // Wraps an editing rule so that the canvas is repainted after it. The action is captured by copy
  // because the menu entry outlives this method.
  auto command = [this](QMenu* menu, const QString& caption, auto action) {
    menu->addAction(caption, this, [this, action] {
      action();
      Refresh();
    });
  };
  command(label, QStringLiteral("&Add"), [this] { AddLabel(ctx_, prompts_); });
  command(label, QStringLiteral("Add After Last Clicked"), [this] { AddAfterLastClicked(ctx_, prompts_); });
  command(label, QStringLiteral("&Delete"), [this] { DeleteLastClicked(ctx_, prompts_); });
  command(label, QStringLiteral("Delete Last Clicked"), [this] { DeleteLastClicked(ctx_, prompts_); });
  command(label, QStringLiteral("&Edit This Label"), [this] { EditThisLabel(ctx_, prompts_); });
  command(label, QStringLiteral("Edit &Label #"), [this] { EditLabelNumber(ctx_, prompts_); });
  command(label, QStringLiteral("&Swap ZOrder of Last 2 Clicked"), [this] { SwapLastTwo(ctx_); });

  QMenu* options = bar->addMenu(QStringLiteral("&Options"));
  options->addAction(QStringLiteral("&Layout"), this, &LayoutEditorWindow::OpenLayoutOptions);
  options->addAction(QStringLiteral("&Viewer"), this, [this] { prompts_.OpenViewerOptions(); });
  QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
  tools->addAction(QStringLiteral("&Light Layout Editor"), this, &LayoutEditorWindow::OpenLightEditor);

  // The dividers are items that do nothing.
  bar->addAction(QStringLiteral("|"));
  // Not Alt+L: that opens the Label menu.
  bar->addAction(QStringLiteral("La&rgerFont"), this, [this] {
    LargerFont(ctx_);
    Refresh();
  });
  bar->addAction(QStringLiteral("&SmallerFont"), this, [this] {
    SmallerFont(ctx_);
    Refresh();
  });
  bar->addAction(QStringLiteral("|"));
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("Hot&Key Guide"), this,
                  [this] { OpenHelp(QStringLiteral("docs/hotkeys.txt")); });
  help->addAction(QStringLiteral("H&ow To"), this, [this] { OpenHelp(QStringLiteral("readme.txt")); });
  help->addAction(QStringLiteral("&About"), this, [this] { ShowAbout(ctx_, this); });
  bar->addAction(QStringLiteral("|"));
  bar->addAction(QStringLiteral("&Maximize / Minimize"), this, [this] {
    // The window switch goes in as a callback; it changes editor.maximized, the outer size and the
    // real window together, so the state and the screen stay in step.
    MaximizeMinimize(ctx_, [this] { SwitchWindowSize(); });
    canvas_->PaintBackground();
    Refresh();
  });
}

// Only schedules a paint, so several calls in a row cost a single one. It does not load the
// picture again; that takes PaintBackground.
void LayoutEditorWindow::Refresh() { canvas_->update(); }

// What the status line says while all is well: the file being edited, or
// what to do first in an empty editor.
QString LayoutEditorWindow::FileLine() const {
  if (currentFile_.isEmpty()) return QStringLiteral("No layout yet: start with File, New or File, Open");
  return QStringLiteral("Layout %1").arg(currentFile_);
}

// Changing the name and the status line together keeps them in step; set currentFile_ through
// here, or the line goes on showing the former layout.
void LayoutEditorWindow::SetCurrentFile(const QString& file) {
  currentFile_ = file;
  statusBar()->showMessage(FileLine());
}

// The label area follows the outer size the core holds: W x (H - 800).
void LayoutEditorWindow::FitToArea() {
  // The canvas has to be resized first: the window's size hint is worked out around it, with the
  // menu bar and status line added. The background is painted last, to the new size.
  canvas_->setFixedSize(Pixels(AreaWidth(ctx_.editor)), Pixels(AreaHeight(ctx_.editor)));
  adjustSize();
  setFixedSize(sizeHint());
  canvas_->PaintBackground();
}

void LayoutEditorWindow::SwitchWindowSize() {
  EditorState& editor = ctx_.editor;
  editor.maximized = !editor.maximized;
  // The start size is set in both directions and replaced below only when maximizing on a known
  // screen. Going back therefore gives the start size, not a remembered one.
  editor.outerWidth = kEditorStartWidth;
  editor.outerHeight = kEditorStartHeight;
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (editor.maximized && screen) {
    const QRect available = screen->availableGeometry();
    editor.outerWidth = PixelsToTwips(available.width());
    // With 1920 x 1040 pixels available, the outer size becomes 1920 x 1018 pixels, converted to
    // twips because the core counts in them.
    editor.outerHeight = PixelsToTwips(available.height() - kStatusLineHeight);
  }
  FitToArea();
  // Only maximizing moves the window; switching back leaves its corner where it is.
  if (editor.maximized && screen) move(screen->availableGeometry().topLeft());
}

void LayoutEditorWindow::keyPressEvent(QKeyEvent* event) {
  const int key = VirtualKey(*event);
  // Keys that are not hot keys keep Qt's usual handling, and cause no repaint.
  if (key == 0) return QMainWindow::keyPressEvent(event);
  HotKey(ctx_, key, ModifierMask(event->modifiers()));
  Refresh();
}

void LayoutEditorWindow::NewFile() {
  QFileDialog dialog(this, QString(), QString::fromStdString((ctx_.programFolder / "layouts").string()),
                     QStringLiteral("lof (*.lof)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("lof"));
  // The dialog itself does not ask about an existing name; NewLayoutFile has the prompts and can
  // put its own questions.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString chosen = dialog.selectedFiles().first();
  NewLayoutFile(ctx_, prompts_, chosen.toStdString());
  // The name becomes the current file only if it is on disk after the call; otherwise the status
  // line keeps the former layout.
  if (QFileInfo::exists(chosen)) SetCurrentFile(chosen);
  Refresh();
}

void LayoutEditorWindow::OpenFile() {
  QFileDialog dialog(this, QString(), QString::fromStdString((ctx_.programFolder / "layouts").string()),
                     QStringLiteral("*.lof"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString chosen = dialog.selectedFiles().first();
  OpenLayoutFile(ctx_, chosen.toStdString());
  // The layout of that name is read from the program's layouts, wherever it was picked.
  const std::filesystem::path read = LayoutFilePath(ctx_, QFileInfo(chosen).fileName().toStdString());
  // If no such file is found there, the former current file stays on the status line.
  if (IsFile(read)) SetCurrentFile(QString::fromStdString(read.string()));
  canvas_->PaintBackground(true);
  Refresh();
}

void LayoutEditorWindow::SaveFile() {
  QFileDialog dialog(this, QString(), saveFolder_, QStringLiteral("lof (*.lof)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("lof"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Starts on the layout being edited; replacing a file is asked first.
  if (!currentFile_.isEmpty()) dialog.selectFile(currentFile_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // Remembered for the next Save, and only once the dialog is accepted. New and Open start in the
  // program's layouts each time.
  saveFolder_ = dialog.directory().absolutePath();
  const QString chosen = dialog.selectedFiles().first();
  // The save rule is handed the window switch as a callback, so the window's size can change
  // during the call; the background is painted again afterwards.
  SaveLayoutFile(ctx_, prompts_, chosen.toStdString(), [this] { SwitchWindowSize(); });
  SetCurrentFile(chosen);
  canvas_->PaintBackground();
  Refresh();
}

// Shown by the desktop's viewer, not waited for; a missing viewer is ignored.
void LayoutEditorWindow::OpenHelp(const QString& relative) {
  OpenWithDesktop(ctx_, ResolveNoCase(ctx_.programFolder, relative.toStdString()));
}

// Modeless, one of each: opening one that is open only raises it with the
// fields it has; a closed one reads its fields anew.
void LayoutEditorWindow::OpenLabelOptions(int label) {
  // The QPointer turns null if the dialog is destroyed, so a new one is made then and its
  // callbacks are set again.
  if (!labelOptions_) {
    labelOptions_ = new FrmLabelOptions(ctx_, this);
    labelOptions_->onChanged = [this] { Refresh(); };
    labelOptions_->onClosedByOk = [this] { TakeFocus(); };
  }
  // If the dialog is open on label 3 and label 5 is asked for, it comes to the front still showing
  // label 3.
  if (!labelOptions_->isVisible()) labelOptions_->OpenFor(label);
  ShowInFront(labelOptions_);
}

void LayoutEditorWindow::OpenLayoutOptions() {
  if (!layoutOptions_) {
    layoutOptions_ = new FrmLayoutOptions(ctx_, this);
    layoutOptions_->onApplied = [this] {
      // An empty or missing background keeps the picture painted now.
      if (!BackgroundToRepaint(ctx_).empty()) canvas_->PaintBackground(true);
      Refresh();
      // Hands the keyboard back to the label area, so the hot keys work again without a click.
      TakeFocus();
    };
  }
  if (!layoutOptions_->isVisible()) layoutOptions_->ReadFields();
  ShowInFront(layoutOptions_);
}

void LayoutEditorWindow::OpenLightEditor() {
  // A tool window without a parent: Qt lends a parented tool window its
  // parent's shortcuts, and the two File menus would share Alt+F.
  if (!lights_) lights_ = new FrmLights(ctx_);
  if (!lights_->isVisible()) lights_->ShowRows();
  ShowInFront(lights_);
}

void LayoutEditorWindow::ShowInFront(QWidget* window) {
  // All three calls are needed: show does nothing for a window already visible, raise puts it on
  // top, and activateWindow asks for the keyboard.
  window->show();
  window->raise();
  window->activateWindow();
}

void LayoutEditorWindow::TakeFocus() {
  // Both steps are needed, since a widget's focus takes effect only while its window is the active
  // one.
  activateWindow();
  canvas_->setFocus();
}

}  // namespace cabrivo
