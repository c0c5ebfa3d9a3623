/*
 * Pins down the calendar arithmetic in which a date is a whole number of days, counted from 1
 * January of year 1 as day 1, and the time is the fraction of a day added to it. Fixed examples
 * anchor the numbering, then long walks over days and minutes check that encoding and decoding
 * undo each other. Values outside the calendar and parts out of range must be refused without a
 * crash. The last tests replace the process-wide clock behind now and today, and put the system
 * clock back afterwards.
 */
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dayvex {
namespace {

// A date worked out independently of the code. The week day is the day number modulo 7: day 1 is a
// Monday, and 146097 = 7 * 20871 falls on a Sunday.
struct KnownDay
{
    int year, month, day;
    double number;
    int weekDay; // 0 = Sunday
};

class KnownDayTest : public ::testing::TestWithParam<KnownDay>
{
};

TEST_P(KnownDayTest, EncodesDecodesAndNamesTheWeekDay)
{
    const KnownDay &known = GetParam();
    EXPECT_EQ(encodeDate(known.year, known.month, known.day), known.number);
    // The added 0.75 is 18:00; a time of day must not move the date or round it up to the next
    // day.
    const DateParts parts = decodeDate(known.number + 0.75);
    EXPECT_EQ(parts.year, known.year);
    EXPECT_EQ(parts.month, known.month);
    EXPECT_EQ(parts.day, known.day);
    EXPECT_EQ(dayOfWeek(known.number), known.weekDay);
    EXPECT_EQ(dayOf(known.number + 0.999), static_cast<std::int64_t>(known.number));
}

// Includes the last days of the 1, 4, 100 and 400 year cycles, where leap year arithmetic most
// easily slips by one: 36524 is 100 * 365 + 24, as year 100 has no leap day, while 146097 is 400 *
// 365 + 97. The first and last days of the calendar are here too.
INSTANTIATE_TEST_SUITE_P(
    Days, KnownDayTest,
    ::testing::Values(KnownDay{1, 1, 1, 1, 1}, KnownDay{1, 12, 31, 365, 1},
                      KnownDay{4, 12, 31, 1461, 5}, KnownDay{100, 12, 31, 36524, 5},
                      KnownDay{400, 12, 31, 146097, 0}, KnownDay{1899, 12, 30, 693594, 6},
                      KnownDay{1998, 1, 1, 729390, 4}, KnownDay{1998, 7, 3, 729573, 5},
                      KnownDay{2000, 2, 29, 730179, 2}, KnownDay{2000, 12, 31, 730485, 0},
                      KnownDay{2026, 12, 21, 739971, 1}, KnownDay{9999, 12, 31, 3652059, 5}));

// Century years are leap years only when 400 divides them, hence 2000 but neither 1900 nor 2100.
TEST(DateTest, LeapYearsAndMonthLengths)
{
    const struct
    {
        int year;
        bool leap;
    } years[] = {{1900, false}, {2000, true}, {2024, true}, {2023, false},
                 {2100, false}, {400, true},  {4, true},    {1, false}};
    for (const auto &y : years) {
        EXPECT_EQ(isLeapYear(y.year), y.leap) << y.year;
        EXPECT_EQ(daysInMonth(2, y.year), y.leap ? 29 : 28) << y.year;
    }
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(daysInMonth(month, 2023), lengths[month - 1]) << month;
    // A month outside 1 to 12 gives 31 instead of an error, so the length alone does not show that
    // a month is valid.
    EXPECT_EQ(daysInMonth(0, 2023), 31);
    EXPECT_EQ(daysInMonth(13, 2023), 31);
    EXPECT_EQ(daysInMonth(-5, 2023), 31);
}

TEST(DateTest, EveryDayRoundTripsAndFollowsItsPredecessor)
{
    // Walks 1890..2110 day by day: each day decodes to the next calendar date of the previous
    // one and encodes back to its own number.
    DateTime day = encodeDate(1890, 1, 1);
    DateParts previous = decodeDate(day);
    // Whole day numbers are exact in a double, so stepping by one and comparing with == is
    // reliable. The span takes in 1900 and 2100, which have no 29 February, and 2000, which has
    // one.
    for (++day; day <= encodeDate(2110, 12, 31); ++day) {
        const DateParts parts = decodeDate(day);
        const bool nextInMonth = parts.year == previous.year && parts.month == previous.month &&
                                 parts.day == previous.day + 1;
        // The month must have been used up first: 28 February 1900 may be followed by 1 March, 28
        // February 2000 may not. December goes on to January of the next year.
        const bool firstOfMonth =
            parts.day == 1 && previous.day == daysInMonth(previous.month, previous.year) &&
            (parts.month == previous.month + 1 ||
             (parts.month == 1 && previous.month == 12 && parts.year == previous.year + 1));
        ASSERT_TRUE(nextInMonth || firstOfMonth) << "day " << day;
        ASSERT_EQ(encodeDate(parts.year, parts.month, parts.day), day);
        ASSERT_EQ(dayOfWeek(day), (dayOfWeek(day - 1) + 1) % 7);
        previous = parts;
    }
}

TEST(DateTest, DaysThatDoNotExistAreRejected)
{
    const struct
    {
        int year, month, day;
    } bad[] = {{2023, 2, 29}, {2024, 2, 30}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
               {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {-1, 1, 1},    {2024, 1, 32}};
    for (const auto &b : bad) {
        // The -1 is a marker: a failed try must leave the caller's value as it was, while the
        // plain form throws for the same input.
        DateTime out = -1;
        EXPECT_FALSE(tryEncodeDate(b.year, b.month, b.day, out));
        EXPECT_EQ(out, -1);
        try {
            encodeDate(b.year, b.month, b.day);
            ADD_FAILURE() << b.year << "-" << b.month << "-" << b.day;
        } catch (const EConvertError &error) {
            EXPECT_STREQ(error.what(), kInvalidDateEncode);
        }
    }
}

TEST(DateTest, ValuesThatAreNoDayNeverCrash)
{
    // 0.0, 0.5 and -0.25 lie before day 1, and kLastDay + 1.0 is the first value past the end. NaN
    // compares false with everything, so a range check has to be written to refuse it.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          0.0,
                          0.5,
                          -0.25,
                          -1e300,
                          1e300,
                          kLastDay + 1.0,
                          std::numeric_limits<double>::lowest()};
    for (const double value : bad) {
        EXPECT_FALSE(isValidDateTime(value)) << value;
        EXPECT_EQ(dayOf(value), 0);
        // 0 also means Sunday, so a caller must check validity before relying on the week day.
        EXPECT_EQ(dayOfWeek(value), 0);
        // Starting from ones shows that a failed decode clears the parts to 0, unlike a failed
        // encode, which leaves its output alone.
        DateParts date{1, 1, 1};
        TimeParts time{1, 1, 1, 1};
        EXPECT_FALSE(decodeDate(value, date));
        EXPECT_FALSE(decodeTime(value, time));
        EXPECT_EQ(date.year + date.month + date.day, 0);
        EXPECT_EQ(time.hour + time.minute + time.second + time.msec, 0);
    }
    EXPECT_TRUE(isValidDateTime(kFirstDay));
    // The last day counts as valid up to its end, not just at midnight.
    EXPECT_TRUE(isValidDateTime(kLastDay + 0.999));
}

TEST(TimeTest, EncodeAndDecodeRoundTripEveryMinuteAndSomeMilliseconds)
{
    const DateTime day = encodeDate(2026, 12, 21);
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            // At this day number a double steps by about 0.01 ms, so the sum is rarely an exact
            // millisecond. Decoding has to round; cutting off could turn 499 into 498.
            for (const int msec : {0, 1, 499, 999}) {
                const DateTime value = day + encodeTime(hour, minute, 59, msec);
                const TimeParts t = decodeTime(value);
                ASSERT_EQ(t.hour, hour);
                ASSERT_EQ(t.minute, minute);
                ASSERT_EQ(t.second, 59);
                ASSERT_EQ(t.msec, msec);
                ASSERT_EQ(dayOf(value), static_cast<std::int64_t>(day));
            }
        }
    }
    EXPECT_EQ(encodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(encodeTime(18, 0, 0, 0), 0.75);
}

TEST(TimeTest, FractionJustBelowMidnightStaysOnItsDay)
{
    // Within half a millisecond of midnight the time must not round up to 24:00 or wrap to
    // 00:00 of the same day; it stays the last millisecond of the day the date names.
    const DateTime day = encodeDate(2026, 12, 21);
    // The largest double below the next midnight, about 0.01 ms short of it, so plain rounding to
    // a millisecond would reach 24:00.
    const DateTime value = std::nextafter(day + 1.0, 0.0);
    EXPECT_EQ(dayOf(value), static_cast<std::int64_t>(day));
    const TimeParts t = decodeTime(value);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.msec, 999);
    // Rounding to the nearest millisecond below that.
    const TimeParts half = decodeTime(day + 1234.6 / 86400000.0);
    // 1234.6 ms rounds to 1235 ms, which is 1 s and 235 ms; cutting off would give 234.
    EXPECT_EQ(half.second, 1);
    EXPECT_EQ(half.msec, 235);
}

TEST(TimeTest, OutOfRangePartsAreRejected)
{
    const struct
    {
        // Each row breaks a single part, one past its top or one below zero, so no check can hide
        // behind another.
        int hour, minute, second, msec;
    } bad[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000},
               {-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, -1}};
    for (const auto &b : bad) {
        DateTime out = -1;
        EXPECT_FALSE(tryEncodeTime(b.hour, b.minute, b.second, b.msec, out));
        EXPECT_EQ(out, -1);
        EXPECT_THROW(encodeTime(b.hour, b.minute, b.second, b.msec), EConvertError);
    }
}

// The clock is shared by the whole process. Resetting it here, even after a failed assertion,
// keeps a fixed time from leaking into later tests.
class ClockTest : public ::testing::Test
{
protected:
    void TearDown() override { setClock({}); }
};

TEST_F(ClockTest, FixedClockStandsStillAndTodayDropsTheTime)
{
    const DateTime value = encodeDate(2026, 12, 21) + encodeTime(9, 14, 0, 0);
    setFixedClock(value);
    EXPECT_EQ(now(), value);
    EXPECT_EQ(now(), value);
    EXPECT_EQ(today(), encodeDate(2026, 12, 21));
}

TEST_F(ClockTest, SettableClockAndSystemClockAfterReset)
{
    DateTime ticking = encodeDate(2000, 1, 1);
    // Each call moves the time on by six hours before returning it, so the first reading is
    // already 0.25 past the start. The function refers to a local variable and must be replaced
    // before that goes out of scope.
    setClock([&ticking] { return ticking += 0.25; });
    EXPECT_EQ(now(), encodeDate(2000, 1, 1) + 0.25);
    EXPECT_EQ(now(), encodeDate(2000, 1, 1) + 0.5);

    // The system clock gives a real local date: after 2020 and well inside the calendar.
    setClock({});
    const DateTime system = now();
    EXPECT_TRUE(isValidDateTime(system));
    EXPECT_GT(system, encodeDate(2020, 1, 1));
    EXPECT_LT(system, encodeDate(2200, 1, 1));
    EXPECT_EQ(today(), std::floor(now()));
}

} // namespace
} // namespace dayvex
