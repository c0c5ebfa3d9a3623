#include "platform/errors.h"
#include "platform/regional.h"
#include "rawrecords.h"
#include "store/backup.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex::test {
namespace {

namespace fs = std::filesystem;

// The date of record 0 in the generated files. Record i gets this value plus i, so no two records
// of a file have the same date.
constexpr double kJan1998 = 729390.0;

// Builds a whole to-do file with records numbered from 0. Number, date and text all depend on the
// index, so a lost or moved record shows in a byte comparison. Tests pass another status to make a
// copy differ from the data it might replace.
std::string toDos(int count, const std::string &status = "2")
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += rawToDo(i, kJan1998 + i, status, "To do " + std::to_string(i));
    return bytes;
}

// The same for appointments. With the status "D" every record counts as deleted, so a backup of
// such a file would be empty.
std::string appts(int count, const std::string &status = "A")
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += rawAppt(i, kJan1998 + i, "09:00 am", "Appt " + std::to_string(i), status);
    return bytes;
}

// The names in a folder, to see that no temporary file is left behind.
std::vector<std::string> namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no particular order, so they are sorted to compare with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class BackupTest : public ::testing::Test
{
protected:
    // The reports group their digits by the regional settings, and the expected texts here have US
    // commas, as in 1,500.
    void SetUp() override { setRegional(RegionalSettings::us()); }

    void write(const char *name, const std::string &bytes) { writeFile(dir.file(name), bytes); }
    std::string read(const char *name) const { return readRaw(dir.file(name)); }

    TempFolder dir;
};

TEST_F(BackupTest, PurgesDeletedAppointmentsAndRenumbersTheRestInOrder)
{
    // 1500 appointments, every fifth one deleted; a few done ones are kept like any other.
    std::string source;
    for (int i = 0; i < 1500; ++i) {
        // Indices 4, 9 and so on up to 1499 are deleted, which makes 300 of 1500. Deletion is
        // tested first, so a multiple of 7 such as 14 is deleted too and not marked done.
        const std::string status = i % 5 == 4 ? "D" : (i % 7 == 0 ? "X" : "A");
        source += rawAppt(i, kJan1998 + i, "10:15 am", "Appt " + std::to_string(i), status,
                          "notes of " + std::to_string(i));
    }
    write("ApptList.dat", source);
    // The deleted item stands in the middle, so the one after it has to move from number 2 to
    // number 1.
    const std::string toDoSource = rawToDo(0, kJan1998, "X", "done") +
                                   rawToDo(1, kJan1998, "D", "deleted") +
                                   rawToDo(2, kJan1998, "T", "call");
    write("ToDoList.dat", toDoSource);

    const BackupCounts counts = backupDataFiles(dir.folder());

    // The text is one string with carriage returns as line breaks. The purged figure is the
    // records read less those copied: 1500 - 1200 = 300.
    EXPECT_EQ(backupReport(counts),
              "Dayvex\r-----------------------------------------------------------\r"
              "Appointments Processed:\t1,500\r"
              "Appointments Purged:\t\t300\r"
              "Appointments Backed Up:\t1,200\r\r"
              "To Do Items Processed:\t\t3\r"
              "To Do Items Purged:\t\t1\r"
              "To Do Items Backed Up:\t\t2");
    // The data files are not changed.
    EXPECT_EQ(read("ApptList.dat"), source);
    EXPECT_EQ(read("ToDoList.dat"), toDoSource);

    const std::string copy = read("ApptList.bak");
    // The loop below cuts records out of the copy by position, and substr would throw if the copy
    // were too short.
    ASSERT_EQ(copy.size(), 1200 * kRawApptSize);
    // j is the position in the copy and lags behind i by the deletions so far: source record 5
    // becomes 4, and 1498 becomes 1199.
    int j = 0;
    for (int i = 0; i < 1500; ++i) {
        if (i % 5 == 4)
            continue;
        // Each kept record is its source record with its new position as its number.
        std::string expected =
            source.substr(static_cast<std::size_t>(i) * kRawApptSize, kRawApptSize);
        // The record number is the 16-bit value at offset 0. Patching it alone and comparing the
        // whole record proves that no other byte changed.
        putRawInt16(expected, 0, static_cast<std::int16_t>(j));
        ASSERT_EQ(copy.substr(static_cast<std::size_t>(j) * kRawApptSize, kRawApptSize), expected)
            << "copy record " << j;
        ++j;
    }
    std::string expectedToDos =
        rawToDo(0, kJan1998, "X", "done") + rawToDo(1, kJan1998, "T", "call");
    EXPECT_EQ(read("ToDoList.bak"), expectedToDos);
    // The complete list of names shows that no working file stays behind.
    EXPECT_EQ(namesIn(dir.folder()), (std::vector<std::string>{"ApptList.bak", "ApptList.dat",
                                                               "ToDoList.bak", "ToDoList.dat"}));

    // Restore then brings the purge into the data files.
    const std::optional<RestoreCounts> restored = restoreDataFiles(dir.folder());
    // An empty optional would mean that the copies were not found, and the next line reads the
    // counts from it.
    ASSERT_TRUE(restored);
    EXPECT_EQ(restoreReport(*restored),
              "Dayvex\r-----------------------------------------------------------\r"
              "Appointments Restored:\t\t1,200\r\r"
              "To Do Items Restored:\t\t2");
    // From here on the deleted records are gone from the data files as well.
    EXPECT_EQ(read("ApptList.dat"), copy);
    EXPECT_EQ(read("ToDoList.dat"), expectedToDos);
    // The copies stay, so they can be restored again.
    EXPECT_EQ(read("ApptList.bak"), copy);
    EXPECT_EQ(namesIn(dir.folder()).size(), 4u);
}

TEST_F(BackupTest, EmptyDataFilesGiveEmptyCopiesAndZeroCounts)
{
    // Files without any record are valid input: backup still creates both copies, each with no
    // bytes.
    write("ApptList.dat", "");
    write("ToDoList.dat", "");
    const BackupCounts counts = backupDataFiles(dir.folder());
    EXPECT_EQ(backupReport(counts),
              "Dayvex\r-----------------------------------------------------------\r"
              "Appointments Processed:\t0\rAppointments Purged:\t\t0\rAppointments Backed Up:\t0"
              "\r\rTo Do Items Processed:\t\t0\rTo Do Items Purged:\t\t0\r"
              "To Do Items Backed Up:\t\t0");
    EXPECT_EQ(read("ApptList.bak"), "");
    EXPECT_EQ(read("ToDoList.bak"), "");
}

TEST_F(BackupTest, ReportNumbersUseTheRegionalThousandsSeparator)
{
    // The settings are passed in directly, so the US settings made by SetUp stay in force for
    // everything else.
    RegionalSettings german = RegionalSettings::us();
    german.thousandSeparator = '.';
    BackupCounts counts;
    // 32768 is one more than a signed 16-bit number holds, so the counts must be wider than the
    // record numbers. Less the 1000 copied, it gives the 31.768 expected below, while 999 gets no
    // separator.
    counts.apptsRead = 32768;
    counts.apptsCopied = 1000;
    counts.toDosRead = 999;
    counts.toDosCopied = 999;
    const std::string text = backupReport(counts, german);
    EXPECT_NE(text.find("Processed:\t32.768\r"), std::string::npos) << text;
    EXPECT_NE(text.find("Purged:\t\t31.768\r"), std::string::npos) << text;
    EXPECT_NE(text.find("Backed Up:\t1.000\r"), std::string::npos) << text;
    EXPECT_NE(text.find("Backed Up:\t\t999"), std::string::npos) << text;
}

TEST_F(BackupTest, DamagedRecordsAreCopiedWholeAndAPartialTailIsLeftOut)
{
    // A date that is not a number and a text that is no time would trip code that interprets
    // fields. Backup needs only the status and the number, so the record must pass through
    // untouched.
    std::string damaged = rawAppt(1, std::numeric_limits<double>::quiet_NaN(), "x", "nan");
    damaged[10] = static_cast<char>(200); // a title length byte far above its capacity
    // The deleted record and the 100 loose bytes are both left out, for different reasons: the
    // first is counted as read and purged, the second is not counted at all.
    const std::string source = rawAppt(0, kJan1998, "09:00 am", "fine") + damaged +
                               rawAppt(2, kJan1998, "", "", "D") + std::string(100, 'z');
    write("ApptList.dat", source);
    write("ToDoList.dat", rawToDo(0, kJan1998, "2", "x") + std::string(5, 'q'));

    const BackupCounts counts = backupDataFiles(dir.folder());
    EXPECT_EQ(counts.apptsRead, 3);
    EXPECT_EQ(counts.apptsCopied, 2);
    EXPECT_EQ(counts.toDosRead, 1);
    // The kept records were already numbers 0 and 1, so the copy equals the start of the source.
    EXPECT_EQ(read("ApptList.bak"), source.substr(0, 2 * kRawApptSize));
    EXPECT_EQ(read("ToDoList.bak"), rawToDo(0, kJan1998, "2", "x"));
    EXPECT_EQ(read("ApptList.dat"), source);
}

TEST_F(BackupTest, RestoreWithoutBothCopiesChangesNothing)
{
    const std::string apptData = appts(3), toDoData = toDos(2);
    // Covers one copy alone, the other alone, and neither, for which the empty name stands.
    for (const char *present : {"ApptList.bak", "ToDoList.bak", ""}) {
        SCOPED_TRACE(present);
        // fs::remove returns false for a file that is not there and does not throw, so the first
        // round needs no special case.
        fs::remove(dir.file("ApptList.bak"));
        fs::remove(dir.file("ToDoList.bak"));
        write("ApptList.dat", apptData);
        write("ToDoList.dat", toDoData);
        if (*present)
            write(present, "");
        // The copy that is present has no bytes, so what counts here is that files exist, not what
        // they hold.
        EXPECT_FALSE(backupFilesExist(dir.folder()));
        // Missing copies are an ordinary outcome and give an empty result. Exceptions are kept for
        // copies that exist but cannot be used.
        EXPECT_FALSE(restoreDataFiles(dir.folder()));
        EXPECT_EQ(read("ApptList.dat"), apptData);
        EXPECT_EQ(read("ToDoList.dat"), toDoData);
    }
    EXPECT_EQ(noBackupFilesWarning(),
              "Dayvex\r--------------\rThere are no backup files to restore!");
}

TEST_F(BackupTest, RestoreRefusesACopyThatIsNotWhole)
{
    const std::string apptData = appts(3), toDoData = toDos(2);
    struct Case
    {
        const char *name;
        std::string apptCopy, toDoCopy;
    };
    // Each case damages one copy and leaves the other whole. Both data files must stay as they
    // were, so both copies have to be examined before either data file is replaced.
    const Case cases[] = {
        {"partial appointment copy", appts(2) + "xx", toDos(1)},
        {"partial to-do copy", appts(2), toDos(1) + std::string(318, 'y')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("ApptList.dat", apptData);
        write("ToDoList.dat", toDoData);
        write("ApptList.bak", c.apptCopy);
        write("ToDoList.bak", c.toDoCopy);
        try {
            restoreDataFiles(dir.folder());
            ADD_FAILURE() << "a damaged copy was restored";
        } catch (const RunTimeError &e) {
            EXPECT_NE(std::string(e.what()).find(".bak"), std::string::npos) << e.what();
        }
        EXPECT_EQ(read("ApptList.dat"), apptData);
        EXPECT_EQ(read("ToDoList.dat"), toDoData);
        // Two data files and two copies: a refused restore adds nothing to the folder.
        EXPECT_EQ(namesIn(dir.folder()).size(), 4u);
    }
}

TEST_F(BackupTest, ADataFileThatIsALinkStaysALink)
{
    TempFolder elsewhere;
    writeFile(elsewhere.file("appts"), appts(3));
    fs::create_symlink(elsewhere.file("appts"), dir.file("ApptList.dat"));
    write("ToDoList.dat", toDos(2));
    write("ApptList.bak", appts(1, "X"));
    write("ToDoList.bak", toDos(1, "X"));

    ASSERT_TRUE(restoreDataFiles(dir.folder()));
    EXPECT_TRUE(fs::is_symlink(dir.file("ApptList.dat")));
    EXPECT_EQ(readRaw(elsewhere.file("appts")), appts(1, "X"));
    EXPECT_EQ(read("ToDoList.dat"), toDos(1, "X"));
}

// A rename that fails for real: the target's name is taken by a folder that is not empty.
TEST_F(BackupTest, RestorePutsTheFirstFileBackWhenTheSecondRenameFails)
{
    // Four items against one in the copy, so the check below can tell whether the old file is
    // back.
    const std::string toDoData = toDos(4);
    write("ToDoList.dat", toDoData);
    fs::create_directory(dir.file("ApptList.dat"));
    write("ApptList.dat/keep", "x");
    write("ToDoList.bak", toDos(1));
    write("ApptList.bak", appts(1));

    // The to-do file has already been replaced when the appointment rename fails, so the operation
    // must undo that before it reports the error.
    EXPECT_THROW(restoreDataFiles(dir.folder()), EInOutError);
    EXPECT_EQ(read("ToDoList.dat"), toDoData);
    EXPECT_EQ(read("ApptList.dat/keep"), "x");
    EXPECT_EQ(namesIn(dir.folder()), (std::vector<std::string>{"ApptList.bak", "ApptList.dat",
                                                               "ToDoList.bak", "ToDoList.dat"}));
}

TEST_F(BackupTest, BackupKeepsThePreviousCopiesWhenTheSecondRenameFails)
{
    write("ToDoList.dat", toDos(4));
    write("ApptList.dat", appts(4));
    // The earlier copy holds one item and the data file four, which shows whether the old copy was
    // put back after the new one had taken its name.
    const std::string oldCopy = toDos(1);
    write("ToDoList.bak", oldCopy);
    fs::create_directory(dir.file("ApptList.bak"));
    write("ApptList.bak/keep", "x");

    EXPECT_THROW(backupDataFiles(dir.folder()), EInOutError);
    EXPECT_EQ(read("ToDoList.bak"), oldCopy);
    EXPECT_EQ(namesIn(dir.folder()), (std::vector<std::string>{"ApptList.bak", "ApptList.dat",
                                                               "ToDoList.bak", "ToDoList.dat"}));
}

TEST_F(BackupTest, AFirstBackupThatFailsLeavesNoCopyBehind)
{
    // There is no earlier to-do copy here, so undoing the first rename means deleting the new
    // file, with nothing to put back.
    write("ToDoList.dat", toDos(2));
    write("ApptList.dat", appts(2));
    fs::create_directory(dir.file("ApptList.bak"));
    write("ApptList.bak/keep", "x");
    EXPECT_THROW(backupDataFiles(dir.folder()), EInOutError);
    // The to-do copy, renamed into place first, is taken away again: no half backup is left.
    EXPECT_FALSE(fs::exists(dir.file("ToDoList.bak")));
}

// A small file system of its own, mounted for the test: only root may mount one, so the tests
// that need it are skipped for other users (the CI machine runs them as root).
class SmallFileSystem final
{
public:
    // Mounts over a fresh temporary folder. Without root, or when the mount fails, the object
    // still offers that folder as a plain one, and mounted() tells the two apart.
    explicit SmallFileSystem(int kilobytes)
    {
        if (::geteuid() != 0)
            return;
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        mounted_ = ::mount("tmpfs", dir_.folder().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    // A second object for the same mount would unmount it twice.
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;
    // The body of a destructor runs before the members are destroyed, so the mount is gone by the
    // time TempFolder clears its folder.
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount(dir_.folder().c_str());
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly()
    {
        // MS_REMOUNT changes the flags of the existing mount and keeps its files, so a test fills
        // the file system first and locks it afterwards.
        return ::mount("tmpfs", dir_.folder().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) ==
               0;
    }
    std::string folder() const { return dir_.folder(); }
    std::string file(const char *name) const { return dir_.file(name); }

private:
    TempFolder dir_;
    bool mounted_ = false;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test itself.
#define REQUIRE_MOUNT(fsys)                                                                        \
    if (!(fsys).mounted())                                                                         \
    GTEST_SKIP() << "needs root to mount a small file system"

// Backup on file systems that run full at every point of the copy: each attempt either
// succeeds with whole copies or fails with the previous copies and the data files untouched.
TEST(BackupOnAFullDisk, FailsWithoutLosingThePreviousCopies)
{
    const std::string toDoData = toDos(100), apptData = appts(200);
    const std::string oldToDoCopy = toDos(10), oldApptCopy = appts(10);
    bool failed = false, succeeded = false;
    for (int kb = 108; kb <= 260 && !succeeded; kb += 4) {
        SCOPED_TRACE(kb);
        SmallFileSystem disk(kb);
        REQUIRE_MOUNT(disk);
        if (!(tryWriteFile(disk.file("ToDoList.dat"), toDoData) &&
              tryWriteFile(disk.file("ApptList.dat"), apptData) &&
              tryWriteFile(disk.file("ToDoList.bak"), oldToDoCopy) &&
              tryWriteFile(disk.file("ApptList.bak"), oldApptCopy)))
            continue; // the fixture itself did not fit
        try {
            backupDataFiles(disk.folder());
            succeeded = true;
            EXPECT_EQ(readRaw(disk.file("ToDoList.bak")), toDoData);
            EXPECT_EQ(readRaw(disk.file("ApptList.bak")), apptData);
        } catch (const EInOutError &e) {
            failed = true;
            EXPECT_NE(std::string(e.what()).find("Disk full"), std::string::npos) << e.what();
            EXPECT_EQ(readRaw(disk.file("ToDoList.bak")), oldToDoCopy);
            EXPECT_EQ(readRaw(disk.file("ApptList.bak")), oldApptCopy);
        }
        EXPECT_EQ(readRaw(disk.file("ToDoList.dat")), toDoData);
        EXPECT_EQ(readRaw(disk.file("ApptList.dat")), apptData);
        EXPECT_EQ(namesIn(disk.folder()).size(), 4u);
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(succeeded);
}

TEST(BackupOnAFullDisk, RestoreFailsWithoutLosingTheDataFiles)
{
    const std::string toDoData = toDos(100), apptData = appts(200);
    const std::string toDoCopy = toDos(90, "X"), apptCopy = appts(180, "X");
    bool failed = false, succeeded = false;
    for (int kb = 168; kb <= 400 && !succeeded; kb += 4) {
        SCOPED_TRACE(kb);
        SmallFileSystem disk(kb);
        REQUIRE_MOUNT(disk);
        if (!(tryWriteFile(disk.file("ToDoList.dat"), toDoData) &&
              tryWriteFile(disk.file("ApptList.dat"), apptData) &&
              tryWriteFile(disk.file("ToDoList.bak"), toDoCopy) &&
              tryWriteFile(disk.file("ApptList.bak"), apptCopy)))
            continue; // the fixture itself did not fit
        try {
            restoreDataFiles(disk.folder());
            succeeded = true;
            EXPECT_EQ(readRaw(disk.file("ToDoList.dat")), toDoCopy);
            EXPECT_EQ(readRaw(disk.file("ApptList.dat")), apptCopy);
        } catch (const EInOutError &e) {
            failed = true;
            EXPECT_NE(std::string(e.what()).find("Disk full"), std::string::npos) << e.what();
            EXPECT_EQ(readRaw(disk.file("ToDoList.dat")), toDoData);
            EXPECT_EQ(readRaw(disk.file("ApptList.dat")), apptData);
        }
        EXPECT_EQ(readRaw(disk.file("ToDoList.bak")), toDoCopy);
        EXPECT_EQ(readRaw(disk.file("ApptList.bak")), apptCopy);
        EXPECT_EQ(namesIn(disk.folder()).size(), 4u);
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(succeeded);
}

// A folder the program may not write to: a file system mounted read-only when the test runs as
// root (whom access rights do not stop), a folder without write permission otherwise.
TEST(BackupOnAFullDisk, AReadOnlyFolderGivesAnErrorAndChangesNothing)
{
    SmallFileSystem disk(512);
    const bool root = ::geteuid() == 0;
    if (root)
        REQUIRE_MOUNT(disk);
    const std::string toDoData = toDos(3), apptData = appts(3, "D");
    const std::string toDoCopy = toDos(1), apptCopy = appts(1);
    writeFile(disk.file("ToDoList.dat"), toDoData);
    writeFile(disk.file("ApptList.dat"), apptData);
    writeFile(disk.file("ToDoList.bak"), toDoCopy);
    writeFile(disk.file("ApptList.bak"), apptCopy);
    if (root)
        ASSERT_TRUE(disk.makeReadOnly());
    else
        fs::permissions(disk.folder(), fs::perms::owner_read | fs::perms::owner_exec);

    for (bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "backup" : "restore");
        try {
            if (backup)
                backupDataFiles(disk.folder());
            else
                restoreDataFiles(disk.folder());
            ADD_FAILURE() << "wrote to a read-only folder";
        } catch (const EInOutError &e) {
            EXPECT_EQ(e.code(), EInOutError::kAccessDenied);
            EXPECT_NE(std::string(e.what()).find(disk.folder()), std::string::npos) << e.what();
        }
        EXPECT_EQ(readRaw(disk.file("ToDoList.dat")), toDoData);
        EXPECT_EQ(readRaw(disk.file("ApptList.dat")), apptData);
        EXPECT_EQ(readRaw(disk.file("ToDoList.bak")), toDoCopy);
        EXPECT_EQ(readRaw(disk.file("ApptList.bak")), apptCopy);
    }
    if (!root)
        fs::permissions(disk.folder(), fs::perms::owner_all);
}

// A copy of one record more than a data file can number is refused for that, not for a size
// that is a whole number of records after all.
TEST_F(BackupTest, RestoreRefusesACopyOfTooManyRecordsSayingSo)
{
    write("ApptList.bak", appts(1));
    // Record numbers are signed 16-bit values from 0 to 32767, which allows 32768 records. This
    // file has one more but no partial record, so only the count can be the reason for refusing
    // it.
    write("ToDoList.bak", std::string(std::size_t{32769} * kRawToDoSize, '\0'));
    write("ApptList.dat", appts(2));
    write("ToDoList.dat", toDos(2));
    try {
        restoreDataFiles(dir.folder());
        FAIL() << "the copy was restored";
    } catch (const RunTimeError &e) {
        const std::string message = e.what();
        // The message must give the count and the limit, must not speak of a partial record, and
        // must name the copy at fault, since there are two.
        EXPECT_NE(message.find("32769 records, more than the 32768"), std::string::npos) << message;
        EXPECT_EQ(message.find("whole number"), std::string::npos) << message;
        EXPECT_NE(message.find(dir.file("ToDoList.bak")), std::string::npos) << message;
    }
    EXPECT_EQ(read("ToDoList.dat"), toDos(2));
}

// A named pipe in a copy's place is refused at once: a Restore never waits for a writer.
TEST_F(BackupTest, RestoreRefusesANamedPipeWithoutBlocking)
{
    write("ApptList.bak", appts(1));
    // Opening a pipe for reading normally waits until something opens it for writing. Nothing does
    // here, so a plain open would hang the test; the kind of file has to be noticed without
    // waiting.
    ASSERT_EQ(::mkfifo(dir.file("ToDoList.bak").c_str(), 0600), 0);
    write("ApptList.dat", appts(2));
    write("ToDoList.dat", toDos(2));
    try {
        restoreDataFiles(dir.folder());
        FAIL() << "the pipe was restored";
    } catch (const RunTimeError &e) {
        EXPECT_NE(std::string(e.what()).find("is a named pipe, not a file"), std::string::npos)
            << e.what();
    }
    // The appointment copy is good, yet its data file must stay too: one bad copy stops the whole
    // restore.
    EXPECT_EQ(read("ToDoList.dat"), toDos(2));
    EXPECT_EQ(read("ApptList.dat"), appts(2));
}

// Every file Backup and Restore replace keeps its access rights, and a link in its place stays
// a link whose target gets the new content.
TEST_F(BackupTest, ReplacedFilesKeepTheirModeAndLinks)
{
    struct Case
    {
        const char *what;
        const char *replaced;
        bool backup;
    };
    for (const Case c :
         {Case{"backup", "ToDoList.bak", true}, Case{"restore", "ToDoList.dat", false}}) {
        SCOPED_TRACE(c.what);
        TempFolder folder, elsewhere;
        writeFile(folder.file("ApptList.dat"), appts(2));
        writeFile(folder.file("ToDoList.dat"), toDos(3));
        writeFile(folder.file("ApptList.bak"), appts(1));
        writeFile(folder.file("ToDoList.bak"), toDos(1));
        // The replaced file lives elsewhere, reached by a link, and only its owner may read it.
        const std::string real = elsewhere.file(c.replaced);
        fs::rename(folder.file(c.replaced), real);
        ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
        fs::create_symlink(real, folder.file(c.replaced));
        if (c.backup)
            backupDataFiles(folder.folder());
        else
            ASSERT_TRUE(restoreDataFiles(folder.folder()));
        EXPECT_TRUE(fs::is_symlink(folder.file(c.replaced)));
        EXPECT_EQ(readRaw(real), c.backup ? toDos(3) : toDos(1));
        EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(namesIn(elsewhere.path()), std::vector<std::string>{c.replaced});
    }
}

} // namespace
} // namespace dayvex::test
