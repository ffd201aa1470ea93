/*
 * Checks how OpenOptions puts the program's settings together. It reads options.cfg by line
 * position, lays a per-emulator file from the plugins folder over it when run.emulator names
 * another emulator, runs that emulator's plug-in, and asks the emulator for the game's parent when
 * none is known. The tests write the files and set ctx.run before the call, then look at
 * ctx.options, the trace lines or standard error. Several call it twice on one context, because
 * values from the first reading can outlive it. Path derivation, path resolving and the keycode
 * list are checked directly.
 */
#include "gamedata/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include "common/context.h"
#include "common/files.h"
#include "fake_programs.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::FakeEmulator;
using test::TempFolder;

// An empty string still yields a line, which matters because the options are told apart by
// position alone.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct Fixture : test::TempProgramFolder {
  void WriteOptions(const std::vector<std::string>& lines) const {
    folder.Write("options.cfg", CrLf(lines));
  }
};

// The position gives a value its meaning, so a line added or removed here shifts all that follow:
// 1 and 2 are the ignore flags, 3 to 5 path, program and controller name, 6 to 11 on/off flags, 12
// the first run, 13 to 15 keys, 16 and 17 flags again, 18 and 19 picture folders. The stray
// blanks, 112x (read as 112) and text exercise the number reading.
const std::vector<std::string> kFullOptions = {
    "1", " 0 ", "/opt/mame/ ", "mame", "hotrod ", "1", "0",    "1",    "1",      "0",
    "1", "-1",  " 27 ",        "123",  "112x",    "1", "text", "cpo/", "/cards/"};

TEST(OpenOptions, ReadsTheNineteenLinesInOrder) {
  Fixture f;
  f.WriteOptions(kFullOptions);
  OpenOptions(f.ctx);
  const ProgramOptions& o = f.ctx.options;
  EXPECT_TRUE(o.IgnoreCtrlr);
  EXPECT_FALSE(o.IgnoreLof);
  EXPECT_EQ(o.MamePath, "/opt/mame/ ");  // paths are the whole line
  EXPECT_EQ(o.MameExe, "mame");
  EXPECT_EQ(o.CtrlrName, "hotrod ");
  EXPECT_EQ((std::vector<bool>{o.Fudge, o.FMouse, o.FJoy, o.FTrak, o.FSpin, o.FGun}),
            (std::vector<bool>{true, false, true, true, false, true}));
  EXPECT_TRUE(o.FirstRun);  // -1 as delivered
  EXPECT_EQ(o.ExitKey, 27);
  EXPECT_EQ(o.ExitKey2, 123);
  EXPECT_EQ(o.ToggleKey, 112);
  EXPECT_TRUE(o.SmartIgnore);
  EXPECT_FALSE(o.NoJunk);  // text that is no number reads as 0
  EXPECT_EQ(o.CpoPath, "cpo/");
  EXPECT_EQ(o.CardPath, "/cards/");
  EXPECT_EQ(o.MameExeBase, "mame");
  EXPECT_EQ(o.MameDrive, "");
  EXPECT_EQ(o.CtrlrFolder, "/opt/mame/ ctrlr/");
}

TEST(OpenOptions, AShortOrMissingFileKeepsTheFieldsItDoesNotHave) {
  Fixture f;
  f.ctx.options.ToggleKey = 9;
  f.ctx.options.CardPath = "kept/";
  OpenOptions(f.ctx);  // no file at all: not a first run, nothing changes
  EXPECT_FALSE(f.ctx.options.FirstRun);
  EXPECT_EQ(f.ctx.options.ToggleKey, 9);

  f.WriteOptions({"1", "1", "", "", "", "0", "0", "0", "0", "0", "0", "0", "27"});
  OpenOptions(f.ctx);
  EXPECT_TRUE(f.ctx.options.IgnoreLof);
  EXPECT_FALSE(f.ctx.options.FirstRun);
  EXPECT_EQ(f.ctx.options.ExitKey, 27);
  EXPECT_EQ(f.ctx.options.ToggleKey, 9);
  EXPECT_EQ(f.ctx.options.CardPath, "kept/");
}

// A missing file leaves the options as they are; an options.cfg that is there
// but cannot be read fails the run (a folder or a pipe stands in for an
// unreadable file, which root could read anyway).
TEST(OpenOptions, SaysWhichOptionsFileItCouldNotReadAndWhetherThatFails) {
  struct Case {
    const char* name;
    // Each row sets up its files through a function because the fixture is made anew inside the
    // loop; it returns void, as ASSERT_EQ requires of the function it is used in.
    std::function<void(Fixture&)> prepare;
    const char* emulator;
    const char* message;  // part of the line on standard error; empty: none
    bool read;
  };
  const std::vector<Case> cases = {
      {"no options.cfg", [](Fixture&) {}, "", "options.cfg: no such file", true},
      {"options.cfg is a named pipe, which would block for ever",
       [](Fixture& f) { ASSERT_EQ(mkfifo((f.folder.path() / "options.cfg").c_str(), 0600), 0); }, "",
       "options.cfg: it is not a regular file", false},
      {"options.cfg is a folder",
       [](Fixture& f) { std::filesystem::create_directory(f.folder.path() / "options.cfg"); }, "",
       "options.cfg: it is not a regular file", false},
      {"-emu names an emulator without options", [](Fixture& f) { f.WriteOptions(kFullOptions); }, "zinc",
       "no options for the emulator \"zinc\"", true},
      {"all there", [](Fixture& f) { f.WriteOptions(kFullOptions); }, "", "", true},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.prepare(f);
    f.ctx.run.emulator = c.emulator;
    f.ctx.run.clone = "known";  // no question for the emulator
    testing::internal::CaptureStderr();
    EXPECT_EQ(OpenOptions(f.ctx), c.read) << c.name;
    const std::string message = testing::internal::GetCapturedStderr();
    // Complete options must leave standard error empty, which the search below could not show, as
    // an empty text is found in any message.
    if (std::string(c.message).empty()) {
      EXPECT_EQ(message, "") << c.name;
    } else {
      EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
  }
}

TEST(DeriveMameFields, ExeBaseDriveFolderAndControllerFolder) {
  struct Case {
    std::string mamePath, mameExe, exeBase, drive, folder, ctrlrFolder;
  } cases[] = {
      {"/usr/games/", "/usr/games/mame", "mame", "", "before", "/usr/games/ctrlr/"},
      {"mame/", "mame.exe", "mame", "", "before", "mame/ctrlr/"},
      {"~/.mame/", "MAME64.EXE", "MAME64", "", "before", "~/.mame/ctrlr/"},
      {"C:\\mame\\", "mame.exe", "mame", "C:", "mame", "C:\\mame\\ctrlr/"},
      {"D:", "mm", "mm", "D:", "before", "D:ctrlr/"},
      {"", "", "", "", "before", "ctrlr/"},
  };
  for (const Case& c : cases) {
    ProgramOptions o;
    o.MamePath = c.mamePath;
    o.MameExe = c.mameExe;
    // A marker that shows when the folder is left alone: a path of C: and mame sets it to mame,
    // while D: has a drive but nothing after it, and paths without a drive letter do not touch it.
    o.MameFolder = "before";
    DeriveMameFields(o);
    EXPECT_EQ(o.MameExeBase, c.exeBase) << c.mameExe;
    EXPECT_EQ(o.MameDrive, c.drive) << c.mamePath;
    EXPECT_EQ(o.MameFolder, c.folder) << c.mamePath;
    // The controller folder is the path with ctrlr/ joined on as it stands, so D: gives D:ctrlr/
    // and an empty path gives ctrlr/.
    EXPECT_EQ(o.CtrlrFolder, c.ctrlrFolder) << c.mamePath;
  }
}

TEST(OpenOptions, AMameLikeEmulatorFileReplacesTheEmulatorSettingsAndStaysMameLike) {
  Fixture f;
  f.WriteOptions(kFullOptions);
  // The leading 1 marks the emulator as MAME-like, and the lines after it follow the order of the
  // first five in options.cfg. The file is found although its name differs in case from myemu.
  f.folder.Write("plugins/MyEmuOptions.cfg", CrLf({"1", "0", "1", "/emu/", "/emu/bin/myemu.exe", "pad"}));
  f.ctx.run.emulator = "myemu";
  OpenOptions(f.ctx);
  const ProgramOptions& o = f.ctx.options;
  EXPECT_TRUE(o.MameLike);
  EXPECT_FALSE(o.IgnoreCtrlr);
  EXPECT_TRUE(o.IgnoreLof);
  EXPECT_EQ(o.MamePath, "/emu/");
  EXPECT_EQ(o.MameExe, "/emu/bin/myemu.exe");
  EXPECT_EQ(o.CtrlrName, "pad");
  EXPECT_EQ(o.MameExeBase, "myemu");
  EXPECT_EQ(o.CtrlrFolder, "/emu//");  // the emulator's own folder; the doubled separator is harmless

  // A later game for MAME itself reads options.cfg again but stays MAME-like.
  f.ctx.run.emulator = "";
  OpenOptions(f.ctx);
  EXPECT_TRUE(f.ctx.options.MameLike);
  EXPECT_EQ(f.ctx.options.MamePath, "/opt/mame/ ");
}

TEST(OpenOptions, AnOtherEmulatorFileGivesTrimmedFoldersAndThePluginLookup) {
  Fixture f;
  f.WriteOptions(kFullOptions);
  // With an empty first line the rest means lookup, then controller, overlay and card folder.
  // Folders are trimmed here and end in one slash: /emu/ctrl gains it, /emu/cards/ keeps its own.
  f.folder.Write("plugins/otheroptions.cfg", CrLf({"", " 1 ", "  /emu/ctrl ", "", "/emu/cards/"}));
  f.ctx.run.emulator = "other";
  OpenOptions(f.ctx);
  const ProgramOptions& o = f.ctx.options;
  EXPECT_FALSE(o.MameLike);
  EXPECT_TRUE(o.PluginDriverLookup);
  EXPECT_EQ(o.CtrlrFolder, "/emu/ctrl/");
  EXPECT_EQ(o.CpoPath, "");  // an empty folder never becomes the root folder
  EXPECT_EQ(o.CardPath, "/emu/cards/");
  EXPECT_EQ(o.MamePath, "/opt/mame/ ");

  // pathcfg writes an empty line for the lookup, which reads as off.
  f.folder.Write("plugins/otheroptions.cfg", CrLf({"", "", "/c/", "/p/", "/k/"}));
  // The lookup was on after the first reading, so off here shows that an empty line sets the
  // value, unlike a line that is absent.
  OpenOptions(f.ctx);
  EXPECT_FALSE(f.ctx.options.PluginDriverLookup);
}

TEST(OpenOptions, IgnoresThePerEmulatorFileOfMameAndOfNamesThatAreNoPlainNames) {
  for (const std::string emulator : {"mame", "Mame", "../x", "-x"}) {
    Fixture f;
    f.WriteOptions(kFullOptions);
    const std::string mameLike = CrLf({"1", "0", "0", "/elsewhere/", "other", ""});
    f.folder.Write("plugins/" + emulator + "options.cfg", mameLike);
    f.folder.Write("xoptions.cfg", mameLike);  // what plugins/../x would reach
    f.ctx.run.emulator = emulator;
    OpenOptions(f.ctx);
    EXPECT_FALSE(f.ctx.options.MameLike) << emulator;
    EXPECT_EQ(f.ctx.options.MamePath, "/opt/mame/ ") << emulator;
  }
}

TEST(OpenOptions, RunsThePluginWithConvertInThePluginsFolder) {
  struct Case {
    std::string pluginFile;
    bool runs;
  } cases[] = {{"plugins/otherplugin", true}, {"plugins/OtherPlugin.exe", true}, {"", false}};
  for (const Case& c : cases) {
    Fixture f;
    f.WriteOptions(kFullOptions);
    f.folder.Write("plugins/otheroptions.cfg", CrLf({"", "", "", "", ""}));
    const fs::path log = f.folder.path() / "plugin.log";
    if (!c.pluginFile.empty()) test::WriteFakePlugin(f.folder.path() / c.pluginFile, log, "");
    f.ctx.run.emulator = "other";
    f.ctx.run.debugOn = true;
    OpenOptions(f.ctx);
    const std::vector<std::string> runs = ReadLines(log).value_or(std::vector<std::string>{});
    if (!c.runs) {
      EXPECT_TRUE(runs.empty());
      continue;
    }
    // The plug-in logs the folder it runs in; resolving links in the temporary path makes the two
    // comparable.
    const fs::path plugins = fs::canonical(f.folder.path() / "plugins");
    EXPECT_EQ(runs, std::vector<std::string>{plugins.string() + "|-convert"}) << c.pluginFile;
    // The per-emulator part has its own pair of trace lines around the plug-in's run.
    const std::vector<std::string>& lines = f.sink.lines;
    // Two lines for options.cfg and four for the per-emulator part. The test has to stop here on
    // fewer, since size() - 4 is unsigned and would wrap round on a shorter list.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "OpenOptions");
    EXPECT_EQ(lines[1], "OpenOptions ...Exiting");
    EXPECT_EQ(lines[lines.size() - 4], "OpenOptions");
    EXPECT_EQ(lines[lines.size() - 3],
              "ShellAndWait " + (f.folder.path() / c.pluginFile).string() + " -convert");
    EXPECT_EQ(lines.back(), "OpenOptions ...Exiting");
  }
}

TEST(OpenOptions, AsksTheEmulatorForTheParentOnlyWhenNoneIsKnown) {
  Fixture f;
  FakeEmulator mame(f.folder.path() / "mame/mame", f.folder.path() / "fake");
  mame.Answer("pacman -listclones", "Name:            Clone of:\npacman           puckman\n");
  f.WriteOptions({"0", "0", "mame/", "mame"});
  f.ctx.run.rom = "pacman";
  f.ctx.run.debugOn = true;
  OpenOptions(f.ctx);
  EXPECT_EQ(f.ctx.run.clone, "puckman");
  // The answer is kept in clones.txt, where index 0 is the header line.
  EXPECT_EQ(ReadLines(f.folder.path() / "clones.txt")->at(1), "pacman           puckman");
  const std::vector<std::string> expected = {"OpenOptions", "OpenOptions ...Exiting", "GetClone pacman"};
  EXPECT_EQ(std::vector<std::string>(f.sink.lines.begin(), f.sink.lines.begin() + 3), expected);
  EXPECT_EQ(f.sink.lines.back(), "GetClone ...Exiting");

  // Given on the command line, the parent is not asked for.
  f.ctx.run.clone = "given";
  OpenOptions(f.ctx);
  // The one run is from the first reading; the second added none.
  EXPECT_EQ(mame.Runs().size(), 1u);
  EXPECT_EQ(f.ctx.run.clone, "given");
}

TEST(ResolveOptionPath, RelativeToTheProgramFolderAbsoluteAndHome) {
  Context ctx;
  ctx.programFolder = "/opt/cabrivo";
  // HOME may be unset, and a std::string must not be built from a null pointer.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  EXPECT_EQ(ResolveOptionPath(ctx, "mame/"), fs::path("/opt/cabrivo/mame/"));
  EXPECT_EQ(ResolveOptionPath(ctx, "/usr/games/"), fs::path("/usr/games/"));
  // An empty option stays empty and does not turn into the program folder itself.
  EXPECT_EQ(ResolveOptionPath(ctx, ""), fs::path());
  if (!home.empty()) {
    EXPECT_EQ(ResolveOptionPath(ctx, "~/.mame/"), fs::path(home + "/.mame/"));
    EXPECT_EQ(ResolveOptionPath(ctx, "$HOME/.mame/"), fs::path(home + "/.mame/"));
    EXPECT_EQ(ResolveOptionPath(ctx, "~"), fs::path(home));
  }
  // The ~ stands for the home folder when alone or before a slash; ~user is taken as an ordinary
  // relative name.
  EXPECT_EQ(ResolveOptionPath(ctx, "~user/x"), fs::path("/opt/cabrivo/~user/x"));
}

TEST(ReadKeycodeConstants, OffersEveryLineThatIsNotBlank) {
  Context ctx;
  TempFolder folder;
  ctx.programFolder = folder.path();
  EXPECT_TRUE(ReadKeycodeConstants(ctx).empty());
  folder.Write("Data Files/KEYCODE Constants.txt",
               "KEYCODE_A\r\n\r\n   \r\nJOYCODE_1_BUTTON1 \r\nKEYCODE_B");
  // The line of blanks is dropped, the blank after JOYCODE_1_BUTTON1 is kept, and KEYCODE_B counts
  // though no line end follows it.
  EXPECT_EQ(ReadKeycodeConstants(ctx),
            (std::vector<std::string>{"KEYCODE_A", "JOYCODE_1_BUTTON1 ", "KEYCODE_B"}));
}

}  // namespace
}  // namespace cabrivo
