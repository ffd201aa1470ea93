#pragma once
// The one reader and writer of ini-style files (controls.ini, colors.ini, .lof,
// lights.ini, .clf). It keeps the semantics of the Windows profile routines the
// files were written for: names compared without regard to case, the first
// matching section and key win, values trimmed and unquoted, at most 2499
// characters, anything missing reads as empty.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cabrivo {

namespace fs = std::filesystem;

// Longest value a read returns; the Windows buffer held 2500 characters with
// the closing zero.
inline constexpr size_t kMaxEntryLength = 2499;

// Parsed files, kept between reads and parsed again only when the file's size
// or modification time changes. A large database is read for every input code
// of every game, so reading it once per change matters.
class IniFiles {
 public:
  std::string Get(const fs::path& file, std::string_view section, std::string_view key);

  // Names of the sections in file order (first occurrence of each name).
  std::vector<std::string> SectionNames(const fs::path& file);

  // Replaces the key in place in the first matching section, appends it to
  // that section, or appends the section at the end; creates a missing file.
  // Lines are written with CR LF. Returns false when the file cannot be written.
  bool Write(const fs::path& file, std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Parsed {
    std::uintmax_t size = 0;
    fs::file_time_type modified;
    std::vector<std::string> sectionOrder;
    // lower-case section name -> (lower-case key -> raw value), first wins.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
  };
  const Parsed* Load(const fs::path& file);

  std::map<fs::path, Parsed> cache_;
};

// Shapes a raw value the way the profile reader returns it.
std::string CleanEntryValue(std::string_view raw);

}  // namespace cabrivo
