/*
 * Decides how much of an item's extra data still applies to its record, and which days the item
 * covers. A record is reduced to a projection, matchOf compares two projections field by field,
 * and the resulting flags tell keepStanding which extras to drop. Both standingExtras overloads
 * end in keepStanding, so the dropping rules live in one place. The day span is worked out
 * separately, from the record's date and the optional end values.
 */
#include "store/itemextras.h"

#include "store/apptrecord.h"
#include "store/todorecord.h"

#include <algorithm>
#include <cmath>

namespace dayvex {

namespace {

// Dates compare as the records hold them: a NaN never equals itself, but a row that expected
// one still describes a record that holds one.
bool sameDate(DateTime a, DateTime b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

RecordProjection projectionOf(const TApptRecord &record)
{
    // The initializers go by position, and four of them are texts, so swapping two would still
    // compile.
    return {record.ApptDate, record.ApptTime, record.ApptTitle, record.ApptNotes,
            record.ApptStatus};
}

RecordProjection projectionOf(const TToDoRecord &record)
{
    // With the time always empty here, two to-do projections agree on their moment exactly when
    // their dates do.
    return {record.ToDoDate, std::string(), record.ToDoTitle, record.ToDoNotes, record.ToDoStatus};
}

bool RecordProjection::operator==(const RecordProjection &other) const
{
    return sameDate(date, other.date) && time == other.time && title == other.title &&
           notes == other.notes && status == other.status;
}

bool ItemExtras::holdsNothingMore() const
{
    // The optionals are tested for presence, not value: an end that holds 0 still counts as
    // something more.
    return uid.empty() && title.empty() && notes.empty() && !end && !endDate && tzid.empty() &&
           !zoneStart && !zoneEnd && !due && !completed && icalText.empty();
}

ProjectionMatch matchOf(const RecordProjection &expected, const RecordProjection &actual)
{
    // Filled by position in the order title, notes, when, status; all four are bools, so a wrong
    // order would go unnoticed.
    return {expected.title == actual.title, expected.notes == actual.notes,
            sameDate(expected.date, actual.date) && expected.time == actual.time,
            expected.status == actual.status};
}

std::optional<ItemExtras> standingExtras(const RecordProjection &expected, const ItemExtras &extras,
                                         const RecordProjection &actual)
{
    return standingExtras(extras, matchOf(expected, actual));
}

bool holdsRepeatRule(std::string_view icalText)
{
    // The rules of a time zone's changes are no repeat rule of the item.
    bool inZone = false;
    for (std::size_t at = 0; at < icalText.size();) {
        // The last line may lack its newline: find then gives npos, which min cuts to the text's
        // size, and the next position lands past the end and stops the loop.
        const std::size_t end = std::min(icalText.find('\n', at), icalText.size());
        const std::string_view line = icalText.substr(at, end - at);
        at = end + 1;
        if (line.starts_with("BEGIN:VTIMEZONE"))
            inZone = true;
        else if (line.starts_with("END:VTIMEZONE"))
            inZone = false;
        else if (!inZone && (line.starts_with("RRULE") || line.starts_with("RDATE")) &&
                 line.size() > 5 && (line[5] == ':' || line[5] == ';'))
            return true;
    }
    return false;
}

std::optional<ItemExtras> standingExtras(const ItemExtras &extras, const ProjectionMatch &match)
{
    if (!match.title && !match.when)
        return std::nullopt;
    ItemExtras standing = extras;
    // The result can be ignored, since the check above has already ruled out the only case that
    // returns false.
    keepStanding(standing, match);
    return standing;
}

bool keepStanding(ItemExtras &standing, const ProjectionMatch &match)
{
    const bool sameTitle = match.title;
    const bool sameWhen = match.when;
    // Leaves before anything is changed, so on false the caller's extras are still complete, not
    // cleared.
    if (!sameTitle && !sameWhen)
        return false;
    if (!sameTitle)
        standing.title.clear();
    if (!match.notes)
        standing.notes.clear();
    if (!sameWhen) {
        standing.end.reset();
        standing.endDate.reset();
        standing.tzid.clear();
        standing.zoneStart.reset();
        standing.zoneEnd.reset();
        // A repeat rule stood on the start the record no longer holds: the record wins, and the
        // item no longer repeats.
        if (holdsRepeatRule(standing.icalText))
            standing.icalText.clear();
    }
    if (!match.status)
        standing.completed.reset();
    return true;
}

DaySpan daySpanOf(DateTime recordDate, const ItemExtras *extras)
{
    if (!extras)
        return daySpanOf(recordDate, std::nullopt, std::nullopt);
    return daySpanOf(recordDate, extras->end, extras->endDate);
}

DaySpan daySpanOf(DateTime recordDate, const std::optional<DateTime> &end,
                  const std::optional<DateTime> &endDate)
{
    DaySpan span;
    // A date that is no day gives the span 0 to 0, whatever the end values hold.
    if (!isValidDateTime(recordDate))
        return span;
    span.first = dayOf(recordDate);
    span.last = span.first;
    if (endDate && isValidDateTime(*endDate))
        span.last = std::max(span.last, dayOf(*endDate));
    if (end && isValidDateTime(*end)) {
        // An end at midnight closes the day before: 23:00 to 00:00 is one evening.
        std::int64_t lastDay = dayOf(*end);
        if (*end == std::floor(*end) && lastDay > span.first)
            --lastDay;
        // The later of the two ends wins, and the span never ends before it starts. From day 100,
        // an end at 102.0 gives 100 to 101, and one at 102.5 gives 100 to 102.
        span.last = std::max(span.last, lastDay);
    }
    return span;
}

} // namespace dayvex
