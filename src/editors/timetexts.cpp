/*
 * Builds and converts the editor's time texts. Texts made from numbers all go through clockText(),
 * while a stored text is converted by its character positions: the hour in 1-2, the minutes with
 * their colon in 3-5, "am" or "pm" in 7-8. Minutes are copied across as they stand and not
 * checked.
 */
#include "editors/timetexts.h"

#include "items/listextras.h"
#include "items/timeofday.h"

#include "store/apptrecord.h"
#include "store/shortstring.h"

#include <cctype>
#include <optional>

namespace dayvex {

namespace {

// Pads to two digits and keeps just the last two of a longer number: 9 gives "09" and 123 gives
// "23".
std::string twoDigits(int value)
{
    std::string text(2, '0');
    text[0] = static_cast<char>('0' + (value / 10) % 10);
    text[1] = static_cast<char>('0' + value % 10);
    return text;
}

// Characters from 1-based position `from` to `to`, as far as the text reaches.
std::string_view positions(std::string_view text, std::size_t from, std::size_t to)
{
    if (text.size() < from)
        return {};
    return text.substr(from - 1, to - from + 1);
}

// The hour in positions 1-2 when both are decimal digits.
std::optional<int> leadingHour(std::string_view text)
{
    if (text.size() < 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        !std::isdigit(static_cast<unsigned char>(text[1])))
        return std::nullopt;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

std::string toTwentyFourHour(std::string_view stored)
{
    const std::string_view suffix = positions(stored, 7, 8);
    const bool am = suffix == "am";
    const bool pm = suffix == "pm";
    if (!am && !pm)
        return std::string(stored);

    const std::string_view hour = positions(stored, 1, 2);
    const std::string minutes(positions(stored, 3, 5));
    if (am && hour == "12")
        return "00" + minutes + " hrs";
    if (am || hour == "12")
        return std::string(positions(stored, 1, 5)) + " hrs";

    // Adding 12 must give an hour of the day: "11:30 pm" becomes 23, but "13:00 pm" would be 25
    // and is returned as stored.
    const std::optional<int> h = leadingHour(stored);
    if (!h || *h + 12 > 23)
        return std::string(stored);
    return twoDigits(*h + 12) + minutes + " hrs";
}

std::string toTwelveHour(std::string_view stored)
{
    const std::string_view suffix = positions(stored, 7, 8);
    if (suffix == "am" || suffix == "pm")
        return std::string(stored);

    // Without a suffix the text is read as a 24-hour time; an hour above 23 or one that is not two
    // digits leaves it as it was.
    const std::optional<int> h = leadingHour(stored);
    if (!h || *h > 23)
        return std::string(stored);
    const std::string minutes(positions(stored, 3, 5));
    if (*h == 0)
        return "12" + minutes + " am";
    if (*h < 12)
        return twoDigits(*h) + minutes + " am";
    if (*h == 12)
        return std::string(positions(stored, 1, 5)) + " pm";
    return twoDigits(*h - 12) + minutes + " pm";
}

std::string clockText(int hour, int minute, bool twentyFourHour)
{
    const std::string minutes = twoDigits(minute);
    if (twentyFourHour)
        return twoDigits(hour) + ":" + minutes + " hrs";
    // Hours 0 and 12 both show as 12, and 13 as 1; the suffix tells the halves of the day apart.
    const int shownHour = hour % 12 == 0 ? 12 : hour % 12;
    return twoDigits(shownHour) + ":" + minutes + (hour < 12 ? " am" : " pm");
}

} // namespace

std::string quarterHourText(int index, bool twentyFourHour)
{
    // Index 37 is hour 9 (37 / 4) and quarter 1 (37 % 4), so 09:15.
    return clockText(index / 4, (index % 4) * 15, twentyFourHour);
}

std::vector<std::string> quarterHourTexts(bool twentyFourHour)
{
    std::vector<std::string> texts;
    texts.reserve(kQuarterHours);
    for (int i = 0; i < kQuarterHours; ++i)
        texts.push_back(quarterHourText(i, twentyFourHour));
    return texts;
}

int nextQuarterHourIndex(int hour, int minute)
{
    // Whole division drops the started quarter: 10:00 and 10:14 both give 41, which is 10:15, and
    // 10:15 gives 42.
    return (60 * hour + minute + 15) / 15;
}

std::string nextQuarterHourText(DateTime now, bool twentyFourHour)
{
    const TimeParts time = decodeTime(now);
    const int index = nextQuarterHourIndex(time.hour, time.minute);
    // Index 96 would otherwise come out as hour 24.
    if (index < 0 || index >= kQuarterHours)
        return {};
    return quarterHourText(index, twentyFourHour);
}

std::string timeTextForDisplay(std::string_view stored, bool twentyFourHour)
{
    return twentyFourHour ? toTwentyFourHour(stored) : toTwelveHour(stored);
}

std::string timeTextForRecord(std::string_view boxText)
{
    return fitShortString(boxText, TApptRecord::kTimeCapacity);
}

std::string timeBoxText(DateTime value, bool twentyFourHour)
{
    const TimeParts time = decodeTime(value);
    return clockText(time.hour, time.minute, twentyFourHour);
}

std::string zoneTimeText(DateTime zoneTime, std::string_view tzid, bool twentyFourHour)
{
    std::string text = timeBoxText(zoneTime, twentyFourHour);
    // The 12-hour form reads as people say it, without the hour's leading zero.
    if (!twentyFourHour && text.front() == '0')
        text.erase(0, 1);
    text += ' ';
    text += zoneName(tzid);
    text += " time";
    return text;
}

bool endsNextDay(std::string_view startText, std::string_view endText)
{
    const std::optional<TimeOfDay> start = timeOfDayIn(startText);
    const std::optional<TimeOfDay> end = timeOfDayIn(endText);
    // Compared as minutes since midnight: 22:30 to 01:00 is 60 <= 1350, so the next day. Equal
    // times count as a full day, and an unreadable text on either side gives false.
    return start && end && end->hour * 60 + end->minute <= start->hour * 60 + start->minute;
}

} // namespace dayvex
