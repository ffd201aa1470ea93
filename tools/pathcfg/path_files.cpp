/*
 * Finds, reads, writes and deletes the small per-emulator text files in one folder. Nothing is
 * cached: each call goes back to the disk, and reading, writing and deleting share PathFileOf, so
 * they agree on which file a name means. Reading reports no errors and falls back to empty paths,
 * while writing and deleting return false with a sentence for the user.
 */
#include "pathcfg/path_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/files.h"
#include "common/text.h"

namespace cabrivo::pathcfg {

namespace {

constexpr std::string_view kPathFileSuffix = "options.cfg";

// A lookup that fails sets the error code and yields false, so it counts as no plug-in and the
// emulator stays listed.
bool HasPlugin(const fs::path& folder, const std::string& name) {
  std::error_code error;
  return fs::exists(ResolveNoCase(folder, name + "plugin"), error) ||
         fs::exists(ResolveNoCase(folder, name + "plugin.exe"), error);
}

bool LessNoCase(const std::string& a, const std::string& b) {
  const std::string lowerA = ToLower(a);
  const std::string lowerB = ToLower(b);
  // Names that differ only in case fall back to a byte comparison, which gives them a fixed order:
  // "Foo" comes before "foo".
  return lowerA != lowerB ? lowerA < lowerB : a < b;
}

}  // namespace

std::vector<std::string> ListEmulators(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty list; an error midway ends the loop and keeps
  // the names found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    // The suffix has 11 characters, so a bare "options.cfg" is skipped for its empty name, while
    // "Foooptions.cfg" (14) leaves "Foo".
    if (file.size() <= kPathFileSuffix.size() || !EndsWithNoCase(file, kPathFileSuffix)) continue;
    if (!IsFile(it->path())) continue;
    std::string name = file.substr(0, file.size() - kPathFileSuffix.size());
    if (!HasPlugin(folder, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), LessNoCase);
  return names;
}

fs::path PathFileOf(const fs::path& folder, std::string_view name) {
  return ResolveNoCase(folder, std::string(name) + std::string(kPathFileSuffix));
}

EmulatorPathFile ReadPathFile(const fs::path& folder, std::string_view name) {
  EmulatorPathFile paths;
  const std::optional<std::vector<std::string>> lines = ReadLines(PathFileOf(folder, name));
  if (!lines) return paths;
  // Counts from 1 as the file format does: line(3) reads index 2, and only if the file has at
  // least three lines.
  auto line = [&](size_t number) {
    return lines->size() >= number ? Trim((*lines)[number - 1]) : std::string();
  };
  paths.ctrlr = line(3);
  paths.cpos = line(4);
  paths.cards = line(5);
  return paths;
}

bool WritePathFile(const fs::path& folder, std::string_view name, const EmulatorPathFile& paths,
                   std::string& error) {
  // The name is checked before a path is built from it, so a refused name touches no file.
  if (!IsPlainName(name)) {
    error = "\"" + std::string(name) +
            "\" cannot be used as an emulator name. Leave out / and \\ and do not begin it with -.";
    return false;
  }
  const fs::path file = PathFileOf(folder, name);
  if (!WriteLinesCrLf(file, {"", "", paths.ctrlr, paths.cpos, paths.cards})) {
    error = file.string() + " could not be written (" + std::strerror(errno) +
            "); it keeps what it held. Check that the folder is writable and has room, then save again.";
    return false;
  }
  return true;
}

bool DeletePathFile(const fs::path& folder, std::string_view name, std::string& error) {
  const fs::path file = PathFileOf(folder, name);
  std::error_code removeError;
  // For a missing file this overload returns false but sets no error, so only the error code tells
  // a real failure.
  fs::remove(file, removeError);
  if (removeError) {
    error = file.string() + " could not be deleted: " + removeError.message() + ".";
    return false;
  }
  return true;
}

}  // namespace cabrivo::pathcfg
