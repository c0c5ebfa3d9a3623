#include "items/componentmerge.h"

#include "items/icalendar.h"
#include "items/icalparse.h"
#include "platform/clock.h"

#include <libical/ical.h>

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace dayvex {

namespace {

struct ComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

constexpr const char *kDayvexStatus = "X-DAYVEX-STATUS";

// The item a calendar text stands for: its first component that overrides no occurrence (a
// series' main component, whatever order its overrides come in), else its first component.
icalcomponent *firstItem(icalcomponent *calendar)
{
    icalcomponent *first = nullptr;
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT &&
            kind != ICAL_VJOURNAL_COMPONENT)
            continue;
        if (!icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

// Server texts go through the same reader as an import's, which no member can hang.
ComponentPtr parse(std::string_view text)
{
    try {
        ParsedCalendar parsed = parseCalendarText(text);
        if (icalcomponent_isa(parsed.root.get()) != ICAL_VCALENDAR_COMPONENT)
            return nullptr;
        return ComponentPtr(parsed.root.release());
    } catch (const ECalendarError &) {
        return nullptr;
    }
}

bool isDayvexStatus(icalproperty *p)
{
    const char *name = icalproperty_get_x_name(p);
    return name && std::string_view(name) == kDayvexStatus;
}

std::vector<icalproperty *> propertiesOf(icalcomponent *c, icalproperty_kind kind)
{
    std::vector<icalproperty *> out;
    for (icalproperty *p = icalcomponent_get_first_property(c, kind); p;
         p = icalcomponent_get_next_property(c, kind))
        if (kind != ICAL_X_PROPERTY || isDayvexStatus(p))
            out.push_back(p);
    return out;
}

void removeAll(icalcomponent *target, icalproperty_kind kind)
{
    for (icalproperty *p : propertiesOf(target, kind)) {
        icalcomponent_remove_property(target, p);
        icalproperty_free(p);
    }
}

// The target's properties of the kind become copies of the source's (none where it has none).
// For ICAL_X_PROPERTY only Dayvex's own status property counts.
void replaceAll(icalcomponent *target, icalcomponent *source, icalproperty_kind kind)
{
    removeAll(target, kind);
    for (icalproperty *p : propertiesOf(source, kind))
        icalcomponent_add_property(target, icalproperty_new_clone(p));
}

void setOnly(icalcomponent *target, icalproperty *property)
{
    removeAll(target, icalproperty_isa(property));
    icalcomponent_add_property(target, property);
}

// A time's fields read as if in UTC: differences of two of them are differences of wall-clock
// time, whatever zone each is written in.
std::int64_t wallSeconds(icaltimetype t)
{
    t.zone = nullptr;
    return static_cast<std::int64_t>(icaltime_as_timet(t));
}

// The day a time falls on here, as the import puts the item on a day: a time in a zone is
// seen in this machine's local time.
std::int64_t localDayOf(icaltimetype t)
{
    if (!t.is_date && t.zone) {
        const time_t instant = icaltime_as_timet_with_zone(t, t.zone);
        std::tm tm{};
        if (localtime_r(&instant, &tm)) {
            t = icaltime_null_date();
            t.year = tm.tm_year + 1900;
            t.month = tm.tm_mon + 1;
            t.day = tm.tm_mday;
        }
    }
    icaltimetype date = icaltime_null_date();
    date.year = t.year;
    date.month = t.month;
    date.day = t.day;
    return wallSeconds(date) / 86400;
}

// A local (floating) wall-clock time of this machine written in the zone of `like`: the same
// instant, in that zone's wall-clock time. A floating `like` takes it as it is.
icaltimetype inZoneOf(icaltimetype local, icaltimetype like)
{
    DateTime day = 0;
    if (!like.zone || !tryEncodeDate(local.year, local.month, local.day, day) || local.hour < 0 ||
        local.hour > 23 || local.minute < 0 || local.minute > 59 || local.second < 0 ||
        local.second > 59)
        return local;
    const std::optional<std::int64_t> instant =
        instantOfLocal(day + encodeTime(local.hour, local.minute, local.second, 0));
    if (!instant)
        return local;
    // The library gives the zone's wall-clock time marked as UTC: it is marked with its zone.
    icaltimetype inZone =
        icaltime_from_timet_with_zone(static_cast<time_t>(*instant), 0, like.zone);
    inZone.zone = like.zone;
    return inZone;
}

// Sets a date or date-time property to t, keeping its parameters (TZID above all).
void setTime(icalproperty *p, icaltimetype t)
{
    const icalproperty_kind kind = icalproperty_isa(p);
    if (kind == ICAL_DTSTART_PROPERTY)
        icalproperty_set_dtstart(p, t);
    else if (kind == ICAL_DTEND_PROPERTY)
        icalproperty_set_dtend(p, t);
    else if (kind == ICAL_DUE_PROPERTY)
        icalproperty_set_due(p, t);
}

icaltimetype timeOf(icalproperty *p, icalcomponent *c)
{
    return icalproperty_get_datetime_with_component(p, c);
}

// Moves the property's time by the wall-clock seconds given, in its own zone.
void shift(icalproperty *p, icalcomponent *c, std::int64_t seconds)
{
    if (!p)
        return;
    icaltimetype t = timeOf(p, c);
    if (icaltime_is_null_time(t))
        return;
    if (t.is_date)
        icaltime_adjust(&t, static_cast<int>(seconds / 86400), 0, 0, 0);
    else
        icaltime_adjust(&t, 0, 0, 0, static_cast<int>(seconds));
    setTime(p, t);
}

// An event's start as Dayvex changed it; its end or duration keeps the event's length.
void mergeEventStart(icalcomponent *target, icalcomponent *source)
{
    icalproperty *oldStart = icalcomponent_get_first_property(target, ICAL_DTSTART_PROPERTY);
    icalproperty *newStart = icalcomponent_get_first_property(source, ICAL_DTSTART_PROPERTY);
    const icaltimetype was = oldStart ? timeOf(oldStart, target) : icaltime_null_time();
    const icaltimetype now = newStart ? timeOf(newStart, source) : icaltime_null_time();
    if (!oldStart || !newStart || icaltime_is_null_time(was) || was.is_date != now.is_date) {
        // A timed event became an all-day one or the other way round: Dayvex's form of it.
        replaceAll(target, source, ICAL_DTSTART_PROPERTY);
        replaceAll(target, source, ICAL_DTEND_PROPERTY);
        replaceAll(target, source, ICAL_DURATION_PROPERTY);
        return;
    }
    // Dayvex writes a start in the item's zone or in local (floating) time.
    const icaltimetype moved =
        now.is_date            ? now
        : now.zone && was.zone ? icaltime_convert_to_zone(now, const_cast<icaltimezone *>(was.zone))
                               : inZoneOf(now, was);
    const std::int64_t by = wallSeconds(moved) - wallSeconds(was);
    setTime(oldStart, moved);
    shift(icalcomponent_get_first_property(target, ICAL_DTEND_PROPERTY), target, by);
}

// A to-do's day as Dayvex changed it: its start and its due date move by as many days.
void mergeToDoStart(icalcomponent *target, icalcomponent *source)
{
    icalproperty *start = icalcomponent_get_first_property(target, ICAL_DTSTART_PROPERTY);
    icalproperty *due = icalcomponent_get_first_property(target, ICAL_DUE_PROPERTY);
    icalproperty *newStart = icalcomponent_get_first_property(source, ICAL_DTSTART_PROPERTY);
    icalproperty *dayOfItem = start ? start : due;
    if (!dayOfItem || !newStart) {
        replaceAll(target, source, ICAL_DTSTART_PROPERTY);
        return;
    }
    const std::int64_t days =
        localDayOf(icalproperty_get_dtstart(newStart)) - localDayOf(timeOf(dayOfItem, target));
    shift(start, target, days * 86400);
    shift(due, target, days * 86400);
}

void mergeToDoStatus(icalcomponent *target, icalcomponent *source, DateTime stamp)
{
    icalproperty *status = icalcomponent_get_first_property(source, ICAL_STATUS_PROPERTY);
    const bool done = status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED;
    replaceAll(target, source, ICAL_STATUS_PROPERTY);
    replaceAll(target, source, ICAL_X_PROPERTY);
    if (done) {
        // Other programs know a finished to-do by these; its priority stays as it was.
        if (icalproperty *when = icalcomponent_get_first_property(source, ICAL_COMPLETED_PROPERTY))
            setOnly(target, icalproperty_new_clone(when));
        else
            setOnly(target, icalproperty_new_completed(utcValue(stamp)));
        setOnly(target, icalproperty_new_percentcomplete(100));
        return;
    }
    removeAll(target, ICAL_COMPLETED_PROPERTY);
    if (icalproperty *p = icalcomponent_get_first_property(target, ICAL_PERCENTCOMPLETE_PROPERTY);
        p && icalproperty_get_percentcomplete(p) >= 100)
        removeAll(target, ICAL_PERCENTCOMPLETE_PROPERTY);
    // A priority that already stands for the record's one stays as the server wrote it.
    icalproperty *ours = icalcomponent_get_first_property(source, ICAL_PRIORITY_PROPERTY);
    icalproperty *theirs = icalcomponent_get_first_property(target, ICAL_PRIORITY_PROPERTY);
    const int wanted = ours ? icalproperty_get_priority(ours) : 0;
    if (!ours && theirs)
        return; // the record's status names no priority (a call to make): any one fits
    if (theirs &&
        toDoStatusOfPriority(icalproperty_get_priority(theirs)) == toDoStatusOfPriority(wanted))
        return;
    replaceAll(target, source, ICAL_PRIORITY_PROPERTY);
}

// Every property of a component by name (an X- property by its own name), each as the text
// of its line: what tells the properties a merge changed from those it left alone.
std::map<std::string, std::vector<std::string>> propertyTexts(icalcomponent *c)
{
    std::map<std::string, std::vector<std::string>> out;
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        const char *name = icalproperty_get_property_name(p);
        char *text = icalproperty_as_ical_string_r(p);
        out[name ? name : ""].push_back(text ? text : "");
        icalmemory_free_buffer(text);
    }
    return out;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The server's text with the item's lines of the changed properties replaced by the merged
// component's, every other line (folding, order, what the parser could not read) as it was.
// Empty where the text's shape is not the one expected.
std::string splice(std::string_view serverText, icalcomponent *merged,
                   const std::set<std::string> &changed)
{
    // Logical lines, each with its continuation lines, as raw text.
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < serverText.size()) {
        std::size_t end = serverText.find('\n', at);
        end = end == std::string_view::npos ? serverText.size() : end + 1;
        while (end < serverText.size() && (serverText[end] == ' ' || serverText[end] == '\t')) {
            const std::size_t next = serverText.find('\n', end);
            end = next == std::string_view::npos ? serverText.size() : next + 1;
        }
        lines.push_back(serverText.substr(at, end - at));
        at = end;
    }
    const bool crlf = serverText.find("\r\n") != std::string_view::npos;
    std::string replacement;
    for (icalproperty *p = icalcomponent_get_first_property(merged, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(merged, ICAL_ANY_PROPERTY)) {
        const char *name = icalproperty_get_property_name(p);
        if (!changed.count(name ? name : ""))
            continue;
        char *text = icalproperty_as_ical_string_r(p);
        std::string line = text ? text : "";
        icalmemory_free_buffer(text);
        if (!crlf)
            for (std::size_t r = line.find("\r\n"); r != std::string::npos;
                 r = line.find("\r\n", r))
                line.erase(r, 1);
        replacement += line;
    }
    // The component the merge changed is the text's main one: an override of an occurrence
    // (RECURRENCE-ID) that comes before it is passed over.
    const auto overrides = [&lines](std::size_t from) {
        int level = 0;
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::string head = upper(lines[i].substr(0, lines[i].find_first_of(";:")));
            if (head == "BEGIN")
                ++level;
            else if (head == "END" && --level == 0)
                return false;
            else if (level == 1 && head == "RECURRENCE-ID")
                return true;
        }
        return false;
    };
    const bool mergedOverrides =
        icalcomponent_get_first_property(merged, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    std::string out;
    int depth = 0;
    bool inItem = false;
    bool itemDone = false;
    bool placed = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view raw = lines[index];
        const std::size_t stop = raw.find_first_of(";:");
        const std::string name = upper(raw.substr(0, stop == std::string_view::npos ? 0 : stop));
        std::string_view value = stop == std::string_view::npos ? "" : raw.substr(stop + 1);
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
            value.remove_suffix(1);
        const std::string what = upper(value);
        if (name == "BEGIN") {
            ++depth;
            if (depth == 2 && !itemDone &&
                (what == "VEVENT" || what == "VTODO" || what == "VJOURNAL") &&
                (mergedOverrides || !overrides(index)))
                inItem = true;
        } else if (name == "END") {
            if (inItem && depth == 2) {
                if (!placed)
                    out += replacement;
                placed = true;
                inItem = false;
                itemDone = true;
            }
            --depth;
        } else if (inItem && depth == 2 && changed.count(name)) {
            // A line the merge changed: the merged lines take the place of the first of them.
            if (!placed)
                out += replacement;
            placed = true;
            continue;
        }
        out.append(raw);
    }
    return itemDone ? out : std::string();
}

} // namespace

std::string mergeIntoServerText(std::string_view serverText, std::string_view dayvexText,
                                const ItemChanges &changed, DateTime stamp)
{
    ComponentPtr original = parse(serverText);
    ComponentPtr server = parse(serverText);
    ComponentPtr ours = parse(dayvexText);
    icalcomponent *target = server ? firstItem(server.get()) : nullptr;
    icalcomponent *source = ours ? firstItem(ours.get()) : nullptr;
    if (!target || !source || icalcomponent_isa(target) != icalcomponent_isa(source))
        return std::string(dayvexText);
    const icalcomponent_kind kind = icalcomponent_isa(target);
    if (changed.title)
        replaceAll(target, source, ICAL_SUMMARY_PROPERTY);
    if (changed.notes)
        replaceAll(target, source, ICAL_DESCRIPTION_PROPERTY);
    if (changed.zone || (changed.start && kind == ICAL_VJOURNAL_COMPONENT)) {
        // Times in another zone: Dayvex's form of all of them.
        replaceAll(target, source, ICAL_DTSTART_PROPERTY);
        replaceAll(target, source, ICAL_DTEND_PROPERTY);
        replaceAll(target, source, ICAL_DUE_PROPERTY);
        replaceAll(target, source, ICAL_DURATION_PROPERTY);
    } else if (changed.start) {
        if (kind == ICAL_VEVENT_COMPONENT)
            mergeEventStart(target, source);
        else
            mergeToDoStart(target, source);
    }
    if (!changed.zone && ((changed.end && kind == ICAL_VEVENT_COMPONENT) ||
                          (changed.due && kind == ICAL_VTODO_COMPONENT))) {
        // The end as Dayvex holds it, written as an end (or a due date) in place of a duration.
        replaceAll(target, source, ICAL_DTEND_PROPERTY);
        replaceAll(target, source, ICAL_DUE_PROPERTY);
        removeAll(target, ICAL_DURATION_PROPERTY);
    }
    if (changed.status) {
        if (kind == ICAL_VTODO_COMPONENT)
            mergeToDoStatus(target, source, stamp);
        else
            replaceAll(target, source, ICAL_X_PROPERTY);
    }
    icalproperty *sequence = icalcomponent_get_first_property(target, ICAL_SEQUENCE_PROPERTY);
    const int next = sequence ? icalproperty_get_sequence(sequence) + 1 : 1;
    setOnly(target, icalproperty_new_sequence(next));
    setOnly(target, icalproperty_new_lastmodified(utcValue(stamp)));
    setOnly(target, icalproperty_new_dtstamp(utcValue(stamp)));
    // Only the lines of what changed are written anew.
    const auto before = propertyTexts(firstItem(original.get()));
    const auto after = propertyTexts(target);
    std::set<std::string> touched;
    for (const auto &[name, texts] : after)
        if (const auto was = before.find(name); was == before.end() || was->second != texts)
            touched.insert(name);
    for (const auto &[name, texts] : before)
        if (!after.count(name))
            touched.insert(name);
    if (std::string spliced = splice(serverText, target, touched); !spliced.empty())
        return spliced;
    char *text = icalcomponent_as_ical_string_r(server.get());
    std::string out = text ? text : "";
    icalmemory_free_buffer(text);
    return out.empty() ? std::string(dayvexText) : out;
}

} // namespace dayvex
