// "-justprint <file> -moves" run by the built program without a display.
#include <gtest/gtest.h>

#include "common/files.h"
#include "common/image_size.h"
#include "common/text.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

std::string RunCabrivo(const std::string& arguments, int& exitCode) {
  const test::ProgramResult result =
      test::RunProgram("'" + test::CabrivoExecutable().string() + "' " + arguments);
  exitCode = result.exitCode;
  return result.output;
}

TEST(PrintMoves, WritesTheFirstPageOrItsLinesAndRefusesAGameWithoutMoves) {
  test::TempFolder folder;
  const fs::path picture = folder.path() / "moves.png";
  const fs::path report = folder.path() / "moves.json";
  int code = -1;
  std::string output = RunCabrivo(
      "sf2ce -clone sf2 -justprint '" + picture.string() + "' -moves -position 0,0,640,480", code);
  EXPECT_EQ(code, 0) << output;
  EXPECT_EQ(ReadImageSize(picture), "640|480");

  output = RunCabrivo("sf2 -justprint '" + report.string() + "' -moves", code);
  EXPECT_EQ(code, 0) << output;
  const std::string json = ReadFileBytes(report).value_or("");
  for (const char* part :
       {R"("text": "Street Fighter II: The World Warrior")", R"("symbol": "[Special Moves]")",
        "commanddat/images/sf2/Special Moves.gif", R"("symbol": "_2")", "commanddat/images/Default/_2.gif",
        R"("symbol": "^*")", "Default/^star.gif"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }

  // Every page reaches a front end: the report holds each page's lines, and a
  // picture run writes one picture a page and says how many.
  const size_t pagesAt = json.find(R"("pages": [)");
  ASSERT_NE(pagesAt, std::string::npos) << json;
  const fs::path pages = folder.path() / "pages.png";
  output = RunCabrivo("sf2 -justprint '" + pages.string() + "' -moves -position 0,0,640,480", code);
  EXPECT_EQ(code, 0) << output;
  // The count is a line of its own on stdout; stderr may hold Qt's notes.
  int count = 0;
  for (const std::string& line : Split(output, '\n')) {
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) count = std::stoi(line);
  }
  ASSERT_GE(count, 2) << output;
  EXPECT_EQ(ReadImageSize(pages), "640|480");
  for (int page = 2; page <= count; ++page) {
    EXPECT_EQ(ReadImageSize(folder.path() / ("pages-" + std::to_string(page) + ".png")), "640|480") << page;
  }
  EXPECT_FALSE(fs::exists(folder.path() / ("pages-" + std::to_string(count + 1) + ".png")));
  EXPECT_FALSE(fs::exists(folder.path() / "pages-1.png"));

  const fs::path none = folder.path() / "none.png";
  output = RunCabrivo("pacman -justprint '" + none.string() + "' -moves", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(output.find("Cabrivo: no move list for pacman"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(none));
}

}  // namespace
}  // namespace cabrivo
