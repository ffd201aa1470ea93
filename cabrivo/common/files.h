#pragma once
// File helpers shared by every reader: the program folder, look-up of a file by
// a constructed name without regard to case, line reading and text decoding.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text.h"

namespace cabrivo {

namespace fs = std::filesystem;

// The folder of the running executable; an installation folder is
// self-contained, so every data file is found relative to it.
fs::path ExecutableFolder();

// Resolves `relative` (one or more components separated by '/') below `base`,
// matching every component without regard to case. An exact match wins over a
// case-folded one. When some component does not exist, the path is returned as
// constructed, so callers can still report or create it.
fs::path ResolveNoCase(const fs::path& base, std::string_view relative);

// True for an existing regular file (or a link to one); errors count as absent.
bool IsFile(const fs::path& file);

// What tells one version of a file from another without reading it. Saves
// replace a file by renaming a new one over it, so the file's identity changes
// with every save even when its size and time (kept in clock ticks of a few
// milliseconds) come out the same.
struct FileStamp {
  std::uintmax_t device = 0;
  std::uintmax_t inode = 0;
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a path names (links followed); nothing when it is missing.
std::optional<FileStamp> StampOf(const fs::path& file);

// The stamp as text, for keys kept in files.
std::string StampText(const FileStamp& stamp);

// When a kept file's stamp is looked at again. Outside a fill at every lookup;
// within a fill once: a game's fill looks the same files up hundreds of times,
// and a file saved while a fill runs is read at the next fill, so one fill
// sees one version of each file. A reader of one whole file (a layout of many
// labels) is such a span too; spans nest, and only the outermost one begins a
// new look.
class StampChecks {
 public:
  // True when this began the outermost span.
  bool BeginFill() {
    if (depth_++ > 0) return false;
    ++fill_;
    return true;
  }
  // True when this ended the outermost span.
  bool EndFill() {
    if (depth_ == 0) return false;
    return --depth_ == 0;
  }
  // Whether a stamp looked at when Mark() gave `checked` is still taken as true.
  bool Holds(std::uint64_t checked) const { return depth_ > 0 && checked == fill_; }
  std::uint64_t Mark() const { return fill_; }

 private:
  std::uint64_t fill_ = 0;
  int depth_ = 0;
};

// ResolveNoCase for names looked up again and again (every input code of a
// game looks for the same cfg files): a folder is listed once per change, as
// its stamp tells, not once for every name it lacks. A folder changed within
// the last second is listed again at its next use, since a name added within
// the same tick of the clock leaves the folder's stamp as it was. Within a
// fill (StampChecks) a name resolved, a file's existence and a folder setting
// expanded are each looked at once: the fill asks for the same few files and
// folders for every input code.
class FolderNames {
 public:
  // What a folder's listing, looked at in this fill, says of a name in its
  // exact case; kAsk when no such listing is held or it cannot tell.
  enum class Seen { kAsk, kMissing, kFile, kFolder };

  fs::path Resolve(const fs::path& base, std::string_view relative);
  // The same for the name that `relative`'s parts make together (a caller
  // need not build it), without a copy of the path: within a fill the path
  // kept for the fill, good until the fill ends; outside one `fresh`, which
  // then holds it, so a later look never changes a path a caller holds.
  const fs::path& Resolve(const fs::path& base, std::initializer_list<std::string_view> relative,
                          fs::path& fresh);

  // IsFile, once per fill for each file.
  bool IsFile(const fs::path& file);
  // Whether the path is a folder, once per fill for each path.
  bool IsFolder(const fs::path& folder);

  // How a folder setting becomes a folder (an option's "~" and lists, below `base`).
  using Expand = std::optional<fs::path> (*)(std::string_view text, const fs::path& base);
  // expand(text, base), once per fill for each setting and base; outside a
  // fill every time (every input code asks for the same folders).
  std::optional<fs::path> Expanded(std::string_view text, const fs::path& base, Expand expand);
  // The same without a copy, held as Resolve's.
  const std::optional<fs::path>& Expanded(std::string_view text, const fs::path& base, Expand expand,
                                          std::optional<fs::path>& fresh);

  void BeginFill() { checks_.BeginFill(); }
  // What the fill found is dropped at its end, not kept until the next.
  void EndFill() {
    if (checks_.EndFill()) {
      resolved_.clear();
      files_.clear();
      folders_.clear();
      expanded_.clear();
    }
  }

 private:
  struct Listing {
    Listing() = default;
    Listing(Listing&&) = default;
    Listing& operator=(Listing&&) = default;
    // `exact` views the names where this listing keeps them; a copy would view another's.
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    FileStamp stamp;
    bool settled = false;       // changed over a second before it was listed: its stamp tells every change
    std::uint64_t checked = 0;  // StampChecks::Mark when the stamp was last looked at
    std::vector<std::string> names;
    std::vector<unsigned char> types;                    // each name's d_type, as the listing gave it
    std::unordered_map<std::string_view, size_t> exact;  // a name -> its place in names
  };
  Seen Listed(std::string_view folder, std::string_view name) const;
  std::optional<fs::path> Find(const fs::path& folder, const std::string& name);
  // By the folder's path as text, so a name's folder is looked up without making a path.
  std::unordered_map<std::string, Listing, TextHash, std::equal_to<>> listings_;
  StampChecks checks_;
  // What this fill found: base and relative name (joined by a NUL) -> path.
  // Hashed: the keys share a long folder prefix, which a tree compared at every step.
  std::unordered_map<std::string, fs::path> resolved_;
  std::string key_;  // the look-up key, built here so a lookup that finds allocates nothing
  std::unordered_map<std::string, bool> files_;  // by the path as text, as resolved_
  std::unordered_map<std::string, bool> folders_;
  // Setting and base (joined by a NUL) -> folder, for each way of expanding.
  std::map<Expand, std::map<std::string, std::optional<fs::path>, std::less<>>> expanded_;
};

// While one exists, `names` looks each name up once, as within a fill: for
// readers outside a fill that look the same names up many times (the pictures
// of a move list's page).
class FolderNamesOnce {
 public:
  explicit FolderNamesOnce(FolderNames& names) : names_(&names) { names_->BeginFill(); }
  ~FolderNamesOnce() { names_->EndFill(); }
  FolderNamesOnce(const FolderNamesOnce&) = delete;
  FolderNamesOnce& operator=(const FolderNamesOnce&) = delete;

 private:
  FolderNames* names_;
};

// True when the name may be used as a single path component or handed to a
// program: not empty, no '/' or '\', not "." or "..", no control characters,
// not beginning with '-'.
bool IsPlainName(std::string_view name);

// Reads a text file as lines, accepting LF and CR LF endings. A final line
// without an ending is kept; nothing is returned when the file cannot be read.
std::optional<std::vector<std::string>> ReadLines(const fs::path& file);

// Bytes as lines, the way ReadLines splits a file.
std::vector<std::string> LinesOf(std::string_view bytes);

// The whole file as bytes; nothing when it cannot be read or is no regular
// file (a pipe or a device is never waited for).
std::optional<std::string> ReadFileBytes(const fs::path& file);

// Writes lines, each ended by CR LF, as one ReplaceFileContents. Returns false
// (and the file as it was) when the file cannot be written.
bool WriteLinesCrLf(const fs::path& file, const std::vector<std::string>& lines);

// The one way a file is saved. The bytes go to a new file of a temporary name
// in the same folder, are flushed to disk, and the new file is renamed over the
// old one, the folder flushed after it: a reader (another run among them), a
// full disk or a kill at any moment leaves the old contents or the new, never
// a part. A new file gets `permissions`; a replaced one keeps its mode.
// A symbolic link of the user's own is followed, so a file the user keeps
// elsewhere is replaced where it lies and the link stays; a link owned by
// anyone else, or a name that is no regular file, is refused. False (and the
// file as it was, errno telling why) when the save failed.
bool ReplaceFileContents(const fs::path& file, std::string_view bytes,
                         fs::perms permissions = fs::perms(0644));

// Where a save of `file` lands (see ReplaceFileContents): the file itself or
// the end of its chain of the user's own links; nothing when refused.
std::optional<fs::path> SaveTarget(const fs::path& file);

// Creates the missing folders of the path, each readable by its owner only.
// True when the folder exists afterwards.
bool CreatePrivateFolders(const fs::path& folder);

// A fresh empty file that only this process knows by name, in the system's
// temporary folder and readable by its owner only; removed with the object.
// The path is empty when no such file could be made.
class PrivateTempFile {
 public:
  PrivateTempFile();
  ~PrivateTempFile();
  PrivateTempFile(const PrivateTempFile&) = delete;
  PrivateTempFile& operator=(const PrivateTempFile&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file's bytes mapped read-only into memory: a large file is searched
// without being read into a buffer of its own. Empty when the file cannot be
// mapped (or is empty).
class MappedFile {
 public:
  explicit MappedFile(const fs::path& file);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

// Bytes from a data file as UTF-8 for display: kept when they are valid UTF-8,
// otherwise read as Windows-1252.
std::string DecodeForDisplay(std::string_view bytes);

}  // namespace cabrivo
