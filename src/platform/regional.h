#pragma once

#include <array>
#include <string>

namespace dayvex {

// The user's regional settings, as the date, time and number routines use them.
struct RegionalSettings
{
    std::string shortDateFormat = "M/d/yyyy";
    std::string longDateFormat = "dddd, mmmm d, yyyy";
    std::string shortTimeFormat = "h:nn AMPM";
    std::string longTimeFormat = "h:nn:ss AMPM";
    char dateSeparator = '/';
    char timeSeparator = ':';
    char thousandSeparator = ',';
    char decimalSeparator = '.';
    std::string timeAMString = "AM";
    std::string timePMString = "PM";
    std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    std::array<std::string, 7> shortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> longDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};

    // The United States settings that tests pin.
    static RegionalSettings us() { return RegionalSettings{}; }
};

// The settings in force for the whole program; filled from the system locale at start-up.
RegionalSettings &regional();
void setRegional(const RegionalSettings &settings);

} // namespace dayvex
