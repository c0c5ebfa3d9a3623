#pragma once

// Types any text into a widget one character (one code point) at a time, as a keyboard layout
// or compose key would deliver it; QTest's own key clicks know ASCII only.

#include <QApplication>
#include <QKeyEvent>
#include <QString>

namespace dayvex::test {

inline void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            n = 2;
        const QString one = text.mid(i, n);
        i += n - 1;
        const int key = one.at(0).unicode() < 0x80 ? one.at(0).toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, one);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, one);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace dayvex::test
