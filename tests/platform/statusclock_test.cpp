/*
 * Drives a TRxClock through a program clock frozen at chosen moments and counts its alarm signals
 * with a spy. Every test starts at 9:00 on 14 March 2024 with US regional settings, then moves the
 * fixed time and has the clock look at it through checkAlarm or refresh. Together they pin down
 * the time text, when an armed alarm rings and what arms it again.
 */
#include "platform/statusclock.h"

#include "platform/clock.h"
#include "platform/regional.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

DateTime at(int day, int hour, int minute, int second = 0)
{
    return encodeDate(2024, 3, day) + encodeTime(hour, minute, second, 0);
}

class StatusClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        setFixedClock(at(14, 9, 0));
    }
    // An empty clock replaces the fixed one, so the frozen time does not carry over into tests
    // that run later.
    void TearDown() override { setClock({}); }

    // Moves the clock and lets the alarm look at it.
    void tickAt(DateTime value)
    {
        setFixedClock(value);
        clock.checkAlarm();
    }

    TRxClock clock;
    // Declared after clock, because the spy needs a clock that is already constructed.
    QSignalSpy rings{&clock, &TRxClock::alarm};
};

TEST_F(StatusClock, ShowsTwelveAndTwentyFourHourTimes)
{
    struct Case
    {
        int hour, minute, second;
        const char *twelve;
        const char *twentyFour;
    };
    // Midnight and noon are the edges of the twelve-hour form: hour 0 reads 12 AM and 12:30 reads
    // PM. Only the twenty-four-hour form pads the hour, so 9:05:03 AM stands against 09:05:03.
    const Case cases[] = {
        {0, 0, 0, "12:00:00 AM", "00:00:00"},    {9, 5, 3, "9:05:03 AM", "09:05:03"},
        {11, 59, 59, "11:59:59 AM", "11:59:59"}, {12, 30, 0, "12:30:00 PM", "12:30:00"},
        {23, 59, 59, "11:59:59 PM", "23:59:59"},
    };
    for (const Case &c : cases) {
        const DateTime value = at(14, c.hour, c.minute, c.second);
        clock.setTwelveHour(true);
        EXPECT_EQ(clock.timeText(value), QString::fromLatin1(c.twelve));
        clock.setTwelveHour(false);
        EXPECT_EQ(clock.timeText(value), QString::fromLatin1(c.twentyFour));
    }
}

TEST_F(StatusClock, RefreshShowsTheProgramClock)
{
    setFixedClock(at(14, 15, 4, 9));
    clock.refresh();
    EXPECT_EQ(clock.text(), QStringLiteral("3:04:09 PM"));
    clock.setTwelveHour(false);
    EXPECT_EQ(clock.text(), QStringLiteral("15:04:09"));
}

TEST_F(StatusClock, RingsOncePerArming)
{
    clock.setAlarmTime(9, 45);
    clock.setAlarmEnabled(true);
    tickAt(at(14, 9, 44, 59));
    EXPECT_EQ(rings.count(), 0);
    tickAt(at(14, 9, 45, 0));
    EXPECT_EQ(rings.count(), 1);
    tickAt(at(14, 9, 45, 1));
    tickAt(at(14, 9, 50));
    EXPECT_EQ(rings.count(), 1);
    EXPECT_FALSE(clock.isAlarmPending());

    // The next reminder arms the clock again, for a later moment.
    clock.setAlarmTime(11, 15);
    clock.setAlarmEnabled(true);
    tickAt(at(14, 11, 14));
    EXPECT_EQ(rings.count(), 1);
    tickAt(at(14, 11, 15));
    EXPECT_EQ(rings.count(), 2);
}

TEST_F(StatusClock, RingsWhenTheClockPassedTheMomentBetweenTicks)
{
    clock.setAlarmTime(9, 45);
    clock.setAlarmEnabled(true);
    // A suspended machine, say: the first look after arming is well past the alarm.
    tickAt(at(14, 10, 30));
    tickAt(at(14, 10, 31));
    EXPECT_EQ(rings.count(), 1);
}

TEST_F(StatusClock, TimerTickRingsTheAlarm)
{
    clock.setAlarmTime(9, 45);
    clock.setAlarmEnabled(true);
    setFixedClock(at(14, 9, 45));
    // refresh alone must reach the alarm check, as checkAlarm is not called here.
    clock.refresh();
    EXPECT_EQ(rings.count(), 1);
}

TEST_F(StatusClock, DisarmedClockNeverRings)
{
    clock.setAlarmTime(9, 45);
    clock.setAlarmEnabled(true);
    clock.setAlarmEnabled(false);
    tickAt(at(14, 9, 45));
    tickAt(at(14, 12, 0));
    EXPECT_EQ(rings.count(), 0);
}

TEST_F(StatusClock, AlarmTimeAlreadyPastRingsOnlyWhenItComesRoundAgain)
{
    // At 10:00 the day's 9:45 is gone, so the alarm aims at 9:45 on the 15th and stays silent even
    // at 23:59.
    setFixedClock(at(14, 10, 0));
    clock.setAlarmTime(9, 45);
    clock.setAlarmEnabled(true);
    tickAt(at(14, 10, 1));
    tickAt(at(14, 23, 59));
    EXPECT_EQ(rings.count(), 0);
    tickAt(at(15, 9, 45));
    EXPECT_EQ(rings.count(), 1);
}

TEST_F(StatusClock, ArmingWithinTheAlarmMinuteRingsAtOnce)
{
    // The clock has reached the alarm's hour and minute, so it rings.
    setFixedClock(at(14, 9, 45, 30));
    // The clock stands 30 seconds past 9:45:00, yet the alarm does not wait a day as it does when
    // armed at 10:00.
    clock.setAlarmTime(9, 45);
    clock.setAlarmEnabled(true);
    clock.checkAlarm();
    EXPECT_EQ(rings.count(), 1);
}

TEST_F(StatusClock, ChangingTheTimeOfAnArmedAlarmReArmsIt)
{
    clock.setAlarmTime(9, 30);
    clock.setAlarmEnabled(true);
    tickAt(at(14, 9, 30));
    EXPECT_EQ(rings.count(), 1);
    // The alarm has rung and is spent; a new time alone makes it pending again, without another
    // setAlarmEnabled.
    clock.setAlarmTime(9, 40);
    EXPECT_TRUE(clock.isAlarmPending());
    tickAt(at(14, 9, 40));
    EXPECT_EQ(rings.count(), 2);
}

TEST_F(StatusClock, AlarmFieldsAreClampedToATimeOfDay)
{
    // Each field is limited by itself, with no carry: 27 becomes 23, -4 becomes 0 and 75 becomes
    // 59.
    clock.setAlarmTime(27, -4, 75);
    EXPECT_EQ(clock.AlarmHour(), 23);
    EXPECT_EQ(clock.AlarmMinute(), 0);
    EXPECT_EQ(clock.AlarmSecond(), 59);
}

} // namespace
} // namespace dayvex
