#include "srcscan/qt/frm_generator.h"

#include <QMessageBox>
#include <QProcess>
#include <iostream>
#include <system_error>

#include "common/units.h"
#include "srcscan/std_ini.h"

namespace cabrivo::srcscan {

namespace {

constexpr int kWidthTwips = 7200;
constexpr int kHeightTwips = 3600;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;

// Boxes without a title of their own carry the program's name.
const char* const kProgramName = "srcscan";

QString InstructionText() {
  return QStringLiteral(
             "This Utility takes the source to any given mame build and turns it into an std.ini, "
             "which CB can use to define default key values when reading your mame settings.") +
         QStringLiteral("\n\n") +
         QStringLiteral(
             "To use the utility, open up the sourcecode to your version of mame and locate the "
             "section where the defaults are found.  (Found in inputport as of mame .105) Take "
             "that section and ONLY that section (no comments or definitions) copy it and paste it "
             "to a doc called \"source.txt\" and place it in this folder.  Now run the utility and "
             "it'll create a \"std.ini\" which you can either keep in this folder or put in the "
             "root of your ctrlr folder in mame.");
}

std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute;
}

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

FrmGenerator::FrmGenerator(std::filesystem::path folder, OpenInEditor openInEditor)
    : folder_(std::move(folder)), openInEditor_(std::move(openInEditor)) {
  setWindowTitle(QStringLiteral("Std.ini Generator"));
  const int width = TwipsToPixels(kWidthTwips);
  const int height = TwipsToPixels(kHeightTwips);
  setFixedSize(width, height);

  lblInstructions = new QLabel(InstructionText(), this);
  lblInstructions->setWordWrap(true);
  lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblInstructions->setGeometry(kMargin, kMargin, width - 2 * kMargin, height - 3 * kMargin - kButtonHeight);

  cmdStart = new QPushButton(QStringLiteral("Start"), this);
  cmdStart->setGeometry((width - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth,
                        kButtonHeight);
  connect(cmdStart, &QPushButton::clicked, this, [this] { Start(); });
}

void FrmGenerator::Start() {
  const GenerateOutcome outcome = GenerateStdIni(folder_);
  switch (outcome.result) {
    case GenerateResult::kNoSource:
      ShowMessage(this, QMessageBox::Warning, QStringLiteral("Couldn't Find Source.txt"),
                  QStringLiteral("No Source.txt Found! Follow the instructions above then try again"));
      return;
    case GenerateResult::kSourceUnreadable:
      ShowMessage(
          this, QMessageBox::Warning, QStringLiteral("Couldn't Read Source.txt"),
          QStringLiteral("%1 could not be read. Check that it is a readable text file, then try again.")
              .arg(PathText(outcome.source)));
      return;
    case GenerateResult::kOutputUnwritable:
      ShowMessage(
          this, QMessageBox::Warning, QStringLiteral("Couldn't Write Std.ini"),
          QStringLiteral("%1 could not be written. Check that this folder is writable, then try again.")
              .arg(PathText(outcome.output)));
      return;
    case GenerateResult::kDone:
      ShowMessage(this, QMessageBox::NoIcon, QString::fromLatin1(kProgramName), QStringLiteral("done"));
      openInEditor_(AbsolutePath(outcome.output));
      return;
  }
}

void OpenInTextEditor(const std::filesystem::path& file) {
  if (!QProcess::startDetached(QStringLiteral("xdg-open"), {PathText(file)})) {
    std::cerr << "srcscan: could not start xdg-open for " << file.string() << '\n';
  }
}

}  // namespace cabrivo::srcscan
