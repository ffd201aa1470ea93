#pragma once
// Qt's keys as the viewer's own (viewer/viewer_keys.h).
#include <QKeyEvent>

#include "viewer/viewer_keys.h"

namespace cabrivo {

// The key of a Qt key number; `keypad` is Qt::KeypadModifier.
KeyPress KeyPressOf(int qtKey, bool keypad);
KeyPress KeyPressOf(const QKeyEvent& event);

}  // namespace cabrivo
