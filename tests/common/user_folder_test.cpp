/*
 * Checks how a per-user data folder is named, chosen and filled, using a miniature installation
 * inside a temporary folder. The name is worked out from two arguments, so these tests need not
 * change the environment. The choice falls on the installation itself while the user may write
 * there, and otherwise on the user's folder, which is filled on the way. Filling copies data,
 * links programs and libraries back to the installation, keeps files that already exist, and adds
 * entries it could not take over to a list the caller passes in.
 */
#include "common/user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "common/files.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// The first argument counts only as an absolute path: "relative" gives way to the second argument
// with .local/share appended. With neither there is no folder at all, and callers must handle
// nullopt.
TEST(UserDataFolder, FollowsTheXdgRules) {
  EXPECT_EQ(UserDataFolder("/data", "/home/ann"), fs::path("/data/cabrivo"));
  EXPECT_EQ(UserDataFolder("", "/home/ann"), fs::path("/home/ann/.local/share/cabrivo"));
  EXPECT_EQ(UserDataFolder("relative", "/home/ann"), fs::path("/home/ann/.local/share/cabrivo"));
  EXPECT_EQ(UserDataFolder(nullptr, nullptr), std::nullopt);
}

// The temporary folder is declared first because both paths are built from it during
// initialisation. The user's folder is only named here, not created, so a test can tell whether
// the code made it.
struct Installation {
  TempFolder folder;
  fs::path installed = folder.path() / "lib/cabrivo";
  fs::path user = folder.path() / "home/.local/share/cabrivo";
  std::vector<fs::path> skipped;
  Installation() {
    folder.Write("lib/cabrivo/options.cfg", "0\r\n");
    folder.Write("lib/cabrivo/layouts/Default.lof", "[General]\r\n");
    folder.Write("lib/cabrivo/cabrivo", "program");
    // The execute bit sets this entry apart from the data files; the seeding test expects it to
    // arrive as a link, not a copy.
    fs::permissions(installed / "cabrivo", fs::perms::owner_exec, fs::perm_options::add);
    folder.Write("lib/cabrivo/liblumictl.so.1", "library");
    // The target is relative and resolves in the link's own folder, so the same link text placed
    // in the user's folder would look for the library there.
    fs::create_symlink("liblumictl.so.1", installed / "liblumictl.so");
  }
};

TEST(ChooseProgramFolder, AFolderTheUserMayWriteIsUsedInPlace) {
  Installation i;
  EXPECT_EQ(ChooseProgramFolder(i.installed, i.user, i.skipped), i.installed);
  EXPECT_FALSE(fs::exists(i.user));
  EXPECT_EQ(ChooseProgramFolder(i.installed, std::nullopt, i.skipped), i.installed);
}

TEST(ChooseProgramFolder, AReadOnlyFolderIsMirroredInTheUsersOwn) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  Installation i;
  // Without the owner's write bit no entry can be created in the folder, which makes the
  // installation read-only for its own owner.
  fs::permissions(i.installed, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(ChooseProgramFolder(i.installed, i.user, i.skipped), i.user);
  // Removing files needs write permission on their folder, so it is given back before cleanup. The
  // check above is an EXPECT, so this line runs even when that check fails.
  fs::permissions(i.installed, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(IsFile(i.user / "options.cfg"));
}

TEST(SeedUserFolder, CopiesDataLinksProgramsAndKeepsWhatTheUserChanged) {
  Installation i;
  ASSERT_TRUE(SeedUserFolder(i.installed, i.user, i.skipped));
  EXPECT_EQ(ReadFileBytes(i.user / "layouts/Default.lof"), "[General]\r\n");
  EXPECT_FALSE(fs::is_symlink(i.user / "options.cfg"));
  EXPECT_EQ(fs::read_symlink(i.user / "cabrivo"), i.installed / "cabrivo");
  // read_symlink resolves one step only: the user's link names the installed link, not
  // liblumictl.so.1 behind it.
  EXPECT_EQ(fs::read_symlink(i.user / "liblumictl.so"), i.installed / "liblumictl.so");
  EXPECT_EQ(ReadFileBytes(i.user / "liblumictl.so"), "library") << "the link chain ends in the package";

  // The user's own changes stay; what an update adds or the user removed comes back.
  i.folder.Write("home/.local/share/cabrivo/options.cfg", "mine\r\n");
  fs::remove(i.user / "layouts/Default.lof");
  i.folder.Write("lib/cabrivo/layouts/New.lof", "new");
  // The second run meets links and files left by the first and must still succeed.
  ASSERT_TRUE(SeedUserFolder(i.installed, i.user, i.skipped));
  EXPECT_EQ(ReadFileBytes(i.user / "options.cfg"), "mine\r\n");
  EXPECT_TRUE(IsFile(i.user / "layouts/Default.lof"));
  EXPECT_EQ(ReadFileBytes(i.user / "layouts/New.lof"), "new");
}

// An entry the user cannot read no longer stops the copy midway: it is named
// and everything else, before and after it, is taken over. A named pipe cannot
// be copied even by root; an unreadable folder only by others.
TEST(SeedUserFolder, SkipsAndNamesAnEntryItCannotReadAndCopiesTheRest) {
  struct Case {
    const char* name;
    const char* entry;
    std::function<void(const fs::path&)> make;
    bool needsNonRoot;
  };
  const std::vector<Case> cases = {
      {"a named pipe", "data files/aaa.pipe",
       [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
      {"a folder nobody may read", "data files/aaa",
       [](const fs::path& p) {
         fs::create_directory(p);
         fs::permissions(p, fs::perms::none);
       },
       true},
  };
  for (const Case& c : cases) {
    if (c.needsNonRoot && geteuid() == 0) continue;  // root reads any folder
    Installation i;
    // Directory order is unspecified, so good files are placed beside the bad entry, in a
    // subfolder and at the top level; a walk that stopped early would be likely to miss one.
    i.folder.Write("lib/cabrivo/data files/controls.ini", "[sf2]\r\n");
    i.folder.Write("lib/cabrivo/data files/zzz/late.txt", "late");
    i.folder.Write("lib/cabrivo/zzz.txt", "last");
    c.make(i.installed / c.entry);
    ASSERT_TRUE(SeedUserFolder(i.installed, i.user, i.skipped)) << c.name;
    // A folder without permissions cannot be listed, and so not emptied at cleanup, until they are
    // restored.
    fs::permissions(i.installed / c.entry, fs::perms::owner_all, fs::perm_options::add);
    // The list names the entry by its installed path, and skipping it does not turn the result
    // into a failure.
    EXPECT_EQ(i.skipped, std::vector<fs::path>{i.installed / c.entry}) << c.name;
    for (const char* copied : {"data files/controls.ini", "data files/zzz/late.txt", "zzz.txt",
                               "options.cfg", "layouts/Default.lof"}) {
      EXPECT_TRUE(IsFile(i.user / copied)) << c.name << ": " << copied;
    }
  }
}

}  // namespace
}  // namespace cabrivo
