#include "platform/statusclock.h"

#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/regional.h"

#include <QTimer>

#include <algorithm>
#include <optional>

namespace dayvex {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// A value as whole seconds since day 0, or nothing when it is no valid date.
std::optional<std::int64_t> secondsOf(DateTime value)
{
    TimeParts t;
    if (!isValidDateTime(value) || !decodeTime(value, t))
        return std::nullopt;
    return dayOf(value) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

} // namespace

TRxClock::TRxClock(QWidget *parent)
    : QLabel(parent)
    , timer_(new QTimer(this))
{
    setAlignment(Qt::AlignCenter);
    connect(timer_, &QTimer::timeout, this, &TRxClock::refresh);
    timer_->start(1000);
    refresh();
}

void TRxClock::setTwelveHour(bool twelveHour)
{
    twelveHour_ = twelveHour;
    refresh();
}

void TRxClock::setAlarmEnabled(bool enabled)
{
    alarmEnabled_ = enabled;
    if (enabled)
        arm();
}

void TRxClock::setAlarmHour(int hour)
{
    setAlarmTime(hour, alarmMinute_, alarmSecond_);
}

void TRxClock::setAlarmMinute(int minute)
{
    setAlarmTime(alarmHour_, minute, alarmSecond_);
}

void TRxClock::setAlarmSecond(int second)
{
    setAlarmTime(alarmHour_, alarmMinute_, second);
}

void TRxClock::setAlarmTime(int hour, int minute, int second)
{
    alarmHour_ = std::clamp(hour, 0, 23);
    alarmMinute_ = std::clamp(minute, 0, 59);
    alarmSecond_ = std::clamp(second, 0, 59);
    if (alarmEnabled_)
        arm();
}

// The alarm rings at the next time its time of day comes round. Arming within the alarm's own
// minute still rings at once: the clock has reached the alarm hour and minute.
void TRxClock::arm()
{
    rung_ = false;
    const std::optional<std::int64_t> armedAt = secondsOf(now());
    if (!armedAt) {
        // A clock that tells no date cannot reach any moment; stay silent.
        rung_ = true;
        return;
    }
    const std::int64_t day = *armedAt / kSecondsPerDay;
    const std::int64_t armedMinute = *armedAt - *armedAt % 60;
    alarmMoment_ = day * kSecondsPerDay + alarmHour_ * 3600 + alarmMinute_ * 60 + alarmSecond_;
    if (alarmMoment_ - alarmMoment_ % 60 < armedMinute)
        alarmMoment_ += kSecondsPerDay;
}

QString TRxClock::timeText(DateTime value) const
{
    TimeParts t;
    if (!decodeTime(value, t))
        return {};
    const QChar sep = fromAnsi(std::string(1, regional().timeSeparator)).at(0);
    const QString minSec = QStringLiteral("%1%2%3")
                               .arg(t.minute, 2, 10, QLatin1Char('0'))
                               .arg(sep)
                               .arg(t.second, 2, 10, QLatin1Char('0'));
    if (!twelveHour_)
        return QStringLiteral("%1%2").arg(t.hour, 2, 10, QLatin1Char('0')).arg(sep) + minSec;
    const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    const std::string &suffix = t.hour < 12 ? regional().timeAMString : regional().timePMString;
    return QString::number(hour) + sep + minSec + QLatin1Char(' ') + fromAnsi(suffix);
}

void TRxClock::refresh()
{
    setText(timeText(now()));
    checkAlarm();
}

void TRxClock::checkAlarm()
{
    if (!alarmEnabled_ || rung_)
        return;
    const std::optional<std::int64_t> current = secondsOf(now());
    if (!current || *current < alarmMoment_)
        return;
    // Marked first: the handler shows a modal box, and the ticks that arrive while it is open
    // must not ring again.
    rung_ = true;
    emit alarm();
}

} // namespace dayvex
