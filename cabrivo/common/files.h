#pragma once
// File helpers shared by every reader: the program folder, look-up of a file by
// a constructed name without regard to case, line reading and text decoding.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo {

namespace fs = std::filesystem;

// The folder of the running executable; an installation folder is
// self-contained, so every data file is found relative to it.
fs::path ExecutableFolder();

// Resolves `relative` (one or more components separated by '/') below `base`,
// matching every component without regard to case. An exact match wins over a
// case-folded one. When some component does not exist, the path is returned as
// constructed, so callers can still report or create it.
fs::path ResolveNoCase(const fs::path& base, std::string_view relative);

// True for an existing regular file (or a link to one); errors count as absent.
bool IsFile(const fs::path& file);

// True when the name may be used as a single path component or handed to a
// program: not empty, no '/' or '\', not "." or "..", no control characters,
// not beginning with '-'.
bool IsPlainName(std::string_view name);

// Reads a text file as lines, accepting LF and CR LF endings. A final line
// without an ending is kept; nothing is returned when the file cannot be read.
std::optional<std::vector<std::string>> ReadLines(const fs::path& file);

// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const fs::path& file);

// Writes lines, each ended by CR LF. Returns false when the file cannot be written.
bool WriteLinesCrLf(const fs::path& file, const std::vector<std::string>& lines);

// Bytes from a data file as UTF-8 for display: kept when they are valid UTF-8,
// otherwise read as Windows-1252.
std::string DecodeForDisplay(std::string_view bytes);

}  // namespace cabrivo
