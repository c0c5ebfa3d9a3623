#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <ctime>

namespace dayvex {

// The instant of a time of a calendar file, in seconds since 1970 in UTC. A time in UTC is that
// instant; a time in a named zone is read with the zone's offset, and a time the zone skips
// (in the hour its clocks go forward) with the offset in force before the skip, as RFC 5545
// reads it: 02:30 on the night Berlin goes from 02:00 to 03:00 is 03:30 summer time. A date or a
// floating time gives its fields as if they were UTC, which orders and compares them.
std::int64_t instantOf(const icaltimetype &t);
// The fields of this machine's local clock at the instant of a time in a zone (see instantOf);
// false where the C library cannot give them.
bool localClockOf(const icaltimetype &t, std::tm &local);

// A time for the library's repeat rules: a time in a named zone without its zone, so that the
// rule steps through the zone's wall-clock times and none is moved by a skipped hour on the way.
// Other times come back as they are.
icaltimetype wallClockOf(const icaltimetype &t);

} // namespace dayvex
