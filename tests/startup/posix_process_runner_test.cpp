// The POSIX runner as the core drives it, through ShellAndWait.
#include "startup/platform/posix_process_runner.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/context.h"
#include "common/files.h"
#include "common/process.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

using Fixture = test::TempProgramFolder;

TEST(PosixProcessRunner, RunsInTheWorkingFolderAndWritesStandardOutputToTheFile) {
  Fixture f;
  fs::create_directories(f.folder.path() / "work");
  // This is the only file in work, so ls prints exactly one line.
  f.folder.Write("work/marker.txt", "");
  // The word after the script becomes $0 in sh, so the last word is $1, the one the script echoes.
  ProcessRequest request;
  // Arguments reach the program as they are: no shell interprets them.
  request.argv = {"sh", "-c", "ls; echo \"$1\"", "sh", "a; rm -rf x $(echo no)"};
  request.workingFolder = f.folder.path() / "work";
  // The output goes outside work, since a file inside it could turn up in what ls lists.
  request.outputFile = f.folder.path() / "out.txt";
  ShellAndWait(f.ctx, request);
  EXPECT_EQ(*ReadLines(f.folder.path() / "out.txt"),
            (std::vector<std::string>{"marker.txt", "a; rm -rf x $(echo no)"}));
  EXPECT_TRUE(f.sink.lines.empty());  // no trace without -debug
}

TEST(PosixProcessRunner, WaitsForTheProgramToEnd) {
  Fixture f;
  ProcessRequest request;
  request.argv = {"sh", "-c", "sleep 0.3; echo done > late.txt"};
  request.workingFolder = f.folder.path();
  ShellAndWait(f.ctx, request);
  // The script makes this file only after its 0.3 s sleep, so a call that returned early would not
  // find it.
  EXPECT_TRUE(fs::exists(f.folder.path() / "late.txt"));
}

// Start returns while the program still runs: the program waits for a file
// the test makes only after Start has returned.
TEST(PosixProcessRunner, StartReturnsWithoutWaitingAndTheProgramRunsOn) {
  Fixture f;
  ProcessRequest request;
  request.argv = {"sh", "-c",
                  "for i in $(seq 500); do [ -e go ] && echo ran > done.txt && exit; sleep 0.01; done"};
  request.workingFolder = f.folder.path();
  std::string error;
  ASSERT_TRUE(f.runner.Start(request, error)) << error;
  // Had Start waited, the script would have used up its 500 rounds without seeing go, and done.txt
  // would never appear.
  f.folder.Write("go", "");
  // Looks up to 500 times, 10 ms apart, so about 5 s at most, and stops as soon as the file is
  // there.
  for (int i = 0; i < 500 && !IsFile(f.folder.path() / "done.txt"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(IsFile(f.folder.path() / "done.txt"));

  // Only argv changes; the working folder is still valid, so the missing program is what makes
  // Start fail.
  request.argv = {"no-such-program-anywhere"};
  EXPECT_FALSE(f.runner.Start(request, error));
  EXPECT_FALSE(error.empty());
}

TEST(PosixProcessRunner, TracesWithDebugAndReportsAProgramThatCannotStart) {
  Fixture f;
  f.ctx.run.debugOn = true;
  ProcessRequest request;
  request.argv = {"no-such-program-anywhere", "-help"};
  ShellAndWait(f.ctx, request);
  // An opening line, the reason and a closing line; the assertion stops the test before a shorter
  // trace is indexed.
  ASSERT_EQ(f.sink.lines.size(), 3u);
  EXPECT_EQ(f.sink.lines[0], "ShellAndWait no-such-program-anywhere -help");
  EXPECT_NE(f.sink.lines[1].find("could not start no-such-program-anywhere"), std::string::npos);
  EXPECT_EQ(f.sink.lines[2], "ShellAndWait ...Exiting");
}

TEST(ShellAndWait, WithoutDebugAFailedProgramIsReportedOnStandardErrorOnly) {
  struct Case {
    std::vector<std::string> argv;
    std::optional<std::chrono::milliseconds> timeLimit;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{"no-such-program-anywhere", "-help"},
       std::nullopt,
       "Cabrivo: could not start no-such-program-anywhere -help: No such file or directory\n"},
      {{"sleep", "30"}, std::chrono::milliseconds(200), "Cabrivo: sleep 30: killed after 200 ms\n"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so lines from one case cannot show up in the sink of the next.
    Fixture f;
    ProcessRequest request;
    request.argv = c.argv;
    request.timeLimit = c.timeLimit;
    // Capturing has to begin before the run, and the comparison is exact, so any further text on
    // standard error fails the case.
    testing::internal::CaptureStderr();
    ShellAndWait(f.ctx, request);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.reason);
    EXPECT_TRUE(f.sink.lines.empty()) << "no debug window opens for " << c.reason;
  }
}

// A process that has ended, or ended and waits to be reaped.
bool HasEnded(const std::string& pid) {
  // A process that has been reaped has no entry under /proc, so a file that cannot be read counts
  // as ended.
  std::optional<std::vector<std::string>> stat = ReadLines("/proc/" + pid + "/stat");
  if (!stat || stat->empty()) return true;
  const std::string& line = stat->front();
  // The program name stands in parentheses and may itself hold spaces or parentheses, hence the
  // search from the end. In "123 (sleep) Z 1" the last ')' is at 10, so the state letter is at 12.
  size_t state = line.rfind(')') + 2;
  return state < line.size() && (line[state] == 'Z' || line[state] == 'X');
}

TEST(PosixProcessRunner, KillsAProgramThatOutlivesItsTimeLimitWithWhatItStarted) {
  // The script ignores TERM, and programs started by sh inherit that, so both sleeps ignore it
  // too. The child's pid is written before "started", which lets the test follow the child after
  // the script is gone.
  Fixture f;
  f.ctx.run.debugOn = true;
  ProcessRequest request;
  // Ignores the polite signal, as today's MAME does when it waits in its menu,
  // and leaves a child of its own running.
  request.argv = {
      "sh", "-c",
      "trap '' TERM; sleep 30 & echo $! > child.pid; echo started; sleep 30; echo late > late.txt"};
  request.workingFolder = f.folder.path();
  request.outputFile = f.folder.path() / "out.txt";
  // Long enough for a loaded machine to get the script to its first sleep;
  // whether it did is checked, never assumed.
  request.timeLimit = std::chrono::milliseconds(1500);
  ShellAndWait(f.ctx, request);
  const auto childPid = ReadLines(f.folder.path() / "child.pid");
  ASSERT_TRUE(childPid && !childPid->empty()) << "the program did not start its child within the time limit";
  EXPECT_EQ(ReadLines(f.folder.path() / "out.txt"), std::vector<std::string>{"started"});
  // If only the second sleep had been killed, the shell would have gone on to write this file.
  EXPECT_FALSE(fs::exists(f.folder.path() / "late.txt"));
  ASSERT_EQ(f.sink.lines.size(), 3u);
  EXPECT_NE(f.sink.lines[1].find("killed after 1500 ms"), std::string::npos) << f.sink.lines[1];
  const std::string child = childPid->front();
  bool ended = false;
  // Waits about 10 s at most, well short of the child's own 30 s, so a child that merely finished
  // its sleep is not mistaken for a killed one.
  for (int i = 0; i < 1000 && !ended; ++i) {
    ended = HasEnded(child);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ended) << "the program's own child still runs: " << child;
}

TEST(PosixProcessRunner, AProgramWithinItsTimeLimitRunsToTheEnd) {
  Fixture f;
  ProcessRequest request;
  request.argv = {"sh", "-c", "sleep 0.2; echo done"};
  request.outputFile = f.folder.path() / "out.txt";
  request.timeLimit = std::chrono::seconds(30);
  ShellAndWait(f.ctx, request);
  // The word is written after the sleep, so finding it shows that the limit did not cut the
  // program short.
  EXPECT_EQ(*ReadLines(f.folder.path() / "out.txt"), std::vector<std::string>{"done"});
  EXPECT_TRUE(f.sink.lines.empty());
}

}  // namespace
}  // namespace cabrivo
