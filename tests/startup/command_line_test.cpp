/*
 * Checks how a command line becomes the state of a run, by calling Main or ParseCLO on a context
 * whose windows only record their calls. The line goes in as one string; the results are read back
 * from ctx.run, from captured standard error and from the recorded window calls. Main covers a
 * first start, while ParseCLO reads a later line over the state the earlier one left, so its tests
 * call Main first. Apart from that, each case gets a fixture of its own, so that no option carries
 * over from one line to the next.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "startup/startup.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RecordingWindows;
using test::TempFolder;

// A context with an empty program folder and recording windows. The context keeps a plain pointer
// to the windows, so they are declared before it and destroyed after it.
struct Fixture {
  TempFolder folder;
  RecordingWindows windows;
  Context ctx;
  Fixture() {
    ctx.programFolder = folder.path();
    ctx.windows = &windows;
  }
};

// One command line and the checks on the run state it must leave. A case checks only the fields
// its options touch; the others are not compared.
struct StartCase {
  std::string line;
  std::function<void(const RunState&)> check;
};

// The table pins down rules that are easy to break. -cloneof wins over -clone in either order.
// Clone and driver names are cut to 8 characters, so "sf2cejapanx" becomes "sf2cejap" and
// "verylongdriver" becomes "verylong". The emulator "MAME" is stored as an empty name, while any
// other name is kept in lower case.
TEST(Main, EvaluatesTheOptionGrammar) {
  const StartCase cases[] = {
      {"sf2 -clone sf2ce",
       [](const RunState& r) {
         EXPECT_EQ(r.rom, "sf2");
         EXPECT_EQ(r.clone, "sf2ce");
       }},
      {"sf2 -cloneof sf2 -clone x", [](const RunState& r) { EXPECT_EQ(r.clone, "sf2"); }},
      {"sf2 -clone x -cloneof sf2", [](const RunState& r) { EXPECT_EQ(r.clone, "sf2"); }},
      {"sf2 -clone sf2cejapanx", [](const RunState& r) { EXPECT_EQ(r.clone, "sf2cejap"); }},
      {"sf2 -driver cps1.c",
       [](const RunState& r) {
         // The ending ".c" is dropped from the name, and driverGiven records that the option was
         // there at all.
         EXPECT_EQ(r.driver, "cps1");
         EXPECT_TRUE(r.driverGiven);
       }},
      {"sf2 -driver verylongdriver", [](const RunState& r) { EXPECT_EQ(r.driver, "verylong"); }},
      {"sf2",
       [](const RunState& r) {
         EXPECT_FALSE(r.driverGiven);
         EXPECT_FALSE(r.ahkMode);
       }},
      {"sf2 -ahk",
       [](const RunState& r) {
         EXPECT_TRUE(r.ahkMode);
         // Without a number the pause is 1000 ms, the same value "soon" falls back to further
         // down.
         EXPECT_EQ(r.ahkDelay, 1000);
       }},
      {"sf2 -ahk 250",
       [](const RunState& r) {
         EXPECT_TRUE(r.ahkMode);
         EXPECT_EQ(r.ahkDelay, 250);
       }},
      {"sf2 -ahk soon", [](const RunState& r) { EXPECT_EQ(r.ahkDelay, 1000); }},
      {"sf2 -emu MAME", [](const RunState& r) { EXPECT_EQ(r.emulator, ""); }},
      {"sf2 -emu Other", [](const RunState& r) { EXPECT_EQ(r.emulator, "other"); }},
      {"PacMan -LOF MyPanel.lof",
       [](const RunState& r) {
         // The rom and the layout name are put in lower case. The picture's path in the cases
         // below keeps its capitals, since file names on Linux differ by case.
         EXPECT_EQ(r.rom, "pacman");
         EXPECT_EQ(r.lofName, "mypanel.lof");
       }},
      {"sf2 -justprint",
       [](const RunState& r) {
         EXPECT_TRUE(r.justPrint);
         EXPECT_EQ(r.printFile, "");
       }},
      {"sf2 -justprint -debug",
       [](const RunState& r) {
         EXPECT_TRUE(r.justPrint);
         // The word after -justprint is an option here, so it is not taken as the file name and
         // still has its own effect.
         EXPECT_EQ(r.printFile, "");
         EXPECT_TRUE(r.debugOn);
       }},
      {"sf2 -justprint Out/Panel.PNG", [](const RunState& r) { EXPECT_EQ(r.printFile, "Out/Panel.PNG"); }},
      {JoinArguments({"sf2", "-justprint", "My Pictures/Panel.png", "-debug"}),
       [](const RunState& r) {
         // The line is built from separate arguments, so the space inside the folder name must not
         // end the value, and -debug after it must still be found.
         EXPECT_EQ(r.printFile, "My Pictures/Panel.png");
         EXPECT_TRUE(r.debugOn);
       }},
      {"sf2 -justprint \"unclosed folder/x.png",
       [](const RunState& r) { EXPECT_EQ(r.printFile, "unclosed folder/x.png"); }},
      {"sf2 -justprint m.json -MOVES",
       [](const RunState& r) {
         EXPECT_EQ(r.printFile, "m.json");
         EXPECT_TRUE(r.printMoves);
       }},
      {"sf2 -justprint m.png", [](const RunState& r) { EXPECT_FALSE(r.printMoves); }},
      {"sf2 -justprint a",
       [](const RunState& r) {
         EXPECT_TRUE(r.justPrint);
         // On a first start a name of one character is dropped, though the run still prints.
         // ParseCLO does take such a name, as its own test shows.
         EXPECT_EQ(r.printFile, "");
       }},
      {"sf2 -lof -debug",
       [](const RunState& r) {
         // -lof takes the next word whatever it is, unlike -justprint. The same word is also found
         // as an option, so both fields are set.
         EXPECT_EQ(r.lofName, "-debug");
         EXPECT_TRUE(r.debugOn);
       }},
      {"sf2 -clf red.clf -justlight -nolight",
       [](const RunState& r) {
         EXPECT_EQ(r.clfName, "red.clf");
         EXPECT_TRUE(r.justLight);
         EXPECT_TRUE(r.noLight);
       }},
      {"sf2 -position 10,20,640,480", [](const RunState& r) { EXPECT_EQ(r.position, "10,20,640,480"); }},
      {"sf2 -setfocus 4242", [](const RunState& r) { EXPECT_EQ(r.focusWindow, 4242u); }},
      {"sf2 -setfocus 0x1a00007", [](const RunState& r) { EXPECT_EQ(r.focusWindow, 0x1a00007u); }},
      {"sf2 -setfocus nowhere", [](const RunState& r) { EXPECT_EQ(r.focusWindow, 0u); }},
      {"sf2 -listen 500",
       [](const RunState& r) {
         EXPECT_TRUE(r.listen);
         EXPECT_EQ(r.listenInterval, 500);
       }},
      {"sf2 -listen 0", [](const RunState& r) { EXPECT_EQ(r.listenInterval, 1000); }},
      {"sf2 -show 0", [](const RunState& r) { EXPECT_FALSE(r.showOnStart); }},
      {"sf2 -show 1", [](const RunState& r) { EXPECT_TRUE(r.showOnStart); }},
      // An option where the rom belongs: refused before any option is taken.
      {"-debug",
       [](const RunState& r) {
         // The refused word is left in rom without its dash, and debugOn shows that it did not
         // count as an option.
         EXPECT_EQ(r.rom, "debug");
         EXPECT_FALSE(r.debugOn);
       }},
      {"sf2 -quit -debug",
       [](const RunState& r) {
         EXPECT_TRUE(r.quitRequested);
         // -quit ends the reading of options, so the ones after it have no effect.
         EXPECT_FALSE(r.debugOn);
       }},
      {"  Sf2   -clone   sf2ce  ",
       [](const RunState& r) {
         // Spaces before, between and after the words make no difference.
         EXPECT_EQ(r.rom, "sf2");
         EXPECT_EQ(r.clone, "sf2ce");
       }},
  };
  // The trace puts the failing line into the message, which the checks inside the lambdas would
  // not name themselves.
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.line);
    Fixture f;
    Main(f.ctx, c.line);
    c.check(f.ctx.run);
  }
}

// A value an option cannot use is said on standard error, since the run goes
// on with another value the user did not ask for; an option followed by the
// next option simply has no value.
TEST(Main, SaysWhichOptionValueItCannotUse) {
  // An empty "said" means the options must raise no complaint. The quiet lines include the ends of
  // the ranges: 0 for -ahk and 65535 for -listen are accepted, while 40000 and 0 are refused for
  // them. A position may begin with a minus sign, since a window can lie left of the screen's
  // origin.
  const struct {
    std::string line;
    std::string said;
  } cases[] = {
      {"sf2 -ahk soon", "Cabrivo: -ahk \"soon\" is not a pause of 0 to 32767 ms; the pause is 1000 ms\n"},
      {"sf2 -ahk 40000", "Cabrivo: -ahk \"40000\" is not a pause of 0 to 32767 ms; the pause is 1000 ms\n"},
      {"sf2 -listen 0",
       "Cabrivo: -listen \"0\" is not an interval of 1 to 65535 ms; clo.txt is read every 1000 ms\n"},
      {"sf2 -listen often",
       "Cabrivo: -listen \"often\" is not an interval of 1 to 65535 ms; clo.txt is read every 1000 ms\n"},
      {"sf2 -setfocus nowhere",
       "Cabrivo: -setfocus \"nowhere\" is not an X window id (such as 4242 or 0x1a00007); no window gets "
       "the "
       "focus\n"},
      {"sf2 -setfocus -5", ""},  // "-5" reads as the next option
      {"sf2 -position wide",
       "Cabrivo: -position \"wide\" is not x,y or x,y,width,height in pixels; what cannot be read comes "
       "from "
       "the whole screen\n"},
      {"sf2 -position 10,20,640",
       "Cabrivo: -position \"10,20,640\" is not x,y or x,y,width,height in pixels; what cannot be read "
       "comes "
       "from the whole screen\n"},
      {"sf2 -position 10,20 -ahk -listen -debug", ""},
      {"sf2 -position -10,20,640,480", ""},
      {"sf2 -ahk 0 -listen 65535 -setfocus 0x1A00007", ""},
      {"sf2 -setfocus 0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Fixture f;
    // Capturing starts just before Main and must be ended before the next case, because gtest
    // allows one capture of standard error at a time.
    testing::internal::CaptureStderr();
    Main(f.ctx, c.line);
    const std::string said = testing::internal::GetCapturedStderr();
    // Only the options' own errors matter here (a -debug run also traces,
    // and the empty program folder has no options file).
    std::string errors;
    // Split removes the line ends, so each kept line gets its own back before it is compared with
    // the expected text.
    for (const std::string& line : Split(said, '\n')) {
      if (StartsWith(line, "Cabrivo: -")) errors += line + "\n";
    }
    EXPECT_EQ(errors, c.said);
  }
}

// The rom comes first: a forgotten rom, no plain name or a runaway word is
// refused with status 2 before anything is shown, printed or lit.
TEST(Main, RefusesAFirstWordThatCannotBeTheRom) {
  // The limits are tested from both sides: 64 characters pass and 65 do not. "-quit" alone is the
  // one word with a dash that may stand first, and the refused "-Debug" is quoted in lower case.
  const struct {
    std::string line;
    std::string said;  // empty: the run goes on
  } cases[] = {
      {"-justprint out.png", "\"-justprint\" is an option; the rom name comes first"},
      {"-Debug", "\"-debug\" is an option; the rom name comes first"},
      {"../sf2 -justprint", "\"../sf2\" cannot be a rom name"},
      {std::string(65, 'a') + " -justprint x.png", "a rom name of 65 characters is longer than 64 allowed"},
      {std::string(64, 'a') + " -justprint x.png", ""},
      {"-quit", ""},
      {"sf2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Fixture f;
    testing::internal::CaptureStderr();
    Main(f.ctx, c.line);
    const std::string said = testing::internal::GetCapturedStderr();
    // The status reaches the windows as a recorded call, so a refusal is recognised by "EndProgram
    // 2" anywhere in the list.
    const bool ended2 =
        std::find(f.windows.calls.begin(), f.windows.calls.end(), "EndProgram 2") != f.windows.calls.end();
    EXPECT_EQ(ended2, !c.said.empty());
    // The whole output is compared only for refused lines. A run that goes on may have other
    // things to say, such as the missing options file.
    if (!c.said.empty()) {
      EXPECT_EQ(said, "Cabrivo: " + c.said + " (usage: cabrivo ROM [OPTION]..., see cabrivo --help)\n");
    }
  }
}

// A typo in an option is named; the run goes on as the grammar has it.
TEST(Main, NamesAnUnknownOptionAndGoesOn) {
  // The message names the option in lower case, whatever the user typed. The last two lines hold
  // known options and values with a leading minus, which must not be reported.
  const struct {
    const char* line;
    std::string said;
  } cases[] = {
      {"sf2 -jutsprint out.png", "Cabrivo: unknown option -jutsprint (see cabrivo --help)\n"},
      {"sf2 -listen 100 -Fullscreen", "Cabrivo: unknown option -fullscreen (see cabrivo --help)\n"},
      {"sf2 -position -10,20,640,480 -setfocus -5", ""},  // values, not options
      {"sf2 -cloneof sf2ce -justlight -nolight -moves", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Fixture f;
    testing::internal::CaptureStderr();
    Main(f.ctx, c.line);
    std::string unknown;
    // Other messages of the run are passed over; several unknown options would add up here, so a
    // double report fails as well.
    for (const std::string& line : Split(testing::internal::GetCapturedStderr(), '\n')) {
      if (StartsWith(line, "Cabrivo: unknown")) unknown += line + "\n";
    }
    EXPECT_EQ(unknown, c.said);
    // The rom is still read, which shows that the unknown option did not stop the run.
    EXPECT_EQ(f.ctx.run.rom, "sf2");
  }
}

// The lists are compared whole, so an extra call or another order fails too. With -listen, for
// example, the interval must be set before the viewer is created, and -quit must end the program
// without creating one.
TEST(Main, DrivesTheWindowsForEachKindOfRun) {
  struct WindowCase {
    const char* line;
    std::vector<std::string> calls;
  };
  const WindowCase cases[] = {
      {"", {"ShowEditor"}},
      {"sf2", {"CreateViewer", "ShowViewer"}},
      {"sf2 -justprint x.png", {"CreateViewer"}},  // printed unseen: no flash over the front end
      {"sf2 -justlight", {"CreateViewer"}},
      {"sf2 -show 0", {"HideViewerAndBackdrop", "CreateViewer"}},
      {"sf2 -listen 250", {"SetListenInterval 250", "CreateViewer", "ShowViewer"}},
      {"sf2 -quit", {"EndProgram 0"}},
  };
  for (const WindowCase& c : cases) {
    Fixture f;
    Main(f.ctx, c.line);
    EXPECT_EQ(f.windows.calls, c.calls) << c.line;
  }
}

TEST(ParseCLO, KeepsEarlierValuesAndReadsTheNewLine) {
  Fixture f;
  // This first run fills the fields whose fate the second line decides: some must survive it, and
  // others must be replaced or worked out again.
  Main(f.ctx, "sf2 -lof x.lof -clf y.clf -emu other -position 1,2 -nolight -justprint a.png");
  // The calls of the first start are dropped, so that the comparison below sees only those of the
  // re-parse.
  f.windows.calls.clear();

  f.ctx.run.commandLine = "PacMan -JustPrint Out.PNG";
  // The names that belong to one game are emptied before the parse, since ParseCLO keeps earlier
  // values for options the new line lacks.
  f.ctx.run.rom = f.ctx.run.clone = f.ctx.run.driver = "";
  ParseCLO(f.ctx);
  const RunState& r = f.ctx.run;
  EXPECT_TRUE(r.reparsed);
  EXPECT_EQ(r.rom, "pacman");
  // The stored line comes back in lower case, yet printFile below keeps its capitals, so the path
  // has to be taken before the line is changed.
  EXPECT_EQ(r.commandLine, "pacman -justprint out.png");
  EXPECT_EQ(r.lofName, "x.lof");
  EXPECT_EQ(r.clfName, "y.clf");
  EXPECT_EQ(r.emulator, "other");
  EXPECT_EQ(r.position, "1,2");
  EXPECT_FALSE(r.noLight);            // recomputed on every parse
  EXPECT_EQ(r.printFile, "Out.PNG");  // the case the user typed
  // The printing run before had nothing on the screen for a backdrop to cover.
  EXPECT_EQ(f.windows.calls, (std::vector<std::string>{"CloseViewer", "CreateViewer"}));

  // On a re-parse a single character after -justprint is enough.
  f.ctx.run.commandLine = "sf2 -justprint a";
  ParseCLO(f.ctx);
  EXPECT_EQ(f.ctx.run.printFile, "a");

  // In the re-parse order "-emu " comes after "-quit", so it is not applied.
  f.ctx.run.commandLine = "sf2 -emu mame -quit";
  ParseCLO(f.ctx);
  EXPECT_TRUE(f.ctx.run.quitRequested);
  EXPECT_EQ(f.ctx.run.emulator, "other");
}

// Refuses every start, as a system does a program file without permission to run.
class RefusingRunner : public ProcessRunner {
 public:
  // Each start asked for, as one joined line in the order of the calls. A repeated question would
  // show up as a second entry.
  std::vector<std::string> refused;
  bool RunAndWait(const ProcessRequest& request, std::string& error) override {
    refused.push_back(JoinArguments(request.argv));
    // This text must come out again in the message on standard error, which the test compares word
    // for word.
    error = "Permission denied";
    return false;
  }
};

// A listening viewer lives long: an emulator it could not start (its
// permission mended meanwhile) is started again for the next line received,
// though not again for the other questions of the same line.
TEST(ParseCLO, AReceivedLineTriesAgainAnEmulatorThatCouldNotBeStarted) {
  Fixture f;
  RefusingRunner runner;
  f.ctx.processes = &runner;
  // The file exists, so the emulator is found and a start is tried. It can stay empty because the
  // runner never executes it.
  const std::string mame = f.folder.Write("mame/mame", "").string();
  // The fourth line of the options file is the path of the emulator, so it must stay in that
  // place.
  WriteLinesCrLf(f.folder.path() / "options.cfg", {"0", "0", "mame/", mame, "", "0", "0", "0", "0", "0", "0",
                                                   "0", "27", "123", "112", "0", "0", "", ""});
  // One capture spans both runs, so the comparison at the end proves one message for each line and
  // no more.
  testing::internal::CaptureStderr();
  Main(f.ctx, "sf2 -justprint a.png");
  // A single entry means that the failure was remembered for the rest of this line's questions.
  EXPECT_EQ(runner.refused, std::vector<std::string>{mame + " sf2 -listclones"});

  f.ctx.run.commandLine = "pacman -justprint b.png";
  f.ctx.run.rom = f.ctx.run.clone = f.ctx.run.driver = "";
  ParseCLO(f.ctx);
  const std::string said = testing::internal::GetCapturedStderr();
  // The list grows by one entry only: the new line lifts the remembered failure, and the next
  // failed start sets it again.
  EXPECT_EQ(runner.refused,
            (std::vector<std::string>{mame + " sf2 -listclones", mame + " pacman -listclones"}));
  EXPECT_EQ(said, "Cabrivo: could not start " + mame + " sf2 -listclones: Permission denied\n" +
                      "Cabrivo: could not start " + mame + " pacman -listclones: Permission denied\n");
}

// The option is passed with its trailing space, and further spaces before the value are skipped. A
// missing option and a missing value both give an empty word. With the last argument true the word
// is cut to 8 characters, so "abcdefghij" gives "abcdefgh" while "abc" stays as it is.
TEST(OptionWord, TakesTheFirstWordAfterTheOption) {
  EXPECT_EQ(OptionWord("a -lof   b.lof c", "-lof "), "b.lof");
  EXPECT_EQ(OptionWord("a -lof ", "-lof "), "");
  EXPECT_EQ(OptionWord("a", "-lof "), "");
  EXPECT_EQ(OptionWord("a -clone abcdefghij", "-clone ", true), "abcdefgh");
  EXPECT_EQ(OptionWord("a -clone abc defghij", "-clone ", true), "abc");
}

}  // namespace
}  // namespace cabrivo
