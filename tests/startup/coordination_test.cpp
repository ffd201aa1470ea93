/*
 * Checks how starts of the program find each other and how a running viewer takes new command
 * lines. A start asks over a channel whether a viewer answers; it then hands its line over and
 * ends, or serves the channel itself. Lines reach the serving viewer through the callback it gave
 * to the channel or through clo.txt, which RefreshData reads. A fake channel plays the other side,
 * so no second process is needed, and Main has to run before a line can be received. The last
 * tests cover ServiceFolder, which picks a private folder, on real folders and modes.
 */
#include "startup/coordination.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "common/context.h"
#include "common/files.h"
#include "common/move_list_window.h"
#include "startup/startup.h"
#include "support/fake_viewer.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::FakeViewer;
using test::RecordingSink;
using test::RecordingWindows;
using test::TempFolder;

// Plays the socket between two starts: it records each call in order and gives the answers a test
// has set. Nothing is sent anywhere.
class FakeChannel : public InstanceChannel {
 public:
  bool serverThere = false;
  // What Send reports; it matters only when serverThere is true, since no line is sent to a viewer
  // that does not answer.
  Sent answer = Sent::kAcknowledged;
  std::vector<std::string> calls;
  // The place last asked for a viewer, kept apart from calls because it differs with each
  // temporary folder.
  std::string address;
  // The callback handed to Serve. It stays empty until a start serves; after that, calling it
  // plays a line received from another start.
  std::function<void(const std::string&)> onCommand;

  bool Answers(const std::string& where, std::chrono::milliseconds) override {
    address = where;
    calls.push_back("Answers");
    return serverThere;
  }
  Sent Send(const std::string&, const std::string& message, std::chrono::milliseconds timeout) override {
    // The framing's own test covers the bytes; here they are read back as topic and line.
    const std::string topic = message.substr(0, message.find('\0'));
    // Takes off the topic, the zero byte after it and one closing byte. For the topic "CBDDE" and
    // the line "pacman" the message has 13 bytes, and 13 - 5 - 2 leaves the 6 of the line. A
    // message without a zero byte would make substr throw, which fails the test.
    const std::string text = message.substr(topic.size() + 1, message.size() - topic.size() - 2);
    // Only the first 20 characters of the line are recorded, to keep the expected text short for
    // lines near the limit.
    calls.push_back("Send " + topic + " " + text.substr(0, 20) + " " + std::to_string(timeout.count()));
    return answer;
  }
  bool Serve(const std::string&, const std::string& topic,
             std::function<void(const std::string&)> take) override {
    calls.push_back("Serve " + topic);
    // The callback is kept for the test to call later; serving always succeeds here.
    onCommand = std::move(take);
    return true;
  }
  void Withdraw() override { calls.push_back("Withdraw"); }
};

// A context wired to the recording parts, with a program folder and a runtime folder of its own.
// The parts are declared before the context, which points to them, so they outlive it.
struct Fixture {
  TempFolder folder;
  RecordingWindows windows;
  FakeChannel channel;
  FakeViewer viewer;
  RecordingSink sink;
  Context ctx;
  Fixture() {
    ctx.programFolder = folder.path() / "program";
    fs::create_directories(ctx.programFolder);
    const fs::path runtime = folder.path() / "run";
    fs::create_directory(runtime);
    // The mode of a new folder depends on the umask. Without this step others might be able to
    // enter it, and the service folder would then be chosen elsewhere than the tests expect.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    // The variable belongs to the whole test process, so each new fixture points it at its own
    // folder, replacing the earlier value.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ctx.windows = &windows;
    ctx.instances = &channel;
    ctx.viewer = &viewer;
    ctx.debugSink = &sink;
  }
  fs::path Clo() const { return ctx.programFolder / "clo.txt"; }
  // Counts how often a later line was parsed, from the trace that ParseCLO leaves. Tests that
  // count turn debugOn on before the start. Main's own reading of the first line adds nothing to
  // the count.
  int Parses() const {
    return static_cast<int>(std::count(sink.lines.begin(), sink.lines.end(), "ParseCLO"));
  }
};

TEST(ForwardOrServe, ALaterStartHandsItsLineToTheRunningViewerAndEnds) {
  struct Case {
    const char* name;
    std::string line;
    InstanceChannel::Sent answer;
    std::vector<std::string> calls;
    std::string end;
  };
  // With "sf2 " in front these 1020 characters make a line of exactly 1024, the longest that is
  // sent. The last case adds one more "x" and reaches 1025.
  const std::string longest(1024 - 4, 'x');
  const Case cases[] = {
      {"taken",
       "PacMan -debug",
       InstanceChannel::Sent::kAcknowledged,
       {"Answers", "Send CBDDE PacMan -debug 1000", "Withdraw", "Withdraw"},
       "EndProgram 0"},
      {"not acknowledged in time",
       "pacman",
       InstanceChannel::Sent::kNotAcknowledged,
       {"Answers", "Send CBDDE pacman 1000", "Withdraw", "Withdraw"},
       "EndProgram 1"},
      {"1024 characters still go",
       "sf2 " + longest,
       InstanceChannel::Sent::kAcknowledged,
       {"Answers", "Send CBDDE sf2 xxxxxxxxxxxxxxxx 1000", "Withdraw", "Withdraw"},
       "EndProgram 0"},
      // Cut, the line could name another game or file: refused whole.
      {"longer is refused",
       "sf2 x" + longest,
       InstanceChannel::Sent::kAcknowledged,
       {"Answers", "Withdraw", "Withdraw"},
       "EndProgram 2"},
  };
  for (const Case& c : cases) {
    // The end status tells the caller what happened: 0 for a line that was taken, 1 for one not
    // acknowledged in time and 2 for one refused before sending.
    Fixture f;
    f.channel.serverThere = true;
    f.channel.answer = c.answer;
    Main(f.ctx, c.line);
    EXPECT_EQ(f.channel.calls, c.calls) << c.name;
    EXPECT_EQ(f.windows.calls, std::vector<std::string>{c.end}) << c.name << ": no window of its own";
    // The address lies in the runtime folder set by the fixture, so both starts of one user come
    // to the same place.
    EXPECT_EQ(f.channel.address, (f.folder.path() / "run" / "cabrivo-CBServer").string());
  }
}

TEST(ForwardOrServe, TheFirstStartServesAndPictureAndLampRunsWorkAlone) {
  Fixture f;
  Main(f.ctx, "sf2");
  // The question comes first, and the start serves only because nobody answered.
  EXPECT_EQ(f.channel.calls, (std::vector<std::string>{"Answers", "Serve CBDDE"}));
  EXPECT_EQ(f.windows.calls.front(), "CreateViewer");

  for (const char* line : {"sf2 -justprint x.png", "sf2 -JustLight"}) {
    Fixture alone;
    // A viewer would answer here, so an empty list of calls proves that these runs do not even ask
    // for one.
    alone.channel.serverThere = true;
    Main(alone.ctx, line);
    EXPECT_TRUE(alone.channel.calls.empty()) << line;
  }
}

// Before a display or a window: the line goes to a viewer that answers, by
// the rules of a later start; anything else is left to the start proper.
TEST(ForwardBeforeStart, HandsTheLineToAViewerThatAnswersAndLeavesTheRestToTheStart) {
  // Here "forwarded" is the expected return value, and "end" is the exit code left in the run,
  // unset when the start must go on.
  struct Case {
    const char* name;
    std::string line;
    bool serverThere;
    InstanceChannel::Sent answer;
    bool forwarded;
    std::vector<std::string> calls;
    std::optional<int> end;
  };
  const Case cases[] = {
      {"taken",
       "pacman -setfocus 42",
       true,
       InstanceChannel::Sent::kAcknowledged,
       true,
       {"Answers", "Send CBDDE pacman -setfocus 42 1000", "Withdraw", "Withdraw"},
       0},
      {"-quit is a line like any other",
       "-quit",
       true,
       InstanceChannel::Sent::kAcknowledged,
       true,
       {"Answers", "Send CBDDE -quit 1000", "Withdraw", "Withdraw"},
       0},
      {"not taken within a second",
       "pacman",
       true,
       InstanceChannel::Sent::kNotAcknowledged,
       true,
       {"Answers", "Send CBDDE pacman 1000", "Withdraw", "Withdraw"},
       1},
      {"no viewer: the start goes on to serve",
       "pacman",
       false,
       InstanceChannel::Sent::kAcknowledged,
       false,
       {"Answers"},
       std::nullopt},
      {"a picture run works alone",
       "sf2 -justprint x.png",
       true,
       InstanceChannel::Sent::kAcknowledged,
       false,
       {},
       std::nullopt},
      {"the editor is never forwarded",
       "  ",
       true,
       InstanceChannel::Sent::kAcknowledged,
       false,
       {},
       std::nullopt},
  };
  for (const Case& c : cases) {
    Fixture f;
    // The end therefore has to be reported through run.exitCode; a call to the windows would go
    // through a null pointer.
    f.ctx.windows = nullptr;  // nothing is set up yet
    f.channel.serverThere = c.serverThere;
    f.channel.answer = c.answer;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ForwardBeforeStart(f.ctx, c.line), c.forwarded) << c.name;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.channel.calls, c.calls) << c.name;
    EXPECT_EQ(f.ctx.run.exitCode, c.end) << c.name;
    // The message must appear for status 1 and for no other. An unset exit code compares unequal
    // to 1, so the cases that are not forwarded expect silence.
    EXPECT_EQ(errors.find("did not take the command line within a second") != std::string::npos, c.end == 1)
        << c.name;
  }
}

TEST(RefreshData, TakesEachNewLineOnceAndTurnsAScreenOnNext) {
  Fixture f;
  f.ctx.run.debugOn = true;
  Main(f.ctx, "sf2");
  // Calling an empty std::function throws, so the test stops here if the start did not serve.
  ASSERT_TRUE(f.channel.onCommand);

  RefreshData(f.ctx, false);  // no clo.txt: nothing
  EXPECT_EQ(f.Parses(), 0);

  f.folder.Write("program/clo.txt", "tempest -lof x.lof\r\n");
  RefreshData(f.ctx, false);
  EXPECT_EQ(f.ctx.run.rom, "tempest");
  EXPECT_EQ(f.ctx.run.lofName, "x.lof");
  RefreshData(f.ctx, false);  // the same line again
  // Two refreshes give one parse, because a line equal to the last one taken is not run again.
  EXPECT_EQ(f.Parses(), 1);

  f.folder.Write("program/clo.txt", "-next\r\n");
  RefreshData(f.ctx, false);
  // -next is carried out without a parse, so the game and its options stay as they were.
  EXPECT_EQ(f.Parses(), 1);
  EXPECT_EQ(ReadFileBytes(f.Clo()), "tempest -lof x.lof\r\n") << "the line on screen is put back";
  EXPECT_EQ(f.ctx.run.commandLine, "tempest -lof x.lof");
  EXPECT_EQ(std::count(f.sink.lines.begin(), f.sink.lines.end(), "CheckForCpo"), 1) << "one turn";

  // Over the channel: -next turns the same way and leaves clo.txt alone; a
  // new game is taken once, keeps -lof of the earlier line, and sets listen.
  f.folder.Write("program/clo.txt", "mk\r\n");
  f.channel.onCommand("-next");
  // The file holds another game than the one on screen, so a -next that wrote the line back, as it
  // does for clo.txt, would be noticed here.
  EXPECT_EQ(ReadFileBytes(f.Clo()), "mk\r\n");
  EXPECT_EQ(std::count(f.sink.lines.begin(), f.sink.lines.end(), "CheckForCpo"), 2);
  f.channel.onCommand("PacMan");
  f.channel.onCommand("PacMan");
  // The two parses are "tempest" from the file and the first "PacMan"; its repetition is dropped
  // by the same rule as in the file.
  EXPECT_EQ(f.Parses(), 2);
  EXPECT_EQ(f.ctx.run.rom, "pacman");
  EXPECT_EQ(f.ctx.run.lofName, "x.lof");
  EXPECT_TRUE(f.ctx.run.listen);
}

// clo.txt commands the viewer: only a file no other user could have written
// is read, and a line too long for the socket is refused whole, as there.
TEST(RefreshData, ReadsOnlyTheUsersOwnCloTxtAndRefusesOverlongLines) {
  // The first part has 9 characters and the rest 1015, which makes 1024. The line end added in the
  // cases does not count towards the limit.
  const std::string longest = "sf2 -lof " + std::string(1024 - 9, 'x');
  const struct {
    const char* name;
    std::string line;
    mode_t file;
    mode_t folder;
    bool taken;
  } cases[] = {
      {"the user's own", "tempest\r\n", 0644, 0755, true},
      {"1024 characters", longest + "\r\n", 0644, 0755, true},
      {"1025 characters", longest + "x\r\n", 0644, 0755, false},
      {"a group may write it", "tempest\r\n", 0664, 0755, false},
      {"others may write the program folder", "tempest\r\n", 0644, 0777, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.ctx.run.debugOn = true;
    Main(f.ctx, "sf2");
    f.folder.Write("program/clo.txt", c.line);
    // The modes are set outright, so the result does not depend on the umask of the test machine.
    // The folder counts as well as the file, since whoever may write a folder can replace the
    // files in it.
    chmod(f.Clo().c_str(), c.file);
    chmod(f.ctx.programFolder.c_str(), c.folder);
    testing::internal::CaptureStderr();
    RefreshData(f.ctx, false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.Parses(), c.taken ? 1 : 0);
    // A refusal has to name the file on standard error, and a line that is taken must bring no
    // such message.
    EXPECT_EQ(said.find("Cabrivo: ") != std::string::npos && said.find("clo.txt") != std::string::npos,
              !c.taken)
        << said;
  }
}

TEST(RefreshData, IgnoresALinkedCloTxt) {
  Fixture f;
  f.ctx.run.debugOn = true;
  Main(f.ctx, "sf2");
  // The target is a plain file with a usable line in it, so that the link itself is the reason for
  // the refusal.
  const fs::path elsewhere = f.folder.Write("elsewhere.txt", "tempest\r\n");
  fs::create_symlink(elsewhere, f.Clo());
  testing::internal::CaptureStderr();
  RefreshData(f.ctx, false);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(f.Parses(), 0);
}

// A line left in clo.txt from before is no request to this viewer: only a
// line written after it began to listen is run.
TEST(RefreshData, LeavesALineWrittenBeforeListeningBegan) {
  Fixture f;
  f.ctx.run.debugOn = true;
  // Written before Main, so the file is already there when listening begins.
  f.folder.Write("program/clo.txt", "pacman -justprint stale.png\r\n");
  Main(f.ctx, "sf2 -listen 100");
  RefreshData(f.ctx, false);
  // A second refresh shows that the old line is passed over for good and not just put off by one
  // round.
  RefreshData(f.ctx, false);
  EXPECT_EQ(f.Parses(), 0);
  EXPECT_EQ(f.ctx.run.rom, "sf2");

  fs::remove(f.Clo());  // a front end writes the file anew
  f.folder.Write("program/clo.txt", "tempest\r\n");
  RefreshData(f.ctx, false);
  EXPECT_EQ(f.Parses(), 1);
  EXPECT_EQ(f.ctx.run.rom, "tempest");
}

class CountingMoveListWindow : public MoveListWindow {
 public:
  // Counts the calls to Close, whether or not a list was open; the other methods do nothing.
  int closed = 0;
  void Open() override {}
  double AreaWidth() const override { return 0; }
  double AreaHeight() const override { return 0; }
  void ShowPage(const MoveListPage&) override {}
  void Close() override { ++closed; }
};

TEST(RefreshData, ANewGameClosesTheMoveListOfTheLastOne) {
  Fixture f;
  CountingMoveListWindow moveList;
  f.ctx.moveListWindow = &moveList;
  Main(f.ctx, "sf2");
  // The start may close the window too, so only the difference made by the new game is compared.
  const int before = moveList.closed;
  f.channel.onCommand("pacman");
  EXPECT_EQ(moveList.closed, before + 1);
}

TEST(RefreshData, QuitOverTheChannelWithdrawsAndEnds) {
  Fixture f;
  Main(f.ctx, "sf2");
  f.channel.onCommand("-quit");
  // Only the last call of each list is checked: the channel must be withdrawn and the program
  // ended with status 0, whatever the start recorded before.
  EXPECT_EQ(f.channel.calls.back(), "Withdraw");
  EXPECT_EQ(f.windows.calls.back(), "EndProgram 0");
}

TEST(ServiceFolder, UsesOnlyAFolderNobodyElseCanEnter) {
  TempFolder folder;
  const fs::path runtime = folder.path() / "run";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  // The fallback carries the user's id in its name, so that users who share the base folder do not
  // meet in one place.
  const fs::path own = folder.path() / ("cabrivo-" + std::to_string(geteuid()));

  EXPECT_EQ(ServiceFolder(runtime, folder.path()), runtime);
  // A usable runtime folder is enough; the fallback must not be made beside it.
  EXPECT_FALSE(fs::exists(own));

  // A runtime folder others may enter, a relative one, none: the private
  // fallback, made with mode 0700.
  fs::permissions(runtime, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
  // The runtime folder now has mode 0750, which is already too open. The first round creates the
  // fallback, and the other two must accept it as it stands.
  for (const std::optional<fs::path>& given :
       {std::optional<fs::path>(runtime), std::optional<fs::path>("run"), std::optional<fs::path>()}) {
    EXPECT_EQ(ServiceFolder(given, folder.path()), own);
    struct stat info {};
    ASSERT_EQ(stat(own.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }

  // A fallback someone opened, or a link put in its place, is refused.
  fs::permissions(own, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  // Mode 0705 lets others in. The folder is refused and its mode is not repaired, since someone
  // may already have put things there.
  EXPECT_EQ(ServiceFolder(std::nullopt, folder.path()), std::nullopt);
  fs::remove(own);
  // The link's target gets back the mode that was accepted at the start of the test, so that only
  // the link can be the reason for the refusal.
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(runtime, own);
  EXPECT_EQ(ServiceFolder(std::nullopt, folder.path()), std::nullopt);
}

// Another user made /tmp/cabrivo-<uid> first: the user's own cache folder
// serves instead, so later starts still find the one viewer.
TEST(ServiceFolder, FallsBackToTheUsersOwnFolderWhenTheSharedOneIsTaken) {
  TempFolder folder;
  const fs::path own = folder.path() / ("cabrivo-" + std::to_string(geteuid()));
  fs::create_directory(own);
  // A test cannot make a folder as another user, so a folder open to everyone takes that role.
  fs::permissions(own, fs::perms::all, fs::perm_options::replace);  // not ours alone
  // Neither "home" nor ".cache" exists yet, so the missing parents have to be created along with
  // the fallback.
  const fs::path cache = folder.path() / "home" / ".cache";
  const fs::path fallback = cache / "cabrivo-run";

  EXPECT_EQ(ServiceFolder(std::nullopt, folder.path(), cache), fallback);
  struct stat info {};
  ASSERT_EQ(stat(fallback.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(ServiceFolder(std::nullopt, folder.path(), cache), fallback);  // the same place every start

  // A relative base is no place to trust; an opened fallback is refused too.
  EXPECT_EQ(ServiceFolder(std::nullopt, folder.path(), fs::path("cache")), std::nullopt);
  // Even the bare right to pass through, mode 0701, is too much. No further place is left to try,
  // so the result is empty.
  fs::permissions(fallback, fs::perms::others_exec, fs::perm_options::add);
  EXPECT_EQ(ServiceFolder(std::nullopt, folder.path(), cache), std::nullopt);
}

}  // namespace
}  // namespace cabrivo
