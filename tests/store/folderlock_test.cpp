// One window per data folder: the lock between real processes, and what a crash leaves.
#include "store/folderlock.h"

#include "platform/errors.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dayvex {
namespace {

using test::TempFolder;

// Another process that takes the folder's lock, says how that went through a pipe, and keeps
// the lock until it is told to end or is killed.
class LockHolder final
{
public:
    explicit LockHolder(const std::string &folder)
    {
        int toParent[2], toChild[2];
        if (::pipe(toParent) != 0 || ::pipe(toChild) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toParent[0]);
            ::close(toChild[1]);
            FolderLock lock;
            char result = 'e';
            try {
                result = lock.acquire(folder) == FolderLock::Result::Locked ? 'l' : 'b';
            } catch (...) {
            }
            (void)!::write(toParent[1], &result, 1);
            char c = 0;
            (void)!::read(toChild[0], &c, 1);
            ::_exit(0);
        }
        ::close(toParent[1]);
        ::close(toChild[0]);
        release_ = toChild[1];
        if (::read(toParent[0], &result_, 1) != 1)
            result_ = '?';
        ::close(toParent[0]);
    }
    ~LockHolder() { end(); }
    // 'l' locked, 'b' busy, 'e' error.
    char result() const { return result_; }
    void end()
    {
        if (release_ >= 0) {
            // A byte, not only the end of the pipe: other children hold copies of its end.
            const char c = 'x';
            (void)!::write(release_, &c, 1);
            ::close(release_);
            release_ = -1;
        }
        wait();
    }
    void crash()
    {
        ::kill(pid_, SIGKILL);
        wait();
        ::close(release_);
        release_ = -1;
    }

private:
    void wait()
    {
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }
    pid_t pid_ = -1;
    int release_ = -1;
    char result_ = '?';
};

TEST(FolderLock, SecondProcessFindsTheFolderTakenUntilTheFirstEnds)
{
    TempFolder dir;
    LockHolder first(dir.folder());
    ASSERT_EQ(first.result(), 'l');

    FolderLock mine;
    EXPECT_EQ(mine.acquire(dir.folder()), FolderLock::Result::AlreadyOpen);
    EXPECT_FALSE(mine.held());
    LockHolder second(dir.folder());
    EXPECT_EQ(second.result(), 'b');

    first.end();
    EXPECT_EQ(mine.acquire(dir.folder()), FolderLock::Result::Locked);
    EXPECT_TRUE(mine.held());
    {
        LockHolder third(dir.folder());
        EXPECT_EQ(third.result(), 'b');
    }
    // (A child forked while the lock is held shares it until it ends: the third holder is gone
    // before the lock is given up.)
    mine.release();
    LockHolder fourth(dir.folder());
    EXPECT_EQ(fourth.result(), 'l');
}

// A window that crashes leaves its lock file behind, but no lock.
TEST(FolderLock, CrashedHolderLeavesNoStaleLock)
{
    TempFolder dir;
    LockHolder crashing(dir.folder());
    ASSERT_EQ(crashing.result(), 'l');
    crashing.crash();
    struct stat st
    {
    };
    EXPECT_EQ(::stat(FolderLock::lockFilePath(dir.folder()).c_str(), &st), 0);
    FolderLock mine;
    EXPECT_EQ(mine.acquire(dir.folder()), FolderLock::Result::Locked);
}

TEST(FolderLock, OtherFoldersAreFree)
{
    TempFolder a, b;
    LockHolder holder(a.folder());
    ASSERT_EQ(holder.result(), 'l');
    FolderLock mine;
    EXPECT_EQ(mine.acquire(b.folder()), FolderLock::Result::Locked);
    // The same folder named without its trailing slash is the same folder.
    FolderLock again;
    std::string bare = a.folder();
    bare.pop_back();
    EXPECT_EQ(again.acquire(bare), FolderLock::Result::AlreadyOpen);
}

TEST(FolderLock, LockThatCannotBeMadeIsAnErrorNamingIt)
{
    TempFolder dir;
    // A folder in the lock file's place.
    ASSERT_EQ(::mkdir(FolderLock::lockFilePath(dir.folder()).c_str(), 0755), 0);
    FolderLock lock;
    try {
        lock.acquire(dir.folder());
        FAIL() << "a folder was taken for a lock file";
    } catch (const EInOutError &e) {
        EXPECT_NE(std::string(e.what()).find(FolderLock::lockFilePath(dir.folder())),
                  std::string::npos)
            << e.what();
    }
    FolderLock missing;
    EXPECT_THROW(missing.acquire(dir.file("no/such/folder")), EInOutError);
}

// The reminder service asks whether a window has the folder without taking the lock itself.
TEST(FolderLock, IsHeldSeesAnotherProcessHoldingTheLockWithoutTakingIt)
{
    TempFolder dir;
    // No lock file yet: not held, and asking creates none.
    EXPECT_FALSE(FolderLock::isHeld(dir.folder()));
    struct stat st
    {
    };
    EXPECT_NE(::stat(FolderLock::lockFilePath(dir.folder()).c_str(), &st), 0);
    {
        LockHolder holder(dir.folder());
        ASSERT_EQ(holder.result(), 'l');
        EXPECT_TRUE(FolderLock::isHeld(dir.folder()));
        // Asking again and again never turns a starting window away.
        EXPECT_TRUE(FolderLock::isHeld(dir.folder()));
        LockHolder second(dir.folder());
        EXPECT_EQ(second.result(), 'b');
        holder.end();
    }
    // The lock file stays behind and locks nothing.
    EXPECT_FALSE(FolderLock::isHeld(dir.folder()));
    FolderLock mine;
    EXPECT_EQ(mine.acquire(dir.folder()), FolderLock::Result::Locked);
    EXPECT_TRUE(FolderLock::isHeld(dir.folder()));
}

TEST(FolderLock, LocksTableIsReadForTheLockFileOnly)
{
    struct Case
    {
        const char *table;
        bool held;
    };
    const Case cases[] = {
        {"1: FLOCK  ADVISORY  WRITE 4242 08:02:131 0 EOF\n", true},
        {"1: FLOCK  ADVISORY  WRITE 4242 fe:0a:131 0 EOF\n", false},  // another device
        {"1: FLOCK  ADVISORY  WRITE 4242 08:02:1310 0 EOF\n", false}, // another file
        {"1: POSIX  ADVISORY  WRITE 4242 08:02:131 0 EOF\n", false},  // not the window's kind
        {"1: FLOCK  ADVISORY  READ 4242 08:02:131 0 EOF\n", false},
        {"1: FLOCK  ADVISORY  WRITE 1 08:02:99 0 EOF\n"
         "1: -> FLOCK  ADVISORY  WRITE 4243 08:02:131 0 EOF\n",
         false}, // only waiting for it
        {"2: POSIX  ADVISORY  WRITE 7 00:1a:5 0 EOF\n"
         "3: FLOCK  ADVISORY  WRITE 4242 08:02:131 0 EOF\n",
         true},
        {"junk\n\n3: FLOCK\n", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FolderLock::locksTableHolds(c.table, 8, 2, 131), c.held) << c.table;
}

} // namespace
} // namespace dayvex
