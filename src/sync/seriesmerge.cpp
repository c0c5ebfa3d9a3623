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

namespace {

// What one version of a series makes of one occurrence: as its rule gives it, left out
// (EXDATE), or changed (an override, with its shape).
struct OccurrenceState
{
    enum class Kind { Plain, LeftOut, Changed } kind = Kind::Plain;
    icalcomponent *override = nullptr;
    icalproperty *exdate = nullptr;
    std::string shape;

    bool operator==(const OccurrenceState &o) const { return kind == o.kind && shape == o.shape; }
};

class Versions final
{
public:
    explicit Versions(const SeriesParts &parts)
        : leftOut_(leftOut(parts.master))
        , overrides_(parts.overrides)
    {}

    OccurrenceState at(std::int64_t instant) const
    {
        OccurrenceState state;
        if (const auto o = overrides_.find(instant); o != overrides_.end()) {
            state.kind = OccurrenceState::Kind::Changed;
            state.override = o->second;
            state.shape = overrideShape(o->second);
        } else if (const auto x = leftOut_.find(instant); x != leftOut_.end()) {
            state.kind = OccurrenceState::Kind::LeftOut;
            state.exdate = x->second;
        }
        return state;
    }
    void instants(std::set<std::int64_t> &into) const
    {
        for (const auto &[instant, p] : leftOut_)
            into.insert(instant);
        for (const auto &[instant, c] : overrides_)
            into.insert(instant);
    }

private:
    std::map<std::int64_t, icalproperty *> leftOut_;
    std::map<std::int64_t, icalcomponent *> overrides_;
};

// A local override given back for a conflict copy: its own calendar, without its RECURRENCE-ID.
std::string lostOverride(icalcomponent *ours)
{
    IcalComponentPtr copy(icalcomponent_new_clone(ours));
    for (icalproperty *p = icalcomponent_get_first_property(copy.get(), ICAL_RECURRENCEID_PROPERTY);
         p; p = icalcomponent_get_first_property(copy.get(), ICAL_RECURRENCEID_PROPERTY)) {
        icalcomponent_remove_property(copy.get(), p);
        icalproperty_free(p);
    }
    std::string lost = calendarHeader();
    lost += icalTextOf(copy.get());
    lost += calendarFooter();
    return lost;
}

// Adds to the server's calendar a zone that a local override names and the calendar lacks.
void addZonesOf(icalcomponent *calendar, icalcomponent *c)
{
    const std::set<std::string> zones = zoneNames(calendar);
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY))
        if (icalparameter *tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER))
            if (const char *name = icalparameter_get_tzid(tz); name && !zones.count(name))
                if (icaltimezone *zone =
                        icalcomponent_get_timezone(icalcomponent_get_parent(c), name))
                    if (icalcomponent *z = icaltimezone_get_component(zone))
                        icalcomponent_add_component(calendar, icalcomponent_new_clone(z));
}

// Puts the local version's state of an occurrence in place of the server's, in its calendar.
void takeLocal(SeriesParts &server, const OccurrenceState &theirs, const OccurrenceState &ours)
{
    icalcomponent *calendar = server.root.get();
    if (theirs.override) {
        icalcomponent_remove_component(calendar, theirs.override);
        icalcomponent_free(theirs.override);
    }
    if (theirs.exdate) {
        icalcomponent_remove_property(server.master, theirs.exdate);
        icalproperty_free(theirs.exdate);
    }
    if (ours.override) {
        addZonesOf(calendar, ours.override);
        icalcomponent_add_component(calendar, icalcomponent_new_clone(ours.override));
    }
    if (ours.exdate)
        icalcomponent_add_property(server.master, icalproperty_new_clone(ours.exdate));
}

// The local main component's own properties (all but its EXDATEs, which go occurrence by
// occurrence) in place of the server's.
void takeLocalMain(SeriesParts &server, const SeriesParts &local)
{
    std::vector<icalproperty *> gone;
    for (icalproperty *p = icalcomponent_get_first_property(server.master, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(server.master, ICAL_ANY_PROPERTY))
        if (icalproperty_isa(p) != ICAL_EXDATE_PROPERTY)
            gone.push_back(p);
    for (icalproperty *p : gone) {
        icalcomponent_remove_property(server.master, p);
        icalproperty_free(p);
    }
    for (icalproperty *p = icalcomponent_get_first_property(local.master, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(local.master, ICAL_ANY_PROPERTY))
        if (icalproperty_isa(p) != ICAL_EXDATE_PROPERTY)
            icalcomponent_add_property(server.master, icalproperty_new_clone(p));
    addZonesOf(server.root.get(), local.master);
}

// The merge with the versions as both sides had them at the last sync: each occurrence that
// changed on one side only is taken from that side; one changed on both sides alike stays; one
// changed differently on both follows the sync's rule for an item changed on both sides (a
// change wins over a deletion; else the server's change stands and a local override is kept
// as a conflict copy).
SeriesMerge threeWay(SeriesParts &server, const SeriesParts &local, const SeriesParts &base,
                     MainFrom main)
{
    SeriesMerge merged;
    if (main == MainFrom::Local)
        takeLocalMain(server, local);
    const Versions theirs(server), ours(local), was(base);
    std::set<std::int64_t> instants;
    theirs.instants(instants);
    ours.instants(instants);
    was.instants(instants);
    using Kind = OccurrenceState::Kind;
    for (const std::int64_t instant : instants) {
        const OccurrenceState s = theirs.at(instant), l = ours.at(instant), b = was.at(instant);
        if (l == b || s == l)
            continue; // the server's version stands
        if (s == b || (s.kind == Kind::LeftOut && l.kind != Kind::LeftOut)) {
            takeLocal(server, s, l);
            continue;
        }
        // Changed differently on both sides: the server's change stands.
        if (l.kind == Kind::Changed && s.kind != Kind::LeftOut)
            merged.lostOverrides.push_back(lostOverride(l.override));
    }
    merged.text = icalTextOf(server.root.get());
    return merged;
}

} // namespace

std::optional<SeriesMerge> mergeSeries(std::string_view serverText, std::string_view localText,
                                       std::string_view baseText, MainFrom main)
{
    std::optional<SeriesParts> server = partsOf(serverText);
    const std::optional<SeriesParts> local = partsOf(localText);
    if (!server || !local || std::string_view(uidOf(server->master)) != uidOf(local->master))
        return std::nullopt;
    if (const std::optional<SeriesParts> base = baseText.empty() ? std::nullopt : partsOf(baseText);
        base && std::string_view(uidOf(base->master)) == uidOf(server->master))
        return threeWay(*server, *local, *base, main);
    // Without the versions of the last sync the server's text stands for them: what the local
    // version has otherwise is its change.
    SeriesMerge merged;
    const Versions theirs(*server), ours(*local);
    std::set<std::int64_t> instants;
    theirs.instants(instants);
    ours.instants(instants);
    using Kind = OccurrenceState::Kind;
    for (const std::int64_t instant : instants) {
        const OccurrenceState s = theirs.at(instant), l = ours.at(instant);
        if (s == l || l.kind == Kind::Plain)
            continue;
        if (l.kind == Kind::Changed && s.kind == Kind::Changed)
            merged.lostOverrides.push_back(lostOverride(l.override)); // the server's stands
        else if (l.kind == Kind::Changed || s.kind == Kind::Plain)
            takeLocal(*server, s, l); // a change wins over a deletion
    }
    merged.text = icalTextOf(server->root.get());
    return merged;
}

} // namespace dayvex
