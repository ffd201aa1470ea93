#pragma once
// Reading the program options: options.cfg, the per-emulator options file and
// the list of input codes the dialogs offer.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo {

struct Context;
struct ProgramOptions;

// How long an outside program (the emulator answering a query, a plug-in) may
// run. Today's MAME started the wrong way waits in its own menu for ever; the
// viewer must never hang on it.
inline constexpr std::chrono::seconds kOutsideProgramTimeLimit{20};

// Reads options.cfg and the per-emulator options file into ctx.options; asks
// the emulator for the parent when none is known and runs the emulator's
// plug-in with "-convert". False when options.cfg is there but cannot be read
// (the reason is on standard error).
bool OpenOptions(Context& ctx);

// The lines of options.cfg, in their order, into the fields they hold; lines
// beyond the end leave their fields as they are. Nothing is derived.
void ReadOptionLines(const std::vector<std::string>& lines, ProgramOptions& options);

// Fills MameExeBase, MameDrive, MameFolder and CtrlrFolder from MamePath and MameExe.
void DeriveMameFields(ProgramOptions& options);

// The user's home folder: HOME, else the password database's entry; empty when
// neither tells.
std::string HomeFolder();

// A path from the options as a real path: a leading "~" or "$HOME" is the home
// folder, an absolute path stays, and a relative one lies below `base`.
std::filesystem::path ExpandOptionPath(std::string_view text, const std::filesystem::path& base);

// A folder from the options (MamePath, CtrlrFolder, CpoPath, CardPath) as a real
// path. Relative paths lie below the program folder, so an installation that
// carries its emulator files with it can be moved. Empty text gives an empty path.
std::filesystem::path ResolveOptionPath(const Context& ctx, std::string_view text);

// The emulator's plug-in: plugins/<emulator>plugin, or <emulator>plugin.exe when
// only that exists. Nothing when neither exists or the name is not plain.
std::optional<std::filesystem::path> FindPlugin(const Context& ctx, std::string_view emulator);

// The input codes a label or a lamp may be bound to, from
// "data files/keycode constants.txt": every line that is not blank, as it stands.
std::vector<std::string> ReadKeycodeConstants(const Context& ctx);

}  // namespace cabrivo
