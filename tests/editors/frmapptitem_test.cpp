/*
 * Drives the appointment editor with keys, clicks and menu commands, then checks the bytes in
 * ApptList.dat as well as the controls. A typical test seeds the file or fills items_.CurrentAppt,
 * builds an editor over the shared items_, calls prepareNew or prepareEdit before show, changes
 * some controls and saves or cancels. The editor reports back through items_, its dialog result
 * and a callback that raises dateChanges_. Expected texts rest on the fixture's clock, 3/5/2024
 * 9:14:30 AM, and its selected day, 3/20/2024, so changing either one shifts the dates, offered
 * times and stamps expected here.
 */
#include "editors/frmapptitem.h"

#include "editorfixture.h"
#include "editors/notesmemo.h"
#include "editors/radiogroup.h"
#include "platform/ansiinput.h"
#include "platform/dateedit.h"
#include "platform/format.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/profilefile.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace dayvex::test {
namespace {

// Offsets of TApptRecord.
constexpr std::size_t kRecNo = 0, kDate = 2, kTitle = 10, kNotes = 61, kTime = 317, kStatus = 327;
// Strings are stored behind a length byte, so each field is one byte longer than its text: 10 + 51
// = 61 leaves 50 characters for the title, 61 + 256 = 317 leaves 255 for the notes, 317 + 10 = 327
// leaves 9 for the time and 327 + 2 = 329 leaves 1 for the status. Record n starts at n * 329.
constexpr std::size_t kSize = 329;

// RecNo stays as TApptRecord sets it; a test that needs a certain number sets it on the result.
TApptRecord appt(const char *title, DateTime date, const char *time, const char *status,
                 const char *notes = "")
{
    TApptRecord r;
    r.ApptTitle = title;
    r.ApptDate = date;
    r.ApptTime = time;
    // A new string moved in: assigning the C string in place trips a false -Wrestrict
    // warning inside std::string in GCC 12's optimised builds.
    r.ApptStatus = std::string(status);
    r.ApptNotes = notes;
    return r;
}

class ApptEditor : public EditorFixture
{
protected:
    // The callback captures the fixture, so an editor must not outlive it; the tests hold editors
    // as locals. twentyFourHour picks the form of the times, "23:45 hrs" or "11:45 pm".
    std::unique_ptr<TfrmApptItem> makeEditor(bool twentyFourHour = false)
    {
        return std::make_unique<TfrmApptItem>(
            items_, [this] { ++dateChanges_; }, twentyFourHour);
    }

    // Record i is dated January 1 + i, so neighbours differ in title and date and a write at the
    // wrong position shows. The day is not carried into February, which limits count to 31.
    void seed(int count)
    {
        for (int i = 0; i < count; ++i) {
            TApptRecord r = appt(("Seeded " + std::to_string(i)).c_str(),
                                 encodeDate(2024, 1, 1 + i), "10:00 am", "A");
            items_.apptFile().append(r);
        }
    }

    std::string file() const { return readFile(dataPath("ApptList.dat")); }
};

// A screen reader names every field and button of the editor: the fields by their labels
// (or, for the notes, by their page), the buttons by their commands.
TEST_F(ApptEditor, EveryControlHasAnAccessibleName)
{
    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    int controls = 0;
    // findChildren searches the whole tree, so it also reaches nested buttons, along with the
    // inner widgets that the filter below has to drop.
    for (QWidget *w : editor->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                             qobject_cast<QAbstractButton *>(w) || qobject_cast<NotesMemo *>(w);
        // The line edit inside an editable combo box is named by the box.
        // Qt's own parts (a tool bar's overflow button, the inside of a spin box) and what is
        // not on screen (the date pop-up's calendar) are no controls of the editor.
        if (!control || qobject_cast<QComboBox *>(w->parentWidget()) || !w->isVisible() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        ++controls;
    }
    // Without this floor the test would pass with nothing checked, for example if the window were
    // not visible and the filter dropped every widget.
    EXPECT_GE(controls, 6);
}

TEST_F(ApptEditor, NewAppointmentAppendsExactlyTheRecordShown)
{
    // Positions count from 0, so two earlier records make the new one number 2; they also give a
    // misplaced write something to damage.
    seed(2);
    const std::string before = file();

    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    EXPECT_EQ(editor->windowTitle(), "New - ");
    EXPECT_FALSE(editor->btnSave->isEnabled());
    // The date follows the selected day, but the time follows the clock: 9:14:30 goes up to the
    // next quarter, 09:15.
    EXPECT_EQ(editor->edtDate->text(), "3/20/2024");
    EXPECT_EQ(editor->cbxTime->currentText(), "09:15 am");
    EXPECT_EQ(editor->rgpApptActive->itemIndex(), 0);

    // Key events rather than setText, so the caption and the Save state are seen to follow the
    // typing itself.
    QTest::keyClicks(editor->edtApptItem, "Dentist");
    EXPECT_EQ(editor->windowTitle(), "New - Dentist");
    EXPECT_TRUE(editor->btnSave->isEnabled());
    EXPECT_TRUE(editor->mniSave->isEnabled());
    editor->mmoApptNotes->setPlainText("Bring card\nAsk about bill");
    editor->rgpApptActive->setItemIndex(1);
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);

    const std::string after = file();
    // A fatal check, because substr below throws std::out_of_range when the file is shorter than
    // two records.
    ASSERT_EQ(after.size(), 3 * kSize);
    EXPECT_EQ(after.substr(0, 2 * kSize), before) << "earlier records changed";
    const std::string rec = after.substr(2 * kSize);
    EXPECT_EQ(int16At(rec, kRecNo), 2);
    EXPECT_EQ(doubleAt(rec, kDate), encodeDate(2024, 3, 20));
    EXPECT_EQ(shortStringAt(rec, kTitle), "Dentist");
    // The memo holds a line break as one character, the record as two, so each break takes two of
    // the 255 bytes for notes.
    EXPECT_EQ(shortStringAt(rec, kNotes), "Bring card\r\nAsk about bill");
    EXPECT_EQ(shortStringAt(rec, kTime), "09:15 am");
    EXPECT_EQ(shortStringAt(rec, kStatus), "X");

    // A save ends the New state in items_. A failed save has to leave it set, or the next try
    // would no longer append.
    EXPECT_FALSE(items_.NewAppt);
    EXPECT_EQ(dateChanges_, 1);
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_FALSE(editor->isVisible());
}

// hour and minute set the clock; time is the text expected both in the box and in the saved
// record, and is empty when the day has no later quarter hour.
struct NewTimeCase
{
    int hour, minute;
    bool twentyFourHour;
    const char *time;
};

class ApptEditorNewTime : public ApptEditor, public ::testing::WithParamInterface<NewTimeCase>
{
};

TEST_P(ApptEditorNewTime, OffersTheNextQuarterHourAndSavesIt)
{
    const NewTimeCase &c = GetParam();
    // Set before the editor is built, so the offered time is worked out from this case's clock and
    // not from the fixture's usual one.
    setFixedClock(encodeDate(2024, 3, 5) + encodeTime(c.hour, c.minute, 0, 0));
    auto editor = makeEditor(c.twentyFourHour);
    editor->prepareNew();
    editor->show();
    // One entry for each quarter hour of a day, 24 * 4 = 96, which puts 23:45 at index 95.
    ASSERT_EQ(editor->cbxTime->count(), 96);
    EXPECT_EQ(editor->cbxTime->itemText(95), c.twentyFourHour ? "23:45 hrs" : "11:45 pm");
    EXPECT_EQ(editor->cbxTime->currentText(), c.time);

    editor->edtApptItem->setText("Late call");
    editor->btnExitClick();
    const std::string rec = file();
    ASSERT_EQ(rec.size(), kSize);
    EXPECT_EQ(shortStringAt(rec, kTime), c.time);
}

// The offered quarter is strictly later than the clock: 9:14 gives 9:15, but 9:15 gives 9:30. From
// 23:45 on, the next quarter would belong to the following day, so the box stays empty and an
// empty time is saved. 12:50 covers the step from 12 to 01 in the 12-hour form.
INSTANTIATE_TEST_SUITE_P(Times, ApptEditorNewTime,
                         ::testing::Values(NewTimeCase{9, 14, false, "09:15 am"},
                                           NewTimeCase{9, 15, true, "09:30 hrs"},
                                           NewTimeCase{12, 50, false, "01:00 pm"},
                                           NewTimeCase{23, 50, true, ""},
                                           NewTimeCase{23, 45, false, ""}));

TEST_F(ApptEditor, EditOverwritesAtItsPositionOnly)
{
    // Three records give the edited one, number 1, a neighbour on each side.
    seed(3);
    const std::string before = file();
    // Record 1 holds its date as a Julian day number and a 12-hour time.
    const DateTime day = encodeDate(2024, 3, 18);
    // Adding 1721425 turns a DateTime's day count into a Julian day number. prepareEdit has to
    // undo this, as EditApptDate and the date box show the plain day.
    items_.CurrentAppt = appt("Old title", day + 1721425.0, "12:45 am", "X", "first\r\nsecond");
    items_.CurrentAppt.RecNo = 1;
    // The editor is filled from CurrentAppt, not from the file, so both are given the same record
    // here.
    items_.apptFile().overwrite(1, items_.CurrentAppt);
    // Taken after the overwrite, because record 1 no longer matches the seeded file; opening the
    // editor must leave this state as it is.
    const std::string withJulian = file();

    auto editor = makeEditor(true);
    editor->prepareEdit(1, false);
    editor->show();
    EXPECT_EQ(editor->windowTitle(), "Edit - Old title");
    EXPECT_EQ(editor->rgpApptActive->itemIndex(), 1);
    EXPECT_EQ(items_.EditApptRecNo, 1);
    EXPECT_EQ(items_.EditApptDate, day);
    EXPECT_EQ(editor->edtDate->text(), "3/18/2024");
    // 12:45 am is 45 minutes past midnight, hence hour 00 in the 24-hour form.
    EXPECT_EQ(editor->cbxTime->currentText(), "00:45 hrs");
    EXPECT_EQ(editor->mmoApptNotes->toPlainText(), "first\nsecond");
    EXPECT_EQ(file(), withJulian) << "opening wrote to the file";

    editor->edtApptItem->setText("New title");
    editor->rgpApptActive->setItemIndex(0);
    editor->btnExitClick();

    const std::string after = file();
    ASSERT_EQ(after.size(), 3 * kSize);
    EXPECT_EQ(after.substr(0, kSize), before.substr(0, kSize));
    EXPECT_EQ(after.substr(2 * kSize), before.substr(2 * kSize));
    const std::string rec = after.substr(kSize, kSize);
    EXPECT_EQ(int16At(rec, kRecNo), 1);
    // The save writes what the editor shows, not what was read: the plain day replaces the Julian
    // number and "00:45 hrs" replaces "12:45 am", though neither control was touched.
    EXPECT_EQ(doubleAt(rec, kDate), day);
    EXPECT_EQ(shortStringAt(rec, kTitle), "New title");
    EXPECT_EQ(shortStringAt(rec, kNotes), "first\r\nsecond");
    EXPECT_EQ(shortStringAt(rec, kTime), "00:45 hrs");
    EXPECT_EQ(shortStringAt(rec, kStatus), "A");
    EXPECT_EQ(dateChanges_, 1);
}

TEST_F(ApptEditor, StoredTimeIsShownInTheCurrentForm)
{
    struct Case
    {
        const char *stored;
        bool twentyFourHour;
        const char *shown;
    };
    // Hour 12 is the edge in both directions: 12:00 pm stays 12, 11:45 pm becomes 11 + 12 = 23,
    // and 00:00 hrs becomes 12:00 am. Text that is no time, such as "lunch", is shown as stored,
    // and so is an empty one.
    const Case cases[] = {{"12:00 pm", true, "12:00 hrs"},  {"11:45 pm", true, "23:45 hrs"},
                          {"00:00 hrs", false, "12:00 am"}, {"12:15 hrs", false, "12:15 pm"},
                          {"lunch", true, "lunch"},         {"", false, ""}};
    for (const Case &c : cases) {
        // The file holds no record here; CurrentAppt alone feeds the editor, so position 0 serves
        // every case.
        items_.CurrentAppt = appt("Item", encodeDate(2024, 3, 20), c.stored, "A");
        auto editor = makeEditor(c.twentyFourHour);
        editor->prepareEdit(0, false);
        editor->show();
        EXPECT_EQ(editor->cbxTime->currentText(), c.shown) << c.stored;
    }
}

TEST_F(ApptEditor, CancelAndCloseBoxWriteNothing)
{
    seed(1);
    const std::string before = file();
    // Each round types a title and notes first, so there is something a stray save could write.
    for (int way = 0; way < 3; ++way) {
        auto editor = makeEditor();
        editor->prepareNew();
        editor->show();
        editor->edtApptItem->setText("Never saved");
        editor->mmoApptNotes->setPlainText("notes");
        if (way == 0)
            QTest::mouseClick(editor->btnCancel, Qt::LeftButton);
        else if (way == 1)
            editor->mniCancel->trigger();
        else
            editor->close();
        EXPECT_FALSE(editor->isVisible()) << way;
        EXPECT_EQ(editor->result(), QDialog::Rejected) << way;
    }
    // Escape in an editor with nothing typed closes it as Cancel does, without a question.
    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    // No line in this test empties the list beforehand, so a message from the three earlier rounds
    // would fail here too.
    EXPECT_TRUE(dialogs_.messages.empty());

    EXPECT_EQ(file(), before);
    EXPECT_EQ(dateChanges_, 0);
    EXPECT_TRUE(items_.NewAppt);
}

TEST_F(ApptEditor, BadDateIsReportedAndACorrectedSaveAppendsOnce)
{
    seed(1);
    const std::string before = file();
    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    editor->edtApptItem->setText("Meeting");
    // February 2024 has 29 days, so this text has the right form but names no real day.
    editor->edtDate->setText("2/30/2024");

    // The date has to be rejected before the file, NewAppt or the callback count changes. NewAppt
    // still being set is what makes the corrected save append.
    EXPECT_FALSE(saveReported(*editor));
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors[0], "'2/30/2024' is not a valid date. Type the date as 12/25/2024");
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(items_.NewAppt);
    EXPECT_EQ(editor->windowTitle(), "New - Meeting");
    EXPECT_EQ(dateChanges_, 0);

    editor->edtDate->setText("3/21/2024");
    EXPECT_TRUE(saveReported(*editor));
    const std::string after = file();
    ASSERT_EQ(after.size(), 2 * kSize);
    // With one seeded record the appended one is number 1; a record left by the failed try would
    // have pushed it to 2.
    EXPECT_EQ(int16At(after, kSize + kRecNo), 1);
    EXPECT_EQ(doubleAt(after, kSize + kDate), encodeDate(2024, 3, 21));
    EXPECT_EQ(shortStringAt(after, kSize + kTitle), "Meeting");
    EXPECT_EQ(dateChanges_, 1);
}

TEST_F(ApptEditor, UnwritableFileIsReportedAndTheEditorKeepsItsWork)
{
    // A folder in place of the data file: every open of it fails.
    const QString path = QString::fromStdString(dataPath("ApptList.dat"));
    // remove fails on a missing file, so the fixture must already have created ApptList.dat.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));

    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    editor->edtApptItem->setText("Keep me");
    editor->mmoApptNotes->setPlainText("and me");
    EXPECT_FALSE(saveReported(*editor));
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_FALSE(dialogs_.errors[0].isEmpty());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(items_.NewAppt);
    EXPECT_EQ(editor->edtApptItem->text(), "Keep me");
    EXPECT_EQ(editor->mmoApptNotes->toPlainText(), "and me");
    EXPECT_EQ(dateChanges_, 0);

    // rmdir takes away only an empty folder, so this also fails if the attempted save left
    // something inside.
    ASSERT_TRUE(QDir().rmdir(path));
    // Puts an empty data file back, so the repeated save writes the first record and the file ends
    // one record long.
    items_.apptFile().createIfMissing();
    EXPECT_TRUE(saveReported(*editor));
    const std::string after = file();
    ASSERT_EQ(after.size(), kSize);
    EXPECT_EQ(shortStringAt(after, kTitle), "Keep me");
    EXPECT_EQ(shortStringAt(after, kNotes), "and me");
}

TEST_F(ApptEditor, TypedTimeAndLongTextsAreCutToTheirFields)
{
    auto editor = makeEditor();
    editor->prepareNew();
    editor->show();
    editor->edtApptItem->setText(QString(60, QLatin1Char('t')));
    editor->cbxTime->setEditText("after lunch");
    // "after lunch" has exactly 11 characters and the box keeps them all, two more than the
    // record's time field can hold.
    ASSERT_EQ(editor->cbxTime->currentText().size(), 11);
    // From these 12 characters the record keeps the first 9, "half past"; the space and the number
    // are lost.
    editor->cbxTime->setEditText("half past 10");
    editor->btnExitClick();

    const std::string rec = file();
    ASSERT_EQ(rec.size(), kSize);
    EXPECT_EQ(shortStringAt(rec, kTime), "half past");
    EXPECT_EQ(shortStringAt(rec, kTitle), std::string(50, 't'));
}

TEST_F(ApptEditor, TitleDecidesSaveAndCaption)
{
    items_.CurrentAppt = appt("Lunch", encodeDate(2024, 3, 20), "12:00 pm", "A");
    auto editor = makeEditor();
    editor->prepareEdit(0, false);
    editor->show();
    EXPECT_TRUE(editor->btnSave->isEnabled());
    editor->edtApptItem->clear();
    EXPECT_EQ(editor->windowTitle(), "Edit - ");
    EXPECT_FALSE(editor->btnSave->isEnabled());
    EXPECT_FALSE(editor->mniSave->isEnabled());
    // A disabled Save does nothing, even when its handler is reached.
    editor->btnExitClick();
    // The edit was for position 0 of an empty file, so a write of any kind would raise the size
    // above 0.
    EXPECT_EQ(file().size(), 0u);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(ApptEditor, OpeningPageAndStampFollowTheCommand)
{
    items_.CurrentAppt = appt("Lunch", encodeDate(2024, 3, 20), "12:00 pm", "A");
    {
        auto editor = makeEditor();
        // The second argument chooses the page: true opens on Notes, false on Appointment. The
        // stamp commands are enabled or disabled with the page in front.
        editor->prepareEdit(0, true);
        editor->show();
        EXPECT_EQ(editor->nbkAppt->currentIndex(), 1);
        EXPECT_EQ(editor->nbkAppt->tabText(1), "Notes");
        EXPECT_TRUE(editor->btnDateTime->isEnabled());
        EXPECT_TRUE(editor->mniDateTime->isEnabled());
        editor->nbkAppt->setCurrentIndex(0);
        EXPECT_FALSE(editor->btnDateTime->isEnabled());
        EXPECT_FALSE(editor->mniDateTime->isEnabled());
        editor->reject();
    }
    // New keeps the page the last Edit or Notes command chose.
    auto editor = makeEditor();
    // The switch to page 0 by hand does not count as a choice. The choice also outlasts its
    // editor: this is a new object, yet it opens on page 1.
    editor->prepareNew();
    editor->show();
    EXPECT_EQ(editor->nbkAppt->currentIndex(), 1);
    EXPECT_TRUE(editor->btnDateTime->isEnabled());

    items_.CurrentAppt = appt("Lunch", encodeDate(2024, 3, 20), "12:00 pm", "A");
    auto edit = makeEditor();
    edit->prepareEdit(0, false);
    edit->show();
    EXPECT_EQ(edit->nbkAppt->currentIndex(), 0);
    EXPECT_EQ(edit->nbkAppt->tabText(0), "Appointment");
    EXPECT_FALSE(edit->btnDateTime->isEnabled());
}

TEST_F(ApptEditor, StampTakesALineOfItsOwnWithinTheLimit)
{
    // Opened on its notes, the caret stands before them: the stamp goes on a line above them.
    items_.CurrentAppt = appt("Lunch", encodeDate(2024, 3, 20), "12:00 pm", "A", "todo notes");
    auto editor = makeEditor();
    editor->prepareEdit(0, true);
    editor->show();
    editor->mniDateTime->trigger();
    EXPECT_EQ(editor->mmoApptNotes->toPlainText(), "3/5/2024 9:14:30 AM\ntodo notes");
    // The stamp is 19 characters long, so the caret stands right behind it, before the line break.
    EXPECT_EQ(editor->mmoApptNotes->textCursor().position(), 19);

    // A selection inside a line is replaced by the stamp on a line of its own.
    editor->mmoApptNotes->setPlainText("Call XX back");
    QTextCursor cursor = editor->mmoApptNotes->textCursor();
    cursor.setPosition(5);
    // Positions 5 to 7 select the "XX", leaving text on both sides, so the stamp needs a line
    // break before and after it.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor->mmoApptNotes->setTextCursor(cursor);
    editor->mniDateTime->trigger();
    EXPECT_EQ(editor->mmoApptNotes->toPlainText(), "Call \n3/5/2024 9:14:30 AM\n back");
    // "Call " gives 5, the line break 1 and the stamp 19, so 25 is again the place right behind
    // the stamp.
    EXPECT_EQ(editor->mmoApptNotes->textCursor().position(), 25);

    // Near the record's limit (where nothing keeps the notes in full) only what fits goes in,
    // the line break counting twice.
    editor->setTextKeptInFull(false);
    editor->mmoApptNotes->setPlainText(QString(250, QLatin1Char('n')));
    editor->mmoApptNotes->moveCursor(QTextCursor::End);
    editor->btnDateTimeClick();
    // 250 characters and 2 for the line break leave 255 - 252 = 3 bytes, enough for "3/5" and no
    // more of the stamp.
    EXPECT_EQ(editor->mmoApptNotes->toPlainText(), QString(250, QLatin1Char('n')) + "\n3/5");
}

// Where nothing keeps the notes in full (a read-only folder).
TEST_F(ApptEditor, NotesEditHoldsNoMoreThanTheRecord)
{
    auto editor = makeEditor();
    editor->prepareNew();
    editor->setTextKeptInFull(false);
    editor->show();
    editor->mmoApptNotes->setFocus();
    QTest::keyClicks(editor->mmoApptNotes, QString(252, QLatin1Char('a')));
    QTest::keyClick(editor->mmoApptNotes, Qt::Key_Return);
    // 252 letters and a line break counted as 2 make 254, one byte short of the limit.
    EXPECT_EQ(editor->mmoApptNotes->storedText().size(), 254u);
    QTest::keyClicks(editor->mmoApptNotes, "bcd");
    // The last free byte takes the "b"; the "c" and "d" typed after it are refused.
    EXPECT_EQ(editor->mmoApptNotes->storedText(), std::string(252, 'a') + "\r\nb");
}

TEST_F(ApptEditor, ToolBarStyleItemsSwitchTheItemBar)
{
    auto editor = makeEditor();
    EXPECT_TRUE(editor->mniExplore->isChecked());
    EXPECT_FALSE(editor->mniStandard->isChecked());
    EXPECT_TRUE(editor->btnSave->autoRaise());

    editor->mniStandard->trigger();
    EXPECT_TRUE(editor->mniStandard->isChecked());
    EXPECT_FALSE(editor->mniExplore->isChecked());
    EXPECT_FALSE(editor->barFlat());
    // The style is one flag in the bar's options: the switch has to clear sbFlatBtns and leave
    // sbAllowDrag set.
    EXPECT_EQ(editor->barAppt->options(), TSpeedBar::sbAllowDrag);
    for (QToolButton *b : {editor->btnDateTime, editor->btnCancel, editor->btnSave})
        EXPECT_FALSE(b->autoRaise());
    // The menu bar is never switched.
    EXPECT_TRUE(editor->btnFile->autoRaise());

    // Choosing the checked item changes nothing.
    editor->mniStandard->trigger();
    // Triggering a lone checkable QAction would uncheck it; these two must keep one of the pair
    // checked.
    EXPECT_TRUE(editor->mniStandard->isChecked());
    EXPECT_FALSE(editor->mniExplore->isChecked());
    EXPECT_FALSE(editor->barFlat());

    editor->mniExplore->trigger();
    EXPECT_TRUE(editor->mniExplore->isChecked());
    EXPECT_FALSE(editor->mniStandard->isChecked());
    EXPECT_EQ(editor->barAppt->options(), TSpeedBar::sbAllowDrag | TSpeedBar::sbFlatBtns);
}

TEST_F(ApptEditor, SettingsAreRestoredOnShowAndStoredOnClose)
{
    const std::string ini = dataPath("dayvex.ini");
    // The set lacks sbFlatBtns, which means raised buttons. That is the opposite of the editor's
    // default, so a restore that did nothing would be noticed.
    writeFile(ini, "[TfrmApptItem]\r\nbarAppt_Options=[sbAllowDrag]\r\nmniExplore_Checked=False\r\n"
                   "mniStandard_Checked=True\r\n");
    // The window that opens the editor has the settings file.
    QWidget opener;
    (new FormStorage(&opener, QStringLiteral("Opener"), {}))->setFileName([&] { return ini; });
    const auto stored = [&] { return ProfileFile::load(ini); };
    // Hides the fixture's makeEditor: these editors need opener as the fourth argument to reach
    // its settings file, and their date changes are not counted.
    const auto makeEditor = [&] {
        return std::make_unique<TfrmApptItem>(
            items_, [] {}, false, &opener);
    };
    {
        auto editor = makeEditor();
        editor->prepareNew();
        editor->show();
        EXPECT_FALSE(editor->barFlat());
        EXPECT_FALSE(editor->btnSave->autoRaise());
        EXPECT_TRUE(editor->mniStandard->isChecked());
        EXPECT_FALSE(editor->mniExplore->isChecked());
        editor->mniExplore->trigger();
        editor->reject();
        const ProfileFile p = stored();
        EXPECT_EQ(p.read("TfrmApptItem", "barAppt_Options"), "[sbAllowDrag,sbFlatBtns]");
        EXPECT_EQ(p.read("TfrmApptItem", "mniExplore_Checked"), "True");
        EXPECT_EQ(p.read("TfrmApptItem", "mniStandard_Checked"), "False");
        // reject has hidden the window by the time its settings are stored, hence 0.
        EXPECT_EQ(p.read("TfrmApptItem", "Visible"), "0");
    }
    EXPECT_EQ(stored().read("TfrmApptItem", "Visible"), "0") << "stored twice";
    {
        auto editor = makeEditor();
        editor->show();
        // Flat again, because the first editor stored sbFlatBtns over the raised style the file
        // began with.
        EXPECT_TRUE(editor->barFlat());
    }
    EXPECT_EQ(stored().read("TfrmApptItem", "Visible"), "1")
        << "an editor destroyed while open stores its settings";
}

TEST_F(ApptEditor, ControlsCarryTheirNamesCaptionsAndHints)
{
    auto editor = makeEditor();
    const ControlTexts buttons[] = {
        {"btnDateTime", "Date - Time Stamp", "Date - time stamp appointment notes"},
        {"btnCancel", "Cancel Appointment Edit", "Cancel changes and return to Dayvex"},
        {"btnSave", "Save Appointment Edit", "Save changes and return to Dayvex"},
        {"btnFile", "&File", "File menu..."},
        {"btnToolBar", "&Tool Bar", "Tool bar menu..."},
    };
    // A fatal check inside the helper returns from the helper alone; the macro makes it end this
    // test too.
    ASSERT_NO_FATAL_FAILURE(expectCaptionsAndHints<QToolButton>(*editor, buttons));
    const ControlTexts items[] = {
        {"mniDateTime", "&Date - Time", "Date - time stamp appointment notes"},
        {"mniCancel", "&Cancel", "Cancel changes and return to Dayvex"},
        {"mniSave", "&Save", "Save changes and return to Dayvex"},
        {"mniExplore", "I&Explorer Style", "Display tool bar with flat buttons"},
        {"mniStandard", "&Standard", "Display tool bar with raised buttons"},
    };
    ASSERT_NO_FATAL_FAILURE(expectCaptionsAndHints<QAction>(*editor, items));
    EXPECT_EQ(editor->mniDateTime->shortcut(), QKeySequence(Qt::Key_F5));
    // findChild goes by objectName, so this checks the names set on the widgets, which the
    // editor's members would not show.
    for (const char *name : {"nbkAppt", "rgpApptActive", "edtApptItem", "edtDate", "cbxTime",
                             "RxClock1", "mmoApptNotes", "barAppt", "barMainMenu"})
        EXPECT_NE(editor->findChild<QWidget *>(name), nullptr) << name;
    EXPECT_EQ(editor->edtApptItem->toolTip(), "Enter Appointment");
    // The title's limit of 50 is counted in stored bytes (see the code-page tests).
    EXPECT_EQ(qobject_cast<const AnsiLineValidator *>(editor->edtApptItem->validator())->capacity(),
              50);
    EXPECT_EQ(editor->lblApptItem->text(), "Appointment:");
    EXPECT_EQ(editor->lblDate->text(), "Date:");
    EXPECT_EQ(editor->lblTime->text(), "Time:");
    EXPECT_EQ(editor->rgpApptActive->title(), "Status");
    EXPECT_EQ(editor->rgpApptActive->button(0)->text(), "Active");
    EXPECT_EQ(editor->rgpApptActive->button(1)->text(), "Done");
    EXPECT_EQ(editor->size(), QSize(402, 400));
}

TEST_F(ApptEditor, StampKeyWorksWhileTheMenuIsClosed)
{
    items_.CurrentAppt = appt("Lunch", encodeDate(2024, 3, 20), "12:00 pm", "A");
    auto editor = makeEditor();
    editor->prepareEdit(0, true);
    editor->show();
    // A window shortcut fires only in the active window, and F5 belongs to a menu action, not to
    // the memo that receives the key.
    QApplication::setActiveWindow(editor.get());
    QTest::keyClick(editor->mmoApptNotes, Qt::Key_F5);
    EXPECT_EQ(editor->mmoApptNotes->toPlainText(), "3/5/2024 9:14:30 AM");
}

} // namespace
} // namespace dayvex::test
