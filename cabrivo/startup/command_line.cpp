/*
 * Turns the command line held in ctx.run into the settings of the current run. WhyNotARom and
 * TakeRom judge and extract the first word; EvaluateOptions reports unknown options, then walks a
 * fixed sequence of Parser handlers that search the whole line for their option and write what
 * they find to ctx.run. Some handlers also act at once, by logging, starting to listen or hiding
 * windows. ctx.run.commandLine must already be filled and lower-cased, with the same length as the
 * original-case line passed beside it.
 */
#include "startup/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <optional>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "startup/coordination.h"
#include "viewer/placement.h"

namespace cabrivo {

namespace {

// The messages in Ahk and Listen spell out these defaults and limits as text, so a change here
// needs the same change there.
constexpr int kDefaultAhkDelay = 1000;
constexpr int kDefaultListenInterval = 1000;
constexpr int kMaxTimerInterval = 65535;

// Every option of the grammar, without its value.
constexpr std::string_view kOptionNames[] = {
    "-clone", "-cloneof",  "-driver",   "-emu",    "-lof",  "-clf", "-justprint", "-justlight", "-nolight",
    "-moves", "-position", "-setfocus", "-listen", "-show", "-ahk", "-debug",     "-quit"};

bool IsOptionName(std::string_view word) {
  return std::find(std::begin(kOptionNames), std::end(kOptionNames), word) != std::end(kOptionNames);
}

// A word that looks like an option (a dash and a letter) but is none: a typo
// the grammar would pass over without a word.
bool IsUnknownOption(std::string_view word) {
  // "--explain" and a value such as "-100,50" pass unreported because their second character is
  // not a letter. The cast is needed because isalpha is undefined for negative char values.
  return word.size() > 1 && word[0] == '-' && std::isalpha(static_cast<unsigned char>(word[1])) &&
         !IsOptionName(word);
}

// front() relies on SplitBlanks giving at least one piece, even for blank text.
std::string FirstPiece(std::string_view text) { return Trim(SplitBlanks(Trim(text)).front()); }

// The first word, or the whole of a text in double quotes (a path with blanks).
std::string FirstPieceOrQuoted(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (!StartsWith(trimmed, "\"")) return FirstPiece(trimmed);
  // Without a closing quote, find gives npos and the count stays huge, so substr takes everything
  // after the opening quote.
  return trimmed.substr(1, trimmed.find('"', 1) - 1);
}

// Parses a whole word as a number; a window id may also be written in hex
// ("0x1a00007"), as X11 tools print it.
std::optional<long long> WholeNumber(std::string_view word, bool allowHex = false) {
  int base = 10;
  if (allowHex && (StartsWith(word, "0x") || StartsWith(word, "0X"))) {
    word.remove_prefix(2);
    base = 16;
  }
  long long value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The number must fill the whole word: "12ab", a bare "0x" and a value too large for long long
  // all give nothing.
  if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
  return value;
}

std::string Flag(bool value) { return value ? "-1" : "0"; }

// Holds views, not copies: line points into ctx.run.commandLine, so that string must not be
// changed while a Parser is in use.
struct Parser {
  Context& ctx;
  std::string_view line;          // lower case
  std::string_view originalCase;  // same length, as typed
  ParseOrder order;

  // Matches anywhere, even inside a word. Handlers that need a value search with a trailing blank,
  // which keeps "-clone " from matching "-cloneof ".
  bool Has(std::string_view option) const { return line.find(option) != std::string_view::npos; }

  // A value the option cannot use. A word starting with "-" is the next
  // option, so the option simply came without a value.
  void ReportBadValue(std::string_view option, const std::string& word, std::string_view instead) {
    if (word.empty() || StartsWith(word, "-")) return;
    ReportError(ctx, std::string(option) + " \"" + word + "\" " + std::string(instead));
  }

  void Clone() {
    if (Has("-clone ")) ctx.run.clone = OptionWord(line, "-clone ", true);
  }
  // Writes the same field as Clone and runs after it, so -cloneof wins when a line has both.
  void CloneOf() {
    if (Has("-cloneof ")) ctx.run.clone = OptionWord(line, "-cloneof ", true);
  }
  void Driver() {
    if (!Has("-driver ")) return;
    ctx.run.driver = ReplaceAll(OptionWord(line, "-driver ", true), ".c", "");
    // Set whenever "-driver " is present, even if no name follows it.
    ctx.run.driverGiven = true;
  }
  void Ahk() {
    if (Has("-ahk ")) {
      ctx.run.ahkMode = true;
      // A word that is not a pause in milliseconds keeps the usual pause.
      const std::string word = OptionWord(line, "-ahk ");
      auto delay = WholeNumber(word);
      // The upper limit is what the 16-bit ahkDelay can hold: "-ahk 40000" is reported and becomes
      // 1000, while "-ahk -debug" becomes 1000 silently.
      const bool usable = delay && *delay >= 0 && *delay <= INT16_MAX;
      ctx.run.ahkDelay = static_cast<std::int16_t>(usable ? *delay : kDefaultAhkDelay);
      if (!usable) ReportBadValue("-ahk", word, "is not a pause of 0 to 32767 ms; the pause is 1000 ms");
    } else if (Has("-ahk")) {
      // Reached when "-ahk" ends the line and so has no blank after it.
      ctx.run.ahkMode = true;
      ctx.run.ahkDelay = kDefaultAhkDelay;
    }
  }
  void Position() {
    if (!Has("-position ")) return;
    // The word is stored even when it is incomplete; the check below only decides whether to
    // report it.
    ctx.run.position = OptionWord(line, "-position ");
    if (!IsWholePosition(ctx.run.position)) {
      ReportBadValue(
          "-position", ctx.run.position,
          "is not x,y or x,y,width,height in pixels; what cannot be read comes from the whole screen");
    }
  }
  void JustPrint() {
    ctx.run.printFile = "";
    size_t at = line.find("-justprint");
    if (at == std::string_view::npos) return;
    ctx.run.justPrint = true;
    const size_t after = at + std::string_view("-justprint ").size();
    const size_t needed = order == ParseOrder::StartUp ? 2 : 1;
    // Testing after against the size first keeps the unsigned subtraction from wrapping. For
    // "pacman -justprint a", after is 18 and the size 19, so one character is left: enough for a
    // re-parse, while start-up leaves printFile empty. justPrint stays set either way.
    if (after > line.size() || line.size() - after < needed) return;
    // The offset found in the lower-case line is used on the original, which works only because
    // both have the same length.
    std::string word = FirstPieceOrQuoted(originalCase.substr(at + std::string_view("-justprint").size()));
    if (!StartsWith(word, "-")) ctx.run.printFile = word;
  }
  void Moves() { ctx.run.printMoves = Has("-moves"); }
  void Explain() { ctx.run.explain = Has("--explain"); }
  void JustLight() {
    // Only ever sets the flag; without the option an earlier value stands, whereas Moves, Explain
    // and NoLight overwrite theirs on every parse.
    if (Has("-justlight")) ctx.run.justLight = true;
  }
  void Lof() {
    if (Has("-lof ")) ctx.run.lofName = OptionWord(line, "-lof ");
  }
  void Clf() {
    if (Has("-clf ")) ctx.run.clfName = OptionWord(line, "-clf ");
  }
  void Emu() {
    if (!Has("-emu ")) return;
    std::string word = OptionWord(line, "-emu ");
    // "mame" is stored as an empty name, the same as an option without a word.
    ctx.run.emulator = word == "mame" ? "" : word;
  }
  bool Quit() {
    if (!Has("-quit")) return false;
    ctx.run.quitRequested = true;
    return true;
  }
  void Debug() {
    if (!Has("-debug")) return;
    ctx.run.debugOn = true;
    DebugLine(ctx, ctx.run.rawArguments);
  }
  void SetFocus() {
    if (!Has("-setfocus ")) return;
    // Must come before focusWindow is overwritten, or the earlier window would be lost.
    ctx.run.previousFocusWindow = ctx.run.focusWindow;
    const std::string word = OptionWord(line, "-setfocus ");
    auto id = WholeNumber(word, true);
    // Zero stands for no window. An explicit 0 is accepted without a message, while an unreadable
    // or too large id also gives 0 but is reported.
    ctx.run.focusWindow = id && *id > 0 && *id <= UINT32_MAX ? static_cast<std::uint32_t>(*id) : 0;
    if (!id || *id < 0 || *id > UINT32_MAX) {
      ReportBadValue("-setfocus", word,
                     "is not an X window id (such as 4242 or 0x1a00007); no window gets the focus");
    }
  }
  void Listen() {
    if (!Has("-listen ")) return;
    const std::string word = OptionWord(line, "-listen ");
    auto interval = WholeNumber(word);
    // Zero is refused too: "-listen 0" gives 1000 and a message.
    const bool usable = interval && *interval >= 1 && *interval <= kMaxTimerInterval;
    ctx.run.listenInterval = usable ? static_cast<int>(*interval) : kDefaultListenInterval;
    if (!usable) {
      ReportBadValue("-listen", word, "is not an interval of 1 to 65535 ms; clo.txt is read every 1000 ms");
    }
    // The window host is optional; without one the interval is still stored and listening still
    // starts.
    if (ctx.windows) ctx.windows->SetListenInterval(ctx.run.listenInterval);
    StartListening(ctx);
  }
  void Show() {
    if (!Has("-show ")) return;
    // Any word but "0" counts as yes, even a missing one. Yes is only recorded here; no also hides
    // the windows at once.
    ctx.run.showOnStart = OptionWord(line, "-show ") != "0";
    if (!ctx.run.showOnStart && ctx.windows) ctx.windows->HideViewerAndBackdrop();
  }
  void NoLight() { ctx.run.noLight = Has("-nolight"); }
};

}  // namespace

std::string TakeRom(std::string_view commandLine) {
  std::string rom = FirstPiece(commandLine);
  // Drops a single dash, so "-pacman" gives "pacman".
  if (StartsWith(rom, "-")) rom.erase(0, 1);
  return rom;
}

std::string WhyNotARom(std::string_view commandLine) {
  const std::string first = FirstPiece(commandLine);
  if (first == "-quit" || first == "-next") return "";
  // Checked before TakeRom, which would strip the dash and let "-justprint" pass as a rom called
  // "justprint".
  if (IsOptionName(first)) return "\"" + first + "\" is an option; the rom name comes first";
  const std::string rom = TakeRom(commandLine);
  if (!IsPlainName(rom)) return "\"" + rom + "\" cannot be a rom name";
  // Exactly 64 characters still pass; 65 are refused.
  if (rom.size() > kMaxRomNameLength) {
    return "a rom name of " + std::to_string(rom.size()) + " characters is longer than " +
           std::to_string(kMaxRomNameLength) + " allowed";
  }
  return "";
}

std::string OptionWord(std::string_view line, std::string_view option, bool shortWord) {
  size_t at = line.find(option);
  if (at == std::string_view::npos) return "";
  std::string_view rest = line.substr(at + option.size());
  // Cut before trimming, so extra blanks count towards the 8: "-clone puckmanab1" gives
  // "puckmana", and with a second blank after the option "puckman".
  if (shortWord) rest = rest.substr(0, 8);
  return FirstPiece(rest);
}

void EvaluateOptions(Context& ctx, std::string_view originalCase, ParseOrder order) {
  // Named, then passed over as the grammar passes over any other word.
  const std::vector<std::string> words = SplitBlanks(ctx.run.commandLine);
  // Starts at 1 because word 0 is the rom, which WhyNotARom judges.
  for (size_t i = 1; i < words.size(); ++i) {
    if (IsUnknownOption(words[i])) ReportError(ctx, "unknown option " + words[i] + " (see cabrivo --help)");
  }
  Parser p{ctx, ctx.run.commandLine, originalCase, order};
  if (order == ParseOrder::StartUp) {
    p.Clone(), p.CloneOf(), p.Driver(), p.Ahk(), p.Position(), p.JustPrint(), p.Moves(), p.Explain(),
        p.JustLight(), p.Lof(), p.Clf(), p.Emu();
    // Nothing after this point takes effect on a -quit line: no debug log, focus change, listening
    // or hiding.
    if (p.Quit()) return;
    p.Debug(), p.SetFocus(), p.Listen(), p.Show(), p.NoLight();
  } else {
    p.Clone(), p.CloneOf(), p.Ahk(), p.Driver(), p.Position(), p.JustPrint(), p.Moves(), p.Explain(),
        p.JustLight(), p.Lof(), p.Clf();
    if (p.Quit()) return;
    // Emu stands after Quit here, so "-emu x -quit" leaves the emulator unchanged on a re-parse
    // but sets it at start-up.
    p.Debug(), p.SetFocus(), p.Listen(), p.Show(), p.NoLight(), p.Emu();
  }
}

void LogParseSummary(Context& ctx, std::string_view first, std::string_view second, std::string_view last) {
  const RunState& run = ctx.run;
  // The braced list owns its strings until the loop ends, and they are logged in the order
  // written.
  for (const std::string& line :
       {std::string(first), std::string(second), "Rom=" + run.rom, "Clone=" + run.clone,
        "Position=" + run.position, "justprint=" + Flag(run.justPrint), "lof=" + run.lofName,
        "setfocus=" + std::to_string(run.focusWindow), "listen=" + Flag(run.listen), std::string(last)}) {
    DebugLine(ctx, line);
  }
}

}  // namespace cabrivo
