#include "common/ini_file.h"

#include <algorithm>
#include <optional>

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

// Calls onLine(line, begin, next) for every line of `text`, which starts at
// byte `offset` of its file: the line without its LF or CR LF, where it
// starts and where the next one starts. Unless `atEnd`, an unfinished last
// line is left for the next block. Returns how many bytes were used.
template <class OnLine>
size_t ForEachLine(std::string_view text, std::uintmax_t offset, bool atEnd, OnLine&& onLine) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (!atEnd) break;
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (offset + start == 0 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    const size_t next = std::min(end + 1, text.size());
    onLine(line, offset + start, offset + next);
    start = next;
  }
  return start;
}

// Notes where each section's lines lie; the first section of a name wins.
class SectionIndexer {
 public:
  SectionIndexer(std::vector<std::string>& order, std::unordered_map<std::string, IniFiles::Span>& spans)
      : order_(order), spans_(spans) {}

  void operator()(std::string_view line, std::uintmax_t begin, std::uintmax_t next) {
    // Most lines of a database are entries: refuse them before copying.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '[') return;
    const std::string trimmed = Trim(line);
    if (!IsSectionLine(trimmed)) return;
    Close(begin);
    std::string name = SectionNameOf(trimmed);
    auto [it, inserted] = spans_.try_emplace(ToLower(name), IniFiles::Span{next, next});
    if (!inserted) return;
    order_.push_back(std::move(name));
    open_ = &it->second;
  }

  void Close(std::uintmax_t end) {
    if (open_) open_->end = end;
    open_ = nullptr;
  }

 private:
  std::vector<std::string>& order_;
  std::unordered_map<std::string, IniFiles::Span>& spans_;
  IniFiles::Span* open_ = nullptr;  // the first occurrence being read
};

// A section longer than this is sorted by key so that a look-up does not walk it.
constexpr size_t kKeysWalked = 16;

// `body` views bytes the cache keeps for as long as the keys.
void ParseKeys(std::string_view body, std::uintmax_t offset, IniFiles::Keys& keys) {
  auto& entries = keys.entries;
  entries.reserve(static_cast<size_t>(std::count(body.begin(), body.end(), '\n')) + 1);
  ForEachLine(body, offset, true, [&](std::string_view line, std::uintmax_t, std::uintmax_t) {
    const std::string_view trimmed = TrimmedView(line);
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return;
    entries.emplace_back(TrimmedView(trimmed.substr(0, equals)), trimmed.substr(equals + 1));
  });
  if (entries.size() <= kKeysWalked) return;
  // The first line of a key wins: a stable sort keeps it ahead of the others.
  auto byKey = [](const auto& a, const auto& b) { return LessNoCase(a.first, b.first); };
  std::stable_sort(entries.begin(), entries.end(), byKey);
  const auto repeated = std::unique(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return EqualsNoCase(a.first, b.first);
  });
  entries.erase(repeated, entries.end());
  keys.sorted = true;
}

// Where a section line's name starts: the line holds only spaces and tabs
// before its '[' (and a byte-order mark at the file's start).
bool StartsSectionLine(std::string_view text, size_t lineBegin, size_t bracket) {
  size_t from = lineBegin;
  if (from == 0 && text.starts_with(kByteOrderMark)) from = kByteOrderMark.size();
  return bracket >= from &&
         text.substr(from, bracket - from).find_first_not_of(" \t") == std::string_view::npos;
}

// The first section named `name` (lower case) in a large file's bytes, from
// the line after its heading to the next heading; found by the headings'
// brackets alone, so the file is never split into lines nor indexed.
std::optional<IniFiles::Span> FindSection(std::string_view text, std::string_view name) {
  std::optional<IniFiles::Span> found;
  for (size_t bracket = text.find('['); bracket != std::string_view::npos;
       bracket = text.find('[', bracket)) {
    const size_t newline = text.rfind('\n', bracket);
    const size_t begin = newline == std::string_view::npos ? 0 : newline + 1;
    size_t end = text.find('\n', bracket);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (StartsSectionLine(text, begin, bracket)) {
      const std::string trimmed = Trim(text.substr(bracket, end - bracket));
      if (IsSectionLine(trimmed)) {
        if (found) {
          found->end = begin;
          return found;
        }
        if (ToLower(SectionNameOf(trimmed)) == name) found = IniFiles::Span{next, next};
      }
    }
    bracket = next;
  }
  if (found) found->end = text.size();
  return found;
}

}  // namespace

std::string CleanEntryValue(std::string_view raw) {
  std::string_view value = TrimmedView(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (value.size() > kMaxEntryLength) value = value.substr(0, kMaxEntryLength);
  return std::string(TrimmedView(value));
}

std::string EntryValueText(std::string_view value) {
  const bool quoted =
      value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  return quoted ? "\"" + std::string(value) + "\"" : std::string(value);
}

IniFiles::Parsed* IniFiles::Load(const fs::path& file) {
  auto cached = cache_.find(file.native());
  if (cached != cache_.end() && checks_.Holds(cached->second.checked)) return &cached->second;
  if (auto gone = missing_.find(file.native()); gone != missing_.end() && checks_.Holds(gone->second))
    return nullptr;
  const std::optional<FileStamp> stamp = StampOf(file);
  if (stamp && cached != cache_.end() && cached->second.stamp == *stamp) {
    cached->second.checked = checks_.Mark();
    return &cached->second;
  }
  cache_.erase(file.native());
  Parsed* parsed = stamp ? Parse(file, *stamp) : nullptr;
  if (parsed) {
    missing_.erase(file.native());
  } else {
    missing_[file.native()] = checks_.Mark();
  }
  return parsed;
}

IniFiles::Parsed* IniFiles::Parse(const fs::path& file, const FileStamp& stamp) {
  const std::uintmax_t size = stamp.size;
  Parsed parsed;
  parsed.stamp = stamp;
  parsed.checked = checks_.Mark();
  SectionIndexer indexer(parsed.sectionOrder, parsed.spans);
  if (size > wholeParseLimit_) {
    if (!IsFile(file)) return nullptr;
    parsed.mapping = std::make_shared<const MappedFile>(file);
    if (parsed.mapping->bytes().size() != size) return nullptr;
  } else {
    parsed.indexed = true;
    std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes) return nullptr;
    parsed.text = std::make_unique<const std::string>(std::move(*bytes));
    const std::string_view text = *parsed.text;
    ForEachLine(text, 0, true, indexer);
    indexer.Close(text.size());
    for (const auto& [name, span] : parsed.spans) {
      const std::string_view body = text.substr(span.begin, span.end - span.begin);
      ParseKeys(body, span.begin, parsed.sections[name]);
    }
  }
  return &(cache_[file.native()] = std::move(parsed));
}

const IniFiles::Keys* IniFiles::Section(const fs::path& file, std::string_view section) {
  Parsed* parsed = Load(file);
  if (!parsed) return nullptr;
  const std::string name = ToLower(Trim(section));
  if (auto found = parsed->sections.find(name); found != parsed->sections.end()) return &found->second;
  if (!parsed->mapping || parsed->missing.contains(name)) return nullptr;
  // One search for a run's game costs less than an index of every heading; a
  // file asked for many sections (a layout of thousands of labels) is indexed
  // once instead of being searched from its start for each.
  constexpr std::size_t kSearchesBeforeIndex = 64;
  if (!parsed->indexed && parsed->sections.size() + parsed->missing.size() >= kSearchesBeforeIndex) {
    SectionNames(file);  // indexes every heading
    return Section(file, section);
  }
  const std::string_view bytes = parsed->mapping->bytes();
  std::optional<Span> span;
  if (!parsed->indexed) {
    span = FindSection(bytes, name);
  } else if (auto indexed = parsed->spans.find(name); indexed != parsed->spans.end()) {
    span = indexed->second;
  }
  if (!span) {
    parsed->missing.emplace(name, true);
    return nullptr;
  }
  Keys& keys = parsed->sections[name];
  ParseKeys(bytes.substr(span->begin, span->end - span->begin), span->begin, keys);
  return &keys;
}

std::string IniFiles::Get(const fs::path& file, std::string_view section, std::string_view key) {
  return Value(Section(file, section), key);
}

std::string IniFiles::Value(const Keys* keys, std::string_view key) {
  if (!keys) return "";
  const std::string_view wanted = TrimmedView(key);
  const auto& entries = keys->entries;
  const auto found = keys->sorted ? std::lower_bound(entries.begin(), entries.end(), wanted,
                                                     [](const auto& entry, std::string_view name) {
                                                       return LessNoCase(entry.first, name);
                                                     })
                                  : std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
                                      return EqualsNoCase(entry.first, wanted);
                                    });
  return found == entries.end() || !EqualsNoCase(found->first, wanted) ? "" : CleanEntryValue(found->second);
}

const std::vector<std::string>& IniFiles::SectionNames(const fs::path& file) {
  static const std::vector<std::string> kNone;
  Parsed* parsed = Load(file);
  if (!parsed) return kNone;
  if (!parsed->indexed && parsed->mapping) {
    SectionIndexer indexer(parsed->sectionOrder, parsed->spans);
    ForEachLine(parsed->mapping->bytes(), 0, true, indexer);
    indexer.Close(parsed->mapping->bytes().size());
    parsed->indexed = true;
  }
  return parsed->sectionOrder;
}

bool IniFiles::Write(const fs::path& file, std::string_view section, std::string_view key,
                     std::string_view value) {
  std::vector<std::string> lines = ReadLines(file).value_or(std::vector<std::string>{});
  // The first section lies behind the mark as the reader sees it; the mark stays.
  const bool byteOrderMark = DropByteOrderMark(lines);
  const std::string wantedSection = ToLower(Trim(section));
  const std::string wantedKey = ToLower(Trim(key));
  const std::string entry = std::string(key) + "=" + EntryValueText(value);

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
  Forget(file);
  return WriteLinesCrLf(file, lines);
}

}  // namespace cabrivo
