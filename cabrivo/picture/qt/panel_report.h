#pragma once
// The prepared panel as JSON, for front ends that draw their own panels.
#include <QJsonDocument>
#include <string>
#include <vector>

#include "picture/picture_output.h"
#include "viewer/panel.h"

namespace cabrivo {

struct Context;

// What a lamp was last set to; lamps are numbered from 1 as in the light file.
struct LampSetting {
  bool set = false;
  std::string state;
  std::string color;
};

struct PanelReportInfo {
  std::string layoutName;  // the layout and light file the choice loaded
  std::string lightName;
  std::vector<LampSetting> lamps;  // indexed by lamp number; may be shorter
};

QJsonDocument PanelReport(const Context& ctx, const Panel& panel, const Placement& placement,
                          const PanelReportInfo& info);

}  // namespace cabrivo
