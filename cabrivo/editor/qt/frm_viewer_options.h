#pragma once
// The viewer options dialog ("Parsing Options"), its key capture window
// ("Press Key") and the About box. They show and collect; reading and writing
// options.cfg is editor/viewer_options.
#include <QDialog>
#include <functional>

#include "editor/viewer_options.h"

class QCheckBox;
class QGroupBox;
class QBoxLayout;
class QLabel;
class QLineEdit;

namespace cabrivo {

struct Context;
class EditorPrompts;

// Shows the dialog, or raises the one already open over `owner`.
void ShowViewerOptions(Context& ctx, EditorPrompts& prompts, QWidget* owner);
// Shows the About box, or raises the one already open over `owner`.
void ShowAbout(const Context& ctx, QWidget* owner);

class FrmViewerOptions : public QDialog {
  Q_OBJECT
 public:
  FrmViewerOptions(Context& ctx, EditorPrompts& prompts, QWidget* parent);

 private:
  void BuildWindow();
  void ShowFields();
  void TakeFields();
  void Confirm();
  void DefineKey(const QString& name, QLineEdit* box);
  enum class PathKind { kFolder, kProgram };
  QLineEdit* AddPathBox(QBoxLayout* layout, const QString& name, const QString& caption, PathKind kind);
  void Browse(QLineEdit* box, PathKind kind);
  void ShowWarnings();

  Context& ctx_;
  EditorPrompts& prompts_;
  ViewerOptionsFields fields_;
  QLineEdit* txtExitKey_ = nullptr;
  QLineEdit* txtExitKey2_ = nullptr;
  QLineEdit* txtToggleKey_ = nullptr;
  QLineEdit* txtMamePath_ = nullptr;
  QLineEdit* txtMameExe_ = nullptr;
  QLineEdit* txtCtrlrName_ = nullptr;
  QLineEdit* txtCpoPath_ = nullptr;
  QLineEdit* txtCardPath_ = nullptr;
  QLabel* lblWarnings_ = nullptr;  // folders and programs that do not exist
  QCheckBox* chkIgnoreCtrlr_ = nullptr;
  QCheckBox* chkIgnoreLof_ = nullptr;
  QCheckBox* chkSmartIgnore_ = nullptr;
  QCheckBox* chkNoJunk_ = nullptr;
  QCheckBox* chkFudge_ = nullptr;
  QGroupBox* fraFudge_ = nullptr;
  QCheckBox* chkFMouse_ = nullptr;
  QCheckBox* chkFJoy_ = nullptr;
  QCheckBox* chkFTrak_ = nullptr;
  QCheckBox* chkFSpin_ = nullptr;
  QCheckBox* chkFGun_ = nullptr;
};

// "Press Key": the first key pressed, as its Windows virtual-key code, goes to
// `onKey`; then the window closes. Every key counts, Escape and Tab included.
class FrmDefine : public QDialog {
  Q_OBJECT
 public:
  FrmDefine(const QString& keyName, std::function<void(int)> onKey, QWidget* parent);

 protected:
  bool event(QEvent* event) override;

 private:
  std::function<void(int)> onKey_;
};

}  // namespace cabrivo
