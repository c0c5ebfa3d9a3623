// The main window's Backup, Restore and Display All commands.

#include "browse/frmdisplayall.h"
#include "calendar/plannercalendar.h"
#include "mainwindow/daylistbox.h"
#include "mainwindowfixture.h"
#include "platform/errors.h"
#include "platform/speedbar.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolButton>

namespace dayvex::test {
namespace {

// The seed gives both files one deleted record. Of the three appointments Dentist is open,
// Cancelled is deleted ("D") and Lunch is done ("X"); of the two to-do items Old chore is deleted
// and Call bank is open. The counts in the reports below follow from this mix, so a changed record
// changes them too.
class MainWindowBackupTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Written before a test calls open(), so the window starts on these records.
        writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist") +
                   apptBytes(1, day(5), "11:00 am", "Cancelled", "D") +
                   apptBytes(2, day(5), "12:00 pm", "Lunch", "X"));
        writeToDos(toDoBytes(0, day(5), "D", "Old chore") + toDoBytes(1, day(5), "2", "Call bank"));
    }
};

TEST_F(MainWindowBackupTest, CommandsAreEnabledInTheMenusAndOnTheToolBar)
{
    TfrmMain &w = open();
    for (QAction *a : {w.mniBackup, w.mniRestore, w.mniDisplayAll})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The comparison is between pointers: a button and its menu line share one QAction, so
    // enabling or triggering either is the same as doing it to the other.
    EXPECT_EQ(w.barMain->buttonAction(QStringLiteral("Backup Dayvex")), w.mniBackup);
    EXPECT_EQ(w.barMain->buttonAction(QStringLiteral("Restore Dayvex")), w.mniRestore);
    EXPECT_EQ(w.barMain->buttonAction(QStringLiteral("Display All")), w.mniDisplayAll);
    // The calendar's pop-up menu is the Options menu.
    EXPECT_TRUE(w.pumCalendar->actions().contains(w.mniDisplayAll));
}

TEST_F(MainWindowBackupTest, BackupWritesTheCopiesAndShowsTheReport)
{
    TfrmMain &w = open();
    const std::string apptsBefore = appts(), toDosBefore = toDos();
    w.barMain->button(QStringLiteral("Backup Dayvex"))->click();

    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].kind, MsgKind::Information);
    EXPECT_EQ(dialogs_.messages[0].buttons, mbOK);
    // The counts add up for each file: 3 appointments = 1 purged + 2 backed up, and 2 to-do items
    // = 1 purged + 1 backed up. The done Lunch is backed up; only deleted records are purged.
    EXPECT_EQ(dialogs_.messages[0].text,
              QStringLiteral("Dayvex\r-----------------------------------------------------------\r"
                             "Appointments Processed:\t3\rAppointments Purged:\t\t1\r"
                             "Appointments Backed Up:\t2\r\rTo Do Items Processed:\t\t2\r"
                             "To Do Items Purged:\t\t1\rTo Do Items Backed Up:\t\t1"));
    EXPECT_EQ(appts(), apptsBefore);
    EXPECT_EQ(toDos(), toDosBefore);
    // Call bank is record 1 in the data file but record 0 in the copy. Dropping the deleted record
    // renumbers those behind it, so a record's number still equals its position.
    EXPECT_EQ(readFile("ToDoList.bak"), toDoBytes(0, day(5), "2", "Call bank"));
    EXPECT_EQ(readFile("ApptList.bak").size(), 2 * kApptSize);
}

TEST_F(MainWindowBackupTest, RestoreWithoutCopiesWarnsAndChangesNothing)
{
    TfrmMain &w = open();
    // A copy of zero bytes counts as no copy: the file exists, yet the restore only warns.
    writeFile("ApptList.bak", "");
    const std::string apptsBefore = appts(), toDosBefore = toDos();
    w.mniRestore->trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(dialogs_.messages[0].text,
              QStringLiteral("Dayvex\r--------------\rThere are no backup files to restore!"));
    EXPECT_EQ(appts(), apptsBefore);
    EXPECT_EQ(toDos(), toDosBefore);
}

TEST_F(MainWindowBackupTest, RestoreReplacesTheDataFilesAndRebuildsTheLists)
{
    TfrmMain &w = open();
    ASSERT_EQ(shownLines(w.lstAppts).size(), 2);
    w.mniBackup->trigger();
    // A change after the backup is undone by the restore.
    writeAppts(appts() + apptBytes(3, day(5), "01:00 pm", "After backup"));
    // The record was written to the file behind the window's back. Calling the date-change handler
    // makes the list read it; without that the restore would have nothing visible to undo.
    w.calMainDateChange();
    ASSERT_EQ(w.lstAppts->count(), 3);

    w.barMain->button(QStringLiteral("Restore Dayvex"))->click();
    // The first message is the report of the backup above, so the restore's own report is the
    // second.
    ASSERT_EQ(dialogs_.messages.size(), 2u);
    EXPECT_EQ(dialogs_.messages[1].kind, MsgKind::Information);
    EXPECT_EQ(dialogs_.messages[1].text,
              QStringLiteral("Dayvex\r-----------------------------------------------------------\r"
                             "Appointments Restored:\t\t2\r\rTo Do Items Restored:\t\t1"));
    // The copies hold no deleted records, so Cancelled and Old chore are gone from the data files
    // as well after the restore.
    EXPECT_EQ(appts(), readFile("ApptList.bak"));
    EXPECT_EQ(toDos(), readFile("ToDoList.bak"));
    EXPECT_EQ(shownLines(w.lstAppts), (QStringList{" A 10:00 am Dentist", " X 12:00 pm Lunch"}));
}

TEST_F(MainWindowBackupTest, AFailedBackupShowsNoReportAndKeepsTheOldCopies)
{
    TfrmMain &w = open();
    writeFile("ToDoList.bak", "old");
    // A folder with a subfolder takes the place of the appointment copy, so no file can be opened
    // for writing there or renamed onto it.
    ASSERT_TRUE(QDir(QString::fromStdString(folder())).mkpath(QStringLiteral("ApptList.bak/x")));
    // The handler is called directly because an exception must not travel through a Qt signal, as
    // it would with trigger().
    EXPECT_THROW(w.mniBackupClick(), EInOutError);
    EXPECT_TRUE(dialogs_.messages.empty());
    // The appointment copy is the one that fails, yet the to-do copy keeps its old content too:
    // the two are replaced together or not at all.
    EXPECT_EQ(readFile("ToDoList.bak"), "old");
}

TEST_F(MainWindowBackupTest, DisplayAllOpensModallyAndTheListsFollowItsChanges)
{
    TfrmMain &w = open();
    ASSERT_EQ(shownLines(w.lstToDo), (QStringList{" 2 Call bank"}));
    // With a line selected the Edit command is on, so finding it off at the end shows that the
    // rebuild dropped the selection.
    w.lstAppts->selectRow(0);
    ASSERT_TRUE(w.mniApptEdit->isEnabled());

    int opened = 0;
    QStringList seen;
    dialogs_.onModal = [&](QDialog *d) -> int {
        ++opened;
        auto *all = qobject_cast<TfrmDisplayAll *>(d);
        // EXPECT with an early return, since ASSERT macros only work in functions that return void
        // and this lambda returns int.
        EXPECT_NE(all, nullptr);
        if (!all)
            return QDialog::Rejected;
        d->show();
        for (int i = 0; i < all->lstToDoList->model()->rowCount(); ++i)
            seen << all->lstToDoList->model()->index(i, 0).data().toString();
        // Bring the deleted chore back, and delete the dentist.
        all->lstToDoList->selectionModel()->select(all->lstToDoList->model()->index(1, 0),
                                                   QItemSelectionModel::ClearAndSelect);
        // Row 1 is the deleted chore: the window lists deleted items too, and with equal dates "2
        // Call bank" sorts before "D Old chore".
        all->btnUnDelToDo->click();
        all->lstAppts->selectionModel()->select(all->lstAppts->model()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect);
        all->btnDelAppts->click();
        all->btnExit->click();
        return d->result();
    };
    w.barMain->button(QStringLiteral("Display All"))->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialogs_.modalTitles, (std::vector<QString>{QStringLiteral("Display All")}));
    EXPECT_EQ(seen, (QStringList{" 03/05/24 2 Call bank", " 03/05/24 D Old chore"}));

    // The chore comes back with status "2", not "D", and sorts behind Call bank by its title. Of
    // the appointments only Lunch is left, since Cancelled was deleted from the start.
    EXPECT_EQ(shownLines(w.lstToDo), (QStringList{" 2 Call bank", " 2 Old chore"}));
    EXPECT_EQ(shownLines(w.lstAppts), (QStringList{" X 12:00 pm Lunch"}));
    // The rebuilt lists have no selection, so the commands that need one are off.
    EXPECT_FALSE(w.mniApptEdit->isEnabled());
    EXPECT_FALSE(w.mniToDoDelete->isEnabled());

    // The calendar's pop-up item opens the same window.
    w.mniDisplayAll->trigger();
    // The hook runs in full again here, clicks included, which is why the checks of the lists come
    // before this second opening.
    EXPECT_EQ(opened, 2);
}

} // namespace
} // namespace dayvex::test
