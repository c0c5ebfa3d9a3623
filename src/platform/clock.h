#pragma once

#include "platform/datetime.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>

namespace dayvex {

// The one source of the current date and time. Everything that reads the time (today's date,
// new-item times, stamps, the alarm) asks here, so tests can set it.
DateTime now();
// The clock's time in UTC (the local time of now() through the system's time zone), for time
// stamps that other programs read.
DateTime nowUtc();
// Today's date without a time of day.
DateTime today();

// A local date and time (to the second) as seconds since 1970 in UTC, through the system's time
// zone; none for a value that is no time.
std::optional<std::int64_t> instantOfLocal(DateTime local);
// The calendar fields of a date and time as the C library takes them (tm_isdst -1: not known);
// none for a value that is no date.
std::optional<std::tm> calendarFieldsOf(DateTime value);
// The same moment in UTC; the value itself where it is no time.
DateTime utcOfLocal(DateTime local);

// Replaces the clock; an empty function restores the system clock.
void setClock(std::function<DateTime()> clock);
// Convenience for tests: a clock standing still at value.
void setFixedClock(DateTime value);

} // namespace dayvex
