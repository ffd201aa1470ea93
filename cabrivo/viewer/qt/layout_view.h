#pragma once
// The viewer: a borderless black window over the screen that draws the
// core's panel, and the black backdrop window behind it. It holds no game
// logic: the core builds, resolves and fits the panel; the window draws it
// and reports its keys, its closing and its timers back to the core.
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

#include "common/viewer_window.h"

namespace cabrivo {

struct Context;
class ViewerEvents;

// A borderless black window outside the task bar, over the primary screen.
void MakeBlackBorderless(QWidget* window);

class LayoutView : public QWidget, public ViewerWindow {
  Q_OBJECT
 public:
  // Places the window as the run's "-position" says; keys and closing go to
  // `events` (none: they are dropped).
  LayoutView(Context& ctx, ViewerEvents* events);
  ~LayoutView() override;

  // Moves and sizes the window (screen pixels) and raises it; missing
  // arguments and those that are no number take the primary screen's
  // origin and size. Returns the values used, joined with ",".
  std::string PlaceViewerWindow(const std::vector<std::string>& arguments = {});

  // ViewerWindow
  int ClientWidth() const override;
  int ClientHeight() const override;
  void ShowPanel(const Panel& panel) override;
  void ShowFirstRunWarning() override;

  // The background picture as drawn (null when there is none).
  const QImage& background() const { return background_; }

  std::vector<QLabel*> CLabel;       // one per panel label
  std::vector<QLabel*> labelImages;  // a picture box above each label
  QLabel* PicCard;                   // the panel picture and the card, over the whole window

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();
  void MatchLabelCount(size_t count);
  void ShowBackground(const std::filesystem::path& file);
  void ShowPicture(QLabel* box, const PanelPicture& picture);
  const QPixmap& Picture(const PanelPicture& picture);

  Context& ctx_;
  ViewerEvents* events_;
  QImage background_;
  std::filesystem::path backgroundFile_;
  // Pictures already decoded, so a redraw (a scroll tick) reads no file.
  QHash<QString, QPixmap> pictures_;
};

// The black window that hides the desktop while the viewer is re-created.
class Blanker : public QWidget {
  Q_OBJECT
 public:
  Blanker();
};

}  // namespace cabrivo
