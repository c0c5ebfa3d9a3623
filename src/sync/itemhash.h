#pragma once

#include "items/icalendar.h"
#include "store/apptrecord.h"
#include "store/itemextras.h"
#include "store/todorecord.h"
#include "sync/syncstate.h"

#include <cstdint>
#include <string_view>

namespace dayvex {

// What the sync compares items by: a hash of the fields each side can hold. A record's local
// hash covers its stored fields; the content hash covers what survives the trip through a
// calendar text, so that an item the server sends back unchanged is known for the same.
using ItemHash = std::uint64_t;

// With extras, what the sidecar holds beyond the record counts too (its whole texts, end, zone,
// due date and completion, not the calendar as read, except a series' occurrences: its rule,
// exceptions and overrides); extras that hold no more than the record leave the hash as the
// record's alone.
ItemHash apptHash(const TApptRecord &record, const ItemExtras *extras = nullptr);
ItemHash toDoHash(const TToDoRecord &record, const ItemExtras *extras = nullptr);
ItemHash journalHash(std::string_view text);
// The item as a calendar carries it, its whole texts, end, zone and due date included.
ItemHash contentHash(const ImportedItem &item);

// The sync state's kind of an item read from a calendar text.
SyncKind syncKindOf(ImportedItem::Kind kind);

} // namespace dayvex
