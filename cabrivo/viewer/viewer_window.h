#pragma once
// The viewer window as the core sees it. LayoutView implements it; tests use
// a recording fake, so loading and the screen cycle run without a display.
#include <cstddef>
#include <filesystem>
#include <string>

#include "common/layout_records.h"
#include "viewer/panel.h"
#include "viewer/text_measurer.h"

namespace cabrivo {

// Measures text the way a window draws it.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Height in pixels of one line of `text` in the face at the point size.
  virtual double TextHeight(const std::string& face, double pointSize, const std::string& text) = 0;
};

// The layout and light file the fill loaded ("Default" when no file fit).
struct FillChoice {
  std::string layout;
  std::string lights;
};

class ViewerWindow : public TextMeasure {
 public:
  // Height of the drawing area in pixels.
  virtual int ClientHeight() const = 0;
  // Replaces the window's labels by the layout's (FontSize already a point
  // size) and draws the background picture stretched over the window; an
  // empty path draws none.
  virtual void ShowLayout(const Layout& layout, const std::filesystem::path& background) = 0;
  virtual void SetLabelText(std::size_t index, const std::string& text) = 0;
  virtual void ClearLabelTexts() = 0;
  // The full-window picture of the panel and card screens, in front of the labels.
  virtual void ShowPicCard() = 0;
  virtual void HidePicCard() = 0;

  // The labels as fitting and printing see them, and back onto the window.
  virtual Panel LabelPanel() = 0;
  virtual void ShowPanel(const Panel& panel) = 0;
  // Measures label text the way the labels draw it.
  virtual TextMeasurer& LabelMeasurer() = 0;

  // The fill's side of the window: its timers, the first-run refusal, the
  // drawing behind the labels and the -justprint picture.
  virtual void StopFillTimers() = 0;  // Timer1 and timlisten
  // The "Configuration Eror!" warning, until the user closes it.
  virtual void ShowFirstRunWarning() = 0;
  virtual void StartScrolling() = 0;
  virtual void StartListening() = 0;
  virtual void ClearDrawing() = 0;
  // Renders the panel into the -justprint file. Returns the exit code: 0 when
  // the file was written.
  virtual int PrintPicture(const FillChoice& choice) = 0;
};

}  // namespace cabrivo
