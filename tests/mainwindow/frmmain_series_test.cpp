// Repeating items in the main window and in Display All: each occurrence listed on its day with
// the repeat mark, the calendar marking the days of occurrences, and Edit, Done and Delete of an
// occurrence asking which occurrences they apply to, the answer coming from the scripted
// dialogs.
#include "mainwindowfixture.h"

#include "browse/frmdisplayall.h"
#include "calendar/plannercalendar.h"
#include "editors/frmapptitem.h"
#include "editors/occurrencequestion.h"
#include "editors/repeatcontrol.h"
#include "items/itemcommands.h"
#include "items/occurrences.h"
#include "items/searchwindow.h"
#include "mainwindow/daylistbox.h"
#include "platform/dateedit.h"
#include "platform/speedbar.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace dayvex::test {
namespace {

// A weekly meeting on Tuesdays at 10:00 from 5 March 2024, beside a single appointment.
constexpr const char *kWeeklyStandup = "BEGIN:VCALENDAR\r\n"
                                       "VERSION:2.0\r\n"
                                       "PRODID:-//Dayvex tests//EN\r\n"
                                       "BEGIN:VEVENT\r\n"
                                       "UID:standup@dayvex.test\r\n"
                                       "DTSTAMP:20240301T080000Z\r\n"
                                       "DTSTART:20240305T100000\r\n"
                                       "DTEND:20240305T103000\r\n"
                                       "RRULE:FREQ=WEEKLY;BYDAY=TU\r\n"
                                       "SUMMARY:Standup\r\n"
                                       "END:VEVENT\r\n"
                                       "END:VCALENDAR\r\n";

class MainWindowSeries : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writeToDos(std::string());
        writeSeries();
    }

    // The standup as record 0 with its series beside it, and the dentist as record 1.
    void writeSeries() const
    {
        writeAppts(apptBytes(0, day(5), "10:00 am", "Standup") +
                   apptBytes(1, day(12), "2:00 pm", "Dentist"));
        ItemExtras extras;
        extras.uid = "standup@dayvex.test";
        extras.end = at(5, 10, 30);
        extras.icalText = kWeeklyStandup;
        writeFirstRow(ItemCommands(folder()).apptFile(), extras);
    }

    // The sidecar's row of record 0 of the file.
    template <class Record>
    void writeFirstRow(const RecordFile<Record> &file, const ItemExtras &extras) const
    {
        Sidecar sidecar(DataFolder(folder()), Sidecar::Access::ReadWrite);
        Record record;
        file.read(0, record);
        sidecar.write(file, 0, record, extras);
    }

    // The days of March 2024 on which the day list shows the standup.
    std::vector<int> standupDays(TfrmMain &w) const
    {
        std::vector<int> days;
        for (int d = 1; d <= 31; ++d) {
            w.calMain->SetDate(day(d));
            for (int row = 0; row < w.lstAppts->count(); ++row)
                if (w.lstAppts->shownText(row).endsWith(QStringLiteral(" Standup")))
                    days.push_back(d);
        }
        return days;
    }

    // Selects the standup's line on day d, as a click on it does.
    static void selectStandup(TfrmMain &w, int d)
    {
        w.calMain->SetDate(day(d));
        for (int row = 0; row < w.lstAppts->count(); ++row)
            if (w.lstAppts->shownText(row).endsWith(QStringLiteral(" Standup"))) {
                w.lstAppts->selectRow(row);
                return;
            }
        ADD_FAILURE() << "no standup on March " << d;
    }

    // The series' calendar text as the sidecar keeps it beside record 0.
    std::string seriesText() const
    {
        ItemCommands items(folder());
        items.selectAppt(0);
        return items.CurrentApptExtras.icalText;
    }

    int questionsAsked(OccurrenceAction action) const
    {
        int asked = 0;
        for (const ScriptedDialogs::Message &m : dialogs_.messages)
            if (m.text == occurrenceQuestionText(action, QStringLiteral("Standup")))
                ++asked;
        return asked;
    }
};

TEST_F(MainWindowSeries, EveryOccurrenceIsListedWithTheRepeatMarkAndMarked)
{
    TfrmMain &w = open();
    EXPECT_EQ(standupDays(w), (std::vector<int>{5, 12, 19, 26}));

    w.calMain->SetDate(day(12));
    ASSERT_EQ(shownLines(w.lstAppts), (QStringList{" A 10:00 am Standup", " A 2:00 pm Dentist"}));
    EXPECT_TRUE(w.lstAppts->shownAsRepeating(0));
    EXPECT_FALSE(w.lstAppts->shownAsRepeating(1));
    EXPECT_FALSE(w.lstAppts->recurrenceId(0).empty());
    EXPECT_TRUE(w.lstAppts->recurrenceId(1).empty());
    // Both lines keep the room of the mark, so their texts stay in line.
    const QModelIndex repeating = w.lstAppts->model()->index(0, 0);
    const QModelIndex single = w.lstAppts->model()->index(1, 0);
    EXPECT_EQ(repeating.data(Qt::DecorationRole).value<QPixmap>().size(),
              single.data(Qt::DecorationRole).value<QPixmap>().size());

    const DayMarkTable &marks = w.dayLists().ApptDayMarks;
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(marks[static_cast<std::size_t>(d)].kind,
                  (d == 5 || d == 12 || d == 19 || d == 26) ? 0 : -1)
            << "March " << d;
}

// A series made in the editor while the window is open is listed on the days of its
// occurrences at once.
TEST_F(MainWindowSeries, ASeriesMadeInTheEditorIsListedAtOnce)
{
    TfrmMain &w = open();
    w.calMain->SetDate(day(6));
    dialogs_.onModal = [&](QDialog *d) -> int {
        d->show();
        if (auto *e = qobject_cast<TfrmApptItem *>(d)) {
            e->edtApptItem->setText("Gym");
            e->repeatControl->cbxRepeat->setCurrentIndex(2);
            emit e->repeatControl->cbxRepeat->activated(2);
            e->btnExitClick();
        }
        return d->result();
    };
    w.btnApptNew->trigger();
    std::vector<int> days;
    for (int d = 1; d <= 31; ++d) {
        w.calMain->SetDate(day(d));
        for (int row = 0; row < w.lstAppts->count(); ++row)
            if (w.lstAppts->shownText(row).endsWith(QStringLiteral(" Gym")))
                days.push_back(d);
    }
    EXPECT_EQ(days, (std::vector<int>{6, 13, 20, 27}));
}

// Delete of an occurrence asks which ones, in place of the plain confirmation, and hands the
// answer to the item commands.
TEST_F(MainWindowSeries, DeleteOfAnOccurrenceAppliesTheChosenScope)
{
    struct Case
    {
        ModalResult answer;
        std::vector<int> left;
        const char *status; // the record's, afterwards
    } cases[] = {
        {ModalResult::ThisOne, {5, 19, 26}, "A"},
        {ModalResult::Following, {5}, "A"},
        {ModalResult::AllOfThem, {}, "D"},
        {ModalResult::Cancel, {5, 12, 19, 26}, "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        win_.reset();
        writeSeries();
        dialogs_.messages.clear();
        TfrmMain &w = open();
        selectStandup(w, 12);
        dialogs_.answers = {c.answer};
        w.btnApptDelete->trigger();
        EXPECT_EQ(questionsAsked(OccurrenceAction::Delete), 1);
        EXPECT_EQ(dialogs_.messages.size(), 1u) << "asked besides which occurrences";
        EXPECT_EQ(standupDays(w), c.left);
        EXPECT_EQ(appts().substr(kApptStatus, 2), std::string("\x01") + c.status);
    }
}

TEST_F(MainWindowSeries, DeleteOfOnlyThisOneIsUndone)
{
    TfrmMain &w = open();
    selectStandup(w, 19);
    dialogs_.answers = {ModalResult::ThisOne};
    w.btnApptDelete->trigger();
    ASSERT_EQ(standupDays(w), (std::vector<int>{5, 12, 26}));
    w.mniUndoClick();
    EXPECT_EQ(standupDays(w), (std::vector<int>{5, 12, 19, 26}));
}

TEST_F(MainWindowSeries, DoneOfOnlyThisOneLeavesTheOthersActive)
{
    TfrmMain &w = open();
    selectStandup(w, 12);
    dialogs_.answers = {ModalResult::Cancel};
    w.btnApptDone->trigger();
    EXPECT_EQ(questionsAsked(OccurrenceAction::Done), 1);
    EXPECT_EQ(seriesText(), kWeeklyStandup);

    selectStandup(w, 12);
    dialogs_.answers = {ModalResult::ThisOne};
    w.btnApptDone->trigger();
    EXPECT_EQ(questionsAsked(OccurrenceAction::Done), 2);
    EXPECT_EQ(appts().substr(kApptStatus, 2), "\x01"
                                              "A");
    EXPECT_EQ(standupDays(w), (std::vector<int>{5, 12, 19, 26}));
    w.calMain->SetDate(day(12));
    EXPECT_EQ(shownLines(w.lstAppts), (QStringList{" A 2:00 pm Dentist", " X 10:00 am Standup"}));
    w.calMain->SetDate(day(19));
    EXPECT_EQ(shownLines(w.lstAppts), (QStringList{" A 10:00 am Standup"}));
}

// Done of one occurrence of a repeating to-do item: that one is done, the item stays open
// for the next one.
TEST_F(MainWindowSeries, DoneOfOneOccurrenceOfAToDoItemKeepsTheSeriesOpen)
{
    writeToDos(toDoBytes(0, day(5), "2", "Water plants"));
    ItemExtras extras;
    extras.uid = "plants@dayvex.test";
    extras.icalText = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvex tests//EN\r\n"
                      "BEGIN:VTODO\r\nUID:plants@dayvex.test\r\n"
                      "DTSTAMP:20240301T080000Z\r\nDTSTART;VALUE=DATE:20240305\r\n"
                      "RRULE:FREQ=WEEKLY\r\nSUMMARY:Water plants\r\nEND:VTODO\r\n"
                      "END:VCALENDAR\r\n";
    writeFirstRow(ItemCommands(folder()).toDoFile(), extras);
    TfrmMain &w = open();
    ASSERT_EQ(w.lstToDo->count(), 1);
    EXPECT_TRUE(w.lstToDo->shownAsRepeating(0));
    w.lstToDo->selectRow(0);
    dialogs_.answers = {ModalResult::ThisOne};
    w.btnToDoDone->trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text,
              occurrenceQuestionText(OccurrenceAction::Done, QStringLiteral("Water plants")));
    EXPECT_EQ(toDos().substr(kToDoStatus, 2), "\x01"
                                              "2");
    ItemCommands items(folder());
    items.selectToDo(0);
    EXPECT_NE(items.CurrentToDoExtras.icalText.find("RECURRENCE-ID"), std::string::npos);
    EXPECT_NE(items.CurrentToDoExtras.icalText.find("STATUS:COMPLETED"), std::string::npos);
    // The next week's occurrence is open and listed.
    w.calMain->SetDate(day(12));
    EXPECT_TRUE(shownLines(w.lstToDo).contains(QStringLiteral(" 2 Water plants")))
        << shownLines(w.lstToDo).join('|').toStdString();
}

// An edit of an occurrence asks on Save; Only this one changes that day alone.
TEST_F(MainWindowSeries, EditOfOnlyThisOneChangesThatOccurrence)
{
    TfrmMain &w = open();
    selectStandup(w, 12);
    dialogs_.onModal = [&](QDialog *d) -> int {
        d->show();
        if (auto *e = qobject_cast<TfrmApptItem *>(d)) {
            EXPECT_EQ(e->edtDate->text(), "3/12/2024");
            EXPECT_EQ(e->repeatControl->lblRepeatWords->text(), "Every week on Tuesday");
            e->edtApptItem->setText("Standup with the new team");
            dialogs_.answers = {ModalResult::ThisOne};
            e->btnExitClick();
        }
        return d->result();
    };
    w.btnApptEdit->trigger();
    EXPECT_EQ(questionsAsked(OccurrenceAction::Change), 1);
    w.calMain->SetDate(day(12));
    EXPECT_EQ(shownLines(w.lstAppts),
              (QStringList{" A 10:00 am Standup with the new team", " A 2:00 pm Dentist"}));
    EXPECT_EQ(standupDays(w), (std::vector<int>{5, 19, 26}));
    EXPECT_EQ(appts().substr(kApptTitle, 8), std::string("\x07") + "Standup");
}

// Find lists a series once, dated by its next occurrence, and choosing it selects that
// occurrence's line.
TEST_F(MainWindowSeries, FindShowsTheSeriesOnceWithItsNextDate)
{
    TfrmMain &w = open();
    setFixedClock(at(13, 9, 0));
    w.mniFind->trigger();
    auto *find = w.findChild<SearchWindow *>();
    ASSERT_NE(find, nullptr);
    find->edtSearch->setText(QStringLiteral("standup"));
    const QAbstractItemModel *model = find->lstMatches->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), "3/19/2024");
    EXPECT_EQ(model->index(0, 1).data().toString(), "Repeating appointment");

    find->lstMatches->setCurrentIndex(model->index(0, 0));
    QTest::keyClick(find->lstMatches, Qt::Key_Return);
    EXPECT_EQ(w.calMain->Date(), day(19));
    ASSERT_TRUE(w.lstAppts->hasSelection());
    EXPECT_EQ(w.lstAppts->shownText(w.lstAppts->selectedRow()), " A 10:00 am Standup");
    ASSERT_TRUE(w.items().CurrentApptOccurrence.has_value());
    EXPECT_EQ(dayOf(w.items().CurrentApptOccurrence->start), dayOf(day(19)));
}

// Display All shows the series once with its rule; its Delete asks, and Only this one takes
// out the first occurrence, the one the row stands for.
TEST_F(MainWindowSeries, DisplayAllShowsTheSeriesOnceAndDeletesItsFirstOccurrence)
{
    TfrmMain &w = open();
    struct Case
    {
        ModalResult answer;
        std::vector<int> left;
    } cases[] = {
        {ModalResult::Cancel, {5, 12, 19, 26}},
        {ModalResult::ThisOne, {12, 19, 26}},
        {ModalResult::AllOfThem, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        QStringList rows, hints;
        dialogs_.onModal = [&](QDialog *d) -> int {
            auto *all = qobject_cast<TfrmDisplayAll *>(d);
            if (!all)
                return QDialog::Rejected;
            d->show();
            rows.clear();
            hints.clear();
            for (int i = 0; i < all->lstAppts->model()->rowCount(); ++i) {
                const QModelIndex index = all->lstAppts->model()->index(i, 0);
                rows << index.data().toString();
                hints << index.data(Qt::ToolTipRole).toString();
            }
            for (int i = 0; i < rows.size(); ++i)
                if (rows[i].contains(QStringLiteral("Standup")))
                    all->lstAppts->selectionModel()->select(all->lstAppts->model()->index(i, 0),
                                                            QItemSelectionModel::ClearAndSelect);
            dialogs_.answers = {c.answer};
            all->btnDelAppts->click();
            all->btnExit->click();
            return d->result();
        };
        dialogs_.messages.clear();
        w.mniDisplayAll->trigger();
        if (c.answer == ModalResult::Cancel) {
            EXPECT_EQ(rows, (QStringList{" 03/05/24 A 10:00 am Standup  (Every week on Tuesday)",
                                         " 03/12/24 A 2:00 pm Dentist"}));
            EXPECT_EQ(hints, (QStringList{"Every week on Tuesday", ""}));
        }
        EXPECT_EQ(questionsAsked(OccurrenceAction::Delete), 1);
        EXPECT_EQ(standupDays(w), c.left);
    }
}

} // namespace
} // namespace dayvex::test
