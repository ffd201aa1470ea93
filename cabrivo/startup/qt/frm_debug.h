#pragma once
// The debug window: the trace of a "-debug" run, with "Save and Exit".
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <functional>

namespace cabrivo {

class FrmDebug : public QWidget {
  Q_OBJECT
 public:
  // `endProgram` runs after a successful save; the program ends at once.
  FrmDebug(std::filesystem::path debugFile, std::function<void()> endProgram);

  void AddLine(const QString& text);
  QStringList Lines() const;

  QListWidget* lstDebug;
  QPushButton* cmdSave;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Save();

  std::filesystem::path debugFile_;
  std::function<void()> endProgram_;
};

}  // namespace cabrivo
