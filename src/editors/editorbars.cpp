#include "editors/editorbars.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace dayvex {

QToolBar *makeEditorBar(const QString &objectName, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(objectName);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    return bar;
}

QToolButton *addMenuButton(QToolBar *bar, const QString &objectName, const QString &caption,
                           const QString &hint, QMenu *menu)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

QAction *addMenuItem(QMenu *menu, const QString &objectName, const QString &caption,
                     const QString &hint)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace dayvex
