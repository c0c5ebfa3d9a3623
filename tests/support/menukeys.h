#pragma once

// Which drop-down menu a key opens: the key is sent to the window, the menu that pops up is
// noted and closed again at once, so no test waits on an open menu.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace dayvex::test {

inline QMenu *menuOpenedBy(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QApplication::setActiveWindow(window);
    QMenu *opened = nullptr;
    QTimer::singleShot(0, window, [&opened] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened = menu;
            menu->close();
        }
    });
    QTest::keyClick(window, key, modifiers);
    QCoreApplication::processEvents();
    return opened;
}

// The visible widgets of a window that Tab stops on, in focus-chain order.
inline QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    QWidget *w = window;
    do {
        w = w->nextInFocusChain();
        if (w != window && w->isVisibleTo(window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << w;
    } while (w != window);
    return stops;
}

} // namespace dayvex::test
