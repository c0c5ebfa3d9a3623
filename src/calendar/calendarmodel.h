#pragma once

#include "calendar/calendardates.h"
#include "calendar/calendargeometry.h"
#include "calendar/calendartypes.h"
#include "platform/datetime.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace dayvex {

// What the calendar model asks of its window: which part to repaint, and when the control-bar
// buttons come and go. The model decides what each change repaints; the window only carries
// it out, so the rules can be tested without a window.
class CalendarView
{
public:
    virtual ~CalendarView() = default;

    virtual void repaintTitle() = 0;
    // All 42 day cells and nothing else.
    virtual void repaintDays() = 0;
    // One cell, when the selection moves inside the shown month.
    virtual void repaintCell(CellCoord cell) = 0;
    virtual void repaintAll() = 0;
    // The control-bar style changed from one value to another: create or destroy buttons.
    virtual void controlBarStyleChanged(TControlBarStyle from, TControlBarStyle to) = 0;
    // The buttons' hints must be applied again.
    virtual void controlBarHintsChanged() = 0;
};

// Keys the calendar answers to.
enum class CalendarKey { PageUp, PageDown, Up, Down, Left, Right };

// The month calendar without its window: the selected date and its derived fields, the stored
// look properties with the rules of their setters, the month grid, the geometry and the
// navigation steps with their exact sequence of date changes. Texts are UTF-8.
class CalendarModel final
{
public:
    // Starts on the date and time of `start` (the current date and time for the control).
    explicit CalendarModel(DateTime start);

    void setView(CalendarView *view) { view_ = view; }
    // Called after every application of a date, intermediate dates of a step included.
    void setOnDateChange(std::function<void()> handler) { onDateChange_ = std::move(handler); }

    // --- date ---------------------------------------------------------------------------------
    DateTime date() const { return date_; }
    // Moves to value (time of day included) unless it equals the date exactly; a value that is
    // no valid date is ignored.
    void setDate(DateTime value);
    int year() const;
    int month() const;
    int day() const;
    // The three setters ignore values their rules reject. Month and Year throw EConvertError,
    // leaving the date as it was, when the current day does not exist in the new month.
    void setYear(int value);
    void setMonth(int value);
    void setDay(int value);
    int dayNumber() const { return dayNumber_; }
    void setDayNumber(int value);
    int weekday() const { return weekday_; }
    int weekNumber() const { return weekNumber_; }
    const std::string &dateText() const { return dateText_; }
    const std::string &dateFormatString() const { return dateFormatString_; }
    void setDateFormatString(const std::string &pattern);

    // --- look ---------------------------------------------------------------------------------
    int weekStart() const { return weekStart_; }
    void setWeekStart(int value);
    const std::array<int, 7> &dayOrder() const { return dayOrder_; }
    int margin() const { return margin_; }
    void setMargin(int value);
    int titleHeight() const { return titleHeight_; }
    void setTitleHeight(int value);
    int dayRowHeight() const { return dayRowHeight_; }
    void setDayRowHeight(int value);
    int gap() const { return gap_; }
    void setGap(int value);
    TTitleStyle titleStyle() const { return titleStyle_; }
    void setTitleStyle(TTitleStyle value);
    bool showDayRow() const { return showDayRow_; }
    void setShowDayRow(bool value);
    bool showDayRowBorder() const { return showDayRowBorder_; }
    void setShowDayRowBorder(bool value);
    int dayTitleLetters() const { return dayTitleLetters_; }
    void setDayTitleLetters(int value);
    bool showNavDays() const { return showNavDays_; }
    void setShowNavDays(bool value);
    bool useNavigationDays() const { return useNavigationDays_; }
    void setUseNavigationDays(bool value) { useNavigationDays_ = value; }
    bool gotoNavClick() const { return gotoNavClick_; }
    void setGotoNavClick(bool value) { gotoNavClick_ = value; }
    const std::string &markedDays() const { return markedDays_; }
    void setMarkedDays(const std::string &value);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool value);
    TCalendarStyle style() const { return style_; }
    void setStyle(TCalendarStyle value) { style_ = value; }
    THorzPosition dayTextHorzPos() const { return dayTextHorzPos_; }
    void setDayTextHorzPos(THorzPosition value);
    TVertPosition dayTextVertPos() const { return dayTextVertPos_; }
    void setDayTextVertPos(TVertPosition value);
    bool border() const { return border_; }
    void setBorder(bool value);
    int borderBevel() const { return borderBevel_; }
    void setBorderBevel(int value);
    int cellBevel() const { return cellBevel_; }
    void setCellBevel(int value);
    int ownerDrawInset() const { return -(cellBevel_ + 1); }
    bool ctl3D() const { return ctl3D_; }
    void setCtl3D(bool value);

    // --- control bar --------------------------------------------------------------------------
    TControlBarStyle controlBarStyle() const { return controlBarStyle_; }
    void setControlBarStyle(TControlBarStyle value);
    TControlBarPos controlBarPosition() const { return controlBarPosition_; }
    void setControlBarPosition(TControlBarPos value);
    int controlBarHeight() const { return controlBarHeight_; }
    void setControlBarHeight(int value);
    bool autoSizeControlBar() const { return autoSizeControlBar_; }
    void setAutoSizeControlBar(bool value);
    float controlBarRatio() const { return controlBarRatio_; }
    bool controlBarHints() const { return controlBarHints_; }
    void setControlBarHints(bool value);
    const std::vector<std::string> &controlBarHintText() const { return hintText_; }
    void setControlBarHintText(const std::vector<std::string> &lines);
    // Line i of the hint texts, empty when the list is shorter.
    std::string hintLine(int i) const;

    // --- names --------------------------------------------------------------------------------
    const std::vector<std::string> &monthNames() const { return monthNames_; }
    void setMonthNames(const std::vector<std::string> &names);
    const std::vector<std::string> &dayTitles() const { return dayTitles_; }
    void setDayTitles(const std::vector<std::string> &names);
    // The texts of the title bar and of the weekday row.
    std::string monthTitle() const;
    std::string yearTitle() const;
    // DateText, or empty when it has 31 characters or more (it would not fit).
    std::string formattedTitle() const;
    std::string dayTitle(int col) const;
    // True when the decimal text of the column occurs in MarkedDays. Whether marking applies
    // at all (not while owner drawing) is the window's decision.
    bool columnMarked(int col) const;

    // --- geometry and grid --------------------------------------------------------------------
    int width() const { return width_; }
    int height() const { return height_; }
    // A change of size: the control bar follows the height when AutoSizeControlBar is on, then
    // the layout is recomputed without a repaint (the window repaints a resized control).
    void setSize(int width, int height);
    const CalendarGeometry &geometry() const { return geometry_; }
    // Layout followed by a full repaint.
    void relayout();
    ControlBarBoxes controlBarBoxes() const;

    // Fills the grid for the shown month and puts SelectedCell and PreviousCell on the selected
    // day; the window runs it at each painting of the days.
    void fillGrid();
    const MonthGrid &grid() const { return grid_; }
    int cellValue(CellCoord c) const;
    CellCoord selectedCell() const { return selectedCell_; }
    CellCoord previousCell() const { return previousCell_; }
    // Repaints all 42 cells at once.
    void refreshDays();

    CellCoord cellAtPoint(int x, int y) const;
    int dayAtPoint(int x, int y) const;
    // The day's cell shrunk by OwnerDrawInset; all zero for a day the month lacks.
    CalRect dayRect(int day) const;
    // The day of the shown month that `today` falls on, or 0 when it falls in another month (or
    // is no date).
    int dayOfToday(DateTime today) const;

    // --- navigation ---------------------------------------------------------------------------
    void nextMonth();
    void prevMonth();
    void nextYear();
    void prevYear();
    void nextDay();
    void prevDay();
    void selectCell(CellCoord cell);
    // The left button pressed at a client point: selection or navigation. False while ReadOnly,
    // when the press is swallowed (the host hears nothing of it).
    bool leftButtonPress(int x, int y);
    // A key; false for keys the calendar does not answer (and for Left and Right while
    // ReadOnly).
    bool keyPress(CalendarKey key);

private:
    class StepGuard;

    // Steps 1..6 set the date and its derived fields; applyDate adds the title repaint of the
    // formatted title and the date-change notification.
    void applyDate(DateTime value);
    void applyDateFields(DateTime value);
    void changeDatePart(int which, int value);
    void layout();
    void layoutAndRepaint();
    void repaintAll();
    void repaintTitleAndDays();
    void dateChanged();

    CalendarView *view_ = nullptr;
    std::function<void()> onDateChange_;

    DateTime date_ = 0;
    int year_ = 1, month_ = 1, day_ = 1; // working fields of the navigation steps
    int weekday_ = 0, dayNumber_ = 1, weekNumber_ = 0;
    std::string dateText_;
    std::string dateFormatString_ = "MM/DD/YY";

    int weekStart_ = 0;
    std::array<int, 7> dayOrder_{};
    int margin_ = 5, titleHeight_ = 27, dayRowHeight_ = 15, gap_ = 2;
    TTitleStyle titleStyle_ = tsMonthYear;
    bool showDayRow_ = true, showDayRowBorder_ = false;
    int dayTitleLetters_ = 1;
    bool showNavDays_ = true, useNavigationDays_ = true, gotoNavClick_ = true;
    std::string markedDays_;
    bool readOnly_ = false;
    TCalendarStyle style_ = csStandard;
    THorzPosition dayTextHorzPos_ = hCenter;
    TVertPosition dayTextVertPos_ = vCenter;
    bool border_ = true;
    int borderBevel_ = 1, cellBevel_ = 1;
    bool ctl3D_ = true;

    TControlBarStyle controlBarStyle_ = cbsNormal;
    TControlBarPos controlBarPosition_ = cbBottom;
    int controlBarHeight_ = 23;
    bool autoSizeControlBar_ = true;
    float controlBarRatio_ = 23.0f / 210.0f;
    bool controlBarHints_ = true;
    std::vector<std::string> hintText_;
    std::vector<std::string> monthNames_;
    std::vector<std::string> dayTitles_;

    int width_ = 200, height_ = 210;
    CalendarGeometry geometry_;
    MonthGrid grid_;
    CellCoord selectedCell_;
    CellCoord previousCell_{0, 0};
    bool repaintOnChange_ = true;
    int stepDepth_ = 0;
};

} // namespace dayvex
