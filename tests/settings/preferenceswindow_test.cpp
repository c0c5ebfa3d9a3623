// The Preferences dialog and the About box opened from the main window.

#include "calendar/plannercalendar.h"
#include "editors/frmapptitem.h"
#include "mainwindow/mainwindowfixture.h"
#include "platform/speedbar.h"
#include "platform/statusclock.h"
#include "settings/frmabout.h"
#include "settings/frmoptions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace dayvex::test {
namespace {

using PreferencesWindow = MainWindowFixture;

// Copies the texts in index order, so that they can still be checked after the dialog with the box
// has closed.
QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST_F(PreferencesWindow, OpensFromTheToolBarAndTheCalendarPopUp)
{
    TfrmMain &w = open();
    EXPECT_TRUE(w.mniPreferences->isEnabled());
    EXPECT_TRUE(w.mniAbout->isEnabled());
    QAction *button = w.barMain->buttonAction(QStringLiteral("Dayvex Preferences"));
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_TRUE(w.pumCalendar->actions().contains(w.mniPreferences));
    w.mniPreferences->trigger();
    // One title comes from the tool bar button and one from the menu item, so both routes must
    // open the same dialog.
    EXPECT_EQ(dialogs_.modalTitles,
              (std::vector<QString>{"Dayvex Preferences", "Dayvex Preferences"}));
    w.mniAbout->trigger();
    EXPECT_EQ(dialogs_.modalTitles.back(), "About Dayvex");
}

TEST_F(PreferencesWindow, CloseAfter24HourMakesTheEditorOffer24HourTimes)
{
    TfrmMain &w = open();
    // The script stands in for the user, and what it returns is the dialog's result. Rejected is
    // cast to int because both returns of the lambda must have the same type, and result() gives
    // an int.
    dialogs_.onModal = [](QDialog *dialog) {
        auto *options = qobject_cast<TfrmOptions *>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        options->show();
        options->rad24Hour->click();
        // btnOK is the button the test names call Close; it carries the choice over to the main
        // window's TwoFourHour holder.
        options->btnOK->click();
        return options->result();
    };
    w.mniPreferences->trigger();
    EXPECT_TRUE(w.TwoFourHour->isChecked());
    EXPECT_FALSE(w.cloMain->TwelveHour());

    QStringList times;
    // This replaces the Preferences script before the editor opens; the earlier one would reject
    // the editor without reading its times.
    dialogs_.onModal = [&times](QDialog *dialog) {
        if (auto *editor = qobject_cast<TfrmApptItem *>(dialog)) {
            editor->show();
            times = comboItems(editor->cbxTime);
        }
        return int(QDialog::Rejected);
    };
    w.btnApptNewClick();
    EXPECT_TRUE(times.contains("13:15 hrs")) << times.join(',').toStdString();
    // The same time in its 12-hour form must be absent, so a list that mixed both forms would
    // fail.
    EXPECT_FALSE(times.contains("01:15 pm"));
}

TEST_F(PreferencesWindow, TheCloseBoxKeepsThe12HourEditor)
{
    TfrmMain &w = open();
    dialogs_.onModal = [](QDialog *dialog) {
        auto *options = qobject_cast<TfrmOptions *>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        options->show();
        options->rad24Hour->click();
        // The 24-hour button was clicked, but leaving by the close box must not copy that choice
        // to the holder.
        options->close();
        return options->result();
    };
    w.mniPreferences->trigger();
    EXPECT_FALSE(w.TwoFourHour->isChecked());
}

TEST_F(PreferencesWindow, NoRemindersUntilALeadTimeIsSetAndCloseArmsTheAlarm)
{
    // The appointment is written before the window opens. It falls on the day under test, so the
    // alarm checked below is off because the lead time is 0, not for want of an appointment.
    writeAppts(apptBytes(0, day(5), "10:00 am", "Dentist"));
    TfrmMain &w = open();
    EXPECT_EQ(w.edtSpin->text(), "0");
    EXPECT_FALSE(w.cloMain->AlarmEnabled());

    dialogs_.onModal = [](QDialog *dialog) {
        auto *options = qobject_cast<TfrmOptions *>(dialog);
        options->show();
        options->spnMinutes->setValue(20);
        options->btnOK->click();
        return options->result();
    };
    w.mniPreferences->trigger();
    EXPECT_EQ(w.edtSpin->text(), "20");
    EXPECT_TRUE(w.cloMain->AlarmEnabled());
    EXPECT_EQ(w.cloMain->AlarmHour(), 9);
    // 10:00 less the lead of 20 minutes gives 09:40.
    EXPECT_EQ(w.cloMain->AlarmMinute(), 40);
}

TEST_F(PreferencesWindow, ChangesShowInTheMainCalendarWhileTheDialogIsOpen)
{
    TfrmMain &w = open();
    dialogs_.colorAnswer = QColor(1, 2, 3);
    dialogs_.onModal = [&w](QDialog *dialog) {
        auto *options = qobject_cast<TfrmOptions *>(dialog);
        options->show();
        // Month names are indexed from 0, so the French name for March is looked for at index 2.
        options->radFrench->click();
        options->spnWeekStarts->setValue(1);
        options->radHorRight->click();
        options->radCBarAdvanced->click();
        options->edtCBarButtons->setValue(1);
        options->btnBackColor->click();
        // While the dialog is open.
        EXPECT_EQ(w.calMain->MonthNames().at(2), "Mars");
        EXPECT_EQ(w.calMain->WeekStart(), 1);
        return int(QDialog::Rejected);
    };
    w.mniPreferences->trigger();
    // The script returned Rejected, yet the changes stay, because they were applied as each
    // control changed and are not undone.
    EXPECT_EQ(w.calMain->BackColor(), QColor(1, 2, 3));
    EXPECT_EQ(w.calMain->DayTextHorzPos(), hRight);
    // One choice of horizontal position must reach both the calendar's day text and the painter of
    // the day marks.
    EXPECT_TRUE(w.dayMarkPainter().DayNumberAlign.testFlag(Qt::AlignRight));
    EXPECT_EQ(w.Buttons->text(), "1");
    ASSERT_NE(w.calMain->Function2Button(), nullptr);
    // isVisibleTo asks whether the button would show if the calendar did, so the result does not
    // depend on the main window being on screen.
    EXPECT_TRUE(w.calMain->Function2Button()->isVisibleTo(w.calMain));
    EXPECT_FALSE(w.calMain->Function1Button()->isVisibleTo(w.calMain));
}

// Notes whether a tool-tip request reached the object it watches; the application's filters
// see every event before it.
class ToolTipSeen final : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            seen = true;
        // Returning false lets the event go on to the button, so watching does not change what is
        // watched.
        return false;
    }
};

TEST_F(PreferencesWindow, HintsOffHidesToolTipsAtOnce)
{
    TfrmMain &w = open();
    QToolButton *button = w.barMain->button(QStringLiteral("Dayvex Preferences"));
    ASSERT_NE(button, nullptr);
    ToolTipSeen seen;
    button->installEventFilter(&seen);
    auto askForToolTip = [button, &seen] {
        // Cleared before each request, or an earlier tool tip would count for this one.
        seen.seen = false;
        QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &e);
        return seen.seen;
    };
    // Without this first check, a request that never arrives for some other reason would look like
    // hints being off.
    ASSERT_TRUE(askForToolTip()) << "hints are on at start";

    dialogs_.onModal = [](QDialog *dialog) {
        auto *options = qobject_cast<TfrmOptions *>(dialog);
        options->radButtonHintsFalse->click();
        return int(QDialog::Rejected);
    };
    w.mniPreferences->trigger();
    EXPECT_TRUE(w.ButtonHints->isChecked()) << "the holder changes only on Close";
    EXPECT_FALSE(askForToolTip());

    dialogs_.onModal = [](QDialog *dialog) {
        auto *options = qobject_cast<TfrmOptions *>(dialog);
        // Clicking a radio button that is already checked toggles nothing, so False goes first to
        // make the click on True a real change.
        options->radButtonHintsFalse->click();
        options->radButtonHintsTrue->click();
        return int(QDialog::Rejected);
    };
    w.mniPreferences->trigger();
    EXPECT_TRUE(askForToolTip());
}

} // namespace
} // namespace dayvex::test
