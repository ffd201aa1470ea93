#include "gamedata/caption_resolution.h"

#include <utility>
#include <vector>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "gamedata/analog_axes.h"
#include "gamedata/caption_output.h"
#include "gamedata/emulator_config.h"
#include "gamedata/game_paths.h"
#include "gamedata/input_code_names.h"

namespace cabrivo {

namespace {

std::string StripLineBreaks(std::string_view line) {
  return ReplaceAll(ReplaceAll(ReplaceAll(line, "\t", ""), "\r", ""), "\n", "");
}

// std.ini in the controller folder when it is there, else the program's copy.
fs::path StdIniFile(const Context& ctx) {
  std::string prefix;
  if (!EmulatorPrefix(ctx, prefix)) return {};
  const std::string name = prefix + "std.ini";
  if (std::optional<fs::path> folder = OptionsFolder(ctx, ctx.options.CtrlrFolder)) {
    fs::path file = ResolveNoCase(*folder, name);
    if (IsFile(file)) return file;
  }
  return DataFile(ctx, name);
}

// The analog device of the code, as the emulator's ini names it, lower-cased.
std::string AnalogDevice(const Context& ctx, const std::string& code) {
  const MameIniSettings& ini = ctx.mameIni;
  const std::pair<std::string_view, const std::string*> kinds[] = {
      {"TRACKBALL", &ini.trackball_device}, {"AD_STICK", &ini.adstick_device},
      {"PEDAL", &ini.pedal_device},         {"PADDLE", &ini.paddle_device},
      {"DIAL", &ini.dial_device},           {"LIGHTGUN", &ini.lightgun_device},
  };
  std::string device;
  for (const auto& [kind, setting] : kinds) {
    if (Contains(code, kind)) device = ToLower(*setting);
  }
  return device;
}

void AppendAnalogSide(Context& ctx, const fs::path& file, const std::string& code, std::string& codes) {
  if (std::optional<std::string> line = FindStdLine(ctx, file, "ANALOG_" + ReplaceAll(code, "_EXT", ""))) {
    codes += "|" + GetStdEntry(ctx, *line);
  }
}

// An emulator read through its own ini files in the controller folder.
void ReadOtherEmulator(Context& ctx, const std::string& code, std::string& codes) {
  std::optional<fs::path> folder = OptionsFolder(ctx, ctx.options.CtrlrFolder);
  if (!folder) return;
  const RunState& run = ctx.run;
  for (const std::string* name : {&run.emulator, &run.driver, &run.clone, &run.rom}) {
    if (!IsPlainName(*name)) continue;
    fs::path file = ResolveNoCase(*folder, *name + ".ini");
    if (!IsFile(file)) continue;
    if (std::optional<std::string> line = FindStdLine(ctx, file, code)) {
      codes = GetStdEntry(ctx, *line);
    } else {
      AppendAnalogSide(ctx, file, code, codes);
    }
  }
}

// The emulator's cfg and controller files, each later source overriding the
// earlier: defaults, the user's defaults, the controller file's default
// system, then driver, parent and rom, then the game's own cfg.
void ReadMameConfiguration(Context& ctx, const std::string& portLine, const std::string& code,
                           std::string& codes) {
  auto fromCfg = [&](const std::string& name, PortKind kind) {
    if (std::optional<PositionedFile> file = FindPlaceInCFG(ctx, name)) {
      if (std::optional<PortBlock> block = FindPort(*file, portLine, code, kind)) {
        codes = GetStdEntryCTRLR(ctx, *block);
      }
    }
  };
  auto fromController = [&](const std::string& name) {
    if (name.empty()) return;
    if (std::optional<PositionedFile> file = FindPlaceInCTRLR(ctx, name)) {
      if (std::optional<PortBlock> block = FindPort(*file, portLine, code, PortKind::controller)) {
        codes = GetStdEntryCTRLR(ctx, *block);
      }
    }
  };
  fromCfg("default", PortKind::defseq);
  fromCfg("default", PortKind::newseq);
  fromController("default");
  for (const std::string* name : {&ctx.run.driver, &ctx.run.clone, &ctx.run.rom}) {
    ReadGameIni(ctx, *name);
    fromController(*name);
  }
  fromCfg(ctx.run.rom, PortKind::defseq);
  fromCfg(ctx.run.rom, PortKind::newseq);
}

std::string AxisDirections(std::string codes, bool increment) {
  for (const AnalogAxis& axis : kAnalogAxes) {
    codes = ReplaceAll(codes, axis.code, increment ? axis.increment : axis.decrement);
  }
  return codes;
}

bool IsAnalogPort(std::string_view portCode) {
  for (std::string_view kind : {"AD_STICK", "PEDAL", "DIAL", "PADDLE", "TRACKBALL", "LIGHTGUN"}) {
    if (Contains(portCode, kind)) return true;
  }
  return false;
}

// Codes of devices the emulator does not read lead nowhere.
std::string FilterDevices(const Context& ctx, std::string codes, const std::string& device,
                          const std::string& portCode) {
  const bool mouseOn = ctx.mameIni.mouse == 1;
  const bool joystickOn = ctx.mameIni.joystick == 1;
  if (IsAnalogPort(portCode)) {
    if (device == "mouse") {
      if (!joystickOn) codes = ReplaceAll(codes, "JOYCODE", "NULL");
      codes = ReplaceAll(codes, "GUNCODE", "NULL");
    } else if (device == "joystick") {
      if (!mouseOn) codes = ReplaceAll(codes, "MOUSECODE", "NULL");
      codes = ReplaceAll(codes, "GUNCODE", "NULL");
    } else if (device == "lightgun") {
      if (!joystickOn) codes = ReplaceAll(codes, "JOYCODE", "NULL");
    }
  }
  if (device.empty() && IsMameLike(ctx)) {
    if (!mouseOn) codes = ReplaceAll(codes, "MOUSECODE", "NULL");
    if (!joystickOn) codes = ReplaceAll(codes, "JOYCODE", "NULL");
  }
  return codes;
}

struct FudgeRow {
  std::string_view generic;
  std::string_view direction;
  std::string_view prefix;
  bool ProgramOptions::*option;
};

constexpr FudgeRow kFudgeRows[] = {
    {"P#_TRACKBALL_Y", "_UP", "TRACKBALL_", &ProgramOptions::FTrak},
    {"P#_TRACKBALL_Y_EXT", "_DOWN", "TRACKBALL_", &ProgramOptions::FTrak},
    {"P#_TRACKBALL_X", "_LEFT", "TRACKBALL_", &ProgramOptions::FTrak},
    {"P#_TRACKBALL_X_EXT", "_RIGHT", "TRACKBALL_", &ProgramOptions::FTrak},
    {"P#_DIAL_V", "_UP", "SPINNER_", &ProgramOptions::FSpin},
    {"P#_DIAL_V_EXT", "_DOWN", "SPINNER_", &ProgramOptions::FSpin},
    {"P#_DIAL", "_LEFT", "SPINNER_", &ProgramOptions::FSpin},
    {"P#_DIAL_EXT", "_RIGHT", "SPINNER_", &ProgramOptions::FSpin},
    {"P#_LIGHTGUN_Y", "_UP", "LIGHTGUN_", &ProgramOptions::FGun},
    {"P#_LIGHTGUN_Y_EXT", "_DOWN", "LIGHTGUN_", &ProgramOptions::FGun},
    {"P#_LIGHTGUN_X", "_LEFT", "LIGHTGUN_", &ProgramOptions::FGun},
    {"P#_LIGHTGUN_X_EXT", "_RIGHT", "LIGHTGUN_", &ProgramOptions::FGun},
};

// Trackballs, spinners and guns become pseudo-codes that a layout can bind
// whatever device the cabinet has.
std::string Fudge(const Context& ctx, std::string codes, const std::string& portCode) {
  const ProgramOptions& options = ctx.options;
  if (!options.Fudge) return codes;
  bool fudged = false;
  for (std::string_view kind : {"TRACKBALL", "DIAL", "LIGHTGUN", "AD_STICK_Z"}) {
    fudged = fudged || Contains(portCode, kind);
  }
  if (!fudged) return codes;
  std::string generic = portCode;
  for (int n = 1; n <= 8; ++n) generic = ReplaceAll(generic, "P" + std::to_string(n), "P#");
  const std::string player = std::to_string(ctx.game.CurrentPlayer);
  for (const FudgeRow& row : kFudgeRows) {
    if (generic != row.generic) continue;
    const std::string mouse = "MOUSECODE_" + player + std::string(row.direction);
    const std::string pseudo = std::string(row.prefix) + player + std::string(row.direction);
    const bool prefixOn = options.*row.option;
    if (options.FMouse) {
      codes = prefixOn ? pseudo : mouse;
    } else {
      codes += "|" + mouse;
      if (prefixOn) codes += "|" + pseudo;
    }
  }
  return codes;
}

// srcscan writes a sequence as MAME's tables spell it, "KEYCODE_UP, CODE_OR,
// JOYCODE_1_UP": there CODE_OR separates alternatives and commas the codes
// pressed together. A hand-written std.ini uses "|" and has no commas.
std::string WithBarsForCodeOr(const std::string& value) {
  if (!Contains(value, ",") && !Contains(value, "CODE_OR")) return value;
  std::string out;
  for (const std::string& word : SplitBlanks(ReplaceAll(value, ",", " "))) {
    if (word.empty()) continue;
    if (word == "CODE_OR") {
      out += "|";
    } else {
      out += (out.empty() || out.back() == '|' ? "" : " ") + word;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> FindStdLine(Context& ctx, const fs::path& file, const std::string& code) {
  if (file.empty()) return std::nullopt;
  const std::vector<std::string>* lines = ctx.lineFiles.Lines(file);
  if (!lines) return std::nullopt;
  for (const std::string& raw : *lines) {
    std::string line = StripLineBreaks(raw);
    if (StartsWith(line, code)) return line;
  }
  return std::nullopt;
}

std::string GetStdEntry(Context& ctx, const std::string& line) {
  Trace(ctx, "GetStdEntry " + line);
  std::vector<std::string> pieces = Split(Trim(StripLineBreaks(line)), '"');
  std::string codes;
  if (pieces.size() > 1) {
    std::string value = WithBarsForCodeOr(pieces[1].substr(0, pieces[1].find('!')));
    std::vector<std::string> parts = Split(value, '|');
    for (size_t i = 0; i < parts.size(); ++i) codes += (i ? "|" : "") + CoreCodeNames(Trim(parts[i]));
  }
  Trace(ctx, "GetStdEntry ...Exiting");
  return codes;
}

void GetThisLabel(Context& ctx, const std::string& codeIn, const std::string& defaultCaption) {
  Trace(ctx, "GetThisLabel " + codeIn);
  GameRecord& game = ctx.game;
  const std::string player = std::to_string(game.CurrentPlayer);
  std::string code = ReplaceAll(codeIn, "#", game.SeparateControls ? player : "1");

  std::string caption = defaultCaption;
  std::string colour;
  if (defaultCaption.empty()) {
    caption = GetEntry(ctx, ControlsFile(ctx), game.Section, code);
    colour = GetEntry(ctx, ColorsFile(ctx), game.Section, code);
  }
  // Players sharing player 1's controls show player 1's captions on their own inputs.
  if (!game.SeparateControls) code = ReplaceAll(code, "P1", "P" + player);

  std::string codes;
  if (ctx.options.IgnoreCtrlr && !ctx.run.lofName.empty()) {
    if (std::optional<std::string> line =
            FindStdLine(ctx, ResolveNoCase(ctx.programFolder, "dummystd.ini"), code)) {
      codes = GetStdEntry(ctx, *line);
    }
  } else {
    const bool mameLike = IsMameLike(ctx);
    if (mameLike) ReadMameINI(ctx);
    const fs::path stdIni = StdIniFile(ctx);
    if (IsFile(stdIni)) {
      Trace(ctx, "read " + stdIni.string());
    } else if (!stdIni.empty()) {
      // Without it no input code has its default keys, so most labels stay empty.
      ReportErrorOnce(ctx, "the default controls " + stdIni.string() +
                               " cannot be read; labels show only what MAME's cfg files set "
                               "(srcscan makes a std.ini)");
    }
    std::optional<std::string> stdLine = FindStdLine(ctx, stdIni, code);

    std::string device = AnalogDevice(ctx, code);
    if (!game.LastAnalogDevice.empty()) {
      if (!device.empty()) {
        game.LastAnalogDevice = device;
      } else {
        device = "digital";
      }
    } else if (!device.empty()) {
      game.LastAnalogDevice = device;
    }

    if (stdLine && device.empty() && ctx.mameIni.mouse != 1 && ctx.mameIni.joystick != 1) {
      codes = GetStdEntry(ctx, *stdLine);
    } else {
      if (stdLine) codes = GetStdEntry(ctx, *stdLine);
      AppendAnalogSide(ctx, stdIni, code, codes);
    }

    const std::string portLine = "<port type=\"" + code + "\">";
    const std::string searchCode = ReplaceAll(code, "_EXT", "");
    if (mameLike) {
      ReadMameConfiguration(ctx, portLine, searchCode, codes);
    } else {
      ReadOtherEmulator(ctx, searchCode, codes);
    }

    codes = AxisDirections(codes, EndsWith(code, "_EXT"));
    codes = FilterDevices(ctx, codes, device, code);
    codes = Fudge(ctx, codes, code);
  }

  if (!ctx.run.noLight && !(ctx.options.NoJunk && IsJunkCaption(caption))) {
    SetColor(ctx, colour, codes);
  }
  SetCaption(ctx, caption, codes);
  Trace(ctx, "GetThisLabel ...Exiting");
}

}  // namespace cabrivo
