#include "pathcfg/path_files.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "support/test_support.h"

namespace cabrivo::pathcfg {
namespace {

using test::TempFolder;

// Beta and Delta drop out because a plug-in stands beside their path files, with or without
// ".exe". "Zetaoptions.cfg" has a fitting name but is a folder. The emulator's name keeps the case
// it has on disk.
TEST(PathcfgList, ShowsPathFilesOfEmulatorsWithoutAPlugin) {
  TempFolder folder;
  folder.Write("MAMEoptions.cfg", "");
  folder.Write("Betaoptions.cfg", "");
  folder.Write("Betaplugin.exe", "");
  folder.Write("Deltaoptions.cfg", "");
  folder.Write("Deltaplugin", "");        // a plug-in built for Linux
  folder.Write("nebulaOPTIONS.CFG", "");  // names are matched without regard to case
  folder.Write("notes.cfg", "");
  folder.Write("options.cfg", "");  // no Name in front
  folder.Write("Gammaoptions.cfg.bak", "");
  fs::create_directory(folder.path() / "Zetaoptions.cfg");
  EXPECT_EQ(ListEmulators(folder.path()), (std::vector<std::string>{"MAME", "nebula"}));
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ListEmulators(folder.path() / "missing").empty());
}

// The spaces around "/srv/cpo" are written as given and trimmed on reading, so a path does not
// keep outer spaces through a round trip.
TEST(PathcfgWrite, WritesFiveCrLfLinesTheFirstTwoEmptyAndReadsThemBack) {
  TempFolder folder;
  std::string error;
  const EmulatorPathFile paths{"/home/arcade/gamma/ctrlr", " /srv/cpo ", "/srv/cards/"};
  ASSERT_TRUE(WritePathFile(folder.path(), "Gamma", paths, error)) << error;
  EXPECT_EQ(*ReadFileBytes(folder.path() / "Gammaoptions.cfg"),
            "\r\n\r\n/home/arcade/gamma/ctrlr\r\n /srv/cpo \r\n/srv/cards/\r\n");

  const EmulatorPathFile back = ReadPathFile(folder.path(), "Gamma");
  EXPECT_EQ(back.ctrlr, "/home/arcade/gamma/ctrlr");
  EXPECT_EQ(back.cpos, "/srv/cpo");
  EXPECT_EQ(back.cards, "/srv/cards/");
}

TEST(PathcfgRead, TrimsLinesAndLeavesMissingOnesEmpty) {
  struct Case {
    const char* content;
    EmulatorPathFile expected;
  };
  const Case cases[] = {
      {"\r\n\r\n/c\r\n   /cpo  \r\n/cards\r\n", {"/c", "/cpo", "/cards"}},
      {"1\n0\n/c\n/cpo\n/cards\n", {"/c", "/cpo", "/cards"}},  // lines 1 and 2 are never looked at
      {"\r\n\r\n/c\r\n", {"/c", "", ""}},
      {"", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    TempFolder folder;
    folder.Write("Emuoptions.cfg", c.content);
    const EmulatorPathFile paths = ReadPathFile(folder.path(), "Emu");
    EXPECT_EQ(paths.ctrlr, c.expected.ctrlr);
    EXPECT_EQ(paths.cpos, c.expected.cpos);
    EXPECT_EQ(paths.cards, c.expected.cards);
  }
  // A missing file reads like an empty one.
  TempFolder empty;
  EXPECT_EQ(ReadPathFile(empty.path(), "Nothing").ctrlr, "");
}

// Where file names are case-sensitive, writing "MAMEoptions.cfg" would put a second file beside
// "MAMEOptions.cfg". The existing file has to be found and reused.
TEST(PathcfgWrite, OverwritesTheExistingFileWhateverItsCase) {
  TempFolder folder;
  folder.Write("MAMEOptions.cfg", "\r\n\r\n/old\r\n\r\n\r\n");
  std::string error;
  ASSERT_TRUE(WritePathFile(folder.path(), "MAME", {"/new", "", ""}, error)) << error;
  EXPECT_EQ(*ReadFileBytes(folder.path() / "MAMEOptions.cfg"), "\r\n\r\n/new\r\n\r\n\r\n");
  // A second file would show up here as a second "MAME".
  EXPECT_EQ(ListEmulators(folder.path()), std::vector<std::string>{"MAME"});
}

TEST(PathcfgWrite, RefusesNamesCabrivoCannotBeGivenAndUnwritableFiles) {
  TempFolder folder;
  fs::create_directory(folder.path() / "sub");
  for (const char* name : {"../Escape", "sub/Emu", "-Emu", ".", "a\\b"}) {
    SCOPED_TRACE(name);
    std::string error;
    // The target is the subfolder, so "../Escape" would land in the temporary folder itself, where
    // the check after the loop looks for it.
    EXPECT_FALSE(WritePathFile(folder.path() / "sub", name, {"/c", "", ""}, error));
    EXPECT_NE(error.find("cannot be used as an emulator name"), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(folder.path() / "Escapeoptions.cfg"));
  EXPECT_FALSE(fs::exists(folder.path() / "sub" / "Emuoptions.cfg"));

  // A folder that already has the file's name makes the write fail whatever the user's rights,
  // even for root.
  fs::create_directory(folder.path() / "Busyoptions.cfg");
  std::string error;
  EXPECT_FALSE(WritePathFile(folder.path(), "Busy", {"/c", "", ""}, error));
  EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
}

// "GAMMA" removes "Gammaoptions.cfg", so deleting ignores case as well. The second call finds
// nothing and still succeeds, because the file being absent is the result asked for.
TEST(PathcfgDelete, RemovesTheFileAndReportsWhatCannotBeRemoved) {
  TempFolder folder;
  folder.Write("Gammaoptions.cfg", "\r\n\r\n/c\r\n\r\n\r\n");
  std::string error;
  EXPECT_TRUE(DeletePathFile(folder.path(), "GAMMA", error)) << error;
  EXPECT_FALSE(fs::exists(folder.path() / "Gammaoptions.cfg"));
  EXPECT_TRUE(DeletePathFile(folder.path(), "Gamma", error)) << "a file already gone counts as deleted";

  folder.Write("Stuckoptions.cfg/inside", "");  // a folder that is not empty cannot be removed
  EXPECT_FALSE(DeletePathFile(folder.path(), "Stuck", error));
  EXPECT_NE(error.find("could not be deleted"), std::string::npos) << error;
}

}  // namespace
}  // namespace cabrivo::pathcfg
