#pragma once
// The label area of the editor window: the background picture kept in a
// backing image that survives repaints, and the labels drawn above it.
#include <QImage>
#include <QWidget>
#include <functional>

namespace cabrivo {

struct Context;
class EditorPrompts;

class EditorCanvas : public QWidget {
  Q_OBJECT
 public:
  EditorCanvas(Context& ctx, EditorPrompts& prompts, QWidget* parent);
  // Paints the layout's background picture over the whole area; a load
  // clears what was drawn before, Maximize / Minimize paints over it.
  void PaintBackground(bool clearFirst = false);
  // Called after every change of the labels or the title.
  std::function<void(const QString& title)> onTitle;
  // A line for the status bar about the background; empty when all is well.
  std::function<void(const QString& text)> onStatus;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Context& ctx_;
  EditorPrompts& prompts_;
  QImage backing_;
  int pressed_ = -1;  // the label a drag started on
};

}  // namespace cabrivo
