#include "platform/datetime.h"

#include "platform/errors.h"

#include <cmath>

namespace dayvex {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;

// Days of the year before the first of each month, for common and leap years.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// The number of days in the years 1 .. year - 1.
std::int64_t daysBeforeYear(int year)
{
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

} // namespace

bool isValidDateTime(DateTime value)
{
    // The comparison is false for NaN as well, so NaN is rejected here too.
    return std::isfinite(value) && std::floor(value) >= kFirstDay && std::floor(value) <= kLastDay;
}

std::int64_t dayOf(DateTime value)
{
    if (!isValidDateTime(value))
        return 0;
    return static_cast<std::int64_t>(std::floor(value));
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return 31;
    const int leap = isLeapYear(year) ? 1 : 0;
    return kDaysBeforeMonth[leap][month] - kDaysBeforeMonth[leap][month - 1];
}

bool tryEncodeDate(int year, int month, int day, DateTime &out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(month, year))
        return false;
    const int leap = isLeapYear(year) ? 1 : 0;
    out = static_cast<double>(daysBeforeYear(year) + kDaysBeforeMonth[leap][month - 1] + day);
    return true;
}

DateTime encodeDate(int year, int month, int day)
{
    DateTime value = 0;
    if (!tryEncodeDate(year, month, day, value))
        throw EConvertError(kInvalidDateEncode);
    return value;
}

bool tryEncodeTime(int hour, int minute, int second, int msec, DateTime &out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    out = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    return true;
}

DateTime encodeTime(int hour, int minute, int second, int msec)
{
    DateTime value = 0;
    if (!tryEncodeTime(hour, minute, second, msec, value))
        throw EConvertError(kInvalidTimeEncode);
    return value;
}

bool decodeDate(DateTime value, DateParts &out)
{
    out = DateParts{};
    if (!isValidDateTime(value))
        return false;
    // Count whole 400-, 100-, 4- and 1-year cycles from 1 January 0001 (day 1 = offset 0).
    int rest = static_cast<int>(dayOf(value) - 1);
    int year = 1;
    year += 400 * (rest / kDaysPer400Years);
    rest %= kDaysPer400Years;
    int centuries = rest / kDaysPer100Years;
    if (centuries == 4) // 31 December of a year divisible by 400
        centuries = 3;
    year += 100 * centuries;
    rest -= centuries * kDaysPer100Years;
    year += 4 * (rest / kDaysPer4Years);
    rest %= kDaysPer4Years;
    int years = rest / 365;
    if (years == 4) // 31 December of a leap year
        years = 3;
    year += years;
    rest -= years * 365;

    const int leap = isLeapYear(year) ? 1 : 0;
    int month = 1;
    while (rest >= kDaysBeforeMonth[leap][month])
        ++month;
    out.year = year;
    out.month = month;
    out.day = rest - kDaysBeforeMonth[leap][month - 1] + 1;
    return true;
}

bool decodeTime(DateTime value, TimeParts &out)
{
    out = TimeParts{};
    if (!isValidDateTime(value))
        return false;
    // The fraction is taken from the day below the value, so it is never negative. Rounding to
    // the nearest millisecond absorbs the error of sums such as date + time; a value just
    // below midnight stays on its own day as 23:59:59.999, because the date is always the
    // integral part and a time of 24:00 does not exist.
    const double fraction = value - std::floor(value);
    std::int64_t ms = std::llround(fraction * static_cast<double>(kMsPerDay));
    if (ms >= kMsPerDay)
        ms = kMsPerDay - 1;
    if (ms < 0)
        ms = 0;
    out.msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    out.second = static_cast<int>(ms % 60);
    ms /= 60;
    out.minute = static_cast<int>(ms % 60);
    out.hour = static_cast<int>(ms / 60);
    return true;
}

DateParts decodeDate(DateTime value)
{
    DateParts parts;
    decodeDate(value, parts);
    return parts;
}

TimeParts decodeTime(DateTime value)
{
    TimeParts parts;
    decodeTime(value, parts);
    return parts;
}

int dayOfWeek(DateTime value)
{
    if (!isValidDateTime(value))
        return 0;
    // Day 1, 1 January 0001, was a Monday.
    return static_cast<int>(dayOf(value) % 7);
}

std::optional<DateTime> parseIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    DateTime date = 0;
    if (!tryEncodeDate(parts[0], parts[1], parts[2], date))
        return std::nullopt;
    return date;
}

} // namespace dayvex
