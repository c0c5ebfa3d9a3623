/*
 * Does the calendar's date arithmetic: day-of-year conversion both ways, week numbers and the
 * month grid. The functions keep no state. The weekday order from makeDayOrder decides in which
 * column buildMonthGrid puts day 1.
 */
#include "calendar/calendardates.h"

#include "platform/datetime.h"

namespace dayvex {

int dayOfYear(int year, int month, int day)
{
    int n = day;
    for (int m = 1; m < month; ++m)
        n += daysInMonth(m, year);
    return n;
}

bool dayOfYearToDate(int year, int n, int &month, int &day)
{
    if (n < 1)
        return false;
    // Day 61 of 2024 leaves 30 after January and 1 after February; March takes it below 1, so the
    // result is 1 March. On failure month and day stay untouched.
    int rest = n;
    for (int m = 1; m <= 12; ++m) {
        const int remembered = rest;
        rest -= daysInMonth(m, year);
        if (rest < 1) {
            month = m;
            day = remembered;
            return true;
        }
    }
    return false;
}

int weekNumber(int year, int dayNumber)
{
    // Weekday of 1 January with Monday as 1 and Sunday as 7.
    int first = dayOfWeek(encodeDate(year, 1, 1));
    if (first == 0)
        first = 7;
    // Day of the year of the first Monday after 1 January (8 when 1 January is a Monday).
    const int firstMonday = 9 - first;
    // With 1 January a Thursday, firstMonday is 5: day 4 is in week 1, day 5 in week 2. With a
    // Friday it is 4: day 3 gets 0, day 4 week 1.
    if (firstMonday >= 5) // 1 January is Monday to Thursday: its week is week 1.
        return dayNumber < firstMonday ? 1 : (dayNumber - firstMonday) / 7 + 2;
    return dayNumber < firstMonday ? 0 : (dayNumber - firstMonday) / 7 + 1;
}

std::array<int, 7> makeDayOrder(int weekStart)
{
    std::array<int, 7> order{};
    for (int i = 0; i < 7; ++i)
        order[static_cast<std::size_t>(i)] = (weekStart + i) % 7;
    return order;
}

MonthGrid buildMonthGrid(int year, int month, const std::array<int, 7> &dayOrder, bool showNavDays)
{
    MonthGrid grid;
    const int firstWeekday = dayOfWeek(encodeDate(year, month, 1));
    int c0 = 0;
    while (c0 < 6 && dayOrder[static_cast<std::size_t>(c0)] != firstWeekday)
        ++c0;
    grid.leadingCells = c0;

    // Month 0 has 31 days, which is right for December.
    const int previousDays = daysInMonth(month - 1, year);
    // With three leading cells after a 31-day month this stores -29, -30, -31; the minus sign
    // marks days outside the month.
    for (int j = 0; j < c0; ++j)
        grid.values[j][0] = showNavDays ? -(previousDays - c0 + j + 1) : 0;

    const int n = daysInMonth(month, year);
    grid.daysInMonth = n;
    int col = c0;
    int row = 0;
    // At most 6 leading cells and 31 days use 37 of the 42 cells, so row stays within the grid.
    for (int d = 1; d <= n; ++d) {
        grid.values[col][row] = d;
        grid.dayCell[d] = CellCoord{col, row};
        if (++col > 6) {
            col = 0;
            ++row;
        }
    }

    for (int next = 1; row <= 5; ++next) {
        grid.values[col][row] = showNavDays ? -next : 0;
        if (++col > 6) {
            col = 0;
            ++row;
        }
    }
    return grid;
}

} // namespace dayvex
