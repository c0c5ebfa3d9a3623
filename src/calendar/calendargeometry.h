#pragma once

#include "calendar/calendartypes.h"

namespace dayvex {

// Rounds to the nearest integer, a half going to the even neighbour.
int roundHalfEven(double value);

// What the layout of the calendar depends on.
struct LayoutParams
{
    int width = 200;
    int height = 210;
    int margin = 5;
    int titleHeight = 27;
    int dayRowHeight = 15;
    int gap = 2;
    int controlBarHeight = 23;
    TControlBarStyle controlBarStyle = cbsNormal;
    TControlBarPos controlBarPosition = cbBottom;
};

// The division of the client area into title, weekday row, grid and control bar.
struct CalendarGeometry
{
    int gridWidth = 0;
    int gridHeight = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int gridTop = 0;
    int dayRowTop = 0;
    int barTop = 0;

    int cellLeft(int col) const;
    int cellTop(int row) const;
    CalRect cellRect(int col, int row) const;

    int margin = 0; // copied from the parameters so that cell positions need nothing else
};

// Lays the control out. Without a control bar the bar's top keeps the value of previous.
CalendarGeometry layoutCalendar(const LayoutParams &p, const CalendarGeometry &previous);

// The cell under a client point by position only (the caller checks the cell's value); none
// for a point left of or above the grid, past its last column or row, or while the cells have
// no size.
CellCoord cellUnderPoint(const CalendarGeometry &g, int x, int y);

// Places of the control-bar buttons. The four navigation buttons exist with cbsNormal and
// cbsAdvanced, the two function buttons with cbsAdvanced only; missing ones stay all zero.
struct ControlBarBoxes
{
    CalRect lastYear, lastMonth, nextMonth, nextYear, function1, function2;
};

ControlBarBoxes arrangeControlBar(const CalendarGeometry &g, TControlBarStyle style,
                                  int controlBarHeight);

} // namespace dayvex
