#pragma once
// The per-emulator path files of emulators without a plug-in: <Name>options.cfg
// beside the program, five lines with CR LF, the first two empty (they tell
// Cabrivo's reader that the emulator has no plug-in), then the controller
// folder, the control-panel images and the instruction-card images.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo::pathcfg {

namespace fs = std::filesystem;

struct EmulatorPathFile {
  std::string ctrlr;  // folder of the controller files and <Name>std.ini
  std::string cpos;   // control-panel images
  std::string cards;  // instruction-card images
};

// The Names of every <Name>options.cfg in `folder` (matched without regard to
// case, Name not empty) whose emulator has no plug-in there (<Name>plugin or
// <Name>plugin.exe), sorted without regard to case.
std::vector<std::string> ListEmulators(const fs::path& folder);

// The path file of `name`; an existing file whose name differs only in case is
// the one meant, so a save never leaves two files for one emulator.
fs::path PathFileOf(const fs::path& folder, std::string_view name);

// Lines 3 to 5 without their outer blanks; a file that cannot be read or a
// missing line gives empty paths.
EmulatorPathFile ReadPathFile(const fs::path& folder, std::string_view name);

// Creates or overwrites the five lines, the paths as typed. Returns false and
// an explanation for the user when the file cannot be written or the name is
// not one Cabrivo can be given as an emulator name (IsPlainName).
bool WritePathFile(const fs::path& folder, std::string_view name, const EmulatorPathFile& paths,
                   std::string& error);

// Deletes the path file. A file that is already gone counts as deleted.
bool DeletePathFile(const fs::path& folder, std::string_view name, std::string& error);

}  // namespace cabrivo::pathcfg
