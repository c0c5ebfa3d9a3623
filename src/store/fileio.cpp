/*
 * Wraps the POSIX file calls so that their failures become exceptions naming the path. FileHandle
 * owns one descriptor of a regular file from its constructor to close() or its destructor, and
 * reads and writes at explicit offsets, so no call depends on a file position left by another.
 * readWholeFile builds on it, while syncFolder opens its own descriptor because FileHandle refuses
 * folders.
 */
#include "store/fileio.h"

#include "platform/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {

namespace {

// The classic code of "is a folder", which has no text of its own.
constexpr int kIsAFolder = 21;

} // namespace

std::string notAFileMessage(const std::string &path, mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return path + " is a folder, not a file";
    if (S_ISFIFO(mode))
        return path + " is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return path + " is a device, not a file";
    if (S_ISSOCK(mode))
        return path + " is a socket, not a file";
    return path + " is not a file";
}

FileHandle::FileHandle(const std::string &path, int flags, mode_t mode)
    : path_(path)
{
    // Non-blocking, so that a named pipe in a data file's place cannot hang the program in open;
    // it is refused below. On a regular file the flag changes nothing.
    do {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        // Opening a folder for writing fails here, while opening it read-only succeeds and is
        // caught by the file type test below. Both ways give the same code and text.
        if (errno == EISDIR)
            throw EInOutError(kIsAFolder, notAFileMessage(path, S_IFDIR));
        throw EInOutError::fromErrno(errno, path);
    }
    struct stat st
    {
    };
    // Asks about the open descriptor, not the path, so the answer holds for the file really opened
    // even if the name has been given to another since.
    if (::fstat(fd_, &st) != 0) {
        // Saved first, since close may overwrite errno. The descriptor is closed by hand because a
        // destructor does not run for an object whose constructor throws.
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        throw EInOutError::fromErrno(err, path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw EInOutError(S_ISDIR(st.st_mode) ? kIsAFolder : EInOutError::kAccessDenied,
                          notAFileMessage(path, st.st_mode));
    }
}

FileHandle::~FileHandle()
{
    // A failed close goes unreported here, as a destructor must not throw; a writer that needs to
    // know calls close() or sync() first.
    if (fd_ >= 0)
        ::close(fd_);
}

void FileHandle::close()
{
    // Cleared before closing, so that the destructor does not close the same number again, even
    // when this throws. By then it could belong to another open file.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw EInOutError::fromErrno(errno, path_);
}

off_t FileHandle::size() const
{
    struct stat st
    {
    };
    if (::fstat(fd_, &st) != 0)
        throw EInOutError::fromErrno(errno, path_);
    return st.st_size;
}

FileIdentity FileHandle::identity() const
{
    struct stat st
    {
    };
    if (::fstat(fd_, &st) != 0)
        throw EInOutError::fromErrno(errno, path_);
    // An inode number is unique only within its device, so both are needed to tell two files
    // apart.
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::size_t FileHandle::readAt(std::uint8_t *into, std::size_t count, off_t offset) const
{
    // pread may return less than was asked, so the loop goes on until count bytes are there or the
    // file ends. With 120 bytes left after offset, a request for 300 returns 120.
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(fd_, into + done, count - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError::fromErrno(errno, path_);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void FileHandle::writeAt(const std::uint8_t *from, std::size_t count, off_t offset) const
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pwrite(fd_, from + done, count - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError::fromErrno(errno, path_);
        }
        // Without this, a write that makes no progress would repeat forever.
        if (n == 0)
            throw EInOutError(EInOutError::kDiskFull).withPath(path_);
        done += static_cast<std::size_t>(n);
    }
}

void FileHandle::truncate(off_t size) const
{
    int rc = 0;
    do {
        rc = ::ftruncate(fd_, size);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        throw EInOutError::fromErrno(errno, path_);
}

void FileHandle::sync() const
{
    if (::fsync(fd_) != 0)
        throw EInOutError::fromErrno(errno, path_);
}

std::optional<std::string> readWholeFile(const std::string &path)
{
    int fd = -1;
    do {
        // This first open only tells a missing file from the other failures. Those are met again
        // by the FileHandle below, which throws them with its usual messages.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT)
        return std::nullopt;
    if (fd >= 0)
        ::close(fd);
    const FileHandle file(path, O_RDONLY);
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    // One byte more than the size tells whether the file grew meanwhile.
    std::size_t got = file.readAt(reinterpret_cast<std::uint8_t *>(bytes.data()), bytes.size(), 0);
    // Cuts off the unused zero bytes when the file became shorter after its size was taken.
    bytes.resize(got);
    std::uint8_t more[4096];
    // got is both the length so far and the next offset; the loop ends at the first read that
    // finds nothing more.
    for (std::size_t n = 0; (n = file.readAt(more, sizeof more, static_cast<off_t>(got))) > 0;
         got += n)
        bytes.append(reinterpret_cast<const char *>(more), n);
    return bytes;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a.txt" the part before the slash is empty, which would no longer name the root folder.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

void syncFolder(const std::string &folder)
{
    int fd = -1;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw EInOutError::fromErrno(errno, folder);
    // Some file systems cannot flush a folder and say so; their entries are then as safe as
    // they can be made.
    const int rc = ::fsync(fd);
    // Kept before close can change errno; it is read only when the flush failed.
    const int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL && err != ENOTSUP)
        throw EInOutError::fromErrno(err, folder);
}

} // namespace dayvex
