#include "gamedata/emulator_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "fake_programs.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::FakeEmulator;
using test::TempFolder;

// An old "-listdetails" listing: the dashed line gives the column widths.
std::string DetailsListing(const std::string& rom, const std::string& driver, const std::string& name) {
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  return "romname driver     cpu 1    cpu 2    sound 1     sound 2  name\n"
         "-------- ---------- -------- -------- ----------- -------- --------------------------\n" +
         pad(rom, 9) + pad(driver, 11) + pad("Z80", 9) + pad("", 9) + pad("Namco", 12) + pad("", 9) + name +
         "\n";
}

TEST(ParseVersionLine, ReadsMinorAndUpdateAsOneNumber) {
  struct Case {
    std::string line;
    std::optional<double> version;
  } cases[] = {
      {"MAME v0.251 (unknown)", 251},
      {"M.A.M.E. v0.106u2 (Jun 28 2006) - Multiple Arcade Machine Emulator", 106.2},
      {"M.A.M.E. v0.106u11 (Jul 10 2006)", 106.11},
      {"M.A.M.E. v0.99 (Aug 1 2005)", 99},
      {"M.A.M.E. v0.37b16 (Jul 2 2001)", 37.16},
      {"MAME v0.106beta3", 106.3},
      {"Usage: mame [machine] [media] [software] [options]", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseVersionLine(c.line), c.version) << c.line;
  // The update number is a fraction, so u2 counts as above u11.
  EXPECT_GT(*ParseVersionLine("v0.106u2"), *ParseVersionLine("v0.106u11"));
}

TEST(DriverFromSourceListing, TakesTheSourceFileOfOldAndTodaysListings) {
  struct Case {
    std::vector<std::string> lines;
    std::string driver;
  } cases[] = {
      {{"pacman           pacman/pacman.cpp"}, "pacman"},
      {{"pacman   src/drivers/pacman.c"}, "pacman"},
      {{"sf2              capcom/cps1.cpp  "}, "cps1"},
      {{"cclimber cclimber.c"}, "cclimber"},
      {{""}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DriverFromSourceListing(c.lines), c.driver) << c.driver;
}

TEST(DriverFromDetailsListing, TakesTheDriverColumnOrReportsAMissingGame) {
  const std::vector<std::string> listing =
      Split(DetailsListing("pacman", "pacman.c", "Pac-Man (Midway)"), '\n');
  EXPECT_EQ(DriverFromDetailsListing(listing), "pacman");
  EXPECT_EQ(DescriptionFromDetailsListing(listing), "Pac-Man (Midway)");
  const std::vector<std::string> header(listing.begin(), listing.begin() + 2);
  EXPECT_EQ(DriverFromDetailsListing(header), "PError");
  EXPECT_EQ(DescriptionFromDetailsListing(header), "");
}

TEST(ParentFromClonesListing, FindsTheLineOfTheRomInOldAndTodaysColumns) {
  struct Case {
    std::string listing;
    std::optional<std::string> parent;
  } cases[] = {
      {"Name:    Clone of:\npacman   puckman\n", "puckman"},                  // old fixed columns
      {"Name:            Clone of:\npacman           puckman\n", "puckman"},  // today's
      {"Name:    Clone of:\n", std::nullopt},                                 // no clone
      {"Name:            Clone of:\nsf2b             sf2\nsf2b2            sf2\n",
       std::nullopt},  // a parent
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string rom = c.listing.find("sf2") != std::string::npos ? "sf2" : "pacman";
    EXPECT_EQ(ParentFromClonesListing(Split(c.listing, '\n'), rom), c.parent) << c.listing;
  }
}

TEST(DescriptionFromFullListing, TakesTheQuotedTextOfTheSecondLine) {
  EXPECT_EQ(DescriptionFromFullListing(
                {"Name:             Description:", "pacman            \"Pac-Man (Midway)\""}),
            "Pac-Man (Midway)");
  EXPECT_EQ(DescriptionFromFullListing({"Name:     Description:", "x  \"The \"Big\" One \""}),
            "The \"Big\" One");
  EXPECT_EQ(DescriptionFromFullListing({"Name:             Description:"}), "");
  EXPECT_EQ(DescriptionFromFullListing({"Name:", "x  no quotes"}), "");
}

TEST(IsEmulatorName, AcceptsShortNamesOnly) {
  for (const char* name : {"pacman", "sf2", "88games", "ms_pacman", "a-b.c"}) {
    EXPECT_TRUE(IsEmulatorName(name)) << name;
  }
  for (const char* name :
       {"", "../x", "-script", "a;b", "pac*", "pac?", "a b", "$(x)", "a/b", "..", "caf\xc3\xa9"}) {
    EXPECT_FALSE(IsEmulatorName(name)) << name;
  }
}

// A program folder whose options point at the fake emulator in mame/.
struct Fixture : test::TempProgramFolder {
  FakeEmulator mame{folder.path() / "mame/mame", folder.path() / "fake"};
  Fixture() {
    ctx.options.MamePath = "mame/";
    ctx.options.MameExe = "mame";
  }
  std::string MameFolder() const { return fs::canonical(folder.path() / "mame").string(); }
};

TEST(EmulatorQueries, AskTodaysEmulatorOnceEachAndKeepTheAnswers) {
  Fixture f;
  f.mame.Answer("-help", "MAME v0.251 (unknown)\nCopyright MAMEdev and contributors\n");
  f.mame.Answer("pacman -listclones", "Name:            Clone of:\npacman           puckman\n");
  f.mame.Answer("pacman -ls", "pacman           pacman/pacman.cpp\n");
  f.mame.Answer("pacman -ll", "Name:             Description:\npacman            \"Pac-Man (Midway)\"\n");
  f.ctx.game.Section = "pacman";

  EXPECT_EQ(GetVersion(f.ctx), 251);
  EXPECT_EQ(GetClone(f.ctx, "pacman"), "puckman");
  EXPECT_EQ(GetDriver(f.ctx, "pacman"), "pacman");
  EXPECT_EQ(GetAltDesc(f.ctx), "Pac-Man (Midway)");
  EXPECT_EQ(f.ctx.game.EmulatorVersion, 251);
  EXPECT_EQ(f.ctx.run.clone, "puckman");
  EXPECT_EQ(f.ctx.run.driver, "pacman");
  EXPECT_TRUE(f.ctx.run.driverGiven);  // driver.txt holds no description any more

  // Known answers are not asked again.
  EXPECT_EQ(GetVersion(f.ctx), 251);
  EXPECT_EQ(GetClone(f.ctx, "pacman"), "puckman");
  EXPECT_EQ(GetDriver(f.ctx, "pacman"), "pacman");
  const std::string folder = f.MameFolder();
  EXPECT_EQ(f.mame.Runs(), (std::vector<std::string>{folder + "|-help", folder + "|pacman -listclones",
                                                     folder + "|pacman -ls", folder + "|pacman -ll"}));
  // The answers stay in the program folder.
  for (const char* file : {"version.txt", "clones.txt", "driver.txt", "desc.txt"}) {
    EXPECT_TRUE(fs::exists(f.folder.path() / file)) << file;
  }
}

TEST(EmulatorQueries, TheVersionChoosesTheDriverAndDescriptionListings) {
  struct Case {
    std::string help;
    bool listsDetails;  // below 99.4 the driver comes from -listdetails of the parent
    bool usesLl;        // above 99.3 the description comes from -ll
  } cases[] = {
      {"M.A.M.E. v0.99u3 (Sep 2005)", true, false},
      {"M.A.M.E. v0.99u4 (Sep 2005)", false, true},
      {"M.A.M.E. v0.37b16 (Jul 2001)", true, false},
      {"", true, false},  // an unknown version counts as 0
  };
  for (const Case& c : cases) {
    Fixture f;
    f.mame.Answer("-help", c.help + "\n");
    f.mame.Answer("puckman -listdetails", DetailsListing("pacman", "pacman.c", "Pac-Man (Midway)"));
    f.mame.Answer("pacman -ls", "pacman   src/drivers/pacman.c\n");
    f.mame.Answer("pacman -ll", "Name:     Description:\npacman    \"Pac-Man (Midway)\"\n");
    f.ctx.run.clone = "puckman";
    f.ctx.game.Section = "pacman";
    EXPECT_EQ(GetDriver(f.ctx, "pacman"), "pacman") << c.help;
    EXPECT_EQ(GetAltDesc(f.ctx), "Pac-Man (Midway)") << c.help;
    EXPECT_EQ(f.ctx.run.driverGiven, c.usesLl) << c.help;
    const std::vector<std::string> runs = f.mame.Runs();
    auto ran = [&](const std::string& arguments) {
      return std::find(runs.begin(), runs.end(), f.MameFolder() + "|" + arguments) != runs.end();
    };
    EXPECT_EQ(ran("puckman -listdetails"), c.listsDetails) << c.help;
    EXPECT_EQ(ran("pacman -ls"), !c.listsDetails) << c.help;
    EXPECT_EQ(ran("pacman -ll"), c.usesLl) << c.help;
  }
}

TEST(EmulatorQueries, ADriverGivenOnTheCommandLineTakesTheDescriptionFromLl) {
  Fixture f;
  f.mame.Answer("-help", "M.A.M.E. v0.90 (2005)\n");
  f.mame.Answer("sf2 -ll", "Name:     Description:\nsf2       \"Street Fighter II\"\n");
  f.ctx.run.driverGiven = true;
  f.ctx.run.driver = "cps1";
  f.ctx.game.Section = "sf2";
  EXPECT_EQ(GetAltDesc(f.ctx), "Street Fighter II");
  EXPECT_EQ(GetDriver(f.ctx, "sf2"), "cps1");
  EXPECT_EQ(f.mame.Runs().back(), f.MameFolder() + "|sf2 -ll");
}

TEST(EmulatorQueries, AListingWithoutTheGameGivesTheNegativeAnswers) {
  Fixture f;
  f.mame.Answer("-help", "M.A.M.E. v0.99 (2005)\n");
  f.mame.Answer("nogame -listclones", "Name:    Clone of:\n");
  f.mame.Answer("nogame -listdetails", "romname driver\n-------- ----------\n");
  EXPECT_EQ(GetClone(f.ctx, "nogame"), "nogame");
  EXPECT_EQ(f.ctx.run.clone, "");
  EXPECT_EQ(GetDriver(f.ctx, "nogame"), "PError");
}

TEST(EmulatorQueries, AnEmulatorThatFailsNeverPassesOffAnEarlierAnswer) {
  Fixture f;
  f.ctx.options.MameExe = "/no/such/mame";
  f.folder.Write("version.txt", "MAME v0.251 (unknown)\n");
  f.folder.Write("clones.txt", "Name:            Clone of:\npacman           puckman\n");
  f.folder.Write("driver.txt", "pacman           pacman/pacman.cpp\n");
  f.folder.Write("desc.txt", "Name:             Description:\npacman            \"Pac-Man (Midway)\"\n");
  f.ctx.game.Section = "pacman";
  EXPECT_EQ(GetVersion(f.ctx), std::nullopt);
  EXPECT_EQ(GetClone(f.ctx, "pacman"), "pacman");
  EXPECT_EQ(GetDriver(f.ctx, "pacman"), "PError");  // version unknown: the details listing, now missing
  f.ctx.run.driverGiven = true;
  EXPECT_EQ(GetAltDesc(f.ctx), "");
  EXPECT_EQ(f.ctx.run.clone, "");
}

// Counts what would have been started; the real runner does the starting.
class CountingRunner : public ProcessRunner {
 public:
  explicit CountingRunner(ProcessRunner& real) : real_(real) {}
  int requests = 0;
  bool RunAndWait(const ProcessRequest& request, std::string& error) override {
    ++requests;
    return real_.RunAndWait(request, error);
  }
  bool Start(const ProcessRequest& request, std::string& error) override {
    ++requests;
    return real_.Start(request, error);
  }

 private:
  ProcessRunner& real_;
};

// A batch asks several questions per game: an emulator that is plainly not
// there (no such file, not on the PATH, no folder to run in) is named as not
// started without a process for each question, and gives no answer at all
// rather than an empty one.
TEST(EmulatorQueries, AnEmulatorThatIsNotThereIsNeverStarted) {
  struct Case {
    std::string exe;
    std::string mamePath;
  } cases[] = {
      {"/no/such/mame", "mame/"},
      {"no-such-emulator-program", "mame/"},
      {"mame", "no/such/folder/"},
      // Longer than a file name may be: the system refuses the name itself.
      {"/" + std::string(300, 'm') + "/mame", "mame/"},
      {"mame", std::string(300, 'f') + "/"},
  };
  for (const Case& c : cases) {
    Fixture f;
    CountingRunner counting(f.runner);
    f.ctx.processes = &counting;
    f.ctx.options.MameExe = c.exe;
    f.ctx.options.MamePath = c.mamePath;
    f.ctx.game.Section = "pacman";
    EXPECT_EQ(GetVersion(f.ctx), std::nullopt) << c.exe;
    EXPECT_EQ(GetClone(f.ctx, "pacman"), "pacman") << c.exe;
    GetXmlEntry(f.ctx);
    EXPECT_EQ(f.ctx.game.Listing, EmulatorListing::kNoAnswer) << c.exe;
    EXPECT_EQ(counting.requests, 0) << c.exe;
    EXPECT_FALSE(fs::exists(f.folder.path() / "clones.txt")) << c.exe;
  }
}

TEST(EmulatorQueries, WithoutMamePathNothingIsAskedButKnownAnswersStand) {
  Fixture f;
  f.ctx.options.MamePath = "";
  f.ctx.options.MameExe = f.mame.exe().string();
  f.mame.Answer("-help", "MAME v0.251 (unknown)\n");
  f.ctx.game.Section = "pacman";
  EXPECT_EQ(GetClone(f.ctx, "pacman"), "");
  EXPECT_EQ(GetDriver(f.ctx, "pacman"), "");
  EXPECT_EQ(GetAltDesc(f.ctx), "");
  for (const std::string& run : f.mame.Runs()) EXPECT_TRUE(EndsWith(run, "|-help")) << run;
  f.ctx.run.driver = "given";
  EXPECT_EQ(GetDriver(f.ctx, "pacman"), "given");
}

TEST(EmulatorQueries, ANameThatIsNoShortNameNeverReachesTheEmulator) {
  for (const std::string name : {"../x", "-script", "a;touch pwned", "pac*", "$(id)"}) {
    Fixture f;
    f.mame.Answer("-help", "MAME v0.251 (unknown)\n");
    f.ctx.game.Section = name;
    EXPECT_EQ(GetClone(f.ctx, name), name);
    EXPECT_EQ(GetDriver(f.ctx, name), "");
    EXPECT_EQ(GetAltDesc(f.ctx), "");
    f.ctx.game.GameName = "kept";
    GetXmlEntry(f.ctx);
    EXPECT_EQ(f.ctx.game.GameName, "kept");
    for (const std::string& run : f.mame.Runs()) EXPECT_TRUE(EndsWith(run, "|-help")) << name << ": " << run;
    // Only the fixed answer files appear, all inside the program folder.
    for (const auto& entry : fs::directory_iterator(f.folder.path())) {
      const std::string file = entry.path().filename().string();
      EXPECT_TRUE(file == "mame" || file == "fake" || file == "version.txt") << name << ": " << file;
    }
    EXPECT_FALSE(fs::exists(f.folder.path().parent_path() / "x"));
  }
}

TEST(EmulatorQueries, TheEmulatorRunsInTheFolderOfAFullPathElseInMamePath) {
  Fixture f;
  FakeEmulator elsewhere(f.folder.path() / "bin/emu", f.folder.path() / "fake2");
  elsewhere.Answer("-help", "MAME v0.251 (unknown)\n");
  f.ctx.options.MameExe = elsewhere.exe().string();
  EXPECT_EQ(GetVersion(f.ctx), 251);
  EXPECT_EQ(elsewhere.Runs(),
            std::vector<std::string>{fs::canonical(f.folder.path() / "bin").string() + "|-help"});

  // A bare name missing from MamePath is found on the PATH, and still runs in MamePath.
  f.ctx.options.MameExe = "sh";
  f.ctx.game.EmulatorVersion.reset();
  GetVersion(f.ctx);
  EXPECT_TRUE(fs::exists(f.folder.path() / "version.txt"));
}

// Plays an emulator that ends the same way at every start, and keeps the
// arguments of each start asked for.
class OneWayRunner : public ProcessRunner {
 public:
  enum class Way { kRefused, kTimedOut, kSilent };
  explicit OneWayRunner(Way way) : way_(way) {}
  std::vector<std::string> asked;
  bool RunAndWait(const ProcessRequest& request, std::string& error) override {
    asked.push_back(JoinArguments(std::vector<std::string>(request.argv.begin() + 1, request.argv.end())));
    if (way_ == Way::kRefused) error = "Permission denied";
    if (way_ == Way::kTimedOut) error = "killed after 5000 ms";
    return way_ != Way::kRefused;
  }

 private:
  Way way_;
};

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A cabinet whose emulator cannot be started (no permission, a broken
// program file) starts it once per run, says so once, and leaves no answer
// files: it answered nothing, not an empty listing. A program that started
// but failed is asked each new question, which may work; only its "-help"
// is not asked again. A new run tries everything again.
TEST(EmulatorQueries, AProgramThatCannotBeStartedIsTriedOncePerRun) {
  using Way = OneWayRunner::Way;
  const std::vector<std::string> everyQuestion = {"-help", "pacman -listclones", "pacman -listdetails",
                                                  "pacman -listxml"};
  struct Case {
    const char* name;
    Way way;
    std::vector<std::string> asked;  // in one run's queries
    size_t couldNotStartLines;
    bool answerFilesLeft;
  } cases[] = {
      {"refused", Way::kRefused, {"-help"}, 1, false},
      {"timed out", Way::kTimedOut, everyQuestion, 0, true},
      {"ended without output", Way::kSilent, everyQuestion, 0, true},
  };
  const std::vector<std::string> answerFiles = {"version.txt", "clones.txt", "driver.txt", "listxml.xml"};
  for (const Case& c : cases) {
    Fixture f;
    OneWayRunner runner(c.way);
    f.ctx.processes = &runner;
    for (const std::string& file : answerFiles) f.folder.Write(file, "an earlier game's answer\n");
    f.ctx.game.Section = "pacman";
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetVersion(f.ctx), std::nullopt) << c.name;
    EXPECT_EQ(GetClone(f.ctx, "pacman"), "pacman") << c.name;
    EXPECT_EQ(GetDriver(f.ctx, "pacman"), "PError") << c.name;  // no details listing of the game
    EXPECT_EQ(GetAltDesc(f.ctx), "") << c.name;
    EXPECT_EQ(GetVersion(f.ctx), std::nullopt) << c.name;
    GetXmlEntry(f.ctx);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(runner.asked, c.asked) << c.name;
    EXPECT_EQ(CountOf(said, "could not start "), c.couldNotStartLines) << c.name << ": " << said;
    for (const std::string& file : answerFiles) {
      EXPECT_EQ(fs::exists(f.folder.path() / file), c.answerFilesLeft) << c.name << ": " << file;
      if (c.answerFilesLeft) {
        EXPECT_EQ(ReadFileBytes(f.folder.path() / file), "") << c.name << ": " << file;
      }
    }

    // The next run starts the program again.
    f.ctx.run = RunState{};
    testing::internal::CaptureStderr();
    GetVersion(f.ctx);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(runner.asked.size(), c.asked.size() + 1) << c.name;
    EXPECT_EQ(runner.asked.back(), "-help") << c.name;
  }
}

// The program is remembered with its folder: after a program file without
// permission to run it, another emulator setting in the same run is asked.
TEST(EmulatorQueries, AnotherProgramIsAskedAfterOneThatCouldNotBeStarted) {
  Fixture f;
  CountingRunner counting(f.runner);
  f.ctx.processes = &counting;
  fs::permissions(f.mame.exe(), fs::perms::owner_read | fs::perms::owner_write);
  f.ctx.game.Section = "pacman";
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetVersion(f.ctx), std::nullopt);
  EXPECT_EQ(GetClone(f.ctx, "pacman"), "pacman");
  EXPECT_EQ(GetDriver(f.ctx, "pacman"), "PError");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(counting.requests, 1);
  EXPECT_EQ(said, "Cabrivo: could not start " + (f.folder.path() / "mame/mame").string() +
                      " -help: " + std::strerror(EACCES) + "\n");
  EXPECT_FALSE(fs::exists(f.folder.path() / "version.txt"));

  FakeEmulator elsewhere(f.folder.path() / "bin/emu", f.folder.path() / "fake2");
  elsewhere.Answer("pacman -listclones", "Name:            Clone of:\npacman           puckman\n");
  f.ctx.options.MameExe = elsewhere.exe().string();
  EXPECT_EQ(GetClone(f.ctx, "pacman"), "puckman");
  EXPECT_EQ(counting.requests, 2);
}

// Records the requests instead of running them.
class RecordingRunner : public ProcessRunner {
 public:
  std::vector<ProcessRequest> requests;
  bool RunAndWait(const ProcessRequest& request, std::string&) override {
    requests.push_back(request);
    return true;
  }
};

TEST(EmulatorQueries, EveryRunHasATimeLimitAndAPrivateOutputFileOfItsOwn) {
  Fixture f;
  RecordingRunner runner;
  f.ctx.processes = &runner;
  f.ctx.game.Section = "pacman";
  GetVersion(f.ctx);
  GetClone(f.ctx, "pacman");
  GetDriver(f.ctx, "pacman");
  GetAltDesc(f.ctx);
  GetXmlEntry(f.ctx);
  // Nothing is answered: the version stays unknown, and "-help" is not asked
  // again by the driver and description queries.
  ASSERT_EQ(runner.requests.size(), 4u);
  std::set<fs::path> outputs;
  for (const ProcessRequest& request : runner.requests) {
    EXPECT_TRUE(request.timeLimit.has_value());
    EXPECT_EQ(request.argv.front(), (f.folder.path() / "mame/mame").string());
    // Never a shared file of the program folder, which another run could be writing.
    ASSERT_TRUE(request.outputFile.has_value());
    EXPECT_NE(request.outputFile->parent_path(), f.folder.path());
    outputs.insert(*request.outputFile);
  }
  EXPECT_EQ(outputs.size(), 4u);
  // The private files are gone again.
  for (const fs::path& output : outputs) EXPECT_FALSE(fs::exists(output)) << output;
}

TEST(EmulatorQueries, AnotherEmulatorAsksItsPluginForTheDriverOnly) {
  Fixture f;
  const fs::path log = f.folder.path() / "plugin.log";
  test::WriteFakePlugin(f.folder.path() / "plugins/otherplugin", log, "  neogeo ");
  f.ctx.run.emulator = "other";
  f.ctx.run.driver = "fromline";
  f.ctx.game.Section = "mslug";
  EXPECT_EQ(GetClone(f.ctx, "mslug"), "");
  EXPECT_EQ(GetAltDesc(f.ctx), "");
  EXPECT_EQ(GetDriver(f.ctx, "mslug"), "fromline");  // no lookup asked for
  f.ctx.options.PluginDriverLookup = true;
  EXPECT_EQ(GetDriver(f.ctx, "mslug"), "neogeo");
  EXPECT_EQ(f.ctx.run.driver, "fromline");
  EXPECT_EQ(ReadLines(log).value(),
            std::vector<std::string>{fs::canonical(f.folder.path() / "plugins").string() + "|-getdriver"});
  EXPECT_TRUE(f.mame.Runs().empty());

  // A MAME-like emulator is asked like MAME.
  f.ctx.options.MameLike = true;
  f.mame.Answer("mslug -listclones", "Name:            Clone of:\n");
  EXPECT_EQ(GetClone(f.ctx, "mslug"), "mslug");
  EXPECT_EQ(f.mame.Runs().size(), 1u);
}

}  // namespace
}  // namespace cabrivo
