#pragma once
// The viewer's labels as the game resolution drives them, and where the lamp
// requests of a game are reported. The Qt viewer implements the panel; tests
// use an in-memory one, so a whole game resolves without a display.
#include <filesystem>
#include <string>

namespace cabrivo {

// One text label and one picture box per layout label (same numbering), and
// the full-window picture of the overlay and card screens.
class ViewerPanel {
 public:
  virtual ~ViewerPanel() = default;
  virtual std::string Text(int label) const = 0;
  virtual void SetText(int label, const std::string& text) = 0;
  virtual void SetAutoSize(int label, bool on) = 0;
  virtual void SetTextVisible(int label, bool visible) = 0;
  virtual void ClearImage(int label) = 0;
  // Shows the picture box of the label, stretched, with the picture fitted
  // into the label's rectangle.
  virtual void ShowImage(int label, const std::filesystem::path& file, bool pngLoader) = 0;
  // The overlay or card picture over the whole viewer.
  virtual void ShowCard(const std::filesystem::path& file, bool pngLoader) = 0;
  // Text fitting: the per-label pass with the common size, and the vertical centring.
  virtual void FitLabels() = 0;
  virtual void CenterLabels() = 0;
};

// Told of every lamp request the caption colouring makes, before the light
// output carries it out (state 1: lit by the game; 0: back to its default).
class LampRequestSink {
 public:
  virtual ~LampRequestSink() = default;
  virtual void LampRequested(int lamp, int state, const std::string& colour) = 0;
};

}  // namespace cabrivo
