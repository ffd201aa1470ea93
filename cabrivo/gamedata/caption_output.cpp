#include "gamedata/caption_output.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "common/context.h"
#include "common/text.h"
#include "gamedata/controls_database.h"
#include "lights/light_output.h"

namespace cabrivo {

namespace {

bool IsKeyboardCode(std::string_view code) { return Contains(code, "KEYCODE"); }

// The codes of a code list, as views into it. An empty element binds
// nothing: labels and lamps without an input code are not bound to anything.
std::vector<std::string_view> CodesOf(std::string_view codes) {
  std::vector<std::string_view> out;
  for (size_t start = 0; start <= codes.size();) {
    const size_t end = std::min(codes.find('|', start), codes.size());
    if (end > start) out.push_back(codes.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Calls use(i) for every record bound to `code`, in ascending order: through
// the fill's index, or by walking the records outside a fill.
template <typename Records, typename Use>
void ForEachBound(const CodePositions* index, const Records& records, std::string_view code, Use&& use) {
  if (index) {
    for (const size_t i : index->Find(code)) use(i);
    return;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].InputCode == code) use(i);
  }
}

void SwitchLamp(Context& ctx, int lamp, int state, const std::string& colour) {
  if (ctx.lampRequests) ctx.lampRequests->LampRequested(lamp, state, colour);
  SetLight(ctx, lamp, state, colour);
}

}  // namespace

bool IsJunkCaption(std::string_view caption) {
  for (std::string_view junk : {"unknown", "na", "n/a", "n\\a", "not used", "unused"}) {
    if (EqualsNoCase(caption, junk)) return true;
  }
  return false;
}

void SetCaption(Context& ctx, const std::string& caption, const std::string& codes) {
  Trace(ctx, "SetCaption ", caption, " ", codes);
  std::vector<LayoutLabel>& labels = ctx.layout.labels;
  std::vector<std::pair<size_t, bool>> matches;  // label, bound to a keyboard code
  bool nonKeyboard = false;
  const CodePositions* index = ctx.inputCodeIndex.Labels(labels);
  for (const std::string_view code : CodesOf(codes)) {
    ForEachBound(index, labels, code, [&](size_t i) {
      labels[i].Caption = caption;
      matches.emplace_back(i, IsKeyboardCode(code));
      nonKeyboard = nonKeyboard || !IsKeyboardCode(code);
    });
  }
  // A control that also reached a joystick, mouse or pseudo-code label is
  // shown there only.
  if (nonKeyboard && ctx.options.SmartIgnore) {
    for (const auto& [label, keyboard] : matches) labels[label].Caption = keyboard ? "" : caption;
  }
  if (ctx.options.NoJunk) {
    for (LayoutLabel& label : labels) {
      if (IsJunkCaption(label.Caption)) label.Caption.clear();
    }
  }
  if (matches.empty()) ctx.game.UnmappedList += "\r\n" + caption + "=" + codes;
  Trace(ctx, "SetCaption ...Exiting");
}

void SetColor(Context& ctx, const std::string& colour, const std::string& codes) {
  Trace(ctx, "SetColor ", colour, " ", codes);
  const std::vector<LightDef>& lamps = ctx.lights.defs;
  std::vector<std::pair<int, bool>> matches;  // lamp, bound to a keyboard code
  bool nonKeyboard = false;
  const CodePositions* index = ctx.inputCodeIndex.Lamps(lamps);
  for (const std::string_view code : CodesOf(codes)) {
    ForEachBound(index, lamps, code, [&](size_t i) {
      SwitchLamp(ctx, static_cast<int>(i), 1, colour);
      matches.emplace_back(static_cast<int>(i), IsKeyboardCode(code));
      nonKeyboard = nonKeyboard || !IsKeyboardCode(code);
    });
  }
  if (nonKeyboard && ctx.options.SmartIgnore) {
    for (const auto& [lamp, keyboard] : matches) {
      if (keyboard) {
        SwitchLamp(ctx, lamp, 0, "");
      } else {
        SwitchLamp(ctx, lamp, 1, colour);
      }
    }
  }
  Trace(ctx, "SetColor ...Exiting");
}

void BuildFudgeColors(Context& ctx) { BuildFudgeCopy(ctx, "colors.ini", "98colorfudge.ini"); }

}  // namespace cabrivo
