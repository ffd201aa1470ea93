#include "common/user_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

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
void CopyIntoPlace(const fs::path& source, const fs::path& target) {
  std::error_code error;
  const fs::path temporary =
      target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) + ".new");
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
  // A copy is the user's to change, whatever the package's mode was.
  if (!error) {
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    fs::create_hard_link(temporary, target, error);
  }
  fs::remove(temporary, error);
}

void AddEntry(const fs::directory_entry& entry, const fs::path& target) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(target, error))) return;  // the user's own stays
  if (entry.is_directory(error) && !entry.is_symlink(error)) {
    fs::create_directory(target, error);
  } else if (LinkRatherThanCopy(entry)) {
    fs::create_symlink(entry.path(), target, error);
  } else {
    CopyIntoPlace(entry.path(), target);
  }
}

}  // namespace

std::optional<fs::path> UserDataFolder(const char* xdgDataHome, const char* home) {
  if (auto data = AbsoluteFolder(xdgDataHome)) return *data / "cabrivo";
  if (auto folder = AbsoluteFolder(home)) return *folder / ".local/share/cabrivo";
  return std::nullopt;
}

bool SeedUserFolder(const fs::path& installed, const fs::path& user) {
  std::error_code error;
  fs::create_directories(user, error);
  if (!fs::is_directory(user, error)) return false;
  for (fs::recursive_directory_iterator it(installed, error), end; !error && it != end;
       it.increment(error)) {
    AddEntry(*it, user / it->path().lexically_relative(installed));
  }
  return true;
}

fs::path ChooseProgramFolder(const fs::path& installed, const std::optional<fs::path>& userFolder) {
  if (IsWritableFolder(installed) || !userFolder) return installed;
  return SeedUserFolder(installed, *userFolder) ? *userFolder : installed;
}

fs::path ProgramFolderForUser(const fs::path& installed) {
  return ChooseProgramFolder(installed, UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

}  // namespace cabrivo
