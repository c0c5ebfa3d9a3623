#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// The clock rules of one time zone as the system's zone database keeps them (a TZif file: its
// transitions, then the rule in POSIX TZ form for the years after them), read by this program
// itself, so that converting to and from a zone's clock never touches the process's own zone
// (the TZ variable, which other threads read at the same time).
class ZoneRules final
{
public:
    // None for bytes that are no TZif file, or one with leap seconds.
    static std::optional<ZoneRules> parse(std::string_view bytes);
    // The rules of a zone by its name ("America/New_York") from the zone database ($TZDIR, else
    // /usr/share/zoneinfo), read once and kept; none for a name that is no zone's (a name is
    // outside input and becomes a path: only the characters of zone names, no way upwards).
    // Safe to call from any thread.
    static std::shared_ptr<const ZoneRules> named(const std::string &tzid);

    // Seconds east of UTC the zone's clock shows at a moment (seconds since 1970 UTC).
    std::int64_t offsetAt(std::int64_t instant) const;
    // The moment a time on the zone's clock (its seconds since 1970 as if it were UTC) stands
    // for. A time the clocks skip is read with the offset before the skip (02:30 becomes 03:30),
    // a time they show twice is the first of the two.
    std::int64_t instantOf(std::int64_t wallTime) const;

private:
    // A date of the POSIX rule: Jn (day n of 365, no February 29), n (day n from 0) or Mm.w.d
    // (weekday d of week w of month m, week 5 the last).
    struct RuleDate
    {
        enum class Kind { Julian, Zero, MonthWeek } kind = Kind::MonthWeek;
        int day = 0, week = 0, month = 0;
        std::int64_t time = 7200; // seconds after local midnight
    };
    struct Footer
    {
        bool present = false;
        std::int64_t stdOffset = 0, dstOffset = 0; // seconds east
        bool hasDst = false;
        RuleDate start, end;
    };
    static bool parseFooter(std::string_view text, Footer &footer);
    std::int64_t footerOffsetAt(std::int64_t instant) const;

    std::vector<std::int64_t> transitions_;
    std::vector<std::uint8_t> typeOf_;  // the local time type from each transition on
    std::vector<std::int64_t> offsets_; // of each type
    Footer footer_;
};

} // namespace dayvex
