/*
 * Shows the instructions and, on each press of Start, runs GenerateStdIni on the folder given at
 * construction. The conversion is done elsewhere; the code here turns its outcome into one message
 * box and, on success, hands the written file to the callback. The window keeps no result between
 * runs, so after a failure the user can correct the cause and press Start again.
 */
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
             "Copy your mame's table of default inputs to \"source.txt\" in this folder: the "
             "default_ports_builtin rows of src/inptport.c for mame .105 and .106, or the whole "
             "src/emu/inpttype.ipp for mame .140 up to today's. Start writes \"data files/std.ini\" here, "
             "where Cabrivo reads it (one in the root of your ctrlr folder comes first), and keeps the "
             "previous one as \"std.ini.bak\".");
}

// If the absolute path cannot be worked out, the path comes back as given instead of an exception
// being thrown.
std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute;
}

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Blocks until the user closes the box, so whatever the caller does next comes after the message
// has been read.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

// The callback must hold a function: Start calls it unchecked after a success, and an empty
// std::function would throw there.
FrmGenerator::FrmGenerator(std::filesystem::path folder, OpenInEditor openInEditor)
    : folder_(std::move(folder)), openInEditor_(std::move(openInEditor)) {
  setWindowTitle(QStringLiteral("Std.ini Generator"));
  const int width = TwipsToPixels(kWidthTwips);
  const int height = TwipsToPixels(kHeightTwips);
  setFixedSize(width, height);

  lblInstructions = new QLabel(InstructionText(), this);
  lblInstructions->setWordWrap(true);
  lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Three margins are taken off: above the text, between text and button, and below the button. In
  // a window 240 pixels high the text gets 240 - 36 - 28 = 176 and ends at 188, and the button
  // starts at 200.
  lblInstructions->setGeometry(kMargin, kMargin, width - 2 * kMargin, height - 3 * kMargin - kButtonHeight);

  cmdStart = new QPushButton(QStringLiteral("Start"), this);
  cmdStart->setGeometry((width - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth,
                        kButtonHeight);
  connect(cmdStart, &QPushButton::clicked, this, [this] { Start(); });
}

// Runs on the window's own thread, so the window does not respond until GenerateStdIni returns.
void FrmGenerator::Start() {
  const GenerateOutcome outcome = GenerateStdIni(folder_);
  // Each case returns and there is no default, so a new GenerateResult needs its own case here or
  // Start ends without telling the user anything.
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
      // Of the three failures, this is the one also written to standard error.
      std::cerr << "srcscan: " << outcome.output.string()
                << " could not be written; it keeps what it held\n";
      ShowMessage(this, QMessageBox::Warning, QStringLiteral("Couldn't Write Std.ini"),
                  QStringLiteral("%1 could not be written; it keeps what it held. Check that this folder is "
                                 "writable and has room, then try again.")
                      .arg(PathText(outcome.output)));
      return;
    case GenerateResult::kDone:
      // The backup is mentioned only when there is one: an empty backup path leaves %2 empty and
      // the text ends after "written".
      ShowMessage(
          this, QMessageBox::NoIcon, QString::fromLatin1(kProgramName),
          QStringLiteral("done: %1 written%2")
              .arg(PathText(outcome.output),
                   outcome.backup.empty()
                       ? QString()
                       : QStringLiteral(", the previous one kept as %1").arg(PathText(outcome.backup))));
      // The editor opens only after the message is closed, and it gets an absolute path that does
      // not depend on any process's working folder.
      openInEditor_(AbsolutePath(outcome.output));
      return;
  }
}

void OpenInTextEditor(const std::filesystem::path& file) {
  // False means only that xdg-open itself could not be started; if it starts and then finds no
  // editor, nothing is reported here.
  if (!QProcess::startDetached(QStringLiteral("xdg-open"), {PathText(file)})) {
    std::cerr << "srcscan: could not start xdg-open for " << file.string() << '\n';
  }
}

}  // namespace cabrivo::srcscan
