/*
 * Edits the server's calendar tree in place and writes it back as text, so whatever is not
 * replaced survives. Both texts are parsed into trees of their own, and firstItem picks the
 * component to work on in each. The length of a server event is read before anything is removed;
 * then the owned properties are dropped from the target, cloned from the source, and the length
 * added back. Other components of the server's calendar stay as they are. If either side lacks an
 * item, or the two kinds differ, Dayvex's text is returned unchanged.
 */
#include "sync/componentmerge.h"

#include "items/icalendar.h"
#include "items/icalparse.h"

#include <libical/ical.h>

#include <memory>
#include <optional>
#include <vector>

namespace dayvex {

namespace {

struct ComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

// The properties that Dayvex's version of an item decides.
constexpr icalproperty_kind kOwned[] = {
    ICAL_SUMMARY_PROPERTY, ICAL_DESCRIPTION_PROPERTY,     ICAL_DTSTART_PROPERTY,
    ICAL_DTEND_PROPERTY,   ICAL_DURATION_PROPERTY,        ICAL_DUE_PROPERTY,
    ICAL_STATUS_PROPERTY,  ICAL_PRIORITY_PROPERTY,        ICAL_COMPLETED_PROPERTY,
    ICAL_DTSTAMP_PROPERTY, ICAL_PERCENTCOMPLETE_PROPERTY,
};
constexpr const char *kDayvexStatus = "X-DAYVEX-STATUS";

bool owned(icalproperty *p)
{
    // Non-standard properties all share the one kind ICAL_X_PROPERTY, so Dayvex's own is told
    // apart by its name, compared exactly.
    const icalproperty_kind kind = icalproperty_isa(p);
    for (icalproperty_kind k : kOwned)
        if (k == kind)
            return true;
    if (kind == ICAL_X_PROPERTY) {
        const char *name = icalproperty_get_x_name(p);
        return name && std::string_view(name) == kDayvexStatus;
    }
    return false;
}

// Looks at the direct children only and passes over others, such as time zones. The pointer is
// borrowed: it lives as long as the calendar.
icalcomponent *firstItem(icalcomponent *calendar)
{
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT ||
            kind == ICAL_VJOURNAL_COMPONENT)
            return c;
    }
    return nullptr;
}

// Server texts go through the same reader as an import's, which no member can hang.
ComponentPtr parse(std::string_view text)
{
    try {
        ParsedCalendar parsed = parseCalendarText(text);
        if (icalcomponent_isa(parsed.root.get()) != ICAL_VCALENDAR_COMPONENT)
            return nullptr;
        // The tree changes owner here; without the release it would be freed twice.
        return ComponentPtr(parsed.root.release());
    } catch (const ECalendarError &) {
        return nullptr;
    }
}

} // namespace

std::string mergeIntoServerText(std::string_view serverText, std::string_view dayvexText)
{
    ComponentPtr server = parse(serverText);
    ComponentPtr ours = parse(dayvexText);
    icalcomponent *target = server ? firstItem(server.get()) : nullptr;
    icalcomponent *source = ours ? firstItem(ours.get()) : nullptr;
    if (!target || !source || icalcomponent_isa(target) != icalcomponent_isa(source))
        return std::string(dayvexText);
    // Dayvex holds no end of a timed appointment: where its version names none, the server's
    // length of the item stays, as a duration, so that a moved start keeps it.
    const bool oursHasEnd = icalcomponent_get_first_property(source, ICAL_DTEND_PROPERTY) ||
                            icalcomponent_get_first_property(source, ICAL_DURATION_PROPERTY);
    std::optional<icaldurationtype> keptLength;
    if (!oursHasEnd && icalcomponent_isa(target) == ICAL_VEVENT_COMPONENT) {
        // Must run before the drop below, which removes the start and end it reads. A server event
        // from 10:00 to 11:30 gives 1h30, so a start moved to 14:00 ends at 15:30.
        if (icalcomponent_get_first_property(target, ICAL_DURATION_PROPERTY)) {
            keptLength = icalcomponent_get_duration(target);
        } else if (icalcomponent_get_first_property(target, ICAL_DTEND_PROPERTY)) {
            const icaltimetype start = icalcomponent_get_dtstart(target);
            const icaltimetype end = icalcomponent_get_dtend(target);
            if (!icaltime_is_null_time(start) && !icaltime_is_null_time(end))
                keptLength = icaltime_subtract(end, start);
        }
    }
    // Collected first, since removing a property during the walk would upset the component's own
    // iterator.
    std::vector<icalproperty *> drop;
    for (icalproperty *p = icalcomponent_get_first_property(target, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(target, ICAL_ANY_PROPERTY))
        if (owned(p))
            drop.push_back(p);
    for (icalproperty *p : drop) {
        icalcomponent_remove_property(target, p);
        // Removing only detaches the property, so it has to be freed as well.
        icalproperty_free(p);
    }
    // Clones are added because the originals still belong to the source tree, which frees them
    // itself.
    for (icalproperty *p = icalcomponent_get_first_property(source, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(source, ICAL_ANY_PROPERTY))
        if (owned(p))
            icalcomponent_add_property(target, icalproperty_new_clone(p));
    // A zero length, or a negative one from an end before its start, is not written.
    if (keptLength && !icaldurationtype_is_null_duration(*keptLength) && !keptLength->is_neg)
        icalcomponent_add_property(target, icalproperty_new_duration(*keptLength));
    char *text = icalcomponent_as_ical_string_r(server.get());
    std::string out = text ? text : "";
    icalmemory_free_buffer(text);
    return out.empty() ? std::string(dayvexText) : out;
}

} // namespace dayvex
