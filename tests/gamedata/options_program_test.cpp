// The built program asking the emulator for a game's parent while it reads its
// options, run from a copy of the installation folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/files.h"
#include "common/text.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RunProgram;
using test::TempFolder;

const fs::path kMame = "/usr/games/mame";

// A program folder of its own, so runs of other tests cannot touch its answer files.
struct Installation {
  TempFolder folder;
  fs::path exe = folder.path() / "cabrivo";
  Installation() {
    fs::copy_file(test::CabrivoExecutable(), exe);
    fs::create_directories(folder.path() / "mame");
    WriteLinesCrLf(folder.path() / "options.cfg", {"0", "0", "mame/", kMame.string(), "", "0", "0", "0", "0",
                                                   "0", "0", "0", "27", "123", "112", "0", "0", "", ""});
  }
};

std::vector<std::string> Lines(const std::string& output) { return Split(output, '\n'); }

bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  auto at = lines.begin();
  for (const std::string& line : wanted) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return false;
  }
  return true;
}

TEST(ProgramOptions, ADebugRunAsksTheRealMameForTheParent) {
  if (!fs::exists(kMame)) GTEST_SKIP() << "MAME is not installed at " << kMame << "; skipped";
  Installation install;
  auto result = RunProgram(install.exe.string() + " pacman -debug");
  EXPECT_TRUE(InOrder(Lines(result.output),
                      {"OpenOptions", "OpenOptions ...Exiting", "GetClone pacman",
                       "ShellAndWait " + kMame.string() + " pacman -listclones", "GetClone ...Exiting"}))
      << result.output;
  auto clones = ReadLines(install.folder.path() / "clones.txt");
  ASSERT_TRUE(clones.has_value());
  ASSERT_EQ(clones->size(), 2u);
  EXPECT_EQ(SplitBlanks(clones->at(1)).front(), "pacman");
  EXPECT_TRUE(EndsWith(clones->at(1), " puckman"));
}

TEST(ProgramOptions, ARomThatIsNoShortNameNeverReachesAProgram) {
  for (const std::string rom : {"../x", "a;touch${IFS}pwned", "pac*", "$(id)"}) {
    Installation install;
    auto result = RunProgram(install.exe.string() + " '" + rom + "' -debug");
    const std::vector<std::string> lines = Lines(result.output);
    if (IsPlainName(rom)) {
      EXPECT_TRUE(InOrder(lines, {"GetClone " + ToLower(rom), "GetClone ...Exiting"})) << result.output;
    } else {
      // A name that cannot be a file name is refused before anything is asked.
      EXPECT_EQ(result.exitCode, 2) << result.output;
    }
    // The emulator may still be asked for its version; never with the rom.
    for (const std::string& line : lines) {
      if (StartsWith(line, "ShellAndWait ")) {
        EXPECT_EQ(line.find(ToLower(rom)), std::string::npos) << line;
      }
    }
    EXPECT_FALSE(fs::exists(install.folder.path() / "clones.txt")) << rom;
    EXPECT_FALSE(fs::exists(install.folder.path() / "pwned")) << rom;
  }
}

}  // namespace
}  // namespace cabrivo
