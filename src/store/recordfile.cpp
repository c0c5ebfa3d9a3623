#include "store/recordfile.h"

#include "platform/errors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <fcntl.h>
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

// One open of a data file for the length of one operation. Closing is checked, because a
// failed close can be the first sign of a failed write.
class FileHandle final
{
public:
    FileHandle(const std::string &path, int flags)
    {
        do {
            fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            throw EInOutError::fromErrno(errno);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int fd() const { return fd_; }

    void close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            throw EInOutError::fromErrno(errno);
    }

    off_t size() const
    {
        struct stat st
        {
        };
        if (::fstat(fd_, &st) != 0)
            throw EInOutError::fromErrno(errno);
        return st.st_size;
    }

    // Reads up to count bytes at offset; returns how many there were before the end.
    std::size_t readAt(std::uint8_t *into, std::size_t count, off_t offset) const
    {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n =
                ::pread(fd_, into + done, count - done, offset + static_cast<off_t>(done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw EInOutError::fromErrno(errno);
            }
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    void writeAt(const std::uint8_t *from, std::size_t count, off_t offset) const
    {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n =
                ::pwrite(fd_, from + done, count - done, offset + static_cast<off_t>(done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw EInOutError::fromErrno(errno);
            }
            if (n == 0)
                throw EInOutError(EInOutError::kDiskFull);
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int fd_ = -1;
};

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

// The status is built as a new string and moved in: assigning the C string in place trips a
// false -Wrestrict warning inside std::string in GCC 12's optimised builds.
template <class Record> void setDeleted(Record &buffer)
{
    if constexpr (std::is_same_v<Record, TApptRecord>)
        buffer.ApptStatus = std::string(kApptDeleted);
    else
        buffer.ToDoStatus = std::string(kToDoDeleted);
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
    noteDataFileWrite();
    // No O_TRUNC: should the file appear meanwhile, it is still never cut.
    FileHandle file(path_, O_WRONLY | O_CREAT);
    file.close();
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
        throw EInOutError::fromErrno(errno);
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
    FileHandle file(path_, O_RDONLY);
    const int n = wholeRecords<Record>(file.size());
    file.close();
    return n;
}

template <class Record> void RecordFile<Record>::read(int n, Record &buffer) const
{
    if (n < 0 || n >= kMaxRecords)
        throw EInOutError(EInOutError::kReadBeyondEnd);
    FileHandle file(path_, O_RDONLY);
    std::uint8_t bytes[Record::kSize];
    if (file.readAt(bytes, Record::kSize, offsetOf<Record>(n)) != Record::kSize)
        throw EInOutError(EInOutError::kReadBeyondEnd);
    file.close();
    buffer.decode(bytes);
}

template <class Record> void RecordFile<Record>::overwrite(int n, const Record &buffer) const
{
    if (n < 0 || n >= kMaxRecords)
        throw EInOutError(kSeekError);
    noteDataFileWrite();
    FileHandle file(path_, O_RDWR);
    // Writing past the end would leave a gap of records whose RecNo is not their position.
    if (n > wholeRecords<Record>(file.size()))
        throw EInOutError(kSeekError);
    std::uint8_t bytes[Record::kSize];
    buffer.encode(bytes);
    file.writeAt(bytes, Record::kSize, offsetOf<Record>(n));
    file.close();
}

template <class Record> int RecordFile<Record>::append(Record &buffer) const
{
    noteDataFileWrite();
    FileHandle file(path_, O_RDWR);
    const int n = wholeRecords<Record>(file.size());
    if (n >= kMaxRecords)
        throw EIntOverflow();
    buffer.RecNo = static_cast<std::int16_t>(n);
    std::uint8_t bytes[Record::kSize];
    buffer.encode(bytes);
    // A partial record at the end is no record: the new one is written over it.
    file.writeAt(bytes, Record::kSize, offsetOf<Record>(n));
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
    FileHandle file(path_, O_RDONLY);
    const off_t size = file.size();
    // Records past the last 16-bit position cannot be addressed by a list line; they are left
    // out rather than shown with a wrong number.
    const auto count = static_cast<std::size_t>(std::min(wholeRecords<Record>(size), kMaxRecords));
    // The file streams through one buffer of a few hundred kilobytes, which stays in the
    // processor's cache while its records are visited. A buffer of the whole file would cost
    // ten megabytes of fresh memory, and the page faults of that memory cost more than the
    // read itself. Left uninitialised: every read fills what is visited.
    const std::size_t chunk = std::min<std::size_t>(count, kScanChunkRecords);
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[chunk * Record::kSize]);

    // The file is opened for writing only when a record is to be written back, so a file that
    // is only looked at may be read-only.
    std::optional<FileHandle> writer;
    for (std::size_t first = 0; first < count;) {
        const std::size_t want = std::min(chunk, count - first);
        const std::size_t got = file.readAt(bytes.get(), want * Record::kSize,
                                            offsetOf<Record>(static_cast<int>(first)));
        const std::size_t records = got / Record::kSize;
        for (std::size_t i = 0; i < records; ++i) {
            std::uint8_t *record = bytes.get() + i * Record::kSize;
            const int position = static_cast<int>(first + i);
            if (visit(position, record)) {
                noteDataFileWrite();
                if (!writer)
                    writer.emplace(path_, O_RDWR);
                writer->writeAt(record, Record::kSize, offsetOf<Record>(position));
            }
        }
        // A file cut short since its size was taken ends the scan at its new end.
        if (records < want)
            break;
        first += records;
    }
    file.close();
    if (writer)
        writer->close();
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
    if (date - selectedDate > kJulianThreshold) {
        date -= kJulianOffset;
        return true;
    }
    return false;
}

} // namespace dayvex
