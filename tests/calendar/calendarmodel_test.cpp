/*
 * Checks the calendar model without a window, by comparing the exact sequence of repaints and date
 * changes that each action causes. A recording view and the date-change callback write into one
 * shared log, so a test sees both kinds of event in the order they happened. The fixture begins at
 * noon on 31 January 2024, a day many months lack, which brings out the clamping rules. Tests move
 * to another start date with a helper that empties the log afterwards, then act and compare.
 * Larger groups of inputs run as tables or as parameterized tests, each row naming the log it
 * expects.
 */
#include "calendar/calendarmodel.h"

#include "platform/errors.h"
#include "platform/regional.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace dayvex {
namespace {

// Drops the time of day, so dates that differ in their fraction alone give the same text. Tests
// that care about the time compare the number itself. A four-digit year needs ten characters and
// the terminator, which fits the 16 bytes.
std::string isoDate(DateTime value)
{
    const DateParts p = decodeDate(value);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
    return buf;
}

// Records what the model asks its window to repaint, and every date change, in order.
class RecordingView final : public CalendarView
{
public:
    // Repaint requests and the dates pushed by the fixture's callback share this one list. Two
    // separate lists could not show whether the host heard of a date before or after the repaint.
    std::vector<std::string> log;

    void repaintTitle() override { log.push_back("title"); }
    void repaintDays() override { log.push_back("days"); }
    void repaintCell(CellCoord c) override
    {
        log.push_back("cell " + std::to_string(c.col) + "," + std::to_string(c.row));
    }
    void repaintAll() override { log.push_back("all"); }
    void controlBarStyleChanged(TControlBarStyle from, TControlBarStyle to) override
    {
        // The enumerators are written as their numbers, so going from the normal bar to the
        // advanced one reads "bar 1->2" in the expected logs.
        log.push_back("bar " + std::to_string(from) + "->" + std::to_string(to));
    }
    void controlBarHintsChanged() override { log.push_back("hints"); }
};

using Log = std::vector<std::string>;

class CalendarModelTest : public ::testing::Test
{
protected:
    // The view and the callback are attached last, after the regional settings and the size, so
    // this preparation leaves no entries and each test begins with an empty log.
    CalendarModelTest()
        : model(encodeDate(2024, 1, 31) + 0.5)
    {
        setRegional(RegionalSettings::us());
        model.setSize(391, 413);
        model.setView(&view);
        // The date is read at the moment of the call. A step that passes through several dates
        // therefore logs every one of them, and not just the final one.
        model.setOnDateChange([this] { view.log.push_back(isoDate(model.date())); });
    }

    // Moves to a date and forgets the repaints and events of getting there.
    void startAt(int y, int m, int d)
    {
        // The encoded date has no time part, so a test that begins here runs at midnight, unlike
        // one that uses the fixture's noon directly.
        model.setDate(encodeDate(y, m, d));
        view.log.clear();
    }

    // The middle of the first cell showing value v.
    std::pair<int, int> pointOfValue(int v) const
    {
        // Days of the shown month are stored as positive numbers and days of the neighbouring
        // months as negative ones. In March 2024, 3 finds 3 March and -3 finds the cell of 3
        // April.
        for (int c = 0; c < 7; ++c)
            for (int r = 0; r < 6; ++r)
                if (model.grid().values[c][r] == v) {
                    const CalRect rect = model.geometry().cellRect(c, r);
                    return {rect.left + rect.width() / 2, rect.top + rect.height() / 2};
                }
        // Marks the test as failed but lets it go on with the point (0, 0), so the message about
        // the absent value comes before whatever fails next.
        ADD_FAILURE() << "no cell shows " << v;
        return {0, 0};
    }

    bool click(int value)
    {
        const auto [x, y] = pointOfValue(value);
        // The result tells whether the press was let through, not whether a day was selected:
        // read-only mode gives false, while a press on the title gives true and selects nothing.
        return model.leftButtonPress(x, y);
    }

    // Declared before the model because the model holds a pointer to it. Members are destroyed in
    // reverse order, so the view outlives the model.
    RecordingView view;
    CalendarModel model;
};

TEST_F(CalendarModelTest, ConstructionKeepsTheTimeAndDerivesTheDateFields)
{
    EXPECT_DOUBLE_EQ(model.date(), encodeDate(2024, 1, 31) + 0.5);
    EXPECT_EQ(model.year(), 2024);
    EXPECT_EQ(model.month(), 1);
    EXPECT_EQ(model.day(), 31);
    EXPECT_EQ(model.weekday(), 3); // a Wednesday
    EXPECT_EQ(model.dayNumber(), 31);
    EXPECT_EQ(model.weekNumber(), 5);
    EXPECT_EQ(model.dateText(), "01/31/24");
    // 1 January 2024 is a Monday and stands in column 1, so the 31st has index 1 + 30 = 31 in the
    // grid, which is row 4 and column 3.
    EXPECT_EQ(model.selectedCell(), (CellCoord{3, 4}));
    EXPECT_FLOAT_EQ(model.controlBarRatio(), 23.0f / 210.0f);
    EXPECT_EQ(model.ownerDrawInset(), -2);
    EXPECT_EQ(model.monthTitle(), "January");
    EXPECT_EQ(model.yearTitle(), "2024");
    EXPECT_EQ(model.dayTitle(0), "S");
    EXPECT_EQ(model.hintLine(5), "Select");
}

TEST_F(CalendarModelTest, TodayIsADayOfTheShownMonthOnlyInThatMonth)
{
    // The model shows January 2024.
    struct Case
    {
        DateTime today;
        int day;
    };
    // The first case has a time of 18:00 that must not matter. The 5th of another month or year
    // must give 0 although the day number matches, and a value that is not a number counts as no
    // day.
    const Case cases[] = {
        {encodeDate(2024, 1, 5) + 0.75, 5},
        {encodeDate(2024, 1, 31), 31},
        {encodeDate(2024, 2, 5), 0},
        {encodeDate(2023, 1, 5), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(model.dayOfToday(c.today), c.day) << c.day;
}

TEST_F(CalendarModelTest, ResizingFollowsTheControlBarRatio)
{
    // The fixture's 391 x 413 gives the main window's bar of 45 pixels (413 x 23 / 210).
    EXPECT_EQ(model.controlBarHeight(), 45);
    EXPECT_EQ(model.geometry().barTop, 363);

    // With automatic sizing off, doubling the height leaves the bar at 45 pixels. The ratio would
    // have made it 826 x 23 / 210, about 90.
    model.setAutoSizeControlBar(false);
    model.setSize(391, 826);
    EXPECT_EQ(model.controlBarHeight(), 45);

    // Setting a height while automatic sizing is off does not scale anything yet. Switching it on
    // turns 60 of 826 pixels into the new ratio, so half the height gives half the bar, 30.
    model.setControlBarHeight(60);
    model.setAutoSizeControlBar(true); // captures 60 / 826
    model.setSize(391, 413);
    EXPECT_EQ(model.controlBarHeight(), 30);
}

TEST_F(CalendarModelTest, SetDateWithTheSameValueDoesNothing)
{
    model.setDate(encodeDate(2024, 1, 31) + 0.5);
    EXPECT_TRUE(view.log.empty());
}

TEST_F(CalendarModelTest, SetDateRepaintsBeforeTheHostHearsOfIt)
{
    // The whole value is compared, time included, so moving from noon to six in the morning counts
    // as a change and is announced although the day stays the same.
    model.setDate(encodeDate(2024, 1, 31) + 0.25); // another time of the same day
    EXPECT_EQ(view.log, (Log{"title", "days", "2024-01-31"}));
    EXPECT_DOUBLE_EQ(model.date(), encodeDate(2024, 1, 31) + 0.25);
}

TEST_F(CalendarModelTest, SetDateIgnoresValuesThatAreNoDate)
{
    // Unlike the month setter, which throws for an impossible day, this setter drops unusable
    // numbers silently: no exception, no repaint and no event.
    model.setDate(std::numeric_limits<double>::quiet_NaN());
    model.setDate(0.0);
    model.setDate(1e12);
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(isoDate(model.date()), "2024-01-31");
}

TEST_F(CalendarModelTest, MonthSetterFailsForADayTheMonthLacks)
{
    // 31 February does not exist, so the conversion throws. The date must still hold its old
    // value, noon included, which means nothing may be stored before the conversion succeeds.
    EXPECT_THROW(model.setMonth(2), EConvertError);
    EXPECT_DOUBLE_EQ(model.date(), encodeDate(2024, 1, 31) + 0.5);
    EXPECT_TRUE(view.log.empty());
    // The next change repaints as usual: nothing was left half done.
    model.setDay(30);
    // The field setters tell the host first and repaint afterwards, the reverse of setDate. Hosts
    // may depend on either order, so both are pinned.
    EXPECT_EQ(view.log, (Log{"2024-01-30", "title", "days"}));
}

TEST_F(CalendarModelTest, YearMonthDaySettersIgnoreWhatTheirRulesReject)
{
    struct Case
    {
        const char *what;
        void (CalendarModel::*setter)(int);
        int value;
    };
    // Two reasons for doing nothing are mixed here: a number outside the setter's range and a
    // number equal to the current field. Month 2 is absent because it lies in range and fails
    // later, with an exception.
    const Case cases[] = {
        {"zero year", &CalendarModel::setYear, 0},   {"same year", &CalendarModel::setYear, 2024},
        {"month 13", &CalendarModel::setMonth, 13},  {"month 0", &CalendarModel::setMonth, 0},
        {"same month", &CalendarModel::setMonth, 1}, {"day 32", &CalendarModel::setDay, 32},
        {"same day", &CalendarModel::setDay, 31},    {"negative day", &CalendarModel::setDay, -3},
    };
    for (const Case &c : cases) {
        (model.*c.setter)(c.value);
        // The log is not emptied between the cases. That works because every case must leave it
        // untouched, and the 0.5 below shows that even the time of day survives an ignored value.
        EXPECT_TRUE(view.log.empty()) << c.what;
        EXPECT_DOUBLE_EQ(model.date(), encodeDate(2024, 1, 31) + 0.5) << c.what;
    }
}

TEST_F(CalendarModelTest, SettersDropTheTimeOfDay)
{
    // A successful field change encodes the date afresh from year, month and day. The half day for
    // noon is lost, so the result equals the plain encoded date exactly.
    model.setYear(2023);
    EXPECT_DOUBLE_EQ(model.date(), encodeDate(2023, 1, 31));
    EXPECT_EQ(view.log, (Log{"2023-01-31", "title", "days"}));
}

TEST_F(CalendarModelTest, DayNumberSetter)
{
    struct Case
    {
        int year, value;
        const char *expected; // nullptr: ignored
    };
    // The limit follows the length of the year: 366 is refused in 2023 and means 31 December in
    // 2024. Day 60 is 29 February in the leap year (31 + 29) and 1 March otherwise (31 + 28 + 1).
    // In the case with 31, that day is already selected.
    const Case cases[] = {
        {2024, 0, nullptr},        {2024, 367, nullptr},     {2023, 366, nullptr},
        {2024, 31, nullptr},       {2024, 60, "2024-02-29"}, {2023, 60, "2023-03-01"},
        {2024, 366, "2024-12-31"}, {2024, 1, "2024-01-01"},
    };
    for (const Case &c : cases) {
        startAt(c.year, 1, 31);
        model.setDayNumber(c.value);
        if (!c.expected) {
            EXPECT_TRUE(view.log.empty()) << c.year << " " << c.value;
            continue;
        }
        // Setting the day number asks for one full repaint after the event, where the month and
        // day setters ask for the title and the days.
        EXPECT_EQ(view.log, (Log{c.expected, "all"})) << c.year << " " << c.value;
        EXPECT_EQ(model.dayNumber(), c.value);
    }
}

TEST_F(CalendarModelTest, WeekNumberOfTheSelectedDate)
{
    // Weeks are not carried over into the neighbouring year. ISO 8601 puts 31 December 2018 into
    // week 1 of 2019 and 1 January 2021 into week 53 of 2020, while the model answers 53 and 0.
    startAt(2018, 12, 31);
    EXPECT_EQ(model.weekNumber(), 53);
    startAt(2021, 1, 1);
    EXPECT_EQ(model.weekNumber(), 0);
}

// One navigation step from a start date, and everything it does, in order.
struct StepCase
{
    // Becomes the suffix of the test's name, so it must be unique within the table and may hold
    // letters, digits and underscores but no blanks.
    const char *name;
    int y, m, d;
    CalendarKey key;
    Log expected;
};

class CalendarStepTest : public CalendarModelTest, public ::testing::WithParamInterface<StepCase>
{
};

// A step can change the year, month and day one after the other, and the host hears of each
// intermediate date. Comparing the whole log fixes those dates, their order and the repaints
// between them.
TEST_P(CalendarStepTest, SequenceOfDateChangesAndRepaints)
{
    const StepCase &c = GetParam();
    startAt(c.y, c.m, c.d);
    // The key counts as handled even where there is nowhere to go, as on the last day of the year
    // 9999, where the expected log is empty.
    EXPECT_TRUE(model.keyPress(c.key));
    EXPECT_EQ(view.log, c.expected);
}

// Where the target month is shorter, the day is lowered first so that no impossible date arises:
// Down on 31 January passes through 29 January, then reaches 29 February. Crossing a year changes
// the year before the month, so Down on 15 December 2023 passes through 15 December 2024. Left
// from the 1st arrives on day 1 of the earlier month and then jumps to its last day. Inside a
// month just the old cell and the new cell are repainted, in that order.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalendarStepTest,
    ::testing::Values(
        StepCase{"DownOn31January",
                 2024,
                 1,
                 31,
                 CalendarKey::Down,
                 {"2024-01-29", "title", "days", "2024-02-29", "title", "days"}},
        StepCase{"DownOn15December",
                 2023,
                 12,
                 15,
                 CalendarKey::Down,
                 {"2024-12-15", "2024-01-15", "title", "days"}},
        StepCase{"UpOn15January",
                 2024,
                 1,
                 15,
                 CalendarKey::Up,
                 {"2023-01-15", "2023-12-15", "title", "days"}},
        StepCase{"UpOn31March",
                 2023,
                 3,
                 31,
                 CalendarKey::Up,
                 {"2023-03-28", "title", "days", "2023-02-28", "title", "days"}},
        StepCase{"RightOn31March",
                 2024,
                 3,
                 31,
                 CalendarKey::Right,
                 {"2024-03-01", "2024-04-01", "title", "days"}},
        StepCase{"RightInsideTheMonth",
                 2024,
                 1,
                 10,
                 CalendarKey::Right,
                 {"2024-01-11", "cell 3,1", "cell 4,1"}},
        StepCase{"LeftOn1January",
                 2024,
                 1,
                 1,
                 CalendarKey::Left,
                 {"2023-01-01", "2023-12-01", "title", "days", "2023-12-31", "title", "days"}},
        StepCase{"LeftOn1March",
                 2024,
                 3,
                 1,
                 CalendarKey::Left,
                 {"2024-02-01", "2024-02-29", "title", "days"}},
        StepCase{"PageDownOn29February",
                 2024,
                 2,
                 29,
                 CalendarKey::PageDown,
                 {"2024-02-28", "2025-02-28", "title", "days"}},
        StepCase{"PageUpOn29February",
                 2024,
                 2,
                 29,
                 CalendarKey::PageUp,
                 {"2024-02-28", "2023-02-28", "title", "days"}},
        StepCase{
            "PageUpOrdinary", 2024, 5, 7, CalendarKey::PageUp, {"2023-05-07", "title", "days"}},
        StepCase{"PageDownAtTheLastYear", 9999, 6, 1, CalendarKey::PageDown, {}},
        StepCase{"RightOnTheLastDay", 9999, 12, 31, CalendarKey::Right, {}},
        StepCase{"LeftOnTheFirstDay", 1, 1, 1, CalendarKey::Left, {}}),
    [](const ::testing::TestParamInfo<StepCase> &c) { return std::string(c.param.name); });

TEST_F(CalendarModelTest, ReadOnlyBlocksDaysButNotMonthsAndYears)
{
    // Read-only mode covers user input that selects a day. setDate still works, which the helper
    // on the next line depends on.
    model.setReadOnly(true);
    startAt(2024, 5, 7);
    EXPECT_FALSE(model.keyPress(CalendarKey::Left));
    EXPECT_FALSE(model.keyPress(CalendarKey::Right));
    EXPECT_FALSE(click(8));
    EXPECT_TRUE(view.log.empty());
    EXPECT_TRUE(model.keyPress(CalendarKey::PageUp));
    EXPECT_EQ(isoDate(model.date()), "2023-05-07");
}

TEST_F(CalendarModelTest, ClickingADaySelectsItWithoutRepaintingTheMonth)
{
    startAt(2024, 3, 10);
    const CellCoord before = model.selectedCell();
    EXPECT_TRUE(click(17));
    // The old cell comes before the new one. 1 March 2024 is a Friday in column 5, so the 10th has
    // index 14, row 2, and the 17th index 21, row 3, both in column 0.
    EXPECT_EQ(view.log, (Log{"2024-03-17", "cell 0,2", "cell 0,3"}));
    // Once the move is over the previous cell has caught up with the selected one, so there is no
    // stale cell left for a later repaint.
    EXPECT_EQ(model.previousCell(), model.selectedCell());
    EXPECT_NE(model.selectedCell(), before);

    view.log.clear();
    click(17); // the selected day again
    EXPECT_TRUE(view.log.empty());
}

struct NavClickCase
{
    const char *name;
    int y, m, d;
    // The first flag decides whether the click lands on the clicked day or just changes the month
    // and keeps the day. The second decides whether such cells react at all.
    bool gotoNavClick, useNavigationDays;
    int clickedValue; // a navigation day, as the grid stores it
    Log expected;
};

class CalendarNavClickTest : public CalendarModelTest,
                             public ::testing::WithParamInterface<NavClickCase>
{
};

TEST_P(CalendarNavClickTest, NavigationDayClicks)
{
    const NavClickCase &c = GetParam();
    // Both options are set before the start date, because moving there empties the log of anything
    // the setters may have written.
    model.setGotoNavClick(c.gotoNavClick);
    model.setUseNavigationDays(c.useNavigationDays);
    startAt(c.y, c.m, c.d);
    click(c.clickedValue);
    EXPECT_EQ(view.log, c.expected);
}

// With the first flag set, the day is changed within the shown month and the month follows: -3 in
// March gives 3 March, then 3 April. April has no day 31, so for -31 the day step is skipped and
// the 10th is kept while the month goes back to March. Without the flag the day is kept, or
// lowered first when the new month is shorter, as from 31 January through the 29th to 29 February.
INSTANTIATE_TEST_SUITE_P(
    Clicks, CalendarNavClickTest,
    ::testing::Values(NavClickCase{"NextMonthDayIsSelected",
                                   2024,
                                   3,
                                   10,
                                   true,
                                   true,
                                   -3,
                                   {"2024-03-03", "2024-04-03", "title", "days"}},
                      NavClickCase{"DayTheShownMonthLacksIsRefused",
                                   2024,
                                   4,
                                   10,
                                   true,
                                   true,
                                   -31,
                                   {"2024-03-10", "title", "days"}},
                      NavClickCase{"PreviousMonthDay",
                                   2024,
                                   5,
                                   10,
                                   true,
                                   true,
                                   -30,
                                   {"2024-05-30", "2024-04-30", "title", "days"}},
                      NavClickCase{"WithoutGotoTheDayIsKept",
                                   2024,
                                   1,
                                   20,
                                   false,
                                   true,
                                   -1,
                                   {"2024-02-20", "title", "days"}},
                      NavClickCase{"WithoutGotoTheDayIsClamped",
                                   2024,
                                   1,
                                   31,
                                   false,
                                   true,
                                   -1,
                                   {"2024-01-29", "title", "days", "2024-02-29", "title", "days"}},
                      NavClickCase{"NavigationDaysSwitchedOff", 2024, 3, 10, true, false, -3, {}}),
    [](const ::testing::TestParamInfo<NavClickCase> &c) { return std::string(c.param.name); });

TEST_F(CalendarModelTest, ClicksOutsideTheDaysSelectNothing)
{
    startAt(2024, 3, 10);
    const CalendarGeometry &g = model.geometry();
    // The points are derived from the current geometry, not written as fixed numbers, so changed
    // default margins or row heights move them along.
    const std::pair<int, int> points[] = {
        {20, 10},                                     // title
        {20, g.dayRowTop + 3},                        // weekday names
        {2, g.gridTop + 10},                          // margin left of the grid
        {g.margin + g.gridWidth + 1, g.gridTop + 10}, // right of the grid
        {20, g.barTop + 5},                           // control bar
    };
    for (const auto &[x, y] : points) {
        // A press beside the days is still let through, so the result is true. The empty log at
        // the end proves that it selected nothing.
        EXPECT_TRUE(model.leftButtonPress(x, y));
        EXPECT_EQ(model.dayAtPoint(x, y), 0) << x << "," << y;
    }
    EXPECT_TRUE(view.log.empty());
}

TEST_F(CalendarModelTest, DayAtPointAndDayRect)
{
    startAt(2024, 3, 10);
    auto [x17, y17] = pointOfValue(17);
    EXPECT_EQ(model.dayAtPoint(x17, y17), 17);
    auto [xt, yt] = pointOfValue(-3);
    // A cell of a neighbouring month answers 0, the same as a point outside the grid, so callers
    // cannot get a negative number from here.
    EXPECT_EQ(model.dayAtPoint(xt, yt), 0);

    // The cell shrunk by CellBevel + 1 on every side.
    const CalRect cell = model.geometry().cellRect(0, 3);
    // The default bevel of 1 takes 2 pixels from each side. With the bevel of 3 set below, the
    // inset becomes 4.
    EXPECT_EQ(model.dayRect(17),
              (CalRect{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2}));
    model.setCellBevel(3);
    EXPECT_EQ(model.dayRect(17).left, cell.left + 4);
    EXPECT_EQ(model.dayRect(0), CalRect{});
    EXPECT_EQ(model.dayRect(32), CalRect{});
    startAt(2024, 2, 1);
    // The upper limit is the length of the shown month and not 31: February 2024 ends on the 29th,
    // so day 30 has an empty rectangle.
    EXPECT_EQ(model.dayRect(30), CalRect{});
}

TEST_F(CalendarModelTest, KeysStillWorkWhenTheCellsHaveNoSize)
{
    // Two margins of 5 leave 2 of the 12 pixels for seven columns, so the columns have no width.
    // Moving by key must therefore work from the date and not from points in cells.
    model.setSize(12, 40);
    startAt(2024, 3, 10);
    model.keyPress(CalendarKey::Right);
    EXPECT_EQ(isoDate(model.date()), "2024-03-11");
}

// Each setter repaints exactly what it must, and ignores what it must.
TEST_F(CalendarModelTest, SettersRepaintWhatTheyChange)
{
    struct Case
    {
        const char *what;
        std::function<void(CalendarModel &)> change;
        Log expected;
    };
    // An empty list means the setter must stay silent, because the value is unchanged, out of
    // range or has no visible effect at the moment. The format string, for instance, matters to
    // the picture only under the formatted title style. The rejected values sit just outside the
    // limits: 7 for the week start, 0 and 16 for the letters, 6 for a bevel.
    const std::vector<Case> cases{
        {"TitleStyle", [](CalendarModel &m) { m.setTitleStyle(tsYear); }, {"title"}},
        {"same TitleStyle", [](CalendarModel &m) { m.setTitleStyle(tsMonthYear); }, {}},
        {"WeekStart", [](CalendarModel &m) { m.setWeekStart(1); }, {"all"}},
        {"WeekStart 7", [](CalendarModel &m) { m.setWeekStart(7); }, {}},
        {"WeekStart -1", [](CalendarModel &m) { m.setWeekStart(-1); }, {}},
        {"Gap", [](CalendarModel &m) { m.setGap(0); }, {"all"}},
        {"negative Gap", [](CalendarModel &m) { m.setGap(-1); }, {}},
        {"Margin", [](CalendarModel &m) { m.setMargin(8); }, {"all"}},
        {"same Margin", [](CalendarModel &m) { m.setMargin(5); }, {}},
        {"DayTitleLetters 16", [](CalendarModel &m) { m.setDayTitleLetters(16); }, {}},
        {"DayTitleLetters 0", [](CalendarModel &m) { m.setDayTitleLetters(0); }, {}},
        {"DayTitleLetters", [](CalendarModel &m) { m.setDayTitleLetters(3); }, {"all"}},
        {"BorderBevel 6", [](CalendarModel &m) { m.setBorderBevel(6); }, {}},
        {"CellBevel -1", [](CalendarModel &m) { m.setCellBevel(-1); }, {}},
        {"ShowNavDays", [](CalendarModel &m) { m.setShowNavDays(false); }, {"all"}},
        {"Ctl3D", [](CalendarModel &m) { m.setCtl3D(false); }, {"all"}},
        {"UseNavigationDays", [](CalendarModel &m) { m.setUseNavigationDays(false); }, {}},
        {"Style", [](CalendarModel &m) { m.setStyle(csOwnerDraw); }, {}},
        {"DateFormatString", [](CalendarModel &m) { m.setDateFormatString("yyyy"); }, {}},
        {"DateFormatString formatted",
         [](CalendarModel &m) {
             // Two title repaints are expected, one for switching the style and one for the new
             // format, which is visible by then.
             m.setTitleStyle(tsFormatted);
             m.setDateFormatString("yyyy");
         },
         {"title", "title"}},
        {"ControlBarHints", [](CalendarModel &m) { m.setControlBarHints(false); }, {"hints"}},
        {"ControlBarStyle",
         [](CalendarModel &m) { m.setControlBarStyle(cbsAdvanced); },
         {"bar 1->2", "all"}},
        {"bar height without bar",
         [](CalendarModel &m) {
             // Once the bar is gone, its height and position change nothing on the screen, so the
             // setters after this line add no entry.
             m.setControlBarStyle(cbsNone);
             m.setControlBarHeight(30);
             m.setControlBarPosition(cbTop);
             m.setControlBarHints(true);
         },
         {"bar 1->0", "all"}},
    };
    for (const Case &c : cases) {
        // Each case gets its own model with default values, so no case depends on the one before.
        // No date callback is attached, which keeps the log to repaints.
        CalendarModel m(encodeDate(2024, 1, 31));
        RecordingView v;
        m.setView(&v);
        c.change(m);
        EXPECT_EQ(v.log, c.expected) << c.what;
    }
}

TEST_F(CalendarModelTest, FormattedDateChangesRedrawTheTitleOnApply)
{
    model.setTitleStyle(tsFormatted);
    view.log.clear();
    model.setDay(5);
    // Under the formatted style the title is repainted once before the host hears of the date, in
    // addition to the usual pair afterwards.
    EXPECT_EQ(view.log, (Log{"title", "2024-01-05", "title", "days"}));
}

TEST_F(CalendarModelTest, FormattedTitleIsShownOnlyBelow31Characters)
{
    // A quoted literal of 22 or 23 letters, a blank and eight characters of date.
    model.setDateFormatString("'" + std::string(21, 'x') + "' MM/DD/YY");
    // The quotes mark literal text and are not part of the result: 21 letters, a blank and 8
    // characters of date make 30. One letter more gives 31, and the formatted title becomes empty
    // while the date text stays complete.
    EXPECT_EQ(model.dateText().size(), 30u);
    EXPECT_EQ(model.formattedTitle(), model.dateText());
    model.setDateFormatString("'" + std::string(22, 'x') + "' MM/DD/YY");
    EXPECT_EQ(model.dateText().size(), 31u);
    EXPECT_EQ(model.formattedTitle(), "");
}

TEST_F(CalendarModelTest, WeekdayNamesFollowWeekStartAndLetters)
{
    // The list of names begins with Sunday whatever the week start is. With a start of 1, column 0
    // reads entry 1 and column 6 wraps round to entry 0.
    model.setWeekStart(1);
    model.setDayTitleLetters(3);
    EXPECT_EQ(model.dayTitle(0), "Mon");
    EXPECT_EQ(model.dayTitle(6), "Sun");
    // Letters are characters, not bytes; names shorter than the count stay whole.
    model.setDayTitles({"Domingo", "Lunes", "Martes", "Mi\xC3\xA9rcoles", "Jueves", "Viernes",
                        "S\xC3\xA1"
                        "bado"});
    EXPECT_EQ(model.dayTitle(2), "Mi\xC3\xA9");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // the letter b would be read as part of it.
    EXPECT_EQ(model.dayTitle(5), "S\xC3\xA1"
                                 "b");
    model.setDayTitleLetters(15);
    EXPECT_EQ(model.dayTitle(0), "Lunes");
}

TEST_F(CalendarModelTest, ShortNameListsShowNoNameInsteadOfFailing)
{
    model.setMonthNames({});
    model.setDayTitles({});
    EXPECT_EQ(model.monthTitle(), "");
    EXPECT_EQ(model.dayTitle(3), "");
    // The list has one entry, so asking for index 3 runs past its end and must give an empty line.
    model.setControlBarHintText({"a"});
    EXPECT_EQ(model.hintLine(3), "");
}

TEST_F(CalendarModelTest, MarkedColumnsByTheirDigits)
{
    // Each character names one column, so "06" marks the two outer columns and an empty string
    // marks none.
    model.setMarkedDays("06");
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(model.columnMarked(col), col == 0 || col == 6) << col;
    model.setMarkedDays("");
    EXPECT_FALSE(model.columnMarked(0));
}

} // namespace
} // namespace dayvex
