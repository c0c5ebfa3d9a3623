/*
 * Builds an editor's tool bar, fixed in place with 20-pixel icons and owned by the parent widget
 * it is given.
 */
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

} // namespace dayvex
