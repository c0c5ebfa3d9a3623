// The import that streams its calendar and the export that writes as it goes: each must give
// exactly what the whole-text forms give.
#include "items/icalcommands.h"
#include "items/icalendar.h"
#include "items/occurrences.h"

#include "datafixture.h"
#include "localzone.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "store/datafolder.h"
#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace dayvex::streaming {
namespace {

using test::DataFixture;
using test::LocalZone;
using test::readFile;
using test::writeFile;

const DateTime kChristmasEve = encodeDate(2026, 12, 24);

std::string fixture(const std::string &name)
{
    return readFile(std::string(DAYVEX_SOURCE_DIR) + "/tests/data/ical/" + name);
}

// A calendar whose recurring event comes before both the zone its times name and the event that
// overrides one of its occurrences: a reader that maps each component as it comes must still
// know both when it expands the rule.
const std::string kLatePartsCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
    "BEGIN:VEVENT\r\nUID:weekly@t\r\nDTSTAMP:20261201T120000Z\r\n"
    "DTSTART;TZID=East:20270105T120000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
    "SUMMARY:Standup\r\nEND:VEVENT\r\n"
    "BEGIN:VTODO\r\nUID:todo@t\r\nDTSTAMP:20261201T120000Z\r\nDTSTART;VALUE=DATE:20270101\r\n"
    "SUMMARY:Plan\r\nPRIORITY:1\r\nEND:VTODO\r\n"
    "BEGIN:VEVENT\r\nUID:weekly@t\r\nDTSTAMP:20261201T120000Z\r\n"
    "RECURRENCE-ID;TZID=East:20270112T120000\r\nDTSTART;TZID=East:20270112T150000\r\n"
    "SUMMARY:Standup moved\r\nEND:VEVENT\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:East\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
    "TZOFFSETFROM:+0500\r\nTZOFFSETTO:+0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VJOURNAL\r\nUID:j@t\r\nDTSTAMP:20261201T120000Z\r\nDTSTART;VALUE=DATE:20270102\r\n"
    "DESCRIPTION:A note\r\nEND:VJOURNAL\r\n"
    "END:VCALENDAR\r\n";

TEST(StreamedImport, KnowsTheZonesAndOverridesThatComeAfterAnEvent)
{
    const LocalZone utc("UTC");
    const ImportPlan plan = planImport(kLatePartsCalendar, kChristmasEve);
    std::vector<std::string> seen;
    for (const ImportedItem &item : plan.items)
        seen.push_back(std::to_string(dayOf(item.date) - dayOf(encodeDate(2027, 1, 1))) + " " +
                       item.time + " " + item.title + item.notes);
    // 12:00 at +05:00 is 07:00 in UTC. The series is one item; its override, which comes after
    // it, and the zone, which comes last, are in its text.
    EXPECT_EQ(seen, (std::vector<std::string>{"4 07:00 am Standup", "0  Plan", "1  A note"}));
    EXPECT_EQ(plan.series, 1);
    std::vector<std::string> occurrences;
    for (const Occurrence &o :
         Series(plan.items[0].extras.icalText)
             .between(dayOf(encodeDate(2027, 1, 1)), dayOf(encodeDate(2027, 2, 1))))
        occurrences.push_back(formatDateTime("yyyy-mm-dd hh:nn", o.start));
    EXPECT_EQ(occurrences, (std::vector<std::string>{"2027-01-05 07:00", "2027-01-12 10:00",
                                                     "2027-01-19 07:00"}));
}

// --import reads its file line by line and adds each component's items as they are made: the
// folder it leaves and the summary it prints are those of a plan of the whole file applied.
TEST(StreamedImport, LeavesTheFolderThatAWholePlanLeaves)
{
    const LocalZone berlin("Europe/Berlin");
    setFixedClock(kChristmasEve + encodeTime(10, 0, 0, 0));
    const struct
    {
        const char *name;
        std::string text;
    } cases[] = {
        {"mixed", fixture("mixed.ics")},
        {"weekly", fixture("weekly.ics")},
        {"timezones", fixture("timezones.ics")},
        {"published", fixture("published.ics")},
        {"late parts", kLatePartsCalendar},
        // Line feeds alone, a byte-order mark and no line end after the last line.
        {"bare", "\xEF\xBB\xBF"
                 "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:b\n"
                 "DTSTART:20270105T090000\nSUMMARY:Bare\n lines\nEND:VEVENT\nEND:VCALENDAR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataFixture whole, streamed;
        // Both folders hold one item of the file already, which neither may add again.
        whole.addAppt(encodeDate(2026, 12, 15), "03:00 pm", "Call New York");
        streamed.addAppt(encodeDate(2026, 12, 15), "03:00 pm", "Call New York");
        const ImportPlan plan = planImport(c.text, today());
        const ImportResult result = applyImport(whole.dir.folder(), plan);

        writeFile(streamed.dir.file("in.ics"), c.text);
        std::ostringstream out, err;
        ASSERT_EQ(runImport(streamed.dir.folder(), streamed.dir.file("in.ics"), out, err), 0)
            << err.str();
        EXPECT_EQ(out.str(), importSummary(plan, result) + "\n");
        for (const char *file : {"ApptList.dat", "ToDoList.dat"})
            EXPECT_EQ(readFile(streamed.dir.file(file)), readFile(whole.dir.file(file))) << file;
        for (const JournalDay &day : journalDays(whole.dir.folder()))
            EXPECT_EQ(readFile(DataFolder(streamed.dir.folder()).journalDay(day.date)), day.text);
        EXPECT_EQ(journalDays(streamed.dir.folder()).size(),
                  journalDays(whole.dir.folder()).size());
    }
    setClock({});
}

// A file whose structure is damaged after its good components reaches no component, and the
// folder is left as it was: the check goes through the whole file first.
TEST(StreamedImport, ADamagedEndAddsNothing)
{
    DataFixture data;
    data.addAppt(kChristmasEve, "09:00 am", "Kept");
    const std::string before = readFile(data.dir.file("ApptList.dat"));
    std::string text = kLatePartsCalendar;
    text.insert(text.rfind("END:VCALENDAR"), "BEGIN:VEVENT\r\nSUMMARY:never closed\r\n");
    writeFile(data.dir.file("in.ics"), text);
    std::ostringstream out, err;
    EXPECT_EQ(runImport(data.dir.folder(), data.dir.file("in.ics"), out, err), 1);
    EXPECT_NE(err.str().find("nothing was imported"), std::string::npos) << err.str();
    EXPECT_EQ(readFile(data.dir.file("ApptList.dat")), before);
    EXPECT_TRUE(out.str().empty());
}

// The lines of a calendar file, read a piece at a time: a line longer than a piece, line ends
// of either form and a last line without its end all come out whole, and alike at each pass.
TEST(CalendarFileLines, GivesEveryLineWholeAtEachPass)
{
    test::TempFolder dir;
    const std::string longLine(150000, 'x');
    writeFile(dir.file("c.ics"), "one\r\n" + longLine + "\n\nlast");
    const CalendarLines lines = calendarFileLines(dir.file("c.ics"));
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> got;
        lines([&got](std::string_view line) { got.emplace_back(line); });
        EXPECT_EQ(got, (std::vector<std::string>{"one\r", longLine, "", "last"})) << pass;
    }
}

// --export writes its file in pieces as the calendar is made; the file is the calendar text of
// the whole folder, byte for byte, also where it is many pieces long.
TEST(StreamedExport, WritesTheWholeCalendarText)
{
    DataFixture data;
    for (int i = 0; i < 1500; ++i)
        data.addAppt(kChristmasEve + i % 40, i % 3 ? "10:00 am" : "",
                     "Appointment " + std::to_string(i) + std::string(30, 'a'));
    data.addToDo(kChristmasEve, "2", "A to-do item");
    const DateTime stamp = kChristmasEve + encodeTime(12, 0, 0, 0);
    setClock([stamp] { return stamp; });
    std::ostringstream out, err;
    ASSERT_EQ(runExport(data.dir.folder(), data.dir.file("out.ics"), "", "", out, err), 0)
        << err.str();
    const std::string expected = exportCalendar(data.dir.folder(), {}, nowUtc());
    setClock({});
    ASSERT_GT(expected.size(), std::size_t(256 * 1024));
    EXPECT_EQ(readFile(data.dir.file("out.ics")), expected);
    EXPECT_EQ(out.str(), "Exported to " + data.dir.file("out.ics") +
                             ": 1500 appointments, 1 to-do item, 0 journal days.\n");
}

} // namespace
} // namespace dayvex::streaming
