#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "common/line_files.h"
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
    for (std::uintmax_t wholeParseLimit : {kWholeParseLimit, std::uintmax_t{0}}) {
      IniFiles ini(wholeParseLimit);
      for (const Case& c : cases) {
        EXPECT_EQ(ini.Get(file, c.section, c.key), c.expected)
            << file.filename() << " [" << c.section << "] " << c.key << " limit " << wholeParseLimit;
      }
    }
  }
  IniFiles ini;
  EXPECT_EQ(ini.Get(folder.path() / "absent.ini", "General", "Name"), "");
}

// A long section is looked up through its keys sorted; a short one is walked
// in file order. Both give the first line of each key, whatever its case.
TEST(GetEntry, ALongSectionGivesTheFirstOfEachKeyAsAShortOneDoes) {
  TempFolder folder;
  for (const int keys : {3, 40}) {
    std::string text = "[Section]\r\n";
    for (int i = keys - 1; i >= 0; --i)
      text += " Key" + std::to_string(i) + " = first " + std::to_string(i) + "\r\n";
    for (int i = 0; i < keys; ++i) text += "KEY" + std::to_string(i) + "=later\r\n";
    text += "[Next]\r\nKey0=other section\r\n";
    const fs::path file = folder.Write("keys" + std::to_string(keys) + ".ini", text);
    for (std::uintmax_t wholeParseLimit : {kWholeParseLimit, std::uintmax_t{0}}) {
      IniFiles ini(wholeParseLimit);
      for (int i = 0; i < keys; ++i) {
        EXPECT_EQ(ini.Get(file, "section", "key" + std::to_string(i)), "first " + std::to_string(i))
            << keys << " keys, limit " << wholeParseLimit;
      }
      EXPECT_EQ(ini.Get(file, "Section", "Key"), "") << keys;
      EXPECT_EQ(ini.Get(file, "Section", "Key" + std::to_string(keys)), "") << keys;
      EXPECT_EQ(ini.Get(file, "Section", "Key00"), "") << keys;
    }
  }
}

TEST(GetEntry, CutsLongValuesTo2499Characters) {
  TempFolder folder;
  std::string value(3000, 'x');
  value[2498] = 'y';
  fs::path file = folder.Write("long.ini", "[s]\nk=" + value + "\n");
  for (std::uintmax_t wholeParseLimit : {kWholeParseLimit, std::uintmax_t{0}}) {
    IniFiles ini(wholeParseLimit);
    std::string read = ini.Get(file, "s", "k");
    ASSERT_EQ(read.size(), kMaxEntryLength);
    EXPECT_EQ(read.back(), 'y');
  }
}

// A file parsed whole and the same file read through its section index give
// the same answer to every question, whatever the spacing, duplicates, line
// ends, byte-order mark, or where the read blocks of a large file cut it.
TEST(GetEntry, IndexedSectionsReadAsTheWholeFileDoes) {
  const std::vector<std::string> sectionLines = {
      "[game{}]", "  [ Game{} ]  ", "\t[GAME{}]\t", "[game{}] trailing", "[game{}", "[]", "[ ]",
  };
  const std::vector<std::string> entryLines = {
      "key{}=v{}", "  KEY{} =  spaced v{}  ", "key{}=\"quoted v{}\"",     "no equals {}", "=novalue{}",
      "key{}=",    "[notasection{} = x",      "Key{}=later duplicate {}",
  };
  auto fill = [](std::string pattern, int n) {
    for (size_t at; (at = pattern.find("{}")) != std::string::npos;)
      pattern.replace(at, 2, std::to_string(n));
    return pattern;
  };
  // Sections repeat (only the first counts), names differ in case and spacing;
  // enough of them to cross several read blocks.
  std::string text = "\xEF\xBB\xBF[game0]\r\nbefore=first\r\n";
  for (int i = 0; i < 6000; ++i) {
    const std::string end = i % 3 == 0 ? "\r\n" : "\n";
    text += fill(sectionLines[static_cast<size_t>(i) % sectionLines.size()], i % 1500) + end;
    for (int k = 0; k < i % 5; ++k) {
      text += fill(entryLines[static_cast<size_t>(i + k) % entryLines.size()], k) + end;
    }
  }
  text += "[last]\nfinal=no line end";
  TempFolder folder;
  const fs::path file = folder.Write("big.ini", text);
  ASSERT_GT(fs::file_size(file), 3u * 65536);  // several read blocks

  IniFiles whole(fs::file_size(file));
  IniFiles indexed(0);
  IniFiles searched(0);  // searched section by section until it has been asked often enough to index
  EXPECT_EQ(indexed.SectionNames(file), whole.SectionNames(file));
  std::vector<std::string> sections = {"game0", "GAME7", " game12 ", "", "last", "missing", "notasection1"};
  for (int i = 0; i < 1500; i += 7) sections.push_back("Game" + std::to_string(i));
  const std::vector<std::string> keys = {"before", "key0", "KEY1",  "key2",
                                         "key3",   "",     "final", "no equals 0"};
  int answered = 0;
  for (const std::string& section : sections) {
    for (const std::string& key : keys) {
      const std::string expected = whole.Get(file, section, key);
      answered += !expected.empty();
      EXPECT_EQ(indexed.Get(file, section, key), expected) << "[" << section << "] " << key;
      EXPECT_EQ(searched.Get(file, section, key), expected) << "searched [" << section << "] " << key;
    }
  }
  EXPECT_GT(answered, 100);  // the table asks questions that have answers
  EXPECT_EQ(indexed.Get(file, "game0", "before"), "first");
  EXPECT_EQ(indexed.Get(file, "last", "final"), "no line end");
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

// A save renames a new file over the old one, and two saves within one clock
// tick can leave the same size and time: the replaced file is still read again.
TEST(GetEntry, ReadsAFileReplacedWithTheSameSizeAndTime) {
  TempFolder folder;
  const fs::path file = folder.Write("a.ini", "[s]\r\nk=old\r\n");
  IniFiles ini;
  LineFiles lines;
  ASSERT_EQ(ini.Get(file, "s", "k"), "old");
  ASSERT_EQ(lines.Lines(file)->at(1), "k=old");
  const auto time = fs::last_write_time(file);
  ASSERT_TRUE(WriteLinesCrLf(file, {"[s]", "k=new"}));  // CR LF: the same size as before
  fs::last_write_time(file, time);
  EXPECT_EQ(ini.Get(file, "s", "k"), "new");
  EXPECT_EQ(lines.Lines(file)->at(1), "k=new");
}

// A fill looks each file's stamp up once: a file saved while it runs (even to
// the same size and time) or one that appears meanwhile is not seen until the
// next fill, which reads it; the fill's own writes are read back at once, and
// outside a fill every lookup looks at the stamp again.
TEST(GetEntry, AFillSeesOneVersionOfEachFileAndTheNextFillReadsWhatWasSaved) {
  TempFolder folder;
  const fs::path file = folder.Write("a.ini", "[s]\r\nk=old\r\n");
  const fs::path later = folder.path() / "later.ini";
  IniFiles ini;
  LineFiles lines;
  auto replace = [&file](const std::string& value) {
    const auto time = fs::last_write_time(file);
    ASSERT_TRUE(WriteLinesCrLf(file, {"[s]", "k=" + value}));
    fs::last_write_time(file, time);
  };
  auto expect = [&](const std::string& value, bool laterSeen) {
    EXPECT_EQ(ini.Get(file, "s", "k"), value);
    EXPECT_EQ(lines.Lines(file)->at(1), "k=" + value);
    EXPECT_EQ(ini.Get(later, "s", "k"), laterSeen ? "here" : "");
    EXPECT_EQ(lines.Lines(later) != nullptr, laterSeen);
  };

  ini.BeginFill();
  lines.BeginFill();
  expect("old", false);
  replace("new");
  folder.Write("later.ini", "[s]\r\nk=here\r\n");
  expect("old", false);  // its stamps were looked at once, when the fill began reading them
  ASSERT_TRUE(ini.Write(file, "s", "w", "1"));
  EXPECT_EQ(ini.Get(file, "s", "w"), "1") << "a write of the fill's own";
  EXPECT_EQ(ini.Get(file, "s", "k"), "new") << "the written file is read whole again";
  ini.EndFill();
  lines.EndFill();

  ini.BeginFill();
  lines.BeginFill();
  expect("new", true);
  ini.EndFill();
  lines.EndFill();

  replace("out");
  fs::remove(later);
  expect("out", false);
  EXPECT_EQ(lines.Reads(), 4);  // a.ini three times, later.ini once
}

// A value read and written again reads back the same: the reader takes one
// pair of quotes off, so a value in quotes is written with one more pair.
TEST(ProfileWriter, AQuotedValueReadsBackWithItsQuotes) {
  TempFolder folder;
  const fs::path file = folder.path() / "x.ini";
  for (const std::string value : {"\"JOYCODE_1_BUTTON1\"", "'a'", "\"", "plain", "\"open", ""}) {
    Context ctx;
    ASSERT_TRUE(WriteEntry(ctx, file, "s", "k", value));
    EXPECT_EQ(GetEntry(ctx, file, "s", "k"), value);
  }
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
