// Start-up of the window: one window per data folder, unfinished writes rolled back before the
// first read, and a data file too large to address.
#include "mainwindow/startup.h"

#include "mainwindowfixture.h"
#include "platform/errors.h"
#include "store/folderlock.h"
#include "store/rollbackjournal.h"

#include <QDir>

#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dayvex::test {
namespace {

// Another process holding the folder's lock, as a first window does, until it is ended.
class OtherWindow final
{
public:
    explicit OtherWindow(const std::string &folder)
    {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            FolderLock lock;
            const bool locked = lock.acquire(folder) == FolderLock::Result::Locked;
            const char c = locked ? 'l' : 'b';
            (void)!::write(ready[1], &c, 1);
            char wait = 0;
            (void)!::read(done[0], &wait, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        done_ = done[1];
        char c = 0;
        locked_ = ::read(ready[0], &c, 1) == 1 && c == 'l';
        ::close(ready[0]);
    }
    ~OtherWindow() { end(); }
    bool locked() const { return locked_; }
    void end()
    {
        if (pid_ <= 0)
            return;
        const char c = 'x';
        (void)!::write(done_, &c, 1);
        ::close(done_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool locked_ = false;
};

// An empty journal of the data file at path, naming it by its device and inode.
RollbackJournal journalOf(const std::string &path)
{
    struct stat st
    {
    };
    RollbackJournal journal;
    if (::stat(path.c_str(), &st) == 0) {
        journal.device = st.st_dev;
        journal.inode = st.st_ino;
    }
    return journal;
}

using StartUp = MainWindowFixture;

TEST_F(StartUp, SecondWindowOnAFolderSaysSoAndChangesNothing)
{
    writeAppts(apptBytes(0, day(5), "09:00 am", "Kept"));
    const std::string before = appts();
    OtherWindow first(folder());
    ASSERT_TRUE(first.locked());

    FolderLock lock;
    std::ostringstream err;
    EXPECT_FALSE(takeDataFolder(folder(), lock, err));
    const std::string message = "Dayvex is already open on the folder " + folder() +
                                ". Use that window, or close it before starting another";
    EXPECT_EQ(err.str(), "dayvex: " + message + ".\n");
    EXPECT_EQ(dialogs_.errors, QStringList{QString::fromStdString(message)});
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(appts(), before);
    // Nothing was created: no to-do file, no journal of a write.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("ToDoList.dat"))));

    // Once the first window has gone, the folder is free.
    first.end();
    dialogs_.errors.clear();
    EXPECT_TRUE(takeDataFolder(folder(), lock, err));
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(dialogs_.errors.isEmpty());
    OtherWindow third(folder());
    EXPECT_FALSE(third.locked());
}

TEST_F(StartUp, UnfinishedWriteIsRolledBackBeforeTheWindowReads)
{
    const std::string old = apptBytes(0, day(5), "09:00 am", "Old title");
    writeAppts(old + apptBytes(1, day(6), "10:00 am", "Second"));
    // A kill in the middle of overwriting record 0: half of it is new.
    RollbackJournal journal = journalOf(path("ApptList.dat"));
    journal.oldSize = 2 * kApptSize;
    journal.ranges.push_back({0, std::vector<std::uint8_t>(old.begin(), old.end())});
    const std::vector<std::uint8_t> bytes = journal.encode();
    writeFile("ApptList.dat.undo", std::string(bytes.begin(), bytes.end()));
    std::string torn = appts();
    torn.replace(100, 200, std::string(200, 'N'));
    writeAppts(torn);
    // And an append cut short in the to-do file.
    writeToDos(toDoBytes(0, day(5), "1", "Task") + std::string(100, 'P'));
    RollbackJournal append = journalOf(path("ToDoList.dat"));
    append.oldSize = kToDoSize;
    append.ranges.push_back({static_cast<std::int64_t>(kToDoSize), {}});
    const std::vector<std::uint8_t> appendBytes = append.encode();
    writeFile("ToDoList.dat.undo", std::string(appendBytes.begin(), appendBytes.end()));

    FolderLock lock;
    std::ostringstream err;
    ASSERT_TRUE(takeDataFolder(folder(), lock, err));
    EXPECT_EQ(appts(), old + apptBytes(1, day(6), "10:00 am", "Second"));
    EXPECT_EQ(toDos(), toDoBytes(0, day(5), "1", "Task"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("ApptList.dat.undo"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("ToDoList.dat.undo"))));
    EXPECT_TRUE(dialogs_.errors.isEmpty());

    TfrmMain &w = open();
    EXPECT_EQ(w.pnlAppts->text(), QStringLiteral("1 Appointment"));
}

// More records than 16-bit positions can address: the build stops with the overflow error
// (which the application's handler shows in its error box), nothing is written, and the window
// is open all the same.
TEST_F(StartUp, MoreThan32768RecordsIsAnOverflowAndTheWindowStillOpens)
{
    std::string bytes = toDoBytes(0, day(5), "1", "First");
    bytes.resize(32769 * kToDoSize, '\0');
    writeToDos(bytes);
    writeAppts("");
    std::string message;
    try {
        open();
    } catch (const EIntOverflow &e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Integer overflow: " + path("ToDoList.dat") +
                           " holds 32769 records, more "
                           "than 32768");
    ASSERT_TRUE(win_);
    EXPECT_TRUE(win_->isVisible());
    EXPECT_EQ(toDos(), bytes);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("ToDoList.dat.undo"))));
}

} // namespace
} // namespace dayvex::test
