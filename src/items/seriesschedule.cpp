/*
 * Answers for one series from stored occurrences as far as they reach, and from its calendar text
 * beyond that. The text is expanded at most once, on first need, so a schedule whose stored days
 * cover the question works without an expander. keep() goes the other way: it expands the series,
 * encodes a stretch of it and switches this schedule to that stretch.
 */
#include "items/seriesschedule.h"

#include <algorithm>

namespace dayvex {

SeriesSchedule::SeriesSchedule(std::string icalText, const std::string *keptBytes,
                               SeriesExpander expander)
    : text_(std::move(icalText))
    , expander_(expander)
{
    // Bytes that cannot be decoded leave kept_ empty, and the schedule then works from the text
    // alone.
    if (keptBytes)
        kept_ = KeptOccurrences::decode(*keptBytes);
}

const SeriesExpansion *SeriesSchedule::live() const
{
    // A null result is remembered too, so a text that is no series is not parsed again.
    if (!liveRead_) {
        if (!expander_)
            throw ESeriesLibraryNeeded();
        live_ = expander_(text_);
        liveRead_ = true;
    }
    return live_.get();
}

bool SeriesSchedule::isSeries() const
{
    return kept_ ? kept_->isSeries() : live() != nullptr;
}

const std::string &SeriesSchedule::uid() const
{
    static const std::string none;
    if (kept_)
        return kept_->uid();
    const SeriesExpansion *series = live();
    return series ? series->uid() : none;
}

std::vector<SeriesOccurrence> SeriesSchedule::between(std::int64_t fromDay,
                                                      std::int64_t toDay) const
{
    if (kept_ && !kept_->isSeries())
        return {};
    if (kept_ && toDay <= kept_->throughDay())
        return kept_->between(fromDay, toDay);
    const SeriesExpansion *series = live();
    if (!series)
        return {};
    // With days stored through 500, a request for 480 to 520 takes 480 to 500 from the store and
    // 501 to 520 from the expansion, which keeps the order and repeats no day.
    if (!kept_ || fromDay > kept_->throughDay())
        return series->between(fromDay, toDay);
    // The kept days, then the days after them.
    std::vector<SeriesOccurrence> found = kept_->between(fromDay, kept_->throughDay());
    for (SeriesOccurrence &o : series->between(kept_->throughDay() + 1, toDay))
        found.push_back(std::move(o));
    return found;
}

void SeriesSchedule::each(std::int64_t fromDay, std::int64_t toDay,
                          const KeptOccurrences::Visitor &visit) const
{
    // Here a visitor that stops early spares the rest of the range; below, the range is computed
    // whole before the first visit.
    if (kept_ && kept_->isSeries() && toDay <= kept_->throughDay()) {
        kept_->each(fromDay, toDay, visit);
        return;
    }
    for (const SeriesOccurrence &o : between(fromDay, toDay))
        if (!visit(o))
            return;
}

std::optional<SeriesOccurrence> SeriesSchedule::firstFrom(std::int64_t day) const
{
    if (kept_ && !kept_->isSeries())
        return std::nullopt;
    if (kept_) {
        if (std::optional<SeriesOccurrence> o = kept_->firstFrom(day))
            return o;
        if (kept_->throughDay() >= static_cast<std::int64_t>(kLastDay))
            return std::nullopt;
        // The store has nothing from day through its last day, so the expansion starts after it:
        // day 400 with a store through 500 becomes 501.
        day = std::max(day, kept_->throughDay() + 1);
    }
    const SeriesExpansion *series = live();
    return series ? series->firstFrom(day) : std::nullopt;
}

std::string SeriesSchedule::keep(std::int64_t today)
{
    const SeriesExpansion *series = live();
    std::string bytes;
    if (!series) {
        bytes = KeptOccurrences::encodeNoSeries();
    } else {
        const std::optional<SeriesOccurrence> first = series->firstFrom(1);
        const std::int64_t firstDay = first ? dayOf(first->start) : today;
        // A series that begins in the future is stored ahead from its first day, not from today.
        std::int64_t through = std::min(std::max(today, firstDay) + kKeptDaysAhead,
                                        static_cast<std::int64_t>(kLastDay));
        std::vector<SeriesOccurrence> all = series->between(1, through);
        if (all.size() > kMostKept) {
            // Kept through the day before the first one not kept.
            through = dayOf(all[kMostKept].start) - 1;
            // Stored days must be complete. If the first occurrence left out falls on day 700,
            // through is 699, and those already taken on day 700 are dropped as well.
            all.resize(kMostKept);
            while (!all.empty() && dayOf(all.back().start) > through)
                all.pop_back();
        }
        // The expansion of a range stops after a number of steps of its rule; where the last
        // month expanded on its own differs from the whole, nothing is kept but that it is a
        // series, and its ranges are expanded as asked for.
        const std::int64_t tailFrom = std::max<std::int64_t>(1, through - 31);
        std::vector<SeriesOccurrence> tail;
        for (const SeriesOccurrence &o : all)
            if (dayOf(o.start) >= tailFrom)
                tail.push_back(o);
        if (tail != series->between(tailFrom, through)) {
            // With through at 0, any range from day 1 on goes to the expansion.
            all.clear();
            through = 0;
        } else if (!series->firstFrom(through + 1)) {
            through = static_cast<std::int64_t>(kLastDay); // nothing comes after
        }
        bytes = KeptOccurrences::encode(series->uid(), all, through);
    }
    // Decoding the bytes just made lets this schedule answer as one built from them later would.
    kept_ = KeptOccurrences::decode(bytes);
    return bytes;
}

} // namespace dayvex
