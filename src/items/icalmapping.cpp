#include "items/icalmapping.h"

#include "items/icalinstant.h"
#include "items/icalparse.h"
#include "platform/codepage1252.h"
#include "platform/coretexts.h"
#include "store/itemstatus.h"

#include <chrono>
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
// A recurring event becomes its occurrences from a year before today to two years after.
constexpr int kDaysBefore = 365;
constexpr int kDaysAfter = 730;
// No rule may keep the expansion going for ever (a secondly rule over centuries): it stops
// after this many steps, or after this long.
constexpr int kMaxRuleSteps = 200000;
constexpr std::chrono::seconds kMaxRuleTime{5};

// A stored text as the UTF-8 of a calendar file: line breaks become single line feeds, and
// control bytes that a calendar text may not hold become "?".
std::string exportText(std::string_view ansi)
{
    std::string utf8 = ansiToUtf8(ansi);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
            out += '?';
        } else {
            out += c;
        }
    }
    return out;
}

icaltimetype dateValue(DateTime date)
{
    const DateParts d = decodeDate(date);
    icaltimetype t = icaltime_null_date();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    return t;
}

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
    char *text = icalcomponent_as_ical_string_r(c);
    out += text;
    icalmemory_free_buffer(text);
}

} // namespace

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

std::string calendarHeader()
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvex//Dayvex " DAYVEX_VERSION
           "//EN\r\nCALSCALE:GREGORIAN\r\n";
}

std::string calendarFooter()
{
    return "END:VCALENDAR\r\n";
}

std::string appointmentComponent(const TApptRecord &r, const std::string &uid, DateTime stamp)
{
    IcalComponentPtr c(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    icalcomponent_add_property(c.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstamp(utcValue(stamp)));
    if (const std::optional<TimeOfDay> time = timeOfDayIn(r.ApptTime)) {
        icalcomponent_add_property(c.get(),
                                   icalproperty_new_dtstart(floatingValue(r.ApptDate, *time)));
    } else {
        // No hour and minute: an all-day event, which ends the next day.
        icalcomponent_add_property(c.get(), icalproperty_new_dtstart(dateValue(r.ApptDate)));
        icalcomponent_add_property(c.get(), icalproperty_new_dtend(dateValue(r.ApptDate + 1)));
    }
    addText(c.get(), icalproperty_new_summary, r.ApptTitle);
    addText(c.get(), icalproperty_new_description, r.ApptNotes);
    icalcomponent_add_property(c.get(), icalproperty_new_status(ICAL_STATUS_CONFIRMED));
    // An event has no "done" status of its own; Dayvex keeps it in a property of its own that
    // other programs pass over.
    if (r.ApptStatus == statusCode(ItemStatus::Done))
        addDayvexStatus(c.get(), "DONE");
    std::string out;
    appendComponent(out, c.get());
    return out;
}

std::string toDoComponent(const TToDoRecord &r, const std::string &uid, DateTime stamp)
{
    IcalComponentPtr c(icalcomponent_new(ICAL_VTODO_COMPONENT));
    icalcomponent_add_property(c.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstamp(utcValue(stamp)));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstart(dateValue(r.ToDoDate)));
    addText(c.get(), icalproperty_new_summary, r.ToDoTitle);
    addText(c.get(), icalproperty_new_description, r.ToDoNotes);
    if (r.ToDoStatus == statusCode(ItemStatus::Done)) {
        icalcomponent_add_property(c.get(), icalproperty_new_status(ICAL_STATUS_COMPLETED));
        // The record keeps no time of completion: the item is done as of this version.
        icalcomponent_add_property(c.get(), icalproperty_new_completed(utcValue(stamp)));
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
            const auto instant = static_cast<time_t>(instantOf(t));
            std::tm tm{};
            if (!localtime_r(&instant, &tm))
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

// A key that orders and compares occurrence times whatever zone they are written in.
std::int64_t instantKey(icaltimetype t)
{
    return instantOf(t);
}

std::string timeText(const TimeOfDay &t)
{
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour12, t.minute, t.hour < 12 ? "am" : "pm");
    return text;
}

} // namespace

class ComponentMapper::Planner final
{
public:
    Planner(ImportTally &tally, DateTime today, Sink sink)
        : plan_(tally)
        , sink_(std::move(sink))
        , windowFrom_(dayOf(today) - kDaysBefore)
        , windowTo_(dayOf(today) + kDaysAfter)
        , today_(static_cast<DateTime>(dayOf(today)))
    {}

    void noteOverride(icalcomponent *c)
    {
        if (icalproperty *rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
            const char *uid = icalcomponent_get_uid(c);
            overridden_[uid ? uid : ""].insert(
                instantKey(icalproperty_get_datetime_with_component(rid, c)));
        }
    }

    void map(icalcomponent *c, int line)
    {
        switch (icalcomponent_isa(c)) {
        case ICAL_VEVENT_COMPONENT:
            event(c, line);
            break;
        case ICAL_VTODO_COMPONENT:
            toDo(c, line);
            break;
        case ICAL_VJOURNAL_COMPONENT:
            journal(c, line);
            break;
        default:
            break; // time zones are used through the times that name them
        }
    }

private:
    // The parser drops a property it cannot read and leaves a note of it in the component.
    // Calendars in the wild are full of harmless ones (an empty DESCRIPTION, say), so only the
    // note about the property the item cannot be had without counts: the note that names it.
    static std::string parseNoteAbout(icalcomponent *c, std::string_view property)
    {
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

    void addAppointment(icalcomponent *c, const LocalStart &start, const std::string &uid)
    {
        ImportedItem item;
        item.kind = ImportedItem::Kind::Appointment;
        item.date = start.day;
        item.time = start.time ? timeText(*start.time) : std::string();
        item.title =
            field(icalcomponent_get_summary(c), TApptRecord::kTitleCapacity, true, plan_.titlesCut);
        item.notes =
            field(description(c).c_str(), TApptRecord::kNotesCapacity, false, plan_.notesCut);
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
        icalproperty *rrule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
        icalproperty *rdate = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY);
        const bool isOverride =
            icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        if ((!rrule && !rdate) || isOverride) {
            const std::optional<LocalStart> start = localStart(dtstart);
            if (!start)
                throw ECalendarError("Line " + std::to_string(line) +
                                     ": the event starts on a day Dayvex cannot hold");
            addAppointment(c, *start, uid);
            return;
        }
        ++plan_.recurringEvents;
        const int found = expand(c, dtstart, rrule, uid);
        plan_.occurrences += found;
        if (found == 0)
            ++plan_.outsideWindow;
    }

    // A rule steps through the wall-clock times of its start's zone (see wallClockOf); an end
    // given in UTC becomes the zone's wall-clock time too, so that it is compared alike.
    static icalrecurrencetype wallClockRule(icalproperty *rrule, icaltimetype dtstart)
    {
        icalrecurrencetype rule = icalproperty_get_rrule(rrule);
        const icaltimetype wall = wallClockOf(dtstart);
        if (wall.zone != dtstart.zone && !icaltime_is_null_time(rule.until) &&
            !rule.until.is_date && rule.until.zone == icaltimezone_get_utc_timezone())
            rule.until = wallClockOf(
                icaltime_convert_to_zone(rule.until, const_cast<icaltimezone *>(dtstart.zone)));
        return rule;
    }

    int expand(icalcomponent *c, icaltimetype dtstart, icalproperty *rrule, const std::string &uid)
    {
        std::set<std::int64_t> excluded = overridden_[uid];
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY))
            excluded.insert(instantKey(icalproperty_get_datetime_with_component(p, c)));
        std::set<std::int64_t> starts;
        std::vector<icaltimetype> times;
        auto consider = [&](icaltimetype t) {
            const std::int64_t key = instantKey(t);
            if (excluded.count(key) || !starts.insert(key).second)
                return;
            times.push_back(t);
        };
        bool pastWindow = false;
        auto beyond = [&](icaltimetype t) {
            const std::optional<LocalStart> s = localStart(t);
            return !s || dayOf(s->day) > windowTo_;
        };
        consider(dtstart);
        if (rrule) {
            icalrecur_iterator *it =
                icalrecur_iterator_new(wallClockRule(rrule, dtstart), wallClockOf(dtstart));
            if (it) {
                const auto deadline = std::chrono::steady_clock::now() + kMaxRuleTime;
                for (int step = 0; step < kMaxRuleSteps && !pastWindow; ++step) {
                    // The clock is looked at now and then only: a step is quick.
                    if (step % 1024 == 1023 && std::chrono::steady_clock::now() > deadline)
                        break;
                    icaltimetype t = icalrecur_iterator_next(it);
                    if (icaltime_is_null_time(t))
                        break;
                    t.zone = dtstart.zone;
                    pastWindow = beyond(t);
                    if (!pastWindow)
                        consider(t);
                }
                icalrecur_iterator_free(it);
            }
        }
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
            icaltimetype t = icalproperty_get_datetime_with_component(p, c);
            if (!icaltime_is_null_time(t))
                consider(t);
        }
        int added = 0;
        for (const icaltimetype &t : times) {
            const std::optional<LocalStart> s = localStart(t);
            if (!s || dayOf(s->day) < windowFrom_ || dayOf(s->day) > windowTo_)
                continue;
            addAppointment(c, *s, uid);
            ++added;
        }
        return added;
    }

    void toDo(icalcomponent *c, int line)
    {
        if (cancelled(c)) {
            ++plan_.cancelled;
            return;
        }
        icaltimetype when = icalcomponent_get_dtstart(c);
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
        item.notes =
            field(description(c).c_str(), TToDoRecord::kNotesCapacity, false, plan_.notesCut);
        icalproperty *status = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
        icalproperty *priority = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY);
        if ((status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED) ||
            icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY))
            item.status = std::string(statusCode(ItemStatus::Done));
        else if (dayvexStatus(c) == "TELEPHONE")
            item.status = std::string(statusCode(ItemStatus::Telephone));
        else
            item.status = toDoStatusOfPriority(priority ? icalproperty_get_priority(priority) : 0);
        const char *uid = icalcomponent_get_uid(c);
        item.uid = uid ? uid : "";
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
        item.notes = field(text.c_str(), std::string::npos, false, unused);
        if (item.notes.empty())
            return;
        const char *uid = icalcomponent_get_uid(c);
        item.uid = uid ? uid : "";
        sink_(std::move(item));
    }

    ImportTally &plan_;
    Sink sink_;
    std::int64_t windowFrom_;
    std::int64_t windowTo_;
    DateTime today_;
    std::map<std::string, std::set<std::int64_t>> overridden_;
};

ComponentMapper::ComponentMapper(ImportTally &tally, DateTime today, Sink sink)
    : planner_(std::make_unique<Planner>(tally, today, std::move(sink)))
{
    tally.windowFrom = static_cast<DateTime>(dayOf(today) - kDaysBefore);
    tally.windowTo = static_cast<DateTime>(dayOf(today) + kDaysAfter);
}

ComponentMapper::~ComponentMapper() = default;

void ComponentMapper::noteOverride(icalcomponent *event)
{
    planner_->noteOverride(event);
}

void ComponentMapper::map(icalcomponent *component, int line)
{
    planner_->map(component, line);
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
