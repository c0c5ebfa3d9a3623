#include "store/backup.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "store/apptrecord.h"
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

// The error of a failed system call on a file, with the file's name added to the message the
// program has for it.
EInOutError fileError(int err, const std::string &path)
{
    const EInOutError plain = EInOutError::fromErrno(err);
    return EInOutError(plain.code(), std::string(plain.what()) + " (" + path + ")");
}

bool fileExists(const std::string &path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

// One file opened for reading, closed on every way out.
class Reader final
{
public:
    explicit Reader(const std::string &path)
        : path_(path)
    {
        do {
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            throw fileError(errno, path);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
    ~Reader() { ::close(fd_); }

    off_t size() const
    {
        struct stat st
        {
        };
        if (::fstat(fd_, &st) != 0)
            throw fileError(errno, path_);
        return st.st_size;
    }

    // Reads up to count bytes; fewer only at the end of the file.
    std::size_t read(std::uint8_t *into, std::size_t count) const
    {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::read(fd_, into + done, count - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw fileError(errno, path_);
            }
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

private:
    std::string path_;
    int fd_ = -1;
};

// The new content of one file, written under a fresh name beside it. It replaces the file
// only through commit(); until then the file itself is never touched, and a temporary file
// that was not committed is removed again.
class Replacement final
{
public:
    explicit Replacement(std::string target)
        : target_(std::move(target))
    {
        // A file that is a link to one elsewhere (a data file kept in a synchronised folder,
        // say) stays a link: the file it points to is the one replaced, in its own folder.
        struct stat link
        {
        };
        if (::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            if (char *real = ::realpath(target_.c_str(), nullptr)) {
                target_ = real;
                std::free(real);
            }
        }
        path_ = target_ + ".XXXXXX";
        fd_ = ::mkstemp(path_.data());
        if (fd_ < 0)
            throw fileError(errno, target_);
        ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
        // The new file gets the access rights of the one it replaces; a first copy gets those
        // the data files are created with.
        struct stat st
        {
        };
        const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
        ::fchmod(fd_, mode);
    }
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;
    ~Replacement()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(path_.c_str());
    }

    const std::string &target() const { return target_; }
    const std::string &path() const { return path_; }

    void write(const std::uint8_t *from, std::size_t count)
    {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::write(fd_, from + done, count - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw fileError(errno, target_);
            }
            if (n == 0)
                throw fileError(ENOSPC, target_);
            done += static_cast<std::size_t>(n);
        }
    }

    // Flushes the content to disk and closes the file: a full disk or a failing device shows up
    // here at the latest, before anything is renamed.
    void finish()
    {
        if (::fsync(fd_) != 0)
            throw fileError(errno, target_);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            throw fileError(errno, target_);
    }

    void markCommitted() { committed_ = true; }

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

// A name beside path that no file has yet, for keeping the old file while it is replaced.
std::string keepName(const std::string &path, int attempt)
{
    return path + ".old" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

// Keeps the present file at path under a fresh name (a second link to it, so the file itself
// never goes missing); returns the name, or an empty text when there is no file at path. A file
// system without links gets the file moved aside instead.
std::string keepOld(const std::string &path)
{
    struct stat st
    {
    };
    // A folder in the file's place is not moved: the rename over it fails and says so.
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return {};
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string keep = keepName(path, attempt);
        if (::link(path.c_str(), keep.c_str()) == 0)
            return keep;
        if (errno == EEXIST)
            continue;
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) {
            if (::rename(path.c_str(), keep.c_str()) == 0)
                return keep;
        }
        throw fileError(errno, path);
    }
    throw fileError(EEXIST, path);
}

void flushFolder(const std::string &folder)
{
    // The renames are made durable as well. A folder that cannot be flushed (some file systems
    // refuse it) changes nothing about what has been done, so it is not reported.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Renames every finished replacement over its target, as one change: when one rename fails,
// the targets already replaced get their old files back (or are removed again when they had
// none), and the error is thrown.
void commitTogether(const std::vector<Replacement *> &files, const std::string &folder)
{
    struct Done
    {
        const Replacement *file;
        std::string keep;
    };
    std::vector<Done> done;
    const auto undo = [&done] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->keep.empty())
                ::unlink(it->file->target().c_str());
            else
                ::rename(it->keep.c_str(), it->file->target().c_str());
        }
    };
    for (Replacement *file : files) {
        std::string keep;
        try {
            keep = keepOld(file->target());
        } catch (...) {
            undo();
            throw;
        }
        if (::rename(file->path().c_str(), file->target().c_str()) != 0) {
            const int err = errno;
            // The kept file is put back when it was moved aside; a second link is dropped.
            if (!keep.empty() && !fileExists(file->target()))
                ::rename(keep.c_str(), file->target().c_str());
            else if (!keep.empty())
                ::unlink(keep.c_str());
            undo();
            throw fileError(err, file->target());
        }
        file->markCommitted();
        done.push_back({file, std::move(keep)});
    }
    for (const Done &d : done) {
        if (!d.keep.empty())
            ::unlink(d.keep.c_str());
    }
    flushFolder(folder);
}

// The status code of a deleted record, the same in both kinds.
constexpr std::string_view kDeletedStatus = "D";

// Records copied at a time: about a third of a megabyte of either kind.
constexpr std::size_t kChunkRecords = 1024;

// Copies every whole record of source whose status is not "D" into to, renumbered from 0.
// Returns the records read and copied.
template <class Record> std::pair<int, int> copyPurged(const std::string &source, Replacement &to)
{
    Reader in(source);
    const auto whole = static_cast<long long>(in.size()) / static_cast<long long>(Record::kSize);
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[kChunkRecords * Record::kSize]);
    long long read = 0;
    int copied = 0;
    while (read < whole) {
        const auto want =
            static_cast<std::size_t>(std::min<long long>(whole - read, kChunkRecords));
        const std::size_t got = in.read(bytes.get(), want * Record::kSize) / Record::kSize;
        // Records are packed towards the start of the chunk as they are kept.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < got; ++i) {
            std::uint8_t *record = bytes.get() + i * Record::kSize;
            if (Record::statusIn(record) == kDeletedStatus)
                continue;
            if (copied >= RecordFile<Record>::kMaxRecords)
                throw EIntOverflow();
            std::uint8_t *into = bytes.get() + kept * Record::kSize;
            if (into != record)
                std::memmove(into, record, Record::kSize);
            writeInt16(into + Record::kRecNoOffset, static_cast<std::int16_t>(copied));
            ++copied;
            ++kept;
        }
        to.write(bytes.get(), kept * Record::kSize);
        read += static_cast<long long>(got);
        // A file cut short while it is read ends at its new end.
        if (got < want)
            break;
    }
    return {static_cast<int>(std::min<long long>(read, INT32_MAX)), copied};
}

// The number of records of a backup copy; throws when the copy is not whole.
template <class Record> int checkedBackupRecords(const std::string &path)
{
    Reader in(path);
    const off_t size = in.size();
    const auto records = static_cast<long long>(size) / static_cast<long long>(Record::kSize);
    if (size % static_cast<off_t>(Record::kSize) != 0 || records > RecordFile<Record>::kMaxRecords)
        throw RunTimeError("The backup file " + path +
                           " is damaged: its size is not a whole number of records");
    return static_cast<int>(records);
}

// Copies the whole file source into to, unchanged; returns the bytes copied.
long long copyWhole(const std::string &source, Replacement &to)
{
    Reader in(source);
    constexpr std::size_t kChunk = 1 << 20;
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[kChunk]);
    long long total = 0;
    for (;;) {
        const std::size_t got = in.read(bytes.get(), kChunk);
        to.write(bytes.get(), got);
        total += static_cast<long long>(got);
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

} // namespace

BackupCounts backupDataFiles(const std::string &folder)
{
    // Both copies are complete on disk before either replaces its old copy.
    Replacement toDoCopy(folder + kToDoBackupName);
    const auto [toDosRead, toDosCopied] = copyPurged<TToDoRecord>(folder + kToDoDataName, toDoCopy);
    toDoCopy.finish();
    Replacement apptCopy(folder + kApptBackupName);
    const auto [apptsRead, apptsCopied] = copyPurged<TApptRecord>(folder + kApptDataName, apptCopy);
    apptCopy.finish();
    commitTogether({&toDoCopy, &apptCopy}, folder);

    BackupCounts counts;
    counts.toDosRead = toDosRead;
    counts.toDosCopied = toDosCopied;
    counts.apptsRead = apptsRead;
    counts.apptsCopied = apptsCopied;
    return counts;
}

bool backupFilesExist(const std::string &folder)
{
    return fileExists(folder + kToDoBackupName) && fileExists(folder + kApptBackupName);
}

std::optional<RestoreCounts> restoreDataFiles(const std::string &folder)
{
    if (!backupFilesExist(folder))
        return std::nullopt;
    const std::string toDoSource = folder + kToDoBackupName;
    const std::string apptSource = folder + kApptBackupName;
    RestoreCounts counts;
    counts.toDos = checkedBackupRecords<TToDoRecord>(toDoSource);
    counts.appts = checkedBackupRecords<TApptRecord>(apptSource);

    Replacement toDoData(folder + kToDoDataName);
    const long long toDoBytes = copyWhole(toDoSource, toDoData);
    toDoData.finish();
    Replacement apptData(folder + kApptDataName);
    const long long apptBytes = copyWhole(apptSource, apptData);
    apptData.finish();
    // A copy that changed while it was read is no longer the copy that was checked.
    if (toDoBytes !=
        static_cast<long long>(counts.toDos) * static_cast<long long>(TToDoRecord::kSize))
        throw RunTimeError("The backup file " + toDoSource + " changed while it was read");
    if (apptBytes !=
        static_cast<long long>(counts.appts) * static_cast<long long>(TApptRecord::kSize))
        throw RunTimeError("The backup file " + apptSource + " changed while it was read");

    // Whatever was read from the old data files is out of date from here on.
    noteDataFileWrite();
    commitTogether({&toDoData, &apptData}, folder);
    noteDataFileWrite();
    return counts;
}

std::string backupReport(const BackupCounts &counts, const RegionalSettings &settings)
{
    std::string text = header(59);
    text += "Appointments Processed:\t" + number(counts.apptsRead, settings) + "\r";
    text +=
        "Appointments Purged:\t\t" + number(counts.apptsRead - counts.apptsCopied, settings) + "\r";
    text += "Appointments Backed Up:\t" + number(counts.apptsCopied, settings) + "\r\r";
    text += "To Do Items Processed:\t\t" + number(counts.toDosRead, settings) + "\r";
    text +=
        "To Do Items Purged:\t\t" + number(counts.toDosRead - counts.toDosCopied, settings) + "\r";
    text += "To Do Items Backed Up:\t\t" + number(counts.toDosCopied, settings);
    return text;
}

std::string restoreReport(const RestoreCounts &counts, const RegionalSettings &settings)
{
    std::string text = header(59);
    text += "Appointments Restored:\t\t" + number(counts.appts, settings) + "\r\r";
    text += "To Do Items Restored:\t\t" + number(counts.toDos, settings);
    return text;
}

std::string noBackupFilesWarning()
{
    return header(14) + "There are no backup files to restore!";
}

} // namespace dayvex
