#include "viewer/label_fitting.h"

#include <cmath>

#include "common/context.h"
#include "common/text.h"
#include "common/units.h"
#include "viewer/layout_file.h"

namespace cabrivo {

bool FixFontOn(const LayoutSettings& s) { return s.FixFont == "1"; }
bool ScrollOn(const LayoutSettings& s) { return s.Scroll == "1"; }
bool VCenterOn(const LayoutSettings& s) { return LeadingNumber(s.VCenter) != 0; }
bool SmartFontOn(const LayoutSettings& s) { return LeadingNumber(s.SmartFont) == 1; }

namespace {

constexpr int kMaxShrinkSteps = 500;
constexpr double kShrinkStep = 0.5;
constexpr double kWordTolerance = 1.05;
constexpr char kLineBreak[] = "\r\n";

// Ordinary labels end up bold after the common size is set, so they are
// measured bold; measuring them regular would let bold captions overflow.
FontSpec ShownFont(const PanelLabel& label, bool special) {
  return FontSpec{label.fontName, label.fontSize, label.bold || !special, label.italic};
}

bool CanShrink(const FontSpec& font) { return font.pointSize - kShrinkStep >= kSmallestFontSize; }

// Without FixFont a caption that does not fit is not shrunk; it scrolls.
void MarkOverflowForScrolling(PanelLabel& label, bool special, TextMeasurer& measurer) {
  if (special) return;
  const FontSpec font = ShownFont(label, special);
  if (measurer.WrappedHeight(font, label.text, label.width) > label.height) {
    label.scroll = true;
    return;
  }
  const double oneLineWidth = measurer.LineWidth(font, label.text);
  const double lineHeight = measurer.WrappedHeight(font, "Hello World", 0);
  if (lineHeight < label.height && oneLineWidth > label.width) label.scroll = true;
}

// Removes the first character of UTF-8 text (all bytes of it).
void DropFirstCharacter(std::string& text) {
  size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  text.erase(0, length);
}

}  // namespace

bool IsSpecialLabel(const Context& ctx, size_t index) {
  return index < ctx.layout.labels.size() && StartsWith(ctx.layout.labels[index].InputCode, "*");
}

std::string BreakAtSeparators(std::string_view caption) {
  std::string text = ReplaceAll(caption, "/", std::string("/") + kLineBreak);
  text = ReplaceAll(text, "\\", std::string("\\") + kLineBreak);
  return ReplaceAll(text, "-", kLineBreak);
}

FitResult FitLabel(Context& ctx, PanelLabel& label, bool special, TextMeasurer& measurer) {
  const LayoutSettings& settings = ctx.layout.settings;
  label.fontName = settings.TFontName;
  label.fontSize = LeadingNumber(settings.FontSize);
  FontSpec calibration = ShownFont(label, special);
  FitResult result = kFitUnchanged;

  const bool smart = SmartFontOn(settings) && !special;
  if (smart) label.text = BreakAtSeparators(label.text);
  const std::vector<std::string> words = SplitBlanks(label.text);

  // Width pass: a word up to twice the label's width is shrunk until it fits;
  // a wider one is left to the height pass. The size carries over to later words.
  for (const std::string& word : words) {
    const std::string text = word + (smart ? kLineBreak : " ");
    double width = measurer.LineWidth(calibration, text);
    if (width > label.width && width <= 2 * label.width) {
      for (int step = 0; step < kMaxShrinkSteps && width > label.width && CanShrink(calibration); ++step) {
        calibration.pointSize -= kShrinkStep;
        width = measurer.LineWidth(calibration, text);
      }
      label.fontSize = calibration.pointSize;
      result = kFitReduced;
    }
  }

  // Height pass: the whole caption wrapped at the label's width.
  double height = measurer.WrappedHeight(calibration, label.text, label.width);
  if (height > label.height) {
    for (int step = 0; step < kMaxShrinkSteps && height >= label.height && CanShrink(calibration); ++step) {
      calibration.pointSize -= kShrinkStep;
      height = measurer.WrappedHeight(calibration, label.text, label.width);
    }
    label.fontSize = calibration.pointSize;
    result = kFitReduced;
  }

  for (const std::string& word : words) {
    if (measurer.LineWidth(calibration, word) > kWordTolerance * label.width) result = kFitWordTooWide;
  }
  return result;
}

void FitLabels(Context& ctx, Panel& panel, TextMeasurer& measurer) {
  Trace(ctx, "FitLabels");
  if (panel.labels.empty()) return;
  const LayoutSettings& settings = ctx.layout.settings;
  double commonSize = panel.labels[0].fontSize;

  for (size_t i = 0; i < panel.labels.size(); ++i) {
    PanelLabel& label = panel.labels[i];
    if (label.text.empty()) {
      label.visible = false;
      continue;
    }
    label.visible = true;
    const bool special = IsSpecialLabel(ctx, i);
    if (!FixFontOn(settings)) {
      MarkOverflowForScrolling(label, special, measurer);
      continue;
    }
    const FitResult result = FitLabel(ctx, label, special, measurer);
    if (result == kFitReduced) {
      if (label.fontSize < commonSize && !special) commonSize = label.fontSize;
    } else if (result == kFitWordTooWide) {
      if (ScrollOn(settings)) {
        if (!special) label.scroll = true;
      } else {
        label.alignment = LabelAlignment::kLeft;
      }
    }
  }

  for (size_t i = 0; i < panel.labels.size(); ++i) {
    if (IsSpecialLabel(ctx, i)) continue;
    panel.labels[i].fontSize = commonSize;
    panel.labels[i].bold = true;
  }
  Trace(ctx, "FitLabels ...Exiting");
}

void CenterLabels(Context& ctx, Panel& panel, TextMeasurer& measurer) {
  Trace(ctx, "CenterLabels");
  for (size_t i = 0; i < panel.labels.size(); ++i) {
    PanelLabel& label = panel.labels[i];
    const double top = label.top;
    const double height = label.height;
    const FontSpec font{label.fontName, label.fontSize, label.bold, label.italic};
    const double textHeight = measurer.WrappedHeight(font, label.text, label.width);
    if (i < ctx.layout.labels.size()) {
      // Like with like: the label's whole pixels against the layout's rectangle
      // in whole pixels, or rounding alone would push centred captions left.
      const PixelRect layoutRect =
          LabelRect(ctx.layout.labels[i], static_cast<int>(panel.width), static_cast<int>(panel.height));
      if (label.width > layoutRect.width) {
        label.left = layoutRect.left;
        label.width = layoutRect.width;
        label.alignment = LabelAlignment::kLeft;
      }
    }
    // A text taller than its label moves the label up; its height stays.
    label.top = top + (height - textHeight) / 2;
    // Labels stand on whole pixels, as a window places them.
    label.left = std::round(label.left);
    label.top = std::round(label.top);
    label.width = std::round(label.width);
  }
  Trace(ctx, "CenterLabels ...Exiting");
}

void ScrollLabelsTick(Context& ctx, Panel& panel) {
  for (size_t i = 0; i < panel.labels.size(); ++i) {
    PanelLabel& label = panel.labels[i];
    if (!label.scroll) continue;
    if (label.alignment == LabelAlignment::kCentred) label.alignment = LabelAlignment::kLeft;
    if (label.text.empty()) {
      if (!IsSpecialLabel(ctx, i) && i < ctx.layout.labels.size()) {
        label.text = ctx.layout.labels[i].Caption;
      }
    } else {
      DropFirstCharacter(label.text);
    }
  }
}

void FitLabels(Context& ctx) {
  if (ctx.measurer) FitLabels(ctx, ctx.panel, *ctx.measurer);
}

void CenterLabels(Context& ctx) {
  if (ctx.measurer && VCenterOn(ctx.layout.settings)) CenterLabels(ctx, ctx.panel, *ctx.measurer);
}

void ScrollLabelsTick(Context& ctx) {
  ScrollLabelsTick(ctx, ctx.panel);
  ShowPanel(ctx);
}

}  // namespace cabrivo
