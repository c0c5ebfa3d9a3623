#include "sync/seriesmerge.h"

#include "items/icalmapping.h"
#include "items/icalparse.h"
#include "store/itemextras.h"

#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <set>

namespace dayvex {

namespace {

// A series as its pieces: the parsed calendar, its main component, and its overrides by the
// instant of their RECURRENCE-ID.
struct SeriesParts
{
    IcalComponentPtr root;
    icalcomponent *master = nullptr;
    std::map<std::int64_t, icalcomponent *> overrides;
};

std::int64_t instantOfProperty(icalproperty *p, icalcomponent *c)
{
    const icaltimetype t = icalproperty_get_datetime_with_component(p, c);
    if (icaltime_is_null_time(t))
        return 0;
    // Dates and floating times compare by their fields, as the same writer gives them alike.
    return static_cast<std::int64_t>(icaltime_as_timet_with_zone(t, t.zone ? t.zone : nullptr));
}

bool isItem(icalcomponent *c)
{
    const icalcomponent_kind kind = icalcomponent_isa(c);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

std::optional<SeriesParts> partsOf(std::string_view text)
{
    if (!holdsRepeatRule(text))
        return std::nullopt;
    SeriesParts parts;
    try {
        parts.root = parseCalendarText(text).root;
    } catch (const ECalendarError &) {
        return std::nullopt;
    }
    icalcomponent *calendar = parts.root.get();
    if (!calendar || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
        return std::nullopt;
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        if (!isItem(c))
            continue;
        if (icalproperty *rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            parts.overrides[instantOfProperty(rid, c)] = c;
        else if (!parts.master)
            parts.master = c;
    }
    if (!parts.master || (!icalcomponent_get_first_property(parts.master, ICAL_RRULE_PROPERTY) &&
                          !icalcomponent_get_first_property(parts.master, ICAL_RDATE_PROPERTY)))
        return std::nullopt;
    return parts;
}

std::vector<std::string> propertyTexts(icalcomponent *c,
                                       std::initializer_list<icalproperty_kind> kinds)
{
    std::vector<std::string> texts;
    for (icalproperty_kind kind : kinds)
        for (icalproperty *p = icalcomponent_get_first_property(c, kind); p;
             p = icalcomponent_get_next_property(c, kind))
            texts.push_back(icalTextOf(p));
    std::sort(texts.begin(), texts.end());
    return texts;
}

// What an override says of its occurrence: its times, texts and status.
std::string overrideShape(icalcomponent *c)
{
    std::string shape;
    for (const std::string &t : propertyTexts(
             c, {ICAL_RECURRENCEID_PROPERTY, ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY,
                 ICAL_DURATION_PROPERTY, ICAL_DUE_PROPERTY, ICAL_SUMMARY_PROPERTY,
                 ICAL_DESCRIPTION_PROPERTY, ICAL_STATUS_PROPERTY, ICAL_COMPLETED_PROPERTY}))
        shape += t;
    return shape;
}

// The instants of the main component's EXDATEs, each with its property.
std::map<std::int64_t, icalproperty *> leftOut(icalcomponent *master)
{
    std::map<std::int64_t, icalproperty *> out;
    for (icalproperty *p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY))
        out.emplace(instantOfProperty(p, master), p);
    return out;
}

const char *uidOf(icalcomponent *c)
{
    const char *uid = icalcomponent_get_uid(c);
    return uid ? uid : "";
}

// The zones of a calendar by their TZID.
std::set<std::string> zoneNames(icalcomponent *calendar)
{
    std::set<std::string> names;
    for (icalcomponent *z = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
         z; z = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT))
        if (icalproperty *id = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY))
            if (const char *name = icalproperty_get_tzid(id))
                names.insert(name);
    return names;
}

} // namespace

std::string seriesShape(std::string_view calendarText)
{
    const std::optional<SeriesParts> parts = partsOf(calendarText);
    if (!parts)
        return {};
    std::string shape;
    for (const std::string &t : propertyTexts(
             parts->master, {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY}))
        shape += t;
    for (const auto &[instant, c] : parts->overrides)
        shape += overrideShape(c);
    return shape;
}

std::optional<SeriesMerge> mergeSeries(std::string_view serverText, std::string_view localText)
{
    std::optional<SeriesParts> server = partsOf(serverText);
    const std::optional<SeriesParts> local = partsOf(localText);
    if (!server || !local || std::string_view(uidOf(server->master)) != uidOf(local->master))
        return std::nullopt;
    SeriesMerge merged;
    icalcomponent *calendar = server->root.get();
    std::map<std::int64_t, icalproperty *> serverLeftOut = leftOut(server->master);
    const std::map<std::int64_t, icalproperty *> localLeftOut = leftOut(local->master);
    const std::set<std::string> zones = zoneNames(calendar);
    const auto addZonesOf = [&](icalcomponent *c) {
        // A zone the local override names and the server's text lacks comes with it.
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY))
            if (icalparameter *tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER))
                if (const char *name = icalparameter_get_tzid(tz); name && !zones.count(name))
                    if (icaltimezone *zone =
                            icalcomponent_get_timezone(icalcomponent_get_parent(c), name))
                        if (icalcomponent *z = icaltimezone_get_component(zone))
                            icalcomponent_add_component(calendar, icalcomponent_new_clone(z));
    };
    // Occurrences changed here.
    for (const auto &[instant, ours] : local->overrides) {
        const auto theirs = server->overrides.find(instant);
        if (theirs == server->overrides.end()) {
            if (const auto gone = serverLeftOut.find(instant); gone != serverLeftOut.end()) {
                // Left out there, changed here: the change comes back.
                icalcomponent_remove_property(server->master, gone->second);
                icalproperty_free(gone->second);
                serverLeftOut.erase(gone);
            }
            addZonesOf(ours);
            icalcomponent_add_component(calendar, icalcomponent_new_clone(ours));
        } else if (overrideShape(theirs->second) != overrideShape(ours)) {
            // Changed on both sides: the server's change stands; ours goes to a copy.
            IcalComponentPtr copy(icalcomponent_new_clone(ours));
            for (icalproperty *p =
                     icalcomponent_get_first_property(copy.get(), ICAL_RECURRENCEID_PROPERTY);
                 p; p = icalcomponent_get_first_property(copy.get(), ICAL_RECURRENCEID_PROPERTY)) {
                icalcomponent_remove_property(copy.get(), p);
                icalproperty_free(p);
            }
            std::string lost = calendarHeader();
            lost += icalTextOf(copy.get());
            lost += calendarFooter();
            merged.lostOverrides.push_back(std::move(lost));
        }
    }
    // Occurrences left out here, unless the server changed them.
    for (const auto &[instant, p] : localLeftOut)
        if (!serverLeftOut.count(instant) && !server->overrides.count(instant))
            icalcomponent_add_property(server->master, icalproperty_new_clone(p));
    merged.text = icalTextOf(calendar);
    return merged;
}

} // namespace dayvex
