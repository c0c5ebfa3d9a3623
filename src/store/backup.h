#pragma once

#include "platform/regional.h"
#include "store/datafolder.h"
#include "store/folderchange.h"

#include <optional>
#include <string>
#include <vector>

namespace dayvex {

// The backup copies beside the data files (named by DataFolder). Each has exactly the format of
// its data file.

// What one Backup did: the records read from each data file and the records copied.
struct BackupCounts
{
    int apptsRead = 0;
    int apptsCopied = 0;
    int toDosRead = 0;
    int toDosCopied = 0;
};

// What one Restore did: the records copied back into each data file.
struct RestoreCounts
{
    int appts = 0;
    int toDos = 0;
};

// Backup with purge: ToDoList.bak and ApptList.bak in folder (with its trailing slash) receive
// every whole record of their data file except the deleted ones, renumbered from 0 in their
// order. A partial record at the end of a data file is left out. The data files are not
// changed.
//
// Both copies are one change of the folder (FolderChange): staged and flushed, then renamed
// over the old copies together, so that a kill at any moment leaves both old copies or both
// new ones. A failure at any step (a full disk, a read-only folder) throws EInOutError naming
// the file, and leaves the previous backup files exactly as they were. More than 32768
// records to copy throw EIntOverflow, since a copy could not number them.
BackupCounts backupDataFiles(const std::string &folder);

// What a staged Backup did, with the status of every record it read from each data file (the
// purge's renumbering, for whatever else must follow it in the same change).
struct StagedBackup
{
    BackupCounts counts;
    std::vector<std::string> apptStatuses;
    std::vector<std::string> toDoStatuses;
};
// The Backup's two copies staged in change, for a caller that commits them with more.
StagedBackup stageBackup(const DataFolder &folder, FolderChange &change);

// True when both backup copies are present in folder.
bool backupFilesExist(const std::string &folder);

// Restore: both data files replaced by their backup copies, unchanged. Returns nothing, and
// changes nothing, when either copy is missing.
//
// Both copies are checked first: a copy whose size is not a whole number of records, or that
// holds more records than a data file can number, is damaged and throws RunTimeError naming it,
// before anything is written. The new data files are one change of the folder, as Backup's
// copies are: a failure or a kill leaves both data files as they were, or both restored.
std::optional<RestoreCounts> restoreDataFiles(const std::string &folder);
// The Restore's two data files staged in change, for a caller that commits them with more;
// nothing when either copy is missing.
std::optional<RestoreCounts> stageRestore(const DataFolder &folder, FolderChange &change);

// The message texts, in code page 1252 with carriage returns between the lines; the numbers
// follow "#,##0" with the regional thousands separator.
std::string backupReport(const BackupCounts &counts, const RegionalSettings &settings = regional());
std::string restoreReport(const RestoreCounts &counts,
                          const RegionalSettings &settings = regional());
// The warning of a Restore without both backup copies.
std::string noBackupFilesWarning();

} // namespace dayvex
