/*
 * Builds the fixed-size window and moves it between browsing and editing. The list shows what
 * ListEmulators finds on disk; selecting an entry loads its file into the boxes, and Save writes
 * the boxes back and rereads the list. SetEditing keeps editing_ and the enabled state of list and
 * frame in step, so mode changes go through it. Since a disabled widget cannot take the focus,
 * each action switches the mode before it sets the focus.
 */
#include "pathcfg/qt/frm_cfg.h"

#include <QMessageBox>
#include <iostream>

#include "common/units.h"
#include "pathcfg/path_files.h"

namespace cabrivo::pathcfg {

namespace {

// The window and the two large elements keep their classic sizes in twips.
constexpr int kWindowWidthTwips = 8946;
constexpr int kWindowHeightTwips = 4788;
constexpr int kListWidthTwips = 3542;
constexpr int kListHeightTwips = 3878;
constexpr int kFrameWidthTwips = 5054;
constexpr int kFrameHeightTwips = 4298;

constexpr int kMargin = 8;
constexpr int kLabelHeight = 18;
constexpr int kButtonHeight = 26;
constexpr int kBoxHeight = 22;

// The Name's bytes as stored in the folder travel with the list entry, so a
// name that is not valid UTF-8 still finds its file.
constexpr int kNameRole = Qt::UserRole;

// Reads the bytes as UTF-8, and invalid ones are replaced, so the result is for display and cannot
// always be turned back into the file's name.
QString FromBytes(const std::string& text) { return QString::fromStdString(text); }

// Shown in the window and also on standard error, which a launcher's log keeps.
void Warn(QWidget* parent, const QString& title, const std::string& text) {
  std::cerr << "pathcfg: " << text << '\n';
  QMessageBox box(QMessageBox::Warning, title, FromBytes(text), QMessageBox::Ok, parent);
  // Returns only when the user has closed the box, so the caller's next steps wait for that.
  box.exec();
}

}  // namespace

FrmCfg::FrmCfg(std::filesystem::path folder) : folder_(std::move(folder)) {
  setWindowTitle(QStringLiteral("Path Configuration Utility for Emus Without a Plugin"));
  // CustomizeWindowHint drops the default decorations, which leaves a title and a close button but
  // no minimize or maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPixels(kWindowWidthTwips), TwipsToPixels(kWindowHeightTwips));

  const int listWidth = TwipsToPixels(kListWidthTwips);
  const int listHeight = TwipsToPixels(kListHeightTwips);
  lblEmulators = new QLabel(QStringLiteral("Select An Emulator:"), this);
  lblEmulators->setGeometry(kMargin, 6, listWidth, kLabelHeight);
  lstEmulators = new QListWidget(this);
  lstEmulators->setGeometry(kMargin, 6 + kLabelHeight, listWidth, listHeight);

  const int buttonTop = 6 + kLabelHeight + listHeight + 4;
  // Three buttons and two gaps of 7 share the list's width: a list 236 pixels wide gives (236 -
  // 14) / 3 = 74 for each.
  const int buttonWidth = (listWidth - 2 * 7) / 3;
  cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
  cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
  cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
  int x = kMargin;
  for (QPushButton* button : {cmdAdd, cmdDelete, cmdEdit}) {
    button->setGeometry(x, buttonTop, buttonWidth, kButtonHeight);
    x += buttonWidth + 7;
  }

  const int frameWidth = TwipsToPixels(kFrameWidthTwips);
  const int frameHeight = TwipsToPixels(kFrameHeightTwips);
  fraOptions = new QGroupBox(QStringLiteral("Emulator Options"), this);
  fraOptions->setGeometry(kMargin + listWidth + 7, 6, frameWidth, frameHeight);

  const int rowWidth = frameWidth - 20;
  int y = 20;
  // Places a caption with its box below it and moves y, captured by reference, to the next row, so
  // the order of the calls is the order on screen. The Name row starts at 20 and puts its box at
  // 20 + 16 + 1 = 37; the next row starts at 20 + 16 + 1 + 22 + 5 = 64.
  auto addRow = [&](const QString& caption, int labelHeight, QLabel*& label, QLineEdit*& box) {
    label = new QLabel(caption, fraOptions);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->setGeometry(10, y, rowWidth, labelHeight);
    box = new QLineEdit(fraOptions);
    box->setGeometry(10, y + labelHeight + 1, rowWidth, kBoxHeight);
    y += labelHeight + 1 + kBoxHeight + 5;
  };
  addRow(QStringLiteral("Name:"), 16, lblName, txtName);
  addRow(QStringLiteral("Ctrlr Path (Leave Blank to just check \"data files\" for a EmuNamestd.ini)"), 32,
         lblCtrlr, txtCtrlr);
  addRow(QStringLiteral("Path to Control Panel Images:"), 16, lblCpos, txtCpos);
  addRow(QStringLiteral("Path to Instruction Card Images:"), 16, lblCards, txtCards);
  lblName->setBuddy(txtName);
  lblCtrlr->setBuddy(txtCtrlr);
  lblCpos->setBuddy(txtCpos);
  lblCards->setBuddy(txtCards);

  // Measured from the bottom of the frame, not from y, so another row or a taller caption can run
  // into these buttons.
  const int saveTop = frameHeight - kButtonHeight - 12;
  cmdSavePathFile = new QPushButton(QStringLiteral("&Save"), fraOptions);
  cmdSavePathFile->setGeometry(10, saveTop, 100, kButtonHeight);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), fraOptions);
  cmdCancel->setGeometry(frameWidth - 10 - 100, saveTop, 100, kButtonHeight);

  // The signal also comes when a selection goes away, hence the check for a name. The editing_
  // check keeps a selection change from overwriting what the user is typing.
  connect(lstEmulators, &QListWidget::itemSelectionChanged, this, [this] {
    if (!editing_ && SelectedName()) OpenOptions();
  });
  connect(cmdAdd, &QPushButton::clicked, this, [this] { Add(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { Delete(); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { Edit(); });
  connect(cmdSavePathFile, &QPushButton::clicked, this, [this] { Save(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });

  refreshCfgs();
  SetEditing(false);
}

// Clearing deletes the old items and with them the selection, so afterwards SelectedName has
// nothing to return until the user picks an entry.
void FrmCfg::refreshCfgs() {
  lstEmulators->clear();
  for (const std::string& name : ListEmulators(folder_)) {
    // Giving the list as parent both appends the item and hands over its ownership.
    auto* item = new QListWidgetItem(FromBytes(name), lstEmulators);
    item->setData(kNameRole, QByteArray::fromStdString(name));
  }
}

void FrmCfg::ClearData() {
  for (QLineEdit* box : {txtName, txtCtrlr, txtCpos, txtCards}) box->clear();
}

// Fills the boxes from disk, not from anything remembered. Without a selection they stay as they
// are; an unreadable file shows the name with three empty paths.
void FrmCfg::OpenOptions() {
  const std::optional<std::string> name = SelectedName();
  if (!name) return;
  const EmulatorPathFile paths = ReadPathFile(folder_, *name);
  txtName->setText(FromBytes(*name));
  txtCtrlr->setText(FromBytes(paths.ctrlr));
  txtCpos->setText(FromBytes(paths.cpos));
  txtCards->setText(FromBytes(paths.cards));
}

bool FrmCfg::SaveOptions() {
  const std::string name = txtName->text().toStdString();
  // True here means there is nothing to complain about: Save then leaves editing mode and clears
  // the boxes, dropping any paths typed without a name.
  if (name.empty()) return true;
  const EmulatorPathFile paths{txtCtrlr->text().toStdString(), txtCpos->text().toStdString(),
                               txtCards->text().toStdString()};
  std::string error;
  if (WritePathFile(folder_, name, paths, error)) return true;
  Warn(this, QStringLiteral("Couldn't Save"), error);
  return false;
}

// Add, Delete and Edit stay enabled in both modes, which is why Delete has to check editing_
// itself.
void FrmCfg::SetEditing(bool editing) {
  editing_ = editing;
  lstEmulators->setEnabled(!editing);
  fraOptions->setEnabled(editing);
}

std::optional<std::string> FrmCfg::SelectedName() const {
  const QList<QListWidgetItem*> selected = lstEmulators->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  // Takes the stored bytes, not the visible text. The list keeps its default of one selected
  // entry, so the front one is the only one.
  return selected.front()->data(kNameRole).toByteArray().toStdString();
}

void FrmCfg::Add() {
  SetEditing(true);
  // Edit may have left this box disabled, and SetEditing changes only the frame around it.
  txtName->setEnabled(true);
  ClearData();
  txtName->setFocus();
}

void FrmCfg::Edit() {
  // Without a selected entry there is nothing to edit.
  if (!SelectedName()) return;
  SetEditing(true);
  OpenOptions();
  // The name is locked while an existing entry is edited, so editing cannot rename it; Add unlocks
  // the box again.
  txtName->setEnabled(false);
  txtCtrlr->setFocus();
}

void FrmCfg::Save() {
  // A file that could not be written keeps the user's typing on screen.
  if (!SaveOptions()) return;
  SetEditing(false);
  ClearData();
  // Rereading the folder brings a newly added name in at its sorted place.
  refreshCfgs();
  lstEmulators->setFocus();
}

// Nothing was written, so the list is not reread and its selection stays.
void FrmCfg::Cancel() {
  SetEditing(false);
  ClearData();
  lstEmulators->setFocus();
}

// Deletes at once, without asking the user first.
void FrmCfg::Delete() {
  if (editing_) return;
  const std::optional<std::string> name = SelectedName();
  if (!name) return;
  std::string error;
  if (!DeletePathFile(folder_, *name, error)) Warn(this, QStringLiteral("Couldn't Delete"), error);
  // Runs after a failure too, so the list shows what the folder really holds.
  refreshCfgs();
  ClearData();
  lstEmulators->setFocus();
}

}  // namespace cabrivo::pathcfg
