// Backup and Restore carry the sidecar: the Backup copies its rows purged and renumbered with
// the records beside the .bak files, the Restore puts them back with the records.
#include "items/itemcommands.h"
#include "platform/clock.h"
#include "platform/regional.h"
#include "store/datafolder.h"
#include "store/sidecar.h"
#include "support/tempfolder.h"
#include "sync/folderbackup.h"
#include "sync/syncstate.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dayvex {
namespace {

namespace fs = std::filesystem;

class SidecarBackupTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        items.SelectedDate = encodeDate(2026, 12, 24);
        items.createMissingFiles();
        if (GetParam()) // a folder that syncs: the sync state shares the database
            SyncState state(DataFolder(dir.folder()).syncState());
        for (const char *title : {"Πρώτο", "Δεύτερο", "Τρίτο"}) {
            items.newAppt();
            items.saveAppt({.dateText = "12/24/2026",
                            .timeText = "09:00 am",
                            .title = title,
                            .notes = "",
                            .utf8 = true,
                            .endTimeText = "10:00 am"});
        }
        items.selectAppt(1);
        items.deleteAppt(1);
    }

    std::string titleAt(int position)
    {
        ItemCommands reader(dir.folder());
        reader.selectAppt(position);
        return reader.currentApptTitle();
    }

    test::TempFolder dir;
    ItemCommands items{dir.folder()};
};

TEST_P(SidecarBackupTest, RestorePutsBackTheRowsOfTheBackup)
{
    backupFolder(dir.folder());
    ASSERT_TRUE(fs::exists(DataFolder(dir.folder()).sidecarBackup()));
    // Work since the Backup: an edit and a new item, both taken back by the Restore.
    items.selectAppt(0);
    items.editAppt(0, false);
    items.saveAppt({.dateText = "12/24/2026",
                    .timeText = "09:00 am",
                    .title = "Άλλο",
                    .notes = "",
                    .utf8 = true});
    items.newAppt();
    items.saveAppt({.dateText = "12/24/2026",
                    .timeText = "09:00 am",
                    .title = "Τέταρτο",
                    .notes = "",
                    .utf8 = true});

    const std::optional<RestoreCounts> counts = restoreFolder(dir.folder());
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->appts, 2);
    EXPECT_EQ(titleAt(0), "Πρώτο");
    EXPECT_EQ(titleAt(1), "Τρίτο"); // renumbered past the purged record
    ItemCommands reader(dir.folder());
    reader.selectAppt(1);
    EXPECT_TRUE(reader.CurrentApptExtras.end);
    const Sidecar sidecar(DataFolder(dir.folder()), Sidecar::Access::ReadOnly);
    EXPECT_EQ(sidecar.table(ItemFile::Appointments).rows().size(), 2u);
}

TEST_P(SidecarBackupTest, ABackupWithoutACopyLeavesNoRowsBehind)
{
    backupFolder(dir.folder());
    fs::remove(DataFolder(dir.folder()).sidecarBackup());
    ASSERT_TRUE(restoreFolder(dir.folder()));
    const Sidecar sidecar(DataFolder(dir.folder()), Sidecar::Access::ReadOnly);
    EXPECT_TRUE(sidecar.table(ItemFile::Appointments).rows().empty());
    EXPECT_EQ(titleAt(0), "?????");
}

INSTANTIATE_TEST_SUITE_P(Folders, SidecarBackupTest, ::testing::Bool(),
                         [](const auto &param) { return param.param ? "Synced" : "Unsynced"; });

} // namespace
} // namespace dayvex
