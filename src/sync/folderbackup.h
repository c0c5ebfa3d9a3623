#pragma once

#include "store/backup.h"

#include <optional>
#include <string>

namespace dayvex {

// Backup and Restore of a data folder with the sync state following them, each one change of
// the folder: the new files and the sync state's step take effect together or not at all. In a
// folder with a sync state, the state's own transaction is the commit point (it notes the
// purge's renumbering for a Backup, applies it for a Restore, and lists the renames); in a
// folder without one, none is made and the commit record plays that part. Each first carries
// through or cleans up what a killed writer left (recoverDataFolder). Throws as backupDataFiles
// and restoreDataFiles do, and RunTimeError naming the sync state when it cannot be used.
BackupCounts backupFolder(const std::string &dataFolder);
// Nothing, and no change, when either backup copy is missing.
std::optional<RestoreCounts> restoreFolder(const std::string &dataFolder);

} // namespace dayvex
