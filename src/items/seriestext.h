#pragma once

#include "items/occurrences.h"
#include "items/repeatrule.h"
#include "platform/datetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace dayvex {

struct ItemExtras;

// A series' calendar text as the sidecar keeps it (a VCALENDAR with the zones it names, its main
// component and the overrides of its occurrences), and the edits the commands, the export, the
// import and the sync make on it. Every edit returns the whole calendar text anew; lines end in
// CRLF. Text that holds no event or to-do throws ECalendarError.

// Whether the text holds a series: a main component (no RECURRENCE-ID) with an RRULE or RDATE.
// Empty or unreadable text is no series.
bool isSeriesText(std::string_view icalText);
bool isSeries(const ItemExtras &extras);

// The main component's RRULE value as written ("" for none), how its DTSTART is written, and
// its rule as the editor shows it (None where it has no RRULE).
std::string seriesRRule(std::string_view icalText);
SeriesStart seriesStartOf(std::string_view icalText);
RepeatRule seriesRule(std::string_view icalText);

// What a new series is made of when an item that did not repeat is given a rule: its UID, its
// local start (a date for an all-day item, else a floating local time), its local end (none:
// no DTEND), its texts in UTF-8, and whether it is a to-do item (VTODO) or an appointment.
struct SeriesSeed
{
    std::string uid;
    DateTime start = 0;
    bool allDay = false;
    std::optional<DateTime> end;
    std::string title;
    std::string notes;
    bool toDo = false;
};
// The calendar text of a new series of that seed repeating by rrule (an RRULE value).
std::string newSeriesText(const SeriesSeed &seed, std::string_view rrule);

// The text with the main component's RRULE replaced by rrule; an empty rrule removes it (with
// no RDATE left the item no longer repeats, and its EXDATEs and overrides go with it).
std::string withRRule(std::string_view icalText, std::string_view rrule);
// The text with the occurrence recurrenceId (as Occurrence::recurrenceId gives it) left out:
// an EXDATE on the main component, and any override of that occurrence removed.
std::string withExdate(std::string_view icalText, std::string_view recurrenceId);
// The text with an override put in place of any override of the same RECURRENCE-ID. The
// override is the text of one VEVENT or VTODO with a RECURRENCE-ID (no VCALENDAR around it);
// its UID is set to the series'.
std::string withOverride(std::string_view icalText, std::string_view overrideComponent);
// The override the text holds for an occurrence, or else one made from the main component for
// it: its start moved to the occurrence (the end keeping the length), RECURRENCE-ID set, and no
// RRULE, RDATE or EXDATE. The component's text alone, for withOverride.
std::string overrideFor(std::string_view icalText, std::string_view recurrenceId);

// The series, or one of its occurrences (its override, made where there is none), put where an
// edit puts it: the seed's local start, all-day or not, end (none: the length it had) and texts
// (the seed's uid and kind are not used). The start keeps the form of the series' (a date, a
// floating time, UTC or its zone) as long as the item stays all-day or timed.
std::string withMasterAt(std::string_view icalText, const SeriesSeed &seed);
std::string withOccurrenceAt(std::string_view icalText, std::string_view recurrenceId,
                             const SeriesSeed &seed);
// The occurrence done: its override (made where there is none) gets STATUS:COMPLETED and the
// moment (COMPLETED, in UTC) for a to-do item, X-DAYVEX-DONE:TRUE for an appointment.
std::string withOccurrenceDone(std::string_view icalText, std::string_view recurrenceId,
                               DateTime completedLocal);
// Whether an occurrence is done (see withOccurrenceDone).
bool occurrenceDone(const Occurrence &occurrence);
// The occurrence of a series a recurrence id names, where it still has one (not left out).
std::optional<Occurrence> occurrenceNamed(const Series &series, std::string_view recurrenceId);

// A series split at one of its occurrences (This and the following): `ended` is the series
// ending before it (UNTIL the last moment before the occurrence, its overrides and EXDATEs of
// later occurrences dropped, an RDATE at or after it dropped); `following` a series of its own
// UID (newUid) starting at the occurrence with the same rule (a COUNT lessened by the
// occurrences before), carrying the overrides and EXDATEs from the occurrence on, and naming the
// series it came from (X-DAYVEX-SPLIT-FROM, see splitFrom). `first` is the
// following series' first start, as its record holds it (local).
struct SeriesSplit
{
    std::string ended;
    std::string following;
    DateTime first = 0;
};
SeriesSplit splitSeries(std::string_view icalText, std::string_view recurrenceId,
                        std::string_view newUid);
// The UID of the series a following series was split from ("" for none), and the recurrence
// id of the occurrence it was split at, in the form of the old series' ids (for a following
// series written before the split named it: its own start). The new series is written before
// the old one is ended; where a stop came between the two writes, a reader ends the old series
// there itself (see SplitEnds), so that it sees the split whole.
std::string splitFrom(std::string_view icalText);
std::string splitAt(std::string_view icalText);
// The recurrence id a following series names for its split, read without parsing the text
// ("" where it names none).
std::string namedSplitAt(std::string_view icalText);
// The UID the text's first UID line gives, its folded lines joined, read without parsing the
// text ("" for none): a series' UID, which its overrides share.
std::string uidLineOf(std::string_view icalText);
// The series as one of its own under another UID (a copy of it): its overrides take the UID
// too, and it names no series it was split from.
std::string withUid(std::string_view icalText, std::string_view uid);
// The series ended before the occurrence recurrenceId, as a split ends it (see splitSeries); a
// series that ends before it already keeps its end.
std::string endedBefore(std::string_view icalText, std::string_view recurrenceId);

} // namespace dayvex
