#include "common/user_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace cabrivo {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AbsoluteFolder(const char* value) {
  if (!value || !*value || !fs::path(value).is_absolute()) return std::nullopt;
  return fs::path(value);
}

bool IsWritableFolder(const fs::path& folder) { return access(folder.c_str(), W_OK) == 0; }

// Programs and libraries stay where the package put them, so an update reaches
// the user's folder too.
bool LinkRatherThanCopy(const fs::directory_entry& entry) {
  std::error_code error;
  if (entry.is_symlink(error)) return true;
  return (entry.status(error).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Copied under a name of this process's own and linked into place in one step:
// a start running beside this one (a front end printing several games at
// once) never reads half a file, and whichever start comes first wins.
bool CopyIntoPlace(const fs::path& source, const fs::path& target) {
  std::error_code error;
  const fs::path temporary =
      target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) + ".new");
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
  // A copy is the user's to change, whatever the package's mode was.
  if (!error) {
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (!error) fs::create_hard_link(temporary, target, error);
  }
  const bool copied = !error || error == std::errc::file_exists;  // another start was first
  fs::remove(temporary, error);
  return copied;
}

// False when the entry could not be taken over (unreadable, not a regular file).
bool AddEntry(const fs::directory_entry& entry, const fs::path& target) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(target, error))) return true;  // the user's own stays
  if (entry.is_directory(error) && !entry.is_symlink(error)) {
    fs::create_directory(target, error);
    return !error;
  }
  if (LinkRatherThanCopy(entry)) {
    fs::create_symlink(entry.path(), target, error);
    return !error || error == std::errc::file_exists;  // another start was first
  }
  return CopyIntoPlace(entry.path(), target);
}

// One folder at a time: an entry that cannot be read is skipped and named,
// and everything else is still copied.
void SeedFolder(const fs::path& installed, const fs::path& user, std::vector<fs::path>& skipped) {
  std::error_code error;
  fs::directory_iterator it(installed, error);
  if (error) {
    skipped.push_back(installed);
    return;
  }
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    const fs::path target = user / it->path().filename();
    if (!AddEntry(*it, target)) {
      skipped.push_back(it->path());
    } else if (it->is_directory(error) && !it->is_symlink(error)) {
      SeedFolder(it->path(), target, skipped);
    }
    if (error) break;
  }
  if (error) skipped.push_back(installed);
}

}  // namespace

std::optional<fs::path> UserDataFolder(const char* xdgDataHome, const char* home) {
  if (auto data = AbsoluteFolder(xdgDataHome)) return *data / "cabrivo";
  if (auto folder = AbsoluteFolder(home)) return *folder / ".local/share/cabrivo";
  return std::nullopt;
}

std::string SkippedEntryMessage(const fs::path& entry) {
  return "cannot copy " + entry.string() +
         " into your own folder: it cannot be read; everything else was copied";
}

bool SeedUserFolder(const fs::path& installed, const fs::path& user, std::vector<fs::path>& skipped) {
  std::error_code error;
  fs::create_directories(user, error);
  if (!fs::is_directory(user, error)) return false;
  SeedFolder(installed, user, skipped);
  return true;
}

fs::path ChooseProgramFolder(const fs::path& installed, const std::optional<fs::path>& userFolder,
                             std::vector<fs::path>& skipped) {
  if (IsWritableFolder(installed) || !userFolder) return installed;
  return SeedUserFolder(installed, *userFolder, skipped) ? *userFolder : installed;
}

fs::path ProgramFolderForUser(const fs::path& installed, std::vector<fs::path>& skipped) {
  return ChooseProgramFolder(installed, UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                             skipped);
}

}  // namespace cabrivo
