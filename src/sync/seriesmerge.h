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
// as the sync settles an item changed on both sides, against the base: the text both sides had
// at the last sync. An occurrence left out or changed on one side only since the base is left
// out or changed so in the merge, and one that only one side restored (its exception or its
// override removed) is restored; one changed alike on both stays so; one changed differently on
// both follows the sync's rule for an item changed on both sides: a change wins over a deletion
// (an occurrence changed on one side and left out on the other comes back changed), else the
// server's change stands and the local override is given back in lostOverrides (a calendar text
// of its own, without its RECURRENCE-ID, for a conflict copy). Without a base (empty, or no
// series of that UID) the server's text stands for it. The merge is the server's text with the
// local changes in it. None where the server's or the local text is no series of that UID.
// The main component (the series' own fields and rule) is the server's, or with a base the
// local one's where only the local version changed it.
struct SeriesMerge
{
    std::string text;
    std::vector<std::string> lostOverrides;
};
enum class MainFrom { Server, Local };
std::optional<SeriesMerge> mergeSeries(std::string_view serverText, std::string_view localText,
                                       std::string_view baseText = {},
                                       MainFrom main = MainFrom::Server);

} // namespace dayvex
