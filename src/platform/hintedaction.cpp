/*
 * Creates actions that show their hint as tool tip and status tip, and builds menus from them.
 * Both menu functions get their actions from hintedAction, so a change there reaches all of them.
 */
#include "platform/hintedaction.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace dayvex {

QAction *hintedAction(QObject *owner, const QString &objectName, const QString &caption,
                      const QString &hint, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(objectName);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QAction *addMenuItem(QMenu *menu, const QString &objectName, const QString &caption,
                     const QString &hint)
{
    QAction *action = hintedAction(menu, objectName, caption, hint);
    menu->addAction(action);
    return action;
}

ToolBarMenu createToolBarMenu(QWidget *owner, const QString &objectName, const QString &title)
{
    ToolBarMenu m;
    m.menu = new QMenu(title, owner);
    m.menu->setObjectName(objectName);
    // Both actions belong to owner, not to the menu; adding them to the menu below does not
    // transfer ownership, so deleting the menu leaves them alive.
    m.explore = hintedAction(
        owner, QStringLiteral("mniExplore"),
        QCoreApplication::translate("dayvex::ToolBarMenu", "I&Explorer Style"),
        QCoreApplication::translate("dayvex::ToolBarMenu", "Display tool bar with flat buttons"));
    m.standard = hintedAction(
        owner, QStringLiteral("mniStandard"),
        QCoreApplication::translate("dayvex::ToolBarMenu", "&Standard"),
        QCoreApplication::translate("dayvex::ToolBarMenu", "Display tool bar with raised buttons"));
    // The items share no action group, so checking one does not uncheck the other; the window's
    // own wiring has to keep them exclusive.
    for (QAction *a : {m.explore, m.standard}) {
        a->setCheckable(true);
        m.menu->addAction(a);
    }
    m.explore->setChecked(true);
    return m;
}

} // namespace dayvex
