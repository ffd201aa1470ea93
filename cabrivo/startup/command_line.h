#pragma once
// The option grammar of Cabrivo's command line. Options are found anywhere in
// the lower-cased line; only their first occurrence counts.
#include <string>
#include <string_view>

namespace cabrivo {

struct Context;

// Which evaluation order to use: start-up and re-parse differ only in where
// "-driver " and "-emu " stand, which matters because "-quit" stops the walk.
enum class ParseOrder { StartUp, Reparse };

// The first word of the line; a leading dash is dropped.
std::string TakeRom(std::string_view commandLine);

// The longest rom name taken. MAME's machine short names are at most 16
// characters (older ones 8); four times that leaves room for any other
// emulator's names while a pasted text or a runaway script is refused.
inline constexpr std::size_t kMaxRomNameLength = 64;

// Why the first word of a lower-cased command line cannot be the rom to
// show: an option where the rom belongs ("-justprint out.png"), no plain
// name, too long. Empty when it can. "-quit" and "-next" stand alone.
std::string WhyNotARom(std::string_view commandLine);

// The argument of an option that takes a word: the first word after it, or
// "" when the option is absent. `shortWord` keeps only the 8 characters after
// the option text (clone and driver names are cut to 8).
std::string OptionWord(std::string_view line, std::string_view option, bool shortWord = false);

// Evaluates every option of ctx.run.commandLine into the run state.
// `originalCase` is the same line before lower-casing, so a -justprint file
// keeps the case the user typed. Stops after "-quit" with quitRequested set.
void EvaluateOptions(Context& ctx, std::string_view originalCase, ParseOrder order);

// Writes the summary lines of a parse to the debug log.
void LogParseSummary(Context& ctx, std::string_view first, std::string_view second, std::string_view last);

}  // namespace cabrivo
