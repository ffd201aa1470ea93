/*
 * Exercises the debug window with real Qt widgets. Lines enter through AddLine, reach the visible
 * list once events are processed, and go to the file when the save button is clicked; the callback
 * given to the window runs only if that save succeeds. The tests pump the event loop by hand, so
 * they choose when waiting lines are shown. The last test goes through QtWindowHost instead, where
 * the debug flag in the context decides whether a window exists.
 */
#include "startup/qt/frm_debug.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "common/context.h"
#include "common/files.h"
#include "startup/qt/qt_window_host.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

TEST(FrmDebug, ShowsEachLineSelectedAndSavesWithCrLf) {
  TempFolder folder;
  bool ended = false;
  FrmDebug window(folder.path() / "debug.txt", [&] { ended = true; });
  EXPECT_EQ(window.windowTitle(), "Debugger");
  EXPECT_EQ(window.cmdSaveAndExit->text(), "Save and Exit");
  window.AddLine("first");
  window.AddLine("second");
  EXPECT_TRUE(window.isVisible());
  QCoreApplication::processEvents();  // the lines reach the list together
  // Rows count from 0, so row 1 is the second line.
  EXPECT_EQ(window.lstDebug->currentRow(), 1);
  window.cmdSaveAndExit->click();
  EXPECT_TRUE(ended);
  EXPECT_EQ(*ReadFileBytes(folder.path() / "debug.txt"), "first\r\nsecond\r\n");
}

QStringList Numbered(int from, int to) {
  QStringList lines;
  for (int i = from; i < to; ++i) lines << QStringLiteral("line %1").arg(i);
  return lines;
}

// Reads the list widget itself, whereas Lines() also covers lines still waiting to be shown.
QStringList ListShown(const FrmDebug& window) {
  QStringList lines;
  for (int i = 0; i < window.lstDebug->count(); ++i) lines << window.lstDebug->item(i)->text();
  return lines;
}

TEST(FrmDebug, KeepsEveryLineInOrderAcrossBatchesAndSavesThemAll) {
  TempFolder folder;
  bool ended = false;
  FrmDebug window(folder.path() / "debug.txt", [&] { ended = true; });
  for (const QString& line : Numbered(0, 3)) window.AddLine(line);
  QCoreApplication::processEvents();
  for (const QString& line : Numbered(3, 1000)) window.AddLine(line);
  QCoreApplication::processEvents();
  EXPECT_EQ(ListShown(window), Numbered(0, 1000));
  EXPECT_EQ(window.lstDebug->currentRow(), 999) << "the list scrolls to the last line";

  // Lines not yet shown are still part of the trace and of the saved file.
  for (const QString& line : Numbered(1000, 1005)) window.AddLine(line);
  EXPECT_EQ(window.Lines(), Numbered(0, 1005));
  window.cmdSaveAndExit->click();
  EXPECT_TRUE(ended);
  // join puts CRLF only between lines, so the one after the last line is added here.
  EXPECT_EQ(*ReadFileBytes(folder.path() / "debug.txt"),
            (Numbered(0, 1005).join("\r\n") + "\r\n").toStdString());
}

TEST(FrmDebug, AnEmptyListSavesAnEmptyFile) {
  TempFolder folder;
  bool ended = false;
  FrmDebug window(folder.path() / "debug.txt", [&] { ended = true; });
  window.cmdSaveAndExit->click();
  EXPECT_TRUE(ended);
  // With no lines, not even a lone line ending is written.
  EXPECT_EQ(*ReadFileBytes(folder.path() / "debug.txt"), "");
}

TEST(FrmDebug, KeepsRunningWhenTheTraceCannotBeSaved) {
  TempFolder folder;
  bool ended = false;
  // The folder "missing" is never created, so the file cannot be opened for writing.
  FrmDebug window(folder.path() / "missing" / "debug.txt", [&] { ended = true; });
  window.AddLine("kept");
  // Close the warning as soon as it appears.
  QTimer::singleShot(0, [] {
    // The click below does not return while the warning is open, so this has to be scheduled first
    // and runs from the warning's own event loop.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) box->accept();
    }
  });
  window.cmdSaveAndExit->click();
  EXPECT_FALSE(ended);
  EXPECT_EQ(window.Lines(), QStringList{"kept"});
}

int DebugWindows() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QStringLiteral("frmDebug")) ++count;
  }
  return count;
}

TEST(QtWindowHost, HasADebugWindowOnlyInADebugRun) {
  TempFolder folder;
  Context ctx;
  ctx.programFolder = folder.path();
  QtWindowHost host(ctx, true);
  ctx.debugSink = &host;
  host.ShowDebugWindow();
  host.AddLine("Cabrivo: could not start mame -help");
  EXPECT_EQ(DebugWindows(), 0) << "a line that reaches the host without -debug opens no window";

  // The host already exists, so it must look at the flag when a line arrives, not when it is
  // built.
  ctx.run.debugOn = true;
  host.AddLine("sf2 -debug");
  ASSERT_EQ(DebugWindows(), 1);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<FrmDebug*>(widget)) {
      EXPECT_TRUE(window->isVisible());
      // The line sent before the flag was set is not kept for the window.
      EXPECT_EQ(window->Lines(), QStringList{"sf2 -debug"});
    }
  }
}

}  // namespace
}  // namespace cabrivo
