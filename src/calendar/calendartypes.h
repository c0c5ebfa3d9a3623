#pragma once

namespace dayvex {

// The calendar's enumerations. Their ordinal values are stored in the settings file, so they
// must never be renumbered.
enum TControlBarPos : int { cbTop = 0, cbBottom = 1 };
enum TControlBarStyle : int { cbsNone = 0, cbsNormal = 1, cbsAdvanced = 2 };
enum TTitleStyle : int { tsNone = 0, tsMonthYear = 1, tsMonth = 2, tsYear = 3, tsFormatted = 4 };
enum THorzPosition : int { hLeft = 0, hCenter = 1, hRight = 2 };
enum TVertPosition : int { vTop = 0, vCenter = 1, vBottom = 2 };
enum TCalendarStyle : int { csStandard = 0, csOwnerDraw = 1 };
// How one day cell is painted; internal to the control.
enum TCellKind : int { ckNormal = 0, ckSelected = 1, ckNavigation = 2, ckMarked = 3 };

// A cell of the 7 x 6 grid: column 0..6, row 0..5; (-1, -1) stands for no cell.
struct CellCoord
{
    int col = -1;
    int row = -1;

    bool valid() const { return col >= 0 && row >= 0; }
    friend bool operator==(const CellCoord &, const CellCoord &) = default;
};

// A rectangle in client pixels with exclusive right and bottom edges.
struct CalRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const CalRect &, const CalRect &) = default;
};

} // namespace dayvex
