/*
 * Drives a DateEdit through its text, its drop-down calendar and the error it throws for
 * unreadable input. The fixture sets US formats and a stopped clock before each test, so the
 * expected strings and the meaning of today are constants. The text is the shared state: date()
 * parses it, the calendar opens on it, and a picked day is written back to it.
 */
#include "platform/dateedit.h"

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "platform/regional.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

class DateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        setFixedClock(encodeDate(2024, 3, 5) + encodeTime(9, 0, 0, 0));
    }
    // Only the clock is undone; settings a test leaves behind, such as the German ones, last until
    // the next SetUp.
    void TearDown() override { setClock({}); }
};

TEST_F(DateEditTest, TextIsWhatWasTyped)
{
    DateEdit edit;
    edit.show();
    QTest::keyClicks(edit.lineEdit(), "not a date");
    EXPECT_EQ(edit.text(), "not a date");
    // The fraction 0.75 is a time of day, 18:00, and must not show in the text.
    edit.setDate(encodeDate(2024, 12, 1) + 0.75);
    EXPECT_EQ(edit.text(), "12/1/2024");
}

TEST_F(DateEditTest, AnUnreadableDateSaysHowToTypeOne)
{
    RegionalSettings german = RegionalSettings::us();
    german.shortDateFormat = "dd.MM.yy";
    german.dateSeparator = '.';
    struct Case
    {
        RegionalSettings settings;
        const char *typed;
        const char *message;
    };
    // The German input fits its pattern but names a day February lacks.
    const Case cases[] = {
        {RegionalSettings::us(), "13/45/2024",
         "'13/45/2024' is not a valid date. Type the date as 12/25/2024"},
        {RegionalSettings::us(), "", "'' is not a valid date. Type the date as 12/25/2024"},
        // The example is written as the edit writes its dates: four digits of the year.
        {german, "31.02.24", "'31.02.24' is not a valid date. Type the date as 25.12.2024"},
    };
    for (const Case &c : cases) {
        setRegional(c.settings);
        DateEdit edit;
        edit.setText(QString::fromLatin1(c.typed));
        try {
            (void)edit.date();
            // Reached only if date() did not throw; the failure is non-fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.typed << " was read as a date";
        } catch (const EConvertError &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(DateEditTest, CalendarOpensOnTheTypedDateAndPickingSetsTheText)
{
    DateEdit edit;
    edit.show();
    edit.setText("7/4/2023");
    QTest::mouseClick(edit.calendarButton(), Qt::LeftButton);
    EXPECT_TRUE(edit.isCalendarShown());
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2023, 7, 4));
    EXPECT_EQ(edit.calendar()->firstDayOfWeek(), Qt::Sunday);

    emit edit.calendar()->clicked(QDate(2023, 7, 19));
    EXPECT_FALSE(edit.isCalendarShown());
    EXPECT_EQ(edit.text(), "7/19/2023");
}

TEST_F(DateEditTest, CalendarOpensOnTodayWhenTheTextIsNoDate)
{
    DateEdit edit;
    edit.show();
    // With no 30 February, the calendar falls back to the fixed clock's 5 March, and opening it
    // leaves the typed text alone.
    edit.setText("2/30/2024");
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2024, 3, 5));
    EXPECT_EQ(edit.text(), "2/30/2024");
}

TEST_F(DateEditTest, WeekendDaysAreMarked)
{
    DateEdit edit;
    // Saturday's colour serves as the reference, so no particular colour is fixed here.
    const QColor weekend = edit.calendar()->weekdayTextFormat(Qt::Saturday).foreground().color();
    EXPECT_EQ(edit.calendar()->weekdayTextFormat(Qt::Sunday).foreground().color(), weekend);
    EXPECT_NE(edit.calendar()->weekdayTextFormat(Qt::Wednesday).foreground().color(), weekend);
}

} // namespace
} // namespace dayvex
