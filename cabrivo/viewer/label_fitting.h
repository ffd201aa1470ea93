#pragma once
// Fitting captions into their labels: shrinking the font, breaking at
// separators, marking labels for scrolling, one common size for all ordinary
// labels, vertical centring, and the scroller's tick. All of it works on the
// panel model and measures through the text measurer.
#include "common/layout_records.h"
#include "common/panel.h"
#include "common/text_measurer.h"

namespace cabrivo {

struct Context;

// How the fitting reads the layout's four switches: FixFont and Scroll only
// as "1", VCenter as any non-zero number, SmartFont as the number 1.
bool FixFontOn(const LayoutSettings& s);
bool ScrollOn(const LayoutSettings& s);
bool VCenterOn(const LayoutSettings& s);
bool SmartFontOn(const LayoutSettings& s);

// What FitLabel did to a label.
enum FitResult : int {
  kFitUnchanged = 0,
  kFitReduced = 1,
  kFitWordTooWide = 2,  // a word is still more than 5% wider than the label
};

// The smallest point size a shrink loop goes down to; below it text is
// unreadable and some platforms refuse the font.
inline constexpr double kSmallestFontSize = 1.0;

// Per-label pass over the panel, then the common size and bold type for
// every ordinary label. Reads the layout settings and sets the scroll flags.
void FitLabels(Context& ctx, Panel& panel, TextMeasurer& measurer);

// Shrinks one label's font until its words and its wrapped text fit.
FitResult FitLabel(Context& ctx, PanelLabel& label, bool special, TextMeasurer& measurer);

// Centres every label's text vertically in the label's area.
void CenterLabels(Context& ctx, Panel& panel, TextMeasurer& measurer);

// The same on the program's panel with the program's measurer; CenterLabels
// only when the layout's VCenter is on. Without a measurer nothing happens.
void FitLabels(Context& ctx);
void CenterLabels(Context& ctx);

// One tick of the scroller: every flagged label loses its first character,
// and an emptied one starts again from its caption.
void ScrollLabelsTick(Context& ctx, Panel& panel);
// The same on the program's panel, which the viewer then draws.
void ScrollLabelsTick(Context& ctx);

// Special labels (input code beginning with "*") keep their own size and
// never scroll.
bool IsSpecialLabel(const Context& ctx, size_t index);

// The caption broken after "/" and "\" and in place of "-", as SmartFont shows it.
std::string BreakAtSeparators(std::string_view caption);

}  // namespace cabrivo
