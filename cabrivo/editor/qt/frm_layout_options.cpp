/*
 * Edits the layout's settings in a modeless window and writes them back on Ok. One record,
 * fields_, sits between the widgets and the rules: ReadFields fills and shows it, and Ok gathers
 * the widgets into it and hands it to ApplyLayoutOptions. A refusal keeps the window open; success
 * closes it and then tells the owner through onApplied. The "..." buttons go through replaceable
 * callbacks and put their answers into the text boxes.
 */
#include "editor/qt/frm_layout_options.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/units.h"

namespace cabrivo {

namespace {

constexpr double kWidthTwips = 4785;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The start may be a folder, which is opened as it is, or a file, which is preselected inside its
// parent folder: "/a/bg/one.png" opens "/a/bg" on "one.png". A path that does not exist counts as
// a file here. Cancelling gives an empty path.
std::filesystem::path OpenPicture(QWidget* parent, const std::filesystem::path& start) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (std::filesystem::is_directory(start)) {
    dialog.setDirectory(Q(start.string()));
  } else {
    dialog.setDirectory(Q(start.parent_path().string()));
    dialog.selectFile(Q(start.filename().string()));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

// The font dialog also offers sizes and styles, but just the family name is taken. No value means
// cancelled.
std::optional<std::string> ChooseFont(QWidget* parent, const std::string& name) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, QFont(Q(name)), parent);
  if (!ok) return std::nullopt;
  return font.family().toStdString();
}

// A text box with its "..." button on one row of the grid.
QLineEdit* BoxWithButton(QGridLayout* grid, int row, const QString& caption, const QString& name,
                         QPushButton*& button, QWidget* parent) {
  // One field takes two grid rows, the caption across both columns and the box with its button
  // below, so the callers count rows 0, 2 and 4.
  auto* label = new QLabel(caption, parent);
  label->setWordWrap(true);
  grid->addWidget(label, row, 0, 1, 2);
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  grid->addWidget(box, row + 1, 0);
  button = new QPushButton(QStringLiteral("..."), parent);
  button->setObjectName(name + QStringLiteral("Browse"));
  // Keeps Enter with the Ok button even while this button has the focus.
  button->setAutoDefault(false);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
  grid->addWidget(button, row + 1, 1);
  return box;
}

QCheckBox* Switch(QVBoxLayout* layout, const QString& caption, const QString& name, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  layout->addWidget(box);
  return box;
}

}  // namespace

// The callbacks capture this but run on clicks, after construction, so they can be replaced once
// the window exists.
FrmLayoutOptions::FrmLayoutOptions(Context& ctx, QWidget* owner)
    : QDialog(owner),
      pickPicture([this](const std::filesystem::path& start) { return OpenPicture(this, start); }),
      pickFont([this](const std::string& font) { return ChooseFont(this, font); }),
      pickColor([this](const std::string& start) { return PickColorNumber(this, start); }),
      ask(MessageBoxQuestion(this)),
      ctx_(ctx) {
  setObjectName(QStringLiteral("Layout"));
  setWindowTitle(QStringLiteral("Layout Options"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  QPushButton* browse = nullptr;
  QPushButton* font = nullptr;
  QPushButton* color = nullptr;
  txtBackground_ = BoxWithButton(grid, 0, QStringLiteral("Background File"), QStringLiteral("txtBackground"),
                                 browse, this);
  txtFont_ = BoxWithButton(grid, 2, QStringLiteral("Font Name"), QStringLiteral("txtFont"), font, this);
  txtColor_ = BoxWithButton(grid, 4, QStringLiteral("Label background color (leave blank for transparent)"),
                            QStringLiteral("txtColor"), color, this);
  layout->addLayout(grid);
  chkFixFont_ =
      Switch(layout, QStringLiteral("Scale Font to Fit in Text Area"), QStringLiteral("chkFixFont"), this);
  chkScroll_ =
      Switch(layout, QStringLiteral("Scroll Abnormally Long Labels"), QStringLiteral("chkScroll"), this);
  chkVCenter_ = Switch(layout, QStringLiteral("Vertically Align Labels within Area Given"),
                       QStringLiteral("chkVCenter"), this);
  chkSmartFont_ = Switch(
      layout,
      QStringLiteral("Smart Font (modifies the button caption's text to better fit in the area given)"),
      QStringLiteral("chkSmartFont"), this);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setDefault(true);
  layout->addWidget(ok);

  connect(browse, &QPushButton::clicked, this, &FrmLayoutOptions::BrowseClicked);
  connect(font, &QPushButton::clicked, this, &FrmLayoutOptions::FontClicked);
  connect(color, &QPushButton::clicked, this, &FrmLayoutOptions::ColorClicked);
  connect(ok, &QPushButton::clicked, this, &FrmLayoutOptions::OkClicked);

  ReadFields();
  setMinimumWidth(TwipsToPixels(kWidthTwips));
  adjustSize();
  setFixedSize(sizeHint());
}

// Replaces the whole record and then the widgets, so edits not yet confirmed are lost.
void FrmLayoutOptions::ReadFields() {
  // The colour dialog remembers what it showed last across openings.
  const std::string lastColor = fields_.lastColor;
  fields_ = ReadLayoutOptions(ctx_);
  fields_.lastColor = lastColor;
  ShowFields();
}

void FrmLayoutOptions::ShowFields() {
  txtBackground_->setText(Q(fields_.background));
  txtFont_->setText(Q(fields_.fontName));
  txtColor_->setText(Q(fields_.color));
  chkFixFont_->setChecked(fields_.fixFont);
  chkScroll_->setChecked(fields_.scroll);
  chkVCenter_->setChecked(fields_.vCenter);
  chkSmartFont_->setChecked(fields_.smartFont);
}

// The reverse of ShowFields; a setting added to one needs the other too. lastColor has no widget
// and stays as it is.
void FrmLayoutOptions::GatherFields() {
  fields_.background = txtBackground_->text().toStdString();
  fields_.fontName = txtFont_->text().toStdString();
  fields_.color = txtColor_->text().toStdString();
  fields_.fixFont = chkFixFont_->isChecked();
  fields_.scroll = chkScroll_->isChecked();
  fields_.vCenter = chkVCenter_->isChecked();
  fields_.smartFont = chkSmartFont_->isChecked();
}

void FrmLayoutOptions::BrowseClicked() {
  std::string box = txtBackground_->text().toStdString();
  // The file dialog runs first, as an argument, and a cancelled one passes on an empty path. The
  // text in box is shown again afterwards, with or without an error.
  const std::string error = BrowseBackground(ctx_, ask, box, pickPicture(BackgroundBrowseStart(ctx_, box)));
  txtBackground_->setText(Q(box));
  if (!error.empty()) QMessageBox::warning(this, QStringLiteral("Cabrivo"), Q(error));
}

void FrmLayoutOptions::FontClicked() {
  if (const std::optional<std::string> font = pickFont(txtFont_->text().toStdString()))
    txtFont_->setText(Q(*font));
}

void FrmLayoutOptions::ColorClicked() {
  // The colour helpers work on the record, so the typed text goes in first; otherwise the dialog
  // would start from an older colour. The other widgets wait for Ok.
  fields_.color = txtColor_->text().toStdString();
  TakeDialogColor(fields_, pickColor(ColorDialogStart(fields_)));
  txtColor_->setText(Q(fields_.color));
}

void FrmLayoutOptions::OkClicked() {
  GatherFields();
  // A refusal is reported as a bad colour, and the colour text is selected so that typing replaces
  // it.
  if (!ApplyLayoutOptions(ctx_, fields_)) {
    QMessageBox::warning(this, QStringLiteral("Cabrivo"), QString::fromLatin1(kColorNotANumber));
    txtColor_->setFocus();
    txtColor_->selectAll();
    return;
  }
  // Closing just hides this window, which is not set to delete itself, so onApplied can still be
  // used afterwards.
  close();
  if (onApplied) onApplied();
}

}  // namespace cabrivo
