/*
 * Gathers the recurrence id at which each split series stops, and cuts a series' calendar text
 * there on request. The constructors walk the sidecar rows and pass the standing ones to note,
 * which keeps the earliest id for each old UID in ends_; callers can feed note themselves too.
 * endOf, endedText and shown only look into ends_, so the following series have to be noted before
 * an old series is asked about.
 */
#include "items/seriessplits.h"

#include "items/seriestext.h"
#include "store/itemstatus.h"

namespace dayvex {

SplitEnds::SplitEnds(const ExtrasTable &rows, const ApptFile &file, SeriesExpander expander)
    : expander_(expander)
{
    noteStanding(rows, file);
}

SplitEnds::SplitEnds(const ExtrasTable &rows, const ToDoFile &file, SeriesExpander expander)
    : expander_(expander)
{
    noteStanding(rows, file);
}

template <class Record>
void SplitEnds::noteStanding(const ExtrasTable &rows, const RecordFile<Record> &file)
{
    if (rows.empty() || !file.exists())
        return;
    const int count = file.count();
    int last = -1;
    for (const SidecarRow &row : rows.rows()) {
        // These tests come before the read, so a record is fetched from the file only for a
        // following series, and never for a position beyond the file's count.
        if (row.position == last || row.position >= count || splitFrom(row.extras.icalText).empty())
            continue;
        last = row.position;
        Record record;
        file.read(row.position, record);
        const RecordProjection projection = projectionOf(record);
        if (hasStatus(projection.status, ItemStatus::Deleted))
            continue;
        if (const std::optional<ItemExtras> x = rows.extrasOf(row.position, projection))
            note(x->icalText);
    }
}

void SplitEnds::note(std::string_view icalText)
{
    std::string from = splitFrom(icalText);
    if (from.empty())
        return;
    std::string at = namedSplitAt(icalText);
    if (at.empty()) {
        // Written before a split named its occurrence: the following series' own start.
        if (!expander_)
            throw ESeriesLibraryNeeded();
        if (const std::unique_ptr<SeriesExpansion> s = expander_(icalText))
            if (const std::optional<SeriesOccurrence> first = s->firstFrom(0))
                at = first->recurrenceId;
    }
    if (at.empty())
        return;
    // Ids compare as text: with 20240312 kept, a later note of 20240305 replaces it, while one of
    // 20240319 changes nothing.
    const auto it = ends_.find(from);
    if (it == ends_.end())
        ends_.emplace(std::move(from), std::move(at));
    else if (at < it->second)
        it->second = std::move(at);
}

std::optional<std::string> SplitEnds::endOf(std::string_view uid) const
{
    const auto it = ends_.find(uid);
    return it == ends_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::string SplitEnds::endedText(std::string_view icalText) const
{
    if (ends_.empty() || icalText.empty())
        return {};
    // Most texts are of no series that was split: only those of such a UID are read.
    const std::optional<std::string> end = endOf(uidLineOf(icalText));
    if (!end)
        return {};
    try {
        // A text that does not repeat has nothing to cut; the empty result makes shown hand back
        // the extras it was given.
        if (!Series(icalText).repeats())
            return {};
        std::string ended = endedBefore(icalText, *end);
        return ended == icalText ? std::string() : ended;
    } catch (const ECalendarError &) {
        return {}; // a damaged text is written as it is
    }
}

const ItemExtras &SplitEnds::shown(const ItemExtras &extras) const
{
    std::string ended = endedText(extras.icalText);
    if (ended.empty())
        return extras;
    shown_ = extras;
    shown_.icalText = std::move(ended);
    return shown_;
}

} // namespace dayvex
