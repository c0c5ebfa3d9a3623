#pragma once

// Stands in for the window whose status line shows hints: status tips climb the parent chain
// to it, and it keeps every one that arrives.

#include <QEvent>
#include <QStatusTipEvent>
#include <QStringList>
#include <QWidget>

namespace dayvex::test {

class StatusTipCatcher final : public QWidget
{
public:
    QStringList tips;

    // How many of the tips say that a character was replaced.
    int replacedNotices() const
    {
        int n = 0;
        for (const QString &tip : tips)
            n += tip.contains(QStringLiteral("replaced"));
        return n;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::StatusTip)
            tips << static_cast<QStatusTipEvent *>(event)->tip();
        return QWidget::event(event);
    }
};

} // namespace dayvex::test
