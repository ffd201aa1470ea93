/*
 * Checks the viewer window on real Qt widgets: its placement, the labels and background it draws,
 * and the way its events reach the rest of the program. A view registers itself as the context's
 * viewer when it is built, so the position has to be set before that and a layout loaded after it.
 * LoadLayout and ShowPanel then bring the panel's state into the child widgets, which the tests
 * read back. Key presses and closing are only handed to the session; they take effect when Wake is
 * called, and the recording windows note the result.
 */
#include "viewer/qt/layout_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include "common/context.h"
#include "picture/qt/qt_text_measurer.h"
#include "startup/qt/qt_window_host.h"
#include "startup/viewer_session.h"
#include "support/test_support.h"
#include "viewer/font_scale.h"
#include "viewer/layout_file.h"

namespace cabrivo {
namespace {

using test::RecordingWindows;

// The session holds on to the context, so the context is declared before it. Tests build their
// view after this object, so the view goes first and can still clear the context's viewer pointer.
struct ViewerRun {
  Context ctx;
  RecordingWindows windows;
  QtTextMeasurer measurer;
  // Keys and closing go through the session, as in the program; Wake takes them.
  ViewerSession session{ctx, nullptr};
  explicit ViewerRun(const std::string& position = "") {
    ctx.programFolder = std::filesystem::path(CABRIVO_SOURCE_DIR) / "demo";
    ctx.windows = &windows;
    ctx.measurer = &measurer;
    ctx.run.commandLine = "sf2";
    ctx.run.position = position;
  }
};

// The full screen geometry is meant, with any task bar area included. Expected values come from
// here because the size depends on the machine running the test.
QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

TEST(LayoutView, IsABorderlessBlackWindowPlacedByThePosition) {
  struct Case {
    const char* position;
    QRect geometry;
  } cases[] = {{"", QRect(QPoint(0, 0), ScreenSize())},
               {"100,50", QRect(QPoint(100, 50), ScreenSize())},
               {"0,0,640,480", QRect(0, 0, 640, 480)}};
  // A position without a size moves the window but keeps the size of the whole screen, as 100,50
  // shows.
  for (const Case& c : cases) {
    ViewerRun run(c.position);
    LayoutView view(run.ctx, &run.session);
    EXPECT_EQ(view.geometry(), c.geometry) << c.position;
    // The card's place is relative to the window, so it starts at 0,0 even when the window stands
    // at 100,50.
    EXPECT_EQ(view.PicCard->geometry(), QRect(QPoint(0, 0), c.geometry.size())) << c.position;
    EXPECT_EQ(run.ctx.viewer, &view);
  }
  ViewerRun run;
  LayoutView view(run.ctx, &run.session);
  EXPECT_EQ(view.windowTitle(), "CB Layout");
  EXPECT_TRUE(view.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(view.windowFlags().testFlag(Qt::Tool));  // kept out of the task bar
  EXPECT_EQ(view.palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_FALSE(view.isVisible());
  EXPECT_TRUE(view.findChildren<QTimer*>().isEmpty()) << "the session keeps the time, not the window";
  // The four values come back as the text of the placement that was applied.
  EXPECT_EQ(view.PlaceViewerWindow({"10", "20", "300", "200"}), "10,20,300,200");
  EXPECT_EQ(view.geometry(), QRect(10, 20, 300, 200));
}

TEST(LayoutView, TheViewerIsForgottenWhenItGoes) {
  ViewerRun run;
  { LayoutView view(run.ctx, nullptr); }
  // The view's destructor has to clear the pointer, or the core would go on drawing into a
  // destroyed window.
  EXPECT_EQ(run.ctx.viewer, nullptr);
}

TEST(LayoutView, ARecreatedViewerReplacesTheOldOneForTheCore) {
  Context ctx;
  ctx.run.commandLine = "sf2";
  QtWindowHost host(ctx, true);
  host.CreateViewer();
  ViewerWindow* first = ctx.viewer;
  ASSERT_NE(first, nullptr);
  host.CloseViewer();  // a new game in listen mode
  EXPECT_EQ(ctx.viewer, nullptr);
  // The first window is still waiting for its deferred delete at this point, so for a while both
  // windows exist.
  host.CreateViewer();
  ViewerWindow* second = ctx.viewer;
  EXPECT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // No event loop runs in the test, so the pending delete is carried out by hand. The old window's
  // destructor may clear the context's viewer only if it still points to that window; clearing it
  // regardless would cut off the second one.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the old window goes
  EXPECT_EQ(ctx.viewer, second);
}

TEST(LayoutView, ShowsTheLayoutsLabelsOverItsBackground) {
  ViewerRun run("0,0,640,480");
  LayoutView view(run.ctx, &run.session);
  LoadLayout(run.ctx, "Default", LoadTarget::kViewer);
  const Layout& layout = run.ctx.layout;
  ASSERT_EQ(view.CLabel.size(), layout.labels.size());
  ASSERT_EQ(view.labelImages.size(), layout.labels.size());
  EXPECT_FALSE(view.CLabel[0]->isVisibleTo(&view));  // shown by the fill once it has a caption
  for (size_t i = 1; i < layout.labels.size(); ++i) {
    SCOPED_TRACE(i);
    QLabel* label = view.CLabel[i];
    const PixelRect rect = LabelRect(layout.labels[i], 640, 480);
    EXPECT_EQ(label->geometry(), QRect(rect.left, rect.top, rect.width, rect.height));
    EXPECT_TRUE(label->isVisibleTo(&view));
    EXPECT_EQ(label->text().toStdString(), layout.labels[i].InputCode);
    // Loading alone puts the layout's number on the font as it stands; nothing in this test fits
    // or scales it.
    EXPECT_EQ(label->font().pointSizeF(), ParseLayoutNumber(layout.settings.FontSize));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_FALSE(label->autoFillBackground());  // no BgColor: transparent
    EXPECT_FALSE(view.labelImages[i]->isVisibleTo(&view));
    // Later labels above earlier ones, each picture above its label.
    const QObjectList& order = view.children();
    // Qt keeps sibling widgets in stacking order, the lowest first, so a higher index in the child
    // list means drawn further in front.
    EXPECT_LT(order.indexOf(view.labelImages[i - 1]), order.indexOf(label));
    EXPECT_LT(order.indexOf(label), order.indexOf(view.labelImages[i]));
  }
  // The background is stretched over the whole window.
  ASSERT_FALSE(view.background().isNull());
  const QImage drawn = view.grab().toImage();
  const QImage expected =
      view.background().scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Three sample points stand for the whole picture. They have to lie clear of the captions, since
  // text drawn over one would change its colour. The tolerance of 24 leaves room for differences
  // between the two ways of scaling.
  for (QPoint at : {QPoint(5, 5), QPoint(320, 300), QPoint(635, 475)}) {
    const QColor a = drawn.pixelColor(at);
    const QColor b = expected.pixelColor(at);
    EXPECT_NEAR(a.red(), b.red(), 24) << at.x() << "," << at.y();
    EXPECT_NEAR(a.green(), b.green(), 24);
    EXPECT_NEAR(a.blue(), b.blue(), 24);
  }

  // A second layout replaces the first entirely.
  const size_t before = view.CLabel.size();
  LoadLayout(run.ctx, "1PlayerDefault", LoadTarget::kViewer);
  EXPECT_EQ(view.CLabel.size(), run.ctx.layout.labels.size());
  // The two layouts must differ in their number of labels, or labels left over from the first
  // could not be told from new ones.
  EXPECT_NE(view.CLabel.size(), before);
  // Each label has a caption widget and a picture widget, and PicCard is the one extra.
  EXPECT_EQ(view.findChildren<QLabel*>().size(), 2 * view.CLabel.size() + 1);  // + PicCard
}

TEST(LayoutView, LabelColoursBackgroundsAndAlignments) {
  test::TempFolder folder;
  ViewerRun run("0,0,400,300");
  run.ctx.programFolder = folder.path();
  // Colours are stored with red in the lowest byte: 255 is red, 255 * 256 = 65280 is green and 255
  // * 65536 = 16711680 is blue. BgColor in the general section applies to the labels, not to the
  // window.
  folder.Write("layouts/Colours.lof",
               "[General]\r\nCLabel Ubound=2\r\nBgColor=16711680\r\nFontSize=0.5\r\nTFontName=Arial\r\n"
               "[CLabel1]\r\nColor=255\r\nAlignment=0\r\nInputCode=LEFT & <b>\r\nWid=0.5\r\nHei=0.1\r\n"
               "[CLabel2]\r\nColor=65280\r\nAlignment=1\r\nInputCode=RIGHT\r\n");
  LayoutView view(run.ctx, &run.session);
  LoadLayout(run.ctx, "Colours", LoadTarget::kViewer);
  // The Ubound entry is the highest index, not a count, so 2 means labels 0, 1 and 2.
  ASSERT_EQ(view.CLabel.size(), 3u);
  EXPECT_EQ(view.CLabel[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(view.CLabel[2]->palette().color(QPalette::WindowText), QColor(0, 255, 0));
  EXPECT_TRUE(view.CLabel[1]->autoFillBackground());
  EXPECT_EQ(view.CLabel[1]->palette().color(QPalette::Window), QColor(0, 0, 255));
  // Alignment 0 is left and 1 is right; both keep the text at the top.
  EXPECT_EQ(view.CLabel[1]->alignment(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_EQ(view.CLabel[2]->alignment(), Qt::AlignRight | Qt::AlignTop);
  EXPECT_EQ(view.CLabel[1]->textFormat(), Qt::PlainText);  // captions are text, never markup
  EXPECT_EQ(view.CLabel[1]->font().family(), "Arial");
  EXPECT_TRUE(view.background().isNull());  // no picture named
  EXPECT_EQ(view.CLabel[1]->text(), "LEFT & <b>");
}

TEST(LayoutView, FontMeasureRoundTripsBetweenEditorAndViewer) {
  ViewerRun run("0,0,640,480");
  LayoutView view(run.ctx, &run.session);
  QtTextMeasurer& measurer = run.measurer;
  auto height = [&](const char* face, double size) {
    return measurer.LineHeight(FontSpec{face, size}, "Testing");
  };
  for (const char* face : {"Arial", "Liberation Serif"}) {
    for (double size : {8.0, 10.0, 14.0}) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(size));
      // The size in points is turned into a measure relative to the editor's drawing height, and
      // ScaleFontSize turns that back into points for the viewer's height.
      const double relative = RelativeFontSize(measurer, face, size, kEditorDrawingHeight);
      // On a viewer 480 pixels high the text is as high as in the editor.
      const float shown = ScaleFontSize(measurer, face, relative, view.ClientHeight());
      // Heights must agree exactly, but point sizes only within one point, because neighbouring
      // sizes can give the same line height in whole pixels.
      EXPECT_EQ(height(face, shown), height(face, size));
      EXPECT_NEAR(shown, size, 1.0);
      // Twice as high a viewer, about twice as high a text.
      const float doubled = ScaleFontSize(measurer, face, relative, 960);
      EXPECT_NEAR(height(face, doubled), 2 * height(face, size), 2.0);
    }
  }
}

// sendEvent delivers the event before it returns and does not take ownership, so the event can
// live on the stack and the view needs neither focus nor to be shown.
void Press(LayoutView& view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&view, &event);
}

TEST(LayoutView, KeysReachTheViewerAsWindowsKeyCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool ends;
  } cases[] = {{Qt::Key_Escape, Qt::NoModifier, true},   {Qt::Key_F12, Qt::NoModifier, true},
               {Qt::Key_Plus, Qt::KeypadModifier, true}, {Qt::Key_Plus, Qt::NoModifier, false},
               {Qt::Key_F1, Qt::NoModifier, false},      {Qt::Key_A, Qt::NoModifier, false}};
  // The exit keys are codes 123 (F12) and 107 (keypad plus). The plus of the main keyboard becomes
  // 187 and so ends nothing, which shows that the keypad modifier survives the way through the
  // session. Escape ends the program without being set in the options.
  for (const Case& c : cases) {
    ViewerRun run;
    run.ctx.options.ExitKey = 123;
    run.ctx.options.ExitKey2 = 107;
    run.ctx.options.ToggleKey = 112;
    LayoutView view(run.ctx, &run.session);
    Press(view, c.key, c.modifiers);
    EXPECT_TRUE(run.windows.calls.empty()) << "taken by the session, not inside the window's event";
    run.session.Wake();
    EXPECT_EQ(run.windows.calls,
              c.ends ? std::vector<std::string>{"EndProgram 0"} : std::vector<std::string>{})
        << std::hex << c.key;
  }
}

TEST(LayoutView, ClosingEndsTheProgramUnlessListening) {
  for (bool listen : {false, true}) {
    ViewerRun run;
    run.ctx.run.listen = listen;
    LayoutView view(run.ctx, &run.session);
    view.show();
    view.close();
    // Closing is only noted by the session until this call, just like a key.
    run.session.Wake();
    EXPECT_EQ(run.windows.calls,
              listen ? std::vector<std::string>{} : std::vector<std::string>{"EndProgram 0"});
  }
}

TEST(LayoutView, TheToggleKeyShowsNoEmptyScreen) {
  ViewerRun run;
  run.ctx.options.ToggleKey = 112;
  LayoutView view(run.ctx, &run.session);
  // The window must really be shown here, because isVisible is false for a child of a hidden
  // window and the check on PicCard would pass without meaning.
  view.show();
  Press(view, Qt::Key_F1);
  run.session.Wake();
  // With no other screen to show, the toggle comes round to screen 0 again within the one key
  // press.
  EXPECT_EQ(run.ctx.run.screenIndex, 0);
  EXPECT_FALSE(view.PicCard->isVisible());
  run.ctx.panel.cardShown = true;
  ShowPanel(run.ctx);
  EXPECT_TRUE(view.PicCard->isVisible());
  // The last child is the topmost one.
  EXPECT_EQ(view.children().last(), view.PicCard);  // in front of the labels
}

}  // namespace
}  // namespace cabrivo
