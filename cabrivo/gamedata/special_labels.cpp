#include "gamedata/special_labels.h"

#include <algorithm>
#include <vector>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "gamedata/game_paths.h"

namespace cabrivo {

namespace {

std::string DirectionalArrows(const Context& ctx, const std::string& code) {
  const char last = code.empty() ? '\0' : code.back();
  const std::string controls = (last >= '1' && last <= '8') ? ctx.game.PlayerControls[1] : "";
  if (Contains(controls, "joy8way")) return "8way";
  if (Contains(controls, "joy4way")) return "4way";
  if (Contains(controls, "joy2way") && !Contains(controls, "vjoy2way") && !Contains(controls, "vdouble")) {
    return "2way";
  }
  if (Contains(controls, "vjoy2way")) return "v2way";
  return "";
}

std::string ControlInfo(const Context& ctx, int player) {
  std::string text;
  for (const std::string& item : Split(ctx.game.PlayerControls[player], '|')) {
    if (item.empty()) continue;
    if (!text.empty()) text += ", ";
    text += item.substr(0, item.find('+'));
  }
  return text;
}

// "*Display Control Info P" followed by one player number 1..8; 0 for any other code.
int ControlInfoPlayer(std::string_view code) {
  constexpr std::string_view kPrefix = "*Display Control Info P";
  if (code.size() != kPrefix.size() + 1 || !StartsWith(code, kPrefix)) return 0;
  const char player = code.back();
  return player >= '1' && player <= '8' ? player - '0' : 0;
}

std::string LastWord(const std::string& caption) { return Split(caption, ' ').back(); }

// The words shared by a run of labels become one heading; the labels keep the
// words that tell them apart.
std::string MergedCaption(Context& ctx, const std::string& code) {
  std::vector<std::string> fields = Split(code, '%');
  const long long first = fields.size() > 1 ? LeadingInteger(fields[1]) : 0;
  const long long last = fields.size() > 2 ? LeadingInteger(fields[2]) : 0;
  GameRecord& game = ctx.game;
  for (const std::string& taken : Split(game.MergedLabels, '|')) {
    if (taken.empty()) continue;
    const long long number = LeadingInteger(taken);
    if (number >= first && number <= last) return "";
  }
  if (first < 0 || last < first) return "";
  Panel& panel = ctx.panel;

  std::vector<std::string> captions;
  std::vector<std::vector<std::string>> words;
  for (long long i = first; i <= last; ++i) {
    captions.push_back(LabelText(panel, static_cast<int>(i)));
    if (Trim(captions.back()).empty()) return "";
    words.push_back(Split(captions.back(), ' '));
  }
  if (std::none_of(words.begin(), words.end(), [](const auto& w) { return w.size() > 1; })) return "";

  auto takeNumbers = [&] {
    for (long long i = first; i <= last; ++i) game.MergedLabels += "|" + std::to_string(i);
  };
  std::string merged;
  size_t shortest = words.front().size();
  for (const auto& w : words) shortest = std::min(shortest, w.size());
  for (size_t position = 0; position < shortest; ++position) {
    const std::string& word = words.front()[position];
    if (!std::all_of(words.begin(), words.end(), [&](const auto& w) { return w[position] == word; })) break;
    for (std::string& caption : captions) caption = ReplaceAll(caption, word + " ", "");
    takeNumbers();
    merged += word + " ";
  }
  merged = Trim(merged);

  if (merged.empty()) {
    bool agree = true;
    for (size_t i = captions.size() - 1; i >= 1 && agree; --i) {
      if (captions[i].empty() || captions[i - 1].empty()) continue;
      agree = LastWord(captions[i]) == LastWord(captions[i - 1]);
    }
    if (agree) {
      merged = LastWord(captions.back());
      for (std::string& caption : captions) caption = ReplaceAll(caption, " " + merged, "");
      takeNumbers();
    }
  }
  if (!merged.empty() && (merged.back() == '-' || merged.back() == '/' || merged.back() == '\\')) {
    merged = Trim(merged.substr(0, merged.size() - 1));
  }
  for (size_t i = 0; i < captions.size(); ++i) SetLabelText(panel, static_cast<int>(first + i), captions[i]);
  Trace(ctx, "Caption changed to ", merged);
  return merged;
}

}  // namespace

std::string FindGamePicture(Context& ctx, const std::string& folder, bool withEmulatorName) {
  std::optional<fs::path> fresh;
  const std::optional<fs::path>& base = OptionsFolder(ctx, folder, fresh);
  if (!base) return "";
  std::vector<const std::string*> names{&ctx.run.rom, &ctx.run.clone, &ctx.run.driver};
  if (withEmulatorName) names.push_back(&ctx.run.emulator);
  for (const std::string* name : names) {
    if (!IsPlainName(*name)) continue;
    for (const char* extension : {".jpg", ".png"}) {
      fs::path file = ResolveNoCase(*base, *name + extension);
      if (IsFile(file)) return file.string();
    }
  }
  return "";
}

std::string GetSpecial(Context& ctx, const std::string& code) {
  Trace(ctx, "GetSpecial ", code);
  const GameRecord& game = ctx.game;
  const bool facts = !game.GameName.empty() && game.NumPlayers >= 2;
  std::string text;
  if (StartsWith(code, "*MERGED")) {
    text = MergedCaption(ctx, code);
  } else if (Contains(code, "*Display Directional Arrows")) {
    text = DirectionalArrows(ctx, code);
  } else if (code == "*Display Number of Players") {
    if (!game.GameName.empty()) text = "Number of Players:  " + std::to_string(game.NumPlayers);
  } else if (code == "*Display Alternating") {
    if (facts) text = game.Alternating != 0 ? "Alternating Play" : "Simultaneous Play";
  } else if (code == "*Display Mirrored") {
    if (facts) text = game.Mirrored != 0 ? "Identical Layouts Per Player" : "Different Layouts Per Player";
  } else if (code == "*Display Warnings") {
    if (!game.UnmappedList.empty()) {
      text = "Warning!  The Following controls aren't Mapped:" + game.UnmappedList;
    }
  } else if (const int player = ControlInfoPlayer(code); player != 0) {
    text = ControlInfo(ctx, player);
  } else if (code == "*Display Misc Details") {
    text = game.MiscDetails;
  } else if (code == "*Display Game Name") {
    if (!game.Section.empty()) text = game.GameName;
  } else if (code == "*Display Cpo Image") {
    text = FindGamePicture(ctx, ctx.options.CpoPath, false);
  } else if (code == "*Display Instruction Card") {
    text = FindGamePicture(ctx, ctx.options.CardPath, false);
  } else if (StartsWith(code, "*")) {
    text = code.substr(1);
  }
  Trace(ctx, "GetSpecial ...Exiting");
  return text;
}

void FillLabelTexts(Context& ctx, bool withCaptions) {
  for (size_t i = 0; i < ctx.layout.labels.size(); ++i) {
    const int number = static_cast<int>(i);
    const std::string caption = ctx.layout.labels[i].Caption;
    const std::string code = ctx.layout.labels[i].InputCode;
    if (withCaptions && !caption.empty()) SetLabelText(ctx.panel, number, caption);
    if (!StartsWith(code, "*")) continue;
    SetLabelText(ctx.panel, number, GetSpecial(ctx, code));
  }
}

}  // namespace cabrivo
