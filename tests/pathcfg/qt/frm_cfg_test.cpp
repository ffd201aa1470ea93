/*
 * Drives the window as a user would, choosing rows, filling boxes and clicking buttons, then
 * checks both what it shows and the bytes it leaves in a temporary folder. The helpers reduce the
 * window to three readings: the listed names, the four boxes and whether it is browsing. A write
 * starts with Add or Edit, which opens the editing state, and Save or Cancel closes it, except
 * when Save fails. One test hands a saved file to OpenOptions, which ties the written line order
 * to the code that reads it.
 */
#include "pathcfg/qt/frm_cfg.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "gamedata/options.h"
#include "support/qt/message_box_watch.h"
#include "support/test_support.h"

namespace cabrivo::pathcfg {
namespace {

using test::MessageBoxWatch;
using test::TempFolder;

QStringList Names(const FrmCfg& window) {
  QStringList names;
  for (int row = 0; row < window.lstEmulators->count(); ++row)
    names << window.lstEmulators->item(row)->text();
  return names;
}

// The order matches Type, so a list that was typed in can be compared directly with what the
// window holds afterwards.
QStringList Boxes(const FrmCfg& window) {
  return {window.txtName->text(), window.txtCtrlr->text(), window.txtCpos->text(), window.txtCards->text()};
}

// All three signs must agree: a window that had left editing but kept its list disabled or its
// frame enabled would fail here. A false result doesn't prove editing, so tests for that ask
// IsEditing.
bool Browsing(const FrmCfg& window) {
  return !window.IsEditing() && window.lstEmulators->isEnabled() && !window.fraOptions->isEnabled();
}

// Needs four entries, in the order name, ctrlr, cpos, cards. setText also works on a disabled box,
// so this says nothing about whether a user could type there.
void Type(FrmCfg& window, const QStringList& boxes) {
  window.txtName->setText(boxes[0]);
  window.txtCtrlr->setText(boxes[1]);
  window.txtCpos->setText(boxes[2]);
  window.txtCards->setText(boxes[3]);
}

// A plugins folder with MAME's path file (written by hand, with blanks around
// line 4), an emulator that has its own plug-in, and an unrelated cfg file.
struct PluginsFolder : TempFolder {
  PluginsFolder() {
    Write("MAMEoptions.cfg", "\r\n\r\n/home/arcade/mame/ctrlr\r\n   /srv/cpo   \r\n/srv/cards\r\n");
    // This name has the same ending as MAME's file, so a listing that went by the ending alone
    // would show Beta too.
    Write("Betaoptions.cfg", "1\r\n0\r\n0\r\n/opt/beta/\r\nbeta\r\n\r\n");
    Write("Betaplugin.exe", "");
    Write("notes.cfg", "");
  }
};

TEST(FrmCfg, StartsBrowsingWithOnlyTheEmulatorsWithoutAPlugin) {
  PluginsFolder folder;
  FrmCfg window(folder.path());
  EXPECT_EQ(window.windowTitle(), "Path Configuration Utility for Emus Without a Plugin");
  EXPECT_EQ(window.size(), QSize(596, 319));
  // Equal minimum and maximum sizes keep the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.lstEmulators->size(), QSize(236, 259));
  EXPECT_EQ(window.fraOptions->size(), QSize(337, 287));
  EXPECT_EQ(window.fraOptions->title(), "Emulator Options");
  EXPECT_EQ((QStringList{window.cmdAdd->text(), window.cmdDelete->text(), window.cmdEdit->text(),
                         window.cmdSavePathFile->text(), window.cmdCancel->text()}),
            (QStringList{"&Add", "&Delete", "&Edit", "&Save", "&Cancel"}));
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(Names(window), QStringList{"MAME"});

  // Choosing an entry shows its paths without their outer blanks; the frame stays disabled.
  window.lstEmulators->setCurrentRow(0);
  EXPECT_EQ(Boxes(window), (QStringList{"MAME", "/home/arcade/mame/ctrlr", "/srv/cpo", "/srv/cards"}));
  EXPECT_TRUE(Browsing(window));
}

TEST(FrmCfg, AddAndSaveWritesTheFileAndListsTheNewEmulator) {
  PluginsFolder folder;
  FrmCfg window(folder.path());
  window.lstEmulators->setCurrentRow(0);
  window.cmdAdd->click();
  EXPECT_TRUE(window.IsEditing());
  EXPECT_FALSE(window.lstEmulators->isEnabled());
  EXPECT_TRUE(window.txtName->isEnabled());
  EXPECT_EQ(Boxes(window), (QStringList{"", "", "", ""}));

  Type(window, {"Gamma", "/home/arcade/gamma/ctrlr", "/srv/gamma/cpo", "/srv/gamma/cards"});
  window.cmdSavePathFile->click();
  // Comparing raw bytes pins down the CR LF line ends, the two empty leading lines and the line
  // end after the last path.
  EXPECT_EQ(*ReadFileBytes(folder.path() / "Gammaoptions.cfg"),
            "\r\n\r\n/home/arcade/gamma/ctrlr\r\n/srv/gamma/cpo\r\n/srv/gamma/cards\r\n");
  EXPECT_TRUE(Browsing(window));
  // Gamma was added later but comes first, so the list doesn't follow the order of adding.
  EXPECT_EQ(Names(window), (QStringList{"Gamma", "MAME"}));
  EXPECT_EQ(Boxes(window), (QStringList{"", "", "", ""}));

  // Adding under an existing Name overwrites that file without asking.
  window.cmdAdd->click();
  // An empty box still gets its own line, so each path keeps its line number: two empty boxes
  // leave two bare line ends after /new/ctrlr.
  Type(window, {"MAME", "/new/ctrlr", "", ""});
  window.cmdSavePathFile->click();
  EXPECT_EQ(*ReadFileBytes(folder.path() / "MAMEoptions.cfg"), "\r\n\r\n/new/ctrlr\r\n\r\n\r\n");
  EXPECT_EQ(Names(window), (QStringList{"Gamma", "MAME"}));
}

TEST(FrmCfg, CabrivoReadsWhatItSavesAsAnEmulatorWithoutAPlugin) {
  TempFolder program;
  const fs::path plugins = program.path() / "plugins";
  fs::create_directories(plugins);
  // The window is given the plugins folder itself, whereas the context below is given the folder
  // above it.
  FrmCfg window(plugins);
  window.cmdAdd->click();
  Type(window, {"Gamma", "/home/arcade/gamma/ctrlr", "/srv/gamma/cpo", "/srv/gamma/cards"});
  window.cmdSavePathFile->click();

  Context ctx;
  ctx.programFolder = program.path();
  // The name is lower case but the file is Gammaoptions.cfg, so finding it takes a search that
  // ignores case.
  ctx.run.emulator = "gamma";  // as "-emu Gamma" leaves it
  OpenOptions(ctx);
  EXPECT_FALSE(ctx.options.MameLike);
  EXPECT_FALSE(ctx.options.PluginDriverLookup);
  // The paths were saved without a closing slash and are read back with one: /srv/gamma/cpo
  // becomes /srv/gamma/cpo/.
  EXPECT_EQ(ctx.options.CtrlrFolder, "/home/arcade/gamma/ctrlr/");
  EXPECT_EQ(ctx.options.CpoPath, "/srv/gamma/cpo/");
  EXPECT_EQ(ctx.options.CardPath, "/srv/gamma/cards/");
}

TEST(FrmCfg, EditKeepsTheNameAndCancelWritesNothing) {
  PluginsFolder folder;
  FrmCfg window(folder.path());
  window.cmdEdit->click();  // nothing selected: nothing to edit
  EXPECT_TRUE(Browsing(window));

  window.lstEmulators->setCurrentRow(0);
  window.cmdEdit->click();
  EXPECT_TRUE(window.IsEditing());
  // The file name is built from Name, so a changed Name would write a second file instead of
  // altering the chosen one.
  EXPECT_FALSE(window.txtName->isEnabled());
  EXPECT_EQ(Boxes(window), (QStringList{"MAME", "/home/arcade/mame/ctrlr", "/srv/cpo", "/srv/cards"}));
  window.txtCards->setText("/srv/other cards");
  window.cmdSavePathFile->click();
  EXPECT_EQ(*ReadFileBytes(folder.path() / "MAMEoptions.cfg"),
            "\r\n\r\n/home/arcade/mame/ctrlr\r\n/srv/cpo\r\n/srv/other cards\r\n");

  window.lstEmulators->setCurrentRow(0);
  window.cmdEdit->click();
  window.txtCtrlr->setText("/discarded");
  window.cmdCancel->click();
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(Boxes(window), (QStringList{"", "", "", ""}));
  // These are the bytes of the save before, so the discarded path never reached the file.
  EXPECT_EQ(*ReadFileBytes(folder.path() / "MAMEoptions.cfg"),
            "\r\n\r\n/home/arcade/mame/ctrlr\r\n/srv/cpo\r\n/srv/other cards\r\n");
}

TEST(FrmCfg, SavingWithoutANameWritesNothingAndReturnsToBrowsing) {
  TempFolder folder;
  FrmCfg window(folder.path());
  window.cmdAdd->click();
  Type(window, {"", "/c", "/cpo", "/cards"});
  window.cmdSavePathFile->click();
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(Boxes(window), (QStringList{"", "", "", ""}));
  // The folder started empty, so even a file called just "options.cfg", which an empty name would
  // lead to, would be noticed.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(FrmCfg, DeleteRemovesTheSelectedFileOnlyWhileBrowsing) {
  PluginsFolder folder;
  FrmCfg window(folder.path());
  window.lstEmulators->setCurrentRow(0);
  window.cmdEdit->click();
  // click() has no effect on a disabled button, so this holds whether the window disables Delete
  // or ignores it while editing.
  window.cmdDelete->click();
  EXPECT_TRUE(fs::exists(folder.path() / "MAMEoptions.cfg"));
  EXPECT_TRUE(window.IsEditing());

  window.cmdCancel->click();
  window.lstEmulators->setCurrentRow(0);
  window.cmdDelete->click();
  EXPECT_FALSE(fs::exists(folder.path() / "MAMEoptions.cfg"));
  EXPECT_TRUE(fs::exists(folder.path() / "Betaoptions.cfg"));
  EXPECT_TRUE(Names(window).isEmpty());
  EXPECT_EQ(Boxes(window), (QStringList{"", "", "", ""}));
}

TEST(FrmCfg, TellsTheUserWhatCouldNotBeSavedOrDeleted) {
  PluginsFolder folder;
  FrmCfg window(folder.path());
  // Must exist before the first click that fails. Its record grows by one with each message, which
  // is why the checks below read entries 0, 1 and 2 in turn.
  MessageBoxWatch boxes;

  // A file that cannot be written keeps the editing and the typing.
  fs::create_directory(folder.path() / "Busyoptions.cfg");
  window.cmdAdd->click();
  Type(window, {"Busy", "/c", "/cpo", "/cards"});
  window.cmdSavePathFile->click();
  // Stops the test here if no message came, since seen[0] would then be read from an empty vector.
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].title, "Couldn't Save");
  EXPECT_TRUE(boxes.seen[0].text.contains("Busyoptions.cfg could not be written"));
  EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(window.IsEditing());
  EXPECT_EQ(Boxes(window), (QStringList{"Busy", "/c", "/cpo", "/cards"}));

  // So does a Name that Cabrivo could never be given.
  window.txtName->setText("../Escape");
  // The failed save left the editing open, so only Name has to change before the next try.
  window.cmdSavePathFile->click();
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_TRUE(boxes.seen[1].text.contains("cannot be used as an emulator name"));
  EXPECT_TRUE(window.IsEditing());
  // "../Escape" followed by "options.cfg" would land one level up, so that is where to look.
  EXPECT_FALSE(fs::exists(folder.path().parent_path() / "Escapeoptions.cfg"));

  // A file that cannot be deleted is reported and the list shows what is left.
  window.cmdCancel->click();
  window.lstEmulators->setCurrentRow(0);
  // The list still holds MAME while its file is replaced by a folder with something in it, which
  // an ordinary file removal refuses.
  fs::remove(folder.path() / "MAMEoptions.cfg");
  folder.Write("MAMEoptions.cfg/inside", "");
  window.cmdDelete->click();
  ASSERT_EQ(boxes.seen.size(), 3u);
  EXPECT_EQ(boxes.seen[2].title, "Couldn't Delete");
  EXPECT_TRUE(boxes.seen[2].text.contains("MAMEoptions.cfg could not be deleted"));
  EXPECT_TRUE(Browsing(window));
  // The folder named MAMEoptions.cfg is still there, so the list doesn't take a folder for an
  // emulator's file.
  EXPECT_TRUE(Names(window).isEmpty());
}

}  // namespace
}  // namespace cabrivo::pathcfg
