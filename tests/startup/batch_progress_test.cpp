// What a batch says besides its status lines: the options that shape it, a
// progress line for a terminal and the summary at its end, both apart from
// the status lines on standard output.
#include <gtest/gtest.h>

#include <sstream>

#include "common/context.h"
#include "startup/batch.h"

namespace cabrivo {
namespace {

TEST(BatchOptions, JobsAndSkipUnchangedComeInAnyOrder) {
  struct Case {
    std::vector<std::string> arguments;
    bool usable;
    int jobs;  // 0: the number of cores
    bool skipUnchanged;
  } const cases[] = {
      {{"--batch"}, true, 0, false},
      {{"--batch", "--skip-unchanged"}, true, 0, true},
      {{"--batch", "--jobs", "3", "--skip-unchanged"}, true, 3, true},
      {{"--batch", "--skip-unchanged", "--jobs", "2"}, true, 2, true},
      {{"--batch", "--skip-unchanged", "--skip-unchanged"}, false, 0, false},
      {{"--batch", "--jobs"}, false, 0, false},
      {{"--batch", "--jobs", "0"}, false, 0, false},
      {{"--batch", "--skip"}, false, 0, false},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& argument : c.arguments) joined += argument + " ";
    SCOPED_TRACE(joined);
    std::string error;
    const std::optional<BatchOptions> options = BatchOptionsOf(c.arguments, error);
    ASSERT_EQ(options.has_value(), c.usable) << error;
    if (!options) {
      EXPECT_NE(error.find("--skip-unchanged"), std::string::npos) << error;
      continue;
    }
    if (c.jobs > 0) {
      EXPECT_EQ(options->jobs, c.jobs);
    }
    EXPECT_EQ(options->skipUnchanged, c.skipUnchanged);
  }
}

TEST(BatchProgress, ATerminalSeesProgressAndEveryoneTheSummary) {
  std::istringstream counted("a -justprint x.png\n\n  \r\nb -justprint y.png\nc -justlight\n");
  EXPECT_EQ(CountCommandLines(counted), 3u);

  Context ctx;
  // Lines refused before anything runs: no printer or emulator is needed.
  std::istringstream in("../a -justprint a.png\nb -position 0,0\n../c -justprint c.png\n");
  std::ostringstream out;
  std::ostringstream terminal;
  std::ostringstream summary;
  BatchOptions options;
  options.progress = &terminal;
  options.summary = &summary;
  options.totalLines = 3;
  EXPECT_EQ(RunBatch(ctx, in, out, options), 1);
  // The status lines alone on standard output.
  EXPECT_EQ(out.str(),
            "error \"../a\" cannot be a rom name\n"
            "error only -justprint and -justlight lines run in a batch\n"
            "error \"../c\" cannot be a rom name\n");
  // The first line ended is shown at once, then the line is cleared at the end.
  EXPECT_TRUE(terminal.str().starts_with("\r1/3 games, ")) << terminal.str();
  EXPECT_NE(terminal.str().find(" games/s"), std::string::npos) << terminal.str();
  EXPECT_TRUE(terminal.str().ends_with("\r\x1b[K")) << terminal.str();
  EXPECT_EQ(summary.str(), "Cabrivo: 0 written, 3 failed, 0 skipped\n");

  // Without a terminal: no progress, the summary all the same.
  std::istringstream again("../a -justprint a.png\n");
  std::ostringstream quiet;
  options.progress = nullptr;
  summary.str("");
  RunBatch(ctx, again, quiet, options);
  EXPECT_EQ(summary.str(), "Cabrivo: 0 written, 1 failed, 0 skipped\n");
}

}  // namespace
}  // namespace cabrivo
