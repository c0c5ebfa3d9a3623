#include "platform/dateedit.h"

#include "platform/clock.h"
#include "platform/datetime.h"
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
    void TearDown() override { setClock({}); }
};

TEST_F(DateEditTest, TextIsWhatWasTyped)
{
    DateEdit edit;
    edit.show();
    QTest::keyClicks(edit.lineEdit(), "not a date");
    EXPECT_EQ(edit.text(), "not a date");
    edit.setDate(encodeDate(2024, 12, 1) + 0.75);
    EXPECT_EQ(edit.text(), "12/1/2024");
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
    edit.setText("2/30/2024");
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2024, 3, 5));
    EXPECT_EQ(edit.text(), "2/30/2024");
}

TEST_F(DateEditTest, WeekendDaysAreMarked)
{
    DateEdit edit;
    const QColor weekend = edit.calendar()->weekdayTextFormat(Qt::Saturday).foreground().color();
    EXPECT_EQ(edit.calendar()->weekdayTextFormat(Qt::Sunday).foreground().color(), weekend);
    EXPECT_NE(edit.calendar()->weekdayTextFormat(Qt::Wednesday).foreground().color(), weekend);
}

} // namespace
} // namespace dayvex
