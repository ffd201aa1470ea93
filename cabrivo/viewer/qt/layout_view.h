#pragma once
// The viewer: a borderless black window over the screen that shows the
// control panel, and the black backdrop window behind it.
#include <QTimer>
#include <QWidget>
#include <memory>

namespace cabrivo {

struct Context;
class ViewerFill;

class LayoutView : public QWidget {
  Q_OBJECT
 public:
  explicit LayoutView(Context& ctx);
  ~LayoutView() override;

  QTimer* Timer1;
  QTimer* timSCroll;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Fill();

  Context& ctx_;
  std::unique_ptr<ViewerFill> fill_;
};

// The black window that hides the desktop while the viewer is re-created.
class Blanker : public QWidget {
  Q_OBJECT
 public:
  Blanker();
};

}  // namespace cabrivo
