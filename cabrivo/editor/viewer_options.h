#pragma once
// The viewer options dialog ("Parsing Options") without its window: what its
// boxes hold, how they are filled from options.cfg, how OK writes the file
// again and updates the options in memory.
#include <string>
#include <vector>

#include "common/program_options.h"

namespace cabrivo {

struct Context;
class EditorPrompts;

inline constexpr char kViewerOptionsTitle[] = "Parsing Options";
inline constexpr char kAlmostDoneTitle[] = "You Are Almost Done!";

// The dialog's boxes as the user sees them. The switches and texts are held
// in their option fields (FJoy has no box and is carried through); the three
// key boxes hold text, a decimal virtual-key code each.
struct ViewerOptionsFields {
  ProgramOptions values;
  std::string ExitKey;
  std::string ExitKey2;
  std::string ToggleKey;
};

// Opening the dialog: fills the fields from options.cfg line by line and sets
// FirstRun from line 12. Lines the file does not have leave their field as it is.
void ReadViewerOptions(Context& ctx, ViewerOptionsFields& fields);

// A folder box as OK writes it: with a trailing "/" (an empty box gives "/").
std::string FolderWithSlash(const std::string& folder);

// The 19 lines of options.cfg for these fields; line 12 (FirstRun) is 0, since
// writing the file is what configures the installation.
std::vector<std::string> OptionsFileLines(const ViewerOptionsFields& fields);

// Writes options.cfg anew in the program folder (CR LF). False when it cannot.
bool WriteOptions(const Context& ctx, const ViewerOptionsFields& fields);

// What OK changes in memory at once: the fudge switches, the two ignore
// switches, the keys, the emulator's path, program and controller name, and the
// folders derived from the path. The other options wait for the next OpenOptions.
void UpdateProgramOptions(ProgramOptions& options, const ViewerOptionsFields& fields);

// OK: the folder boxes get their trailing "/", the file is written and the
// options are updated; on the first run "You Are Almost Done!" is shown once.
// False (with a line on standard error) when the file cannot be written:
// nothing changes then, and the user can try again.
bool ConfirmViewerOptions(Context& ctx, ViewerOptionsFields& fields, EditorPrompts& prompts);

// Warnings for the boxes as typed, one line each: a MAME folder or a picture
// folder that does not exist, a MAME program that is not found. Ok still
// writes them (MAME may be installed later); a user who never started MAME is
// told that its first start makes the folder.
std::vector<std::string> MissingPathWarnings(const Context& ctx, const ProgramOptions& typed);

// The texts of the two "???" buttons.
std::string IgnoreCtrlrHelp();
std::string IgnoreLofHelp();

}  // namespace cabrivo
