// What the item editors enter beyond the record: the full title and notes, an appointment's end
// time or end date, the zone it was made in, a to-do item's due date. Each is saved through the
// item commands, reaches the sidecar, and shows again when the item is opened anew by a fresh
// set of commands on the same folder.
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "editors/notesmemo.h"
#include "editors/radiogroup.h"
#include "editors/todopriority.h"
#include "items/localzone.h"
#include "platform/dateedit.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace dayvex::test {
namespace {

const QString kLongGreek = QString(QStringLiteral("Συνάντηση ")).repeated(25) +
                           QStringLiteral("Γιώργος"); // 250 + 7 characters, cut to 255

class EditorExtras : public EditorFixture
{
protected:
    std::unique_ptr<TfrmApptItem> apptEditor(ItemCommands &items, bool twentyFourHour = false)
    {
        return std::make_unique<TfrmApptItem>(
            items, [] {}, twentyFourHour);
    }
    // The item at recNo opened for editing by commands that know nothing of this run.
    ItemCommands reopened() const
    {
        ItemCommands fresh(dir_.path());
        fresh.SelectedDate = items_.SelectedDate;
        return fresh;
    }
    static void typeTime(QComboBox *box, const QString &text)
    {
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
};

TEST_F(EditorExtras, GreekTitleAndNotesAndAnEndTimeRoundTrip)
{
    {
        auto editor = apptEditor(items_);
        editor->prepareNew();
        editor->show();
        editor->edtApptItem->insert(kLongGreek);
        EXPECT_EQ(editor->edtApptItem->text(), kLongGreek.left(255));
        editor->mmoApptNotes->setPlainText(QStringLiteral("Φέρε τα χαρτιά\nκαι το στυλό"));
        typeTime(editor->cbxTime, QStringLiteral("10:00 pm"));
        typeTime(editor->cbxEndTime, QStringLiteral("01:00 am"));
        // An end not after the start is the next morning, and the label says so before Save.
        EXPECT_EQ(editor->lblEndTime->text(), "&Ends (next day):");
        editor->btnExitClick();
        EXPECT_FALSE(editor->isVisible());
    }
    // The record holds the code-page form, the sidecar the whole.
    const std::string rec = readFile(dataPath("ApptList.dat"));
    std::string projected(50, '?');
    for (std::size_t i = 9; i < projected.size(); i += 10)
        projected[i] = ' ';
    EXPECT_EQ(shortStringAt(rec, 10), projected);
    EXPECT_EQ(shortStringAt(rec, 317), "10:00 pm");

    ItemCommands items = reopened();
    items.selectAppt(0);
    EXPECT_EQ(items.CurrentApptExtras.title, kLongGreek.left(255).toStdString());
    ASSERT_TRUE(items.CurrentApptExtras.end.has_value());
    EXPECT_DOUBLE_EQ(*items.CurrentApptExtras.end,
                     encodeDate(2024, 3, 21) + encodeTime(1, 0, 0, 0));
    EXPECT_EQ(items.CurrentApptExtras.notes, "Φέρε τα χαρτιά\r\nκαι το στυλό");

    auto editor = apptEditor(items);
    editor->prepareEdit(0, false);
    editor->show();
    EXPECT_EQ(editor->edtApptItem->text(), kLongGreek.left(255));
    EXPECT_EQ(editor->windowTitle(), "Edit - " + kLongGreek.left(255));
    EXPECT_EQ(editor->mmoApptNotes->toPlainText(), QStringLiteral("Φέρε τα χαρτιά\nκαι το στυλό"));
    EXPECT_EQ(editor->cbxTime->currentText(), "10:00 pm");
    EXPECT_EQ(editor->cbxEndTime->currentText(), "01:00 am");
    EXPECT_TRUE(editor->cbxEndTime->isEnabled());
    EXPECT_FALSE(editor->edtEndDate->isEnabled());
    EXPECT_FALSE(editor->lblZone->isVisible());

    // An end time that is no time of day is refused with a message; a blank one is no end.
    typeTime(editor->cbxEndTime, QStringLiteral("late"));
    editor->btnExitClick();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].text.endsWith(
        "The end time must be a time of day, such as 10:30 am, or blank."));
    EXPECT_TRUE(editor->isVisible());
    typeTime(editor->cbxEndTime, QString());
    EXPECT_EQ(editor->lblEndTime->text(), "&Ends:");
    editor->btnExitClick();
    ItemCommands again = reopened();
    again.selectAppt(0);
    EXPECT_FALSE(again.CurrentApptExtras.end.has_value());
    EXPECT_EQ(again.CurrentApptExtras.title, kLongGreek.left(255).toStdString());
}

// An appointment without a time lasts to its end date; a last day before the first is refused
// with a message, and the editor stays open with nothing written.
TEST_F(EditorExtras, AllDayAppointmentTakesAnEndDate)
{
    auto editor = apptEditor(items_);
    editor->prepareNew();
    editor->show();
    editor->edtApptItem->insert(QStringLiteral("Conference"));
    typeTime(editor->cbxTime, QString());
    EXPECT_FALSE(editor->cbxEndTime->isEnabled());
    EXPECT_TRUE(editor->edtEndDate->isEnabled());

    editor->edtEndDate->setText(QStringLiteral("3/18/2024"));
    editor->btnExitClick();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].text.endsWith("The end date is before the start date."));
    EXPECT_EQ(dialogs_.messages[0].kind, MsgKind::Warning);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(readFile(dataPath("ApptList.dat")).size(), 0u);

    editor->edtEndDate->setText(QStringLiteral("3/22/2024"));
    editor->btnExitClick();
    EXPECT_FALSE(editor->isVisible());
    ItemCommands items = reopened();
    items.selectAppt(0);
    ASSERT_TRUE(items.CurrentApptExtras.endDate.has_value());
    EXPECT_DOUBLE_EQ(*items.CurrentApptExtras.endDate, encodeDate(2024, 3, 22));

    auto again = apptEditor(items);
    again->prepareEdit(0, false);
    again->show();
    EXPECT_EQ(again->edtEndDate->text(), "3/22/2024");
    EXPECT_EQ(again->cbxEndTime->currentText(), "");
}

// An appointment made in another zone shows that zone's clock beside the local time, and an
// edit of its title keeps the zone. This machine keeps Athens time (UTC+2 in March; New York
// is UTC-4 from 10 March 2024).
TEST_F(EditorExtras, ZoneShownAndKeptByAnEdit)
{
    const LocalZone athens("Europe/Athens");
    TApptRecord record;
    record.ApptTitle = "Call with the office";
    record.ApptDate = encodeDate(2024, 3, 20);
    record.ApptTime = "03:00 pm";
    record.ApptStatus = std::string("A");
    ItemExtras extras;
    extras.uid = "zone-test@dayvex";
    extras.tzid = "America/New_York";
    extras.zoneStart = encodeDate(2024, 3, 20) + encodeTime(9, 0, 0, 0);
    extras.end = encodeDate(2024, 3, 20) + encodeTime(16, 0, 0, 0);
    extras.zoneEnd = encodeDate(2024, 3, 20) + encodeTime(10, 0, 0, 0);
    Sidecar(DataFolder(dir_.path()), Sidecar::Access::ReadWrite)
        .write(items_.apptFile(), std::nullopt, record, extras);

    items_.selectAppt(0);
    auto editor = apptEditor(items_);
    editor->prepareEdit(0, false);
    editor->show();
    EXPECT_TRUE(editor->lblZone->isVisible());
    EXPECT_EQ(editor->lblZone->text(), "9:00 am New York time");
    EXPECT_EQ(editor->cbxTime->currentText(), "03:00 pm");
    EXPECT_EQ(editor->cbxEndTime->currentText(), "04:00 pm");

    editor->edtApptItem->setText(QStringLiteral("Call with the New York office"));
    editor->btnExitClick();
    ItemCommands items = reopened();
    items.selectAppt(0);
    EXPECT_EQ(items.CurrentApptExtras.tzid, "America/New_York");
    EXPECT_EQ(items.CurrentApptExtras.uid, "zone-test@dayvex");
    ASSERT_TRUE(items.CurrentApptExtras.zoneStart.has_value());
    EXPECT_DOUBLE_EQ(*items.CurrentApptExtras.zoneStart,
                     encodeDate(2024, 3, 20) + encodeTime(9, 0, 0, 0));

    // In the 24-hour form the zone's clock follows.
    auto day = apptEditor(items, true);
    day->prepareEdit(0, false);
    day->show();
    EXPECT_EQ(day->lblZone->text(), "09:00 hrs New York time");

    // Where this machine keeps New York time itself, there is no other zone to name.
    {
        const LocalZone newYork("America/New_York");
        ItemCommands local = reopened();
        local.selectAppt(0);
        auto same = apptEditor(local);
        same->prepareEdit(0, false);
        same->show();
        EXPECT_FALSE(same->lblZone->isVisible());
    }

    // A new appointment has no zone of its own.
    auto fresh = apptEditor(items);
    fresh->prepareNew();
    fresh->show();
    EXPECT_FALSE(fresh->lblZone->isVisible());
    EXPECT_EQ(fresh->cbxEndTime->currentText(), "");
}

// An event that ends days after its start (as one imported) shows the end's day beside its
// time, and an edit that leaves the end time as it was keeps the event's length.
TEST_F(EditorExtras, AnEndDaysLaterSurvivesAnEdit)
{
    TApptRecord record;
    record.ApptTitle = "Trade fair";
    record.ApptDate = encodeDate(2024, 3, 20);
    record.ApptTime = "10:00 am";
    record.ApptStatus = std::string("A");
    ItemExtras extras;
    extras.end = encodeDate(2024, 3, 22) + encodeTime(12, 0, 0, 0);
    Sidecar(DataFolder(dir_.path()), Sidecar::Access::ReadWrite)
        .write(items_.apptFile(), std::nullopt, record, extras);

    items_.selectAppt(0);
    auto editor = apptEditor(items_);
    editor->prepareEdit(0, false);
    editor->show();
    EXPECT_EQ(editor->cbxEndTime->currentText(), "12:00 pm");
    EXPECT_EQ(editor->lblEndTime->text(), "&Ends (3/22/2024):");
    editor->edtApptItem->setText(QStringLiteral("Trade fair, hall 4"));
    editor->btnExitClick();

    ItemCommands items = reopened();
    items.selectAppt(0);
    ASSERT_TRUE(items.CurrentApptExtras.end.has_value());
    EXPECT_DOUBLE_EQ(*items.CurrentApptExtras.end,
                     encodeDate(2024, 3, 22) + encodeTime(12, 0, 0, 0));

    // Moved a day on, it keeps its length; another end time is an end on the day it names.
    auto moved = apptEditor(items);
    moved->prepareEdit(0, false);
    moved->show();
    moved->edtDate->setText(QStringLiteral("3/21/2024"));
    moved->btnExitClick();
    items = reopened();
    items.selectAppt(0);
    EXPECT_DOUBLE_EQ(*items.CurrentApptExtras.end,
                     encodeDate(2024, 3, 23) + encodeTime(12, 0, 0, 0));
    auto shorter = apptEditor(items);
    shorter->prepareEdit(0, false);
    shorter->show();
    typeTime(shorter->cbxEndTime, QStringLiteral("11:00 am"));
    EXPECT_EQ(shorter->lblEndTime->text(), "&Ends:");
    shorter->btnExitClick();
    items = reopened();
    items.selectAppt(0);
    EXPECT_DOUBLE_EQ(*items.CurrentApptExtras.end,
                     encodeDate(2024, 3, 21) + encodeTime(11, 0, 0, 0));
}

TEST_F(EditorExtras, ToDoDueDateRoundTrip)
{
    {
        TfrmToDoList editor(items_, [] {});
        editor.prepareNew();
        editor.show();
        EXPECT_EQ(editor.edtDueDate->text(), "");
        editor.edtToDoItem->insert(QStringLiteral("Νέα άδεια"));
        editor.edtDueDate->setText(QStringLiteral("13/45/2024"));
        // A due date that is no date stops the Save with the date's own message.
        EXPECT_FALSE(saveReported(editor));
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(dialogs_.errors[0].startsWith("'13/45/2024' is not a valid date"));
        EXPECT_EQ(readFile(dataPath("ToDoList.dat")).size(), 0u);

        editor.edtDueDate->setText(QStringLiteral("3/25/2024"));
        editor.btnExitClick();
    }
    ItemCommands items = reopened();
    items.selectToDo(0);
    ASSERT_TRUE(items.CurrentToDoExtras.due.has_value());
    EXPECT_DOUBLE_EQ(*items.CurrentToDoExtras.due, encodeDate(2024, 3, 25));
    EXPECT_EQ(items.CurrentToDoExtras.title, "Νέα άδεια");

    TfrmToDoList editor(items, [] {});
    editor.prepareEdit(0, false);
    editor.show();
    EXPECT_EQ(editor.edtToDoItem->text(), QStringLiteral("Νέα άδεια"));
    EXPECT_EQ(editor.edtDueDate->text(), "3/25/2024");
    editor.edtDueDate->setText(QString());
    editor.btnExitClick();
    ItemCommands cleared = reopened();
    cleared.selectToDo(0);
    EXPECT_FALSE(cleared.CurrentToDoExtras.due.has_value());
    EXPECT_FALSE(cleared.CurrentToDoExtras.completed.has_value());

    // Done chosen in the editor keeps the moment of the Save, as the Done command does.
    TfrmToDoList done(cleared, [] {});
    done.prepareEdit(0, false);
    done.show();
    done.rgpToDoPriority->setItemIndex(kPriorityCount - 1);
    done.btnExitClick();
    ItemCommands closed = reopened();
    closed.selectToDo(0);
    ASSERT_TRUE(closed.CurrentToDoExtras.completed.has_value());
    EXPECT_DOUBLE_EQ(*closed.CurrentToDoExtras.completed, now());
}

} // namespace
} // namespace dayvex::test
