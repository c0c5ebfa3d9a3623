// Reading calendar texts that would hang or exhaust the program, the byte-order mark, times in
// the hour a zone skips, and the files an import is given to read.
#include "items/icalcommands.h"
#include "items/icalendar.h"
#include "items/icalparse.h"
#include "items/occurrences.h"

#include "localzone.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {
namespace {

using test::LocalZone;

const DateTime kToday = encodeDate(2026, 12, 24);

std::string calendar(const std::string &inside)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + inside +
           "END:VCALENDAR\r\n";
}

std::string event(const std::string &uid, const std::string &start, const std::string &more = {})
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20261201T000000Z\r\nDTSTART" + start +
           "\r\nSUMMARY:" + uid + "\r\n" + more + "END:VEVENT\r\n";
}

// A zone whose single observance repeats by rule from 1601, as the file that hung the import.
std::string zoneWithRule(const std::string &rule)
{
    return "BEGIN:VTIMEZONE\r\nTZID:Odd\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\nRRULE:" +
           rule + "\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
}

std::string readFixture(const std::string &name)
{
    return test::readFile(std::string(DAYVEX_SOURCE_DIR) + "/tests/data/ical/" + name);
}

// A zone whose offset changes every second (or hour, or several times a day) from 1601 had the
// library work out every change up to the event's year, for minutes and without end of
// memory. Such a zone is refused with its line; a zone of real rules is read.
TEST(CalendarReading, AZoneThatChangesMoreOftenThanDailyIsRefused)
{
    EXPECT_LT(readFixture("secondly-zone.ics").size(), 400u);
    try {
        planImport(readFixture("secondly-zone.ics"), kToday);
        ADD_FAILURE() << "no error";
    } catch (const ECalendarError &e) {
        EXPECT_EQ(std::string(e.what()), "Line 4: the time zone \"Bad\" changes its offset more "
                                         "often than once a day, which no time zone does");
    }
    for (const char *rule : {"FREQ=MINUTELY", "FREQ=HOURLY;INTERVAL=5", "FREQ=DAILY;BYHOUR=1,13",
                             "FREQ=YEARLY;BYMINUTE=0,30"}) {
        SCOPED_TRACE(rule);
        const std::string text =
            calendar(zoneWithRule(rule) + event("a", ";TZID=Odd:20270101T100000"));
        EXPECT_THROW(planImport(text, kToday), ECalendarError);
    }
    const LocalZone utc("UTC");
    for (const char *rule : {"FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", "FREQ=DAILY"}) {
        SCOPED_TRACE(rule);
        const ImportPlan plan = planImport(
            calendar(zoneWithRule(rule) + event("a", ";TZID=Odd:20270101T100000")), kToday);
        ASSERT_EQ(plan.items.size(), 1u);
        EXPECT_EQ(plan.items[0].time, "10:00 am");
    }
}

// A sync reads a server's member with the same reader, so a member with such a zone is one
// Dayvex cannot read (and leaves on the server), not one that hangs the sync.
// The parser reads a line again for each of its parameters: a file of one property with tens of
// thousands of them held the import for minutes. More than the limit is refused with its line
// before the parser sees any of it; the limit itself is read.
TEST(CalendarReading, APropertyOfTooManyParametersIsRefused)
{
    const auto withParameters = [](std::size_t count) {
        std::string line = "X-MANY";
        for (std::size_t i = 0; i < count; ++i)
            line += ";X-P=\"a;b:c\""; // quoted semicolons and colons are no parameters
        return calendar(event("Many", ":20270105T120000", line + ":value\r\n"));
    };
    EXPECT_EQ(planImport(withParameters(kMaxPropertyParameters), kToday).items.size(), 1u);
    for (const std::size_t count : {kMaxPropertyParameters + 1, std::size_t(200000)}) {
        try {
            planImport(withParameters(count), kToday);
            ADD_FAILURE() << "no error for " << count;
        } catch (const ECalendarError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "Line 9: the property X-MANY has more than 100 parameters");
        }
        EXPECT_THROW(parseCalendarText(withParameters(count)), ECalendarError);
    }
}

TEST(CalendarReading, TheSyncsReaderRefusesTheSameZone)
{
    EXPECT_THROW(parseCalendarText(readFixture("secondly-zone.ics")), ECalendarError);
}

// Programs on other systems start their files with a byte-order mark.
TEST(CalendarReading, AByteOrderMarkIsPassedOver)
{
    const ImportPlan plan =
        planImport("\xEF\xBB\xBF" + calendar(event("Lunch", ":20270105T120000")), kToday);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].title, "Lunch");
    EXPECT_EQ(plan.items[0].time, "12:00 pm");
}

// The reader folds long lines and gives the parser one component at a time: what comes out is
// what the file says, to the byte, with several-byte characters across every fold, several
// calendars in one file, and a zone named by an event of a later component.
TEST(CalendarReading, FoldingAndSplittingKeepEveryByte)
{
    std::string journal;
    for (int i = 0; journal.size() < 300000; ++i)
        journal += "\xE2\x82\xAC" + std::to_string(i) + (i % 7 == 0 ? "\\n" : " ");
    const std::string zone = "BEGIN:VTIMEZONE\r\nTZID:East\r\nBEGIN:STANDARD\r\n"
                             "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\n"
                             "TZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    const std::string text = calendar(zone +
                                      "BEGIN:VJOURNAL\r\nUID:j\r\nDTSTART;VALUE=DATE:20270105\r\n"
                                      "DESCRIPTION:" +
                                      journal + "\r\nEND:VJOURNAL\r\n") +
                             calendar(event("Zoned", ";TZID=East:20270105T120000"));
    const LocalZone utc("UTC");
    // Only the first calendar holds the zone; the event of the second is read as floating.
    const ImportPlan plan = planImport(text, kToday);
    ASSERT_EQ(plan.items.size(), 2u);
    std::string expected;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (journal.compare(i, 2, "\\n") == 0) {
            expected += "\r\n";
            ++i;
        } else if (journal.compare(i, 3, "\xE2\x82\xAC") == 0) {
            expected += '\x80';
            i += 2;
        } else {
            expected += journal[i];
        }
    }
    EXPECT_EQ(plan.items[0].notes, expected);
    EXPECT_EQ(plan.items[1].time, "12:00 pm");

    const ImportPlan zoned =
        planImport(calendar(zone + event("Zoned", ";TZID=East:20270105T120000")), kToday);
    ASSERT_EQ(zoned.items.size(), 1u);
    EXPECT_EQ(zoned.items[0].time, "09:00 am");
}

// An event without a start is refused for that alone; the notes of the parser about other
// properties it dropped have nothing to do with it.
TEST(CalendarReading, AnEventWithoutAStartNamesOnlyThat)
{
    const std::string text = calendar("BEGIN:VEVENT\r\nUID:x\r\nLOCATION:\r\nSUMMARY:No start\r\n"
                                      "END:VEVENT\r\n");
    try {
        planImport(text, kToday);
        ADD_FAILURE() << "no error";
    } catch (const ECalendarError &e) {
        EXPECT_EQ(std::string(e.what()), "Line 4: the event has no start");
    }
    // A component the parser makes nothing of before it is left out, and the line is still
    // that of the event.
    try {
        planImport(calendar("BEGIN:1\r\nX-A:b\r\nEND:1\r\n" + event("Fine", ":20270105T120000") +
                            "BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:No start\r\nEND:VEVENT\r\n"),
                   kToday);
        ADD_FAILURE() << "no error";
    } catch (const ECalendarError &e) {
        EXPECT_EQ(std::string(e.what()), "Line 13: the event has no start");
    }
}

// A time in the hour a zone skips is read with the offset before the skip (RFC 5545 3.3.5):
// 02:30 on the night the clocks go from 02:00 to 03:00 is 03:30. Series step through the
// zone's wall-clock times, so only the occurrence in the gap moves.
TEST(CalendarReading, TimesInTheSkippedHourAreReadWithTheOffsetBeforeIt)
{
    struct Case
    {
        const char *machine;
        const char *start;
        const char *rule;
        std::vector<std::pair<DateTime, std::string>> expected;
    };
    const std::string berlinZone =
        "BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\nBEGIN:STANDARD\r\n"
        "DTSTART:16011028T030000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
        "DTSTART:16010325T020000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\n"
        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
    const Case cases[] = {
        {"Europe/Berlin",
         ";TZID=Europe/Berlin:20270328T023000",
         "",
         {{encodeDate(2027, 3, 28), "03:30 am"}}},
        {"Europe/Berlin",
         ";TZID=W. Europe Standard Time:20270328T023000",
         "",
         {{encodeDate(2027, 3, 28), "03:30 am"}}},
        {"Europe/Berlin",
         ";TZID=Europe/Berlin:20270321T023000",
         "FREQ=WEEKLY;COUNT=3",
         {{encodeDate(2027, 3, 21), "02:30 am"},
          {encodeDate(2027, 3, 28), "03:30 am"},
          {encodeDate(2027, 4, 4), "02:30 am"}}},
        {"Europe/Berlin",
         ";TZID=Europe/Berlin:20270327T023000",
         "FREQ=DAILY;COUNT=3",
         {{encodeDate(2027, 3, 27), "02:30 am"},
          {encodeDate(2027, 3, 28), "03:30 am"},
          {encodeDate(2027, 3, 29), "02:30 am"}}},
        {"Europe/Berlin",
         ";TZID=Europe/Berlin:20270327T023000",
         "FREQ=DAILY;UNTIL=20270328T013000Z",
         {{encodeDate(2027, 3, 27), "02:30 am"}, {encodeDate(2027, 3, 28), "03:30 am"}}},
        {"America/New_York",
         ";TZID=America/New_York:20270314T023000",
         "",
         {{encodeDate(2027, 3, 14), "03:30 am"}}},
        {"America/New_York",
         ";TZID=America/New_York:20270307T023000",
         "FREQ=WEEKLY;COUNT=3",
         {{encodeDate(2027, 3, 7), "02:30 am"},
          {encodeDate(2027, 3, 14), "03:30 am"},
          {encodeDate(2027, 3, 21), "02:30 am"}}},
        {"America/New_York",
         ";TZID=America/New_York:20270313T023000",
         "FREQ=DAILY;COUNT=3",
         {{encodeDate(2027, 3, 13), "02:30 am"},
          {encodeDate(2027, 3, 14), "03:30 am"},
          {encodeDate(2027, 3, 15), "02:30 am"}}},
        // New York's skipped hour seen from Berlin, whose clocks have not changed yet: 02:30
        // with New York's winter offset is 07:30 UTC, 08:30 in Berlin.
        {"Europe/Berlin",
         ";TZID=America/New_York:20270314T023000",
         "",
         {{encodeDate(2027, 3, 14), "08:30 am"}}},
        // Times outside the gap are as they were: the hour after it, and the repeated hour in
        // autumn.
        {"Europe/Berlin",
         ";TZID=Europe/Berlin:20270328T033000",
         "",
         {{encodeDate(2027, 3, 28), "03:30 am"}}},
        {"America/New_York",
         ";TZID=Europe/Berlin:20270328T013000",
         "",
         {{encodeDate(2027, 3, 27), "08:30 pm"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " " + c.start + " " + c.rule);
        const LocalZone machine(c.machine);
        const std::string rule = *c.rule ? std::string("RRULE:") + c.rule + "\r\n" : "";
        const ImportPlan plan =
            planImport(calendar(berlinZone + event("Gap", c.start, rule)), kToday);
        // A series is one item: its occurrences are the series' own.
        std::vector<std::pair<DateTime, std::string>> got;
        for (const ImportedItem &item : plan.items) {
            if (item.extras.icalText.empty()) {
                got.emplace_back(item.date, item.time);
                continue;
            }
            for (const Occurrence &o :
                 Series(item.extras.icalText).between(dayOf(kToday), dayOf(kToday) + 365)) {
                const TimeParts t = decodeTime(o.start);
                char text[16];
                std::snprintf(text, sizeof text, "%02d:%02d %s",
                              t.hour % 12 == 0 ? 12 : t.hour % 12, t.minute,
                              t.hour < 12 ? "am" : "pm");
                got.emplace_back(static_cast<DateTime>(dayOf(o.start)), text);
            }
        }
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
    }
}

// Every file an import reads is looked at without blocking: anything but a regular file is
// refused with what it is, and a file past the stated limit before it is read. Nothing is
// written to the folder.
TEST(CalendarReading, AnImportReadsOnlyARegularFileOfBoundedSize)
{
    test::TempFolder data, files;
    const std::string pipe = files.file("pipe.ics");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = files.file("huge.ics");
    std::ofstream(huge).close();
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxCalendarFileBytes) + 1), 0);
    const std::string folder = files.file("folder.ics");
    std::filesystem::create_directory(folder);
    struct Case
    {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {pipe, pipe + " is a named pipe, not a file"},
        {"/dev/zero", "/dev/zero is a device, not a file"},
        {folder, folder + " is a folder, not a file"},
        {huge, huge + " is too large: more than 64 MB are not read"},
        {files.file("none.ics"), "File not found: " + files.file("none.ics")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        std::ostringstream out, err;
        EXPECT_EQ(runImport(data.folder(), c.path, out, err), 1);
        EXPECT_EQ(err.str(), "dayvex: " + c.message + "; nothing was imported\n");
        EXPECT_TRUE(std::filesystem::is_empty(data.path()));
    }
}

} // namespace
} // namespace dayvex

namespace dayvex {
namespace {

// Each property as the library's parser reads it: its kind, its value's kind and its text.
std::string propertiesOf(icalcomponent *c)
{
    std::string out;
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        const icalvalue *v = icalproperty_get_value(p);
        out += std::to_string(icalproperty_isa(p));
        out += '/';
        out += std::to_string(v ? icalvalue_isa(v) : -1);
        if (icalproperty_isa(p) == ICAL_STATUS_PROPERTY)
            out += "/status " + std::to_string(icalproperty_get_status(p));
        out += ' ';
        out += icalTextOf(p);
    }
    for (icalcomponent *inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        out += "inner " + icalTextOf(inner);
    return out;
}

// Lines of every form the reader makes itself, and of many it leaves to the library's parser.
std::vector<std::string> plainAndOtherLines()
{
    const std::string longText = [] {
        std::string t;
        for (int i = 0; t.size() < 3000; ++i)
            t += "\xC3\xA9t\xC3\xA9 " + std::to_string(i) + (i % 9 == 0 ? "\\, " : " ");
        return t;
    }();
    return {
        "SUMMARY:Plain",
        "summary:A name in lower case",
        "SUMMARY:Comma\\, semicolon\\; backslash\\\\ line\\nbreak",
        "SUMMARY:a;b:c,d",
        "SUMMARY: a leading blank",
        "SUMMARY:a trailing blank ",
        "SUMMARY:\ta tab",
        "SUMMARY:",
        "DESCRIPTION:" + longText,
        "DTSTART:20250101T080000",
        "DTSTART:20250101T080000Z",
        "DTSTART:20250101",
        "DTSTART;VALUE=DATE:20250101",
        "DTSTART;value=date:20250101",
        "DTSTART;VALUE=DATE-TIME:20250101T080000",
        "DTSTART;VALUE=DATE:20250101T080000",
        "DTSTART;VALUE=TEXT:tomorrow",
        "DTSTART;VALUE=:20250101",
        "DTSTART;TZID=Europe/Berlin:20250101T080000",
        "DTSTART;tzid=Europe/Berlin:20250101T080000",
        "DTSTART;TZID=GMT+05:30:20120904T020000",
        "DTSTART;TZID=\"Europe/Berlin\":20250101T080000",
        "DTSTART;TZID=Europe/Berlin;VALUE=DATE-TIME:20250101T080000",
        "DTSTART;X-ODD=1:20250101T080000",
        "DTSTART:garbage",
        "DTSTART:2025-01-01",
        "DTSTART:20251301T250000",
        "DTEND:20250101T090000",
        "DUE;VALUE=DATE:20250105",
        "COMPLETED:20250102T100000Z",
        "CREATED:20250101T000000Z",
        "LAST-MODIFIED:20250101T000000Z",
        "RECURRENCE-ID:20250108T080000",
        "STATUS:CONFIRMED",
        "status:confirmed",
        "STATUS:Needs-Action",
        "STATUS:WHATEVER",
        "STATUS:CANCELLED",
        "PRIORITY:1",
        "PRIORITY:high",
        "PERCENT-COMPLETE:100",
        "SEQUENCE:3",
        "CLASS:PRIVATE",
        "CLASS:X-CUSTOM",
        "TRANSP:TRANSPARENT",
        "LOCATION:Room 1",
        "URL:http://example.com/a:b",
        "RRULE:FREQ=WEEKLY;COUNT=3",
        "RRULE:FREQ=NONSENSE",
        "UID:another",
        "X-DAYVEX-STATUS:DONE",
        "x-in-lower-case:Value",
        "X-LIST:a,b",
        "X-ESCAPED:a\\;b",
        "X-LIC-ERROR:a note",
        "CATEGORIES:a,b",
        "ATTENDEE;CN=Someone:mailto:someone@example.com",
        "EXDATE:20250108T080000,20250115T080000",
        "IANA-UNKNOWN:value",
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:x\r\nEND:VALARM",
    };
}

// The reader makes the events, to-do items and journals of plain lines itself, and hands the
// rest to the library's parser: either way each component is the one the parser makes of the
// same text, down to the kinds of its properties and values, and the notes of what it dropped.
TEST(CalendarReading, ComponentsAreReadAsTheLibrarysParserReadsThem)
{
    const std::vector<std::string> lines = plainAndOtherLines();
    std::string all;
    for (const std::string &line : lines)
        all += line + "\r\n";
    for (const char *kind : {"VEVENT", "vtodo", "VJOURNAL"}) {
        std::vector<std::string> insides;
        for (const std::string &line : lines)
            insides.push_back(line + "\r\n");
        insides.push_back(all); // every kind of line, in order, in one component
        for (const std::string &inside : insides) {
            const std::string text = calendar(std::string("BEGIN:") + kind + "\r\nUID:u\r\n" +
                                              inside + "END:" + kind + "\r\n");
            const ParsedCalendar read = parseCalendarText(text);
            IcalComponentPtr expected(icalparser_parse_string(text.c_str()));
            ASSERT_TRUE(read.root && expected) << text;
            icalcomponent *mine =
                icalcomponent_get_first_component(read.root.get(), ICAL_ANY_COMPONENT);
            icalcomponent *theirs =
                icalcomponent_get_first_component(expected.get(), ICAL_ANY_COMPONENT);
            ASSERT_TRUE(mine && theirs) << text;
            EXPECT_EQ(icalcomponent_isa(mine), icalcomponent_isa(theirs)) << text;
            EXPECT_EQ(propertiesOf(mine), propertiesOf(theirs)) << text;
        }
    }
}

} // namespace
} // namespace dayvex

namespace dayvex {
namespace {

// A streamed reading makes each component of the last one's properties where the lines come in
// the same form: whatever the order of forms (the same again, fewer, more, others, a line it
// leaves to the parser part way), each component handed on is the one the parser makes.
TEST(CalendarReading, StreamedComponentsAreReadAsTheLibrarysParserReadsThem)
{
    std::vector<std::string> insides;
    for (const std::string &line : plainAndOtherLines()) {
        insides.push_back(line + "\r\n");
        insides.push_back(line + "\r\n"); // the same form again
    }
    for (const char *inside : {
             "SUMMARY:a\r\nDTSTART;VALUE=DATE:20250101\r\nSTATUS:CONFIRMED\r\n",
             "SUMMARY:b\r\nDTSTART;VALUE=DATE:20250102\r\nSTATUS:TENTATIVE\r\n",
             "SUMMARY:c\r\nDTSTART;VALUE=DATE:20250103\r\n",
             "SUMMARY:d\r\nDTSTART;VALUE=DATE:20250104\r\nSTATUS:CONFIRMED\r\nPRIORITY:2\r\n",
             "SUMMARY:e\r\nDTSTART:20250105T080000\r\nSTATUS:CONFIRMED\r\nPRIORITY:2\r\n",
             "DTSTART:20250105T080000\r\nSUMMARY:f\r\n",
             "DTSTART:20250106T080000\r\nSUMMARY:g\r\nATTENDEE;CN=x:mailto:a@b.example\r\n",
             "DTSTART:20250107T080000\r\nSUMMARY:h\r\nX-ONE:1\r\n",
             "DTSTART:20250108T080000\r\nSUMMARY:i\r\nX-TWO:2\r\n",
             "DTSTART:20250109T080000\r\nSUMMARY:j\r\nx-two:3\r\n",
             "DTSTART;TZID=Europe/Berlin:20250110T080000\r\n",
             "DTSTART;TZID=Europe/Paris:20250111T080000\r\n",
         })
        insides.push_back(inside);
    std::string text;
    const char *kinds[] = {"VEVENT", "VEVENT", "VTODO", "VJOURNAL", "VEVENT"};
    for (std::size_t i = 0; i < insides.size(); ++i) {
        const char *kind = kinds[i % 5];
        text += std::string("BEGIN:") + kind + "\r\nUID:u" + std::to_string(i) + "\r\n" +
                insides[i] + "END:" + kind + "\r\n";
    }
    text = calendar(text);

    std::vector<std::string> streamed;
    CalendarVisitor visitor;
    visitor.component = [&streamed](icalcomponent *c, int) {
        streamed.push_back(std::to_string(icalcomponent_isa(c)) + " " + propertiesOf(c));
    };
    streamCalendarText(text, visitor);

    IcalComponentPtr expected(icalparser_parse_string(text.c_str()));
    ASSERT_TRUE(expected);
    std::vector<std::string> parsed;
    for (icalcomponent *c = icalcomponent_get_first_component(expected.get(), ICAL_ANY_COMPONENT);
         c; c = icalcomponent_get_next_component(expected.get(), ICAL_ANY_COMPONENT))
        parsed.push_back(std::to_string(icalcomponent_isa(c)) + " " + propertiesOf(c));
    ASSERT_EQ(streamed.size(), parsed.size());
    for (std::size_t i = 0; i < parsed.size(); ++i)
        EXPECT_EQ(streamed[i], parsed[i]) << "component " << i;
}

} // namespace
} // namespace dayvex
