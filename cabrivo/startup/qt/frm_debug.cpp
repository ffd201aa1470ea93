#include "startup/qt/frm_debug.h"

#include <QMessageBox>
#include <QResizeEvent>
#include <QTimer>

#include "common/debug_log.h"
#include "common/units.h"

namespace cabrivo {

namespace {
constexpr int kWidthTwips = 4740;
constexpr int kHeightTwips = 5700;
constexpr int kListGapTwips = 500;  // space kept free below the list besides the button
}  // namespace

FrmDebug::FrmDebug(std::filesystem::path debugFile, std::function<void()> endProgram)
    : lstDebug(new QListWidget(this)),
      cmdSaveAndExit(new QPushButton(QStringLiteral("Save and Exit"), this)),
      debugFile_(std::move(debugFile)),
      endProgram_(std::move(endProgram)) {
  setObjectName(QStringLiteral("frmDebug"));
  lstDebug->setObjectName(QStringLiteral("lstDebug"));
  cmdSaveAndExit->setObjectName(QStringLiteral("cmdSaveAndExit"));
  setWindowTitle(QStringLiteral("Debugger"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  // Every line is one line of the same font, so the list measures one item
  // instead of all of them whenever it lays itself out.
  lstDebug->setUniformItemSizes(true);
  connect(cmdSaveAndExit, &QPushButton::clicked, this, &FrmDebug::Save);
}

void FrmDebug::AddLine(const QString& text) {
  if (!isVisible()) show();
  if (queued_.isEmpty()) QTimer::singleShot(0, this, &FrmDebug::ShowQueuedLines);
  queued_ << text;
}

// One insertion, and one selection of the last line that scrolls to it, per batch.
void FrmDebug::ShowQueuedLines() {
  if (queued_.isEmpty()) return;
  lstDebug->addItems(queued_);
  queued_.clear();
  lstDebug->setFocus();
  lstDebug->setCurrentRow(lstDebug->count() - 1);
}

QStringList FrmDebug::Lines() const {
  QStringList lines;
  lines.reserve(lstDebug->count() + queued_.size());
  for (int i = 0; i < lstDebug->count(); ++i) lines << lstDebug->item(i)->text();
  lines << queued_;
  return lines;
}

void FrmDebug::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int buttonHeight = cmdSaveAndExit->sizeHint().height();
  const int listHeight = std::max(0, height() - buttonHeight - TwipsToPixels(kListGapTwips));
  lstDebug->setGeometry(0, 0, width(), listHeight);
  cmdSaveAndExit->setGeometry(0, listHeight, width(), buttonHeight);
}

void FrmDebug::Save() {
  // Shown too, so that after a failed save the window holds what it tried to write.
  ShowQueuedLines();
  std::vector<std::string> lines;
  for (const QString& line : Lines()) lines.push_back(line.toStdString());
  if (!SaveDebugList(debugFile_, lines)) {
    // Keep the trace on screen rather than lose it with the program.
    QMessageBox::warning(this, QStringLiteral("Cabrivo"),
                         QStringLiteral("The trace could not be saved to %1.")
                             .arg(QString::fromStdString(debugFile_.string())));
    return;
  }
  endProgram_();
}

}  // namespace cabrivo
