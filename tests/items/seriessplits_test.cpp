// A split of a series ("This and the following") as every reader sees it: the series texts'
// end of the old series, the ends the readers take from the following series, and the day
// lists, the terminal list and the export of a split stopped between its two writes.
#include "splitreaders.h"

#include "browse/displaylists.h"
#include "items/itemcommands.h"
#include "items/itemsearch.h"
#include "items/seriessplits.h"
#include "items/seriestext.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/regional.h"
#include "store/sidecar.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dayvex {
namespace {

std::string weekly(const std::string &uid, const std::string &rule,
                   const std::string &more = std::string())
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTART:20270104T090000\r\nSUMMARY:Team\r\nRRULE:" + rule + "\r\n" + more +
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

std::vector<std::string> idsOf(const std::string &text)
{
    std::vector<std::string> ids;
    for (const Occurrence &o :
         Series(text).between(dayOf(encodeDate(2027, 1, 1)), dayOf(encodeDate(2027, 4, 30))))
        ids.push_back(o.recurrenceId);
    return ids;
}

// Ending a series before an occurrence only ever shortens it.
TEST(SeriesSplitText, EndedBeforeAnOccurrenceShortensButNeverLengthens)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"open-ended",
         weekly("s", "FREQ=WEEKLY"),
         {"20270104T090000", "20270111T090000", "20270118T090000"}},
        {"a count past it",
         weekly("s", "FREQ=WEEKLY;COUNT=10"),
         {"20270104T090000", "20270111T090000", "20270118T090000"}},
        {"a count used up before it",
         weekly("s", "FREQ=WEEKLY;COUNT=2"),
         {"20270104T090000", "20270111T090000"}},
        {"an earlier until",
         weekly("s", "FREQ=WEEKLY;UNTIL=20270112T000000"),
         {"20270104T090000", "20270111T090000"}},
        // An exception and an override from the end on go with it.
        {"its exceptions and overrides from it on",
         weekly("s", "FREQ=WEEKLY", "EXDATE:20270111T090000\r\nEXDATE:20270208T090000\r\n"),
         {"20270104T090000", "20270118T090000"}},
    };
    for (const Case &c : cases) {
        const std::string ended = endedBefore(c.text, "20270125T090000");
        EXPECT_EQ(idsOf(ended), c.ids) << c.name;
        // Ended twice is ended once.
        EXPECT_EQ(endedBefore(ended, "20270125T090000"), ended) << c.name;
    }
}

// A following series names the series it came from and the occurrence it was split at, also
// when it is itself split again, and also where a long UID is folded over two lines.
TEST(SeriesSplitText, AFollowingSeriesNamesItsOwnOriginAndWhereItWasSplit)
{
    const std::string uid(90, 'u');
    const SeriesSplit first = splitSeries(weekly(uid, "FREQ=WEEKLY"), "20270118T090000", "b");
    // The calendar library folds the long value, here right after the name.
    EXPECT_NE(first.following.find("X-DAYVEX-SPLIT-FROM:\r\n uuu"), std::string::npos)
        << first.following;
    EXPECT_EQ(splitFrom(first.following), uid);
    EXPECT_EQ(splitAt(first.following), "20270118T090000");
    const SeriesSplit second = splitSeries(first.following, "20270201T090000", "c");
    EXPECT_EQ(splitFrom(second.following), "b");
    EXPECT_EQ(splitAt(second.following), "20270201T090000");
    EXPECT_EQ(splitFrom(second.ended), uid);
    EXPECT_TRUE(splitAt(weekly("s", "FREQ=WEEKLY")).empty());
    // A following series written before the split named its occurrence: its own start.
    std::string older = first.following;
    older.erase(older.find("X-DAYVEX-SPLIT-AT:"), std::string("X-DAYVEX-SPLIT-AT:").size() + 17);
    EXPECT_EQ(splitAt(older), "20270118T090000");
}

// Of two splits of one series standing together, the earlier ends it; a series nothing was
// split from is shown as it is.
TEST(SeriesSplitText, TheEarliestSplitEndsTheSeries)
{
    const std::string old = weekly("s", "FREQ=WEEKLY;COUNT=12");
    SplitEnds ends;
    ends.note(splitSeries(old, "20270301T090000", "late").following);
    ends.note(splitSeries(old, "20270201T090000", "early").following);
    ends.note(old);
    EXPECT_EQ(ends.endOf("s"), std::optional<std::string>("20270201T090000"));
    EXPECT_EQ(idsOf(ends.endedText(old)).size(), 4u);
    EXPECT_TRUE(ends.endedText(weekly("other", "FREQ=WEEKLY")).empty());
    EXPECT_TRUE(ends.endedText(endedBefore(old, "20270118T090000")).empty())
        << "ended earlier already";
    EXPECT_TRUE(SplitEnds::pastEnd("20270201T090000", ends.endOf("s")));
    EXPECT_FALSE(SplitEnds::pastEnd("20270125T090000", ends.endOf("s")));
    EXPECT_FALSE(SplitEnds::pastEnd("20270125T090000", std::nullopt));
    // A long UID folded over lines in both texts.
    const std::string longUid(90, 'l');
    const std::string longOld = weekly(longUid, "FREQ=WEEKLY;COUNT=12");
    const std::string longOldAsWritten = Series(longOld).uid() == longUid
                                             ? splitSeries(longOld, "20270301T090000", "x").ended
                                             : std::string();
    ASSERT_NE(longOldAsWritten.find("UID:\r\n l"), std::string::npos) << longOldAsWritten;
    SplitEnds longEnds;
    longEnds.note(splitSeries(longOld, "20270201T090000", "y").following);
    EXPECT_EQ(idsOf(longEnds.endedText(longOldAsWritten)).size(), 4u);
}

// What Display All says of the first appointment's rule, and the date Find gives the series
// titled Team (its next occurrence from the clock's day, else its last).
struct SeriesLooks
{
    std::string ruleInWords;
    std::int64_t foundDay = 0;
    bool operator==(const SeriesLooks &) const = default;
};

SeriesLooks looksOf(const std::string &folder)
{
    SeriesLooks looks;
    const DataFolder data(folder);
    DisplayAllList list(DisplayAllList::Kind::Appointments);
    list.fill(data.appts(RecordAccess::ReadOnly));
    for (std::size_t row = 0; row < list.count(); ++row)
        if (list.position(row) == 0)
            looks.ruleInWords = list.ruleInWords(row);
    for (const SearchMatch &m : searchItems(data.appts(RecordAccess::ReadOnly),
                                            data.toDos(RecordAccess::ReadOnly), "Team"))
        if (m.recNo == 0)
            looks.foundDay = dayOf(m.date);
    return looks;
}

void PrintTo(const SeriesLooks &l, std::ostream *out)
{
    *out << l.ruleInWords << ", found on "
         << formatDateTime("ddddd", static_cast<DateTime>(l.foundDay));
}

struct StoppedSplit
{
    const char *name;
    const char *at;       // the occurrence split at
    DateTime to;          // where the edit puts it
    bool splitLaterFirst; // a split at 1 March made whole before this one
    // The following series deleted (All of them) since: the delete ends the old series first.
    bool followingDeleted = false;
};

void PrintTo(const StoppedSplit &c, std::ostream *out)
{
    *out << c.name;
}

class SeriesSplitReaders : public ::testing::TestWithParam<StoppedSplit>
{
protected:
    void SetUp() override
    {
        setFixedClock(encodeDate(2027, 1, 1) + 0.5);
        test::newWeeklyTeam(dir.folder());
    }
    void TearDown() override { setClock({}); }

    test::ReaderCounts counts()
    {
        return test::readerCounts(dir.folder(), encodeDate(2027, 1, 1), encodeDate(2027, 4, 30));
    }

    test::TempFolder dir;
};

// Every reader shows a split stopped between its two writes as it shows the split made whole,
// each occurrence once: split in place, at an occurrence moved later or earlier (the original
// day must not show the old series), and a second split of the series before a later one.
TEST_P(SeriesSplitReaders, AStoppedSplitShowsEachOccurrenceOnceToEveryReader)
{
    const StoppedSplit &c = GetParam();
    if (c.splitLaterFirst)
        test::splitSeriesAt(dir.folder(), 0, "20270301T090000", encodeDate(2027, 3, 1), "March on",
                            false);
    // The same split made whole in one folder and stopped between its writes in another.
    test::TempFolder stoppedDir;
    std::filesystem::copy(dir.path(), stoppedDir.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    test::splitSeriesAt(dir.folder(), 0, c.at, c.to, "Following", false);
    test::splitSeriesAt(stoppedDir.folder(), 0, c.at, c.to, "Following", true);
    if (c.followingDeleted)
        for (const std::string &folder : {dir.folder(), stoppedDir.folder()}) {
            ItemCommands items(folder);
            items.deleteAppt(items.apptFile().count() - 1, {}, OccurrenceScope::All);
        }
    const test::ReaderCounts whole = counts();
    ASSERT_GE(whole.dayLists.size(), c.followingDeleted ? 2u : 16u);
    const test::ReaderCounts stopped =
        test::readerCounts(stoppedDir.folder(), encodeDate(2027, 1, 1), encodeDate(2027, 4, 30));
    for (const auto &[day, n] : whole.dayLists)
        EXPECT_EQ(n, 1) << formatDateTime("ddddd", static_cast<DateTime>(day));
    EXPECT_EQ(whole.terminalList, whole.dayLists);
    EXPECT_EQ(whole.exported, whole.dayLists);

    EXPECT_EQ(stopped.dayLists, whole.dayLists);
    EXPECT_EQ(stopped.terminalList, whole.dayLists);
    EXPECT_EQ(stopped.exported, whole.dayLists);
    // Display All's rule in words and Find's date, seen on a day after the split.
    setFixedClock(encodeDate(2027, 3, 15) + 0.5);
    const SeriesLooks looks = looksOf(dir.folder());
    EXPECT_NE(looks.ruleInWords.find("until"), std::string::npos) << looks.ruleInWords;
    EXPECT_LT(looks.foundDay, dayOf(encodeDate(2027, 3, 1)));
    EXPECT_EQ(looksOf(stoppedDir.folder()), looks);
}

const StoppedSplit kStoppedSplits[] = {
    {"in_place", "20270118T090000", encodeDate(2027, 1, 18), false},
    {"moved_later", "20270118T090000", encodeDate(2027, 1, 20), false},
    {"moved_earlier", "20270118T090000", encodeDate(2027, 1, 16), false},
    {"before_a_later_split", "20270201T090000", encodeDate(2027, 2, 1), true},
    {"following_deleted", "20270118T090000", encodeDate(2027, 1, 18), false, true},
};

INSTANTIATE_TEST_SUITE_P(Splits, SeriesSplitReaders, ::testing::ValuesIn(kStoppedSplits),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace dayvex
