#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace dayvex {

// A command with its hint: the hint is the action's tool tip and its status tip, so it shows
// where the window shows hints (a tool tip, a status line). owner owns the action.
QAction *hintedAction(QObject *owner, const QString &objectName, const QString &caption,
                      const QString &hint, const QKeySequence &shortcut = {});

// A hinted action owned by menu and added to it as its next item.
QAction *addMenuItem(QMenu *menu, const QString &objectName, const QString &caption,
                     const QString &hint);

// The Tool Bar menu every window with a tool bar has: "I&Explorer Style" (flat buttons) and
// "&Standard" (raised buttons), both checkable, explore checked. The window wires the two items
// to its bars.
struct ToolBarMenu
{
    QMenu *menu = nullptr;
    QAction *explore = nullptr;
    QAction *standard = nullptr;
};

// title is the menu's own caption, for a window that shows the menu as a submenu.
ToolBarMenu createToolBarMenu(QWidget *owner, const QString &objectName, const QString &title = {});

} // namespace dayvex
