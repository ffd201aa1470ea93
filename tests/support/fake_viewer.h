#pragma once
// A viewer window without a display: records what the core asks of it and
// measures text as a fixed multiple of the point size.
#include <string>
#include <vector>

#include "support/fake_text_measurer.h"
#include "viewer/viewer_window.h"

namespace cabrivo::test {

class FakeViewer : public ViewerWindow {
 public:
  int height = 480;
  double pixelsPerPoint = 1.5;  // text height in pixels per point
  std::vector<std::string> texts{""};
  Layout shownLayout;
  std::filesystem::path shownBackground;
  int layoutsShown = 0;
  bool picCardShown = false;

  double TextHeight(const std::string&, double pointSize, const std::string&) override {
    return pointSize * pixelsPerPoint;
  }
  int ClientHeight() const override { return height; }
  void ShowLayout(const Layout& layout, const std::filesystem::path& background) override {
    shownLayout = layout;
    shownBackground = background;
    ++layoutsShown;
    texts.assign(layout.labels.size(), "");
    for (size_t i = 0; i < layout.labels.size(); ++i) texts[i] = layout.labels[i].InputCode;
  }
  void SetLabelText(std::size_t index, const std::string& text) override {
    if (index < texts.size()) texts[index] = text;
  }
  void ClearLabelTexts() override { texts.assign(texts.size(), ""); }
  void ShowPicCard() override { picCardShown = true; }
  void HidePicCard() override { picCardShown = false; }

  // The labels as a panel: the texts over labels 100 x 40 pixels at 12 points.
  std::vector<std::string> calls;  // the fill's steps, in order
  FakeTextMeasurer measurer;
  Panel panel;
  int printResult = 0;
  FillChoice printed;

  Panel LabelPanel() override {
    panel.labels.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      PanelLabel& label = panel.labels[i];
      label.text = texts[i];
      if (label.fontSize == 0) label.fontSize = 12;
      if (label.width == 0) label.width = 100;
      if (label.height == 0) label.height = 40;
    }
    return panel;
  }
  void ShowPanel(const Panel& shown) override {
    panel = shown;
    for (size_t i = 0; i < texts.size() && i < shown.labels.size(); ++i) texts[i] = shown.labels[i].text;
  }
  TextMeasurer& LabelMeasurer() override { return measurer; }
  void StopFillTimers() override { calls.push_back("StopFillTimers"); }
  void ShowFirstRunWarning() override { calls.push_back("ShowFirstRunWarning"); }
  void StartScrolling() override { calls.push_back("StartScrolling"); }
  void StartListening() override { calls.push_back("StartListening"); }
  void ClearDrawing() override { calls.push_back("ClearDrawing"); }
  int PrintPicture(const FillChoice& choice) override {
    calls.push_back("PrintPicture");
    printed = choice;
    return printResult;
  }
};

}  // namespace cabrivo::test
