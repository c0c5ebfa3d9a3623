/*
 * Drives the Display All window the way a user would, by selecting rows, clicking buttons,
 * triggering menu items and pressing keys, and checks what it shows and the bytes it leaves in the
 * two data files. Selecting a row reads the number at the hidden end of its line, puts it in a
 * label, loads that record into the buffer shared with the fixture and enables that list's
 * commands. A command writes the status byte and refills its own list, which clears the selection,
 * so a test has to select again before the next command.
 */
#include "browse/frmdisplayall.h"
#include "items/itemcommands.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/profilefile.h"
#include "store/datafolder.h"
#include "store/rawrecords.h"
#include "store/sidecar.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace dayvex::test {
namespace {

std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

class DisplayAllWindowTest : public ::testing::Test
{
protected:
    static inline const double kMar5 = encodeDate(2024, 3, 5);

    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        // File order differs from text order: the appointment rows 0, 1, 2 stand for records 0, 2,
        // 1 and the to-do rows for records 1, 2, 0, so a mix-up of row and record number shows.
        apptData = rawAppt(0, kMar5, "09:00 am", "Dentist", "A", "bring card") +
                   rawAppt(1, encodeDate(2023, 12, 31), "10:15 am", "Old party", "D") +
                   rawAppt(2, kMar5 + 0.5, "08:00 am", "Gym", "X");
        toDoData = rawToDo(0, kMar5, "T", "Call Bob", "number in notes") +
                   rawToDo(1, encodeDate(2022, 1, 2), "D", "Taxes 2021") +
                   rawToDo(2, kMar5, "1", "Pay rent");
        writeFile(dir.file("ApptList.dat"), apptData);
        writeFile(dir.file("ToDoList.dat"), toDoData);
    }

    // Replaces any window opened before. The new one is built before the old one is destroyed, and
    // a reference from an earlier call dangles afterwards, so loops take a fresh one each time
    // round.
    TfrmDisplayAll &open()
    {
        win = std::make_unique<TfrmDisplayAll>(ApptFile(dir.file("ApptList.dat")),
                                               ToDoFile(dir.file("ToDoList.dat")), apptBuffer,
                                               toDoBuffer);
        win->show();
        return *win;
    }

    // Asks the model for its display text rather than looking at the drawn list, so text beyond
    // the edge of a narrow window would be noticed too.
    static QStringList shown(const QTableView *list)
    {
        QStringList rows;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            rows << list->model()->index(i, 0).data().toString();
        return rows;
    }

    // Selects without moving the current index or giving the list the focus; ClearAndSelect leaves
    // one row selected at a time. The row counts in sorted order, so the same record may have
    // another row after a refill.
    static void select(QTableView *list, int row)
    {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect);
    }

    static bool allEnabled(std::initializer_list<const QAction *> actions, bool enabled)
    {
        for (const QAction *a : actions)
            if (a->isEnabled() != enabled)
                return false;
        return true;
    }

    std::string appts() const { return readRaw(dir.file("ApptList.dat")); }
    std::string toDos() const { return readRaw(dir.file("ToDoList.dat")); }

    TempFolder dir;
    ScriptedDialogs dialogs;
    std::string apptData, toDoData;
    TApptRecord apptBuffer;
    TToDoRecord toDoBuffer;
    // Last among the members and therefore destroyed first, while the buffers the window was
    // given, the scripted dialogs and the folder still exist.
    std::unique_ptr<TfrmDisplayAll> win;
};

TEST_F(DisplayAllWindowTest, ControlsCarryTheirNamesCaptionsAndHints)
{
    TfrmDisplayAll &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Display All"));
    EXPECT_EQ(w.size(), QSize(288, 396));
    EXPECT_NE(w.minimumSize(), w.maximumSize()) << "the window can be resized";
    EXPECT_EQ(w.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(w.font().pixelSize(), 13);

    struct Button
    {
        const QToolButton *button;
        const char *name, *caption, *hint;
    };
    const Button buttons[] = {
        {w.btnFile, "btnFile", "File", "File menu..."},
        {w.btnToolBar, "btnToolBar", "Tool Bar", "Tool bar menu..."},
        {w.btnExit, "btnExit", "Close Display All", "Close display all"},
        {w.btnDelAppts, "btnDelAppts", "Delete Appointment", "Delete highlighted appointment"},
        {w.btnUnDelAppt, "btnUnDelAppt", "Undo Delete", "Undelete highlighted appointment"},
        {w.btnDelToDo, "btnDelToDo", "Delete To Do Item", "Delete highlighted to do item"},
        {w.btnUnDelToDo, "btnUnDelToDo", "Undo Delete", "Undelete highlighted to do item"},
    };
    for (const Button &b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.button->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromLatin1(b.hint));
    }
    EXPECT_EQ(w.btnFile->menu(), w.pumMain);
    EXPECT_EQ(w.btnToolBar->menu(), w.pumToolBar);

    // The File menu, with its separators, and the hints of the buttons it mirrors.
    QStringList items, hints;
    // Separators stand as "-" among the items and are left out of the hints, so five hints face
    // seven entries.
    for (const QAction *a : w.pumMain->actions()) {
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (!a->isSeparator())
            hints << a->toolTip();
    }
    EXPECT_EQ(items, (QStringList{"&Delete Appointment", "&Restore Appointment", "-",
                                  "D&elete To Do Item", "Re&store To Do Item", "-", "&Close"}));
    EXPECT_EQ(hints,
              (QStringList{"Delete highlighted appointment", "Undelete highlighted appointment",
                           "Delete highlighted to do item", "Undelete highlighted to do item",
                           "Close display all"}));
    EXPECT_EQ(w.pumToolBar->actions(), (QList<QAction *>{w.mniExplore, w.mniStandard}));
    EXPECT_EQ(w.mniExplore->text(), QStringLiteral("I&Explorer Style"));
    EXPECT_EQ(w.mniStandard->text(), QStringLiteral("&Standard"));
    EXPECT_TRUE(w.mniExplore->isChecked());
    EXPECT_FALSE(w.mniStandard->isChecked());

    EXPECT_TRUE(w.lblAppts->isHidden());
    EXPECT_TRUE(w.lblNumber->isHidden());
    EXPECT_EQ(w.splDispAll->handleWidth(), 5);
    EXPECT_EQ(w.lstAppts->height(), 124);
    // The to-do tool bar sits at the bottom of the window.
    EXPECT_EQ(w.barToDo->geometry().bottom(), w.height() - 1);
}

TEST_F(DisplayAllWindowTest, ListsShowEveryRecordInTextOrderWithoutNumbers)
{
    TfrmDisplayAll &w = open();
    EXPECT_EQ(shown(w.lstAppts),
              (QStringList{" 03/05/24 A 09:00 am Dentist", " 03/05/24 X 08:00 am Gym",
                           " 12/31/23 D 10:15 am Old party"}));
    EXPECT_EQ(shown(w.lstToDoList), (QStringList{" 01/02/22 D Taxes 2021", " 03/05/24 1 Pay rent",
                                                 " 03/05/24 T Call Bob"}));
    EXPECT_EQ(w.pnlAppts->text(), QStringLiteral("3 Appointments"));
    EXPECT_EQ(w.pnlToDo->text(), QStringLiteral("3 To Do Items"));
    // The lines behind the rows carry the numbers, out of sight.
    EXPECT_EQ(w.apptLines().line(1), " 03/05/24 X 08:00 am Gym" + blanks(62) + "2");
    EXPECT_EQ(w.toDoLines().line(0), " 01/02/22 D Taxes 2021" + blanks(57) + "1");

    // Made much wider, a list still shows no number.
    w.setFixedSize(2000, 396);
    QApplication::processEvents();
    EXPECT_EQ(shown(w.lstAppts).first(), QStringLiteral(" 03/05/24 A 09:00 am Dentist"));

    for (QAction *a : {w.mniDAppt, w.mniUAppt, w.mniDToDo, w.mniUToDo})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(w.btnDelAppts->isEnabled());
    EXPECT_FALSE(w.btnUnDelToDo->isEnabled());
}

TEST_F(DisplayAllWindowTest, SelectingALineReadsItsRecordAndEnablesThatListsCommands)
{
    TfrmDisplayAll &w = open();
    select(w.lstAppts, 2); // " 12/31/23 D 10:15 am Old party", record 1
    // The label keeps the eight characters as they stand at the end of the line, seven blanks and
    // the digit here, not a trimmed number.
    EXPECT_EQ(w.lblAppts->text(), QStringLiteral("       1"));
    EXPECT_EQ(apptBuffer.ApptTitle, "Old party");
    // Both commands become available whatever the status: this record is already "D", and Delete
    // is enabled all the same.
    EXPECT_TRUE(allEnabled(
        {w.mniDAppt, w.mniUAppt, w.btnDelAppts->defaultAction(), w.btnUnDelAppt->defaultAction()},
        true));
    // The other list's commands stay as they were.
    EXPECT_TRUE(allEnabled(
        {w.mniDToDo, w.mniUToDo, w.btnDelToDo->defaultAction(), w.btnUnDelToDo->defaultAction()},
        false));
    EXPECT_EQ(w.lblNumber->text(), QString());

    w.lstToDoList->selectionModel()->clearSelection();
    select(w.lstToDoList, 2);
    EXPECT_EQ(w.lblNumber->text(), QStringLiteral("       0"));
    // Row 2 is record 0. The notes appear in no line, so finding them in the buffer proves that
    // the record itself was read.
    EXPECT_EQ(toDoBuffer.ToDoNotes, "number in notes");
}

TEST_F(DisplayAllWindowTest, DeleteAndUndoDeleteChangeTheStatusAndRefillOnlyThatList)
{
    TfrmDisplayAll &w = open();
    // Selected first and left alone while the other list is worked on, to check below that a
    // refill doesn't reach across to it.
    select(w.lstToDoList, 1); // " 03/05/24 1 Pay rent", record 2
    select(w.lstAppts, 0);    // " 03/05/24 A 09:00 am Dentist", record 0

    w.btnDelAppts->click();
    std::string expected = apptData;
    expected[328] = 'D';
    EXPECT_EQ(appts(), expected);
    EXPECT_EQ(shown(w.lstAppts),
              (QStringList{" 03/05/24 D 09:00 am Dentist", " 03/05/24 X 08:00 am Gym",
                           " 12/31/23 D 10:15 am Old party"}));
    // Lines can move when a status changes, so a row kept selected might stand for another record.
    // The refill drops the selection, and the label and commands go with it.
    EXPECT_FALSE(w.lstAppts->selectionModel()->hasSelection());
    EXPECT_EQ(w.lblAppts->text(), QString());
    EXPECT_TRUE(allEnabled(
        {w.mniDAppt, w.mniUAppt, w.btnDelAppts->defaultAction(), w.btnUnDelAppt->defaultAction()},
        false));
    // The to-do list keeps its selection and its commands.
    EXPECT_EQ(w.lstToDoList->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_TRUE(w.mniDToDo->isEnabled());
    EXPECT_EQ(w.lblNumber->text(), QStringLiteral("       2"));

    // Undo Delete from the File menu brings the appointment back as active.
    select(w.lstAppts, 0);
    // The dentist is still in row 0, as "D" sorts before "X". The file ends up equal to the
    // original only because its status was "A" to begin with; restoring an appointment writes "A",
    // not the earlier status.
    w.mniUAppt->trigger();
    EXPECT_EQ(appts(), apptData);
    EXPECT_EQ(shown(w.lstAppts).first(), QStringLiteral(" 03/05/24 A 09:00 am Dentist"));

    // A to-do item brought back is Important, whatever it was.
    select(w.lstToDoList, 2); // " 03/05/24 T Call Bob", record 0
    w.btnUnDelToDo->click();
    std::string expectedToDos = toDoData;
    expectedToDos[3] = '2';
    EXPECT_EQ(toDos(), expectedToDos);
    EXPECT_EQ(shown(w.lstToDoList), (QStringList{" 01/02/22 D Taxes 2021", " 03/05/24 1 Pay rent",
                                                 " 03/05/24 2 Call Bob"}));
    select(w.lstToDoList, 0);
    w.mniDToDo->trigger();
    EXPECT_EQ(toDos(), expectedToDos); // deleting a deleted item writes "D" again
    EXPECT_EQ(w.pnlToDo->text(), QStringLiteral("3 To Do Items"));
}

TEST_F(DisplayAllWindowTest, SplitterKeepsBothPartsAtLeastAHundredPixelsHigh)
{
    TfrmDisplayAll &w = open();
    // Asked for 20, the appointment list stops at 100. Asked for 1000, it grows only as far as the
    // to-do list can shrink without going below its own 100; a request between these limits, such
    // as 150, is met exactly.
    w.setApptsHeight(20);
    EXPECT_EQ(w.lstAppts->height(), 100);
    EXPECT_EQ(w.apptsHeight(), 100);
    w.setApptsHeight(1000);
    EXPECT_GE(w.lstToDoList->height(), 100);
    EXPECT_GT(w.lstAppts->height(), 124);
    w.setApptsHeight(150);
    EXPECT_EQ(w.apptsHeight(), 150);
}

TEST_F(DisplayAllWindowTest, ToolBarStyleSwitchesTheThreeBars)
{
    TfrmDisplayAll &w = open();
    EXPECT_TRUE(w.barsFlat());
    w.mniStandard->trigger();
    EXPECT_TRUE(w.mniStandard->isChecked());
    EXPECT_FALSE(w.mniExplore->isChecked());
    for (const TSpeedBar *bar : {w.barAbout, w.barAppts, w.barToDo})
        EXPECT_EQ(bar->options(), 0) << bar->objectName().toStdString();
    w.mniStandard->trigger(); // already checked: nothing changes
    EXPECT_TRUE(w.mniStandard->isChecked());
    EXPECT_FALSE(w.barsFlat());
    w.mniExplore->trigger();
    for (const TSpeedBar *bar : {w.barAbout, w.barAppts, w.barToDo})
        EXPECT_EQ(bar->options(), TSpeedBar::sbFlatBtns) << bar->objectName().toStdString();
    EXPECT_TRUE(w.mniExplore->isChecked());
    EXPECT_FALSE(w.mniStandard->isChecked());
}

// The window keeps its section of the settings file of the window that opened it: switched to
// "&Standard" and reopened, it shows raised buttons and "&Standard" checked, and its list
// height comes back.
TEST_F(DisplayAllWindowTest, StandardStyleAndListHeightSurviveReopening)
{
    // The file name lambda below holds a reference to this string, so it is declared before the
    // opener and outlives it.
    const std::string ini = dir.file("dayvex.ini");
    QWidget opener;
    (new FormStorage(&opener, QStringLiteral("Opener"), {}))->setFileName([&] { return ini; });
    // The window goes before the window that opened it.
    struct CloseFirst
    {
        std::unique_ptr<TfrmDisplayAll> &window;
        // win is a fixture member and would outlive the local opener. A Qt parent deletes its
        // children, so the opener going first could leave win with a window already destroyed; as
        // the later local, closeFirst is destroyed earlier and resets win in time.
        ~CloseFirst() { window.reset(); }
    } closeFirst{win};
    // The second call builds the new window while the old, closed one still exists, because the
    // assignment destroys it only afterwards. What the new window restores must therefore have
    // been stored by the time of the close, not by the destructor.
    const auto reopen = [&] {
        win = std::make_unique<TfrmDisplayAll>(ApptFile(dir.file("ApptList.dat")),
                                               ToDoFile(dir.file("ToDoList.dat")), apptBuffer,
                                               toDoBuffer, &opener);
        win->show();
        return win.get();
    };
    TfrmDisplayAll *w = reopen();
    w->mniStandard->trigger();
    w->setApptsHeight(140);
    w->btnExit->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const ProfileFile stored = ProfileFile::load(ini);
    EXPECT_EQ(stored.read("TfrmDisplayAll", "lstAppts_Height"), "140");
    EXPECT_EQ(stored.read("TfrmDisplayAll", "barAbout_Options"), "[]");
    EXPECT_EQ(stored.read("TfrmDisplayAll", "mniStandard_Checked"), "True");

    w = reopen();
    EXPECT_TRUE(w->mniStandard->isChecked());
    EXPECT_FALSE(w->mniExplore->isChecked());
    for (const TSpeedBar *bar : {w->barAbout, w->barAppts, w->barToDo}) {
        EXPECT_EQ(bar->options(), 0) << bar->objectName().toStdString();
        for (const QToolButton *b : bar->findChildren<QToolButton *>()) {
            if (b->defaultAction()) { // a button of the bar, not its extension arrow
                // autoRaise is Qt's own flag for a flat button; checking it catches a bar whose
                // options were restored but not applied to its buttons.
                EXPECT_FALSE(b->autoRaise()) << b->objectName().toStdString() << " is flat";
            }
        }
    }
    EXPECT_EQ(w->apptsHeight(), 140);
}

// Made larger, the window gives the room to its lists (the to-do list takes the height), and it
// opens again at the size it was closed with.
TEST_F(DisplayAllWindowTest, ResizedTheListsTakeTheRoomAndTheSizeIsKept)
{
    const std::string ini = dir.file("dayvex.ini");
    QWidget opener;
    (new FormStorage(&opener, QStringLiteral("Opener"), {}))->setFileName([&] { return ini; });
    struct CloseFirst
    {
        std::unique_ptr<TfrmDisplayAll> &window;
        ~CloseFirst() { window.reset(); }
    } closeFirst{win};
    const auto reopen = [&] {
        win = std::make_unique<TfrmDisplayAll>(ApptFile(dir.file("ApptList.dat")),
                                               ToDoFile(dir.file("ToDoList.dat")), apptBuffer,
                                               toDoBuffer, &opener);
        win->show();
        return win.get();
    };
    TfrmDisplayAll *w = reopen();
    // Two separate measures kept in one QSize: the width of the appointment list and the height of
    // the to-do list.
    const QSize listsBefore(w->lstAppts->width(), w->lstToDoList->height());
    w->resize(520, 610);
    // Qt posts layout requests as events, so they are delivered before the sizes are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(w->size(), QSize(520, 610));
    // The window grows by 520 - 288 = 232 in width, which both lists get in full, and by 610 - 396
    // = 214 in height, which goes to the to-do list alone.
    EXPECT_EQ(w->lstAppts->width(), listsBefore.width() + 520 - 288);
    EXPECT_EQ(w->lstToDoList->width(), w->lstAppts->width());
    EXPECT_EQ(w->lstToDoList->height(), listsBefore.height() + 610 - 396);
    EXPECT_EQ(w->apptsHeight(), 124) << "the appointment list keeps its stored height";
    w->btnExit->click();

    w = reopen();
    EXPECT_EQ(w->size(), QSize(520, 610));
    EXPECT_EQ(w->apptsHeight(), 124);
}

// The Delete key in a list does what that list's Delete button does, for the selected line
// only; without a selection it does nothing.
TEST_F(DisplayAllWindowTest, TheDeleteKeyDeletesTheSelectedLineOfItsList)
{
    struct Case
    {
        const char *list;
        int row;            // -1: no line selected
        // The offset in the file is the record size times the record number plus the place of the
        // status: 329 * 2 + 328 = 986 for the gym, 319 * 2 + 3 = 641 for the rent. No status sits
        // at offset 0, so 0 is free to mean none.
        std::size_t status; // the byte that becomes "D", or 0 for none
    };
    const Case cases[] = {
        {"lstAppts", 0, 329 * 0 + 328},  // " 03/05/24 A 09:00 am Dentist", record 0
        {"lstAppts", 1, 329 * 2 + 328},  // " 03/05/24 X 08:00 am Gym", record 2
        {"lstToDoList", 1, 319 * 2 + 3}, // " 03/05/24 1 Pay rent", record 2
        {"lstToDoList", -1, 0},          {"lstAppts", -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " row " + std::to_string(c.row));
        writeFile(dir.file("ApptList.dat"), apptData);
        writeFile(dir.file("ToDoList.dat"), toDoData);
        TfrmDisplayAll &w = open();
        auto *list = w.findChild<QTableView *>(QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        if (c.row >= 0)
            select(list, c.row);
        QTest::keyClick(list, Qt::Key_Delete);
        // This local hides the fixture's function of the same name, which is why the call below
        // goes through this.
        const bool appts = list == w.lstAppts;
        std::string expectedAppts = apptData, expectedToDos = toDoData;
        if (c.status)
            (appts ? expectedAppts : expectedToDos)[c.status] = 'D';
        EXPECT_EQ(this->appts(), expectedAppts);
        EXPECT_EQ(toDos(), expectedToDos);
        if (c.status) {
            EXPECT_FALSE(list->selectionModel()->hasSelection()) << "the list was filled anew";
        }
    }
}

// Ctrl+Z in the window takes back its last Delete, through the program's item commands, which
// keep the step for the main window too once the window has closed.
TEST_F(DisplayAllWindowTest, CtrlZUndoesTheLastDeleteOfEitherList)
{
    for (const char *name : {"lstAppts", "lstToDoList"}) {
        SCOPED_TRACE(name);
        writeFile(dir.file("ApptList.dat"), apptData);
        writeFile(dir.file("ToDoList.dat"), toDoData);
        ItemCommands commands(dir.folder());
        TfrmDisplayAll &w = open();
        w.setUndo(&commands);
        auto *list = w.findChild<QTableView *>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr);
        const QStringList before = shown(list);
        // Qt matches window shortcuts against the active window, so the window is activated and
        // the list focused before keys are sent.
        QApplication::setActiveWindow(&w);
        list->setFocus();
        select(list, 1);
        QTest::keyClick(list, Qt::Key_Delete);
        // Without this check the test would also pass if the Delete key had done nothing, since
        // the files would still equal the originals.
        ASSERT_NE(appts() + toDos(), apptData + toDoData);

        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        // Row 1 is the gym with "X" or the rent with "1". Ctrl+Z brings back exactly that status,
        // unlike Undo Delete, which would write "A" or "2".
        EXPECT_EQ(appts(), apptData);
        EXPECT_EQ(toDos(), toDoData);
        EXPECT_EQ(shown(list), before);
        EXPECT_FALSE(commands.canUndo());
    }
}

TEST_F(DisplayAllWindowTest, DamagedAndEmptyFilesAreListedWithoutFailing)
{
    std::string damaged = rawAppt(1, std::numeric_limits<double>::quiet_NaN(), "?", "no date");
    // A title length beyond what the field holds, on top of a date that is no number. The 100
    // stray bytes written after this record are too few for another one and make no line.
    damaged[10] = static_cast<char>(250);
    writeFile(dir.file("ApptList.dat"),
              rawAppt(0, kMar5, "09:00 am", "fine") + damaged + std::string(100, 'x'));
    writeFile(dir.file("ToDoList.dat"), "");
    TfrmDisplayAll &w = open();
    EXPECT_EQ(w.lstAppts->model()->rowCount(), 2);
    EXPECT_EQ(w.pnlAppts->text(), QStringLiteral("2 Appointments"));
    EXPECT_EQ(w.pnlToDo->text(), QStringLiteral("0 To Do Items"));
    // The damaged record can still be selected and deleted.
    select(w.lstAppts, 0); // the line without a date sorts first
    EXPECT_EQ(w.lblAppts->text(), QStringLiteral("       1"));
    w.btnDelAppts->click();
    // An empty date leaves the leading blank and the blank after the date side by side, then come
    // the status and its blank. Two blanks sort below a blank and a digit, so the row stays first
    // after the refill.
    EXPECT_EQ(shown(w.lstAppts).first().left(4), QStringLiteral("  D "));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DisplayAllWindowTest, AFiveDigitRecordNumberIsReadBackFromTheEndOfItsLine)
{
    std::string file;
    for (int i = 0; i < 12346; ++i)
        file += rawToDo(i, kMar5, "2", i == 12345 ? "the one" : "other");
    writeFile(dir.file("ToDoList.dat"), file);
    TfrmDisplayAll &w = open();
    const QStringList rows = shown(w.lstToDoList);
    const int row = static_cast<int>(rows.indexOf(QStringLiteral(" 03/05/24 2 the one")));
    ASSERT_GE(row, 0);
    select(w.lstToDoList, row);
    EXPECT_EQ(w.lblNumber->text(), QStringLiteral("   12345"));
    EXPECT_EQ(toDoBuffer.ToDoTitle, "the one");
    w.btnDelToDo->click();
    // With 319 bytes to a record this is byte 12345 * 319 + 3 = 3938058, so a number cut short on
    // its way from the line would change another record.
    EXPECT_EQ(readRaw(dir.file("ToDoList.dat"))[12345 * kRawToDoSize + 3], 'D');
}

TEST_F(DisplayAllWindowTest, OneAppointmentIsCountedInTheSingular)
{
    writeFile(dir.file("ApptList.dat"), rawAppt(0, kMar5, "09:00 am", "only"));
    writeFile(dir.file("ToDoList.dat"), rawToDo(0, kMar5, "X", "done"));
    TfrmDisplayAll &w = open();
    EXPECT_EQ(w.pnlAppts->text(), QStringLiteral("1 Appointment"));
    EXPECT_EQ(w.pnlToDo->text(), QStringLiteral("1 To Do Item"));
}

// The sidecar's full titles show in the lines where they stand against the records; a record
// changed behind the sidecar's back shows its own title; deleting and undeleting keeps them.
TEST_F(DisplayAllWindowTest, FullTitlesShowAndSurviveDeleteAndUndelete)
{
    {
        // The block ends the sidecar's life before the appointment file is changed again and the
        // window opens.
        Sidecar sidecar(DataFolder(dir.path()), Sidecar::Access::ReadWrite);
        const ApptFile apptFile(dir.file("ApptList.dat"));
        TApptRecord dentist;
        apptFile.read(0, dentist);
        ItemExtras extras;
        extras.title = "Οδοντίατρος Dentist";
        sidecar.write(apptFile, 0, dentist, extras);
        TApptRecord gym;
        apptFile.read(2, gym);
        // The entry for record 2 is written for a gym titled "Gym hall". Once the original bytes
        // are back, record and entry no longer agree, and the window falls back to the record's
        // own "Gym".
        gym.ApptTitle = "Gym hall";
        extras.title = "Γυμναστήριο";
        sidecar.write(apptFile, 2, gym, extras);

        const ToDoFile toDoFile(dir.file("ToDoList.dat"));
        TToDoRecord rent;
        toDoFile.read(2, rent);
        extras.title = "Ενοίκιο € March";
        sidecar.write(toDoFile, 2, rent, extras);
    }
    // Another program puts the gym's old title back.
    std::string changed = appts();
    changed.replace(2 * 329, 329, apptData.substr(2 * 329, 329));
    writeFile(dir.file("ApptList.dat"), changed);

    TfrmDisplayAll &w = open();
    EXPECT_EQ(shown(w.lstAppts),
              (QStringList{QStringLiteral(" 03/05/24 A 09:00 am Οδοντίατρος Dentist"),
                           " 03/05/24 X 08:00 am Gym", " 12/31/23 D 10:15 am Old party"}));
    EXPECT_EQ(shown(w.lstToDoList),
              (QStringList{" 01/02/22 D Taxes 2021", QStringLiteral(" 03/05/24 1 Ενοίκιο € March"),
                           " 03/05/24 T Call Bob"}));

    select(w.lstAppts, 0);
    w.btnDelAppts->click();
    // Deleting alters the record's status byte, yet the full title must still stand against it and
    // show again after the refill.
    EXPECT_EQ(shown(w.lstAppts).first(),
              QStringLiteral(" 03/05/24 D 09:00 am Οδοντίατρος Dentist"));
    select(w.lstAppts, 0);
    w.mniUAppt->trigger();
    EXPECT_EQ(shown(w.lstAppts).first(),
              QStringLiteral(" 03/05/24 A 09:00 am Οδοντίατρος Dentist"));
    // A separate reader of the same folder gets the full title too, so it was kept on disk and not
    // just in the window.
    ItemCommands items(dir.path());
    items.selectAppt(0);
    EXPECT_EQ(items.currentApptTitle(), "Οδοντίατρος Dentist");
}

} // namespace
} // namespace dayvex::test
