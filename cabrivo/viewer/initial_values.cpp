#include "viewer/initial_values.h"

#include <string_view>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "gamedata/emulator_queries.h"

namespace cabrivo {

namespace {

// The controls database of the emulator in use; a name that cannot be a file
// name finds no database at all.
std::filesystem::path ControlsDatabase(const Context& ctx) {
  const std::string& emulator = ctx.run.emulator;
  if (!emulator.empty() && !IsPlainName(emulator)) return {};
  return ResolveNoCase(ctx.programFolder, "data files/" + emulator + "controls.ini");
}

std::string Entry(Context& ctx, const std::filesystem::path& database, const std::string& section,
                  std::string_view key) {
  if (database.empty() || section.empty()) return "";
  return GetEntry(ctx, database, section, key);
}

void ClearControlTypes(GameRecord& game) {
  game.HasDial = game.HasPaddle = game.HasPedal = false;
  game.HasTrackball = game.HasAdStick = game.IsMahjong = false;
}

// Finds the section that describes the game: the rom's own, the parent's or
// the driver's. False when none does.
bool FindGameSection(Context& ctx, const std::filesystem::path& database) {
  GameRecord& game = ctx.game;
  if (game.GameName.empty()) game.GameName = Entry(ctx, database, game.Section, "gamename");
  if (!game.GameName.empty()) return true;
  if (std::string parentName = Entry(ctx, database, ctx.run.clone, "gameName"); !parentName.empty()) {
    game.Section = ctx.run.clone;
    // A clone shows its own description; the parent's name stays when the
    // emulator cannot tell it.
    const std::string description = GetAltDesc(ctx);
    game.GameName = description.empty() ? parentName : description;
    return true;
  }
  if (std::string driverName = Entry(ctx, database, ctx.run.driver, "gameName"); !driverName.empty()) {
    game.Section = ctx.run.driver;
    game.GameName = driverName;
    return true;
  }
  return false;
}

void ReadControlTypes(GameRecord& game, const std::string& controls) {
  auto has = [&](std::string_view word) { return controls.find(word) != std::string::npos; };
  game.HasDial = has("_DIAL");
  game.HasPaddle = has("_PADDLE");
  game.HasPedal = has("_PEDAL");
  game.HasTrackball = has("_TRACKBALL");
  game.HasAdStick = has("_AD_STICK");
  game.IsMahjong = has("Mahjong");
}

}  // namespace

void GetInitialValues(Context& ctx) {
  Trace(ctx, "GetInitialValues");
  GameRecord& game = ctx.game;
  RunState& run = ctx.run;
  for (PanelLabel& label : ctx.panel.labels) label.text.clear();
  ClearControlTypes(game);
  game.Section = run.rom;

  if (run.emulator.empty() || ctx.options.MameLike) game.EmulatorVersion = GetVersion(ctx);
  if (run.clone.empty()) run.clone = GetClone(ctx, run.rom);
  if (run.driver.empty()) run.driver = GetDriver(ctx, run.rom);

  // The Windows 95/98 copies of the data files are never needed here:
  // GetWindowsVersion names no Windows family on Linux.
  game.UseFudgeFiles = false;
  const std::filesystem::path database = ControlsDatabase(ctx);

  if (!FindGameSection(ctx, database)) SetLabelText(ctx.panel, 0, "No Entry Found");

  std::string controls;
  for (int player = 1; player <= kMaxPlayers; ++player) {
    controls += Entry(ctx, database, game.Section, "P" + std::to_string(player) + "Controls") + "|";
  }
  game.PlayerControls[1] = controls;
  ReadControlTypes(game, controls);

  auto number = [&](std::string_view key) { return LeadingInt16(Entry(ctx, database, game.Section, key)); };
  game.Alternating = number("alternating");
  game.NumPlayers = number("numPlayers");
  game.PlayerButtons[1] = std::to_string(number("P1NumButtons"));
  game.Mirrored = number("Mirrored");
  ShowPanel(ctx);
  Trace(ctx, "GetInitialValues ...Exiting");
}

}  // namespace cabrivo
