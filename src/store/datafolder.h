#pragma once

#include "platform/datetime.h"
#include "store/recordfile.h"

#include <string>
#include <string_view>

namespace dayvex {

// The data folder: the one place that names its files and the one way they are replaced.
// Every writer of the folder goes through it, so that every replace keeps the file's mode and
// link, flushes what it must, and makes what was read of a data file before it out of date.
class DataFolder final
{
public:
    static constexpr const char *kApptDataName = "ApptList.dat";
    static constexpr const char *kToDoDataName = "ToDoList.dat";
    static constexpr const char *kApptBackupName = "ApptList.bak";
    static constexpr const char *kToDoBackupName = "ToDoList.bak";
    static constexpr const char *kJournalFolderName = "Journal";
    static constexpr const char *kLockName = "dayvex.lock";
    static constexpr const char *kSyncStateName = "DayvexSync.db";
    static constexpr const char *kCommitRecordName = "DayvexCommit.rec";
    // The Backup's copy of the sidecar (the extras the records cannot hold), beside the .bak files.
    static constexpr const char *kSidecarBackupName = "DayvexExtras.bak";

    // folder with or without its trailing slash; an empty text is the current folder.
    explicit DataFolder(std::string folder);
    // The folder that holds a data file (one of the paths this class names).
    static DataFolder ofFile(const std::string &dataFile)
    {
        const std::size_t slash = dataFile.rfind('/');
        return DataFolder(slash == std::string::npos ? std::string()
                                                     : dataFile.substr(0, slash + 1));
    }

    // The folder with its trailing slash (empty for the current folder).
    const std::string &path() const { return folder_; }

    std::string apptFile() const { return folder_ + kApptDataName; }
    std::string toDoFile() const { return folder_ + kToDoDataName; }
    std::string apptBackup() const { return folder_ + kApptBackupName; }
    std::string toDoBackup() const { return folder_ + kToDoBackupName; }
    // The Journal folder with its trailing slash, and one day's journal file in it: the date as
    // year, day, month + ".txt" (21 December 2026 gives Journal/20262112.txt).
    std::string journalFolder() const { return folder_ + kJournalFolderName + "/"; }
    std::string journalDay(DateTime date) const;
    // Where a journal day deleted elsewhere is put aside.
    static std::string journalSetAside(const std::string &journalDayPath);
    std::string lockFile() const { return folder_ + kLockName; }
    std::string syncState() const { return folder_ + kSyncStateName; }
    std::string commitRecord() const { return folder_ + kCommitRecordName; }
    // The sidecar lives in the sync state's database, so that a change of both is one step.
    std::string sidecar() const { return syncState(); }
    std::string sidecarBackup() const { return folder_ + kSidecarBackupName; }
    // The rollback journal beside a data file.
    static std::string undoFile(const std::string &dataFile);

    ApptFile appts(RecordAccess access = RecordAccess::ReadWrite) const
    {
        return ApptFile(apptFile(), access);
    }
    ToDoFile toDos(RecordAccess access = RecordAccess::ReadWrite) const
    {
        return ToDoFile(toDoFile(), access);
    }

    // Creates the Journal folder when it is missing (with a new folder's usual rights).
    void makeJournalFolder() const;

    // Replaces one file of the folder whole, or leaves it as it was (see StagedFile), and counts
    // the write so that nothing read from the old file is used again.
    void replace(const std::string &file, std::string_view bytes) const;

private:
    std::string folder_;
};

} // namespace dayvex
