#include "common/user_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/files.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

TEST(UserDataFolder, FollowsTheXdgRules) {
  EXPECT_EQ(UserDataFolder("/data", "/home/ann"), fs::path("/data/cabrivo"));
  EXPECT_EQ(UserDataFolder("", "/home/ann"), fs::path("/home/ann/.local/share/cabrivo"));
  EXPECT_EQ(UserDataFolder("relative", "/home/ann"), fs::path("/home/ann/.local/share/cabrivo"));
  EXPECT_EQ(UserDataFolder(nullptr, nullptr), std::nullopt);
}

struct Installation {
  TempFolder folder;
  fs::path installed = folder.path() / "lib/cabrivo";
  fs::path user = folder.path() / "home/.local/share/cabrivo";
  Installation() {
    folder.Write("lib/cabrivo/options.cfg", "0\r\n");
    folder.Write("lib/cabrivo/layouts/Default.lof", "[General]\r\n");
    folder.Write("lib/cabrivo/cabrivo", "program");
    fs::permissions(installed / "cabrivo", fs::perms::owner_exec, fs::perm_options::add);
    folder.Write("lib/cabrivo/liblumictl.so.1", "library");
    fs::create_symlink("liblumictl.so.1", installed / "liblumictl.so");
  }
};

TEST(ChooseProgramFolder, AFolderTheUserMayWriteIsUsedInPlace) {
  Installation i;
  EXPECT_EQ(ChooseProgramFolder(i.installed, i.user), i.installed);
  EXPECT_FALSE(fs::exists(i.user));
  EXPECT_EQ(ChooseProgramFolder(i.installed, std::nullopt), i.installed);
}

TEST(ChooseProgramFolder, AReadOnlyFolderIsMirroredInTheUsersOwn) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  Installation i;
  fs::permissions(i.installed, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(ChooseProgramFolder(i.installed, i.user), i.user);
  fs::permissions(i.installed, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(IsFile(i.user / "options.cfg"));
}

TEST(SeedUserFolder, CopiesDataLinksProgramsAndKeepsWhatTheUserChanged) {
  Installation i;
  ASSERT_TRUE(SeedUserFolder(i.installed, i.user));
  EXPECT_EQ(ReadFileBytes(i.user / "layouts/Default.lof"), "[General]\r\n");
  EXPECT_FALSE(fs::is_symlink(i.user / "options.cfg"));
  EXPECT_EQ(fs::read_symlink(i.user / "cabrivo"), i.installed / "cabrivo");
  EXPECT_EQ(fs::read_symlink(i.user / "liblumictl.so"), i.installed / "liblumictl.so");
  EXPECT_EQ(ReadFileBytes(i.user / "liblumictl.so"), "library") << "the link chain ends in the package";

  // The user's own changes stay; what an update adds or the user removed comes back.
  i.folder.Write("home/.local/share/cabrivo/options.cfg", "mine\r\n");
  fs::remove(i.user / "layouts/Default.lof");
  i.folder.Write("lib/cabrivo/layouts/New.lof", "new");
  ASSERT_TRUE(SeedUserFolder(i.installed, i.user));
  EXPECT_EQ(ReadFileBytes(i.user / "options.cfg"), "mine\r\n");
  EXPECT_TRUE(IsFile(i.user / "layouts/Default.lof"));
  EXPECT_EQ(ReadFileBytes(i.user / "layouts/New.lof"), "new");
}

}  // namespace
}  // namespace cabrivo
