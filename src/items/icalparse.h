#pragma once

#include "platform/errors.h"

#include <libical/ical.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// A calendar file that is not one, or is damaged. The message names the line.
class ECalendarError final : public RunTimeError
{
public:
    explicit ECalendarError(const std::string &message)
        : RunTimeError(message)
    {}
};

struct IcalComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

// A component's or a property's text as the library writes it (CRLF line ends, folded).
std::string icalTextOf(icalcomponent *component);
std::string icalTextOf(icalproperty *property);

// A text with its ASCII letters in upper case: the names and values of iCalendar text are read
// in any case.
std::string asciiUpper(std::string_view s);

// A calendar text as the iCalendar library's components.
struct ParsedCalendar
{
    IcalComponentPtr root; // one VCALENDAR, or an XROOT that holds several
    // The first line of each component inside a calendar (nested ones too), in file order.
    std::vector<int> componentLines;
    // The calendars as a check sees them (see streamCalendarText).
    std::vector<IcalComponentPtr> calendars;
};

// Reads a calendar text (an import's file, a member of a sync's server) into components, so
// that no input can hang or exhaust the program:
//   - the structure is checked line by line first (the library's parser forgives nearly
//     anything), and errors name the line;
//   - a UTF-8 byte-order mark at the start is passed over, as programs on other systems write
//     one;
//   - each component goes to the parser alone, with its lines folded to at most 75 bytes, since
//     the parser's time grows with the square of a line's length;
//   - a property of more than kMaxPropertyParameters parameters is refused: the parser reads
//     the rest of the line again for each parameter;
//   - a time zone whose offset changes more often than daily is refused, and the changes of
//     every zone rule are capped (the library works out each change from the rule's start up to
//     the year a time asks for, at every second for a rule that says so).
// Throws ECalendarError.
ParsedCalendar parseCalendarText(std::string_view text);

// What a streamed reading hands on, in file order.
struct CalendarVisitor
{
    // A calendar begins: its own properties, its time zones and its events that override an
    // occurrence of a recurring one (RECURRENCE-ID), all parsed and checked in advance.
    std::function<void(icalcomponent *calendar)> calendar;
    // One component of that calendar (a time zone excepted), parsed and put into the calendar
    // so that its times find their zones; it is freed once the call returns. line is where it
    // begins.
    std::function<void(icalcomponent *component, int line)> component;
    // The calendar ends: its last component was handed on, and it is still there.
    std::function<void(icalcomponent *calendar)> calendarEnd;
};

// Reads a calendar text as parseCalendarText does, with the same checks and errors, but holds
// no more of it than one component at a time (besides each calendar's time zones and
// overrides): the text's structure is checked through first, then each component is parsed
// and handed to the visitor in turn. Nothing reaches the visitor of a text that fails the
// check.
void streamCalendarText(std::string_view text, const CalendarVisitor &visitor);

// The same for a text given line by line (each without its line feed): lines is called twice,
// and gives the same lines to its sink each time.
using LineSink = std::function<void(std::string_view)>;
void streamCalendarLines(const std::function<void(const LineSink &)> &lines,
                         const CalendarVisitor &visitor);

// The most changes a time zone's rule is let give; a rule that gives more is cut to them. A
// zone of real rules changes twice a year: this covers thousands of years.
inline constexpr int kMaxZoneRuleChanges = 10000;

// The most parameters a property may have (real ones have a handful); the parser's time for a
// line grows with its length times its parameters.
inline constexpr std::size_t kMaxPropertyParameters = 100;

// The longest line handed to the parser, in bytes, not counting its line end.
inline constexpr std::size_t kFoldedLineBytes = 75;

} // namespace dayvex
