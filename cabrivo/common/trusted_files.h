#pragma once
// Files that make Cabrivo act (a command line in clo.txt, a library it loads)
// are used only when no other user could have written them, and lines from
// outside are read within a limit, so a huge line never fills memory first.
#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>

namespace cabrivo {

// Why the file may not give commands: empty when it is a regular file (not a
// link) of this user's own that nobody else may write, in a folder nobody
// else may write either; otherwise the reason, for a line on standard error.
std::string WhyNotOwnFile(const std::filesystem::path& file);

// Why code in the file may not be loaded: empty when the file (links
// followed) and the folders it is reached through belong to this user or to
// root and nobody else may write them; otherwise the reason.
std::string WhyNotTrustedCode(const std::filesystem::path& file);

// One line of a stream, LF or CR LF ended, read a character at a time up to
// `limit`: a longer line is passed over to its end and reported as such,
// never kept whole.
struct BoundedLine {
  enum Kind { kLine, kTooLong, kEnd } kind = kEnd;
  std::string text;
};
BoundedLine ReadBoundedLine(std::istream& in, std::size_t limit);

}  // namespace cabrivo
