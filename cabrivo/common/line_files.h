#pragma once
// Text files read line by line and kept between reads, like the parsed ini
// files: the two control maps, std.ini and MAME's cfg files are searched once
// per input code of every control of every player, so each is read once per
// change, not once per search. A reader that prepares every line the same way
// (trimmed, split at tags) asks for its form of the lines, which is made once
// per change as well.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "common/files.h"

namespace cabrivo {

using FileLines = std::vector<std::string>;
// A way of preparing a file's lines; the same function gives the same form.
using LineForm = FileLines (*)(const FileLines& lines);

class LineFiles {
 public:
  // The file's lines (LF or CR LF); nullptr when it is missing or no regular
  // file. Valid until the next call.
  const FileLines* Lines(const std::filesystem::path& file);

  // The file's lines as `form` makes them; nullptr as for Lines. Shared, so a
  // holder keeps its version when the file changes under it.
  std::shared_ptr<const FileLines> Lines(const std::filesystem::path& file, LineForm form);

  // The file's lines made into something else (an index of them) by `make`,
  // one of each type per file; nullptr as for Lines. Made once per change
  // and shared, as a form.
  template <typename T>
  std::shared_ptr<const T> Derived(const std::filesystem::path& file, T (*make)(const FileLines& lines)) {
    Cached* cached = Current(file);
    if (!cached) return nullptr;
    std::shared_ptr<const void>& made = cached->derived[std::type_index(typeid(T))];
    if (!made) made = std::make_shared<const T>(make(cached->lines));
    return std::static_pointer_cast<const T>(made);
  }

  // Drops what is kept of the file; the next call reads it again.
  void Forget(const std::filesystem::path& file) {
    cache_.erase(file.native());
    missing_.erase(file.native());
  }

  // Within a fill each file's stamp is looked at once (StampChecks).
  void BeginFill() {
    if (checks_.BeginFill()) missing_.clear();  // looks of another fill; a batch looks for many files once
  }
  void EndFill() { checks_.EndFill(); }

  // How many times a file was actually read from disk.
  int Reads() const { return reads_; }

 private:
  struct Cached {
    FileStamp stamp;
    std::uint64_t checked = 0;  // StampChecks::Mark when the stamp was last looked at
    FileLines lines;
    std::map<LineForm, std::shared_ptr<const FileLines>> forms;
    std::map<std::type_index, std::shared_ptr<const void>> derived;
  };
  Cached* Current(const std::filesystem::path& file);

  // Kept by the path as text, hashed: a path compared as a path walks its parts.
  std::unordered_map<std::string, Cached> cache_;
  // Files found missing, with the Mark of the look.
  std::map<std::string, std::uint64_t, std::less<>> missing_;
  StampChecks checks_;
  int reads_ = 0;
};

}  // namespace cabrivo
