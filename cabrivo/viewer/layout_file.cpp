#include "viewer/layout_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "common/window_plan.h"
#include "viewer/font_scale.h"
#include "viewer/placement.h"

namespace cabrivo {

namespace {

constexpr std::string_view kGeneral = "General";

std::string LabelSection(size_t index) { return "CLabel" + std::to_string(index); }

std::string WithoutLofExtension(std::string_view name) {
  std::string out(name);
  for (size_t at; (at = ToLower(out).find(".lof")) != std::string::npos;) out.erase(at, 4);
  return out;
}

int HighestLabelNumber(std::string_view text) {
  const long long value = LeadingInteger(text);
  return static_cast<int>(std::clamp<long long>(value, 0, kMaxLabelIndex));
}

// A label's record from the keys of its section.
LayoutLabel LabelFrom(const EntryReader& entries) {
  LayoutLabel label;
  label.X = ParseLayoutNumber(entries.Get("X"));
  label.Y = ParseLayoutNumber(entries.Get("Y"));
  label.Wid = ParseLayoutNumber(entries.Get("Wid"));
  label.Hei = ParseLayoutNumber(entries.Get("Hei"));
  label.Alignment = static_cast<LabelAlignment>(LeadingInt16(entries.Get("Alignment")));
  label.Caption = entries.Get("Caption");
  label.Color = entries.Get("Color");
  label.InputCode = entries.Get("InputCode");
  label.TreatCode = static_cast<ControlTreatment>(LeadingInt16(entries.Get("TreatCode")));
  label.Behavior = static_cast<LabelBehavior>(LeadingInt16(entries.Get("Behavior")));
  return label;
}

}  // namespace

std::string FormatLayoutNumber(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  // Written the way the Windows editor wrote exponents, e.g. 1E-05.
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

float ParseLayoutNumber(std::string_view text) {
  std::string number = Trim(text);
  std::replace(number.begin(), number.end(), ',', '.');
  const char* begin = number.data();
  const char* end = number.data() + number.size();
  if (begin != end && *begin == '+') ++begin;
  float value = 0;
  auto result = std::from_chars(begin, end, value, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

std::filesystem::path LayoutFilePath(const Context& ctx, std::string_view name) {
  const std::string plain = WithoutLofExtension(name);
  if (!IsPlainName(plain)) return {};
  return ResolveNoCase(ctx.programFolder, "layouts/" + plain + ".lof");
}

Layout ReadLayoutFile(Context& ctx, const std::filesystem::path& file) {
  const FileChecksOfFill oneVersion(ctx);  // ten keys of every label: one look at the file
  auto entry = [&](std::string_view section, std::string_view key) {
    return file.empty() ? std::string() : GetEntry(ctx, file, section, key);
  };
  Layout layout;
  const size_t count = static_cast<size_t>(HighestLabelNumber(entry(kGeneral, "CLabel Ubound"))) + 1;

  LayoutSettings& settings = layout.settings;
  settings.Scroll = entry(kGeneral, "Scroll");
  settings.VCenter = entry(kGeneral, "VCenter");
  settings.FixFont = entry(kGeneral, "FixFont");
  settings.SmartFont = entry(kGeneral, "SmartFont");
  settings.BgImage = entry(kGeneral, "BgImage");
  settings.BgColor = entry(kGeneral, "BgColor");
  settings.FontSize = entry(kGeneral, "FontSize");
  settings.TFontName = entry(kGeneral, "TFontName");

  // A layout may count thousands of labels and hold sections for a few: a
  // label without a section reads as empty keys, which give a default record,
  // so only the labels with a section are read, each with one look-up of it.
  // Without a file the one label stays as empty keys read it.
  layout.labels.resize(count);
  if (file.empty()) return layout;
  const std::vector<size_t> present = NumberedSections(ctx, file, "CLabel", 0, count - 1);
  for (const size_t i : present) {
    const EntryReader entries(ctx, file, LabelSection(i));  // ten keys, one look-up
    layout.labels[i] = LabelFrom(entries);
  }
  Trace(ctx, "ReadLayoutFile: ", std::to_string(count - present.size()), " of ", std::to_string(count),
        " labels have no section in ", file.native());
  return layout;
}

bool WriteLayoutFile(const std::filesystem::path& file, const LayoutSettings& settings,
                     const std::vector<LayoutLabel>& labels) {
  // The same lines the profile writer leaves when the keys are written one by
  // one into an emptied file that starts with two empty lines, built as one
  // text: a layout of thousands of labels is a hundred thousand lines.
  constexpr size_t kLabelBytes = 160;  // a label's lines with short captions
  std::string bytes;
  bytes.reserve((labels.size() + 1) * kLabelBytes);
  bytes.append("\r\n\r\n[General]\r\n");
  auto key = [&](std::string_view name, std::string_view value) {
    bytes.append(name).append("=").append(EntryValueText(value)).append("\r\n");
  };
  key("BgImage", settings.BgImage);
  key("BgColor", settings.BgColor);
  key("FontSize", settings.FontSize);
  key("TFontName", settings.TFontName);
  key("FixFont", settings.FixFont);
  key("Scroll", settings.Scroll);
  key("VCenter", settings.VCenter);
  key("SmartFont", FormatLayoutNumber(LeadingNumber(settings.SmartFont)));
  key("CLabel Ubound", std::to_string(labels.empty() ? 0 : labels.size() - 1));
  for (size_t i = 0; i < labels.size(); ++i) {
    const LayoutLabel& label = labels[i];
    bytes.append("\r\n[").append(LabelSection(i)).append("]\r\n");
    key("Caption", label.Caption);
    key("Color", label.Color);
    key("Alignment", std::to_string(static_cast<int>(label.Alignment)));
    key("X", FormatLayoutNumber(label.X));
    key("Y", FormatLayoutNumber(label.Y));
    key("Wid", FormatLayoutNumber(label.Wid));
    key("Hei", FormatLayoutNumber(label.Hei));
    key("InputCode", label.InputCode);
    key("TreatCode", std::to_string(static_cast<int>(label.TreatCode)));
    key("Behavior", std::to_string(static_cast<int>(label.Behavior)));
  }
  return ReplaceFileContents(file, bytes);
}

PixelRect LabelRect(const LayoutLabel& label, int areaWidth, int areaHeight) {
  auto scale = [](float fraction, int size) {
    return static_cast<int>(std::lround(fraction * static_cast<float>(size)));
  };
  return {scale(label.X, areaWidth), scale(label.Y, areaHeight), scale(label.Wid, areaWidth),
          scale(label.Hei, areaHeight)};
}

Rgb ColorFromNumber(std::string_view text) {
  const long long number = LeadingInteger(text);
  if (number < 0) return {};
  return {static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
          static_cast<int>((number >> 16) & 0xFF)};
}

std::string ColorNumber(const Rgb& rgb) {
  return std::to_string(rgb.red + 256L * rgb.green + 65536L * rgb.blue);
}

Panel PanelFromLayout(const Context& ctx, const Layout& layout, int areaWidth, int areaHeight) {
  const LayoutSettings& settings = layout.settings;
  Panel panel;
  panel.width = areaWidth;
  panel.height = areaHeight;
  // Layouts are exchanged between users: the picture must be one of layouts/images.
  if (IsPlainName(settings.BgImage)) {
    panel.background = ResolveNoCase(ctx.programFolder, "layouts/images/" + settings.BgImage);
  }
  const double size = ParseLayoutNumber(settings.FontSize);
  panel.labels.reserve(layout.labels.size());
  for (size_t i = 0; i < layout.labels.size(); ++i) {
    const LayoutLabel& record = layout.labels[i];
    PanelLabel label;
    label.text = DecodeForDisplay(record.InputCode);
    label.fontName = settings.TFontName;
    label.fontSize = size > 0 ? size : kDefaultFontSize;
    label.color = record.Color;
    label.backColor = settings.BgColor;
    label.alignment = record.Alignment;
    // The fill shows label 0 once it has a caption.
    label.visible = i != 0;
    const PixelRect rect = LabelRect(record, areaWidth, areaHeight);
    label.left = rect.left;
    label.top = rect.top;
    label.width = rect.width;
    label.height = rect.height;
    panel.labels.push_back(std::move(label));
  }
  return panel;
}

namespace {

// The drawing area the viewer's panel is built for, if the run has one.
std::optional<WindowPlacement> ViewerArea(Context& ctx) {
  if (ctx.viewer) return WindowPlacement{0, 0, ctx.viewer->ClientWidth(), ctx.viewer->ClientHeight()};
  // A picture or a lamp run has no window: its panel has the size a placed
  // viewer would have.
  if (!PlanWindows(ctx.run).neverShown) return std::nullopt;
  const ScreenPixels screen = ctx.windows ? ctx.windows->PrimaryScreenSize() : ScreenPixels{};
  return ViewerPlacement(PositionArguments(ctx.run.position), screen.width, screen.height);
}

}  // namespace

void LoadLayout(Context& ctx, std::string_view name, LoadTarget target) {
  Trace(ctx, "LoadLayout ", name);
  ctx.layout = ReadLayoutFile(ctx, LayoutFilePath(ctx, name));
  ctx.inputCodeIndex.Drop();
  const auto area = target == LoadTarget::kViewer ? ViewerArea(ctx) : std::nullopt;
  if (area) {
    LayoutSettings& settings = ctx.layout.settings;
    if (ctx.measurer) {
      const float pointSize = ScaleFontSize(*ctx.measurer, settings.TFontName,
                                            ParseLayoutNumber(settings.FontSize), area->height);
      settings.FontSize = FormatLayoutNumber(pointSize);
    }
    ctx.panel = PanelFromLayout(ctx, ctx.layout, area->width, area->height);
    ShowPanel(ctx);
  }
  Trace(ctx, "LoadLayout ...Exiting");
}

}  // namespace cabrivo
