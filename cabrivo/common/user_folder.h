#pragma once
// Where Cabrivo keeps what it writes (the emulator's answer files, clo.txt,
// found.txt, debug.txt, the user's layouts and options.cfg) when its program
// folder is read-only, as a package installs it.
//
// A program folder the user may write to (the build's, a copy anywhere) is
// used in place, exactly as it is. A read-only one is mirrored in the user's
// own folder ($XDG_DATA_HOME/cabrivo, by default ~/.local/share/cabrivo): its
// data files are copied there, its programs and libraries linked, and from
// then on that folder is the program folder. At every start whatever the
// user's folder lacks is added again (new files of an updated package, a file
// the user deleted); what is there is never overwritten.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cabrivo {

// $XDG_DATA_HOME/cabrivo, else $HOME/.local/share/cabrivo; nothing without a
// home. Relative values do not count, as the XDG rules say.
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);

// The program folder to use for an installation in `installed`: itself when
// it is writable, else `userFolder` seeded from it; `installed` again when
// there is no user folder or it cannot be made. Entries of the installation
// that could not be taken over are added to `skipped`.
std::filesystem::path ChooseProgramFolder(const std::filesystem::path& installed,
                                          const std::optional<std::filesystem::path>& userFolder,
                                          std::vector<std::filesystem::path>& skipped);

// The same with the user folder of this process's environment.
std::filesystem::path ProgramFolderForUser(const std::filesystem::path& installed,
                                           std::vector<std::filesystem::path>& skipped);

// Adds to `user` what it lacks of `installed`: folders made, programs
// (executable files) and links linked to the installed file, other files
// copied. An entry that cannot be read is added to `skipped` and the rest is
// still taken over. False when the user folder cannot be made.
// The line that names an entry SeedUserFolder skipped, for standard error.
std::string SkippedEntryMessage(const std::filesystem::path& entry);

bool SeedUserFolder(const std::filesystem::path& installed, const std::filesystem::path& user,
                    std::vector<std::filesystem::path>& skipped);

}  // namespace cabrivo
