#pragma once
// The one reader and writer of ini-style files (controls.ini, colors.ini, .lof,
// lights.ini, .clf). It keeps the semantics of the Windows profile routines the
// files were written for: names compared without regard to case, the first
// matching section and key win, values trimmed and unquoted, at most 2499
// characters, anything missing reads as empty.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/files.h"

namespace cabrivo {

namespace fs = std::filesystem;

// Longest value a read returns; the Windows buffer held 2500 characters with
// the closing zero.
inline constexpr size_t kMaxEntryLength = 2499;

// Files up to this size are parsed whole at their first read; a larger one
// (a controls database of tens of thousands of games) is mapped into memory
// and searched for a section when it is first asked for; only a list of its
// section names indexes it all.
inline constexpr std::uintmax_t kWholeParseLimit = 1 << 20;

// Parsed files, kept between reads and parsed again only when the file's size
// or modification time changes. A large database is read for every input code
// of every game, so reading it once per change matters; turning all of its
// sections into tables to read one did not.
class IniFiles {
 public:
  explicit IniFiles(std::uintmax_t wholeParseLimit = kWholeParseLimit) : wholeParseLimit_(wholeParseLimit) {}

  std::string Get(const fs::path& file, std::string_view section, std::string_view key);

  // A section's keys: the trimmed key and the raw value of each key's first
  // line, both viewing the file's bytes, which the cache keeps. A flat list of
  // views, not a table per section: a layout's read-back is ten thousand
  // sections of ten keys, and a copy or a table cost an allocation per key.
  struct Keys {
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    bool sorted = false;  // by key without regard to case (a long section); else in file order
  };
  // The keys of a section's first occurrence, or null when the file or the
  // section is not there, so that a reader of many keys of one section looks
  // it up once. Valid until the next call on this object.
  const Keys* Section(const fs::path& file, std::string_view section);
  // A key's value in such a section, as Get gives it.
  static std::string Value(const Keys* keys, std::string_view key);

  // Names of the sections in file order (first occurrence of each name).
  // Valid until the next call on this object: a layout names ten thousand.
  const std::vector<std::string>& SectionNames(const fs::path& file);

  // Replaces the key in place in the first matching section, appends it to
  // that section, or appends the section at the end; creates a missing file.
  // Lines are written with CR LF. Returns false when the file cannot be written.
  bool Write(const fs::path& file, std::string_view section, std::string_view key, std::string_view value);

  // Drops what is kept of a file that was written whole by other means.
  void Forget(const fs::path& file) {
    cache_.erase(file.native());
    missing_.erase(file.native());
  }

  // Within a fill each file's stamp is looked at once (StampChecks).
  void BeginFill() {
    if (checks_.BeginFill()) missing_.clear();  // looks of another fill; a batch looks for many files once
  }
  void EndFill() { checks_.EndFill(); }

  // Where a section's lines lie in its file: from the line after its heading
  // to the next heading.
  struct Span {
    std::uintmax_t begin = 0;
    std::uintmax_t end = 0;
  };

 private:
  struct Parsed {
    FileStamp stamp;
    std::uint64_t checked = 0;  // StampChecks::Mark when the stamp was last looked at
    // A large file's bytes; null for a small file, parsed whole.
    std::shared_ptr<const class MappedFile> mapping;
    // A small file's bytes, which its sections' keys view.
    std::unique_ptr<const std::string> text;
    bool indexed = false;  // sectionOrder and spans hold every section
    std::vector<std::string> sectionOrder;
    // lower-case section name -> its first occurrence.
    std::unordered_map<std::string, Span> spans;
    // Sections parsed so far (all of them for a small file); a large file's
    // sections asked for and not there are kept as missing.
    std::unordered_map<std::string, Keys> sections;
    std::unordered_map<std::string, bool> missing;
  };
  Parsed* Load(const fs::path& file);
  Parsed* Parse(const fs::path& file, const FileStamp& stamp);

  std::uintmax_t wholeParseLimit_;
  // Kept by the path as text, hashed: every Get looks its file up, and a path
  // compared as a path walks its parts.
  std::unordered_map<std::string, Parsed> cache_;
  // Files found missing, with the Mark of the look.
  std::map<std::string, std::uint64_t, std::less<>> missing_;
  StampChecks checks_;
};

// Shapes a raw value the way the profile reader returns it.
std::string CleanEntryValue(std::string_view raw);

// The text written for a value so that CleanEntryValue gives it back: a value
// in quotes gets one more pair, which the reader takes off again.
std::string EntryValueText(std::string_view value);

}  // namespace cabrivo
