#pragma once

#include "items/daylistindex.h"
#include "items/seriesschedule.h"
#include "items/seriessplits.h"
#include "store/recordfile.h"
#include "store/sidecar.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace dayvex {

// One occurrence of a series as a day list shows it.
struct SeriesLine
{
    int recNo = 0;
    std::int64_t day = 0;
    DateTime start = 0;
    bool allDay = false;
    bool done = false; // this occurrence is done (see occurrenceDone)
    std::string recurrenceId;
    std::string title;     // code page 1252: the record's, or an override's projection
    std::string fullTitle; // UTF-8; empty where title is all there is
    std::string timeText;  // in the form of the record's time text; empty for a date
    std::string status;    // the status field the line shows: the record's, or Done
};

// The series of one data file for the day-list builds: read from the sidecar's series rows as
// they stand against the records, parsed once, and their occurrences kept by month, so that a
// date change within a month costs nothing and a month step expands only the month it comes to.
// Kept while the rows and the data file stay as they were. The occurrences come from those kept
// in the sidecar's database where they are there (see SeriesDays), and are otherwise expanded
// by the expander; without one, a series that must be expanded throws ESeriesLibraryNeeded.
class SeriesCache final
{
public:
    SeriesCache()
        : SeriesCache(expandSeries)
    {}
    explicit SeriesCache(SeriesExpander expander)
        : expander_(expander)
    {}

    // What the cache stands for: the sidecar's and the data file's stamps.
    struct Key
    {
        std::array<std::int64_t, 6> sidecar{};
        FileStamp file;
        bool operator==(const Key &) const = default;
    };
    // From the series rows of the sidecar at sidecarPath (of the data file `file`), with the
    // occurrences kept there; those not kept yet are expanded as they are asked for, and kept
    // by keepPending.
    void update(const ExtrasTable &seriesRows, const DayListIndex &index, const Key &key,
                const std::string &sidecarPath, ItemFile file);
    // For the window, which owns the folder: expands the series whose occurrences are not kept
    // yet, for about `budget` (one at least), and writes them to the sidecar's database in one
    // transaction, with the rows of texts that are gone removed. Expanding a series from its
    // start through ten years costs milliseconds, a thousand of them seconds, so this is done
    // in steps (see keepSeriesOccurrences). False when there was nothing to do (or the
    // database cannot be written).
    bool keepPending(std::chrono::milliseconds budget);
    // After a write of kept occurrences alone: the sidecar's stamp went from before to after,
    // and nothing the cache stands for changed.
    void followOwnWrite(const std::array<std::int64_t, 6> &before,
                        const std::array<std::int64_t, 6> &after);
    // The kept occurrences add() takes its series' from: by text key (see SeriesDays).
    void useKept(std::unordered_map<std::string, std::string> kept) { kept_ = std::move(kept); }
    // One series added by hand (a reader that holds no whole index), in order of recNo: the
    // record's fields as stored and the series' text. Damaged text or a text that does not
    // repeat adds nothing.
    struct Record
    {
        int recNo = 0;
        int status = 0;
        std::int64_t day = 0;
        std::string_view statusText, title, timeText;
    };
    void add(const Record &record, const ItemExtras &extras);
    // A series that is not added (one starting after the days asked for) whose split from
    // another still ends that one (see SplitEnds).
    void noteSplit(const ItemExtras &extras) { splits_.note(extras.icalText); }
    // Once all are added: ends each series where a split from it that is standing already
    // begins (see SplitEnds). update() does this itself.
    void endSplitSeries();

    bool empty() const { return entries_.empty(); }
    // Whether the record at recNo is a series (listed by its occurrences, not by its record).
    bool isSeries(int recNo) const;
    // The same for every record at once: true at the record numbers of the series.
    std::vector<bool> seriesMarks() const;
    // The occurrences of every series in the month that holds day, in order of their start.
    // The reference stays valid until the next call.
    const std::vector<SeriesLine> &month(std::int64_t day);
    // The most months kept; the one farthest from a month asked for goes first.
    static constexpr std::size_t kKeptMonths = 6;
    // The occurrences of one day (today's, for the alarm), kept apart from the months.
    const std::vector<SeriesLine> &day(std::int64_t day);
    // The occurrences within from..to, not kept.
    std::vector<SeriesLine> between(std::int64_t from, std::int64_t to) const;
    // For to-do items: of each open series, its first occurrence that is not done, where it
    // lies before day: it carries forward until it is done, and then the next one is due.
    std::vector<SeriesLine> openBefore(std::int64_t day) const;
    // The status code of a series' record.
    int status(int recNo) const;

private:
    struct Entry
    {
        int recNo = 0;
        int status = 0;
        std::int64_t recordDay = 0;
        std::string statusText, title, fullTitle, timeLike;
        std::unique_ptr<SeriesSchedule> series;
        // The first occurrence a split gave to a series split from this one, while this one
        // was not yet ended there.
        std::optional<std::string> endsAt;
        // The first occurrence not done, looked for from the series' start through
        // openThrough.
        mutable bool openLooked = false;
        mutable std::int64_t openThrough = 0;
        mutable std::optional<SeriesLine> firstOpen;
    };
    void add(std::vector<SeriesLine> &to, const Entry &entry, const SeriesOccurrence &o) const;
    // The series of the entry, or none where the text is no series.
    std::unique_ptr<SeriesSchedule> scheduleOf(const std::string &icalText) const;

    SeriesExpander expander_;
    std::unordered_map<std::string, std::string> kept_;
    // What keepPending needs: the texts not kept yet (text key, text), the keys of every text
    // that stands, and where to write.
    std::vector<std::pair<std::string, std::string>> pending_;
    std::vector<std::string> standingKeys_;
    bool staleKept_ = false;
    std::string sidecarPath_, zone_;
    ItemFile file_ = ItemFile::Appointments;

    bool valid_ = false;
    Key key_;
    std::vector<Entry> entries_; // by recNo
    SplitEnds splits_;
    std::map<std::int64_t, std::vector<SeriesLine>> months_;
    std::int64_t keptDay_ = 0;
    bool dayKept_ = false;
    std::vector<SeriesLine> dayLines_;
};

} // namespace dayvex
