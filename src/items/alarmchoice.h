#pragma once

#include "items/daylists.h"
#include "platform/datetime.h"

#include <optional>
#include <string>

namespace dayvex {

// The decision for the status-bar clock's alarm after an appointment-list build.
struct AlarmChoice
{
    // The lead time is "0": no reminders at all, so an alarm armed earlier must be switched off.
    bool disarm = false;
    // An appointment of today has a reminder moment still to come; the fields below describe
    // the earliest. When neither flag is set the alarm is simply left off.
    bool armed = false;
    int hour = 0;
    int minute = 0;
    std::string title;     // for the reminder text
    std::string fullTitle; // the sidecar's full title in UTF-8; empty where the record's is all
    std::string timeText;  // the appointment's time text as stored
    int entry = -1;        // index into the table of today's appointments
};

// Chooses the next reminder from today's appointments: the entry whose time less the lead time
// (leadText, whole minutes) is the earliest moment after now's time of day; of two entries with
// the same moment the later one wins. Throws EConvertError for a lead time that is no number.
AlarmChoice chooseAlarm(const std::string &leadText, DateTime now, const TodayApptTable &appts,
                        int count);
// The same on the table of a day-list state.
AlarmChoice chooseAlarm(const std::string &leadText, DateTime now, const DayListState &state);

// The minute of the day at which an appointment at apptTime (its time of day) is reminded with a
// lead of leadMinutes, or nothing when that moment falls before midnight or on a later day.
std::optional<long long> reminderMinute(long long leadMinutes, DateTime apptTime);

// The text of the reminder box for the chosen appointment.
std::string reminderText(const std::string &title, const std::string &timeText);

} // namespace dayvex
