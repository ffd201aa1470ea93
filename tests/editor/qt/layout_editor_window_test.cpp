// The editor window's menu bar, left to right, with its access keys; the
// commands on the bar itself have no menu.
#include "editor/qt/layout_editor_window.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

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
  EXPECT_EQ(Captions(bar), (QStringList{"&File", "&Label", "&Options", "&Tools", "|", "&LargerFont",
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
  delete editor;
}

}  // namespace
}  // namespace cabrivo
