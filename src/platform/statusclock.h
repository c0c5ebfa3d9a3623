#pragma once

#include "platform/datetime.h"

#include <QLabel>

#include <cstdint>

class QTimer;

namespace dayvex {

// The status-bar clock: a label that shows the time of the program's clock, refreshed once a
// second, with one alarm time of day. Arming the alarm (enabling it, or changing its time while
// it is enabled) makes it ring once, with alarm(), at the first moment the clock reaches or
// passes that time of day after the arming; it does not ring again until it is armed again.
class TRxClock final : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool TwelveHour READ TwelveHour WRITE setTwelveHour)
    Q_PROPERTY(bool AlarmEnabled READ AlarmEnabled WRITE setAlarmEnabled)
    Q_PROPERTY(int AlarmHour READ AlarmHour WRITE setAlarmHour)
    Q_PROPERTY(int AlarmMinute READ AlarmMinute WRITE setAlarmMinute)
    Q_PROPERTY(int AlarmSecond READ AlarmSecond WRITE setAlarmSecond)

public:
    explicit TRxClock(QWidget *parent = nullptr);

    // 12-hour display ("9:05:03 AM") by default; false shows "09:05:03".
    bool TwelveHour() const { return twelveHour_; }
    void setTwelveHour(bool twelveHour);

    bool AlarmEnabled() const { return alarmEnabled_; }
    void setAlarmEnabled(bool enabled);
    int AlarmHour() const { return alarmHour_; }
    int AlarmMinute() const { return alarmMinute_; }
    int AlarmSecond() const { return alarmSecond_; }
    void setAlarmHour(int hour);
    void setAlarmMinute(int minute);
    void setAlarmSecond(int second);
    void setAlarmTime(int hour, int minute, int second = 0);

    // True while the alarm is armed and has not rung yet.
    bool isAlarmPending() const { return alarmEnabled_ && !rung_; }

    // The text the clock shows for a time, in its current display form.
    QString timeText(DateTime value) const;

    // One tick: shows the current time and checks the alarm. The timer calls it every second;
    // tests call it (or checkAlarm) with a set clock instead of waiting.
    void refresh();
    // Rings the alarm when it is armed, has not rung yet, and the clock has reached its moment.
    void checkAlarm();

signals:
    void alarm();

private:
    void arm();

    QTimer *timer_ = nullptr;
    bool twelveHour_ = true;
    bool alarmEnabled_ = false;
    bool rung_ = false;
    int alarmHour_ = 0;
    int alarmMinute_ = 0;
    int alarmSecond_ = 0;
    // The moment the armed alarm rings, in whole seconds since day 0.
    std::int64_t alarmMoment_ = 0;
};

} // namespace dayvex
