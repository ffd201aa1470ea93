#include "gamedata/caption_resolution.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "gamedata/analog_axes.h"
#include "gamedata/caption_output.h"
#include "gamedata/emulator_config.h"
#include "gamedata/emulator_queries.h"
#include "gamedata/game_paths.h"
#include "gamedata/input_code_names.h"

namespace cabrivo {

namespace {

std::string StripLineBreaks(std::string_view line) {
  std::string out(line);
  std::erase_if(out, [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
  return out;
}

// The characters that end an input code's name at the start of a std.ini line.
constexpr std::string_view kNameEnds = " \"=";

// std.ini as FindStdLine searches it, made once per change of the file: it
// is searched for every input code of every player, two or three times.
struct StdLines {
  StdLines() = default;
  // The names view the lines' own bytes, which a move keeps where they are
  // and a copy would not.
  StdLines(StdLines&&) = default;
  StdLines(const StdLines&) = delete;
  StdLines& operator=(const StdLines&) = delete;

  std::vector<std::string> stripped;
  std::unordered_map<std::string_view, size_t> firstByName;  // a line's leading name -> its first line
};

StdLines IndexStdLines(const std::vector<std::string>& lines) {
  StdLines index;
  index.stripped.reserve(lines.size());
  for (const std::string& line : lines) index.stripped.push_back(StripLineBreaks(line));
  for (size_t i = 0; i < index.stripped.size(); ++i) {
    const std::string_view line = index.stripped[i];
    index.firstByName.emplace(line.substr(0, line.find_first_of(kNameEnds)), i);
  }
  return index;
}

// std.ini in the controller folder when it is there, else the program's copy;
// looked for once a fill for the settings it reads.
const fs::path& StdIniFile(Context& ctx, fs::path& fresh) {
  return ctx.fillMemos.StdIni(
      {ctx.programFolder.native(), ctx.run.emulator, ctx.options.CtrlrFolder}, fresh, [&ctx]() -> fs::path {
        std::string prefix;
        if (!EmulatorPrefix(ctx, prefix)) return {};
        const std::string name = prefix + "std.ini";
        std::optional<fs::path> freshFolder;
        const std::optional<fs::path>& folder = OptionsFolder(ctx, ctx.options.CtrlrFolder, freshFolder);
        fs::path resolved;
        if (folder) {
          const fs::path& file = ctx.folderNames.Resolve(*folder, {name}, resolved);
          if (ctx.folderNames.IsFile(file)) return file;
        }
        return DataFile(ctx, name, resolved);
      });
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
  std::optional<fs::path> freshFolder;
  const std::optional<fs::path>& folder = OptionsFolder(ctx, ctx.options.CtrlrFolder, freshFolder);
  if (!folder) return;
  const RunState& run = ctx.run;
  for (const std::string* name : {&run.emulator, &run.driver, &run.clone, &run.rom}) {
    if (!IsPlainName(*name)) continue;
    fs::path fresh;
    const fs::path& file = ctx.folderNames.Resolve(*folder, {*name, ".ini"}, fresh);
    if (!ctx.folderNames.IsFile(file)) continue;
    if (std::optional<std::string> line = FindStdLine(ctx, file, code)) {
      codes = GetStdEntry(ctx, *line);
    } else {
      AppendAnalogSide(ctx, file, code, codes);
    }
  }
}

void Note(std::vector<CodeOrigin>& origins, std::string rule, const fs::path& file, std::string place,
          const std::string& codes) {
  origins.push_back({std::move(rule), file.string(), std::move(place), codes});
}

bool IsAnalogPort(std::string_view portCode) {
  for (std::string_view kind : {"AD_STICK", "PEDAL", "DIAL", "PADDLE", "TRACKBALL", "LIGHTGUN"}) {
    if (Contains(portCode, kind)) return true;
  }
  return false;
}

std::string SystemPlace(const std::string& name) { return "<system name=\"" + name + "\">"; }

// The emulator's cfg and controller files as the 0.106-era reading has it,
// each later source overriding the earlier: defaults, the user's defaults, the
// controller file's default system, then driver, parent and rom, then the
// game's own cfg.
void ReadOlderMameConfiguration(Context& ctx, const std::string& portLine, const std::string& code,
                                std::string& codes, std::vector<CodeOrigin>& origins) {
  auto fromCfg = [&](const std::string& name, PortKind kind) {
    if (std::optional<PositionedFile> file = FindPlaceInCFG(ctx, name)) {
      if (std::optional<PortBlock> block = FindPort(*file, portLine, code, kind)) {
        codes = GetStdEntryCTRLR(ctx, *block);
        Note(origins, name == "default" ? "default.cfg" : "game cfg", file->path, SystemPlace(name), codes);
      }
    }
  };
  auto fromController = [&](const std::string& name) {
    if (name.empty()) return;
    if (std::optional<PositionedFile> file = FindPlaceInCTRLR(ctx, name)) {
      if (std::optional<PortBlock> block = FindPort(*file, portLine, code, PortKind::controller)) {
        codes = GetStdEntryCTRLR(ctx, *block);
        Note(origins, "controller file", file->path, SystemPlace(name), codes);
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

// Today's MAME loads the controller file, then default.cfg, then the game's
// cfg. A controller section applies when named "default", by the machine, its
// parent or its source file ("cps1.cpp"; a bare driver name matches nothing).
// Its remaps and untagged ports change the input's default, which default.cfg
// overrides; a tagged port in a machine's section sets that port's own
// sequence, which only the game's cfg overrides.
void ReadTodaysMameConfiguration(Context& ctx, const std::string& portLine, const std::string& code,
                                 std::string& codes, std::vector<CodeOrigin>& origins) {
  std::optional<std::string> portCodes;
  auto fromController = [&](const std::string& name) {
    if (name.empty()) return;
    std::optional<PositionedFile> file = FindPlaceInCTRLR(ctx, name);
    if (!file) return;
    if (std::vector<CodeRemap> remaps = ControllerRemaps(*file); !remaps.empty()) {
      const std::string remapped = ApplyRemaps(codes, remaps);
      if (remapped != codes) Note(origins, "controller file remap", file->path, SystemPlace(name), remapped);
      codes = remapped;
    }
    std::optional<PortBlock> block = FindPort(*file, portLine, code, PortKind::controller);
    if (block && SetsAskedSide(*block)) {
      const bool ownPort = block->tagged && name != "default";
      std::string& target = ownPort ? portCodes.emplace() : codes;
      target = GetStdEntryCTRLR(ctx, *block);
      Note(origins, "controller file", file->path, SystemPlace(name) + (ownPort ? " tagged port" : ""),
           target);
    }
  };
  // The game's cfg names the field each entry is for; one the machine lacks is
  // ignored (the listing is asked for only when an entry names a port).
  auto appliesToMachine = [&](const fs::path& file) {
    return [&ctx, &origins, &code, file](std::string_view element) {
      const MachinePorts none;
      const MachinePorts& ports = Contains(element, " tag=\"") ? GetMachinePorts(ctx) : none;
      const std::string why = WhyMameSkipsGamePort(element, ports, IsAnalogPort(code));
      if (why.empty()) return true;
      // Each pass over the file meets the entry; it is told once.
      const CodeOrigin skipped{"game cfg entry MAME ignores: " + why, file.string(), std::string(element),
                               ""};
      if (std::none_of(origins.begin(), origins.end(), [&](const CodeOrigin& o) {
            return o.rule == skipped.rule && o.file == skipped.file && o.place == skipped.place;
          })) {
        origins.push_back(skipped);
      }
      return false;
    };
  };
  auto fromCfg = [&](const std::string& name, PortKind kind, std::string& target) {
    if (std::optional<PositionedFile> file = FindPlaceInCFG(ctx, name)) {
      PortElementFilter applies;
      if (name != "default") applies = appliesToMachine(file->path);
      std::optional<PortBlock> block = FindPort(*file, portLine, code, kind, applies);
      if (block && SetsAskedSide(*block)) {
        target = GetStdEntryCTRLR(ctx, *block);
        Note(origins, name == "default" ? "default.cfg" : "game cfg", file->path, SystemPlace(name), target);
      }
    }
  };
  const RunState& run = ctx.run;
  // A game's own ini may name another controller file.
  for (const std::string* name : {&run.driver, &run.clone, &run.rom}) ReadGameIni(ctx, *name);
  fromController("default");
  if (!run.driver.empty()) fromController(run.driver + ".cpp");
  if (!run.clone.empty() && run.clone != run.rom) fromController(run.clone);
  fromController(run.rom);
  fromCfg("default", PortKind::defseq, codes);
  fromCfg("default", PortKind::newseq, codes);
  if (portCodes) codes = *portCodes;
  fromCfg(run.rom, PortKind::defseq, codes);
  fromCfg(run.rom, PortKind::newseq, codes);
}

void ReadMameConfiguration(Context& ctx, const std::string& portLine, const std::string& code,
                           std::string& codes, std::vector<CodeOrigin>& origins) {
  if (ReadsAsTodaysMame(ctx)) {
    ReadTodaysMameConfiguration(ctx, portLine, code, codes, origins);
  } else {
    ReadOlderMameConfiguration(ctx, portLine, code, codes, origins);
  }
}

// A code reached twice (a cfg sequence repeating std.ini's) is one code.
std::string WithoutRepeats(const std::string& codes) {
  if (codes.find('|') == std::string::npos) return codes;  // one code cannot repeat
  std::vector<std::string_view> kept;
  ForEachPiece(codes, "|", [&kept](std::string_view code) {
    if (code.empty() || std::find(kept.begin(), kept.end(), code) == kept.end()) kept.push_back(code);
  });
  std::string out;
  out.reserve(codes.size());
  for (size_t i = 0; i < kept.size(); ++i) (out += i ? "|" : "") += kept[i];
  return out;
}

std::string AxisDirections(std::string codes, bool increment) {
  for (const AnalogAxis& axis : kAnalogAxes) {
    // Most codes name no axis: nothing is copied for them.
    if (Contains(codes, axis.code))
      codes = ReplaceAll(codes, axis.code, increment ? axis.increment : axis.decrement);
  }
  return codes;
}

// Codes of devices the emulator does not read lead nowhere; true when that
// changed the codes.
bool FilterDevices(const Context& ctx, std::string& codes, const std::string& device,
                   const std::string& portCode) {
  const bool mouseOn = ctx.mameIni.mouse == 1;
  const bool joystickOn = ctx.mameIni.joystick == 1;
  bool changed = false;
  const auto drop = [&codes, &changed](std::string_view kind) {
    if (!Contains(codes, kind)) return;
    codes = ReplaceAll(codes, kind, "NULL");
    changed = true;
  };
  if (IsAnalogPort(portCode)) {
    if (device == "mouse") {
      if (!joystickOn) drop("JOYCODE");
      drop("GUNCODE");
    } else if (device == "joystick") {
      if (!mouseOn) drop("MOUSECODE");
      drop("GUNCODE");
    } else if (device == "lightgun") {
      if (!joystickOn) drop("JOYCODE");
    }
  }
  if (device.empty() && IsMameLike(ctx)) {
    if (!mouseOn) drop("MOUSECODE");
    if (!joystickOn) drop("JOYCODE");
  }
  return changed;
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
// The value itself, or the value rewritten into `rewritten`.
std::string_view WithBarsForCodeOr(std::string_view value, std::string& rewritten) {
  if (!Contains(value, ",") && !Contains(value, "CODE_OR")) return value;
  rewritten.clear();
  ForEachPiece(value, ", ", [&rewritten](std::string_view word) {
    if (word.empty()) return;
    if (word == "CODE_OR") {
      rewritten += '|';
    } else {
      if (!rewritten.empty() && rewritten.back() != '|') rewritten += ' ';
      rewritten += word;
    }
  });
  return rewritten;
}

}  // namespace

std::optional<std::string> FindStdLine(Context& ctx, const fs::path& file, const std::string& code) {
  if (file.empty()) return std::nullopt;
  NoteInput(ctx, file);
  const std::shared_ptr<const StdLines> index = ctx.lineFiles.Derived(file, IndexStdLines);
  if (!index) return std::nullopt;
  if (code.find_first_of(kNameEnds) == std::string::npos) {
    // The whole name: SERVICE is not the line of SERVICE1 above it.
    const auto found = index->firstByName.find(code);
    if (found == index->firstByName.end()) return std::nullopt;
    return index->stripped[found->second];
  }
  // A code holding a character that ends a name is matched as a line's start.
  for (const std::string& line : index->stripped) {
    if (StartsWith(line, code) && (line.size() == code.size() || line[code.size()] == ' ' ||
                                   line[code.size()] == '"' || line[code.size()] == '='))
      return line;
  }
  return std::nullopt;
}

std::string GetStdEntry(Context& ctx, const std::string& line) {
  Trace(ctx, "GetStdEntry ", line);
  std::string stripped;
  std::string_view text = line;
  if (text.find_first_of("\t\r\n") != std::string_view::npos) text = stripped = StripLineBreaks(line);
  text = TrimmedView(text);
  std::string codes;
  // The value is what the first pair of quotes holds (up to a "!"), or all
  // after a quote left open.
  if (const size_t quote = text.find('"'); quote != std::string_view::npos) {
    std::string_view value = text.substr(quote + 1);
    value = value.substr(0, value.find('"'));
    std::string rewritten;
    value = WithBarsForCodeOr(value.substr(0, value.find('!')), rewritten);
    bool first = true;
    ForEachPiece(value, "|", [&](std::string_view part) {
      if (!first) codes += '|';
      first = false;
      AppendCoreCodeNames(codes, TrimmedView(part));
    });
  }
  Trace(ctx, "GetStdEntry ...Exiting");
  return codes;
}

void GetThisLabel(Context& ctx, const std::string& codeIn, const std::string& defaultCaption) {
  Trace(ctx, "GetThisLabel ", codeIn);
  GameRecord& game = ctx.game;
  const std::string player = std::to_string(game.CurrentPlayer);
  std::string code = ReplaceAll(codeIn, "#", game.SeparateControls ? player : "1");

  std::string caption = defaultCaption;
  std::string colour;
  if (defaultCaption.empty()) {
    fs::path fresh;
    caption = GetEntry(ctx, ControlsFile(ctx, fresh), game.Section, code);
    colour = GetEntry(ctx, ColorsFile(ctx, fresh), game.Section, code);
  }
  // Players sharing player 1's controls show player 1's captions on their own inputs.
  if (!game.SeparateControls) code = ReplaceAll(code, "P1", "P" + player);

  std::string codes;
  std::vector<CodeOrigin> origins;
  if (ctx.options.IgnoreCtrlr && !ctx.run.lofName.empty()) {
    fs::path fresh;
    const fs::path& dummy = ctx.folderNames.Resolve(ctx.programFolder, {"dummystd.ini"}, fresh);
    if (std::optional<std::string> line = FindStdLine(ctx, dummy, code)) {
      codes = GetStdEntry(ctx, *line);
      Note(origins, "MAME's default (dummystd.ini)", dummy, code, codes);
    }
  } else {
    const bool mameLike = IsMameLike(ctx);
    if (mameLike) ReadMameINI(ctx);
    fs::path freshStdIni;
    const fs::path& stdIni = StdIniFile(ctx, freshStdIni);
    const bool found = !stdIni.empty() && ctx.folderNames.IsFile(stdIni);
    if (!stdIni.empty()) NoteLookup(ctx, stdIni, found);
    if (!stdIni.empty() && !found) {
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
    if (!codes.empty()) Note(origins, "MAME's default (std.ini)", stdIni, code, codes);

    const std::string portLine = "<port type=\"" + code + "\">";
    const std::string searchCode = ReplaceAll(code, "_EXT", "");
    if (mameLike) {
      ReadMameConfiguration(ctx, portLine, searchCode, codes, origins);
    } else {
      ReadOtherEmulator(ctx, searchCode, codes);
    }

    codes = AxisDirections(std::move(codes), EndsWith(code, "_EXT"));
    if (FilterDevices(ctx, codes, device, code)) {
      Note(origins, "ini setting that removed a device", ctx.mameIni.mainIniFile,
           // The settings count as on only at exactly 1, whatever number the file holds.
           std::string("joystick ") + (ctx.mameIni.joystick == 1 ? "on" : "off") + ", mouse " +
               (ctx.mameIni.mouse == 1 ? "on" : "off") + (device.empty() ? "" : ", device " + device),
           codes);
    }
    codes = Fudge(ctx, std::move(codes), code);
  }
  codes = WithoutRepeats(codes);
  ctx.game.Resolved.push_back({code, caption, codes, std::move(origins)});

  if (!ctx.run.noLight && !(ctx.options.NoJunk && IsJunkCaption(caption))) {
    SetColor(ctx, colour, codes);
  }
  SetCaption(ctx, caption, codes);
  Trace(ctx, "GetThisLabel ...Exiting");
}

}  // namespace cabrivo
