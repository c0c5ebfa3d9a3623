/*
 * Runs a backup or a restore so that the data files and the sync state change together. Both
 * functions go through the same steps in order: recover the folder, stage the new files, then
 * commit. A folder with a sync state commits through commitWithState, which ties the state's
 * transaction to the renames; one without commits the files alone.
 */
#include "sync/folderbackup.h"

#include "store/datafolder.h"
#include "store/folderchange.h"
#include "sync/syncstate.h"

#include <functional>
#include <sys/stat.h>

namespace dayvex {

namespace {

bool hasSyncState(const DataFolder &folder)
{
    struct stat st
    {
    };
    return ::stat(folder.syncState().c_str(), &st) == 0;
}

// Commits change with the sync state's step in the same transaction as its renames.
void commitWithState(FolderChange &change, const DataFolder &folder,
                     const std::function<void(SyncState &)> &step)
{
    SyncState state(folder.syncState());
    change.commit(
        [&](const std::vector<PendingRename> &renames) {
            state.begin();
            // A failure in the step or in noting the renames undoes both, and the exception goes
            // on into change.commit.
            try {
                step(state);
                state.recordPendingRenames(renames);
                state.commit();
            } catch (...) {
                state.rollback();
                throw;
            }
        },
        [&] { state.clearPendingRenames(); });
}

} // namespace

BackupCounts backupFolder(const std::string &dataFolder)
{
    const DataFolder folder(dataFolder);
    // Has to come first: staging should start from a folder with no half-done change left in it.
    recoverDataFolder(folder);
    FolderChange change(folder);
    const StagedBackup staged = stageBackup(folder, change);
    if (!hasSyncState(folder)) {
        change.commit();
        return staged.counts;
    }
    commitWithState(change, folder, [&](SyncState &state) {
        noteBackupRenumbering(state, staged.apptStatuses, staged.toDoStatuses);
    });
    return staged.counts;
}

std::optional<RestoreCounts> restoreFolder(const std::string &dataFolder)
{
    const DataFolder folder(dataFolder);
    recoverDataFolder(folder);
    FolderChange change(folder);
    const std::optional<RestoreCounts> counts = stageRestore(folder, change);
    // Leaves before any commit, so a missing backup copy changes nothing.
    if (!counts)
        return counts;
    if (!hasSyncState(folder)) {
        change.commit();
        return counts;
    }
    commitWithState(change, folder, [](SyncState &state) { followRestore(state); });
    return counts;
}

} // namespace dayvex
