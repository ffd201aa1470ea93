#include "gamedata/emulator_queries.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "common/context.h"
#include "common/files.h"
#include "common/process.h"
#include "common/text.h"
#include "gamedata/answer_cache.h"
#include "gamedata/game_paths.h"
#include "gamedata/library_answers.h"
#include "gamedata/options.h"
#include "gamedata/xml_game_list.h"

namespace cabrivo {

namespace {

// The emulator's versions from which its listings changed form.
constexpr double kListsSourceFilesFrom = 99.4;  // "-ls" replaces "-listdetails"
constexpr double kDescribesWithLlAbove = 99.3;  // "-ll" gives the description

// The emulator program and the folder it runs in: the folder of MameExe when
// that is a full path, MamePath otherwise. A bare name not found in MamePath
// is looked up on the PATH, as a shell would.
struct EmulatorProgram {
  std::string exe;
  fs::path folder;
};

std::optional<EmulatorProgram> LocateEmulatorOf(const Context& ctx, const ProgramOptions& options) {
  // Blanks around the name would be harmless to a shell; here they would be part of it.
  const std::string exe = Trim(options.MameExe);
  if (exe.empty()) return std::nullopt;
  const fs::path fullPath = ExpandOptionPath(exe, fs::path());
  if (fullPath.is_absolute()) return EmulatorProgram{fullPath.string(), fullPath.parent_path()};
  const fs::path mamePath = ResolveOptionPath(ctx, options.MamePath);
  const fs::path inFolder = mamePath / exe;
  if (exe.find('/') == std::string::npos && !IsFile(inFolder)) {
    return EmulatorProgram{exe, mamePath};
  }
  return EmulatorProgram{inFolder.string(), mamePath};
}

std::optional<EmulatorProgram> LocateEmulator(const Context& ctx) {
  return LocateEmulatorOf(ctx, ctx.options);
}

// The program as a run remembers its starts: another program or folder (the
// emulator's options changed) is another start.
std::string StartKey(const EmulatorProgram& program) { return program.exe + '\0' + program.folder.string(); }

// The file a bare program name runs, found on the PATH as the process runner finds it.
std::optional<fs::path> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  for (const std::string& folder : Split(path ? path : "", ':')) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (IsFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// The question as the answer cache knows it; nothing when the program file
// cannot be examined, since then a changed program could not be noticed.
std::optional<CachedQuestion> QuestionFor(Context& ctx, const EmulatorProgram& program,
                                          const std::vector<std::string>& arguments) {
  const std::optional<fs::path> file =
      program.exe.find('/') == std::string::npos ? FindOnPath(program.exe) : fs::path(program.exe);
  std::optional<std::string> stamp = file ? QuestionFileStamp(*file) : std::nullopt;
  if (!stamp) return std::nullopt;
  // The answers are as new as the program that gave them.
  NoteInput(ctx, *file);
  CachedQuestion question{program.exe + '\0' + program.folder.string() + '\0' + ctx.run.emulator, *stamp};
  for (const std::string& argument : arguments) question.question += '\0' + argument;
  // Another emulator's plug-in converts its files before it is asked.
  if (!ctx.run.emulator.empty()) {
    std::optional<fs::path> plugin = FindPlugin(ctx, ctx.run.emulator);
    if (plugin) NoteInput(ctx, *plugin);
    question.stamps += '\0' + (plugin ? QuestionFileStamp(*plugin) : std::nullopt).value_or("no plug-in");
  }
  return question;
}

// Why the program cannot be started, when that is plain without starting it:
// no such program, or no folder to run it in. A batch would otherwise start a
// process and wait for it for every question of every game.
std::optional<std::string> PlainlyNotStartable(const EmulatorProgram& program) {
  std::error_code error;
  const bool found = program.exe.find('/') == std::string::npos ? FindOnPath(program.exe).has_value()
                                                                : fs::exists(fs::path(program.exe), error);
  if (found && (program.folder.empty() || fs::is_directory(program.folder, error))) return std::nullopt;
  // A name the system refuses outright (longer than a file name may be) says why.
  return error ? error.message() : std::strerror(ENOENT);
}

// Asks the emulator now; a whole answer is kept for the question (when it has
// one). The emulator writes into a file of this run's own, so runs at the
// same time never read each other's answers. A program that could not be
// started gives no answer (it wrote nothing, which is no empty listing), and
// the rest of the run does not try it again: it is said once, not once per
// question, and a batch does not pay for a start per question and game.
std::optional<std::string> AskNow(Context& ctx, const EmulatorProgram& program,
                                  const std::vector<std::string>& arguments,
                                  const std::optional<CachedQuestion>& question,
                                  std::chrono::seconds timeLimit = kOutsideProgramTimeLimit) {
  std::string start = StartKey(program);
  if (ctx.run.emulatorsNotStarted.contains(start)) {
    if (ctx.run.debugOn) {
      Trace(ctx, "AskEmulator " + JoinArguments(arguments) + ": " + program.exe +
                     " could not be started earlier in this run; not tried again");
    }
    return std::nullopt;
  }
  ProcessRequest request;
  request.argv = {program.exe};
  request.argv.insert(request.argv.end(), arguments.begin(), arguments.end());
  if (std::optional<std::string> why = PlainlyNotStartable(program)) {
    ReportError(ctx, "could not start " + JoinArguments(request.argv) + ": " + *why);
    ctx.run.emulatorsNotStarted.insert(std::move(start));
    return std::nullopt;
  }
  PrivateTempFile output;
  if (output.path().empty()) {
    ReportError(ctx, "no temporary file for the emulator's answer");
    return std::nullopt;
  }
  request.workingFolder = program.folder;
  request.outputFile = output.path();
  request.timeLimit = timeLimit;
  const ProgramRun outcome = ShellAndWait(ctx, request);
  if (outcome == ProgramRun::kNotStarted) {
    ctx.run.emulatorsNotStarted.insert(std::move(start));
    return std::nullopt;
  }
  std::optional<std::string> answer = ReadFileBytes(output.path());
  // Only a whole answer is kept: a run that was stopped may have written part of one.
  if (outcome == ProgramRun::kEnded && answer && question && !ctx.answerCache.empty() &&
      !StoreCachedAnswer(ctx.answerCache, *question, *answer)) {
    Trace(ctx,
          "AskEmulator: the cache " + ctx.answerCache.string() + " cannot be written; going without it");
  }
  return answer;
}

std::optional<std::string> CachedAnswer(Context& ctx, const std::optional<CachedQuestion>& question) {
  if (!question) return std::nullopt;
  std::string refused;
  std::optional<std::string> kept = LoadCachedAnswer(ctx.answerCache, *question, &refused);
  if (!refused.empty()) ReportError(ctx, refused);
  return kept;
}

// A listing of every machine takes a few seconds where one machine's takes a
// fraction of one; on a loaded machine more, so it is given longer.
constexpr std::chrono::seconds kWholeLibraryTimeLimit = 6 * kOutsideProgramTimeLimit;
// The XML of every machine takes about a minute where one machine's takes a
// fraction of a second: a batch asks about its first games one by one.
constexpr int kGamesAskedAloneForTheWholeXml = 100;

// One machine's answer taken from the whole library's listing: in a batch the
// listing is asked once for all its games (and kept in the cache, apart from
// the XML of everything, which is far too large); a run of its own uses a
// listing only when the cache already holds it. Nothing when the question is
// no listing's or the listing cannot be had.
std::optional<std::string> LibraryAnswerOf(Context& ctx, const EmulatorProgram& program,
                                           const std::vector<std::string>& arguments) {
  const std::optional<std::string> option = LibraryListingOption(arguments);
  if (!option) return std::nullopt;
  // A run without a cache and without a batch has no listing to take it from.
  if (!ctx.libraryAnswers && ctx.answerCache.empty()) return std::nullopt;
  const std::vector<std::string> whole = {*option};
  const std::optional<CachedQuestion> question = QuestionFor(ctx, program, whole);
  if (!question) return std::nullopt;
  const bool keptWhole = *option != "-listxml";
  if (!ctx.libraryAnswers) {
    std::optional<std::string> listing = keptWhole ? CachedAnswer(ctx, question) : std::nullopt;
    if (!listing) return std::nullopt;
    return MachineAnswer(IndexListing(std::move(*listing), *option), arguments[0]);
  }
  const std::string key = question->question + '\0' + question->stamps;
  if (!keptWhole && !ctx.libraryAnswers->WholeListingWanted(key, kGamesAskedAloneForTheWholeXml))
    return std::nullopt;
  return ctx.libraryAnswers->AnswerFor(key, *option, arguments[0], [&]() -> std::optional<std::string> {
    if (std::optional<std::string> kept = keptWhole ? CachedAnswer(ctx, question) : std::nullopt)
      return kept;
    Trace(ctx, "AskEmulator " + *option + ": the whole library at once");
    return AskNow(ctx, program, whole, keptWhole ? question : std::nullopt, kWholeLibraryTimeLimit);
  });
}

// The emulator's answer: kept from an earlier run when the same program was
// asked the same, taken from the whole library's listing, or asked now.
std::optional<std::string> AnswerOf(Context& ctx, const EmulatorProgram& program,
                                    const std::vector<std::string>& arguments) {
  const std::optional<CachedQuestion> question = QuestionFor(ctx, program, arguments);
  if (std::optional<std::string> kept = CachedAnswer(ctx, question)) {
    Trace(ctx, "AskEmulator " + JoinArguments(arguments) + ": answered from the cache");
    return kept;
  }
  if (std::optional<std::string> listed = LibraryAnswerOf(ctx, program, arguments)) {
    Trace(ctx, "AskEmulator " + JoinArguments(arguments) + ": answered from the whole library's listing");
    // The whole XML is not kept: the game's own part is, for the next run.
    if (question && !ctx.answerCache.empty() && arguments.back() == "-listxml") {
      StoreCachedAnswer(ctx.answerCache, *question, *listed);
    }
    return listed;
  }
  return AskNow(ctx, program, arguments, question);
}

// Leaves the answer in the named file of the program folder for anyone who
// reads it there, replaced in one step. Without an answer the file goes, so it
// never shows another game's. A folder that cannot be written keeps no file;
// the run itself needs none.
void LeaveAnswerFile(Context& ctx, const std::string& name, const std::optional<std::string>& answer) {
  const fs::path file = ctx.programFolder / name;
  std::error_code error;
  if (!answer) {
    fs::remove(file, error);
  } else if (!ReplaceFileContents(file, *answer)) {
    Trace(ctx, "AskEmulator: " + file.string() + " cannot be written; the answer is used without it");
  }
}

// Asks the program (when there is one) with the arguments and returns its
// answer, which is also left in the named answer file of the program folder.
std::optional<std::string> AskEmulator(Context& ctx, const std::optional<EmulatorProgram>& program,
                                       const std::vector<std::string>& arguments,
                                       const std::string& answerFile) {
  std::optional<std::string> answer = program ? AnswerOf(ctx, *program, arguments) : std::nullopt;
  LeaveAnswerFile(ctx, answerFile, answer);
  return answer;
}

std::optional<std::string> AskEmulator(Context& ctx, const std::vector<std::string>& arguments,
                                       const std::string& answerFile) {
  return AskEmulator(ctx, LocateEmulator(ctx), arguments, answerFile);
}

std::optional<std::vector<std::string>> AskEmulatorLines(Context& ctx,
                                                         const std::vector<std::string>& arguments,
                                                         const std::string& answerFile) {
  std::optional<std::string> answer = AskEmulator(ctx, arguments, answerFile);
  if (!answer) return std::nullopt;
  return LinesOf(*answer);
}

double KnownVersion(Context& ctx) { return GetVersion(ctx).value_or(0); }

std::string AskPluginForDriver(Context& ctx) {
  std::optional<fs::path> plugin = FindPlugin(ctx, ctx.run.emulator);
  if (!plugin) return "";
  // The plug-in writes its answer itself; an earlier game's answer must not stand in for it.
  std::error_code error;
  fs::remove(ResolveNoCase(plugin->parent_path(), "driver.txt"), error);
  ProcessRequest request;
  request.argv = {plugin->string(), "-getdriver"};
  request.workingFolder = plugin->parent_path();
  request.timeLimit = kOutsideProgramTimeLimit;
  ShellAndWait(ctx, request);
  std::optional<std::vector<std::string>> lines =
      ReadLines(ResolveNoCase(plugin->parent_path(), "driver.txt"));
  return lines && !lines->empty() ? Trim(lines->front()) : "";
}

std::string AskMameForDriver(Context& ctx, const std::string& rom) {
  if (ctx.options.MamePath.empty()) return "";
  if (KnownVersion(ctx) < kListsSourceFilesFrom) {
    const std::string& name = ctx.run.clone.empty() ? rom : ctx.run.clone;
    if (!IsEmulatorName(name)) return "";
    auto lines = AskEmulatorLines(ctx, {name, "-listdetails"}, "driver.txt");
    ctx.driverAnswer = lines.value_or(std::vector<std::string>{});
    return DriverFromDetailsListing(lines.value_or(std::vector<std::string>{}));  // "PError" without one
  }
  if (!IsEmulatorName(rom)) return "";
  auto lines = AskEmulatorLines(ctx, {rom, "-ls"}, "driver.txt");
  ctx.driverAnswer = lines.value_or(std::vector<std::string>{});
  return lines ? DriverFromSourceListing(*lines) : "";
}

std::string AskMameForDescription(Context& ctx) {
  if (ctx.options.MamePath.empty()) return "";
  if (KnownVersion(ctx) > kDescribesWithLlAbove) ctx.run.driverGiven = true;
  if (ctx.run.driverGiven) {
    // driver.txt holds no description for this game: ask for it.
    if (!IsEmulatorName(ctx.game.Section)) return "";
    auto lines = AskEmulatorLines(ctx, {ctx.game.Section, "-ll"}, "desc.txt");
    return lines ? DescriptionFromFullListing(*lines) : "";
  }
  return DescriptionFromDetailsListing(ctx.driverAnswer);
}

// The text at `start` (0-based) of at most `count` characters; empty past the end.
std::string Column(const std::string& line, size_t start, size_t count) {
  return start < line.size() ? line.substr(start, count) : "";
}

}  // namespace

bool IsEmulatorName(std::string_view name) {
  if (!IsPlainName(name)) return false;
  for (char c : name) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

std::optional<double> ParseVersionLine(std::string_view line) {
  std::vector<std::string> pieces = Split(line, 'v');
  if (pieces.size() < 2) return std::nullopt;
  std::string version = Trim(pieces[1].substr(0, pieces[1].find('(')));
  std::vector<std::string> parts = Split(version, '.');
  if (parts.size() < 2) return std::nullopt;
  std::string minor = parts[1];
  // "beta" before its 'b', so 0.106beta3 reads as 106.3.
  for (std::string_view marker : {"beta", "Beta", "BETA", "u", "b"}) minor = ReplaceAll(minor, marker, ".");
  return LeadingNumber(minor);
}

std::string DriverFromSourceFile(std::string_view sourceFile) {
  std::string name = Trim(Split(sourceFile, '/').back());
  for (std::string_view extension : {".cpp", ".c"}) {
    if (EndsWith(name, extension)) {
      name.resize(name.size() - extension.size());
      break;
    }
  }
  return name;
}

std::string DriverFromSourceListing(const std::vector<std::string>& lines) {
  if (lines.empty()) return "";
  // The source file is the last word: "pacman   pacman/pacman.cpp".
  std::vector<std::string> words = SplitBlanks(Trim(lines.front()));
  return DriverFromSourceFile(words.back());
}

std::string DriverFromDetailsListing(const std::vector<std::string>& lines) {
  if (lines.size() < 3) return "PError";
  return ReplaceAll(Trim(Column(lines[2], 8, 9)), ".c", "");
}

std::optional<std::string> ParentFromClonesListing(const std::vector<std::string>& lines,
                                                   std::string_view rom) {
  // A parent's listing shows its clones, each naming the parent; only the line
  // that names the rom itself makes it a clone. The first word of the header
  // ("Name:") is never a rom name.
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> words;
    for (std::string& word : SplitBlanks(Trim(lines[i]))) {
      if (!word.empty()) words.push_back(word);
    }
    if (words.size() >= 2 && EqualsNoCase(words[0], rom)) return words[1];
  }
  return std::nullopt;
}

std::string DescriptionFromFullListing(const std::vector<std::string>& lines) {
  if (lines.size() < 2) return "";
  const std::string& line = lines[1];
  size_t open = line.find('"');
  size_t close = line.rfind('"');
  if (open == std::string::npos || close == open) return "";
  return Trim(line.substr(open + 1, close - open - 1));
}

std::string DescriptionFromDetailsListing(const std::vector<std::string>& lines) {
  if (lines.size() < 3) return "";
  std::vector<std::string> columns = SplitBlanks(lines[1]);
  size_t start = 0;
  for (size_t i = 0; i + 1 < columns.size(); ++i) start += columns[i].size() + 1;
  return Trim(Column(lines[2], start, std::string::npos));
}

std::optional<double> GetVersion(Context& ctx) {
  Trace(ctx, "GetVersion ");
  std::optional<double>& known = ctx.game.EmulatorVersion;
  // A program that named no version (or timed out) is not asked again in the
  // run: every later query would wait for the same answer.
  const std::optional<EmulatorProgram> program = known ? std::nullopt : LocateEmulator(ctx);
  if (!known && ctx.run.emulatorVersionsAsked.insert(program ? StartKey(*program) : "").second) {
    // Today's MAME started without arguments opens its menu and never ends;
    // "-help" prints the version line first and ends at once, old and new alike.
    std::optional<std::string> answer = AskEmulator(ctx, program, {"-help"}, "version.txt");
    std::vector<std::string> lines = answer ? LinesOf(*answer) : std::vector<std::string>{};
    if (!lines.empty()) known = ParseVersionLine(lines.front());
  }
  Trace(ctx, "GetVersion ...Exiting");
  return known;
}

std::string GetDriver(Context& ctx, const std::string& rom) {
  Trace(ctx, "GetDriver ", rom);
  std::string driver;
  if (IsMameLike(ctx)) {
    if (ctx.run.driver.empty()) ctx.run.driver = AskMameForDriver(ctx, rom);
    driver = ctx.run.driver;
  } else if (ctx.options.PluginDriverLookup) {
    driver = AskPluginForDriver(ctx);
  } else {
    driver = ctx.run.driver;
  }
  Trace(ctx, "GetDriver ...Exiting");
  return driver;
}

std::string GetClone(Context& ctx, const std::string& rom) {
  Trace(ctx, "GetClone ", rom);
  std::string parent;  // none for other emulators, nor for MAME without its folder
  if (IsMameLike(ctx) && !ctx.run.clone.empty()) {
    parent = ctx.run.clone;
  } else if (IsMameLike(ctx) && !ctx.options.MamePath.empty()) {
    parent = rom;
    if (IsEmulatorName(rom)) {
      auto lines = AskEmulatorLines(ctx, {rom, "-listclones"}, "clones.txt");
      std::optional<std::string> found = lines ? ParentFromClonesListing(*lines, rom) : std::nullopt;
      if (found) parent = ctx.run.clone = *found;
    }
  }
  Trace(ctx, "GetClone ...Exiting");
  return parent;
}

std::string GetAltDesc(Context& ctx) {
  Trace(ctx, "GetAltDesc");
  std::string description = IsMameLike(ctx) ? AskMameForDescription(ctx) : "";
  Trace(ctx, "GetAltDesc ...Exiting");
  return description;
}

void GetXmlEntry(Context& ctx) {
  Trace(ctx, "GetXmlEntry ", ctx.game.Section);
  std::optional<std::string> list;
  if (IsEmulatorName(ctx.game.Section)) {
    list = AskEmulator(ctx, {ctx.game.Section, "-listxml"}, "listxml.xml");
  } else {
    LeaveAnswerFile(ctx, "listxml.xml", std::nullopt);
  }
  ctx.game.Mirrored = 1;
  ctx.game.Alternating = 0;
  if (list) ParseXmlGameList(ctx, *list);
  if (IsEmulatorName(ctx.game.Section)) {
    ctx.game.Listing = !list                       ? EmulatorListing::kNoAnswer
                       : ctx.game.GameName.empty() ? EmulatorListing::kUnknown
                                                   : EmulatorListing::kListed;
  }
  Trace(ctx, "GetXmlEntry ...Exiting");
}

const MachinePorts& GetMachinePorts(Context& ctx) {
  MachinePorts& ports = ctx.machinePorts;
  const std::string& rom = ctx.run.rom;
  if (ports.machine == rom) return ports;
  Trace(ctx, "GetMachinePorts ", rom);
  ports = MachinePorts{rom, false, {}};
  // The same question as the game list's, so the answer cache serves both.
  std::optional<std::string> list =
      IsEmulatorName(rom) ? AskEmulator(ctx, {rom, "-listxml"}, "listxml.xml") : std::nullopt;
  if (std::optional<PortMasks> found = list ? PortsFromXmlList(*list, rom) : std::nullopt) {
    ports.known = true;
    ports.analogMasks = std::move(*found);
  }
  Trace(ctx, "GetMachinePorts ...Exiting");
  return ports;
}

std::optional<std::filesystem::path> EmulatorProgramFile(const Context& ctx, const ProgramOptions& options) {
  const std::optional<EmulatorProgram> program = LocateEmulatorOf(ctx, options);
  if (!program) return std::nullopt;
  if (program->exe.find('/') == std::string::npos) return FindOnPath(program->exe);
  const fs::path file = program->exe;
  if (IsFile(file) && ::access(file.c_str(), X_OK) == 0) return file;
  return std::nullopt;
}

}  // namespace cabrivo
