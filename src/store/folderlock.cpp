#include "store/folderlock.h"

#include "platform/errors.h"
#include "store/datafolder.h"
#include "store/fileio.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {

FolderLock::~FolderLock()
{
    release();
}

std::string FolderLock::lockFilePath(const std::string &folder)
{
    return DataFolder(folder).lockFile();
}

FolderLock::Result FolderLock::acquire(const std::string &folder)
{
    release();
    const std::string path = lockFilePath(folder);
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK,
                    0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw EInOutError::fromErrno(errno, path);
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw EInOutError::fromErrno(err, path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EInOutError(EInOutError::kAccessDenied, notAFileMessage(path, st.st_mode));
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return Result::AlreadyOpen;
        throw EInOutError::fromErrno(err, path);
    }
    fd_ = fd;
    return Result::Locked;
}

void FolderLock::release()
{
    if (fd_ < 0)
        return;
    // Closing the only descriptor of the open file drops its lock.
    ::close(fd_);
    fd_ = -1;
}

std::string alreadyOpenMessage(const std::string &folder)
{
    return "Dayvex is already open on the folder " + folder +
           ". Use that window, or close it before starting another";
}

} // namespace dayvex
