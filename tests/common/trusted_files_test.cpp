/*
 * Sets up real files, links, a pipe and permission bits in temporary folders and checks which of
 * them two file checks refuse; each check answers with a reason, and an empty answer means the
 * file is accepted. The check for a user's own file refuses a link outright, while the check for
 * code follows links and judges the target and the folder it lies in. A reader of length-limited
 * lines is tested separately, on string streams that are read until it reports the end.
 */
#include "common/trusted_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// Whatever another user could have written is no command of this user's.
TEST(WhyNotOwnFile, TakesOnlyThisUsersFileThatNobodyElseMayWrite) {
  // File and folder modes vary separately because write permission on a folder is enough to
  // replace a file in it, whatever the file's own mode: 0644 passes under 0755 but not under 0775.
  // The sticky bit in 01777 limits renaming and deleting to the owners, so that row passes
  // although anyone may write the folder.
  const struct {
    const char* name;
    mode_t file;
    mode_t folder;
    bool trusted;
  } cases[] = {
      {"own file, own folder", 0644, 0755, true},
      {"read-only file", 0400, 0700, true},
      {"group may write the file", 0664, 0755, false},
      {"anyone may write the file", 0646, 0755, false},
      {"group may write the folder (a shared program folder)", 0644, 0775, false},
      {"anyone may write the folder", 0644, 0777, false},
      {"sticky folder like /tmp: others cannot replace the file", 0644, 01777, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path program = folder.path() / "program";
    fs::create_directory(program);
    const fs::path file = folder.Write("program/clo.txt", "pacman\r\n");
    // Modes are set after writing: chmod ignores the umask, and a file already at 0400 could not
    // be opened for writing by an ordinary owner.
    chmod(file.c_str(), c.file);
    chmod(program.c_str(), c.folder);
    EXPECT_EQ(WhyNotOwnFile(file).empty(), c.trusted) << WhyNotOwnFile(file);
  }
}

TEST(WhyNotOwnFile, RefusesALinkAPipeAndAnotherUsersFile) {
  TempFolder folder;
  const fs::path target = folder.Write("target.txt", "pacman\r\n");
  const fs::path link = folder.path() / "clo.txt";
  fs::create_symlink(target, link);
  EXPECT_NE(WhyNotOwnFile(link), "");
  // Nothing opens the other end of this pipe, so a check that opened it for a blocking read would
  // hang here.
  const fs::path pipe = folder.path() / "pipe.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_NE(WhyNotOwnFile(pipe), "");
  EXPECT_NE(WhyNotOwnFile(folder.path() / "missing.txt"), "");
  if (geteuid() == 0) {  // only root can give a file away
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    EXPECT_NE(WhyNotOwnFile(target), "");
  }
}

TEST(WhyNotTrustedCode, FollowsLinksToTheFileAndItsFolder) {
  TempFolder folder;
  fs::create_directories(folder.path() / "installed");
  fs::create_directories(folder.path() / "open");
  fs::create_directories(folder.path() / "copy");
  const fs::path installed = folder.Write("installed/liblumictl.so", "");
  const fs::path open = folder.Write("open/liblumictl.so", "");
  // There is no sticky bit here, so anyone may swap the library in this folder even if its own
  // mode forbids writing.
  chmod((folder.path() / "open").c_str(), 0777);
  const fs::path good = folder.path() / "copy" / "good.so";
  const fs::path bad = folder.path() / "copy" / "bad.so";
  // Both links lie in the same folder, so their different results must come from where they lead.
  fs::create_symlink(installed, good);
  fs::create_symlink(open, bad);

  EXPECT_EQ(WhyNotTrustedCode(installed), "");
  EXPECT_EQ(WhyNotTrustedCode(good), "") << "the user's copy links to the installed library";
  EXPECT_NE(WhyNotTrustedCode(bad), "") << "the link leads into a folder anyone may write";
  EXPECT_NE(WhyNotTrustedCode(open), "");
  // Only the target's mode changes; the link that passed above must now be refused.
  chmod(installed.c_str(), 0666);
  EXPECT_NE(WhyNotTrustedCode(good), "") << "anyone may write the library itself";
}

// The limit counts the text without its line ending: "12345678\r\n" is ten bytes but keeps all
// eight characters, while the nine of "123456789" are too many.
TEST(ReadBoundedLine, KeepsLinesWithinTheLimitAndPassesOverLongerOnesWhole) {
  constexpr std::size_t kLimit = 8;
  const struct {
    const char* name;
    std::string input;
    std::vector<std::pair<BoundedLine::Kind, std::string>> lines;
  } cases[] = {
      {"LF and CR LF", "pacman\nsf2\r\n", {{BoundedLine::kLine, "pacman"}, {BoundedLine::kLine, "sf2"}}},
      {"exactly the limit, with CR LF",
       "12345678\r\nx",
       {{BoundedLine::kLine, "12345678"}, {BoundedLine::kLine, "x"}}},
      {"one more than the limit",
       "123456789\r\nx\n",
       {{BoundedLine::kTooLong, ""}, {BoundedLine::kLine, "x"}}},
      {"a huge line, the next still read",
       std::string(1 << 20, 'a') + "\nsf2\n",
       {{BoundedLine::kTooLong, ""}, {BoundedLine::kLine, "sf2"}}},
      {"an empty line", "\n", {{BoundedLine::kLine, ""}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    // All lines come from one stream, so an overlong line that was not consumed through its LF
    // would spoil the result after it.
    for (const auto& [kind, text] : c.lines) {
      const BoundedLine line = ReadBoundedLine(in, kLimit);
      EXPECT_EQ(line.kind, kind);
      EXPECT_EQ(line.text, text);
    }
    // A final newline must not yield one more empty line, and empty input must report the end at
    // the first call.
    EXPECT_EQ(ReadBoundedLine(in, kLimit).kind, BoundedLine::kEnd);
  }
}

}  // namespace
}  // namespace cabrivo
