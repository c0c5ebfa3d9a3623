/*
 * Checks the trip of calendar data between a data folder and iCalendar text, in both directions.
 * exportCalendar turns the folder's records and journal files into text, planImport turns text
 * into a plan without touching a folder, and applyImport writes such a plan into one. The export
 * tests share a fixture folder and a fixed time stamp, so that two exports can be compared as
 * strings. The import tests look first at plans alone, then at the files an applied plan leaves,
 * including after failures. The last tests hand files to outside programs, and skip themselves
 * where those are not installed.
 */
#include "items/icalendar.h"
#include "items/occurrences.h"

#include "datafixture.h"
#include "localzone.h"
#include "platform/codepage1252.h"
#include "store/backup.h"
#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace dayvex {
namespace {

using test::DataFixture;
using test::readFile;
using test::writeFile;

// The path starts at DAYVEX_SOURCE_DIR, which the build has to define, so the tests find their
// data whatever folder they are run from.
std::string fixture(const std::string &name)
{
    return readFile(std::string(DAYVEX_SOURCE_DIR) + "/tests/data/ical/" + name);
}

using test::LocalZone;

// DateTime counts days, with the time of day as a fraction, which is why a date and a time are
// simply added. Whole days are exact in a double, so the tests can compare dates with plain
// equality.
const DateTime kChristmasEve = encodeDate(2026, 12, 24);
// Every export made through the fixture gets this one stamp. With the current time instead, two
// exports of an unchanged folder could differ and the string comparisons would fail by chance.
const DateTime kStamp = encodeDate(2026, 12, 24) + encodeTime(20, 15, 0, 0);

// A data folder holding one item of every kind the export distinguishes.
class ExportFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This record is filled by hand because it needs notes, which the addAppt calls below do
        // not give. Texts in records are bytes of code page 1252, so \xE9 is one byte here and
        // becomes two bytes of UTF-8 in an export.
        TApptRecord a;
        a.ApptDate = kChristmasEve;
        a.ApptTime = "09:30 am";
        a.ApptTitle = "Dentist caf\xE9";
        a.ApptNotes = "Bring card\r\nSecond line";
        a.ApptStatus = "A";
        data.appts.append(a);
        data.addAppt(encodeDate(2026, 12, 25), "01:00 pm", "Christmas lunch", "X");
        data.addAppt(encodeDate(2026, 12, 26), "", "All day thing");
        // The deleted record still takes up position 3, so "Evening" sits at position 4. Tests
        // that key UIDs by position, or that purge the folder, depend on this gap.
        data.addAppt(encodeDate(2026, 12, 27), "10:00 am", "Deleted one", "D");
        // A 24-hour time text, unlike the others. It comes back from the round trip as "09:15 pm",
        // so the expected values there differ from what is stored here.
        data.addAppt(encodeDate(2026, 12, 28), "21:15 hrs", "Evening");
        // The second argument is the status: a digit is a priority, X is done and D is deleted.
        // The deleted to-do is the last one added, so a purge moves no other to-do.
        data.addToDo(kChristmasEve, "1", "Buy gifts");
        data.addToDo(kChristmasEve, "T", "Call mum");
        data.addToDo(encodeDate(2026, 12, 23), "X", "Done thing");
        data.addToDo(encodeDate(2026, 12, 22), "4", "Someday");
        data.addToDo(encodeDate(2026, 12, 22), "D", "Gone");
        // The Journal folder has to exist before a day's file can be written into it.
        std::filesystem::create_directory(data.dir.file("Journal"));
        // Journal files are named year, day, month, so 20262412 is 24 December 2026. The literal
        // is split after \x80 because a hex escape takes in every hex digit that follows, and the
        // 5 would become part of it.
        writeFile(data.dir.file("Journal/20262412.txt"), "Dear diary, \x80"
                                                         "5 spent.\r\nLine two");
    }

    // The default range leaves no item out for its date. Pass counts only where the numbers are
    // wanted; null is accepted.
    std::string exported(const ExportRange &range = {}, ExportCounts *counts = nullptr)
    {
        return exportCalendar(data.dir.folder(), range, kStamp, counts);
    }

    DataFixture data;
};

TEST_F(ExportFixture, WritesTheCalendarFileOfTheFolder)
{
    ExportCounts counts;
    // UIDs kept from a sync, so that the text does not depend on this machine and these files.
    const KeptUids kept = {
        {{'A', 0}, "dayvex-appt-0@dayvex"},
        {{'A', 1}, "dayvex-appt-1@dayvex"},
        {{'A', 2}, "dayvex-appt-2@dayvex"},
        {{'A', 4}, "dayvex-appt-4@dayvex"},
        {{'T', 0}, "dayvex-todo-0@dayvex"},
        {{'T', 1}, "dayvex-todo-1@dayvex"},
        {{'T', 2}, "dayvex-todo-2@dayvex"},
        {{'T', 3}, "dayvex-todo-3@dayvex"},
        {{'J', static_cast<int>(dayOf(kChristmasEve))}, "dayvex-journal-20261224@dayvex"}};
    // The kept UIDs are keyed by a kind letter and a number: the record's position for A and T,
    // the day number for J. Position 3 of the appointments and position 4 of the to-dos have no
    // entry, because those records are deleted and not exported.
    EXPECT_EQ(exportCalendar(data.dir.folder(), {}, kStamp, &counts, kept),
              fixture("export-expected.ics"));
    // Five records of each kind were added and one of each is deleted, which leaves four. The
    // finished to-do counts like an open one.
    EXPECT_EQ(counts.appointments, 4);
    EXPECT_EQ(counts.toDos, 4);
    EXPECT_EQ(counts.journals, 1);
}

TEST_F(ExportFixture, KeepsItsUidsAcrossExportsAndEdits)
{
    // Nothing is passed for kept UIDs here, so the export has to arrive at the same ones twice by
    // itself, although title and time change between the two calls.
    const std::string first = exported();
    TApptRecord r;
    data.appts.read(0, r);
    r.ApptTitle = "Dentist, moved";
    r.ApptTime = "11:00 am";
    data.appts.overwrite(0, r);
    const std::string second = exported();
    // Makes sure that the edit reached the exported text; without it, equal UIDs would prove
    // nothing.
    EXPECT_NE(first, second);
    // Lines are split at the line feed alone, so each found line keeps its carriage return. Both
    // sides carry it, and the comparison is not affected.
    auto uids = [](const std::string &text) {
        std::vector<std::string> found;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("UID:", 0) == 0)
                found.push_back(line);
        return found;
    };
    EXPECT_EQ(uids(first), uids(second));
}

// The UID lines of a calendar text, with the title of the item each names.
std::map<std::string, std::string> titlesByUid(const std::string &text)
{
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string uid;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Each new component forgets the UID before it, so a text can't be credited to the
        // previous item. The first SUMMARY or DESCRIPTION after a UID is the one kept; a journal
        // entry has no title, so its DESCRIPTION stands for it.
        if (line.rfind("BEGIN:V", 0) == 0)
            uid.clear();
        else if (line.rfind("UID:", 0) == 0)
            uid = line.substr(4);
        else if ((line.rfind("SUMMARY:", 0) == 0 || line.rfind("DESCRIPTION:", 0) == 0) &&
                 !uid.empty() && !out.count(uid))
            out[uid] = line;
    }
    return out;
}

TEST_F(ExportFixture, UidsDifferBetweenFoldersAndNeverPassToAnotherItemAfterAPurge)
{
    const std::map<std::string, std::string> first = titlesByUid(exported());
    EXPECT_EQ(first.size(), 9u); // one UID an item
    EXPECT_EQ(titlesByUid(exported()), first);
    // A second folder holding the very same items (a laptop's beside a desktop's).
    DataFixture other;
    // Only the two record files are copied, byte for byte. UIDs that still differ therefore can't
    // have been made from the record contents and positions alone.
    std::filesystem::copy_file(data.appts.path(), other.appts.path(),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(data.toDos.path(), other.toDos.path(),
                               std::filesystem::copy_options::overwrite_existing);
    for (const auto &[uid, title] : titlesByUid(exportCalendar(other.dir.folder(), {}, kStamp)))
        EXPECT_EQ(first.count(uid), 0u) << uid << " names items of both folders";
    // Backup purges the deleted items; Restore puts the renumbered records in place.
    backupDataFiles(data.dir.folder());
    // The purge closes the gap at position 3, and "Evening" moves there from position 4. A UID
    // made from the position alone would now name a different item.
    ASSERT_TRUE(restoreDataFiles(data.dir.folder()));
    const std::map<std::string, std::string> after = titlesByUid(exported());
    EXPECT_EQ(after.size(), first.size());
    for (const auto &[uid, title] : after) {
        // An item may get a new UID after the purge, so one that was not there before is accepted.
        // What fails is an old UID that comes back with another title.
        if (const auto before = first.find(uid); before != first.end()) {
            EXPECT_EQ(before->second, title) << uid << " passed to another item";
        }
    }
    // UIDs the items keep are used as they are.
    const std::string kept =
        exportCalendar(data.dir.folder(), {}, kStamp, nullptr, {{{'A', 0}, "kept-0@example.com"}});
    // The search text runs on into DTSTAMP to show that the UID line ends right after the given
    // UID, with nothing added to it.
    EXPECT_NE(kept.find("UID:kept-0@example.com\r\nDTSTAMP"), std::string::npos);
}

TEST_F(ExportFixture, KeepsTheDaysOfItsRangeAndLeavesOutDamagedDates)
{
    TApptRecord damaged;
    // NaN is neither below nor above any bound, so a check that only rejects days outside the
    // range would let this record through.
    damaged.ApptDate = std::numeric_limits<double>::quiet_NaN();
    damaged.ApptTitle = "NaN";
    data.appts.append(damaged);
    ExportCounts counts;
    ExportRange range;
    // Both ends belong to the range. The 24th and 25th hold one appointment each, the 24th holds
    // two to-dos and the one journal entry, which gives the counts 2, 2 and 1 below.
    range.fromDay = dayOf(kChristmasEve);
    range.toDay = dayOf(encodeDate(2026, 12, 25));
    const std::string text = exported(range, &counts);
    EXPECT_EQ(counts.appointments, 2);
    EXPECT_EQ(counts.toDos, 2);
    EXPECT_EQ(counts.journals, 1);
    EXPECT_EQ(text.find("Evening"), std::string::npos);
    EXPECT_EQ(text.find("NaN"), std::string::npos);
}

TEST_F(ExportFixture, ComesBackAsTheSameItems)
{
    const ImportPlan plan = planImport(exported(), kChristmasEve);
    struct Expected
    {
        ImportedItem::Kind kind;
        DateTime date;
        const char *time;
        const char *title;
        const char *status;
    };
    using K = ImportedItem::Kind;
    // Items come back as appointments, then to-dos, then journals, each in record order and
    // without the deleted ones. An empty time is an all-day appointment and stays empty. A to-do
    // carries its priority or state in the status, and a journal entry has neither title nor
    // status.
    const Expected expected[] = {
        {K::Appointment, kChristmasEve, "09:30 am", "Dentist caf\xE9", "A"},
        {K::Appointment, encodeDate(2026, 12, 25), "01:00 pm", "Christmas lunch", "X"},
        {K::Appointment, encodeDate(2026, 12, 26), "", "All day thing", "A"},
        {K::Appointment, encodeDate(2026, 12, 28), "09:15 pm", "Evening", "A"},
        {K::ToDo, kChristmasEve, "", "Buy gifts", "1"},
        {K::ToDo, kChristmasEve, "", "Call mum", "T"},
        {K::ToDo, encodeDate(2026, 12, 23), "", "Done thing", "X"},
        {K::ToDo, encodeDate(2026, 12, 22), "", "Someday", "4"},
        {K::Journal, kChristmasEve, "", "", ""},
    };
    // This has to stop the test on a mismatch, because the loop indexes the expected array by the
    // plan's size.
    ASSERT_EQ(plan.items.size(), std::size(expected));
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        SCOPED_TRACE(i);
        const ImportedItem &item = plan.items[i];
        EXPECT_EQ(item.kind, expected[i].kind);
        EXPECT_EQ(item.date, expected[i].date);
        EXPECT_EQ(item.time, expected[i].time);
        EXPECT_EQ(item.title, expected[i].title);
        EXPECT_EQ(item.status, expected[i].status);
    }
    // Line breaks inside notes are escaped in the exported text and must return as the same CRLF
    // pairs.
    EXPECT_EQ(plan.items[0].notes, "Bring card\r\nSecond line");
    EXPECT_EQ(plan.items.back().notes, "Dear diary, \x80"
                                       "5 spent.\r\nLine two");
    // Each code page character of the fixture, the \x80 of the journal included, has a Unicode
    // counterpart, so the way out and back replaces nothing.
    EXPECT_EQ(plan.charactersReplaced, 0);
}

TEST(ICalendarImport, TurnsZonedAndUtcTimesIntoLocalTime)
{
    // The zone has to be set before planImport runs, since times are turned into local time while
    // the plan is made. Without a set zone the expected hours would hold only on some machines.
    const LocalZone berlin("Europe/Berlin");
    const ImportPlan plan = planImport(fixture("timezones.ics"), kChristmasEve);
    ASSERT_EQ(plan.items.size(), 3u);
    // 09:00 in New York in winter is 15:00 in Berlin.
    EXPECT_EQ(plan.items[0].date, encodeDate(2026, 12, 15));
    // 09:00 at five hours behind UTC is 14:00 UTC, and one hour ahead of UTC makes that 15:00.
    EXPECT_EQ(plan.items[0].time, "03:00 pm");
    // 20:30 summer time in New York is 02:30 of the next day in Berlin.
    EXPECT_EQ(plan.items[1].date, encodeDate(2026, 7, 16));
    // 20:30 at four hours behind UTC is 00:30 UTC of the next day, then 02:30 at two hours ahead.
    // The date has to move along with the time.
    EXPECT_EQ(plan.items[1].time, "02:30 am");
    EXPECT_EQ(plan.items[2].date, kChristmasEve);
    EXPECT_EQ(plan.items[2].time, "09:00 am");
}

TEST(ICalendarImport, TakesAPublishedCalendarWithItsHarmlessFlaws)
{
    // An empty DESCRIPTION, an alarm inside an event, calendar-wide X- properties and a zone
    // named without its VTIMEZONE, as calendars published by online services come.
    const LocalZone berlin("Europe/Berlin");
    const ImportPlan plan = planImport(fixture("published.ics"), kChristmasEve);
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.items[0].title, "Planning");
    // The event's own description is empty, and nothing of the alarm nested in it may end up in
    // the notes.
    EXPECT_EQ(plan.items[0].notes, "");
    EXPECT_EQ(plan.items[0].time, "10:00 am");
    EXPECT_EQ(plan.items[1].date, encodeDate(2026, 12, 29));
    EXPECT_EQ(plan.items[1].time, "03:00 pm");
}

// The starts of a series' occurrences in a range of days, as the core's series gives them.
std::vector<std::pair<DateTime, std::string>> occurrenceStarts(const ImportedItem &item,
                                                               DateTime from, DateTime to)
{
    // Each start is paired with its recurrenceId, the slot the rule gave it. The two differ for a
    // moved occurrence, so the pair shows both where it went and where it came from. The range is
    // given in days, and any time of day in the arguments is dropped by dayOf.
    std::vector<std::pair<DateTime, std::string>> starts;
    for (const Occurrence &o : Series(item.extras.icalText).between(dayOf(from), dayOf(to)))
        starts.emplace_back(o.start, o.recurrenceId);
    return starts;
}

TEST(ICalendarImport, KeepsEachSeriesAsOneItemWithItsRule)
{
    const ImportPlan plan = planImport(fixture("weekly.ics"), kChristmasEve);
    ASSERT_EQ(plan.items.size(), 3u);
    EXPECT_EQ(plan.series, 3);
    // Each record is the series' first occurrence; a series long over is there all the same.
    const ImportedItem &weekly = plan.items[0];
    EXPECT_EQ(weekly.title, "Weekly review");
    EXPECT_EQ(weekly.date, encodeDate(2026, 12, 2));
    EXPECT_EQ(weekly.time, "10:00 am");
    // The end is optional, so it has to be known to be there before the next line reads it.
    ASSERT_TRUE(weekly.extras.end);
    EXPECT_EQ(*weekly.extras.end, encodeDate(2026, 12, 2) + encodeTime(11, 0, 0, 0));
    EXPECT_EQ(plan.items[1].title, "Long gone");
    EXPECT_EQ(plan.items[1].date, encodeDate(1990, 1, 1));
    EXPECT_EQ(plan.items[2].title, "Birthday");
    EXPECT_EQ(plan.items[2].date, encodeDate(1980, 1, 5));
    EXPECT_EQ(plan.items[2].time, "");
    // The series' text holds the rule, the date left out and the override together: six weeks,
    // the third left out, the fourth moved.
    const DateTime ten = encodeTime(10, 0, 0, 0);
    // The rule counts six weeks from 2 December, and the date left out still uses up one of them,
    // so five starts remain and the last is 6 January. The moved one starts at 15:00 but keeps
    // 10:00 in its recurrenceId, because that is the slot it replaces.
    const std::vector<std::pair<DateTime, std::string>> expected = {
        {encodeDate(2026, 12, 2) + ten, "20261202T100000"},
        {encodeDate(2026, 12, 9) + ten, "20261209T100000"},
        {encodeDate(2026, 12, 23) + encodeTime(15, 0, 0, 0), "20261223T100000"},
        {encodeDate(2026, 12, 30) + ten, "20261230T100000"},
        {encodeDate(2027, 1, 6) + ten, "20270106T100000"},
    };
    EXPECT_EQ(occurrenceStarts(weekly, encodeDate(2026, 1, 1), encodeDate(2028, 1, 1)), expected);
    EXPECT_NE(weekly.extras.icalText.find("RECURRENCE-ID:20261223T100000"), std::string::npos);
    // A yearly rule gives one occurrence in each of the two years asked for, although the record
    // itself is dated 1980.
    EXPECT_EQ(
        occurrenceStarts(plan.items[2], encodeDate(2027, 1, 1), encodeDate(2028, 12, 31)).size(),
        2u);
    EXPECT_NE(
        importSummary(plan, {}).find("Series kept whole, with their rules and exceptions: 3."),
        std::string::npos);
}

// A repeating to-do item is one item too, its done occurrence (an override) in its text.
TEST(ICalendarImport, ARepeatingToDoIsOneItemWithItsOverride)
{
    // The override stands before the component with the rule, so the two have to be matched by UID
    // and not by their order in the text. Its RECURRENCE-ID names the second of the three months.
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
        "BEGIN:VTODO\r\nUID:rent@t\r\nDTSTAMP:20261201T120000Z\r\n"
        "RECURRENCE-ID;VALUE=DATE:20270201\r\nDTSTART;VALUE=DATE:20270201\r\n"
        "STATUS:COMPLETED\r\nSUMMARY:Rent\r\nEND:VTODO\r\n"
        "BEGIN:VTODO\r\nUID:rent@t\r\nDTSTAMP:20261201T120000Z\r\n"
        "DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=MONTHLY;COUNT=3\r\nSUMMARY:Rent\r\n"
        "PRIORITY:1\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const ImportPlan plan = planImport(text, kChristmasEve);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.series, 1);
    const ImportedItem &rent = plan.items[0];
    EXPECT_EQ(rent.kind, ImportedItem::Kind::ToDo);
    // The date comes from the component with the rule, not from the override that was read first,
    // and so does the status, from PRIORITY:1.
    EXPECT_EQ(rent.date, encodeDate(2027, 1, 1));
    EXPECT_EQ(rent.status, "1");
    const std::vector<Occurrence> months =
        Series(rent.extras.icalText)
            .between(dayOf(encodeDate(2027, 1, 1)), dayOf(encodeDate(2027, 12, 31)));
    // COUNT=3 from 1 January gives January, February and March. Only February has an override, so
    // only index 1 is marked as changed.
    ASSERT_EQ(months.size(), 3u);
    EXPECT_FALSE(months[0].changed);
    EXPECT_TRUE(months[1].changed);
    EXPECT_EQ(months[1].recurrenceId, "20270201");
}

// An override whose series the file does not hold is an item of its own; a cancelled series is
// not imported.
TEST(ICalendarImport, TakesAnOverrideWithoutItsSeriesAsAnItem)
{
    // The lone override starts at 15:00 while its RECURRENCE-ID says 12:00, so the expected time
    // shows that DTSTART decides. The times name no zone and need no LocalZone.
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
        "BEGIN:VEVENT\r\nUID:lone@t\r\nDTSTAMP:20261201T120000Z\r\n"
        "RECURRENCE-ID:20270112T120000\r\nDTSTART:20270112T150000\r\n"
        "SUMMARY:Moved alone\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:gone@t\r\nDTSTAMP:20261201T120000Z\r\nSTATUS:CANCELLED\r\n"
        "DTSTART:20270105T120000\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Called off\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    const ImportPlan plan = planImport(text, kChristmasEve);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].title, "Moved alone");
    EXPECT_EQ(plan.items[0].date, encodeDate(2027, 1, 12));
    EXPECT_EQ(plan.items[0].time, "03:00 pm");
    EXPECT_EQ(plan.series, 0);
    // The cancelled series is counted here and not under series, so a summary can still report
    // what was left out.
    EXPECT_EQ(plan.cancelled, 1);
}

TEST(ICalendarImport, FitsTextsIntoTheRecords)
{
    const ImportPlan plan = planImport(fixture("mixed.ics"), kChristmasEve);
    ASSERT_EQ(plan.items.size(), 6u);
    const ImportedItem &allDay = plan.items[0];
    EXPECT_EQ(allDay.date, encodeDate(2026, 12, 31));
    EXPECT_EQ(allDay.time, "");
    EXPECT_EQ(allDay.title, "New Year's Eve");

    // Folded lines are joined; letters the code page lacks lose their marks, the en dash is
    // the code page's own, the emoji becomes "?"; the title is cut to 50 stored bytes.
    const ImportedItem &text = plan.items[1];
    EXPECT_EQ(text.title, "Spotkanie w Lodzi \x96 Zaz\xF3lc gesla jazn ? and a titl");
    // The limit counts stored bytes after the change to the code page, not characters of the UTF-8
    // text in the file.
    EXPECT_EQ(text.title.size(), 50u);
    EXPECT_EQ(text.notes.substr(0, 55),
              "Line one\r\nLine two, with a comma; and a semicolon. Long");
    // 255 bytes is all a record's notes can hold; the longer text is cut to fit and counted once
    // in notesCut.
    EXPECT_EQ(text.notes.size(), 255u);
    EXPECT_EQ(plan.titlesCut, 1);
    EXPECT_EQ(plan.notesCut, 1);
    EXPECT_EQ(plan.cancelled, 1);

    EXPECT_EQ(plan.items[2].date, encodeDate(2026, 12, 30)); // the due date stands in for start
    EXPECT_EQ(plan.items[2].status, "1");
    EXPECT_EQ(plan.items[3].status, "X");
    EXPECT_EQ(plan.items[4].status, "4");
    EXPECT_EQ(plan.items[5].kind, ImportedItem::Kind::Journal);
    EXPECT_EQ(plan.items[5].notes, "Snow all day.\r\n???? ????????????");
    // The journal text alone holds sixteen question marks, one for each letter that could not be
    // stored, which is already above 15. The bound leaves the exact total open.
    EXPECT_GT(plan.charactersReplaced, 15);
}

TEST(ICalendarImport, NamesTheLineOfADamagedFile)
{
    struct Case
    {
        // The message is only a part of the expected error text, looked up with find, so wording
        // after it may change without breaking the test.
        const char *file;
        const char *message;
    };
    const Case cases[] = {
        {"not-a-calendar.txt", "This is not an iCalendar file: line 1 should read BEGIN:VCALENDAR"},
        {"mismatched-end.ics", "Line 6: END:VTODO does not close the BEGIN:VEVENT of line 3"},
        {"no-colon.ics", "Line 5: \"this line has no value\" is not a property of the form"},
        {"truncated.ics", "The file ends before the END:VEVENT of the BEGIN on line 3"},
        {"bad-date.ics", "Line 3: the event has no start (Can't parse as DATE-TIME value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        try {
            planImport(fixture(c.file), kChristmasEve);
            // Reached only if no exception came. It records a failure and lets the loop go on, so
            // one bad case doesn't hide the others.
            ADD_FAILURE() << "no error";
        } catch (const ECalendarError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A floating time the parser passes on with fields out of range is no time of day: it is
// refused, never stored as a time text the editor could not have made.
TEST(ICalendarImport, TimeOfDayOutOfRangeIsRefused)
{
    // The three starts have a negative hour, an hour of 99 and a minute of 61.
    for (const char *start : {"20261220T-40000", "20261220T996000", "20261220T126100"}) {
        const std::string text = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                                             "UID:x@test\r\nDTSTART:") +
                                 start + "\r\nSUMMARY:Odd\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        try {
            // Two outcomes pass: the whole file is refused, which the empty catch accepts, or the
            // plan comes back without the event. Any item in the plan is a failure, whatever its
            // time text.
            const ImportPlan plan = planImport(text, kChristmasEve);
            for (const ImportedItem &item : plan.items)
                ADD_FAILURE() << start << " gave the time text \"" << item.time << "\"";
        } catch (const ECalendarError &) {
        }
    }
}

// A damaged BEGIN line makes a component of a kind the parser has no name for; the import
// either plans the rest or refuses the file, and never reads that missing name.
TEST(ICalendarImport, ComponentOfNoKnownKindNeverCrashes)
{
    try {
        const ImportPlan plan = planImport(fixture("unnamed-component.ics"), kChristmasEve);
        EXPECT_TRUE(plan.items.empty());
    } catch (const ECalendarError &e) {
        EXPECT_NE(std::string(e.what()).find("Line 3"), std::string::npos) << e.what();
    }
}

class ApplyImport : public ::testing::Test
{
protected:
    // Plans and applies in one step, so an exception from either reaches the test. Files are
    // written only by the second part.
    ImportResult apply(const std::string &calendarFile)
    {
        return applyImport(data.dir.folder(), planImport(fixture(calendarFile), kChristmasEve));
    }

    // This folder has both data files from the start, empty. Tests can therefore rename or remove
    // them without adding a record first.
    DataFixture data;
};

// An import of events alone into a folder without data files makes both, in the same change:
// a folder never has one data file without the other. An event the records hold whole makes no
// sidecar, unless it has a UID of its own, which the sidecar keeps.
TEST(ApplyImportToAnEmptyFolder, WritesBothDataFiles)
{
    for (const bool withUid : {false, true}) {
        SCOPED_TRACE(withUid ? "with a UID" : "without a UID");
        // A bare temporary folder is used here because DataFixture would bring both data files
        // along, and the test is about their being made.
        test::TempFolder dir;
        const std::string events = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                               "PRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\n") +
                                   (withUid ? "UID:one@t\r\n" : "") +
                                   "DTSTAMP:20261201T120000Z\r\nDTSTART;VALUE=DATE:20261231\r\n"
                                   "SUMMARY:Eve\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const ImportResult result = applyImport(dir.folder(), planImport(events, kChristmasEve));
        EXPECT_EQ(result.appointmentsAdded, 1);
        // One record exactly, with no header or padding around it; the to-do file is made with no
        // bytes at all.
        EXPECT_EQ(std::filesystem::file_size(dir.file("ApptList.dat")), TApptRecord::kSize);
        ASSERT_TRUE(std::filesystem::exists(dir.file("ToDoList.dat")));
        EXPECT_EQ(std::filesystem::file_size(dir.file("ToDoList.dat")), 0u);
        EXPECT_EQ(std::filesystem::exists(dir.file("DayvexSync.db")), withUid);
        // Counting the folder's entries also catches temporary files left behind: two data files,
        // plus the sidecar when the event has a UID.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  withUid ? 3 : 2);
    }
}

// Every file an import replaces keeps its access rights, and a link in its place stays a link
// whose target gets the new content.
TEST_F(ApplyImport, ReplacedFilesKeepTheirModeAndLinks)
{
    namespace fs = std::filesystem;
    test::TempFolder elsewhere;
    fs::create_directory(data.dir.file("Journal"));
    writeFile(data.dir.file("Journal/20262412.txt"), "Old text.");
    // Each file is moved into the other folder, narrowed to its owner, and replaced by a link to
    // it. Only the last part of the name is used there, so the journal file needs no subfolder.
    // The rename requires both folders to be on one file system.
    for (const char *name : {"ApptList.dat", "ToDoList.dat", "Journal/20262412.txt"}) {
        const std::string real = elsewhere.file(fs::path(name).filename().string());
        fs::rename(data.dir.file(name), real);
        ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
        fs::create_symlink(real, data.dir.file(name));
    }
    const ImportResult result = apply("mixed.ics");
    EXPECT_EQ(result.journalsAdded, 1);
    for (const char *name : {"ApptList.dat", "ToDoList.dat", "Journal/20262412.txt"}) {
        SCOPED_TRACE(name);
        const std::string real = elsewhere.file(fs::path(name).filename().string());
        EXPECT_TRUE(fs::is_symlink(data.dir.file(name)));
        // "Old text." is nine bytes and the data files began empty, so more than nine bytes at the
        // link's target shows that the new content arrived there.
        EXPECT_GT(fs::file_size(real), 9u);
        EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    // Three entries are the three targets, so no temporary copy stays behind beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 3);
}

TEST_F(ApplyImport, AddsRecordsWithTheirPositionsAndNothingTwice)
{
    data.addAppt(encodeDate(2026, 12, 31), "", "New Year's Eve"); // already there
    const ImportResult first = apply("mixed.ics");
    // The file holds two appointments, three to-dos and one journal entry. The appointment added
    // by hand matches one of the two, which leaves one to add.
    EXPECT_EQ(first.appointmentsAdded, 1);
    EXPECT_EQ(first.toDosAdded, 3);
    EXPECT_EQ(first.journalsAdded, 1);
    EXPECT_EQ(first.alreadyThere, 1);
    ASSERT_EQ(data.appts.count(), 2);
    TApptRecord r;
    data.appts.read(1, r);
    // A new record's RecNo is its position in the file, here 1 after the existing record at 0.
    EXPECT_EQ(r.RecNo, 1);
    EXPECT_EQ(r.ApptDate, encodeDate(2026, 12, 28));
    EXPECT_EQ(r.ApptTime, "02:00 pm");
    EXPECT_EQ(r.ApptStatus, "A");
    ASSERT_EQ(data.toDos.count(), 3);
    EXPECT_EQ(readFile(data.dir.file("Journal/20262412.txt")),
              "Snow all day.\r\n???? ????????????");

    // The bytes are kept so that the second import can be shown to leave both files exactly alike,
    // which the counts alone would not prove.
    const std::string appts = readFile(data.appts.path());
    const std::string toDos = readFile(data.toDos.path());
    const ImportResult second = apply("mixed.ics");
    EXPECT_EQ(second.appointmentsAdded + second.toDosAdded + second.journalsAdded, 0);
    // All six items are recognised this time, the journal entry too, whose text the day's file
    // already holds.
    EXPECT_EQ(second.alreadyThere, 6);
    EXPECT_EQ(readFile(data.appts.path()), appts);
    EXPECT_EQ(readFile(data.toDos.path()), toDos);
}

TEST_F(ApplyImport, PutsAJournalTextAfterWhatTheDayHolds)
{
    std::filesystem::create_directory(data.dir.file("Journal"));
    writeFile(data.dir.file("Journal/20262412.txt"), "Morning notes\r\n");
    apply("mixed.ics");
    // The old text already ends its line, so one more line break makes the blank line between the
    // two texts.
    EXPECT_EQ(readFile(data.dir.file("Journal/20262412.txt")),
              "Morning notes\r\n\r\nSnow all day.\r\n???? ????????????");
}

TEST_F(ApplyImport, LeavesAJournalDayTheEditorCouldNotSaveAsItIs)
{
    struct Case
    {
        const char *name;
        std::function<void(const std::string &path)> make;
    };
    const Case cases[] = {
        {"a zero byte",
         [](const std::string &path) {
             // The length has to be given: built from the literal alone, the string would end at
             // the first zero byte and the case would test an ordinary short text.
             writeFile(path, std::string("before\0after zero secret text", 30));
         }},
        {"over 32K", [](const std::string &path) { writeFile(path, std::string(40000, 'x')); }},
        {"a folder in the file's place",
         [](const std::string &path) { std::filesystem::create_directory(path); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so the records added in one are not found as already
        // there in the next.
        DataFixture folder;
        std::filesystem::create_directory(folder.dir.file("Journal"));
        const std::string day = folder.dir.file("Journal/20262412.txt");
        c.make(day);
        // A folder can't be read as a file, so a fixed word stands for its content and one
        // comparison serves all three cases.
        const std::string before =
            std::filesystem::is_directory(day) ? std::string("folder") : readFile(day);
        const ImportResult result =
            applyImport(folder.dir.folder(), planImport(fixture("mixed.ics"), kChristmasEve));
        EXPECT_EQ(result.journalsAdded, 0);
        // This count covers each day that is left alone, including the zero byte and the folder,
        // not just the text that is too long.
        EXPECT_EQ(result.journalsTooLong, 1);
        EXPECT_EQ(result.toDosAdded, 3); // the rest is imported
        EXPECT_EQ(std::filesystem::is_directory(day) ? std::string("folder") : readFile(day),
                  before);
    }
}

TEST_F(ApplyImport, TakesThePlaceOfAPartialLastRecord)
{
    data.addAppt(kChristmasEve, "09:00 am", "Kept");
    // The 100 bytes are less than one record, as the notes field alone holds 255, so they can't be
    // read as a second item.
    writeFile(data.appts.path(), readFile(data.appts.path()) + std::string(100, 'x'));
    apply("timezones.ics");
    // One kept record and three imported ones. Appending after the stray bytes would give 100
    // bytes more and shift every new record off its boundary.
    EXPECT_EQ(std::filesystem::file_size(data.appts.path()), 4 * TApptRecord::kSize);
    TApptRecord r;
    data.appts.read(1, r);
    EXPECT_EQ(r.RecNo, 1);
    EXPECT_EQ(r.ApptTitle, "Call with the New York office");
}

TEST_F(ApplyImport, StopsBeforeWritingWhenAFileWouldOverflow)
{
    TApptRecord r;
    r.ApptDate = kChristmasEve;
    std::string bytes;
    std::uint8_t record[TApptRecord::kSize];
    // The file is filled to one below its limit. The records are encoded in memory and written in
    // one go, with RecNo set to the position as the file expects.
    for (int i = 0; i < ApptFile::kMaxRecords - 1; ++i) {
        r.RecNo = static_cast<std::int16_t>(i);
        r.ApptTitle = "Item " + std::to_string(i);
        r.encode(record);
        bytes.append(reinterpret_cast<const char *>(record), sizeof record);
    }
    writeFile(data.appts.path(), bytes);
    EXPECT_THROW(apply("timezones.ics"), EIntOverflow); // three events, room for one
    // Not even the one event that would fit is written: the room for all three is checked before
    // the first byte changes.
    EXPECT_EQ(readFile(data.appts.path()), bytes);
    EXPECT_EQ(data.toDos.count(), 0);
}

TEST_F(ApplyImport, AFailurePartWayLeavesEveryFileAsItWas)
{
    data.addAppt(kChristmasEve, "09:00 am", "Kept");
    const std::string appts = readFile(data.appts.path());
    // A folder where the to-do file should be: its new copy cannot be put in place.
    std::filesystem::remove(data.toDos.path());
    // The to-do file is replaced by a folder after the appointments were saved for comparison. The
    // import then fails with its other files still to be kept or put back.
    std::filesystem::create_directory(data.toDos.path());
    EXPECT_THROW(apply("mixed.ics"), EInOutError);
    EXPECT_EQ(readFile(data.appts.path()), appts);
    // The journal entry belongs to the same import, so its file may not appear when the to-do file
    // fails.
    EXPECT_FALSE(std::filesystem::exists(data.dir.file("Journal/20262412.txt")));
    // Temporary copies are recognised by ".dat." inside their name. Only the top folder is
    // searched, not Journal.
    for (const auto &entry : std::filesystem::directory_iterator(data.dir.folder()))
        EXPECT_EQ(entry.path().filename().string().find(".dat."), std::string::npos)
            << "temporary file left: " << entry.path();
}

// ---- Interchange with other programs ------------------------------------------------------

bool haveProgram(const char *check)
{
    // The check runs through the shell and passes on exit status 0. Callers send its output to
    // /dev/null to keep the test log readable.
    return std::system(check) == 0;
}

// Returns what the command writes to standard output, so callers that want its error messages add
// 2>&1. The exit status is dropped, and a command that can't be started gives an empty string;
// callers have to judge by the text.
std::string run(const std::string &command)
{
    std::string out;
    if (FILE *p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

TEST_F(ExportFixture, AnotherCalendarProgramListsTheSameItemsOnTheSameDays)
{
    if (!haveProgram("command -v calcurse >/dev/null 2>&1"))
        GTEST_SKIP() << "calcurse is not installed";
    test::TempFolder other;
    // The program gets a folder of its own through -D, so it neither reads nor changes the
    // calendar of whoever runs the tests.
    writeFile(other.file("export.ics"), exported());
    run("calcurse -q -D '" + other.folder() + "' -i '" + other.file("export.ics") + "' 2>&1");
    const std::string agenda =
        run("calcurse -D '" + other.folder() + "' -Q --from 12/20/2026 --to 12/31/2026 2>&1");
    // The agenda is searched in this order, each search starting where the last one matched, so an
    // item listed under the wrong day is not found. Start and end times are equal because these
    // appointments have no end.
    const char *expected[] = {
        "12/24/26:",       "09:30 -> 09:30", "Dentist caf\xC3\xA9", "12/25/26:", "13:00 -> 13:00",
        "Christmas lunch", "12/26/26:",      "* All day thing",     "12/28/26:", "21:15 -> 21:15",
        "Evening"};
    std::size_t at = 0;
    for (const char *line : expected) {
        const std::size_t found = agenda.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing '" << line << "' in\n" << agenda;
        at = found;
    }
    EXPECT_EQ(agenda.find("Deleted one"), std::string::npos);
    for (const char *todo : {"1. Buy gifts", "Call mum", "Someday"})
        EXPECT_NE(agenda.find(todo), std::string::npos) << agenda;
}

TEST(ICalendarInterchange, ImportsWhatAnotherCalendarProgramExports)
{
    if (!haveProgram("command -v calcurse >/dev/null 2>&1"))
        GTEST_SKIP() << "calcurse is not installed";
    test::TempFolder other;
    // These are the program's own files: a start and an end before the title for a timed entry,
    // and a bracketed number for an all-day one. The two UTF-8 bytes of the accented letter have
    // to arrive as the single byte \xE0.
    writeFile(other.file("apts"), "12/24/2026 @ 09:30 -> 12/24/2026 @ 10:00 |Dentist\n"
                                  "12/25/2026 @ 18:45 -> 12/25/2026 @ 20:00 |Dinner \xC3\xA0 "
                                  "deux\n"
                                  "12/31/2026 [1] New Year's Eve\n");
    writeFile(other.file("todo"), "[1] Buy gifts\n[5] Sort the garage\n");
    const std::string text = run("calcurse -D '" + other.folder() + "' -xical 2>/dev/null");
    ASSERT_NE(text.find("BEGIN:VCALENDAR"), std::string::npos) << text;
    const ImportPlan plan = planImport(text, kChristmasEve);
    std::vector<std::tuple<DateTime, std::string, std::string>> appts;
    std::vector<std::pair<std::string, std::string>> toDos;
    for (const ImportedItem &item : plan.items) {
        if (item.kind == ImportedItem::Kind::Appointment)
            appts.emplace_back(item.date, item.time, item.title);
        else
            toDos.emplace_back(item.title, item.status);
    }
    // Sorting by date, then time text, then title makes the comparison independent of the order in
    // which the program writes its entries.
    std::sort(appts.begin(), appts.end());
    const std::vector<std::tuple<DateTime, std::string, std::string>> expected = {
        {kChristmasEve, "09:30 am", "Dentist"},
        {encodeDate(2026, 12, 25), "06:45 pm", "Dinner \xE0 deux"},
        {encodeDate(2026, 12, 31), "", "New Year's Eve"},
    };
    EXPECT_EQ(appts, expected);
    // Priority 5 in the other program becomes status 3, while priority 1 stays 1.
    const std::vector<std::pair<std::string, std::string>> expectedToDos = {
        {"Buy gifts", "1"}, {"Sort the garage", "3"}};
    EXPECT_EQ(toDos, expectedToDos);
}

// A series is exported as the one component it is, with its rule, the date left out and the
// override; an export of some days takes a series that began before them where an occurrence
// falls in them, and leaves out one whose occurrences are over.
TEST_F(ExportFixture, ASeriesGoesOutWholeWhereAnOccurrenceFallsInTheRange)
{
    applyImport(data.dir.folder(), planImport(fixture("weekly.ics"), kChristmasEve));
    // Adding the line break to the search ties it to the end of a line, so COUNT=6 would not be
    // found in COUNT=60. The start of the line is not checked.
    const auto holds = [](const std::string &text, const std::string &line) {
        return text.find(line + "\r\n") != std::string::npos;
    };
    const std::string all = exported();
    EXPECT_TRUE(holds(all, "RRULE:FREQ=WEEKLY;COUNT=6"));
    EXPECT_TRUE(holds(all, "EXDATE:20261216T100000"));
    EXPECT_TRUE(holds(all, "RECURRENCE-ID:20261223T100000"));
    EXPECT_TRUE(holds(all, "RRULE:FREQ=YEARLY"));

    // The weekly review's fifth week and the birthday's 2027 are there; 1990's series is over.
    ExportCounts counts;
    // The records themselves are dated December 2026 and January 1980, both outside this range, so
    // they can get in only through the occurrences on 6 and 5 January. Each series counts once.
    const std::string january =
        exported({dayOf(encodeDate(2027, 1, 4)), dayOf(encodeDate(2027, 1, 8))}, &counts);
    EXPECT_TRUE(holds(january, "SUMMARY:Weekly review"));
    EXPECT_TRUE(holds(january, "SUMMARY:Birthday"));
    EXPECT_FALSE(holds(january, "SUMMARY:Long gone"));
    EXPECT_EQ(counts.appointments, 2);
    // The week the date left out was in holds nothing of the weekly review's.
    EXPECT_FALSE(holds(exported({dayOf(encodeDate(2026, 12, 14)), dayOf(encodeDate(2026, 12, 20))}),
                       "SUMMARY:Weekly review"));
}

TEST_F(ExportFixture, EveryExportedFileParsesInAnIndependentReader)
{
    if (!haveProgram("/usr/bin/python3 -c 'import icalendar' >/dev/null 2>&1"))
        GTEST_SKIP() << "python3-icalendar is not installed";
    // The fixture's export, and an export of what the fixtures with zones, rules and foreign
    // text became.
    applyImport(data.dir.folder(), planImport(fixture("mixed.ics"), kChristmasEve));
    applyImport(data.dir.folder(), planImport(fixture("weekly.ics"), kChristmasEve));
    test::TempFolder out;
    writeFile(out.file("all.ics"), exported());
    // The script prints the number of items, events and to-dos and of parse errors. Overrides are
    // skipped, because the export counts a series once. The last loop decodes each start; a bad
    // one raises an error whose text joins the output and breaks the comparison.
    const std::string script =
        "import icalendar,sys\n"
        "cal=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read())\n"
        "kinds=[c.name for c in cal.walk() if c.name in ('VEVENT','VTODO','VJOURNAL')\n"
        "       and 'RECURRENCE-ID' not in c]\n"
        "errors=[e for c in cal.walk() for e in getattr(c,'errors',[])]\n"
        "print(len(kinds), kinds.count('VEVENT'), kinds.count('VTODO'), len(errors))\n"
        "for c in cal.walk('VEVENT'): c.decoded('dtstart')\n";
    writeFile(out.file("check.py"), script);
    const std::string result =
        run("/usr/bin/python3 '" + out.file("check.py") + "' '" + out.file("all.ics") + "' 2>&1");
    ExportCounts counts;
    // This export is made only for its counts. The folder has not changed since the file was
    // written, so they describe that file.
    exported({}, &counts);
    std::ostringstream expected;
    expected << counts.appointments + counts.toDos + counts.journals << " " << counts.appointments
             << " " << counts.toDos << " 0\n";
    EXPECT_EQ(result, expected.str());
}

} // namespace
} // namespace dayvex

namespace dayvex {
namespace {

// An item that carries nothing beyond its record is written without building the library's
// component; its text is the one the library writes of the same item, byte for byte, whatever
// its texts hold (escapes, non-ASCII letters, folding of long lines) and whatever its status.
TEST(ICalendarExport, APlainItemIsWrittenAsTheLibraryWritesIt)
{
    // Month, day, hour and second are single digits, so a missing leading zero in the written
    // stamp would show.
    const DateTime stamp = encodeDate(2027, 1, 4) + encodeTime(7, 57, 4, 0);
    const std::string longTitle(50, 'x');
    std::string longNotes;
    // The piece is 17 bytes, so fifteen of them make exactly 255, a full notes field. Its escapes
    // fall at changing distances from the places where long lines are folded.
    while (longNotes.size() < 250)
        longNotes += "word; and, more\\ ";
    longNotes.resize(255);
    // Each text exercises one thing the format treats specially or might: escapes, letters outside
    // ASCII, line breaks, a tab, a colon, a control byte. That last one is joined at run time
    // because the b of "byte" is a hex digit and would become part of \x01.
    const std::vector<std::string> texts = {
        "",
        "Dentist",
        "Lunch; with Ann, Bob\\Carol",
        "Caf\xE9 \x80 na\xEFve",
        longTitle,
        "two\r\nlines",
        "a tab\there",
        "colon: here",
        std::string("control\x01") + "byte",
        longNotes,
    };
    // UIDs kept from elsewhere can hold characters that need escaping, and one of 80 bytes is
    // longer than the 75 a content line may have before it is folded.
    const std::vector<std::string> uids = {"dayvex-81074bd90722fac81142b9d8675a21b5@dayvex",
                                           "kept; uid, from a server", std::string(80, 'u')};
    // Empty extras add nothing to an item, so the calls with and without them have to give equal
    // text. All comparisons below rest on that pair.
    const ItemExtras none;
    for (const std::string &text : texts) {
        // A morning time, noon, an all-day item and a text that is no time at all.
        for (const char *time : {"09:30 am", "12:00 pm", "", "junk"}) {
            // Deleted records are compared too, although the export of a folder leaves them out.
            for (const char *status : {"A", "X", "D"}) {
                TApptRecord r;
                r.ApptDate = encodeDate(2025, 12, 31);
                r.ApptTime = std::string(time);
                // The longest text is 255 bytes, more than a title holds, so it is cut here;
                // shorter texts pass through substr whole.
                r.ApptTitle = text.substr(0, TApptRecord::kTitleCapacity);
                r.ApptNotes = text;
                r.ApptStatus = std::string(status);
                for (const std::string &uid : uids)
                    EXPECT_EQ(appointmentComponent(r, uid, stamp),
                              appointmentComponent(r, uid, stamp, &none))
                        << text << " / " << time << " / " << status;
            }
        }
        // Besides the priorities and states in normal use, "0" and an empty status make sure that
        // both ways agree on unusual values too.
        for (const char *status : {"1", "2", "3", "4", "T", "X", "0", ""}) {
            TToDoRecord t;
            t.ToDoDate = encodeDate(1999, 2, 28);
            t.ToDoTitle = text.substr(0, TToDoRecord::kTitleCapacity);
            t.ToDoNotes = text;
            t.ToDoStatus = std::string(status);
            EXPECT_EQ(toDoComponent(t, "u@dayvex", stamp),
                      toDoComponent(t, "u@dayvex", stamp, &none))
                << text << " / " << status;
        }
    }
}

} // namespace
} // namespace dayvex
