// The item commands with what the records cannot hold: full UTF-8 texts, ends, due dates and
// completion, kept in the folder's sidecar beside the records' projections.
#include "items/itemcommands.h"
#include "items/listextras.h"
#include "items/zonetimes.h"
#include "localzone.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "store/datafolder.h"
#include "store/sidecar.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dayvex {
namespace {

namespace fs = std::filesystem;

const DateTime kDay = encodeDate(2026, 12, 24);

// 120 Greek characters, 240 bytes of UTF-8.
std::string greekTitle()
{
    std::string t;
    for (int i = 0; i < 12; ++i)
        t += "Συνάντηση ";
    return t.substr(0, t.size() - 1) + "ς";
}

class SidecarCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        setFixedClock(kDay + 0.5);
        items.SelectedDate = kDay;
        items.createMissingFiles();
    }
    void TearDown() override { setClock({}); }

    test::TempFolder dir;
    ItemCommands items{dir.folder()};
    bool sidecarMade() const { return fs::exists(DataFolder(dir.folder()).sidecar()); }

    void saveNewAppt(EnteredAppt entered)
    {
        items.newAppt();
        items.saveAppt(entered);
    }
};

TEST_F(SidecarCommandsTest, AFullTitleGoesToTheSidecarAndItsProjectionToTheRecord)
{
    const std::string title = greekTitle();
    saveNewAppt({.dateText = "12/24/2026",
                 .timeText = "09:00 am",
                 .title = title,
                 .notes = "Ημερήσια διάταξη",
                 .utf8 = true});
    TApptRecord record;
    items.apptFile().read(0, record);
    // Greek letters have no form in code page 1252: the record gets "?" for each, cut to 50.
    std::string projected;
    for (int i = 0; i < 5; ++i)
        projected += "????????? ";
    EXPECT_EQ(record.ApptTitle, projected);
    EXPECT_TRUE(sidecarMade());

    ItemCommands again(dir.folder());
    again.selectAppt(0);
    EXPECT_EQ(again.currentApptTitle(), title);
    EXPECT_EQ(again.currentApptNotes(), "Ημερήσια διάταξη");
}

TEST_F(SidecarCommandsTest, TextsTheRecordHoldsWholeMakeNoSidecar)
{
    saveNewAppt({.dateText = "12/24/2026",
                 .timeText = "09:00 am",
                 .title = "Café crème",
                 .notes = "À bientôt",
                 .utf8 = true});
    TApptRecord record;
    items.apptFile().read(0, record);
    EXPECT_EQ(record.ApptTitle, "Caf\xe9 cr\xe8me");
    EXPECT_FALSE(sidecarMade());
    items.selectAppt(0);
    EXPECT_EQ(items.currentApptTitle(), "Café crème");
    // Nor does the completion time of a plain to-do item.
    items.newToDo();
    items.saveToDo({.dateText = "12/24/2026", .title = "Stamps", .notes = "", .priority = "2"});
    items.selectToDo(0);
    items.toDoDone(0);
    EXPECT_FALSE(sidecarMade());
    // The nearest letter stands in where the code page has none, and the title is kept whole.
    items.editAppt(0, false);
    items.saveAppt({.dateText = "12/24/2026",
                    .timeText = "09:00 am",
                    .title = "Łódź",
                    .notes = "",
                    .utf8 = true});
    items.apptFile().read(0, record);
    EXPECT_EQ(record.ApptTitle, "L\xf3"
                                "dz");
    EXPECT_TRUE(sidecarMade());
    ItemCommands again(dir.folder());
    again.selectAppt(0);
    EXPECT_EQ(again.currentApptTitle(), "Łódź");
}

TEST_F(SidecarCommandsTest, TheEndOfAnAppointment)
{
    struct Case
    {
        const char *time, *endTime, *endDate;
        std::optional<DateTime> end, lastDay;
    } cases[] = {
        {"09:00 am", "10:30 am", "", kDay + 10.5 / 24, std::nullopt},
        {"11:00 pm", "01:00 am", "", kDay + 1 + 1.0 / 24, std::nullopt}, // past midnight
        {"09:00 am", "", "", std::nullopt, std::nullopt},
        {"", "", "12/26/2026", std::nullopt, kDay + 2},             // three days, all day
        {"", "", "12/24/2026", std::nullopt, std::nullopt},         // the start day only
        {"09:00 am", "", "12/26/2026", std::nullopt, std::nullopt}, // a timed one takes no date
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.time) + " " + c.endTime + " " + c.endDate);
        saveNewAppt({.dateText = "12/24/2026",
                     .timeText = c.time,
                     .title = "Trip",
                     .notes = "",
                     .endTimeText = c.endTime,
                     .endDateText = c.endDate});
        ItemCommands again(dir.folder());
        again.selectAppt(n++);
        ASSERT_EQ(again.CurrentApptExtras.end.has_value(), c.end.has_value());
        if (c.end) {
            EXPECT_NEAR(*again.CurrentApptExtras.end, *c.end, 1e-9);
        }
        EXPECT_EQ(again.CurrentApptExtras.endDate, c.lastDay);
    }
}

TEST_F(SidecarCommandsTest, AToDoKeepsItsDueDateAndDoneItsCompletionTime)
{
    items.newToDo();
    items.saveToDo({.dateText = "12/20/2026",
                    .title = "Tax return",
                    .notes = "",
                    .priority = "1",
                    .dueDateText = "12/31/2026"});
    items.selectToDo(0);
    EXPECT_EQ(items.CurrentToDoExtras.due, kDay + 7);
    EXPECT_FALSE(items.CurrentToDoExtras.completed);

    items.toDoDone(0);
    ItemCommands again(dir.folder());
    again.selectToDo(0);
    EXPECT_EQ(again.CurrentToDoExtras.completed, kDay + 0.5);
    EXPECT_EQ(again.CurrentToDoExtras.due, kDay + 7);

    // Undo puts the record back with the extras it had: open again, no completion time.
    ASSERT_TRUE(items.undo());
    again.selectToDo(0);
    EXPECT_EQ(again.CurrentToDo.ToDoStatus, "1");
    EXPECT_FALSE(again.CurrentToDoExtras.completed);
    EXPECT_EQ(again.CurrentToDoExtras.due, kDay + 7);
}

TEST_F(SidecarCommandsTest, AnUndeletedItemKeepsItsExtras)
{
    const std::string title = greekTitle();
    saveNewAppt({.dateText = "12/24/2026",
                 .timeText = "09:00 am",
                 .title = title,
                 .notes = "",
                 .utf8 = true,
                 .endTimeText = "10:00 am"});
    items.selectAppt(0);
    items.deleteAppt(0);
    // Display All restores on the file directly: the record's status goes back to Active.
    TApptRecord record;
    items.apptFile().read(0, record);
    ASSERT_EQ(record.ApptStatus, "D");
    record.ApptStatus = "A";
    items.apptFile().overwrite(0, record);
    ItemCommands again(dir.folder());
    again.selectAppt(0);
    EXPECT_EQ(again.currentApptTitle(), title);
    EXPECT_TRUE(again.CurrentApptExtras.end);
}

TEST_F(SidecarCommandsTest, AnEditKeepsTheZoneAndTheCalendarText)
{
    const test::LocalZone berlin("Europe/Berlin");
    saveNewAppt({.dateText = "12/24/2026",
                 .timeText = "03:00 pm",
                 .title = "Call",
                 .notes = "",
                 .endTimeText = "04:00 pm"});
    // As an import leaves it: a meeting at 9 am New York time, 3 pm in Berlin.
    const DataFolder data(dir.folder());
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    TApptRecord record;
    items.apptFile().read(0, record);
    ItemExtras x;
    x.uid = "meeting@example.com";
    x.end = kDay + 16.0 / 24;
    x.tzid = "America/New_York";
    x.zoneStart = kDay + 9.0 / 24;
    x.zoneEnd = kDay + 10.0 / 24;
    x.icalText = "BEGIN:VEVENT\r\nLOCATION:Room 4\r\nEND:VEVENT\r\n";
    sidecar.put({ItemFile::Appointments, 0, projectionOf(record), x});
    EXPECT_EQ(zoneHint(x, "03:00 pm"), "09:00 am New York time");

    // Moved to 16 March, when New York keeps summer time and Berlin not yet: the same local
    // time is an hour later there (5 hours apart, not 6).
    items.selectAppt(0);
    items.editAppt(0, false);
    items.saveAppt({.dateText = "3/16/2027",
                    .timeText = "03:00 pm",
                    .title = "Call",
                    .notes = "",
                    .endTimeText = "04:30 pm"});
    ItemCommands again(dir.folder());
    again.selectAppt(0);
    const ItemExtras &kept = again.CurrentApptExtras;
    EXPECT_EQ(kept.uid, x.uid);
    EXPECT_EQ(kept.icalText, x.icalText);
    EXPECT_EQ(kept.tzid, "America/New_York");
    const DateTime march16 = encodeDate(2027, 3, 16);
    ASSERT_TRUE(kept.zoneStart && kept.zoneEnd);
    EXPECT_NEAR(*kept.zoneStart, march16 + 10.0 / 24, 1e-6);
    EXPECT_NEAR(*kept.zoneEnd, march16 + 11.5 / 24, 1e-6);
    EXPECT_EQ(zoneHint(kept, "03:00 pm"), "10:00 am New York time");
}

TEST(ZoneTimes, ConvertBothWaysAndKnowTheLocalZone)
{
    const test::LocalZone newYork("America/New_York");
    const DateTime noon = encodeDate(2026, 7, 1) + 0.5;
    EXPECT_NEAR(*zoneTimeOfLocal("Europe/Athens", noon), noon + 7.0 / 24, 1e-6);
    EXPECT_NEAR(*localTimeOfZone("Europe/Athens", noon + 7.0 / 24), noon, 1e-6);
    EXPECT_TRUE(zoneIsLocal("America/New_York", noon));
    EXPECT_FALSE(zoneIsLocal("Asia/Tokyo", noon));
    EXPECT_FALSE(zoneTimeOfLocal("Nowhere/Atlantis", noon));
    ItemExtras local;
    local.tzid = "America/New_York";
    local.zoneStart = noon;
    EXPECT_EQ(zoneHint(local, "12:00 pm"), "");
}

// Conversions in one thread while another reads this machine's clock (as the sync does beside
// the window): the reader keeps seeing its own zone, and the conversions stay right.
TEST(ZoneTimes, ConversionsLeaveTheProcesssZoneToOtherThreads)
{
    const test::LocalZone berlin("Europe/Berlin");
    const DateTime noon = encodeDate(2026, 7, 1) + 0.5;
    std::atomic<bool> stop{false};
    std::atomic<int> wrongOffsets{0};
    std::thread reader([&] {
        const std::time_t summer = 1782900000; // July 2026: Berlin at UTC+2
        while (!stop) {
            std::tm tm{};
            localtime_r(&summer, &tm);
            if (tm.tm_gmtoff != 7200)
                ++wrongOffsets;
        }
    });
    int wrongConversions = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::optional<DateTime> tokyo = zoneTimeOfLocal("Asia/Tokyo", noon);
        const std::optional<DateTime> back = localTimeOfZone("America/New_York", noon - 6.0 / 24);
        if (!tokyo || std::fabs(*tokyo - (noon + 7.0 / 24)) > 1e-6 || !back ||
            std::fabs(*back - noon) > 1e-6)
            ++wrongConversions;
    }
    stop = true;
    reader.join();
    EXPECT_EQ(wrongOffsets, 0);
    EXPECT_EQ(wrongConversions, 0);
}

TEST_F(SidecarCommandsTest, AReadOnlyFolderCannotKeepExtras)
{
    EXPECT_TRUE(items.canKeepExtras());
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_FALSE(items.canKeepExtras());
    ::chmod(dir.path().c_str(), 0755);
}

} // namespace
} // namespace dayvex
