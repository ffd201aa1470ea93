#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <iterator>

#include "common/image_size.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

TEST(ResolveNoCase, FindsEveryComponentIgnoringCase) {
  TempFolder folder;
  folder.Write("Data Files/Controls.INI", "x");
  folder.Write("layouts/exact.lof", "x");
  folder.Write("layouts/EXACT.lof", "y");

  EXPECT_EQ(ResolveNoCase(folder.path(), "data files/controls.ini"),
            folder.path() / "Data Files" / "Controls.INI");
  // An exact match wins over a case-folded one.
  EXPECT_EQ(ResolveNoCase(folder.path(), "layouts/EXACT.lof"), folder.path() / "layouts" / "EXACT.lof");
  // Missing parts keep the constructed name.
  EXPECT_EQ(ResolveNoCase(folder.path(), "DATA FILES/none.ini"), folder.path() / "Data Files" / "none.ini");
  EXPECT_EQ(ResolveNoCase(folder.path(), "no/such.txt"), folder.path() / "no" / "such.txt");
}

// The kept listings give what ResolveNoCase gives, and a folder that changed
// since it was listed (or just before) is listed again.
TEST(FolderNames, ResolveAsResolveNoCaseAndSeeEveryChange) {
  TempFolder folder;
  folder.Write("Data Files/Controls.INI", "x");
  folder.Write("layouts/exact.lof", "x");
  folder.Write("layouts/EXACT.lof", "y");
  FolderNames names;
  for (int twice = 0; twice < 2; ++twice) {
    for (const char* relative : {"data files/controls.ini", "layouts/EXACT.lof", "layouts/Exact.LOF",
                                 "DATA FILES/none.ini", "no/such.txt", ""}) {
      EXPECT_EQ(names.Resolve(folder.path(), relative), ResolveNoCase(folder.path(), relative)) << relative;
    }
  }

  const fs::path cfg = folder.path() / "cfg";
  fs::create_directory(cfg);
  const auto resolved = [&] { return names.Resolve(folder.path(), "CFG/SF2.CFG"); };
  EXPECT_EQ(resolved(), cfg / "SF2.CFG");
  // Added within the same second as the listing: the folder is listed again.
  folder.Write("cfg/sf2.cfg", "x");
  EXPECT_EQ(resolved(), cfg / "sf2.cfg");
  // A settled folder's listing is kept until the folder changes.
  fs::last_write_time(cfg, fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(resolved(), cfg / "sf2.cfg");
  fs::rename(cfg / "sf2.cfg", cfg / "Sf2.Cfg");
  EXPECT_EQ(resolved(), cfg / "Sf2.Cfg");
  fs::remove(cfg / "Sf2.Cfg");
  EXPECT_EQ(resolved(), cfg / "SF2.CFG");
  fs::remove(cfg);
  EXPECT_EQ(resolved(), folder.path() / "CFG" / "SF2.CFG");
}

// Within a fill (spans nest) a name, a file's or a folder's existence and a
// folder setting are each looked at once; outside one, and in the next fill,
// every change is seen.
TEST(FolderNames, AFillLooksOnceAndTheNextFillOrAnyLookOutsideSeesChanges) {
  TempFolder folder;
  folder.Write("cfg/old.cfg", "x");
  FolderNames names;
  // A setting names its folder only when the folder exists, as a list of folders does.
  const FolderNames::Expand expand = [](std::string_view text, const fs::path& base) {
    std::error_code error;
    return fs::is_directory(base / text, error) ? std::optional<fs::path>(base / text) : std::nullopt;
  };
  const auto found = [&](const char* name) {
    return names.IsFile(names.Resolve(folder.path(), std::string("CFG/") + name));
  };

  names.BeginFill();
  EXPECT_TRUE(found("OLD.CFG"));
  EXPECT_FALSE(found("NEW.CFG"));
  folder.Write("cfg/new.cfg", "x");
  fs::remove(folder.path() / "cfg/old.cfg");
  EXPECT_EQ(names.Expanded("cfg", folder.path(), expand), folder.path() / "cfg");
  EXPECT_EQ(names.Expanded("ctrlr", folder.path(), expand), std::nullopt);
  EXPECT_FALSE(names.IsFolder(folder.path() / "ctrlr"));
  fs::create_directory(folder.path() / "ctrlr");
  fs::create_directories(folder.path() / "mame/cfg");
  EXPECT_EQ(names.Expanded("ctrlr", folder.path(), expand), std::nullopt) << "looked at once";
  EXPECT_FALSE(names.IsFolder(folder.path() / "ctrlr")) << "looked at once";
  EXPECT_EQ(names.Expanded("cfg", folder.path() / "mame", expand), folder.path() / "mame/cfg")
      << "another base is another setting";
  names.BeginFill();  // a reader of a whole file within the fill
  names.EndFill();
  EXPECT_TRUE(found("OLD.CFG")) << "one fill sees one version";
  EXPECT_FALSE(found("NEW.CFG"));
  names.EndFill();

  EXPECT_FALSE(found("OLD.CFG")) << "outside a fill every look is new";
  EXPECT_TRUE(found("NEW.CFG"));
  EXPECT_EQ(names.Expanded("ctrlr", folder.path(), expand), folder.path() / "ctrlr");
  EXPECT_TRUE(names.IsFolder(folder.path() / "ctrlr"));
  EXPECT_FALSE(names.IsFolder(folder.path() / "cfg/new.cfg")) << "a file is no folder";
  fs::remove(folder.path() / "ctrlr");
  names.BeginFill();
  EXPECT_FALSE(found("OLD.CFG")) << "the next fill sees the change";
  EXPECT_TRUE(found("NEW.CFG"));
  EXPECT_EQ(names.Expanded("ctrlr", folder.path(), expand), std::nullopt);
  EXPECT_FALSE(names.IsFolder(folder.path() / "ctrlr"));
  names.EndFill();
}

// Within a fill, the look that resolved a name also tells whether it is a
// file: a name in its exact case, a missing one and a folder.
TEST(FolderNames, AFillsResolveIsItsLookAtTheFile) {
  TempFolder folder;
  folder.Write("cfg/old.cfg", "x");
  FolderNames names;
  names.BeginFill();
  const fs::path old = names.Resolve(folder.path(), "cfg/old.cfg");
  const fs::path added = names.Resolve(folder.path(), "cfg/new.cfg");
  const fs::path missingFolder = names.Resolve(folder.path(), "ctrlr/new.cfg");
  const fs::path cfg = names.Resolve(folder.path(), "cfg");
  fs::remove(folder.path() / "cfg/old.cfg");
  folder.Write("cfg/new.cfg", "x");
  folder.Write("ctrlr/new.cfg", "x");
  EXPECT_TRUE(names.IsFile(old));
  EXPECT_FALSE(names.IsFile(added));
  EXPECT_FALSE(names.IsFile(missingFolder));
  EXPECT_FALSE(names.IsFile(cfg));
  names.EndFill();
  EXPECT_FALSE(names.IsFile(old));
  EXPECT_TRUE(names.IsFile(added));
  EXPECT_TRUE(names.IsFile(missingFolder));
}

// A folder listed in a fill (a name was missing in it) answers for its other
// names until the fill ends, as a stat at the start of the fill would have.
TEST(FolderNames, AFolderListedInAFillAnswersForItsNames) {
  TempFolder folder;
  folder.Write("pics/a.gif", "x");
  folder.Write("pics/sub/c.gif", "x");
  FolderNames names;
  names.BeginFill();
  EXPECT_FALSE(names.IsFile(names.Resolve(folder.path(), "pics/missing.gif")));
  fs::remove(folder.path() / "pics/a.gif");
  folder.Write("pics/b.gif", "x");
  const fs::path a = names.Resolve(folder.path(), "pics/a.gif");
  const fs::path b = names.Resolve(folder.path(), "pics/b.gif");
  EXPECT_EQ(a, folder.path() / "pics/a.gif");
  EXPECT_TRUE(names.IsFile(a));
  EXPECT_FALSE(names.IsFile(b));
  EXPECT_FALSE(names.IsFile(names.Resolve(folder.path(), "pics/sub")));
  EXPECT_TRUE(names.IsFile(names.Resolve(folder.path(), "pics/SUB/c.gif")));
  EXPECT_EQ(names.Resolve(folder.path(), "pics/SUB/c.gif"), folder.path() / "pics/sub/c.gif");
  names.EndFill();
  EXPECT_FALSE(names.IsFile(a));
  EXPECT_TRUE(names.IsFile(b));
}

TEST(IsFile, IsTrueOnlyForARegularFileOrALinkToOne) {
  TempFolder folder;
  const fs::path file = folder.Write("a.txt", "x");
  fs::create_directory(folder.path() / "folder");
  fs::create_symlink(file, folder.path() / "link");
  fs::create_symlink(folder.path() / "gone", folder.path() / "dangling");
  const std::pair<const char*, bool> cases[] = {
      {"a.txt", true},     {"link", true},     {"folder", false},
      {"dangling", false}, {"missing", false}, {"a.txt/below", false},  // an error, not an exception
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(IsFile(folder.path() / name), expected) << name;
}

TEST(ReadFileBytes, ANamedPipeReadsAsMissingInsteadOfWaitingForAWriter) {
  TempFolder folder;
  const fs::path pipe = folder.path() / "options.cfg";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(pipe));
  EXPECT_FALSE(ReadLines(pipe));
  EXPECT_EQ(ReadImageSize(pipe), "");
}

TEST(IsPlainName, AcceptsOnlyASinglePlainComponent) {
  for (const char* good : {"pacman", "sf2ce", "mame.ini", "a-b", "x..y"})
    EXPECT_TRUE(IsPlainName(good)) << good;
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "-script", "bad\nname", "tab\tname"}) {
    EXPECT_FALSE(IsPlainName(bad)) << bad;
  }
}

TEST(ReadLines, AcceptsLfAndCrLfAndAFinalLineWithoutEnding) {
  TempFolder folder;
  auto lines = ReadLines(folder.Write("t.txt", "one\r\ntwo\nthree"));
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(*ReadLines(folder.Write("e.txt", "a\r\n\r\n")), (std::vector<std::string>{"a", ""}));
  EXPECT_FALSE(ReadLines(folder.path() / "missing.txt"));
  EXPECT_FALSE(ReadLines(folder.path()));
}

TEST(DecodeForDisplay, KeepsUtf8AndReadsEverythingElseAsWindows1252) {
  EXPECT_EQ(DecodeForDisplay("Pac-Man"), "Pac-Man");
  EXPECT_EQ(DecodeForDisplay("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeForDisplay("caf\xE9"), "caf\xC3\xA9");  // é in Windows-1252
  EXPECT_EQ(DecodeForDisplay("\x80uro \x99"),
            "\xE2\x82\xAC"
            "uro \xE2\x84\xA2");
  EXPECT_EQ(DecodeForDisplay("cut \xC3"), "cut \xC3\x83");  // truncated sequence
}

// A link the user made keeps working: the file it names is replaced where it
// lies, in its own folder, and the link stays a link. A name that is no
// regular file, or a link someone else owns, is not written through.
TEST(ReplaceFileContents, FollowsOnlyTheUsersOwnLinksToRegularFiles) {
  TempFolder program;
  TempFolder elsewhere;
  const fs::path real = elsewhere.Write("sf2.lof", "old");
  const fs::path link = program.path() / "sf2.lof";
  fs::create_symlink(real, link);
  ASSERT_TRUE(ReplaceFileContents(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(program.path()), fs::directory_iterator()), 1);

  fs::create_directory(program.path() / "folder");
  EXPECT_FALSE(ReplaceFileContents(program.path() / "folder", "new"));
  EXPECT_TRUE(fs::is_directory(program.path() / "folder"));

  if (::geteuid() != 0) GTEST_SKIP() << "a link of another owner needs root to make";
  ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(ReplaceFileContents(link, "planted"));
  EXPECT_EQ(ReadFileBytes(real), "new");
}

// A replaced file keeps the mode the user gave it; a new one gets the one asked for.
TEST(ReplaceFileContents, KeepsTheModeOfTheFileItReplaces) {
  TempFolder folder;
  const fs::path file = folder.Write("options.cfg", "old");
  fs::permissions(file, fs::perms(0600));
  ASSERT_TRUE(ReplaceFileContents(file, "new"));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
  ASSERT_TRUE(ReplaceFileContents(folder.path() / "fresh", "new", fs::perms(0640)));
  EXPECT_EQ(fs::status(folder.path() / "fresh").permissions(), fs::perms(0640));
}

}  // namespace
}  // namespace cabrivo
