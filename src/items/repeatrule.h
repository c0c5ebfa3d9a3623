#pragma once

#include "platform/datetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace dayvex {

// How a series' first occurrence is written (its DTSTART), which decides how the rule's last
// day is written and read: a date for a series of dates, a local time for a floating time, a
// time in UTC for a time in UTC or in a named zone.
struct SeriesStart
{
    enum class Form { Date, Floating, Utc, Zoned };
    // The date, and the time of day as a fraction, as DTSTART writes them (the wall-clock time
    // of its zone for a zoned time).
    DateTime when = 0;
    Form form = Form::Date;
    std::string tzid; // the zone of a zoned start
};

enum class RepeatKind { None, Daily, Weekly, Monthly, Yearly, Custom };
// A monthly rule repeats on a day of the month (the 31st) or on a weekday of it (the second
// Tuesday, the last Friday).
enum class MonthlyForm { DayOfMonth, WeekdayOfMonth };
enum class RepeatEnd { Never, OnDate, AfterCount };

// A repeat rule as the editor shows it. A rule the editor cannot show (BYSETPOS, hourly, a
// list of month days, ...) is Custom: it keeps its iCalendar text whole and is never rewritten.
struct RepeatRule
{
    RepeatKind kind = RepeatKind::None;
    int interval = 1; // every n days, weeks, months or years
    // Weekly: the chosen weekdays, bit d for weekday d (0 Sunday ... 6 Saturday).
    unsigned weekdays = 0;
    MonthlyForm monthly = MonthlyForm::DayOfMonth;
    int monthDay = 1; // Monthly by day of the month, and Yearly: 1..31
    int week = 1;     // Monthly by weekday: 1..4, or -1 for the last one of the month
    int weekday = 1;  // Monthly by weekday: 0 Sunday ... 6 Saturday
    int month = 1;    // Yearly: 1..12
    RepeatEnd end = RepeatEnd::Never;
    DateTime until = 0; // OnDate: the last day that may hold an occurrence
    int count = 1;      // AfterCount: the number of occurrences, the first included
    std::string text;   // Custom: the rule's RRULE value as read

    bool operator==(const RepeatRule &) const = default;
};

// The rule of a kind chosen in the editor's Repeat list for a series starting on startDay:
// weekly on its weekday, monthly on its day of the month, yearly on its day and month; every
// period, never ending. Custom and None give an empty rule of that kind.
RepeatRule presetRule(RepeatKind kind, DateTime startDay);

// Reads an RRULE value ("FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH"). Parts the rule leaves out come
// from the start, as the rule's own reading takes them (weekly on the start's weekday, and so
// on). Text that names anything the editor cannot show reads as Custom, kept as it is; empty
// text is no rule.
RepeatRule readRRule(std::string_view text, const SeriesStart &start);

// The rule as an RRULE value, "" for None; a Custom rule gives its text unchanged. A last day
// is written as the end of that day in the start's form (a date, a floating time, or UTC).
std::string rruleText(const RepeatRule &rule, const SeriesStart &start);

// The rule in words: "Every 2 weeks on Monday and Thursday, until 30 June 2027", "Every month
// on the last Friday", "Every year on 29 February, 10 times"; "" for None and "Custom" for a
// rule the editor cannot show.
std::string ruleInWords(const RepeatRule &rule);

// The weekday's name, 0 Sunday ... 6 Saturday ("Monday").
std::string_view weekdayName(int weekday);
// The month's name, 1..12 ("June").
std::string_view monthName(int month);
// "first" ... "fourth", and "last" for -1: the week of a monthly rule by weekday.
std::string_view weekOrdinal(int week);

} // namespace dayvex
