/*
 * Checks the helpers that build actions with a hint and the shared Tool Bar menu made from them. A
 * hint must reach both the tool tip and the status tip, and object names must be set because the
 * actions are looked up by them. Making an action and putting it in a menu are separate steps, and
 * the second test depends on that difference.
 */
#include "platform/hintedaction.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

// Five windows build their Tool Bar menu here: the items, their order, hints and check marks
// are what each window's tests and stored settings rely on.
TEST(ToolBarMenu, HoldsBothStylesInOrderWithExploreChecked)
{
    QWidget window;
    const ToolBarMenu m =
        createToolBarMenu(&window, QStringLiteral("pumToolBars"), QStringLiteral("Tool Bars"));
    EXPECT_EQ(m.menu->objectName(), "pumToolBars");
    EXPECT_EQ(m.menu->title(), "Tool Bars");
    // Compares the complete list, so an extra item or separator would fail as well as a wrong
    // order.
    ASSERT_EQ(m.menu->actions(), (QList<QAction *>{m.explore, m.standard}));
    // The search starts at the window, so the actions must be its descendants to be found.
    EXPECT_EQ(window.findChild<QAction *>(QStringLiteral("mniExplore")), m.explore);
    EXPECT_EQ(window.findChild<QAction *>(QStringLiteral("mniStandard")), m.standard);
    // The ampersand marks the access key, here the "E".
    EXPECT_EQ(m.explore->text(), "I&Explorer Style");
    EXPECT_EQ(m.standard->text(), "&Standard");
    EXPECT_EQ(m.explore->statusTip(), "Display tool bar with flat buttons");
    EXPECT_EQ(m.standard->toolTip(), "Display tool bar with raised buttons");
    EXPECT_TRUE(m.explore->isCheckable() && m.standard->isCheckable());
    EXPECT_TRUE(m.explore->isChecked());
    EXPECT_FALSE(m.standard->isChecked());
}

TEST(HintedAction, HintIsToolAndStatusTipAndMenuItemsKeepTheirOrder)
{
    QMenu menu;
    QAction *first = addMenuItem(&menu, QStringLiteral("mniFirst"), QStringLiteral("&First"),
                                 QStringLiteral("First hint"));
    // The menu is only the parent of this action. It is not among the menu's items, which the list
    // comparison below confirms.
    QAction *plain = hintedAction(&menu, QStringLiteral("mniKey"), QStringLiteral("&Key"),
                                  QStringLiteral("Key hint"), QKeySequence(Qt::Key_F5));
    QAction *second = addMenuItem(&menu, QStringLiteral("mniSecond"), QStringLiteral("&Second"),
                                  QStringLiteral("Second hint"));
    EXPECT_EQ(menu.actions(), (QList<QAction *>{first, second}));
    EXPECT_EQ(first->objectName(), "mniFirst");
    EXPECT_EQ(first->toolTip(), "First hint");
    EXPECT_EQ(first->statusTip(), "First hint");
    EXPECT_EQ(plain->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(plain->statusTip(), "Key hint");
    // Without a shortcut argument the action has none.
    EXPECT_TRUE(second->shortcut().isEmpty());
}

} // namespace
} // namespace dayvex
