#include "sync/folderbackup.h"

#include "store/datafolder.h"
#include "store/folderchange.h"
#include "store/sidecar.h"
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
    recoverDataFolder(folder);
    FolderChange change(folder);
    const StagedBackup staged = stageBackup(folder, change);
    // The sidecar's rows go beside the .bak files, purged and renumbered as the records are.
    stageSidecarBackup(folder, change);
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
    if (!counts)
        return counts;
    // The rows the Backup copied, in place of the present ones, with the restored records: a
    // Backup without a copy knew no extras, and none of the present rows describes its records.
    const std::vector<SidecarRow> rows = sidecarBackupRows(folder);
    if (!hasSyncState(folder)) {
        if (rows.empty())
            change.commit();
        else
            Sidecar(folder, Sidecar::Access::ReadWrite).commitWith(change, [&](Sidecar &sidecar) {
                sidecar.replaceAll(rows);
            });
        return counts;
    }
    const bool withSidecar = !rows.empty() || Sidecar(folder, Sidecar::Access::ReadOnly).present();
    commitWithState(change, folder, [&](SyncState &state) {
        followRestore(state);
        if (withSidecar)
            Sidecar(folder, state.connection()).replaceAll(rows);
    });
    return counts;
}

} // namespace dayvex
