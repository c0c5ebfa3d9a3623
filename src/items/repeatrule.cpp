/*
 * Converts repeat rules between iCalendar RRULE text, the fields the editor shows, and words in
 * the interface language. readRRule tries editableRule, which splits the text into parts, begins
 * with presetRule's values for the start and overrides them with what the text names; if a part
 * does not fit, the whole text is kept as a Custom rule. rruleText goes the other way and
 * ruleInWords describes the same fields. The series start must be the same for reading and
 * writing, since lastDayOf and untilText use its form and zone to turn UNTIL into a day and back.
 */
#include "items/repeatrule.h"

#include "items/icalparse.h"
#include "platform/coretexts.h"

#include <libical/ical.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <vector>

namespace dayvex {

namespace {

// Weekdays as RRULE writes them, 0 Sunday ... 6 Saturday.
constexpr std::array<std::string_view, 7> kWeekdayCodes = {"SU", "MO", "TU", "WE",
                                                           "TH", "FR", "SA"};
// The order in which a rule lists its weekdays, in text and in words: Monday first.
constexpr std::array<int, 7> kWeekOrder = {1, 2, 3, 4, 5, 6, 0};

// Empty pieces are kept: "A;" gives "A" and "", and empty text gives one empty piece. A rule with
// a trailing semicolon therefore has a part without "=" and is refused by editableParts. The
// pieces are views into s and must not outlive its text.
std::vector<std::string_view> split(std::string_view s, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        s.remove_prefix(at + 1);
    }
}

// A whole decimal number with an optional sign; none for anything else.
std::optional<int> number(std::string_view s)
{
    int value = 0;
    // from_chars takes a minus sign but no plus, so a plus is stepped over first. The whole text
    // must be used up: "1,15" stops at the comma and gives none, which is how lists are turned
    // away below. A number too large for int gives none too.
    const char *first = s.data();
    if (!s.empty() && s.front() == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || first == end)
        return std::nullopt;
    return value;
}

// Gives -1 for anything but a bare two-letter code in capitals, so "2MO" is no weekday here.
// editableParts has already put the text in capitals.
int weekdayOfCode(std::string_view code)
{
    for (int d = 0; d < 7; ++d)
        if (kWeekdayCodes[static_cast<std::size_t>(d)] == code)
            return d;
    return -1;
}

// None for a day that does not exist, such as 31 April.
std::optional<DateTime> dateOfFields(int year, int month, int day)
{
    DateTime out = 0;
    if (!tryEncodeDate(year, month, day, out))
        return std::nullopt;
    return out;
}

// Null for an empty or unknown zone name; both callers then fall back to UTC. The zone belongs to
// libical and must not be freed.
icaltimezone *builtinZone(const std::string &tzid)
{
    return tzid.empty() ? nullptr : icaltimezone_get_builtin_timezone(tzid.c_str());
}

// The last day a rule's UNTIL lets an occurrence start on. The end is a bound on the start
// times, so an end earlier in its day than the series' time of day ends the day before.
std::optional<DateTime> lastDayOf(std::string_view until, const SeriesStart &start)
{
    icaltimetype t = icaltime_from_string(std::string(until).c_str());
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return std::nullopt;
    // A UTC end is moved to the zone of the series before its day is taken. With a zone two hours
    // ahead, 20270630T223000Z is 00:30 on 1 July there. Where the zone is unknown the UTC day
    // stands, which matches what untilText writes in that case.
    if (!t.is_date && icaltime_is_utc(t) && start.form == SeriesStart::Form::Zoned) {
        if (icaltimezone *zone = builtinZone(start.tzid))
            t = icaltime_convert_to_zone(t, zone);
    }
    const std::optional<DateTime> day = dateOfFields(t.year, t.month, t.day);
    // An end without a time takes in its whole day, and a series of dates has no time of day to
    // compare with.
    if (!day || t.is_date || start.form == SeriesStart::Form::Date)
        return day;
    DateTime at = 0;
    if (!tryEncodeTime(t.hour, t.minute, t.second, 0, at))
        return day;
    // Only the fraction of the day is left, to be compared with the end's time of day.
    const double startTime = start.when - static_cast<double>(dayOf(start.when));
    // The half second absorbs rounding in the fractions, so an end at exactly the start time still
    // includes its day. For a series at 10:00, an end on 30 June at 10:00 gives 30 June, and one
    // at 09:00 gives 29 June.
    return at + 0.5 / 86400.0 < startTime ? *day - 1 : *day;
}

std::string dateDigits(const DateParts &d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

// The end of a rule's last day written as its start is: a date, a floating time, or UTC.
std::string untilText(DateTime lastDay, const SeriesStart &start)
{
    const DateParts d = decodeDate(lastDay);
    std::string date = dateDigits(d);
    switch (start.form) {
    case SeriesStart::Form::Date:
        return date;
    case SeriesStart::Form::Floating:
        return date + "T235959";
    case SeriesStart::Form::Utc:
        return date + "T235959Z";
    case SeriesStart::Form::Zoned:
        // Only a zoned start goes on past the switch, because its end of day must be worked out in
        // its zone and written in UTC.
        break;
    }
    icaltimetype t = icaltime_null_time();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = 23;
    t.minute = 59;
    t.second = 59;
    icaltimezone *zone = builtinZone(start.tzid);
    if (!zone)
        return date + "T235959Z";
    // Without its zone the time would count as floating and the conversion would leave it
    // unchanged.
    t.zone = zone;
    // The day can change here, so the text is built from the converted fields and not from date.
    // The end of 30 June 2027 becomes 20270630T215959Z in a zone two hours ahead of UTC, and
    // 20270701T045959Z in one five hours behind.
    const icaltimetype utc = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.year, utc.month, utc.day,
                  utc.hour, utc.minute, utc.second);
    return text;
}

// A name of the tables below (a literal, so its view ends where its text does) in the
// interface language.
std::string nameInWords(std::string_view name)
{
    return coreText("RepeatRule", name.data());
}

std::string dateInWords(DateTime day)
{
    // The numbered places let a translation put day, month and year in its own order.
    const DateParts d = decodeDate(day);
    return fillText(
        coreText("RepeatRule", "%1 %2 %3"),
        {std::to_string(d.day), nameInWords(monthName(d.month)), std::to_string(d.year)});
}

// "Monday", "Monday and Thursday", "Monday, Wednesday and Friday".
std::string listInWords(const std::vector<std::string> &names)
{
    // The last name is joined by the translated " and ", the ones between by a comma; a single
    // name gets neither, and no names give empty text.
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += i + 1 == names.size() ? coreText("RepeatRule", " and ") : std::string(", ");
        out += names[i];
    }
    return out;
}

// "Every day", "Every 3 days"; each period has its own texts, so each language can decline it.
std::string everyPeriod(int interval, RepeatKind kind)
{
    // None and Custom have no period and give empty text; ruleInWords returns before asking for
    // them.
    switch (kind) {
    case RepeatKind::Daily:
        return interval == 1 ? coreText("RepeatRule", "Every day")
                             : coreText("RepeatRule", "Every %n days", nullptr, interval);
    case RepeatKind::Weekly:
        return interval == 1 ? coreText("RepeatRule", "Every week")
                             : coreText("RepeatRule", "Every %n weeks", nullptr, interval);
    case RepeatKind::Monthly:
        return interval == 1 ? coreText("RepeatRule", "Every month")
                             : coreText("RepeatRule", "Every %n months", nullptr, interval);
    case RepeatKind::Yearly:
        return interval == 1 ? coreText("RepeatRule", "Every year")
                             : coreText("RepeatRule", "Every %n years", nullptr, interval);
    case RepeatKind::None:
    case RepeatKind::Custom:
        break;
    }
    return {};
}

// The parts of an RRULE value the editor can show, each name once; none where the text holds
// any other part, a part twice, or no FREQ.
std::optional<std::map<std::string, std::string>> editableParts(std::string_view text)
{
    // WKST is let through here although RepeatRule has no field for it; editableRule decides
    // whether it matters. Any name outside this list, such as BYSETPOS, would be lost on writing,
    // so it makes the rule Custom.
    static const std::array<std::string_view, 8> kEditable = {
        "FREQ", "INTERVAL", "COUNT", "UNTIL", "BYDAY", "BYMONTHDAY", "BYMONTH", "WKST"};
    std::map<std::string, std::string> parts;
    for (std::string_view part : split(text, ';')) {
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        // Names and values are compared in capitals, so "freq=weekly" reads like "FREQ=WEEKLY". A
        // Custom rule is not affected, as readRRule keeps the text it was given.
        const std::string name = asciiUpper(part.substr(0, eq));
        bool known = false;
        for (std::string_view k : kEditable)
            known = known || k == name;
        if (!known || !parts.emplace(name, asciiUpper(part.substr(eq + 1))).second)
            return std::nullopt;
    }
    if (!parts.count("FREQ"))
        return std::nullopt;
    return parts;
}

// The editor's reading of an RRULE value, or none where it cannot show the rule.
std::optional<RepeatRule> editableRule(std::string_view text, const SeriesStart &start)
{
    const auto parts = editableParts(text);
    if (!parts)
        return std::nullopt;
    // None means that the part is absent, which leaves the preset's value in place. A part that is
    // present but unreadable refuses the whole rule instead.
    auto take = [&](const char *name) -> std::optional<std::string> {
        const auto it = parts->find(name);
        if (it == parts->end())
            return std::nullopt;
        return it->second;
    };
    // FREQ is sure to be there, since editableParts gives nothing without it.
    const std::string freq = *take("FREQ");
    // What the rule leaves out, and what the editor offers beside it (the weekday form of a
    // monthly rule by day, say), comes from the start as a rule chosen in the editor would.
    const auto kind = freq == "DAILY"     ? RepeatKind::Daily
                      : freq == "WEEKLY"  ? RepeatKind::Weekly
                      : freq == "MONTHLY" ? RepeatKind::Monthly
                      : freq == "YEARLY"  ? RepeatKind::Yearly
                                          : RepeatKind::Custom;
    if (kind == RepeatKind::Custom)
        return std::nullopt;
    // The fields must be filled before the parts are read, as the parts override them.
    // "FREQ=MONTHLY" with a start on Tuesday 14 January 2025 gives day 14, with the second Tuesday
    // ready as the other form.
    RepeatRule rule = presetRule(kind, start.when);
    if (const auto interval = take("INTERVAL")) {
        const std::optional<int> n = number(*interval);
        if (!n || *n < 1)
            return std::nullopt;
        rule.interval = *n;
    }
    // Which week a day belongs to only matters for a weekly rule of several weeks and days.
    if (const auto wkst = take("WKST");
        wkst && *wkst != "MO" && freq == "WEEKLY" && rule.interval > 1)
        return std::nullopt;
    const auto count = take("COUNT");
    const auto until = take("UNTIL");
    // A rule has one kind of end, so a text with both cannot be held without losing one.
    if (count && until)
        return std::nullopt;
    if (count) {
        const std::optional<int> n = number(*count);
        if (!n || *n < 1)
            return std::nullopt;
        rule.end = RepeatEnd::AfterCount;
        rule.count = *n;
    } else if (until) {
        const std::optional<DateTime> last = lastDayOf(*until, start);
        if (!last)
            return std::nullopt;
        rule.end = RepeatEnd::OnDate;
        rule.until = *last;
    }
    const auto byDay = take("BYDAY");
    const auto byMonthDay = take("BYMONTHDAY");
    const auto byMonth = take("BYMONTH");
    // None for an absent part, a list or a number out of range. The lower bound of 1 also turns
    // away days counted from the end of the month, such as -1.
    auto singleNumber = [](const std::optional<std::string> &s, int low, int high) {
        const std::optional<int> n = s ? number(*s) : std::nullopt;
        return n && *n >= low && *n <= high ? n : std::nullopt;
    };
    // A daily rule limited to certain weekdays or months would run on more days if the limit were
    // dropped, so it is refused.
    if (kind == RepeatKind::Daily) {
        if (byDay || byMonthDay || byMonth)
            return std::nullopt;
    } else if (kind == RepeatKind::Weekly) {
        if (byMonthDay || byMonth)
            return std::nullopt;
        if (byDay) {
            // Clears the start's weekday that presetRule set, or it would stay chosen beside the
            // listed ones. "MO,TH" gives 2 + 16 = 18, whatever day the series starts on; a code
            // listed twice sets the same bit.
            rule.weekdays = 0;
            for (std::string_view code : split(*byDay, ',')) {
                const int d = weekdayOfCode(code);
                if (d < 0)
                    return std::nullopt;
                rule.weekdays |= 1u << d;
            }
        }
    } else if (kind == RepeatKind::Monthly) {
        if (byMonth || (byDay && byMonthDay))
            return std::nullopt;
        if (byDay) {
            // The last two letters are the weekday and what stands before them is the week: "2TU"
            // gives week 2 and weekday 2, "-1FR" week -1 and weekday 5. "TU" alone means every
            // Tuesday of the month and is too short to pass. In "2TU,4TH" the rest, "2TU,4", is no
            // number, so a list is refused as well.
            const std::string &d = *byDay;
            const int weekday =
                d.size() >= 3 ? weekdayOfCode(std::string_view(d).substr(d.size() - 2)) : -1;
            const std::optional<int> week =
                weekday < 0 ? std::nullopt : number(std::string_view(d).substr(0, d.size() - 2));
            if (!week || !((*week >= 1 && *week <= 4) || *week == -1))
                return std::nullopt;
            rule.monthly = MonthlyForm::WeekdayOfMonth;
            rule.week = *week;
            rule.weekday = weekday;
        } else if (byMonthDay) {
            const std::optional<int> day = singleNumber(byMonthDay, 1, 31);
            if (!day)
                return std::nullopt;
            rule.monthDay = *day;
        }
    } else {
        if (byDay)
            return std::nullopt;
        if (byMonth) {
            // A list of months such as "3,9" is no single number and makes the rule Custom.
            const std::optional<int> month = singleNumber(byMonth, 1, 12);
            if (!month)
                return std::nullopt;
            rule.month = *month;
        }
        // The day is checked against its month only after both are read, as either may come from
        // the start. 2024 is a leap year, so 29 February passes while 31 April does not.
        if (byMonthDay) {
            const std::optional<int> day = singleNumber(byMonthDay, 1, 31);
            if (!day)
                return std::nullopt;
            rule.monthDay = *day;
        }
        // A day the month never has (30 February) is no yearly rule of the editor's.
        if (rule.monthDay > daysInMonth(rule.month, 2024))
            return std::nullopt;
    }
    return rule;
}

} // namespace

// The name comes back in English for nameInWords to translate. It is a view of a literal, so it
// stays valid and ends in a null character, which nameInWords relies on. A number out of range
// gives an empty view.
std::string_view weekdayName(int weekday)
{
    static constexpr std::array<std::string_view, 7> kNames = {
        DAYVEX_TEXT_NOOP("RepeatRule", "Sunday"),   DAYVEX_TEXT_NOOP("RepeatRule", "Monday"),
        DAYVEX_TEXT_NOOP("RepeatRule", "Tuesday"),  DAYVEX_TEXT_NOOP("RepeatRule", "Wednesday"),
        DAYVEX_TEXT_NOOP("RepeatRule", "Thursday"), DAYVEX_TEXT_NOOP("RepeatRule", "Friday"),
        DAYVEX_TEXT_NOOP("RepeatRule", "Saturday")};
    return weekday >= 0 && weekday < 7 ? kNames[static_cast<std::size_t>(weekday)] : "";
}

std::string_view monthName(int month)
{
    static constexpr std::array<std::string_view, 12> kNames = {
        DAYVEX_TEXT_NOOP("RepeatRule", "January"),   DAYVEX_TEXT_NOOP("RepeatRule", "February"),
        DAYVEX_TEXT_NOOP("RepeatRule", "March"),     DAYVEX_TEXT_NOOP("RepeatRule", "April"),
        DAYVEX_TEXT_NOOP("RepeatRule", "May"),       DAYVEX_TEXT_NOOP("RepeatRule", "June"),
        DAYVEX_TEXT_NOOP("RepeatRule", "July"),      DAYVEX_TEXT_NOOP("RepeatRule", "August"),
        DAYVEX_TEXT_NOOP("RepeatRule", "September"), DAYVEX_TEXT_NOOP("RepeatRule", "October"),
        DAYVEX_TEXT_NOOP("RepeatRule", "November"),  DAYVEX_TEXT_NOOP("RepeatRule", "December")};
    return month >= 1 && month <= 12 ? kNames[static_cast<std::size_t>(month - 1)] : "";
}

std::string_view weekOrdinal(int week)
{
    static constexpr std::array<std::string_view, 4> kNames = {
        DAYVEX_TEXT_NOOP("RepeatRule", "first"), DAYVEX_TEXT_NOOP("RepeatRule", "second"),
        DAYVEX_TEXT_NOOP("RepeatRule", "third"), DAYVEX_TEXT_NOOP("RepeatRule", "fourth")};
    // -1 is tested apart because it is no index into the table. A fifth week has no name:
    // presetRule turns it into -1, and editableRule refuses it.
    if (week == -1)
        return DAYVEX_TEXT_NOOP("RepeatRule", "last");
    return week >= 1 && week <= 4 ? kNames[static_cast<std::size_t>(week - 1)] : "";
}

RepeatRule presetRule(RepeatKind kind, DateTime startDay)
{
    RepeatRule rule;
    rule.kind = kind;
    const DateParts d = decodeDate(startDay);
    switch (kind) {
    case RepeatKind::Weekly:
        // One bit is set, that of the start's weekday: a start on Wednesday gives 1 << 3 = 8.
        rule.weekdays = 1u << dayOfWeek(startDay);
        break;
    case RepeatKind::Monthly:
        rule.monthDay = d.day;
        // Both monthly forms are filled, while the form itself stays at day of the month. Days 1
        // to 7 are week 1, 8 to 14 week 2, and 29 to 31 would be week 5, which becomes -1. Days 22
        // to 28 stay week 4 even where no fifth one follows.
        rule.weekday = dayOfWeek(startDay);
        // The weekday's place in its month: the fifth one of a month is its last one.
        rule.week = (d.day - 1) / 7 + 1 > 4 ? -1 : (d.day - 1) / 7 + 1;
        break;
    case RepeatKind::Yearly:
        rule.month = d.month;
        rule.monthDay = d.day;
        break;
    case RepeatKind::None:
    case RepeatKind::Daily:
    case RepeatKind::Custom:
        break;
    }
    return rule;
}

RepeatRule readRRule(std::string_view text, const SeriesStart &start)
{
    RepeatRule rule;
    if (text.empty())
        return rule;
    // Nothing of a failed reading is carried over: the Custom rule below has only its kind and
    // text set.
    if (std::optional<RepeatRule> editable = editableRule(text, start))
        return *editable;
    rule.kind = RepeatKind::Custom;
    rule.text = std::string(text);
    return rule;
}

std::string rruleText(const RepeatRule &rule, const SeriesStart &start)
{
    std::string out;
    switch (rule.kind) {
    case RepeatKind::None:
        return out;
    case RepeatKind::Custom:
        // Returns before the interval and end are added, since the text already holds its own.
        return rule.text;
    case RepeatKind::Daily:
        out = "FREQ=DAILY";
        break;
    case RepeatKind::Weekly:
        out = "FREQ=WEEKLY";
        break;
    case RepeatKind::Monthly:
        out = "FREQ=MONTHLY";
        break;
    case RepeatKind::Yearly:
        out = "FREQ=YEARLY";
        break;
    }
    // An interval of 1 is what iCalendar assumes, so it is left out. WKST is not written either:
    // editableRule takes a week start other than Monday only where it makes no difference.
    if (rule.interval > 1)
        out += ";INTERVAL=" + std::to_string(rule.interval);
    if (rule.end == RepeatEnd::AfterCount)
        out += ";COUNT=" + std::to_string(rule.count);
    else if (rule.end == RepeatEnd::OnDate)
        out += ";UNTIL=" + untilText(rule.until, start);
    if (rule.kind == RepeatKind::Weekly) {
        // With no weekday chosen BYDAY is left out, and the rule then falls back on the start's
        // weekday. Bits 1 and 4 with an interval of 2 give "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH".
        std::string days;
        for (int d : kWeekOrder)
            if (rule.weekdays & (1u << d)) {
                days += days.empty() ? "" : ",";
                days += kWeekdayCodes[static_cast<std::size_t>(d)];
            }
        if (!days.empty())
            out += ";BYDAY=" + days;
    } else if (rule.kind == RepeatKind::Monthly) {
        // Just the form in use is written, as editableRule refuses a monthly rule with both. Week
        // -1 and weekday 5 give "BYDAY=-1FR".
        if (rule.monthly == MonthlyForm::WeekdayOfMonth)
            out += ";BYDAY=" + std::to_string(rule.week) +
                   std::string(kWeekdayCodes[static_cast<std::size_t>(rule.weekday % 7)]);
        else
            out += ";BYMONTHDAY=" + std::to_string(rule.monthDay);
    } else if (rule.kind == RepeatKind::Yearly) {
        // Month and day are both written even where they equal the start's, so the rule read back
        // does not depend on the start for them.
        out += ";BYMONTH=" + std::to_string(rule.month);
        out += ";BYMONTHDAY=" + std::to_string(rule.monthDay);
    }
    return out;
}

std::string ruleInWords(const RepeatRule &rule)
{
    std::string out;
    switch (rule.kind) {
    case RepeatKind::None:
        return out;
    case RepeatKind::Custom:
        return coreText("RepeatRule", "Custom");
    case RepeatKind::Daily:
        out = everyPeriod(rule.interval, rule.kind);
        break;
    case RepeatKind::Weekly: {
        out = everyPeriod(rule.interval, rule.kind);
        // The names follow kWeekOrder and not the bit numbers, so Sunday comes last, in the same
        // order as the written rule.
        std::vector<std::string> names;
        for (int d : kWeekOrder)
            if (rule.weekdays & (1u << d))
                names.push_back(nameInWords(weekdayName(d)));
        if (!names.empty())
            out += fillText(coreText("RepeatRule", " on %1"), {listInWords(names)});
        break;
    }
    case RepeatKind::Monthly:
        out = everyPeriod(rule.interval, rule.kind);
        // The phrase is a whole text with places for the names, so a translation can arrange them.
        // Week -1 and weekday 5 give " on the last Friday".
        if (rule.monthly == MonthlyForm::WeekdayOfMonth)
            out += fillText(
                coreText("RepeatRule", " on the %1 %2"),
                {nameInWords(weekOrdinal(rule.week)), nameInWords(weekdayName(rule.weekday))});
        else
            out += fillText(coreText("RepeatRule", " on day %1"), {std::to_string(rule.monthDay)});
        break;
    case RepeatKind::Yearly:
        out = everyPeriod(rule.interval, rule.kind);
        out += fillText(coreText("RepeatRule", " on %1 %2"),
                        {std::to_string(rule.monthDay), nameInWords(monthName(rule.month))});
        break;
    }
    // The end is added after the period and its days for every kind that gets this far. A rule
    // that never ends adds nothing, and a count of 1 has a text of its own.
    if (rule.end == RepeatEnd::OnDate)
        out += fillText(coreText("RepeatRule", ", until %1"), {dateInWords(rule.until)});
    else if (rule.end == RepeatEnd::AfterCount)
        out += rule.count == 1 ? coreText("RepeatRule", ", once")
                               : coreText("RepeatRule", ", %n times", nullptr, rule.count);
    return out;
}

} // namespace dayvex
