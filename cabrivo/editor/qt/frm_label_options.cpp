/*
 * Shows one label's settings in a reusable, non-modal dialog. OpenFor reads the label into fields_
 * and fills the widgets from it; Ok gathers the widgets back into fields_ and applies them. The
 * two colour buttons act at once through the same fields_ without gathering the other widgets. The
 * callbacks tell the owner when to redraw and when the dialog was closed by Ok.
 */
#include "editor/qt/frm_label_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/units.h"

namespace cabrivo {

namespace {

constexpr double kWidthTwips = 3780;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Wrapping lets long captions fit the dialog's fixed width.
  label->setWordWrap(true);
  return label;
}

}  // namespace

FrmLabelOptions::FrmLabelOptions(Context& ctx, QWidget* owner)
    : QDialog(owner),
      pickColor([this](const std::string& start) { return PickColorNumber(this, start); }),
      ctx_(ctx) {
  setObjectName(QStringLiteral("Options"));
  // A fixed border without minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // The editor stays usable while this is open, so fields_ belongs to the label last passed to
  // OpenFor, whatever is clicked there meanwhile.
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Caption(QStringLiteral("Key For This Label"), this));
  cmbKey_ = new QComboBox(this);
  cmbKey_->setObjectName(QStringLiteral("cmbKey"));
  layout->addWidget(cmbKey_);

  auto* fontColor = new QPushButton(QStringLiteral("&Font Color"), this);
  fontColor->setObjectName(QStringLiteral("cmdFontColor"));
  // Dialog buttons are auto-default in Qt, so Enter on a focused colour button would open the
  // picker; with this off, Enter goes to Ok.
  fontColor->setAutoDefault(false);
  auto* setAll = new QPushButton(QStringLiteral("Set All This Color"), this);
  setAll->setObjectName(QStringLiteral("cmdSetAll"));
  setAll->setAutoDefault(false);
  // Created without a parent; addLayout makes the outer layout its owner.
  auto* colors = new QHBoxLayout;
  colors->addWidget(fontColor);
  colors->addWidget(setAll);
  layout->addLayout(colors);

  layout->addWidget(Caption(
      QStringLiteral("Label Behavior:  this Determines what this label displays (an image or caption)"),
      this));
  cmbBehavior_ = new QComboBox(this);
  cmbBehavior_->setObjectName(QStringLiteral("cmbBehavior"));
  // The order is part of the data: the list index is cast to and from LabelBehavior, so "Image"
  // stands for value 1. Inserting or reordering entries would change what is saved.
  cmbBehavior_->addItems({QStringLiteral("Text"), QStringLiteral("Image"),
                          QStringLiteral("Intelligent (text unless image is found)")});
  layout->addWidget(cmbBehavior_);

  auto* merged = new QGroupBox(QStringLiteral("Merged Label"), this);
  auto* mergedLayout = new QGridLayout(merged);
  chkMerged_ = new QCheckBox(QStringLiteral("Enable"), merged);
  chkMerged_->setObjectName(QStringLiteral("chkMerged"));
  txtStart_ = new QLineEdit(merged);
  txtStart_->setObjectName(QStringLiteral("txtStart"));
  txtStop_ = new QLineEdit(merged);
  txtStop_->setObjectName(QStringLiteral("txtStop"));
  mergedLayout->addWidget(chkMerged_, 0, 0, 1, 4);
  mergedLayout->addWidget(new QLabel(QStringLiteral("Start"), merged), 1, 0);
  mergedLayout->addWidget(txtStart_, 1, 1);
  mergedLayout->addWidget(new QLabel(QStringLiteral("Stop"), merged), 1, 2);
  mergedLayout->addWidget(txtStop_, 1, 3);
  layout->addWidget(merged);

  layout->addWidget(Caption(QStringLiteral("Text Orientation"), this));
  cmbOrientation_ = new QComboBox(this);
  cmbOrientation_->setObjectName(QStringLiteral("cmbOrientation"));
  // Tied to the numeric values of LabelAlignment in the same way, so "Centered" stands for 2.
  cmbOrientation_->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Centered")});
  layout->addWidget(cmbOrientation_);

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setDefault(true);
  layout->addWidget(ok);

  connect(fontColor, &QPushButton::clicked, this, &FrmLabelOptions::PickFontColorClicked);
  connect(setAll, &QPushButton::clicked, this, &FrmLabelOptions::SetAllClicked);
  connect(ok, &QPushButton::clicked, this, &FrmLabelOptions::OkClicked);

  setFixedWidth(TwipsToPixels(kWidthTwips));
}

// Must run before the dialog is shown, and again for another label; it fills the dialog but does
// not show it. The fields are read before the widgets are filled, and the height is fixed last,
// from the finished contents.
void FrmLabelOptions::OpenFor(int label) {
  setWindowTitle(Q(LabelOptionsTitle(label)));
  fields_ = ReadLabelOptions(ctx_, label);
  ShowFields();
  adjustSize();
  setFixedHeight(sizeHint().height());
}

void FrmLabelOptions::ShowFields() {
  // The dialog is reused, so the previous label's keys have to go first. The index is set after
  // filling, because Qt selects the first item added to an empty list.
  cmbKey_->clear();
  for (const std::string& key : fields_.keys) cmbKey_->addItem(Q(key));
  cmbKey_->setCurrentIndex(fields_.key);
  // Qt shows no selection for an index outside the list: a stored value of 7 gives index -1, which
  // GatherFields recognises and leaves alone.
  cmbBehavior_->setCurrentIndex(static_cast<int>(fields_.behavior));
  chkMerged_->setChecked(fields_.merged);
  txtStart_->setText(Q(fields_.start));
  txtStop_->setText(Q(fields_.stop));
  cmbOrientation_->setCurrentIndex(static_cast<int>(fields_.alignment));
}

void FrmLabelOptions::GatherFields() {
  // Taken without a check, so with nothing selected the key becomes -1.
  fields_.key = cmbKey_->currentIndex();
  // A value no list entry shows (a hand-made layout's) stays as it was.
  if (cmbBehavior_->currentIndex() >= 0)
    fields_.behavior = static_cast<LabelBehavior>(cmbBehavior_->currentIndex());
  fields_.merged = chkMerged_->isChecked();
  fields_.start = txtStart_->text().toStdString();
  fields_.stop = txtStop_->text().toStdString();
  if (cmbOrientation_->currentIndex() >= 0)
    fields_.alignment = static_cast<LabelAlignment>(cmbOrientation_->currentIndex());
}

void FrmLabelOptions::PickFontColorClicked() {
  // The picker runs first, starting on pickerColor, and its result is passed on even when it is
  // empty after Cancel. Edits still waiting in the other widgets are not part of fields_ at this
  // point.
  PickFontColor(ctx_, fields_, pickColor(fields_.pickerColor));
  if (onChanged) onChanged();
}

void FrmLabelOptions::SetAllClicked() {
  PickColorForAll(ctx_, fields_, pickColor(fields_.pickerColor));
  // Called after Cancel too, as the pick is not examined here.
  if (onChanged) onChanged();
}

void FrmLabelOptions::OkClicked() {
  // Gathering must precede applying, or the values from opening would be written back. The owner
  // is told of the change while the dialog is still open.
  GatherFields();
  ApplyLabelOptions(ctx_, fields_);
  if (onChanged) onChanged();
  close();
  // Runs after closing, and on this path alone: dismissing the dialog by its close button neither
  // applies the fields nor calls this.
  if (onClosedByOk) onClosedByOk();
}

}  // namespace cabrivo
