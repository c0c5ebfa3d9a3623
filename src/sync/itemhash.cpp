#include "sync/itemhash.h"

#include "items/timeofday.h"
#include "sync/seriesmerge.h"

#include <cstdio>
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

std::string momentText(const std::optional<DateTime> &moment)
{
    if (!moment)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", *moment);
    return text;
}

bool carriesMore(const ItemExtras &x, bool withCompletion)
{
    return !x.title.empty() || !x.notes.empty() || x.end || x.endDate || !x.tzid.empty() || x.due ||
           (withCompletion && x.completed);
}

// What of the extras a hash covers; nothing where they carry no more than the record, so that
// items without them hash as they always did.
Hasher &addExtras(Hasher &h, const ItemExtras *x, bool withCompletion)
{
    // A series' occurrences (its rule, the dates left out, its overrides) are part of the item.
    const std::string shape = x ? seriesShape(x->icalText) : std::string();
    if (!x || (!carriesMore(*x, withCompletion) && shape.empty()))
        return h;
    if (!shape.empty())
        h.add("~").add(shape);
    h.add("+").add(x->title).add(x->notes).add(momentText(x->end)).add(momentText(x->endDate));
    h.add(x->tzid).add(momentText(x->due));
    if (withCompletion)
        h.add(momentText(x->completed));
    return h;
}

} // namespace

ItemHash apptHash(const TApptRecord &r, const ItemExtras *extras)
{
    Hasher h;
    h.add("A").add(dayText(r.ApptDate)).add(r.ApptTime).add(r.ApptTitle).add(r.ApptNotes);
    h.add(r.ApptStatus);
    return addExtras(h, extras, true).value();
}

ItemHash toDoHash(const TToDoRecord &r, const ItemExtras *extras)
{
    Hasher h;
    h.add("T").add(dayText(r.ToDoDate)).add(r.ToDoStatus).add(r.ToDoTitle).add(r.ToDoNotes);
    return addExtras(h, extras, true).value();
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
    if (const std::optional<TimeOfDay> t = timeOfDayIn(item.time))
        h.add(std::to_string(t->hour * 60 + t->minute));
    else
        h.add("");
    h.add(item.title).add(item.notes).add(item.status);
    // The time of completion is left out: Dayvex's own text of an item done gives the time of
    // the version it is made for.
    return addExtras(h, &item.extras, false).value();
}

} // namespace dayvex
