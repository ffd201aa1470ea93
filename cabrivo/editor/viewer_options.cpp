/*
 * Carries the program options between options.cfg, the dialog's fields and ctx.options. Reading
 * fills the fields from the file; confirming writes the file first and copies the values into
 * ctx.options only if that worked. The file is positional: a value is known by its line number
 * alone, so the order written here has to match the order ReadOptionLines reads. The check for
 * missing paths stands apart from saving and only returns texts to show.
 */
#include "editor/viewer_options.h"

#include <filesystem>
#include <system_error>

#include "common/context.h"
#include "common/debug_log.h"
#include "common/files.h"
#include "common/text.h"
#include "editor/layout_editor.h"
#include "gamedata/emulator_queries.h"
#include "gamedata/game_paths.h"
#include "gamedata/options.h"

namespace cabrivo {

namespace {

// The lines of the key codes and of FirstRun (1-based, as the file is numbered).
constexpr size_t kFirstRunLine = 12;
constexpr size_t kExitKeyLine = 13;
constexpr size_t kExitKey2Line = 14;
constexpr size_t kToggleKeyLine = 15;

std::string Flag(bool on) { return on ? "1" : "0"; }

fs::path OptionsFile(const Context& ctx) { return ResolveNoCase(ctx.programFolder, "options.cfg"); }

void TellAlmostDone(EditorPrompts& prompts) {
  prompts.Tell(
      "Ok you have completed the first step of setup, you can test the viewer anytime you want.\r\n"
      "Please understand though that the layout files included with the viewer are just examples, and in "
      "order to make the viewer reflect your panel, they have to be modified or you have to make your "
      "own.\r\n"
      "Doing so is easy.  Just select File/New from the menu and start a new layout.\r\n"
      "Now go into Options/Layout to select a background image\r\n"
      "Start Adding labels through the menu and move and size them to your liking\r\n"
      "When you are done, right click on each label to set the font color and to tell the viewer which key "
      "to bind the label to.\r\n"
      "When done, backup the default.lof file and then save your new layout as default.lof\r\n"
      "It's that easy!  See the Readme for more advanced usage.",
      kAlmostDoneTitle);
}

}  // namespace

void ReadViewerOptions(Context& ctx, ViewerOptionsFields& fields) {
  const std::optional<std::vector<std::string>> lines = ReadLines(OptionsFile(ctx));
  // Without a readable file the fields and ctx.options.FirstRun keep the values they had.
  if (!lines) return;
  ReadOptionLines(*lines, fields.values);
  // The line constants are 1-based and so compare directly with the count: a file of 13 lines sets
  // the ExitKey box but leaves ExitKey2 and ToggleKey as they were.
  const size_t count = lines->size();
  // A key box shows the line's number, so "27 " or "27x" opens as 27.
  if (count >= kExitKeyLine) fields.ExitKey = std::to_string(fields.values.ExitKey);
  if (count >= kExitKey2Line) fields.ExitKey2 = std::to_string(fields.values.ExitKey2);
  if (count >= kToggleKeyLine) fields.ToggleKey = std::to_string(fields.values.ToggleKey);
  // FirstRun is the one value that reaches ctx.options on reading; the others wait until the
  // dialog is confirmed.
  if (count >= kFirstRunLine) ctx.options.FirstRun = fields.values.FirstRun;
}

// Applying it twice is harmless: "roms" becomes "roms/" and then stays so. An empty folder becomes
// "/", which MissingPathWarnings takes as no folder named.
std::string FolderWithSlash(const std::string& folder) {
  return EndsWith(folder, "/") ? folder : folder + "/";
}

std::vector<std::string> OptionsFileLines(const ViewerOptionsFields& fields) {
  const ProgramOptions& v = fields.values;
  return {
      Flag(v.IgnoreCtrlr),
      Flag(v.IgnoreLof),
      FolderWithSlash(v.MamePath),
      v.MameExe,
      v.CtrlrName,
      Flag(v.Fudge),
      Flag(v.FMouse),
      Flag(v.FJoy),
      Flag(v.FTrak),
      Flag(v.FSpin),
      Flag(v.FGun),
      "0",
      fields.ExitKey,
      fields.ExitKey2,
      fields.ToggleKey,
      Flag(v.SmartIgnore),
      Flag(v.NoJunk),
      FolderWithSlash(v.CpoPath),
      FolderWithSlash(v.CardPath),
  };
}

bool WriteOptions(const Context& ctx, const ViewerOptionsFields& fields) {
  return WriteLinesCrLf(OptionsFile(ctx), OptionsFileLines(fields));
}

void UpdateProgramOptions(ProgramOptions& o, const ViewerOptionsFields& fields) {
  const ProgramOptions& v = fields.values;
  o.Fudge = v.Fudge;
  o.FMouse = v.FMouse;
  o.FJoy = v.FJoy;
  o.FTrak = v.FTrak;
  o.FSpin = v.FSpin;
  o.FGun = v.FGun;
  o.IgnoreCtrlr = v.IgnoreCtrlr;
  o.IgnoreLof = v.IgnoreLof;
  // The running options hold numbers, so "27x" counts as 27 at once, just as it will when the file
  // is next read.
  o.ExitKey = LeadingInt(fields.ExitKey);
  o.ExitKey2 = LeadingInt(fields.ExitKey2);
  o.ToggleKey = LeadingInt(fields.ToggleKey);
  o.MamePath = v.MamePath;
  o.MameExe = v.MameExe;
  o.CtrlrName = v.CtrlrName;
  // The program's base name waits for the next OpenOptions, like SmartIgnore,
  // NoJunk and the two picture folders, which the editor never reads.
  const std::string exeBase = o.MameExeBase;
  // Works on o, so the new MAME values have to be assigned before it. The base name is saved ahead
  // of the call and put back after it, which undoes any change made to that field.
  DeriveMameFields(o);
  o.MameExeBase = exeBase;
}

bool ConfirmViewerOptions(Context& ctx, ViewerOptionsFields& fields, EditorPrompts& prompts) {
  ProgramOptions& v = fields.values;
  // The slashes go into the fields themselves, not just into the file, because
  // UpdateProgramOptions copies MamePath as it stands.
  v.MamePath = FolderWithSlash(v.MamePath);
  v.CpoPath = FolderWithSlash(v.CpoPath);
  v.CardPath = FolderWithSlash(v.CardPath);
  if (!WriteOptions(ctx, fields)) {
    // Nothing changes, the dialog stays open: the user can fix the folder and try again.
    const std::string file = OptionsFile(ctx).string();
    ReportError(ctx, "cannot write the program options " + file);
    prompts.Tell("The options could not be written to " + file +
                     ".\r\nCheck that the program folder can be written and press Ok again.",
                 "Cabrivo");
    return false;
  }
  // Reached only after a successful write, so ctx.options does not take on values that failed to
  // reach the file.
  UpdateProgramOptions(ctx.options, fields);
  // The flag is cleared before the message, so the setup advice appears after the first successful
  // save and not after later ones. The file already holds "0" by now.
  if (ctx.options.FirstRun) {
    ctx.options.FirstRun = false;
    TellAlmostDone(prompts);
  }
  return true;
}

std::string IgnoreCtrlrHelp() {
  return "Basically, this means if you use the command line \"sf2 -cloneof sf2 -lof sf2.lof\" your ctrlr "
         "and "
         "cfg files will be ignored in leu of the stddummy.ini.\r\n"
         "This option was originally intended for users to create hi-res versions of the actual game's "
         "control panel, but it kind of fell through.";
}

std::string IgnoreLofHelp() {
  return "By default, the viewer searches for a lof file based upon the romname.\r\n"
         "If you check this box it will no longer search for it.";
}

// Checks the values passed in `typed`, which may differ from ctx.options, and changes neither. The
// warnings come in a fixed order: MAME folder, MAME program, Cpo folder, card folder. An empty
// list means there is nothing to warn about.
std::vector<std::string> MissingPathWarnings(const Context& ctx, const ProgramOptions& typed) {
  const auto missingFolder = [&ctx](const std::string& text) {
    const std::string folder = Trim(text);
    if (folder.empty() || folder == "/") return false;  // no folder named
    // Declared outside the call so that it lives as long as `path`, which may refer to it.
    std::optional<fs::path> fresh;
    const std::optional<fs::path>& path = OptionsFolder(ctx, folder, fresh);
    std::error_code error;
    // With an error code the test does not throw; a path that cannot be examined counts as
    // missing.
    return !path || !fs::is_directory(*path, error);
  };
  std::vector<std::string> warnings;
  if (missingFolder(typed.MamePath)) {
    warnings.push_back(
        "The MAME folder " + Trim(typed.MamePath) +
        " does not exist. Start MAME once: its first start makes it (~/.mame/ for Debian's mame).");
  }
  // A blank program name gives no warning; only a name that leads to no program does.
  if (!Trim(typed.MameExe).empty() && !EmulatorProgramFile(ctx, typed)) {
    warnings.push_back("The MAME program " + Trim(typed.MameExe) +
                       " is not found (Debian's is /usr/games/mame: sudo apt-get install mame).");
  }
  if (missingFolder(typed.CpoPath))
    warnings.push_back("The Cpo folder " + Trim(typed.CpoPath) + " does not exist.");
  if (missingFolder(typed.CardPath)) {
    warnings.push_back("The instruction card folder " + Trim(typed.CardPath) + " does not exist.");
  }
  return warnings;
}

}  // namespace cabrivo
