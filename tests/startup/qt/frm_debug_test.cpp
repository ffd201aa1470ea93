#include "startup/qt/frm_debug.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "common/files.h"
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

}  // namespace
}  // namespace cabrivo
