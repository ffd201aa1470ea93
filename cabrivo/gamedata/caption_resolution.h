#pragma once
// From one game-side input code (P#_BUTTON1) to its caption, its lamp colour
// and the physical input codes of the user's setup.
#include <filesystem>
#include <optional>
#include <string>

namespace cabrivo {

struct Context;

// Resolves the code for the current player and hands the caption and the code
// list to SetColor and SetCaption.
void GetThisLabel(Context& ctx, const std::string& code, const std::string& defaultCaption);

// The code list of a std.ini-format line: the text between its first two
// double quotes, cut at "!", its "|"-pieces trimmed.
std::string GetStdEntry(Context& ctx, const std::string& line);

// The first line of a std.ini-format file that begins with the code (tabs, CR
// and LF removed); nothing when the file or the line is missing.
std::optional<std::string> FindStdLine(Context& ctx, const std::filesystem::path& file,
                                       const std::string& code);

}  // namespace cabrivo
