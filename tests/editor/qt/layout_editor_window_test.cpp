// The editor window's menu bar, left to right, with its access keys; the
// commands on the bar itself have no menu.
#include "editor/qt/layout_editor_window.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>

#include "common/context.h"

namespace cabrivo {
namespace {

QStringList Captions(const QList<QAction*>& actions) {
  QStringList out;
  for (const QAction* action : actions) out << action->text();
  return out;
}

TEST(LayoutEditorWindow, MenuBarCaptionsAndAccessKeys) {
  Context ctx;
  auto* editor = new LayoutEditorWindow(ctx);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Cabrivo Layout Editor"));
  const QList<QAction*> bar = editor->menuBar()->actions();
  EXPECT_EQ(Captions(bar), (QStringList{"&File", "&Label", "&Options", "&Tools", "|", "La&rgerFont",
                                        "&SmallerFont", "|", "&Help", "|", "&Maximize / Minimize"}));
  const std::vector<QStringList> menus = {
      {"&New", "&Open", "&Save", "E&xit"},
      {"&Add", "Add After Last Clicked", "&Delete", "Delete Last Clicked", "&Edit This Label",
       "Edit &Label #", "&Swap ZOrder of Last 2 Clicked"},
      {"&Layout", "&Viewer"},
      {"&Light Layout Editor"},
  };
  for (size_t i = 0; i < menus.size(); ++i) {
    ASSERT_NE(bar[static_cast<int>(i)]->menu(), nullptr);
    EXPECT_EQ(Captions(bar[static_cast<int>(i)]->menu()->actions()), menus[i]);
  }
  ASSERT_NE(bar[8]->menu(), nullptr);
  EXPECT_EQ(Captions(bar[8]->menu()->actions()), (QStringList{"Hot&Key Guide", "H&ow To", "&About"}));
  for (const int command : {4, 5, 6, 7, 9, 10}) EXPECT_EQ(bar[command]->menu(), nullptr) << command;
  // One access key, one item: a shared one alternates between them (Alt+L
  // once opened the Label menu, once grew every font).
  QSet<QChar> keys;
  for (const QAction* action : bar) {
    const qsizetype amp = action->text().indexOf(QLatin1Char('&'));
    if (amp < 0) continue;
    const QChar key = action->text().at(amp + 1).toLower();
    EXPECT_FALSE(keys.contains(key)) << "Alt+" << QString(key).toStdString() << " is shared";
    keys.insert(key);
  }
  delete editor;
}

TEST(LayoutEditorWindow, AnEmptyEditorSaysWhatToDoFirst) {
  Context ctx;
  auto* editor = new LayoutEditorWindow(ctx);
  EXPECT_TRUE(editor->statusBar()->currentMessage().contains(QStringLiteral("File, New or File, Open")))
      << editor->statusBar()->currentMessage().toStdString();
  delete editor;
}

}  // namespace
}  // namespace cabrivo
