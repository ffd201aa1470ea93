// "cabrivo --batch": command lines from standard input, each run in one
// process as a run of its own would run, compared with runs of their own.
#include "startup/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RunProgram;
using test::TempFolder;

const char* const kDemoGames[] = {"sf2",      "sf2ce",    "pacman",   "bublbobl", "tmnt",   "gauntlet",
                                  "centiped", "tempest",  "arkanoid", "lethalen", "outrun", "mk",
                                  "galaga",   "robotron", "asteroid", "1942",     "dkong",  "mslug"};

struct Installation {
  TempFolder folder;
  Installation() {
    test::CopyInstallation(folder.path());
    // An emulator that does not exist keeps every run to the demo's own files.
    auto lines = ReadLines(folder.path() / "options.cfg");
    EXPECT_TRUE(lines && lines->size() >= 4);
    (*lines)[3] = "/nonexistent/mame";
    EXPECT_TRUE(WriteLinesCrLf(folder.path() / "options.cfg", *lines));
    fs::create_directories(folder.path() / "batch");
    fs::create_directories(folder.path() / "single");
  }
  std::string Cabrivo() const { return (folder.path() / "cabrivo").string(); }
  std::string Out(const std::string& run, const std::string& name) const {
    return (folder.path() / run / name).string();
  }
};

TEST(Batch, EveryLinePrintsWhatARunOfItsOwnPrints) {
  Installation install;
  // Each line in its own right; lines with other layouts, light files and
  // options come before plain ones, so a line that saw what an earlier one
  // left would differ from its own run.
  std::vector<std::pair<std::string, std::string>> lines;  // line with %s for the folder, output name
  for (const char* game : kDemoGames) {
    const std::string g = game;
    lines.push_back({g + " -lof 4PlayerDefault.lof -clf sf2.clf -nolight -justprint %s/" + g + "-4p.png",
                     g + "-4p.png"});
    lines.push_back({g + " -justprint %s/" + g + ".png -position 0,0,640,480", g + ".png"});
    lines.push_back({g + " -JUSTPRINT %s/" + g + ".json -position 0,0,800,600", g + ".json"});
  }
  std::string batch;
  std::vector<std::string> singles;
  for (const auto& [line, name] : lines) {
    std::string single = line;
    singles.push_back(single.replace(single.find("%s"), 2, (install.folder.path() / "single").string()));
    std::string inBatch = line;
    batch += inBatch.replace(inBatch.find("%s"), 2, (install.folder.path() / "batch").string()) + "\n";
  }
  // The runs of their own, a few side by side (they may share a folder).
  constexpr size_t kSideBySide = 4;
  for (size_t first = 0; first < singles.size(); first += kSideBySide) {
    std::vector<std::future<test::ProgramResult>> runs;
    for (size_t i = first; i < std::min(first + kSideBySide, singles.size()); ++i) {
      runs.push_back(std::async(std::launch::async, [&install, &single = singles[i]] {
        return RunProgram(install.Cabrivo() + " " + single, "", 60);
      }));
    }
    for (size_t i = first; i < first + runs.size(); ++i) {
      const auto result = runs[i - first].get();
      ASSERT_EQ(result.exitCode, 0) << singles[i] << "\n" << result.output;
    }
  }
  const fs::path input = install.folder.Write("lines.txt", batch);
  // One line at a time, and several at once on threads of their own (which
  // reuse their canvases and backgrounds): the same files, the same statuses.
  for (const std::string jobs : {"--jobs 1", "--jobs 3"}) {
    SCOPED_TRACE(jobs);
    fs::remove_all(install.folder.path() / "batch");
    fs::create_directories(install.folder.path() / "batch");
    const fs::path status = install.folder.path() / "status.txt";
    const auto result = RunProgram("sh -c '" + install.Cabrivo() + " --batch " + jobs + " < " +
                                       input.string() + " > " + status.string() + "'",
                                   "", 120);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::vector<std::string> statuses = ReadLines(status).value_or(std::vector<std::string>{});
    ASSERT_EQ(statuses.size(), lines.size()) << result.output;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& name = lines[i].second;
      EXPECT_EQ(statuses[i], "ok " + install.Out("batch", name));
      const auto single = ReadFileBytes(install.Out("single", name));
      const auto batched = ReadFileBytes(install.Out("batch", name));
      ASSERT_TRUE(single && batched) << name;
      EXPECT_TRUE(*single == *batched) << name << " differs from its own run";
    }
  }
}

TEST(Batch, AJobCountMustBeANumberFromOne) {
  Installation install;
  for (const std::string jobs : {"--jobs 0", "--jobs x", "--jobs", "--jobs 2 3", "--fast"}) {
    const auto result =
        RunProgram("sh -c '" + install.Cabrivo() + " --batch " + jobs + " < /dev/null'", "", 30);
    EXPECT_EQ(result.exitCode, 2) << jobs << "\n" << result.output;
    EXPECT_NE(result.output.find("Cabrivo: --batch takes only"), std::string::npos) << jobs << "\n"
                                                                                    << result.output;
  }
}

TEST(Batch, ABadLineIsReportedAndTheBatchGoesOn) {
  Installation install;
  const std::string good = install.Out("batch", "sf2.png");
  const std::string input = "../sf2 -justprint " + install.Out("batch", "x.png") +
                            "\n"                           // no rom name
                            "\r\n"                         // skipped
                            "sf2 -position 0,0,640,480\n"  // would wait for a user
                            "sf2 -justprint " +
                            install.Out("no/such/folder", "x.png") +
                            "\n"                          // cannot be written
                            "sf2 -justprint x.gif.txt\n"  // no picture format
                            "  sf2 -justprint " +
                            good +
                            " -position 0,0,320,240  \r\n"  // still runs
                            "sf2 -justlight\n"
                            "sf2 -quit\n"
                            "pacman -justprint " +
                            install.Out("batch", "after-quit.png") + "\n";
  const fs::path status = install.folder.path() / "status.txt";
  const auto result =
      RunProgram("sh -c '" + install.Cabrivo() + " --batch < " +
                     install.folder.Write("lines.txt", input).string() + " > " + status.string() + "'",
                 "", 60);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  const std::vector<std::string> statuses = ReadLines(status).value_or(std::vector<std::string>{});
  ASSERT_EQ(statuses.size(), 7u) << result.output;
  EXPECT_EQ(statuses[0], "error \"../sf2\" cannot be a rom name");
  EXPECT_EQ(statuses[1], "error only -justprint and -justlight lines run in a batch");
  // A refused line is an error like any other: standard error says it too.
  for (const std::string said : {"Cabrivo: \"../sf2\" cannot be a rom name\n",
                                 "Cabrivo: only -justprint and -justlight lines run in a batch\n"}) {
    EXPECT_NE(result.output.find(said), std::string::npos) << said << "\n" << result.output;
  }
  EXPECT_TRUE(StartsWith(statuses[2], "error cannot write the picture")) << statuses[2];
  EXPECT_TRUE(StartsWith(statuses[3], "error cannot write the picture")) << statuses[3];
  EXPECT_EQ(statuses[4], "ok " + good);
  // The demo's lamps are on devices a test machine does not have: a lamp run
  // that set none says so.
  EXPECT_EQ(statuses[5], "error no lamp of sf2 could be set");
  EXPECT_EQ(statuses[6], "ok quit");
  EXPECT_TRUE(IsFile(good));
  EXPECT_FALSE(IsFile(install.Out("batch", "after-quit.png")));  // "-quit" ended the batch
}

// "--skip-unchanged": a picture newer than every file its run read is left as
// it is and counted as skipped; one older than any of them, or missing, is
// written again. A file the run never reads changes nothing.
TEST(Batch, SkipUnchangedRewritesOnlyPicturesOlderThanAnInput) {
  Installation install;
  const fs::path& program = install.folder.path();
  const fs::path picture = install.Out("batch", "sf2.png");
  const fs::path input = install.folder.Write("lines.txt", "sf2 -justprint " + picture.string() + "\n");
  const auto runBatch = [&] {
    const auto result = RunProgram(
        "sh -c '" + install.Cabrivo() + " --batch --skip-unchanged --jobs 2 < " + input.string() + "'", "",
        60);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("ok " + picture.string() + "\n"), std::string::npos) << result.output;
    return result.output;
  };
  const std::string written = "Cabrivo: 1 written, 0 failed, 0 skipped\n";
  const std::string skipped = "Cabrivo: 0 written, 0 failed, 1 skipped\n";
  EXPECT_NE(runBatch().find(written), std::string::npos) << "the picture was missing";
  struct Case {
    const char* file;  // below the program folder
    bool input;
  } const cases[] = {
      {"options.cfg", true},
      {"data files/controls.ini", true},
      {"layouts/2PlayerDefault.lof", true},
      {"layouts/images/2player.jpg", true},
      {"mame/mame.ini", true},
      {"mame/cfg/default.cfg", true},
      {"mame/ctrlr/cabinet.cfg", true},
      {"layouts/4PlayerDefault.lof", false},  // another layout, never read for sf2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(IsFile(program / c.file));
    EXPECT_NE(runBatch().find(skipped), std::string::npos) << "the picture was newer than every input";
    // The file changed after the picture was written.
    fs::last_write_time(program / c.file, fs::last_write_time(picture) + std::chrono::seconds(2));
    const std::string output = runBatch();
    EXPECT_NE(output.find(c.input ? written : skipped), std::string::npos) << output;
    fs::last_write_time(picture, fs::last_write_time(program / c.file) + std::chrono::seconds(1));
  }
  // A file looked for and missing, then made: newer than the picture.
  EXPECT_NE(runBatch().find(skipped), std::string::npos);
  fs::copy_file(program / "mame/cfg/default.cfg", program / "mame/cfg/sf2.cfg");
  fs::last_write_time(program / "mame/cfg/sf2.cfg", fs::last_write_time(picture) + std::chrono::seconds(2));
  EXPECT_NE(runBatch().find(written), std::string::npos) << "a new game cfg was not noticed";
  fs::remove(picture);
  EXPECT_NE(runBatch().find(written), std::string::npos);
  EXPECT_TRUE(IsFile(picture));
}

}  // namespace
// Lines are read within the socket's limit and a rom within its own: a
// runaway line is refused whole without being held, and the batch goes on.
TEST(Batch, OverlongLinesAndRomNamesAreRefusedAndTheBatchGoesOn) {
  Installation install;
  const std::string good = install.Out("batch", "sf2.png");
  const std::string input = std::string(4 << 20, 'x') + "\n" +              // a 4 MB line
                            std::string(65, 'r') + " -justprint x.png\n" +  // a rom of 65 characters
                            "-justprint out.png\n" +                        // the rom forgotten
                            "sf2 -justprint " + good + "\n";
  const fs::path status = install.folder.path() / "status.txt";
  const auto result =
      RunProgram("sh -c '" + install.Cabrivo() + " --batch < " +
                     install.folder.Write("lines.txt", input).string() + " > " + status.string() + "'",
                 "", 60);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  const std::vector<std::string> statuses = ReadLines(status).value_or(std::vector<std::string>{});
  ASSERT_EQ(statuses.size(), 4u) << result.output;
  EXPECT_EQ(statuses[0], "error a line longer than 1024 characters is not run");
  EXPECT_EQ(statuses[1], "error a rom name of 65 characters is longer than 64 allowed");
  EXPECT_EQ(statuses[2], "error \"-justprint\" is an option; the rom name comes first");
  EXPECT_EQ(statuses[3], "ok " + good);
  EXPECT_NE(result.output.find("Cabrivo: a line longer than 1024 characters is not run\n"),
            std::string::npos)
      << result.output;
}

// A fresh run keeps only the memory of the last game's lamp records, none of
// what they held: a game that loads no lamps shows none of the last one's.
TEST(Batch, AFreshRunHoldsNoneOfTheLastGamesLamps) {
  Context ctx;
  ctx.lights.defs.resize(4);
  for (LightDef& lamp : ctx.lights.defs) {
    lamp.Device = "LB1";
    lamp.InputCode = "P1_BUTTON1";
    lamp.WasSet = true;
    lamp.SetColor = "255,0,0";
  }
  StartFreshRun(ctx);
  ASSERT_EQ(ctx.lights.defs.size(), 1u);
  EXPECT_EQ(ctx.lights.defs[0].Device, "");
  EXPECT_EQ(ctx.lights.defs[0].InputCode, "NOT DEFINED");
  EXPECT_FALSE(ctx.lights.defs[0].WasSet);
  EXPECT_EQ(ctx.lights.defs[0].SetColor, "");
}

}  // namespace cabrivo
