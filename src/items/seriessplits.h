#pragma once

#include "items/occurrences.h"
#include "items/seriesexpansion.h"
#include "store/itemextras.h"
#include "store/recordfile.h"
#include "store/sidecar.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dayvex {

// Where the splits of series end the series they came from, for every reader of the series.
// "This and the following" writes the following series first (naming the series it came from
// and the occurrence it was split at, see splitFrom and splitAt) and then ends the old one; a
// stop between the two writes leaves the old one whole. A reader notes every series it reads
// (a following one counts while its record stands and is not deleted: the day lists hold no
// deleted record), then shows each old series ended before its earliest split, so that it sees
// each occurrence once: the day lists and the terminal list leave the later occurrences out, the
// export and the sync write the old series' text ended there.
class SplitEnds final
{
public:
    // expander reads a following series written before the split named its occurrence (its own
    // start is taken); without one, such a series throws ESeriesLibraryNeeded.
    explicit SplitEnds(SeriesExpander expander = nullptr)
        : expander_(expander)
    {}
    // The following series among a data file's sidecar rows whose records stand against them
    // and are not deleted (each record read on its own: following series are few).
    SplitEnds(const ExtrasTable &rows, const ApptFile &file,
              SeriesExpander expander = expandSeries);
    SplitEnds(const ExtrasTable &rows, const ToDoFile &file,
              SeriesExpander expander = expandSeries);

    // Notes one series' calendar text; only a following series' counts.
    void note(std::string_view icalText);
    bool empty() const { return ends_.empty(); }

    // The recurrence id of the first occurrence that the series of uid no longer holds (of the
    // splits from it, the earliest); none where none was split from it.
    std::optional<std::string> endOf(std::string_view uid) const;
    // Whether the occurrence of a series named by recurrenceId lies at or after that series' end
    // (endOf). Within one series the recurrence ids share one form, so they compare as written.
    static bool pastEnd(std::string_view recurrenceId, const std::optional<std::string> &end)
    {
        return end && recurrenceId >= *end;
    }
    // The extras with the calendar text ended there (see endedBefore); the same extras where
    // the text has nothing to end, or cannot be read. The reference stays valid until the next
    // call.
    const ItemExtras &shown(const ItemExtras &extras) const;
    // The same for a calendar text alone; empty where it has nothing to end.
    std::string endedText(std::string_view icalText) const;

private:
    template <class Record>
    void noteStanding(const ExtrasTable &rows, const RecordFile<Record> &file);

    SeriesExpander expander_ = nullptr;
    std::map<std::string, std::string, std::less<>> ends_; // old series' UID -> recurrence id
    mutable ItemExtras shown_;
};

} // namespace dayvex
