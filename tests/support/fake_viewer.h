#pragma once
// A viewer window and a printer without a display: they record what the core
// asks of them and keep the last panel the core handed over.
#include <string>
#include <vector>

#include "common/viewer_window.h"

namespace cabrivo::test {

class FakeViewer : public ViewerWindow {
 public:
  int width = 640;
  int height = 480;
  std::vector<std::string> calls;  // the fill's steps on the window, in order
  Panel shown;                     // the panel as last drawn
  int panelsShown = 0;

  int ClientWidth() const override { return width; }
  int ClientHeight() const override { return height; }
  void ShowPanel(const Panel& panel) override {
    shown = panel;
    ++panelsShown;
  }
  void ShowFirstRunWarning() override { calls.push_back("ShowFirstRunWarning"); }

  // The captions as last drawn, in label order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const PanelLabel& label : shown.labels) texts.push_back(label.text);
    return texts;
  }
};

class FakePrinter : public PanelPrinter {
 public:
  int result = 0;
  int printed = 0;
  FillChoice choice;
  Panel panel;  // the panel as printed

  int PrintPanel(Context& ctx, const FillChoice& fill) override;
};

}  // namespace cabrivo::test
