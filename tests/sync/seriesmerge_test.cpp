#include "sync/seriesmerge.h"

#include "items/occurrences.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dayvex {
namespace {

// A weekly series from 4 January 2027 at 09:00, five times, with further lines on its main
// component and further components after it.
std::string series(const std::string &mainLines = {}, const std::string &components = {},
                   const std::string &uid = "w@t")
{
    // Built piece by piece: GCC 12 warns falsely of literals joined to temporaries at -O3.
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n";
    text += "BEGIN:VEVENT\r\nUID:";
    text += uid;
    text += "\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20270104T090000\r\nDURATION:PT1H\r\n";
    text += "RRULE:FREQ=WEEKLY;COUNT=5\r\nSUMMARY:Weekly\r\n";
    text += mainLines;
    text += "END:VEVENT\r\n";
    text += components;
    text += "END:VCALENDAR\r\n";
    return text;
}

// The occurrence first on the day (of January 2027) moved to the hour.
std::string moved(int day, int hour)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "BEGIN:VEVENT\r\nUID:w@t\r\nDTSTAMP:20261201T000000Z\r\n"
                  "RECURRENCE-ID:202701%02dT090000\r\nDTSTART:202701%02dT%02d0000\r\n"
                  "DURATION:PT1H\r\nSUMMARY:Weekly\r\nEND:VEVENT\r\n",
                  day, day, hour);
    return text;
}

std::string leftOut(int day)
{
    char text[64];
    std::snprintf(text, sizeof text, "EXDATE:202701%02dT090000\r\n", day);
    return text;
}

// The occurrences of January 2027 as "day hour".
std::vector<std::string> january(const std::string &text)
{
    std::vector<std::string> out;
    for (const Occurrence &o :
         Series(text).between(dayOf(encodeDate(2027, 1, 1)), dayOf(encodeDate(2027, 2, 28)))) {
        std::string line = std::to_string(decodeDate(o.start).day);
        line += ' ';
        line += std::to_string(decodeTime(o.start).hour);
        out.push_back(std::move(line));
    }
    return out;
}

TEST(SeriesMerge, SettlesEachOccurrenceOnItsOwn)
{
    struct Case
    {
        const char *what;
        std::string server;
        std::string local;
        std::vector<std::string> expected;
        std::size_t lost;
    };
    const std::vector<Case> cases = {
        {"left out there, moved here",
         series(leftOut(11)),
         series({}, moved(18, 15)),
         {"4 9", "18 15", "25 9", "1 9"},
         0},
        {"moved there, left out here",
         series({}, moved(18, 15)),
         series(leftOut(11)),
         {"4 9", "18 15", "25 9", "1 9"},
         0},
        {"left out there, the same one changed here: the change comes back",
         series(leftOut(11)),
         series({}, moved(11, 15)),
         {"4 9", "11 15", "18 9", "25 9", "1 9"},
         0},
        {"changed there, the same one left out here: the change stays",
         series({}, moved(11, 15)),
         series(leftOut(11)),
         {"4 9", "11 15", "18 9", "25 9", "1 9"},
         0},
        {"moved differently on both sides: the server's move, ours a copy",
         series({}, moved(11, 15)),
         series({}, moved(11, 17)),
         {"4 9", "11 15", "18 9", "25 9", "1 9"},
         1},
        {"moved alike on both sides",
         series({}, moved(11, 15)),
         series({}, moved(11, 15)),
         {"4 9", "11 15", "18 9", "25 9", "1 9"},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<SeriesMerge> merged = mergeSeries(c.server, c.local);
        ASSERT_TRUE(merged);
        EXPECT_EQ(january(merged->text), c.expected) << merged->text;
        ASSERT_EQ(merged->lostOverrides.size(), c.lost);
        for (const std::string &lost : merged->lostOverrides) {
            EXPECT_EQ(lost.find("RECURRENCE-ID"), std::string::npos) << lost;
            EXPECT_NE(lost.find("DTSTART:20270111T170000"), std::string::npos) << lost;
        }
    }
}

// Against the version both sides had at the last sync: a change on one side only is taken,
// whichever way it goes (an exception or a move made, or one undone); a change on both follows
// the conflict rule per occurrence.
TEST(SeriesMerge, AgainstTheLastSyncedVersionEachSidesOwnChangesWin)
{
    struct Case
    {
        const char *what;
        std::string base, server, local;
        std::vector<std::string> expected;
        std::size_t lost;
    };
    const std::string moved18 = moved(18, 15);
    const std::vector<Case> cases = {
        {"an exception removed there, another occurrence moved here",
         series(leftOut(11)),
         series(),
         series(leftOut(11), moved18),
         {"4 9", "11 9", "18 15", "25 9", "1 9"},
         0},
        {"a move undone there, an exception made here",
         series({}, moved(11, 15)),
         series(),
         series(leftOut(25), moved(11, 15)),
         {"4 9", "11 9", "18 9", "1 9"},
         0},
        {"an exception removed here, another made there",
         series(leftOut(11)),
         series(leftOut(11) + leftOut(25)),
         series(),
         {"4 9", "11 9", "18 9", "1 9"},
         0},
        {"a move undone here, moved again there: the server's move",
         series({}, moved(11, 15)),
         series({}, moved(11, 16)),
         series(),
         {"4 9", "11 16", "18 9", "25 9", "1 9"},
         0},
        {"moved again there, left out here: the change comes back",
         series({}, moved(11, 15)),
         series({}, moved(11, 16)),
         series(leftOut(11)),
         {"4 9", "11 16", "18 9", "25 9", "1 9"},
         0},
        {"left out there, moved again here: the change comes back",
         series({}, moved(11, 15)),
         series(leftOut(11)),
         series({}, moved(11, 17)),
         {"4 9", "11 17", "18 9", "25 9", "1 9"},
         0},
        {"moved differently on both sides: the server's move, ours a copy",
         series(),
         series({}, moved(11, 15)),
         series({}, moved(11, 17)),
         {"4 9", "11 15", "18 9", "25 9", "1 9"},
         1},
        {"left out alike on both sides",
         series(),
         series(leftOut(11)),
         series(leftOut(11)),
         {"4 9", "18 9", "25 9", "1 9"},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<SeriesMerge> merged = mergeSeries(c.server, c.local, c.base);
        ASSERT_TRUE(merged);
        EXPECT_EQ(january(merged->text), c.expected) << merged->text;
        EXPECT_EQ(merged->lostOverrides.size(), c.lost);
        // Merged again with the same versions: the same.
        EXPECT_EQ(january(mergeSeries(merged->text, c.local, c.base)->text), c.expected);
    }
    // The series' own fields changed here only: the local main component, the server's
    // exception and the local move.
    std::string renamed = series({}, moved(18, 15));
    renamed.replace(renamed.find("SUMMARY:Weekly"), 14, "SUMMARY:Renamed");
    const std::optional<SeriesMerge> ownHere =
        mergeSeries(series(leftOut(11)), renamed, series(), MainFrom::Local);
    ASSERT_TRUE(ownHere);
    EXPECT_EQ(january(ownHere->text), (std::vector<std::string>{"4 9", "18 15", "25 9", "1 9"}));
    EXPECT_NE(ownHere->text.find("SUMMARY:Renamed"), std::string::npos);
    // The server's title stays only on the moved occurrence's own component.
    const std::size_t first = ownHere->text.find("SUMMARY:Weekly");
    EXPECT_GT(first, ownHere->text.find("RECURRENCE-ID"));
    EXPECT_EQ(ownHere->text.find("SUMMARY:Weekly", first + 1), std::string::npos);
    // A base of another series is no base: the server's text stands for it.
    const std::optional<SeriesMerge> unrelated =
        mergeSeries(series(), series(leftOut(11)), series(leftOut(11), {}, "other@t"));
    ASSERT_TRUE(unrelated);
    EXPECT_EQ(january(unrelated->text), (std::vector<std::string>{"4 9", "18 9", "25 9", "1 9"}));
}

TEST(SeriesMerge, MergesOnlyTwoVersionsOfOneSeries)
{
    const std::string single = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:w@t\r\n"
                               "DTSTART:20270104T090000\r\nSUMMARY:Once\r\nEND:VEVENT\r\n"
                               "END:VCALENDAR\r\n";
    EXPECT_FALSE(mergeSeries(series(), series({}, {}, "other@t")));
    EXPECT_FALSE(mergeSeries(series(), single));
    EXPECT_FALSE(mergeSeries("no calendar", series()));
}

// What the sync compares of a series: its occurrences, not how its text is written.
TEST(SeriesMerge, TheShapeOfASeriesIsWhatItsOccurrencesAre)
{
    const std::string plain = series(leftOut(11), moved(18, 15));
    EXPECT_FALSE(seriesShape(plain).empty());
    // Written otherwise (the override first, another stamp): the same shape.
    std::string reordered = series(leftOut(11));
    const std::string override18 = moved(18, 15);
    reordered.insert(reordered.find("BEGIN:VEVENT"), override18);
    EXPECT_EQ(seriesShape(reordered), seriesShape(plain));
    std::string located = leftOut(11);
    located += "LOCATION:Room\r\n";
    EXPECT_EQ(seriesShape(series(located, moved(18, 15))), seriesShape(plain));
    // Another occurrence left out, or moved elsewhere: another shape.
    EXPECT_NE(seriesShape(series(leftOut(25), moved(18, 15))), seriesShape(plain));
    EXPECT_NE(seriesShape(series(leftOut(11), moved(18, 16))), seriesShape(plain));
    // No series, no shape: a zone's own rules do not make one.
    EXPECT_EQ(seriesShape("BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:X\r\nBEGIN:STANDARD\r\n"
                          "DTSTART:19700101T000000\r\nRRULE:FREQ=YEARLY\r\nTZOFFSETFROM:+0100\r\n"
                          "TZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\n"
                          "UID:z@t\r\nDTSTART;TZID=X:20270104T090000\r\nEND:VEVENT\r\n"
                          "END:VCALENDAR\r\n"),
              "");
}

} // namespace
} // namespace dayvex
