// Choosing the next reminder from today's appointments.
#include "items/alarmchoice.h"

#include "datafixture.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

struct Entry
{
    const char *title;
    int hour, minute;
};

// The entries, lead and clock go into chooseAlarm; the last four fields say what must come out.
// When armed is false, hour, minute and title are not compared.
struct AlarmCase
{
    const char *name;
    const char *lead;
    std::vector<Entry> entries; // in file order
    int nowHour, nowMinute, nowSecond;
    bool armed;
    int hour, minute;
    const char *title;
};

// Fills the table directly, without a data file. Slots past the entries stay as constructed, so
// callers pass the count along. A case must not list more entries than the table has slots.
TodayApptTable table(const std::vector<Entry> &entries)
{
    TodayApptTable t;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        t[i].title = entries[i].title;
        // Not zero-padded: 10:00 becomes "10:0". The parameterised test compares only hour, minute
        // and title.
        t[i].timeText = std::to_string(entries[i].hour) + ":" + std::to_string(entries[i].minute);
        t[i].time = encodeTime(entries[i].hour, entries[i].minute, 0, 0);
    }
    return t;
}

class AlarmChoiceTest : public ::testing::TestWithParam<AlarmCase>
{
};

TEST_P(AlarmChoiceTest, EarliestComingMomentWins)
{
    const AlarmCase &c = GetParam();
    // now carries a full date while the table holds bare times of day, so only its time part can
    // be compared with them.
    const DateTime now =
        encodeDate(2024, 3, 15) + encodeTime(c.nowHour, c.nowMinute, c.nowSecond, 0);
    const AlarmChoice choice =
        chooseAlarm(c.lead, now, table(c.entries), static_cast<int>(c.entries.size()));
    EXPECT_FALSE(choice.disarm);
    ASSERT_EQ(choice.armed, c.armed);
    if (c.armed) {
        EXPECT_EQ(choice.hour, c.hour);
        EXPECT_EQ(choice.minute, c.minute);
        EXPECT_EQ(choice.title, c.title);
    }
}

// A moment is the appointment time less the lead in minutes, and it must lie later than now on the
// same day. With lead 120, 1:00 gives 23:00 of the day before; with 1499 (24 h 59 min), 23:45
// gives 22:46 of the day before, so neither arms. A moment equal to now does not arm either.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmChoiceTest,
    ::testing::Values(
        AlarmCase{
            "Lead15", "15", {{"Ten", 10, 0}, {"HalfEleven", 11, 30}}, 9, 0, 0, true, 9, 45, "Ten"},
        AlarmCase{"Lead15FileOrderReversed",
                  "15",
                  {{"HalfEleven", 11, 30}, {"Ten", 10, 0}},
                  9,
                  0,
                  0,
                  true,
                  9,
                  45,
                  "Ten"},
        // Once the first reminder has been shown, the next one is chosen.
        AlarmCase{"AfterTheReminder",
                  "15",
                  {{"Ten", 10, 0}, {"HalfEleven", 11, 30}},
                  9,
                  45,
                  20,
                  true,
                  11,
                  15,
                  "HalfEleven"},
        AlarmCase{"Lead90AtNoon", "90", {{"Noon", 12, 0}}, 9, 0, 0, true, 10, 30, "Noon"},
        AlarmCase{"MomentPassed", "15", {{"Ten", 10, 0}}, 9, 50, 0, false, 0, 0, ""},
        AlarmCase{"MomentIsNow", "15", {{"Ten", 10, 0}}, 9, 45, 0, false, 0, 0, ""},
        AlarmCase{"MomentBeforeMidnight", "120", {{"Early", 1, 0}}, 0, 0, 0, false, 0, 0, ""},
        AlarmCase{"SameMinuteLaterEntryWins",
                  "10",
                  {{"First", 11, 0}, {"Second", 11, 0}},
                  9,
                  0,
                  0,
                  true,
                  10,
                  50,
                  "Second"},
        AlarmCase{"NoLeadRingsAtTheTime", "00", {{"Ten", 10, 0}}, 9, 0, 0, true, 10, 0, "Ten"},
        AlarmCase{"LeadOfADay", "1499", {{"Late", 23, 45}}, 0, 0, 0, false, 0, 0, ""},
        AlarmCase{"EmptyTable", "15", {}, 9, 0, 0, false, 0, 0, ""}),
    [](const ::testing::TestParamInfo<AlarmCase> &param) { return std::string(param.param.name); });

// "0" switches the reminder off, whereas "00" in the cases above rings at the appointment's own
// time, so the two texts must not be treated as the same number.
TEST(AlarmChoice, LeadZeroDisarms)
{
    const TodayApptTable t = table({{"Ten", 10, 0}});
    const AlarmChoice choice = chooseAlarm("0", encodeTime(9, 0, 0, 0), t, 1);
    EXPECT_TRUE(choice.disarm);
    EXPECT_FALSE(choice.armed);
}

TEST(AlarmChoice, LeadThatIsNoNumber)
{
    const TodayApptTable t = table({{"Ten", 10, 0}});
    for (const char *lead : {"", "abc", "1.5"}) {
        // Caught by hand because the message is checked too; the failure line is reached only when
        // nothing was thrown.
        try {
            chooseAlarm(lead, encodeTime(9, 0, 0, 0), t, 1);
            ADD_FAILURE() << lead;
        } catch (const EConvertError &e) {
            // Appended piece by piece: "'" + a temporary trips a false -Wrestrict warning
            // inside std::string in GCC 12's optimised builds.
            std::string expected = "'";
            expected += lead;
            expected += "' is not a valid integer value";
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

TEST(AlarmChoice, ReminderText)
{
    EXPECT_EQ(reminderText("Dentist", "09:30 am"),
              "Dayvex\r----------------\rYour appointment with Dentist is due at 09:30 am\r"
              "Check your schedule NOW!");
}

// Through the build: only today's active appointments take part, and a time text without a
// time is listed but never rings.
class AlarmFromFileTest : public ::testing::Test, protected test::DataFixture
{
};

// With a lead of 15, a 10:00 appointment would ring at 9:45, ahead of Real at 10:45. If one of the
// four 10:00 entries slipped into the table, it would win and the title check would fail.
TEST_F(AlarmFromFileTest, OnlyTodaysActiveAppointmentsRing)
{
    const DateTime today = encodeDate(2024, 3, 15);
    addAppt(today - 1, "10:00 am", "Yesterday");
    addAppt(today + 1, "10:00 am", "Tomorrow");
    addAppt(today, "10:00 am", "Done", "X");
    addAppt(today, "10:00 am", "Deleted", "D");
    addAppt(today, "lunch", "Typed");
    addAppt(today, "11:00 am", "Real");
    const DateTime nine = today + encodeTime(9, 0, 0, 0);

    // The calendar shows another month; today's table is what counts.
    buildAppointmentList(kept, appts, encodeDate(2024, 7, 1), nine);
    // This overload takes the appointments from kept, so the build above must run first.
    const AlarmChoice choice = chooseAlarm("15", nine, kept);
    ASSERT_TRUE(choice.armed);
    EXPECT_EQ(choice.title, "Real");
    EXPECT_EQ(choice.timeText, "11:00 am");
    EXPECT_EQ(choice.hour, 10);
    EXPECT_EQ(choice.minute, 45);
}

} // namespace
} // namespace dayvex
