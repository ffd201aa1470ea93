#pragma once
// The layout options dialog ("Layout Options"): a modeless window that
// gathers the fields of editor/layout_options.h and hands them to its rules.
#include <QDialog>
#include <filesystem>
#include <functional>

#include "editor/layout_options.h"
#include "editor/qt/common_dialogs.h"

class QCheckBox;
class QLineEdit;

namespace cabrivo {

struct Context;

class FrmLayoutOptions : public QDialog {
  Q_OBJECT
 public:
  FrmLayoutOptions(Context& ctx, QWidget* owner);
  // Reads the fields anew from the layout and the editor's label 0.
  void ReadFields();

  // After "&Ok" has written the settings and closed the dialog.
  std::function<void()> onApplied;
  // The dialogs behind the three "..." buttons and the question before a
  // picture is replaced; tests replace them.
  std::function<std::filesystem::path(const std::filesystem::path& start)> pickPicture;  // empty: cancelled
  std::function<std::optional<std::string>(const std::string& font)> pickFont;
  ColorPicker pickColor;
  YesNoQuestion ask;

 private:
  void ShowFields();
  void GatherFields();
  void BrowseClicked();
  void FontClicked();
  void ColorClicked();
  void OkClicked();

  Context& ctx_;
  LayoutOptionsFields fields_;
  QLineEdit* txtBackground_ = nullptr;
  QLineEdit* txtFont_ = nullptr;
  QLineEdit* txtColor_ = nullptr;
  QCheckBox* chkFixFont_ = nullptr;
  QCheckBox* chkScroll_ = nullptr;
  QCheckBox* chkVCenter_ = nullptr;
  QCheckBox* chkSmartFont_ = nullptr;
};

}  // namespace cabrivo
