#include "movelist/move_list_screen.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/fake_text_measurer.h"
#include "support/fake_viewer.h"
#include "support/test_support.h"
#include "viewer/screens.h"

namespace cabrivo {
namespace {

// Records what the screen cycle asks of the move-list window.
class FakeMoveListWindow : public MoveListWindow {
 public:
  std::vector<std::string> calls;
  MoveListPage page;  // as last shown
  void Open() override { calls.push_back("Open"); }
  double AreaWidth() const override { return 100; }
  double AreaHeight() const override { return 90; }
  void ShowPage(const MoveListPage& shown) override {
    calls.push_back("ShowPage");
    page = shown;
  }
  void Close() override { calls.push_back("Close"); }
  std::string FirstText() const { return page.items.empty() ? "" : page.items.front().text; }
};

struct CycleFixture {
  test::TempFolder folder;
  Context ctx;
  test::FakeViewer viewer;
  test::FakeTextMeasurer measurer;
  FakeMoveListWindow window;
  CycleFixture() {
    ctx.programFolder = folder.path();
    ctx.viewer = &viewer;
    ctx.measurer = &measurer;
    ctx.moveListWindow = &window;
    ctx.run.rom = "sf2ce";
    ctx.run.clone = "sf2";
    ctx.game.GameName = "Street Fighter";
    folder.Write("data files/command.dat", "$info=sf2\r\n$cmd\r\n[One]\r\na\r\n[Two]\r\nb\r\n$end\r\n\r\n");
  }
};

TEST(MoveListScreens, TheTogglePagesThroughTheSectionsAndReturnsToTheLayout) {
  CycleFixture f;
  // Neither a panel picture nor a card: the first press reaches the move list.
  NextScreen(f.ctx);
  EXPECT_EQ(f.ctx.run.screenIndex, kMoveListScreen);
  EXPECT_EQ(f.window.calls, (std::vector<std::string>{"Open", "ShowPage"}));
  EXPECT_EQ(f.window.FirstText(), "Street Fighter");
  // Pages of four rows: each press turns to the next section header or a page
  // on, until the page that ends the text.
  for (int line : {1, 5, 6, 10}) {
    NextScreen(f.ctx);
    EXPECT_EQ(f.ctx.run.screenIndex, kNextMoveListPageScreen);
    EXPECT_EQ(f.ctx.moveList.CurrentLine, line);
  }
  EXPECT_EQ(f.window.FirstText(), "b");
  NextScreen(f.ctx);  // only an empty line follows: back to the layout
  EXPECT_EQ(f.ctx.run.screenIndex, kLayoutScreen);
  EXPECT_EQ(f.window.calls.back(), "Close");
  EXPECT_TRUE(f.ctx.moveList.ListOut.empty());
}

TEST(MoveListScreens, AGameWithoutAnEntryOrWithoutAWindowSkipsTheMoveList) {
  for (bool withWindow : {true, false}) {
    CycleFixture f;
    f.ctx.run.clone = "";
    if (!withWindow) {
      f.ctx.run.clone = "sf2";
      f.ctx.moveListWindow = nullptr;
    }
    NextScreen(f.ctx);
    EXPECT_EQ(f.ctx.run.screenIndex, kLayoutScreen) << withWindow;
    // Nothing was opened; the return to the layout only closes.
    const std::vector<std::string> expected =
        withWindow ? std::vector<std::string>{"Close"} : std::vector<std::string>{};
    EXPECT_EQ(f.window.calls, expected) << withWindow;
  }
}

}  // namespace
}  // namespace cabrivo
