#pragma once

#include "platform/datetime.h"

#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// The time texts of the appointment editor. The time box offers one text per quarter hour from
// midnight, in the 12-hour form ("12:00 am" .. "11:45 pm", 8 characters) or the 24-hour form
// ("00:00 hrs" .. "23:45 hrs", 9 characters). A record keeps the text that was shown when it
// was saved, so a stored text is converted to the current form whenever it is shown again.

inline constexpr int kQuarterHours = 96;

// The text of quarter hour `index` (0 = midnight .. 95 = a quarter to midnight).
std::string quarterHourText(int index, bool twentyFourHour);
// All 96 texts in order from midnight.
std::vector<std::string> quarterHourTexts(bool twentyFourHour);

// The list index a new appointment preselects: the quarter hour after the start of the current
// one, (60 * hour + minute + 15) div 15. From 23:45 on this is 96, one past the last text.
int nextQuarterHourIndex(int hour, int minute);
// The preselected text for the time of day in `now` (seconds ignored); empty from 23:45 on,
// because no list item is then selected.
std::string nextQuarterHourText(DateTime now, bool twentyFourHour);

// Converts a stored time text to the form of the current clock setting.
//
// To the 24-hour form: a text with "am" or "pm" in positions 7-8 becomes "HH:MM hrs" ("12:15 am"
// -> "00:15 hrs", "09:45 am" -> "09:45 hrs", "12:30 pm" -> "12:30 hrs", "01:15 pm" ->
// "13:15 hrs"); any other text is shown unchanged.
// To the 12-hour form: a text with "am" or "pm" in positions 7-8 is shown unchanged; otherwise
// the two-digit hour in positions 1-2 decides ("00:15 hrs" -> "12:15 am", "12:15 hrs" ->
// "12:15 pm", "13:15 hrs" -> "01:15 pm").
//
// Typed texts need not have this shape. Only two decimal digits count as an hour; a text whose
// hour cannot be read, or whose converted hour would be no hour of the day (a "pm" text with an
// hour of 12 or more other than "12"), is shown unchanged instead of being turned into a time
// that does not exist. Positions beyond the end of a short text are simply empty, so the empty
// text of a late new appointment stays empty in both forms.
std::string timeTextForDisplay(std::string_view stored, bool twentyFourHour);

// What Save keeps of the time box's text: its first 9 characters, unchecked.
std::string timeTextForRecord(std::string_view boxText);

// The time of day of `value` in the form of the time box ("10:20 am", "22:20 hrs"), for an end
// that need not fall on a quarter hour.
std::string timeBoxText(DateTime value, bool twentyFourHour);

// The start of an appointment on its own zone's clock, as the editor shows it beside the local
// time: "9:00 am New York time" (or "09:00 hrs New York time" in the 24-hour form).
std::string zoneTimeText(DateTime zoneTime, std::string_view tzid, bool twentyFourHour);

// Whether an end time box's text ends the appointment on the day after its start: both texts
// name a time of day and the end is not after the start.
bool endsNextDay(std::string_view startText, std::string_view endText);

} // namespace dayvex
