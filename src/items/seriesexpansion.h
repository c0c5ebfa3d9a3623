#pragma once

#include "store/seriesdays.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// Thrown where a series has to be expanded from its calendar text by a program that holds no
// expander: the terminal program, which then hands the command to its helper that does.
class ESeriesLibraryNeeded final : public std::runtime_error
{
public:
    ESeriesLibraryNeeded()
        : std::runtime_error("repeating items need the iCalendar library")
    {}
};

// The occurrences of one series computed from its calendar text.
class SeriesExpansion
{
public:
    virtual ~SeriesExpansion() = default;
    // The occurrences whose local start day lies in fromDay..toDay, in order of their start.
    virtual std::vector<SeriesOccurrence> between(std::int64_t fromDay,
                                                  std::int64_t toDay) const = 0;
    // The first occurrence starting on day or later.
    virtual std::optional<SeriesOccurrence> firstFrom(std::int64_t day) const = 0;
    // The master's UID ("" when it has none).
    virtual const std::string &uid() const = 0;
};

// What reads a calendar text as a series: none for text that is damaged or does not repeat.
// The terminal program has none of its own (see ESeriesLibraryNeeded).
using SeriesExpander = std::unique_ptr<SeriesExpansion> (*)(std::string_view icalText);

// The expander on the iCalendar library's repeat rules (see Series).
std::unique_ptr<SeriesExpansion> expandSeries(std::string_view icalText);

} // namespace dayvex
