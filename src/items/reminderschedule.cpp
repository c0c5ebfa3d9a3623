/*
 * Turns a day's active appointments into timed reminders and keeps track of which are due, given
 * or snoozed. remindersFromFolder builds the lists for yesterday and today from the data files and
 * passes each through remindersOfDay; the result is meant for ReminderBook::setReminders. takeDue
 * then hands out what falls in a time window and records its key, snooze puts one back with a new
 * moment, and nextMoment tells when to look again. The keys outlive a reload, so replacing the
 * reminders does not bring given ones back.
 */
#include "items/reminderschedule.h"

#include "items/alarmchoice.h"
#include "items/readonlyfolder.h"
#include "platform/codepage1252.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace dayvex {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

} // namespace

// Neither the moment nor the full title is part of the key, so a changed lead time moves a
// reminder without making it a new occurrence.
std::string Reminder::key() const
{
    return std::to_string(day) + '\t' + timeText + '\t' + title;
}

std::string Reminder::shownTitle() const
{
    return fullTitle.empty() ? ansiToUtf8(title) : fullTitle;
}

std::int64_t secondsOf(DateTime value)
{
    if (!std::isfinite(value))
        return 0;
    // Rounds because a fraction of a day is seldom exact in binary: cutting off could land a
    // second early. Day 1.5 gives 129600.
    return std::llround(value * static_cast<double>(kSecondsPerDay));
}

DateTime dateTimeOfSeconds(std::int64_t seconds)
{
    return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

std::vector<Reminder> remindersOfDay(const std::string &leadText, DateTime day,
                                     const TodayApptTable &appts, int count)
{
    std::vector<Reminder> out;
    // Tested on the text before any conversion, so only exactly "0" leaves here.
    if (leadText == "0")
        return out;
    const long long lead = strToInt(leadText);
    const std::int64_t dayNumber = dayOf(day);
    // Keeps the index within the table whatever count is passed in; a negative count reads
    // nothing.
    const int used = std::clamp(count, 0, kMaxTodayAppts);
    for (int i = 0; i < used; ++i) {
        const TodayAppt &appt = appts[static_cast<std::size_t>(i)];
        const std::optional<long long> minute = reminderMinute(lead, appt.time);
        if (!minute)
            continue;
        // Day 10 with a reminder at minute 540 gives 10 * 86400 + 540 * 60 = 896400.
        out.push_back({dayNumber, dayNumber * kSecondsPerDay + *minute * 60, appt.title,
                       appt.timeText, appt.fullTitle});
    }
    return out;
}

std::vector<Reminder> remindersFromFolder(const std::string &dataFolder,
                                          const std::string &leadText, DateTime now,
                                          std::ostream &err)
{
    std::vector<Reminder> out;
    const std::optional<ReadOnlyDataFiles> files = dataFilesForReading(dataFolder, err);
    if (!files)
        return out;
    try {
        for (const DateTime day : {std::floor(now) - 1, std::floor(now)}) {
            // A fresh state per day: the build fills today's table for the day it is told is
            // today, from the file opened read only (Julian dates converted in memory only).
            DayListState state;
            buildAppointmentList(state, files->appts, day, day);
            std::vector<Reminder> ofDay =
                remindersOfDay(leadText, day, state.TodayAppts, state.TodayApptCount);
            out.insert(out.end(), ofDay.begin(), ofDay.end());
        }
    } catch (const RunTimeError &e) {
        err << "dayvex: " << e.what() << '\n';
        // Drops the day already read as well, so a failure never gives half a result.
        out.clear();
    }
    return out;
}

void ReminderBook::setReminders(std::vector<Reminder> reminders)
{
    reminders_ = std::move(reminders);
}

std::vector<Reminder> ReminderBook::takeDue(std::int64_t after, std::int64_t upTo)
{
    std::vector<Reminder> due;
    // The insert stands last in the condition, so a reminder outside the window is not marked as
    // given. Of two with the same key only the first comes out.
    for (const Reminder &r : reminders_) {
        if (r.moment > after && r.moment <= upTo && given_.insert(r.key()).second)
            due.push_back(r);
    }
    for (auto it = snoozed_.begin(); it != snoozed_.end();) {
        if (it->moment <= upTo) {
            // A snoozed reminder whose time came while nobody looked still comes back.
            given_.insert(it->key());
            due.push_back(*it);
            it = snoozed_.erase(it);
        } else {
            ++it;
        }
    }
    // Reminders of the same moment keep their order, those from the files before the snoozed ones.
    std::stable_sort(due.begin(), due.end(),
                     [](const Reminder &a, const Reminder &b) { return a.moment < b.moment; });
    return due;
}

void ReminderBook::snooze(const Reminder &reminder, std::int64_t at)
{
    // One snooze per occurrence: snoozing it again moves the one there is.
    std::erase_if(snoozed_, [&](const Reminder &r) { return r.key() == reminder.key(); });
    Reminder back = reminder;
    back.moment = at;
    snoozed_.push_back(std::move(back));
}

std::optional<std::int64_t> ReminderBook::nextMoment(std::int64_t after) const
{
    // A snoozed reminder counts although its key is normally among the given ones; one from the
    // files does not.
    std::optional<std::int64_t> best;
    for (const std::vector<Reminder> *list : {&reminders_, &snoozed_})
        for (const Reminder &r : *list)
            if (r.moment > after && (!best || r.moment < *best) &&
                (list == &snoozed_ || !given_.contains(r.key())))
                best = r.moment;
    return best;
}

std::string remindersText(const std::vector<Reminder> &reminders)
{
    // Lines end in a carriage return alone. The stored time is converted to UTF-8 here, while
    // shownTitle already gives UTF-8.
    std::string text = "Dayvex\r----------------\r";
    for (const Reminder &r : reminders)
        text += "Your appointment with " + r.shownTitle() + " is due at " + ansiToUtf8(r.timeText) +
                "\r";
    return text + "Check your schedule NOW!";
}

bool serviceReminds(bool remindWhenClosed, bool windowHasFolder)
{
    return remindWhenClosed && !windowHasFolder;
}

} // namespace dayvex
