#include "items/icalinstant.h"

#include <algorithm>

namespace dayvex {

namespace {

// The fields of a time as if they were UTC.
std::int64_t fieldSeconds(icaltimetype t)
{
    t.zone = nullptr;
    return static_cast<std::int64_t>(icaltime_as_timet(t));
}

int offsetAt(icaltimezone *zone, std::int64_t instant)
{
    icaltimetype utc = icaltime_from_timet_with_zone(static_cast<time_t>(instant), 0,
                                                     icaltimezone_get_utc_timezone());
    int daylight = 0;
    return icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &daylight);
}

bool namesAZone(const icaltimetype &t)
{
    return !t.is_date && t.zone && t.zone != icaltimezone_get_utc_timezone();
}

} // namespace

std::int64_t instantOf(const icaltimetype &t)
{
    if (!namesAZone(t))
        return fieldSeconds(t);
    auto *zone = const_cast<icaltimezone *>(t.zone);
    const std::int64_t wall = fieldSeconds(t);
    // The library's reading stands wherever it gives back the same wall-clock time.
    const auto instant = static_cast<std::int64_t>(icaltime_as_timet_with_zone(t, zone));
    if (instant + offsetAt(zone, instant) == wall)
        return instant;
    // No instant has this wall-clock time: it lies in a skipped hour. The offsets on either side
    // of the skip alternate as the time is read with one and then the other; the offset before
    // a skip forward is the smaller one.
    const int first = offsetAt(zone, wall - offsetAt(zone, wall));
    const int second = offsetAt(zone, wall - first);
    return wall - std::min(first, second);
}

icaltimetype wallClockOf(const icaltimetype &t)
{
    icaltimetype wall = t;
    if (namesAZone(t))
        wall.zone = nullptr;
    return wall;
}

bool localClockOf(const icaltimetype &t, std::tm &local)
{
    const auto instant = static_cast<time_t>(instantOf(t));
    return localtime_r(&instant, &local) != nullptr;
}

} // namespace dayvex
