#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

namespace dayvex {

namespace {

std::mutex clockMutex;
std::function<DateTime()> customClock;

// The system clock in local time. Seconds come from localtime_r so that the time zone and
// daylight saving follow the system; the milliseconds are added from the same reading.
DateTime systemNow()
{
    const auto stamp = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(stamp);
    const auto sinceEpoch = stamp.time_since_epoch();
    const auto msec = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() -
                      std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count() * 1000;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return kDay18991230;
    DateTime date = 0;
    DateTime time = 0;
    if (!tryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date))
        return kDay18991230;
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const int ms = msec < 0 ? 0 : static_cast<int>(msec % 1000);
    tryEncodeTime(local.tm_hour, local.tm_min, second, ms, time);
    return date + time;
}

} // namespace

DateTime now()
{
    std::function<DateTime()> clock;
    {
        // Copied out so a clock function may itself call setClock without a deadlock.
        const std::lock_guard<std::mutex> lock(clockMutex);
        clock = customClock;
    }
    return clock ? clock() : systemNow();
}

DateTime today()
{
    return std::floor(now());
}

void setClock(std::function<DateTime()> clock)
{
    const std::lock_guard<std::mutex> lock(clockMutex);
    customClock = std::move(clock);
}

void setFixedClock(DateTime value)
{
    setClock([value] { return value; });
}

std::optional<std::tm> calendarFieldsOf(DateTime value)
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
    tm.tm_isdst = -1;
    return tm;
}

std::optional<std::int64_t> instantOfLocal(DateTime local)
{
    std::optional<std::tm> tm = calendarFieldsOf(local);
    if (!tm)
        return std::nullopt;
    const std::time_t instant = std::mktime(&*tm);
    if (instant == -1)
        return std::nullopt;
    return static_cast<std::int64_t>(instant);
}

DateTime nowUtc()
{
    return utcOfLocal(now());
}

DateTime utcOfLocal(DateTime local)
{
    const std::optional<std::int64_t> seconds = instantOfLocal(local);
    std::tm utc{};
    const std::time_t instant = seconds ? static_cast<std::time_t>(*seconds) : 0;
    if (!seconds || !gmtime_r(&instant, &utc))
        return local;
    DateTime value = local;
    if (tryEncodeDate(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, value))
        value += encodeTime(utc.tm_hour, utc.tm_min, utc.tm_sec, 0);
    return value;
}

} // namespace dayvex
