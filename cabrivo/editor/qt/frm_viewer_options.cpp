/*
 * Builds the options window in code, fills it from the options of the context and hands them back
 * on Ok. fields_ is the record in between: ShowFields copies it to the widgets and TakeFields
 * copies the widgets back, so the two must name the same options. Path warnings are worked out on
 * a copy while the user types. FrmDefine, a modal window, waits for a key press and passes its
 * code to a callback that fills a key box. The options and About windows delete themselves when
 * closed, and asking again for one that its owner has open raises it.
 */
#include "editor/qt/frm_viewer_options.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/files.h"
#include "common/process.h"
#include "common/units.h"
#include "editor/layout_editor.h"
#include "gamedata/game_paths.h"
#include "viewer/qt/qt_keys.h"
#include "viewer/viewer_keys.h"

namespace cabrivo {

namespace {

// Window sizes in twips, as the dialogs were drawn.
constexpr int kDialogWidth = 11040;
constexpr int kDialogHeight = 7785;
constexpr int kDefineWidth = 4680;
constexpr int kDefineHeight = 1350;
constexpr int kAboutWidth = 5820;
constexpr int kAboutHeight = 2400;
constexpr int kAboutPicture = 96;  // pixels

// "MS Sans Serif" and "MS PGothic" are Windows fonts; Liberation Sans has
// Arial's metrics and is installed with Cabrivo.
constexpr char kDialogFont[] = "Liberation Sans";

// Q and S both use UTF-8, so text taken to a box and back does not change.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// A check box whose long caption wraps beside it, as the dialog's captions
// need several lines; a click on the caption toggles the box.
class CheckCaption : public QLabel {
 public:
  CheckCaption(const QString& text, QCheckBox* box) : QLabel(text), box_(box) {
    setWordWrap(true);
    setBuddy(box);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* /*event*/) override {
    // toggle() sends toggled but not clicked, so a listener must use toggled to hear clicks on the
    // caption too.
    if (box_->isEnabled()) box_->toggle();
  }

 private:
  QCheckBox* box_;
};

QCheckBox* AddCheck(QBoxLayout* layout, const QString& name, const QString& caption,
                    QWidget* extra = nullptr) {
  // The box itself has no text, since a check box caption does not wrap; the caption goes to the
  // label beside it and to the accessible name, so a screen reader can still read it out. The
  // widgets get their parent through the layout they are added to.
  auto* box = new QCheckBox;
  box->setObjectName(name);
  box->setAccessibleName(caption);
  auto* row = new QHBoxLayout;
  row->addWidget(box, 0, Qt::AlignTop);
  row->addWidget(new CheckCaption(caption, box), 1);
  if (extra) row->addWidget(extra, 0, Qt::AlignTop);
  layout->addLayout(row);
  return box;
}

// A caption above a text box; `beside`, when given, sits right of the box.
QLineEdit* AddTextBox(QBoxLayout* layout, const QString& name, const QString& caption,
                      QWidget* beside = nullptr) {
  auto* label = new QLabel(caption);
  label->setWordWrap(true);
  auto* box = new QLineEdit;
  box->setObjectName(name);
  label->setBuddy(box);
  layout->addWidget(label);
  if (!beside) {
    layout->addWidget(box);
    return box;
  }
  auto* row = new QHBoxLayout;
  row->addWidget(box, 1);
  row->addWidget(beside);
  layout->addLayout(row);
  return box;
}

QPushButton* Button(const QString& caption, const QString& name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // A push button in a dialog otherwise becomes the default one while it has the focus, and would
  // take Enter from Ok.
  button->setAutoDefault(false);
  return button;
}

// A small control panel of our own: a stick and three buttons on a dark deck.
QPixmap AboutPicture() {
  // The shapes are placed in fixed pixels for a square of 96, so another size means new
  // coordinates. They are painted from back to front, the deck first.
  QPixmap picture(kAboutPicture, kAboutPicture);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(43, 45, 66));
  painter.drawRoundedRect(QRectF(4, 40, 88, 44), 10, 10);
  painter.setBrush(QColor(20, 20, 28));
  painter.drawEllipse(QRectF(14, 56, 20, 10));
  painter.setPen(QPen(QColor(150, 150, 160), 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(24, 60), QPointF(20, 30));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(220, 40, 40));
  painter.drawEllipse(QPointF(20, 26), 10, 10);
  const QColor buttons[] = {QColor(250, 200, 30), QColor(60, 190, 80), QColor(50, 120, 230)};
  for (int i = 0; i < 3; ++i) {
    painter.setBrush(buttons[i]);
    // The middle button sits 4 pixels higher: the centres are (48, 56), (64, 52) and (80, 56).
    painter.drawEllipse(QPointF(48 + 16 * i, 56 + (i == 1 ? -4 : 0)), 6.5, 6.5);
  }
  painter.setBrush(QColor(240, 240, 240));
  painter.drawRect(QRectF(52, 72, 24, 4));
  return picture;
}

}  // namespace

void ShowViewerOptions(Context& ctx, EditorPrompts& prompts, QWidget* owner) {
  // A window the owner already has is brought to the front as it stands, with unsaved edits in it.
  // Without an owner there is nowhere to look, so a new one is made.
  QDialog* dialog = owner ? owner->findChild<FrmViewerOptions*>() : nullptr;
  if (!dialog) dialog = new FrmViewerOptions(ctx, prompts, owner);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

FrmViewerOptions::FrmViewerOptions(Context& ctx, EditorPrompts& prompts, QWidget* parent)
    : QDialog(parent), ctx_(ctx), prompts_(prompts) {
  setObjectName(QStringLiteral("Viewer"));
  // Closing destroys the window, so unconfirmed edits go with it and the next opening reads the
  // options afresh.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(kViewerOptionsTitle));
  setModal(false);
  // The widgets must exist before ShowFields writes to them, and the fields must be read before
  // they are shown.
  BuildWindow();
  ReadViewerOptions(ctx_, fields_);
  ShowFields();
  resize(TwipsToPixels(kDialogWidth), TwipsToPixels(kDialogHeight));
  // The emulator's folder is what a new installation needs first.
  txtMamePath_->setFocus();
}

// The left column holds the keys, the ignore switches and the fudge group, the right one the
// paths. Signals are connected before the values are set, so ShowFields sets off handlers too; the
// widgets they use exist by then.
void FrmViewerOptions::BuildWindow() {
  auto* keys = new QVBoxLayout;
  auto addKey = [&](const QString& caption, const QString& name, const QString& keyName) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption);
    label->setMinimumWidth(70);
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaximumWidth(60);
    // A key box holds a virtual-key code and nothing else.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), box));
    label->setBuddy(box);
    // mid(3) drops the "txt" of the box name: "txtExitKey" gives "cmdDefineExitKey".
    QPushButton* define = Button(QStringLiteral("Define"), QStringLiteral("cmdDefine") + name.mid(3));
    // Runs long after addKey has returned, so it copies the name and the box pointer instead of
    // referring to them.
    connect(define, &QPushButton::clicked, this, [this, keyName, box] { DefineKey(keyName, box); });
    row->addWidget(label);
    row->addWidget(box);
    row->addWidget(define);
    row->addStretch();
    keys->addLayout(row);
    return box;
  };
  txtExitKey_ = addKey(QStringLiteral("Exit Key"), QStringLiteral("txtExitKey"), QStringLiteral("Exit"));
  txtExitKey2_ =
      addKey(QStringLiteral("Exit Key 2"), QStringLiteral("txtExitKey2"), QStringLiteral("Exit 2"));
  txtToggleKey_ =
      addKey(QStringLiteral("Toggle Key"), QStringLiteral("txtToggleKey"), QStringLiteral("Toggle"));

  auto* left = new QVBoxLayout;
  left->addLayout(keys);
  QPushButton* whyCtrlr = Button(QStringLiteral("???"), QStringLiteral("cmdHelpIgnoreCtrlr"));
  QPushButton* whyLof = Button(QStringLiteral("???"), QStringLiteral("cmdHelpIgnoreLof"));
  connect(whyCtrlr, &QPushButton::clicked, this, [this] { prompts_.Tell(IgnoreCtrlrHelp(), "Cabrivo"); });
  connect(whyLof, &QPushButton::clicked, this, [this] { prompts_.Tell(IgnoreLofHelp(), "Cabrivo"); });
  chkIgnoreCtrlr_ =
      AddCheck(left, QStringLiteral("chkIgnoreCtrlr"),
               QStringLiteral("Ignore Ctrlr Files when a game specific lof file is found."), whyCtrlr);
  chkIgnoreLof_ =
      AddCheck(left, QStringLiteral("chkIgnoreLof"),
               QStringLiteral("Ignore game specific lof files unless specifically called."), whyLof);
  chkSmartIgnore_ =
      AddCheck(left, QStringLiteral("chkSmartIgnore"),
               QStringLiteral("Smart Ignore   (When a match is found for both analog and digital "
                              "inputs, only the analog is displayed.)"));
  chkNoJunk_ = AddCheck(left, QStringLiteral("chkNoJunk"),
                        QStringLiteral("Remove Junk Captions (Captions that say \"unknown\" or \"n/a\" or "
                                       "something indicating that the button is there, but unused)"));

  auto* warning = new QLabel(QStringLiteral(
      "Warning:  The options below are no longer necessary if you are running mame .105 or higher. "
      "Actually they'll mess up your setup if you are running mame .105 or higher."));
  warning->setObjectName(QStringLiteral("lblWarning"));
  warning->setWordWrap(true);
  warning->setStyleSheet(QStringLiteral("color: red;"));
  left->addWidget(warning);

  QPushButton* aboutFudging = Button(QStringLiteral("About Fudging"), QStringLiteral("cmdAboutFudging"));
  connect(aboutFudging, &QPushButton::clicked, this,
          [this] { OpenWithDesktop(ctx_, ResolveNoCase(ctx_.programFolder, "docs/fudging.txt")); });
  chkFudge_ = AddCheck(left, QStringLiteral("chkFudge"), QStringLiteral("Enable \"FUDGING\""), aboutFudging);

  fraFudge_ = new QGroupBox(QStringLiteral("Fudge Options"));
  fraFudge_->setObjectName(QStringLiteral("fraFudge"));
  // The switches in this layout become children of the group, so disabling the group disables them
  // together.
  auto* fudge = new QVBoxLayout(fraFudge_);
  chkFMouse_ = AddCheck(fudge, QStringLiteral("chkFMouse"),
                        QStringLiteral("Ignore digital inputs when an entry uses mice axis."));
  // The joystick switch changes nothing any more: it has a box, never shown,
  // that carries the file's value through.
  chkFJoy_ =
      new QCheckBox(QStringLiteral("Ignore digital inputs when an entry uses the joy axis."), fraFudge_);
  chkFJoy_->setObjectName(QStringLiteral("chkFJoy"));
  chkFJoy_->setVisible(false);
  chkFTrak_ = AddCheck(fudge, QStringLiteral("chkFTrak"), QStringLiteral("FUDGE Trackball Inputs"));
  chkFSpin_ = AddCheck(fudge, QStringLiteral("chkFSpin"), QStringLiteral("FUDGE Spinner Inputs"));
  chkFGun_ = AddCheck(fudge, QStringLiteral("chkFGun"), QStringLiteral("FUDGE Lightgun Inputs"));
  left->addWidget(fraFudge_);
  left->addStretch();
  connect(chkFudge_, &QCheckBox::toggled, fraFudge_, &QGroupBox::setEnabled);

  auto* right = new QVBoxLayout;
  txtMamePath_ = AddPathBox(right, QStringLiteral("txtMamePath"),
                            QStringLiteral("Path to MAME (utterly crucial for this app to work!!!!)"),
                            PathKind::kFolder);
  txtMameExe_ =
      AddPathBox(right, QStringLiteral("txtMameExe"),
                 QStringLiteral("MAME exe  (utterly crucial for this app to work!!!!)"), PathKind::kProgram);
  txtCtrlrName_ = AddTextBox(
      right, QStringLiteral("txtCtrlrName"),
      QStringLiteral(
          "The ctrlr cfg you use:    (If you don't use ctrlr files then this app is far less accurate. "
          "The ctrlr name is also searched for in your ini files, including mame.ini)"));
  txtCpoPath_ =
      AddPathBox(right, QStringLiteral("txtCpoPath"), QStringLiteral("Cpo Path"), PathKind::kFolder);
  txtCardPath_ = AddPathBox(right, QStringLiteral("txtCardPath"), QStringLiteral("Instruction Card Path"),
                            PathKind::kFolder);
  // What does not exist is said here while typing; Ok still writes it.
  lblWarnings_ = new QLabel;
  lblWarnings_->setObjectName(QStringLiteral("lblWarnings"));
  lblWarnings_->setWordWrap(true);
  lblWarnings_->setStyleSheet(QStringLiteral("color: #b00000"));
  right->addWidget(lblWarnings_);
  // ShowWarnings reads these same four boxes; a further path box belongs in both places.
  for (QLineEdit* box : {txtMamePath_, txtMameExe_, txtCpoPath_, txtCardPath_})
    connect(box, &QLineEdit::textChanged, this, &FrmViewerOptions::ShowWarnings);
  QPushButton* otherEmus = Button(QStringLiteral("Configure Other Emus"), QStringLiteral("cmdOtherEmus"));
  connect(otherEmus, &QPushButton::clicked, this,
          [this] { OpenWithDesktop(ctx_, ResolveNoCase(ctx_.programFolder, "plugins")); });
  right->addWidget(otherEmus, 0, Qt::AlignLeft);
  right->addStretch();

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addSpacing(12);
  columns->addLayout(right, 1);
  auto* ok = new QPushButton(QStringLiteral("&Ok"));
  ok->setObjectName(QStringLiteral("cmdOk"));
  // Enter in a text box presses this button.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &FrmViewerOptions::Confirm);
  auto* window = new QVBoxLayout(this);
  // The column layouts belong to no widget until this point. Joining them to the dialog's layout
  // makes the dialog the parent of the widgets in them, and so the one that deletes them.
  window->addLayout(columns, 1);
  window->addWidget(ok);
}

void FrmViewerOptions::ShowFields() {
  const ProgramOptions& v = fields_.values;
  const std::pair<QCheckBox*, bool> checks[] = {{chkIgnoreCtrlr_, v.IgnoreCtrlr},
                                                {chkIgnoreLof_, v.IgnoreLof},
                                                {chkSmartIgnore_, v.SmartIgnore},
                                                {chkNoJunk_, v.NoJunk},
                                                {chkFudge_, v.Fudge},
                                                {chkFMouse_, v.FMouse},
                                                {chkFJoy_, v.FJoy},
                                                {chkFTrak_, v.FTrak},
                                                {chkFSpin_, v.FSpin},
                                                {chkFGun_, v.FGun}};
  for (const auto& [box, on] : checks) box->setChecked(on);
  const std::pair<QLineEdit*, std::string> texts[] = {
      {txtExitKey_, fields_.ExitKey}, {txtExitKey2_, fields_.ExitKey2}, {txtToggleKey_, fields_.ToggleKey},
      {txtMamePath_, v.MamePath},     {txtMameExe_, v.MameExe},         {txtCtrlrName_, v.CtrlrName},
      {txtCpoPath_, v.CpoPath},       {txtCardPath_, v.CardPath}};
  // A changed path box calls ShowWarnings while later boxes still hold their old text. The call at
  // the end gives the final answer, and also covers the case where no text changed.
  for (const auto& [box, text] : texts) box->setText(Q(text));
  // toggled is not sent when the value stays the same. With Fudge off, the new box is already
  // unchecked and setChecked(false) is silent, so the group would stay enabled without this line.
  fraFudge_->setEnabled(v.Fudge);
  ShowWarnings();
}

// A text box for a folder or a program, with a "Browse..." button beside it.
QLineEdit* FrmViewerOptions::AddPathBox(QBoxLayout* layout, const QString& name, const QString& caption,
                                        PathKind kind) {
  // The name is formed as for the key buttons: "txtMamePath" gives "cmdBrowseMamePath".
  QPushButton* browse = Button(QStringLiteral("Browse..."), QStringLiteral("cmdBrowse") + name.mid(3));
  QLineEdit* box = AddTextBox(layout, name, caption, browse);
  connect(browse, &QPushButton::clicked, this, [this, box, kind] { Browse(box, kind); });
  return box;
}

void FrmViewerOptions::Browse(QLineEdit* box, PathKind kind) {
  // typed is a const reference, so fresh, which goes into the same call, is declared first and
  // outlives it.
  std::optional<fs::path> fresh;
  const std::optional<fs::path>& typed = OptionsFolder(ctx_, S(box->text()), fresh);
  // The dialog opens in the home folder unless the typed text leads to something that exists. The
  // error_code form of exists returns false instead of throwing when the path cannot be examined.
  QString start = QDir::homePath();
  std::error_code error;
  if (typed && fs::exists(*typed, error)) start = Q(typed->string());
  QString picked;
  if (kind == PathKind::kFolder) {
    picked = QFileDialog::getExistingDirectory(this, QStringLiteral("Browse"), start,
                                               QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A picked folder ends in a slash: "/opt/mame" becomes "/opt/mame/", while the root "/" is
    // left alone. A program's path is taken as picked.
    if (!picked.isEmpty() && !picked.endsWith(QLatin1Char('/'))) picked += QLatin1Char('/');
  } else {
    picked = QFileDialog::getOpenFileName(this, QStringLiteral("Browse"), start, QString(), nullptr,
                                          QFileDialog::DontUseNativeDialog);
  }
  // Cancelling gives an empty string and leaves the box alone. New text sets off ShowWarnings
  // through textChanged.
  if (!picked.isEmpty()) box->setText(picked);
}

void FrmViewerOptions::ShowWarnings() {
  // Works on a copy, so what is being typed does not reach fields_ before Ok.
  ProgramOptions typed = fields_.values;
  typed.MamePath = S(txtMamePath_->text());
  typed.MameExe = S(txtMameExe_->text());
  typed.CpoPath = S(txtCpoPath_->text());
  typed.CardPath = S(txtCardPath_->text());
  QStringList lines;
  for (const std::string& line : MissingPathWarnings(ctx_, typed)) lines << Q(line);
  lblWarnings_->setText(lines.join(QLatin1Char('\n')));
}

void FrmViewerOptions::TakeFields() {
  // v refers into fields_ and the tables below hold pointers to its members, so the loops write
  // straight into the record. Text is taken as typed, with no check here on keys or paths.
  ProgramOptions& v = fields_.values;
  const std::pair<bool*, QCheckBox*> checks[] = {{&v.IgnoreCtrlr, chkIgnoreCtrlr_},
                                                 {&v.IgnoreLof, chkIgnoreLof_},
                                                 {&v.SmartIgnore, chkSmartIgnore_},
                                                 {&v.NoJunk, chkNoJunk_},
                                                 {&v.Fudge, chkFudge_},
                                                 {&v.FMouse, chkFMouse_},
                                                 {&v.FJoy, chkFJoy_},
                                                 {&v.FTrak, chkFTrak_},
                                                 {&v.FSpin, chkFSpin_},
                                                 {&v.FGun, chkFGun_}};
  for (const auto& [value, box] : checks) *value = box->isChecked();
  const std::pair<std::string*, QLineEdit*> texts[] = {
      {&fields_.ExitKey, txtExitKey_},     {&fields_.ExitKey2, txtExitKey2_},
      {&fields_.ToggleKey, txtToggleKey_}, {&v.MamePath, txtMamePath_},
      {&v.MameExe, txtMameExe_},           {&v.CtrlrName, txtCtrlrName_},
      {&v.CpoPath, txtCpoPath_},           {&v.CardPath, txtCardPath_}};
  for (const auto& [value, box] : texts) *value = S(box->text());
}

void FrmViewerOptions::Confirm() {
  TakeFields();
  const bool written = ConfirmViewerOptions(ctx_, fields_, prompts_);
  // Shown again whether or not the options were written, so the widgets match fields_ as it stands
  // after the call. A false result keeps the window open.
  ShowFields();
  if (written) close();
}

void FrmViewerOptions::DefineKey(const QString& name, QLineEdit* box) {
  // The callback keeps a bare pointer to the box. It stays valid because the new window is a child
  // of this dialog and is destroyed along with it. A code of 27 appears as "27", replacing what
  // was in the box.
  auto* define = new FrmDefine(
      name, [box](int code) { box->setText(QString::number(code)); }, this);
  define->show();
  define->raise();
  define->activateWindow();
}

// The window holds two labels and nothing that takes the focus, so key presses arrive at the
// dialog itself. Closing it by the title bar calls nothing and leaves the key as it was.
FrmDefine::FrmDefine(const QString& keyName, std::function<void(int)> onKey, QWidget* parent)
    : QDialog(parent), onKey_(std::move(onKey)) {
  setObjectName(QStringLiteral("frmDefine"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Press Key"));
  setModal(true);
  setFixedSize(TwipsToPixels(kDefineWidth), TwipsToPixels(kDefineHeight));
  QFont font(QString::fromLatin1(kDialogFont));
  font.setPointSizeF(13.5);
  auto* layout = new QVBoxLayout(this);
  for (const QString& text : {QStringLiteral("Press the Key For:"), keyName}) {
    auto* line = new QLabel(text);
    line->setFont(font);
    layout->addWidget(line);
  }
}

// Ahead of the dialog's own handling, so that Escape, Enter and Tab are
// captured like any other key rather than closing the window or moving focus.
bool FrmDefine::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting this event tells Qt to deliver the key as an ordinary press instead of using it as
    // a shortcut.
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QDialog::event(event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const int code = VirtualKeyCode(KeyPressOf(*key));
  // A key Windows has no code for is no answer; the window waits for the next.
  if (code != 0) {
    // The callback runs while the window is still open; close() then leaves the deletion to the
    // event loop.
    onKey_(code);
    close();
  }
  // A key without a code also counts as handled, so QDialog does not act on it.
  return true;
}

void ShowAbout(const Context& ctx, QWidget* owner) {
  // A plain QDialog has no type of its own to search for, so the window is found by its object
  // name; the name set below has to match.
  auto* about = owner ? owner->findChild<QDialog*>(QStringLiteral("frmAbout")) : nullptr;
  if (!about) {
    about = new QDialog(owner, Qt::Tool);
    about->setObjectName(QStringLiteral("frmAbout"));
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowTitle(QStringLiteral("About Cabrivo"));
    about->setAutoFillBackground(true);
    about->setPalette(QPalette(Qt::black, Qt::white));
    about->setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    about->resize(TwipsToPixels(kAboutWidth), TwipsToPixels(kAboutHeight));
    auto* picture = new QLabel;
    picture->setPixmap(AboutPicture());
    QFont font(QString::fromLatin1(kDialogFont));
    font.setPointSizeF(10.5);
    font.setBold(true);
    // The version is copied into a label here, so the window does not use ctx after this call.
    auto* lines = new QVBoxLayout;
    for (const QString& text :
         {QStringLiteral("Cabrivo Control Panel Viewer"), QStringLiteral("by the Cabrivo developers"),
          QStringLiteral("Version:  ") + Q(ctx.run.version)}) {
      auto* line = new QLabel(text);
      line->setFont(font);
      lines->addWidget(line);
    }
    auto* ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    // Closing deletes the window, so a later call builds it anew.
    QObject::connect(ok, &QPushButton::clicked, about, &QDialog::close);
    lines->addWidget(ok, 0, Qt::AlignRight);
    // With the window as its parent, this layout hands it the picture, the labels and the button
    // collected above.
    auto* layout = new QHBoxLayout(about);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(lines, 1);
  }
  about->show();
  about->raise();
  about->activateWindow();
}

}  // namespace cabrivo
