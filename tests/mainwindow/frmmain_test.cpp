/*
 * Exercises the main window through menus, tool buttons, keys, mouse and drops, plus some direct
 * slot calls, and checks both what the widgets show and what the two data files hold. A window
 * test first writes its records and then opens the window over them. Dialogs never wait for a
 * person: dialogs_ runs onModal in place of a modal window, hands queued answers to message boxes
 * and records their text, so hooks and answers must be set before the command is triggered. The
 * clock is fixed, starting at 5 March 2024, 09:00, and alarm tests move it by hand. Tests with
 * several triggers or answers are tables of cases run by one parameterized body; the painting
 * tests use the painter alone, without a window.
 */
#include "mainwindow/frmmain.h"

#include "calendar/daymarkpainter.h"
#include "calendar/plannercalendar.h"
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"
#include "editors/notesmemo.h"
#include "editors/radiogroup.h"
#include "items/daylists.h"
#include "items/searchwindow.h"
#include "mainwindow/daylistbox.h"
#include "mainwindowfixture.h"

#include "platform/dateedit.h"
#include "platform/speedbar.h"
#include "platform/statusclock.h"
#include "settings/frmoptions.h"
#include "settings/profilefile.h"
#include <QTableView>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace dayvex::test {
namespace {

// The appointment commands that need a selected line, as menu items and as tool buttons. New is
// left out because it works without a selection.
std::vector<QAction *> apptItemCommands(const TfrmMain &w)
{
    return {w.mniApptEdit, w.mniApptDelete, w.mniApptNotes, w.mniApptDone,
            w.btnApptEdit, w.btnApptDelete, w.btnApptNotes, w.btnApptDone};
}

// The same eight for to-do items. A further command that depends on the selection has to be added
// here, or the enabling tests will not look at it.
std::vector<QAction *> toDoItemCommands(const TfrmMain &w)
{
    return {w.mniToDoEdit, w.mniToDoDelete, w.mniToDoNotes, w.mniToDoDone,
            w.btnToDoEdit, w.btnToDoDelete, w.btnToDoNotes, w.btnToDoDone};
}

// True when every command is enabled (enabled = true) or every one is disabled.
bool allEnabled(const std::vector<QAction *> &commands, bool enabled)
{
    // Returns at the first command that differs, so a mixed set gives false for both values of
    // enabled. allEnabled(x, false) is therefore stricter than !allEnabled(x, true).
    for (const QAction *a : commands)
        if (a->isEnabled() != enabled)
            return false;
    // An empty vector also ends here, for either value of enabled, so the answer means something
    // only for a list with commands in it.
    return true;
}

// The test name of a table row.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case> &p)
{
    // GoogleTest builds the full test name from this, so names in one table must differ and hold
    // only letters, digits or underscores.
    return p.param.name;
}

using MainWindow = MainWindowFixture;

// --- start and day lists ---------------------------------------------------------------------

TEST_F(MainWindow, FirstStartInAnEmptyFolderCreatesBothFilesAndShowsTheClocksDate)
{
    // Shows that the folder starts without the files, so that the checks after open() can be met
    // only by the window having created them.
    ASSERT_FALSE(QFile::exists(QString::fromStdString(path("ApptList.dat"))));
    ASSERT_FALSE(QFile::exists(QString::fromStdString(path("ToDoList.dat"))));

    TfrmMain &w = open();

    ASSERT_TRUE(QFile::exists(QString::fromStdString(path("ApptList.dat"))));
    ASSERT_TRUE(QFile::exists(QString::fromStdString(path("ToDoList.dat"))));
    // A file without records is empty: there is no header, and record positions start at byte 0.
    EXPECT_EQ(appts().size(), 0u);
    EXPECT_EQ(toDos().size(), 0u);
    EXPECT_EQ(w.pnlAppts->text(), "0 Appointments");
    EXPECT_EQ(w.pnlToDo->text(), "0 To Do Items");
    EXPECT_EQ(w.lstAppts->count(), 0);
    EXPECT_EQ(w.lstToDo->count(), 0);
    // The calendar takes over the whole clock reading, time of day included, so the expected value
    // is 09:00 on the 5th and not midnight.
    EXPECT_EQ(w.calMain->Date(), at(5, 9, 0));
    EXPECT_EQ(win_->items().SelectedDate, at(5, 9, 0));
    EXPECT_TRUE(allEnabled(apptItemCommands(w), false));
    EXPECT_TRUE(allEnabled(toDoItemCommands(w), false));
    EXPECT_EQ(w.windowTitle(), "Dayvex");
    // The only report is the one of the bitmaps missing beside the test program.
    for (const QString &e : dialogs_.errors)
        EXPECT_TRUE(e.startsWith("Cannot load the day-mark bitmap")) << e.toStdString();
}

// Constructor and first showing set the calendar to the same reading, so the second setting
// changes no value. The lists and the alarm must be built all the same. The window is made by hand
// here because the lead time has to be set between the two steps.
TEST_F(MainWindow, FirstShowingOnTheClockReadingOfCreationStillBuildsTheLists)
{
    writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist"));
    win_ = std::make_unique<TfrmMain>(folder()); // the calendar starts on now(), 09:00
    // Fifteen minutes of lead time, in place before show() arms the alarm: 10:00 less 15 minutes
    // gives 09:45, hence minute 45 below.
    win_->edtSpin->setText("15");
    win_->show(); // and the first showing moves it to now() again
    EXPECT_EQ(win_->pnlAppts->text(), "1 Appointment");
    EXPECT_EQ(win_->pnlToDo->text(), "0 To Do Items");
    EXPECT_EQ(win_->lstAppts->count(), 1);
    EXPECT_EQ(win_->items().SelectedDate, at(5, 9, 0));
    EXPECT_TRUE(win_->cloMain->AlarmEnabled());
    EXPECT_EQ(win_->cloMain->AlarmMinute(), 45);
}

// Compares the files byte for byte after opening, so rewriting a record in a slightly different
// form would fail here just as losing one would.
TEST_F(MainWindow, ExistingFilesAreLeftAsTheyAre)
{
    const std::string appt = apptBytes(0, day(12), "09:30 am", "Dentist");
    const std::string toDo = toDoBytes(0, day(12), "1", "Call bank");
    writeAppts(appt);
    writeToDos(toDo);
    open();
    EXPECT_EQ(appts(), appt);
    EXPECT_EQ(toDos(), toDo);
}

// A shared set of records in which the status letters and dates differ enough to test the listing
// rules. The record number equals the position in the file, and derived tests rely on those
// positions: appointments 0 and 3 and to-do item 1 are the ones they select.
class DayListsOfADate : public MainWindow
{
protected:
    void SetUp() override
    {
        // This SetUp replaces the inherited one, which therefore has to be called by hand, before
        // the rest of the fixture is used.
        MainWindow::SetUp();
        // Two listed appointments fall on the 12th, records 0 and 3. Record 2 is on the same day
        // with status D and must not show, so line numbers and record numbers differ from the
        // second line on. Lunch gives no status and gets A.
        writeAppts(apptBytes(0, day(12), "09:30 am", "Dentist", "A", "Bring card") +
                   apptBytes(1, day(13), "12:00 pm", "Lunch") +
                   apptBytes(2, day(12), "08:00 am", "Gone", "D") +
                   apptBytes(3, day(12), "01:00 pm", "Review", "X"));
        // The letter is a priority for an open item, X for a done one and D for a deleted one.
        // Record 1 is the one with notes, which the selection and edit tests read back.
        writeToDos(toDoBytes(0, day(10), "1", "Call bank") +
                   toDoBytes(1, day(12), "T", "Buy milk", "Two litres") +
                   toDoBytes(2, day(10), "X", "Old") + toDoBytes(3, day(14), "2", "Future") +
                   toDoBytes(4, day(11), "D", "Dropped"));
    }
};

// One window walks through all the dates, so lines left over from the date before would show up as
// a mismatch.
TEST_F(DayListsOfADate, EachDateListsItsLinesInTextOrderWithTheirHeaders)
{
    struct Case
    {
        // Day of March. Inside this struct the name hides the helper day(); the loop below is
        // outside it and can still write day(c.day).
        int day;
        QStringList appts;
        QStringList toDos;
        // The header counts the listed lines and uses the singular for exactly 1, so 0 reads "0
        // Appointments".
        const char *apptHeader;
        const char *toDoHeader;
    };
    // An open to-do item is listed on its own date and on later ones, a done item only on its own
    // date, a deleted one not at all. "Call bank" starts on the 10th and still shows on the 14th,
    // while "Old" shows on the 10th alone. Lines sort as text, which puts digits before T and T
    // before X: on the 14th the order is 1, 2, T.
    const Case cases[] = {
        {9, {}, {}, "0 Appointments", "0 To Do Items"},
        {10, {}, {" 1 Call bank", " X Old"}, "0 Appointments", "2 To Do Items"},
        {11, {}, {" 1 Call bank"}, "0 Appointments", "1 To Do Item"},
        {12,
         {" A 09:30 am Dentist", " X 01:00 pm Review"},
         {" 1 Call bank", " T Buy milk"},
         "2 Appointments",
         "2 To Do Items"},
        {13,
         {" A 12:00 pm Lunch"},
         {" 1 Call bank", " T Buy milk"},
         "1 Appointment",
         "2 To Do Items"},
        {14, {}, {" 1 Call bank", " 2 Future", " T Buy milk"}, "0 Appointments", "3 To Do Items"},
    };
    TfrmMain &w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day);
        // Setting the date is enough to rebuild both lists, their headers and SelectedDate; no
        // refresh call follows.
        w.calMain->SetDate(day(c.day));
        EXPECT_EQ(shownLines(w.lstAppts), c.appts);
        EXPECT_EQ(shownLines(w.lstToDo), c.toDos);
        EXPECT_EQ(w.pnlAppts->text(), c.apptHeader);
        EXPECT_EQ(w.pnlToDo->text(), c.toDoHeader);
        EXPECT_EQ(win_->items().SelectedDate, day(c.day));
    }
}

// Follows a selection through its effects: the commands of that list become enabled, the label
// takes the record number, and the record is loaded into items(). A change of date then has to
// undo the first two.
TEST_F(DayListsOfADate, SelectingALineEnablesItsCommandsAndLoadsItsRecord)
{
    TfrmMain &w = open();
    w.calMain->SetDate(day(12));
    ASSERT_EQ(w.lstToDo->count(), 2);

    w.lstToDo->selectRow(1);
    EXPECT_TRUE(allEnabled(toDoItemCommands(w), true));
    // The two lists enable their commands separately, so a selected to-do item must leave the
    // appointment commands disabled.
    EXPECT_TRUE(allEnabled(apptItemCommands(w), false));
    // The record number is right-aligned in eight characters: seven blanks and the digit 1.
    EXPECT_EQ(w.lblNumber->text(), "       1");
    EXPECT_EQ(win_->items().CurrentToDo.RecNo, 1);
    EXPECT_EQ(win_->items().CurrentToDo.ToDoTitle, "Buy milk");
    EXPECT_EQ(win_->items().CurrentToDo.ToDoNotes, "Two litres");

    w.lstAppts->selectRow(0);
    EXPECT_TRUE(allEnabled(apptItemCommands(w), true));
    EXPECT_EQ(w.lblAppts->text(), "       0");
    EXPECT_EQ(win_->items().CurrentAppt.RecNo, 0);
    EXPECT_EQ(win_->items().CurrentAppt.ApptTitle, "Dentist");
    EXPECT_EQ(win_->items().CurrentAppt.ApptNotes, "Bring card");
    EXPECT_EQ(win_->items().CurrentAppt.ApptTime, "09:30 am");

    // The label holds the last eight characters of the line, whatever the record's position.
    w.lstAppts->selectRow(1);
    // The second line of the 12th is record 3, since record 1 belongs to the 13th and record 2 is
    // deleted. A row number used as a record number would give 1 here.
    EXPECT_EQ(w.lblAppts->text(), "       3");
    EXPECT_EQ(win_->items().CurrentAppt.ApptTitle, "Review");

    // The 13th has an appointment too, so the commands are disabled for want of a selection and
    // not because the list is empty.
    w.calMain->SetDate(day(13));
    EXPECT_TRUE(allEnabled(apptItemCommands(w), false));
    EXPECT_TRUE(allEnabled(toDoItemCommands(w), false));
    EXPECT_EQ(w.lblAppts->text(), "");
    EXPECT_EQ(w.lblNumber->text(), "");
    EXPECT_FALSE(w.lstAppts->hasSelection());
    EXPECT_FALSE(w.lstToDo->hasSelection());
}

TEST_F(DayListsOfADate, ClickingALineSelectsItLikeTheKeyboardDoes)
{
    TfrmMain &w = open();
    w.calMain->SetDate(day(12));
    // visualRect() answers in viewport coordinates, which is why the click below goes to
    // viewport() and not to the list itself.
    const QRect row = w.lstAppts->visualRect(w.lstAppts->model()->index(1, 0));
    // An index outside the model gives an empty rectangle, and a click on its centre would land on
    // some unrelated place.
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(w.lstAppts->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(w.lstAppts->selectedRow(), 1);
    EXPECT_EQ(w.lblAppts->text(), "       3");
    EXPECT_TRUE(allEnabled(apptItemCommands(w), true));
}

// --- new, edit and notes ---------------------------------------------------------------------

// What the editor looked like when it opened.
struct Opened
{
    // A counter rather than a flag, so that a command opening two editors is caught as well as one
    // opening none.
    int count = 0;
    QString className;
    QString title;
    QString date;
    bool newMode = false;
};

struct NewCase
{
    const char *name;
    bool toDo;
    std::function<void(TfrmMain &)> trigger;
};

class NewCommand : public MainWindow, public ::testing::WithParamInterface<NewCase>
{
};

// Runs one trigger, fills in the editor from inside the modal hook, saves, and then checks the
// file, the list, the header and the day mark. Both files are compared, so a record written to the
// wrong one is noticed.
TEST_P(NewCommand, OpensTheNewEditorAndItsSaveAppendsTheRecordAtItsPosition)
{
    const NewCase &c = GetParam();
    // The dates keep both lists empty on the 12th, which the two Enter rows need. For to-do items
    // they must lie after the 12th, because an open item with an earlier date would still be
    // listed.
    writeAppts(apptBytes(0, day(1), "10:00 am", "First") + apptBytes(1, day(2), "10:00 am", "Two"));
    writeToDos(toDoBytes(0, day(20), "1", "First") + toDoBytes(1, day(21), "1", "Two"));
    TfrmMain &w = open();
    w.calMain->SetDate(day(12));
    // Taken after open(), so only what the command itself writes can make a difference.
    const std::string apptsBefore = appts();
    const std::string toDosBefore = toDos();

    Opened seen;
    // Runs while c.trigger(w) is still on the stack, in the place where the dialog would wait for
    // input. What it returns counts as the dialog's result.
    dialogs_.onModal = [&](QDialog *d) -> int {
        ++seen.count;
        seen.className = QString::fromLatin1(d->metaObject()->className());
        // show() returns at once, unlike exec(), so the hook can go on to read and fill the open
        // dialog.
        d->show();
        seen.title = d->windowTitle();
        // The cast gives null for the other editor class, so it both picks the branch and proves
        // the type before any field is used.
        if (auto *e = qobject_cast<TfrmApptItem *>(d)) {
            // Read while the editor is still open, before btnExitClick() saves and closes the work
            // on this record.
            seen.newMode = win_->items().NewAppt;
            seen.date = e->edtDate->text();
            e->edtApptItem->setText("Dentist");
            e->btnExitClick();
        } else if (auto *t = qobject_cast<TfrmToDoList *>(d)) {
            seen.newMode = win_->items().NewToDo;
            seen.date = t->edtDate->text();
            t->edtToDoItem->setText("Call bank");
            t->btnExitClick();
        }
        // Hands back the result the save left in the dialog, as exec() would, so the window goes
        // on as after a real save.
        return d->result();
    };
    c.trigger(w);

    // Fatal, because nothing recorded in seen means anything if no editor opened.
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.className, c.toDo ? "dayvex::TfrmToDoList" : "dayvex::TfrmApptItem");
    EXPECT_EQ(seen.title, "New - ");
    EXPECT_TRUE(seen.newMode);
    EXPECT_EQ(seen.date, "3/12/2024");

    if (c.toDo) {
        const std::string after = toDos();
        // Two old records and one new one. A save that overwrote a record would leave the size at
        // two records.
        ASSERT_EQ(after.size(), 3 * kToDoSize);
        EXPECT_EQ(after.substr(0, 2 * kToDoSize), toDosBefore);
        // The new record starts after two whole records, so its position, and with it the expected
        // record number, is 2 counting from 0.
        const std::string rec = after.substr(2 * kToDoSize);
        EXPECT_EQ(int16At(rec, kToDoRecNo), 2);
        EXPECT_EQ(shortStringAt(rec, kToDoTitle), "Call bank");
        // The test sets only the title, so this "2" is the priority a new item starts with.
        EXPECT_EQ(shortStringAt(rec, kToDoStatus), "2");
        EXPECT_EQ(doubleAt(rec, kToDoDate), day(12));
        EXPECT_EQ(appts(), apptsBefore);
        // The file holds three open items, yet one line shows: the other two start on the 20th and
        // 21st.
        EXPECT_EQ(shownLines(w.lstToDo), QStringList{" 2 Call bank"});
        EXPECT_EQ(w.pnlToDo->text(), "1 To Do Item");
        // The marks are indexed directly by day of the month. A kind of 0 is an appointment, 1 a
        // to-do item and -1 no mark.
        EXPECT_EQ(win_->dayLists().ToDoDayMarks[12].kind, 1);
    } else {
        const std::string after = appts();
        ASSERT_EQ(after.size(), 3 * kApptSize);
        EXPECT_EQ(after.substr(0, 2 * kApptSize), apptsBefore);
        const std::string rec = after.substr(2 * kApptSize);
        EXPECT_EQ(int16At(rec, kApptRecNo), 2);
        EXPECT_EQ(shortStringAt(rec, kApptTitle), "Dentist");
        // The time was not touched in the editor either: with the clock at 09:00 a new appointment
        // comes up with 09:15.
        EXPECT_EQ(shortStringAt(rec, kApptTime), "09:15 am");
        EXPECT_EQ(shortStringAt(rec, kApptStatus), "A");
        EXPECT_EQ(doubleAt(rec, kApptDate), day(12));
        EXPECT_EQ(toDos(), toDosBefore);
        EXPECT_EQ(shownLines(w.lstAppts), QStringList{" A 09:15 am Dentist"});
        EXPECT_EQ(w.pnlAppts->text(), "1 Appointment");
        EXPECT_EQ(win_->dayLists().ApptDayMarks[12].kind, 0);
        // The text of a mark starts with a blank before the title.
        EXPECT_EQ(win_->dayLists().ApptDayMarks[12].text, " Dentist");
    }
    // Saving a new record does not select it, so the commands that need a selection are not left
    // pointing at the wrong line.
    EXPECT_FALSE(w.lstAppts->hasSelection());
    EXPECT_FALSE(w.lstToDo->hasSelection());
}

// Sends Ctrl and the key to the calendar. Qt delivers a window's shortcuts only while that window
// is active, so without the activation the key would find no command.
void activateAndPress(TfrmMain &w, Qt::Key key)
{
    QApplication::setActiveWindow(&w);
    QTest::keyClick(w.calMain, key, Qt::ControlModifier);
}

// Enter in a list stands for New here because nothing is selected on the 12th. With a selected
// line the same key opens the editor on it, which the EditCommand table covers.
INSTANTIATE_TEST_SUITE_P(
    Triggers, NewCommand,
    ::testing::Values(NewCase{"ApptMenu", false, [](TfrmMain &w) { w.mniApptNew->trigger(); }},
                      NewCase{"ApptButton", false, [](TfrmMain &w) { w.btnApptNew->trigger(); }},
                      NewCase{"CtrlA", false, [](TfrmMain &w) { activateAndPress(w, Qt::Key_A); }},
                      NewCase{"EnterInEmptyApptList", false,
                              [](TfrmMain &w) { QTest::keyClick(w.lstAppts, Qt::Key_Return); }},
                      NewCase{"ToDoMenu", true, [](TfrmMain &w) { w.mniToDoNew->trigger(); }},
                      NewCase{"ToDoButton", true, [](TfrmMain &w) { w.btnToDoNew->trigger(); }},
                      NewCase{"CtrlT", true, [](TfrmMain &w) { activateAndPress(w, Qt::Key_T); }},
                      NewCase{"EnterInEmptyToDoList", true,
                              [](TfrmMain &w) { QTest::keyClick(w.lstToDo, Qt::Key_Return); }}),
    caseName<NewCase>);

// Opens both editors and leaves them without saving. The appointment is on the clock's date, so
// the list has a line whose survival can be checked.
TEST_F(MainWindow, CancelledNewWritesNothing)
{
    writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist"));
    TfrmMain &w = open();
    const std::string before = appts();
    int opened = 0;
    dialogs_.onModal = [&](QDialog *d) -> int {
        ++opened;
        d->show();
        // Rejected with the fields untouched is what Cancel amounts to for the window.
        return QDialog::Rejected;
    };
    w.mniApptNew->trigger();
    w.mniToDoNew->trigger();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(appts(), before);
    EXPECT_EQ(toDos().size(), 0u);
    EXPECT_EQ(w.lstAppts->count(), 1);
}

// One way of opening the editor on an existing record; notes tells whether it should open on the
// notes page.
struct EditCase
{
    const char *name;
    bool toDo;
    bool notes;
    std::function<void(TfrmMain &)> trigger;
};

class EditCommand : public DayListsOfADate, public ::testing::WithParamInterface<EditCase>
{
};

// Selects a known record, runs the trigger, and copies the editor's fields out from inside the
// hook. The checks come afterwards, because the dialog may not outlive the command.
TEST_P(EditCommand, OpensTheEditorOnTheChosenPageWithTheSelectedRecord)
{
    const EditCase &c = GetParam();
    TfrmMain &w = open();
    w.calMain->SetDate(day(12));
    // Line 0 of the appointments is record 0 (Dentist); line 1 of the to-do items is record 1.
    if (c.toDo)
        w.lstToDo->selectRow(1);
    else
        w.lstAppts->selectRow(0);
    const std::string apptsBefore = appts();
    const std::string toDosBefore = toDos();

    int opened = 0;
    // Page, priority and newMode start with values the checks do not accept, so a hook that never
    // reached the fields cannot pass by accident.
    int page = -1;
    QString title, date, time, notes;
    int priority = -1;
    bool newMode = true;
    dialogs_.onModal = [&](QDialog *d) -> int {
        ++opened;
        d->show();
        if (auto *e = qobject_cast<TfrmApptItem *>(d)) {
            page = e->nbkAppt->currentIndex();
            title = e->edtApptItem->text();
            date = e->edtDate->text();
            time = e->cbxTime->currentText();
            notes = QString::fromStdString(e->mmoApptNotes->storedText());
            newMode = win_->items().NewAppt;
        } else if (auto *t = qobject_cast<TfrmToDoList *>(d)) {
            page = t->nbkToDoItem->currentIndex();
            title = t->edtToDoItem->text();
            date = t->edtDate->text();
            notes = QString::fromStdString(t->mmoToDoNotes->storedText());
            priority = t->rgpToDoPriority->itemIndex();
            newMode = win_->items().NewToDo;
        }
        // Leaves the editor without saving, which is what makes the byte comparison further down
        // meaningful.
        return QDialog::Rejected;
    };
    c.trigger(w);

    ASSERT_EQ(opened, 1);
    // Page 0 holds the item itself and page 1 its notes.
    EXPECT_EQ(page, c.notes ? 1 : 0);
    EXPECT_FALSE(newMode);
    EXPECT_EQ(date, "3/12/2024");
    if (c.toDo) {
        EXPECT_EQ(title, "Buy milk");
        EXPECT_EQ(notes, "Two litres");
        EXPECT_EQ(priority, 4); // "Telephone"
        // The record number kept for the edit is the file position of the selected record, not its
        // row in the list.
        EXPECT_EQ(win_->items().EditToDoRecNo, 1);
        EXPECT_EQ(win_->items().ToDoOpenOnNotes, c.notes);
        EXPECT_EQ(win_->items().EditToDoDate, day(12));
    } else {
        EXPECT_EQ(title, "Dentist");
        EXPECT_EQ(notes, "Bring card");
        EXPECT_EQ(time, "09:30 am");
        EXPECT_EQ(win_->items().EditApptRecNo, 0);
        EXPECT_EQ(win_->items().ApptOpenOnNotes, c.notes);
        EXPECT_EQ(win_->items().EditApptDate, day(12));
    }
    // Cancel changes nothing.
    EXPECT_EQ(appts(), apptsBefore);
    EXPECT_EQ(toDos(), toDosBefore);

    // New opens on the page the last Edit or Notes chose.
    page = -1;
    // The hook is still installed and writes to the same variables. Resetting page to -1 above
    // proves that the value checked below comes from this second opening, and newMode has to turn
    // from false to true.
    if (c.toDo)
        w.mniToDoNew->trigger();
    else
        w.mniApptNew->trigger();
    EXPECT_TRUE(newMode);
    EXPECT_EQ(page, c.notes ? 1 : 0);
}

// The rows run against the lists of the 12th with a line already selected by the test, so the
// triggers need not select anything themselves.
INSTANTIATE_TEST_SUITE_P(
    Triggers, EditCommand,
    ::testing::Values(
        EditCase{"ApptEditMenu", false, false, [](TfrmMain &w) { w.mniApptEdit->trigger(); }},
        EditCase{"ApptEditButton", false, false, [](TfrmMain &w) { w.btnApptEdit->trigger(); }},
        EditCase{"ApptDoubleClick", false, false,
                 [](TfrmMain &w) {
                     // Row 0 is also the line the test selected, so the double click opens the
                     // record the checks expect.
                     const QRect row = w.lstAppts->visualRect(w.lstAppts->model()->index(0, 0));
                     // A double click is a press and release followed by a second press that
                     // the window system reports as a double click.
                     QTest::mouseClick(w.lstAppts->viewport(), Qt::LeftButton, Qt::NoModifier,
                                       row.center());
                     QTest::mouseDClick(w.lstAppts->viewport(), Qt::LeftButton, Qt::NoModifier,
                                        row.center());
                 }},
        EditCase{"ApptEnter", false, false,
                 [](TfrmMain &w) { QTest::keyClick(w.lstAppts, Qt::Key_Return); }},
        EditCase{"ApptNotesMenu", false, true, [](TfrmMain &w) { w.mniApptNotes->trigger(); }},
        EditCase{"ApptNotesButton", false, true, [](TfrmMain &w) { w.btnApptNotes->trigger(); }},
        EditCase{"ToDoEditMenu", true, false, [](TfrmMain &w) { w.mniToDoEdit->trigger(); }},
        EditCase{"ToDoEnter", true, false,
                 [](TfrmMain &w) { QTest::keyClick(w.lstToDo, Qt::Key_Return); }},
        EditCase{"ToDoNotesMenu", true, true, [](TfrmMain &w) { w.mniToDoNotes->trigger(); }},
        EditCase{"ToDoNotesButton", true, true, [](TfrmMain &w) { w.btnToDoNotes->trigger(); }}),
    caseName<EditCase>);

// Edits the last record of the file, so an append, or a write at the row number instead of the
// record number, would change the size or one of the first three records.
TEST_F(DayListsOfADate, EditSaveOverwritesTheSelectedRecordOnly)
{
    TfrmMain &w = open();
    w.calMain->SetDate(day(12));
    w.lstAppts->selectRow(1); // record 3, Review
    const std::string before = appts();
    dialogs_.onModal = [&](QDialog *d) -> int {
        // ASSERT_NE cannot be used in a lambda that returns a value, so the hook records the
        // failure and leaves by hand before e is used.
        auto *e = qobject_cast<TfrmApptItem *>(d);
        EXPECT_NE(e, nullptr);
        if (!e)
            return QDialog::Rejected;
        d->show();
        e->edtApptItem->setText("Review notes");
        e->btnExitClick();
        return d->result();
    };
    w.mniApptEdit->trigger();

    const std::string after = appts();
    ASSERT_EQ(after.size(), before.size());
    // The three records before the edited one must be the same to the byte.
    EXPECT_EQ(after.substr(0, 3 * kApptSize), before.substr(0, 3 * kApptSize));
    const std::string rec = after.substr(3 * kApptSize);
    EXPECT_EQ(int16At(rec, kApptRecNo), 3);
    EXPECT_EQ(shortStringAt(rec, kApptTitle), "Review notes");
    // Only the title was changed in the editor. Status X and the time must come through the edit
    // unaltered, so a done appointment stays done.
    EXPECT_EQ(shortStringAt(rec, kApptStatus), "X");
    EXPECT_EQ(shortStringAt(rec, kApptTime), "01:00 pm");
    EXPECT_EQ(shownLines(w.lstAppts),
              (QStringList{" A 09:30 am Dentist", " X 01:00 pm Review notes"}));
}

// --- done and delete -------------------------------------------------------------------------

TEST_F(MainWindow, DoneOnAnAppointmentKeepsItListedAndRemovesItsMarkAndAlarm)
{
    writeAppts(apptBytes(0, day(20), "10:00 am", "Other") +
               apptBytes(1, day(5), "10:00 am", "Dentist"));
    // The argument is the lead time in minutes. The alarm is armed for 09:45, which is still ahead
    // at 09:00.
    TfrmMain &w = open("15");
    ASSERT_EQ(w.lstAppts->count(), 1);
    ASSERT_EQ(win_->dayLists().ApptDayMarks[5].kind, 0);
    ASSERT_TRUE(w.cloMain->AlarmEnabled());
    const std::string before = appts();

    w.lstAppts->selectRow(0);
    w.mniApptDone->trigger();

    std::string expected = before;
    // The status is a length-prefixed string: its first byte is the length, so + 1 reaches the
    // letter. kApptSize skips record 0. A single changed byte is all that Done may leave in the
    // file.
    expected[kApptSize + kApptStatus + 1] = 'X';
    EXPECT_EQ(appts(), expected);
    EXPECT_TRUE(dialogs_.messages.empty()) << "Done asks nothing";
    EXPECT_EQ(shownLines(w.lstAppts), QStringList{" X 10:00 am Dentist"});
    EXPECT_EQ(w.pnlAppts->text(), "1 Appointment");
    // The mark of the 5th goes, as its only appointment is done; the open one on the 20th keeps
    // its mark.
    EXPECT_EQ(win_->dayLists().ApptDayMarks[5].kind, -1);
    EXPECT_EQ(win_->dayLists().ApptDayMarks[20].kind, 0);
    // No open appointment is left today, so there is nothing to ring for.
    EXPECT_FALSE(w.cloMain->AlarmEnabled());
    EXPECT_TRUE(allEnabled(apptItemCommands(w), false));
}

// For a to-do item Done changes two fields, status and date. The item moves from its start date to
// the date on the calendar and is listed there as done.
TEST_F(MainWindow, DoneOnAToDoItemMovesItToTheCalendarsDate)
{
    writeToDos(toDoBytes(0, day(1), "1", "Call bank", "Ask about fee") +
               toDoBytes(1, day(2), "3", "Paint"));
    TfrmMain &w = open(); // the calendar holds 5 March, 09:00
    ASSERT_EQ(shownLines(w.lstToDo), (QStringList{" 1 Call bank", " 3 Paint"}));
    ASSERT_EQ(win_->dayLists().ToDoDayMarks[1].kind, 1);
    const std::string before = toDos();

    w.lstToDo->selectRow(0);
    w.btnToDoDone->trigger();

    std::string expected = before;
    // The item is record 0, so the field offset needs no record size added. Notes and title stay
    // as they were, since the whole file is compared.
    expected[kToDoStatus + 1] = 'X';
    // The date written is the calendar's full value, including the 09:00 it took from the clock.
    putDouble(expected, kToDoDate, at(5, 9, 0));
    EXPECT_EQ(toDos(), expected);
    EXPECT_TRUE(dialogs_.messages.empty());
    // X sorts after the digits, so the done item moves from the first line to the last.
    EXPECT_EQ(shownLines(w.lstToDo), (QStringList{" 3 Paint", " X Call bank"}));
    EXPECT_EQ(win_->dayLists().ToDoDayMarks[1].kind, -1);
    // The item of the 2nd is still open and keeps its mark, though the calendar stands on the 5th.
    EXPECT_EQ(win_->dayLists().ToDoDayMarks[2].kind, 1);

    // A done item shows only on its own date, now the 5th; the open one carries on to the 6th.
    w.calMain->SetDate(day(6));
    EXPECT_EQ(shownLines(w.lstToDo), QStringList{" 3 Paint"});
}

// One question and one answer. The kind of list, the answer and the way of asking vary
// independently.
struct DeleteCase
{
    const char *name;
    bool toDo;
    ModalResult answer;
    bool byKey; // the Delete key instead of the menu item
};

class DeleteCommand : public MainWindow, public ::testing::WithParamInterface<DeleteCase>
{
};

// Deleting asks first, and the same box must appear whether the key or the menu started it. The No
// branch checks that nothing moved; the Yes branch that one status letter did.
TEST_P(DeleteCommand, AsksAndMarksTheRecordDeletedOnlyOnYes)
{
    const DeleteCase &c = GetParam();
    writeAppts(apptBytes(0, day(12), "09:30 am", "Dentist") +
               apptBytes(1, day(12), "11:00 am", "Barber"));
    writeToDos(toDoBytes(0, day(12), "1", "Call bank") + toDoBytes(1, day(12), "2", "Shop"));
    TfrmMain &w = open();
    w.calMain->SetDate(day(12));
    // The two lists share a type, so most of the checks can be written once against this pointer.
    DayListBox *list = c.toDo ? w.lstToDo : w.lstAppts;
    list->selectRow(1); // record 1 of either file
    const std::string apptsBefore = appts();
    const std::string toDosBefore = toDos();

    // Queued before the trigger, because the box is answered while the command is still running.
    dialogs_.answers.push_back(c.answer);
    if (c.byKey)
        QTest::keyClick(list, Qt::Key_Delete);
    else if (c.toDo)
        w.mniToDoDelete->trigger();
    else
        w.mniApptDelete->trigger();

    // Exactly one box, checked before front() is used, which would be undefined on an empty list.
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    const auto &m = dialogs_.messages.front();
    EXPECT_EQ(m.text, c.toDo ? "Dayvex\r--------------\rAre you sure you wish to delete this To "
                               "Do Item?"
                             : "Dayvex\r--------------\rAre you sure you wish to delete this "
                               "Appointment?");
    EXPECT_EQ(m.kind, MsgKind::Warning);
    EXPECT_EQ(m.buttons, mbYes | mbNo);

    if (c.answer == ModalResult::No) {
        EXPECT_EQ(appts(), apptsBefore);
        EXPECT_EQ(toDos(), toDosBefore);
        // After No the line stays selected and its commands stay enabled, so the user can go on
        // with the same record.
        EXPECT_EQ(list->selectedRow(), 1);
        EXPECT_TRUE(allEnabled(c.toDo ? toDoItemCommands(w) : apptItemCommands(w), true));
        EXPECT_EQ(list->count(), 2);
        return;
    }
    // A deleted record stays in the file with status D. The size and the positions of the other
    // records do not change, which keeps record numbers valid.
    std::string expected = c.toDo ? toDosBefore : apptsBefore;
    if (c.toDo)
        expected[kToDoSize + kToDoStatus + 1] = 'D';
    else
        expected[kApptSize + kApptStatus + 1] = 'D';
    EXPECT_EQ(c.toDo ? toDos() : appts(), expected);
    // The crossed choice is deliberate: this compares the file of the other kind, which must be
    // untouched.
    EXPECT_EQ(c.toDo ? appts() : toDos(), c.toDo ? apptsBefore : toDosBefore);
    EXPECT_EQ(list->count(), 1);
    EXPECT_FALSE(list->hasSelection());
    EXPECT_EQ(c.toDo ? w.pnlToDo->text() : w.pnlAppts->text(),
              c.toDo ? "1 To Do Item" : "1 Appointment");
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteCommand,
                         ::testing::Values(DeleteCase{"ApptNo", false, ModalResult::No, false},
                                           DeleteCase{"ApptYes", false, ModalResult::Yes, false},
                                           DeleteCase{"ApptKeyYes", false, ModalResult::Yes, true},
                                           DeleteCase{"ToDoNo", true, ModalResult::No, false},
                                           DeleteCase{"ToDoYes", true, ModalResult::Yes, false},
                                           DeleteCase{"ToDoKeyNo", true, ModalResult::No, true}),
                         caseName<DeleteCase>);

TEST_F(MainWindow, DeletingTheOnlyAppointmentOfADayRemovesItsMark)
{
    writeAppts(apptBytes(0, day(12), "09:30 am", "Dentist"));
    TfrmMain &w = open();
    w.calMain->SetDate(day(12));
    ASSERT_EQ(win_->dayLists().ApptDayMarks[12].kind, 0);
    w.lstAppts->selectRow(0);
    // No answer is queued for this deletion, so the outcome depends on the reply the fixture gives
    // by default.
    w.btnApptDelete->trigger();
    EXPECT_EQ(w.pnlAppts->text(), "0 Appointments");
    // The day had one appointment, so its mark drops from 0 to -1.
    EXPECT_EQ(win_->dayLists().ApptDayMarks[12].kind, -1);
    EXPECT_EQ(appts()[kApptStatus + 1], 'D');
}

// Ctrl+Z takes back the last Done or Delete: the record gets its bytes back, the list and the
// day mark show it again, and a second Ctrl+Z has nothing left to undo.
struct UndoCase
{
    const char *name;
    bool toDo;
    bool done; // Done rather than Delete
};

class UndoCommand : public MainWindow, public ::testing::WithParamInterface<UndoCase>
{
};

// Takes a picture of the lines, the mark and both files, changes record 1, undoes it, and compares
// everything with the picture. The same steps serve Done and Delete in either list.
TEST_P(UndoCommand, CtrlZWritesTheRecordBack)
{
    const UndoCase &c = GetParam();
    writeAppts(apptBytes(0, day(12), "09:30 am", "Dentist") +
               apptBytes(1, day(12), "11:00 am", "Barber"));
    writeToDos(toDoBytes(0, day(12), "1", "Call bank") + toDoBytes(1, day(12), "2", "Shop"));
    TfrmMain &w = open();
    w.calMain->SetDate(day(12));
    DayListBox *list = c.toDo ? w.lstToDo : w.lstAppts;
    const QStringList linesBefore = shownLines(list);
    // Reads the mark anew at each call, so it can be used before and after the command. The index
    // 12 is the day both records lie on.
    auto mark = [&] {
        return (c.toDo ? win_->dayLists().ToDoDayMarks : win_->dayLists().ApptDayMarks)[12].kind;
    };
    const auto markBefore = mark();
    const std::string apptsBefore = appts();
    const std::string toDosBefore = toDos();
    // Ctrl+Z arrives as a window shortcut, which needs the window to be active and the focus
    // inside it.
    QApplication::setActiveWindow(&w);
    list->setFocus();
    // In both lists the second line is record 1: 11:00 sorts after 09:30, and priority 2 after 1.
    list->selectRow(1);
    if (c.done) {
        (c.toDo ? w.mniToDoDone : w.mniApptDone)->trigger();
    } else {
        // Only Delete asks. Done shows no box, so an answer queued for it would stay in the queue
        // unused.
        dialogs_.answers.push_back(ModalResult::Yes);
        QTest::keyClick(list, Qt::Key_Delete);
    }
    // Makes sure the command did change the file; otherwise the comparisons after Ctrl+Z would
    // hold without any undo having happened.
    ASSERT_NE(c.toDo ? toDos() : appts(), c.toDo ? toDosBefore : apptsBefore);

    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(appts(), apptsBefore);
    EXPECT_EQ(toDos(), toDosBefore);
    EXPECT_EQ(shownLines(list), linesBefore);
    EXPECT_EQ(mark(), markBefore);

    // Pressed on the calendar this time, with the undo already used up. Both files must stay as
    // they are, so the second press must not bring the change back either.
    QTest::keyClick(w.calMain, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(appts(), apptsBefore);
    EXPECT_EQ(toDos(), toDosBefore);
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoCommand,
                         ::testing::Values(UndoCase{"ApptDelete", false, false},
                                           UndoCase{"ApptDone", false, true},
                                           UndoCase{"ToDoDelete", true, false},
                                           UndoCase{"ToDoDone", true, true}),
                         caseName<UndoCase>);

TEST_F(MainWindow, DeleteKeyWithoutASelectionDoesNothing)
{
    writeAppts(apptBytes(0, day(5), "09:30 am", "Dentist"));
    TfrmMain &w = open();
    const std::string before = appts();
    // The list has one line but none is selected, so the key must not even raise the question.
    QTest::keyClick(w.lstAppts, Qt::Key_Delete);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(appts(), before);
}

// --- drag and drop ---------------------------------------------------------------------------

class DragAndDrop : public MainWindow
{
protected:
    // Both items are on the clock's date, so each list has a line to drag as soon as the window
    // opens, without a change of date.
    void SetUp() override
    {
        MainWindow::SetUp();
        writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist"));
        writeToDos(toDoBytes(0, day(5), "1", "Call bank"));
    }

    // The centre of a day's cell in the shown month. It reads win_, so it can be called only after
    // open().
    QPoint cellOf(int d) const { return win_->calMain->DayRect(d).center(); }
    // A point near the lower edge of the calendar, below the day cells. The drop tests confirm
    // that DayAtPoint() gives 0 there.
    QPoint controlBarPoint() const
    {
        const TPlannerCalendar *cal = win_->calMain;
        return {cal->width() / 2, cal->height() - 4};
    }
};

TEST_F(DragAndDrop, TheCalendarAcceptsTheDragAndTheDropMovesItsDate)
{
    TfrmMain &w = open();
    // A cell that is not laid out has an empty rectangle, and its centre would be no usable drop
    // point.
    ASSERT_FALSE(w.calMain->DayRect(20).isEmpty());
    auto *mime = new QMimeData;
    // The payload travels under the program's own type, which is what the calendar has to
    // recognise in order to accept the drag.
    mime->setData(QString::fromLatin1(DayListBox::kMimeType),
                  QByteArray::fromStdString(w.lstToDo->line(0)));
    int opened = 0;
    dialogs_.onModal = [&](QDialog *) -> int {
        ++opened;
        return QDialog::Rejected;
    };

    // Qt delivers a drag as enter, move and drop, and the test keeps that order. The events are
    // sent straight to the calendar, since no real drag is running.
    QDragEnterEvent enter(cellOf(20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.calMain, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(cellOf(20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.calMain, &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(cellOf(20)), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.calMain, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

    EXPECT_EQ(w.calMain->Day(), 20);
    // Only the days are compared, so it does not matter whether a time of day is kept with the
    // date.
    EXPECT_EQ(dayOf(win_->items().SelectedDate), dayOf(day(20)));
    // Without a drag of this program there is no source list, so no editor opens.
    EXPECT_EQ(opened, 0);
    // The events only point to the data and do not own it, so the test frees it after the last
    // one.
    delete mime;
}

struct DropCase
{
    const char *name;
    bool fromToDo;
    bool onCell; // on the 20th, else on the control bar
};

class DropOnCalendar : public DragAndDrop, public ::testing::WithParamInterface<DropCase>
{
};

// A drop on a day cell first moves the calendar to that day and then opens the new-record editor.
// A drop on the control bar opens the editor for the date already shown.
TEST_P(DropOnCalendar, OpensTheNewEditorOfTheListsKindOnTheDroppedDate)
{
    const DropCase &c = GetParam();
    TfrmMain &w = open();
    const std::string apptsBefore = appts();
    const std::string toDosBefore = toDos();
    const QPoint point = c.onCell ? cellOf(20) : controlBarPoint();
    // Checks the two points themselves: the cell must be the 20th, and the bar must belong to no
    // day.
    ASSERT_EQ(w.calMain->DayAtPoint(point.x(), point.y()), c.onCell ? 20 : 0);

    Opened seen;
    DateTime selectedWhenOpen = 0;
    dialogs_.onModal = [&](QDialog *d) -> int {
        ++seen.count;
        seen.className = QString::fromLatin1(d->metaObject()->className());
        // Read inside the hook, because the order matters: the date must have moved before the
        // editor opens, or the new record would start on the old day.
        selectedWhenOpen = win_->items().SelectedDate;
        d->show();
        if (auto *e = qobject_cast<TfrmApptItem *>(d)) {
            seen.newMode = win_->items().NewAppt;
            seen.date = e->edtDate->text();
        } else if (auto *t = qobject_cast<TfrmToDoList *>(d)) {
            seen.newMode = win_->items().NewToDo;
            seen.date = t->edtDate->text();
        }
        return QDialog::Rejected;
    };
    // Called directly so that a list can be named as the source; a hand-made drop event carries
    // none.
    w.calMainDragDrop(c.fromToDo ? static_cast<QWidget *>(w.lstToDo) : w.lstAppts, point);

    // The control bar belongs to no day, so the calendar stays on the 5th it opened with.
    const int expectedDay = c.onCell ? 20 : 5;
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.className, c.fromToDo ? "dayvex::TfrmToDoList" : "dayvex::TfrmApptItem");
    EXPECT_TRUE(seen.newMode);
    EXPECT_EQ(seen.date, QStringLiteral("3/%1/2024").arg(expectedDay));
    EXPECT_EQ(dayOf(selectedWhenOpen), dayOf(day(expectedDay)));
    EXPECT_EQ(w.calMain->Day(), expectedDay);
    // The dragged item is not changed.
    EXPECT_EQ(appts(), apptsBefore);
    EXPECT_EQ(toDos(), toDosBefore);
}

INSTANTIATE_TEST_SUITE_P(Sources, DropOnCalendar,
                         ::testing::Values(DropCase{"ToDoOnThe20th", true, true},
                                           DropCase{"ApptOnThe20th", false, true},
                                           DropCase{"ToDoOnTheControlBar", true, false},
                                           DropCase{"ApptOnTheControlBar", false, false}),
                         caseName<DropCase>);

TEST_F(DragAndDrop, ADropFromAnotherWidgetOnlyMovesTheDate)
{
    TfrmMain &w = open();
    int opened = 0;
    dialogs_.onModal = [&](QDialog *) -> int {
        ++opened;
        return QDialog::Rejected;
    };
    // The status panel is neither of the lists, so there is no kind of record to create, but the
    // date still follows the drop.
    w.calMainDragDrop(w.pnlStatus, cellOf(20));
    EXPECT_EQ(w.calMain->Day(), 20);
    EXPECT_EQ(opened, 0);
}

// --- alarm -----------------------------------------------------------------------------------

class Alarm : public MainWindow, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Alarm, ArmsForTheEarliestReminderAndRingsWithTheExactText)
{
    const bool laterFirst = GetParam();
    // The record number follows the file order, so that it matches the position in both variants.
    const std::string ten = apptBytes(laterFirst ? 1 : 0, day(5), "10:00 am", "Dentist");
    const std::string half = apptBytes(laterFirst ? 0 : 1, day(5), "11:30 am", "Lunch");
    writeAppts(laterFirst ? half + ten : ten + half);
    TfrmMain &w = open();
    // The lead time is changed on an open window; the date-change handler is then called directly
    // so that the alarm is armed with the new value.
    w.edtSpin->setText("15");
    w.calMainDateChange();

    EXPECT_TRUE(w.cloMain->AlarmEnabled());
    // 10:00 less 15 minutes is 09:45. The 11:30 appointment would give 11:15 and must wait.
    EXPECT_EQ(w.cloMain->AlarmHour(), 9);
    EXPECT_EQ(w.cloMain->AlarmMinute(), 45);
    EXPECT_EQ(w.cloMain->AlarmSecond(), 0);
    EXPECT_EQ(w.AlarmTitle, "Dentist");
    EXPECT_EQ(w.AlarmTimeText, "10:00 am");

    // Minimized on purpose, so that the ring can be seen to bring the window back.
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());
    setFixedClock(at(5, 9, 44));
    // The check is called by hand against the fixed clock, so the test neither waits nor depends
    // on a timer.
    w.cloMain->checkAlarm();
    EXPECT_TRUE(dialogs_.messages.empty()) << "rang a minute early";

    setFixedClock(at(5, 9, 45));
    w.cloMain->checkAlarm();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    const auto &m = dialogs_.messages.front();
    EXPECT_EQ(m.text, "Dayvex\r----------------\rYour appointment with Dentist is due at 10:00 "
                      "am\rCheck your schedule NOW!");
    EXPECT_EQ(m.kind, MsgKind::Information);
    EXPECT_EQ(m.buttons, static_cast<int>(mbOK | mbSnooze));
    EXPECT_FALSE(w.isMinimized());

    // Once the box is closed the alarm is armed for the next appointment: 11:30 less 15 minutes is
    // 11:15.
    EXPECT_TRUE(w.cloMain->AlarmEnabled());
    EXPECT_EQ(w.cloMain->AlarmHour(), 11);
    EXPECT_EQ(w.cloMain->AlarmMinute(), 15);
    EXPECT_EQ(w.AlarmTitle, "Lunch");
    EXPECT_EQ(w.AlarmTimeText, "11:30 am");

    // It rings once per arming.
    w.cloMain->checkAlarm();
    EXPECT_EQ(dialogs_.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(FileOrders, Alarm, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &p) {
                             return std::string(p.param ? "LaterFirst" : "EarlierFirst");
                         });

// Two appointments share a time and so share one box, with a line for each. Snooze must bring back
// the whole box, while OK moves on to the next reminder.
TEST_F(MainWindow, RemindersDueTogetherAreAllShownAndSnoozeBringsThemBack)
{
    writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist") +
               apptBytes(1, day(5), "10:00 am", "Standup") +
               apptBytes(2, day(5), "11:30 am", "Lunch"));
    TfrmMain &w = open("15");
    ASSERT_EQ(w.cloMain->AlarmHour(), 9);
    ASSERT_EQ(w.cloMain->AlarmMinute(), 45);

    setFixedClock(at(5, 9, 45));
    // Only the first box gets Snooze. The later ones find the queue empty and are taken as OK.
    dialogs_.answers = {ModalResult::Snooze};
    w.cloMain->checkAlarm();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text,
              "Dayvex\r----------------\rYour appointment with Dentist is due at 10:00 am\r"
              "Your appointment with Standup is due at 10:00 am\rCheck your schedule NOW!");

    // Snoozed: the alarm comes back ten minutes after the box, before the 11:15 reminder.
    EXPECT_TRUE(w.cloMain->AlarmEnabled());
    // 09:45 plus ten minutes is 09:55, which comes before the 11:15 of the third appointment and
    // so takes precedence.
    EXPECT_EQ(w.cloMain->AlarmHour(), 9);
    EXPECT_EQ(w.cloMain->AlarmMinute(), 55);
    setFixedClock(at(5, 9, 54));
    w.cloMain->checkAlarm();
    EXPECT_EQ(dialogs_.messages.size(), 1u) << "rang before the snooze was over";
    setFixedClock(at(5, 9, 55));
    w.cloMain->checkAlarm();
    ASSERT_EQ(dialogs_.messages.size(), 2u);
    EXPECT_EQ(dialogs_.messages[1].text, dialogs_.messages[0].text);

    // OK this time: the next is Lunch, and the snoozed ones do not come again.
    EXPECT_EQ(w.cloMain->AlarmHour(), 11);
    EXPECT_EQ(w.cloMain->AlarmMinute(), 15);
    setFixedClock(at(5, 11, 15));
    w.cloMain->checkAlarm();
    ASSERT_EQ(dialogs_.messages.size(), 3u);
    EXPECT_EQ(dialogs_.messages[2].text, "Dayvex\r----------------\rYour appointment with Lunch "
                                         "is due at 11:30 am\rCheck your schedule NOW!");
    // Lunch was the last appointment of the day, so nothing is left to arm for.
    EXPECT_FALSE(w.cloMain->AlarmEnabled());
}

TEST_F(MainWindow, ThePreferencesSwitchTurnsTheUsersAutostartEntryOnAndOff)
{
    TempFolder config;
    // A variable that is not set gives a null array, while one set to nothing gives an empty array
    // that is not null. The restore at the end relies on this difference.
    const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    // Points the configuration folder at a temporary one, so the test cannot change the real
    // autostart entry of whoever runs it.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
    TfrmMain &w = open();
    w.SettingsFileName = config.file("dayvex.ini");
    const QString entryPath =
        QString::fromStdString(config.file("autostart/dayvex-remind.desktop"));
    // Reads the entry from disk at each call and gives an empty string when the file does not
    // exist.
    auto entry = [&] {
        QFile f(entryPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Loads the settings file again each time, so it shows what was saved and not what the window
    // remembers.
    auto switchState = [&] {
        return ProfileFile::load(config.file("dayvex.ini"))
            .read("Preferences", "chkRemindClosed_Checked")
            .value_or("");
    };
    bool click = true;
    dialogs_.onModal = [&](QDialog *d) -> int {
        // The box is toggled only when click is set, but OK is pressed either way. The first round
        // thus shows that confirming unchanged preferences writes no entry.
        if (auto *o = qobject_cast<TfrmOptions *>(d)) {
            d->show();
            if (click)
                o->chkRemindClosed->click();
            o->btnOKClick();
        }
        return d->result();
    };

    // Opened and closed without a click: nothing is written.
    click = false;
    w.mniPreferencesClick();
    EXPECT_FALSE(QFile::exists(entryPath));

    click = true;
    w.mniPreferencesClick();
    EXPECT_EQ(switchState(), "True");
    // The line breaks on both sides make this match a whole line and not part of one.
    EXPECT_TRUE(entry().contains(QStringLiteral("\nHidden=false\n"))) << entry().toStdString();
    // The entry has to name the data folder of this window, since a start at login has no other
    // way to know it. The folder is quoted as one argument.
    EXPECT_TRUE(entry().contains(
        QStringLiteral("\"--remind\" \"--data-dir\" \"%1\"").arg(QString::fromStdString(folder()))))
        << entry().toStdString();

    // A second click clears the box. The entry stays on disk with Hidden=true, which desktops
    // treat as if the file were not there.
    w.mniPreferencesClick();
    EXPECT_EQ(switchState(), "False");
    EXPECT_TRUE(entry().contains(QStringLiteral("\nHidden=true\n"))) << entry().toStdString();
    // The environment belongs to the whole process, so the old state is put back for the tests
    // that follow.
    if (oldConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
}

TEST_F(MainWindow, AlarmLeadTimeZeroDisarmsAnArmedAlarm)
{
    writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist"));
    TfrmMain &w = open("15");
    ASSERT_TRUE(w.cloMain->AlarmEnabled());

    // A lead time of 0 means no reminders, not a reminder at the moment of the appointment. An
    // alarm that is already armed has to go as well.
    w.edtSpin->setText("0");
    w.calMainDateChange();
    EXPECT_FALSE(w.cloMain->AlarmEnabled());
    // The moment at which the alarm armed earlier would have rung.
    setFixedClock(at(5, 9, 45));
    w.cloMain->checkAlarm();
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MainWindow, AlarmIgnoresOtherDaysDoneItemsAndThePastAndTheShownDate)
{
    // Each of the first three is ruled out for one reason: another day, status X, or a reminder
    // time already past (09:10 less 15 minutes is 08:55, before 09:00). That leaves 15:00 less 15
    // minutes, which is 14:45.
    writeAppts(apptBytes(0, day(6), "10:00 am", "Tomorrow") +
               apptBytes(1, day(5), "10:00 am", "Done", "X") +
               apptBytes(2, day(5), "09:10 am", "Passed") +
               apptBytes(3, day(5), "03:00 pm", "Later"));
    TfrmMain &w = open("15");
    w.calMain->SetDate(day(20)); // the shown date does not matter
    EXPECT_TRUE(w.cloMain->AlarmEnabled());
    EXPECT_EQ(w.cloMain->AlarmHour(), 14);
    EXPECT_EQ(w.cloMain->AlarmMinute(), 45);
    EXPECT_EQ(w.AlarmTitle, "Later");
}

// --- day marks -------------------------------------------------------------------------------

// The first pixel of the bitmap with the given colour.
QPoint firstPixel(const QImage &image, QRgb colour)
{
    // Searches row by row from the top left. The mask removes the alpha byte, so images with and
    // without alpha compare alike.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                return {x, y};
    // Stands for "not found". Callers check that x is not negative before using the point as an
    // offset.
    return {-1, -1};
}

struct PaintCase
{
    const char *name;
    int kind;      // 0 appointment, 1 to-do item
    bool selected; // selected cells take the highlight colour
};

// Tests the painter on a plain image, without a window, so colours can be checked pixel by pixel.
class DayMarkPainting : public ::testing::TestWithParam<PaintCase>
{
protected:
    void SetUp() override
    {
        // Loads the real bitmaps from the source tree. A fatal failure in SetUp keeps the test
        // body from running, so the images can be used there without another check.
        ASSERT_TRUE(painter_.loadBitmaps(QStringLiteral(DAYVEX_SOURCE_DIR "/resources/")));
    }
    DayMarkPainter painter_;
};

// White pixels of a mark take the colour of the cell and black ones stay black, so a mark blends
// into ordinary and selected cells alike. One pixel of each colour, located in the bitmap itself,
// stands for the rest.
TEST_P(DayMarkPainting, MergeCopiesTheBitmapWithTheCellColour)
{
    const PaintCase &c = GetParam();
    // The kind of a mark is also its index in the array of bitmaps.
    const QImage &bitmap = painter_.markBitmaps().images[static_cast<std::size_t>(c.kind)];
    const QPoint white = firstPixel(bitmap, qRgb(255, 255, 255));
    const QPoint black = firstPixel(bitmap, qRgb(0, 0, 0));
    ASSERT_GE(white.x(), 0);
    ASSERT_GE(black.x(), 0);

    const QColor blue(0, 0, 255), green(0, 160, 0);
    // Blue is the fill of an ordinary cell and green that of a selected one; two distinct colours
    // show which was used.
    DayMarkPainter::CellLook look{blue, green, QFont(), QFont(), Qt::black, Qt::white};
    QImage image(100, 60, QImage::Format_RGB32);
    // Magenta is used by neither the cell nor the look, so a pixel that still has it was not
    // painted.
    image.fill(Qt::magenta);
    const QRect cell(10, 5, 80, 50);
    DayMark mark;
    mark.kind = static_cast<std::int16_t>(c.kind);
    mark.text = " Dentist";
    const DayMark none;
    {
        QPainter p(&image);
        // Only one of the two marks is real. The other is a default DayMark, which must leave its
        // place empty.
        painter_.paint(p, look, 12, cell, c.selected, c.kind == 0 ? mark : none,
                       c.kind == 1 ? mark : none);
    }
    const QColor cellColour = c.selected ? green : blue;
    // QRect::right() is the last column inside, 10 + 80 - 1 = 89, so + 1 gives the edge at 90. The
    // appointment mark then starts at x = 74 and the to-do mark at x = 58, both at the top of the
    // cell.
    const QPoint origin(cell.right() + 1 - (c.kind == 0 ? 16 : 32), cell.top());
    EXPECT_EQ(QColor(image.pixel(origin + white)), cellColour);
    EXPECT_EQ(QColor(image.pixel(origin + black)), QColor(Qt::black));
    // The whole cell is filled, and nothing outside it.
    EXPECT_EQ(QColor(image.pixel(cell.topLeft() + QPoint(1, 1))), cellColour);
    // bottomRight() is still inside the cell, so the fill has to reach it.
    EXPECT_EQ(QColor(image.pixel(cell.bottomRight())), cellColour);
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::magenta));
    // The other mark's place shows the plain cell colour.
    const QPoint otherOrigin(cell.right() + 1 - (c.kind == 0 ? 32 : 16), cell.top());
    // The place of the mark that was not given. A black pixel here would mean it was drawn anyway.
    EXPECT_EQ(QColor(image.pixel(otherOrigin + black)), cellColour);
}

INSTANTIATE_TEST_SUITE_P(Marks, DayMarkPainting,
                         ::testing::Values(PaintCase{"AlarmOnBlue", 0, false},
                                           PaintCase{"AlarmSelected", 0, true},
                                           PaintCase{"BulbOnBlue", 1, false},
                                           PaintCase{"BulbSelected", 1, true}),
                         caseName<PaintCase>);

TEST_F(MainWindow, TheCalendarPaintsTheMarksOfTheShownMonth)
{
    // The 12th has an open appointment and the 13th a done one, so one picture shows both a mark
    // and its absence.
    writeAppts(apptBytes(0, day(12), "09:30 am", "Dentist") +
               apptBytes(1, day(13), "09:30 am", "Finished", "X"));
    writeToDos(toDoBytes(0, day(14), "1", "Call bank"));
    TfrmMain &w = open();
    const QImage alarm = win_->dayMarkPainter().markBitmaps().images[0];
    const QPoint black = firstPixel(alarm, qRgb(0, 0, 0));
    const QPoint bulbBlack =
        firstPixel(win_->dayMarkPainter().markBitmaps().images[1], qRgb(0, 0, 0));
    ASSERT_GE(black.x(), 0);
    ASSERT_GE(bulbBlack.x(), 0);

    // grab() paints the calendar into an image; all the pixels below come from this one picture.
    const QImage shot = w.calMain->grab().toImage();
    // The offset is the distance from the cell's right edge to the mark's left one: 16 for an
    // appointment, 32 for a to-do item. p is then a point within the bitmap.
    auto pixelOf = [&](int d, int offset, QPoint p) {
        const QRect r = w.calMain->DayRect(d);
        return QColor(shot.pixel(QPoint(r.right() + 1 - offset, r.top()) + p));
    };
    // The plain fill is right for all the sampled days because none of them is the 5th, which is
    // selected and takes another colour.
    const QColor back = w.calMain->BackColor();
    EXPECT_EQ(pixelOf(12, 16, black), QColor(Qt::black)) << "appointment mark missing";
    EXPECT_EQ(pixelOf(13, 16, black), back) << "a done appointment marks no day";
    EXPECT_EQ(pixelOf(14, 32, bulbBlack), QColor(Qt::black)) << "to-do mark missing";
    EXPECT_EQ(pixelOf(15, 32, bulbBlack), back) << "an open item marks only its start day";
    EXPECT_EQ(pixelOf(11, 16, black), back);
}

// --- status line and menus -------------------------------------------------------------------

TEST_F(MainWindow, TheStatusLineShowsABlankAndTheHint)
{
    TfrmMain &w = open();
    QStatusTipEvent tip(QStringLiteral("Add new appointment..."));
    // sendEvent() returns after the event has been handled, so the text can be checked at once.
    QApplication::sendEvent(&w, &tip);
    EXPECT_EQ(w.pnlStatus->text(), " Add new appointment...");

    // A hint of a control inside the window reaches the status line too.
    QStatusTipEvent inner(QStringLiteral("Exit Dayvex"));
    QApplication::sendEvent(w.lstToDo, &inner);
    EXPECT_EQ(w.pnlStatus->text(), " Exit Dayvex");

    // So does the hint of an item hovered in a list's pop-up menu, a window of its own.
    w.pumToDo->popup(w.lstToDo->mapToGlobal(QPoint(5, 5)));
    // Makes the item active as hovering would, and the menu sends the hint itself.
    w.pumToDo->setActiveAction(w.mniToDoNew);
    EXPECT_EQ(w.pnlStatus->text(), " Add new to do item...");
    // An open pop-up grabs the mouse and keyboard, so it is closed before the test ends.
    w.pumToDo->close();
}

// A window that sent its hints to the status line takes them along when it closes: the line
// shows the hint of the main window's control under the mouse, or nothing.
TEST_F(MainWindow, AClosedWindowsHintLeavesTheStatusLine)
{
    struct Case
    {
        const char *mouseOver; // a barMain button, or nullptr for a place outside the window
        const char *status;
    };
    const Case cases[] = {
        {nullptr, ""},
        {"Backup Dayvex", " Backup Dayvex database..."},
    };
    TfrmMain &w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mouseOver ? c.mouseOver : "outside");
        QString shownWhileOpen;
        // Set anew for each case, since the place of the mouse decides what the line shows
        // afterwards.
        dialogs_.onModal = [&](QDialog *d) {
            d->show();
            // The editor's Save button is under the mouse, as the user leaves it.
            QStatusTipEvent tip(QStringLiteral("Save and exit to do item edit"));
            // Sent to the dialog, not to the main window, as a hint of one of the dialog's own
            // controls would be.
            QApplication::sendEvent(d, &tip);
            shownWhileOpen = w.pnlStatus->text();
            if (c.mouseOver) {
                const QToolButton *b = w.barMain->button(QString::fromLatin1(c.mouseOver));
                // The pointer is moved while the editor is still open, so its new place is settled
                // by the time the editor closes.
                QCursor::setPos(b->mapToGlobal(b->rect().center()));
            } else {
                // Forty pixels beyond the lower right corner of the frame, where no control of the
                // window can be under the mouse.
                QCursor::setPos(w.frameGeometry().bottomRight() + QPoint(40, 40));
            }
            d->hide();
            return int(QDialog::Rejected);
        };
        w.mniToDoNew->trigger();
        EXPECT_EQ(shownWhileOpen, " Save and exit to do item edit");
        // Without a hint the line is empty. The leading blank belongs to a hint and is not shown
        // by itself.
        EXPECT_EQ(w.pnlStatus->text(), QString::fromLatin1(c.status));
    }
}

// Looks up each menu and command by object name, so renaming an object in the window needs the
// same change in this table.
TEST_F(MainWindow, EveryMenuCommandHasItsCaptionShortcutAndHint)
{
    struct Item
    {
        const char *menu;
        const char *name;
        const char *caption;
        // {} is an empty sequence, which equals the shortcut of an action that has none. The table
        // thus also catches a shortcut added where none is expected.
        QKeySequence shortcut;
        const char *hint;
    };
    const Item items[] = {
        {"pumFile", "mniBackup", "&Backup...", {}, "Backup Dayvex database..."},
        {"pumFile", "mniRestore", "&Restore...", {}, "Restore Dayvex database..."},
        {"pumFile",
         "mniImportCalendar",
         "&Import iCalendar...",
         {},
         "Add the items of a calendar file..."},
        {"pumFile",
         "mniExportCalendar",
         "&Export iCalendar...",
         {},
         "Write every item to a calendar file..."},
        {"pumFile", "mniCustomize", "&Customize Tool Bar...", {}, "Customize tool bar..."},
        {"pumFile", "mniPrintSetup", "P&rint Setup...", {}, "Setup Win 3.x Printer..."},
        {"pumFile", "mniExit", "E&xit", {}, "Exit Dayvex"},
        {"pumAppts", "mniApptNew", "&New...", QKeySequence(Qt::CTRL | Qt::Key_A),
         "Add new appointment..."},
        {"pumAppts", "mniApptEdit", "&Edit...", {}, "Edit highlighted appointment..."},
        {"pumAppts", "mniApptDelete", "&Delete", {}, "Delete highlighted appointment"},
        {"pumAppts", "mniApptNotes", "No&tes...", {}, "Display appointment notes..."},
        {"pumAppts", "mniApptPrint", "&Print...", {}, "Print appointment list..."},
        {"pumAppts", "mniApptDone", "D&one", {}, "Mark appointment as done"},
        {"pumToDo", "mniToDoNew", "&New...", QKeySequence(Qt::CTRL | Qt::Key_T),
         "Add new to do item..."},
        {"pumToDo", "mniToDoEdit", "&Edit...", {}, "Edit highlighted to do item..."},
        {"pumToDo", "mniToDoDelete", "&Delete", {}, "Delete highlighted to do item"},
        {"pumToDo", "mniToDoNotes", "No&tes...", {}, "Display to do item notes..."},
        {"pumToDo", "mniToDoPrint", "&Print...", {}, "Print current to do items..."},
        {"pumToDo", "mniToDoDone", "D&one", {}, "Mark to do item as done"},
        {"pumCalendar", "mniToday", "&Today's Date", QKeySequence(Qt::CTRL | Qt::Key_Home),
         "Return to today's date"},
        {"pumCalendar", "mniJournal", "Daily &Journal...", QKeySequence(Qt::CTRL | Qt::Key_J),
         "Display daily journal..."},
        {"pumCalendar", "mniDisplayAll", "&Display All...", QKeySequence(Qt::CTRL | Qt::Key_D),
         "Display all appts and to do items..."},
        {"pumCalendar", "mniFind", "&Find...", QKeySequence::Find,
         "Find appointments and to do items..."},
        {"pumCalendar", "mniPrintCalendar", "&Print Calendar...", {}, "Print calendar..."},
        {"pumCalendar", "mniPreferences", "Pr&eferences...", QKeySequence(Qt::CTRL | Qt::Key_Comma),
         "Dayvex preferences..."},
        {"pumHelp", "mniContents", "&Contents...", QKeySequence(Qt::Key_F1), "Help contents..."},
        {"pumHelp", "mniSearch", "&Search For Help On...", {}, "Search for help on..."},
        {"pumHelp", "mniHowToUse", "&How to Use Help...", {}, "How to use help..."},
        {"pumHelp", "mniAbout", "&About Dayvex...", {}, "About Dayvex..."},
        {"pumToolBars", "mniExplore", "I&Explorer Style", {}, "Display tool bar with flat buttons"},
        {"pumToolBars", "mniStandard", "&Standard", {}, "Display tool bar with raised buttons"},
    };
    TfrmMain &w = open();
    for (const Item &item : items) {
        SCOPED_TRACE(item.name);
        auto *a = w.findChild<QAction *>(QString::fromLatin1(item.name));
        ASSERT_NE(a, nullptr);
        auto *menu = w.findChild<QMenu *>(QString::fromLatin1(item.menu));
        ASSERT_NE(menu, nullptr);
        // Finding the action is not enough, as it could hang in another menu; this ties it to the
        // one named in the row.
        EXPECT_TRUE(menu->actions().contains(a));
        EXPECT_EQ(a->text(), item.caption);
        EXPECT_EQ(a->shortcut(), item.shortcut);
        EXPECT_EQ(a->statusTip(), item.hint);

        // Hovering the item shows its hint in the status line.
        w.pnlStatus->clear();
        QStatusTipEvent tip(a->statusTip());
        QApplication::sendEvent(w.calMain, &tip);
        EXPECT_EQ(w.pnlStatus->text(), QStringLiteral(" ") + item.hint);
    }
    // The flat style is the one chosen at the start, and exactly one of the two styles is checked.
    EXPECT_TRUE(w.mniExplore->isChecked());
    EXPECT_FALSE(w.mniStandard->isChecked());
}

// Every line of every menu can be chosen with a key, and no two lines of one menu share it
// (the one pair the File menu always had, Restore and Print Setup, aside).
TEST_F(MainWindow, EveryMenuLineHasAMnemonicOfItsOwn)
{
    TfrmMain &w = open();
    for (const QMenu *menu :
         {w.pumFile, w.pumAppts, w.pumToDo, w.pumCalendar, w.pumHelp, w.pumToolBars}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        QStringList keys;
        for (const QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            // Gives Alt and the letter after the ampersand, or an empty sequence when the caption
            // has none.
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            EXPECT_FALSE(mnemonic.isEmpty()) << a->text().toStdString();
            if (a != w.mniPrintSetup)
                keys << mnemonic.toString();
        }
        // Duplicates are found by counting: if two lines share a key, the list becomes shorter
        // than the number of lines. Print Setup is left out of both counts, because "P&rint" and
        // "&Restore" share the R.
        keys.removeDuplicates();
        int lines = 0;
        for (const QAction *a : menu->actions())
            lines += a->isSeparator() || a == w.mniPrintSetup ? 0 : 1;
        EXPECT_EQ(keys.size(), lines);
    }
}

// The shortcuts reach their command from wherever the focus is in the window.
struct ShortcutCase
{
    const char *name;
    QKeySequence keys;
    // A pointer to a member, because the table is built before there is any window whose action it
    // could name.
    QAction *TfrmMain::*command;
};

class Shortcut : public MainWindow, public ::testing::WithParamInterface<ShortcutCase>
{
};

TEST_P(Shortcut, TriggersItsCommandFromTheCalendarAndTheLists)
{
    const ShortcutCase &c = GetParam();
    TfrmMain &w = open();
    // The member access on c binds first, so this reads the action of w that the row points to.
    QAction *command = w.*c.command;
    // The command itself is not run: its window would open.
    command->disconnect(&w);
    // Created after the disconnect, so it counts the triggers while the window's own handler stays
    // cut off.
    QSignalSpy triggered(command, &QAction::triggered);
    QApplication::setActiveWindow(&w);
    // The calendar and the lists are different classes, so they are cast to one type for the
    // braced list.
    for (QWidget *focus : {static_cast<QWidget *>(w.calMain), static_cast<QWidget *>(w.lstAppts),
                           static_cast<QWidget *>(w.lstToDo)}) {
        focus->setFocus();
        QTest::keySequence(focus, c.keys);
    }
    // One trigger for each of the three focus places. A key claimed by two actions is ambiguous to
    // Qt and does not trigger either, so this also guards against clashes.
    EXPECT_EQ(triggered.count(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Shortcut,
    ::testing::Values(
        ShortcutCase{"Journal", QKeySequence(Qt::CTRL | Qt::Key_J), &TfrmMain::mniJournal},
        ShortcutCase{"DisplayAll", QKeySequence(Qt::CTRL | Qt::Key_D), &TfrmMain::mniDisplayAll},
        ShortcutCase{"Preferences", QKeySequence(Qt::CTRL | Qt::Key_Comma),
                     &TfrmMain::mniPreferences},
        ShortcutCase{"Find", QKeySequence(Qt::CTRL | Qt::Key_F), &TfrmMain::mniFind},
        ShortcutCase{"NewAppt", QKeySequence(Qt::CTRL | Qt::Key_A), &TfrmMain::mniApptNew},
        ShortcutCase{"NewToDo", QKeySequence(Qt::CTRL | Qt::Key_T), &TfrmMain::mniToDoNew},
        ShortcutCase{"Today", QKeySequence(Qt::CTRL | Qt::Key_Home), &TfrmMain::mniToday},
        ShortcutCase{"Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &TfrmMain::mniUndo}),
    caseName<ShortcutCase>);

// On a dark desktop (Fusion with a dark palette) the calendar's days take the palette's
// colours, so their numbers stay readable, and the lists follow the palette as well. With
// DAYVEX_SHOTS set the window's picture is saved there, to be looked at.
TEST_F(MainWindow, DarkPaletteKeepsTheDaysReadable)
{
    writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist"));
    QStyle *const oldStyle = QApplication::style();
    // The name is kept and not the style object, because setStyle() deletes the style it replaces.
    const QString oldStyleName = oldStyle->name();
    const QPalette oldPalette = QApplication::palette();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(10, 10, 10));
    dark.setColor(QPalette::Mid, QColor(90, 90, 90));
    // Style and palette are set before open(), so the window is built under them from the start.
    QApplication::setPalette(dark);

    TfrmMain &w = open();
    const QImage picture = w.grab().toImage();
    if (const QByteArray folder = qgetenv("DAYVEX_SHOTS"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/main-dark.png"));
    const QImage calendar = w.calMain->grab().toImage();
    // The 12th has no mark and is not selected, so only the fill and the number are in its cell.
    // The 5th is the clock's date and therefore the selected cell.
    const QRect ordinary = w.calMain->DayRect(12);
    const QRect selected = w.calMain->DayRect(5);
    // The cell fill, and the lightest pixel of the day number: light text on the dark fill.
    EXPECT_EQ(QColor(calendar.pixel(ordinary.left() + 2, ordinary.top() + 2)),
              dark.color(QPalette::Base));
    // Takes the lightest pixel of the cell. The fill has a grey value of 35 and the text 230;
    // asking for more than 180 leaves room for smoothed edges but rules out dark text on the dark
    // fill.
    int lightest = 0;
    for (int y = ordinary.top(); y <= ordinary.bottom(); ++y)
        for (int x = ordinary.left(); x <= ordinary.right(); ++x)
            lightest = std::max(lightest, qGray(calendar.pixel(x, y)));
    EXPECT_GT(lightest, 180);
    EXPECT_EQ(QColor(calendar.pixel(selected.left() + 2, selected.top() + 2)),
              dark.color(QPalette::Highlight));
    // The settings keep the built-in colours: a light desktop paints them again.
    EXPECT_EQ(w.calMain->BackColor(), QColor(Qt::white));

    // Palette and style belong to the application and would otherwise carry over into the tests
    // that follow.
    QApplication::setPalette(oldPalette);
    QApplication::setStyle(oldStyleName);
}

TEST_F(MainWindow, MenusHaveTheirSeparatorsWhereTheyBelong)
{
    // Turns a menu into one string, with "-" for a separator and the object name for a command.
    // One comparison then covers order, separators and any extra or absent line.
    auto layout = [](const QMenu *menu) {
        QStringList entries;
        for (const QAction *a : menu->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return entries.join(' ');
    };
    TfrmMain &w = open();
    EXPECT_EQ(layout(w.pumFile),
              "mniBackup mniRestore - mniImportCalendar mniExportCalendar - mniSynchronize "
              "mniSyncSettings - "
              "mniCustomize - mniPrintSetup - mniExit");
    EXPECT_EQ(layout(w.pumAppts),
              "mniApptNew mniApptEdit mniApptDelete - mniApptNotes mniApptPrint mniApptDone");
    EXPECT_EQ(layout(w.pumToDo),
              "mniToDoNew mniToDoEdit mniToDoDelete - mniToDoNotes mniToDoPrint mniToDoDone");
    EXPECT_EQ(layout(w.pumCalendar),
              "mniToday mniJournal mniDisplayAll mniFind mniPrintCalendar - mniPreferences");
    EXPECT_EQ(layout(w.pumHelp), "mniContents mniSearch mniHowToUse - mniAbout");
    EXPECT_EQ(layout(w.pumToolBars), "mniExplore mniStandard");
}

// --- search and calendar files --------------------------------------------------------------

TEST_F(MainWindow, ChoosingASearchMatchShowsItsDayAndSelectsItsLine)
{
    writeAppts(apptBytes(0, day(5), "10:00 am", "Standup") +
               apptBytes(1, day(20), "08:00 am", "Early") +
               apptBytes(2, day(20), "11:00 am", "Dentist"));
    // The title has "dentist" in lower case and the appointment has a capital D. Both have to
    // match, so the search ignores case.
    writeToDos(toDoBytes(0, day(12), "1", "Call the dentist"));
    TfrmMain &w = open();
    w.mniFind->trigger();
    auto *search = w.findChild<SearchWindow *>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isVisible());
    QTest::keyClicks(search->edtSearch, "dentist");
    ASSERT_EQ(search->model()->rowCount(), 2);

    QTest::keyClick(search->edtSearch, Qt::Key_Return); // the first match: the newest
    // Matches run from the newest date to the oldest, so the 20th comes before the to-do item of
    // the 12th.
    EXPECT_EQ(w.calMain->Date(), day(20));
    EXPECT_EQ(w.lstAppts->selectedRow(), 1);
    EXPECT_EQ(w.lstAppts->selectedLine().find("Dentist") != std::string::npos, true);
    EXPECT_EQ(win_->items().CurrentAppt.ApptTitle, "Dentist");
    EXPECT_FALSE(search->isVisible()) << "the window makes way for the match";

    // Opened again it has the text and its matches, ready for the next choice.
    w.mniFind->trigger();
    ASSERT_TRUE(search->isVisible());
    EXPECT_EQ(search->edtSearch->text(), "dentist");
    ASSERT_EQ(search->model()->rowCount(), 2);
    // Row 1 is the to-do item. Choosing it must move the calendar back to the 12th and select in
    // the other list.
    search->lstMatches->setCurrentIndex(search->model()->index(1, 0));
    QTest::keyClick(search->lstMatches, Qt::Key_Return);
    EXPECT_EQ(w.calMain->Date(), day(12));
    EXPECT_EQ(w.lstToDo->selectedRow(), 0);
}

// Find opened again searches anew: an item deleted since is no longer offered.
TEST_F(MainWindow, FindOpenedAgainSearchesAnew)
{
    writeAppts(apptBytes(0, day(20), "11:00 am", "Dentist"));
    writeToDos(std::string());
    TfrmMain &w = open();
    w.mniFind->trigger();
    auto *search = w.findChild<SearchWindow *>();
    ASSERT_NE(search, nullptr);
    // Leaves its text in the search window, where the second opening finds it again.
    QTest::keyClicks(search->edtSearch, "dentist");
    QTest::keyClick(search->edtSearch, Qt::Key_Return);
    ASSERT_EQ(w.lstAppts->selectedRow(), 0);
    // Confirms the deletion below. The record stays in the file with status D, so the new search
    // has to skip it.
    dialogs_.answers = {ModalResult::Yes};
    w.btnApptDelete->trigger();
    ASSERT_EQ(w.lstAppts->count(), 0);

    w.mniFind->trigger();
    // The same window object is used again, so its earlier match must have been dropped and not
    // just hidden.
    EXPECT_EQ(search->model()->rowCount(), 0);
    EXPECT_EQ(search->lblCount->text(), "No item holds this text.");
}

TEST_F(MainWindow, AnImportShowsItsItemsAtOnce)
{
    TfrmMain &w = open();
    // Answers the file chooser, so it has to be set before the import starts.
    dialogs_.fileNames = {QStringLiteral(DAYVEX_SOURCE_DIR "/tests/data/ical/timezones.ics")};
    // The calendar already stands on the date of one of the imported items. The date does not
    // change afterwards, so the import itself has to rebuild the list.
    w.calMain->SetDate(encodeDate(2026, 12, 24));
    w.mniImportCalendar->trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].text.contains("Added: 3 appointments"));
    EXPECT_EQ(w.lstAppts->count(), 1); // the meeting in UTC, whatever the zone
    // The window started without records, so the file now holds just the three that were imported.
    EXPECT_EQ(win_->items().apptFile().count(), 3);
}

// --- today's date ----------------------------------------------------------------------------

TEST_F(MainWindow, TodaysDateRaisesADateChangeOnlyWhenTheClockDiffers)
{
    TfrmMain &w = open();
    ASSERT_EQ(w.calMain->Date(), at(5, 9, 0));
    // Attached after open(), so the changes raised while the window starts are not counted.
    QSignalSpy changes(w.calMain, &TPlannerCalendar::dateChange);

    w.mniToday->trigger();
    EXPECT_EQ(changes.count(), 0);

    w.calMain->SetDate(day(20));
    // Drops the signal raised by the move to the 20th, so that the next count belongs to mniToday
    // alone.
    changes.clear();
    w.mniToday->trigger();
    // At least one: the number of signals for a single move is not part of what the test demands.
    EXPECT_GE(changes.count(), 1);
    // Today's date restores the full clock reading, so the time returns to 09:00 as well as the
    // day to the 5th.
    EXPECT_EQ(w.calMain->Date(), at(5, 9, 0));
    EXPECT_EQ(win_->items().SelectedDate, at(5, 9, 0));
}

} // namespace
} // namespace dayvex::test
