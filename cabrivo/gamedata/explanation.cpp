/*
 * Turns a resolved game record into a text that traces each control's codes back to the rules and
 * files that set them. ControlText writes one block per control, ExplainControls joins the blocks
 * with the file lists, and SharedKeys supplies the closing lines about keys that several inputs
 * reach. The record is only read, so the text shows what resolution had stored by the time of the
 * call.
 */
#include "gamedata/explanation.h"

#include <map>
#include <set>
#include <vector>

#include "common/text.h"

namespace cabrivo {

namespace {

std::string ControlText(const ResolvedControl& control) {
  std::string text = control.input + (control.caption.empty() ? "" : " \"" + control.caption + "\"") + ": " +
                     (control.codes.empty() ? "no code" : control.codes) + "\n";
  if (control.origins.empty()) text += "    no file sets it\n";
  for (const CodeOrigin& origin : control.origins) {
    text += "    " + origin.rule + ": " + origin.file + (origin.place.empty() ? "" : " " + origin.place) +
            " -> " + (origin.codes.empty() ? "no code" : origin.codes) + "\n";
  }
  return text;
}

// Codes (a single key, not a combination) reached by more than one input.
std::map<std::string, std::vector<std::string>> SharedKeys(const GameRecord& game) {
  std::map<std::string, std::vector<std::string>> users;
  for (const ResolvedControl& control : game.Resolved) {
    for (const std::string& code : Split(control.codes, '|')) {
      // A combination holds a blank, so "A B" is skipped while "A|B" counts as two single keys.
      if (code.empty() || Contains(code, " ") || StartsWith(code, "NULL")) continue;
      std::vector<std::string>& inputs = users[code];
      // A control that lists one code twice, as "K|K", is counted once, because its own name is
      // then the last in the list.
      if (inputs.empty() || inputs.back() != control.input) inputs.push_back(control.input);
    }
  }
  std::erase_if(users, [](const auto& entry) { return entry.second.size() < 2; });
  return users;
}

}  // namespace

std::string ExplainControls(const GameRecord& game) {
  std::string text = game.GameName.empty() ? "" : game.GameName + "\n";
  // A copy, so that files named only by an origin can join it; the set prints each once, in sorted
  // order.
  std::set<std::string> files = game.FilesRead;
  for (const ResolvedControl& control : game.Resolved) {
    text += ControlText(control);
    for (const CodeOrigin& origin : control.origins) {
      if (!origin.file.empty()) files.insert(origin.file);
    }
  }
  if (game.Resolved.empty()) text += "no control resolved\n";
  text += "Files read:\n";
  for (const std::string& file : files) text += "    " + file + "\n";
  if (!game.FilesMissing.empty()) text += "Looked for, missing:\n";
  for (const std::string& file : game.FilesMissing) text += "    " + file + "\n";
  for (const auto& [code, inputs] : SharedKeys(game)) {
    text += "Shared key " + code + ":";
    for (const std::string& input : inputs) text += " " + input;
    text += " (the panel shows only the last caption)\n";
  }
  return text;
}

}  // namespace cabrivo
