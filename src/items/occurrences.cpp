#include "items/occurrences.h"

#include "items/icalinstant.h"

#include <algorithm>
#include <ctime>

namespace dayvex {

namespace {

// The rule's steps looked at in one call at most, so that a rule of seconds started long ago
// cannot hold a caller up; far more than ten years of any rule the editor writes.
constexpr int kMaxSteps = 2'000'000;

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

// A time in the machine's local time: floating times and dates are local already.
std::optional<DateTime> localOf(const icaltimetype &t)
{
    int year = t.year, month = t.month, day = t.day;
    int hour = t.hour, minute = t.minute, second = t.second;
    if (t.is_date) {
        hour = minute = second = 0;
    } else if (t.zone) {
        const auto instant = static_cast<time_t>(instantOf(t));
        std::tm tm{};
        if (!localtime_r(&instant, &tm))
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
        rule.until =
            wallClockOf(icaltime_convert_to_zone(rule.until, const_cast<icaltimezone *>(start.zone)));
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

struct RuleIteratorFree
{
    void operator()(icalrecur_iterator *it) const { icalrecur_iterator_free(it); }
};

} // namespace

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
        for (icalcomponent *cal = icalcomponent_get_first_component(root_.get(),
                                                                    ICAL_VCALENDAR_COMPONENT);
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
        if (c == master_ || icalcomponent_isa(c) != icalcomponent_isa(master_) ||
            uidOf(c) != uid_)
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

bool Series::skipped(icaltimetype t) const
{
    if (std::binary_search(skipped_.begin(), skipped_.end(), instantOf(t)))
        return true;
    return !skippedDays_.empty() &&
           std::binary_search(skippedDays_.begin(), skippedDays_.end(), fieldDay(t));
}

std::optional<Occurrence> Series::occurrenceAt(icaltimetype t, const icalcomponent *from,
                                               bool changed) const
{
    const icaltimetype shown = changed ? startOf(from) : t;
    const std::optional<DateTime> local = localOf(shown);
    if (!local)
        return std::nullopt;
    Occurrence o;
    o.start = *local;
    o.allDay = shown.is_date;
    o.recurrenceId = icalText(t);
    o.changed = changed;
    o.component = from;
    return o;
}

std::vector<Occurrence> Series::collect(std::int64_t fromDay, std::int64_t toDay,
                                        std::size_t most) const
{
    std::vector<Occurrence> found;
    auto inRange = [&](const std::optional<Occurrence> &o) {
        return o && dayOf(o->start) >= fromDay && dayOf(o->start) <= toDay;
    };
    // A local day and the wall-clock day of the series' zone lie at most two days apart.
    const std::int64_t wallFrom = fromDay - 2, wallTo = toDay + 2;

    // The first start always counts, whether or not the rule names it.
    std::optional<Occurrence> first;
    if (!skipped(start_) && inRange(first = occurrenceAt(start_, master_, false)))
        found.push_back(*first);

    if (rule_) {
        const icaltimetype wallStart = wallClockOf(start_);
        std::unique_ptr<icalrecur_iterator, RuleIteratorFree> it(
            icalrecur_iterator_new(wallClockRule(*rule_, start_), wallStart));
        // A rule without a count may start at the range instead of at its first occurrence.
        if (it && !hasCount(*rule_) && wallFrom > fieldDay(wallStart))
            icalrecur_iterator_set_start(it.get(), dayStart(wallFrom, wallStart));
        std::size_t fromRule = 0;
        for (int step = 0; it && step < kMaxSteps && fromRule < most; ++step) {
            icaltimetype t = icalrecur_iterator_next(it.get());
            if (icaltime_is_null_time(t) || fieldDay(t) > wallTo)
                break;
            t.zone = start_.zone;
            if (fieldDay(t) < wallFrom || skipped(t) || icaltime_compare(t, start_) == 0)
                continue;
            const std::optional<Occurrence> o = occurrenceAt(t, master_, false);
            if (inRange(o)) {
                found.push_back(*o);
                ++fromRule;
            }
        }
    }
    for (const icaltimetype &t : added_) {
        if (skipped(t))
            continue;
        const std::optional<Occurrence> o = occurrenceAt(t, master_, false);
        if (inRange(o))
            found.push_back(*o);
    }
    for (const icalcomponent *c : overrides_) {
        const std::optional<Occurrence> o =
            occurrenceAt(timeOf(c, ICAL_RECURRENCEID_PROPERTY), c, true);
        if (inRange(o))
            found.push_back(*o);
    }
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
