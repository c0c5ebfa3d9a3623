#pragma once

#include "platform/datetime.h"
#include "store/itemextras.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;

namespace dayvex {

// One occurrence of a series as the lists need it, in the machine's local time.
struct SeriesOccurrence
{
    DateTime start = 0;   // local date, and time of day as a fraction (none for a date)
    bool allDay = false;  // a date, without a time of day
    bool changed = false; // from an override: moved or changed
    bool done = false;
    // The occurrence's original start as RECURRENCE-ID writes it ("20240105T100000",
    // "20240105T090000Z", "20240105"), which names it.
    std::string recurrenceId;
    std::string summary; // an override's own title in UTF-8; empty for none

    bool operator==(const SeriesOccurrence &) const = default;
};

// The occurrences of one series from its start through a day, computed once from its calendar
// text and kept as derived data, so that the lists of the days they cover need not read the
// calendar text again. Most occurrences follow a few steps that repeat (a day, a week, the days
// between two weekdays), which the kept bytes store once with their count; the rest (moved or
// changed ones, and any whose name does not follow from its start) are kept whole.
class KeptOccurrences final
{
public:
    // How a series' occurrences are named by their original starts: a date, a wall-clock time,
    // a time in UTC.
    enum class IdForm : std::uint8_t { Date, Time, Utc };

    // The bytes of a series' occurrences (in order of their start) that are complete through
    // throughDay; the series' UID beside them. A text that is no series is kept as such
    // (see isSeries), so that it is not read again.
    static std::string encode(std::string_view uid, const std::vector<SeriesOccurrence> &all,
                              std::int64_t throughDay);
    static std::string encodeNoSeries();
    // None for bytes that are not such (damaged, or of another version).
    static std::optional<KeptOccurrences> decode(std::string_view bytes);

    bool isSeries() const { return isSeries_; }
    const std::string &uid() const { return uid_; }
    // The last day whose occurrences are all kept.
    std::int64_t throughDay() const { return throughDay_; }
    // The occurrences whose local start day lies within fromDay..toDay, of those kept.
    std::vector<SeriesOccurrence> between(std::int64_t fromDay, std::int64_t toDay) const;
    // The same occurrences one at a time, in order of their start, until visit returns false:
    // a caller that looks for one of them makes no others.
    using Visitor = std::function<bool(const SeriesOccurrence &)>;
    void each(std::int64_t fromDay, std::int64_t toDay, const Visitor &visit) const;
    // The first kept occurrence starting on day or later.
    std::optional<SeriesOccurrence> firstFrom(std::int64_t day) const;

private:
    // Steps from one occurrence to the next: its local start and how far its original start
    // lies from it, both in seconds of the wall clock.
    struct Step
    {
        std::int64_t start = 0, idOffset = 0;
        bool operator==(const Step &) const = default;
    };
    // A run of occurrences: the first at `first`, then `steps` taken over and over, `repeats`
    // times (a lone occurrence has no steps).
    struct Run
    {
        Step first;
        std::vector<Step> steps;
        std::int64_t repeats = 0;
        std::int64_t count() const;
        Step lastAt() const;
    };
    SeriesOccurrence regular(const Step &at) const;
    // Calls visit(at) for each regular occurrence from the first one starting at or after
    // `from` seconds, in order, until visit returns false.
    template <class Visit> void eachRegularFrom(std::int64_t from, Visit &&visit) const;

    bool isSeries_ = false;
    std::string uid_;
    std::int64_t throughDay_ = 0;
    IdForm form_ = IdForm::Time;
    bool allDay_ = false;
    std::vector<Run> runs_;
    std::vector<SeriesOccurrence> whole_; // in order of start
};

// The kept occurrences of a data folder's series, in a table of the sidecar's database: by data
// file, by the calendar text they were computed from, and by the machine's local zone (the
// local times depend on it). A changed series is a new text, so a kept row never stands for a
// text it was not computed from; the rows of texts no longer there go when a file's are written.
class SeriesDays final
{
public:
    // What the local times of this process follow: TZ, or the zone file the system's local time
    // names, with its time of change (a zone database update changes them).
    static std::string localZone();
    // The key of a calendar text: a hash of it with its length.
    static std::string textKey(std::string_view icalText);

    // The kept bytes of every series of the file for the zone, by text key: read only, nothing
    // when the database or its table is not there. Failures throw RunTimeError.
    static std::unordered_map<std::string, std::string>
    read(const std::string &databasePath, ItemFile file, const std::string &zone);
    // The same through a connection to the database that is open already (see
    // Sidecar::connection; none reads nothing), which spares opening it again.
    static std::unordered_map<std::string, std::string> read(sqlite3 *connection,
                                                             const std::string &databasePath,
                                                             ItemFile file,
                                                             const std::string &zone);
    // Puts these (text key, bytes) of the file for the zone in one transaction, and removes the
    // file's rows of other texts than `standing` (text keys) or of other zones. Only into a
    // database that exists.
    static void write(const std::string &databasePath, ItemFile file, const std::string &zone,
                      const std::vector<std::pair<std::string, std::string>> &rows,
                      const std::vector<std::string> &standing);
};

} // namespace dayvex
