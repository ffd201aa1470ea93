#include "gamedata/library_answers.h"

#include <array>
#include <utility>

#include "common/text.h"

namespace cabrivo {

namespace {

// The listings whose lines each name one machine first. "-ll" is "-listfull".
constexpr std::array<std::string_view, 4> kLibraryListings = {"-ls", "-listclones", "-ll", "-listxml"};

// "-ls" has no header; the others start with "Name: ...".
bool IsHeader(std::string_view line) { return line.starts_with("Name:"); }

// The names a listing line answers for: its first word, and for "-listclones"
// the parent in its second word as well.
std::vector<std::string> NamesOfLine(std::string_view line, std::string_view option) {
  std::vector<std::string> names;
  for (std::string& word : SplitBlanks(Trim(line))) {
    if (word.empty()) continue;
    names.push_back(ToLower(word));
    if (names.size() == (option == "-listclones" ? 2U : 1U)) break;
  }
  return names;
}

// Calls `each(line with its end of line)` for every line of the listing.
template <typename Each>
void ForEachLine(std::string_view listing, Each each) {
  while (!listing.empty()) {
    const size_t end = listing.find('\n');
    const size_t length = end == std::string_view::npos ? listing.size() : end + 1;
    each(listing.substr(0, length));
    listing.remove_prefix(length);
  }
}

std::string_view WithoutEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<std::string> LibraryListingOption(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) return std::nullopt;
  for (std::string_view option : kLibraryListings) {
    if (arguments[1] == option) return std::string(option);
  }
  return std::nullopt;
}

namespace {

// MAME writes each machine as "\t<machine name=\"...\" ...>" up to "\t</machine>".
void IndexXml(MachineIndex& index) {
  constexpr std::string_view kStart = "<machine name=\"";
  constexpr std::string_view kEnd = "</machine>";
  const std::string_view text = index.text;
  for (size_t start = text.find(kStart); start != std::string_view::npos; start = text.find(kStart, start)) {
    const size_t nameEnd = text.find('"', start + kStart.size());
    const size_t end = text.find(kEnd, start);
    if (nameEnd == std::string_view::npos || end == std::string_view::npos) break;
    const std::string name = ToLower(text.substr(start + kStart.size(), nameEnd - start - kStart.size()));
    index.partsByName[name].emplace_back(start, end + kEnd.size() - start);
    start = end;
  }
  index.header = "<?xml version=\"1.0\"?>\n<mame>\n\t";
  index.footer = "\n</mame>\n";
}

void IndexLines(MachineIndex& index, std::string_view option) {
  bool first = true;
  size_t offset = 0;
  ForEachLine(index.text, [&](std::string_view line) {
    const size_t at = std::exchange(offset, offset + line.size());
    if (std::exchange(first, false) && IsHeader(line)) {
      index.header = line;
      return;
    }
    for (const std::string& named : NamesOfLine(WithoutEnd(line), option)) {
      index.partsByName[named].emplace_back(at, line.size());
    }
  });
}

}  // namespace

MachineIndex IndexListing(std::string listing, std::string_view option) {
  MachineIndex index;
  index.available = true;
  index.text = std::move(listing);
  if (option == "-listxml") {
    IndexXml(index);
  } else {
    IndexLines(index, option);
  }
  return index;
}

std::string MachineAnswer(const MachineIndex& index, std::string_view name) {
  const auto found = index.partsByName.find(ToLower(name));
  if (found == index.partsByName.end()) return "";
  std::string answer = index.header;
  for (const auto& [offset, length] : found->second) answer.append(index.text, offset, length);
  return answer + index.footer;
}

std::optional<std::string> LibraryAnswers::AnswerFor(const std::string& key, std::string_view option,
                                                     std::string_view name, const AskWhole& ask) {
  const std::shared_ptr<const MachineIndex> listing = ListingFor(key, option, ask);
  if (!listing->available) return std::nullopt;
  return MachineAnswer(*listing, name);
}

bool LibraryAnswers::WholeListingWanted(const std::string& key, int askedAlone) {
  std::lock_guard lock(mutex_);
  return listings_.contains(key) || ++gamesNeeding_[key] > askedAlone;
}

std::shared_ptr<const MachineIndex> LibraryAnswers::ListingFor(const std::string& key,
                                                               std::string_view option,
                                                               const AskWhole& ask) {
  // Held while the emulator answers: the other workers wait for this one
  // start rather than each starting the emulator for their own game.
  std::lock_guard lock(mutex_);
  if (auto known = listings_.find(key); known != listings_.end()) return known->second;
  std::optional<std::string> whole = ask();
  auto listing =
      std::make_shared<const MachineIndex>(whole ? IndexListing(std::move(*whole), option) : MachineIndex{});
  listings_.emplace(key, listing);
  return listing;
}

}  // namespace cabrivo
