#pragma once
// Answers every message box that opens while it lives and remembers what each
// one showed, so a window test can press a button that reports through a box.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <vector>

namespace cabrivo::test {

struct SeenMessageBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class MessageBoxWatch {
 public:
  MessageBoxWatch() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        seen.push_back({box->windowTitle(), box->text(), box->icon()});
        box->accept();
      }
    });
    timer_.start();
  }

  std::vector<SeenMessageBox> seen;

 private:
  QTimer timer_;
};

}  // namespace cabrivo::test
