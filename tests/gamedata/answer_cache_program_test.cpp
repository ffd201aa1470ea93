// The built program with the emulator's answers kept across runs: warm runs
// start no emulator, runs at once in one program folder never mix their
// answers, and a read-only program folder prints every demo game as a
// writable one does. The emulator is a wrapper that logs each call and hands
// it to Debian's MAME when installed, otherwise answers by itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "common/files.h"
#include "common/text.h"
#include "fake_programs.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RunProgram;
using test::TempFolder;

// The errors of a run's output, apart from the demo cabinet's lamp devices:
// no controller, keyboard or parallel port is attached here, which every run
// rightly says, but these tests look at the emulator's answers.
std::string ErrorsApartFromLamps(const std::string& output) {
  std::string errors;
  for (const std::string& line : Split(output, '\n')) {
    if (line.find("Cabrivo:") == std::string::npos) continue;
    const bool lamps = line.find("Cabrivo: lamp controller LB") != std::string::npos ||
                       line.find("Cabrivo: the keyboard's lock lamps") != std::string::npos ||
                       line.find("Cabrivo: parallel port ") != std::string::npos;
    if (!lamps) errors += line + "\n";
  }
  return errors;
}

const fs::path kMame = "/usr/games/mame";

const std::vector<std::string> kDemoGames = {
    "sf2",      "sf2ce",  "pacman", "bublbobl", "tmnt",     "gauntlet", "centiped", "tempest", "arkanoid",
    "lethalen", "outrun", "mk",     "galaga",   "robotron", "asteroid", "1942",     "dkong",   "mslug"};

// Answers as today's MAME gives them (about one machine, or listings of every
// demo game), for machines without it or tests that count the emulator's
// starts. The pause widens the moment in which runs at once could read each
// other's answers.
std::string WrapperBody(const fs::path& log, bool realWhenInstalled = true) {
  const std::string logLine = "printf '%s\\n' \"$*\" >> '" + log.string() + "'\n";
  if (realWhenInstalled && fs::exists(kMame)) return logLine + "exec " + kMame.string() + " \"$@\"\n";
  std::string games;
  for (const std::string& game : kDemoGames) games += game + " ";
  return logLine +
         "sleep 0.1\n"
         "games='" +
         games +
         "'\n"
         "case \"$*\" in\n"
         "  -help) echo 'MAME v0.251 (unknown)' ;;\n"
         "  -listclones) echo 'Name:            Clone of:'; echo 'sf2ce            sf2' ;;\n"
         "  -ls) for g in $games; do echo \"$g               drivers/$g.cpp\"; done ;;\n"
         "  -ll) echo 'Name:             Description:'\n"
         "       for g in $games; do echo \"$g  \\\"The game $g\\\"\"; done ;;\n"
         "  *-listclones) echo 'Name:            Clone of:'\n"
         "                [ \"$1\" = sf2ce ] && echo 'sf2ce            sf2' ;;\n"
         "  *-ls) echo \"$1               drivers/$1.cpp\" ;;\n"
         "  *-ll) echo 'Name:             Description:'; echo \"$1  \\\"The game $1\\\"\" ;;\n"
         "esac\n";
}

// A copy of the installation whose emulator is the logging wrapper.
struct Installation {
  TempFolder work;
  fs::path program = work.path() / "Cabrivo";
  fs::path log = work.path() / "emulator.log";
  fs::path wrapper = work.path() / "emulator/mame";

  explicit Installation(bool realWhenInstalled = true) {
    fs::create_directories(program);
    test::CopyInstallation(program);
    test::WriteScript(wrapper, WrapperBody(log, realWhenInstalled));
    // Any user may run it and log a call (the read-only test prints as another user).
    fs::permissions(wrapper, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    std::ofstream{log};
    fs::permissions(log, fs::perms(0666));
    auto lines = ReadLines(program / "options.cfg");
    EXPECT_TRUE(lines && lines->size() >= 4);
    (*lines)[3] = wrapper.string();  // line 4: the emulator program
    EXPECT_TRUE(WriteLinesCrLf(program / "options.cfg", *lines));
    fs::create_directories(work.path() / "out");
  }
  size_t EmulatorCalls() const { return ReadLines(log).value_or(std::vector<std::string>{}).size(); }
  std::string Command(const std::string& game, const fs::path& output,
                      const std::string& prefix = "") const {
    return prefix + (program / "cabrivo").string() + " " + game + " -justprint " + output.string() +
           " -position 0,0,800,600";
  }
  std::string Cache(const std::string& name) const {
    return "XDG_CACHE_HOME='" + (work.path() / "caches" / name).string() + "'";
  }
  // Prints the game; the picture's bytes, empty when the run failed.
  std::string Print(const std::string& game, const std::string& cache, const std::string& ending = ".png",
                    const std::string& prefix = "") const {
    const fs::path output = work.path() / "out" / (game + ending);
    const test::ProgramResult result = RunProgram(Command(game, output, prefix), cache, 120);
    EXPECT_EQ(result.exitCode, 0) << game << ": " << result.output;
    EXPECT_EQ(ErrorsApartFromLamps(result.output), "") << game << ": " << result.output;
    return ReadFileBytes(output).value_or("");
  }
  // Prints every game at once (each run apart, in the background) into
  // out/<tag>-<game>.png; the pictures' bytes by game, empty where a run failed.
  std::map<std::string, std::string> PrintAllAtOnce(const std::vector<std::string>& games,
                                                    const std::string& environment, const std::string& tag,
                                                    const std::string& prefix = "") const {
    std::string together = "sh -c '";
    for (const std::string& game : games) {
      together += Command(game, work.path() / "out" / (tag + "-" + game + ".png"), prefix) + " & ";
    }
    together += "wait'";
    const test::ProgramResult result = RunProgram(together, environment, 240);
    EXPECT_EQ(ErrorsApartFromLamps(result.output), "") << result.output;
    std::map<std::string, std::string> pictures;
    for (const std::string& game : games) {
      pictures[game] = ReadFileBytes(work.path() / "out" / (tag + "-" + game + ".png")).value_or("");
    }
    return pictures;
  }
};

TEST(AnswerCacheProgram, ASecondRunStartsNoEmulatorUntilTheEmulatorChanges) {
  Installation i;
  const std::string cache = i.Cache("one");
  const std::string first = i.Print("sf2", cache);
  ASSERT_FALSE(first.empty());
  const size_t asked = i.EmulatorCalls();
  EXPECT_GE(asked, 3u);  // -help, -listclones, -ls
  EXPECT_EQ(i.Print("sf2", cache), first);
  EXPECT_EQ(i.EmulatorCalls(), asked) << "a warm run started the emulator";

  fs::last_write_time(i.wrapper, fs::last_write_time(i.wrapper) + std::chrono::seconds(2));
  EXPECT_EQ(i.Print("sf2", cache), first);
  EXPECT_EQ(i.EmulatorCalls(), 2 * asked) << "a touched emulator was not asked again";

  // Every entry cut short: asked again, never shown, then kept again.
  for (const auto& entry : fs::recursive_directory_iterator(i.work.path() / "caches/one")) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = ReadFileBytes(entry.path()).value();
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
  }
  EXPECT_EQ(i.Print("sf2", cache), first);
  EXPECT_EQ(i.EmulatorCalls(), 3 * asked);
  EXPECT_EQ(i.Print("sf2", cache), first);
  EXPECT_EQ(i.EmulatorCalls(), 3 * asked);
}

// A batch lists every machine once per listing and takes each game's answer
// from it; later runs of their own take theirs from the kept listings until
// the emulator changes.
TEST(AnswerCacheProgram, ABatchAsksEachListingOnceForAllItsGames) {
  Installation i(false);
  // Not mslug: the demo's controls database lacks it, so it is asked for its
  // XML game list, which comes about one machine only.
  std::vector<std::string> games(kDemoGames.begin(), kDemoGames.end() - 1);
  std::string lines;
  std::map<std::string, std::string> alone;
  for (const std::string& game : games) {
    lines += game + " -justprint " + (i.work.path() / "out" / (game + "-batch.json")).string() +
             " -position 0,0,800,600\n";
    alone[game] = i.Print(game, i.Cache("alone"), ".json");
  }
  const size_t before = i.EmulatorCalls();
  const fs::path input = i.work.path() / "lines.txt";
  std::ofstream(input) << lines;
  const test::ProgramResult batch = RunProgram(
      "sh -c '" + (i.program / "cabrivo").string() + " --batch --jobs 3 < " + input.string() + "'",
      i.Cache("batch"), 120);
  EXPECT_EQ(batch.exitCode, 0) << batch.output;
  std::map<std::string, int> calls;
  const std::vector<std::string> log = ReadLines(i.log).value_or(std::vector<std::string>{});
  for (size_t n = before; n < log.size(); ++n) ++calls[log[n]];
  for (const std::string listing : {"-ls", "-listclones", "-ll"}) EXPECT_EQ(calls[listing], 1) << listing;
  for (const auto& [call, count] : calls) {
    EXPECT_TRUE(call == "-help" || call.front() == '-') << call << " was asked about one machine";
  }
  for (const std::string& game : games) {
    EXPECT_EQ(ReadFileBytes(i.work.path() / "out" / (game + "-batch.json")).value_or(""), alone[game])
        << game;
  }
  // A run of its own: the kept listings answer, no emulator starts.
  const size_t afterBatch = i.EmulatorCalls();
  EXPECT_EQ(i.Print("sf2ce", i.Cache("batch"), ".json"), alone["sf2ce"]);
  EXPECT_EQ(i.EmulatorCalls(), afterBatch);
  // A changed emulator: the kept listings are not believed.
  fs::last_write_time(i.wrapper, fs::last_write_time(i.wrapper) + std::chrono::seconds(2));
  EXPECT_EQ(i.Print("sf2ce", i.Cache("batch"), ".json"), alone["sf2ce"]);
  EXPECT_GT(i.EmulatorCalls(), afterBatch);
}

TEST(AnswerCacheProgram, EightRunsAtOnceInOneFolderPrintWhatEachPrintsAlone) {
  Installation i;
  const std::vector<std::string> games = {"sf2",    "sf2ce", "pacman", "tempest",
                                          "outrun", "mk",    "galaga", "dkong"};
  std::map<std::string, std::string> alone;
  for (const std::string& game : games) {
    for (const char* ending : {".png", ".json"}) {
      alone[game + ending] = i.Print(game, i.Cache("alone-" + game), ending);
      ASSERT_FALSE(alone[game + ending].empty()) << game << ending;
    }
  }
  // All at once, each asking the emulator (one fresh cache, shared as users share theirs).
  std::string together = "sh -c '";
  for (const std::string& game : games) {
    for (const char* ending : {".png", ".json"}) {
      together += i.Command(game, i.work.path() / "out" / ("together-" + game + ending)) + " & ";
    }
  }
  together += "wait'";
  const test::ProgramResult result = RunProgram(together, i.Cache("together"), 240);
  EXPECT_EQ(ErrorsApartFromLamps(result.output), "") << result.output;
  for (const std::string& game : games) {
    for (const char* ending : {".png", ".json"}) {
      EXPECT_EQ(ReadFileBytes(i.work.path() / "out" / ("together-" + game + ending)).value_or(""),
                alone[game + ending])
          << game << ending << " differs when printed beside the others";
    }
  }
}

// The command prefix that runs a program as a user who cannot write the copy;
// nothing when this process is no such user already. Sets `why` when there is none.
std::optional<std::string> UnprivilegedPrefix(std::string& why) {
  if (::geteuid() != 0) return "";
  const std::string prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  if (std::system((prefix + "true >/dev/null 2>&1").c_str()) == 0) return prefix;
  why = "running as root, where chmod stops no write, and setpriv cannot become user 65534";
  return std::nullopt;
}

TEST(AnswerCacheProgram, AReadOnlyProgramFolderPrintsEveryDemoGameRight) {
  std::string why;
  const std::optional<std::string> prefix = UnprivilegedPrefix(why);
  if (!prefix) GTEST_SKIP() << why;
  Installation i;
  // The games are printed side by side: one after another, a sanitized build
  // asking the real emulator for 36 runs outlives any sensible time limit.
  const std::map<std::string, std::string> writable =
      i.PrintAllAtOnce(kDemoGames, i.Cache("writable"), "writable");

  // The printing user may write only its pictures, its home and its cache.
  const fs::path home = i.work.path() / "home";
  for (const fs::path& folder : {i.work.path() / "out", home}) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all);
  }
  for (const char* answer : {"version.txt", "clones.txt", "driver.txt", "desc.txt", "listxml.xml"}) {
    fs::remove(i.program / answer);
  }
  ASSERT_EQ(std::system(("chmod -R a-w '" + i.program.string() + "'").c_str()), 0);
  const std::string environment =
      "-u XDG_RUNTIME_DIR HOME='" + home.string() + "' XDG_CACHE_HOME='" + (home / "cache").string() + "'";
  const std::map<std::string, std::string> readOnly =
      i.PrintAllAtOnce(kDemoGames, environment, "read-only", *prefix);
  for (const std::string& game : kDemoGames) {
    EXPECT_FALSE(writable.at(game).empty()) << game;
    EXPECT_EQ(readOnly.at(game), writable.at(game)) << game;
  }
  for (const char* answer : {"version.txt", "clones.txt", "driver.txt", "desc.txt", "listxml.xml"}) {
    EXPECT_FALSE(fs::exists(i.program / answer)) << answer << " written into a read-only folder";
  }
  std::system(("chmod -R u+w '" + i.program.string() + "'").c_str());
}

}  // namespace
}  // namespace cabrivo
