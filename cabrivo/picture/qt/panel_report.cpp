/*
 * Turns the prepared panel and the run's state in Context into one JSON document. PanelReport is
 * the entry: helpers build the labels, lamps, unmapped controls and resolved controls, and it
 * joins them with the placement and the names passed in. Context and panel are only read, and
 * writing the document out is left to the caller. Strings from the program pass through Text,
 * which reads them as UTF-8.
 */
#include "picture/qt/panel_report.h"

#include <QJsonArray>
#include <QJsonObject>

#include "common/context.h"
#include "common/text.h"
#include "viewer/layout_file.h"

namespace cabrivo {

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QJsonObject Rectangle(double left, double top, double width, double height) {
  return {{"left", left}, {"top", top}, {"width", width}, {"height", height}};
}

// A value other than kRight and kCentred is reported as left, the same fallback CaptionLines uses.
QString AlignmentName(LabelAlignment alignment) {
  if (alignment == LabelAlignment::kRight) return QStringLiteral("right");
  if (alignment == LabelAlignment::kCentred) return QStringLiteral("center");
  return QStringLiteral("left");
}

QJsonObject LabelEntry(const Context& ctx, const PanelLabel& label, size_t number) {
  // Panel labels and layout records are paired by index. The panel may hold more labels than the
  // layout has records: with 10 records, label 10 finds none and gets an empty inputCode.
  const LayoutLabel* record = number < ctx.layout.labels.size() ? &ctx.layout.labels[number] : nullptr;
  const Rgb color = ColorFromNumber(label.color);
  QJsonObject entry{
      {"number", static_cast<int>(number)},
      {"inputCode", Text(record ? record->InputCode : "")},
      {"caption", Text(label.text)},
      {"rect", Rectangle(label.left, label.top, label.width, label.height)},
      {"font", QJsonObject{{"face", Text(label.fontName)}, {"size", label.fontSize}, {"bold", label.bold}}},
      {"color", QJsonArray{color.red, color.green, color.blue}},
      {"alignment", AlignmentName(label.alignment)},
      {"visible", label.visible},
      {"picture", Text(label.picture.file.string())},
  };
  return entry;
}

// Each lamp with what SetLight last asked of it; null for a lamp it never set.
QJsonArray Lamps(const Context& ctx) {
  QJsonArray lamps;
  // Entry 0 is left out, and a lamp's number is its index in defs; with one entry or none the
  // array is empty.
  for (size_t number = 1; number < ctx.lights.defs.size(); ++number) {
    const LightDef& def = ctx.lights.defs[number];
    QJsonObject lamp{{"number", static_cast<int>(number)},
                     {"device", Text(def.Device)},
                     {"inputCode", Text(def.InputCode)}};
    lamp["state"] = def.WasSet ? QJsonValue(def.SetState) : QJsonValue();
    lamp["color"] = def.WasSet ? QJsonValue(Text(def.SetColor)) : QJsonValue();
    lamps.append(lamp);
  }
  return lamps;
}

// UnmappedList holds one line per control, each behind a line break.
QJsonArray Unmapped(const Context& ctx) {
  QJsonArray unmapped;
  // Line breaks are made uniform first, since a cut at '\n' alone would leave a '\r' on the lines.
  // The break before the first line yields an empty piece, which is dropped.
  for (const std::string& line : Split(ReplaceAll(ctx.game.UnmappedList, "\r\n", "\n"), '\n')) {
    if (!line.empty()) unmapped.append(Text(line));
  }
  return unmapped;
}

// Every control resolved, with its codes and each step that set them.
QJsonArray Controls(const Context& ctx) {
  QJsonArray controls;
  for (const ResolvedControl& control : ctx.game.Resolved) {
    QJsonArray codes;
    // Codes "A|B" become ["A", "B"], and an empty string gives an empty array. The codes of an
    // origin below stay one unsplit string.
    for (const std::string& code : Split(control.codes, '|')) {
      if (!code.empty()) codes.append(Text(code));
    }
    QJsonArray origins;
    for (const CodeOrigin& origin : control.origins) {
      origins.append(QJsonObject{{"rule", Text(origin.rule)},
                                 {"file", Text(origin.file)},
                                 {"place", Text(origin.place)},
                                 {"codes", Text(origin.codes)}});
    }
    controls.append(QJsonObject{{"input", Text(control.input)},
                                {"caption", Text(control.caption)},
                                {"codes", codes},
                                {"origins", origins}});
  }
  return controls;
}

}  // namespace

QJsonDocument PanelReport(const Context& ctx, const Panel& panel, const WindowPlacement& placement,
                          const PanelReportInfo& info) {
  QJsonArray labels;
  // The index is both the label's number and the key to its layout record, so the order of the
  // panel's labels has to match the layout's.
  for (size_t i = 0; i < panel.labels.size(); ++i) labels.append(LabelEntry(ctx, panel.labels[i], i));
  QJsonObject report{
      {"placement", Rectangle(placement.x, placement.y, placement.width, placement.height)},
      {"layout", Text(info.layoutName)},
      {"lightFile", Text(info.lightName)},
      {"game", QJsonObject{{"rom", Text(ctx.run.rom)},
                           {"section", Text(ctx.game.Section)},
                           {"description", Text(ctx.game.GameName)}}},
      {"labels", labels},
      {"lamps", Lamps(ctx)},
      {"unmapped", Unmapped(ctx)},
      {"controls", Controls(ctx)},
  };
  return QJsonDocument(report);
}

}  // namespace cabrivo
