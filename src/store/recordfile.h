#pragma once

#include "store/apptrecord.h"
#include "store/todorecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dayvex {

// What one stat tells of a data file's present content: which file it is, its size and the
// times of its last change, plus the count of this program's own writes to data files. Two
// equal stamps mean the file holds what it held when the first was taken, provided this
// program is the only writer of its data files (as it assumes: they are not locked against
// others); the write count covers changes this program makes within one tick of the file
// system's clock, which the times alone could miss.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t mode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    std::uint64_t ownWrites = 0;

    bool operator==(const FileStamp &) const = default;
};

// The number of writes this program has made to its data files so far. Every writing
// operation of RecordFile counts, before it writes, so even a failed write makes what was read
// before it out of date.
std::uint64_t dataFileWrites();
// Counts a write to a data file made by other means than RecordFile (a file copied over a
// data file, for instance), so that nothing read from the old file is used again.
void noteDataFileWrite();

// How a program uses its data files: the window reads and writes them; the terminal commands
// that only look at them never open them for writing.
enum class RecordAccess { ReadWrite, ReadOnly };

// A data file of fixed-size records. Every operation opens the file, does its work and closes
// it again, so every command sees what the previous one wrote. Failures throw EInOutError
// naming the file; a position past 32767 throws EIntOverflow. A partial record at the end of a
// file is no record.
//
// Every write is whole or not at all (see rollbackjournal.h): a write that a kill, a power
// loss or a full disk interrupts leaves each record with its old bytes. Opened for reading and
// writing, the file is rolled back before any access when an unfinished write left its journal
// behind. Opened read only, it is seen as that roll-back would leave it, without a write.
template <class Record> class RecordFile final
{
public:
    static constexpr int kMaxRecords = 32768;

    explicit RecordFile(std::string path, RecordAccess access = RecordAccess::ReadWrite)
        : path_(std::move(path))
        , access_(access)
    {}
    const std::string &path() const { return path_; }
    bool writable() const { return access_ == RecordAccess::ReadWrite; }

    // Creates an empty file when none exists; an existing file is never touched.
    void createIfMissing() const;
    // Rolls back a write that did not finish (see above); true when there was one.
    bool recover() const;
    bool exists() const;
    // The file's stamp, from one stat; a missing or unreachable file throws EInOutError as
    // opening it would.
    FileStamp stamp() const;
    // Number of whole records in the file.
    int count() const;
    // Reads record n into buffer.
    void read(int n, Record &buffer) const;
    // Writes buffer at position n (all bytes of the record).
    void overwrite(int n, const Record &buffer) const;
    // Sets buffer.RecNo to the record count and writes the buffer there; returns the position.
    int append(Record &buffer) const;
    // Marks record n deleted: buffer gets status "D" and is written at n.
    void markDeleted(int n, Record &buffer) const;

    // Reads every whole record from first to last, a few hundred at a time. The visitor gets the
    // position and the record; it returns true when it changed the record and wants it written
    // back at its position. The changed records are written together, whole or not at all, once
    // every record has been visited; a read-only file keeps the changes in memory only. A file
    // of more than kMaxRecords records throws EIntOverflow before any record is visited.
    void scan(const std::function<bool(int, Record &)> &visit) const;
    // The same scan on the raw bytes of each record (Record::kSize of them), for scans that
    // look at a few fields only. Returning true writes the bytes back at the position.
    void scanBytes(const std::function<bool(int, std::uint8_t *)> &visit) const;
    // The same scan a run of records at a time, for scans of every record that want no call
    // for each: the visitor gets the position of the first record of the run, the bytes of
    // count records one after another, and a list to which it adds the place in the run of
    // each record it changed and wants written back, in increasing order.
    using RunVisitor = std::function<void(int first, std::uint8_t *bytes, std::size_t count,
                                          std::vector<std::size_t> &changed)>;
    void scanRuns(const RunVisitor &visit) const;
    // A run visitor made of a record visitor as scanBytes takes one, called inline for each
    // record of a run.
    template <class Visit> static auto eachRecord(Visit visit)
    {
        return [visit](int first, std::uint8_t *bytes, std::size_t count,
                       std::vector<std::size_t> &changed) mutable {
            for (std::size_t i = 0; i < count; ++i) {
                if (visit(first + static_cast<int>(i), bytes + i * Record::kSize))
                    changed.push_back(i);
            }
        };
    }
    // All records, for callers that want them at once.
    std::vector<Record> readAll() const;

private:
    std::string path_;
    RecordAccess access_;
};

using ApptFile = RecordFile<TApptRecord>;
using ToDoFile = RecordFile<TToDoRecord>;

extern template class RecordFile<TApptRecord>;
extern template class RecordFile<TToDoRecord>;

// Dates stored as Julian day numbers: a record date more than 1000000 days after the selected
// date is one, and becomes a day of this calendar by subtracting 1721425. A subtraction that
// would give a day before day 1 (a real far-future date seen from an early selected date), or
// that leaves the value as it was (a huge damaged number), is no conversion. Returns true when
// date was changed.
inline constexpr double kJulianThreshold = 1000000.0;
inline constexpr double kJulianOffset = 1721425.0;
bool convertJulianDate(DateTime &date, DateTime selectedDate);

} // namespace dayvex
