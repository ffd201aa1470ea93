#pragma once
// Facts about a game that only the emulator knows, learnt by running it with
// a listing option and reading its standard output back from a file in the
// program folder (version.txt, driver.txt, clones.txt, desc.txt, listxml.xml).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo {

struct Context;
struct ProgramOptions;
struct MachinePorts;

// The program file that MameExe of `options` runs: a full path, a name inside
// MamePath, or a name on the PATH; nothing when there is no such program.
std::optional<std::filesystem::path> EmulatorProgramFile(const Context& ctx, const ProgramOptions& options);

// The emulator's version as a number (0.106u11 gives 106.11); cached in the game record.
std::optional<double> GetVersion(Context& ctx);
// Versions above this one are asked for a game the controls database lacks
// through their XML game list (GetXmlEntry). The update number is a fraction,
// so 0.106u2 (106.2) counts as above it.
inline constexpr double kXmlGameListAbove = 106.11;
// The game's driver source name; stored in the run state.
std::string GetDriver(Context& ctx, const std::string& rom);
// The parent rom, or the rom itself for a game that is no clone.
std::string GetClone(Context& ctx, const std::string& rom);
// The emulator's description of the game named by the game record's Section.
std::string GetAltDesc(Context& ctx);
// Fills the game record from the emulator's XML game list.
void GetXmlEntry(Context& ctx);

// The running machine's ports (tags, analog masks) from the emulator's
// "-listxml", asked once per machine and kept in the context; not known when
// the emulator cannot be asked or does not list the machine.
const MachinePorts& GetMachinePorts(Context& ctx);

// A name the emulator may be asked about: a plain name made only of letters,
// digits, '_', '-' and '.', the characters of the emulator's short names.
// MAME reads the name as a pattern, so '*' or '?' would list every game.
bool IsEmulatorName(std::string_view name);

// Readers of the listings, one per query; each takes the output file's lines.

// The version in the first line of the "-help" output ("MAME v0.251 (unknown)",
// "M.A.M.E. v0.106u2 (...)"); nothing when the line names no version.
std::optional<double> ParseVersionLine(std::string_view line);
// A driver source file as the driver's name: "pacman/pacman.cpp" and
// "src/drivers/pacman.c" both give "pacman".
std::string DriverFromSourceFile(std::string_view sourceFile);
// "-ls": the source file named at the end of the first line.
std::string DriverFromSourceListing(const std::vector<std::string>& lines);
// "-listdetails": the driver column of the third line; "PError" when the listing
// has no game line.
std::string DriverFromDetailsListing(const std::vector<std::string>& lines);
// "-listclones": the parent of `rom`, from the line that names it; nothing when
// the rom is listed as no clone.
std::optional<std::string> ParentFromClonesListing(const std::vector<std::string>& lines,
                                                   std::string_view rom);
// "-ll": the quoted description on the second line.
std::string DescriptionFromFullListing(const std::vector<std::string>& lines);
// "-listdetails": the last column of the game line, whose start the dashed line shows.
std::string DescriptionFromDetailsListing(const std::vector<std::string>& lines);

}  // namespace cabrivo
