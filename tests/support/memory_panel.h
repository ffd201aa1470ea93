#pragma once
// An in-memory viewer panel and a lamp-request recorder, so a whole game
// resolves in a test without a display.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/viewer_panel.h"

namespace cabrivo::test {

class MemoryPanel : public ViewerPanel {
 public:
  struct Label {
    std::string text;
    bool textVisible = true;
    bool autoSize = true;
    std::string image;  // file shown in the picture box, empty when none
    bool pngLoader = false;
  };
  std::map<int, Label> labels;
  std::string card;          // the full-window picture
  std::vector<std::string> calls;  // FitLabels, CenterLabels in order

  std::string Text(int label) const override {
    auto at = labels.find(label);
    return at == labels.end() ? "" : at->second.text;
  }
  void SetText(int label, const std::string& text) override { labels[label].text = text; }
  void SetAutoSize(int label, bool on) override { labels[label].autoSize = on; }
  void SetTextVisible(int label, bool visible) override { labels[label].textVisible = visible; }
  void ClearImage(int label) override { labels[label].image.clear(); }
  void ShowImage(int label, const std::filesystem::path& file, bool pngLoader) override {
    labels[label].image = file.filename().string();
    labels[label].pngLoader = pngLoader;
  }
  void ShowCard(const std::filesystem::path& file, bool) override { card = file.filename().string(); }
  void FitLabels() override { calls.push_back("FitLabels"); }
  void CenterLabels() override { calls.push_back("CenterLabels"); }
};

struct LampRequest {
  int lamp;
  int state;
  std::string colour;
  bool operator==(const LampRequest&) const = default;
  // Readable in test failures.
  friend std::ostream& operator<<(std::ostream& out, const LampRequest& r) {
    return out << "{" << r.lamp << ", " << r.state << ", \"" << r.colour << "\"}";
  }
};

class LampRecorder : public LampRequestSink {
 public:
  std::vector<LampRequest> requests;
  void LampRequested(int lamp, int state, const std::string& colour) override {
    requests.push_back({lamp, state, colour});
  }
};

}  // namespace cabrivo::test
