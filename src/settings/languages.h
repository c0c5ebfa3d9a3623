#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// The languages whose month and day names are built into the program.
enum class CalendarLanguage { English, Spanish, French, German };

// Twelve month names (January first) and seven day names (Sunday first), in code page 1252:
// the calendar holds its names in that code page, as the settings file stores them.
struct CalendarNames
{
    std::array<std::string, 12> months;
    std::array<std::string, 7> days;
};

// The built-in names of a language.
const CalendarNames &builtInNames(CalendarLanguage language);

// The built-in calendar language of an interface language, given by its code ("es", "fr_CA"):
// a settings file without names of its own shows the month and day names of the language the
// windows speak, where the program has them, and English names otherwise.
CalendarLanguage calendarLanguageFor(std::string_view interfaceLanguage);

// Writes names into the calendar's lists in place: entry i of months and of days is replaced
// by name i, and entries past the names (a list restored longer than twelve or seven lines)
// stay as they are. A list shorter than the names grows to their count, so the calendar never
// reads past the end of a list.
void writeNames(std::vector<std::string> &months, std::vector<std::string> &days,
                const CalendarNames &names);

// Writes one name into its entry, in place, growing the list to reach it.
void writeName(std::vector<std::string> &list, std::size_t index, const std::string &name);

} // namespace dayvex
