#include "items/icalmapping.h"

#include "items/icalinstant.h"
#include "items/icalparse.h"
#include "platform/clock.h"
#include "platform/codepage1252.h"
#include "platform/coretexts.h"
#include "store/itemstatus.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace dayvex {

namespace {

constexpr const char *kStatusProperty = "X-DAYVEX-STATUS";
// A UTF-8 text as a calendar text: line breaks become single line feeds, and control
// characters that a calendar text may not hold become "?".
std::string calendarText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else {
            out += static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' ? '?' : c;
        }
    }
    return out;
}

// A stored text as the UTF-8 of a calendar file.
std::string exportText(std::string_view ansi)
{
    return calendarText(ansiToUtf8(ansi));
}

// The null date comes with is_date set, which makes the library write a bare date and the import
// read it back as having no time of day.
icaltimetype dateValue(DateTime date)
{
    const DateParts d = decodeDate(date);
    icaltimetype t = icaltime_null_date();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    return t;
}

// The zone stays null, so the time is written without "Z" or TZID and reads as the same wall-clock
// time in whatever zone the calendar is opened.
icaltimetype floatingValue(DateTime date, const TimeOfDay &time)
{
    icaltimetype t = icaltime_null_time();
    const DateParts d = decodeDate(date);
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = time.hour;
    t.minute = time.minute;
    return t;
}

// make is one of the library's property constructors, which copies the text, so the temporary
// string may end with the statement. The component takes ownership of the property. An empty text
// adds no property at all.
void addText(icalcomponent *c, icalproperty *(*make)(const char *), std::string_view ansi)
{
    if (ansi.empty())
        return;
    icalcomponent_add_property(c, make(exportText(ansi).c_str()));
}

void addDayvexStatus(icalcomponent *c, const char *value)
{
    icalproperty *p = icalproperty_new_x(value);
    icalproperty_set_x_name(p, kStatusProperty);
    icalcomponent_add_property(c, p);
}

void appendComponent(std::string &out, icalcomponent *c)
{
    out += icalTextOf(c);
}

} // namespace

// The fields of stamp are taken over unchanged and marked as UTC; no offset is applied here.
icaltimetype utcValue(DateTime stamp)
{
    icaltimetype t = icaltime_null_time();
    const DateParts d = decodeDate(stamp);
    const TimeParts tp = decodeTime(stamp);
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = tp.hour;
    t.minute = tp.minute;
    t.second = tp.second;
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

std::string toDoStatusOfPriority(int priority)
{
    return std::string(statusCode(toDoPriorityOfCalendar(priority)));
}

// The VCALENDAR opened here stays open until calendarFooter closes it, so the components belong
// between the two.
std::string calendarHeader()
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvex//Dayvex " DAYVEX_VERSION
           "//EN\r\nCALSCALE:GREGORIAN\r\n";
}

std::string calendarFooter()
{
    return "END:VCALENDAR\r\n";
}

namespace {

// A title or notes: the whole text the extras hold, or the record's where they hold none.
void addText(icalcomponent *c, icalproperty *(*make)(const char *), std::string_view ansi,
             const std::string *whole)
{
    if (whole && !whole->empty())
        icalcomponent_add_property(c, make(calendarText(*whole).c_str()));
    else
        addText(c, make, ansi);
}

icaltimezone *zoneNamed(const std::string &tzid)
{
    if (tzid.empty())
        return nullptr;
    if (icaltimezone *zone = icaltimezone_get_builtin_timezone(tzid.c_str()))
        return zone;
    return icaltimezone_get_builtin_timezone_from_tzid(tzid.c_str());
}

// A local time of this machine as a property's value: in the zone the extras name (the same
// instant, that zone's wall-clock time, with its TZID), or floating where they name none that
// is known.
icalproperty *timeProperty(icalproperty *(*make)(icaltimetype), DateTime local,
                           const std::string &tzid)
{
    const TimeParts t = decodeTime(local);
    icaltimezone *zone = zoneNamed(tzid);
    // The instant is worked out only for a zone: the C library reads the system's zone file
    // again for each one, which was most of the time of an export of floating times.
    const std::optional<std::int64_t> instant =
        zone ? instantOfLocal(local) : std::optional<std::int64_t>();
    if (!zone || !instant)
        return make(floatingValue(local, TimeOfDay{t.hour, t.minute}));
    // The library gives the zone's wall-clock time marked as UTC: it is marked with its zone.
    icaltimetype inZone =
        icaltime_from_timet_with_zone(static_cast<std::time_t>(*instant), 0, zone);
    inZone.zone = zone;
    icalproperty *p = make(inZone);
    icalproperty_add_parameter(p, icalparameter_new_tzid(tzid.c_str()));
    return p;
}

} // namespace

std::string zoneComponent(const std::string &tzid)
{
    icaltimezone *zone = zoneNamed(tzid);
    icalcomponent *builtin = zone ? icaltimezone_get_component(zone) : nullptr;
    if (!builtin)
        return {};
    IcalComponentPtr c(icalcomponent_new_clone(builtin));
    // Named as the items' times name it.
    for (icalproperty *p = icalcomponent_get_first_property(c.get(), ICAL_TZID_PROPERTY); p;
         p = icalcomponent_get_first_property(c.get(), ICAL_TZID_PROPERTY)) {
        icalcomponent_remove_property(c.get(), p);
        icalproperty_free(p);
    }
    icalcomponent_add_property(c.get(), icalproperty_new_tzid(tzid.c_str()));
    std::string out;
    appendComponent(out, c.get());
    return out;
}

namespace {

// The text of an item that carries nothing beyond its record, written here as the library writes
// it, where that is plain to do: the library builds and frees a component, its properties and
// a buffer for each property line, which was most of an export's time. A text that needs
// escapes or folding is still written by the library, a property at a time.
class PlainComponentText final
{
public:
    explicit PlainComponentText(const char *kind)
    {
        text_ = "BEGIN:";
        text_ += kind;
        text_ += "\r\n";
    }

    void text(std::string_view name, icalproperty *(*make)(const char *), const std::string &utf8)
    {
        constexpr std::size_t kShortLine = 70;
        const bool plain = name.size() + 1 + utf8.size() <= kShortLine &&
                           std::all_of(utf8.begin(), utf8.end(), [](char c) {
                               return c >= 0x20 && c < 0x7F && c != ';' && c != ',' && c != '\\';
                           });
        if (!plain) {
            icalproperty *p = make(utf8.c_str());
            text_ += icalTextOf(p);
            icalproperty_free(p);
            return;
        }
        line(name, utf8);
    }

    // A line of a value that needs nothing done to it.
    void line(std::string_view name, std::string_view value)
    {
        text_ += name;
        text_ += ':';
        text_ += value;
        text_ += "\r\n";
    }

    // A DATE value (YYYYMMDD) of a property, with the parameter that says so; false for a year
    // outside 1000-9999, which is left to the library.
    bool date(std::string_view name, DateTime date)
    {
        DateParts d;
        if (!decodeDate(date, d) || d.year < 1000 || d.year > 9999)
            return false;
        text_ += name;
        text_ += ";VALUE=DATE:";
        appendDate(d);
        text_ += "\r\n";
        return true;
    }

    // A DATE-TIME value, floating (to the minute, as the item's time is) or in UTC; false as
    // date() is.
    bool dateTime(std::string_view name, DateTime moment, bool utc)
    {
        DateParts d;
        TimeParts t;
        if (!decodeDate(moment, d) || !decodeTime(moment, t) || d.year < 1000 || d.year > 9999)
            return false;
        text_ += name;
        text_ += ':';
        appendDate(d);
        text_ += 'T';
        appendDigits(t.hour, 2);
        appendDigits(t.minute, 2);
        appendDigits(utc ? t.second : 0, 2);
        if (utc)
            text_ += 'Z';
        text_ += "\r\n";
        return true;
    }

    std::string finish(const char *kind)
    {
        text_ += "END:";
        text_ += kind;
        text_ += "\r\n";
        return std::move(text_);
    }

private:
    void appendDate(const DateParts &d)
    {
        appendDigits(d.year, 4);
        appendDigits(d.month, 2);
        appendDigits(d.day, 2);
    }

    void appendDigits(int value, int width)
    {
        char digits[4];
        for (int i = width - 1; i >= 0; --i, value /= 10)
            digits[i] = static_cast<char>('0' + value % 10);
        text_.append(digits, static_cast<std::size_t>(width));
    }

    std::string text_;
};

std::optional<std::string> plainAppointmentText(const TApptRecord &r, const std::string &uid,
                                                DateTime stamp)
{
    PlainComponentText c("VEVENT");
    c.text("UID", icalproperty_new_uid, uid);
    if (!c.dateTime("DTSTAMP", stamp, true))
        return std::nullopt;
    if (const std::optional<TimeOfDay> time = timeOfDayIn(r.ApptTime)) {
        const DateTime start =
            static_cast<DateTime>(dayOf(r.ApptDate)) + encodeTime(time->hour, time->minute, 0, 0);
        if (!c.dateTime("DTSTART", start, false))
            return std::nullopt;
    } else if (!c.date("DTSTART", r.ApptDate) || !c.date("DTEND", r.ApptDate + 1)) {
        return std::nullopt;
    }
    if (!r.ApptTitle.empty())
        c.text("SUMMARY", icalproperty_new_summary, exportText(r.ApptTitle));
    if (!r.ApptNotes.empty())
        c.text("DESCRIPTION", icalproperty_new_description, exportText(r.ApptNotes));
    c.line("STATUS", "CONFIRMED");
    if (r.ApptStatus == statusCode(ItemStatus::Done))
        c.line(kStatusProperty, "DONE");
    return c.finish("VEVENT");
}

std::optional<std::string> plainToDoText(const TToDoRecord &r, const std::string &uid,
                                         DateTime stamp)
{
    PlainComponentText c("VTODO");
    c.text("UID", icalproperty_new_uid, uid);
    if (!c.dateTime("DTSTAMP", stamp, true) || !c.date("DTSTART", r.ToDoDate))
        return std::nullopt;
    if (!r.ToDoTitle.empty())
        c.text("SUMMARY", icalproperty_new_summary, exportText(r.ToDoTitle));
    if (!r.ToDoNotes.empty())
        c.text("DESCRIPTION", icalproperty_new_description, exportText(r.ToDoNotes));
    if (r.ToDoStatus == statusCode(ItemStatus::Done)) {
        c.line("STATUS", "COMPLETED");
        if (!c.dateTime("COMPLETED", stamp, true))
            return std::nullopt;
        c.line("PERCENT-COMPLETE", "100");
    } else {
        c.line("STATUS", "NEEDS-ACTION");
        if (const int p = calendarPriorityOf(r.ToDoStatus))
            c.line("PRIORITY", std::to_string(p));
        if (hasStatus(r.ToDoStatus, ItemStatus::Telephone))
            c.line(kStatusProperty, "TELEPHONE");
    }
    return c.finish("VTODO");
}

} // namespace

std::string appointmentComponent(const TApptRecord &r, const std::string &uid, DateTime stamp,
                                 const ItemExtras *extras)
{
    if (!extras)
        if (std::optional<std::string> plain = plainAppointmentText(r, uid, stamp))
            return std::move(*plain);
    IcalComponentPtr c(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    icalcomponent_add_property(c.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstamp(utcValue(stamp)));
    // No end is a zero end: a GCC 12 optimised build warns of an optional copied from the
    // extras and read later.
    const DateTime end = extras && extras->end ? *extras->end : 0;
    const DateTime endDate = extras && extras->endDate ? *extras->endDate : 0;
    if (const std::optional<TimeOfDay> time = timeOfDayIn(r.ApptTime)) {
        const DateTime start =
            static_cast<DateTime>(dayOf(r.ApptDate)) + encodeTime(time->hour, time->minute, 0, 0);
        const std::string tzid = extras ? extras->tzid : std::string();
        icalcomponent_add_property(c.get(), timeProperty(icalproperty_new_dtstart, start, tzid));
        if (end > start)
            icalcomponent_add_property(c.get(), timeProperty(icalproperty_new_dtend, end, tzid));
    } else {
        // No hour and minute: an all-day event, which ends the day after its last.
        const DateTime last =
            dayOf(endDate) > dayOf(r.ApptDate) ? static_cast<DateTime>(dayOf(endDate)) : r.ApptDate;
        icalcomponent_add_property(c.get(), icalproperty_new_dtstart(dateValue(r.ApptDate)));
        icalcomponent_add_property(c.get(), icalproperty_new_dtend(dateValue(last + 1)));
    }
    addText(c.get(), icalproperty_new_summary, r.ApptTitle, extras ? &extras->title : nullptr);
    addText(c.get(), icalproperty_new_description, r.ApptNotes, extras ? &extras->notes : nullptr);
    icalcomponent_add_property(c.get(), icalproperty_new_status(ICAL_STATUS_CONFIRMED));
    // An event has no "done" status of its own; Dayvex keeps it in a property of its own that
    // other programs pass over.
    if (r.ApptStatus == statusCode(ItemStatus::Done))
        addDayvexStatus(c.get(), "DONE");
    std::string out;
    appendComponent(out, c.get());
    return out;
}

std::string toDoComponent(const TToDoRecord &r, const std::string &uid, DateTime stamp,
                          const ItemExtras *extras)
{
    if (!extras)
        if (std::optional<std::string> plain = plainToDoText(r, uid, stamp))
            return std::move(*plain);
    IcalComponentPtr c(icalcomponent_new(ICAL_VTODO_COMPONENT));
    icalcomponent_add_property(c.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstamp(utcValue(stamp)));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstart(dateValue(r.ToDoDate)));
    if (extras && extras->due)
        icalcomponent_add_property(c.get(), icalproperty_new_due(dateValue(*extras->due)));
    addText(c.get(), icalproperty_new_summary, r.ToDoTitle, extras ? &extras->title : nullptr);
    addText(c.get(), icalproperty_new_description, r.ToDoNotes, extras ? &extras->notes : nullptr);
    if (r.ToDoStatus == statusCode(ItemStatus::Done)) {
        icalcomponent_add_property(c.get(), icalproperty_new_status(ICAL_STATUS_COMPLETED));
        // Where the time of completion is not known, the item is done as of this version.
        const DateTime done = extras && extras->completed ? utcOfLocal(*extras->completed) : stamp;
        icalcomponent_add_property(c.get(), icalproperty_new_completed(utcValue(done)));
        icalcomponent_add_property(c.get(), icalproperty_new_percentcomplete(100));
    } else {
        icalcomponent_add_property(c.get(), icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
        if (const int p = calendarPriorityOf(r.ToDoStatus))
            icalcomponent_add_property(c.get(), icalproperty_new_priority(p));
        if (hasStatus(r.ToDoStatus, ItemStatus::Telephone))
            addDayvexStatus(c.get(), "TELEPHONE");
    }
    std::string out;
    appendComponent(out, c.get());
    return out;
}

// The day goes out as a bare date, so the journal stays on that day in any time zone. An empty
// text gives a component without DESCRIPTION.
std::string journalComponent(DateTime date, std::string_view text, const std::string &uid,
                             DateTime stamp)
{
    IcalComponentPtr c(icalcomponent_new(ICAL_VJOURNAL_COMPONENT));
    icalcomponent_add_property(c.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstamp(utcValue(stamp)));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstart(dateValue(date)));
    addText(c.get(), icalproperty_new_description, text);
    std::string out;
    appendComponent(out, c.get());
    return out;
}

namespace {

// A missing time means an all-day start, which is different from a start at midnight.
struct LocalStart
{
    DateTime day = 0;
    std::optional<TimeOfDay> time;
};

// A start time as a local day and time of day. Floating times are local already; times in UTC
// or in a named zone are turned into the machine's local time.
std::optional<LocalStart> localStart(icaltimetype t)
{
    LocalStart s;
    int year = t.year, month = t.month, day = t.day;
    if (!t.is_date) {
        if (t.zone) {
            std::tm tm{};
            if (!localClockOf(t, tm))
                return std::nullopt;
            year = tm.tm_year + 1900;
            month = tm.tm_mon + 1;
            day = tm.tm_mday;
            s.time = TimeOfDay{tm.tm_hour, tm.tm_min};
        } else {
            // The parser passes a floating time's fields on as written, "T-40000" or "T996000"
            // included; such a time is no time of day.
            if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59)
                return std::nullopt;
            s.time = TimeOfDay{t.hour, t.minute};
        }
    }
    if (!tryEncodeDate(year, month, day, s.day))
        return std::nullopt;
    return s;
}

DateTime localDateTime(const LocalStart &s)
{
    return s.time ? s.day + encodeTime(s.time->hour, s.time->minute, 0, 0) : s.day;
}

// The zone a time is written in, as its TZID names it; none for local (floating) times, dates
// and UTC.
std::string zoneOf(icaltimetype t)
{
    if (t.is_date || !t.zone || t.zone == icaltimezone_get_utc_timezone())
        return {};
    const char *tzid = icaltimezone_get_tzid(const_cast<icaltimezone *>(t.zone));
    return tzid ? tzid : "";
}

// A time's own fields (its zone's wall-clock time) as a date-time of the calendar.
std::optional<DateTime> wallClockValue(icaltimetype t)
{
    DateTime day = 0;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        !tryEncodeDate(t.year, t.month, t.day, day))
        return std::nullopt;
    return day + encodeTime(t.hour, t.minute, 0, 0);
}

// An appointment's end as ItemExtras holds it, for the event that starts at start (the event's
// own start, or an occurrence's) with the event's length: the local end of a timed event (and
// the same on its zone's clock), the last day of an all-day one that spans more than a day.
void setEventEnd(ItemExtras &x, icalcomponent *c, icaltimetype start, const LocalStart &local)
{
    const icaldurationtype span = icalcomponent_get_duration(c);
    if (icaldurationtype_is_null_duration(span) || icaldurationtype_is_bad_duration(span) ||
        span.is_neg)
        return;
    const icaltimetype endTime = icaltime_add(start, span);
    const std::optional<LocalStart> end = localStart(endTime);
    if (!end)
        return;
    if (start.is_date) {
        // A date's end is the day after its last.
        if (end->day - 1 > local.day)
            x.endDate = end->day - 1;
        return;
    }
    if (localDateTime(*end) <= localDateTime(local))
        return;
    x.end = localDateTime(*end);
    if (!x.tzid.empty()) {
        x.zoneStart = wallClockValue(start);
        x.zoneEnd = wallClockValue(endTime);
    }
}

std::optional<DateTime> dueOf(icalcomponent *c)
{
    const icaltimetype due = icalcomponent_get_due(c);
    if (icaltime_is_null_time(due))
        return std::nullopt;
    const std::optional<LocalStart> local = localStart(due);
    return local ? std::optional<DateTime>(local->day) : std::nullopt;
}

// When a to-do was done, as a local moment of this machine.
std::optional<DateTime> completedOf(icalcomponent *c)
{
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY);
    if (!p)
        return std::nullopt;
    icaltimetype t = icalproperty_get_completed(p);
    if (icaltime_is_null_time(t) || t.is_date)
        return std::nullopt;
    if (!t.zone)
        t.zone = icaltimezone_get_utc_timezone(); // COMPLETED is always in UTC
    const std::optional<LocalStart> local = localStart(t);
    if (!local)
        return std::nullopt;
    const auto instant = static_cast<time_t>(instantOf(t));
    std::tm tm{};
    localtime_r(&instant, &tm);
    return local->day + encodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
}

// The names of the zones a component's times are written in.
std::set<std::string> zonesNamedBy(icalcomponent *c)
{
    std::set<std::string> names;
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY))
        if (icalparameter *tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER))
            if (const char *name = icalparameter_get_tzid(tz))
                names.insert(name);
    return names;
}

// Components of one calendar as a calendar of their own: the header, the time zones of their
// calendar that their times name, the components and the footer. A series goes so: its main
// component first, then its overrides.
std::string calendarOfComponents(const std::vector<icalcomponent *> &components)
{
    std::string out = calendarHeader();
    if (icalcomponent *calendar = icalcomponent_get_parent(components.front())) {
        std::set<std::string> named;
        for (icalcomponent *c : components)
            named.merge(zonesNamedBy(c));
        for (icalcomponent *z =
                 icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             z && !named.empty();
             z = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *id = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            const char *name = id ? icalproperty_get_tzid(id) : nullptr;
            if (name && named.count(name))
                appendComponent(out, z);
        }
    }
    for (icalcomponent *c : components)
        appendComponent(out, c);
    out += calendarFooter();
    return out;
}

// Whether a component is the main component of a series: it repeats by a rule or by dates,
// and overrides no occurrence itself.
bool repeats(icalcomponent *c)
{
    return (icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) ||
            icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY)) &&
           !icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
}

// Whether a component holds anything that Dayvex's own text of the item would not give back as
// it is: a property Dayvex does not read (a location, categories, attendees...), a parameter, an
// alarm or other nested component, a time in UTC or in a zone, a duration in place of an end, a
// status or priority Dayvex keeps only roughly. Only such a component's text is worth keeping.
bool holdsMoreThanDayvexWrites(icalcomponent *c)
{
    if (icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT))
        return true;
    int descriptions = 0, summaries = 0;
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        for (icalparameter *a = icalproperty_get_first_parameter(p, ICAL_ANY_PARAMETER); a;
             a = icalproperty_get_next_parameter(p, ICAL_ANY_PARAMETER))
            if (icalparameter_isa(a) != ICAL_VALUE_PARAMETER &&
                icalparameter_isa(a) != ICAL_TZID_PARAMETER)
                return true;
        switch (icalproperty_isa(p)) {
        case ICAL_SUMMARY_PROPERTY:
            ++summaries;
            break;
        case ICAL_DESCRIPTION_PROPERTY:
            ++descriptions;
            break;
        case ICAL_UID_PROPERTY:
        case ICAL_DTSTAMP_PROPERTY:
        case ICAL_CREATED_PROPERTY:
        case ICAL_LASTMODIFIED_PROPERTY:
        case ICAL_SEQUENCE_PROPERTY:
        case ICAL_COMPLETED_PROPERTY:
        case ICAL_PERCENTCOMPLETE_PROPERTY:
            break;
        case ICAL_DTSTART_PROPERTY:
        case ICAL_DTEND_PROPERTY:
        case ICAL_DUE_PROPERTY: {
            // Dayvex writes local (floating) times, or times in a zone of the system's zone
            // database under its own name.
            const icaltimetype t = icalproperty_get_datetime_with_component(p, c);
            const bool named = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
            if (!t.is_date && (t.zone == icaltimezone_get_utc_timezone() ||
                               (named && (!t.zone || !zoneNamed(zoneOf(t))))))
                return true;
            break;
        }
        case ICAL_STATUS_PROPERTY: {
            const icalproperty_status status = icalproperty_get_status(p);
            if (status != ICAL_STATUS_CONFIRMED && status != ICAL_STATUS_NEEDSACTION &&
                status != ICAL_STATUS_COMPLETED)
                return true;
            break;
        }
        case ICAL_PRIORITY_PROPERTY: {
            const int priority = icalproperty_get_priority(p);
            if (calendarPriorityOf(toDoStatusOfPriority(priority)) != priority)
                return true;
            break;
        }
        case ICAL_X_PROPERTY: {
            const char *name = icalproperty_get_x_name(p);
            if (!name || std::string_view(name) != kStatusProperty)
                return true;
            break;
        }
        default:
            return true;
        }
    }
    // Two texts of a kind (two descriptions, say) are one in Dayvex.
    return descriptions > 1 || summaries > 1;
}

// Whether a text is all printable ASCII (tabs too): such a text is the same in UTF-8 and in
// code page 1252, holds no line break, and is taken over as it is.
bool plainAscii(std::string_view text)
{
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') ||
            static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

bool holdsLineBreak(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

// A calendar's text on one line, as a title holds it.
std::string oneLine(const char *utf8)
{
    const std::string_view text = utf8 ? utf8 : "";
    if (!holdsLineBreak(text))
        return std::string(text);
    std::string out;
    for (const char c : text) {
        if (c == '\r')
            continue;
        out += c == '\n' ? ' ' : c;
    }
    return out;
}

// A calendar's text as the sidecar keeps it: none where the record's field holds all of it.
std::string wholeText(const std::string &text, const std::string &stored)
{
    if (text == stored && plainAscii(stored))
        return std::string();
    return ansiToUtf8(stored) == text ? std::string() : text;
}

std::string withRecordLineBreaks(const std::string &text)
{
    if (!holdsLineBreak(text))
        return text;
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// "hh:mm am", its digits put in place: a formatted print costs more than the rest of the item.
std::string timeText(const TimeOfDay &t)
{
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    if (hour12 < 0 || hour12 > 12 || t.minute < 0 || t.minute > 59) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d %s", hour12, t.minute,
                      t.hour < 12 ? "am" : "pm");
        return text;
    }
    std::string text = "00:00 am";
    text[0] = static_cast<char>('0' + hour12 / 10);
    text[1] = static_cast<char>('0' + hour12 % 10);
    text[3] = static_cast<char>('0' + t.minute / 10);
    text[4] = static_cast<char>('0' + t.minute % 10);
    if (t.hour >= 12)
        text[6] = 'p';
    return text;
}

} // namespace

class ComponentMapper::Planner final
{
public:
    Planner(ImportTally &tally, DateTime today, Sink sink)
        : plan_(tally)
        , sink_(std::move(sink))
        , today_(static_cast<DateTime>(dayOf(today)))
    {}

    void noteOverride(icalcomponent *c)
    {
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
            const char *uid = icalcomponent_get_uid(c);
            overrides_[uid ? uid : ""].push_back(c);
        }
    }

    // The overrides of a calendar that no series of it claimed stand for themselves, each an
    // item of its own, as a component without a rule does.
    void calendarEnds()
    {
        for (const auto &[uid, components] : overrides_) {
            if (claimed_.count(uid))
                continue;
            for (icalcomponent *c : components)
                single(c);
        }
        overrides_.clear();
        claimed_.clear();
    }

    void map(icalcomponent *c, int line)
    {
        line_ = line;
        // An override (RECURRENCE-ID) was read with its calendar: it goes with its series, or
        // on its own once the calendar ends (see calendarEnds).
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            return;
        single(c);
    }

private:
    void single(icalcomponent *c)
    {
        switch (icalcomponent_isa(c)) {
        case ICAL_VEVENT_COMPONENT:
            event(c, line_);
            break;
        case ICAL_VTODO_COMPONENT:
            toDo(c, line_);
            break;
        case ICAL_VJOURNAL_COMPONENT:
            journal(c, line_);
            break;
        default:
            break; // time zones are used through the times that name them
        }
    }

    // A series' calendar text as the sidecar keeps it: the main component, then the overrides
    // of the same UID that its calendar holds. The overrides are the series' now.
    std::string seriesText(icalcomponent *master, const std::string &uid)
    {
        std::vector<icalcomponent *> components{master};
        if (const auto it = overrides_.find(uid); it != overrides_.end())
            for (icalcomponent *o : it->second)
                if (icalcomponent_isa(o) == icalcomponent_isa(master))
                    components.push_back(o);
        claimed_.insert(uid);
        ++plan_.series;
        return calendarOfComponents(components);
    }

    // The parser drops a property it cannot read and leaves a note of it in the component.
    // Calendars in the wild are full of harmless ones (an empty DESCRIPTION, say), so only the
    // note about the property the item cannot be had without counts: the note that names it.
    static std::string parseNoteAbout(icalcomponent *c, std::string_view property)
    {
        // The match is a plain substring search and the first note found wins; an empty result
        // means that no note names the property.
        for (icalproperty *e = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); e;
             e = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
            const char *what = icalproperty_get_xlicerror(e);
            if (what && std::string_view(what).find(property) != std::string_view::npos)
                return what;
        }
        return {};
    }

    static bool cancelled(icalcomponent *c)
    {
        icalproperty *p = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
        return p && icalproperty_get_status(p) == ICAL_STATUS_CANCELLED;
    }

    static std::string dayvexStatus(icalcomponent *c)
    {
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
            const char *name = icalproperty_get_x_name(p);
            if (name && std::string_view(name) == kStatusProperty) {
                const char *value = icalproperty_get_x(p);
                return value ? value : "";
            }
        }
        return {};
    }

    // A text of the file as a field of a record: 1252, single-line for a title, cut to the
    // field's capacity (counted in stored bytes).
    std::string field(const char *utf8, std::size_t capacity, bool singleLine, int &cutCount)
    {
        if (const std::string_view text = utf8 ? utf8 : ""; plainAscii(text)) {
            // Nothing to convert or replace: only the cut is left.
            if (text.size() <= capacity)
                return std::string(text);
            ++cutCount;
            return std::string(text.substr(0, capacity));
        }
        std::size_t replaced = 0;
        std::string text = utf8ToAnsi(utf8 ? utf8 : "", &replaced);
        plan_.charactersReplaced += static_cast<int>(replaced);
        std::string out;
        out.reserve(text.size());
        for (char c : text) {
            if (c == '\n')
                out += singleLine ? " " : "\r\n";
            else if (c != '\r')
                out += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? '?' : c;
        }
        if (out.size() > capacity) {
            ++cutCount;
            out.resize(capacity);
        }
        return out;
    }

    // A component may hold several DESCRIPTION properties, which are joined by line feeds. The
    // separator depends on the text so far, so an empty first one leaves no blank line at the top.
    std::string description(icalcomponent *c)
    {
        std::string text;
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_DESCRIPTION_PROPERTY)) {
            if (!text.empty())
                text += '\n';
            if (const char *d = icalproperty_get_description(p))
                text += d;
        }
        return text;
    }

    // What the component holds beyond the record: the whole texts, the start's zone and, for
    // an item that stands for the whole component (no occurrence), the component's calendar.
    // What the component holds beyond the record: the whole texts where the record's fields
    // cannot hold them (notes with the records' line breaks), the start's zone and, for an item
    // that stands for the whole component (no occurrence), the component's calendar where it
    // holds more than Dayvex's own text of the item would.
    static ItemExtras extrasOf(icalcomponent *c, icaltimetype dtstart, const std::string &notes,
                               const ImportedItem &item, bool whole)
    {
        ItemExtras x;
        x.title = wholeText(oneLine(icalcomponent_get_summary(c)), item.title);
        x.notes = wholeText(withRecordLineBreaks(notes), item.notes);
        x.tzid = zoneOf(dtstart);
        if (whole && holdsMoreThanDayvexWrites(c))
            x.icalText = calendarOfComponents({c});
        return x;
    }

    void addAppointment(icalcomponent *c, icaltimetype at, const LocalStart &start,
                        const std::string &uid, const std::optional<std::string> &series)
    {
        ImportedItem item;
        const std::string notes = description(c);
        item.kind = ImportedItem::Kind::Appointment;
        item.date = start.day;
        item.time = start.time ? timeText(*start.time) : std::string();
        item.title =
            field(icalcomponent_get_summary(c), TApptRecord::kTitleCapacity, true, plan_.titlesCut);
        item.notes = field(notes.c_str(), TApptRecord::kNotesCapacity, false, plan_.notesCut);
        item.extras = extrasOf(c, at, notes, item, !series);
        if (series)
            item.extras.icalText = *series;
        item.extras.uid = uid;
        setEventEnd(item.extras, c, at, start);
        if (!item.extras.tzid.empty() && !item.extras.zoneStart)
            item.extras.zoneStart = wallClockValue(at);
        item.status = std::string(
            statusCode(dayvexStatus(c) == "DONE" ? ItemStatus::Done : ItemStatus::Active));
        item.uid = uid;
        sink_(std::move(item));
    }

    void event(icalcomponent *c, int line)
    {
        if (cancelled(c)) {
            ++plan_.cancelled;
            return;
        }
        const icaltimetype dtstart = icalcomponent_get_dtstart(c);
        if (icaltime_is_null_time(dtstart)) {
            const std::string note = parseNoteAbout(c, "DTSTART");
            throw ECalendarError("Line " + std::to_string(line) + ": the event has no start" +
                                 (note.empty() ? std::string() : " (" + note + ")"));
        }
        const char *uidText = icalcomponent_get_uid(c);
        const std::string uid = uidText ? uidText : "";
        const std::optional<LocalStart> start = localStart(dtstart);
        if (!start)
            throw ECalendarError("Line " + std::to_string(line) +
                                 ": the event starts on a day Dayvex cannot hold");
        // A series is one item: its record is its first occurrence, its calendar text (the rule,
        // the dates left out and added, the overrides) is kept beside it.
        addAppointment(c, dtstart, *start, uid,
                       repeats(c) ? seriesText(c, uid) : std::optional<std::string>());
    }

    void toDo(icalcomponent *c, int line)
    {
        if (cancelled(c)) {
            ++plan_.cancelled;
            return;
        }
        const icaltimetype dtstart = icalcomponent_get_dtstart(c);
        icaltimetype when = dtstart;
        if (icaltime_is_null_time(when))
            when = icalcomponent_get_due(c);
        DateTime day = today_;
        if (!icaltime_is_null_time(when)) {
            const std::optional<LocalStart> start = localStart(when);
            if (!start)
                throw ECalendarError("Line " + std::to_string(line) +
                                     ": the to-do item starts on a day Dayvex cannot hold");
            day = start->day;
        }
        ImportedItem item;
        item.kind = ImportedItem::Kind::ToDo;
        item.date = day;
        item.title =
            field(icalcomponent_get_summary(c), TToDoRecord::kTitleCapacity, true, plan_.titlesCut);
        const std::string notes = description(c);
        item.notes = field(notes.c_str(), TToDoRecord::kNotesCapacity, false, plan_.notesCut);
        const char *uidText = icalcomponent_get_uid(c);
        item.uid = uidText ? uidText : "";
        const bool series = repeats(c);
        item.extras = extrasOf(c, dtstart, notes, item, !series);
        if (series)
            item.extras.icalText = seriesText(c, item.uid);
        item.extras.due = dueOf(c);
        item.extras.completed = completedOf(c);
        icalproperty *status = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
        icalproperty *priority = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY);
        if ((status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED) ||
            icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY))
            item.status = std::string(statusCode(ItemStatus::Done));
        else if (dayvexStatus(c) == "TELEPHONE")
            item.status = std::string(statusCode(ItemStatus::Telephone));
        else
            item.status = toDoStatusOfPriority(priority ? icalproperty_get_priority(priority) : 0);
        item.extras.uid = item.uid;
        sink_(std::move(item));
    }

    void journal(icalcomponent *c, int line)
    {
        const icaltimetype when = icalcomponent_get_dtstart(c);
        DateTime day = today_;
        if (!icaltime_is_null_time(when)) {
            const std::optional<LocalStart> start = localStart(when);
            if (!start)
                throw ECalendarError("Line " + std::to_string(line) +
                                     ": the journal is of a day Dayvex cannot hold");
            day = start->day;
        }
        std::string text = description(c);
        if (text.empty()) {
            const char *summary = icalcomponent_get_summary(c);
            text = summary ? summary : "";
        }
        int unused = 0;
        ImportedItem item;
        item.kind = ImportedItem::Kind::Journal;
        item.date = day;
        const int replacedBefore = plan_.charactersReplaced;
        item.notes = field(text.c_str(), std::string::npos, false, unused);
        plan_.journalCharactersReplaced += plan_.charactersReplaced - replacedBefore;
        if (item.notes.empty())
            return;
        const char *uid = icalcomponent_get_uid(c);
        item.uid = uid ? uid : "";
        sink_(std::move(item));
    }

    ImportTally &plan_;
    Sink sink_;
    DateTime today_;
    int line_ = 0; // where the component being mapped starts
    // The overrides of the calendar being read, by UID (its components, freed with it), and the
    // UIDs of its series that took theirs.
    std::map<std::string, std::vector<icalcomponent *>> overrides_;
    std::set<std::string> claimed_;
};

ComponentMapper::ComponentMapper(ImportTally &tally, DateTime today, Sink sink)
    : planner_(std::make_unique<Planner>(tally, today, std::move(sink)))
{}

// Defined here, where Planner is a complete type, because the unique_ptr must be able to delete
// it; the header merely declares the class.
ComponentMapper::~ComponentMapper() = default;

void ComponentMapper::noteOverride(icalcomponent *event)
{
    planner_->noteOverride(event);
}

void ComponentMapper::map(icalcomponent *component, int line)
{
    planner_->map(component, line);
}

void ComponentMapper::calendarEnds()
{
    planner_->calendarEnds();
}

std::string itemCounts(int appointments, int toDos, int journals)
{
    std::string counts = coreText("Import", "%n appointment(s)", nullptr, appointments);
    counts += ", ";
    counts += coreText("Import", "%n to-do item(s)", nullptr, toDos);
    counts += ", ";
    counts += coreText("Import", "%n journal day(s)", nullptr, journals);
    return counts;
}

} // namespace dayvex
