#pragma once
// The light editor ("Light Editor"): a tool window beside the layout editor
// with one row per lamp of lights.ini, and its light options dialog. Both
// show ctx.lightEditor and hand every command to lights/light_editor.h.
#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include "lights/light_editor.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QScrollArea;

namespace cabrivo {

struct Context;

// "Light #n Options": the input code of one lamp.
class FrmLightOptions : public QDialog {
  Q_OBJECT
 public:
  FrmLightOptions(Context& ctx, int lamp, QWidget* owner);
  std::function<void()> onApplied;

 private:
  void OkClicked();

  Context& ctx_;
  LightOptionsFields fields_;
  QComboBox* cmbKey_ = nullptr;
};

class FrmLights : public QMainWindow {
  Q_OBJECT
 public:
  explicit FrmLights(Context& ctx, QWidget* owner = nullptr);
  // Shows the rows as ctx.lightEditor holds them.
  void ShowRows();
  // The row labels, for tests: the name and the value of lamp n (1..N).
  QLabel* NameLabel(int lamp) const;
  QLabel* ValueLabel(int lamp) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void NewFile();
  void OpenFile();
  void SaveFile();
  void OpenLightOptions(int lamp);
  void ReportUnwritten(const std::filesystem::path& file);
  void SetCurrentFile(const QString& file);

  Context& ctx_;
  QWidget* rows_ = nullptr;
  QGridLayout* grid_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  std::vector<QLabel*> names_;
  std::vector<QLabel*> values_;
  QPointer<FrmLightOptions> options_;
  QString currentFile_;  // the light file being edited; empty until New or Open
};

}  // namespace cabrivo
