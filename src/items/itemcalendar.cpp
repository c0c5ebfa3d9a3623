/*
 * Turns a stored appointment or to-do into calendar text, and works out what in it differs from
 * the text it was last read from. A fresh calendar is built from the record first; where the
 * extras keep an earlier text, that text is parsed back into an item, compared with the present
 * one, and then returned as it stands, merged with the changes, or passed over for the fresh one.
 * The splitter at the end cuts a calendar into zones and other components, and the merge uses it
 * to find out whether a zone is already there. Nothing is kept between calls.
 */
#include "items/itemcalendar.h"

#include "items/icalimport.h"
#include "items/icalparse.h"
#include "items/timeofday.h"
#include "platform/clock.h"
#include "platform/codepage1252.h"

#include <optional>

namespace dayvex {

namespace {

// Minutes since midnight, so 14:30 gives 870. A time that can't be read gives none, which equals
// another none but differs from midnight's 0.
std::optional<int> minutesOf(std::string_view time)
{
    if (const std::optional<TimeOfDay> t = timeOfDayIn(time))
        return t->hour * 60 + t->minute;
    return std::nullopt;
}

// Lets CRLF and LF forms of the same text compare equal in textChanged.
std::string withoutCarriageReturns(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

// Whether a text differs: whole where now holds it whole, else as the records hold it. An
// empty whole text is the record's field.
bool textChanged(const std::string &beforeWhole, const std::string &beforeStored,
                 const std::string &nowWhole, const std::string &nowStored)
{
    if (nowWhole.empty())
        return nowStored != beforeStored;
    // The whole text is UTF-8 and the record's field is not, so the field is converted before the
    // two are compared.
    const std::string before = beforeWhole.empty() ? ansiToUtf8(beforeStored) : beforeWhole;
    return withoutCarriageReturns(nowWhole) != withoutCarriageReturns(before);
}

// Extras that were null reach changesBetween as a default ItemExtras; this tells them from extras
// that hold something.
bool extrasHeld(const ImportedItem &item)
{
    const ItemExtras &x = item.extras;
    return !x.title.empty() || !x.notes.empty() || x.end || x.endDate || !x.tzid.empty() || x.due ||
           x.completed || !x.icalText.empty() || !x.uid.empty();
}

// The calendar of one component: header, the zone named (where this machine knows it),
// the component and the footer.
std::string calendarOf(const std::string &component, const std::string &tzid)
{
    std::string out = calendarHeader();
    if (!tzid.empty())
        out += zoneComponent(tzid);
    out += component;
    out += calendarFooter();
    return out;
}

// A zone that Dayvex's own text gives and the merged one lacks goes in before the item.
std::string withZoneOf(std::string merged, const std::string &ours, const std::string &tzid)
{
    for (const auto &[name, text] : calendarPieces(merged).zones)
        if (name == tzid)
            return merged;
    for (const auto &[name, text] : calendarPieces(ours).zones) {
        if (name != tzid)
            continue;
        // The zone goes before the first event, or before the first to-do where no event is found.
        // The match must begin a line, so the same words inside a property's value don't count.
        for (const char *begin : {"BEGIN:VEVENT", "BEGIN:VTODO"}) {
            const std::size_t at = merged.find(begin);
            if (at != std::string::npos && (at == 0 || merged[at - 1] == '\n')) {
                merged.insert(at, text);
                return merged;
            }
        }
    }
    return merged;
}

template <class Record>
std::string mergedCalendar(const Record &record, const ItemExtras *extras, const std::string &ours,
                           DateTime stamp, bool startSeen)
{
    if (!extras || extras->icalText.empty())
        return ours;
    const std::optional<ImportedItem> before = singleItemOf(extras->icalText);
    const ImportedItem now = itemOf(record, extras);
    // Without one earlier item of the same kind there is nothing to compare with, so the fresh
    // text stands.
    if (!before || before->kind != now.kind)
        return ours;
    const ItemChanges changed = changesBetween(*before, now, startSeen);
    if (!changed.title && !changed.notes && !changed.start && !changed.status && !changed.end &&
        !changed.due && !changed.zone)
        return extras->icalText;
    std::string merged = mergeIntoServerText(extras->icalText, ours, changed, stamp);
    return changed.zone ? withZoneOf(std::move(merged), ours, extras->tzid) : merged;
}

} // namespace

// A text with no items gives none, just as one with several does. Only ECalendarError is caught;
// other exceptions reach the caller.
std::optional<ImportedItem> singleItemOf(std::string_view text)
{
    try {
        ImportPlan plan = planImport(text, today());
        if (plan.items.size() == 1)
            return std::move(plan.items.front());
    } catch (const ECalendarError &) {
    }
    return std::nullopt;
}

ImportedItem itemOf(const TApptRecord &r, const ItemExtras *extras)
{
    ImportedItem item;
    item.kind = ImportedItem::Kind::Appointment;
    item.date = static_cast<DateTime>(dayOf(r.ApptDate));
    item.time = r.ApptTime;
    item.title = r.ApptTitle;
    item.notes = r.ApptNotes;
    item.status = r.ApptStatus;
    if (extras)
        item.extras = *extras;
    return item;
}

// A to-do record supplies no time, so item.time keeps its default.
ImportedItem itemOf(const TToDoRecord &r, const ItemExtras *extras)
{
    ImportedItem item;
    item.kind = ImportedItem::Kind::ToDo;
    item.date = static_cast<DateTime>(dayOf(r.ToDoDate));
    item.title = r.ToDoTitle;
    item.notes = r.ToDoNotes;
    item.status = r.ToDoStatus;
    if (extras)
        item.extras = *extras;
    return item;
}

// One matching row is enough; a position without rows gives false.
bool startSeen(const ExtrasTable &table, int position, const RecordProjection &actual)
{
    for (const SidecarRow *row : table.rowsAt(position))
        if (row->expected.date == actual.date && row->expected.time == actual.time)
            return true;
    return false;
}

ItemChanges changesBetween(const ImportedItem &before, const ImportedItem &now, bool startSeen)
{
    ItemChanges changed;
    changed.title = textChanged(before.extras.title, before.title, now.extras.title, now.title);
    changed.notes = textChanged(before.extras.notes, before.notes, now.extras.notes, now.notes);
    // Days and minutes are compared, so a time written differently but meaning the same minute is
    // no change.
    changed.start =
        dayOf(now.date) != dayOf(before.date) || minutesOf(now.time) != minutesOf(before.time);
    changed.status = now.status != before.status;
    if (startSeen && extrasHeld(now)) {
        const ItemExtras &a = before.extras;
        const ItemExtras &b = now.extras;
        // The zone matters only to an item with a readable time; without one, a different tzid is
        // not a change.
        const bool timed = minutesOf(now.time).has_value();
        changed.zone = timed && a.tzid != b.tzid;
        // A moved start marks the end even where the end is equal. If 10:00 to 11:00 becomes 9:30
        // to 11:00, keeping the old length would end it at 10:30.
        if (now.kind == ImportedItem::Kind::Appointment)
            changed.end = changed.start || a.end != b.end || a.endDate != b.endDate;
        else
            changed.due = changed.start || a.due != b.due;
    }
    return changed;
}

std::string itemCalendar(const TApptRecord &record, const ItemExtras *extras,
                         const std::string &uid, DateTime stamp, bool startSeen)
{
    // Built even when the stored text may come back unchanged, since it is both the fallback and
    // the source the merge takes new values from. The zone is named only for a readable time.
    const std::string ours =
        calendarOf(appointmentComponent(record, uid, stamp, extras),
                   extras && minutesOf(record.ApptTime) ? extras->tzid : std::string());
    return mergedCalendar(record, extras, ours, stamp, startSeen);
}

std::string itemCalendar(const TToDoRecord &record, const ItemExtras *extras,
                         const std::string &uid, DateTime stamp, bool startSeen)
{
    return mergedCalendar(record, extras,
                          calendarOf(toDoComponent(record, uid, stamp, extras), std::string()),
                          stamp, startSeen);
}

// Walks the text line by line, counting nested BEGIN and END lines. The calendar's own lines are
// at depth 1 and are dropped; components start at depth 2.
CalendarPieces calendarPieces(std::string_view calendar)
{
    CalendarPieces pieces;
    int depth = 0;
    bool inZone = false;
    std::string zone;
    std::string zoneName;
    for (std::size_t at = 0; at < calendar.size();) {
        std::size_t end = calendar.find('\n', at);
        end = end == std::string_view::npos ? calendar.size() : end + 1;
        const std::string_view line = calendar.substr(at, end - at);
        at = end;
        std::string_view bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r'))
            bare.remove_suffix(1);
        const bool begins = bare.rfind("BEGIN:", 0) == 0;
        const bool ends = bare.rfind("END:", 0) == 0;
        // Raised before a BEGIN line is sorted and lowered after an END line is, so both belong to
        // their component. BEGIN:VCALENDAR gives 1, BEGIN:VEVENT 2, a nested BEGIN:VALARM 3, and
        // END:VEVENT is still kept at 2.
        if (begins)
            ++depth;
        if (depth == 2 && begins && bare == "BEGIN:VTIMEZONE")
            inZone = true;
        if (depth >= 2) {
            if (inZone) {
                zone += line;
                if (depth == 2 && bare.rfind("TZID:", 0) == 0)
                    zoneName = std::string(bare.substr(5));
            } else {
                pieces.items += line;
            }
        }
        if (ends) {
            if (depth == 2 && inZone) {
                pieces.zones.emplace_back(std::move(zoneName), std::move(zone));
                // A moved-from string has no guaranteed content, so both are emptied before the
                // next zone is gathered.
                zone.clear();
                zoneName.clear();
                inZone = false;
            }
            --depth;
        }
    }
    return pieces;
}

} // namespace dayvex
