#pragma once
// The layout editor's main window. It maps the mouse, the keys and the menus
// onto the editing rules of editor/layout_editor.h and draws ctx.editor over
// the background picture; it decides nothing itself.
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "editor/layout_editor.h"

namespace cabrivo {

struct Context;
class EditorCanvas;
class FrmLabelOptions;
class FrmLayoutOptions;
class FrmLights;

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
  // Opens or raises the label options dialog; the editor window sets it.
  std::function<void(int label)> labelOptions;

 private:
  Context& ctx_;
  QWidget* owner_;
};

class LayoutEditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit LayoutEditorWindow(Context& ctx);
  ~LayoutEditorWindow() override;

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
  void OpenLabelOptions(int label);
  void OpenLayoutOptions();
  void OpenLightEditor();
  void TakeFocus();
  QString FileLine() const;
  void SetCurrentFile(const QString& file);
  static void ShowInFront(QWidget* window);

  Context& ctx_;
  QtEditorPrompts prompts_;
  EditorCanvas* canvas_ = nullptr;
  QString saveFolder_;
  QString currentFile_;  // the layout being edited; empty until New or Open
  QPointer<FrmLabelOptions> labelOptions_;
  QPointer<FrmLayoutOptions> layoutOptions_;
  QPointer<FrmLights> lights_;
};

}  // namespace cabrivo
