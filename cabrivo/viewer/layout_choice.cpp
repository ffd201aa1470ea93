#include "viewer/layout_choice.h"

#include <vector>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"

namespace cabrivo {

namespace {

class Candidates {
 public:
  Candidates(FolderNames& names, const std::filesystem::path& folder, std::string_view extension)
      : names_(&names), folder_(&folder), extension_(extension) {}

  // True when `name` plus the extension is a file in the folder, in any case.
  bool Exists(std::string_view name) {
    fileName_.assign(name) += extension_;  // one buffer for every name offered
    return ExistsExactly(fileName_);
  }

  bool ExistsExactly(std::string_view fileName) const {
    if (!IsPlainName(fileName)) return false;
    std::filesystem::path fresh;
    return names_->IsFile(names_->Resolve(*folder_, {fileName}, fresh));
  }

  // A later rule that matches replaces the choice made so far.
  void Offer(std::string_view name, bool when = true) {
    if (when && Exists(name)) choice_ = name;
  }

  const std::string& choice() const { return choice_; }

 private:
  FolderNames* names_;                   // the folder is listed once, not once per name offered
  const std::filesystem::path* folder_;  // the chooser's, which outlives the candidates
  std::string extension_;
  std::string fileName_;
  std::string choice_;
};

void OfferPlayerCountDefaults(const GameRecord& game, Candidates& candidates) {
  const int players = game.NumPlayers;
  const bool alternating = game.Alternating != 0;
  candidates.Offer("1PlayerDefault", game.Alternating == 1 || players == 1);
  candidates.Offer("2PlayerDefault", !alternating && players == 2);
  candidates.Offer("3PlayerDefault", !alternating && players == 3);
  candidates.Offer("4PlayerDefault", !alternating && players == 4);
  candidates.Offer("MirroredDefault", players > 1 && game.Mirrored == 1);
}

// Words from loffilters.txt that occur in the game's controls, each with the
// player and button counts in front; the last matching word with a file wins.
void OfferFilterWords(Context& ctx, Candidates& candidates) {
  // Asked for the layout and again for the light file of every game: the
  // folder is listed and the file read once per change, not once per choice.
  std::filesystem::path fresh;
  const std::filesystem::path& file =
      ctx.folderNames.Resolve(ctx.programFolder, {"data files/loffilters.txt"}, fresh);
  NoteInput(ctx, file);
  const std::vector<std::string>* words = ctx.lineFiles.Lines(file);
  if (!words) {
    Trace(ctx, "No filter file " + file.string() + "; filter words skipped");
    return;
  }
  const GameRecord& game = ctx.game;
  const std::string& controls = game.PlayerControls[1];
  const std::string players =
      game.Alternating != 0 ? std::string("1player") : std::to_string(game.NumPlayers) + "player";
  const std::string buttons = std::to_string(LeadingInteger(game.PlayerButtons[1])) + "button";
  for (const std::string& word : *words) {
    if (word.empty() || controls.find(word) == std::string::npos) continue;
    candidates.Offer(word);
    candidates.Offer(players + word);
    candidates.Offer(buttons + word);
    candidates.Offer(players + buttons + word);
  }
}

}  // namespace

std::string ChooseFile(Context& ctx, const std::filesystem::path& folder, std::string_view extension,
                       std::string& namedFile) {
  Candidates candidates(ctx.folderNames, folder, extension);
  if (!namedFile.empty()) {
    // The user gives the extension; a name without it, or from outside the
    // folder, finds nothing.
    if (candidates.ExistsExactly(namedFile)) return namedFile;
    ReportError(ctx, "the named file " + namedFile + " is not in " + folder.string() +
                         "; Default is loaded instead");
    namedFile.clear();
    return {};
  }
  if (ctx.options.IgnoreLof) return {};

  OfferPlayerCountDefaults(ctx.game, candidates);
  OfferFilterWords(ctx, candidates);
  // A file named after the rom wins over the parent's, and that over the driver's.
  for (const std::string* name : {&ctx.run.driver, &ctx.run.clone, &ctx.run.rom}) {
    if (IsPlainName(*name)) candidates.Offer(*name);
  }
  return candidates.choice();
}

std::string ChooseLayout(Context& ctx) {
  std::filesystem::path fresh;
  return ChooseFile(ctx, ctx.folderNames.Resolve(ctx.programFolder, {"layouts"}, fresh), ".lof",
                    ctx.run.lofName);
}

std::string ChooseLightFile(Context& ctx) {
  std::filesystem::path fresh;
  return ChooseFile(ctx, ctx.folderNames.Resolve(ctx.programFolder, {"lights"}, fresh), ".clf",
                    ctx.run.clfName);
}

}  // namespace cabrivo
