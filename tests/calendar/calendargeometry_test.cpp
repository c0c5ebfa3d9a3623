/*
 * Checks the pixel arithmetic that lays out the month calendar. layoutCalendar turns the control's
 * size and bar settings into a geometry, and cell rectangles, hit tests and the control bar's
 * buttons are all derived from that. Right and bottom edges are exclusive, so neighbouring cells
 * share an edge value but no pixel.
 */
#include "calendar/calendargeometry.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

// The main window's calendar: 391 x 413 with a 45-pixel control bar.
LayoutParams mainWindowCalendar()
{
    // Fields not set here keep their defaults, which put a normal bar at the bottom; tests change
    // single fields of their own copy.
    LayoutParams p;
    p.width = 391;
    p.height = 413;
    p.controlBarHeight = 45;
    return p;
}

TEST(CalendarGeometry, BarAtTheBottom)
{
    const CalendarGeometry g = layoutCalendar(mainWindowCalendar(), {});
    EXPECT_EQ(g.cellWidth, 54);
    EXPECT_EQ(g.gridWidth, 378);
    // 310 / 6 gives 51 and the 4 pixels left over stay unused. The grid ends at 51 + 306 = 357,
    // six pixels above the bar.
    EXPECT_EQ(g.cellHeight, 51); // from 413 - 27 - 15 - 10 - 45 - 6 = 310
    EXPECT_EQ(g.gridHeight, 306);
    EXPECT_EQ(g.gridTop, 51);
    EXPECT_EQ(g.dayRowTop, 34);
    EXPECT_EQ(g.barTop, 363);
    EXPECT_EQ(g.barTop + 45, 413 - 5);
}

TEST(CalendarGeometry, BarAtTheTop)
{
    LayoutParams p = mainWindowCalendar();
    // The bar takes the place of the weekday row, and that row and the grid both move down by 47
    // pixels. The cell size does not change.
    p.controlBarPosition = cbTop;
    const CalendarGeometry g = layoutCalendar(p, {});
    EXPECT_EQ(g.barTop, 34);
    EXPECT_EQ(g.dayRowTop, 81);
    EXPECT_EQ(g.gridTop, 98);
    EXPECT_EQ(g.gridHeight, 306);
}

TEST(CalendarGeometry, NoBarGivesTheGridTheBarsSpaceAndKeepsTheOldBarTop)
{
    LayoutParams p = mainWindowCalendar();
    p.controlBarStyle = cbsNone;
    // Without a bar its top is not computed but taken over from the previous geometry, which is
    // why the caller passes one in.
    CalendarGeometry previous;
    previous.barTop = 363;
    const CalendarGeometry g = layoutCalendar(p, previous);
    EXPECT_EQ(g.gridTop, 51);
    EXPECT_EQ(g.cellHeight, 59); // 357 div 6
    EXPECT_EQ(g.gridHeight, 354);
    EXPECT_EQ(g.dayRowTop, 34);
    EXPECT_EQ(g.barTop, 363);
}

TEST(CalendarGeometry, CellsArePlacedFromTheMarginAndGridTop)
{
    const CalendarGeometry g = layoutCalendar(mainWindowCalendar(), {});
    EXPECT_EQ(g.cellRect(0, 0), (CalRect{5, 51, 59, 102}));
    // Column 6 starts at 5 + 6 x 54 = 329 and row 5 at 51 + 5 x 51 = 306.
    EXPECT_EQ(g.cellRect(6, 5), (CalRect{329, 306, 383, 357}));
}

TEST(CalendarGeometry, CellUnderPoint)
{
    const CalendarGeometry g = layoutCalendar(mainWindowCalendar(), {});
    struct Case
    {
        int x, y;
        CellCoord expected;
    };
    // The points lie in pairs around the edges: 58,101 is the last pixel of the first cell and
    // 59,102 the first of its diagonal neighbour, while 383 and 357 are already outside.
    const Case cases[] = {
        {5, 51, {0, 0}}, {58, 101, {0, 0}}, {59, 102, {1, 1}}, {382, 356, {6, 5}}, {4, 60, {}},
        {20, 50, {}},    {383, 60, {}},     {20, 357, {}},     {20, 20, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cellUnderPoint(g, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CalendarGeometry, TooSmallControlHasNoCellsToHit)
{
    LayoutParams p;
    p.width = 12;
    p.height = 40;
    const CalendarGeometry g = layoutCalendar(p, {});
    // Cell sizes can be zero or negative here, so the hit test has to turn such a grid down before
    // dividing by them.
    EXPECT_LE(g.cellWidth, 0);
    EXPECT_LE(g.cellHeight, 0);
    for (int x = -5; x < 20; ++x)
        for (int y = -5; y < 60; ++y)
            ASSERT_FALSE(cellUnderPoint(g, x, y).valid());
}

TEST(CalendarGeometry, NormalBarSpansTheGrid)
{
    const CalendarGeometry g = layoutCalendar(mainWindowCalendar(), {});
    const ControlBarBoxes b = arrangeControlBar(g, cbsNormal, 45);
    // Widths are a sixth and a third of 378, that is 63 and 126. Each button overlaps the one
    // before by a pixel, and the last is widened to 66 to end at the grid's right edge, 383.
    EXPECT_EQ(b.lastYear, (CalRect{5, 363, 68, 408}));
    EXPECT_EQ(b.lastMonth.left, 67);
    EXPECT_EQ(b.lastMonth.width(), 126);
    EXPECT_EQ(b.nextMonth.left, 192);
    EXPECT_EQ(b.nextMonth.width(), 126);
    EXPECT_EQ(b.nextYear.left, 317);
    EXPECT_EQ(b.nextYear.width(), 66);
    EXPECT_EQ(b.nextYear.right, 383);
    EXPECT_EQ(b.function1, CalRect{});
}

TEST(CalendarGeometry, AdvancedBarAddsTwoFunctionButtons)
{
    const CalendarGeometry g = layoutCalendar(mainWindowCalendar(), {});
    const ControlBarBoxes b = arrangeControlBar(g, cbsAdvanced, 45);
    // W = 378 / 7 = 54; the month buttons are 81 wide.
    EXPECT_EQ(b.lastYear.width(), 54);
    EXPECT_EQ(b.lastMonth.width(), 81);
    EXPECT_EQ(b.nextMonth.width(), 81);
    EXPECT_EQ(b.nextYear.width(), 54);
    EXPECT_EQ(b.lastMonth.left, 58);
    EXPECT_EQ(b.nextMonth.left, 138);
    EXPECT_EQ(b.nextYear.left, 218);
    // The function buttons form a group of their own: the year button ends at 218 + 54 = 272, four
    // pixels before it. The second ends at 383, flush with the grid.
    EXPECT_EQ(b.function1.left, 276);
    EXPECT_EQ(b.function2.left, 329);
    EXPECT_EQ(b.function2.width(), 54);
    EXPECT_EQ(b.function2.top, 363);
}

TEST(CalendarGeometry, RoundingGoesHalfToEven)
{
    // Rounding halves upwards would give 3 here.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(22.49), 22);
    EXPECT_EQ(roundHalfEven(-1.5), -2);
    // W = 23 for a 161-wide grid in cbsAdvanced; 1.5 x 23 = 34.5 goes down to 34.
    LayoutParams p;
    p.width = 171;
    const CalendarGeometry g = layoutCalendar(p, {});
    ASSERT_EQ(g.gridWidth, 161);
    // The 23 passed here is the bar's height; that it equals W is a coincidence.
    EXPECT_EQ(arrangeControlBar(g, cbsAdvanced, 23).lastMonth.width(), 34);
}

} // namespace
} // namespace dayvex
