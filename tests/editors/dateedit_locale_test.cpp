// Date edits under the system's own regional settings. ctest runs this program once per
// locale (en_US and de_DE, both with a two-digit year in their short date pattern); a date an
// editor shows must come back as the same day, from year 1 to year 9999.
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "platform/application.h"
#include "platform/dateedit.h"
#include "platform/format.h"

#include <QCalendarWidget>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace dayvex::test {
namespace {

const DateTime kDays[] = {encodeDate(1, 1, 1),      encodeDate(1950, 1, 15),
                          encodeDate(1999, 12, 31), encodeDate(2050, 6, 30),
                          encodeDate(2075, 2, 28),  encodeDate(9999, 12, 31)};

class SystemLocaleDates : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        fillRegionalFromSystem();
        // The point of these tests is a short pattern with a two-digit year: make sure the
        // locale the test was started under is in force.
        const std::string pattern = regional().shortDateFormat;
        ASSERT_NE(pattern.find("yy"), std::string::npos) << pattern;
        ASSERT_EQ(pattern.find("yyyy"), std::string::npos)
            << "the short pattern " << pattern << " of " << QLocale::system().name().toStdString()
            << " already has four digits";
    }
    void TearDown() override
    {
        setRegional(RegionalSettings::us());
        EditorFixture::TearDown();
    }
};

QString fourDigitYear(DateTime day)
{
    return QString::number(decodeDate(day).year).rightJustified(4, u'0');
}

TEST_F(SystemLocaleDates, DateEditShowsFourDigitsAndGivesBackTheSameDay)
{
    for (const DateTime day : kDays) {
        DateEdit edit;
        edit.setDate(day);
        EXPECT_TRUE(edit.text().contains(fourDigitYear(day))) << edit.text().toStdString();
        EXPECT_EQ(edit.date(), day) << edit.text().toStdString();

        // The same text typed again by hand reads as the same day too.
        const QString shown = edit.text();
        edit.lineEdit()->clear();
        QTest::keyClicks(edit.lineEdit(), shown);
        EXPECT_EQ(edit.date(), day) << shown.toStdString();
    }
}

TEST_F(SystemLocaleDates, DropDownCalendarPicksTheDayItShows)
{
    DateEdit edit;
    edit.setDate(encodeDate(2024, 3, 20));
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2024, 3, 20));
    emit edit.calendar()->clicked(QDate(1950, 1, 15));
    EXPECT_FALSE(edit.isCalendarShown());
    EXPECT_TRUE(edit.text().contains(QStringLiteral("1950"))) << edit.text().toStdString();
    EXPECT_EQ(edit.date(), encodeDate(1950, 1, 15));

    // Dropping down again starts on the day the text holds, not on its century's guess.
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(1950, 1, 15));
}

// Only the title is changed; the date is saved exactly as it was stored.
TEST_F(SystemLocaleDates, EditorsSaveAnUntouchedDateAsTheSameDay)
{
    for (const DateTime day : kDays) {
        QFile::resize(QString::fromStdString(dataPath("ApptList.dat")), 0);
        QFile::resize(QString::fromStdString(dataPath("ToDoList.dat")), 0);
        TApptRecord storedAppt;
        storedAppt.ApptTitle = "Dentist";
        storedAppt.ApptDate = day;
        storedAppt.ApptTime = "09:00 am";
        // A new string moved in: assigning the C string in place trips a false -Wrestrict
        // warning inside std::string in GCC 12's optimised builds.
        storedAppt.ApptStatus = std::string("A");
        items_.apptFile().append(storedAppt);
        items_.apptFile().read(0, items_.CurrentAppt);
        items_.SelectedDate = day;
        TfrmApptItem appt(
            items_, [] {}, false);
        appt.prepareEdit(0, false);
        appt.show();
        appt.edtApptItem->setText("Dentist again");
        appt.btnExitClick();
        EXPECT_EQ(doubleAt(readFile(dataPath("ApptList.dat")), 2), day)
            << fourDigitYear(day).toStdString();

        TToDoRecord storedToDo;
        storedToDo.ToDoTitle = "Call";
        storedToDo.ToDoDate = day;
        storedToDo.ToDoStatus = std::string("2");
        items_.toDoFile().append(storedToDo);
        items_.toDoFile().read(0, items_.CurrentToDo);
        TfrmToDoList toDo(items_, [] {});
        toDo.prepareEdit(0, false);
        toDo.show();
        toDo.edtToDoItem->setText("Call again");
        toDo.btnExitClick();
        EXPECT_EQ(doubleAt(readFile(dataPath("ToDoList.dat")), 4), day)
            << fourDigitYear(day).toStdString();
    }
}

} // namespace
} // namespace dayvex::test
