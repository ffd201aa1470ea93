#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

const std::string kSample =
    "[General]\r\n"
    "Name = Street Fighter \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='one'\r\n"
    "Unpaired=\"open\r\n"
    "NoEquals\r\n"
    "after=still read\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "Empty=\r\n"
    "\r\n"
    "  [ Padded ]  \r\n"
    "  key  =  value  \r\n"
    "[general]\r\n"
    "Name=second section\r\n"
    "OnlyInSecond=x\r\n";

struct Case {
  const char* section;
  const char* key;
  const char* expected;
};

TEST(GetEntry, MatchesTheWindowsProfileReader) {
  TempFolder folder;
  fs::path crlf = folder.Write("crlf.ini", kSample);
  std::string lf = kSample;
  std::erase(lf, '\r');
  fs::path lfOnly = folder.Write("lf.ini", lf);

  const Case cases[] = {
      {"General", "Name", "Street Fighter"},
      {"GENERAL", "name", "Street Fighter"},  // names in any case
      {"General", "Quoted", "spaced"},        // quotes removed, then trimmed
      {"General", "Single", "one"},
      {"General", "Unpaired", "\"open"},
      {"General", "NoEquals", ""},         // a line without "=" is no entry
      {"General", "after", "still read"},  // ... and does not stop the section
      {"General", "DUP", "first"},         // first of two equal keys
      {"General", "Empty", ""},
      {"Padded", "KEY", "value"},
      {"General", "OnlyInSecond", ""},  // first of two equal sections wins
      {"Missing", "Name", ""},
      {"General", "Missing", ""},
  };
  for (const fs::path& file : {crlf, lfOnly}) {
    IniFiles ini;
    for (const Case& c : cases) {
      EXPECT_EQ(ini.Get(file, c.section, c.key), c.expected)
          << file.filename() << " [" << c.section << "] " << c.key;
    }
  }
  IniFiles ini;
  EXPECT_EQ(ini.Get(folder.path() / "absent.ini", "General", "Name"), "");
}

TEST(GetEntry, CutsLongValuesTo2499Characters) {
  TempFolder folder;
  std::string value(3000, 'x');
  value[2498] = 'y';
  fs::path file = folder.Write("long.ini", "[s]\nk=" + value + "\n");
  IniFiles ini;
  std::string read = ini.Get(file, "s", "k");
  ASSERT_EQ(read.size(), kMaxEntryLength);
  EXPECT_EQ(read.back(), 'y');
}

TEST(GetEntry, ReadsAFileAgainAfterItChanges) {
  TempFolder folder;
  fs::path file = folder.Write("a.ini", "[s]\nk=old\n");
  IniFiles ini;
  ASSERT_EQ(ini.Get(file, "s", "k"), "old");
  folder.Write("a.ini", "[s]\nk=newer value\n");
  EXPECT_EQ(ini.Get(file, "s", "k"), "newer value");
  fs::remove(file);
  EXPECT_EQ(ini.Get(file, "s", "k"), "");
}

TEST(ProfileWriter, ReplacesAppendsAndCreates) {
  TempFolder folder;
  fs::path file = folder.Write("w.ini", "\r\n\r\n[General]\r\nA=1\r\nB=2\r\n\r\n[Other]\r\nC=3\r\n");
  IniFiles ini;
  ASSERT_TRUE(ini.Write(file, "general", "b", "two"));     // in place, any case
  ASSERT_TRUE(ini.Write(file, "General", "New", "n"));     // appended to its section
  ASSERT_TRUE(ini.Write(file, "Third", "D", " spaced "));  // new section at the end
  EXPECT_EQ(
      *ReadFileBytes(file),
      "\r\n\r\n[General]\r\nA=1\r\nb=two\r\nNew=n\r\n\r\n[Other]\r\nC=3\r\n\r\n[Third]\r\nD= spaced \r\n");
  EXPECT_EQ(ini.Get(file, "Third", "D"), "spaced");
  EXPECT_EQ(ini.Get(file, "General", "B"), "two");

  fs::path created = folder.path() / "created.ini";
  ASSERT_TRUE(ini.Write(created, "S", "K", "V"));
  EXPECT_EQ(*ReadFileBytes(created), "[S]\r\nK=V\r\n");
  EXPECT_FALSE(ini.Write(folder.path() / "no" / "such" / "folder.ini", "S", "K", "V"));
}

TEST(ProfileWriter, FindsTheFirstSectionBehindAByteOrderMarkAndKeepsTheMark) {
  TempFolder folder;
  const fs::path file = folder.Write("bom.ini", "\xEF\xBB\xBF[General]\r\nFontSize=1\r\n");
  Context ctx;
  ASSERT_TRUE(WriteEntry(ctx, file, "General", "FontSize", "2"));
  EXPECT_EQ(GetEntry(ctx, file, "General", "FontSize"), "2");
  EXPECT_EQ(*ReadFileBytes(file), "\xEF\xBB\xBF[General]\r\nFontSize=2\r\n");
}

TEST(ProfileWriter, RoundTripsEveryValueTheReaderCanReturn) {
  TempFolder folder;
  fs::path file = folder.path() / "round.ini";
  IniFiles ini;
  const std::vector<std::pair<std::string, std::string>> values = {
      {"Caption", "Fire / Punch"}, {"Color", "16777215"},     {"X", "0.1234567"}, {"Empty", ""},
      {"Equals", "a=b"},           {"Unicode", "caf\xC3\xA9"}};
  for (const auto& [key, value] : values) ASSERT_TRUE(ini.Write(file, "CLabel0", key, value));
  for (const auto& [key, value] : values) EXPECT_EQ(ini.Get(file, "CLabel0", key), value) << key;
}

}  // namespace
}  // namespace cabrivo
