#pragma once
// Putting a resolved control onto the panel: its caption on every label and
// its colour on every lamp bound to one of its input codes.
#include <string>
#include <string_view>

namespace cabrivo {

struct Context;

// True for the words the database uses for an unused control ("unknown",
// "n/a", "not used", ...), compared in lower case.
bool IsJunkCaption(std::string_view caption);

void SetCaption(Context& ctx, const std::string& caption, const std::string& codes);
void SetColor(Context& ctx, const std::string& colour, const std::string& codes);

// Rebuilds the Windows 95/98 copy of the game's colour sections.
void BuildFudgeColors(Context& ctx);

}  // namespace cabrivo
