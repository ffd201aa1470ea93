#include "gamedata/emulator_config.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "gamedata/analog_axes.h"
#include "gamedata/game_paths.h"
#include "gamedata/input_code_names.h"

namespace cabrivo {

namespace {

const std::optional<fs::path>& EmulatorFolder(const Context& ctx, std::optional<fs::path>& fresh) {
  return OptionsFolder(ctx, ctx.options.MamePath, fresh);
}

// Blank-separated words of an ini line; tabs count as blanks.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  for (std::string& piece : SplitBlanks(ReplaceAll(line, "\t", " "))) {
    if (!piece.empty()) words.push_back(std::move(piece));
  }
  return words;
}

// Each line as its key and value (its first and last word) with one blank
// between, or empty: the form of MAME's ini files that ReadSettingsFile
// reads for every input code, made once per change of the file.
std::vector<std::string> KeysAndValues(const std::vector<std::string>& lines) {
  std::vector<std::string> pairs;
  pairs.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::vector<std::string> words = Words(line);
    pairs.push_back(words.empty() ? std::string() : words.front() + ' ' + words.back());
  }
  return pairs;
}

// Applies the settings of a file's keys and values. The key is the first word
// of a line and the value its last, so a value with blanks yields only its
// last word.
void ApplySettings(MameIniSettings& ini, const std::vector<std::string>& lines, bool withCtrlrPath) {
  const std::pair<std::string_view, std::string*> textKeys[] = {
      {"inipath", &ini.inipath},
      {"cfg_directory", &ini.cfg_directory},
      {"ctrlr_directory", &ini.ctrlr_directory},
      {"ctrlr", &ini.ctrlr},
      {"paddle_device", &ini.paddle_device},
      {"adstick_device", &ini.adstick_device},
      {"pedal_device", &ini.pedal_device},
      {"dial_device", &ini.dial_device},
      {"trackball_device", &ini.trackball_device},
      {"lightgun_device", &ini.lightgun_device},
  };
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const std::string_view key = std::string_view(line).substr(0, line.find(' '));
    const std::string_view value = std::string_view(line).substr(key.size() + 1);
    if (key == "mouse") {
      ini.mouse = LeadingNumber(value);
    } else if (key == "joystick") {
      ini.joystick = LeadingNumber(value);
    } else if (key == "ctrlrpath") {
      if (withCtrlrPath) ini.ctrlr_directory = std::string(value);
    } else {
      for (const auto& [name, target] : textKeys) {
        if (key == name) *target = std::string(value);
      }
    }
  }
}

// A settings file as a step of reading: its keys and values when it is read.
IniStep SettingsStep(Context& ctx, const fs::path& file, bool withCtrlrPath) {
  std::shared_ptr<const std::vector<std::string>> lines = ctx.lineFiles.Lines(file, KeysAndValues);
  const bool found = lines != nullptr;
  return IniStep{file, found, false, std::move(lines), withCtrlrPath};
}

// Reads the settings a file may set (ApplySettings).
void ReadSettingsFile(Context& ctx, MameIniSettings& ini, const fs::path& file, bool withCtrlrPath) {
  const IniStep step = SettingsStep(ctx, file, withCtrlrPath);
  NoteLookup(ctx, file, step.found);
  if (step.settings) ApplySettings(ini, *step.settings, withCtrlrPath);
}

// Lines as every reader of cfg and controller files sees them: one element
// per line, so a port written on one line (an XML reader, as MAME is, takes
// it) reads as the same port laid out over several.
std::vector<std::string> CleanLines(const std::vector<std::string>& lines) {
  std::vector<std::string> clean;
  for (const std::string& line : lines) {
    const std::string text = ReplaceAll(ReplaceAll(ReplaceAll(line, "\t", ""), "\r", ""), "><", ">\n<");
    for (const std::string& piece : Split(text, '\n')) clean.push_back(Trim(piece));
  }
  return clean;
}

// Moves past the "<input>" line of the current system; false when the system
// ends first or nothing follows.
bool PositionAfterInput(PositionedFile& file) {
  const std::vector<std::string>& lines = *file.lines;
  while (file.next < lines.size()) {
    const std::string& line = lines[file.next++];
    if (line == "</system>") return false;
    if (line == "<input>") return file.next < lines.size();
  }
  return false;
}

std::optional<fs::path> FileInFolder(const Context& ctx, const std::optional<fs::path>& folder,
                                     const std::string& name) {
  if (!folder) return std::nullopt;
  return ctx.folderNames.Resolve(*folder, name);
}

}  // namespace

namespace {

// What MAME 0.251 uses for a setting no ini file sets (as "mame -showconfig"
// prints it with no ini of the user's): joysticks on, the mouse off, analog
// controls on the keyboard, folders below the current one.
void SetTodaysMameDefaults(MameIniSettings& ini) {
  ini.inipath = "$HOME/.mame;.;ini";
  ini.cfg_directory = "cfg";
  ini.ctrlr_directory = "ctrlr";
  ini.ctrlr.clear();
  ini.mouse = 0;
  ini.joystick = 1;
  for (std::string* device : {&ini.paddle_device, &ini.adstick_device, &ini.pedal_device, &ini.dial_device,
                              &ini.trackball_device, &ini.lightgun_device}) {
    *device = "keyboard";
  }
}

// The main ini in MamePath: "<MameExeBase>.ini", else "mame.ini".
std::optional<fs::path> IniInMamePath(Context& ctx, const fs::path& folder, std::vector<IniStep>& steps) {
  const std::string& base = ctx.options.MameExeBase;
  for (const std::string& name : {base + ".ini", std::string("mame.ini")}) {
    if (!IsPlainName(name)) continue;
    fs::path file = ctx.folderNames.Resolve(folder, name);
    if (ctx.folderNames.IsFile(file)) return file;
    steps.push_back(IniStep{std::move(file), false, false, nullptr, false});
  }
  return std::nullopt;
}

// The first mame.ini in the places, as MAME opens it (one file, not one per place).
std::optional<fs::path> FirstIniOf(Context& ctx, const std::vector<std::string>& places,
                                   const fs::path& emulator, std::vector<IniStep>& steps) {
  for (const std::string& place : places) {
    const std::optional<fs::path> folder = ctx.folderNames.Expanded(place, emulator, ExpandFolder);
    if (!folder) continue;
    fs::path file = ctx.folderNames.Resolve(*folder, "mame.ini");
    if (ctx.folderNames.IsFile(file)) return file;
    steps.push_back(IniStep{std::move(file), false, false, nullptr, false});
  }
  return std::nullopt;
}

// The mame.ini files MAME reads, in its order: it opens the first mame.ini
// on its built-in inipath, then again the first on the inipath that file set.
// Debian's MAME is built with /etc/mame, whose mame.ini sets
// "$HOME/.mame;/etc/mame", so a user's ~/.mame/mame.ini is read over it and a
// setting it lacks comes from /etc/mame; with no inipath set, the same file
// is found twice and read once.
std::vector<fs::path> InisOnMamesPath(Context& ctx, const fs::path& emulator, std::vector<IniStep>& steps) {
  std::vector<fs::path> found;
  std::optional<fs::path> first = FirstIniOf(ctx, ctx.mameIniPlaces, emulator, steps);
  if (!first) return found;
  found.push_back(*first);
  // Read for its inipath only: the settings come from the reading below.
  IniStep look = SettingsStep(ctx, *first, false);
  MameIniSettings firstSettings;
  if (look.settings) ApplySettings(firstSettings, *look.settings, false);
  look.settings = nullptr;
  steps.push_back(std::move(look));
  if (firstSettings.inipath.empty()) return found;
  std::optional<fs::path> second = FirstIniOf(ctx, Split(firstSettings.inipath, ';'), emulator, steps);
  if (second && *second != *first) found.push_back(*second);
  return found;
}

// Where the main ini files are and what they set, as steps to take in order.
MainIniRead LocateMainIni(Context& ctx) {
  MainIniRead read;
  std::optional<fs::path> fresh;
  const std::optional<fs::path>& folder = EmulatorFolder(ctx, fresh);
  if (!folder) return read;
  read.hasFolder = true;
  read.folder = folder->string();
  std::error_code error;
  read.folderMissing = !fs::is_directory(*folder, error);
  if (std::optional<fs::path> file = IniInMamePath(ctx, *folder, read.steps)) {
    read.mainIniFile = file->string();
    read.steps.push_back(SettingsStep(ctx, *file, true));
  } else if (std::vector<fs::path> found = InisOnMamesPath(ctx, *folder, read.steps); !found.empty()) {
    // An ini of MAME's own search may set only a few things (Debian's sets
    // no joystick); the rest is what that MAME assumes, not zero. The
    // later file is read over the earlier one.
    read.mainIniFile = found.back().string();
    read.onMamesPath = true;
    for (const fs::path& file : found) {
      read.steps.push_back(SettingsStep(ctx, file, true));
      read.steps.back().defaultsFirst = &file == &found.front();
    }
  }
  return read;
}

}  // namespace

void NoteLookup(Context& ctx, const fs::path& file, bool found) {
  if (ctx.run.debugOn) Trace(ctx, (found ? "read " : "not found ") + file.string());
  NoteInput(ctx, file);  // a missing file counts too: once it appears, the picture is stale
  (found ? ctx.game.FilesRead : ctx.game.FilesMissing).insert(file.native());  // copied only when new
}

bool ReadsAsTodaysMame(const Context& ctx) {
  // MAME's source files are .cpp files from 0.162 on.
  constexpr double kCppSourcesFrom = 162;
  if (const std::optional<double>& version = ctx.game.EmulatorVersion) return *version >= kCppSourcesFrom;
  return ctx.mameIni.foundOnMamesPath;
}

void ReadMameINI(Context& ctx) {
  Trace(ctx, "ReadMameINI");
  MameIniSettings& ini = ctx.mameIni;
  ini.inipath.clear();
  ini.foundOnMamesPath = false;
  // Every input code reads the main settings again (a game's ini changed them
  // for the last one); where they are and what they set is found once a fill.
  MainIniRead fresh;
  const MainIniRead& read =
      ctx.fillMemos.MainIni({ctx.programFolder.native(), ctx.options.MamePath, ctx.options.MameExeBase},
                            fresh, [&ctx] { return LocateMainIni(ctx); });
  if (read.folderMissing) {
    if (!ini.missingMamePathReported) {
      // Most often MAME was never started: it makes its folder at its first start.
      ReportError(ctx,
                  "MamePath " + read.folder +
                      " does not exist; MAME's settings are not read from it. Start MAME once so that it "
                      "makes its folder (~/.mame/ for Debian's mame), or set \"Path to MAME\" in the "
                      "editor's Options, Viewer");
    }
    ini.missingMamePathReported = true;
  }
  for (const IniStep& step : read.steps) {
    if (step.defaultsFirst) SetTodaysMameDefaults(ini);
    NoteLookup(ctx, step.file, step.found);
    if (step.settings) ApplySettings(ini, *step.settings, step.withCtrlrPath);
  }
  if (read.mainIniFile) {
    ini.mainIniFile = *read.mainIniFile;
    ini.foundOnMamesPath = read.onMamesPath;
  } else if (read.hasFolder && !ini.missingIniReported) {
    ini.missingIniReported = true;
    ReportError(ctx, "no mame.ini found in " + read.folder +
                         " nor where MAME looks for one; joystick and mouse codes may not resolve");
  }
  Trace(ctx, "ReadMameINI ...Exiting");
}

void ReadGameIni(Context& ctx, const std::string& name) {
  Trace(ctx, "ReadMameINI2 ", name);
  if (!ctx.mameIni.inipath.empty() && IsPlainName(name)) {
    std::optional<fs::path> fresh;
    const std::optional<fs::path>& emulator = EmulatorFolder(ctx, fresh);
    std::optional<fs::path> file;
    if (emulator) {
      file = FileInFolder(ctx, ctx.folderNames.Expanded(ctx.mameIni.inipath, *emulator, ExpandFolder),
                          name + ".ini");
    }
    if (file && ctx.folderNames.IsFile(*file)) {
      ReadSettingsFile(ctx, ctx.mameIni, *file, false);
    } else if (file) {
      NoteLookup(ctx, *file, false);
    }
  }
  Trace(ctx, "ReadMameINI2 ...Exiting");
}

std::optional<fs::path> CfgFolder(const Context& ctx) {
  std::optional<fs::path> fresh;
  const std::optional<fs::path>& emulator = EmulatorFolder(ctx, fresh);
  if (!emulator) return std::nullopt;
  return ctx.folderNames.Expanded(ctx.mameIni.cfg_directory, *emulator, ExpandFolder);
}

std::optional<fs::path> CtrlrFolderFromIni(const Context& ctx) {
  std::optional<fs::path> fresh;
  const std::optional<fs::path>& emulator = EmulatorFolder(ctx, fresh);
  if (!emulator) return std::nullopt;
  return ctx.folderNames.Expanded(ctx.mameIni.ctrlr_directory, *emulator, ExpandFolder);
}

std::optional<fs::path> ControllerFile(const Context& ctx) {
  const std::string& ctrlr = ctx.mameIni.ctrlr;
  if (ctrlr.empty()) return std::nullopt;
  const std::optional<fs::path> asPath = ctx.folderNames.Expanded(ctrlr, {}, ExpandFolder);
  if (asPath && asPath->is_absolute()) return asPath;
  return FileInFolder(ctx, CtrlrFolderFromIni(ctx), ctrlr + ".cfg");
}

namespace {

// Where the system's <input> starts in its cfg file, as the folder settings
// of this moment have it.
FilePlace LocateInCfg(Context& ctx, const std::string& name) {
  FilePlace place;
  if (IsPlainName(name) && !ctx.mameIni.cfg_directory.empty()) {
    place.file = FileInFolder(ctx, CfgFolder(ctx), name + ".cfg");
  }
  place.found = place.file && ctx.folderNames.IsFile(*place.file);
  if (!place.found) return place;
  // The file is read and cleaned once per change.
  place.lines = ctx.lineFiles.Lines(*place.file, CleanLines);
  if (place.lines && !place.lines->empty()) {
    PositionedFile positioned{place.lines, 0, {}};
    if (PositionAfterInput(positioned)) place.afterInput = positioned.next;
  }
  return place;
}

// Where the system's <input> starts in the controller file the settings of
// this moment name.
FilePlace LocateInController(Context& ctx, const std::string& name) {
  FilePlace place;
  place.file = ControllerFile(ctx);
  if (!place.file) return place;
  place.lines = ctx.lineFiles.Lines(*place.file, CleanLines);
  place.found = place.lines != nullptr;
  if (!place.lines) return place;
  PositionedFile positioned{place.lines, 0, {}};
  const std::string systemLine = "<system name=\"" + name + "\">";
  while (!place.systemFound && positioned.next < positioned.lines->size()) {
    place.systemFound = (*positioned.lines)[positioned.next++] == systemLine;
  }
  if (place.systemFound && PositionAfterInput(positioned)) place.afterInput = positioned.next;
  return place;
}

}  // namespace

// Both are asked for every input code of every player: where a system's
// input starts is found once a fill for the folder settings of the moment (a
// game's ini may change them), and only what the look-up tells is repeated.
std::optional<PositionedFile> FindPlaceInCFG(Context& ctx, const std::string& name) {
  Trace(ctx, "FindPlaceInCFG ", name);
  std::optional<PositionedFile> result;
  FilePlace fresh;
  const FilePlace& place = ctx.fillMemos.Place(
      {"cfg", ctx.programFolder.native(), ctx.options.MamePath, ctx.mameIni.cfg_directory, name}, fresh,
      [&ctx, &name] { return LocateInCfg(ctx, name); });
  if (place.file && !place.found) NoteLookup(ctx, *place.file, false);
  if (place.found) {
    if (place.lines) NoteLookup(ctx, *place.file, true);
    if (!place.lines || place.lines->empty()) {
      Trace(ctx, "FindPlaceInCFG=0");
    } else if (place.afterInput) {
      result = PositionedFile{place.lines, *place.afterInput, *place.file};
    }
  }
  Trace(ctx, "FindPlaceInCFG ...Exiting");
  return result;
}

std::optional<PositionedFile> FindPlaceInCTRLR(Context& ctx, const std::string& name) {
  Trace(ctx, "FindPlaceInCTRLR ", name);
  std::optional<PositionedFile> result;
  const MameIniSettings& ini = ctx.mameIni;
  FilePlace fresh;
  const FilePlace& place = ctx.fillMemos.Place(
      {"ctrlr", ctx.programFolder.native(), ctx.options.MamePath, ini.ctrlr_directory, ini.ctrlr, name},
      fresh, [&ctx, &name] { return LocateInController(ctx, name); });
  if (place.file) NoteLookup(ctx, *place.file, place.found);
  // MAME writes an unset ctrlr as the key alone, which reads as "ctrlr": no
  // file was named. One the user named but that is missing is worth telling.
  if (place.file && !place.found && ini.ctrlr != "ctrlr") {
    ReportErrorOnce(ctx, "the controller file " + place.file->string() + " (ctrlr " + ini.ctrlr +
                             " in MAME's ini files) cannot be read; its controls are not shown");
  }
  if (place.found && !place.systemFound) Trace(ctx, "FindPlaceInCTRLR=0");
  if (place.afterInput) result = PositionedFile{place.lines, *place.afterInput, *place.file};
  Trace(ctx, "FindPlaceInCTRLR ...Exiting");
  return result;
}

namespace {

// The line at the file's place, which moves past it; nullptr at the end.
const std::string* NextLine(PositionedFile& file) {
  if (file.next >= file.lines->size()) return nullptr;
  return &(*file.lines)[file.next++];
}

// A sequence's text may run over several lines under its tag; they are
// joined into one, so the text after a tag is always the one line after it.
void GatherSequences(PositionedFile& file, std::vector<std::string>& block, std::string_view seqTag) {
  bool afterText = false;
  while (const std::string* next = NextLine(file)) {
    const std::string& line = *next;
    if (ToUpper(line) == "</PORT>") return;
    if (StartsWith(line, seqTag)) {
      block.push_back(line);
      afterText = false;
    } else if (!line.empty() && line.front() != '<') {
      if (afterText) {
        block.back() += " " + line;
      } else {
        block.push_back(line);
      }
      afterText = true;
    } else {
      afterText = false;
    }
  }
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

}  // namespace

namespace {

// The value of attribute `name` (the first ` name="`) in an element's opening
// tag, or nothing; a view of the tag. Every line of a cfg's input section is
// asked this once per input code, so it copies nothing.
std::optional<std::string_view> AttributeView(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name, 1); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const size_t valueStart = at + name.size() + 2;
    if (tag[at - 1] != ' ' || tag.substr(at + name.size(), 2) != "=\"") continue;
    const size_t end = tag.find('"', valueStart);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(valueStart, end - valueStart);
  }
  return std::nullopt;
}

std::optional<std::string> AttributeValue(std::string_view tag, std::string_view name) {
  const std::optional<std::string_view> value = AttributeView(tag, name);
  if (!value) return std::nullopt;
  return std::string(*value);
}

// MAME 0.106 writes a cfg port type first (<port type="P1_BUTTON1">), today's
// MAME after its tag (<port tag=":IN1" type="P1_BUTTON3" mask="64" ...>); the
// port is known by its type wherever that stands.
bool IsCfgPortOf(std::string_view line, std::string_view code) {
  return StartsWith(line, "<port ") && AttributeView(line, "type") == code;
}

// Moves past the next port line of `code` in the input section and returns
// it; nothing at the section's end.
const std::string* NextCfgPort(PositionedFile& file, std::string_view code) {
  while (const std::string* line = NextLine(file)) {
    if (Contains(*line, "</input>")) return nullptr;
    if (IsCfgPortOf(*line, code)) return line;
  }
  return nullptr;
}

std::optional<PortBlock> GatherCfgPort(PositionedFile& file, const std::string& portLine, PortKind kind) {
  const std::string_view seqTag = kind == PortKind::defseq ? "<defseq type=" : "<newseq type=";
  const std::string* first = NextLine(file);
  if (first && kind == PortKind::newseq && !StartsWith(*first, seqTag)) first = NextLine(file);
  if (!first || !StartsWith(*first, seqTag)) return std::nullopt;
  std::vector<std::string> block{portLine, *first};
  GatherSequences(file, block, seqTag);
  return PortBlock{JoinCrLf(block)};
}

}  // namespace

std::optional<PortBlock> FindPort(PositionedFile& file, const std::string& portLine, const std::string& code,
                                  PortKind kind, const PortElementFilter& applies) {
  if (kind != PortKind::controller) {
    // A type may stand under several tags (MAME applies every one); the first
    // port holding the asked-for sequences gives the caption.
    while (const std::string* line = NextCfgPort(file, code)) {
      // An element closed on its own line (today's ports that only record a
      // value) holds no sequence, and the lines after it belong to other ports.
      if (line->ends_with("/>")) continue;
      if (applies && !applies(*line)) continue;
      const size_t afterPort = file.next;
      if (std::optional<PortBlock> block = GatherCfgPort(file, portLine, kind)) return block;
      file.next = afterPort;
    }
    return std::nullopt;
  }
  // A controller port names its input type, and may name its port as well
  // (tag, mask): the form MAME documents for overriding one input.
  const std::string* element = NextCfgPort(file, code);
  if (!element || element->ends_with("/>")) return std::nullopt;
  const bool tagged = AttributeView(*element, "tag").has_value();
  std::vector<std::string> block{portLine};
  const std::string* first = NextLine(file);
  if (!first || ToUpper(*first) == "</PORT>") return PortBlock{JoinCrLf(block), tagged};
  block.push_back(*first);
  while (const std::string* line = NextLine(file)) {
    if (ToUpper(*line) == "</PORT>") break;
    if (!StartsWith(*line, "#")) block.push_back(*line);
  }
  return PortBlock{JoinCrLf(block), tagged};
}

std::string WhyMameSkipsGamePort(std::string_view element, const MachinePorts& ports, bool analog) {
  const std::optional<std::string> tag = AttributeValue(element, "tag");
  if (!tag) return "names no port (no tag)";
  if (!ports.known) return "";
  const auto port = ports.analogMasks.find(*tag);
  if (port == ports.analogMasks.end()) return "tag " + *tag + " names no port of " + ports.machine;
  const std::string mask = AttributeValue(element, "mask").value_or("0");
  if (analog && std::find(port->second.begin(), port->second.end(), mask) == port->second.end()) {
    return "mask " + mask + " is no analog field of " + *tag;
  }
  return "";
}

std::vector<CodeRemap> ControllerRemaps(PositionedFile file) {
  std::vector<CodeRemap> remaps;
  while (const std::string* line = NextLine(file)) {
    if (Contains(*line, "</input>")) break;
    if (!StartsWith(*line, "<remap ")) continue;
    std::optional<std::string> from = AttributeValue(*line, "origcode");
    std::optional<std::string> to = AttributeValue(*line, "newcode");
    if (from && to) remaps.push_back({CoreCodeNames(*from), CoreCodeNames(*to)});
  }
  return remaps;
}

std::string ApplyRemaps(const std::string& codes, const std::vector<CodeRemap>& remaps) {
  std::string out;
  bool first = true;
  for (const std::string& alternative : Split(codes, '|')) {
    std::string pressed;
    for (std::string code : SplitBlanks(alternative)) {
      if (code.empty()) continue;
      // One remap after the other, as MAME applies them to the whole table.
      for (const CodeRemap& remap : remaps) code = code == remap.from ? remap.to : code;
      pressed += (pressed.empty() ? "" : " ") + code;
    }
    out += (first ? "" : "|") + pressed;
    first = false;
  }
  return out;
}

bool SetsAskedSide(const PortBlock& block) {
  const std::string text = ToUpper(block.text);
  const bool increment = Contains(text.substr(0, text.find('\n')), "_EXT\"");
  return Contains(text, "TYPE=\"STANDARD\"") ||
         Contains(text, increment ? "TYPE=\"INCREMENT\"" : "TYPE=\"DECREMENT\"");
}

std::string GetStdEntryCTRLR(Context& ctx, const PortBlock& block) {
  Trace(ctx, "GetStdEntryCTRLR ", block.text);
  std::vector<std::string> lines;
  for (const std::string& line : Split(ReplaceAll(block.text, "\r\n", "\n"), '\n')) {
    lines.push_back(Trim(line));
  }
  std::vector<std::string> quoted = Split(lines.front(), '"');
  const std::string portCode = quoted.size() > 1 ? quoted[1] : "";
  const bool increment = Contains(portCode, "_EXT");

  std::string gathered;
  auto add = [&gathered](const std::string& sequence) {
    gathered = gathered.empty() ? sequence : gathered + " OR " + sequence;
  };
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> pieces = Split(lines[i], '>');
    std::string sequence;
    if (pieces.size() > 2) {
      sequence = pieces[1].substr(0, pieces[1].find('<'));
    } else if (i + 1 < lines.size()) {
      sequence = lines[++i];
    }
    sequence = CoreCodeNames(sequence);
    const std::string tag = ToUpper(pieces[0]);
    if (Contains(tag, "STANDARD")) {
      std::string trimmed = Trim(sequence);
      add(increment ? FixKeyForStandardPlus(ctx, trimmed) : FixKeyForStandardMinus(ctx, trimmed));
    } else if (Contains(tag, increment ? "INCREMENT" : "DECREMENT")) {
      add(Trim(sequence));
    }
  }

  std::string codes;
  if (!gathered.empty()) {
    std::vector<std::string> alternatives = Split(ReplaceAll(gathered, " OR ", "\n"), '\n');
    for (size_t i = 0; i < alternatives.size(); ++i) {
      std::string alternative = Trim(alternatives[i]);
      alternative = alternative.substr(0, alternative.find('!'));
      codes += (i ? "|" : "") + alternative;
    }
  }
  Trace(ctx, "GetStdEntryCTRLR ...Exiting");
  return codes;
}

namespace {

std::string FixAxes(const std::string& sequence, bool plus) {
  std::string out = sequence;
  // Most sequences name keys or buttons only: a device number the text does
  // not hold has no axis to turn, and a turn never adds another device's.
  if (!Contains(out, "CODE_")) return out;
  for (int n = 1; n <= 8; ++n) {
    for (std::string_view prefix : {"JOYCODE_", "MOUSECODE_"}) {
      const std::string head = std::string(prefix) + std::to_string(n);
      if (!Contains(out, head)) continue;
      for (const AnalogAxis& axis : kAnalogAxes) {
        const std::string_view replacement = plus ? axis.standardIncrement : axis.standardDecrement;
        if (replacement.empty()) continue;
        out = ReplaceAll(out, head + std::string(axis.code), head + std::string(replacement));
      }
    }
  }
  return out;
}

}  // namespace

std::string FixKeyForStandardPlus(Context& ctx, const std::string& sequence) {
  Trace(ctx, "FixKeyForStandardPlus ", sequence);
  std::string out = FixAxes(sequence, true);
  Trace(ctx, "FixKeyForStandardPlus ...Exiting");
  return out;
}

std::string FixKeyForStandardMinus(Context& ctx, const std::string& sequence) {
  Trace(ctx, "FixKeyForStandardMinus ", sequence);
  std::string out = FixAxes(sequence, false);
  Trace(ctx, "FixKeyForStandardMinus ...Exiting");
  return out;
}

}  // namespace cabrivo
