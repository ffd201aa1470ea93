/*
 * Drives the generator window by clicking its Start button and checks what the user sees and what
 * lands on disk. Each test works in its own temporary folder, which is handed to the window as the
 * place to look for the source and to write the result. A message box watch records the boxes a
 * click raises, and a callback records the files the window asks to open. The watch has to exist
 * before the click.
 */
#include "srcscan/qt/frm_generator.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "support/qt/message_box_watch.h"
#include "support/test_support.h"

namespace cabrivo::srcscan {
namespace {

using test::MessageBoxWatch;
using test::TempFolder;

// Holds a window together with the list its callback fills. The callback captures this object's
// address, so the object must stay where it was built. The list is declared before the window and
// is therefore built first and destroyed last.
struct Generator {
  explicit Generator(const fs::path& folder)
      : window(folder, [this](const std::filesystem::path& file) { opened.push_back(file); }) {}
  std::vector<std::filesystem::path> opened;
  FrmGenerator window;
};

TEST(FrmGenerator, ShowsTheInstructionsAndTheStartButton) {
  TempFolder folder;
  Generator generator(folder.path());
  EXPECT_EQ(generator.window.windowTitle(), "Std.ini Generator");
  EXPECT_EQ(generator.window.cmdStart->text(), "Start");
  const QString text = generator.window.lblInstructions->text();
  EXPECT_TRUE(text.startsWith("This Utility takes the source to any given mame build"));
  EXPECT_TRUE(text.contains("settings.\n"));  // the second paragraph starts on its own line
  // Which tables it reads, and where the result goes.
  for (const char* part : {"\"source.txt\" in this folder", "mame .105 and .106", "src/inptport.c",
                           "src/emu/inpttype.ipp", "\"data files/std.ini\" here, where Cabrivo reads it",
                           "root of your ctrlr folder", "\"std.ini.bak\""}) {
    EXPECT_TRUE(text.contains(part)) << part;
  }
}

TEST(FrmGenerator, WarnsWhenThereIsNoSourceAndTouchesNothing) {
  TempFolder folder;
  Generator generator(folder.path());
  MessageBoxWatch boxes;
  generator.window.cmdStart->click();
  // An assertion rather than an expectation, because the next lines index the first box.
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].title, "Couldn't Find Source.txt");
  EXPECT_EQ(boxes.seen[0].text, "No Source.txt Found! Follow the instructions above then try again");
  EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
  // Even the output folder must not appear when there is nothing to convert.
  EXPECT_FALSE(fs::exists(folder.path() / "data files"));
  EXPECT_TRUE(generator.opened.empty());
}

TEST(FrmGenerator, SaysDoneAndOpensTheResultEveryTimeStartIsPressed) {
  TempFolder folder;
  folder.Write("source.txt",
               "\tINPUT_PORT_DIGITAL_DEF( 1, IPG_PLAYER1, START, \"P1 Start\", SEQ_DEF_1(KEYCODE_1) )\n");
  Generator generator(folder.path());
  MessageBoxWatch boxes;
  generator.window.cmdStart->click();
  // The second press finds the file the first one wrote, so only its message mentions a kept copy.
  generator.window.cmdStart->click();
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_EQ(boxes.seen[0].title, "srcscan");
  const fs::path written = folder.path() / "data files/std.ini";
  EXPECT_EQ(boxes.seen[0].text, QString::fromStdString("done: " + written.string() + " written"));
  EXPECT_EQ(boxes.seen[1].text,
            QString::fromStdString("done: " + written.string() + " written, the previous one kept as " +
                                   written.string() + ".bak"));
  EXPECT_EQ(boxes.seen[0].icon, QMessageBox::NoIcon);
  // Two equal entries, one for each press.
  EXPECT_EQ(generator.opened, (std::vector<std::filesystem::path>(2, written)));
  // The key has 8 characters and is padded with 17 blanks to 25. Reading raw bytes keeps the CR LF
  // visible.
  EXPECT_EQ(*ReadFileBytes(written), "P1_START                 \"KEYCODE_1\"\r\n");
}

TEST(FrmGenerator, WarnsWhenStdIniCannotBeWrittenAndOpensNothing) {
  TempFolder folder;
  folder.Write("source.txt", "INPUT_PORT_D( 1, G, UP, L, SEQ(KEYCODE_UP) )\n");
  // A directory occupying the output's name makes the write fail whatever the user's permissions
  // are.
  fs::create_directories(folder.path() / "data files/std.ini");
  Generator generator(folder.path());
  MessageBoxWatch boxes;
  generator.window.cmdStart->click();
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].title, "Couldn't Write Std.ini");
  EXPECT_TRUE(boxes.seen[0].text.contains("std.ini could not be written"))
      << boxes.seen[0].text.toStdString();
  EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(generator.opened.empty());
}

}  // namespace
}  // namespace cabrivo::srcscan
