/*
 * Keeps text files split into lines between reads and reads one again only when its stamp changes.
 * Both Lines overloads go through Current, which tries the kept lines, then the noted misses, then
 * a fresh stamp and last the disk.
 */
#include "common/line_files.h"

#include "common/files.h"

namespace cabrivo {

LineFiles::Cached* LineFiles::Current(const std::filesystem::path& file) {
  auto cached = cache_.find(file.native());
  if (cached != cache_.end() && checks_.Holds(cached->second.checked)) return &cached->second;
  if (auto gone = missing_.find(file.native()); gone != missing_.end() && checks_.Holds(gone->second))
    return nullptr;
  const std::optional<FileStamp> stamp = StampOf(file);
  std::optional<FileLines> lines;
  if (stamp && cached != cache_.end() && cached->second.stamp == *stamp) {
    cached->second.checked = checks_.Mark();
    return &cached->second;
  }
  if (stamp) {
    ++reads_;
    lines = ReadLines(file);
  }
  if (!lines) {
    cache_.erase(file.native());
    missing_[file.native()] = checks_.Mark();
    return nullptr;
  }
  missing_.erase(file.native());
  Cached& entry = cache_[file.native()];
  // Assigning a whole new entry empties forms and derived as well, so the cache keeps nothing made
  // from the old lines; a holder of a shared form still has its own.
  entry = Cached{*stamp, checks_.Mark(), std::move(*lines), {}, {}};
  return &entry;
}

const FileLines* LineFiles::Lines(const std::filesystem::path& file) {
  Cached* cached = Current(file);
  return cached ? &cached->lines : nullptr;
}

std::shared_ptr<const FileLines> LineFiles::Lines(const std::filesystem::path& file, LineForm form) {
  Cached* cached = Current(file);
  if (!cached) return nullptr;
  std::shared_ptr<const FileLines>& made = cached->forms[form];
  if (!made) made = std::make_shared<const FileLines>(form(cached->lines));
  return made;
}

}  // namespace cabrivo
