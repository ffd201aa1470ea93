#pragma once
// The emulator's listings of every machine at once. MAME answers "-ls",
// "-listclones" and "-ll" for all its machines in one start about as fast as
// for one, so a batch of many games asks each listing once and takes every
// game's answer from it, instead of starting the emulator three times a game.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cabrivo {

// The listing option of a question about one machine ("pacman -ls") that a
// whole-library listing answers too; nothing for any other question.
// "-listxml" of every machine is a quarter of a gigabyte: it is held by a
// batch while it runs, never kept whole in the answer cache.
std::optional<std::string> LibraryListingOption(const std::vector<std::string>& arguments);

// A whole-library listing and where in it the lines (for "-listxml": the
// <machine> element) of each machine are.
struct MachineIndex {
  bool available = false;  // false: the listing could not be had
  std::string text;        // the whole listing
  std::string header;      // put before a machine's lines
  std::string footer;      // and after them
  // Lower-cased name: offset and length of each of its parts of `text`.
  std::unordered_map<std::string, std::vector<std::pair<size_t, size_t>>> partsByName;
};
MachineIndex IndexListing(std::string listing, std::string_view option);

// One machine's part of a whole-library listing, as the emulator asked about
// that machine alone would answer: the listing's header line (when it has
// one) and the lines that name the machine first ("-listclones": first or
// second, so a parent's answer shows its clones); for "-listxml" the
// machine's element inside <mame>. Empty when no line names it.
std::string MachineAnswer(const MachineIndex& index, std::string_view name);

// The whole-library listings of one batch, shared by its workers: each listing
// is asked once (the first worker to need it asks, the others wait for it) and
// indexed by machine name.
class LibraryAnswers {
 public:
  using AskWhole = std::function<std::optional<std::string>()>;
  // The machine's answer from the listing named by `key` (the question without
  // the machine, and the program's stamps), asking for the listing with `ask`
  // on first use. Nothing when the listing could not be had.
  std::optional<std::string> AnswerFor(const std::string& key, std::string_view option,
                                       std::string_view name, const AskWhole& ask);
  // Whether the listing named by `key` is worth asking for whole: once it is
  // held, or once more than `askedAlone` games have needed it. A listing far
  // larger than one machine's answer (the XML of everything: a minute and a
  // quarter of a gigabyte) pays only in a batch of many games that need it;
  // a few are asked about one by one. Counts this call as one such game.
  bool WholeListingWanted(const std::string& key, int askedAlone);

 private:
  std::shared_ptr<const MachineIndex> ListingFor(const std::string& key, std::string_view option,
                                                 const AskWhole& ask);

  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const MachineIndex>> listings_;
  std::map<std::string, int> gamesNeeding_;
};

}  // namespace cabrivo
