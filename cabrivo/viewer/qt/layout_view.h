#pragma once
// The viewer: a borderless black window over the screen that shows the
// control panel, and the black backdrop window behind it.
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "common/viewer_panel.h"
#include "viewer/qt/qt_text_measurer.h"
#include "viewer/viewer_window.h"

namespace cabrivo {

struct Context;

class LayoutView : public QWidget, public ViewerWindow, public ViewerPanel {
  Q_OBJECT
 public:
  // Runs the load step: places the window and arms the fill timer.
  explicit LayoutView(Context& ctx);
  ~LayoutView() override;

  // Moves and sizes the window (screen pixels) and raises it; missing
  // arguments and those that are no number take the primary screen's
  // origin and size. Returns the values used, joined with ",".
  std::string PlaceViewerWindow(const std::vector<std::string>& arguments = {});

  // ViewerWindow
  double TextHeight(const std::string& face, double pointSize, const std::string& text) override;
  int ClientHeight() const override;
  void ShowLayout(const Layout& layout, const std::filesystem::path& background) override;
  void SetLabelText(std::size_t index, const std::string& text) override;
  void ClearLabelTexts() override;
  void ShowPicCard() override;
  void HidePicCard() override;
  Panel LabelPanel() override;
  void ShowPanel(const Panel& panel) override;
  TextMeasurer& LabelMeasurer() override { return measurer_; }
  void StopFillTimers() override;
  void ShowFirstRunWarning() override;
  void StartScrolling() override;
  void StartListening() override;
  void ClearDrawing() override;
  int PrintPicture(const FillChoice& choice) override;

  // ViewerPanel: the labels as the game's resolution fills them.
  std::string Text(int label) const override;
  void SetText(int label, const std::string& text) override;
  void SetAutoSize(int label, bool on) override;
  void SetTextVisible(int label, bool visible) override;
  void ClearImage(int label) override;
  void ShowImage(int label, const std::filesystem::path& file, bool pngLoader) override;
  void ShowCard(const std::filesystem::path& file, bool pngLoader) override;
  void FitLabels() override;
  void CenterLabels() override;

  // The background picture as drawn (null when there is none).
  const QImage& background() const { return background_; }

  std::vector<QLabel*> CLabel;       // one per layout label
  std::vector<QLabel*> labelImages;  // a picture box above each label
  QLabel* PicCard;                   // the panel picture and the card, over the whole window
  QLabel* calibration;               // hidden; measures text
  QTimer* Timer1;                    // 50 ms, once: the fill
  QTimer* timSCroll;                 // 400 ms: scrolls captions that do not fit
  QTimer* timlisten;                 // the "-listen " interval: polls for a new command line

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Load();
  QLabel* NewLabel();
  QLabel* NewLabelImage();
  void RemoveLabelsAfterFirst();
  bool HasLabel(int label) const { return label >= 0 && static_cast<size_t>(label) < CLabel.size(); }

  Context& ctx_;
  QImage background_;
  QtTextMeasurer measurer_;
};

// The black window that hides the desktop while the viewer is re-created.
class Blanker : public QWidget {
  Q_OBJECT
 public:
  Blanker();
};

}  // namespace cabrivo
