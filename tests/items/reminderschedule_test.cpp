// Which reminders the reminder service shows, and when.
#include "items/reminderschedule.h"

#include "datafixture.h"
#include "items/alarmchoice.h"
#include "platform/errors.h"
#include "store/folderlock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace dayvex {
namespace {

const DateTime kRemindDay = encodeDate(2026, 12, 26);

// Gives a clock time on kRemindDay as seconds on the scale of secondsOf, which Reminder moments
// also use. atTime(9, 45) is the day's start plus 585 * 60 = 35100 seconds.
std::int64_t atTime(int hour, int minute, int second = 0)
{
    return secondsOf(kRemindDay) + (hour * 60 + minute) * 60 + second;
}

// Builds a day's table from titles and minutes since midnight, filling it from the first slot: 690
// becomes 11 hours and 30 minutes. The table does not carry its count, so callers pass that
// separately.
TodayApptTable dayTable(const std::vector<std::pair<const char *, int>> &entries)
{
    TodayApptTable t;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        t[i].title = entries[i].first;
        t[i].timeText = std::to_string(entries[i].second / 60) + ":00";
        t[i].time = encodeTime(entries[i].second / 60, entries[i].second % 60, 0, 0);
    }
    return t;
}

TEST(RemindersOfDay, EveryEntryGetsItsMomentEvenWhenTwoShareOne)
{
    // Two appointments at ten: the window's alarm arms one of them, the service shows both.
    const TodayApptTable t = dayTable({{"Dentist", 600}, {"Standup", 600}, {"Lunch", 690}});
    // A lead of 15 minutes turns 600 into 585, which is 9:45, and 690 into 675, which is 11:15.
    const std::vector<Reminder> r = remindersOfDay("15", kRemindDay, t, 3);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].moment, atTime(9, 45));
    EXPECT_EQ(r[1].moment, atTime(9, 45));
    EXPECT_EQ(r[2].moment, atTime(11, 15));
    EXPECT_EQ(r[1].title, "Standup");
    // The two share day, moment and time, so the key has to tell them apart by something more than
    // those.
    EXPECT_NE(r[0].key(), r[1].key());
    // The same rule as the window's alarm for the moment it arms.
    const AlarmChoice choice = chooseAlarm("15", kRemindDay + encodeTime(9, 0, 0, 0), t, 3);
    // The alarm is chosen as of 9:00 and gives an hour and a minute, which atTime turns into
    // seconds for the comparison.
    EXPECT_EQ(atTime(choice.hour, choice.minute), r[1].moment);
}

TEST(RemindersOfDay, LeadTimesOutsideTheDayAndNoneGiveNoReminder)
{
    const TodayApptTable t = dayTable({{"Early", 10}, {"Noon", 720}});
    // A lead of 0 means no reminder, not a reminder at the moment of the appointment.
    EXPECT_TRUE(remindersOfDay("0", kRemindDay, t, 2).empty());
    const std::vector<Reminder> r = remindersOfDay("90", kRemindDay, t, 2);
    ASSERT_EQ(r.size(), 1u); // 00:10 less 90 minutes is yesterday
    EXPECT_EQ(r[0].moment, atTime(10, 30));
    // 1500 minutes is 25 hours, so even the noon entry would fall on the day before.
    EXPECT_TRUE(remindersOfDay("1500", kRemindDay, t, 2).empty());
    // A lead that is not a number throws; it is not taken as 0, which would quietly turn reminders
    // off.
    EXPECT_THROW(remindersOfDay("x", kRemindDay, t, 2), EConvertError);
    // A count beyond the table is held to it.
    EXPECT_EQ(remindersOfDay("5", kRemindDay, t, 999).size(), 2u);
}

TEST(ReminderBook, DueRemindersComeOutTogetherOnceAndSnoozeBringsOneBack)
{
    ReminderBook book;
    book.setReminders(remindersOfDay(
        "15", kRemindDay, dayTable({{"Dentist", 600}, {"Standup", 600}, {"Lunch", 690}}), 3));
    // Asks for the next moment still to come after 9:00. The two at 9:45 and the one at 11:15 are
    // waiting.
    EXPECT_EQ(book.nextMoment(atTime(9, 0)), atTime(9, 45));
    EXPECT_TRUE(book.takeDue(atTime(9, 0), atTime(9, 44, 59)).empty());

    // The span runs from the previous look to the present one, so reminders are found even when no
    // look falls exactly on 9:45:00.
    std::vector<Reminder> due = book.takeDue(atTime(9, 44, 59), atTime(9, 45, 1));
    ASSERT_EQ(due.size(), 2u);
    std::set<std::string> titles{due[0].title, due[1].title};
    EXPECT_EQ(titles, (std::set<std::string>{"Dentist", "Standup"}));

    // A reload of the files (the same items) and a look over the same span give nothing again.
    book.setReminders(remindersOfDay(
        "15", kRemindDay, dayTable({{"Dentist", 600}, {"Standup", 600}, {"Lunch", 690}}), 3));
    // The span covers 9:45 again, so only the book's memory of what it has given out, kept across
    // setReminders, makes this empty.
    EXPECT_TRUE(book.takeDue(atTime(9, 0), atTime(9, 46)).empty());
    EXPECT_EQ(book.nextMoment(atTime(9, 0)), atTime(11, 15));

    // Copied now because due is overwritten by the next takeDue that finds something.
    const std::string snoozedKey = due[0].key();
    book.snooze(due[0], atTime(9, 45, 1) + kSnoozeSeconds);
    // 9:45:01 plus kSnoozeSeconds must give 9:55:01, so this also holds the snooze at ten minutes.
    EXPECT_EQ(book.nextMoment(atTime(9, 46)), atTime(9, 55, 1));
    EXPECT_TRUE(book.takeDue(atTime(9, 46), atTime(9, 55)).empty());
    // The end of the span counts: a moment equal to it is due.
    due = book.takeDue(atTime(9, 55), atTime(9, 55, 1));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].key(), snoozedKey);
    // The snoozed reminder comes back with its new moment but its old key, so it is still known as
    // the same reminder.
    EXPECT_EQ(due[0].moment, atTime(9, 55, 1));
    EXPECT_TRUE(book.takeDue(atTime(9, 55, 1), atTime(11, 0)).empty());

    // Moments that passed while nobody looked (a machine asleep) all come out at the next look.
    due = book.takeDue(atTime(11, 0), atTime(13, 0));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].title, "Lunch");
    // With nothing left to come, nextMoment gives an empty value, not a moment of 0.
    EXPECT_FALSE(book.nextMoment(atTime(13, 0)));
}

TEST(ReminderBook, SnoozingAgainMovesTheOneSnooze)
{
    ReminderBook book;
    const Reminder r{dayOf(kRemindDay), atTime(9, 45), "Dentist", "10:00"};
    // The book was given no reminders, so a snooze on its own is enough to bring one out later.
    book.snooze(r, atTime(9, 55));
    book.snooze(r, atTime(10, 5));
    // The span covers 9:55, so an empty result shows that the second snooze replaced the first.
    EXPECT_TRUE(book.takeDue(atTime(9, 0), atTime(10, 0)).empty());
    EXPECT_EQ(book.takeDue(atTime(10, 0), atTime(10, 5)).size(), 1u);
}

TEST(RemindersText, OneLinePerReminderAndTheOldBoxForOne)
{
    const Reminder dentist{0, 0, "Dentist", "10:00 am"};
    const Reminder standup{0, 0, "Standup", "10:00 am"};
    // One reminder gives the same text as reminderText; from two on they share one heading and one
    // closing line, with \r between the lines.
    EXPECT_EQ(remindersText({dentist}), reminderText("Dentist", "10:00 am"));
    EXPECT_EQ(remindersText({dentist, standup}),
              "Dayvex\r----------------\rYour appointment with Dentist is due at 10:00 am\r"
              "Your appointment with Standup is due at 10:00 am\rCheck your schedule NOW!");
}

TEST(ServiceReminds, OnlyWhenTurnedOnAndNoWindowHasTheFolder)
{
    struct Case
    {
        bool on, window, reminds;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false},
                         Case{false, false, false}, Case{false, true, false}})
        EXPECT_EQ(serviceReminds(c.on, c.window), c.reminds) << c.on << c.window;
}

TEST(RemindersFromFolder, ReadsTheDataFilesOnlyAndTakesNoLock)
{
    test::DataFixture data;
    data.addAppt(kRemindDay, "10:00 am", "Dentist");
    data.addAppt(kRemindDay, "10:00 am", "Done already", "X");
    // Yesterday's 23:55 less 10 minutes is 23:45 yesterday, so just after midnight its moment lies
    // only minutes back. The read must therefore cover the day before as well.
    data.addAppt(kRemindDay - 1, "11:55 pm", "Late call");
    data.addAppt(kRemindDay + 1, "09:00 am", "Tomorrow");
    const auto before = std::filesystem::last_write_time(data.appts.path());
    std::set<std::string> namesBefore;
    for (const auto &e : std::filesystem::directory_iterator(data.dir.path()))
        namesBefore.insert(e.path().filename().string());

    std::ostringstream err;
    // Read at one minute past midnight. The done appointment and tomorrow's are left out, so two
    // of the four remain.
    const std::vector<Reminder> r =
        remindersFromFolder(data.dir.folder(), "10", kRemindDay + encodeTime(0, 1, 0, 0), err);
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].title, "Late call"); // yesterday's, due 23:45 of that day
    EXPECT_EQ(r[0].moment, secondsOf(kRemindDay - 1) + (23 * 60 + 45) * 60);
    EXPECT_EQ(r[1].title, "Dentist");
    EXPECT_EQ(r[1].moment, atTime(9, 50));

    std::set<std::string> namesAfter;
    for (const auto &e : std::filesystem::directory_iterator(data.dir.path()))
        namesAfter.insert(e.path().filename().string());
    // The same names mean that the read made no data file and left no lock or journal file behind.
    EXPECT_EQ(namesAfter, namesBefore);
    EXPECT_EQ(std::filesystem::last_write_time(data.appts.path()), before);
    EXPECT_FALSE(FolderLock::isHeld(data.dir.folder()));
}

TEST(RemindersFromFolder, AFolderThatCannotBeReadIsSaidAndGivesNothing)
{
    std::ostringstream err;
    // An unreadable folder gives an empty list and a message in err that names the folder, without
    // an exception.
    EXPECT_TRUE(remindersFromFolder("/nonexistent/folder/", "10", kRemindDay, err).empty());
    EXPECT_NE(err.str().find("/nonexistent/folder"), std::string::npos) << err.str();
}

} // namespace
} // namespace dayvex
