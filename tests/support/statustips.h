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

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::StatusTip)
            tips << static_cast<QStatusTipEvent *>(event)->tip();
        return QWidget::event(event);
    }
};

} // namespace dayvex::test
