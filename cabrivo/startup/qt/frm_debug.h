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

  // Shows the window and queues the line. The list takes every queued line at
  // once when control is back in the event loop: a list re-measured for each of
  // thousands of lines would make a traced run many times slower.
  void AddLine(const QString& text);
  // Every line so far in order, queued ones included.
  QStringList Lines() const;

  QListWidget* lstDebug;
  QPushButton* cmdSaveAndExit;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Save();
  void ShowQueuedLines();

  std::filesystem::path debugFile_;
  std::function<void()> endProgram_;
  QStringList queued_;
};

}  // namespace cabrivo
