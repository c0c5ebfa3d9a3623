#pragma once

#include "platform/datetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dayvex {

struct TApptRecord;
struct TToDoRecord;

// The data file a sidecar row belongs to.
enum class ItemFile : char {
    Appointments = 'A', // ApptList.dat
    ToDos = 'T',        // ToDoList.dat
};

// The fields of a record as a sidecar row expects to find them, exactly as stored (code page
// 1252). A row stands only as far as its record still holds these.
struct RecordProjection
{
    DateTime date = 0;
    std::string time; // ApptTime; empty for a to-do item
    std::string title;
    std::string notes;
    std::string status; // ApptStatus or ToDoStatus

    // Dates compare as stored: a NaN a row expected matches a NaN the record holds.
    bool operator==(const RecordProjection &other) const;
};

RecordProjection projectionOf(const TApptRecord &record);
RecordProjection projectionOf(const TToDoRecord &record);

// What a record cannot hold of an item. Texts are UTF-8; an empty text or an absent value means
// the record's own field is all there is. Dates and moments are local (the calendar the records
// are kept in), except the zone's own times.
struct ItemExtras
{
    // The longest texts the editors take, in characters.
    static constexpr std::size_t kMaxTitleCharacters = 255;
    static constexpr std::size_t kMaxNotesCharacters = 32000;

    // Stable for the item's life, the same on export and on every sync.
    std::string uid;
    // The full title and notes; the record holds their code-page-1252 projection.
    std::string title;
    std::string notes;

    // Appointments. A timed appointment ends at `end` (a local date and time after its start,
    // possibly days later); an all-day appointment (no time text) lasts to `endDate`, the last
    // day it covers (not the day after).
    std::optional<DateTime> end;
    std::optional<DateTime> endDate;
    // The zone the item was made in (a TZID such as "America/New_York"); empty for local time.
    // The record and `end` hold the local projection; zoneStart and zoneEnd are the same times
    // on the zone's clock, as the editor shows them beside the local ones.
    std::string tzid;
    std::optional<DateTime> zoneStart;
    std::optional<DateTime> zoneEnd;

    // To-do items: the day it is due, and the local moment it was done.
    std::optional<DateTime> due;
    std::optional<DateTime> completed;

    // The item's whole calendar component as last read (an import or a sync), so that what
    // Dayvex does not show (alarms, location, categories...) survives an edit. Empty when none.
    std::string icalText;

    bool operator==(const ItemExtras &) const = default;

    // True when the extras hold nothing the record does not. A UID is something more: an item
    // imported or synced keeps the UID its partners know it by (this folder would give it
    // another), so that a later export or sync names it alike and no partner sees it twice.
    bool holdsNothingMore() const;
};

// Whether a calendar text holds a repeat rule line (RRULE or RDATE): a series, as far as the
// store can tell without reading the text.
bool holdsRepeatRule(std::string_view icalText);

// What of a row still stands against the record as it is now (`actual`), given the projection
// the row expected (`expected`). A field the record no longer matches takes its contradicted
// extras with it: another title drops the full title, other notes drop the full notes, another
// date or time drops the end and the zone, a to-do item no longer done drops its completion
// time. A record that matches neither in title nor in date and time is another item: nothing
// stands. Otherwise the UID and the calendar text follow the item.
std::optional<ItemExtras> standingExtras(const RecordProjection &expected, const ItemExtras &extras,
                                         const RecordProjection &actual);

// Which fields of a record still hold what a row expects, for a reader that compares them in
// its own way (the day lists compare the fields their index keeps).
struct ProjectionMatch
{
    bool title = true, notes = true, when = true, status = true;
    bool all() const { return title && notes && when && status; }
};
std::optional<ItemExtras> standingExtras(const ItemExtras &extras, const ProjectionMatch &match);
// The same in place: false where nothing stands (the record is another item).
bool keepStanding(ItemExtras &extras, const ProjectionMatch &match);
ProjectionMatch matchOf(const RecordProjection &expected, const RecordProjection &actual);

// The first and last day an item covers: its record's day, and the day of its end or its end
// date where the extras hold a later one.
struct DaySpan
{
    std::int64_t first = 0;
    std::int64_t last = 0;
    bool covers(std::int64_t day) const { return day >= first && day <= last; }
    bool meets(std::int64_t from, std::int64_t to) const { return first <= to && last >= from; }
};
DaySpan daySpanOf(DateTime recordDate, const ItemExtras *extras);
DaySpan daySpanOf(DateTime recordDate, const std::optional<DateTime> &end,
                  const std::optional<DateTime> &endDate);

} // namespace dayvex
