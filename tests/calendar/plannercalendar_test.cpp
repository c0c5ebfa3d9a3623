/*
 * Tests the calendar widget from the outside: properties set by name, simulated keys and clicks,
 * accessibility queries and single pixels of painted pictures. The clock is pinned before a
 * calendar is built, because the widget takes its first date from it. Expected cells and sample
 * points come from the model's geometry, so a picture is checked against the same layout that hit
 * testing uses. Pictures are made in two ways: by painting directly into an image, which needs no
 * visible window, and by grabbing the widget, which includes the focus frame. Cases that change
 * colours or styles build their own calendar to keep their settings apart.
 */
#include "calendar/plannercalendar.h"

#include "platform/clock.h"
#include "platform/regional.h"
#include "support/statustips.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QMetaEnum>
#include <QPainter>
#include <QPalette>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dayvex {
namespace {

// Leaves out the time of day, which lets tests compare the date alone while the pinned clock
// stands at noon.
std::string isoDate(DateTime value)
{
    const DateParts p = decodeDate(value);
    return QString::asprintf("%04d-%02d-%02d", p.year, p.month, p.day).toStdString();
}

// Pins the clock before the calendar of the fixture is built, since it starts on today.
struct PinnedClock
{
    PinnedClock()
    {
        setRegional(RegionalSettings::us());
        setFixedClock(encodeDate(2024, 1, 31) + 0.5);
    }
    // Takes the fixed clock away again, so the pinned day does not leak into tests that run later
    // in the same process.
    ~PinnedClock() { setClock({}); }
};

// The main window's calendar: 391 x 413 pixels on 31 January 2024.
class PlannerCalendarTest : public ::testing::Test
{
protected:
    // The size is the main window's, which makes the fixed pixel positions in the tests below
    // valid. Another size would move the bar, its buttons and the cells.
    PlannerCalendarTest()
    {
        cal.resize(391, 413);
        cal.show();
    }

    QImage render()
    {
        QImage image(cal.size(), QImage::Format_RGB32);
        // Magenta is not among the colours the tests expect, so a pixel the calendar failed to
        // paint shows up as a mismatch.
        image.fill(Qt::magenta);
        QPainter p(&image);
        cal.paintTo(p);
        return image;
    }

    // Works for days of the shown month. A day it lacks has an empty rectangle, whose centre is no
    // useful place to click.
    QPoint centreOfDay(int day) const { return cal.DayRect(day).center(); }

    // Must stay above the calendar. Members are constructed in the order of declaration, and a
    // calendar built first would start on the real date of the machine.
    PinnedClock clock;
    TPlannerCalendar cal;
};

// A dark desktop palette: the colours left at their light built-in values follow it, so the
// days stay readable; colours the user chose are painted as chosen. The properties, which the
// settings file stores, keep their values either way.
TEST_F(PlannerCalendarTest, DefaultColoursFollowADarkPaletteAndChosenOnesStay)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(10, 10, 10));
    const QColor chosenBack(255, 255, 200), chosenHighlight(200, 0, 0), chosenText(0, 0, 128);
    struct Case
    {
        const char *what;
        bool darkDesktop;
        bool chosen; // the user set the three colours
        QColor back, highlight, text;
    };
    // The four rows cross the two conditions. Just one combination, a dark palette with untouched
    // colours, takes its colours from the palette; the other three show the stored values.
    const Case cases[] = {
        {"light, built in", false, false, Qt::white, Qt::blue, Qt::black},
        {"dark, built in", true, false, dark.color(QPalette::Base), dark.color(QPalette::Highlight),
         dark.color(QPalette::Text)},
        {"light, chosen", false, true, chosenBack, chosenHighlight, chosenText},
        {"dark, chosen", true, true, chosenBack, chosenHighlight, chosenText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new calendar for each row, because a colour set in one row would count as chosen in
        // the next.
        TPlannerCalendar calendar;
        calendar.resize(391, 413);
        if (c.darkDesktop)
            calendar.setPalette(dark);
        if (c.chosen) {
            calendar.setBackColor(chosenBack);
            calendar.setHighlightBackColor(chosenHighlight);
            calendar.setFontDayColor(chosenText);
        }
        EXPECT_EQ(calendar.darkPalette(), c.darkDesktop);
        // The colours actually painted are asked for separately from the stored properties. In the
        // dark, untouched case the shown background is the palette's Base while the property still
        // answers white.
        EXPECT_EQ(calendar.shownBackColor(), c.back);
        EXPECT_EQ(calendar.shownHighlightBackColor(), c.highlight);
        EXPECT_EQ(calendar.shownDayTextColor(), c.text);
        EXPECT_EQ(calendar.BackColor(), c.chosen ? chosenBack : QColor(Qt::white));

        // The picture agrees: an ordinary day's cell is filled with the shown colour.
        QImage image(calendar.size(), QImage::Format_RGB32);
        QPainter p(&image);
        calendar.paintTo(p);
        // The painter is ended before the image is read, so no drawing is still pending on it.
        p.end();
        // The 10th is neither selected nor today, so its cell shows the plain background colour
        // and no highlight.
        const QRect ordinary = calendar.DayRect(10);
        EXPECT_EQ(QColor(image.pixel(ordinary.left() + 3, ordinary.top() + 3)), c.back);
    }
}

// What a screen reader reads of the calendar: a 6 x 7 table whose cells are the days, the
// selected one selected, and the selection follows the keys. (That the move reaches the
// accessibility bus as a focus event is checked through AT-SPI, by e2e.Accessibility.)
TEST_F(PlannerCalendarTest, ScreenReadersReadTheDaysAsATable)
{
    // Names of days and months come from the default locale, so it is fixed here to give the order
    // "Wednesday 31 January 2024" on any machine. The last line of the test sets the C locale, to
    // keep this choice from reaching other tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // One day gets a description and the others an empty string. This checks both forms of a
    // cell's name: with a comma and the text behind the date, and the date alone.
    cal.setDayDescription(
        [](int day) { return day == 25 ? QStringLiteral("2 appointments") : QString(); });
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&cal);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    QAccessibleTableInterface *table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->columnCount(), 7);
    EXPECT_EQ(table->columnDescription(0), QStringLiteral("S"));

    // Asks the table anew at each call, so the same helper shows the selection before and after
    // the key press.
    auto selectedNames = [&] {
        QStringList names;
        for (QAccessibleInterface *cell : table->selectedCells())
            names << cell->text(QAccessible::Name);
        return names;
    };
    EXPECT_EQ(selectedNames(), QStringList{"Wednesday 31 January 2024"});
    // January 2024 starts on a Monday: 25 January is in row 3, column 4.
    EXPECT_EQ(table->cellAt(3, 4)->text(QAccessible::Name),
              "Thursday 25 January 2024, 2 appointments");
    // The first cell belongs to 31 December. Cells of neighbouring months have no name, so a
    // screen reader does not read them as days of January.
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), QString()) << "a day of December";
    // Asking twice must give the same object. An interface made anew for each query would look to
    // a client like a different cell.
    EXPECT_EQ(table->cellAt(3, 4), table->cellAt(3, 4)) << "cells keep their identity";

    // The step leaves January, so the same table positions now stand for other dates: 1 February
    // 2024 is a Thursday and takes column 4 of row 0.
    QTest::keyClick(&cal, Qt::Key_Right);

    EXPECT_EQ(selectedNames(), QStringList{"Thursday 1 February 2024"});
    EXPECT_EQ(table->cellAt(0, 4)->text(QAccessible::Name), "Thursday 1 February 2024");
    QLocale::setDefault(QLocale::c());
}

TEST_F(PlannerCalendarTest, StartsOnTheClocksDateWithTheMainWindowGeometry)
{
    // The start date includes the clock's time of day, not just its day.
    EXPECT_DOUBLE_EQ(cal.Date(), encodeDate(2024, 1, 31) + 0.5);
    EXPECT_EQ(cal.ControlBarHeight(), 45);
    const CalendarGeometry &g = cal.model().geometry();
    EXPECT_EQ(g.gridTop, 51);
    EXPECT_EQ(g.barTop, 363);
    ASSERT_NE(cal.LastYearButton(), nullptr);
    // The bar lies on the bottom margin: 363 + 45 is 408, and 5 more pixels make the height of
    // 413. The first button begins at the left margin of 5.
    EXPECT_EQ(cal.LastYearButton()->geometry(), QRect(5, 363, 63, 45));
    EXPECT_EQ(cal.NextYearButton()->geometry(), QRect(317, 363, 66, 45));
    // The normal bar has four buttons. The two function buttons exist in the advanced style, so
    // their accessors give null here.
    EXPECT_EQ(cal.Function1Button(), nullptr);
    EXPECT_EQ(cal.LastMonthButton()->toolTip(), QStringLiteral("Last Month"));
}

TEST_F(PlannerCalendarTest, PropertiesRoundTripByName)
{
    QFont bold(QStringLiteral("Arial"), 12);
    bold.setBold(true);
    // Many of the values differ on purpose from the defaults, such as a margin of 7 instead of 5
    // or a gap of 0 instead of 2. A setter that did nothing would then be noticed.
    const std::vector<std::pair<const char *, QVariant>> cases{
        {"DayNumber", 45},
        {"DateFormatString", QStringLiteral("dd.mm.yyyy")},
        {"WeekStart", 1},
        {"Margin", 7},
        {"TitleHeight", 30},
        {"DayRowHeight", 17},
        {"Gap", 0},
        {"ShowDayRow", false},
        {"ShowDayRowBorder", true},
        {"DayTitleLetters", 3},
        {"ShowNavDays", false},
        {"UseNavigationDays", false},
        {"GotoNavClick", false},
        {"MarkedDays", QStringLiteral("06")},
        {"ReadOnly", true},
        {"Border", false},
        {"BorderBevel", 3},
        {"CellBevel", 2},
        {"Ctl3D", false},
        {"ControlBarHeight", 30},
        {"AutoSizeControlBar", false},
        {"ControlBarHints", false},
        {"ControlBarHintText", QStringList{"a", "b", "c", "d", "e", "f"}},
        {"MonthNames", QStringList{"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                   "agosto", "septiembre", "octubre", "noviembre", "diciembre"}},
        {"DayTitles",
         QStringList{"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"}},
        {"CalendarColor", QColor(10, 20, 30)},
        {"BackColor", QColor(1, 2, 3)},
        {"HighlightBackColor", QColor(4, 5, 6)},
        {"NavBackColor", QColor(7, 8, 9)},
        {"BackColorMarked", QColor(11, 12, 13)},
        {"ForeColor", QColor(14, 15, 16)},
        {"BorderColor", QColor(17, 18, 19)},
        {"ThreeDLightColor", QColor(20, 21, 22)},
        {"ThreeDShadowColor", QColor(23, 24, 25)},
        {"FontDay", bold},
        {"FontHighLight", bold},
        {"FontMonth", bold},
        {"FontDayColor", QColor(200, 0, 0)},
    };
    // All cases run on the same calendar, so each property must also be accepted on top of the
    // ones set before it.
    for (const auto &[name, value] : cases) {
        // The result has to be checked. Qt stores an undeclared name as a dynamic property and
        // returns false, and reading it back would still give the value, so a misspelt name would
        // pass the comparison alone.
        ASSERT_TRUE(cal.setProperty(name, value)) << name;
        EXPECT_EQ(cal.property(name), value) << name;
    }
}

TEST_F(PlannerCalendarTest, EnumerationsReadAndWriteByValueNameAndOrdinal)
{
    struct Case
    {
        const char *property;
        const char *name;
        int ordinal;
    };
    const Case cases[] = {
        {"ControlBarStyle", "cbsNone", 0},  {"ControlBarStyle", "cbsAdvanced", 2},
        {"ControlBarPosition", "cbTop", 0}, {"TitleStyle", "tsFormatted", 4},
        {"TitleStyle", "tsYear", 3},        {"DayTextHorzPos", "hRight", 2},
        {"DayTextVertPos", "vTop", 0},      {"Style", "csOwnerDraw", 1},
    };
    const QMetaObject *mo = cal.metaObject();
    for (const Case &c : cases) {
        const QMetaProperty prop = mo->property(mo->indexOfProperty(c.property));
        ASSERT_TRUE(prop.isEnumType()) << c.property;
        // Looks the name up by its number in the meta-object. Together with the write below this
        // ties name and number to each other, so reordering the enumerators is caught.
        EXPECT_STREQ(prop.enumerator().valueToKey(c.ordinal), c.name);
        // Qt turns the text into the enumerator through the same meta-object, which is how a
        // property can be written from stored text.
        ASSERT_TRUE(cal.setProperty(c.property, QString::fromLatin1(c.name))) << c.name;
        EXPECT_EQ(cal.property(c.property).toInt(), c.ordinal) << c.name;
    }
    // A plain number is accepted as well as a name.
    cal.setProperty("ControlBarStyle", 1);
    EXPECT_EQ(cal.ControlBarStyle(), cbsNormal);
}

TEST_F(PlannerCalendarTest, RejectedValuesLeaveThePropertyAsItWas)
{
    // Each value lies just outside its range, or below zero for the gap. The setters ignore it
    // silently, so what is checked afterwards is that the default is still there.
    cal.setProperty("WeekStart", 7);
    cal.setProperty("DayTitleLetters", 16);
    cal.setProperty("CellBevel", 6);
    cal.setProperty("Gap", -1);
    EXPECT_EQ(cal.WeekStart(), 0);
    EXPECT_EQ(cal.DayTitleLetters(), 1);
    EXPECT_EQ(cal.CellBevel(), 1);
    EXPECT_EQ(cal.Gap(), 2);
}

TEST_F(PlannerCalendarTest, KeyPressesNavigateAndRaiseEveryIntermediateDate)
{
    std::vector<std::string> dates;
    // The date is read inside the signal, which captures the steps in between. Counting the
    // signals alone would not show through which dates the calendar went.
    QObject::connect(&cal, &TPlannerCalendar::dateChange,
                     [&] { dates.push_back(isoDate(cal.Date())); });
    QTest::keyClick(&cal, Qt::Key_Down);
    // 31 January is first lowered to the 29th, the last day February 2024 has, and then the month
    // changes.
    EXPECT_EQ(dates, (std::vector<std::string>{"2024-01-29", "2024-02-29"}));
    dates.clear();
    // The Control key does not alter what Page Up does: one year back, with 29 February lowered to
    // the 28th before the year changes.
    QTest::keyClick(&cal, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(dates, (std::vector<std::string>{"2024-02-28", "2023-02-28"}));
    // Home has no meaning for the calendar, so the date stays where the previous key left it.
    QTest::keyClick(&cal, Qt::Key_Home);
    EXPECT_EQ(isoDate(cal.Date()), "2023-02-28");
}

TEST_F(PlannerCalendarTest, ClickingADayThroughTheMouseSelectsIt)
{
    QSignalSpy changes(&cal, &TPlannerCalendar::dateChange);
    QSignalSpy downs(&cal, &TPlannerCalendar::mouseDown);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, centreOfDay(17));
    EXPECT_EQ(isoDate(cal.Date()), "2024-01-17");
    // The 17th is in the shown month, so the selection gets there in one change. A click that
    // leads to another month can raise two.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(downs.count(), 1);
}

TEST_F(PlannerCalendarTest, ReadOnlySwallowsLeftClicksButNotTheButtons)
{
    // The read-only rule differs by route: left clicks and the day keys are blocked, while other
    // mouse buttons and the buttons of the bar still work.
    cal.setReadOnly(true);
    QSignalSpy changes(&cal, &TPlannerCalendar::dateChange);
    QSignalSpy downs(&cal, &TPlannerCalendar::mouseDown);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, centreOfDay(17));
    QTest::keyClick(&cal, Qt::Key_Right);
    EXPECT_EQ(changes.count(), 0);
    // The press is swallowed whole, so the host does not even hear that the mouse went down.
    EXPECT_EQ(downs.count(), 0);
    QTest::mouseClick(&cal, Qt::RightButton, {}, centreOfDay(17));
    EXPECT_EQ(downs.count(), 1);
    // Year and month steps remain allowed in read-only mode, from the button as from the keys.
    cal.LastYearButton()->click();
    EXPECT_EQ(isoDate(cal.Date()), "2023-01-31");
}

TEST_F(PlannerCalendarTest, DisabledCalendarIgnoresInput)
{
    cal.setEnabled(false);
    // Had either input got through, the date would show it: the click leads to the 17th and Page
    // Down to 2025.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, centreOfDay(17));
    QTest::keyClick(&cal, Qt::Key_PageDown);
    EXPECT_EQ(isoDate(cal.Date()), "2024-01-31");
}

TEST_F(PlannerCalendarTest, OwnerDrawIsCalledOnceForEachDayOfTheMonth)
{
    struct Call
    {
        int day;
        QRect rect;
        QPoint coord;
        bool state;
        bool canvasIsThePainter;
    };
    std::vector<Call> calls;
    cal.setCalendarStyle(csOwnerDraw);
    cal.setOnDrawCell(
        [&](QPainter &canvas, int day, const QRect &rect, const QPoint &coord, bool state) {
            // Compares the canvas the widget offers during the call with the painter handed to the
            // handler. Both have to be the same object, since a handler may draw through either.
            calls.push_back({day, rect, coord, state, cal.canvas() == &canvas});
            canvas.fillRect(rect, Qt::green);
        });
    const QImage image = render();

    // January has 31 days, and the cells of December and February are not given to the handler.
    // The loop below also relies on the calls coming in the order of the days.
    ASSERT_EQ(calls.size(), 31u);
    for (int i = 0; i < 31; ++i) {
        const Call &c = calls[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.day, i + 1);
        EXPECT_EQ(c.rect, cal.DayRect(c.day));
        // The flag is true for the selected day and false for all the others.
        EXPECT_EQ(c.state, c.day == 31);
        EXPECT_TRUE(c.canvasIsThePainter);
    }
    EXPECT_EQ(calls[0].coord, QPoint(1, 0));  // 1 January 2024, a Monday
    EXPECT_EQ(calls[30].coord, QPoint(3, 4)); // 31 January
    // The canvas is valid just while painting runs. Afterwards it must be null, so that no pointer
    // to a finished painter is kept.
    EXPECT_EQ(cal.canvas(), nullptr);
    // The handler's paint is what shows; navigation days are the control's own.
    EXPECT_EQ(image.pixelColor(centreOfDay(10)), QColor(Qt::green));
    // This cell belongs to December. It is silver although the handler fills its cells with green,
    // so the control itself painted it.
    const CalRect lead = cal.model().geometry().cellRect(0, 0);
    EXPECT_EQ(image.pixelColor(lead.left + 4, lead.top + 4), QColor(192, 192, 192));
}

TEST_F(PlannerCalendarTest, MovingTheSelectionRepaintsOnlyTheTwoCells)
{
    std::vector<std::pair<int, bool>> calls;
    cal.setCalendarStyle(csOwnerDraw);
    cal.setOnDrawCell([&](QPainter &, int day, const QRect &, const QPoint &, bool state) {
        calls.emplace_back(day, state);
    });
    // The first exposure paints all the days. It has to be over and its calls cleared, or they
    // would be counted as part of the move.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cal));
    QCoreApplication::processEvents();
    calls.clear();

    // The 17th and the 31st stand in the same column, in rows 2 and 4, with the 24th between them.
    // Repainting the bounding box of both cells would draw the 24th too, so the widget has to
    // honour the exact region.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, centreOfDay(17));
    QCoreApplication::processEvents(); // the pending update holds the two cells only
    // Sorted because the order in which the two cells are painted is of no interest here, just
    // that each is painted once and with the right state.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{17, true}, {31, false}}));
}

TEST_F(PlannerCalendarTest, ControlBarStyleCreatesAndDestroysButtons)
{
    // Both signals are watched, so that a click on the second button that raised the first one's
    // signal would be noticed.
    QSignalSpy f1(&cal, &TPlannerCalendar::function1Click);
    QSignalSpy f2(&cal, &TPlannerCalendar::function2Click);
    // Changing the style adds the two function buttons at once, already with their hints, places
    // and default pictures.
    cal.setControlBarStyle(cbsAdvanced);
    ASSERT_NE(cal.Function1Button(), nullptr);
    ASSERT_NE(cal.Function2Button(), nullptr);
    EXPECT_EQ(cal.Function2Button()->toolTip(), QStringLiteral("Select"));
    EXPECT_EQ(cal.Function1Button()->geometry(), QRect(276, 363, 54, 45));
    EXPECT_EQ(cal.GlyphFunction1().size(), QSize(17, 15));
    cal.Function2Button()->click();
    EXPECT_EQ(f1.count(), 0);
    EXPECT_EQ(f2.count(), 1);

    QPixmap custom(17, 15);
    custom.fill(Qt::red);
    cal.setGlyphFunction2(custom);
    EXPECT_EQ(cal.GlyphFunction2().toImage().pixelColor(3, 3), QColor(Qt::red));
    // A null pixmap means "use the default", not "show no picture", which is how a host gets back
    // to the built-in glyph.
    cal.setGlyphFunction2(QPixmap()); // back to the default check mark on silver
    EXPECT_EQ(cal.GlyphFunction2().toImage().pixelColor(0, 0), QColor(192, 192, 192));

    cal.setControlBarHints(false);
    EXPECT_TRUE(cal.LastYearButton()->toolTip().isEmpty());

    cal.setControlBarStyle(cbsNormal);
    EXPECT_EQ(cal.Function1Button(), nullptr);
    // The glyph lives in the button. Once the button is gone there is nothing to read, and a
    // picture set now is dropped, not kept for later.
    EXPECT_TRUE(cal.GlyphFunction1().isNull());
    cal.setGlyphFunction1(custom); // ignored without the button
    EXPECT_TRUE(cal.GlyphFunction1().isNull());

    cal.setControlBarStyle(cbsNone);
    EXPECT_EQ(cal.LastYearButton(), nullptr);
    // No event loop runs before this check, so the buttons must be deleted directly. With a
    // deferred deletion they would still be found as children.
    EXPECT_EQ(cal.findChildren<QToolButton *>().size(), 0);
    // Without the bar the rows take over its space: from 51 down to the lower margin are 357
    // pixels, which gives six rows of 59.
    EXPECT_EQ(cal.model().geometry().cellHeight, 59);
}

TEST_F(PlannerCalendarTest, NavigationButtonsStep)
{
    cal.NextMonthButton()->click();
    // February is too short for the 31st, so the day becomes the 29th.
    EXPECT_EQ(isoDate(cal.Date()), "2024-02-29");
    cal.NextYearButton()->click();
    EXPECT_EQ(isoDate(cal.Date()), "2025-02-28");
    // The day that was lowered on the way is not remembered. Going back to January gives the 28th,
    // not the 31st where the sequence began.
    cal.LastMonthButton()->click();
    EXPECT_EQ(isoDate(cal.Date()), "2025-01-28");
}

TEST_F(PlannerCalendarTest, DefaultGlyphsAre17By15OnSilver)
{
    // The advanced style is needed because the last two glyphs are null without their buttons.
    cal.setControlBarStyle(cbsAdvanced);
    for (const QPixmap &glyph : {cal.GlyphLastYear(), cal.GlyphLastMonth(), cal.GlyphNextMonth(),
                                 cal.GlyphNextYear(), cal.GlyphFunction1(), cal.GlyphFunction2()}) {
        ASSERT_EQ(glyph.size(), QSize(17, 15));
        EXPECT_EQ(glyph.toImage().pixelColor(0, 0), QColor(192, 192, 192));
    }
}

// Pixels of a painted cell: its outline, the bevel inside it, and its fill.
TEST_F(PlannerCalendarTest, CellsArePaintedByKindWithBevelsOrFlat)
{
    // The layout of the fixture's calendar serves for the fresh ones as well. They have the same
    // size, and none of the changes below alters a margin, a row height or the bar.
    const CalendarGeometry &g = cal.model().geometry();
    struct Case
    {
        const char *what;
        std::function<void(TPlannerCalendar &)> setUp;
        CellCoord cell;
        QColor outline, inner, fill;
    };
    const QColor face = cal.CalendarColor();
    const QColor gray(128, 128, 128);
    // Cell (3, 4) is the selected 31 January, (2, 2) the ordinary 16th and (0, 0) a day of
    // December. In read-only mode the selected day has the fill of an ordinary one. With
    // navigation days hidden, the December cell keeps its bevel and turns white.
    const std::vector<Case> cases{
        {"selected day", {}, {3, 4}, face, gray, QColor(0, 0, 255)},
        {"ordinary day", {}, {2, 2}, face, gray, QColor(255, 255, 255)},
        {"navigation day", {}, {0, 0}, face, gray, QColor(192, 192, 192)},
        {"flat cell",
         [](TPlannerCalendar &c) { c.setCtl3D(false); },
         {2, 2},
         Qt::black,
         QColor(255, 255, 255),
         QColor(255, 255, 255)},
        {"read-only selection",
         [](TPlannerCalendar &c) { c.setReadOnly(true); },
         {3, 4},
         face,
         gray,
         QColor(255, 255, 255)},
        {"no navigation days",
         [](TPlannerCalendar &c) { c.setShowNavDays(false); },
         {0, 0},
         face,
         gray,
         QColor(255, 255, 255)},
        {"marked column",
         [](TPlannerCalendar &c) { c.setMarkedDays(QStringLiteral("2")); },
         {2, 2},
         face,
         gray,
         QColor(255, 255, 0)},
        {"marking is off while owner drawing",
         [](TPlannerCalendar &c) {
             // The handler set below paints nothing, so the background prepared by the control
             // stays visible. It must be white although column 2 is marked.
             c.setMarkedDays(QStringLiteral("2"));
             c.setCalendarStyle(csOwnerDraw);
             c.setOnDrawCell([](QPainter &, int, const QRect &, const QPoint &, bool) {});
         },
         {2, 2},
         face,
         gray,
         QColor(255, 255, 255)},
    };
    for (const Case &c : cases) {
        TPlannerCalendar fresh;
        fresh.resize(391, 413);
        // Cases without a change have an empty function, and calling that would throw.
        if (c.setUp)
            c.setUp(fresh);
        QImage image(fresh.size(), QImage::Format_RGB32);
        QPainter p(&image);
        fresh.paintTo(p);
        p.end();
        // The samples go diagonally inwards from the upper left corner: pixel 0 is the outline,
        // pixel 1 the bevel and pixel 4 lies well inside the fill.
        const CalRect r = g.cellRect(c.cell.col, c.cell.row);
        EXPECT_EQ(image.pixelColor(r.left, r.top), c.outline) << c.what;
        EXPECT_EQ(image.pixelColor(r.left + 1, r.top + 1), c.inner) << c.what;
        EXPECT_EQ(image.pixelColor(r.left + 4, r.top + 4), c.fill) << c.what;
    }
}

TEST_F(PlannerCalendarTest, TodayKeepsAFrameInTheSelectionColourWhileAnotherDayIsSelected)
{
    // The clock stands on 31 January 2024, in column 3 of row 4; the 10th is in column 3 of
    // row 1.
    const CalendarGeometry &g = cal.model().geometry();
    const CellCoord today{3, 4}, tenth{3, 1};
    const QColor blue(0, 0, 255), white(255, 255, 255), gray(128, 128, 128);
    // Green for the selected cell and yellow for the rest tell the two states apart, and neither
    // is the blue expected of the frame.
    const auto ownerDraws = [](TPlannerCalendar &c) {
        c.setCalendarStyle(csOwnerDraw);
        c.setOnDrawCell([](QPainter &p, int, const QRect &r, const QPoint &, bool selected) {
            p.fillRect(r, selected ? Qt::darkGreen : Qt::yellow);
        });
    };
    struct Case
    {
        const char *what;
        std::function<void(TPlannerCalendar &)> setUp;
        bool framed;
        QColor fill;
    };
    // The frame appears when today is visible and not selected. In February the same cell holds
    // the 28th, so it must look ordinary. Flat cells, read-only mode and owner drawing do not
    // remove the frame.
    const std::vector<Case> cases{
        {"another day selected", [](TPlannerCalendar &c) { c.setDay(10); }, true, white},
        {"today selected", {}, false, blue},
        {"another month shown", [](TPlannerCalendar &c) { c.SetDate(encodeDate(2024, 2, 10)); },
         false, white},
        {"flat cells",
         [](TPlannerCalendar &c) {
             c.setCtl3D(false);
             c.setDay(10);
         },
         true, white},
        {"read only, another day selected",
         [](TPlannerCalendar &c) {
             c.setReadOnly(true);
             c.setDay(10);
         },
         true, white},
        {"owner drawing, selection moved",
         [&](TPlannerCalendar &c) {
             ownerDraws(c);
             // Paints once while today is still selected. When the selection then moves away,
             // today's cell must gain the frame and lose the colour of the selected state.
             c.grab();
             c.setDay(10);
         },
         true, QColor(Qt::yellow)},
    };
    for (const Case &c : cases) {
        TPlannerCalendar fresh;
        fresh.resize(391, 413);
        fresh.show();
        if (c.setUp)
            c.setUp(fresh);
        const QImage image = fresh.grab().toImage();
        const CalRect r = g.cellRect(today.col, today.row);
        if (c.framed) {
            // The frame is two pixels thick, so the outermost pixel and its inner neighbour are
            // both sampled. The right and bottom edges are exclusive, which is why the last pixel
            // is at minus 1.
            for (const QPoint at : {QPoint(r.left, r.top), QPoint(r.left + 1, r.top + 1),
                                    QPoint(r.right - 1, r.bottom - 1), QPoint(r.right - 2, r.top)})
                EXPECT_EQ(image.pixelColor(at), blue)
                    << c.what << " at " << at.x() << "," << at.y();
        } else if (fresh.Ctl3D()) {
            // Without a frame the cell has its normal look: the calendar's own colour outside and
            // the gray bevel inside it.
            EXPECT_EQ(image.pixelColor(r.left, r.top), fresh.CalendarColor()) << c.what;
            EXPECT_EQ(image.pixelColor(r.left + 1, r.top + 1), gray) << c.what;
        }
        EXPECT_EQ(image.pixelColor(r.left + 4, r.top + 4), c.fill) << c.what;
        // The selected cell keeps the look its kind gives it.
        if (fresh.Day() == 10 && fresh.Ctl3D()) {
            // The frame belongs to today alone. Cell (3, 1) keeps an ordinary outline and bevel,
            // which also shows that the frame is not drawn round a second cell.
            const CalRect s = g.cellRect(tenth.col, tenth.row);
            EXPECT_EQ(image.pixelColor(s.left, s.top), fresh.CalendarColor()) << c.what;
            EXPECT_EQ(image.pixelColor(s.left + 1, s.top + 1), gray) << c.what;
        }
    }
}

TEST_F(PlannerCalendarTest, BorderIsBlackAndTheRaisedBevelInsideIt)
{
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    // The last pixel of a picture of 391 x 413. The border has to reach it, so a frame drawn one
    // pixel short would fail here.
    EXPECT_EQ(image.pixelColor(390, 412), QColor(Qt::black));
    // A raised look needs light on the left and shadow on the right. The bevel is one pixel wide,
    // so the calendar's colour begins at pixel 2.
    EXPECT_EQ(image.pixelColor(1, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(389, 5), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(2, 2), cal.CalendarColor());
}

} // namespace
} // namespace dayvex

namespace dayvex {
namespace {

// Counts the pixels that differ between two pictures of the same size, and the box they lie in.
QRect differingBox(const QImage &a, const QImage &b, int *count)
{
    QRect box;
    *count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++*count;
                // Uniting with a one-pixel rectangle makes the box grow just as far as needed, and
                // the first difference replaces the empty box.
                box |= QRect(x, y, 1, 1);
            }
    return box;
}

TEST_F(PlannerCalendarTest, FocusFrameOnTheSelectedCellOnlyWhileFocused)
{
    // The frame has to appear in both drawing modes. In the second one it must survive a handler
    // that fills the whole day rectangle.
    for (const bool owner : {false, true}) {
        if (owner) {
            cal.setCalendarStyle(csOwnerDraw);
            cal.setOnDrawCell([](QPainter &p, int, const QRect &r, const QPoint &, bool selected) {
                p.fillRect(r, selected ? Qt::darkGreen : Qt::yellow);
            });
        }
        // A widget has the focus only while its window is active, so the window is activated
        // before the focus is given.
        QApplication::setActiveWindow(&cal);
        cal.clearFocus();
        ASSERT_FALSE(cal.hasFocus());
        const QImage unfocused = cal.grab().toImage();
        cal.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(cal.hasFocus());
        const QImage focused = cal.grab().toImage();
        int count = 0;
        const QRect box = differingBox(unfocused, focused, &count);
        EXPECT_GT(count, 20) << "no focus frame, owner drawing " << owner;
        // The count above comes first for a reason: a QRect does not contain an empty rectangle,
        // so identical pictures would otherwise be reported here as a frame in the wrong place.
        EXPECT_TRUE(cal.DayRect(31).contains(box)) << "frame outside the selected cell";

        // The frame moves with the selection, and a printed picture never has it.
        QTest::keyClick(&cal, Qt::Key_Left);
        const QImage moved = cal.grab().toImage();
        cal.clearFocus();
        const QImage movedUnfocused = cal.grab().toImage();
        // After the step to the left, the two pictures may differ inside the 30th and nowhere
        // else. A frame left behind on the 31st would enlarge the box and fail.
        EXPECT_TRUE(cal.DayRect(30).contains(differingBox(movedUnfocused, moved, &count)));
        cal.setFocus(Qt::TabFocusReason);
        EXPECT_EQ(render(), [&] {
            cal.clearFocus();
            return render();
        }());
        // Returns to the 31st, so that the second pass begins on the day its first check names.
        QTest::keyClick(&cal, Qt::Key_Right);
    }
}

using test::StatusTipCatcher;

TEST(PlannerCalendarHints, ControlBarHintsReachTheHostsStatusLine)
{
    PinnedClock clock;
    StatusTipCatcher host;
    // The host is the parent and deletes the calendar, so there is no delete here. The host is
    // itself destroyed before the pinned clock.
    auto *cal = new TPlannerCalendar(&host);
    cal->resize(391, 413);
    cal->setControlBarStyle(cbsAdvanced);
    // One hint for each button, in the order of the list of buttons below. The comparison of the
    // received tips relies on that order.
    cal->setControlBarHintText({"Last year", "Last month", "Next month", "Next year",
                                "Display daily journal...", "Return to today's date"});
    host.show();
    const QList<QToolButton *> buttons = {cal->LastYearButton(),  cal->LastMonthButton(),
                                          cal->NextMonthButton(), cal->NextYearButton(),
                                          cal->Function1Button(), cal->Function2Button()};
    for (QToolButton *b : buttons) {
        ASSERT_NE(b, nullptr);
        // A synthetic event stands in for the pointer, which makes the test independent of where
        // the mouse really is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(b, &enter);
    }
    // Checks number, order and text in one go: six buttons entered, six tips received.
    EXPECT_EQ(host.tips, cal->ControlBarHintText());

    // Switching the hints off must silence the status line too, and not even an empty tip may
    // arrive.
    cal->setControlBarHints(false);
    host.tips.clear();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(cal->LastYearButton(), &enter);
    EXPECT_TRUE(host.tips.isEmpty());
}

} // namespace
} // namespace dayvex

namespace dayvex {
namespace {

// Every column is whole at every size: the seventh column and the sixth row are closed by a dark
// edge as the others are closed by their neighbours, and the grid stays inside the control.
TEST(PlannerCalendarLayout, LastColumnAndRowAreClosedAtEverySize)
{
    PinnedClock clock;
    // The widths leave different remainders over seven columns. After two margins of 5, a width of
    // 391 leaves 381, which is 3 more than a multiple of seven, while 640 leaves 630 and divides
    // evenly. A closing edge that was right for one remainder alone would fail at another size.
    const QSize sizes[] = {{391, 413}, {399, 440}, {300, 320}, {455, 470}, {640, 600}, {238, 300}};
    for (const QSize size : sizes) {
        TPlannerCalendar cal;
        cal.resize(size);
        cal.show();
        QImage image(size, QImage::Format_RGB32);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&image);
            cal.paintTo(p);
        }
        const CalendarGeometry &g = cal.model().geometry();
        // The first pixel column after the grid, where the closing edge is expected. The next line
        // gives the matching pixel row below it.
        const int right = g.margin + g.gridWidth;
        const int bottom = g.gridTop + g.gridHeight;
        // Stops the test if the grid reaches into the margin, since the samples that follow would
        // then lie outside the area meant for it.
        ASSERT_LE(right, size.width() - g.margin) << size.width();
        ASSERT_LE(bottom, size.height() - g.margin) << size.height();
        const QColor shadow = cal.ThreeDShadowColor();
        for (int row = 0; row < 6; ++row) {
            // Half a cell down, well away from the corners, where the edges of neighbouring cells
            // meet and could hide a gap.
            const int y = g.gridTop + row * g.cellHeight + g.cellHeight / 2;
            EXPECT_EQ(image.pixelColor(right, y), shadow) << size.width() << " row " << row;
            // The column's own content reaches its right edge and no further.
            EXPECT_NE(image.pixelColor(right - 3, y), shadow) << size.width() << " row " << row;
        }
        for (int col = 0; col < 7; ++col) {
            // The same for the bottom edge, sampled in the middle of each column.
            const int x = g.margin + col * g.cellWidth + g.cellWidth / 2;
            EXPECT_EQ(image.pixelColor(x, bottom), shadow) << size.width() << " column " << col;
        }
    }
}

} // namespace
} // namespace dayvex
