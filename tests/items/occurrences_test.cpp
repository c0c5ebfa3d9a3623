/*
 * Checks the expansion of calendar series against hand-written results. A test builds calendar
 * text in memory, reads it into a Series and asks between for the occurrences in a range of days
 * or firstFrom for the next one; shown then turns the answer into short strings, so that a
 * mismatch prints readably. Expansion depends on TZ, which the whole process shares, so a test
 * that expands a series holds a LocalZone from before the series is made until after the last
 * query.
 */
#include "items/occurrences.h"

#include "localzone.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace dayvex {
namespace {

using test::LocalZone;

// Days are passed to between and firstFrom as whole day numbers, and both ends of a range belong
// to it: a range from 5 to 6 January yields occurrences on both days.
std::int64_t day(int y, int m, int d)
{
    return dayOf(encodeDate(y, m, d));
}

// "2024-03-25 09:00", or "2024-03-25" for a day without a time; a "*" marks a changed one.
std::string shown(const Occurrence &o)
{
    const DateParts d = decodeDate(o.start);
    const TimeParts t = decodeTime(o.start);
    // The longest form, "2024-03-25 09:00", takes 16 characters and the terminating zero, so the
    // buffer has room to spare; snprintf would cut a longer text rather than overrun it.
    char text[32];
    if (o.allDay)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, t.hour,
                      t.minute);
    // The array has to become a std::string first, since two C strings cannot be joined with +.
    return std::string(text) + (o.changed ? "*" : "");
}

// Keeps the order of the list, so comparing the results also checks that occurrences come sorted
// by their shown start, with moved ones in their new place.
std::vector<std::string> shown(const std::vector<Occurrence> &list)
{
    std::vector<std::string> out;
    for (const Occurrence &o : list)
        out.push_back(shown(o));
    return out;
}

// A calendar of one event: its lines between BEGIN:VEVENT and END:VEVENT, and any components
// after it (overrides).
std::string event(const std::string &lines, const std::string &after = {})
{
    // The lines passed in must end with CRLF themselves, or END:VEVENT would run into the last
    // property. The UID is fixed as s1, so an override in the second argument has to carry UID:s1
    // to belong to this event.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:s1\r\n" +
           lines + "END:VEVENT\r\n" + after + "END:VCALENDAR\r\n";
}

struct ExpansionCase
{
    const char *name;
    const char *zone; // the machine's local zone
    // Properties of the event as event() takes them, with a CRLF after each.
    std::string lines;
    // First and last local day asked for, both included.
    std::int64_t from, to;
    std::vector<std::string> expected;
};

// Holds the absolute expectations for rules: the strings were worked out by hand, whereas the test
// of repeated ranges further down only compares one Series with another.
TEST(Occurrences, ExpandEachKindOfRuleInTheLocalTime)
{
    // Intervals are counted from the start, not from the range: 1 January 2016 plus 731 steps of 5
    // days is 3 January 2026. Zoned times keep their wall clock in their own zone, so 09:00 in
    // Berlin is 08:00 UTC on 25 March and 07:00 on 1 April. An UNTIL is inclusive: 09:00Z on 3
    // January is 10:00 in Berlin, and that occurrence stays. A start outside the rule is added
    // without using up the count, so COUNT=2 with Wednesdays from Monday 1 January gives three
    // occurrences.
    const ExpansionCase cases[] = {
        {"the 31st skips the shorter months",
         "Europe/Berlin",
         "DTSTART:20240131T100000\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31\r\n",
         day(2024, 1, 1),
         day(2024, 12, 31),
         {"2024-01-31 10:00", "2024-03-31 10:00", "2024-05-31 10:00", "2024-07-31 10:00",
          "2024-08-31 10:00", "2024-10-31 10:00", "2024-12-31 10:00"}},
        {"29 February in leap years only",
         "Europe/Berlin",
         "DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY\r\n",
         day(2024, 1, 1),
         day(2033, 12, 31),
         {"2024-02-29", "2028-02-29", "2032-02-29"}},
        {"the last Friday",
         "Europe/Berlin",
         "DTSTART:20240126T100000\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n",
         day(2024, 1, 1),
         day(2024, 4, 30),
         {"2024-01-26 10:00", "2024-02-23 10:00", "2024-03-29 10:00", "2024-04-26 10:00"}},
        {"the second Tuesday every other month",
         "Europe/Berlin",
         "DTSTART:20240109T100000\r\nRRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU\r\n",
         day(2024, 1, 1),
         day(2024, 8, 31),
         {"2024-01-09 10:00", "2024-03-12 10:00", "2024-05-14 10:00", "2024-07-09 10:00"}},
        {"every other week on two days, started years before the range",
         "Europe/Berlin",
         "DTSTART:20160105T100000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,FR\r\n",
         day(2026, 1, 1),
         day(2026, 1, 31),
         {"2026-01-06 10:00", "2026-01-09 10:00", "2026-01-20 10:00", "2026-01-23 10:00"}},
        {"every 5 days in a zone, started years before the range",
         "Europe/Berlin",
         "DTSTART;TZID=Europe/Berlin:20160101T100000\r\nRRULE:FREQ=DAILY;INTERVAL=5\r\n",
         day(2026, 1, 1),
         day(2026, 1, 12),
         {"2026-01-03 10:00", "2026-01-08 10:00"}},
        {"weekly in Berlin across the change to summer time, seen in Berlin",
         "Europe/Berlin",
         "DTSTART;TZID=Europe/Berlin:20240318T090000\r\nRRULE:FREQ=WEEKLY\r\n",
         day(2024, 3, 18),
         day(2024, 4, 1),
         {"2024-03-18 09:00", "2024-03-25 09:00", "2024-04-01 09:00"}},
        {"the same, seen in UTC",
         "UTC",
         "DTSTART;TZID=Europe/Berlin:20240318T090000\r\nRRULE:FREQ=WEEKLY\r\n",
         day(2024, 3, 18),
         day(2024, 4, 1),
         {"2024-03-18 08:00", "2024-03-25 08:00", "2024-04-01 07:00"}},
        {"weekly in New York across the change to winter time, seen in Berlin",
         "Europe/Berlin",
         "DTSTART;TZID=America/New_York:20241028T100000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\n",
         day(2024, 10, 28),
         day(2024, 11, 11),
         {"2024-10-28 15:00", "2024-11-04 16:00", "2024-11-11 16:00"}},
        {"weekly in New York across the change to summer time, seen there",
         "America/New_York",
         "DTSTART;TZID=America/New_York:20240304T083000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n",
         day(2024, 1, 1),
         day(2024, 12, 31),
         {"2024-03-04 08:30", "2024-03-11 08:30", "2024-03-18 08:30"}},
        {"until the last day, a local end",
         "Europe/Berlin",
         "DTSTART:20240101T100000\r\nRRULE:FREQ=DAILY;UNTIL=20240104T100000\r\n",
         day(2023, 12, 1),
         day(2024, 12, 31),
         {"2024-01-01 10:00", "2024-01-02 10:00", "2024-01-03 10:00", "2024-01-04 10:00"}},
        {"until the last day, an end in UTC for a zoned start",
         "Europe/Berlin",
         "DTSTART;TZID=Europe/Berlin:20240101T100000\r\nRRULE:FREQ=DAILY;UNTIL=20240103T090000Z"
         "\r\n",
         day(2023, 12, 1),
         day(2024, 12, 31),
         {"2024-01-01 10:00", "2024-01-02 10:00", "2024-01-03 10:00"}},
        {"until the last day, a date",
         "Europe/Berlin",
         "DTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=WEEKLY;UNTIL=20240115\r\n",
         day(2023, 12, 1),
         day(2024, 12, 31),
         {"2024-01-01", "2024-01-08", "2024-01-15"}},
        {"a time in UTC falls on the next local day",
         "Europe/Berlin",
         "DTSTART:20240101T233000Z\r\nRRULE:FREQ=DAILY\r\n",
         day(2024, 1, 5),
         day(2024, 1, 6),
         {"2024-01-05 00:30", "2024-01-06 00:30"}},
        {"a count ends the series inside a later range",
         "Europe/Berlin",
         "DTSTART:20240101T100000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n",
         day(2024, 1, 3),
         day(2024, 12, 31),
         {"2024-01-03 10:00"}},
        {"a rule the editor cannot show: the last working day",
         "Europe/Berlin",
         "DTSTART:20240131T170000\r\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\n",
         day(2024, 1, 1),
         day(2024, 3, 31),
         {"2024-01-31 17:00", "2024-02-29 17:00", "2024-03-29 17:00"}},
        {"a start the rule does not name still counts",
         "Europe/Berlin",
         "DTSTART:20240101T100000\r\nRRULE:FREQ=WEEKLY;BYDAY=WE;COUNT=2\r\n",
         day(2024, 1, 1),
         day(2024, 1, 31),
         {"2024-01-01 10:00", "2024-01-03 10:00", "2024-01-10 10:00"}},
        {"no rule: one occurrence",
         "Europe/Berlin",
         "DTSTART:20240101T100000\r\n",
         day(2024, 1, 1),
         day(2024, 1, 31),
         {"2024-01-01 10:00"}},
    };
    for (const ExpansionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop so that the zone is in force before the series is read, and the
        // earlier TZ is back before the next case sets its own.
        const LocalZone zone(c.zone);
        const Series series(event(c.lines));
        EXPECT_EQ(shown(series.between(c.from, c.to)), c.expected);
    }
}

// Dates left out, dates added, an occurrence moved and one cancelled: each date once, the
// moved one on its new date with its original start as its name.
TEST(Occurrences, LeaveOutAddAndMoveOccurrences)
{
    const LocalZone zone("Europe/Berlin");
    // The weekly dates are 1, 8, 15, 22 and 29 January, then 5 and 12 February. The 8th is left
    // out, the 10th is added, and the RDATE on the 29th repeats a date of the rule and must not
    // show twice. Overrides move the 15th to the 16th, cancel the 22nd and pull 5 February into
    // January. The last override has another UID and must change nothing.
    const Series series(event("DTSTART:20240101T100000\r\nRRULE:FREQ=WEEKLY\r\n"
                              "EXDATE:20240108T100000\r\nRDATE:20240110T120000\r\n"
                              "RDATE:20240129T100000\r\n",
                              "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20240115T100000\r\n"
                              "DTSTART:20240116T140000\r\nSUMMARY:moved\r\nEND:VEVENT\r\n"
                              "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20240122T100000\r\n"
                              "DTSTART:20240122T100000\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n"
                              "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20240205T100000\r\n"
                              "DTSTART:20240131T080000\r\nEND:VEVENT\r\n"
                              "BEGIN:VEVENT\r\nUID:other\r\nRECURRENCE-ID:20240101T100000\r\n"
                              "DTSTART:20240102T100000\r\nEND:VEVENT\r\n"));
    const std::vector<Occurrence> january = series.between(day(2024, 1, 1), day(2024, 1, 31));
    EXPECT_EQ(shown(january),
              (std::vector<std::string>{"2024-01-01 10:00", "2024-01-10 12:00", "2024-01-16 14:00*",
                                        "2024-01-29 10:00", "2024-01-31 08:00*"}));
    // Stops the test here on a wrong size, because the lines below index into the list.
    ASSERT_EQ(january.size(), 5u);
    EXPECT_EQ(january[2].recurrenceId, "20240115T100000");
    EXPECT_EQ(january[4].recurrenceId, "20240205T100000");
    // A moved occurrence points to its overriding component, an unchanged one to the master.
    EXPECT_NE(january[2].component, january[0].component);
    // 5 February is missing because its override shows it on 31 January: an override counts in the
    // range of its new date, not of its original one.
    EXPECT_EQ(shown(series.between(day(2024, 2, 1), day(2024, 2, 12))),
              (std::vector<std::string>{"2024-02-12 10:00"}));
    EXPECT_TRUE(series.repeats());
    EXPECT_EQ(series.uid(), "s1");
}

// An exception in a zone, named in UTC or as a date, leaves out that occurrence only.
TEST(Occurrences, LeaveOutAnOccurrenceNamedInAnotherForm)
{
    const LocalZone zone("America/New_York");
    // 09:00 in Berlin in July is 07:00 UTC and 03:00 in New York. The first EXDATE therefore names
    // 2 July by its instant, and the second names 4 July by its date alone. Left-out dates still
    // use up the count: the five run from 1 to 5 July and three remain, with nothing added on the
    // 6th.
    const Series series(event("DTSTART;TZID=Europe/Berlin:20240701T090000\r\n"
                              "RRULE:FREQ=DAILY;COUNT=5\r\nEXDATE:20240702T070000Z\r\n"
                              "EXDATE;VALUE=DATE:20240704\r\n"));
    EXPECT_EQ(
        shown(series.between(day(2024, 7, 1), day(2024, 7, 31))),
        (std::vector<std::string>{"2024-07-01 03:00", "2024-07-03 03:00", "2024-07-05 03:00"}));
    // The name of an occurrence is written in the zone of the series, 09:00, although the same
    // occurrence is shown as 03:00 locally.
    EXPECT_EQ(series.between(day(2024, 7, 1), day(2024, 7, 31)).front().recurrenceId,
              "20240701T090000");
}

TEST(Occurrences, FindTheNextOccurrence)
{
    const LocalZone zone("Europe/Berlin");
    // What remains is 1 and 8 January, the 22nd moved forward to the 19th, and the 29th, which
    // UNTIL still includes.
    const Series weekly(event("DTSTART:20240101T100000\r\nRRULE:FREQ=WEEKLY;UNTIL=20240129T100000"
                              "\r\nEXDATE:20240115T100000\r\n",
                              "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20240122T100000\r\n"
                              "DTSTART:20240119T100000\r\nEND:VEVENT\r\n"));
    struct Case
    {
        // The day searched from is itself included: asking from 1 January finds 1 January.
        std::int64_t from;
        const char *next; // "" for none
    } cases[] = {
        {day(2023, 6, 1), "2024-01-01 10:00"},  {day(2024, 1, 1), "2024-01-01 10:00"},
        {day(2024, 1, 2), "2024-01-08 10:00"},  {day(2024, 1, 9), "2024-01-19 10:00*"},
        {day(2024, 1, 20), "2024-01-29 10:00"}, {day(2024, 1, 30), ""},
    };
    // From the 9th the answer is the moved occurrence on the 19th, since the 15th is left out.
    // From the 20th it is the 29th, because the original date of the moved one, the 22nd, no
    // longer counts.
    for (const Case &c : cases) {
        const std::optional<Occurrence> next = weekly.firstFrom(c.from);
        EXPECT_EQ(next ? shown(*next) : "", c.next) << c.from;
    }
    const Series endless(event("DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY\r\n"));
    ASSERT_TRUE(endless.firstFrom(day(2024, 3, 1)));
    EXPECT_EQ(shown(*endless.firstFrom(day(2024, 3, 1))), "2028-02-29");
    // 30 February never comes and the rule has no end, so the search has to give up by itself. It
    // begins on 2 January because the start on the 1st is an occurrence even though the rule does
    // not name it.
    const Series never(event("DTSTART:20240101T100000\r\nRRULE:FREQ=YEARLY;BYMONTH=2;"
                             "BYMONTHDAY=30\r\n"));
    EXPECT_FALSE(never.firstFrom(day(2024, 1, 2)));
}

// A series asked for one range after another, forwards, backwards, before its start and after
// its end, gives what a series read afresh gives for each.
TEST(Occurrences, GiveTheSameForEachRangeWhateverWasAskedBefore)
{
    const LocalZone zone("Europe/Berlin");
    // Two of the rules end early, so later ranges lie wholly past them: COUNT=40 from 5 January
    // 2024 has its last day on 13 February.
    const char *rules[] = {
        "DTSTART;TZID=Europe/Berlin:20240105T100000\r\nRRULE:FREQ=DAILY\r\n",
        "DTSTART:20240105T100000\r\nRRULE:FREQ=WEEKLY;INTERVAL=3;BYDAY=MO,FR\r\n",
        "DTSTART;VALUE=DATE:20240131\r\nRRULE:FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=31\r\n",
        "DTSTART:20240126T100000Z\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20250101T000000Z\r\n",
        "DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY;INTERVAL=3\r\n",
        "DTSTART:20240105T100000\r\nRRULE:FREQ=DAILY;COUNT=40\r\n",
        // Started on a day that is none of its weekdays, asked from a Thursday.
        "DTSTART:20230613T103000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH\r\n",
    };
    // The order matters: the ranges jump forwards and back on purpose, so that a query following a
    // later one is tried as well. Sorting them would lose that.
    const std::pair<std::int64_t, std::int64_t> ranges[] = {
        {day(2026, 3, 1), day(2026, 3, 31)},  {day(2024, 1, 1), day(2024, 2, 29)},
        {day(2023, 1, 1), day(2023, 12, 31)}, {day(2030, 2, 1), day(2030, 3, 31)},
        {day(2024, 2, 10), day(2024, 2, 10)}, {day(2024, 12, 20), day(2025, 1, 31)},
        {day(2023, 12, 30), day(2024, 1, 7)}, {day(2027, 2, 1), day(2027, 2, 28)},
        {day(2040, 1, 1), day(2040, 1, 31)},  {day(2024, 2, 1), day(2024, 2, 29)},
    };
    for (const char *rule : rules) {
        SCOPED_TRACE(rule);
        const Series reused(event(rule));
        for (const auto &[from, to] : ranges) {
            // The expected side reads the text anew for every range, so no earlier query can have
            // influenced it.
            EXPECT_EQ(shown(reused.between(from, to)), shown(Series(event(rule)).between(from, to)))
                << from << ".." << to;
            const std::optional<Occurrence> fresh = Series(event(rule)).firstFrom(from);
            // Asked twice: the second time starts where the first one stopped.
            for (int time = 0; time < 2; ++time) {
                const std::optional<Occurrence> next = reused.firstFrom(from);
                EXPECT_EQ(next ? shown(*next) : "", fresh ? shown(*fresh) : "") << from;
            }
        }
    }
}

// A rule of seconds started long ago reaches a range at once and stops at the cap; a count
// from centuries before the range is given up on.
TEST(Occurrences, StopAtTheCapOfARangeOfARuleOfSeconds)
{
    // UTC has no clock changes, so a day has exactly 86400 seconds, the number expected for a
    // single day below.
    const LocalZone zone("UTC");
    const Series seconds(event("DTSTART:20000101T000000\r\nRRULE:FREQ=SECONDLY\r\n"));
    EXPECT_EQ(seconds.between(day(2024, 1, 1), day(2024, 1, 1)).size(), 86400u);
    // 31 days would hold 2678400 occurrences, so the result is cut at the cap, which must itself
    // be at least one full day of 86400.
    EXPECT_EQ(seconds.between(day(2024, 1, 1), day(2024, 1, 31)).size(), Series::kMaxOccurrences);
    // A range whose end lies before its start is empty, not an error.
    EXPECT_TRUE(seconds.between(day(2024, 1, 2), day(2024, 1, 1)).empty());
    // The count is far too large to run out by 2026, so the empty result comes from giving up, not
    // from the series ending. The first month of the same series is still answered in full.
    const Series countedFromTheYearOne(
        event("DTSTART:00010101T000000\r\nRRULE:FREQ=DAILY;COUNT=2147483647\r\n"));
    EXPECT_TRUE(countedFromTheYearOne.between(day(2026, 1, 1), day(2026, 12, 31)).empty());
    EXPECT_EQ(countedFromTheYearOne.between(day(1, 1, 1), day(1, 1, 31)).size(), 31u);
}

// A to-do item repeats from its start, or from its due date where it has no start; a master
// alone is read as a calendar of one.
TEST(Occurrences, RepeatToDoItemsAndBareComponents)
{
    const LocalZone zone("Europe/Berlin");
    // Has no VCALENDAR around it and no DTSTART, so both the bare component and the fallback to
    // DUE are exercised at once.
    const Series rent("BEGIN:VTODO\r\nUID:rent\r\nDUE;VALUE=DATE:20240101\r\n"
                      "RRULE:FREQ=MONTHLY;COUNT=3\r\nEND:VTODO\r\n");
    EXPECT_EQ(shown(rent.between(day(2024, 1, 1), day(2024, 12, 31))),
              (std::vector<std::string>{"2024-01-01", "2024-02-01", "2024-03-01"}));
    EXPECT_EQ(rent.uid(), "rent");
    const Series once(event("DTSTART:20240101T100000\r\n"));
    EXPECT_FALSE(once.repeats());
    // Components already read make the same series as their text.
    const std::string text = event("DTSTART:20240131T100000\r\nRRULE:FREQ=MONTHLY\r\n");
    const ParsedCalendar parsed = parseCalendarText(text);
    // The components are lent as a raw pointer; parsed keeps owning them and stays alive until the
    // end of the test.
    const Series fromComponents(parsed.root.get());
    EXPECT_EQ(shown(fromComponents.between(day(2024, 1, 1), day(2024, 6, 30))),
              shown(Series(text).between(day(2024, 1, 1), day(2024, 6, 30))));
}

TEST(Occurrences, RefuseTextWithoutASeries)
{
    // In turn: nothing at all, text that is no calendar, a calendar with only a journal entry, an
    // event without a start, and an event cut off before its END lines.
    const char *texts[] = {
        "",
        "garbage",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VJOURNAL\r\nUID:j\r\nEND:VJOURNAL\r\n"
        "END:VCALENDAR\r\n",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nSUMMARY:no start\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:20240101\r\n",
    };
    // The braces are needed: Series(text) as a statement would declare a new variable named text
    // instead of reading the string.
    for (const char *text : texts)
        EXPECT_THROW(Series{text}, ECalendarError) << text;
}

} // namespace
} // namespace dayvex
