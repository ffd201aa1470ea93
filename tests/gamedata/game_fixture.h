#pragma once
// A program folder of our own in a temporary folder, with a context that
// records its lamp requests; the game resolves into the context's panel.
#include <map>
#include <string>
#include <vector>

#include "common/context.h"
#include "support/lamp_requests.h"
#include "support/test_support.h"

namespace cabrivo::test {

struct GameFixture {
  TempFolder folder;
  Context ctx;
  LampRecorder lamps;
  Panel& panel = ctx.panel;

  GameFixture() {
    ctx.programFolder = folder.path();
    ctx.lampRequests = &lamps;
    ctx.options.MamePath = "mame/";
    ctx.options.CtrlrFolder = "mame/ctrlr/";
    ctx.options.MameExe = "mame";
    ctx.options.MameExeBase = "mame";
    // The machine's own ~/.mame and /etc/mame stay out of the fixture's game.
    ctx.mameIniPlaces.clear();
  }

  void Write(const std::string& relative, const std::string& text) { folder.Write(relative, text); }

  // Label i is bound to codes[i]; the panel has one label for each.
  void Labels(const std::vector<std::string>& codes) {
    ctx.layout.labels.clear();
    for (const std::string& code : codes) {
      LayoutLabel label;
      label.InputCode = code;
      ctx.layout.labels.push_back(label);
    }
    MatchPanelToLayout(ctx);
  }

  // Lamp i (from 1) is bound to codes[i - 1].
  void Lamps(const std::vector<std::string>& codes) {
    ctx.lights.defs.resize(1);
    for (const std::string& code : codes) {
      LightDef lamp;
      lamp.InputCode = code;
      ctx.lights.defs.push_back(lamp);
    }
  }

  // The label as the resolution left it (a label that does not exist reads empty).
  PanelLabel Label(int number) const {
    return number >= 0 && static_cast<size_t>(number) < panel.labels.size() ? panel.labels[number]
                                                                            : PanelLabel{};
  }
  std::string Text(int number) const { return Label(number).text; }
  // The file name of the label's picture; empty when it has none.
  std::string Picture(int number) const { return Label(number).picture.file.filename().string(); }

  // Input code -> caption of every label that received one.
  std::map<std::string, std::string> Captions() const {
    std::map<std::string, std::string> out;
    for (const LayoutLabel& label : ctx.layout.labels) {
      if (!label.Caption.empty()) out[label.InputCode] = label.Caption;
    }
    return out;
  }
};

}  // namespace cabrivo::test
