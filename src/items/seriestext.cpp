/*
 * Reads and edits the calendar text of one series. An edit parses the text into a SeriesCalendar,
 * changes the component tree and writes the whole calendar out again, so the caller's text stays
 * as it was and a throw midway loses nothing. Occurrences are addressed by recurrence id: timeOfId
 * turns the id into a time, which is matched against overrides, EXDATEs and RDATEs. The split
 * marks and the UID line are instead scanned from the raw text, without a parse. splitSeries and
 * endedBefore share endBefore, so an old series ends the same way whether the split or a later
 * reader cuts it.
 */
#include "items/seriestext.h"

#include "items/icalinstant.h"
#include "items/icalparse.h"
#include "items/occurrences.h"
#include "platform/clock.h"
#include "store/itemextras.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <vector>

namespace dayvex {

namespace {

bool isItemComponent(const icalcomponent *c)
{
    const icalcomponent_kind kind = icalcomponent_isa(c);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

icalproperty *firstOf(icalcomponent *c, icalproperty_kind kind)
{
    return icalcomponent_get_first_property(c, kind);
}

// The _r call hands its buffer to the caller, so it is copied and then freed here; a null result
// gives an empty string.
std::string textOf(icalcomponent *c)
{
    char *text = icalcomponent_as_ical_string_r(c);
    std::string out = text ? text : "";
    icalmemory_free_buffer(text);
    return out;
}

// A series' calendar as the edits below work on it: the calendar, its main component, and
// the zone and form of the main component's start.
struct SeriesCalendar
{
    // Owns the whole tree. The calendar, the main component and the pointers handed out by
    // components() and overrides() lead into it and must not outlive it.
    IcalComponentPtr root;
    icalcomponent *calendar = nullptr;
    icalcomponent *master = nullptr;
    icaltimetype start{};

    explicit SeriesCalendar(std::string_view text)
    {
        std::string whole(text);
        const std::size_t begin = whole.find_first_not_of(" \t\r\n");
        // A bare VEVENT or VTODO is wrapped in a calendar, so both forms of text take the same
        // path from here on. The closing line is appended directly, so a bare component has to end
        // with its own line break.
        if (begin == std::string::npos || whole.compare(begin, 15, "BEGIN:VCALENDAR") != 0)
            whole = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n") + whole + "END:VCALENDAR\r\n";
        ParsedCalendar parsed = parseCalendarText(whole);
        root = std::move(parsed.root);
        calendar = root.get();
        // When the parsed root is not itself a calendar, the first calendar inside it is used.
        // text() writes only that calendar, so anything beside it is left out of an edited text.
        if (calendar && icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
            calendar = icalcomponent_get_first_component(calendar, ICAL_VCALENDAR_COMPONENT);
        if (!calendar)
            throw ECalendarError("The calendar text holds no event or to-do item");
        // The first item without a RECURRENCE-ID is the main component. A further item of that
        // kind is neither edited nor treated as an override.
        for (icalcomponent *c : components())
            if (!firstOf(c, ICAL_RECURRENCEID_PROPERTY)) {
                master = c;
                break;
            }
        if (!master)
            throw ECalendarError("The calendar text holds no event or to-do item");
        if (icalproperty *p = firstOf(master, ICAL_DTSTART_PROPERTY))
            start = icalproperty_get_datetime_with_component(p, master);
        // A start is required because recurrence ids take their zone from it and a rule's COUNT is
        // counted from it.
        if (icaltime_is_null_time(start))
            throw ECalendarError("The series has no start");
    }

    // The list is gathered before it is returned, so callers may remove components while going
    // through it. libical keeps its walking position inside the component, and removing during
    // that walk would upset it.
    std::vector<icalcomponent *> components() const
    {
        std::vector<icalcomponent *> found;
        for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
            if (isItemComponent(c))
                found.push_back(c);
        return found;
    }

    // The overrides of the series (its UID, with a RECURRENCE-ID).
    std::vector<icalcomponent *> overrides() const
    {
        std::vector<icalcomponent *> found;
        // A missing UID counts as an empty one on both sides, so overrides still belong to a main
        // component when neither carries a UID.
        const char *uid = icalcomponent_get_uid(master);
        for (icalcomponent *c : components()) {
            const char *own = icalcomponent_get_uid(c);
            if (c != master && firstOf(c, ICAL_RECURRENCEID_PROPERTY) &&
                std::string_view(own ? own : "") == std::string_view(uid ? uid : ""))
                found.push_back(c);
        }
        return found;
    }

    // An occurrence's recurrence id as a time of the start's zone.
    icaltimetype timeOfId(std::string_view id) const
    {
        icaltimetype t = icaltime_from_string(std::string(id).c_str());
        if (icaltime_is_null_time(t))
            throw ECalendarError("No occurrence is named " + std::string(id));
        // An id of a zoned series is written without its zone: 20240305T090000 gets the zone of
        // the start here, while 20240305 stays a date and 20240305T080000Z stays UTC. Without the
        // zone, comparisons with the component's own times would be off by the zone's offset.
        if (!t.is_date && !icaltime_is_utc(t))
            t.zone = start.zone;
        return t;
    }

    static icaltimetype recurrenceIdOf(icalcomponent *c)
    {
        icalproperty *p = firstOf(c, ICAL_RECURRENCEID_PROPERTY);
        return p ? icalproperty_get_datetime_with_component(p, c) : icaltime_null_time();
    }

    // Removes every property of a kind from a component for which drop(time) holds.
    static void dropTimes(icalcomponent *c, icalproperty_kind kind,
                          const std::function<bool(const icaltimetype &)> &drop)
    {
        // Matches are collected first and removed afterwards, because removal during the walk
        // would disturb the component's property iterator. Removing only detaches a property, so
        // it is freed separately.
        std::vector<icalproperty *> gone;
        for (icalproperty *p = firstOf(c, kind); p; p = icalcomponent_get_next_property(c, kind))
            if (drop(icalproperty_get_datetime_with_component(p, c)))
                gone.push_back(p);
        for (icalproperty *p : gone) {
            icalcomponent_remove_property(c, p);
            icalproperty_free(p);
        }
    }

    static void dropAll(icalcomponent *c, icalproperty_kind kind)
    {
        dropTimes(c, kind, [](const icaltimetype &) { return true; });
    }

    void dropOverrides(const std::function<bool(const icaltimetype &)> &drop) const
    {
        // The time handed to drop is the RECURRENCE-ID, the place the rule gave the occurrence,
        // not the start it may have been moved to.
        for (icalcomponent *c : overrides())
            if (drop(recurrenceIdOf(c))) {
                icalcomponent_remove_component(calendar, c);
                icalcomponent_free(c);
            }
    }

    // A time property of the start's form and zone (its TZID parameter copied).
    icalproperty *timeProperty(icalproperty_kind kind, const icaltimetype &t) const
    {
        // The new property belongs to no component yet; the caller has to add it to one. Dates and
        // UTC times get no TZID, since that parameter applies only to a local time in a named
        // zone.
        icalproperty *p = icalproperty_new(kind);
        icalproperty_set_value(p, t.is_date ? icalvalue_new_date(t) : icalvalue_new_datetime(t));
        if (icalproperty *dtstart = firstOf(master, ICAL_DTSTART_PROPERTY))
            if (icalparameter *tzid =
                    icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER))
                if (!t.is_date && !icaltime_is_utc(t))
                    icalproperty_add_parameter(p, icalparameter_new_clone(tzid));
        return p;
    }

    // Moves a component's start to t, its end (DTEND or DUE) keeping its distance.
    static void moveStart(icalcomponent *c, const icaltimetype &t)
    {
        icalproperty *dtstart = firstOf(c, ICAL_DTSTART_PROPERTY);
        if (!dtstart)
            return;
        // The old start is read before it is overwritten, since the length is measured from it: an
        // item from 09:00 to 10:30 moved to 14:00 ends at 15:30. A DURATION needs no change, as it
        // is relative to the start. A component without DTSTART is left as it is.
        const icaltimetype was = icalproperty_get_datetime_with_component(dtstart, c);
        for (icalproperty_kind kind : {ICAL_DTEND_PROPERTY, ICAL_DUE_PROPERTY})
            if (icalproperty *end = firstOf(c, kind)) {
                const icaltimetype e = icalproperty_get_datetime_with_component(end, c);
                const icaldurationtype length = icaltime_subtract(e, was);
                icaltimetype moved = icaltime_add(t, length);
                moved.zone = e.zone;
                if (icaltime_is_utc(e) && !icaltime_is_utc(moved))
                    moved = icaltime_convert_to_zone(moved, icaltimezone_get_utc_timezone());
                icalproperty_set_value(end, e.is_date ? icalvalue_new_date(moved)
                                                      : icalvalue_new_datetime(moved));
            }
        icalproperty_set_value(dtstart,
                               t.is_date ? icalvalue_new_date(t) : icalvalue_new_datetime(t));
    }

    std::string text() const { return textOf(calendar); }
};

// Whether two times name the same occurrence.
bool sameTime(const icaltimetype &a, const icaltimetype &b)
{
    return icaltime_compare(a, b) == 0;
}

void setRule(icalcomponent *master, std::string_view rrule)
{
    // The old rules go before the new one is read. If that one cannot be read, the throw abandons
    // the half-changed tree and the caller still has the original text. An empty rule just removes
    // what was there.
    SeriesCalendar::dropAll(master, ICAL_RRULE_PROPERTY);
    if (rrule.empty())
        return;
    const icalrecurrencetype rule = icalrecurrencetype_from_string(std::string(rrule).c_str());
    if (rule.freq == ICAL_NO_RECURRENCE)
        throw ECalendarError("The repeat rule cannot be read: " + std::string(rrule));
    icalcomponent_add_property(master, icalproperty_new_rrule(rule));
}

icaltimetype localTime(DateTime when, bool date)
{
    const DateParts d = decodeDate(std::floor(when));
    const TimeParts t = decodeTime(when);
    // The zone stays unset, so the result is a floating time. The whole part of the DateTime is
    // the day and the fraction the time of day; for a date the fraction is ignored and the time
    // fields stay zero.
    icaltimetype out = icaltime_null_time();
    out.year = d.year;
    out.month = d.month;
    out.day = d.day;
    out.is_date = date ? 1 : 0;
    if (!date) {
        out.hour = t.hour;
        out.minute = t.minute;
        out.second = t.second;
    }
    return out;
}

// A local date and time as a time of the zone (or UTC) a series keeps.
icaltimetype inZoneOf(const icaltimetype &like, DateTime local)
{
    const icaltimetype fields = localTime(local, false);
    // A floating time has no zone to convert into, so the local fields are used unchanged.
    // Otherwise the local time is turned into an instant and then into the fields of the target
    // zone: where local time is one hour ahead of UTC, 09:00 becomes 08:00 for a series kept in
    // UTC.
    if (!like.zone && !icaltime_is_utc(like))
        return fields;
    const auto instant = static_cast<time_t>(instantOfLocal(local).value_or(0));
    icaltimezone *zone = icaltime_is_utc(like) ? icaltimezone_get_utc_timezone()
                                               : const_cast<icaltimezone *>(like.zone);
    return icaltime_from_timet_with_zone(instant, 0, zone);
}

void setText(icalcomponent *c, icalproperty_kind kind, const std::string &text)
{
    // The property is replaced rather than added to, and an empty text removes it, so clearing a
    // title or the notes leaves no empty property behind.
    SeriesCalendar::dropAll(c, kind);
    if (text.empty())
        return;
    icalproperty *p = icalproperty_new(kind);
    icalproperty_set_value(p, icalvalue_new_text(text.c_str()));
    icalcomponent_add_property(c, p);
}

// Puts a component where the seed says (see withMasterAt).
void placeAt(const SeriesCalendar &s, icalcomponent *c, const SeriesSeed &seed)
{
    icalproperty *dtstart = firstOf(c, ICAL_DTSTART_PROPERTY);
    const icaltimetype was =
        dtstart ? icalproperty_get_datetime_with_component(dtstart, c) : s.start;
    // The form is kept when a date stays a date or a time stays a time. Then the start moves
    // within its own zone and an existing end keeps its distance; a component without DTSTART
    // counts as a change of form.
    const bool formKept = dtstart && (was.is_date != 0) == seed.allDay;
    if (formKept) {
        SeriesCalendar::moveStart(c, seed.allDay ? localTime(seed.start, true)
                                                 : inZoneOf(was, seed.start));
    } else {
        // From a date to a time or back: the times are written anew, local.
        SeriesCalendar::dropAll(c, ICAL_DTSTART_PROPERTY);
        SeriesCalendar::dropAll(c, ICAL_DTEND_PROPERTY);
        SeriesCalendar::dropAll(c, ICAL_DURATION_PROPERTY);
        icalcomponent_add_property(c, icalproperty_new_dtstart(localTime(seed.start, seed.allDay)));
    }
    // Only an event takes the seed's end; a to-do's DUE has already moved along with its start
    // when the form was kept. DURATION goes as well as DTEND, because an event may carry only one
    // of the two.
    if (seed.end && icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT) {
        SeriesCalendar::dropAll(c, ICAL_DURATION_PROPERTY);
        SeriesCalendar::dropAll(c, ICAL_DTEND_PROPERTY);
        // An all-day DTEND names the day after the last one: a seed that ends on 5 March is
        // written as 6 March. A timed end is converted as the start was, or stays local when the
        // form changed.
        const icaltimetype end = seed.allDay ? localTime(*seed.end + 1, true)
                                 : formKept  ? inZoneOf(was, *seed.end)
                                             : localTime(*seed.end, false);
        icalproperty *p = formKept && !seed.allDay ? s.timeProperty(ICAL_DTEND_PROPERTY, end)
                                                   : icalproperty_new_dtend(end);
        if (!formKept || seed.allDay)
            icalproperty_set_value(p, end.is_date ? icalvalue_new_date(end)
                                                  : icalvalue_new_datetime(end));
        icalcomponent_add_property(c, p);
    }
    setText(c, ICAL_SUMMARY_PROPERTY, seed.title);
    setText(c, ICAL_DESCRIPTION_PROPERTY, seed.notes);
}

// The override of an occurrence within the calendar, made from the main component where there
// is none.
icalcomponent *overrideIn(const SeriesCalendar &s, std::string_view recurrenceId)
{
    const icaltimetype t = s.timeOfId(recurrenceId);
    for (icalcomponent *c : s.overrides())
        if (sameTime(SeriesCalendar::recurrenceIdOf(c), t))
            return c;
    // The copy starts with the main component's text and length. The repeat properties are
    // stripped, since an override stands for one occurrence and would otherwise repeat by itself.
    icalcomponent *copy = icalcomponent_new_clone(s.master);
    for (icalproperty_kind kind :
         {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY})
        SeriesCalendar::dropAll(copy, kind);
    SeriesCalendar::moveStart(copy, t);
    // The id records the occurrence's original time. Callers such as withOccurrenceAt may move the
    // start afterwards, and the id must then stay put, because it is what ties the override to its
    // place in the series.
    icalcomponent_add_property(copy, s.timeProperty(ICAL_RECURRENCEID_PROPERTY, t));
    icalcomponent_add_component(s.calendar, copy);
    return copy;
}

// These names are stored in calendar texts. Changing one would leave the marks in existing texts
// unread, and they have to stay upper case because dropX and occurrenceDone compare them with an
// upper-cased name.
constexpr const char *kDoneProperty = "X-DAYVEX-DONE";
constexpr const char *kSplitFromProperty = "X-DAYVEX-SPLIT-FROM";
constexpr const char *kSplitAtProperty = "X-DAYVEX-SPLIT-AT";

// Removes a component's X- properties of one name.
void dropX(icalcomponent *c, std::string_view name)
{
    std::vector<icalproperty *> gone;
    for (icalproperty *p = firstOf(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (const char *own = icalproperty_get_x_name(p); own && asciiUpper(own) == name)
            gone.push_back(p);
    for (icalproperty *p : gone) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

// How many times a rule gives before a moment, counted from the series' start.
int ruleTimesBefore(const icalrecurrencetype &rule, const icaltimetype &start,
                    const icaltimetype &before)
{
    // Only the rule is walked, so RDATEs are not counted and excluded occurrences are, which is
    // how COUNT itself works. A daily rule from 1 March gives 4 times before 5 March, with or
    // without an EXDATE on 2 March. A rule without an end stops at the given moment.
    icalrecur_iterator *it = icalrecur_iterator_new(rule, start);
    int earlier = 0;
    const int most = rule.count > 0 ? rule.count : std::numeric_limits<int>::max();
    for (icaltimetype t = it ? icalrecur_iterator_next(it) : icaltime_null_time();
         !icaltime_is_null_time(t) && earlier < most; t = icalrecur_iterator_next(it)) {
        // The start's zone is set on each time so that the comparison is between real moments and
        // not between bare clock readings.
        t.zone = start.zone;
        if (icaltime_compare(t, before) >= 0)
            break;
        ++earlier;
    }
    if (it)
        icalrecur_iterator_free(it);
    return earlier;
}

// Ends a series before the occurrence at `at`: its rule ends at the last moment before it, and
// the EXDATEs, RDATEs and overrides from it on go. A rule that ends before it already (an
// earlier UNTIL, or a COUNT used up before it) is kept as it is: a series is never lengthened.
void endBefore(SeriesCalendar &s, const icaltimetype &at)
{
    if (icalproperty *p = firstOf(s.master, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        // The last moment is one day earlier for dates and one second earlier for times: 20240305
        // gives 20240304. A zoned time is then converted, as UNTIL has to be in UTC beside a zoned
        // start: 09:00 one hour ahead of UTC gives 20240305T075959Z. A floating time stays
        // floating.
        icaltimetype until = at;
        if (until.is_date) {
            icaltime_adjust(&until, -1, 0, 0, 0);
        } else {
            icaltime_adjust(&until, 0, 0, 0, -1);
            if (until.zone)
                until = icaltime_convert_to_zone(until, icaltimezone_get_utc_timezone());
        }
        // For a daily rule from 1 March ended at 5 March, COUNT=3 is used up before the end, so
        // the rule stays. COUNT=10 has given only 4 times by then, so it is replaced by an UNTIL.
        const bool endsBefore =
            (!icaltime_is_null_time(rule.until) && icaltime_compare(rule.until, until) <= 0) ||
            (rule.count > 0 && ruleTimesBefore(rule, s.start, at) >= rule.count);
        if (!endsBefore) {
            rule.until = until;
            // A rule may hold UNTIL or COUNT but not both, so the count is cleared once the end is
            // set.
            rule.count = 0;
            SeriesCalendar::dropAll(s.master, ICAL_RRULE_PROPERTY);
            icalcomponent_add_property(s.master, icalproperty_new_rrule(rule));
        }
    }
    // Added dates from the end on must go too, since UNTIL limits only the rule; a series made of
    // RDATEs alone is ended by this step. Overrides are judged by their id: one of 7 March moved
    // to 3 March still goes when the series ends at 5 March.
    const auto fromIt = [&at](const icaltimetype &t) { return icaltime_compare(t, at) >= 0; };
    SeriesCalendar::dropTimes(s.master, ICAL_EXDATE_PROPERTY, fromIt);
    SeriesCalendar::dropTimes(s.master, ICAL_RDATE_PROPERTY, fromIt);
    s.dropOverrides(fromIt);
}

} // namespace

std::string withMasterAt(std::string_view icalText, const SeriesSeed &seed)
{
    // The const covers only the pointers held in s, not the tree behind them, so the edit below
    // does change what s.text() writes.
    const SeriesCalendar s(icalText);
    placeAt(s, s.master, seed);
    return s.text();
}

std::string withOccurrenceAt(std::string_view icalText, std::string_view recurrenceId,
                             const SeriesSeed &seed)
{
    const SeriesCalendar s(icalText);
    // The override is found or made first and then moved, so its RECURRENCE-ID still names the
    // original time. The id is not checked against the rule; callers have to pass one that names a
    // real occurrence.
    placeAt(s, overrideIn(s, recurrenceId), seed);
    return s.text();
}

std::string withOccurrenceDone(std::string_view icalText, std::string_view recurrenceId,
                               DateTime completedLocal)
{
    const SeriesCalendar s(icalText);
    icalcomponent *c = overrideIn(s, recurrenceId);
    // A to-do has a standard way to be completed, and older values are removed so that one status
    // and one completion time remain. An event has no such status, so it gets the X- mark instead.
    if (icalcomponent_isa(c) == ICAL_VTODO_COMPONENT) {
        SeriesCalendar::dropAll(c, ICAL_STATUS_PROPERTY);
        SeriesCalendar::dropAll(c, ICAL_COMPLETED_PROPERTY);
        icalcomponent_add_property(c, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        // Only the zone of this time matters: it makes inZoneOf return the completion time in UTC,
        // the form COMPLETED requires.
        icaltimetype utcLike = icaltime_null_time();
        utcLike.zone = icaltimezone_get_utc_timezone();
        icalcomponent_add_property(c,
                                   icalproperty_new_completed(inZoneOf(utcLike, completedLocal)));
    } else {
        icalproperty *p = icalproperty_new_x("TRUE");
        icalproperty_set_x_name(p, kDoneProperty);
        icalcomponent_add_property(c, p);
    }
    return s.text();
}

bool occurrenceDone(const Occurrence &occurrence)
{
    auto *c = const_cast<icalcomponent *>(occurrence.component);
    // Being done is recorded in an occurrence's own override, so an unchanged occurrence cannot be
    // done. A completed status on the main component is therefore not taken for each of its
    // occurrences.
    if (!occurrence.changed || !c)
        return false;
    if (icalproperty *status = firstOf(c, ICAL_STATUS_PROPERTY))
        if (icalproperty_get_status(status) == ICAL_STATUS_COMPLETED)
            return true;
    // The presence of the mark is enough; its value is not read.
    for (icalproperty *p = firstOf(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (const char *name = icalproperty_get_x_name(p);
            name && asciiUpper(name) == kDoneProperty)
            return true;
    return false;
}

std::optional<Occurrence> occurrenceNamed(const Series &series, std::string_view recurrenceId)
{
    DateTime field = 0;
    int year = 0, month = 0, day = 0;
    // Only the eight date digits steer the search; a shorter id or an impossible date such as
    // 20240231 finds nothing.
    if (recurrenceId.size() < 8 ||
        std::sscanf(std::string(recurrenceId.substr(0, 8)).c_str(), "%4d%2d%2d", &year, &month,
                    &day) != 3 ||
        !tryEncodeDate(year, month, day, field))
        return std::nullopt;
    // A moved occurrence may lie far from its original day.
    for (const std::int64_t reach : {2, 400})
        for (const Occurrence &o : series.between(dayOf(field) - reach, dayOf(field) + reach))
            if (o.recurrenceId == recurrenceId)
                return o;
    return std::nullopt;
}

namespace {

// The value of the first property of a name as written, its folded lines joined ("" for
// none). Read from the text without parsing it: the readers ask it of every series they read.
std::string xValueOf(std::string_view icalText, std::string_view name)
{
    // The leading line feed ties the match to the start of a line, so UID is not found at the end
    // of a longer name. The name has to appear in this exact case and be followed directly by the
    // colon, without parameters.
    const std::string key = "\n" + std::string(name) + ":";
    const std::size_t at = icalText.find(key);
    if (at == std::string_view::npos)
        return {};
    std::string value;
    std::size_t from = at + key.size();
    for (;;) {
        // A CR LF pair, a lone LF or a lone CR ends a line. The one space or tab that marks a
        // continuation is skipped and the rest joined: a line "UID:abc" followed by " def" gives
        // "abcdef".
        const std::size_t end = icalText.find_first_of("\r\n", from);
        value += icalText.substr(from, end == std::string_view::npos ? end : end - from);
        if (end == std::string_view::npos)
            break;
        std::size_t next = end + 1;
        if (icalText[end] == '\r' && next < icalText.size() && icalText[next] == '\n')
            ++next;
        // A line that begins with a space or a tab goes on the one before.
        if (next >= icalText.size() || (icalText[next] != ' ' && icalText[next] != '\t'))
            break;
        from = next + 1;
    }
    return value;
}

} // namespace

std::string uidLineOf(std::string_view icalText)
{
    return xValueOf(icalText, "UID");
}

// An empty result means the text is not a following series; SplitEnds relies on this to pass over
// other items without parsing them.
std::string splitFrom(std::string_view icalText)
{
    return xValueOf(icalText, kSplitFromProperty);
}

std::string namedSplitAt(std::string_view icalText)
{
    return xValueOf(icalText, kSplitAtProperty);
}

std::string splitAt(std::string_view icalText)
{
    if (splitFrom(icalText).empty())
        return {};
    if (std::string at = namedSplitAt(icalText); !at.empty())
        return at;
    // Written before the split named its occurrence: the following series' own start.
    try {
        // This parses the text, unlike namedSplitAt. SplitEnds::note asks namedSplitAt so that it
        // can take a missing id from its expander instead. A damaged text gives an empty id here
        // rather than a throw.
        const SeriesCalendar s(icalText);
        char *text = icaltime_as_ical_string_r(s.start);
        std::string start = text ? text : "";
        icalmemory_free_buffer(text);
        return start;
    } catch (const ECalendarError &) {
        return {};
    }
}

std::string withUid(std::string_view icalText, std::string_view uid)
{
    const SeriesCalendar s(icalText);
    // The overrides are renamed before the main component, because overrides() finds them by the
    // main component's UID; the other way round it would find none, and they would keep the old
    // UID.
    for (icalcomponent *c : s.overrides())
        icalcomponent_set_uid(c, std::string(uid).c_str());
    icalcomponent_set_uid(s.master, std::string(uid).c_str());
    // With the marks left in, the renamed series would still be read as a following series and
    // would end the old one.
    dropX(s.master, kSplitFromProperty);
    dropX(s.master, kSplitAtProperty);
    return s.text();
}

std::string endedBefore(std::string_view icalText, std::string_view recurrenceId)
{
    SeriesCalendar s(icalText);
    // The named occurrence is the first one to go. SplitEnds uses this to show an old series as
    // the second half of a split would have written it.
    const icaltimetype at = s.timeOfId(recurrenceId);
    endBefore(s, at);
    return s.text();
}

bool isSeriesText(std::string_view icalText)
{
    // A cheap test that spares most texts a parse. It can let through a text that is no series, as
    // the word may stand in the notes or in a time zone's definition, so the main component
    // decides below.
    if (icalText.find("RRULE") == std::string_view::npos &&
        icalText.find("RDATE") == std::string_view::npos)
        return false;
    try {
        const SeriesCalendar s(icalText);
        return firstOf(s.master, ICAL_RRULE_PROPERTY) || firstOf(s.master, ICAL_RDATE_PROPERTY);
    } catch (const ECalendarError &) {
        return false;
    }
}

bool isSeries(const ItemExtras &extras)
{
    return isSeriesText(extras.icalText);
}

std::string seriesRRule(std::string_view icalText)
{
    // A text without a readable item or start throws here, while one without a rule gives an empty
    // string.
    const SeriesCalendar s(icalText);
    icalproperty *p = firstOf(s.master, ICAL_RRULE_PROPERTY);
    if (!p)
        return {};
    char *value = icalproperty_get_value_as_string_r(p);
    std::string out = value ? value : "";
    icalmemory_free_buffer(value);
    return out;
}

SeriesStart seriesStartOf(std::string_view icalText)
{
    const SeriesCalendar s(icalText);
    SeriesStart start;
    const icaltimetype &t = s.start;
    DateTime date = 0, time = 0;
    // The fields are taken as written, not converted to local time: a start of 08:00Z gives 08:00
    // with the form Utc. If the fields make no valid date or time, start.when keeps its default.
    if (tryEncodeDate(t.year, t.month, t.day, date) &&
        (t.is_date || tryEncodeTime(t.hour, t.minute, t.second, 0, time)))
        start.when = date + time;
    // The order matters: a UTC time also has a zone set in libical, so it has to be recognised
    // before the test for a zone.
    if (t.is_date)
        start.form = SeriesStart::Form::Date;
    else if (icaltime_is_utc(t))
        start.form = SeriesStart::Form::Utc;
    else if (t.zone) {
        start.form = SeriesStart::Form::Zoned;
        const char *tzid = icaltimezone_get_tzid(const_cast<icaltimezone *>(t.zone));
        start.tzid = tzid ? tzid : "";
    } else
        start.form = SeriesStart::Form::Floating;
    return start;
}

RepeatRule seriesRule(std::string_view icalText)
{
    return readRRule(seriesRRule(icalText), seriesStartOf(icalText));
}

std::string newSeriesText(const SeriesSeed &seed, std::string_view rrule)
{
    IcalComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Dayvex//Dayvex//EN"));
    icalcomponent *item =
        icalcomponent_new(seed.toDo ? ICAL_VTODO_COMPONENT : ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(item, icalproperty_new_uid(seed.uid.c_str()));
    // Start and end are written without a zone, so a series made here is floating and keeps its
    // clock time wherever it is read.
    icalcomponent_add_property(item, icalproperty_new_dtstart(localTime(seed.start, seed.allDay)));
    if (seed.end && !seed.toDo) {
        // An all-day item's end is the day after its last day.
        const icaltimetype end =
            seed.allDay ? localTime(*seed.end + 1, true) : localTime(*seed.end, false);
        icalcomponent_add_property(item, icalproperty_new_dtend(end));
    }
    icalcomponent_add_property(item, icalproperty_new_summary(seed.title.c_str()));
    if (!seed.notes.empty())
        icalcomponent_add_property(item, icalproperty_new_description(seed.notes.c_str()));
    setRule(item, rrule);
    icalcomponent_add_component(calendar.get(), item);
    return textOf(calendar.get());
}

std::string withRRule(std::string_view icalText, std::string_view rrule)
{
    SeriesCalendar s(icalText);
    setRule(s.master, rrule);
    // Without a rule or added dates the item no longer repeats, so exclusions and overrides would
    // refer to occurrences that do not exist. If RDATEs remain, it is still a series and they are
    // kept.
    if (rrule.empty() && !firstOf(s.master, ICAL_RDATE_PROPERTY)) {
        SeriesCalendar::dropAll(s.master, ICAL_EXDATE_PROPERTY);
        s.dropOverrides([](const icaltimetype &) { return true; });
    }
    return s.text();
}

std::string withExdate(std::string_view icalText, std::string_view recurrenceId)
{
    SeriesCalendar s(icalText);
    const icaltimetype t = s.timeOfId(recurrenceId);
    // A changed occurrence has to lose its override as well, since that is a component of its own
    // which an EXDATE does not remove. An equal EXDATE is dropped before the new one is added, so
    // repeating the call leaves just one.
    s.dropOverrides([&t](const icaltimetype &id) { return sameTime(id, t); });
    SeriesCalendar::dropTimes(s.master, ICAL_EXDATE_PROPERTY,
                              [&t](const icaltimetype &x) { return sameTime(x, t); });
    icalcomponent_add_property(s.master, s.timeProperty(ICAL_EXDATE_PROPERTY, t));
    return s.text();
}

std::string withOverride(std::string_view icalText, std::string_view overrideComponent)
{
    SeriesCalendar s(icalText);
    // The given text is one component with a RECURRENCE-ID, or a calendar that holds one: it
    // has no main component of its own, so it is read as it is, not as a series.
    const IcalComponentPtr given(
        icalcomponent_new_from_string(std::string(overrideComponent).c_str()));
    icalcomponent *found = nullptr;
    if (given && icalcomponent_isa(given.get()) == ICAL_VCALENDAR_COMPONENT) {
        for (icalcomponent *c = icalcomponent_get_first_component(given.get(), ICAL_ANY_COMPONENT);
             c && !found; c = icalcomponent_get_next_component(given.get(), ICAL_ANY_COMPONENT))
            if (firstOf(c, ICAL_RECURRENCEID_PROPERTY))
                found = c;
    } else if (given && firstOf(given.get(), ICAL_RECURRENCEID_PROPERTY)) {
        found = given.get();
    }
    if (!found)
        throw ECalendarError("The override names no occurrence");
    const icaltimetype id = SeriesCalendar::recurrenceIdOf(found);
    // An earlier override of the same occurrence is replaced, so each id keeps a single override.
    s.dropOverrides([&id](const icaltimetype &other) { return sameTime(other, id); });
    // The found component still belongs to the given text's tree, which is freed on return, so a
    // clone is added. It takes the series' UID, without which overrides() would not recognise it.
    icalcomponent *copy = icalcomponent_new_clone(found);
    const char *uid = icalcomponent_get_uid(s.master);
    icalcomponent_set_uid(copy, uid ? uid : "");
    icalcomponent_add_component(s.calendar, copy);
    return s.text();
}

std::string overrideFor(std::string_view icalText, std::string_view recurrenceId)
{
    const SeriesCalendar s(icalText);
    const icaltimetype t = s.timeOfId(recurrenceId);
    for (icalcomponent *c : s.overrides())
        if (sameTime(SeriesCalendar::recurrenceIdOf(c), t))
            return textOf(c);
    // The copy is made as in overrideIn but is never added to the calendar, so it needs its own
    // owner here. The result is the bare component, a form that withOverride accepts.
    IcalComponentPtr copy(icalcomponent_new_clone(s.master));
    for (icalproperty_kind kind :
         {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY})
        SeriesCalendar::dropAll(copy.get(), kind);
    SeriesCalendar::moveStart(copy.get(), t);
    icalcomponent_add_property(copy.get(), s.timeProperty(ICAL_RECURRENCEID_PROPERTY, t));
    return textOf(copy.get());
}

SeriesSplit splitSeries(std::string_view icalText, std::string_view recurrenceId,
                        std::string_view newUid)
{
    SeriesCalendar ended(icalText);
    const icaltimetype at = ended.timeOfId(recurrenceId);
    // At the first occurrence nothing would be left for the old series, so the whole series has to
    // be edited instead.
    if (icaltime_compare(at, ended.start) <= 0)
        throw ECalendarError("A series cannot be split at its first occurrence");
    const auto before = [&at](const icaltimetype &t) { return icaltime_compare(t, at) < 0; };

    SeriesSplit split;
    // The following series: the same calendar from the occurrence on, under its own UID.
    {
        // The text is parsed a second time so that the two halves have separate trees and cutting
        // one does not touch the other.
        SeriesCalendar following(icalText);
        icalrecurrencetype rule{};
        if (icalproperty *p = firstOf(following.master, ICAL_RRULE_PROPERTY))
            rule = icalproperty_get_rrule(p);
        if (rule.freq != ICAL_NO_RECURRENCE && rule.count > 0) {
            // The occurrences the rule gave before the split are taken from its count.
            const int earlier = ruleTimesBefore(rule, following.start, at);
            // A daily COUNT=10 from 1 March split at 5 March has used 4, so the following series
            // gets COUNT=6. The result stays at least 1 because libical reads a count of 0 as no
            // count, which would make the rule endless. A rule with UNTIL needs no change, as its
            // end is a fixed moment.
            rule.count = std::max(1, rule.count - earlier);
            SeriesCalendar::dropAll(following.master, ICAL_RRULE_PROPERTY);
            icalcomponent_add_property(following.master, icalproperty_new_rrule(rule));
        }
        SeriesCalendar::dropTimes(following.master, ICAL_EXDATE_PROPERTY, before);
        SeriesCalendar::dropTimes(following.master, ICAL_RDATE_PROPERTY, before);
        following.dropOverrides(before);
        // The kept overrides are found by the old UID, so they are renamed while the main
        // component still has it.
        for (icalcomponent *c : following.overrides())
            icalcomponent_set_uid(c, std::string(newUid).c_str());
        SeriesCalendar::moveStart(following.master, at);
        // The series it was split from is named, and the occurrence it was split at, so that a
        // reader that finds both before the old one is ended (a stop between the two writes)
        // ends it there itself (see SplitEnds).
        dropX(following.master, kSplitFromProperty);
        // If the series being split is itself a following one, its marks are replaced here, so the
        // new series names its direct predecessor. The old half keeps its own marks.
        dropX(following.master, kSplitAtProperty);
        if (const char *oldUid = icalcomponent_get_uid(following.master)) {
            icalproperty *from = icalproperty_new_x(oldUid);
            icalproperty_set_x_name(from, kSplitFromProperty);
            icalcomponent_add_property(following.master, from);
            // The id is stored exactly as given, because SplitEnds compares it as text with the
            // ids of the old series.
            icalproperty *splitAt = icalproperty_new_x(std::string(recurrenceId).c_str());
            icalproperty_set_x_name(splitAt, kSplitAtProperty);
            icalcomponent_add_property(following.master, splitAt);
        }
        icalcomponent_set_uid(following.master, std::string(newUid).c_str());
        split.following = following.text();
    }
    // The old half ends at the same time the following one starts, so no occurrence falls into
    // both: in the example above, 4 remain here and 6 go on.
    endBefore(ended, at);
    split.ended = ended.text();

    split.first = localTimeOf(at).value_or(0);
    return split;
}

} // namespace dayvex
