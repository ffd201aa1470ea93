#pragma once
// The layout editor's main window.
#include <QMainWindow>

namespace cabrivo {

class FrmEditor : public QMainWindow {
  Q_OBJECT
 public:
  FrmEditor();
};

}  // namespace cabrivo
