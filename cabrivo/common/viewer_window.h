#pragma once
// The viewer window and the picture printer as the core sees them. The core
// owns the panel (ctx.panel) and decides everything on it; the window only
// draws it and reports keys and its closing back (ViewerEvents). The Qt viewer implements
// ViewerWindow, the picture output PanelPrinter; tests use fakes, so loading,
// fitting, the fill and the screen cycle run without a display.
#include <string>

#include "common/panel.h"
#include "common/text_measurer.h"

namespace cabrivo {

// The layout and light file the fill loaded ("Default" when no file fit).
struct FillChoice {
  std::string layout;
  std::string lights;
};

class ViewerWindow {
 public:
  virtual ~ViewerWindow() = default;
  // The drawing area in pixels, as the window is placed.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Draws the panel: background, captions, label pictures and the card.
  virtual void ShowPanel(const Panel& panel) = 0;
  // The "Configuration Eror!" warning, until the user closes it.
  virtual void ShowFirstRunWarning() = 0;
};

// "-justprint": renders ctx.panel into the picture or JSON file the run names.
class PanelPrinter {
 public:
  virtual ~PanelPrinter() = default;
  // Returns the exit code: 0 when the file was written.
  virtual int PrintPanel(Context& ctx, const FillChoice& choice) = 0;
};

}  // namespace cabrivo
