#pragma once

#include "platform/datetime.h"

#include <ctime>
#include <functional>

namespace dayvex {

// The one source of the current date and time. Everything that reads the time (today's date,
// new-item times, stamps, the alarm) asks here, so tests can set it.
DateTime now();
// The clock's time in UTC (the local time of now() through the system's time zone), for time
// stamps that other programs read.
DateTime nowUtc();
// A local date and time of this machine as a moment (-1 where it names none), and in UTC (the
// value itself where it names none).
std::time_t instantOfLocal(DateTime local);
DateTime utcOfLocal(DateTime local);
// Today's date without a time of day.
DateTime today();

// Replaces the clock; an empty function restores the system clock.
void setClock(std::function<DateTime()> clock);
// Convenience for tests: a clock standing still at value.
void setFixedClock(DateTime value);

} // namespace dayvex
