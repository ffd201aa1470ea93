// The two channels to the user: errors always reach standard error and reach
// the debug window only in a -debug run; the trace exists only in a -debug run.
#include "common/debug_log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/context.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RecordingSink;
using Lines = std::vector<std::string>;

struct Reached {
  std::string standardError;
  Lines sink;
};

// Traces around an error, as a traced procedure that fails does.
Reached TraceAroundAnError(bool debugOn) {
  RecordingSink sink;
  Context ctx;
  ctx.debugSink = &sink;
  ctx.run.debugOn = debugOn;
  testing::internal::CaptureStderr();
  Trace(ctx, "ShellAndWait mame -help");
  ReportError(ctx, "could not start mame -help: No such file or directory");
  DebugLine(ctx, "ShellAndWait ...Exiting");
  return {testing::internal::GetCapturedStderr(), sink.lines};
}

TEST(DebugLog, ErrorsAlwaysReachStandardErrorAndTheTraceOnlyADebugRun) {
  const std::string error = "Cabrivo: could not start mame -help: No such file or directory";
  struct Case {
    bool debugOn;
    std::string standardError;
    Lines sink;
  };
  const std::vector<Case> cases = {
      {false, error + "\n", {}},
      {true,
       "ShellAndWait mame -help\n" + error + "\nShellAndWait ...Exiting\n",
       {"ShellAndWait mame -help", error, "ShellAndWait ...Exiting"}},
  };
  for (const Case& c : cases) {
    const Reached reached = TraceAroundAnError(c.debugOn);
    EXPECT_EQ(reached.standardError, c.standardError) << "-debug " << c.debugOn;
    EXPECT_EQ(reached.sink, c.sink) << "-debug " << c.debugOn;
  }
}

class RefusingSink : public DebugSink {
 public:
  void AddLine(const std::string&) override { throw std::runtime_error("no window"); }
};

TEST(DebugLog, ASinkThatRefusesALineLosesOnlyThatLine) {
  RefusingSink sink;
  Context ctx;
  ctx.debugSink = &sink;
  ctx.run.debugOn = true;
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(ReportError(ctx, "cannot write found.txt"));
  EXPECT_NO_THROW(Trace(ctx, "Timer1"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cabrivo: cannot write found.txt\nTimer1\n");
}

}  // namespace
}  // namespace cabrivo
