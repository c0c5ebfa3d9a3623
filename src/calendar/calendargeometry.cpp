#include "calendar/calendargeometry.h"

#include <cfenv>
#include <cmath>

namespace dayvex {

int roundHalfEven(double value)
{
    // std::nearbyint follows the current rounding mode; make sure it is to-nearest-even.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return static_cast<int>(r);
}

int CalendarGeometry::cellLeft(int col) const
{
    return margin + col * cellWidth;
}

int CalendarGeometry::cellTop(int row) const
{
    return gridTop + row * cellHeight;
}

CalRect CalendarGeometry::cellRect(int col, int row) const
{
    const int left = cellLeft(col);
    const int top = cellTop(row);
    return CalRect{left, top, left + cellWidth, top + cellHeight};
}

CalendarGeometry layoutCalendar(const LayoutParams &p, const CalendarGeometry &previous)
{
    CalendarGeometry g;
    g.margin = p.margin;
    g.barTop = previous.barTop;
    g.gridWidth = p.width - 2 * p.margin;
    if (p.controlBarStyle != cbsNone) {
        g.gridHeight = p.height - p.titleHeight - p.dayRowHeight - 2 * p.margin -
                       p.controlBarHeight - 3 * p.gap;
        if (p.controlBarPosition == cbBottom) {
            g.gridTop = p.margin + p.titleHeight + p.gap + p.dayRowHeight + p.gap;
            // Taken before the height is rounded down, so the bar's bottom edge always sits at
            // height - margin.
            g.barTop = g.gridTop + g.gridHeight + p.gap;
            g.dayRowTop = p.margin + p.titleHeight + p.gap;
        } else {
            g.barTop = p.margin + p.titleHeight + p.gap;
            g.dayRowTop = g.barTop + p.gap + p.controlBarHeight;
            g.gridTop = p.margin + p.titleHeight + p.gap + p.dayRowHeight + p.gap +
                        p.controlBarHeight + p.gap;
        }
    } else {
        g.gridTop = p.margin + p.titleHeight + p.gap + p.dayRowHeight + p.gap;
        g.gridHeight = p.height - (g.gridTop + p.margin);
        g.dayRowTop = p.margin + p.titleHeight + p.gap;
    }
    // Integer division truncates towards zero, so a too small control gets zero or negative
    // cells rather than cells of a wrong size.
    g.cellWidth = g.gridWidth / 7;
    g.gridWidth = 7 * g.cellWidth;
    g.cellHeight = g.gridHeight / 6;
    g.gridHeight = 6 * g.cellHeight;
    return g;
}

CellCoord cellUnderPoint(const CalendarGeometry &g, int x, int y)
{
    const int dx = x - g.margin;
    const int dy = y - g.gridTop;
    if (dx < 0 || dy < 0 || g.cellWidth <= 0 || g.cellHeight <= 0)
        return {};
    const int col = dx / g.cellWidth;
    const int row = dy / g.cellHeight;
    if (col > 6 || row > 5)
        return {};
    return CellCoord{col, row};
}

ControlBarBoxes arrangeControlBar(const CalendarGeometry &g, TControlBarStyle style,
                                  int controlBarHeight)
{
    ControlBarBoxes boxes;
    if (style == cbsNone)
        return boxes;
    const bool advanced = style == cbsAdvanced;
    const int w = roundHalfEven(static_cast<double>(g.gridWidth) / (advanced ? 7.0 : 6.0));
    const int top = g.barTop;
    const int bottom = top + controlBarHeight;
    auto place = [&](CalRect &box, int left, int width) {
        box = CalRect{left, top, left + width, bottom};
    };

    int lastMonthWidth = 2 * w;
    int nextYearWidth = 0;
    if (advanced) {
        lastMonthWidth = roundHalfEven(w * 1.5);
        nextYearWidth = w;
    } else {
        // The last button takes up the rest, so the four exactly span the grid's width.
        nextYearWidth = g.gridWidth - (w + 2 * lastMonthWidth) + 3;
    }
    // Each button overlaps its left neighbour by one pixel.
    place(boxes.lastYear, g.margin, w);
    place(boxes.lastMonth, boxes.lastYear.right - 1, lastMonthWidth);
    place(boxes.nextMonth, boxes.lastMonth.right - 1, lastMonthWidth);
    place(boxes.nextYear, boxes.nextMonth.right - 1, nextYearWidth);
    if (advanced) {
        place(boxes.function1, boxes.nextYear.right + 4, w);
        place(boxes.function2, boxes.function1.right - 1, w);
    }
    return boxes;
}

} // namespace dayvex
