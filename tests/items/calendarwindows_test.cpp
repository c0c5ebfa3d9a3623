/*
 * Tests the calendar file import and export and the search window from the outside, through
 * dialogs, widgets and stored records. Each test that needs data fills a DataFixture in a fresh
 * folder. The file tests script the answers to the file dialog with ScriptedDialogs, call the
 * command on that folder, then check the messages shown and the records or file left behind. The
 * search tests give SearchWindow a search function, change its text field and read the results
 * back through the list's model.
 */
#include "items/calendarfiles.h"
#include "items/searchwindow.h"

#include "items/datafixture.h"
#include "items/icalendar.h"
#include "items/itemcommands.h"
#include "platform/clock.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

using test::DataFixture;
using test::ScriptedDialogs;

std::string fixturePath(const char *name)
{
    // The leading std::string makes each + join text, since two string literals cannot be added.
    // "weekly.ics" becomes the source folder followed by /tests/data/ical/weekly.ics.
    return std::string(DAYVEX_SOURCE_DIR) + "/tests/data/ical/" + name;
}

// Recurring events expand around today: the tests fix the day.
class FixedDay final
{
public:
    // A date counts in days, so adding 0.5 sets the clock to noon on 24 December 2026.
    FixedDay() { setFixedClock(encodeDate(2026, 12, 24) + 0.5); }
    // Runs also when a failed ASSERT leaves the test early, so the fixed day does not carry over
    // into later tests of the same process.
    ~FixedDay() { setClock({}); }
};

TEST(CalendarFileCommands, ImportShowsWhatWasAddedSkippedAndCut)
{
    // Declared first and so destroyed last: the day stays fixed for as long as the data and
    // dialogs exist.
    const FixedDay day;
    DataFixture data;
    ScriptedDialogs dialogs;
    // One name for each of the two imports below. Both name the same file, which makes the second
    // import meet only duplicates.
    dialogs.fileNames = {QString::fromStdString(fixturePath("weekly.ics")),
                         QString::fromStdString(fixturePath("weekly.ics"))};
    EXPECT_TRUE(importCalendarFile(nullptr, data.dir.folder()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MsgKind::Information);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(messageHeader() + "Added: 3 appointments"))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("Series kept whole, with their rules and "
                                                  "exceptions: 3."));
    // The same file again adds nothing and says so.
    EXPECT_FALSE(importCalendarFile(nullptr, data.dir.folder()));
    EXPECT_TRUE(dialogs.messages[1].text.contains("3 already in Dayvex"));
    EXPECT_EQ(data.appts.count(), 3);
}

TEST(CalendarFileCommands, ADamagedFileIsAnErrorAndAddsNothing)
{
    DataFixture data;
    ScriptedDialogs dialogs;
    dialogs.fileNames = {QString::fromStdString(fixturePath("mismatched-end.ics"))};
    // A damaged file reaches the caller as an exception, not as a message box; the empty message
    // list below checks the second half of that.
    EXPECT_THROW(importCalendarFile(nullptr, data.dir.folder()), ECalendarError);
    EXPECT_EQ(data.appts.count(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(CalendarFileCommands, CancellingTheFileDialogDoesNothing)
{
    DataFixture data;
    ScriptedDialogs dialogs;
    // No file names are scripted, so both file dialogs count as cancelled. Import reports this by
    // returning false; export returns nothing, so only the absence of a message can be checked.
    EXPECT_FALSE(importCalendarFile(nullptr, data.dir.folder()));
    exportCalendarFile(nullptr, data.dir.folder());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(CalendarFileCommands, ExportWritesTheFileAndReportsTheCounts)
{
    DataFixture data;
    data.addAppt(encodeDate(2026, 12, 24), "09:30 am", "Dentist");
    data.addToDo(encodeDate(2026, 12, 24), "1", "Buy gifts");
    ScriptedDialogs dialogs;
    const std::string out = data.dir.file("out.ics");
    dialogs.fileNames = {QString::fromStdString(out)};
    exportCalendarFile(nullptr, data.dir.folder());
    const std::string text = test::readFile(out);
    EXPECT_NE(text.find("SUMMARY:Dentist"), std::string::npos);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // One record of each kind was added above, which checks the singular forms and also that zero
    // takes the plural.
    EXPECT_TRUE(dialogs.messages[0].text.endsWith("1 appointment, 1 to-do item, 0 journal days."))
        << dialogs.messages[0].text.toStdString();
}

// A title kept in full beside its record is found by a word of any script, typed in another
// case, and shown whole.
TEST(SearchWindow, FindsAndShowsFullTitlesInAnyScript)
{
    DataFixture data;
    // The record starts without a single Greek letter, so the Greek searches below can match only
    // what saveAppt stores.
    data.addAppt(encodeDate(2026, 12, 24), "09:30 am", "?????????");
    data.addToDo(encodeDate(2026, 12, 20), "1", "Call Giorgos");
    {
        ItemCommands items(data.dir.path());
        items.selectAppt(0);
        items.editAppt(0, false);
        // Greek lies outside code page 1252, so the title and notes are handed over as UTF-8 and
        // flagged as such.
        items.saveAppt({.dateText = "12/24/2026",
                        .timeText = "09:30 am",
                        .title = "Συνάντηση με τον Γιώργο",
                        .notes = "Φέρε τα χαρτιά",
                        .utf8 = true});
    }
    // The search function holds data by reference, so data must be declared before the window and
    // outlive it.
    SearchWindow window(
        [&](const std::string &text) { return searchItemsUtf8(data.appts, data.toDos, text); },
        nullptr);
    window.show();
    window.edtSearch->setText(QStringLiteral("ΓΙΏΡΓΟ"));
    // The model is fetched once and read after every search, which relies on the window refilling
    // the same model before setText returns.
    const QAbstractItemModel *model = window.lstMatches->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("Συνάντηση με τον Γιώργο"));
    window.edtSearch->setText(QStringLiteral("χαρτιά"));
    EXPECT_EQ(model->rowCount(), 1) << "the full notes are searched too";
    // The Latin spelling finds only the to-do item: the Greek form of the name does not count as a
    // match.
    window.edtSearch->setText(QStringLiteral("giorgos"));
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 3).data().toString(), "Call Giorgos");
}

TEST(SearchWindow, ListsTheMatchesAsTheTextIsTypedAndHandsOverTheChosenOne)
{
    DataFixture data;
    data.addAppt(encodeDate(2026, 12, 24), "09:30 am", "Dentist");
    data.addAppt(encodeDate(2027, 1, 4), "10:00 am", "Dentist again");
    data.addToDo(encodeDate(2026, 12, 20), "1", "Call the dentist");
    SearchWindow window(
        [&](const std::string &text) { return searchItemsUtf8(data.appts, data.toDos, text); },
        nullptr);
    window.show();
    EXPECT_EQ(window.lblCount->text(), "Type the text to find.");
    // Capitals must match both "Dentist" and "dentist". The rows then run from 4 January 2027
    // through 24 December to 20 December 2026, whatever the kind of item.
    QTest::keyClicks(window.edtSearch, "DENT");
    const QAbstractItemModel *model = window.lstMatches->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(window.lblCount->text(), "3 items");
    EXPECT_EQ(model->index(0, 3).data().toString(), "Dentist again"); // newest first
    EXPECT_EQ(model->index(2, 1).data().toString(), "To Do");
    EXPECT_EQ(model->index(0, 2).data().toString(), "10:00 am");

    // The spy must be attached before the key press, as it records only signals sent after its
    // creation.
    QSignalSpy chosen(&window, &SearchWindow::matchChosen);
    window.lstMatches->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(window.lstMatches, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    const auto match = chosen.at(0).at(0).value<SearchMatch>();
    EXPECT_EQ(match.title, "Dentist");
    // Row 1 is the second newest match, but its record number is 0 because it was the first
    // appointment added: recNo is a place in the file, not in the list.
    EXPECT_EQ(match.recNo, 0);
    // The window makes way for the main window, which shows the match.
    EXPECT_FALSE(window.isVisible());

    QTest::keyClicks(window.edtSearch, "xyz");
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(window.lblCount->text(), "No item holds this text.");
}

// Each match is one line: the kind and date columns hold their longest texts whole, where a
// narrower column broke "Repeating appointment" over two lines.
TEST(SearchWindow, TheKindAndDateColumnsHoldTheirTextsOnOneLine)
{
    // The search never returns a match, so the column widths must come from the window itself and
    // not from rows that happen to be listed.
    SearchWindow window([](const std::string &) { return std::vector<SearchMatch>{}; }, nullptr);
    window.show();
    EXPECT_FALSE(window.lstMatches->wordWrap());
    const QFontMetrics metrics(window.lstMatches->font());
    for (const SearchMatch::Kind kind : {SearchMatch::Kind::Appointment, SearchMatch::Kind::ToDo})
        for (const bool repeats : {false, true}) {
            const QString text = SearchResultsModel::kindText(kind, repeats);
            // Strictly greater, because a cell also needs some room around its text. All four
            // pairs of kind and repetition are measured in the list's own font.
            EXPECT_GT(window.lstMatches->columnWidth(1), metrics.horizontalAdvance(text))
                << text.toStdString();
        }
    EXPECT_EQ(SearchResultsModel::kindText(SearchMatch::Kind::Appointment, true),
              "Repeating appointment");
    // Two digits each for month and day and four for the year give the longest form of a date.
    EXPECT_GT(window.lstMatches->columnWidth(0), metrics.horizontalAdvance("12/28/2028"));
}

} // namespace
} // namespace dayvex
