// The occurrences kept as derived data give what the expansion of the calendar text gives, for
// every kind of rule, zone, exception and override; damaged kept bytes are no kept occurrences.
#include "items/seriesexpansion.h"
#include "items/seriesschedule.h"
#include "store/seriesdays.h"

#include "localzone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace dayvex {

// "2024-02-01 10:30 20240201T103000", with a "*" for a changed one, "done" and its title.
void PrintTo(const SeriesOccurrence &o, std::ostream *os)
{
    // The start holds day and time of day in one value, so both decoders read the same field.
    const DateParts d = decodeDate(o.start);
    const TimeParts t = decodeTime(o.start);
    char text[40];
    // The longest ordinary text, a date, a time and " (day)", takes 25 characters and the closing
    // null, so 40 are enough; snprintf would cut anything longer instead of writing past the end.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d%s", d.year, d.month, d.day,
                  t.hour, t.minute, t.second, o.allDay ? " (day)" : "");
    *os << text << ' ' << o.recurrenceId << (o.changed ? "*" : "") << (o.done ? " done" : "")
        << (o.summary.empty() ? "" : " " + o.summary);
}

namespace {

using test::LocalZone;

// Gives the whole-day number that between, firstFrom, each, keep and throughDay count in, so
// calendar dates can be compared with their arguments and results.
std::int64_t keptDay(int y, int m, int d)
{
    return dayOf(encodeDate(y, m, d));
}

// The lines go inside the one VEVENT with UID s1, while the second argument goes behind its
// END:VEVENT. Overrides are therefore passed there as whole VEVENTs with the same UID. Both must
// end in a line break of their own, because the next END line is joined on directly.
std::string keptEvent(const std::string &lines, const std::string &after = {})
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:s1\r\n" +
           lines + "END:VEVENT\r\n" + after + "END:VCALENDAR\r\n";
}

// Summer time runs from the last Sunday of March at 02:00 to the last Sunday of October at 03:00.
// In 2023 those are 26 March and 29 October, days that ranges() asks for.
const char *const kBerlin = "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
                            "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
                            "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                            "END:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\n"
                            "TZOFFSETTO:+0100\r\nDTSTART:19701025T030000\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
                            "END:VTIMEZONE\r\n";

// One calendar text and the local zone it is expanded in; the name only labels a failure through
// SCOPED_TRACE.
struct KeptCase
{
    const char *name;
    const char *zone; // the machine's local zone
    std::string text;
};

std::vector<KeptCase> keptCases()
{
    // Several cases put an occurrence on another local day than its text says. 23:00 UTC is
    // midnight of the next day in a Berlin winter. 18:00 in New York is midnight in Berlin too,
    // but 23:00 of the same day on 15 and 22 March 2023, when only America has changed its clocks.
    // Among the overrides, 5 January is cancelled and 6 January moves to 1 February, a day the
    // daily rule fills as well.
    return {
        {"daily, floating", "Europe/Berlin",
         keptEvent("DTSTART:20230101T090000\r\nRRULE:FREQ=DAILY\r\n")},
        {"weekly on two days from a day that is neither", "Europe/Berlin",
         keptEvent(
             "DTSTART:20230613T103000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH;UNTIL=20330613T235959\r\n")},
        {"every other week with a count", "America/New_York",
         keptEvent("DTSTART:20230102T080000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=40\r\n")},
        {"the 31st of the months that have one", "Europe/Berlin",
         keptEvent("DTSTART;VALUE=DATE:20230131\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31\r\n")},
        {"29 February", "Europe/Berlin",
         keptEvent("DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY\r\n")},
        {"the last Friday", "Europe/Berlin",
         keptEvent("DTSTART:20230127T100000\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n")},
        {"in UTC, shown across the local clock's changes", "Europe/Berlin",
         keptEvent("DTSTART:20230101T230000Z\r\nRRULE:FREQ=DAILY;UNTIL=20280101T000000Z\r\n")},
        {"in New York, shown in Berlin", "Europe/Berlin",
         keptEvent("DTSTART;TZID=America/New_York:20230301T180000\r\nRRULE:FREQ=WEEKLY\r\n")},
        {"in its own zone's definition, with exceptions and added days", "America/New_York",
         std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n") + kBerlin +
             "BEGIN:VEVENT\r\nUID:s1\r\nDTSTART;TZID=Europe/Berlin:20230306T090000\r\n"
             "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n"
             "EXDATE;TZID=Europe/Berlin:20230313T090000,20230315T090000\r\n"
             "RDATE;TZID=Europe/Berlin:20230318T120000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
        {"moved, changed, cancelled and done occurrences", "Europe/Berlin",
         keptEvent("DTSTART:20230102T090000\r\nRRULE:FREQ=DAILY;COUNT=400\r\n",
                   "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20230104T090000\r\n"
                   "DTSTART:20230104T150000\r\nSUMMARY:Later\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20230105T090000\r\n"
                   "DTSTART:20230105T090000\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20230106T090000\r\n"
                   "DTSTART:20230201T090000\r\nSUMMARY:Moved far\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20230107T090000\r\n"
                   "DTSTART:20230107T090000\r\nX-DAYVEX-DONE:TRUE\r\nEND:VEVENT\r\n")},
        {"a date left out of a series of times", "Europe/Berlin",
         keptEvent("DTSTART:20230101T070000\r\nRRULE:FREQ=DAILY;UNTIL=20230301T000000\r\n"
                   "EXDATE;VALUE=DATE:20230110\r\n")},
        {"added dates only", "Europe/Berlin",
         keptEvent(
             "DTSTART;VALUE=DATE:20230101\r\nRDATE;VALUE=DATE:20230105,20230401,20241231\r\n")},
        {"hourly, more than is kept", "Europe/Berlin",
         keptEvent("DTSTART:20230101T000000\r\nRRULE:FREQ=HOURLY\r\n")},
    };
}

// Ranges of days that a day list, a month and the carry-forward of to-do items ask for.
std::vector<std::pair<std::int64_t, std::int64_t>> ranges()
{
    // The first range begins a year before the series do, the third lies on the overridden days of
    // January 2023, and the two single-month ones of 2023 meet the clock changes. The last two lie
    // around and well past ten years after the test's today, so for rules without an end they
    // reach beyond what is kept.
    std::vector<std::pair<std::int64_t, std::int64_t>> out = {
        {keptDay(2022, 1, 1), keptDay(2023, 1, 1)},
        {keptDay(2023, 1, 1), keptDay(2023, 1, 1)},
        {keptDay(2023, 1, 4), keptDay(2023, 1, 7)},
        {keptDay(2023, 1, 1), keptDay(2026, 12, 31)},
        {keptDay(2023, 3, 26), keptDay(2023, 3, 26)},
        {keptDay(2023, 10, 29), keptDay(2023, 10, 30)},
        {keptDay(2036, 12, 1), keptDay(2037, 2, 28)},
        {keptDay(2040, 1, 1), keptDay(2040, 1, 31)},
    };
    // Day 28 exists in every month, so one pair of bounds serves all twelve. 29 February 2024 and
    // the 31sts are covered by the long range from 2023 to 2026.
    for (int m = 1; m <= 12; ++m)
        out.emplace_back(keptDay(2024, m, 1), keptDay(2024, m, 28));
    return out;
}

// Three sides are compared: the direct expansion as the reference, a schedule that has the text
// and the expander, and one that has only the text and the kept bytes.
TEST(KeptOccurrences, GiveWhatTheExpansionGives)
{
    // A set day instead of the clock's, so that the reach of the kept days is the same in every
    // run.
    const std::int64_t today = keptDay(2027, 1, 4);
    for (const KeptCase &c : keptCases()) {
        SCOPED_TRACE(c.name);
        // Must come before the first expansion and stay alive through the loop body: floating and
        // UTC times are turned into local ones, and all three sides have to use the same zone.
        const LocalZone zone(c.zone);
        const std::unique_ptr<SeriesExpansion> live = expandSeries(c.text);
        ASSERT_TRUE(live);
        // No kept bytes are handed in, so this schedule has to expand the text; it makes the bytes
        // that the reader below is given.
        SeriesSchedule made(c.text, nullptr, expandSeries);
        const std::string bytes = made.keep(today);
        // Read back without the library: a reader that cannot expand still lists them.
        const SeriesSchedule read(c.text, &bytes, nullptr);
        const std::optional<KeptOccurrences> kept = KeptOccurrences::decode(bytes);
        // The checks below dereference the result, so a failed decode has to end the test here.
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->isSeries());
        EXPECT_EQ(kept->uid(), "s1");
        for (const auto &[from, to] : ranges()) {
            const std::vector<SeriesOccurrence> expected = live->between(from, to);
            // The reader has no expander and throws ESeriesLibraryNeeded past the kept days, so it
            // is asked only about ranges that end within them.
            if (to <= kept->throughDay()) {
                EXPECT_EQ(read.between(from, to), expected) << from << ".." << to;
                // firstFrom takes no last day, so its answer may lie after the end of the range.
                EXPECT_EQ(read.firstFrom(from), live->firstFrom(from)) << from;
                // One at a time, a visit that stops after a few sees only those.
                std::vector<SeriesOccurrence> visited;
                // The visitor returns true to go on. After the first and second occurrence the
                // size is 1 and 2, after the third it is 3 and the visit ends.
                read.each(from, to, [&visited](const SeriesOccurrence &o) {
                    visited.push_back(o);
                    return visited.size() < 3;
                });
                // The minimum keeps the end iterator inside the list when the range has fewer than
                // three occurrences.
                EXPECT_EQ(visited,
                          std::vector<SeriesOccurrence>(
                              expected.begin(),
                              expected.begin() + static_cast<std::ptrdiff_t>(
                                                     std::min<std::size_t>(3, expected.size()))))
                    << from << ".." << to;
            }
            // Past the kept days the text is expanded again.
            EXPECT_EQ(made.between(from, to), expected) << from << ".." << to;
            // Asked for every range, also those the reader was spared, so both the kept days and
            // the switch to expanding are checked.
            EXPECT_EQ(made.firstFrom(from), live->firstFrom(from)) << from;
        }
    }
}

// Checks how far the kept days reach and that the bytes grow with the irregularity of a series,
// not with its number of occurrences.
TEST(KeptOccurrences, ReachTenYearsAheadOrTheEndAndKeepFewBytes)
{
    const LocalZone zone("Europe/Berlin");
    const std::int64_t today = keptDay(2027, 1, 4);
    struct Case
    {
        std::string text;
        // The exact last day the kept data must answer for, followed by an upper limit on its
        // size.
        std::int64_t through;
        std::size_t mostBytes;
    };
    // A rule that ends before the ten years are over is kept whole, so its reach is kLastDay:
    // nothing can follow. For the hourly rule the division counts the full days of 24 that fit,
    // and the first day is one of them, hence the minus one. A limit of 250, say, would fill ten
    // days and reach 10 January.
    const Case cases[] = {
        // Ten years of a daily rule are one first occurrence and one step.
        {keptEvent("DTSTART:20230101T090000\r\nRRULE:FREQ=DAILY;UNTIL=20321231T235959\r\n"),
         static_cast<std::int64_t>(kLastDay), 64},
        {keptEvent("DTSTART:20230613T103000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH\r\n"),
         today + SeriesSchedule::kKeptDaysAhead, 80},
        // Hourly for ever: the most kept, through the day before the first one left out.
        {keptEvent("DTSTART:20230101T000000\r\nRRULE:FREQ=HOURLY\r\n"),
         keptDay(2023, 1, 1) + static_cast<std::int64_t>(SeriesSchedule::kMostKept / 24) - 1, 80},
    };
    for (const Case &c : cases) {
        SeriesSchedule s(c.text, nullptr, expandSeries);
        const std::string bytes = s.keep(today);
        const std::optional<KeptOccurrences> kept = KeptOccurrences::decode(bytes);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->throughDay(), c.through);
        EXPECT_LE(bytes.size(), c.mostBytes);
    }
}

TEST(KeptOccurrences, DamagedBytesAreNoneAndATextThatDoesNotRepeatIsKeptAsSuch)
{
    const LocalZone zone("Europe/Berlin");
    // The moved and renamed occurrence puts an override and its title into the bytes, so the
    // damage below also hits those parts and not just the plain steps.
    const std::string text =
        keptEvent("DTSTART:20230102T090000\r\nRRULE:FREQ=DAILY;COUNT=30\r\n",
                  "BEGIN:VEVENT\r\nUID:s1\r\nRECURRENCE-ID:20230104T090000\r\n"
                  "DTSTART:20230104T150000\r\nSUMMARY:Later\r\nEND:VEVENT\r\n");
    SeriesSchedule s(text, nullptr, expandSeries);
    const std::string bytes = s.keep(keptDay(2027, 1, 4));
    // Every cut and every flipped byte is read as none or as some occurrences, never more.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // Starts with the empty string and goes up to one byte short; each of these must be
        // refused.
        EXPECT_FALSE(KeptOccurrences::decode(bytes.substr(0, n))) << n;
        std::string flipped = bytes;
        // Inverting all eight bits makes sure that the byte really changes, whatever it was.
        flipped[n] = static_cast<char>(flipped[n] ^ 0xFF);
        // A changed byte can still form valid data, such as another title, so decoding may
        // succeed. What is required then is a bounded result: the undamaged series has 30
        // occurrences in these 59 days.
        if (const std::optional<KeptOccurrences> k = KeptOccurrences::decode(flipped)) {
            EXPECT_LE(k->between(keptDay(2023, 1, 1), keptDay(2023, 2, 28)).size(), 1000u);
        }
    }
    // Bytes left over behind complete data are refused as well.
    EXPECT_FALSE(KeptOccurrences::decode(bytes + "x"));

    // Neither RRULE nor RDATE, so the event does not repeat.
    const std::string once = keptEvent("DTSTART:20230102T090000\r\n");
    SeriesSchedule single(once, nullptr, expandSeries);
    EXPECT_FALSE(single.isSeries());
    const std::string none = single.keep(keptDay(2027, 1, 4));
    const SeriesSchedule read(once, &none, nullptr);
    // Without an expander this can only be answered from the bytes, so "not a series" is itself
    // something that is kept.
    EXPECT_FALSE(read.isSeries());
    // Empty although the event's own day, 2 January 2023, lies in the range: a text that does not
    // repeat lists no occurrences here.
    EXPECT_TRUE(read.between(keptDay(2023, 1, 1), keptDay(2023, 12, 31)).empty());
}

TEST(KeptOccurrences, WithoutThemOrPastThemAReaderWithoutTheLibraryIsTold)
{
    const LocalZone zone("Europe/Berlin");
    const std::string text = keptEvent("DTSTART:20230101T090000\r\nRRULE:FREQ=WEEKLY\r\n");
    // Building a schedule with neither bytes nor expander is allowed; the exception comes with the
    // first question.
    const SeriesSchedule none(text, nullptr, nullptr);
    EXPECT_THROW(none.isSeries(), ESeriesLibraryNeeded);
    SeriesSchedule made(text, nullptr, expandSeries);
    const std::string bytes = made.keep(keptDay(2027, 1, 4));
    const SeriesSchedule read(text, &bytes, nullptr);
    // 1 January 2023 is a Sunday, so the weekly rule falls on 6, 13, 20 and 27 January 2030.
    EXPECT_EQ(read.between(keptDay(2030, 1, 1), keptDay(2030, 1, 31)).size(), 4u); // Sundays
    // The rule has no end, so an empty list would be a wrong answer for 2040; the reader has to
    // throw instead.
    EXPECT_THROW(read.between(keptDay(2040, 1, 1), keptDay(2040, 1, 31)), ESeriesLibraryNeeded);
}

} // namespace
} // namespace dayvex
