#include "store/recordfile.h"

#include "platform/errors.h"
#include "store/fileio.h"
#include "store/rollbackjournal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace dayvex {

namespace {

// The code of a seek outside the file, which has no text of its own.
constexpr int kSeekError = 131;

// Everything runs on the one user-interface thread; the count is atomic all the same, so that
// a stray write from elsewhere can never go uncounted.
std::atomic<std::uint64_t> ownWrites{0};

// Records read at a time by a scan: about 160 kilobytes of either kind.
constexpr std::size_t kScanChunkRecords = 512;

template <class Record> int wholeRecords(off_t size)
{
    // Positions are 16-bit, but a file may have grown past them by other means; counting in
    // 64 bits keeps such a file from wrapping round to a small count.
    const auto count = static_cast<long long>(size) / static_cast<long long>(Record::kSize);
    return static_cast<int>(std::min<long long>(count, INT_MAX));
}

template <class Record> off_t offsetOf(int n)
{
    return static_cast<off_t>(n) * static_cast<off_t>(Record::kSize);
}

// What a read-only file sees of an unfinished write: the journal whose old bytes stand in for
// what the write put there. Nothing for a file that may be written, which is rolled back
// instead.
std::optional<RollbackJournal> pendingWrite(const std::string &path, RecordAccess access)
{
    if (access == RecordAccess::ReadWrite) {
        // A roll-back changes the file, so nothing read from it before may be used again.
        if (rollBackDataFile(path))
            noteDataFileWrite();
        return std::nullopt;
    }
    return readRollbackJournal(path);
}

// Drops a pending write whose journal belongs to another file than the one now open (one
// replaced as a whole since).
void keepIfOf(std::optional<RollbackJournal> &pending, const FileHandle &file)
{
    if (pending && !pending->describes(file))
        pending.reset();
}

// The size of the file as the reader sees it: the old size of a pending write, as its roll-back
// would leave the file (cut, or grown where the file was cut short since the journal was made).
off_t visibleSize(const FileHandle &file, const std::optional<RollbackJournal> &pending)
{
    return pending ? static_cast<off_t>(pending->oldSize) : file.size();
}

// Reads up to size bytes at offset `at` as the reader sees them; returns how many there are.
// With a pending write, the roll-back's view: what lies past the file's end reads as the zero
// bytes that growing the file would give, with the journal's old bytes over it all.
std::size_t readVisible(const FileHandle &file, const std::optional<RollbackJournal> &pending,
                        std::uint8_t *into, std::size_t size, off_t at)
{
    const std::size_t got = file.readAt(into, size, at);
    if (!pending)
        return got;
    std::memset(into + got, 0, size - got);
    return pending->applyTo(into, size, at);
}

EInOutError readOnlyError(const std::string &path)
{
    return EInOutError(EInOutError::kAccessDenied).withPath(path);
}

// The status is built as a new string and moved in: assigning the C string in place trips a
// false -Wrestrict warning inside std::string in GCC 12's optimised builds.
template <class Record> void setDeleted(Record &buffer)
{
    if constexpr (std::is_same_v<Record, TApptRecord>)
        buffer.ApptStatus = std::string(statusCode(ItemStatus::Deleted));
    else
        buffer.ToDoStatus = std::string(statusCode(ItemStatus::Deleted));
}

} // namespace

std::uint64_t dataFileWrites()
{
    return ownWrites.load();
}

void noteDataFileWrite()
{
    ++ownWrites;
}

template <class Record> void RecordFile<Record>::createIfMissing() const
{
    if (exists())
        return;
    if (!writable())
        throw readOnlyError(path_);
    noteDataFileWrite();
    // No O_TRUNC: should the file appear meanwhile, it is still never cut.
    FileHandle file(path_, O_WRONLY | O_CREAT);
    file.close();
}

template <class Record> bool RecordFile<Record>::recover() const
{
    if (!writable())
        return false;
    noteDataFileWrite();
    return rollBackDataFile(path_);
}

template <class Record> bool RecordFile<Record>::exists() const
{
    struct stat st
    {
    };
    return ::stat(path_.c_str(), &st) == 0;
}

template <class Record> FileStamp RecordFile<Record>::stamp() const
{
    // The count is taken first: a write counted after it belongs to a later stamp.
    FileStamp result;
    result.ownWrites = dataFileWrites();
    struct stat st
    {
    };
    if (::stat(path_.c_str(), &st) != 0)
        throw EInOutError::fromErrno(errno, path_);
    result.device = st.st_dev;
    result.inode = st.st_ino;
    result.mode = st.st_mode;
    result.size = st.st_size;
    result.modifiedSeconds = st.st_mtim.tv_sec;
    result.modifiedNanoseconds = st.st_mtim.tv_nsec;
    result.changedSeconds = st.st_ctim.tv_sec;
    result.changedNanoseconds = st.st_ctim.tv_nsec;
    return result;
}

template <class Record> int RecordFile<Record>::count() const
{
    std::optional<RollbackJournal> pending = pendingWrite(path_, access_);
    FileHandle file(path_, O_RDONLY);
    keepIfOf(pending, file);
    const int n = wholeRecords<Record>(visibleSize(file, pending));
    file.close();
    return n;
}

template <class Record> void RecordFile<Record>::read(int n, Record &buffer) const
{
    if (n < 0 || n >= kMaxRecords)
        throw EInOutError(EInOutError::kReadBeyondEnd).withPath(path_);
    std::optional<RollbackJournal> pending = pendingWrite(path_, access_);
    FileHandle file(path_, O_RDONLY);
    keepIfOf(pending, file);
    std::uint8_t bytes[Record::kSize];
    const std::size_t got = readVisible(file, pending, bytes, Record::kSize, offsetOf<Record>(n));
    if (got != Record::kSize)
        throw EInOutError(EInOutError::kReadBeyondEnd).withPath(path_);
    file.close();
    buffer.decode(bytes);
}

template <class Record> void RecordFile<Record>::overwrite(int n, const Record &buffer) const
{
    if (!writable())
        throw readOnlyError(path_);
    if (n < 0 || n >= kMaxRecords)
        throw EInOutError(kSeekError).withPath(path_);
    noteDataFileWrite();
    rollBackDataFile(path_);
    FileHandle file(path_, O_RDWR);
    // Writing past the end would leave a gap of records whose RecNo is not their position.
    if (n > wholeRecords<Record>(file.size()))
        throw EInOutError(kSeekError).withPath(path_);
    std::uint8_t bytes[Record::kSize];
    buffer.encode(bytes);
    writeWholeOrNothing(file, {{offsetOf<Record>(n), bytes, Record::kSize}});
    file.close();
}

template <class Record> int RecordFile<Record>::append(Record &buffer) const
{
    if (!writable())
        throw readOnlyError(path_);
    noteDataFileWrite();
    rollBackDataFile(path_);
    FileHandle file(path_, O_RDWR);
    const int n = wholeRecords<Record>(file.size());
    if (n >= kMaxRecords)
        throw EIntOverflow(path_ + " holds " + std::to_string(n) + " records, the most it can");
    buffer.RecNo = static_cast<std::int16_t>(n);
    std::uint8_t bytes[Record::kSize];
    buffer.encode(bytes);
    // A partial record at the end is no record: the new one is written over it. Should the
    // write fail, the old end comes back, partial record and all.
    writeWholeOrNothing(file, {{offsetOf<Record>(n), bytes, Record::kSize}});
    file.close();
    return n;
}

template <class Record> void RecordFile<Record>::markDeleted(int n, Record &buffer) const
{
    setDeleted(buffer);
    overwrite(n, buffer);
}

template <class Record>
void RecordFile<Record>::scanBytes(const std::function<bool(int, std::uint8_t *)> &visit) const
{
    scanRuns(eachRecord(std::cref(visit)));
}

template <class Record> void RecordFile<Record>::scanRuns(const RunVisitor &visit) const
{
    std::optional<RollbackJournal> pending = pendingWrite(path_, access_);
    FileHandle file(path_, O_RDONLY);
    keepIfOf(pending, file);
    const int whole = wholeRecords<Record>(visibleSize(file, pending));
    // Records past the last 16-bit position cannot be addressed by a list line: such a file is
    // refused as a whole, before anything is read or written, rather than shown in part.
    if (whole > kMaxRecords)
        throw EIntOverflow(path_ + " holds " + std::to_string(whole) + " records, more than " +
                           std::to_string(kMaxRecords));
    const auto count = static_cast<std::size_t>(whole);
    // The file streams through one buffer of a few hundred kilobytes, which stays in the
    // processor's cache while its records are visited. A buffer of the whole file would cost
    // ten megabytes of fresh memory, and the page faults of that memory cost more than the
    // read itself. Left uninitialised: every read fills what is visited.
    const std::size_t chunk = std::min<std::size_t>(count, kScanChunkRecords);
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[chunk * Record::kSize]);

    // Changed records wait here and are written together at the end, through one journal.
    std::vector<int> changedPositions;
    std::vector<std::uint8_t> changedBytes;
    std::vector<std::size_t> changedInRun;
    for (std::size_t first = 0; first < count;) {
        const std::size_t want = std::min(chunk, count - first);
        const off_t at = offsetOf<Record>(static_cast<int>(first));
        const std::size_t got = readVisible(file, pending, bytes.get(), want * Record::kSize, at);
        const std::size_t records = got / Record::kSize;
        changedInRun.clear();
        visit(static_cast<int>(first), bytes.get(), records, changedInRun);
        for (const std::size_t i : changedInRun) {
            if (!writable() || i >= records)
                continue;
            const std::uint8_t *record = bytes.get() + i * Record::kSize;
            changedPositions.push_back(static_cast<int>(first + i));
            changedBytes.insert(changedBytes.end(), record, record + Record::kSize);
        }
        // A file cut short since its size was taken ends the scan at its new end.
        if (records < want)
            break;
        first += records;
    }
    file.close();
    if (changedPositions.empty())
        return;

    noteDataFileWrite();
    FileHandle writer(path_, O_RDWR);
    std::vector<RecordWrite> writes;
    writes.reserve(changedPositions.size());
    for (std::size_t i = 0; i < changedPositions.size(); ++i)
        writes.push_back({offsetOf<Record>(changedPositions[i]),
                          changedBytes.data() + i * Record::kSize, Record::kSize});
    writeWholeOrNothing(writer, writes);
    writer.close();
}

template <class Record>
void RecordFile<Record>::scan(const std::function<bool(int, Record &)> &visit) const
{
    Record record;
    scanBytes([&](int n, std::uint8_t *bytes) {
        record.decode(bytes);
        if (!visit(n, record))
            return false;
        record.encode(bytes);
        return true;
    });
}

template <class Record> std::vector<Record> RecordFile<Record>::readAll() const
{
    std::vector<Record> records;
    scanBytes([&](int, std::uint8_t *bytes) {
        records.emplace_back().decode(bytes);
        return false;
    });
    return records;
}

template class RecordFile<TApptRecord>;
template class RecordFile<TToDoRecord>;

bool convertJulianDate(DateTime &date, DateTime selectedDate)
{
    // A date that is no number at all stays as it is: subtracting from it would change
    // nothing but would be written back at every scan.
    if (!std::isfinite(date) || !std::isfinite(selectedDate))
        return false;
    if (!(date - selectedDate > kJulianThreshold))
        return false;
    const DateTime converted = date - kJulianOffset;
    // Day 1 is the first day of the calendar: a result before it is no date of ours, and a
    // number so large that the subtraction leaves it unchanged was no Julian day either.
    if (converted < 1.0 || converted == date)
        return false;
    date = converted;
    return true;
}

} // namespace dayvex
