#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace dayvex {

struct IcalComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

// A calendar text as the iCalendar library's components.
struct ParsedCalendar
{
    IcalComponentPtr root; // one VCALENDAR, or an XROOT that holds several
    // The first line of each component inside a calendar (nested ones too), in file order.
    std::vector<int> componentLines;
};

// Reads a calendar text (an import's file, a member of a sync's server) into components, so
// that no input can hang or exhaust the program:
//   - the structure is checked line by line first (the library's parser forgives nearly
//     anything), and errors name the line;
//   - a UTF-8 byte-order mark at the start is passed over, as programs on other systems write
//     one;
//   - each component goes to the parser alone, with its lines folded to at most 75 bytes, since
//     the parser's time grows with the square of a line's length;
//   - a time zone whose offset changes more often than daily is refused, and the changes of
//     every zone rule are capped (the library works out each change from the rule's start up to
//     the year a time asks for, at every second for a rule that says so).
// Throws ECalendarError (see icalendar.h).
ParsedCalendar parseCalendarText(std::string_view text);

// The most changes a time zone's rule is let give; a rule that gives more is cut to them. A
// zone of real rules changes twice a year: this covers thousands of years.
inline constexpr int kMaxZoneRuleChanges = 10000;

// The longest line handed to the parser, in bytes, not counting its line end.
inline constexpr std::size_t kFoldedLineBytes = 75;

} // namespace dayvex
