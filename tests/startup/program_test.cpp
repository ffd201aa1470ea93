// Runs the built program the way a front end does, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/files.h"
#include "common/text.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::CabrivoExecutable;
using test::RunProgram;

std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines = Split(output, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

TEST(Program, DebugRunTracesTheParsedCommandLineInOrder) {
  auto result = RunProgram(CabrivoExecutable().string() + " sf2 -clone sf2ce -debug");
  const std::vector<std::string> expected = {"sf2 -clone sf2ce -debug",
                                             "Just Parsed Command Line",
                                             "sf2 -clone sf2ce -debug",
                                             "Rom=sf2",
                                             "Clone=sf2ce",
                                             "Position=",
                                             "justprint=0",
                                             "lof=",
                                             "setfocus=0",
                                             "listen=0",
                                             "Exiting Sub Main"};
  // Qt may put its own notes in front (for example about XDG_RUNTIME_DIR).
  std::vector<std::string> lines = OutputLines(result.output);
  auto first = std::find(lines.begin(), lines.end(), expected.front());
  ASSERT_GE(lines.end() - first, static_cast<long>(expected.size())) << result.output;
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(expected.size())), expected)
      << result.output;
  // Without a display the viewer cannot be shown; the run says so and ends.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("no display"), std::string::npos);
}

TEST(Program, EndsWithoutADisplayWhenNothingNeedsOne) {
  // The demo's lamps are on devices this machine lacks: -justlight ends, but
  // with status 1, as no lamp could be set.
  const std::vector<std::pair<const char*, int>> cases = {
      {"sf2 -quit", 0}, {"sf2 -quit -debug", 0}, {"sf2 -justlight", 1}};
  for (const auto& [arguments, status] : cases) {
    auto result = RunProgram(CabrivoExecutable().string() + " " + arguments, "", 120);
    EXPECT_EQ(result.exitCode, status) << arguments << "\n" << result.output;
    EXPECT_EQ(result.output.find("Rom="), std::string::npos) << arguments;
  }
}

TEST(Program, EditorWithoutADisplayIsRefusedClearly) {
  auto result = RunProgram(CabrivoExecutable().string(), "", 120);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("layout editor"), std::string::npos) << result.output;
}

TEST(Program, HelpAndVersionNeedNoDisplayAndWriteNoFile) {
  test::TempFolder folder;
  test::CopyInstallation(folder.path());
  const std::string program = (folder.path() / "cabrivo").string();
  std::set<fs::path> before;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) before.insert(entry.path());
  for (const char* argument : {"--help", "-h", "--version"}) {
    auto result = RunProgram(program + " " + argument, "", 120);
    EXPECT_EQ(result.exitCode, 0) << argument << "\n" << result.output;
    EXPECT_NE(result.output.find(std::string(argument) == "--version" ? "cabrivo 3.1" : "usage: cabrivo"),
              std::string::npos)
        << argument << "\n"
        << result.output;
  }
  std::set<fs::path> after;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) after.insert(entry.path());
  EXPECT_EQ(after, before);

  // What cannot be a rom name is refused before any window or file.
  auto refused = RunProgram(program + " ../sf2 -justprint", "", 120);
  EXPECT_EQ(refused.exitCode, 2) << refused.output;
  EXPECT_NE(refused.output.find("cannot be a rom name"), std::string::npos) << refused.output;
}

TEST(Program, ADisplayThatDoesNotAnswerCountsAsNone) {
  test::TempFolder folder;
  test::CopyInstallation(folder.path());
  const std::string program = (folder.path() / "cabrivo").string();
  const std::string picture = (folder.path() / "panel.png").string();
  // Nothing listens on display 987.
  auto printed =
      RunProgram(program + " sf2 -justprint " + picture + " -position 0,0,320,240", "DISPLAY=:987", 120);
  EXPECT_EQ(printed.exitCode, 0) << printed.output;
  EXPECT_TRUE(fs::exists(picture)) << printed.output;

  auto shown = RunProgram(program + " sf2", "DISPLAY=:987", 120);
  EXPECT_EQ(shown.exitCode, 1) << shown.output;
  EXPECT_NE(shown.output.find("the display \":987\" cannot be opened"), std::string::npos) << shown.output;
}

TEST(Program, APictureOfAGameWithoutAnEntryIsWrittenAndSaysSo) {
  test::TempFolder folder;
  test::CopyInstallation(folder.path());
  // Line 4 names the emulator: none, so nothing is asked of a real one.
  auto options = ReadLines(folder.path() / "options.cfg");
  ASSERT_TRUE(options && options->size() > 3);
  (*options)[3] = "/nonexistent/mame";
  ASSERT_TRUE(WriteLinesCrLf(folder.path() / "options.cfg", *options));
  const fs::path picture = folder.path() / "none.png";
  auto result = RunProgram((folder.path() / "cabrivo").string() + " nosuchgame -justprint " +
                               picture.string() + " -position 0,0,320,240",
                           "", 30);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(fs::exists(picture));
  EXPECT_NE(result.output.find("Cabrivo: no entry for nosuchgame"), std::string::npos) << result.output;
}

// An options.cfg that cannot be read is a failed run, not a "No Entry Found"
// picture passed off as success. A folder in its place fails for root too.
TEST(Program, ARunWhoseOptionsCannotBeReadFails) {
  for (const char* mode : {" -justprint", " -justlight"}) {
    test::TempFolder folder;
    test::CopyInstallation(folder.path());
    fs::remove(folder.path() / "options.cfg");
    fs::create_directory(folder.path() / "options.cfg");
    const fs::path picture = folder.path() / "sf2.png";
    const std::string target = std::string(mode) == " -justprint" ? " " + picture.string() : "";
    auto result = RunProgram((folder.path() / "cabrivo").string() + " sf2" + mode + target, "", 30);
    EXPECT_EQ(result.exitCode, 1) << mode << result.output;
    EXPECT_NE(result.output.find("Cabrivo: cannot read the program options"), std::string::npos)
        << mode << result.output;
    EXPECT_FALSE(fs::exists(picture)) << mode;
  }
}

}  // namespace
}  // namespace cabrivo
