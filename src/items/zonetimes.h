#pragma once

#include "platform/datetime.h"

#include <optional>
#include <string>

namespace dayvex {

// Times of a named zone (a TZID such as "America/New_York", from the system's zone database)
// and the same moments on this machine's clock. None for a zone the database does not know (or
// a name that is no zone's), or a time that is no time.
std::optional<DateTime> zoneTimeOfLocal(const std::string &tzid, DateTime local);
std::optional<DateTime> localTimeOfZone(const std::string &tzid, DateTime zoneTime);

// Whether the zone's clock shows the local time at that moment (then the editor names no zone).
bool zoneIsLocal(const std::string &tzid, DateTime local);

} // namespace dayvex
