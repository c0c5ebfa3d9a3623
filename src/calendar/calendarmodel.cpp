/*
 * Turns navigation steps, keys, mouse presses and property changes into date changes, a refilled
 * month grid and repaint requests to a view. date_ is the source of truth: applyDateFields derives
 * the texts, numbers and the working fields year_, month_ and day_ from it, and the steps move
 * those fields ahead before a setter encodes the next date. repaintOnChange_ is a one-shot switch:
 * a step clears it to keep an intermediate date off the screen, and the next part change that is
 * applied sets it again. Hit testing and selection read the stored grid, so the repaint helpers
 * refill it before they ask for painting. Without a view the state still advances and only the
 * painting is skipped.
 */
#include "calendar/calendarmodel.h"

#include "platform/errors.h"
#include "platform/format.h"

namespace dayvex {

namespace {

// Counted in characters, not bytes, because it is applied through utf8Prefix.
constexpr std::size_t kMaxText = 255;
// A formatted title of this many characters or more is not shown: it would not fit.
constexpr std::size_t kMaxFormattedTitle = 31;

bool isContinuationByte(char c)
{
    // Bytes after the first of a UTF-8 character have 10 as their top two bits: in the pair C3 A9
    // the second gives A9 & C0 = 80 and is skipped, while C3 & C0 = C0 starts a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters, not bytes: day and month names in other languages have accented letters.
std::size_t utf8Length(const std::string &s)
{
    std::size_t n = 0;
    for (char c : s)
        if (!isContinuationByte(c))
            ++n;
    return n;
}

// Cuts before the first byte of character count + 1, so a multi-byte character is never split. For
// "März" and a count of 2 the loop stops at the r, byte index 3, and returns the three bytes of
// "Mä". A text with count characters or fewer comes back whole.
std::string utf8Prefix(const std::string &s, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The order of the two tests matters: seen must grow only on bytes that start a character.
        if (!isContinuationByte(s[i]) && seen++ == count)
            return s.substr(0, i);
    }
    return s;
}

const std::vector<std::string> kDefaultMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
// Indexed by weekday with 0 for Sunday, the same numbers dayOrder_ holds; a replacement list must
// keep that order.
const std::vector<std::string> kDefaultDayTitles{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
// The first four follow the order of the navigation buttons in ControlBarBoxes.
const std::vector<std::string> kDefaultHints{"Last Year", "Last Month", "Next Month",
                                             "Next Year", "Cancel",     "Select"};

enum DatePart { kYear, kMonth, kDay };

} // namespace

// Runs around every public navigation entry point. Whatever a step did on the way (a setter
// that ignored its value leaves RepaintOnChange cleared, a refused date leaves the working
// fields ahead), once the outermost step ends the flag is set again and the working fields
// describe the date once more.
class CalendarModel::StepGuard final
{
public:
    // The depth count lets steps call each other, as nextDay calls nextMonth: an inner guard only
    // lowers the count, and the outermost one restores the state.
    explicit StepGuard(CalendarModel &m)
        : m_(m)
    {
        ++m_.stepDepth_;
    }
    ~StepGuard()
    {
        // Runs on early returns and when a setter throws as well, so a step cut short cannot leave
        // painting switched off or day_ at a value such as 32.
        if (--m_.stepDepth_ == 0) {
            m_.repaintOnChange_ = true;
            const DateParts p = decodeDate(m_.date_);
            m_.year_ = p.year;
            m_.month_ = p.month;
            m_.day_ = p.day;
        }
    }
    // A copy would lower stepDepth_ a second time for a single increase.
    StepGuard(const StepGuard &) = delete;
    StepGuard &operator=(const StepGuard &) = delete;

private:
    CalendarModel &m_;
};

CalendarModel::CalendarModel(DateTime start)
    : hintText_(kDefaultHints)
    , monthNames_(kDefaultMonthNames)
    , dayTitles_(kDefaultDayTitles)
{
    // The order counts: fillGrid needs both the column order and a valid date. No view or handler
    // is attached yet, so applyDate neither paints nor notifies here.
    dayOrder_ = makeDayOrder(weekStart_);
    applyDate(isValidDateTime(start) ? start : kDay18991230);
    layout();
    fillGrid();
}

// --- date -------------------------------------------------------------------------------------

int CalendarModel::year() const
{
    // Decoded from date_ rather than read from year_, which may already be a step ahead of the
    // applied date; month() and day() do the same.
    return decodeDate(date_).year;
}

int CalendarModel::month() const
{
    return decodeDate(date_).month;
}

int CalendarModel::dayOfToday(DateTime today) const
{
    DateParts shown, now;
    if (!decodeDate(date_, shown) || !decodeDate(today, now))
        return 0;
    return shown.year == now.year && shown.month == now.month ? now.day : 0;
}

int CalendarModel::day() const
{
    return decodeDate(date_).day;
}

// Notifies the host before the caller repaints the days, unlike setDate. The formatted title is
// repainted here whatever repaintOnChange_ says, because its text can change with the day while
// selectCell asks only for two cells.
void CalendarModel::applyDate(DateTime value)
{
    applyDateFields(value);
    if (titleStyle_ == tsFormatted && view_)
        view_->repaintTitle();
    dateChanged();
}

// Also pulls the working fields back to the applied date. A step that applies an intermediate date
// therefore has to advance its month or year again afterwards.
void CalendarModel::applyDateFields(DateTime value)
{
    date_ = value;
    const DateParts p = decodeDate(value);
    year_ = p.year;
    month_ = p.month;
    day_ = p.day;
    weekday_ = dayOfWeek(value);
    dayNumber_ = dayOfYear(year_, month_, day_);
    // Qualified because the member function weekNumber() hides the free function of that name.
    weekNumber_ = dayvex::weekNumber(year_, dayNumber_);
    dateText_ = utf8Prefix(formatDateTime(dateFormatString_, date_), kMaxText);
}

void CalendarModel::dateChanged()
{
    // Calling an empty std::function throws std::bad_function_call.
    if (onDateChange_)
        onDateChange_();
}

void CalendarModel::setDate(DateTime value)
{
    // A damaged stored date must not leave the control without a month to show.
    if (value == date_ || !isValidDateTime(value))
        return;
    // The host hears of the change only after the repaint.
    applyDateFields(value);
    repaintTitleAndDays();
    dateChanged();
}

// Replaces one part of date_ and applies the result; the other two parts come from date_, not from
// the working fields. Only year, month and day go into encodeDate, so the time of day is not
// carried over. A rejected or unchanged value returns early and leaves repaintOnChange_ as it was.
void CalendarModel::changeDatePart(int which, int value)
{
    if (value <= 0)
        return;
    DateParts p = decodeDate(date_);
    switch (which) {
    case kYear:
        if (value == p.year)
            return;
        p.year = value;
        break;
    case kMonth:
        if (value > 12 || value == p.month)
            return;
        p.month = value;
        break;
    default:
        // Checked against the working fields, which a navigation step may have moved ahead.
        if (value > daysInMonth(month_, year_) || value == p.day)
            return;
        p.day = value;
        break;
    }
    // Throws the conversion error for a day the new month lacks; nothing has changed then.
    const DateTime encoded = encodeDate(p.year, p.month, p.day);
    applyDate(encoded);
    if (repaintOnChange_)
        repaintTitleAndDays();
    // Clearing the flag covers a single applied change, so the next one in the same step paints
    // again unless the step clears it anew.
    repaintOnChange_ = true;
}

void CalendarModel::setYear(int value)
{
    changeDatePart(kYear, value);
}

void CalendarModel::setMonth(int value)
{
    changeDatePart(kMonth, value);
}

void CalendarModel::setDay(int value)
{
    changeDatePart(kDay, value);
}

// The number counts within the shown year: 60 gives 29 February in 2024 but 1 March in 2023. A
// number past the year's end, such as 366 in 2023, changes nothing.
void CalendarModel::setDayNumber(int value)
{
    if (value == dayNumber_)
        return;
    int m = 0;
    int d = 0;
    const int y = year();
    if (!dayOfYearToDate(y, value, m, d))
        return;
    dayNumber_ = value;
    applyDate(encodeDate(y, m, d));
    repaintAll();
}

void CalendarModel::setDateFormatString(const std::string &pattern)
{
    // The text is rebuilt at once, since otherwise it would keep the old pattern until the next
    // date change.
    dateFormatString_ = utf8Prefix(pattern, kMaxText);
    dateText_ = utf8Prefix(formatDateTime(dateFormatString_, date_), kMaxText);
    if (titleStyle_ == tsFormatted && view_)
        view_->repaintTitle();
}

// --- look ---------------------------------------------------------------------------------------

void CalendarModel::setWeekStart(int value)
{
    if (value < 0 || value > 6)
        return;
    weekStart_ = value;
    // Must precede repaintAll, whose fillGrid places the days by this order.
    dayOrder_ = makeDayOrder(value);
    repaintAll();
}

void CalendarModel::setMargin(int value)
{
    if (value == margin_)
        return;
    margin_ = value;
    layoutAndRepaint();
}

void CalendarModel::setTitleHeight(int value)
{
    if (value == titleHeight_)
        return;
    titleHeight_ = value;
    layoutAndRepaint();
}

void CalendarModel::setDayRowHeight(int value)
{
    if (value == dayRowHeight_)
        return;
    dayRowHeight_ = value;
    layoutAndRepaint();
}

void CalendarModel::setGap(int value)
{
    if (value < 0)
        return;
    gap_ = value;
    layoutAndRepaint();
}

void CalendarModel::setTitleStyle(TTitleStyle value)
{
    if (value == titleStyle_)
        return;
    titleStyle_ = value;
    if (view_)
        view_->repaintTitle();
}

void CalendarModel::setShowDayRow(bool value)
{
    if (value == showDayRow_)
        return;
    showDayRow_ = value;
    repaintAll();
}

void CalendarModel::setShowDayRowBorder(bool value)
{
    if (value == showDayRowBorder_)
        return;
    showDayRowBorder_ = value;
    repaintAll();
}

void CalendarModel::setDayTitleLetters(int value)
{
    // The lower bound also keeps the value fit for the unsigned cast in dayTitle.
    if (value < 1 || value > 15)
        return;
    dayTitleLetters_ = value;
    layoutAndRepaint();
}

void CalendarModel::setShowNavDays(bool value)
{
    if (value == showNavDays_)
        return;
    showNavDays_ = value;
    // The flag is an input of buildMonthGrid, so the cell values have to be refilled and not just
    // redrawn.
    repaintAll();
}

void CalendarModel::setMarkedDays(const std::string &value)
{
    markedDays_ = utf8Prefix(value, kMaxText);
    repaintAll();
}

void CalendarModel::setReadOnly(bool value)
{
    if (value == readOnly_)
        return;
    readOnly_ = value;
    repaintAll();
}

void CalendarModel::setDayTextHorzPos(THorzPosition value)
{
    if (value == dayTextHorzPos_)
        return;
    dayTextHorzPos_ = value;
    repaintAll();
}

void CalendarModel::setDayTextVertPos(TVertPosition value)
{
    if (value == dayTextVertPos_)
        return;
    dayTextVertPos_ = value;
    repaintAll();
}

void CalendarModel::setBorder(bool value)
{
    if (value == border_)
        return;
    border_ = value;
    layoutAndRepaint();
}

void CalendarModel::setBorderBevel(int value)
{
    if (value < 0 || value > 5)
        return;
    borderBevel_ = value;
    repaintAll();
}

void CalendarModel::setCellBevel(int value)
{
    if (value < 0 || value > 5)
        return;
    cellBevel_ = value;
    repaintAll();
}

void CalendarModel::setCtl3D(bool value)
{
    if (value == ctl3D_)
        return;
    ctl3D_ = value;
    repaintAll();
}

// --- control bar --------------------------------------------------------------------------------

void CalendarModel::setControlBarStyle(TControlBarStyle value)
{
    if (value == controlBarStyle_)
        return;
    // The view is told after the field has changed but before the new layout, so it needs the old
    // style as an argument.
    const TControlBarStyle from = controlBarStyle_;
    controlBarStyle_ = value;
    if (view_)
        view_->controlBarStyleChanged(from, value);
    layoutAndRepaint();
}

void CalendarModel::setControlBarPosition(TControlBarPos value)
{
    controlBarPosition_ = value;
    // Without a bar the value is only stored; the layout run by a later change of style picks it
    // up.
    if (controlBarStyle_ != cbsNone)
        layoutAndRepaint();
}

// Leaves controlBarRatio_ alone; the ratio is taken again from the current heights when
// setAutoSizeControlBar(true) is called.
void CalendarModel::setControlBarHeight(int value)
{
    controlBarHeight_ = value;
    if (controlBarStyle_ != cbsNone)
        layoutAndRepaint();
}

void CalendarModel::setAutoSizeControlBar(bool value)
{
    autoSizeControlBar_ = value;
    // A control without height has no ratio to offer; the last one is kept.
    if (value && height_ > 0)
        controlBarRatio_ = static_cast<float>(controlBarHeight_) / static_cast<float>(height_);
}

void CalendarModel::setControlBarHints(bool value)
{
    controlBarHints_ = value;
    if (controlBarStyle_ != cbsNone && view_)
        view_->controlBarHintsChanged();
}

void CalendarModel::setControlBarHintText(const std::vector<std::string> &lines)
{
    hintText_ = lines;
    repaintAll();
}

std::string CalendarModel::hintLine(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < hintText_.size()
               ? hintText_[static_cast<std::size_t>(i)]
               : std::string();
}

// --- names --------------------------------------------------------------------------------------

void CalendarModel::setMonthNames(const std::vector<std::string> &names)
{
    monthNames_ = names;
    repaintAll();
}

void CalendarModel::setDayTitles(const std::vector<std::string> &names)
{
    dayTitles_ = names;
    repaintAll();
}

std::string CalendarModel::monthTitle() const
{
    // Lists too short for the month show no name rather than reading past their end.
    const int m = month();
    if (m < 1 || static_cast<std::size_t>(m) > monthNames_.size())
        return {};
    return monthNames_[static_cast<std::size_t>(m - 1)];
}

std::string CalendarModel::yearTitle() const
{
    return std::to_string(year());
}

std::string CalendarModel::formattedTitle() const
{
    return utf8Length(dateText_) < kMaxFormattedTitle ? dateText_ : std::string();
}

// Goes from column to weekday to name. With weeks starting on Monday, column 0 maps to weekday 1,
// and a letter count of 1 gives "M". A list too short for the weekday gives an empty title.
std::string CalendarModel::dayTitle(int col) const
{
    if (col < 0 || col > 6)
        return {};
    const auto index = static_cast<std::size_t>(dayOrder_[static_cast<std::size_t>(col)]);
    if (index >= dayTitles_.size())
        return {};
    return utf8Prefix(dayTitles_[index], static_cast<std::size_t>(dayTitleLetters_));
}

bool CalendarModel::columnMarked(int col) const
{
    // Looks for the column's digit anywhere in the text, so "06" marks the first and the last
    // column. The digits are positions in the row, not weekdays: another week start puts other
    // weekdays under the same marks.
    return markedDays_.find(std::to_string(col)) != std::string::npos;
}

// --- geometry and grid --------------------------------------------------------------------------

void CalendarModel::setSize(int width, int height)
{
    width_ = width;
    height_ = height;
    // With the initial ratio of 23/210, a height of 420 gives a bar of 46. This must come before
    // layout(), which reads the bar height.
    if (autoSizeControlBar_)
        controlBarHeight_ = roundHalfEven(static_cast<double>(controlBarRatio_) * height);
    layout();
}

void CalendarModel::layout()
{
    LayoutParams p;
    p.width = width_;
    p.height = height_;
    p.margin = margin_;
    p.titleHeight = titleHeight_;
    p.dayRowHeight = dayRowHeight_;
    p.gap = gap_;
    p.controlBarHeight = controlBarHeight_;
    p.controlBarStyle = controlBarStyle_;
    p.controlBarPosition = controlBarPosition_;
    // The old geometry goes in as well because the bar's top is carried over from it while there
    // is no control bar.
    geometry_ = layoutCalendar(p, geometry_);
}

void CalendarModel::layoutAndRepaint()
{
    layout();
    repaintAll();
}

void CalendarModel::relayout()
{
    layoutAndRepaint();
}

ControlBarBoxes CalendarModel::controlBarBoxes() const
{
    return arrangeControlBar(geometry_, controlBarStyle_, controlBarHeight_);
}

// The grid is built from date_, so a step that has moved the working fields ahead does not affect
// it. Setting both cells to the same place gives the next selectCell the right old cell to
// repaint.
void CalendarModel::fillGrid()
{
    const DateParts p = decodeDate(date_);
    grid_ = buildMonthGrid(p.year, p.month, dayOrder_, showNavDays_);
    selectedCell_ = grid_.dayCell[p.day];
    previousCell_ = selectedCell_;
}

void CalendarModel::repaintAll()
{
    // Filled even without a view, so that cellValue, dayRect and the hit tests answer for the
    // current state.
    fillGrid();
    if (view_)
        view_->repaintAll();
}

void CalendarModel::repaintTitleAndDays()
{
    if (view_)
        view_->repaintTitle();
    refreshDays();
}

void CalendarModel::refreshDays()
{
    fillGrid();
    if (view_)
        view_->repaintDays();
}

int CalendarModel::cellValue(CellCoord c) const
{
    // Also turns the "no cell" coordinate into 0, which dayAtPoint relies on when the point hits
    // nothing.
    if (c.col < 0 || c.col > 6 || c.row < 0 || c.row > 5)
        return 0;
    return grid_.values[c.col][c.row];
}

CellCoord CalendarModel::cellAtPoint(int x, int y) const
{
    const CellCoord c = cellUnderPoint(geometry_, x, y);
    // A cell with value 0 shows nothing and counts as no hit, while navigation days, being
    // negative, do count.
    if (!c.valid() || cellValue(c) == 0)
        return {};
    return c;
}

int CalendarModel::dayAtPoint(int x, int y) const
{
    const CellCoord c = cellAtPoint(x, y);
    const int v = cellValue(c);
    return v > 0 ? v : 0;
}

// At the default size a cell is 27 by 21 pixels; a bevel of 1 gives an inset of 2 on each side and
// so a rectangle of 23 by 17.
CalRect CalendarModel::dayRect(int day) const
{
    if (day < 1 || day > 31 || !grid_.dayCell[day].valid())
        return {};
    const CellCoord c = grid_.dayCell[day];
    CalRect r = geometry_.cellRect(c.col, c.row);
    const int inset = cellBevel_ + 1;
    return CalRect{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
}

// --- navigation ---------------------------------------------------------------------------------
//
// The steps move the working fields first and then call the setters, which decode them again
// from the new date. Several dates are applied for one step, and the host hears every one of
// them. A step that would leave the years 1..9999 does nothing.

void CalendarModel::nextMonth()
{
    StepGuard guard(*this);
    if (year_ >= 9999 && month_ >= 12)
        return;
    // From 31 January 2023 month_ becomes 2 with 28 days, so 28 January is applied first. That
    // puts month_ back to 1, which is why it is raised a second time before setMonth(2) gives 28
    // February.
    ++month_;
    const int n = daysInMonth(month_, year_); // 31 for month 13, meaning January
    if (day_ > n) {
        day_ = n;
        setDay(n); // the last day the new month also has, still in the old month
        ++month_;
    }
    // From 31 December 2023 the year goes first, to 31 December 2024, and then the month, to 31
    // January 2024. December and January both have 31 days, so neither date can be missing. Only
    // the second one is painted, as setYear uses up the cleared flag.
    if (month_ > 12) {
        ++year_;
        repaintOnChange_ = false;
        setYear(year_);
        month_ = 1;
    }
    setMonth(month_);
}

void CalendarModel::prevMonth()
{
    StepGuard guard(*this);
    if (year_ <= 1 && month_ <= 1)
        return;
    --month_;
    const int n = daysInMonth(month_, year_); // 31 for month 0, meaning December
    // From 31 March 2023 this applies 28 March, which puts month_ back to 3; it is then lowered
    // again to 2.
    if (day_ > n) {
        day_ = n;
        setDay(n);
        --month_;
    }
    // From 15 January 2024 the dates applied are 15 January 2023 and then 15 December 2023.
    if (month_ <= 0) {
        --year_;
        repaintOnChange_ = false;
        setYear(year_);
        month_ = 12;
    }
    setMonth(month_);
}

void CalendarModel::nextYear()
{
    StepGuard guard(*this);
    if (year_ >= 9999)
        return;
    ++year_;
    const int n = daysInMonth(month_, year_);
    // From 29 February 2024 the dates applied are 28 February 2024, unpainted, and 28 February
    // 2025. The day has to change first because 29 February 2025 cannot be encoded; setDay resets
    // year_, so it is raised again.
    if (day_ > n) { // 29 February
        day_ = n;
        repaintOnChange_ = false;
        setDay(n);
        ++year_;
    }
    setYear(year_);
}

void CalendarModel::prevYear()
{
    StepGuard guard(*this);
    if (year_ <= 1)
        return;
    --year_;
    const int n = daysInMonth(month_, year_);
    // Same order as in nextYear: 29 February 2024 goes through 28 February 2024 to 28 February
    // 2023.
    if (day_ > n) {
        day_ = n;
        repaintOnChange_ = false;
        setDay(n);
        --year_;
    }
    setYear(year_);
}

void CalendarModel::nextDay()
{
    StepGuard guard(*this);
    ++day_;
    if (day_ > daysInMonth(month_, year_)) {
        if (year_ >= 9999 && month_ >= 12)
            return;
        // Going to day 1 before changing the month means nextMonth has no day to shorten: 31
        // January becomes 1 January, unpainted, and then 1 February.
        day_ = 1;
        repaintOnChange_ = false;
        setDay(1);
        nextMonth();
    } else {
        // The grid knows the day's cell even when the cells are too small to be hit by a point.
        selectCell(grid_.dayCell[day_]);
    }
}

void CalendarModel::prevDay()
{
    StepGuard guard(*this);
    --day_;
    if (day_ < 1) {
        if (year_ <= 1 && month_ <= 1)
            return;
        repaintOnChange_ = false;
        // day_ is 0 here, which passes prevMonth's length check, while the setters take day 1 from
        // date_. From 1 March 2023 this gives 1 February, and setDay(28) then ends on the month's
        // last day.
        prevMonth(); // day 1 of the previous month
        day_ = daysInMonth(month_, year_);
        setDay(day_);
    } else {
        selectCell(grid_.dayCell[day_]);
    }
}

void CalendarModel::selectCell(CellCoord cell)
{
    // Choosing the selected day again neither notifies the host nor repaints.
    if (!cell.valid() || cell == selectedCell_)
        return;
    StepGuard guard(*this);
    // The date moves within the month; only the two cells are repainted, not the title.
    repaintOnChange_ = false;
    setDay(cellValue(cell));
    // Changed before the old cell is repainted, so a view asking for selectedCell() already gets
    // the new one and can draw the old cell as unselected. previousCell_ catches up only after
    // that repaint.
    selectedCell_ = cell;
    if (view_)
        view_->repaintCell(previousCell_);
    previousCell_ = selectedCell_;
    if (view_)
        view_->repaintCell(selectedCell_);
}

// True means the press was handled, even when it hit no cell or a navigation day while those are
// switched off.
bool CalendarModel::leftButtonPress(int x, int y)
{
    if (readOnly_)
        return false;
    StepGuard guard(*this);
    const CellCoord c = cellAtPoint(x, y);
    if (!c.valid())
        return true;
    const int v = cellValue(c);
    if (v > 0) {
        selectCell(c);
        return true;
    }
    if (!useNavigationDays_)
        return true;
    // Shown days of the previous month are 23 or higher, of the next month 14 at most.
    if (v < -20) {
        // The clicked day is first set within the shown month, then the month moves: with 15 March
        // shown, a click on -27 applies 27 March, unpainted, and then 27 February.
        if (gotoNavClick_) {
            repaintOnChange_ = false;
            setDay(-v); // refused when the shown month lacks that day
            // Needed when setDay returned early and left the flag cleared; the month change that
            // follows would otherwise not be painted.
            repaintOnChange_ = true;
        }
        prevMonth();
    } else if (v > -20 && v < 0) {
        if (gotoNavClick_) {
            repaintOnChange_ = false;
            setDay(-v);
            repaintOnChange_ = true;
        }
        nextMonth();
    }
    return true;
}

// ReadOnly blocks only the keys that move by a day; months and years can still be paged through.
bool CalendarModel::keyPress(CalendarKey key)
{
    switch (key) {
    case CalendarKey::PageUp:
        prevYear();
        return true;
    case CalendarKey::PageDown:
        nextYear();
        return true;
    case CalendarKey::Up:
        prevMonth();
        return true;
    case CalendarKey::Down:
        nextMonth();
        return true;
    case CalendarKey::Left:
        if (readOnly_)
            return false;
        prevDay();
        return true;
    case CalendarKey::Right:
        if (readOnly_)
            return false;
        nextDay();
        return true;
    }
    return false;
}

} // namespace dayvex
