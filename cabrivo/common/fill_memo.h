#pragma once
// What a fill works out for every input code of every player and that cannot
// differ between two of them: where a system's <input> starts in a cfg or
// controller file, what the main ini sets, which std.ini is read. Each is kept
// under every setting its look-up reads (a game's ini may move the cfg folder
// within the fill), dropped at the fill's end, and never kept outside a fill,
// where every look-up looks again (as FolderNames).
#include <array>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/line_files.h"

namespace cabrivo {

// A system's place in a cfg or controller file, as a look-up found it.
struct FilePlace {
  std::optional<std::filesystem::path> file;  // the file looked for, if any
  bool found = false;                         // it is a file (cfg) or was read (controller)
  std::shared_ptr<const FileLines> lines;     // its cleaned lines when read
  bool systemFound = false;                   // the system's own section is there
  std::optional<size_t> afterInput;           // the line after the system's "<input>"
};

// One step of reading the main ini files: a file looked for, and what it set.
struct IniStep {
  std::filesystem::path file;
  bool found = false;
  bool defaultsFirst = false;                 // today's MAME's defaults are set before this file is read
  std::shared_ptr<const FileLines> settings;  // the file's keys and values to apply; none: looked at only
  bool withCtrlrPath = false;
};

// What reading the main ini files does, in order.
struct MainIniRead {
  bool hasFolder = false;      // MamePath is set
  std::string folder;          // MamePath as a folder
  bool folderMissing = false;  // it names no folder
  std::vector<IniStep> steps;
  std::optional<std::string> mainIniFile;  // none: no main ini anywhere
  bool onMamesPath = false;
};

class FillMemos {
 public:
  void BeginFill() { checks_.BeginFill(); }
  void EndFill() {
    if (checks_.EndFill()) {
      places_.clear();
      mainIni_.clear();
      stdIni_.clear();
    }
  }

  // The place kept under the key made of `key`'s parts, else what make()
  // gives, kept when a fill runs; `fresh` holds it outside one.
  template <typename Make>
  const FilePlace& Place(std::initializer_list<std::string_view> key, FilePlace& fresh, Make&& make) {
    return Remembered(places_, key, fresh, make);
  }
  template <typename Make>
  const MainIniRead& MainIni(std::initializer_list<std::string_view> key, MainIniRead& fresh, Make&& make) {
    return Remembered(mainIni_, key, fresh, make);
  }
  template <typename Make>
  const std::filesystem::path& StdIni(std::initializer_list<std::string_view> key,
                                      std::filesystem::path& fresh, Make&& make) {
    return Remembered(stdIni_, key, fresh, make);
  }

 private:
  template <typename Value>
  using Kept = std::map<std::string, Value, std::less<>>;

  template <typename Value, typename Make>
  const Value& Remembered(Kept<Value>& kept, std::initializer_list<std::string_view> key, Value& fresh,
                          Make& make) {
    if (!checks_.Holds(checks_.Mark())) return fresh = make();
    key_.clear();
    for (std::string_view part : key) {
      // Each part after its length: a setting read from a file may hold any byte.
      std::array<char, 24> length{};
      const char* end = std::to_chars(length.data(), length.data() + length.size(), part.size()).ptr;
      (key_.append(length.data(), static_cast<size_t>(end - length.data())) += ':') += part;
    }
    if (auto found = kept.find(key_); found != kept.end()) return found->second;
    Value made = make();  // make() looks nothing up here, so key_ stays this key
    return kept.emplace(key_, std::move(made)).first->second;
  }

  StampChecks checks_;
  std::string key_;  // built here so a look-up that finds allocates nothing
  Kept<FilePlace> places_;
  Kept<MainIniRead> mainIni_;
  Kept<std::filesystem::path> stdIni_;
};

}  // namespace cabrivo
