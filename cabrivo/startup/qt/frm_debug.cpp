#include "startup/qt/frm_debug.h"

#include <QMessageBox>
#include <QResizeEvent>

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
      cmdSave(new QPushButton(QStringLiteral("Save and Exit"), this)),
      debugFile_(std::move(debugFile)),
      endProgram_(std::move(endProgram)) {
  setObjectName(QStringLiteral("frmDebug"));
  lstDebug->setObjectName(QStringLiteral("lstDebug"));
  cmdSave->setObjectName(QStringLiteral("cmdSave"));
  setWindowTitle(QStringLiteral("Debugger"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  connect(cmdSave, &QPushButton::clicked, this, &FrmDebug::Save);
}

void FrmDebug::AddLine(const QString& text) {
  if (!isVisible()) show();
  lstDebug->setFocus();
  lstDebug->addItem(text);
  lstDebug->setCurrentRow(lstDebug->count() - 1);
}

QStringList FrmDebug::Lines() const {
  QStringList lines;
  for (int i = 0; i < lstDebug->count(); ++i) lines << lstDebug->item(i)->text();
  return lines;
}

void FrmDebug::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int buttonHeight = cmdSave->sizeHint().height();
  const int listHeight = std::max(0, height() - buttonHeight - TwipsToPixels(kListGapTwips));
  lstDebug->setGeometry(0, 0, width(), listHeight);
  cmdSave->setGeometry(0, listHeight, width(), buttonHeight);
}

void FrmDebug::Save() {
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
