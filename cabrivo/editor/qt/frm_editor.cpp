/*
 * Sets up an 800 by 600 window that Qt deletes on closing, so it must be created with new.
 */
#include "editor/qt/frm_editor.h"

namespace cabrivo {

FrmEditor::FrmEditor() {
  setObjectName(QStringLiteral("frmEditor"));
  setWindowTitle(QStringLiteral("Cabrivo Layout Editor"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(800, 600);
}

}  // namespace cabrivo
