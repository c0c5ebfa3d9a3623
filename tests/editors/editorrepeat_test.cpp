// The Repeat control in the item editors: a rule chosen there is saved with the item, shows again
// when the item is opened by a fresh set of commands, and a rule the editor cannot show stays
// "Custom" and is kept whole through an edit of anything else.
#include "editors/frmapptitem.h"
#include "editors/frmtodolist.h"

#include "editorfixture.h"
#include "editors/repeatcontrol.h"
#include "items/seriestext.h"
#include "platform/dateedit.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace dayvex::test {
namespace {

// The list's items, in their order.
constexpr int kNone = 0, kWeekly = 2, kMonthly = 3;

class EditorRepeat : public EditorFixture
{
protected:
    // Chooses an item of the Repeat list as a user does, so the control hears it activated.
    static void choose(RepeatControl &control, int item)
    {
        control.cbxRepeat->setCurrentIndex(item);
        emit control.cbxRepeat->activated(item);
    }
    // Commands that know nothing of this run, with the item at recNo selected as a click on
    // its line selects it.
    ItemCommands reopened(bool appointment) const
    {
        ItemCommands fresh(dir_.path());
        fresh.SelectedDate = items_.SelectedDate;
        if (appointment)
            fresh.selectAppt(0);
        else
            fresh.selectToDo(0);
        return fresh;
    }
    std::string apptSeriesText(int recNo) const
    {
        ItemCommands items(dir_.path());
        items.selectAppt(recNo);
        return items.CurrentApptExtras.icalText;
    }
    static std::string words(const ItemEditor &editor)
    {
        return editor.repeatControl->lblRepeatWords->text().toStdString();
    }
};

TEST_F(EditorRepeat, BothEditorsCarryTheControlFollowingTheirDate)
{
    TfrmApptItem appt(
        items_, [] {}, false);
    TfrmToDoList toDo(items_, [] {});
    appt.prepareNew();
    toDo.prepareNew();
    appt.show();
    toDo.show();
    for (ItemEditor *editor :
         {static_cast<ItemEditor *>(&appt), static_cast<ItemEditor *>(&toDo)}) {
        SCOPED_TRACE(editor->objectName().toStdString());
        ASSERT_NE(editor->repeatControl, nullptr);
        EXPECT_TRUE(editor->repeatControl->isVisible());
        EXPECT_EQ(editor->repeatControl->cbxRepeat->currentIndex(), kNone);
        // The editors open on Wednesday 20 March 2024.
        choose(*editor->repeatControl, kWeekly);
        EXPECT_EQ(words(*editor), "Every week on Wednesday");
        editor->edtDate->setText(QStringLiteral("3/22/2024"));
        EXPECT_EQ(words(*editor), "Every week on Friday");
        // A text that is no date leaves the rule alone.
        editor->edtDate->setText(QStringLiteral("3/45"));
        EXPECT_EQ(words(*editor), "Every week on Friday");
    }
}

TEST_F(EditorRepeat, AWeeklyAppointmentIsSavedAndShownAgain)
{
    {
        TfrmApptItem editor(
            items_, [] {}, false);
        editor.prepareNew();
        editor.show();
        editor.edtApptItem->setText(QStringLiteral("Standup"));
        choose(*editor.repeatControl, kWeekly);
        ASSERT_TRUE(saveReported(editor));
    }
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    const std::string text = apptSeriesText(0);
    EXPECT_TRUE(isSeriesText(text)) << text;
    EXPECT_EQ(seriesRule(text).kind, RepeatKind::Weekly);

    ItemCommands fresh = reopened(true);
    TfrmApptItem again(
        fresh, [] {}, false);
    again.prepareEdit(0, false);
    again.show();
    EXPECT_EQ(again.repeatControl->cbxRepeat->currentIndex(), kWeekly);
    EXPECT_EQ(words(again), "Every week on Wednesday");

    // None takes the rule away again.
    choose(*again.repeatControl, kNone);
    ASSERT_TRUE(saveReported(again));
    EXPECT_FALSE(isSeriesText(apptSeriesText(0)));
}

TEST_F(EditorRepeat, AMonthlyToDoItemIsSavedAndShownAgain)
{
    {
        TfrmToDoList editor(items_, [] {});
        editor.prepareNew();
        editor.show();
        editor.edtToDoItem->setText(QStringLiteral("Pay rent"));
        choose(*editor.repeatControl, kMonthly);
        ASSERT_TRUE(saveReported(editor));
    }
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    ItemCommands fresh = reopened(false);
    TfrmToDoList again(fresh, [] {});
    again.prepareEdit(0, false);
    again.show();
    EXPECT_EQ(again.repeatControl->cbxRepeat->currentIndex(), kMonthly);
    EXPECT_EQ(words(again), "Every month on day 20");
    EXPECT_EQ(fresh.currentToDoRule().kind, RepeatKind::Monthly);
}

// The last workday of each month needs BYSETPOS, which the dialog cannot show: the editor says
// "Custom", and a change of the title leaves the rule as it was written.
TEST_F(EditorRepeat, ACustomRuleIsKeptWhole)
{
    const std::string rrule = "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1";
    const std::string series = "BEGIN:VCALENDAR\r\n"
                               "VERSION:2.0\r\n"
                               "PRODID:-//Dayvex tests//EN\r\n"
                               "BEGIN:VEVENT\r\n"
                               "UID:report@dayvex.test\r\n"
                               "DTSTAMP:20240301T080000Z\r\n"
                               "DTSTART:20240329T160000\r\n"
                               "RRULE:" +
                               rrule +
                               "\r\n"
                               "SUMMARY:Report\r\n"
                               "END:VEVENT\r\n"
                               "END:VCALENDAR\r\n";
    items_.SelectedDate = encodeDate(2024, 3, 29);
    {
        TfrmApptItem editor(
            items_, [] {}, false);
        editor.prepareNew();
        editor.show();
        editor.edtApptItem->setText(QStringLiteral("Report"));
        editor.cbxTime->setEditText(QStringLiteral("4:00 pm"));
        ASSERT_TRUE(saveReported(editor));
    }
    {
        Sidecar sidecar(DataFolder(dir_.path()), Sidecar::Access::ReadWrite);
        TApptRecord record;
        items_.apptFile().read(0, record);
        ItemExtras extras = items_.CurrentApptExtras;
        extras.icalText = series;
        sidecar.write(items_.apptFile(), 0, record, extras);
    }

    ItemCommands fresh = reopened(true);
    TfrmApptItem editor(
        fresh, [] {}, false);
    editor.prepareEdit(0, false);
    editor.show();
    EXPECT_EQ(editor.repeatControl->cbxRepeat->currentText(), "Custom...");
    EXPECT_EQ(words(editor), "Custom");
    editor.edtApptItem->setText(QStringLiteral("Monthly report"));
    ASSERT_TRUE(saveReported(editor));
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(seriesRRule(apptSeriesText(0)), rrule);
}

} // namespace
} // namespace dayvex::test
