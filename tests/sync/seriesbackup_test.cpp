// Backup and Restore carry a series with its exception: the rows are purged and renumbered with
// the records, and the restored series lists the same occurrences.
#include "items/daylists.h"
#include "items/itemcommands.h"
#include "platform/regional.h"
#include "support/tempfolder.h"
#include "sync/folderbackup.h"

#include <gtest/gtest.h>

#include <set>

namespace dayvex {
namespace {

std::set<int> markedDays(const ItemCommands &items, DateTime inMonth)
{
    DayListState kept;
    buildAppointmentList(kept, items.apptFile(), inMonth, inMonth);
    std::set<int> days;
    for (int d = 1; d <= 31; ++d)
        if (kept.ApptDayMarks[static_cast<std::size_t>(d)].kind == 0)
            days.insert(d);
    return days;
}

TEST(SeriesBackup, BackupAndRestoreCarryASeriesAndItsException)
{
    setRegional(RegionalSettings::us());
    test::TempFolder dir;
    ItemCommands items(dir.folder());
    items.createMissingFiles();
    items.SelectedDate = encodeDate(2027, 1, 1);
    // A deleted item before the series, so that the Backup's purge moves the series to position 0.
    items.newAppt();
    items.saveAppt({.dateText = "01/02/2027", .timeText = "", .title = "Gone", .notes = ""});
    items.deleteAppt(0);
    items.newAppt();
    EnteredAppt weekly{
        .dateText = "01/04/2027", .timeText = "09:00 am", .title = "Team", .notes = ""};
    weekly.repeat = presetRule(RepeatKind::Weekly, encodeDate(2027, 1, 4));
    items.saveAppt(weekly);
    items.deleteAppt(1, "20270118T090000", OccurrenceScope::ThisOne);
    const std::set<int> expected{4, 11, 25};
    ASSERT_EQ(markedDays(items, encodeDate(2027, 1, 4)), expected);

    backupFolder(dir.folder());
    items.deleteAppt(1, "20270111T090000", OccurrenceScope::All);
    EXPECT_EQ(markedDays(items, encodeDate(2027, 1, 4)), std::set<int>{});
    // The backup's purged copy comes back: the series is the first record now.
    ASSERT_TRUE(restoreFolder(dir.folder()));
    EXPECT_EQ(items.apptFile().count(), 1);
    EXPECT_EQ(markedDays(items, encodeDate(2027, 1, 4)), expected);
    ItemCommands reader(dir.folder());
    reader.selectAppt(0);
    EXPECT_TRUE(reader.currentApptRepeats());
}

} // namespace
} // namespace dayvex
