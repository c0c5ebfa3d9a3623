#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// What of a series' calendar text says which occurrences it has and what each is: the main
// component's rule, dates left out and dates added, and each override (by its RECURRENCE-ID,
// with its times, texts and status), in a form that does not depend on the order or folding of
// the text. Empty for a text that holds no series (no main component with RRULE or RDATE).
std::string seriesShape(std::string_view calendarText);

// Two versions of one series (the same UID) that both changed, merged occurrence by occurrence
// as the sync settles an item changed on both sides: the server's text is the base; an
// occurrence left out or changed only in the local version is left out or changed so in the
// merge; an occurrence changed in one and left out in the other comes back changed (a change
// wins over a deletion); one changed differently in both keeps the server's change, and the
// local override is given back in lostOverrides (a calendar text of its own, without its
// RECURRENCE-ID, for a conflict copy). None where either text is no series of that UID.
struct SeriesMerge
{
    std::string text;
    std::vector<std::string> lostOverrides;
};
std::optional<SeriesMerge> mergeSeries(std::string_view serverText, std::string_view localText);

} // namespace dayvex
