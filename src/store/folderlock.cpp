/*
 * Lets one holder at a time claim a data folder, through an exclusive flock on a lock file inside
 * it. acquire opens or creates that file and keeps the descriptor in fd_ while the lock is held;
 * release closes it, and the destructor calls release. isHeld asks from outside whether the lock
 * is taken, by looking for the file's device and inode in the kernel's lock table.
 */
#include "store/folderlock.h"

#include "platform/coretexts.h"
#include "platform/errors.h"
#include "store/datafolder.h"
#include "store/fileio.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    // A lock this object already holds is given up first, so if the new attempt fails it holds
    // none.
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
        // Saved before close, which may overwrite errno.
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
        // LOCK_NB returns at once with EWOULDBLOCK when another open of the file has the lock,
        // even one in this same process, since flock belongs to the open file.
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

bool FolderLock::locksTableHolds(const std::string &locksTable, unsigned major, unsigned minor,
                                 unsigned long long inode)
{
    // Lines such as "3: FLOCK  ADVISORY  WRITE 1234 08:02:131 0 EOF"; a lock someone waits for
    // is listed with "->" after its number and is not held.
    std::istringstream lines(locksTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        if (!(fields >> number >> kind))
            continue;
        if (kind == "->" || kind != "FLOCK")
            continue;
        if (!(fields >> mode >> access >> pid >> file) || access != "WRITE")
            continue;
        unsigned fileMajor = 0, fileMinor = 0;
        unsigned long long fileInode = 0;
        char colon1 = 0, colon2 = 0;
        std::istringstream id(file);
        // Device numbers are hexadecimal and the inode decimal: "fd:01:131" gives 253, 1 and 131.
        id >> std::hex >> fileMajor >> colon1 >> fileMinor >> colon2 >> std::dec >> fileInode;
        if (id && colon1 == ':' && colon2 == ':' && fileMajor == major && fileMinor == minor &&
            fileInode == inode)
            return true;
    }
    return false;
}

bool FolderLock::isHeld(const std::string &folder)
{
    struct stat st
    {
    };
    // lstat: the window never follows a link in the lock file's place, so neither does this.
    if (::lstat(lockFilePath(folder).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Reading the table leaves the lock alone; a trial flock would hold it for a moment and could
    // turn away a window just starting.
    std::ifstream table("/proc/locks");
    if (!table)
        return false;
    std::ostringstream text;
    text << table.rdbuf();
    return locksTableHolds(text.str(), ::major(st.st_dev), ::minor(st.st_dev), st.st_ino);
}

void FolderLock::release()
{
    if (fd_ < 0)
        return;
    // Closing the only descriptor of the open file drops its lock.
    ::close(fd_);
    // With -1 a repeated release does nothing, rather than closing a descriptor number since
    // reused for another file.
    fd_ = -1;
}

std::string alreadyOpenMessage(const std::string &folder)
{
    return fillText(coreText("FolderLock", "Dayvex is already open on the folder %1. Use that "
                                           "window, or close it before starting another"),
                    {folder});
}

} // namespace dayvex
