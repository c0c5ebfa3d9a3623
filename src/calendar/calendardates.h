#pragma once

#include "calendar/calendartypes.h"

#include <array>

namespace dayvex {

// The date arithmetic of the month calendar. Months outside 1..12 have 31 days (see
// daysInMonth in platform/datetime.h): month 0 stands for December and month 13 for January,
// which the grid and the navigation steps rely on.

// Day of the year (1..366) of a valid date.
int dayOfYear(int year, int month, int day);

// Turns day n of the year into a month and day; false for n below 1 or past the year's end.
bool dayOfYearToDate(int year, int n, int &month, int &day);

// Week number with weeks starting on Monday, week 1 being the first week with four or more days
// in the year. Days before week 1 get week 0, and the last days of December that belong to the
// next year's first week get 53, because the number is worked out inside the date's own year.
int weekNumber(int year, int dayNumber);

// Weekday (0 = Sunday) shown in each column for a week starting on weekStart.
std::array<int, 7> makeDayOrder(int weekStart);

// Which day each cell of a month shows. A value of 1..31 is a day of the month, -d is day d of
// the previous or next month (a navigation day) and 0 an empty cell.
struct MonthGrid
{
    int values[7][6] = {};      // [column][row]
    CellCoord dayCell[32] = {}; // index 1..31; (-1, -1) for days the month lacks
    int leadingCells = 0;       // cells before day 1 in row 0
    int daysInMonth = 0;
};

MonthGrid buildMonthGrid(int year, int month, const std::array<int, 7> &dayOrder, bool showNavDays);

} // namespace dayvex
