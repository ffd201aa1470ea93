// The fill's order of steps and its endings, against the fake viewer and
// printer. The game has an entry without controls; the layouts carry their
// captions as fixed texts ("*Jab" shows "Jab").
#include "viewer/fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/context.h"
#include "common/files.h"
#include "common/window_plan.h"
#include "gamedata/fake_programs.h"
#include "startup/platform/posix_process_runner.h"
#include "support/fake_text_measurer.h"
#include "support/fake_viewer.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::FakeViewer;
using test::RecordingWindows;
using test::TempFolder;

// The three kinds of call share one list, each with its window number, so a test that compares the
// whole vector checks the order between raising a window, focusing it and dropping it, and not
// just that each happened.
class RecordingDesktop : public DesktopWindows {
 public:
  std::vector<std::string> calls;
  void GiveFocus(std::uint32_t w) override { calls.push_back("GiveFocus " + std::to_string(w)); }
  void MakeTopmost(std::uint32_t w) override { calls.push_back("MakeTopmost " + std::to_string(w)); }
  void DropTopmost(std::uint32_t w) override { calls.push_back("DropTopmost " + std::to_string(w)); }
};

// Builds the text of a layout file with one label section per caption. "CLabel Ubound" is the last
// index, not the count: {"", "*Jab"} gives Ubound=1 with sections CLabel0 and CLabel1. The list
// must not be empty, because size() - 1 is unsigned and would wrap round to a huge number.
std::string LayoutWith(const std::vector<std::string>& captions, const std::string& background = "") {
  std::string file =
      "[General]\r\nFontSize=0.05\r\nTFontName=Arial\r\nFixFont=1\r\nVCenter=1\r\nBgImage=" + background +
      "\r\nCLabel Ubound=" + std::to_string(captions.size() - 1) + "\r\n";
  for (size_t i = 0; i < captions.size(); ++i) {
    // The caption goes in as it stands, star included. Every label gets the same share of the
    // panel, half its width and a tenth of its height, and the tests' expected sizes rest on these
    // two numbers.
    file += "[CLabel" + std::to_string(i) + "]\r\nInputCode=" + captions[i] + "\r\nWid=0.5\r\nHei=0.1\r\n";
  }
  return file;
}

// The fixture does not attach one: a test that wants the trace makes its own and points
// ctx.debugSink at it before the run.
class TraceRecorder : public DebugSink {
 public:
  std::vector<std::string> lines;
  void AddLine(const std::string& text) override { lines.push_back(text); }
};

// A program folder on disk with every collaborator of the fill replaced by a fake. The context
// holds plain pointers to the other members, so a fixture must stay where it was built; a copy's
// context would still point into the original. Tests adjust ctx after construction and before
// Run().
struct FillFixture {
  TempFolder folder;
  Context ctx;
  FakeViewer viewer;
  test::FakePrinter printer;
  test::FakeTextMeasurer measurer;
  RecordingWindows windows;
  RecordingDesktop desktop;

  FillFixture() {
    folder.Write("data files/controls.ini", "[sf2]\r\ngamename=Street Fighter II\r\nNumPlayers=1\r\n");
    // The two layouts differ in their second caption, so the text that arrives in the panel tells
    // which file was loaded.
    folder.Write("layouts/Default.lof", LayoutWith({"", "*Default"}));
    folder.Write("layouts/sf2.lof", LayoutWith({"", "*Jab"}));
    // There is a default light file but none for sf2; a test that needs the game's own light file
    // writes it itself.
    folder.Write("lights/Default.clf", "");
    ctx.programFolder = folder.path();
    ctx.windows = &windows;
    ctx.desktop = &desktop;
    ctx.viewer = &viewer;
    ctx.printer = &printer;
    ctx.measurer = &measurer;
    ctx.run.commandLine = "sf2";
    ctx.run.rom = "sf2";
  }
  // May be called again on the same fixture. The context keeps its state between calls, which is
  // how the tests play the next game of a viewer or the next line of a batch.
  void Run() { FillViewer(ctx); }
  // An empty optional means that the run left no found.txt; otherwise the lines can be compared
  // with the expected mark.
  std::optional<std::vector<std::string>> Found() const { return ReadLines(folder.path() / "found.txt"); }
};

TEST(FillViewer, LoadsTheChosenLayoutFinishesTheLabelsAndShowsThem) {
  FillFixture f;
  f.Run();
  EXPECT_TRUE(f.viewer.calls.empty());
  EXPECT_EQ(f.viewer.Texts(), (std::vector<std::string>{"", "Jab"}));
  const PanelLabel& jab = f.viewer.shown.labels[1];
  // One line of text counts as 1.5 times the font size, and the rest of the height is split
  // evenly. A font size of 24, for example, would take 36 pixels and leave a top of (48 - 36) / 2
  // = 6. The comparison is exact because the position is rounded to whole pixels.
  EXPECT_EQ(jab.top, std::round((48 - 1.5 * jab.fontSize) / 2)) << "finished: centred in its 48 pixels";
  EXPECT_EQ(f.ctx.layout.labels[1].Caption, "Jab") << "the scroller restarts from the shown caption";
  EXPECT_FALSE(f.Found());
  // Comparing the full list also proves that a plain viewer run does not end the program.
  EXPECT_EQ(f.windows.calls, std::vector<std::string>{"ShowViewer"});
  EXPECT_EQ(f.printer.printed, 0);
}

// A picture or lamp run started on a display still has a viewer window, but
// nobody to close a message box: a front end waiting on it would hang.
TEST(FillViewer, AnUnconfiguredInstallationShowsNoBoxInAPictureOrLampRun) {
  struct Case {
    const char* name;
    bool justPrint;
    bool justLight;
  };
  for (const Case& c : {Case{"-justprint", true, false}, Case{"-justlight", false, true}}) {
    FillFixture f;
    f.ctx.run.justPrint = c.justPrint;
    f.ctx.run.justLight = c.justLight;
    f.ctx.options.FirstRun = true;
    testing::internal::CaptureStderr();
    f.Run();
    const std::string message = testing::internal::GetCapturedStderr();
    // The fake viewer is attached in this test, so an empty call list means the box was held back
    // by the kind of run and not by the lack of a viewer.
    EXPECT_TRUE(f.viewer.calls.empty()) << c.name;
    EXPECT_NE(message.find(std::string("Cabrivo: ") + kFirstRunTitle), std::string::npos)
        << c.name << message;
    EXPECT_EQ(f.printer.printed, 0) << c.name;
    EXPECT_EQ(f.windows.calls, std::vector<std::string>{"EndProgram 1"}) << c.name;
  }
}

TEST(FillViewer, RefusesAnUnconfiguredInstallationAndEnds) {
  FillFixture f;
  f.ctx.options.FirstRun = true;
  f.Run();
  // This is a run that does show a viewer, so here the warning belongs in a box, and the program
  // ends with code 1 without any panel having been shown.
  EXPECT_EQ(f.viewer.calls, std::vector<std::string>{"ShowFirstRunWarning"});
  EXPECT_EQ(f.viewer.panelsShown, 0);
  EXPECT_EQ(f.windows.calls, std::vector<std::string>{"EndProgram 1"});

  // A picture run has no viewer, and nobody to close a message box: the
  // refusal goes to standard error.
  FillFixture print;
  print.ctx.viewer = nullptr;
  print.ctx.run.justPrint = true;
  print.ctx.options.FirstRun = true;
  testing::internal::CaptureStderr();
  print.Run();
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find(std::string("Cabrivo: ") + kFirstRunTitle), std::string::npos) << message;
  EXPECT_EQ(print.printer.printed, 0);
  EXPECT_EQ(print.windows.calls, std::vector<std::string>{"EndProgram 1"});
}

class ScreenOf1280 : public RecordingWindows {
 public:
  // RecordingWindows leaves this function to its base class, so a test that depends on the
  // screen's size needs this override.
  ScreenPixels PrimaryScreenSize() const override { return {1280, 1024}; }
};

TEST(FillViewer, APictureRunWithoutAViewerBuildsItsPanelAtThePlacementsSize) {
  // The same labels as a viewer of that size would get, and none without a
  // size: a shown viewer's run never builds its panel without its window.
  struct Case {
    const char* position;
    double width, height;
  };
  // Four numbers carry a size in the last two. "10,20" gives only a place and "" gives nothing, so
  // both fall back to the whole screen of 1280x1024. Label 1 is then 512 pixels wide in the first
  // case and 640 in the others.
  const Case cases[] = {{"0,0,1024,768", 1024, 768}, {"10,20", 1280, 1024}, {"", 1280, 1024}};
  for (const Case& c : cases) {
    FillFixture f;
    ScreenOf1280 screen;
    // Window calls now go to this object, so f.windows stays empty in this test.
    f.ctx.windows = &screen;
    f.ctx.viewer = nullptr;
    f.ctx.run.justPrint = true;
    f.ctx.run.position = c.position;
    f.Run();
    // An assertion, not an expectation: without a print the printer's panel was never filled in
    // and the checks below would say nothing.
    ASSERT_EQ(f.printer.printed, 1) << c.position;
    EXPECT_EQ(f.printer.panel.width, c.width) << c.position;
    EXPECT_EQ(f.printer.panel.height, c.height) << c.position;
    EXPECT_EQ(f.printer.panel.labels.at(1).width, c.width / 2) << c.position << ": Wid=0.5";
  }
  // The counterpart: neither a viewer nor a picture run, so the panel must keep its width of 0
  // although the fill was run.
  FillFixture shown;
  shown.ctx.viewer = nullptr;
  shown.Run();
  EXPECT_EQ(shown.ctx.panel.width, 0);
}

TEST(FillViewer, EndsEachKindOfRunInItsWay) {
  struct Case {
    const char* name;
    bool justPrint, justLight, listen;
    std::uint32_t focus;
    std::vector<std::string> windows;
  };
  // The first case sets listen as well as justPrint, to show that printing wins: the run ends and
  // no viewer is shown.
  const std::vector<Case> cases = {
      {"-justprint prints unseen, ends with the printer's code and goes no further",
       true,
       false,
       true,
       0,
       {"EndProgram 1"}},
      {"-justlight ends after the labels are filled, unseen", false, true, false, 0, {"EndProgram 0"}},
      {"-listen shows the viewer", false, false, true, 0, {"ShowViewer"}},
      {"-setfocus keeps the front end on top", false, false, false, 77, {"ShowViewer"}},
  };
  for (const Case& c : cases) {
    FillFixture f;
    f.ctx.run.justPrint = c.justPrint;
    f.ctx.run.justLight = c.justLight;
    f.ctx.run.listen = c.listen;
    f.ctx.run.focusWindow = c.focus;
    // Set for all the cases, although only the printing one may pass it on. That -justlight still
    // ends with 0 shows that its code does not come from the printer.
    f.printer.result = 1;
    f.Run();
    EXPECT_EQ(f.printer.printed, c.justPrint ? 1 : 0) << c.name;
    EXPECT_TRUE(f.viewer.calls.empty()) << c.name;
    EXPECT_EQ(f.windows.calls, c.windows) << c.name;
    // The order counts: the window is raised first and given the focus second.
    const std::vector<std::string> focused{"MakeTopmost 77", "GiveFocus 77"};
    EXPECT_EQ(f.desktop.calls, c.focus ? focused : std::vector<std::string>{}) << c.name;
  }
}

TEST(FillViewer, TheFrontEndsWindowStaysOnTopOnlyWhileCabrivoRuns) {
  FillFixture f;
  f.ctx.run.focusWindow = 77;
  f.Run();
  // A listening viewer's next game names another front-end window.
  f.ctx.run.focusWindow = 88;
  f.Run();
  // Ending the program releases the window still held on top, 88 here. Window 77 was already
  // released by the second fill, before 88 was raised, so at most one window is held at a time.
  EndProgram(f.ctx, 0);
  // The focus goes back to the front end at every fill's end: the viewer
  // shown then must not keep the keyboard.
  EXPECT_EQ(f.desktop.calls, (std::vector<std::string>{"MakeTopmost 77", "GiveFocus 77", "DropTopmost 77",
                                                       "MakeTopmost 88", "GiveFocus 88", "DropTopmost 88"}));
  // Zero stands for no window being held on top.
  EXPECT_EQ(f.ctx.run.topmostWindow, 0u);
}

TEST(FillViewer, PrintsWithTheLayoutAndLightFileItLoaded) {
  FillFixture f;
  // With this file present the choice must name sf2 for the lights too; the fixture alone offers
  // only the default one.
  f.folder.Write("lights/sf2.clf", "");
  f.ctx.run.justPrint = true;
  f.Run();
  EXPECT_EQ(f.printer.choice.layout, "sf2");
  EXPECT_EQ(f.printer.choice.lights, "sf2");
  EXPECT_EQ(f.printer.panel.labels.at(1).text, "Jab") << "the finished panel is printed";
}

// Each fill looks at its files' stamps once, so the next fill (the next line
// of a batch, the next game of a viewer) must still read a layout saved in
// between, even one of the same size and time.
TEST(FillViewer, TheNextFillReadsAFileSavedAfterTheLast) {
  FillFixture f;
  f.ctx.run.justPrint = true;
  f.Run();
  ASSERT_EQ(f.printer.panel.labels.at(1).text, "Jab");
  const fs::path layout = f.folder.path() / "layouts/sf2.lof";
  const auto time = fs::last_write_time(layout);
  ASSERT_TRUE(ReplaceFileContents(layout, LayoutWith({"", "*Jaw"})));
  // Must follow the replacement, since writing the file gives it a new time. "Jaw" is as long as
  // "Jab", so with the old time put back neither size nor time betrays the change.
  fs::last_write_time(layout, time);
  // The first picture run has ended and left its code in the context; clearing it lets the second
  // fill start as a run that has not ended yet.
  f.ctx.run.exitCode.reset();
  f.Run();
  EXPECT_EQ(f.printer.panel.labels.at(1).text, "Jaw");
}

TEST(FillViewer, NothingFoundWritesFoundTxtAndMovesToTheNextScreen) {
  for (bool reparsed : {false, true}) {
    FillFixture f;
    // The first two labels are empty and the third is a picture's name, which does not count as a
    // control found. The background is named so that there is something to clear.
    f.folder.Write("layouts/sf2.lof", LayoutWith({"", "", "*cpanel.png"}, "back.png"));
    f.folder.Write("layouts/images/back.png", "png");
    f.ctx.run.reparsed = reparsed;
    // The step to the next screen is observed through its trace line, so tracing has to be on and
    // a sink attached.
    f.ctx.run.debugOn = true;
    TraceRecorder trace;
    f.ctx.debugSink = &trace;
    testing::internal::CaptureStderr();
    f.Run();
    // Captured only to keep the test's output quiet; the text is dropped.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(f.viewer.shown.background.empty()) << "the drawing is cleared";
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "NextScreen"), trace.lines.end())
        << "moved on to the next screen";
    // The mark tells the two passes apart: NF on the first, NF2 when the run had already been
    // parsed again.
    EXPECT_EQ(f.Found(), std::vector<std::string>{reparsed ? "NF2" : "NF"});
  }
}

// An unknown rom is named in every kind of run, and the run goes on as before.
TEST(FillViewer, ARomTheDatabaseDoesNotKnowIsNamed) {
  struct Case {
    const char* name;
    bool justPrint;
    bool justLight;
    std::vector<std::string> windowCalls;
  };
  const std::vector<Case> cases = {
      {"viewer", false, false, {}},
      {"-justprint", true, false, {"EndProgram 0"}},
      {"-justlight", false, true, {"EndProgram 0"}},
  };
  for (const Case& c : cases) {
    FillFixture f;
    f.ctx.run.rom = "sf2x";
    f.ctx.run.justPrint = c.justPrint;
    f.ctx.run.justLight = c.justLight;
    testing::internal::CaptureStderr();
    f.Run();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("Cabrivo: no entry for sf2x in the controls database"), std::string::npos)
        << c.name << message;
    EXPECT_EQ(f.windows.calls, c.windowCalls) << c.name;
  }
  // A known rom says nothing.
  FillFixture known;
  testing::internal::CaptureStderr();
  known.Run();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A rom the database lacks is looked up in the emulator's game list; the
// line says whether the emulator was asked and what it said.
TEST(FillViewer, ARomNeitherTheDatabaseNorTheEmulatorKnowsIsNamedAsSuch) {
  // The cases below keep a bare pointer into this string, so it has to outlive them.
  const std::string listed =
      "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n<machine name=\"sf2x\">\n"
      "<description>Street Fighter X</description>\n<input players=\"1\"/>\n</machine>\n</mame>\n";
  struct Case {
    const char* name;
    double version;       // 0.106 lists no games as XML and is not asked
    const char* answer;   // nullptr: the emulator prints nothing
    const char* message;  // the line on stderr, or "" for none
  };
  const std::vector<Case> cases = {
      {"unknown to both", 251, nullptr,
       "Cabrivo: no entry for sf2x in the controls database, and the emulator does not know the game "
       "either; the picture says \"No Entry Found\"\n"},
      {"a list without a machine", 251, "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n</mame>\n",
       "Cabrivo: no entry for sf2x in the controls database, and the emulator does not know the game "
       "either; the picture says \"No Entry Found\"\n"},
      {"listed by the emulator", 251, listed.c_str(), ""},
      {"an emulator that is not asked", 106, listed.c_str(),
       "Cabrivo: no entry for sf2x in the controls database; the picture says \"No Entry Found\"\n"},
  };
  for (const Case& c : cases) {
    FillFixture f;
    // The path has to match MamePath and MameExe set below, or the runner would not start this
    // fake.
    test::FakeEmulator mame{f.folder.path() / "mame/mame", f.folder.path() / "fake"};
    PosixProcessRunner runner;
    f.ctx.processes = &runner;
    f.ctx.options.MamePath = "mame/";
    f.ctx.options.MameExe = "mame";
    f.ctx.game.EmulatorVersion = c.version;
    // For a null answer nothing is registered, which plays an emulator that does not know the
    // game.
    if (c.answer) mame.Answer("sf2x -listxml", c.answer);
    f.ctx.run.rom = "sf2x";
    f.ctx.run.driver = "cps1";  // not asked for: only the game list matters here
    f.ctx.run.justPrint = true;
    testing::internal::CaptureStderr();
    f.Run();
    // The whole of standard error is compared, so a second message or a changed wording fails as
    // well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.name;
    const std::vector<std::string> runs = mame.Runs();
    const bool asked = std::any_of(runs.begin(), runs.end(),
                                   [](const std::string& run) { return run.ends_with("|sf2x -listxml"); });
    // The limit lies between the two versions used: 251 is above 106.11 and must be asked, 106 is
    // below it and must not be.
    EXPECT_EQ(asked, c.version > 106.11) << c.name;
  }
}

TEST(FoundSomething, TheFirstLabelWithTextDecides) {
  // Empty labels are passed over, and the first one with text settles the answer: a picture's name
  // there means false even if "Jab" follows, while "Jab" there means true even if a picture
  // follows. A panel with no labels, or only empty ones, counts as nothing found.
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{}, false},
      {{"", ""}, false},
      {{"", "Jab"}, true},
      {{"sf2.png", "Jab"}, false},
      {{"Jab", "sf2.jpg"}, true},
      {{"card.jpg"}, false},
  };
  for (const auto& [texts, found] : cases) {
    Panel panel;
    for (const std::string& text : texts) {
      PanelLabel label;
      label.text = text;
      panel.labels.push_back(label);
    }
    EXPECT_EQ(FoundSomething(panel), found) << testing::PrintToString(texts);
  }
}

TEST(FillViewer, AMissingDefaultFileIsReportedAndDefaultStillLoads) {
  FillFixture f;
  std::filesystem::remove(f.folder.path() / "layouts/Default.lof");
  // The game's own layout has to go too, or it would be loaded and the default never needed.
  std::filesystem::remove(f.folder.path() / "layouts/sf2.lof");
  TraceRecorder trace;
  f.ctx.debugSink = &trace;
  testing::internal::CaptureStderr();
  f.Run();
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.ctx.layout.labels.size(), 1u) << "the empty layout stands in";
  EXPECT_NE(message.find("layouts/Default.lof is missing"), std::string::npos) << message;
  // The default light file is still in place, so only the layout may be reported.
  EXPECT_EQ(message.find("lights/Default.clf"), std::string::npos) << message;
  EXPECT_TRUE(trace.lines.empty()) << "without -debug no debug window opens";
}

TEST(FillViewer, AFoundTxtThatCannotBeWrittenIsReported) {
  FillFixture f;
  // A picture's name as the only text makes the fill find nothing, which is what leads it to write
  // found.txt.
  f.folder.Write("layouts/sf2.lof", LayoutWith({"", "", "cpanel.png"}));
  std::filesystem::create_directory(f.folder.path() / "found.txt");  // no file can take its place
  testing::internal::CaptureStderr();
  f.Run();
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("Cabrivo: cannot write " + (f.folder.path() / "found.txt").string()),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace cabrivo
