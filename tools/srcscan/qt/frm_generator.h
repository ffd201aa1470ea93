#pragma once
// The "Std.ini Generator" window: the instructions and one "Start" button.
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <functional>

namespace cabrivo::srcscan {

class FrmGenerator : public QWidget {
 public:
  using OpenInEditor = std::function<void(const std::filesystem::path&)>;

  // `folder` holds source.txt and receives std.ini; `openInEditor` shows the
  // result to the user without waiting for the editor.
  FrmGenerator(std::filesystem::path folder, OpenInEditor openInEditor);

  QLabel* lblInstructions;
  QPushButton* cmdStart;

 private:
  void Start();

  std::filesystem::path folder_;
  OpenInEditor openInEditor_;
};

// The system's text editor through xdg-open, not waited for.
void OpenInTextEditor(const std::filesystem::path& file);

}  // namespace cabrivo::srcscan
