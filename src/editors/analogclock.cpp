/*
 * Paints a round clock face from the program's clock, scaled to the widget's smaller side. Show
 * events start a one-second timer and hide events stop it, and each tick just asks for a repaint.
 * The paint handler reads the time afresh and keeps nothing between frames, so a late or skipped
 * tick cannot make the hands drift.
 */
#include "editors/analogclock.h"

#include "platform/clock.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace dayvex {

AnalogClock::AnalogClock(QWidget *parent)
    : QWidget(parent)
    , timer_(new QTimer(this))
{
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize AnalogClock::sizeHint() const
{
    return {96, 96};
}

void AnalogClock::showEvent(QShowEvent *event)
{
    timer_->start();
    QWidget::showEvent(event);
}

void AnalogClock::hideEvent(QHideEvent *event)
{
    timer_->stop();
    QWidget::hideEvent(event);
}

void AnalogClock::paintEvent(QPaintEvent *)
{
    // One reading serves all three hands, so they cannot disagree within a frame.
    const TimeParts time = decodeTime(now());
    const int side = std::min(width(), height());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    // From here on the face is 200 units across with its centre at the origin: a side of 100
    // pixels gives a scale of 0.5 and a rim radius of 47.5 pixels.
    painter.scale(side / 200.0, side / 200.0);

    const QPalette &pal = palette();
    painter.setPen(QPen(pal.color(QPalette::Mid), 3));
    painter.setBrush(pal.color(QPalette::Base));
    painter.drawEllipse(QPointF(0, 0), 95, 95);

    // Hour marks, heavier at the quarters.
    painter.setPen(QPen(pal.color(QPalette::Text), 2));
    // Sixty turns of 6 degrees make a full circle, so the painter is upright again for the hands.
    for (int i = 0; i < 60; ++i) {
        if (i % 5 == 0)
            painter.drawLine(QPointF(0, -86), QPointF(0, i % 15 == 0 ? -72 : -78));
        else
            painter.drawPoint(QPointF(0, -84));
        painter.rotate(6.0);
    }

    // Draws a triangle pointing at twelve, then turned clockwise by the angle; y grows downwards,
    // hence the negative length. The save and restore keep one hand's rotation out of the next.
    auto hand = [&](double angle, double length, double widthAtBase, const QColor &color) {
        painter.save();
        painter.rotate(angle);
        QPainterPath path;
        path.moveTo(-widthAtBase, 8);
        path.lineTo(widthAtBase, 8);
        path.lineTo(0, -length);
        path.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(path);
        painter.restore();
    };
    // Fractions make the hands creep instead of jump: 15:30:00 gives 30 * (3 + 0.5) = 105 degrees
    // for the hour hand and 180 for the minute hand.
    const double minutes = time.minute + time.second / 60.0;
    hand(30.0 * ((time.hour % 12) + minutes / 60.0), 50, 6, pal.color(QPalette::Text));
    hand(6.0 * minutes, 74, 4, pal.color(QPalette::Text));

    painter.setPen(QPen(Qt::red, 1.5));
    painter.save();
    painter.rotate(6.0 * time.second);
    painter.drawLine(QPointF(0, 14), QPointF(0, -82));
    painter.restore();
    painter.setBrush(Qt::red);
    painter.drawEllipse(QPointF(0, 0), 3, 3);
}

} // namespace dayvex
