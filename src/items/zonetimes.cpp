#include "items/zonetimes.h"

#include "platform/clock.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <sys/stat.h>

namespace dayvex {

namespace {

// A zone's name is outside input (a calendar file names it) and becomes a path in the zone
// database: only the characters of zone names, no absolute path and no step upwards.
bool isZoneName(std::string_view tzid)
{
    if (tzid.empty() || tzid.front() == '/' || tzid.size() > 64)
        return false;
    for (const char c : tzid) {
        const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '/' || c == '_' || c == '-' || c == '+';
        if (!fits)
            return false;
    }
    return tzid.find("..") == std::string_view::npos;
}

bool zoneKnown(const std::string &tzid)
{
    if (!isZoneName(tzid))
        return false;
    const char *folder = std::getenv("TZDIR");
    const std::string path =
        std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + "/" + tzid;
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The process's time zone set to another for the life of the object, and then put back. The
// program reads zones on its one thread of items and windows only.
class ZoneInForce final
{
public:
    explicit ZoneInForce(const std::string &tzid)
    {
        if (const char *tz = std::getenv("TZ")) {
            had_ = true;
            old_ = tz;
        }
        ::setenv("TZ", tzid.c_str(), 1);
        ::tzset();
    }
    ZoneInForce(const ZoneInForce &) = delete;
    ZoneInForce &operator=(const ZoneInForce &) = delete;
    ~ZoneInForce()
    {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// Rounded to the second, so that a time stored as a fraction of a day keeps its minute.
DateTime toTheSecond(DateTime value)
{
    return std::floor(value) + std::round((value - std::floor(value)) * 86400.0) / 86400.0;
}

std::optional<DateTime> clockTimeOf(std::int64_t instant)
{
    const auto seconds = static_cast<std::time_t>(instant);
    std::tm tm{};
    if (!localtime_r(&seconds, &tm))
        return std::nullopt;
    DateTime date = 0, time = 0;
    if (!tryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date) ||
        !tryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, 0, time))
        return std::nullopt;
    return date + time;
}

} // namespace

std::optional<DateTime> zoneTimeOfLocal(const std::string &tzid, DateTime local)
{
    if (!zoneKnown(tzid) || !isValidDateTime(local))
        return std::nullopt;
    const std::optional<std::int64_t> instant = instantOfLocal(toTheSecond(local));
    if (!instant)
        return std::nullopt;
    const ZoneInForce zone(tzid);
    return clockTimeOf(*instant);
}

std::optional<DateTime> localTimeOfZone(const std::string &tzid, DateTime zoneTime)
{
    if (!zoneKnown(tzid) || !isValidDateTime(zoneTime))
        return std::nullopt;
    std::optional<std::int64_t> instant;
    {
        const ZoneInForce zone(tzid);
        instant = instantOfLocal(toTheSecond(zoneTime));
    }
    return instant ? clockTimeOf(*instant) : std::nullopt;
}

bool zoneIsLocal(const std::string &tzid, DateTime local)
{
    const std::optional<DateTime> there = zoneTimeOfLocal(tzid, local);
    return there && std::fabs(*there - local) < 0.5 / 86400.0;
}

} // namespace dayvex
