#pragma once

#include <QString>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace dayvex {

// The menu tool bar of the two item editors; its buttons and menu items are the platform's
// (platform/speedbar.h).

// A tool bar that stays where it is put: the editors' bars are not dragged to other edges.
QToolBar *makeEditorBar(const QString &objectName, QWidget *parent);

} // namespace dayvex
