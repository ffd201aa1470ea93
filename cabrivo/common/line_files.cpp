#include "common/line_files.h"

#include "common/files.h"

namespace cabrivo {

const std::vector<std::string>* LineFiles::Lines(const std::filesystem::path& file) {
  const std::optional<FileStamp> stamp = StampOf(file);
  if (!stamp) {
    cache_.erase(file);
    return nullptr;
  }
  auto cached = cache_.find(file);
  if (cached != cache_.end() && cached->second.stamp == *stamp) return &cached->second.lines;
  ++reads_;
  std::optional<std::vector<std::string>> lines = ReadLines(file);
  if (!lines) {
    cache_.erase(file);
    return nullptr;
  }
  Cached& entry = cache_[file];
  entry = Cached{*stamp, std::move(*lines)};
  return &entry.lines;
}

}  // namespace cabrivo
