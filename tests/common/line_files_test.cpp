// The kept lines of a file and the forms readers make of them: made once per
// change of the file, read again after a save, and a holder's version stays
// whole when the file changes under it.
#include "common/line_files.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

FileLines Upper(const FileLines& lines) {
  FileLines upper;
  for (const std::string& line : lines) upper.push_back(ToUpper(line));
  return upper;
}

FileLines Reversed(const FileLines& lines) { return {lines.rbegin(), lines.rend()}; }

TEST(LineFiles, AFormIsMadeOncePerChangeAndKeptByItsHolder) {
  test::TempFolder folder;
  const fs::path file = folder.Write("std.ini", "p1_button1\r\np1_button2\r\n");
  LineFiles files;
  const std::shared_ptr<const FileLines> first = files.Lines(file, Upper);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (FileLines{"P1_BUTTON1", "P1_BUTTON2"}));
  EXPECT_EQ(files.Lines(file, Upper), first) << "the same form is not made again";
  EXPECT_EQ(*files.Lines(file, Reversed), (FileLines{"p1_button2", "p1_button1"})) << "each form its own";
  EXPECT_EQ(files.Reads(), 1);

  // A save renames a new file over the old one.
  ASSERT_TRUE(WriteLinesCrLf(file, {"service1"}));
  EXPECT_EQ(*files.Lines(file, Upper), (FileLines{"SERVICE1"}));
  EXPECT_EQ(*first, (FileLines{"P1_BUTTON1", "P1_BUTTON2"})) << "the holder's version stays";
  EXPECT_EQ(files.Reads(), 2);

  fs::remove(file);
  EXPECT_FALSE(files.Lines(file, Upper));
  EXPECT_FALSE(files.Lines(folder.path(), Upper)) << "a folder has no lines";
}

}  // namespace
}  // namespace cabrivo
