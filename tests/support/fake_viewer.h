#pragma once
// A viewer window without a display: records what the core asks of it and
// measures text as a fixed multiple of the point size.
#include <string>
#include <vector>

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
};

}  // namespace cabrivo::test
