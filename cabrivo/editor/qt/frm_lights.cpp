/*
 * Shows the lamps of ctx.lightEditor as a two-column table of labels and turns clicks and menu
 * choices into calls on that state. An event filter watches the labels: pressing a name runs a
 * command and refreshes the value beside it, and double-clicking a value opens a small dialog for
 * that lamp's key. New, Open and an applied dialog may change many rows, so they rebuild the table
 * through ShowRows, which also sizes the window. The status bar names the current file.
 */
#include "editor/qt/frm_lights.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/files.h"
#include "common/process.h"
#include "common/units.h"
#include "editor/qt/common_dialogs.h"
#include "gamedata/options.h"

namespace cabrivo {

namespace {

constexpr double kWidthTwips = 4665;
constexpr double kBottomTwips = 1000;  // below the last row
constexpr double kHeadingPoints = 14.25;
// ShowRows writes the lamp number on each row label under this property, and eventFilter reads it
// back.
constexpr char kLampProperty[] = "lamp";
constexpr int kScreenMargin = 60;  // room for a window manager's frame

QString Q(const std::string& text) { return QString::fromStdString(text); }

QFont HeadingFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(kHeadingPoints);
  return font;
}

QLabel* RowLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(HeadingFont());
  return label;
}

// The caller sets the mode beforehand. An empty string means cancelled.
QString FileDialogPath(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

// Deletes itself when closed, so it has to be created with new. The fields are read once, here,
// and are not refreshed while the window is open.
FrmLightOptions::FrmLightOptions(Context& ctx, int lamp, QWidget* owner) : QDialog(owner), ctx_(ctx) {
  setObjectName(QStringLiteral("frmLightOptions"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  fields_ = ReadLightOptions(ctx_, lamp, ReadKeycodeConstants(ctx_));
  setWindowTitle(Q(LightOptionsTitle(lamp)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Key For This Light"), this));
  cmbKey_ = new QComboBox(this);
  cmbKey_->setObjectName(QStringLiteral("cmbKey"));
  for (const std::string& key : fields_.keys) cmbKey_->addItem(Q(key));
  // The items stand in the order of fields_.keys, so an index in the box is an index in that list,
  // here and again in OkClicked.
  cmbKey_->setCurrentIndex(fields_.key);
  layout->addWidget(cmbKey_);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setDefault(true);
  layout->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &FrmLightOptions::OkClicked);
  setFixedSize(sizeHint());
}

void FrmLightOptions::OkClicked() {
  fields_.key = cmbKey_->currentIndex();
  ApplyLightOptions(ctx_, fields_);
  // Closing leaves the deletion to the event loop, so onApplied is still there to be called.
  close();
  if (onApplied) onApplied();
}

FrmLights::FrmLights(Context& ctx, QWidget* owner) : QMainWindow(owner), ctx_(ctx) {
  setObjectName(QStringLiteral("frmLights"));
  setWindowTitle(QString::fromLatin1(kLightEditorTitle));
  // A tool window: no task-bar entry, no minimise or maximise buttons.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildMenus();
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_ = new QWidget(scroll_);
  grid_ = new QGridLayout(rows_);
  grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  grid_->addWidget(RowLabel(QStringLiteral("Light"), rows_), 0, 0);
  grid_->addWidget(RowLabel(QStringLiteral("Value"), rows_), 0, 1);
  auto* line = new QFrame(rows_);
  line->setFrameShape(QFrame::HLine);
  grid_->addWidget(line, 1, 0, 1, 2);
  scroll_->setWidget(rows_);
  scroll_->setWidgetResizable(true);
  setCentralWidget(scroll_);
  statusBar()->setSizeGripEnabled(false);
  SetCurrentFile(QString());
  // Comes last because it measures the menu bar and the scroll area and adds to the grid made
  // above.
  ShowRows();
}

// The light file being edited, or what to do first in an empty editor.
void FrmLights::SetCurrentFile(const QString& file) {
  currentFile_ = file;
  statusBar()->showMessage(file.isEmpty()
                               ? QStringLiteral("No light file yet: start with File, New or File, Open")
                               : QStringLiteral("Light file %1").arg(file));
}

void FrmLights::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&New"), this, &FrmLights::NewFile);
  file->addAction(QStringLiteral("&Open"), this, &FrmLights::OpenFile);
  file->addAction(QStringLiteral("&Save"), this, &FrmLights::SaveFile);
  file->addAction(QStringLiteral("E&xit"), this, &FrmLights::close);
  QMenu* options = bar->addMenu(QStringLiteral("&Options"));
  // The help text sends the user here for lights.ini: it opens in the desktop's editor.
  options->addAction(QStringLiteral("&Lights.ini"), this, [this] {
    OpenWithDesktop(ctx_, ResolveNoCase(ctx_.programFolder, "lights/lights.ini"));
  });
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&Using the Editor"), this, [this] {
    QMessageBox::information(this, QStringLiteral("Cabrivo"), Q(kUsingTheEditorHelp));
  });
  help->addAction(QStringLiteral("Making Your &Lights.ini"), this, [this] {
    QMessageBox::information(this, QStringLiteral("Cabrivo"), Q(kMakingLightsIniHelp));
  });
}

void FrmLights::ShowRows() {
  // Rebuilding from nothing also handles a changed number of lamps. Deleting a label takes it out
  // of the grid, but must not happen while that label's own event is being handled.
  for (QLabel* label : names_) delete label;
  for (QLabel* label : values_) delete label;
  names_.clear();
  values_.clear();
  const std::vector<std::string>& values = ctx_.lightEditor.values;
  for (size_t i = 0; i < values.size(); ++i) {
    // Lamps count from 1 and the vectors from 0. Grid rows 0 and 1 hold the headings and the line,
    // so lamp 1 goes in row 2.
    const int lamp = static_cast<int>(i) + 1;
    QLabel* name = RowLabel(Q(LampName(lamp)), rows_);
    QLabel* value = RowLabel(Q(values[i]), rows_);
    for (QLabel* label : {name, value}) {
      label->setProperty(kLampProperty, lamp);
      label->installEventFilter(this);
    }
    grid_->addWidget(name, lamp + 1, 0);
    grid_->addWidget(value, lamp + 1, 1);
    // Shown now, so the size below counts them.
    name->show();
    value->show();
    names_.push_back(name);
    values_.push_back(value);
  }
  // As tall as the rows need, but never taller than the screen; wide enough
  // for the longest input code.
  rows_->adjustSize();
  const QSize rows = rows_->sizeHint();
  int height = rows.height() + menuBar()->sizeHint().height() + TwipsToPixels(kBottomTwips);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    height = std::min(height, screen->availableGeometry().height() - kScreenMargin);
  // The extra width is the scroll bar and 60 / 4 = 15 pixels: rows 300 wide with a bar of 16 need
  // 331.
  const int width = rows.width() + scroll_->verticalScrollBar()->sizeHint().width() + kScreenMargin / 4;
  // The size is fixed anew on each call, so the window follows the rows and the user cannot drag
  // it.
  setFixedSize(std::max(TwipsToPixels(kWidthTwips), width), height);
}

// Gives null outside 1..N. That includes 0, the number read from a label without the lamp
// property, so the comparisons in eventFilter fail for such a label.
QLabel* FrmLights::NameLabel(int lamp) const {
  return lamp >= 1 && static_cast<size_t>(lamp) <= names_.size() ? names_[static_cast<size_t>(lamp) - 1]
                                                                 : nullptr;
}

QLabel* FrmLights::ValueLabel(int lamp) const {
  return lamp >= 1 && static_cast<size_t>(lamp) <= values_.size() ? values_[static_cast<size_t>(lamp) - 1]
                                                                  : nullptr;
}

// Returning true ends the event here. The label pointer is compared as well as the number, since
// the name and the value of a lamp carry the same one.
bool FrmLights::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  if (!label) return QMainWindow::eventFilter(watched, event);
  const int lamp = label->property(kLampProperty).toInt();
  if (event->type() == QEvent::MouseButtonPress && label == NameLabel(lamp)) {
    ClickLampName(ctx_, lamp);
    // Changes the text alone, because ShowRows would delete the label whose press is being
    // handled. The index holds as long as the values have not become fewer since the last
    // ShowRows.
    ValueLabel(lamp)->setText(Q(ctx_.lightEditor.values[static_cast<size_t>(lamp) - 1]));
    return true;
  }
  if (event->type() == QEvent::MouseButtonDblClick && label == ValueLabel(lamp)) {
    OpenLightOptions(lamp);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void FrmLights::OpenLightOptions(int lamp) {
  // One options window at a time. The QPointer turns null when the old dialog is deleted, so a
  // dead one is not touched.
  if (options_) options_->close();
  options_ = new FrmLightOptions(ctx_, lamp, this);
  options_->onApplied = [this] {
    ShowRows();
    activateWindow();
  };
  // Modality has to be set before the window is shown. show() returns at once, so the double-click
  // is finished by the time onApplied rebuilds the rows.
  options_->setModal(true);
  options_->show();
}

void FrmLights::closeEvent(QCloseEvent* event) {
  // The shared state is closed before the base class gets the event, whether the close came from
  // the menu or the title bar.
  CloseLightEditor(ctx_);
  QMainWindow::closeEvent(event);
}

void FrmLights::ReportUnwritten(const std::filesystem::path& file) {
  QMessageBox::warning(this, QStringLiteral("Cabrivo"),
                       QStringLiteral("Cannot write the light file %1.").arg(Q(file.string())));
}

void FrmLights::NewFile() {
  // No default suffix: a name typed without ".clf" gets ".CLF".
  QFileDialog dialog(this, QString(), Q(LightFilesFolder(ctx_).string()), QStringLiteral("clf (*.clf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog's own overwrite question is turned off; NewLightFile is given a question to ask
  // instead.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QString picked = FileDialogPath(dialog);
  const std::filesystem::path chosen = picked.toStdString();
  if (!NewLightFile(ctx_, MessageBoxQuestion(this), chosen)) ReportUnwritten(chosen);
  if (!picked.isEmpty() && QFileInfo::exists(picked)) SetCurrentFile(picked);
  ShowRows();
}

void FrmLights::OpenFile() {
  QFileDialog dialog(this, QString(), Q(LightFilesFolder(ctx_).string()), QStringLiteral("*.clf"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QString picked = FileDialogPath(dialog);
  // A cancelled dialog passes an empty path here, and the rows are redrawn from whatever state
  // follows.
  OpenLightFile(ctx_, picked.toStdString());
  if (!picked.isEmpty() && QFileInfo::exists(picked)) SetCurrentFile(picked);
  ShowRows();
}

void FrmLights::SaveFile() {
  QFileDialog dialog(this, QString(), Q(LightFilesFolder(ctx_).string()), QStringLiteral("clf (*.clf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The suffix is added before the dialog checks for an existing file, so "a" asks about "a.clf".
  dialog.setDefaultSuffix(QStringLiteral("clf"));
  // Starts on the file being edited; replacing a file is asked first.
  if (!currentFile_.isEmpty()) dialog.selectFile(currentFile_);
  const QString picked = FileDialogPath(dialog);
  const std::filesystem::path chosen = picked.toStdString();
  // A failed save leaves the current file's name as it was, and so does a cancelled dialog. The
  // rows are not redrawn, unlike after New and Open.
  if (!SaveLightEditorFile(ctx_, chosen)) {
    ReportUnwritten(chosen);
  } else if (!picked.isEmpty()) {
    SetCurrentFile(picked);
  }
}

}  // namespace cabrivo
