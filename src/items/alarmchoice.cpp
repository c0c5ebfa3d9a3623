/*
 * Picks the next reminder of the day and builds the text of its box. Each appointment's time
 * becomes a whole minute of the day, the lead time is taken off, and the earliest result still
 * ahead of now fills an AlarmChoice. Nothing is kept between calls, so a changed list or lead time
 * needs a new call.
 */
#include "items/alarmchoice.h"

#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace dayvex {

namespace {

constexpr long long kMsPerMinute = 60 * 1000;
constexpr long long kMinutesPerDay = 24 * 60;

long long minuteOfDay(DateTime time)
{
    // Rounded because a fraction of a day is inexact: 9:30 is 570/1440, and a product a hair under
    // 570 would lose a minute if cut off.
    return std::llround((time - std::floor(time)) * static_cast<double>(kMinutesPerDay));
}

long long msOfDay(DateTime value)
{
    TimeParts t;
    if (!decodeTime(value, t))
        return 0;
    return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.msec;
}

} // namespace

std::optional<long long> reminderMinute(long long leadMinutes, DateTime apptTime)
{
    // A moment before midnight gets no reminder. A lead time of a day or more therefore never
    // rings, instead of failing to make a time.
    const long long moment = minuteOfDay(apptTime) - leadMinutes;
    // An appointment at 00:10 with a lead of 15 gives -5 and so no reminder; the upper bound
    // matters for a negative lead.
    if (moment < 0 || moment >= kMinutesPerDay)
        return std::nullopt;
    return moment;
}

AlarmChoice chooseAlarm(const std::string &leadText, DateTime now, const TodayApptTable &appts,
                        int count)
{
    AlarmChoice choice;
    if (leadText == "0") {
        choice.disarm = true;
        return choice;
    }
    // Converted before the loop, so a lead time that is no number throws even on a day without
    // appointments.
    const long long lead = strToInt(leadText);
    const long long nowMs = msOfDay(now);
    // Later than any time of day.
    long long best = 24 * 60 + 60;
    const int used = std::clamp(count, 0, kMaxTodayAppts);
    for (int i = 0; i < used; ++i) {
        const TodayAppt &appt = appts[static_cast<std::size_t>(i)];
        // A moment that has come already gets no reminder.
        const std::optional<long long> minute = reminderMinute(lead, appt.time);
        // Compared in milliseconds: a 9:45 reminder still counts at 9:44:59.999 but no longer at
        // 9:45:00.000.
        if (!minute || *minute * kMsPerMinute <= nowMs)
            continue;
        const long long moment = *minute;
        if (moment <= best) {
            best = moment;
            choice.armed = true;
            // 10:00 with a lead of 15 is minute 585: hour 9, minute 45.
            choice.hour = static_cast<int>(moment / 60);
            choice.minute = static_cast<int>(moment % 60);
            choice.title = appt.title;
            choice.fullTitle = appt.fullTitle;
            choice.timeText = appt.timeText;
            choice.entry = i;
        }
    }
    return choice;
}

AlarmChoice chooseAlarm(const std::string &leadText, DateTime now, const DayListState &state)
{
    return chooseAlarm(leadText, now, state.TodayAppts, state.TodayApptCount);
}

std::string reminderText(const std::string &title, const std::string &timeText)
{
    return "Dayvex\r----------------\rYour appointment with " + title + " is due at " + timeText +
           "\rCheck your schedule NOW!";
}

} // namespace dayvex
