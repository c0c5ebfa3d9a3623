#pragma once

#include <optional>
#include <string_view>

namespace dayvex {

// The hour and minute of a stored time text ("09:30 am", "21:15 hrs"): the hour in characters
// 1-2 moved by "am"/"pm" in 7-8, the minutes in 4-5. None for a text that holds no time of day
// (typed words, an empty text, "13:00 pm").
struct TimeOfDay
{
    int hour = 0;
    int minute = 0;
};
std::optional<TimeOfDay> timeOfDayIn(std::string_view timeText);

} // namespace dayvex
