#pragma once

#include <QWidget>

class QTimer;

namespace dayvex {

// A round clock face with hour, minute and second hands showing the program's current time.
// It has no alarm; it only repaints once a second while it is visible.
class AnalogClock final : public QWidget
{
    Q_OBJECT

public:
    explicit AnalogClock(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *timer_ = nullptr;
};

} // namespace dayvex
