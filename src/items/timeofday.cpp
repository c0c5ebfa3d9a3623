/*
 * Parses the hour and minute at fixed places in a time text and turns a 12-hour time into a
 * 24-hour one.
 */
#include "items/timeofday.h"

namespace dayvex {

std::optional<TimeOfDay> timeOfDayIn(std::string_view text)
{
    auto field = [&](std::size_t at) -> std::optional<int> {
        if (text.size() < at + 2)
            return std::nullopt;
        const char a = text[at], b = text[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return std::nullopt;
        return (a - '0') * 10 + (b - '0');
    };
    std::optional<int> hour = field(0);
    const std::optional<int> minute = field(3);
    // text[2] is read only after the minute was found, which proves at least five characters.
    if (!hour || !minute || text[2] != ':' || *minute > 59)
        return std::nullopt;
    const std::string_view suffix = text.size() >= 8 ? text.substr(6, 2) : std::string_view();
    // "12:10 am" gives hour 0 and "01:10 pm" 13; "21:15 hrs" skips this and stays 21.
    if (suffix == "am" || suffix == "pm") {
        if (*hour < 1 || *hour > 12)
            return std::nullopt;
        if (suffix == "pm" && *hour != 12)
            *hour += 12;
        else if (suffix == "am" && *hour == 12)
            *hour = 0;
    }
    if (*hour > 23)
        return std::nullopt;
    return TimeOfDay{*hour, *minute};
}

} // namespace dayvex
