#pragma once

#include "items/seriesexpansion.h"
#include "store/seriesdays.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// One series' occurrences: from its kept occurrences (see KeptOccurrences) as far as they reach,
// and beyond them, or without them, expanded from its calendar text (only then, and once).
class SeriesSchedule final
{
public:
    // keptBytes: the kept occurrences of exactly this text, if any; expander may be none.
    SeriesSchedule(std::string icalText, const std::string *keptBytes, SeriesExpander expander);
    SeriesSchedule(const SeriesSchedule &) = delete;
    SeriesSchedule &operator=(const SeriesSchedule &) = delete;

    // Whether the text is a series that repeats (damaged text is none).
    bool isSeries() const;
    const std::string &uid() const;
    // As SeriesExpansion gives them.
    std::vector<SeriesOccurrence> between(std::int64_t fromDay, std::int64_t toDay) const;
    // The same one at a time until visit returns false; within the kept days, only the
    // occurrences visited are made.
    void each(std::int64_t fromDay, std::int64_t toDay,
              const KeptOccurrences::Visitor &visit) const;
    std::optional<SeriesOccurrence> firstFrom(std::int64_t day) const;

    // Whether occurrences are kept for the text (read, or made by keep()).
    bool hasKept() const { return kept_.has_value(); }
    // The kept bytes of the occurrences from the start through about ten years after `today`
    // (all of them where the series ends before), expanded now; they are kept here too.
    std::string keep(std::int64_t today);

    // How far after today the kept occurrences reach, and the most kept of one series.
    static constexpr std::int64_t kKeptDaysAhead = 3653;
    static constexpr std::size_t kMostKept = 20000;

private:
    // The expansion of the text; throws ESeriesLibraryNeeded without an expander.
    const SeriesExpansion *live() const;

    std::string text_;
    std::optional<KeptOccurrences> kept_;
    SeriesExpander expander_;
    mutable bool liveRead_ = false;
    mutable std::unique_ptr<SeriesExpansion> live_;
};

} // namespace dayvex
