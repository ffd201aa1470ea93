#pragma once
// The prepared panel as JSON, for front ends that draw their own panels.
#include <QJsonDocument>
#include <string>

#include "common/panel.h"
#include "picture/picture_output.h"

namespace cabrivo {

struct Context;

struct PanelReportInfo {
  std::string layoutName;  // the layout and light file the choice loaded
  std::string lightName;
};

QJsonDocument PanelReport(const Context& ctx, const Panel& panel, const WindowPlacement& placement,
                          const PanelReportInfo& info);

}  // namespace cabrivo
