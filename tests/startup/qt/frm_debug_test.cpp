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
  EXPECT_EQ(window.cmdSave->text(), "Save and Exit");
  window.AddLine("first");
  window.AddLine("second");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.lstDebug->currentRow(), 1);
  window.cmdSave->click();
  EXPECT_TRUE(ended);
  EXPECT_EQ(*ReadFileBytes(folder.path() / "debug.txt"), "first\r\nsecond\r\n");
}

TEST(FrmDebug, AnEmptyListSavesAnEmptyFile) {
  TempFolder folder;
  bool ended = false;
  FrmDebug window(folder.path() / "debug.txt", [&] { ended = true; });
  window.cmdSave->click();
  EXPECT_TRUE(ended);
  EXPECT_EQ(*ReadFileBytes(folder.path() / "debug.txt"), "");
}

TEST(FrmDebug, KeepsRunningWhenTheTraceCannotBeSaved) {
  TempFolder folder;
  bool ended = false;
  FrmDebug window(folder.path() / "missing" / "debug.txt", [&] { ended = true; });
  window.AddLine("kept");
  // Close the warning as soon as it appears.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) box->accept();
    }
  });
  window.cmdSave->click();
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

  ctx.run.debugOn = true;
  host.AddLine("sf2 -debug");
  ASSERT_EQ(DebugWindows(), 1);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<FrmDebug*>(widget)) {
      EXPECT_TRUE(window->isVisible());
      EXPECT_EQ(window->Lines(), QStringList{"sf2 -debug"});
    }
  }
}

}  // namespace
}  // namespace cabrivo
