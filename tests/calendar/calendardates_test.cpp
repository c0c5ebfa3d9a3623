/*
 * Checks the date arithmetic behind the month calendar against tables of known dates. makeDayOrder
 * turns a week start into the order of the weekday columns, and buildMonthGrid uses that order to
 * fill a grid of seven columns and six rows. A positive value in the grid is a day of the month, a
 * negative one a day of a neighbouring month, and 0 an empty cell; dayCell leads back from a day
 * to its cell. The tests share no state.
 */
#include "calendar/calendardates.h"

#include "platform/datetime.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

// Day 60 shows the difference: 31 + 29 = 60 is 29 February in a leap year, while 31 + 28 = 59
// makes it 1 March in a common one. 1900 is a common year because it divides by 100 but not by
// 400; 2000 is a leap year.
TEST(CalendarDates, DayOfYearRoundTripsAcrossLeapAndCommonYears)
{
    struct Case
    {
        int year, n, month, day;
    };
    const Case cases[] = {{2024, 1, 1, 1},     {2024, 31, 1, 31}, {2024, 60, 2, 29},
                          {2024, 61, 3, 1},    {2023, 60, 3, 1},  {2024, 366, 12, 31},
                          {2023, 365, 12, 31}, {1900, 60, 3, 1},  {2000, 60, 2, 29}};
    for (const Case &c : cases) {
        int m = 0;
        int d = 0;
        // The month and day are compared after a true result, since false means that there is no
        // such date.
        ASSERT_TRUE(dayOfYearToDate(c.year, c.n, m, d)) << c.year << " " << c.n;
        EXPECT_EQ(m, c.month) << c.year << " " << c.n;
        EXPECT_EQ(d, c.day) << c.year << " " << c.n;
        EXPECT_EQ(dayOfYear(c.year, c.month, c.day), c.n);
    }
}

TEST(CalendarDates, DayOfYearOutsideTheYearGivesNoDate)
{
    int m = 0;
    int d = 0;
    EXPECT_FALSE(dayOfYearToDate(2024, 0, m, d));
    EXPECT_FALSE(dayOfYearToDate(2024, -5, m, d));
    EXPECT_FALSE(dayOfYearToDate(2024, 367, m, d));
    // The upper limit depends on the year: 366 is a valid day in 2024 but not in 2023.
    EXPECT_FALSE(dayOfYearToDate(2023, 366, m, d));
}

// A year that starts on a Friday, Saturday or Sunday begins with week 0, which lasts until the
// first Monday. No date is moved into a neighbouring year's weeks: 30 December 2024 is day 365 of
// a year that began on a Monday, so 364 / 7 = 52 full weeks precede it and it falls in week 53.
TEST(CalendarDates, WeekNumberCountsWeeksInsideTheDatesOwnYear)
{
    struct Case
    {
        int year, month, day, week;
        const char *why;
    };
    const Case cases[] = {
        {2021, 1, 1, 0, "1 January on a Friday"},
        {2022, 1, 1, 0, "1 January on a Saturday"},
        {2023, 1, 1, 0, "1 January on a Sunday"},
        {2023, 1, 2, 1, "first Monday of 2023"},
        {2024, 1, 1, 1, "1 January on a Monday"},
        {2020, 1, 1, 1, "1 January on a Wednesday"},
        {2020, 1, 6, 2, "Monday after a Wednesday 1 January"},
        {2018, 12, 31, 53, "31 December 2018, a Monday"},
        {2024, 12, 30, 53, "belongs to week 1 of 2025 elsewhere"},
        {2024, 12, 29, 52, "the Sunday before"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(weekNumber(c.year, dayOfYear(c.year, c.month, c.day)), c.week) << c.why;
}

TEST(CalendarDates, DayOrderFollowsWeekStart)
{
    // 0 stands for Sunday. Each entry is the weekday shown in that column, wrapping after 6.
    EXPECT_EQ(makeDayOrder(0), (std::array<int, 7>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(makeDayOrder(1), (std::array<int, 7>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(makeDayOrder(6), (std::array<int, 7>{6, 0, 1, 2, 3, 4, 5}));
}

// The grid as rows of values, row 0 first, for readable expectations.
std::vector<std::vector<int>> rowsOf(const MonthGrid &g)
{
    // The grid is indexed by column first and then row; the loops swap the two so that the
    // expected values read like a calendar page.
    std::vector<std::vector<int>> rows(6, std::vector<int>(7));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = g.values[c][r];
    return rows;
}

TEST(CalendarDates, January2024LeadsWithTheLastDayOfDecember)
{
    // 1 January 2024 is a Monday: with Sunday first, one leading cell shows 31 December.
    const MonthGrid g = buildMonthGrid(2024, 1, makeDayOrder(0), true);
    // One leading cell, 31 days and 10 trailing cells fill the 42. Day 31 therefore has index 31
    // counted from 0, which is row 4, column 3.
    const std::vector<std::vector<int>> expected{
        {-31, 1, 2, 3, 4, 5, 6},      {7, 8, 9, 10, 11, 12, 13},    {14, 15, 16, 17, 18, 19, 20},
        {21, 22, 23, 24, 25, 26, 27}, {28, 29, 30, 31, -1, -2, -3}, {-4, -5, -6, -7, -8, -9, -10}};
    EXPECT_EQ(rowsOf(g), expected);
    EXPECT_EQ(g.dayCell[1], (CellCoord{1, 0}));
    EXPECT_EQ(g.dayCell[31], (CellCoord{3, 4}));
}

TEST(CalendarDates, January2024WithMondayFirstHasNoLeadingCells)
{
    // With Monday first the month starts in column 0, and no extra row of December days is put
    // before it. That leaves 42 - 31 = 11 trailing cells.
    const MonthGrid g = buildMonthGrid(2024, 1, makeDayOrder(1), true);
    EXPECT_EQ(g.leadingCells, 0);
    EXPECT_EQ(g.values[0][0], 1);
    EXPECT_EQ(g.values[6][0], 7);
    EXPECT_EQ(g.values[2][4], 31);
    EXPECT_EQ(g.values[3][4], -1);
    EXPECT_EQ(g.values[6][5], -11);
}

TEST(CalendarDates, February2024StartsOnThursday)
{
    const MonthGrid g = buildMonthGrid(2024, 2, makeDayOrder(0), true);
    EXPECT_EQ(g.values[0][0], -28);
    EXPECT_EQ(g.values[3][0], -31);
    EXPECT_EQ(g.values[4][0], 1);
    EXPECT_EQ(g.dayCell[29], (CellCoord{4, 4}));
    // Days that the month does not have keep the default cell, so a lookup by day number must
    // allow for it.
    EXPECT_EQ(g.dayCell[30], (CellCoord{}));
    EXPECT_EQ(g.dayCell[31], (CellCoord{}));
    EXPECT_EQ(g.values[5][4], -1);
}

TEST(CalendarDates, ExtremeMonthsFillFourAndSixRows)
{
    // February 2015 starts on a Sunday and has 28 days: four rows, then 14 trailing cells.
    const MonthGrid feb = buildMonthGrid(2015, 2, makeDayOrder(0), true);
    EXPECT_EQ(feb.leadingCells, 0);
    EXPECT_EQ(feb.values[6][3], 28);
    EXPECT_EQ(feb.values[0][4], -1);
    EXPECT_EQ(feb.values[6][5], -14);

    // March 2024 starts on a Friday; with Saturday first that is column 6: six rows used.
    const MonthGrid march = buildMonthGrid(2024, 3, makeDayOrder(6), true);
    // Friday is weekday 5, and counted from Saturday it lies (5 - 6 + 7) mod 7 = 6 columns along.
    // Day 31 then has index 36, in the sixth row.
    EXPECT_EQ(march.leadingCells, 6);
    EXPECT_EQ(march.values[0][0], -24); // 24..29 February
    EXPECT_EQ(march.values[5][0], -29);
    EXPECT_EQ(march.values[6][0], 1);
    EXPECT_EQ(march.dayCell[31], (CellCoord{1, 5}));
    EXPECT_EQ(march.values[2][5], -1);
    EXPECT_EQ(march.values[6][5], -5);
}

TEST(CalendarDates, WithoutNavigationDaysLeadingAndTrailingCellsAreEmpty)
{
    // The last argument turns the neighbouring months' days off. Their cells become 0, while the
    // month's own days stay where they were.
    const MonthGrid g = buildMonthGrid(2024, 2, makeDayOrder(0), false);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.values[c][0], 0);
    EXPECT_EQ(g.values[4][0], 1);
    EXPECT_EQ(g.values[5][4], 0);
    EXPECT_EQ(g.values[6][5], 0);
}

TEST(CalendarDates, NavigationValuesSeparateAtMinusTwenty)
{
    // Every month of a few years, every week start: previous-month values are below -20,
    // next-month values above it, so a click can tell them apart.
    for (int year : {2015, 2023, 2024})
        for (int month = 1; month <= 12; ++month)
            for (int ws = 0; ws < 7; ++ws) {
                // The gap is wide enough for any month. At most six leading cells are needed, so
                // even after a 28-day February they start at -23, and at most 42 - 28 = 14
                // trailing cells reach down to -14.
                const MonthGrid g = buildMonthGrid(year, month, makeDayOrder(ws), true);
                for (int c = 0; c < 7; ++c) {
                    for (int r = 0; r < 6; ++r) {
                        const int v = g.values[c][r];
                        ASSERT_NE(v, 0);
                        // With at most six of them, leading cells never go beyond the first row.
                        const bool leading = r == 0 && c < g.leadingCells;
                        if (v < 0 && leading) {
                            EXPECT_LT(v, -20);
                        } else if (v < 0) {
                            EXPECT_GT(v, -20);
                        }
                    }
                }
            }
}

} // namespace
} // namespace dayvex
