#include "items/zonetimes.h"

#include <libical/ical.h>

#include <cmath>
#include <ctime>

namespace dayvex {

namespace {

icaltimetype wallClock(DateTime value)
{
    const DateParts d = decodeDate(value);
    // Rounded to the second, so that a time stored as a fraction of a day keeps its minute.
    const auto seconds =
        static_cast<int>(std::lround((value - std::floor(value)) * 86400.0)) % 86400;
    icaltimetype t = icaltime_null_time();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = seconds / 3600;
    t.minute = seconds / 60 % 60;
    t.second = seconds % 60;
    t.is_date = 0;
    return t;
}

std::optional<DateTime> dateTimeOf(int year, int month, int day, int hour, int minute, int second)
{
    DateTime date = 0, time = 0;
    if (!tryEncodeDate(year, month, day, date) || !tryEncodeTime(hour, minute, second, 0, time))
        return std::nullopt;
    return date + time;
}

} // namespace

std::optional<DateTime> zoneTimeOfLocal(const std::string &tzid, DateTime local)
{
    icaltimezone *zone = icaltimezone_get_builtin_timezone(tzid.c_str());
    if (!zone || !isValidDateTime(local))
        return std::nullopt;
    const icaltimetype wall = wallClock(local);
    std::tm tm{};
    tm.tm_year = wall.year - 1900;
    tm.tm_mon = wall.month - 1;
    tm.tm_mday = wall.day;
    tm.tm_hour = wall.hour;
    tm.tm_min = wall.minute;
    tm.tm_sec = wall.second;
    tm.tm_isdst = -1;
    const std::time_t instant = std::mktime(&tm);
    if (instant == static_cast<std::time_t>(-1))
        return std::nullopt;
    const icaltimetype there = icaltime_from_timet_with_zone(instant, 0, zone);
    return dateTimeOf(there.year, there.month, there.day, there.hour, there.minute, there.second);
}

std::optional<DateTime> localTimeOfZone(const std::string &tzid, DateTime zoneTime)
{
    icaltimezone *zone = icaltimezone_get_builtin_timezone(tzid.c_str());
    if (!zone || !isValidDateTime(zoneTime))
        return std::nullopt;
    const std::time_t instant = icaltime_as_timet_with_zone(wallClock(zoneTime), zone);
    std::tm tm{};
    if (!localtime_r(&instant, &tm))
        return std::nullopt;
    return dateTimeOf(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                      tm.tm_sec);
}

bool zoneIsLocal(const std::string &tzid, DateTime local)
{
    const std::optional<DateTime> there = zoneTimeOfLocal(tzid, local);
    return there && std::fabs(*there - local) < 0.5 / 86400.0;
}

} // namespace dayvex
