/*
 * Stores and reloads answers as one file per question in an "answers" folder. The question text
 * alone picks the file name, while question and stamps together form the key kept inside it, so a
 * changed stamp finds the file but fails the key comparison. Storing and loading both go through
 * the same folder check before they touch an entry, and encoding and decoding must agree byte for
 * byte on the header. Every failure ends as an empty result or false, so a caller can just ask
 * again.
 */
#include "gamedata/answer_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "common/files.h"

namespace cabrivo {

namespace {

// The closing blank belongs to the prefix, so the key length starts right after it. Decoding
// compares the whole prefix, so changing any of it makes entries already on disk unreadable.
constexpr std::string_view kEntryMagic = "Cabrivo answer 1 ";

// FNV-1a: enough to tell a damaged entry from a whole one and to spread names.
std::uint64_t Checksum(std::string_view first, std::string_view second = {}) {
  std::uint64_t hash = 14695981039346656037ULL;
  // Both parts run through one hash with no mark between them: "ab" with "c" gives the same value
  // as "a" with "bc". The lengths in the header fix the boundary.
  for (std::string_view part : {first, second}) {
    for (unsigned char c : part) {
      hash ^= c;
      hash *= 1099511628211ULL;
    }
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The entries are the user's own: a folder that others may write (or that
// another user owns) could hand us answers no emulator gave.
bool IsOwnPrivateFolder(const fs::path& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  return status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

fs::path EntriesFolder(const fs::path& cacheFolder) { return cacheFolder / "answers"; }

bool IsUsable(const fs::path& cacheFolder) {
  // Both levels must pass, since whoever can write to the outer folder could swap the inner one.
  return !cacheFolder.empty() && IsOwnPrivateFolder(cacheFolder) &&
         IsOwnPrivateFolder(EntriesFolder(cacheFolder));
}

// One entry per question: a changed program replaces the entry rather than
// adding another beside it.
fs::path EntryFile(const fs::path& cacheFolder, const CachedQuestion& question) {
  // Two questions with equal hashes would share a file; the full key inside tells them apart, and
  // the later one stored wins.
  return EntriesFolder(cacheFolder) / Hex(Checksum(question.question));
}

std::string KeyOf(const CachedQuestion& question) { return question.question + '\0' + question.stamps; }

// Reads one number of the header and the blank after it.
bool ReadNumber(std::string_view& text, std::uint64_t& value) {
  // An unsigned from_chars accepts no sign or leading blank and reports overflow, so such headers
  // are refused. From "5 12 ..." it yields 5 and leaves "12 ...".
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return true;
}

}  // namespace

fs::path AnswerCacheFolder(std::string_view xdgCacheHome, std::string_view home) {
  // A relative XDG_CACHE_HOME is to be ignored, as the XDG base directories say.
  if (!xdgCacheHome.empty() && xdgCacheHome.front() == '/') return fs::path(xdgCacheHome) / "cabrivo";
  if (!home.empty()) return fs::path(home) / ".cache" / "cabrivo";
  return {};
}

std::optional<std::string> QuestionFileStamp(const fs::path& file) {
  std::error_code error;
  // Links are resolved first, so pointing a link at another program changes the stamp.
  const fs::path real = fs::canonical(file, error);
  if (error || !IsFile(real)) return std::nullopt;
  const std::optional<FileStamp> stamp = StampOf(real);
  if (!stamp) return std::nullopt;
  return real.string() + '\0' + StampText(*stamp);
}

std::string EncodeAnswerEntry(std::string_view key, std::string_view answer) {
  std::string entry(kEntryMagic);
  entry += std::to_string(key.size()) + ' ' + std::to_string(answer.size()) + ' ' +
           Hex(Checksum(key, answer)) + '\n';
  entry.append(key);
  entry.append(answer);
  return entry;
}

std::optional<std::string> DecodeAnswerEntry(std::string_view entry, std::string_view key) {
  if (entry.substr(0, kEntryMagic.size()) != kEntryMagic) return std::nullopt;
  // Key and answer may hold line breaks themselves: only the first one ends the header, and
  // lengths divide the rest.
  const size_t headerEnd = entry.find('\n');
  if (headerEnd == std::string_view::npos) return std::nullopt;
  std::string_view header = entry.substr(kEntryMagic.size(), headerEnd - kEntryMagic.size());
  std::uint64_t keyLength = 0;
  std::uint64_t answerLength = 0;
  if (!ReadNumber(header, keyLength) || !ReadNumber(header, answerLength)) return std::nullopt;
  const std::string_view body = entry.substr(headerEnd + 1);
  // The first test keeps the subtraction from wrapping below zero. With a 17-byte body and a key
  // of 5, only an answer length of 12 passes.
  if (keyLength > body.size() || answerLength != body.size() - keyLength) return std::nullopt;
  const std::string_view storedKey = body.substr(0, keyLength);
  const std::string_view answer = body.substr(keyLength);
  // The checksum exactly as written: another spelling of it is damage too.
  if (header != Hex(Checksum(storedKey, answer)) || storedKey != key) return std::nullopt;
  return std::string(answer);
}

std::optional<std::string> LoadCachedAnswer(const fs::path& cacheFolder, const CachedQuestion& question,
                                            std::string* refused) {
  if (!IsUsable(cacheFolder)) return std::nullopt;
  const fs::path file = EntryFile(cacheFolder, question);
  std::error_code error;
  // A missing entry sets the error, skips this branch and leaves `refused` untouched.
  if (const std::uintmax_t size = fs::file_size(file, error); !error && size > kMaxAnswerEntryBytes) {
    if (refused) {
      *refused = "the cached answer " + file.string() + " is larger than " +
                 std::to_string(kMaxAnswerEntryBytes >> 20) +
                 " MB; it is not read and the emulator is asked again";
    }
    return std::nullopt;
  }
  std::optional<std::string> entry = ReadFileBytes(file);
  return entry ? DecodeAnswerEntry(*entry, KeyOf(question)) : std::nullopt;
}

bool StoreCachedAnswer(const fs::path& cacheFolder, const CachedQuestion& question,
                       std::string_view answer) {
  if (cacheFolder.empty() || !CreatePrivateFolders(EntriesFolder(cacheFolder))) return false;
  // Checked after creation because both folders must exist by then, and one that was already there
  // may have another owner or wider permissions.
  if (!IsUsable(cacheFolder)) return false;
  return ReplaceFileContents(EntryFile(cacheFolder, question), EncodeAnswerEntry(KeyOf(question), answer),
                             fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace cabrivo
