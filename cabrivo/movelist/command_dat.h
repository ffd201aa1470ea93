#pragma once
// command.dat: finding a game's entry, turning it into display lines, and the
// picture files of its joystick, button and section-header symbols.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo {

struct Context;

// The lines of the entry after "$INFO=<rom>" (or, when the rom has none,
// "$INFO=<parent>"), names compared without regard to case: every block
// "$cmd" ... "$end" that follows directly, and the line after the last
// "$end". Nothing when neither name has an entry.
std::optional<std::vector<std::string>> FindEntry(const std::vector<std::string>& lines,
                                                  std::string_view rom, std::string_view parent);

// One line of move text with every symbol ("_x", "^x", "_^", "^_") wrapped in
// double quotes, so a page can be split at the quotes.
std::string ConvertLine(std::string_view line);

// The display lines of an entry: every line converted, a section header
// "[title]" followed by two empty lines and its title, and line 0 replaced by
// the game's description without "dummy"/"Dummy".
std::vector<std::string> ConvertEntry(const std::vector<std::string>& listIn, std::string_view description);

// Reads "data files/command.dat" (UTF-8 when valid, otherwise Windows-1252)
// and returns the game's display lines; nothing when the game has no entry.
std::optional<std::vector<std::string>> ReadMoveListLines(Context& ctx);

// The picture file name of a symbol: characters file names cannot hold are
// spelt out, and a symbol with an upper-case letter gets a name of its own,
// since file names do not tell upper from lower case.
std::string CleanLabel(std::string_view name);

// The picture of a symbol, or of a section header "[title]" when `DontClean`:
// "commanddat/images/<rom|parent|driver|Default>/<name>.gif", the first that
// exists, found without regard to case. Empty when there is none.
std::filesystem::path GetPicture(const Context& ctx, std::string_view theName, bool DontClean);

}  // namespace cabrivo
