#pragma once

#include "items/componentmerge.h"
#include "items/icalmapping.h"
#include "store/apptrecord.h"
#include "store/sidecar.h"
#include "store/todorecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dayvex {

// The one item a calendar text stands for (a series is one item: its main component, its
// overrides with it); none where it is no such text (several items, a damaged text).
std::optional<ImportedItem> singleItemOf(std::string_view text);

// An appointment or to-do item as a calendar would carry it: its record's fields, and what the
// sidecar holds beyond them (none where extras is null).
ImportedItem itemOf(const TApptRecord &record, const ItemExtras *extras);
ImportedItem itemOf(const TToDoRecord &record, const ItemExtras *extras);

// What differs between an item as a calendar text gave it (before) and as Dayvex holds it now.
// Titles and notes are compared whole where now holds them whole, else as the record holds them.
// Where now carries extras that saw the record's start as it is (startSeen), its end, due date
// and zone are compared too, and a moved start counts as a new end: the sidecar says where the
// item ends. Otherwise (no extras, or a start another program moved) a moved start keeps the
// item's zone and length.
ItemChanges changesBetween(const ImportedItem &before, const ImportedItem &now,
                           bool startSeen = true);

// Whether the sidecar's row of the record at position saw its start as it is now (the row
// expected the record's date and time): where another program moved it, the sidecar no longer
// knows where the item ends.
bool startSeen(const ExtrasTable &table, int position, const RecordProjection &actual);

// The calendar text of one item (header, the zone its times name, its component, footer) for an
// export or a sync. Where the extras hold the item's calendar as last read, that text comes back
// with only what Dayvex changed written anew (see mergeIntoServerText): its alarms, location,
// categories and the like survive; unchanged, it comes back as it was.
std::string itemCalendar(const TApptRecord &record, const ItemExtras *extras,
                         const std::string &uid, DateTime stamp, bool startSeen = true);
std::string itemCalendar(const TToDoRecord &record, const ItemExtras *extras,
                         const std::string &uid, DateTime stamp, bool startSeen = true);

// A calendar text in the pieces an export joins into one calendar: its time zones, each by its
// TZID with its text, and the text of its other components. Lines end as they ended.
struct CalendarPieces
{
    std::vector<std::pair<std::string, std::string>> zones;
    std::string items;
};
CalendarPieces calendarPieces(std::string_view calendar);

} // namespace dayvex
