// The main window's lists with what the sidecar holds: full titles in the lines, the end in a
// line's hint, an all-day event listed and marked on every day it spans, and an open to-do
// item past its due date in the error colour.
#include "mainwindowfixture.h"

#include "items/itemcommands.h"
#include "mainwindow/daylistbox.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <QApplication>

namespace dayvex::test {
namespace {

class MainWindowExtras : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist") +
                   apptBytes(1, day(11), "", "?????????"));
        writeToDos(toDoBytes(0, day(1), "2", "Renew passport") +
                   toDoBytes(1, day(1), "X", "Pay rent") +
                   toDoBytes(2, day(1), "3", "Book flights"));

        Sidecar sidecar(DataFolder(folder()), Sidecar::Access::ReadWrite);
        ItemCommands items(folder());
        ItemExtras dentist;
        dentist.end = at(5, 11, 30);
        writeAppt(sidecar, items, 0, dentist);
        ItemExtras conference;
        conference.title = "Συνέδριο";
        conference.endDate = day(13);
        writeAppt(sidecar, items, 1, conference);

        ItemExtras due;
        due.due = day(4); // the day before the window's today
        writeToDo(sidecar, items, 0, due);
        writeToDo(sidecar, items, 1, due); // done: never overdue
        due.due = day(5);                  // due today: not yet overdue
        writeToDo(sidecar, items, 2, due);
    }

    static void writeAppt(Sidecar &sidecar, ItemCommands &items, int recNo, const ItemExtras &x)
    {
        TApptRecord record;
        items.apptFile().read(recNo, record);
        sidecar.write(items.apptFile(), recNo, record, x);
    }
    static void writeToDo(Sidecar &sidecar, ItemCommands &items, int recNo, const ItemExtras &x)
    {
        TToDoRecord record;
        items.toDoFile().read(recNo, record);
        sidecar.write(items.toDoFile(), recNo, record, x);
    }

    static QStringList shown(const DayListBox &list)
    {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i)
            rows << list.shownText(i);
        return rows;
    }
};

TEST_F(MainWindowExtras, AllDayEventIsListedAndMarkedOnEveryDayItSpans)
{
    TfrmMain &w = open();
    const DayMarkTable &marks = w.dayLists().ApptDayMarks;
    for (int d = 10; d <= 14; ++d)
        EXPECT_EQ(marks[static_cast<std::size_t>(d)].kind, d >= 11 && d <= 13 ? 0 : -1)
            << "March " << d;

    for (int d : {11, 12, 13}) {
        w.calMain->SetDate(day(d));
        EXPECT_EQ(shown(*w.lstAppts), QStringList{QStringLiteral(" A  Συνέδριο")}) << "March " << d;
        EXPECT_EQ(w.lstAppts->hint(0), QStringLiteral("Συνέδριο\n3/11/2024 - 3/13/2024"));
    }
    w.calMain->SetDate(day(14));
    EXPECT_EQ(w.lstAppts->count(), 0);
}

TEST_F(MainWindowExtras, LineHintShowsTheEnd)
{
    TfrmMain &w = open();
    ASSERT_EQ(w.lstAppts->count(), 1);
    EXPECT_EQ(w.lstAppts->shownText(0), " A 10:00 am Dentist");
    EXPECT_EQ(w.lstAppts->hint(0), "Dentist\n10:00 am - 11:30 am");
    EXPECT_FALSE(w.lstAppts->shownAsError(0));
}

// Only the open item whose due date has passed is shown in the error colour: not the one done,
// not the one due today.
TEST_F(MainWindowExtras, OverdueToDoItemIsShownInTheErrorColour)
{
    TfrmMain &w = open();
    w.calMain->SetDate(day(1));
    ASSERT_EQ(shown(*w.lstToDo),
              (QStringList{" 2 Renew passport", " 3 Book flights", " X Pay rent"}));
    EXPECT_TRUE(w.lstToDo->shownAsError(0));
    EXPECT_FALSE(w.lstToDo->shownAsError(1));
    EXPECT_FALSE(w.lstToDo->shownAsError(2));
    const QModelIndex overdue = w.lstToDo->model()->index(0, 0);
    EXPECT_EQ(overdue.data(Qt::ForegroundRole).value<QColor>(),
              DayListModel::errorColor(QApplication::palette()));
    EXPECT_TRUE(w.lstToDo->hint(0).contains(QStringLiteral("3/4/2024")))
        << w.lstToDo->hint(0).toStdString();

    // Done, it is no longer overdue.
    w.lstToDo->selectRow(0);
    w.btnToDoDone->trigger();
    ASSERT_EQ(w.lstToDo->count(), 3);
    for (int row = 0; row < w.lstToDo->count(); ++row)
        EXPECT_FALSE(w.lstToDo->shownAsError(row)) << w.lstToDo->shownText(row).toStdString();
}

} // namespace
} // namespace dayvex::test
