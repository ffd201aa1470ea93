#pragma once
// The emulator's answers kept across runs, so a game shown again starts no
// emulator. An entry belongs to one question (program, working folder,
// arguments) and to the program file as it was when it answered; a changed or
// replaced program finds no answer. An entry that is cut short or altered is
// never believed: its header carries the lengths and a checksum.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cabrivo {

// One question put to an outside program, as the cache tells answers apart.
struct CachedQuestion {
  // The program, its working folder and its arguments; it names the entry.
  std::string question;
  // The program's (and a plug-in's) files as they are now; an entry made
  // with other stamps came from another program and is not used.
  std::string stamps;
};

// Where the cache lives: "cabrivo" below XDG_CACHE_HOME when that is an
// absolute path, else below "<home>/.cache"; empty (no cache) without either.
std::filesystem::path AnswerCacheFolder(std::string_view xdgCacheHome, std::string_view home);

// The file as it is now: its real path, device, inode, size, modification and
// change times. Touching, rewriting or replacing the file changes it. Nothing
// when the file cannot be examined.
std::optional<std::string> QuestionFileStamp(const std::filesystem::path& file);

// An entry's bytes: one header line with the lengths of key and answer and a
// checksum of both, then the key, then the answer.
std::string EncodeAnswerEntry(std::string_view key, std::string_view answer);
// The answer of an entry made for `key`; nothing for an entry of another key,
// or one cut short, lengthened or altered.
std::optional<std::string> DecodeAnswerEntry(std::string_view entry, std::string_view key);

// The largest entry read back. MAME's answer about one machine (its -listxml
// with every device, its clones, its details) is well under a megabyte; an
// entry many times that is damage or planted, and reading it whole would
// cost seconds and memory at every start.
inline constexpr std::uintmax_t kMaxAnswerEntryBytes = 16u << 20;

// The cached answer to the question; nothing when there is none to believe.
// An entry larger than kMaxAnswerEntryBytes is not read: `refused` (when
// given) then says so.
std::optional<std::string> LoadCachedAnswer(const std::filesystem::path& cacheFolder,
                                            const CachedQuestion& question, std::string* refused = nullptr);
// Keeps the answer, replacing the question's earlier entry in one step;
// creates the folder (owner only) when needed. False when it cannot be kept:
// the run then simply goes without the cache.
bool StoreCachedAnswer(const std::filesystem::path& cacheFolder, const CachedQuestion& question,
                       std::string_view answer);

}  // namespace cabrivo
