#include "common/process.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

// Answers every request as told and keeps the last one.
class ScriptedRunner : public ProcessRunner {
 public:
  ScriptedRunner(bool started, std::string error) : started_(started), error_(std::move(error)) {}
  bool RunAndWait(const ProcessRequest& request, std::string& error) override {
    last = request;
    error = error_;
    return started_;
  }
  bool Start(const ProcessRequest& request, std::string& error) override {
    started.push_back(request);
    error = error_;
    return started_;
  }
  std::optional<ProcessRequest> last;
  std::vector<ProcessRequest> started;

 private:
  bool started_;
  std::string error_;
};

TEST(ShellAndWait, ReportsWhatTheRunnerSaysOnStandardError) {
  struct Case {
    const char* name;
    bool hasRunner;
    bool started;
    const char* error;
    std::string message;  // without -debug the error channel only, no trace
    ProgramRun outcome;   // a program never started is told from one that failed
  } cases[] = {
      {"ran", true, true, "", "", ProgramRun::kEnded},
      {"ran but failed", true, true, "killed after 5 ms", "Cabrivo: mame -help: killed after 5 ms\n",
       ProgramRun::kFailed},
      {"refused", true, false, "No such file", "Cabrivo: could not start mame -help: No such file\n",
       ProgramRun::kNotStarted},
      {"no runner", false, false, "", "Cabrivo: could not start mame -help: no process runner\n",
       ProgramRun::kNotStarted},
  };
  for (const Case& c : cases) {
    ScriptedRunner runner(c.started, c.error);
    test::RecordingSink sink;
    Context ctx;
    ctx.debugSink = &sink;
    if (c.hasRunner) ctx.processes = &runner;
    ProcessRequest request;
    request.argv = {"mame", "-help"};
    testing::internal::CaptureStderr();
    const ProgramRun outcome = ShellAndWait(ctx, request);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.name;
    EXPECT_EQ(outcome, c.outcome) << c.name;
    EXPECT_TRUE(sink.lines.empty()) << c.name;
    EXPECT_EQ(runner.last.has_value(), c.hasRunner) << c.name;
  }
}

TEST(ShellAndWait, ShowsTheProgramsOutputOnlyWithDebug) {
  for (bool debugOn : {false, true}) {
    ScriptedRunner runner(true, "");
    test::RecordingSink sink;
    Context ctx;
    ctx.debugSink = &sink;
    ctx.processes = &runner;
    ctx.run.debugOn = debugOn;
    ProcessRequest request;
    request.argv = {"mame", "pacman", "-listclones"};
    request.showOutput = !debugOn;  // the caller's wish does not count
    ShellAndWait(ctx, request);
    ASSERT_TRUE(runner.last);
    EXPECT_EQ(runner.last->showOutput, debugOn);
    EXPECT_EQ(runner.last->argv, request.argv);
    const std::vector<std::string> traced = {"ShellAndWait mame pacman -listclones",
                                             "ShellAndWait ...Exiting"};
    EXPECT_EQ(sink.lines, debugOn ? traced : std::vector<std::string>{});
  }
}

// Help texts and folders open through the desktop without waiting; a desktop
// without xdg-open is an error the user must hear of, or the help button
// seems to do nothing.
TEST(OpenWithDesktop, StartsXdgOpenOnThePathAndReportsOnlyAFailedStart) {
  const std::string failed =
      "Cabrivo: cannot open /opt/Cabrivo/docs/fudging.txt: xdg-open did not start (No such file); "
      "install xdg-utils or open it by hand\n";
  for (bool started : {true, false}) {
    ScriptedRunner runner(started, started ? "" : "No such file");
    test::RecordingSink sink;
    Context ctx;
    ctx.debugSink = &sink;
    ctx.processes = &runner;
    testing::internal::CaptureStderr();
    OpenWithDesktop(ctx, "/opt/Cabrivo/docs/fudging.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), started ? "" : failed) << started;
    EXPECT_TRUE(sink.lines.empty()) << started;
    ASSERT_EQ(runner.started.size(), 1U);
    EXPECT_EQ(runner.started[0].argv,
              (std::vector<std::string>{"xdg-open", "/opt/Cabrivo/docs/fudging.txt"}));
    EXPECT_FALSE(runner.last.has_value());  // nothing waited for

    // With -debug the trace says what happened, the failure among it.
    ctx.run.debugOn = true;
    testing::internal::CaptureStderr();
    OpenWithDesktop(ctx, "/opt/Cabrivo/plugins");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sink.lines.size(), started ? 1U : 2U);
  }
}

TEST(GetWindowsVersion, IsEmptyOnLinux) { EXPECT_EQ(GetWindowsVersion(), ""); }

}  // namespace
}  // namespace cabrivo
