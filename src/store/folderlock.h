#pragma once

#include <string>

namespace dayvex {

// The lock that keeps one window per data folder. Two windows on one folder would each write
// back the records they read earlier and append at the same positions, destroying each other's
// edits. The lock is an exclusive flock on the file dayvex.lock in the folder; the system drops
// it when its holder ends in any way, so a crashed window never leaves the folder locked, and
// the file that stays behind locks nothing.
class FolderLock final
{
public:
    enum class Result {
        Locked,      // this process holds the folder now
        AlreadyOpen, // another process holds it
    };

    FolderLock() = default;
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock();

    // Takes the lock of folder (with or without its trailing slash) without waiting. Throws
    // EInOutError naming the lock file when it cannot be opened or locked for another reason
    // (a folder that may not be written, for one).
    Result acquire(const std::string &folder);
    // Gives the lock up; the destructor does it too.
    void release();
    bool held() const { return fd_ >= 0; }

    // The lock file's name in a folder.
    static std::string lockFilePath(const std::string &folder);

    // Whether some process holds the folder's lock now, found without taking the lock (even for
    // a moment, which could turn a window away) and without creating or writing anything: the
    // system's table of file locks (/proc/locks) is searched for the lock file. False when the
    // lock file does not exist or the table cannot be read.
    static bool isHeld(const std::string &folder);
    // The rule of isHeld on a text in the form of /proc/locks, for the lock file's device
    // (major and minor number) and inode.
    static bool locksTableHolds(const std::string &locksTable, unsigned major, unsigned minor,
                                unsigned long long inode);

private:
    int fd_ = -1;
};

// The text the window shows, and prints on standard error, when another window has the folder
// (without a closing full stop, which the error box adds).
std::string alreadyOpenMessage(const std::string &folder);

} // namespace dayvex
