#include "gamedata/options.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "common/context.h"
#include "common/files.h"
#include "common/process.h"
#include "common/text.h"
#include "gamedata/emulator_queries.h"

namespace cabrivo {

namespace {

bool IsOn(const std::string& line) { return LeadingNumber(line) != 0; }
int KeyCode(const std::string& line) { return LeadingInt(line); }

// Applies each reader to its line; lines the file does not have leave their
// field as it was.
void ReadInOrder(const std::vector<std::string>& lines,
                 const std::vector<std::function<void(const std::string&)>>& readers) {
  for (size_t i = 0; i < readers.size() && i < lines.size(); ++i) readers[i](lines[i]);
}

// options.cfg: 19 lines, one value each, in this order. A missing file leaves
// the options as they are; one that is there but cannot be read is a failure:
// every run after it would only show "No Entry Found".
bool ReadMainOptions(Context& ctx) {
  const fs::path file = ResolveNoCase(ctx.programFolder, "options.cfg");
  NoteInput(ctx, file);
  std::optional<std::vector<std::string>> lines = ReadLines(file);
  if (lines) {
    ReadOptionLines(*lines, ctx.options);
    return true;
  }
  std::error_code error;
  if (!fs::exists(fs::symlink_status(file, error))) {
    ReportError(ctx, "cannot read the program options " + file.string() + ": no such file");
    return true;
  }
  ReportError(ctx, "cannot read the program options " + file.string() +
                       (fs::is_regular_file(file, error) ? ": permission denied or a read error"
                                                         : ": it is not a regular file"));
  return false;
}

}  // namespace

void ReadOptionLines(const std::vector<std::string>& lines, ProgramOptions& o) {
  ReadInOrder(lines, {
                         [&](const std::string& l) { o.IgnoreCtrlr = IsOn(l); },
                         [&](const std::string& l) { o.IgnoreLof = IsOn(l); },
                         [&](const std::string& l) { o.MamePath = l; },
                         [&](const std::string& l) { o.MameExe = l; },
                         [&](const std::string& l) { o.CtrlrName = l; },
                         [&](const std::string& l) { o.Fudge = IsOn(l); },
                         [&](const std::string& l) { o.FMouse = IsOn(l); },
                         [&](const std::string& l) { o.FJoy = IsOn(l); },
                         [&](const std::string& l) { o.FTrak = IsOn(l); },
                         [&](const std::string& l) { o.FSpin = IsOn(l); },
                         [&](const std::string& l) { o.FGun = IsOn(l); },
                         [&](const std::string& l) { o.FirstRun = IsOn(l); },
                         [&](const std::string& l) { o.ExitKey = KeyCode(l); },
                         [&](const std::string& l) { o.ExitKey2 = KeyCode(l); },
                         [&](const std::string& l) { o.ToggleKey = KeyCode(l); },
                         [&](const std::string& l) { o.SmartIgnore = IsOn(l); },
                         [&](const std::string& l) { o.NoJunk = IsOn(l); },
                         [&](const std::string& l) { o.CpoPath = l; },
                         [&](const std::string& l) { o.CardPath = l; },
                     });
}

namespace {

// A folder path from a per-emulator file: trimmed, with a trailing separator.
// An empty path stays empty rather than becoming the root folder.
std::string FolderLine(const std::string& line) {
  std::string folder = Trim(line);
  if (!folder.empty() && !EndsWith(folder, "/")) folder += '/';
  return folder;
}

void ReadMameLikeOptions(Context& ctx, const std::vector<std::string>& lines) {
  ProgramOptions& o = ctx.options;
  o.MameLike = true;
  std::vector<std::string> values(lines.begin() + 1, lines.end());
  ReadInOrder(values, {
                          [&](const std::string& l) { o.IgnoreCtrlr = IsOn(l); },
                          [&](const std::string& l) { o.IgnoreLof = IsOn(l); },
                          [&](const std::string& l) { o.MamePath = l; },
                          [&](const std::string& l) { o.MameExe = l; },
                          [&](const std::string& l) { o.CtrlrName = l; },
                      });
  DeriveMameFields(o);
  // Such an emulator keeps its controller files in its own folder.
  o.CtrlrFolder = o.MamePath + "/";
}

void ReadOtherEmulatorOptions(Context& ctx, const std::vector<std::string>& lines) {
  ProgramOptions& o = ctx.options;
  std::vector<std::string> values(lines.begin() + 1, lines.end());
  ReadInOrder(values, {
                          [&](const std::string& l) { o.PluginDriverLookup = IsOn(Trim(l)); },
                          [&](const std::string& l) { o.CtrlrFolder = FolderLine(l); },
                          [&](const std::string& l) { o.CpoPath = FolderLine(l); },
                          [&](const std::string& l) { o.CardPath = FolderLine(l); },
                      });
}

void RunPluginConversion(Context& ctx) {
  std::optional<fs::path> plugin = FindPlugin(ctx, ctx.run.emulator);
  if (!plugin) return;
  ProcessRequest request;
  request.argv = {plugin->string(), "-convert"};
  request.workingFolder = plugin->parent_path();
  request.timeLimit = kOutsideProgramTimeLimit;
  ShellAndWait(ctx, request);
}

void ReadEmulatorOptions(Context& ctx) {
  const std::string& emulator = ctx.run.emulator;
  if (emulator.empty() || EqualsNoCase(emulator, "mame") || !IsPlainName(emulator)) return;
  const fs::path file = ResolveNoCase(ctx.programFolder, "plugins/" + emulator + "options.cfg");
  if (!IsFile(file)) {
    ReportError(ctx, "no options for the emulator \"" + emulator + "\": " + file.string() + " is missing");
    return;
  }
  NoteInput(ctx, file);
  std::optional<std::vector<std::string>> lines = ReadLines(file);
  if (!lines || lines->empty()) return;

  Trace(ctx, "OpenOptions");
  if (LeadingNumber(lines->front()) == 1) {
    ReadMameLikeOptions(ctx, *lines);
  } else {
    ReadOtherEmulatorOptions(ctx, *lines);
  }
  RunPluginConversion(ctx);
  Trace(ctx, "OpenOptions ...Exiting");
}

}  // namespace

void DeriveMameFields(ProgramOptions& options) {
  std::string exeName = options.MameExe.substr(options.MameExe.find_last_of('/') + 1);
  if (EndsWithNoCase(exeName, ".exe")) exeName.resize(exeName.size() - 4);
  options.MameExeBase = exeName;

  // A drive exists only in a Windows-style path; Linux paths have none.
  std::vector<std::string> parts = Split(options.MamePath, ':');
  if (parts.size() > 1) {
    options.MameDrive = parts[0] + ":";
    std::string folder = parts[1];
    if (!folder.empty()) {
      if (folder.front() == '\\' || folder.front() == '/') folder.erase(0, 1);
      if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
      options.MameFolder = folder;
    }
  } else {
    options.MameDrive.clear();
  }
  options.CtrlrFolder = options.MamePath + "ctrlr/";
}

bool OpenOptions(Context& ctx) {
  Trace(ctx, "OpenOptions");
  const bool read = ReadMainOptions(ctx);
  DeriveMameFields(ctx.options);
  Trace(ctx, "OpenOptions ...Exiting");

  // The parent is asked before the per-emulator file can change the emulator's folder.
  if (ctx.run.clone.empty() && !ctx.run.rom.empty()) ctx.run.clone = GetClone(ctx, ctx.run.rom);
  ReadEmulatorOptions(ctx);
  return read;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "";
}

fs::path ExpandOptionPath(std::string_view text, const fs::path& base) {
  std::string path(text);
  for (std::string_view home : {"~", "$HOME"}) {
    if (StartsWith(path, home) && (path.size() == home.size() || path[home.size()] == '/')) {
      path = HomeFolder() + path.substr(home.size());
      break;
    }
  }
  if (path.empty() || path.front() == '/') return path;
  return base / path;
}

fs::path ResolveOptionPath(const Context& ctx, std::string_view text) {
  if (text.empty()) return {};
  return ExpandOptionPath(text, ctx.programFolder);
}

std::optional<fs::path> FindPlugin(const Context& ctx, std::string_view emulator) {
  if (!IsPlainName(emulator)) return std::nullopt;
  for (const char* suffix : {"plugin", "plugin.exe"}) {
    fs::path plugin = ResolveNoCase(ctx.programFolder, "plugins/" + std::string(emulator) + suffix);
    if (IsFile(plugin)) return plugin;
  }
  return std::nullopt;
}

std::vector<std::string> ReadKeycodeConstants(const Context& ctx) {
  std::vector<std::string> codes;
  std::optional<std::vector<std::string>> lines =
      ReadLines(ResolveNoCase(ctx.programFolder, "data files/keycode constants.txt"));
  if (!lines) return codes;
  for (const std::string& line : *lines) {
    if (!Trim(line).empty()) codes.push_back(line);
  }
  return codes;
}

}  // namespace cabrivo
