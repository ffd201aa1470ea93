#pragma once
// The label options dialog ("Label #n Options"): a modeless window that
// gathers the fields of editor/label_options.h and hands them to its rules.
#include <QDialog>
#include <functional>

#include "editor/label_options.h"
#include "editor/qt/common_dialogs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace cabrivo {

struct Context;

class FrmLabelOptions : public QDialog {
  Q_OBJECT
 public:
  FrmLabelOptions(Context& ctx, QWidget* owner);
  // Reads the fields of `label` and shows them under the title for it.
  void OpenFor(int label);

  // After every change of the editor's labels (colours, "&Ok").
  std::function<void()> onChanged;
  // After "&Ok" has closed the dialog: the editor takes the focus.
  std::function<void()> onClosedByOk;
  ColorPicker pickColor;

 private:
  void ShowFields();
  void GatherFields();
  void PickFontColorClicked();
  void SetAllClicked();
  void OkClicked();

  Context& ctx_;
  LabelOptionsFields fields_;
  QComboBox* cmbKey_ = nullptr;
  QComboBox* cmbBehavior_ = nullptr;
  QCheckBox* chkMerged_ = nullptr;
  QLineEdit* txtStart_ = nullptr;
  QLineEdit* txtStop_ = nullptr;
  QComboBox* cmbOrientation_ = nullptr;
};

}  // namespace cabrivo
