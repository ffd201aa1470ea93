/*
 * Turns a game's entry in the controls database into captions and lamps. ParseCtrlr picks the
 * entry, reads its player data and has each player's list split into items; PlaceControls breaks
 * an item into control names, and Getlabels expands those through two map files into input codes
 * for GetThisLabel. Button counts skip the item step and enter at Getlabels. The steps share
 * ctx.game: CurrentPlayer has to be set before a player's controls are walked, and captions go
 * onto the labels only after the last player. BuildFudgeCopy stands apart and extracts the game's
 * sections from a data file.
 */
#include "gamedata/controls_database.h"

#include <algorithm>
#include <vector>

#include "common/context.h"
#include "common/files.h"
#include "common/process.h"
#include "common/text.h"
#include "gamedata/caption_resolution.h"
#include "gamedata/emulator_queries.h"
#include "gamedata/game_paths.h"
#include "gamedata/label_images.h"
#include "gamedata/special_labels.h"
#include "lights/light_output.h"

namespace cabrivo {

namespace {

// Calls GetThisLabel for every line of a map file whose first field is the
// control; false when no line matched.
bool ResolveFromMap(Context& ctx, const fs::path& file, const std::string& control, bool trimLines,
                    bool alsoWithoutPrefix) {
  // Noted before the read is tried, so a map file that is missing counts as an input too.
  NoteInput(ctx, file);
  const std::vector<std::string>* lines = ctx.lineFiles.Lines(file);
  if (!lines) return false;
  bool found = false;
  for (const std::string& raw : *lines) {
    // Most lines are another control's: they are passed over before any copy.
    const std::string_view head = trimLines ? TrimmedView(raw) : std::string_view(raw);
    // The character after the name must be "|" or the line's end: for control "JOY", "JOY|X"
    // passes and "JOY2|X" does not.
    if (!head.starts_with(control) || (head.size() > control.size() && head[control.size()] != '|'))
      continue;
    const std::string line = trimLines ? Trim(raw) : raw;
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields = Split(line, '|');
    if (fields[0] != control) continue;
    found = true;
    const std::string code = fields.size() > 1 ? fields[1] : "";
    const std::string caption = ctx.game.FromEmulatorList && fields.size() > 2 ? fields[2] : std::string();
    // In this mode one line resolves twice: first as a player code without a caption, then exactly
    // as written with the caption.
    if (alsoWithoutPrefix) {
      GetThisLabel(ctx, "P#_" + code, "");
      GetThisLabel(ctx, code, caption);
    } else {
      GetThisLabel(ctx, "P#_" + code, caption);
    }
  }
  return found;
}

// Builds a numbered database key: "P", 2 and "Controls" give "P2Controls".
std::string Key(std::string_view prefix, int player, std::string_view suffix) {
  return std::string(prefix) + std::to_string(player) + std::string(suffix);
}

// A count of "3" resolves P#_BUTTON1 to P#_BUTTON3. The cap keeps an oversized count from running
// on, and zero or less places nothing.
void PlaceButtons(Context& ctx, const std::string& count) {
  const long long buttons = std::min<long long>(LeadingInteger(count), kMaxButtons);
  for (long long i = 1; i <= buttons; ++i) Getlabels(ctx, "P#_BUTTON" + std::to_string(i));
}

void PlaceItems(Context& ctx, const std::string& controls) {
  for (const std::string& item : Split(controls, '|')) PlaceControls(ctx, item);
}

// Needs player 1's controls and button count loaded and CurrentPlayer already set to n. Mirrored
// equal to 1 reuses player 1's list instead of reading the file. Only an empty button count falls
// back to player 1's; an explicit "0" stays zero.
void HandlePlayer(Context& ctx, const fs::path& file, int n) {
  GameRecord& game = ctx.game;
  game.PlayerControls[n] = game.Mirrored == 1 ? game.PlayerControls[1]
                                              : GetEntry(ctx, file, game.Section, Key("P", n, "Controls"));
  PlaceItems(ctx, game.PlayerControls[n]);
  if (game.PlayerButtons[n].empty()) game.PlayerButtons[n] = game.PlayerButtons[1];
  PlaceButtons(ctx, game.PlayerButtons[n]);
}

// Section is left alone on purpose: ParseCtrlr sets it before this reset, and FindEntry relies on
// it when the rom has its own entry. Player 1's count starts at "0" because the other players fall
// back to it.
void ResetGame(GameRecord& game) {
  game.GameName.clear();
  game.MiscDetails.clear();
  game.NumPlayers = 0;
  game.Alternating = 0;
  game.Mirrored = 0;
  game.PlayerButtons.fill("");
  game.PlayerButtons[1] = "0";
  game.PlayerControls.fill("");
  game.FromEmulatorList = false;
  game.Listing = EmulatorListing::kNotAsked;
  game.UnmappedList.clear();
  game.Resolved.clear();
  game.FilesRead.clear();
  game.FilesMissing.clear();
}

void ClearLabels(Context& ctx) {
  MatchPanelToLayout(ctx);
  for (LayoutLabel& record : ctx.layout.labels) record.Caption.clear();
  for (PanelLabel& label : ctx.panel.labels) {
    label.text.clear();
    label.picture = PanelPicture{};
    label.scroll = false;
  }
}

// A description found through the parent or the driver is the rom's own, as
// the emulator gives it; without one the entry's own description stands.
void TakeEntry(Context& ctx, const std::string& section, const std::string& entryName) {
  const std::string description = GetAltDesc(ctx);
  ctx.game.GameName = description.empty() ? entryName : description;
  // Later reads of players, buttons and controls use Section, so they now come from the parent's
  // or driver's section instead of the rom's.
  ctx.game.Section = section;
}

// A section counts as an entry only if its gamename is not empty. The order is rom, parent,
// driver; after that a MAME-like emulator is asked for its own list, while another emulator falls
// back to the section bearing its name.
bool FindEntry(Context& ctx, const fs::path& file) {
  GameRecord& game = ctx.game;
  const RunState& run = ctx.run;
  game.GameName = GetEntry(ctx, file, run.rom, "gamename");
  if (!game.GameName.empty()) return true;
  for (const std::string* name : {&run.clone, &run.driver}) {
    if (name->empty()) continue;
    const std::string entryName = GetEntry(ctx, file, *name, "gamename");
    if (entryName.empty()) continue;
    TakeEntry(ctx, *name, entryName);
    return true;
  }
  if (IsMameLike(ctx)) {
    // GameName is empty here, so a name present afterwards came from the emulator's list.
    if (game.EmulatorVersion && *game.EmulatorVersion > kXmlGameListAbove) GetXmlEntry(ctx);
    game.FromEmulatorList = !game.GameName.empty();
    return game.FromEmulatorList;
  }
  game.GameName = GetEntry(ctx, file, run.emulator, "gamename");
  if (game.GameName.empty()) return false;
  game.Section = run.emulator;
  return true;
}

void ShowNoEntry(Context& ctx) {
  SetLabelText(ctx.panel, 0, "No Entry Found");
  if (PanelLabel* first = PanelLabelAt(ctx.panel, 0)) first->visible = true;
  ctx.game.MergedLabels.clear();
  FillLabelTexts(ctx, false);
  CheckForImages(ctx);
  ShowPanel(ctx);
}

void PutCaptionsOnLabels(Context& ctx) {
  ctx.game.MergedLabels.clear();
  FillLabelTexts(ctx, true);
}

}  // namespace

void BuildFudgeCopy(Context& ctx, std::string_view sourceName, std::string_view copyName) {
  std::string prefix;
  if (!EmulatorPrefix(ctx, prefix)) return;
  fs::path fresh;
  const fs::path& source = DataFile(ctx, prefix + std::string(sourceName), fresh);
  if (!IsFile(source)) return;
  NoteInput(ctx, source);
  std::optional<std::vector<std::string>> lines = ReadLines(source);
  if (!lines) return;
  std::vector<std::string> copy;
  std::vector<std::string> names{ctx.run.rom};
  // A parent equal to the rom would put the same section into the copy twice.
  if (ctx.run.clone != ctx.run.rom) names.push_back(ctx.run.clone);
  names.push_back(ctx.run.driver);
  for (const std::string& name : names) {
    // The whole line must equal the lower-cased header: rom "ABC" looks for "[abc]".
    const std::string header = "[" + ToLower(name) + "]";
    auto at = std::find(lines->begin(), lines->end(), header);
    if (at == lines->end()) continue;
    copy.push_back(*at);
    for (++at; at != lines->end(); ++at) {
      copy.push_back(*at);
      if (at->empty() || StartsWith(*at, "[")) break;
    }
  }
  fs::path copyFresh;
  WriteLinesCrLf(DataFile(ctx, copyName, copyFresh), copy);
}

void BuildFudgeControls(Context& ctx) { BuildFudgeCopy(ctx, "controls.ini", "98fudge.ini"); }

// The text before the first "+" is a description and is never resolved; an item without "+" does
// nothing. Only the last part is split at "&": "Stick+A+B&C" resolves A, then B, then C.
void PlaceControls(Context& ctx, const std::string& item) {
  Trace(ctx, "PlaceControls ", item);
  std::vector<std::string> parts = Split(item, '+');
  if (parts.size() > 1) {
    for (size_t i = 1; i + 1 < parts.size(); ++i) Getlabels(ctx, parts[i]);
    for (const std::string& piece : Split(parts.back(), '&')) Getlabels(ctx, piece);
  }
  Trace(ctx, "PlaceControls ...Exiting");
}

void Getlabels(Context& ctx, const std::string& control) {
  Trace(ctx, "Getlabels ", control);
  fs::path fresh;
  bool found =
      ResolveFromMap(ctx, DataFile(ctx, "vanta_controls_to_labels.txt", fresh), control, true, false);
  // The second map is asked only when the first has no line for the control. Found means that a
  // line matched, not that a label received a caption.
  if (!found) {
    found =
        ResolveFromMap(ctx, DataFile(ctx, "additional_controls_to_labels.txt", fresh), control, false, true);
  }
  if (!found) {
    // An entry may name an input code directly; a game from the emulator's
    // list shows a button's number as its caption.
    const std::string caption =
        ctx.game.FromEmulatorList && !control.empty() ? control.substr(control.size() - 1) : "";
    GetThisLabel(ctx, control, caption);
  }
  Trace(ctx, "Getlabels ...Exiting");
}

bool ParseCtrlr(Context& ctx) {
  Trace(ctx, "ParseCtrlr");
  GameRecord& game = ctx.game;
  RunState& run = ctx.run;
  game.Section = run.rom;
  // Done before the Windows 95/98 copy is built, since the driver's section goes into it. An empty
  // answer keeps the driver already set.
  if (std::string driver = GetDriver(ctx, run.rom); !driver.empty()) run.driver = driver;
  if (GetWindowsVersion() == "Windows 95/98") {
    game.UseFudgeFiles = true;
    BuildFudgeControls(ctx);
  }
  ResetGame(game);
  ResetPorts(ctx);
  ClearLabels(ctx);

  fs::path fresh;
  const fs::path& file = ControlsFile(ctx, fresh);
  if (!FindEntry(ctx, file)) {
    ShowNoEntry(ctx);
    return false;
  }

  std::string service;
  // For a game from the emulator's list the database has no section, so reading it here would
  // overwrite the record's values with empty ones.
  if (!game.FromEmulatorList) {
    game.MiscDetails = GetEntry(ctx, file, game.Section, "MiscDetails");
    service = GetEntry(ctx, file, game.Section, "UsesService");
    game.NumPlayers = LeadingInt16(GetEntry(ctx, file, game.Section, "NumPlayers"));
    game.Alternating = LeadingInt16(GetEntry(ctx, file, game.Section, "Alternating"));
    game.Mirrored = LeadingInt16(GetEntry(ctx, file, game.Section, "Mirrored"));
  }
  if (service == "1") {
    for (const char* code : {"SERVICE1", "SERVICE2", "SERVICE3", "SERVICE4"}) Getlabels(ctx, code);
  }
  // True only with Mirrored and Alternating both zero and a player count other than 1: two
  // simultaneous players give true, two alternating ones false.
  game.SeparateControls = !(game.Mirrored != 0 || game.Alternating != 0 || game.NumPlayers == 1);
  if (!game.FromEmulatorList) {
    // The cap keeps n within the per-player arrays, whatever number the entry holds.
    const int players = std::min<int>(game.NumPlayers, kMaxPlayers);
    for (int n = 1; n <= players; ++n) {
      game.PlayerButtons[n] = GetEntry(ctx, file, game.Section, Key("P", n, "NumButtons"));
    }
    game.PlayerControls[1] = GetEntry(ctx, file, game.Section, "P1Controls");
  }

  game.CurrentPlayer = 1;
  PlaceItems(ctx, game.PlayerControls[1]);
  PlaceButtons(ctx, game.PlayerButtons[1]);

  // Alternating players share player 1's controls, except that a four-player
  // alternating game still has a controls set for player 4 and up.
  game.CurrentPlayer = 2;
  if (game.NumPlayers != 1 && game.Alternating == 0) {
    if (game.NumPlayers > 1) HandlePlayer(ctx, file, 2);
    game.CurrentPlayer = 3;
    if (game.NumPlayers > 2) HandlePlayer(ctx, file, 3);
  }
  // CurrentPlayer advances on every pass, but only players the game has are handled: with
  // NumPlayers 4, just n = 4 passes the test.
  for (int n = 4; n <= kMaxPlayers; ++n) {
    game.CurrentPlayer = static_cast<std::int16_t>(n);
    if (game.NumPlayers > n - 1) HandlePlayer(ctx, file, n);
  }

  PutCaptionsOnLabels(ctx);
  Trace(ctx, "ParseCtrlr ...Exiting");
  return true;
}

}  // namespace cabrivo
