#include "movelist/move_list_page.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/fake_text_measurer.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using Lines = std::vector<std::string>;

// The fake measures a character as half the point size and a row as 1.5 times it.
TEST(SizeFont, TheLongestLineFillsTheWidthAndTheRowsFillTheHeight) {
  test::FakeTextMeasurer measurer;
  struct Case {
    Lines lines;
    double size;
    int rows;
  } cases[] = {
      // 10 characters reach 100 pixels at 20 points; rows of 30 pixels.
      {{"0123456789", "short"}, 20, 10},
      // A short list gets a large font and so fewer rows.
      {{"01234"}, 40, 5},
      // Rules of em dashes are left out however long they are.
      {{"\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014", "01234"}, 40, 5},
      // Characters are counted, not bytes: three accented letters are shorter than four digits.
      {{"\xc3\xa9\xc3\xa9\xc3\xa9", "0123"}, 50, 4},
  };
  for (const Case& c : cases) {
    MoveList list;
    list.ListOut = c.lines;
    list.areaWidth = 100;
    list.areaHeight = 300;
    SizeFont(measurer, list);
    EXPECT_DOUBLE_EQ(list.font.pointSize, c.size) << c.lines.back();
    EXPECT_EQ(list.NumOLines, c.rows) << c.lines.back();
  }
  MoveList empty;
  empty.ListOut = {"", ""};
  SizeFont(measurer, empty);
  EXPECT_DOUBLE_EQ(empty.font.pointSize, 18);  // nothing to size by: the font stays
}

TEST(PageLines, APageEndsAtEndOrAfterItsRows) {
  MoveList list;
  list.ListOut = {"title", "a", "$end", "", "$cmd", "b"};
  struct Case {
    int first;
    int rows;
    Lines page;
  } cases[] = {
      {0, 10, {"title", "a", "$end"}},  // rows remain, the page still ends at "$end"
      {0, 2, {"title", "a"}},
      {3, 5, {"", "$cmd", "b", "", ""}},  // past the end the lines are empty
      {9, 2, {"", ""}},
  };
  for (const Case& c : cases) {
    list.CurrentLine = c.first;
    list.NumOLines = c.rows;
    EXPECT_EQ(PageLines(list), c.page) << c.first;
  }
}

struct PageFixture {
  test::TempFolder folder;
  Context ctx;
  test::FakeTextMeasurer measurer;
  MoveList list;
  PageFixture() {
    ctx.programFolder = folder.path();
    ctx.run.rom = "sf2";
    ctx.run.twipsPerPixel = 15;  // row 0 starts 8 pixels down
    list.font = {"Arial", 20};   // characters 10 pixels wide, rows 30 pixels high
    list.NumOLines = 20;
  }
  std::string Picture(const std::string& relative, const std::string& bytes = "GIF89a") {
    return folder.Write("commanddat/images/" + relative, bytes).string();
  }
};

// A GIF header of the given size, enough for its size to be read.
std::string GifHeader(int width, int height) {
  std::string bytes = "GIF89a";
  bytes += static_cast<char>(width & 0xff);
  bytes += static_cast<char>(width >> 8);
  bytes += static_cast<char>(height & 0xff);
  bytes += static_cast<char>(height >> 8);
  return bytes + std::string(8, '\0');
}

TEST(LayoutPage, TextAndSymbolsFlowLeftToRightOnTheirRows) {
  PageFixture f;
  const std::string down = f.Picture("Default/_2.gif");
  f.list.ListOut = {"Game", R"(Fire: "_2""_9"+"$end")"};
  const MoveListPage page = LayoutPage(f.ctx, f.measurer, f.list);
  struct Expected {
    std::string text;
    std::string file;
    double left, top, width, height;
  } expected[] = {
      {"Game", "", 0, 8, 40, 30}, {"Fire: ", "", 0, 38, 60, 30},
      {"", down, 60, 38, 30, 30},                              // a symbol is a square one row high
      {"_9", "", 90, 38, 20, 30},                              // no picture: the symbol shows as its text
      {"+", "", 110, 38, 10, 30}, {" ", "", 120, 38, 10, 30},  // "$end" shows as a blank
  };
  ASSERT_EQ(page.items.size(), std::size(expected));
  for (size_t i = 0; i < page.items.size(); ++i) {
    const MoveListItem& item = page.items[i];
    const Expected& e = expected[i];
    EXPECT_EQ(item.text, e.text) << i;
    EXPECT_EQ(item.file.string(), e.file) << i;
    EXPECT_DOUBLE_EQ(item.left, e.left) << i;
    EXPECT_DOUBLE_EQ(item.top, e.top) << i;
    EXPECT_DOUBLE_EQ(item.width, e.width) << i;
    EXPECT_DOUBLE_EQ(item.height, e.height) << i;
  }
  EXPECT_EQ(page.font.pointSize, 20);
}

TEST(LayoutPage, HeaderPicturesTakeThreeRowsAndHeadersWithoutOneShowTheirTitle) {
  PageFixture f;
  // The rom's own folder wins over "Default".
  const std::string own = f.Picture("sf2/Specials.gif", GifHeader(60, 30));
  f.Picture("Default/Specials.gif", GifHeader(30, 30));
  f.list.ListOut = {"Game", "[Specials]", "", "", "Specials", "[Throws]", "", "", "Throws", "x"};
  const MoveListPage page = LayoutPage(f.ctx, f.measurer, f.list);
  ASSERT_EQ(page.items.size(), 5U);  // empty lines have nothing to draw
  // A 2:1 picture fitted into a 90-pixel square at row 1, centred.
  EXPECT_EQ(page.items[1].file.string(), own);
  EXPECT_DOUBLE_EQ(page.items[1].left, 0);
  EXPECT_DOUBLE_EQ(page.items[1].width, 90);
  EXPECT_DOUBLE_EQ(page.items[1].height, 45);
  EXPECT_DOUBLE_EQ(page.items[1].top, 38 + 22.5);
  // The empty rows stay empty; the title follows in the fourth row.
  EXPECT_EQ(page.items[2].text, "Specials");
  EXPECT_DOUBLE_EQ(page.items[2].top, 8 + 4 * 30);
  // Without a picture the header's row shows its title and the next line takes the row after.
  EXPECT_EQ(page.items[3].text, "Throws");
  EXPECT_DOUBLE_EQ(page.items[3].top, 8 + 5 * 30);
  EXPECT_EQ(page.items[4].text, "x");
  EXPECT_DOUBLE_EQ(page.items[4].top, 8 + 6 * 30);
}

TEST(Paging, RightAndLeftStopAtSectionHeadersAndTheEnds) {
  MoveList list;
  //              0       1       2    3       4    5    6      7    8
  list.ListOut = {"Game", "[One]", "a", "[Two]", "b", "c", "[3]", "d", "$end"};
  struct Case {
    void (*move)(MoveList&);
    int from;
    int to;
  } cases[] = {
      {RightIt, 0, 1}, {RightIt, 1, 3}, {RightIt, 3, 6}, {RightIt, 6, 8},  {RightIt, 8, 9},
      {LeftIt, 2, 1},  {LeftIt, 1, 0},  {LeftIt, 5, 3},  {LeftIt, 0, 0},   {LeftIt, 20, 6},
      {UpIt, 0, 0},    {UpIt, 4, 3},    {DownIt, 8, 9},  {DownIt, 30, 31},
  };
  for (const Case& c : cases) {
    list.CurrentLine = c.from;
    c.move(list);
    EXPECT_EQ(list.CurrentLine, c.to) << c.from;
  }
  list.CurrentLine = 6;
  RightIt(list);
  EXPECT_TRUE(MoveListAtEnd(list));
  list.CurrentLine = 7;
  EXPECT_FALSE(MoveListAtEnd(list));
  EXPECT_TRUE(MoveListAtEnd(MoveList{}));  // an empty list is finished
}

TEST(Paging, APageTurnGoesAtMostAPageAndTheLastPageIsTheOneThatEndsTheText) {
  MoveList list;
  //              0       1       2    3    4    5    6    7      8   9
  list.ListOut = {"Game", "[One]", "a", "b", "c", "d", "e", "$end", "", "$cmd"};
  list.NumOLines = 3;
  struct Case {
    void (*move)(MoveList&);
    int from;
    int to;
  } cases[] = {{RightIt, 0, 1}, {RightIt, 1, 4}, {RightIt, 4, 7}, {RightIt, 7, 9},
               {LeftIt, 7, 4},  {LeftIt, 4, 1},  {LeftIt, 2, 1}};
  for (const Case& c : cases) {
    list.CurrentLine = c.from;
    c.move(list);
    EXPECT_EQ(list.CurrentLine, c.to) << c.from;
  }
  // From line 4 the page ends at "$end" with only an empty line and a mark after it.
  for (int first : {0, 1, 3}) {
    list.CurrentLine = first;
    EXPECT_FALSE(LastPageShown(list)) << first;
  }
  for (int first : {4, 5, 9, 12}) {
    list.CurrentLine = first;
    EXPECT_TRUE(LastPageShown(list)) << first;
  }
}

TEST(Paging, APrintHasEveryPageThePageKeysReachAndNoEmptyOne) {
  MoveList list;
  //              0       1       2    3    4    5    6    7      8   9
  list.ListOut = {"Game", "[One]", "a", "b", "c", "d", "e", "$end", "", "$cmd"};
  list.NumOLines = 3;
  EXPECT_EQ(PageStarts(list), (std::vector<int>{0, 1, 4}));
  list.CurrentLine = 4;
  EXPECT_EQ(PageStarts(list), std::vector<int>{4});
  list.NumOLines = 20;
  list.CurrentLine = 0;
  EXPECT_EQ(PageStarts(list), std::vector<int>{0});
  EXPECT_EQ(PageStarts(MoveList{}), std::vector<int>{0});
}

TEST(Paging, FontKeysStepByAPointButNeverToNothing) {
  MoveList list;
  list.font.pointSize = 2;
  list.NumOLines = 7;
  StepFontSize(list, -1);
  EXPECT_DOUBLE_EQ(list.font.pointSize, 1);
  StepFontSize(list, -1);
  EXPECT_DOUBLE_EQ(list.font.pointSize, 1);
  StepFontSize(list, 1);
  EXPECT_DOUBLE_EQ(list.font.pointSize, 2);
  EXPECT_EQ(list.NumOLines, 7);
}

}  // namespace
}  // namespace cabrivo
