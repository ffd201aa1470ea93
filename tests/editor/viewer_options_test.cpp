// The viewer options dialog without its window: options.cfg read into the
// boxes, written back by OK, and the options in memory after OK.
#include "editor/viewer_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/context.h"
#include "common/files.h"
#include "support/recording_prompts.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RecordingPrompts;

// Builds on the temporary program folder and its context, and calls the reading and confirming
// functions directly, with no widget involved.
struct Fixture : test::TempProgramFolder {
  void WriteOptions(const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    folder.Write("options.cfg", text);
  }
  std::vector<std::string> Written() const { return ReadLines(folder.path() / "options.cfg").value(); }
  // Keeps the line ends that Written splits on, so a test can tell CR LF from LF.
  std::string WrittenBytes() const { return ReadFileBytes(folder.path() / "options.cfg").value(); }
  // Opens the dialog and presses OK without touching a box.
  bool OpenAndConfirm(RecordingPrompts& prompts) {
    // Starts from empty fields each time, as a newly opened dialog does, so everything Ok writes
    // has come from the file.
    ViewerOptionsFields fields;
    ReadViewerOptions(ctx, fields);
    return ConfirmViewerOptions(ctx, fields, prompts);
  }
};

// Each case is a whole options.cfg a user may have; OK without an edit writes
// it back line for line (line 12 always 0: the installation is configured now).
TEST(ViewerOptions, OkWithoutAnEditWritesEveryKindOfOptionBackUnchanged) {
  struct Case {
    const char* name;
    std::vector<std::string> file;
  } cases[] = {
      {"the demo's",
       {"0", "0", "mame/", "/usr/games/mame", "", "0", "0", "0", "0", "0", "0", "0", "27", "123", "112", "0",
        "0", "/", "/"}},
      {"every switch on, the hidden joystick switch among them",
       {"1", "1", "/opt/mame/", "mame", "hotrod", "1", "1", "1", "1", "1", "1", "0", "81", "27", "9", "1",
        "1", "~/cpo/", "$HOME/cards/"}},
      {"only the hidden joystick switch on",
       {"0", "0", "~/.mame/", "/usr/games/mame", "xarcade", "0", "0", "1", "0", "0", "0", "0", "27", "0",
        "112", "0", "0", "cpo/", "cards/"}},
      {"fudging off with fudge boxes still checked: kept as they stand",
       {"0", "1", "/m e/", "mame64", "my pad", "0", "1", "0", "1", "0", "1", "0", "27", "123", "112", "1",
        "0", "/pics/cpo/", "/pics/cards/"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.WriteOptions(c.file);
    RecordingPrompts prompts;
    ASSERT_TRUE(f.OpenAndConfirm(prompts)) << c.name;
    EXPECT_EQ(f.Written(), c.file) << c.name;
    EXPECT_TRUE(prompts.shown.empty()) << c.name;
  }
}

TEST(ViewerOptions, OkAppendsASlashToTheThreeFoldersOnlyAndWritesCrLf) {
  Fixture f;
  f.WriteOptions({"0", "0", "", "mame", "pad", "0", "0", "0", "0", "0", "0", "0", "27", "123", "112", "0",
                  "0", "/pics/cpo", "cards"});
  RecordingPrompts prompts;
  ASSERT_TRUE(f.OpenAndConfirm(prompts));
  const std::vector<std::string> lines = f.Written();
  ASSERT_EQ(lines.size(), 19U);
  // Even an empty path gets its slash, so the line is never blank.
  EXPECT_EQ(lines[2], "/");  // an empty MAME path
  EXPECT_EQ(lines[3], "mame");
  EXPECT_EQ(lines[4], "pad");
  EXPECT_EQ(lines[17], "/pics/cpo/");
  EXPECT_EQ(lines[18], "cards/");
  EXPECT_EQ(f.WrittenBytes().substr(0, 6), "0\r\n0\r\n");
}

// The three files have 0, 3 and 13 lines. Lines that are not there must read as empty boxes and
// switches that are off, not as an error.
TEST(ViewerOptions, AShortOrMissingFileOpensWithEmptyBoxesAndOkWritesAllNineteenLines) {
  for (const std::vector<std::string>& file : std::vector<std::vector<std::string>>{
           {},
           {"1", "0", "/opt/mame/"},
           {"1", "0", "/opt/mame/", "mame", "", "1", "0", "1", "0", "0", "0", "-1", "27"}}) {
    Fixture f;
    // The empty list means no file at all, rather than a file without lines.
    if (!file.empty()) f.WriteOptions(file);
    RecordingPrompts prompts;
    ViewerOptionsFields fields;
    ReadViewerOptions(f.ctx, fields);
    if (file.size() < 13) {
      EXPECT_EQ(fields.ExitKey, "");
    }
    EXPECT_EQ(fields.ToggleKey, "");
    ASSERT_TRUE(ConfirmViewerOptions(f.ctx, fields, prompts));
    // What Ok writes from empty boxes: 0 for a switch, nothing for a key or a name, and a lone
    // slash for a folder. The lines the file did have are then laid over this; with 13 lines,
    // entry 12 becomes 27 and entries 13 and 14 stay empty.
    std::vector<std::string> expected = {"0", "0", "/", "", "", "0", "0", "0", "0", "0",
                                         "0", "0", "",  "", "", "0", "0", "/", "/"};
    for (size_t i = 0; i < file.size(); ++i) expected[i] = file[i];
    expected[11] = "0";
    EXPECT_EQ(f.Written(), expected) << file.size() << " lines";
  }
}

// A key line is read as the number it starts with: " 27 " gives 27, "123x" gives 123, and
// "nothing" gives 0. That 0 differs from the empty box of a line that is not there.
TEST(ViewerOptions, KeyBoxesShowTheLinesNumberAndAreWrittenAsTheirText) {
  Fixture f;
  f.WriteOptions(
      {"0", "0", "/m/", "mame", "", "0", "0", "0", "0", "0", "0", "0", " 27 ", "123x", "nothing"});
  ViewerOptionsFields fields;
  ReadViewerOptions(f.ctx, fields);
  EXPECT_EQ(fields.ExitKey, "27");
  EXPECT_EQ(fields.ExitKey2, "123");
  EXPECT_EQ(fields.ToggleKey, "0");
  fields.ToggleKey = "112";  // F1 captured through Define
  RecordingPrompts prompts;
  ASSERT_TRUE(ConfirmViewerOptions(f.ctx, fields, prompts));
  EXPECT_EQ(f.Written()[12], "27");
  EXPECT_EQ(f.Written()[14], "112");
  // The box holds text and the file gets that text, but the options in memory hold the number.
  EXPECT_EQ(f.ctx.options.ToggleKey, 112);
}

TEST(ViewerOptions, TheFirstOkOfAFirstRunSaysAlmostDoneOnceAndWritesZeroOnLineTwelve) {
  Fixture f;
  std::vector<std::string> file = {"0", "0",  "",   "mame", "",    "0", "0", "0", "0", "0",
                                   "0", "-1", "27", "123",  "112", "0", "0", "",  ""};
  f.WriteOptions(file);
  RecordingPrompts prompts;
  ViewerOptionsFields fields;
  ReadViewerOptions(f.ctx, fields);
  // Reading sets this flag in the shared options as well as filling the fields, and Ok relies on
  // it to decide on the message.
  EXPECT_TRUE(f.ctx.options.FirstRun);
  fields.values.MamePath = "/usr/games";
  ASSERT_TRUE(ConfirmViewerOptions(f.ctx, fields, prompts));
  ASSERT_EQ(prompts.shown.size(), 1U);
  EXPECT_EQ(prompts.shown[0].substr(0, prompts.shown[0].find('|')), "You Are Almost Done!");
  EXPECT_NE(prompts.shown[0].find("\r\nIt's that easy!  See the Readme for more advanced usage."),
            std::string::npos);
  EXPECT_FALSE(f.ctx.options.FirstRun);
  EXPECT_EQ(f.Written()[11], "0");
  EXPECT_EQ(f.Written()[2], "/usr/games/");
  // Ok changes the fields passed to it: the path typed without a slash comes back with one.
  EXPECT_EQ(fields.values.MamePath, "/usr/games/");  // the box shows what was written

  // A second OK, in the same dialog or a new one, says nothing.
  ASSERT_TRUE(ConfirmViewerOptions(f.ctx, fields, prompts));
  // Reads the file again, so the message must stay away because of the 0 on disk, not just because
  // of the flag cleared in memory.
  ASSERT_TRUE(f.OpenAndConfirm(prompts));
  EXPECT_EQ(prompts.shown.size(), 1U);
}

TEST(ViewerOptions, OkUpdatesTheOptionsInMemoryThatTheEditorAndViewerUseAtOnce) {
  Fixture f;
  // The old values are set first so that a later check can tell an option left alone from one that
  // was overwritten.
  ProgramOptions& o = f.ctx.options;
  o.MameExeBase = "oldmame";
  o.SmartIgnore = false;
  o.CpoPath = "old/";
  ViewerOptionsFields fields;
  // The fields are filled by hand, without reading a file, so each value found in memory
  // afterwards has passed through Ok.
  ProgramOptions& v = fields.values;
  v.IgnoreCtrlr = v.IgnoreLof = v.Fudge = v.FMouse = v.FJoy = v.FTrak = v.FSpin = v.FGun = true;
  v.MamePath = "/opt/mame";
  v.MameExe = "mame64";
  v.CtrlrName = "hotrod";
  v.SmartIgnore = v.NoJunk = true;
  v.CpoPath = "cpo";
  fields.ExitKey = "81";
  fields.ExitKey2 = "";
  fields.ToggleKey = "113";
  RecordingPrompts prompts;
  ASSERT_TRUE(ConfirmViewerOptions(f.ctx, fields, prompts));
  EXPECT_TRUE(o.IgnoreCtrlr && o.IgnoreLof && o.Fudge && o.FMouse && o.FJoy && o.FTrak && o.FSpin && o.FGun);
  EXPECT_EQ(o.MamePath, "/opt/mame/");
  EXPECT_EQ(o.MameExe, "mame64");
  EXPECT_EQ(o.CtrlrName, "hotrod");
  // Built from the path after its slash was added: /opt/mame becomes /opt/mame/, followed by
  // ctrlr/. Joining in the other order would give /opt/mamectrlr/.
  EXPECT_EQ(o.CtrlrFolder, "/opt/mame/ctrlr/");
  EXPECT_EQ(o.MameDrive, "");
  // An empty key box counts as 0 in memory.
  EXPECT_EQ((std::vector<int>{o.ExitKey, o.ExitKey2, o.ToggleKey}), (std::vector<int>{81, 0, 113}));
  // These wait for the next OpenOptions.
  EXPECT_EQ(o.MameExeBase, "oldmame");
  EXPECT_FALSE(o.SmartIgnore);
  EXPECT_FALSE(o.NoJunk);
  EXPECT_EQ(o.CpoPath, "old/");
  // The file already has the new folder while memory still has "old/", so the two differ until the
  // options are opened again.
  EXPECT_EQ(f.Written()[17], "cpo/");
}

TEST(ViewerOptions, AFileThatCannotBeWrittenChangesNothingAndSaysSo) {
  Fixture f;
  // A folder where options.cfg should be: no file can be written there, even by root.
  ASSERT_EQ(mkdir((f.folder.path() / "options.cfg").c_str(), 0755), 0);
  // Both values differ from what a successful Ok would leave, so an update made before the write
  // failed would show. Memory may change only once the file is written.
  f.ctx.options.FirstRun = true;
  f.ctx.options.MamePath = "before/";
  ViewerOptionsFields fields;
  fields.values.MamePath = "/usr/games";
  RecordingPrompts prompts;
  // Capturing must begin before the call, or the error line would go to the console instead of the
  // string checked below.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ConfirmViewerOptions(f.ctx, fields, prompts));
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("Cabrivo: cannot write the program options"), std::string::npos) << error;
  EXPECT_TRUE(f.ctx.options.FirstRun);
  EXPECT_EQ(f.ctx.options.MamePath, "before/");
  // The failure is told twice, on the error stream and in one prompt; with FirstRun set, the
  // first-run message must not be shown as well.
  ASSERT_EQ(prompts.shown.size(), 1U);
  EXPECT_EQ(prompts.shown[0].substr(0, 8), "Cabrivo|");
}

// The boxes as typed: a folder or program that does not exist is warned about
// (the MAME folder with what to do: start MAME once), one line each; what
// exists, or a box left empty, says nothing.
TEST(ViewerOptions, WarnsAboutEveryFolderOrProgramThatDoesNotExist) {
  Fixture f;
  f.folder.Write("mame/mame.ini", "");
  f.folder.Write("cpos/.keep", "");
  const fs::path program = f.folder.Write("bin/mame", "#!/bin/sh\n");
  fs::permissions(program, fs::perms::owner_all);
  const std::string exe = program.string();
  // This path exists but is a folder, so a check for mere existence would wrongly accept it as a
  // program.
  const std::string folderAsProgram = (f.folder.path() / "mame").string();
  struct Case {
    const char* name;
    std::string mamePath, mameExe, cpoPath, cardPath;
    std::vector<std::string> warned;  // the start of each line, in order
  } cases[] = {
      {"all there", "mame/", exe, "cpos/", "/", {}},
      {"empty boxes", "", "", "", "", {}},
      {"never started MAME",
       "nohome/.mame/",
       "no-such-mame-program",
       "",
       "",
       {"The MAME folder nohome/.mame/ does not exist. Start MAME once",
        "The MAME program no-such-mame-program"}},
      {"a name inside the MAME folder", "bin/", "mame", "", "", {}},
      {"a program that is a folder", "mame/", folderAsProgram, "", "", {"The MAME program"}},
      {"picture folders",
       "",
       "",
       "gone/",
       "cards/",
       {"The Cpo folder gone/", "The instruction card folder cards/"}},
  };
  for (const Case& c : cases) {
    ProgramOptions typed;
    typed.MamePath = c.mamePath;
    typed.MameExe = c.mameExe;
    typed.CpoPath = c.cpoPath;
    typed.CardPath = c.cardPath;
    // Relative folders such as mame/ are looked for in the program folder. A bare program name is
    // also tried inside the MAME folder: bin/ with mame finds bin/mame, so there is no warning.
    const std::vector<std::string> warnings = MissingPathWarnings(f.ctx, typed);
    // Fatal on purpose: the loop below uses the index of one list in the other, so their sizes
    // must match.
    ASSERT_EQ(warnings.size(), c.warned.size()) << c.name << ": " << testing::PrintToString(warnings);
    for (size_t i = 0; i < warnings.size(); ++i) {
      // rfind with position 0 can match only at the very start, so this tests the beginning of the
      // line and leaves the rest of its wording free.
      EXPECT_EQ(warnings[i].rfind(c.warned[i], 0), 0u) << c.name << ": " << warnings[i];
    }
  }
}

}  // namespace
}  // namespace cabrivo
