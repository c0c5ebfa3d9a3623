#include "items/zonetimes.h"

#include "platform/clock.h"
#include "platform/zonerules.h"

#include <cmath>
#include <ctime>

namespace dayvex {

namespace {

// Rounded to the second, so that a time stored as a fraction of a day keeps its minute.
DateTime toTheSecond(DateTime value)
{
    return std::floor(value) + std::round((value - std::floor(value)) * 86400.0) / 86400.0;
}

std::optional<DateTime> dateTimeOf(const std::tm &tm)
{
    DateTime date = 0, time = 0;
    if (!tryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date) ||
        !tryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, 0, time))
        return std::nullopt;
    return date + time;
}

// This machine's clock at a moment.
std::optional<DateTime> localClockOf(std::int64_t instant)
{
    const auto seconds = static_cast<std::time_t>(instant);
    std::tm tm{};
    if (!localtime_r(&seconds, &tm))
        return std::nullopt;
    return dateTimeOf(tm);
}

// A time of a zone's clock as its seconds since 1970 read as UTC, and back: the zone's rules
// work on these, and no step depends on the process's own zone.
std::optional<std::int64_t> wallSecondsOf(DateTime value)
{
    DateParts d;
    TimeParts t;
    if (!decodeDate(value, d) || !decodeTime(value, t))
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    return static_cast<std::int64_t>(::timegm(&tm));
}

std::optional<DateTime> wallTimeOf(std::int64_t wallSeconds)
{
    const auto seconds = static_cast<std::time_t>(wallSeconds);
    std::tm tm{};
    if (!gmtime_r(&seconds, &tm))
        return std::nullopt;
    return dateTimeOf(tm);
}

} // namespace

std::optional<DateTime> zoneTimeOfLocal(const std::string &tzid, DateTime local)
{
    if (!isValidDateTime(local))
        return std::nullopt;
    const std::shared_ptr<const ZoneRules> zone = ZoneRules::named(tzid);
    if (!zone)
        return std::nullopt;
    const std::optional<std::int64_t> instant = instantOfLocal(toTheSecond(local));
    if (!instant)
        return std::nullopt;
    return wallTimeOf(*instant + zone->offsetAt(*instant));
}

std::optional<DateTime> localTimeOfZone(const std::string &tzid, DateTime zoneTime)
{
    if (!isValidDateTime(zoneTime))
        return std::nullopt;
    const std::shared_ptr<const ZoneRules> zone = ZoneRules::named(tzid);
    if (!zone)
        return std::nullopt;
    const std::optional<std::int64_t> wall = wallSecondsOf(toTheSecond(zoneTime));
    if (!wall)
        return std::nullopt;
    return localClockOf(zone->instantOf(*wall));
}

bool zoneIsLocal(const std::string &tzid, DateTime local)
{
    const std::optional<DateTime> there = zoneTimeOfLocal(tzid, local);
    return there && std::fabs(*there - local) < 0.5 / 86400.0;
}

} // namespace dayvex
