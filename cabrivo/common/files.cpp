#include "common/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "common/text.h"

namespace cabrivo {

fs::path ExecutableFolder() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::current_path(error);
  return exe.parent_path();
}

namespace {

// The names of a folder's entries, in the order the folder gives them; none
// when it cannot be listed. Read with readdir: a directory_iterator makes a
// whole path of every entry, and a fill lists a folder of many files.
std::vector<std::string> EntryNames(const fs::path& folder, std::vector<unsigned char>* types = nullptr) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
    if (types) types->push_back(entry->d_type);
  }
  ::closedir(listing);
  return names;
}

// The first entry of `folder` among `names` that is `name` without regard to case.
std::optional<fs::path> FindEntryNoCase(const fs::path& folder, const std::string& name,
                                        const std::vector<std::string>& names) {
  for (const std::string& entry : names) {
    if (EqualsNoCase(entry, name)) return folder / entry;
  }
  return std::nullopt;
}

// `folder` / `name` as fs::path joins them, built as text: the names looked
// up for every input code would otherwise cost a path of components each.
void Append(std::string& folder, std::string_view name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folder += name;
}

// Nothing known beforehand: every name is looked at.
constexpr auto kNothingListed = [](std::string_view, std::string_view) { return FolderNames::Seen::kAsk; };

// Resolves every component with `find`, which looks one name up in one folder
// when it is not there in its exact case; `listed` may answer for a name from
// what is already known of its folder. `isFile`, when given, tells whether
// the path is a regular file as far as the look-ups showed: yes or no when the
// last name was there in its exact case or a name was missing, nothing when a
// name was found in another case (that entry was not looked at).
template <typename Find, typename Listed = decltype(kNothingListed)>
fs::path ResolveEach(const fs::path& base, std::string_view relative, Find find,
                     Listed listed = kNothingListed, std::optional<bool>* isFile = nullptr) {
  std::string current = base.native();
  bool found = true;
  std::optional<bool> regular;
  for (size_t start = 0; start <= relative.size();) {
    const size_t end = std::min(relative.find('/', start), relative.size());
    const std::string_view part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const size_t folderEnd = current.size();
    Append(current, part);
    struct stat info {};
    regular.reset();
    // Once a component is missing, the rest is the path as constructed.
    if (!found) continue;
    const FolderNames::Seen seen = listed(std::string_view(current).substr(0, folderEnd), part);
    if (seen == FolderNames::Seen::kMissing) {
      found = false;
      continue;
    }
    if (seen != FolderNames::Seen::kAsk) {
      regular = seen == FolderNames::Seen::kFile;
      continue;
    }
    if (::stat(current.c_str(), &info) == 0) {
      regular = S_ISREG(info.st_mode);
      continue;
    }
    std::optional<fs::path> entry = find(fs::path(current.substr(0, folderEnd)), std::string(part));
    found = entry.has_value();
    if (found) current = entry->native();
  }
  if (isFile) *isFile = found ? regular : std::optional<bool>(false);
  return current;
}

}  // namespace

fs::path ResolveNoCase(const fs::path& base, std::string_view relative) {
  return ResolveEach(base, relative, [](const fs::path& folder, const std::string& name) {
    return FindEntryNoCase(folder, name, EntryNames(folder));
  });
}

fs::path FolderNames::Resolve(const fs::path& base, std::string_view relative) {
  fs::path fresh;
  return Resolve(base, {relative}, fresh);
}

const fs::path& FolderNames::Resolve(const fs::path& base, std::initializer_list<std::string_view> relative,
                                     fs::path& fresh) {
  const auto find = [this](const fs::path& folder, const std::string& name) { return Find(folder, name); };
  key_.assign(base.native());
  key_ += '\0';
  for (std::string_view part : relative) key_ += part;
  // The name as one, read from the key: resolving it looks nothing up there.
  const std::string_view joined = std::string_view(key_).substr(base.native().size() + 1);
  if (!checks_.Holds(checks_.Mark())) return fresh = ResolveEach(base, joined, find);
  if (auto known = resolved_.find(key_); known != resolved_.end()) return known->second;
  const auto listed = [this](std::string_view folder, std::string_view name) {
    return Listed(folder, name);
  };
  std::optional<bool> isFile;
  fs::path made = ResolveEach(base, joined, find, listed, &isFile);
  // What the look-up saw answers the IsFile that nearly every resolve is
  // followed by, as one look a fill.
  if (isFile) files_.try_emplace(made.native(), *isFile);
  return resolved_.emplace(key_, std::move(made)).first->second;
}

bool FolderNames::IsFile(const fs::path& file) {
  if (!checks_.Holds(checks_.Mark())) return cabrivo::IsFile(file);
  if (auto known = files_.find(file.native()); known != files_.end()) return known->second;
  return files_.emplace(file.native(), cabrivo::IsFile(file)).first->second;
}

bool FolderNames::IsFolder(const fs::path& folder) {
  const auto isFolder = [&folder] {
    std::error_code error;
    return fs::is_directory(folder, error);
  };
  if (!checks_.Holds(checks_.Mark())) return isFolder();
  if (auto known = folders_.find(folder.native()); known != folders_.end()) return known->second;
  return folders_.emplace(folder.native(), isFolder()).first->second;
}

std::optional<fs::path> FolderNames::Expanded(std::string_view text, const fs::path& base, Expand expand) {
  std::optional<fs::path> fresh;
  return Expanded(text, base, expand, fresh);
}

const std::optional<fs::path>& FolderNames::Expanded(std::string_view text, const fs::path& base,
                                                     Expand expand, std::optional<fs::path>& fresh) {
  if (!checks_.Holds(checks_.Mark())) return fresh = expand(text, base);
  key_.assign(text);
  key_ += '\0';
  key_ += base.native();
  auto& folders = expanded_[expand];
  if (auto known = folders.find(key_); known != folders.end()) return known->second;
  std::optional<fs::path> made = expand(text, base);  // looks nothing up here, so key_ stays this key
  return folders.emplace(key_, std::move(made)).first->second;
}

// A folder listed in this fill answers for its names without a `stat` each: a
// page of a move list looks up many symbols in one picture folder, most of
// them missing. Only a listing the fill already holds is asked, so no folder
// is listed for this; an entry whose type the listing does not tell (a link)
// is looked at.
FolderNames::Seen FolderNames::Listed(std::string_view folder, std::string_view name) const {
  const auto known = listings_.find(folder);
  if (known == listings_.end() || !checks_.Holds(known->second.checked)) return Seen::kAsk;
  const Listing& listing = known->second;
  if (const auto entry = listing.exact.find(name); entry != listing.exact.end()) {
    const unsigned char type = listing.types[entry->second];
    if (type == DT_REG) return Seen::kFile;
    if (type == DT_DIR) return Seen::kFolder;
    return Seen::kAsk;
  }
  const bool otherCase = std::any_of(listing.names.begin(), listing.names.end(),
                                     [name](const std::string& entry) { return EqualsNoCase(entry, name); });
  return otherCase ? Seen::kAsk : Seen::kMissing;
}

std::optional<fs::path> FolderNames::Find(const fs::path& folder, const std::string& name) {
  auto known = listings_.find(folder.native());
  if (known != listings_.end() && checks_.Holds(known->second.checked)) {
    return FindEntryNoCase(folder, name, known->second.names);
  }
  const std::optional<FileStamp> stamp = StampOf(folder);
  if (!stamp) {
    if (known != listings_.end()) listings_.erase(known);
    return std::nullopt;
  }
  Listing& listing = listings_[folder.native()];
  if (!listing.settled || !(listing.stamp == *stamp)) {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    constexpr std::int64_t kSettledNs = 1'000'000'000;
    listing = Listing{};
    listing.stamp = *stamp;
    listing.settled = now - stamp->modifiedNs > kSettledNs;
    listing.names = EntryNames(folder, &listing.types);
    // Views of the names where the listing keeps them, made after it is in place.
    for (size_t i = 0; i < listing.names.size(); ++i) listing.exact.try_emplace(listing.names[i], i);
  }
  listing.checked = checks_.Mark();
  return FindEntryNoCase(folder, name, listing.names);
}

std::optional<FileStamp> StampOf(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  const auto nanoseconds = [](const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  return FileStamp{info.st_dev, info.st_ino, static_cast<std::uintmax_t>(info.st_size),
                   nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

std::string StampText(const FileStamp& stamp) {
  return std::to_string(stamp.device) + ' ' + std::to_string(stamp.inode) + ' ' +
         std::to_string(stamp.size) + ' ' + std::to_string(stamp.modifiedNs) + ' ' +
         std::to_string(stamp.changedNs);
}

bool IsFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.front() == '-') return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<std::string> ReadFileBytes(const fs::path& file) {
  // Opened without waiting: a named pipe or a device would wait for a writer
  // for ever, so only a regular file is read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> content;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    std::string& bytes = content.emplace();
    // One byte more than the size seen, so the end shows in the same read;
    // a file that grows meanwhile is read to its new end.
    bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t used = 0;
    for (;;) {
      if (used == bytes.size()) bytes.resize(bytes.size() * 2);
      const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
      if (got > 0) {
        used += static_cast<size_t>(got);
      } else if (got == 0 || errno != EINTR) {
        if (got < 0) content.reset();
        break;
      }
    }
    if (content) content->resize(used);
  }
  ::close(fd);
  return content;
}

std::optional<std::vector<std::string>> ReadLines(const fs::path& file) {
  std::optional<std::string> bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  return LinesOf(*bytes);
}

std::vector<std::string> LinesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    size_t lineEnd = end;
    if (lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
    lines.emplace_back(bytes.substr(start, lineEnd - start));
    start = end + 1;
  }
  return lines;
}

bool WriteLinesCrLf(const fs::path& file, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  return ReplaceFileContents(file, bytes);
}

namespace {

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The rename itself is durable only once the folder is; a file system that
// cannot flush a folder (EINVAL) still renamed atomically.
void FlushFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

std::optional<fs::path> SaveTarget(const fs::path& file) {
  fs::path at = file;
  // As many links as the kernel itself follows before it gives up.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status {};
    if (::lstat(at.c_str(), &status) != 0) {
      if (errno == ENOENT) return at;  // a new file
      return std::nullopt;
    }
    if (S_ISREG(status.st_mode)) return at;
    if (!S_ISLNK(status.st_mode) || status.st_uid != ::geteuid()) {
      errno = S_ISLNK(status.st_mode) ? EPERM : EISDIR;
      return std::nullopt;
    }
    std::error_code error;
    const fs::path next = fs::read_symlink(at, error);
    if (error) return std::nullopt;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  errno = ELOOP;
  return std::nullopt;
}

bool ReplaceFileContents(const fs::path& file, std::string_view bytes, fs::perms permissions) {
  const std::optional<fs::path> target = SaveTarget(file);
  if (!target) return false;
  struct stat old {};
  mode_t mode = static_cast<mode_t>(permissions & fs::perms::mask);
  if (::stat(target->c_str(), &old) == 0) mode = old.st_mode & 07777;
  // A hidden name of the same folder: the rename stays on one file system.
  const fs::path folder = target->parent_path();
  std::string temporary = (folder / ("." + target->filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkstemp(temporary.data());  // O_EXCL: never through a planted link
  if (descriptor < 0) return false;
  bool written = WriteAll(descriptor, bytes) && ::fchmod(descriptor, mode) == 0 && ::fsync(descriptor) == 0;
  written = (::close(descriptor) == 0) && written;
  if (written && ::rename(temporary.c_str(), target->c_str()) == 0) {
    FlushFolder(folder);
    return true;
  }
  const int cause = errno;
  ::unlink(temporary.c_str());
  errno = cause;
  return false;
}

bool CreatePrivateFolders(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  if (folder.has_parent_path() && folder.parent_path() != folder &&
      !CreatePrivateFolders(folder.parent_path()))
    return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(folder, error));
}

PrivateTempFile::PrivateTempFile() {
  std::error_code error;
  std::string name = (fs::temp_directory_path(error) / "cabrivo-XXXXXX").string();
  if (error) return;
  const int descriptor = ::mkstemp(name.data());  // mode 0600, a name no one else holds
  if (descriptor < 0) return;
  ::close(descriptor);
  path_ = name;
}

PrivateTempFile::~PrivateTempFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

namespace {

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (follow < 0 || (follow == 1 && c < 0xC2) || c > 0xF4) return false;
    if (i + follow >= bytes.size() && follow > 0) return false;
    for (int k = 1; k <= follow; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += follow + 1;
  }
  return true;
}

// Unicode code points of Windows-1252 0x80..0x9F; undefined bytes map to themselves.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string DecodeForDisplay(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    char32_t cp = (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : c;
    AppendUtf8(out, cp);
  }
  return out;
}

MappedFile::MappedFile(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    void* data = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (data != MAP_FAILED) {
      data_ = data;
      size_ = static_cast<size_t>(status.st_size);
    }
  }
  ::close(descriptor);
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

}  // namespace cabrivo
