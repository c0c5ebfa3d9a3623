#pragma once

#include "platform/datetime.h"
#include "platform/regional.h"

#include <string>
#include <string_view>

namespace dayvex {

// The date-time formatting routine. Pattern letters, case-insensitive:
//   c (short date + long time), d dd ddd dddd ddddd (short date) dddddd (long date),
//   m mm mmm mmmm (minutes when right after h/hh), yy yyyy, h hh, n nn, s ss, z zzz,
//   t (short time) tt (long time), am/pm a/p ampm, / (date separator) : (time separator),
//   '...' and "..." literals. An empty pattern formats as "c".
// A value that is no valid date formats as an empty text.
std::string formatDateTime(std::string_view pattern, DateTime value,
                           const RegionalSettings &settings = regional());

// Number patterns "0", "#", ",", "." and quoted literals: "#,##0" gives "1,200".
std::string formatFloat(std::string_view pattern, double value,
                        const RegionalSettings &settings = regional());

// Text to number and to date; throw EConvertError with the platform's texts.
int strToInt(std::string_view text);
bool tryStrToInt(std::string_view text, int &out);
// Parses a date in the order of the short date format (M/d/y for the US settings); two-digit
// years fall in the century window around the current year; a missing year is this year.
DateTime strToDate(std::string_view text, const RegionalSettings &settings = regional());
bool tryStrToDate(std::string_view text, DateTime &out,
                  const RegionalSettings &settings = regional());

// The short date format with every year in it widened to four digits (and a four-digit year
// added to a format that has none). Date texts that the
// program shows and later reads back (the date edits and their drop-down calendar) use it, so
// reading them never has to guess a century: with a two-digit year, 15 January 1950 would come
// back as 2050 and 1 January 0001 as 2001.
std::string readBackDateFormat(const RegionalSettings &settings = regional());

std::string intToStr(long long value);

} // namespace dayvex
