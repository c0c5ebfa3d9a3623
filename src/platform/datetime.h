#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dayvex {

// A date-time value: the integral part counts days of the proleptic Gregorian calendar with
// 1 January 0001 as day 1 (30 December 1899 is day 693594); the fraction is the time of day.
// Data files store dates in exactly this form.
using DateTime = double;

inline constexpr double kDay18991230 = 693594.0;
inline constexpr double kFirstDay = 1.0;      // 1 January 0001
inline constexpr double kLastDay = 3652059.0; // 31 December 9999

// True when the value is finite and its day lies in years 1..9999. Everything that decodes or
// formats a date checks this first, so a damaged stored date never crashes anything.
bool isValidDateTime(DateTime value);

// The day number of a value (its integral part, rounded towards minus infinity); 0 for a value
// that is no day at all (NaN, infinite, out of range).
std::int64_t dayOf(DateTime value);

bool isLeapYear(int year);
// 31, 28/29, 31, 30, ... for months 1..12; 31 for any month outside 1..12.
int daysInMonth(int month, int year);

// Throws EConvertError(kInvalidDateEncode) for a day that does not exist.
DateTime encodeDate(int year, int month, int day);
bool tryEncodeDate(int year, int month, int day, DateTime &out);
// Time of day as a fraction; throws EConvertError for hours > 23 and so on.
DateTime encodeTime(int hour, int minute, int second, int msec);
bool tryEncodeTime(int hour, int minute, int second, int msec, DateTime &out);

struct DateParts
{
    int year = 0, month = 0, day = 0;
};
struct TimeParts
{
    int hour = 0, minute = 0, second = 0, msec = 0;
};
// Both return false (and zero parts) for a value that is not valid.
bool decodeDate(DateTime value, DateParts &out);
bool decodeTime(DateTime value, TimeParts &out);
DateParts decodeDate(DateTime value);
TimeParts decodeTime(DateTime value);

// A date written as YYYY-MM-DD, as the command line takes it; none for any other text.
std::optional<DateTime> parseIsoDate(std::string_view text);

// 0 = Sunday ... 6 = Saturday; 0 for an invalid value.
int dayOfWeek(DateTime value);

} // namespace dayvex
