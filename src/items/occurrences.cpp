#include "items/occurrences.h"

#include "items/icalinstant.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace dayvex {

namespace {

// The rule's steps looked at in one call at most (about half a second), so that a rule that
// must be counted from a start centuries ago cannot hold a caller up; a rule without a count
// starts at the range, and a daily one with a count reaches 500 years.
constexpr int kMaxSteps = 200'000;

bool isSeriesComponent(const icalcomponent *c)
{
    const icalcomponent_kind kind = icalcomponent_isa(c);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

icalproperty *firstProperty(const icalcomponent *c, icalproperty_kind kind)
{
    return icalcomponent_get_first_property(const_cast<icalcomponent *>(c), kind);
}

icaltimetype timeOf(const icalcomponent *c, icalproperty_kind kind)
{
    icalproperty *p = firstProperty(c, kind);
    return p ? icalproperty_get_datetime_with_component(p, const_cast<icalcomponent *>(c))
             : icaltime_null_time();
}

// A series' first start: DTSTART, or for a to-do item without one its DUE.
icaltimetype startOf(const icalcomponent *c)
{
    const icaltimetype start = timeOf(c, ICAL_DTSTART_PROPERTY);
    if (!icaltime_is_null_time(start) || icalcomponent_isa(c) != ICAL_VTODO_COMPONENT)
        return start;
    return timeOf(c, ICAL_DUE_PROPERTY);
}

std::string uidOf(const icalcomponent *c)
{
    const char *uid = icalcomponent_get_uid(const_cast<icalcomponent *>(c));
    return uid ? uid : "";
}

bool cancelled(const icalcomponent *c)
{
    icalproperty *status = firstProperty(c, ICAL_STATUS_PROPERTY);
    return status && icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
}

// The day number of a time's own fields (its wall-clock date), 0 for a date that is no day.
std::int64_t fieldDay(const icaltimetype &t)
{
    DateTime day = 0;
    return tryEncodeDate(t.year, t.month, t.day, day) ? dayOf(day) : 0;
}

std::string icalText(const icaltimetype &t)
{
    char *text = icaltime_as_ical_string_r(t);
    std::string out = text ? text : "";
    icalmemory_free_buffer(text);
    return out;
}

bool hasCount(const icalrecurrencetype &rule)
{
    return rule.count > 0;
}

// The rule steps through the wall-clock times of the start's zone (see wallClockOf), so an end
// given in UTC becomes that zone's wall-clock time too, to be compared alike.
icalrecurrencetype wallClockRule(icalrecurrencetype rule, const icaltimetype &start)
{
    const icaltimetype wall = wallClockOf(start);
    if (wall.zone != start.zone && !icaltime_is_null_time(rule.until) && !rule.until.is_date &&
        icaltime_is_utc(rule.until))
        rule.until = wallClockOf(
            icaltime_convert_to_zone(rule.until, const_cast<icaltimezone *>(start.zone)));
    return rule;
}

// The start of a day in the form of the series' start, where a rule may be moved on to.
icaltimetype dayStart(std::int64_t day, const icaltimetype &like)
{
    const DateParts d = decodeDate(static_cast<DateTime>(day));
    icaltimetype t = icaltime_null_time();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.is_date = like.is_date;
    return t;
}

// Where a rule of every n days or weeks may start in place of its first start, with the same
// time of day and in step with it: the last whole number of periods before the day. The
// library moves a rule of several periods on to a later day by stepping through every period
// from its start, which for a weekly rule started years ago costs more than the range asked;
// a rule with a count must count from its first start.
icaltimetype closerStart(const icalrecurrencetype &rule, icaltimetype start, std::int64_t day)
{
    const int days = rule.freq == ICAL_DAILY_RECURRENCE    ? 1
                     : rule.freq == ICAL_WEEKLY_RECURRENCE ? 7
                                                           : 0;
    const std::int64_t first = fieldDay(start);
    if (days == 0 || rule.interval <= 1 || hasCount(rule) || day <= first)
        return start;
    const std::int64_t period = static_cast<std::int64_t>(days) * rule.interval;
    // Whole periods: the division is meant to drop the part of a period.
    const std::int64_t periods = (day - first) / period;
    const DateParts moved = decodeDate(static_cast<DateTime>(first + periods * period));
    start.year = moved.year;
    start.month = moved.month;
    start.day = moved.day;
    return start;
}

// How many days the wall-clock day of a time in the start's zone may lie from its local day
// around the given day. A floating time or a date is local already; a zone and the local zone
// lie less than a day apart but for the farthest pairs of zones (UTC+14 and UTC-12), and by a
// few hours more or less across a change of their offsets.
std::int64_t wallClockMargin(const icaltimetype &start, std::int64_t day)
{
    if (start.is_date || !start.zone)
        return 0;
    const DateParts d = decodeDate(static_cast<DateTime>(day));
    icaltimetype noon = icaltime_null_time();
    noon.year = d.year;
    noon.month = d.month;
    noon.day = d.day;
    noon.hour = 12;
    noon.zone = start.zone;
    const auto instant = static_cast<time_t>(instantOf(noon));
    std::tm tm{};
    if (!localtime_r(&instant, &tm))
        return 2;
    int daylight = 0;
    const int zoneOffset =
        icaltimezone_get_utc_offset(const_cast<icaltimezone *>(start.zone), &noon, &daylight);
    const long apart = std::labs(tm.tm_gmtoff - zoneOffset);
    return apart < 86400 - 3 * 3600 ? 1 : 2;
}

// Whether two times of the same zone are written alike.
bool sameFields(const icaltimetype &a, const icaltimetype &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.is_date == b.is_date;
}

} // namespace

std::optional<DateTime> localTimeOf(const icaltimetype &t)
{
    int year = t.year, month = t.month, day = t.day;
    int hour = t.hour, minute = t.minute, second = t.second;
    if (t.is_date) {
        hour = minute = second = 0;
    } else if (t.zone) {
        std::tm tm{};
        if (!localClockOf(t, tm))
            return std::nullopt;
        year = tm.tm_year + 1900;
        month = tm.tm_mon + 1;
        day = tm.tm_mday;
        hour = tm.tm_hour;
        minute = tm.tm_min;
        second = tm.tm_sec;
    }
    DateTime date = 0, time = 0;
    if (!tryEncodeDate(year, month, day, date) || !tryEncodeTime(hour, minute, second, 0, time))
        return std::nullopt;
    return date + time;
}

Series::Series(std::string_view icalText)
{
    std::string text(icalText);
    // The master alone is read as a calendar of one.
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin != std::string::npos && text.compare(begin, 15, "BEGIN:VCALENDAR") != 0)
        text = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n") + text + "END:VCALENDAR\r\n";
    ParsedCalendar parsed = parseCalendarText(text);
    adopt(parsed.root.release());
}

Series::Series(const icalcomponent *calendarOrMaster)
{
    adopt(icalcomponent_new_clone(const_cast<icalcomponent *>(calendarOrMaster)));
}

void Series::adopt(icalcomponent *root)
{
    root_.reset(root);
    if (!root_)
        throw ECalendarError("The calendar text holds no event or to-do item");
    // The components that may belong to the series: the root itself, or the children of the
    // calendar (or of each calendar of several).
    std::vector<icalcomponent *> candidates;
    auto collectFrom = [&candidates](icalcomponent *parent) {
        for (icalcomponent *c = icalcomponent_get_first_component(parent, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(parent, ICAL_ANY_COMPONENT))
            if (isSeriesComponent(c))
                candidates.push_back(c);
    };
    if (isSeriesComponent(root_.get())) {
        candidates.push_back(root_.get());
    } else if (icalcomponent_isa(root_.get()) == ICAL_VCALENDAR_COMPONENT) {
        collectFrom(root_.get());
    } else {
        for (icalcomponent *cal =
                 icalcomponent_get_first_component(root_.get(), ICAL_VCALENDAR_COMPONENT);
             cal; cal = icalcomponent_get_next_component(root_.get(), ICAL_VCALENDAR_COMPONENT))
            collectFrom(cal);
    }
    for (icalcomponent *c : candidates)
        if (!master_ && !firstProperty(c, ICAL_RECURRENCEID_PROPERTY))
            master_ = c;
    if (!master_)
        throw ECalendarError("The calendar text holds no event or to-do item");
    uid_ = uidOf(master_);
    start_ = startOf(master_);
    if (icaltime_is_null_time(start_))
        throw ECalendarError("The series has no start");

    if (icalproperty *rrule = firstProperty(master_, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
        if (rule.freq != ICAL_NO_RECURRENCE)
            rule_ = rule;
    }
    for (icalproperty *p = firstProperty(master_, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master_, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_datetime_with_component(p, master_);
        if (icaltime_is_null_time(t))
            continue;
        // A date left out of a series of times leaves out whatever starts on that day.
        if (t.is_date && !start_.is_date)
            skippedDays_.push_back(fieldDay(t));
        else
            skipped_.push_back(instantOf(t));
    }
    for (icalproperty *p = firstProperty(master_, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master_, ICAL_RDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_datetime_with_component(p, master_);
        if (!icaltime_is_null_time(t))
            added_.push_back(t);
    }
    for (icalcomponent *c : candidates) {
        if (c == master_ || icalcomponent_isa(c) != icalcomponent_isa(master_) || uidOf(c) != uid_)
            continue;
        const icaltimetype id = timeOf(c, ICAL_RECURRENCEID_PROPERTY);
        if (icaltime_is_null_time(id))
            continue;
        // The overridden occurrence gives way to the override: moved, changed, or cancelled.
        skipped_.push_back(instantOf(id));
        if (!cancelled(c) && !icaltime_is_null_time(startOf(c)))
            overrides_.push_back(c);
    }
    std::sort(skipped_.begin(), skipped_.end());
    std::sort(skippedDays_.begin(), skippedDays_.end());
}

bool Series::repeats() const
{
    return rule_.has_value() || !added_.empty() || !overrides_.empty();
}

void Series::RuleIteratorFree::operator()(icalrecur_iterator *it) const
{
    icalrecur_iterator_free(it);
}

bool Series::skipped(const icaltimetype &t) const
{
    if (!skipped_.empty() && std::binary_search(skipped_.begin(), skipped_.end(), instantOf(t)))
        return true;
    return !skippedDays_.empty() &&
           std::binary_search(skippedDays_.begin(), skippedDays_.end(), fieldDay(t));
}

void Series::addIfWithin(std::vector<Occurrence> &found, const icaltimetype &original,
                         const icalcomponent *from, bool changed, std::int64_t fromDay,
                         std::int64_t toDay) const
{
    const icaltimetype shown = changed ? startOf(from) : original;
    const std::optional<DateTime> local = localTimeOf(shown);
    if (!local || dayOf(*local) < fromDay || dayOf(*local) > toDay)
        return;
    Occurrence o;
    o.start = *local;
    o.allDay = shown.is_date;
    o.recurrenceId = icalText(original);
    o.changed = changed;
    o.component = from;
    found.push_back(std::move(o));
}

std::vector<Occurrence> Series::collect(std::int64_t fromDay, std::int64_t toDay,
                                        std::size_t most) const
{
    std::vector<Occurrence> found;
    const std::int64_t margin = wallClockMargin(start_, fromDay);
    const std::int64_t wallFrom = fromDay - margin, wallTo = toDay + margin;

    // The first start always counts, whether or not the rule names it.
    if (!skipped(start_))
        addIfWithin(found, start_, master_, false, fromDay, toDay);

    if (rule_) {
        const icaltimetype wallStart = wallClockOf(start_);
        const std::int64_t firstDay = fieldDay(wallStart);
        // A rule without a count may start at the range instead of at its first occurrence.
        const icaltimetype moveTo = wallFrom > firstDay ? dayStart(wallFrom, wallStart) : wallStart;
        const icaltimetype closer = closerStart(*rule_, wallStart, wallFrom);
        // A fresh iterator each time: one moved back to an earlier start by
        // icalrecur_iterator_set_start after it has run loses the rest of the first period
        // (the Thursday of a week started on its Monday).
        std::unique_ptr<icalrecur_iterator, RuleIteratorFree> own(
            icalrecur_iterator_new(wallClockRule(*rule_, start_), closer));
        if (own && !hasCount(*rule_) && wallFrom > firstDay)
            icalrecur_iterator_set_start(own.get(), moveTo);
        icalrecur_iterator *it = own.get();
        const std::size_t before = found.size();
        for (int step = 0; it && step < kMaxSteps && found.size() - before < most; ++step) {
            icaltimetype t = icalrecur_iterator_next(it);
            const std::int64_t wallDay = fieldDay(t);
            if (icaltime_is_null_time(t) || wallDay > wallTo)
                break;
            t.zone = start_.zone;
            if (wallDay < wallFrom || (wallDay == firstDay && sameFields(t, start_)) || skipped(t))
                continue;
            addIfWithin(found, t, master_, false, fromDay, toDay);
        }
    }
    for (const icaltimetype &t : added_)
        if (!skipped(t))
            addIfWithin(found, t, master_, false, fromDay, toDay);
    for (const icalcomponent *c : overrides_)
        addIfWithin(found, timeOf(c, ICAL_RECURRENCEID_PROPERTY), c, true, fromDay, toDay);
    std::stable_sort(found.begin(), found.end(),
                     [](const Occurrence &a, const Occurrence &b) { return a.start < b.start; });
    // An added date that the rule gives too is one occurrence.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Occurrence &a, const Occurrence &b) {
                                return a.recurrenceId == b.recurrenceId && a.changed == b.changed;
                            }),
                found.end());
    if (found.size() > most)
        found.resize(most);
    return found;
}

std::vector<Occurrence> Series::between(std::int64_t fromDay, std::int64_t toDay) const
{
    if (fromDay > toDay)
        return {};
    return collect(fromDay, toDay, kMaxOccurrences);
}

std::optional<Occurrence> Series::firstFrom(std::int64_t day) const
{
    const std::vector<Occurrence> next = collect(day, static_cast<std::int64_t>(kLastDay), 1);
    if (next.empty())
        return std::nullopt;
    return next.front();
}

} // namespace dayvex
