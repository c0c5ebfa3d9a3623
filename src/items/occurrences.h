#pragma once

#include "items/icalparse.h"
#include "platform/datetime.h"

#include <libical/ical.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// A time of a calendar in the machine's local time: floating times and dates are local already.
// None where the time is no time of the calendar.
std::optional<DateTime> localTimeOf(const icaltimetype &t);

// One occurrence of a series, in the machine's local time.
struct Occurrence
{
    DateTime start = 0;  // local date, and time of day as a fraction (none for a date)
    bool allDay = false; // the series is one of dates, without a time of day
    // The occurrence's original start as RECURRENCE-ID writes it, in the form and zone of the
    // series' DTSTART ("20240105T100000", "20240105T090000Z", "20240105"); it names the
    // occurrence when it is changed (an override) or left out (EXDATE).
    std::string recurrenceId;
    // The occurrence comes from an override (a component with that RECURRENCE-ID), moved or
    // changed; its text is that component's.
    bool changed = false;
    const icalcomponent *component = nullptr; // the master or the override; owned by the series

    bool operator==(const Occurrence &o) const
    {
        return start == o.start && allDay == o.allDay && recurrenceId == o.recurrenceId &&
               changed == o.changed;
    }
};

// A repeating event or to-do item (used by one thread at a time): its first occurrence (DTSTART, a
// date, a floating time, a time in UTC or in a named zone), its rule (RRULE), the dates left out
// (EXDATE) and added (RDATE), and its occurrences changed or moved (components with a
// RECURRENCE-ID), expanded by the iCalendar library's own repeat rules. A component without a rule
// is a series of one.
class Series final
{
public:
    // A VCALENDAR that holds the master component, its overrides (same UID) and the zones they
    // name; or the master alone. A zone named without a VTIMEZONE is taken from the library's
    // zone database. Throws ECalendarError for text that holds no event or to-do.
    explicit Series(std::string_view icalText);
    // The same from components already read (copied; the series does not keep them).
    explicit Series(const icalcomponent *calendarOrMaster);

    // The occurrences whose local start day lies in fromDay..toDay (day numbers), in order of
    // their start. A rule that would give more than kMaxOccurrences in one range (a rule every
    // second, for years) gives its first kMaxOccurrences there; one that must be counted from
    // a start too long before the range (a count from the year 1) gives none there.
    std::vector<Occurrence> between(std::int64_t fromDay, std::int64_t toDay) const;
    // The first occurrence starting on day or later, if any.
    std::optional<Occurrence> firstFrom(std::int64_t day) const;

    // The master's UID ("" when it has none), and whether it repeats at all.
    const std::string &uid() const { return uid_; }
    bool repeats() const;

    static constexpr std::size_t kMaxOccurrences = 100000;

private:
    void adopt(icalcomponent *root);
    // Adds the occurrence first written as original, from the master or an override (whose
    // own start it shows), where its local day lies in fromDay..toDay.
    void addIfWithin(std::vector<Occurrence> &found, const icaltimetype &original,
                     const icalcomponent *from, bool changed, std::int64_t fromDay,
                     std::int64_t toDay) const;
    std::vector<Occurrence> collect(std::int64_t fromDay, std::int64_t toDay,
                                    std::size_t most) const;

    bool skipped(const icaltimetype &t) const;

    IcalComponentPtr root_;
    icalcomponent *master_ = nullptr;
    std::vector<const icalcomponent *> overrides_; // not cancelled
    icaltimetype start_{};
    std::string uid_;
    std::vector<std::int64_t> skipped_;     // sorted: the instants of EXDATEs and overrides
    std::vector<std::int64_t> skippedDays_; // sorted: the days of EXDATEs given as dates
    std::vector<icaltimetype> added_;       // RDATEs
    std::optional<icalrecurrencetype> rule_;
    struct RuleIteratorFree
    {
        void operator()(icalrecur_iterator *it) const;
    };
};

} // namespace dayvex
