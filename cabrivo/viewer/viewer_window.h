#pragma once
// The viewer window as the core sees it. LayoutView implements it; tests use
// a recording fake, so loading and the screen cycle run without a display.
#include <cstddef>
#include <filesystem>
#include <string>

#include "common/layout_records.h"

namespace cabrivo {

// Measures text the way a window draws it.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Height in pixels of one line of `text` in the face at the point size.
  virtual double TextHeight(const std::string& face, double pointSize, const std::string& text) = 0;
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
};

}  // namespace cabrivo
