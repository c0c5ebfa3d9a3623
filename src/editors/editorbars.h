#pragma once

#include <QString>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace dayvex {

// Building blocks shared by the two item editors: the menu tool bar with its drop-down buttons
// and the menu items.

// A tool bar that stays where it is put: the editors' bars are not dragged to other edges.
QToolBar *makeEditorBar(const QString &objectName, QWidget *parent);

// A button of the menu tool bar that drops `menu` down when pressed.
QToolButton *addMenuButton(QToolBar *bar, const QString &objectName, const QString &caption,
                           const QString &hint, QMenu *menu);

// A menu item with its hint shown as tool and status tip.
QAction *addMenuItem(QMenu *menu, const QString &objectName, const QString &caption,
                     const QString &hint);

} // namespace dayvex
