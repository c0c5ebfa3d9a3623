#pragma once

#include "platform/regional.h"

#include <optional>
#include <string>

namespace dayvex {

// The backup copies beside the data files. Each has exactly the format of its data file.
inline constexpr const char *kApptBackupName = "ApptList.bak";
inline constexpr const char *kToDoBackupName = "ToDoList.bak";
inline constexpr const char *kApptDataName = "ApptList.dat";
inline constexpr const char *kToDoDataName = "ToDoList.dat";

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
// Both copies are written to temporary files beside them and flushed to disk; only when both
// are complete are they renamed over the old copies. A failure at any step (a full disk, a
// read-only folder) throws EInOutError naming the file, and leaves the previous backup files
// exactly as they were. More than 32768 records to copy throw EIntOverflow, since a copy could
// not number them.
BackupCounts backupDataFiles(const std::string &folder);

// True when both backup copies are present in folder.
bool backupFilesExist(const std::string &folder);

// Restore: both data files replaced by their backup copies, unchanged. Returns nothing, and
// changes nothing, when either copy is missing.
//
// Both copies are checked first: a copy whose size is not a whole number of records, or that
// holds more records than a data file can number, is damaged and throws RunTimeError naming it,
// before anything is written. The new data files are written to temporary files beside them
// and flushed, then renamed into place; a failure at any step throws and leaves both data files
// as they were (a data file already renamed is put back).
std::optional<RestoreCounts> restoreDataFiles(const std::string &folder);

// The message texts, in code page 1252 with carriage returns between the lines; the numbers
// follow "#,##0" with the regional thousands separator.
std::string backupReport(const BackupCounts &counts, const RegionalSettings &settings = regional());
std::string restoreReport(const RestoreCounts &counts,
                          const RegionalSettings &settings = regional());
// The warning of a Restore without both backup copies.
std::string noBackupFilesWarning();

} // namespace dayvex
