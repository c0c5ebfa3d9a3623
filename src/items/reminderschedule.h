#pragma once

#include "items/daylists.h"
#include "platform/datetime.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dayvex {

// One reminder of one occurrence of an appointment: the appointment's day, the moment it is
// due to be shown (the appointment's time less the lead time), and what it says.
struct Reminder
{
    std::int64_t day = 0;    // the appointment's day (dayOf)
    std::int64_t moment = 0; // whole seconds since day 0
    std::string title;       // ApptTitle
    std::string timeText;    // ApptTime as stored
    std::string fullTitle{}; // the sidecar's full title in UTF-8; empty where the record's is all

    // The title as shown, in UTF-8: the full title, else the record's.
    std::string shownTitle() const;

    // The occurrence: the same appointment on the same day gives the same key, so one that was
    // shown (or passed while the window reminded) is never shown again after a reload.
    std::string key() const;
};

// A date and time as whole seconds since day 0, the unit of Reminder::moment.
std::int64_t secondsOf(DateTime value);
DateTime dateTimeOfSeconds(std::int64_t seconds);

// Every reminder of one day's table of active appointments (as the day-list build fills it for
// day), in table order: the same moments the window's alarm chooses from, with none dropped for
// sharing its minute with another. A lead time of "0" gives none; one that is no number throws
// EConvertError, as the window's choice does.
std::vector<Reminder> remindersOfDay(const std::string &leadText, DateTime day,
                                     const TodayApptTable &appts, int count);

// The reminders of the days around now, read from a data folder only as the terminal
// agenda reads it: files opened read only, no lock, nothing written or created. Yesterday's
// day is included so that a reminder due just before midnight is not lost when the check
// runs just after it. Problems reading the folder are said on err and give nothing.
std::vector<Reminder> remindersFromFolder(const std::string &dataFolder,
                                          const std::string &leadText, DateTime now,
                                          std::ostream &err);

// What the reminder service has to show, and when: the reminders of the data files, the
// snoozed ones, and the occurrences already given. The service asks it for everything due since
// its last look, so several reminders due together, or while the machine slept, all come out.
class ReminderBook final
{
public:
    // Replaces the reminders read from the data files (after they or the lead time changed).
    // Snoozes and the occurrences already given are kept.
    void setReminders(std::vector<Reminder> reminders);

    // Every reminder due in (after, upTo], snoozed ones included, in order of their moments;
    // each one returned is marked given and is not returned again (unless snoozed).
    std::vector<Reminder> takeDue(std::int64_t after, std::int64_t upTo);

    // Brings a given reminder back at moment `at`.
    void snooze(const Reminder &reminder, std::int64_t at);

    // The earliest moment after `after` at which something falls due, if any.
    std::optional<std::int64_t> nextMoment(std::int64_t after) const;

private:
    std::vector<Reminder> reminders_;
    std::vector<Reminder> snoozed_; // moment = when it comes back
    std::set<std::string> given_;
};

// The text of the window's reminder box for reminders due together: the box of one reminder,
// with a line for each of them. UTF-8, with the full titles.
std::string remindersText(const std::vector<Reminder> &reminders);

// The snooze of the notification and of the window's reminder box, in seconds.
inline constexpr std::int64_t kSnoozeSeconds = 10 * 60;

// Who reminds: the window while it has the folder open, the service only while the user has
// turned it on and no window has the folder, so an occurrence is never reminded twice.
bool serviceReminds(bool remindWhenClosed, bool windowHasFolder);

} // namespace dayvex
