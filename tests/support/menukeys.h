#pragma once

// Which drop-down menu a key opens: the key is sent to the window, the menu that pops up is
// noted and closed again at once, so no test waits on an open menu.

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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

// Whether a menu button still counts as under the mouse after its menu closed with the mouse
// elsewhere: the mouse was on the button when it pressed it, the menu opens and is closed at
// once from the event loop, with the mouse moved far from the button.
inline bool staysUnderTheMouseAfterItsMenuClosed(QToolButton *button)
{
    button->setAttribute(Qt::WA_UnderMouse, true);
    QTimer::singleShot(0, button, [button] {
        QCursor::setPos(button->window()->frameGeometry().bottomRight() + QPoint(50, 50));
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            menu->close();
    });
    button->showMenu();
    QCoreApplication::sendPostedEvents();
    return button->testAttribute(Qt::WA_UnderMouse);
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
