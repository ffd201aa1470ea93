// The viewer's logic without a window: placement, keys, the screen cycle,
// the font measure and the fill.
#include <gtest/gtest.h>

#include <cmath>

#include "common/context.h"
#include "startup/viewer_events.h"
#include "support/fake_text_measurer.h"
#include "support/fake_viewer.h"
#include "support/test_support.h"
#include "viewer/fill.h"
#include "viewer/font_scale.h"
#include "viewer/placement.h"
#include "viewer/screens.h"
#include "viewer/viewer_keys.h"

namespace cabrivo {
namespace {

using test::FakeViewer;
using test::RecordingWindows;
using test::TempFolder;

TEST(PlaceViewerWindow, PositionsFillInFromThePrimaryScreen) {
  // Each value falls back on its own: "x,5,wide,480" keeps 5 and 480 and takes 0 and 1024 for the
  // rest. Left and top count only as a pair, so a lone 7 is dropped. Spaces around a number do no
  // harm, and negative places are kept for screens left of the primary one.
  struct Case {
    const char* position;
    WindowPlacement placement;
  } cases[] = {
      {"", {0, 0, 1024, 768}},
      {"100,50", {100, 50, 1024, 768}},
      {"1024,0", {1024, 0, 1024, 768}},
      {"0,0,640,480", {0, 0, 640, 480}},
      {"-1280, 0 ,1280,1024", {-1280, 0, 1280, 1024}},
      {"10,20,30", {10, 20, 1024, 768}},    // three values: the size is left out
      {"x,5,wide,480", {0, 5, 1024, 480}},  // what is no number takes the default
      {"7", {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewerPlacement(PositionArguments(c.position), 1024, 768), c.placement) << c.position;
  }
  // The text has the same form as the position that is read in.
  EXPECT_EQ(PlacementText({100, 50, 1024, 768}), "100,50,1024,768");
}

TEST(ViewerKeys, KeysBecomeWindowsKeyCodes) {
  const auto named = [](Key key, bool keypad = false) { return KeyPress{key, 0, keypad}; };
  const auto typed = [](char32_t c, bool keypad = false) { return KeyPress{Key::kCharacter, c, keypad}; };
  // Adding to kF1 relies on the function keys standing in one unbroken run in the enum: fKey(12)
  // is kF1 + 11.
  const auto fKey = [](int n) { return static_cast<Key>(static_cast<int>(Key::kF1) + n - 1); };
  // A typed character gives the code of its key on a US keyboard, so the closing bracket gives 48,
  // the code of the 0 key. Keypad digits count up from 96, which makes keypad 5 the code 101.
  struct Case {
    KeyPress press;
    int code;
  } cases[] = {
      {named(Key::kEscape), 27},
      {named(Key::kTab), 9},
      {named(Key::kBacktab), 9},
      {named(Key::kF1), 112},
      {named(fKey(12)), 123},
      {named(Key::kF24), 135},
      {named(Key::kLeft), 37},
      {named(Key::kDown), 40},
      {named(Key::kAltGr), 18},
      {named(Key::kSuperR), 92},
      {named(Key::kControl), 17},
      {named(Key::kEnter, true), 13},
      {named(Key::kLeft, true), 37},  // the keypad's arrows are the arrows
      {typed(U'A'), 65},
      {typed(U'Z'), 90},
      {typed(U'0'), 48},
      {typed(U'9'), 57},
      {typed(U'5', true), 101},
      {typed(U'0', true), 96},
      {typed(U'+', true), 107},
      {typed(U'-', true), 109},
      {typed(U',', true), 110},
      {typed(U'=', true), 187},  // no keypad code: the main keyboard's
      {typed(U'='), 187},
      {typed(U'+'), 187},
      {typed(U'-'), 189},
      {typed(U'"'), 222},
      {typed(U'!'), 49},
      {typed(U')'), 48},
      {typed(U' '), 32},
      {typed(U'a'), 0},       // letters come as capitals
      {typed(U'\u00c4'), 0},  // no key of a US keyboard
      {named(Key::kNone), 0},
  };
  for (const Case& c : cases) {
    // The casts are there for the message: a scoped enum cannot be streamed, and the character is
    // wanted as a number.
    EXPECT_EQ(VirtualKeyCode(c.press), c.code)
        << static_cast<int>(c.press.key) << " " << static_cast<std::uint32_t>(c.press.character)
        << " keypad " << c.press.keypad;
  }
}

// Notes each window that would be given the focus, in order, and leaves the real desktop alone.
class FocusRecorder : public DesktopWindows {
 public:
  std::vector<std::uint32_t> focused;
  void GiveFocus(std::uint32_t window) override { focused.push_back(window); }
};

// The context points at the other members of the same object, so a fixture must not be copied or
// moved: the copy's context would still point into the old one.
struct ViewerFixture {
  Context ctx;
  RecordingWindows windows;
  FocusRecorder desktop;
  FakeViewer viewer;
  test::FakePrinter printer;
  ViewerFixture() {
    ctx.windows = &windows;
    ctx.printer = &printer;
    ctx.desktop = &desktop;
    ctx.viewer = &viewer;
    ctx.options.ExitKey = 123;    // F12
    ctx.options.ExitKey2 = 107;   // keypad +
    ctx.options.ToggleKey = 112;  // F1
  }
};

TEST(ViewerKeys, EscapeAndTheExitKeysEndTheProgram) {
  // 27 is Escape, which works although no option names it; the other two are the exit keys set by
  // the fixture.
  for (int key : {27, 123, 107}) {
    for (bool listen : {false, true}) {
      ViewerFixture f;
      f.ctx.run.listen = listen;
      // A front end is named on purpose, so that the empty focus list below shows that an ending
      // key returns before the focus is handed over.
      f.ctx.run.focusWindow = 77;
      ViewerKeyDown(f.ctx, key);
      EXPECT_EQ(f.windows.calls, std::vector<std::string>{"EndProgram 0"}) << key << " listen " << listen;
      EXPECT_TRUE(f.desktop.focused.empty()) << key;
    }
  }
}

TEST(ViewerKeys, OtherKeysHandTheFocusBackAndTheToggleKeyStepsOn) {
  ViewerFixture f;
  f.ctx.run.focusWindow = 77;
  ViewerKeyDown(f.ctx, 65);
  ViewerKeyDown(f.ctx, 112);
  EXPECT_TRUE(f.windows.calls.empty());
  // One entry for each press: the toggle key steps to the next screen and still hands the focus
  // back.
  EXPECT_EQ(f.desktop.focused, (std::vector<std::uint32_t>{77, 77}));

  // Keys that are not set in the options (0) never match a key.
  ViewerFixture unset;
  // Cleared options hold 0 for each key, and an empty KeyPress also translates to 0. Comparing the
  // two without ruling out 0 would end the program on any key without a code.
  unset.ctx.options = {};
  ViewerKeyDown(unset.ctx, VirtualKeyCode(KeyPress{}));
  EXPECT_TRUE(unset.windows.calls.empty());
  EXPECT_TRUE(unset.desktop.focused.empty());  // no front end named
}

TEST(ViewerClosed, EndsTheProgramUnlessListening) {
  ViewerFixture f;
  ViewerClosed(f.ctx);
  EXPECT_EQ(f.windows.calls, std::vector<std::string>{"EndProgram 0"});
  ViewerFixture listening;
  // In listen mode the program outlives its window, so closing must not end it.
  listening.ctx.run.listen = true;
  ViewerClosed(listening.ctx);
  EXPECT_TRUE(listening.windows.calls.empty());
}

TEST(NextScreen, TheMoveListPagesOnUntilItsLastPage) {
  struct Case {
    std::int16_t current;
    bool lastPage;
    std::int16_t next;
  } cases[] = {{0, false, 1}, {1, false, 2}, {2, false, 3}, {3, false, 4},
               {4, false, 4}, {3, true, 0},  {4, true, 0}};
  // Screen 4 follows itself as long as the move list has more pages; the last page leads from 3 or
  // 4 back to 0.
  for (const Case& c : cases) EXPECT_EQ(FollowingScreen(c.current, c.lastPage), c.next) << c.current;
}

TEST(NextScreen, ScreensWithNothingToShowAreSkippedBackToTheLayout) {
  ViewerFixture f;
  f.ctx.panel.cardShown = true;
  // Each press runs through the empty screens and ends on the layout, with the card taken away.
  // Repeating it shows that the way back leaves a state from which the next press works the same.
  for (int press = 0; press < 3; ++press) {
    ViewerKeyDown(f.ctx, 112);
    EXPECT_EQ(f.ctx.run.screenIndex, kLayoutScreen);
    EXPECT_FALSE(f.viewer.shown.cardShown);
  }
}

TEST(ScaleFontSize, FindsTheSizeWhoseMeasureReachesTheRelativeSize) {
  test::FakeTextMeasurer measure;  // text is 1.5 pixels high per point
  // On a 480-pixel drawing the measure is size x 1.5 x 15 / 480.
  for (double size : {6.0, 9.0, 12.0, 18.5, 40.0}) {
    // For 12 points the measure is 12 * 1.5 * 15 / 480 = 0.5625.
    const double relative = RelativeFontSize(measure, "Arial", size, kEditorDrawingHeight);
    // The search moves in steps of 0.05 points, so it may end one step away from the size; the
    // extra 0.001 covers float rounding.
    EXPECT_NEAR(ScaleFontSize(measure, "Arial", relative, kEditorDrawingHeight), size, 0.051) << size;
    // Twice the height, twice the size.
    EXPECT_NEAR(ScaleFontSize(measure, "Arial", relative, 960), 2 * size, 0.051) << size;
  }
  // Sizes out of reach stop at the bounds; a measure that is no positive number keeps 12 points.
  EXPECT_FLOAT_EQ(ScaleFontSize(measure, "Arial", 1e-6, 480), 1);
  // The bounds are whole numbers of steps from 12 points: 220 steps of 0.05 down to 1, and 7,760
  // up to 400.
  EXPECT_FLOAT_EQ(ScaleFontSize(measure, "Arial", 1e6, 480), 400);
  for (double relative : {0.0, -1.0, std::nan("")}) {
    EXPECT_FLOAT_EQ(ScaleFontSize(measure, "Arial", relative, 480), 12) << relative;
  }
}

TEST(FillViewer, LoadsTheNamedLayoutOrDefault) {
  TempFolder folder;
  folder.Write("layouts/Default.lof", "[General]\r\nCLabel Ubound=1\r\n[CLabel1]\r\nInputCode=DEFAULT\r\n");
  folder.Write("layouts/Mine.lof", "[General]\r\nCLabel Ubound=1\r\n[CLabel1]\r\nInputCode=MINE\r\n");
  struct Case {
    const char* lof;
    const char* shown;
  } cases[] = {{"", "DEFAULT"},
               {"mine.lof", "MINE"},
               {"mine", "DEFAULT"},
               {"gone.lof", "DEFAULT"},
               {"../layouts/Mine.lof", "DEFAULT"}};
  // The name is matched without regard to case, so mine.lof finds Mine.lof. It needs its extension
  // and may not contain a folder: the last case names a file that exists and still gets the
  // default.
  for (const Case& c : cases) {
    ViewerFixture f;
    f.ctx.programFolder = folder.path();
    f.ctx.run.lofName = c.lof;
    FillViewer(f.ctx);
    // An upper bound of 1 gives two labels, 0 and 1.
    ASSERT_EQ(f.viewer.shown.labels.size(), 2u) << c.lof;
    EXPECT_EQ(f.ctx.layout.labels[1].InputCode, c.shown) << c.lof;
    // Falling back to the default layout is no reason to end the program.
    EXPECT_TRUE(f.windows.calls.empty()) << c.lof;
  }
}

TEST(FillViewer, RunsThatOnlyPrintOrLightEnd) {
  TempFolder folder;
  // Exactly one of the two flags is set in each round, so each must end the run by itself. The
  // folder holds no layouts at all, so ending cannot depend on finding one.
  for (bool print : {true, false}) {
    ViewerFixture f;
    f.ctx.programFolder = folder.path();
    f.ctx.run.justPrint = print;
    f.ctx.run.justLight = !print;
    FillViewer(f.ctx);
    EXPECT_EQ(f.windows.calls, std::vector<std::string>{"EndProgram 0"});
  }
}

}  // namespace
}  // namespace cabrivo
