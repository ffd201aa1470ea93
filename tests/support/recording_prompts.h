#pragma once
// The editor's prompts for tests of the settings dialogs: every message box is
// recorded as "title|text"; questions are answered No / cancelled.
#include <optional>
#include <string>
#include <vector>

#include "editor/layout_editor.h"

namespace cabrivo::test {

class RecordingPrompts : public EditorPrompts {
 public:
  std::vector<std::string> shown;
  void Tell(const std::string& text, const std::string& title) override {
    shown.push_back(title + "|" + text);
  }
  bool AskYesNo(const std::string& /*text*/, const std::string& /*title*/) override { return false; }
  std::optional<std::string> AskText(const std::string& /*prompt*/, const std::string& /*title*/,
                                     const std::string& /*defaultAnswer*/) override {
    return std::nullopt;
  }
  void OpenLabelOptions(int /*label*/) override {}
  void OpenViewerOptions() override {}
};

}  // namespace cabrivo::test
