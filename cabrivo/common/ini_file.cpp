#include "common/ini_file.h"

#include "common/files.h"
#include "common/text.h"

namespace cabrivo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strips a UTF-8 byte-order mark that editors sometimes put before the first
// line; true when there was one.
bool DropByteOrderMark(std::vector<std::string>& lines) {
  if (lines.empty() || !StartsWith(lines.front(), kByteOrderMark)) return false;
  lines.front().erase(0, kByteOrderMark.size());
  return true;
}

bool IsSectionLine(const std::string& trimmed) {
  return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.find(']') != std::string::npos;
}

std::string SectionNameOf(const std::string& trimmed) {
  return Trim(trimmed.substr(1, trimmed.find(']') - 1));
}

}  // namespace

std::string CleanEntryValue(std::string_view raw) {
  std::string value = Trim(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (value.size() > kMaxEntryLength) value.resize(kMaxEntryLength);
  return Trim(value);
}

const IniFiles::Parsed* IniFiles::Load(const fs::path& file) {
  std::error_code error;
  auto size = fs::file_size(file, error);
  if (error) {
    cache_.erase(file);
    return nullptr;
  }
  auto modified = fs::last_write_time(file, error);
  auto cached = cache_.find(file);
  if (cached != cache_.end() && cached->second.size == size && cached->second.modified == modified) {
    return &cached->second;
  }
  auto lines = ReadLines(file);
  if (!lines) return nullptr;
  DropByteOrderMark(*lines);

  Parsed parsed;
  parsed.size = size;
  parsed.modified = modified;
  std::unordered_map<std::string, std::string>* current = nullptr;
  bool currentIsDuplicate = false;
  for (const std::string& line : *lines) {
    std::string trimmed = Trim(line);
    if (IsSectionLine(trimmed)) {
      std::string name = SectionNameOf(trimmed);
      std::string lower = ToLower(name);
      auto [it, inserted] = parsed.sections.try_emplace(lower);
      currentIsDuplicate = !inserted;
      if (inserted) parsed.sectionOrder.push_back(name);
      current = &it->second;
      continue;
    }
    size_t equals = trimmed.find('=');
    if (!current || currentIsDuplicate || equals == std::string::npos) continue;
    current->try_emplace(ToLower(Trim(trimmed.substr(0, equals))), trimmed.substr(equals + 1));
  }
  Parsed& stored = cache_[file] = std::move(parsed);
  return &stored;
}

std::string IniFiles::Get(const fs::path& file, std::string_view section, std::string_view key) {
  const Parsed* parsed = Load(file);
  if (!parsed) return "";
  auto sectionIt = parsed->sections.find(ToLower(Trim(section)));
  if (sectionIt == parsed->sections.end()) return "";
  auto keyIt = sectionIt->second.find(ToLower(Trim(key)));
  if (keyIt == sectionIt->second.end()) return "";
  return CleanEntryValue(keyIt->second);
}

std::vector<std::string> IniFiles::SectionNames(const fs::path& file) {
  const Parsed* parsed = Load(file);
  return parsed ? parsed->sectionOrder : std::vector<std::string>{};
}

bool IniFiles::Write(const fs::path& file, std::string_view section, std::string_view key,
                     std::string_view value) {
  std::vector<std::string> lines = ReadLines(file).value_or(std::vector<std::string>{});
  // The first section lies behind the mark as the reader sees it; the mark stays.
  const bool byteOrderMark = DropByteOrderMark(lines);
  const std::string wantedSection = ToLower(Trim(section));
  const std::string wantedKey = ToLower(Trim(key));
  const std::string entry = std::string(key) + "=" + std::string(value);

  bool inSection = false;
  bool sectionFound = false;
  size_t lastLineOfSection = 0;
  bool done = false;
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    std::string trimmed = Trim(lines[i]);
    if (IsSectionLine(trimmed)) {
      if (inSection) break;  // end of the first matching section
      inSection = ToLower(SectionNameOf(trimmed)) == wantedSection;
      if (inSection) {
        sectionFound = true;
        lastLineOfSection = i;
      }
      continue;
    }
    if (!inSection) continue;
    size_t equals = trimmed.find('=');
    if (equals != std::string::npos && ToLower(Trim(trimmed.substr(0, equals))) == wantedKey) {
      lines[i] = entry;
      done = true;
    } else if (!trimmed.empty()) {
      lastLineOfSection = i;
    }
  }
  if (!done) {
    if (sectionFound) {
      lines.insert(lines.begin() + static_cast<long>(lastLineOfSection) + 1, entry);
    } else {
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(entry);
    }
  }
  if (byteOrderMark) lines.front().insert(0, kByteOrderMark);
  cache_.erase(file);
  return WriteLinesCrLf(file, lines);
}

}  // namespace cabrivo
