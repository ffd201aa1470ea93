#include "common/line_files.h"

#include "common/files.h"

namespace cabrivo {

const std::vector<std::string>* LineFiles::Lines(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  const auto modified =
      error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(file, error);
  if (error) {
    cache_.erase(file);
    return nullptr;
  }
  auto cached = cache_.find(file);
  if (cached != cache_.end() && cached->second.size == size && cached->second.modified == modified) {
    return &cached->second.lines;
  }
  ++reads_;
  std::optional<std::vector<std::string>> lines = ReadLines(file);
  if (!lines) {
    cache_.erase(file);
    return nullptr;
  }
  Cached& entry = cache_[file];
  entry = Cached{size, modified, std::move(*lines)};
  return &entry.lines;
}

}  // namespace cabrivo
