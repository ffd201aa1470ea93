#pragma once
// The platform dialogs the settings windows share: Qt's colour dialog on the
// colour numbers of the layout files, and a Yes/No question.
#include <QColor>
#include <functional>
#include <optional>
#include <string>

#include "common/host.h"

class QWidget;

namespace cabrivo {

// A colour number (decimal red + 256 x green + 65536 x blue) as a QColor;
// text that is no number is black.
QColor ColorOfNumber(const std::string& number);

// Opens the colour dialog on `start`; the picked colour's number, nothing after Cancel.
std::optional<std::string> PickColorNumber(QWidget* parent, const std::string& start);

// How a dialog asks for a colour; tests replace the real dialog.
using ColorPicker = std::function<std::optional<std::string>(const std::string& start)>;

// A message box with Yes and No over `parent`.
YesNoQuestion MessageBoxQuestion(QWidget* parent);

}  // namespace cabrivo
