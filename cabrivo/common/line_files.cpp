#include "common/line_files.h"

#include "common/files.h"

namespace cabrivo {

LineFiles::Cached* LineFiles::Current(const std::filesystem::path& file) {
  const std::optional<FileStamp> stamp = StampOf(file);
  if (!stamp) {
    cache_.erase(file);
    return nullptr;
  }
  auto cached = cache_.find(file);
  if (cached != cache_.end() && cached->second.stamp == *stamp) return &cached->second;
  ++reads_;
  std::optional<FileLines> lines = ReadLines(file);
  if (!lines) {
    cache_.erase(file);
    return nullptr;
  }
  Cached& entry = cache_[file];
  entry = Cached{*stamp, std::move(*lines), {}};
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
