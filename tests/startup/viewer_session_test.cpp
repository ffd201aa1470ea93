// The viewer session on a clock of its own: when fills run, how waiting
// lines, keys and closings are taken, and that nothing runs inside a fill.
#include "startup/viewer_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/context.h"
#include "common/files.h"
#include "support/fake_text_measurer.h"
#include "support/fake_viewer.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using namespace std::chrono_literals;
using Clock = ViewerSession::Clock;

// Never fires by itself: it keeps only the latest delay asked for, empty once disarmed, and the
// test plays the timer by calling Wake.
class RecordingTimer : public SessionTimer {
 public:
  std::optional<std::chrono::milliseconds> armed;
  void Arm(std::chrono::milliseconds delay) override { armed = delay; }
  void Disarm() override { armed.reset(); }
};

// A viewer that runs some code of the test whenever the core hands it a
// panel: the place where a window's events once ran inside a fill.
class MeddlingViewer : public test::FakeViewer {
 public:
  std::function<void()> meddle;
  void ShowPanel(const Panel& panel) override {
    FakeViewer::ShowPanel(panel);
    // Runs after the base class has stored the panel, so the test's code already sees the new one
    // in `shown`.
    if (meddle) meddle();
  }
};

std::string Layout(const std::string& caption) {
  return "[General]\r\nFontSize=0.05\r\nTFontName=Arial\r\nFixFont=1\r\nCLabel Ubound=1\r\n"
         "[CLabel0]\r\nInputCode=\r\n[CLabel1]\r\nInputCode=*" +
         caption + "\r\nWid=0.5\r\nHei=0.1\r\n";
}

// A session with all its collaborators faked and its files in a temporary folder. The session
// holds on to the context, the timer and the clock, so it is declared last: it is built after them
// and destroyed before them.
struct Session {
  test::TempFolder folder;
  Context ctx;
  MeddlingViewer viewer;
  test::FakePrinter printer;
  test::FakeTextMeasurer measurer;
  test::RecordingWindows windows;
  test::RecordingSink trace;
  RecordingTimer timer;
  // The session's only clock; it moves in Advance alone, so no test waits in real time.
  Clock::time_point now{};
  ViewerSession session{ctx, &timer, [this] { return now; }};

  Session() {
    auto options = ReadLines(fs::path(CABRIVO_SOURCE_DIR) / "demo/options.cfg");
    EXPECT_TRUE(options && options->size() > 12);
    (*options)[2] = "";  // no emulator: the game's facts come from the database alone
    (*options)[3] = "";
    folder.Write("options.cfg", "");
    EXPECT_TRUE(WriteLinesCrLf(folder.path() / "options.cfg", *options));
    std::string database;
    for (const char* game : {"sf2", "pacman", "tempest", "mk"})
      database += std::string("[") + game + "]\r\ngamename=" + game + "\r\nNumPlayers=1\r\n";
    folder.Write("data files/controls.ini", database);
    folder.Write("layouts/Default.lof", Layout("Default"));
    folder.Write("lights/Default.clf", "");
    // The context gets plain pointers to the fixture's own members; a test may still change them
    // before Start, as the picture run does with the viewer.
    ctx.programFolder = folder.path();
    ctx.windows = &windows;
    ctx.viewer = &viewer;
    ctx.printer = &printer;
    ctx.measurer = &measurer;
    ctx.debugSink = &trace;
  }
  // Wakes the session whether or not the armed delay is over, so the session itself has to compare
  // the clock with what is due.
  void Advance(std::chrono::milliseconds by) {
    now += by;
    session.Wake();
  }
  // Counts whole trace lines, which are written only while debug is on: a test needs -debug on its
  // line or ctx.run.debugOn set before the events it counts.
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(trace.lines.begin(), trace.lines.end(), line));
  }
  int Fills() const { return Count("FillViewer"); }
  int Parses() const { return Count("ParseCLO"); }
};

TEST(ViewerSession, TheFirstGamesFillWaitsForItsWindowToPaintLaterGamesFillAtOnce) {
  Session s;
  testing::internal::CaptureStderr();
  s.session.Start("sf2 -debug -listen 300");
  EXPECT_EQ(s.Fills(), 0) << "the window paints first";
  EXPECT_EQ(s.timer.armed, 50ms);
  // One millisecond short of the 50 ms pause: this wake comes too early and must not fill.
  s.Advance(49ms);
  EXPECT_EQ(s.Fills(), 0);
  s.Advance(1ms);
  EXPECT_EQ(s.Fills(), 1);
  EXPECT_EQ(s.Count(std::string(kReadyTrace) + "sf2"), 1);
  EXPECT_EQ(s.timer.armed, 300ms) << "clo.txt is polled before the first scroll tick";

  // A line in clo.txt is a new game, filled at once: its viewer is shown
  // only when the fill ends, so there is nothing to paint first.
  s.folder.Write("clo.txt", "pacman\r\n");
  // The poll, the parse and the fill all happen in this one wake, unlike the first game's, whose
  // fill needed a later one.
  s.Advance(300ms);
  EXPECT_EQ(s.Parses(), 1);
  EXPECT_EQ(s.ctx.run.rom, "pacman");
  EXPECT_EQ(s.Fills(), 2);
  EXPECT_EQ(s.Count(std::string(kReadyTrace) + "pacman"), 1);
  s.Advance(300ms);
  EXPECT_EQ(s.Parses(), 1) << "the same line is taken once";

  // So is a line handed over by a later start, in the same wake.
  s.session.TakeLine("tempest");
  EXPECT_EQ(s.timer.armed, 0ms);
  // The clock stands still here; a wake alone is enough to take the line and fill.
  s.Advance(0ms);
  EXPECT_EQ(s.Fills(), 3);
  EXPECT_EQ(s.Count(std::string(kReadyTrace) + "tempest"), 1);
  testing::internal::GetCapturedStderr();
}

// In each case sf2's fill is still pending when the lines arrive. Once it is done, the games
// before the newest are dropped unparsed: of pacman, -next, tempest, mk only mk is parsed, so the
// trace gains one ParseCLO and the games filled are sf2 and mk.
TEST(ViewerSession, LinesThatArriveBeforeAFillWaitAndOnlyTheNewestGameIsFilled) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string shown;  // the last game filled
    int parses;
    std::vector<std::string> ended;
  };
  const Case cases[] = {
      {"the newest game wins; a -next of a dropped game goes with it",
       {"pacman", "-next", "tempest", "mk"},
       "mk",
       1,
       {}},
      {"-quit keeps its place: the game before it is shown, the one after never",
       {"pacman", "tempest", "-quit", "mk"},
       "tempest",
       1,  // the -quit line ends before its parse is traced
       {"EndProgram 0"}},
      {"-next after the newest game turns its screen", {"pacman", "tempest", "-next"}, "tempest", 1, {}},
  };
  for (const Case& c : cases) {
    Session s;
    s.session.Start("sf2");
    for (const std::string& line : c.lines) s.session.TakeLine(line);
    // Wakes the session at the very time it started, 50 ms before sf2's fill is due, so the whole
    // queue must survive the wake.
    s.Advance(0ms);
    EXPECT_EQ(s.Parses(), 0) << c.name << ": nothing is taken before the pending fill";
    EXPECT_EQ(s.session.QueuedCount(), c.lines.size()) << c.name;
    s.ctx.run.debugOn = true;  // count from here
    testing::internal::CaptureStderr();
    // Twenty ticks make one second on the fake clock, well past the first fill at 50 ms and the
    // work queued behind it.
    for (int tick = 0; tick < 20; ++tick) s.Advance(50ms);
    testing::internal::GetCapturedStderr();
    // The ready line ends in the game's name, so cutting off the prefix lists the games in the
    // order they were filled.
    std::vector<std::string> filled;
    for (const std::string& line : s.trace.lines)
      if (line.starts_with(kReadyTrace)) filled.push_back(line.substr(std::string(kReadyTrace).size()));
    EXPECT_EQ(filled, (std::vector<std::string>{"sf2", c.shown})) << c.name;
    EXPECT_EQ(s.Count("ParseCLO"), c.parses) << c.name;
    // After -quit nothing more is taken: mk, the line behind it, stays in the queue.
    EXPECT_EQ(s.session.QueuedCount(), c.ended.empty() ? 0u : 1u) << c.name;
    std::vector<std::string> ends;
    for (const std::string& call : s.windows.calls)
      if (call.starts_with("EndProgram")) ends.push_back(call);
    EXPECT_EQ(ends, c.ended) << c.name;
  }
}

TEST(ViewerSession, NothingRunsInsideAFillEvenWhenAWindowWakesTheSession) {
  Session s;
  s.ctx.run.debugOn = true;
  // Starts at -1 so that the check for 1 also fails if the meddling code never got to run.
  int fillsSeenInside = -1;
  s.viewer.meddle = [&] {
    // A panel shown before the fill is traced is let pass; the meddling has to happen inside the
    // fill.
    if (s.Fills() == 0) return;
    // A window's nested event loop inside the fill: a line arrives and the timer fires.
    s.viewer.meddle = nullptr;
    s.session.TakeLine("pacman");
    s.session.KeyDown(112);
    s.session.Wake();
    fillsSeenInside = std::max(fillsSeenInside, s.Fills());
  };
  testing::internal::CaptureStderr();
  s.session.Start("sf2");
  // This one wake fills sf2 and then takes the line that came in meanwhile; pacman's own fill
  // follows in the next Advance.
  s.Advance(50ms);
  EXPECT_EQ(fillsSeenInside, 1) << "no second fill started inside the first";
  EXPECT_EQ(s.Parses(), 1) << "the line was taken after the fill";
  EXPECT_EQ(s.ctx.run.rom, "pacman");
  s.Advance(50ms);
  EXPECT_EQ(s.Fills(), 2);
  testing::internal::GetCapturedStderr();
}

TEST(ViewerSession, KeysAndClosingAreTakenWhileAFillWaits) {
  struct Case {
    const char* name;
    std::function<void(ViewerSession&)> event;
    std::vector<std::string> end;
  };
  const Case cases[] = {
      {"Escape", [](ViewerSession& v) { v.KeyDown(27); }, {"EndProgram 0"}},
      {"closing a viewer that does not listen", [](ViewerSession& v) { v.Closed(); }, {"EndProgram 0"}},
  };
  for (const Case& c : cases) {
    Session s;
    s.ctx.run.debugOn = true;
    // The long pause keeps the fill waiting: without the event it would come at 1000 + 50 = 1050
    // ms.
    s.session.Start("sf2 -ahk 1000");
    testing::internal::CaptureStderr();
    c.event(s.session);
    EXPECT_EQ(s.timer.armed, 0ms) << c.name << ": taken at once, not after the pause";
    s.Advance(0ms);
    EXPECT_EQ(s.windows.calls.back(), c.end.back()) << c.name;
    EXPECT_EQ(s.timer.armed, std::nullopt) << c.name << ": nothing is left to wake for";
    // Goes past those 1050 ms, so a fill left pending after the end would show up in the count.
    s.Advance(2000ms);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.Fills(), 0) << c.name;
  }
}

TEST(ViewerSession, TheAhkPauseIsATimerAndAPictureRunTakesNoPauseAtAll) {
  Session s;
  s.session.Start("sf2 -ahk 700");
  EXPECT_EQ(s.timer.armed, 750ms) << "the pause, then the paint";

  Session print;
  // A picture run has no viewer; the fixture set one, so it is taken away before Start.
  print.ctx.viewer = nullptr;
  print.session.Start("sf2 -ahk 700 -justprint x.png");
  EXPECT_EQ(print.timer.armed, 0ms);
  // No Advance is needed: RunToEnd carries the run through printing to EndProgram and returns the
  // exit status.
  EXPECT_EQ(print.session.RunToEnd(), 0);
  EXPECT_EQ(print.printer.printed, 1);
  EXPECT_EQ(print.windows.calls.back(), "EndProgram 0");
}

}  // namespace
}  // namespace cabrivo
