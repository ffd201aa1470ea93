#pragma once
// A program folder of our own in a temporary folder, with a context that
// resolves into an in-memory panel and records its lamp requests.
#include <map>
#include <string>
#include <vector>

#include "common/context.h"
#include "support/memory_panel.h"
#include "support/test_support.h"

namespace cabrivo::test {

struct GameFixture {
  TempFolder folder;
  Context ctx;
  MemoryPanel panel;
  LampRecorder lamps;

  GameFixture() {
    ctx.programFolder = folder.path();
    ctx.panel = &panel;
    ctx.lampRequests = &lamps;
    ctx.options.MamePath = "mame/";
    ctx.options.CtrlrFolder = "mame/ctrlr/";
    ctx.options.MameExe = "mame";
    ctx.options.MameExeBase = "mame";
  }

  void Write(const std::string& relative, const std::string& text) { folder.Write(relative, text); }

  // Label i is bound to codes[i].
  void Labels(const std::vector<std::string>& codes) {
    ctx.layout.labels.clear();
    for (const std::string& code : codes) {
      LayoutLabel label;
      label.InputCode = code;
      ctx.layout.labels.push_back(label);
    }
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
