// The move-list window on Qt's offscreen platform: its keys and the pictures it paints.
#include "movelist/qt/frm_command.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "common/context.h"
#include "movelist/move_list_screen.h"
#include "picture/qt/qt_text_measurer.h"
#include "startup/viewer_session.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

void RunEventsFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs the event loop until the condition holds or ten seconds have passed:
// a loaded machine may take its time over a few 66 ms ticks.
template <typename Condition>
void RunEventsUntil(Condition done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void Key(QWidget* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(type, key, modifiers);
  QCoreApplication::sendEvent(window, &event);
}

// The keys the window hands on to the viewer's session.
struct RecordingEvents : ViewerEvents {
  std::vector<int> keys;
  void KeyDown(int virtualKey) override { keys.push_back(virtualKey); }
  void Closed() override {}
};

struct OpenSf2 {
  Context ctx;
  test::RecordingWindows windows;
  QtTextMeasurer measurer;
  RecordingEvents events;
  QtMoveListWindow moveList{ctx, [] { return nullptr; }, &events};
  OpenSf2() {
    ctx.programFolder = std::filesystem::path(CABRIVO_SOURCE_DIR) / "demo";
    ctx.windows = &windows;
    ctx.measurer = &measurer;
    ctx.moveListWindow = &moveList;
    ctx.run.rom = "sf2";
    ctx.options.ToggleKey = 112;
    ctx.options.ExitKey = 123;
  }
};

TEST(FrmCommand, HeldArrowsScrollUntilReleasedAndTheKeypadChangesTheFont) {
  OpenSf2 f;
  ASSERT_TRUE(OpenMoveList(f.ctx));
  FrmCommand* window = f.moveList.window();
  ASSERT_NE(window, nullptr);
  // Up stops at line 0.
  Key(window, QEvent::KeyPress, Qt::Key_Up);
  RunEventsFor(200);
  Key(window, QEvent::KeyRelease, Qt::Key_Up);
  EXPECT_EQ(f.ctx.moveList.CurrentLine, 0);
  // The first step comes with the first tick; several ticks scroll several lines.
  Key(window, QEvent::KeyPress, Qt::Key_Down);
  EXPECT_EQ(f.ctx.moveList.CurrentLine, 0);
  RunEventsUntil([&] { return f.ctx.moveList.CurrentLine >= 2; });
  Key(window, QEvent::KeyRelease, Qt::Key_Down);
  const int scrolled = f.ctx.moveList.CurrentLine;
  EXPECT_GE(scrolled, 2);
  RunEventsFor(200);
  EXPECT_EQ(f.ctx.moveList.CurrentLine, scrolled);  // released: no more steps

  const double size = f.ctx.moveList.font.pointSize;
  const int rows = f.ctx.moveList.NumOLines;
  Key(window, QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_DOUBLE_EQ(f.ctx.moveList.font.pointSize, size + 1);
  Key(window, QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
  Key(window, QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_DOUBLE_EQ(f.ctx.moveList.font.pointSize, size - 1);
  EXPECT_EQ(f.ctx.moveList.NumOLines, rows);

  // The exit keys of the options do nothing here; Escape and the toggle key
  // go to the viewer's session.
  Key(window, QEvent::KeyPress, Qt::Key_F12);
  EXPECT_TRUE(f.events.keys.empty());
  Key(window, QEvent::KeyPress, Qt::Key_Escape);
  Key(window, QEvent::KeyPress, Qt::Key_F1);
  EXPECT_EQ(f.events.keys, (std::vector<int>{27, 112}));
}

TEST(FrmCommand, PaintsTheSymbolPicturesOfThePage) {
  OpenSf2 f;
  ASSERT_TRUE(OpenMoveList(f.ctx));
  const FrmCommand* window = f.moveList.window();
  int pictures = 0;
  for (const QImage& picture : window->Pictures()) pictures += picture.isNull() ? 0 : 1;
  EXPECT_GT(pictures, 10);
  CloseMoveList(f.ctx);
  EXPECT_EQ(f.moveList.window(), nullptr);
}

}  // namespace
}  // namespace cabrivo
