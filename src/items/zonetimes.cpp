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

// The clock at a moment: this machine's (local), or the one whose seconds since 1970 read as UTC
// are a zone's clock time (the zone's rules work on these, so no step depends on the process's
// own zone).
std::optional<DateTime> clockOf(std::int64_t instant, bool local)
{
    const auto seconds = static_cast<std::time_t>(instant);
    std::tm tm{};
    if (!(local ? localtime_r(&seconds, &tm) : gmtime_r(&seconds, &tm)))
        return std::nullopt;
    DateTime date = 0, time = 0;
    if (!tryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date) ||
        !tryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, 0, time))
        return std::nullopt;
    return date + time;
}

// A zone's clock time as its seconds since 1970 read as UTC.
std::optional<std::int64_t> wallSecondsOf(DateTime value)
{
    std::optional<std::tm> tm = calendarFieldsOf(value);
    if (!tm)
        return std::nullopt;
    return static_cast<std::int64_t>(::timegm(&*tm));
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
    return clockOf(*instant + zone->offsetAt(*instant), false);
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
    return clockOf(zone->instantOf(*wall), true);
}

bool zoneIsLocal(const std::string &tzid, DateTime local)
{
    const std::optional<DateTime> there = zoneTimeOfLocal(tzid, local);
    return there && std::fabs(*there - local) < 0.5 / 86400.0;
}

} // namespace dayvex
