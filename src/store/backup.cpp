#include "store/backup.h"

#include "platform/coretexts.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "store/apptrecord.h"
#include "store/fileio.h"
#include "store/itemstatus.h"
#include "store/recordbytes.h"
#include "store/recordfile.h"
#include "store/todorecord.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dayvex {

namespace {

// Records copied at a time: about a third of a megabyte of either kind.
constexpr std::size_t kChunkRecords = 1024;

// Follows symbolic links, so a link that leads nowhere counts as missing. A folder or named pipe
// counts as present here and is refused once FileHandle opens it.
bool fileExists(const std::string &path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

// Copies every whole record of source that is not deleted into to, renumbered from 0.
// Returns the records read and copied; statuses gets the status of every record read.
template <class Record>
std::pair<int, int> copyPurged(const std::string &source, StagedFile &to,
                               std::vector<std::string> &statuses)
{
    // Opened as every file of the folder is: a named pipe or a folder in its place is refused
    // without blocking.
    const FileHandle in(source, O_RDONLY);
    // The division drops a partial record at the end: were records 100 bytes long, a file of 250
    // bytes would have 2. The size is taken once, so records appended during the copy are not
    // read.
    const auto whole = static_cast<long long>(in.size()) / static_cast<long long>(Record::kSize);
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[kChunkRecords * Record::kSize]);
    long long read = 0;
    int copied = 0;
    while (read < whole) {
        // For 2500 whole records the passes ask for 1024, 1024 and 452.
        const auto want =
            static_cast<std::size_t>(std::min<long long>(whole - read, kChunkRecords));
        // readAt counts bytes; dividing by the record size drops a record that the end of a
        // shortened file cuts in two.
        const std::size_t got =
            in.readAt(bytes.get(), want * Record::kSize,
                      static_cast<off_t>(read) * static_cast<off_t>(Record::kSize)) /
            Record::kSize;
        // Records are packed towards the start of the chunk as they are kept.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < got; ++i) {
            std::uint8_t *record = bytes.get() + i * Record::kSize;
            const std::string status(Record::statusIn(record));
            // Noted before the deleted ones are skipped, so the index in statuses is the record's
            // old position. The new number is the count of records before it that were not
            // deleted: with kept, deleted, kept, old record 2 becomes 1.
            statuses.push_back(status);
            if (hasStatus(status, ItemStatus::Deleted))
                continue;
            // Tested before the number is written, because the record number is a 16-bit field and
            // a higher count would not fit it. The exception leaves the staged copy uncommitted.
            if (copied >= RecordFile<Record>::kMaxRecords)
                throw EIntOverflow();
            // kept is never greater than i, so a record moves only towards the start and cannot
            // overwrite one still to be looked at. Until the first deleted record of a chunk both
            // pointers are equal and nothing is moved.
            std::uint8_t *into = bytes.get() + kept * Record::kSize;
            if (into != record)
                std::memmove(into, record, Record::kSize);
            // copied runs on through all chunks while kept starts again in each, so the numbers
            // have no gap at a chunk's edge. Only the buffer is changed, not the source file.
            writeInt16(into + Record::kRecNoOffset, static_cast<std::int16_t>(copied));
            ++copied;
            ++kept;
        }
        to.write(bytes.get(), kept * Record::kSize);
        // Advances by the records read, not by those kept, because read also gives the next offset
        // in the source.
        read += static_cast<long long>(got);
        // A file cut short while it is read ends at its new end.
        if (got < want)
            break;
    }
    // The records read include deleted ones, which the limit on copied does not cover, so their
    // number is capped to fit an int.
    return {static_cast<int>(std::min<long long>(read, INT32_MAX)), copied};
}

// The number of records of a backup copy; throws when the copy is not whole, or holds more
// records than a data file can number.
template <class Record> int checkedBackupRecords(const std::string &path)
{
    const FileHandle in(path, O_RDONLY);
    const off_t size = in.size();
    const auto records = static_cast<long long>(size) / static_cast<long long>(Record::kSize);
    if (size % static_cast<off_t>(Record::kSize) != 0)
        throw RunTimeError(fillText(
            coreText("Backup",
                     "The backup file %1 is damaged: its size is not a whole number of records"),
            {path}));
    if (records > RecordFile<Record>::kMaxRecords)
        throw RunTimeError(fillText(
            coreText("Backup", "The backup file %1 is damaged: it holds "
                               "%2 records, more than the %3 a data file "
                               "can number"),
            {path, std::to_string(records), std::to_string(RecordFile<Record>::kMaxRecords)}));
    return static_cast<int>(records);
}

// Copies the whole file source into to, unchanged; returns the bytes copied.
long long copyWhole(const std::string &source, StagedFile &to)
{
    const FileHandle in(source, O_RDONLY);
    constexpr std::size_t kChunk = 1 << 20;
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[kChunk]);
    long long total = 0;
    for (;;) {
        // Reads on to the real end of the file without asking for its size, so that the caller can
        // compare the total with the size it checked earlier.
        const std::size_t got = in.readAt(bytes.get(), kChunk, static_cast<off_t>(total));
        to.write(bytes.get(), got);
        total += static_cast<long long>(got);
        // readAt comes back short only at the end of the file, so a short chunk is the last. A
        // file of exactly 1 MiB needs a second pass, which reads 0 bytes.
        if (got < kChunk)
            return total;
    }
}

std::string number(int value, const RegionalSettings &settings)
{
    return formatFloat("#,##0", value, settings);
}

std::string header(int dashes)
{
    return "Dayvex\r" + std::string(static_cast<std::size_t>(dashes), '-') + "\r";
}

// A line of a report: its label in the interface language, the tabs that line the figures up
// in English, the figure and the line's end.
void addReportLine(std::string &text, const char *label, const char *tabs, int value,
                   const RegionalSettings &settings, const char *end = "\r")
{
    text += coreText("Backup", label);
    text += tabs;
    text += number(value, settings);
    text += end;
}

} // namespace

StagedBackup stageBackup(const DataFolder &folder, FolderChange &change)
{
    StagedBackup staged;
    StagedFile &toDoCopy = change.stage(folder.toDoBackup());
    const auto [toDosRead, toDosCopied] =
        copyPurged<TToDoRecord>(folder.toDoFile(), toDoCopy, staged.toDoStatuses);
    // Finished here so that a full disk shows up while staging, before the caller can reach its
    // commit.
    toDoCopy.finish();
    StagedFile &apptCopy = change.stage(folder.apptBackup());
    const auto [apptsRead, apptsCopied] =
        copyPurged<TApptRecord>(folder.apptFile(), apptCopy, staged.apptStatuses);
    apptCopy.finish();
    staged.counts.toDosRead = toDosRead;
    staged.counts.toDosCopied = toDosCopied;
    staged.counts.apptsRead = apptsRead;
    staged.counts.apptsCopied = apptsCopied;
    return staged;
}

BackupCounts backupDataFiles(const std::string &folder)
{
    const DataFolder data(folder);
    FolderChange change(data);
    // An exception in here destroys change without a commit, and its staged files remove
    // themselves.
    const StagedBackup staged = stageBackup(data, change);
    change.commit();
    return staged.counts;
}

bool backupFilesExist(const std::string &folder)
{
    const DataFolder data(folder);
    return fileExists(data.toDoBackup()) && fileExists(data.apptBackup());
}

std::optional<RestoreCounts> stageRestore(const DataFolder &folder, FolderChange &change)
{
    if (!backupFilesExist(folder.path()))
        return std::nullopt;
    const std::string toDoSource = folder.toDoBackup();
    const std::string apptSource = folder.apptBackup();
    RestoreCounts counts;
    counts.toDos = checkedBackupRecords<TToDoRecord>(toDoSource);
    counts.appts = checkedBackupRecords<TApptRecord>(apptSource);

    StagedFile &toDoData = change.stage(folder.toDoFile());
    const long long toDoBytes = copyWhole(toDoSource, toDoData);
    toDoData.finish();
    StagedFile &apptData = change.stage(folder.apptFile());
    const long long apptBytes = copyWhole(apptSource, apptData);
    apptData.finish();
    // A copy that changed while it was read is no longer the copy that was checked.
    if (toDoBytes !=
        static_cast<long long>(counts.toDos) * static_cast<long long>(TToDoRecord::kSize))
        throw RunTimeError(fillText(
            coreText("Backup", "The backup file %1 changed while it was read"), {toDoSource}));
    if (apptBytes !=
        static_cast<long long>(counts.appts) * static_cast<long long>(TApptRecord::kSize))
        throw RunTimeError(fillText(
            coreText("Backup", "The backup file %1 changed while it was read"), {apptSource}));
    return counts;
}

std::optional<RestoreCounts> restoreDataFiles(const std::string &folder)
{
    const DataFolder data(folder);
    FolderChange change(data);
    const std::optional<RestoreCounts> counts = stageRestore(data, change);
    // Without both copies nothing was staged, and the change is dropped without a commit.
    if (counts)
        change.commit();
    return counts;
}

std::string backupReport(const BackupCounts &counts, const RegionalSettings &settings)
{
    std::string text = header(59);
    addReportLine(text, DAYVEX_TEXT_NOOP("Backup", "Appointments Processed:"), "\t",
                  counts.apptsRead, settings);
    addReportLine(text, DAYVEX_TEXT_NOOP("Backup", "Appointments Purged:"), "\t\t",
                  counts.apptsRead - counts.apptsCopied, settings);
    addReportLine(text, DAYVEX_TEXT_NOOP("Backup", "Appointments Backed Up:"), "\t",
                  counts.apptsCopied, settings, "\r\r");
    addReportLine(text, DAYVEX_TEXT_NOOP("Backup", "To Do Items Processed:"), "\t\t",
                  counts.toDosRead, settings);
    addReportLine(text, DAYVEX_TEXT_NOOP("Backup", "To Do Items Purged:"), "\t\t",
                  counts.toDosRead - counts.toDosCopied, settings);
    addReportLine(text, DAYVEX_TEXT_NOOP("Backup", "To Do Items Backed Up:"), "\t\t",
                  counts.toDosCopied, settings, "");
    return text;
}

std::string restoreReport(const RestoreCounts &counts, const RegionalSettings &settings)
{
    std::string text = header(59);
    addReportLine(text, DAYVEX_TEXT_NOOP("Backup", "Appointments Restored:"), "\t\t", counts.appts,
                  settings, "\r\r");
    addReportLine(text, DAYVEX_TEXT_NOOP("Backup", "To Do Items Restored:"), "\t\t", counts.toDos,
                  settings, "");
    return text;
}

std::string noBackupFilesWarning()
{
    return header(14) + coreText("Backup", "There are no backup files to restore!");
}

} // namespace dayvex
