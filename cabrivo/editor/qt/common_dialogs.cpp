/*
 * Translates between layout colour numbers and Qt's colour type, so the picker can start on a
 * stored number and hand its result back as one. The yes/no question is returned as a callable
 * that rule code can use without knowing Qt.
 */
#include "editor/qt/common_dialogs.h"

#include <QColorDialog>
#include <QMessageBox>

#include "viewer/layout_file.h"

namespace cabrivo {

QColor ColorOfNumber(const std::string& number) {
  const Rgb rgb = ColorFromNumber(number);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

std::optional<std::string> PickColorNumber(QWidget* parent, const std::string& start) {
  const QColor picked = QColorDialog::getColor(ColorOfNumber(start), parent);
  // Qt reports Cancel as an invalid colour; converting it would yield black as if picked.
  if (!picked.isValid()) return std::nullopt;
  return ColorNumber(Rgb{picked.red(), picked.green(), picked.blue()});
}

YesNoQuestion MessageBoxQuestion(QWidget* parent) {
  // Captures the bare pointer, so the parent must outlive the returned question.
  return [parent](const std::string& text, const std::string& title) {
    return QMessageBox::question(parent, QString::fromStdString(title), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
}

}  // namespace cabrivo
