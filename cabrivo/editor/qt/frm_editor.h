#pragma once
// The layout editor's main window. It maps the mouse, the keys and the menus
// onto the editing rules of editor/layout_editor.h and draws ctx.editor over
// the background picture; it decides nothing itself.
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <memory>

#include "editor/layout_editor.h"

namespace cabrivo {

struct Context;
class EditorCanvas;

// Message boxes, the input box and the dialogs the editing commands open.
// The settings dialogs not built yet are small windows that only show their title.
class QtEditorPrompts : public EditorPrompts {
 public:
  QtEditorPrompts(Context& ctx, QWidget* owner) : ctx_(ctx), owner_(owner) {}
  void Tell(const std::string& text, const std::string& title) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                     const std::string& defaultAnswer) override;
  void OpenLabelOptions(int label) override;
  void OpenViewerOptions() override;
  void OpenDialog(const QString& title);

 private:
  Context& ctx_;
  QWidget* owner_;
};

class FrmEditor : public QMainWindow {
  Q_OBJECT
 public:
  explicit FrmEditor(Context& ctx);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenus();
  void Refresh();
  void SwitchWindowSize();
  void FitToArea();
  void NewFile();
  void OpenFile();
  void SaveFile();
  void OpenHelp(const QString& relative);

  Context& ctx_;
  QtEditorPrompts prompts_;
  EditorCanvas* canvas_ = nullptr;
  QString saveFolder_;
};

}  // namespace cabrivo
