/*
 * Boils an item's fields down to one 64-bit number, so that two items can be compared by a single
 * value. Each function feeds a kind mark and then its fields to a Hasher in a fixed order.
 * Changing that order, a mark or the constants changes the result, so hashes kept from before
 * would no longer match.
 */
#include "sync/itemhash.h"

#include "items/timeofday.h"

#include <optional>
#include <string>

namespace dayvex {

namespace {

class Hasher final
{
public:
    Hasher &add(std::string_view part)
    {
        for (unsigned char c : part) {
            h_ ^= c;
            h_ *= 1099511628211ull;
        }
        // Ends each part, so that ab and c hash differently from a and bc.
        h_ ^= 0x1f;
        h_ *= 1099511628211ull;
        return *this;
    }
    ItemHash value() const { return h_; }

private:
    ItemHash h_ = 14695981039346656037ull;
};

std::string dayText(DateTime date)
{
    return std::to_string(dayOf(date));
}

} // namespace

ItemHash apptHash(const TApptRecord &r)
{
    return Hasher()
        .add("A")
        .add(dayText(r.ApptDate))
        .add(r.ApptTime)
        .add(r.ApptTitle)
        .add(r.ApptNotes)
        .add(r.ApptStatus)
        .value();
}

ItemHash toDoHash(const TToDoRecord &r)
{
    return Hasher()
        .add("T")
        .add(dayText(r.ToDoDate))
        .add(r.ToDoStatus)
        .add(r.ToDoTitle)
        .add(r.ToDoNotes)
        .value();
}

ItemHash journalHash(std::string_view text)
{
    return Hasher().add("J").add(text).value();
}

SyncKind syncKindOf(ImportedItem::Kind kind)
{
    switch (kind) {
    case ImportedItem::Kind::Appointment:
        return SyncKind::Appointment;
    case ImportedItem::Kind::ToDo:
        return SyncKind::ToDo;
    case ImportedItem::Kind::Journal:
        break;
    }
    return SyncKind::Journal;
}

// The item as a calendar carries it: what survives the trip through a calendar text.
ItemHash contentHash(const ImportedItem &item)
{
    Hasher h;
    h.add(std::string(1, static_cast<char>(syncKindOf(item.kind)))).add(dayText(item.date));
    // A time counts as its minutes, so 9:05 gives 545 however it is written; no time gives an
    // empty part, distinct from midnight's 0.
    if (const std::optional<TimeOfDay> t = timeOfDayIn(item.time))
        h.add(std::to_string(t->hour * 60 + t->minute));
    else
        h.add("");
    return h.add(item.title).add(item.notes).add(item.status).value();
}

} // namespace dayvex
