// The data files: append, overwrite, read, scan and mark deleted, and how failures surface.
#include "store/recordfile.h"

#include "platform/errors.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {
namespace {

using test::TempFolder;

// RecNo is left alone because append sets it from the position; a test that writes bytes itself
// must fill it in.
TApptRecord appt(const std::string &title, DateTime date = 729390, const char *status = "A")
{
    TApptRecord r;
    r.ApptTitle = title;
    r.ApptDate = date;
    r.ApptTime = "09:00 am";
    // A new string moved in: assigning the C string in place trips a false -Wrestrict
    // warning inside std::string in GCC 12's optimised builds.
    r.ApptStatus = std::string(status);
    return r;
}

// Asks the file system rather than the record file, so bytes of a partial record count too.
std::uintmax_t sizeOf(const std::string &path)
{
    return std::filesystem::file_size(path);
}

// Each test gets its own folder. The folder must stay declared before the file, since members are
// initialised in that order and the file's path is taken from it.
class RecordFileTest : public ::testing::Test
{
protected:
    TempFolder dir;
    ApptFile file{dir.file("ApptList.dat")};
};

TEST_F(RecordFileTest, CreateMakesAnEmptyFileAndNeverTruncates)
{
    EXPECT_FALSE(file.exists());
    file.createIfMissing();
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.count(), 0);
    int visits = 0;
    // The comma counts the visit and then returns false, which tells the scan that the record was
    // not changed.
    file.scan([&](int, TApptRecord &) { return ++visits, false; });
    EXPECT_EQ(visits, 0);

    TApptRecord r = appt("Kept");
    file.append(r);
    // A second call on a file that holds a record must leave that record in place.
    file.createIfMissing();
    EXPECT_EQ(file.count(), 1);
}

TEST_F(RecordFileTest, AppendNumbersRecordsByPosition)
{
    file.createIfMissing();
    for (int i = 0; i < 3; ++i) {
        TApptRecord r = appt("Item " + std::to_string(i));
        r.RecNo = 99; // whatever the buffer held, the position wins
        EXPECT_EQ(file.append(r), i);
        EXPECT_EQ(r.RecNo, i);
    }
    // Three records of 329 bytes, 987 in all: no header and no padding between them.
    EXPECT_EQ(sizeOf(file.path()), 3u * 329u);
    TApptRecord r;
    file.read(1, r);
    EXPECT_EQ(r.RecNo, 1);
    EXPECT_EQ(r.ApptTitle, "Item 1");
}

TEST_F(RecordFileTest, OverwriteAndMarkDeletedChangeOneRecordOnly)
{
    file.createIfMissing();
    for (const char *t : {"A", "B", "C"}) {
        TApptRecord r = appt(t);
        r.ApptNotes = "notes of " + std::string(t);
        file.append(r);
    }
    TApptRecord r;
    file.read(1, r);
    r.ApptTitle = "B changed";
    file.overwrite(1, r);

    // Until this read the buffer still holds record 1, so it is refilled to match the position
    // that is marked next.
    file.read(2, r);
    file.markDeleted(2, r);
    EXPECT_EQ(r.ApptStatus, "D");

    // Read afresh from the file: record 0 is untouched, and record 2 keeps its title, notes,
    // number and date although its status changed.
    const std::vector<TApptRecord> all = file.readAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].ApptTitle, "A");
    EXPECT_EQ(all[1].ApptTitle, "B changed");
    EXPECT_EQ(all[2].ApptStatus, "D");
    EXPECT_EQ(all[2].ApptTitle, "C");
    EXPECT_EQ(all[2].ApptNotes, "notes of C");
    EXPECT_EQ(all[2].RecNo, 2);
    EXPECT_EQ(all[2].ApptDate, 729390);

    // The same for the other record kind. The last read replaces the buffer, so the status seen is
    // the one that reached the file.
    ToDoFile todos(dir.file("ToDoList.dat"));
    todos.createIfMissing();
    TToDoRecord t;
    t.ToDoStatus = "1";
    t.ToDoTitle = "Call";
    todos.append(t);
    todos.markDeleted(0, t);
    todos.read(0, t);
    EXPECT_EQ(t.ToDoStatus, "D");
    EXPECT_EQ(t.ToDoTitle, "Call");
}

TEST_F(RecordFileTest, ScanVisitsInOrderAndWritesBackChangedRecords)
{
    file.createIfMissing();
    for (const char *t : {"one", "two", "three"}) {
        TApptRecord r = appt(t);
        file.append(r);
    }
    std::vector<std::string> seen;
    // The callback's result decides the write-back: only record 1 returns true, so only its new
    // title may appear in the file.
    file.scan([&](int n, TApptRecord &r) {
        seen.push_back(std::to_string(n) + r.ApptTitle);
        if (n == 1) {
            r.ApptTitle = "TWO";
            return true;
        }
        return false;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"0one", "1two", "2three"}));
    TApptRecord r;
    file.read(1, r);
    EXPECT_EQ(r.ApptTitle, "TWO");
    file.read(2, r);
    EXPECT_EQ(r.ApptTitle, "three");
}

// A scan reads a large file a part at a time: every record is visited once, in order, whole,
// and a record written back lands at its own position wherever the parts meet.
TEST_F(RecordFileTest, ScanOfALargeFileSeesEveryRecordOnce)
{
    constexpr int kCount = 2500;
    {
        // 2500 records of 329 bytes make 822500, and the 100 bytes of 'x' left at the end are a
        // partial record that the scan must neither visit nor drop.
        std::vector<std::uint8_t> bytes(kCount * TApptRecord::kSize + 100, 'x');
        for (int i = 0; i < kCount; ++i) {
            TApptRecord r = appt("record " + std::to_string(i), 729390 + i);
            // These records bypass append, so the number is set by hand to agree with the
            // position.
            r.RecNo = static_cast<std::int16_t>(i);
            r.encode(bytes.data() + static_cast<std::size_t>(i) * TApptRecord::kSize);
        }
        test::writeFile(file.path(), bytes);
    }
    // Every seventh record spreads the write-backs over the whole file, and the last one is named
    // as well so that the record next to the partial tail is covered whatever the count.
    const auto changed = [](int n) { return n % 7 == 0 || n == kCount - 1; };
    int expected = 0;
    file.scan([&](int n, TApptRecord &r) {
        // The running counter catches a skipped, repeated or misplaced record at once; the check
        // after the scan catches one that ended early.
        EXPECT_EQ(n, expected++);
        EXPECT_EQ(r.RecNo, n);
        EXPECT_EQ(r.ApptTitle, "record " + std::to_string(n));
        EXPECT_EQ(r.ApptDate, 729390 + n);
        if (!changed(n))
            return false;
        r.ApptTitle = "changed " + std::to_string(n);
        return true;
    });
    EXPECT_EQ(expected, kCount);
    // Write-backs replace bytes in place, so the length stays at 822600, partial tail included.
    EXPECT_EQ(sizeOf(file.path()), kCount * TApptRecord::kSize + 100);
    const std::vector<TApptRecord> after = file.readAll();
    ASSERT_EQ(after.size(), static_cast<std::size_t>(kCount));
    for (int n = 0; n < kCount; ++n) {
        // Unchanged neighbours are checked too, since a write-back at a wrong offset would damage
        // them.
        EXPECT_EQ(after[static_cast<std::size_t>(n)].ApptTitle,
                  (changed(n) ? "changed " : "record ") + std::to_string(n))
            << n;
    }
}

TEST_F(RecordFileTest, PartialTailIsNoRecordAndAppendReplacesIt)
{
    file.createIfMissing();
    TApptRecord r = appt("whole");
    file.append(r);
    {
        // The inner block closes the stream, so the 100 bytes are in the file before it is
        // counted.
        std::ofstream tail(file.path(), std::ios::binary | std::ios::app);
        tail << std::string(100, 'x');
    }
    // 429 bytes hold one whole record; the remaining 100 are not counted, and position 1 cannot be
    // read.
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(file.readAll().size(), 1u);
    EXPECT_THROW(file.read(1, r), EInOutError);

    TApptRecord next = appt("next");
    EXPECT_EQ(file.append(next), 1);
    // The new record starts at byte 329, over the tail, and ends at 658. Written after the tail it
    // would have started at 429, out of step with its position.
    EXPECT_EQ(sizeOf(file.path()), 2u * 329u);
    file.read(1, r);
    EXPECT_EQ(r.ApptTitle, "next");
}

TEST_F(RecordFileTest, ReadingPastTheEndFails)
{
    file.createIfMissing();
    TApptRecord r;
    try {
        file.read(0, r);
        FAIL() << "read of an empty file succeeded";
    } catch (const EInOutError &e) {
        EXPECT_EQ(std::string(e.what()), "Read beyond end of file: " + file.path());
    }
    EXPECT_THROW(file.read(-1, r), EInOutError);
    // A write far past the end would leave records whose number is not their position.
    EXPECT_THROW(file.overwrite(5, r), EInOutError);
    // The refused overwrite must not have stretched the file either.
    EXPECT_EQ(sizeOf(file.path()), 0u);
}

TEST(RecordFileErrors, MissingFolderAndFileAreReported)
{
    TempFolder dir;
    // One path and the start of the message it must give; the path itself follows after a colon.
    struct Case
    {
        std::string path;
        const char *message;
    };
    {
        // Opening and closing the stream is enough to leave an empty plain file.
        std::ofstream plain(dir.file("plain"));
    }
    const Case cases[] = {
        {dir.file("missing/ApptList.dat"), "File not found"},
        {dir.file("ApptList.dat"), "File not found"},
        // A path through a plain file cannot be a folder.
        {dir.file("plain/ApptList.dat"), "I/O error 3"},
    };
    for (const Case &c : cases) {
        ApptFile f(c.path);
        TApptRecord r;
        try {
            f.read(0, r);
            // Records the failure without leaving the test, so the remaining paths are still
            // tried.
            ADD_FAILURE() << c.path;
        } catch (const EInOutError &e) {
            // The message keeps its text and names the file.
            EXPECT_EQ(std::string(e.what()), std::string(c.message) + ": " + c.path);
        }
        // A missing file is an error here, not a count of zero, and append does not create it.
        EXPECT_THROW(f.count(), EInOutError);
        EXPECT_THROW(f.append(r), EInOutError);
        EXPECT_THROW(f.scan([](int, TApptRecord &) { return false; }), EInOutError);
        EXPECT_FALSE(f.exists());
    }
    // Creating makes the file only, never the folder above it.
    EXPECT_THROW(ApptFile(dir.file("missing/ApptList.dat")).createIfMissing(), EInOutError);
    EXPECT_THROW(ApptFile(dir.file("plain/ApptList.dat")).createIfMissing(), EInOutError);
}

// A folder or a named pipe where a data file belongs is reported as what it is, and a pipe with
// no writer never blocks the opening.
TEST(RecordFileErrors, SomethingOtherThanAFileIsReportedAsSuchWithoutBlocking)
{
    TempFolder dir;
    ASSERT_EQ(::mkdir(dir.file("ApptList.dat").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir.file("ToDoList.dat").c_str(), 0644), 0);
    const struct
    {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.file("ApptList.dat"), dir.file("ApptList.dat") + " is a folder, not a file"},
        {dir.file("ToDoList.dat"), dir.file("ToDoList.dat") + " is a named pipe, not a file"},
    };
    for (const auto &c : cases) {
        // The order matters: the check below tells reading operations (0, 3 and 4) from the
        // writing ones (1 and 2) by index.
        const std::function<void(const ApptFile &)> operations[] = {
            [](const ApptFile &f) {
                TApptRecord r;
                f.read(0, r);
            },
            [](const ApptFile &f) {
                TApptRecord r;
                f.append(r);
            },
            [](const ApptFile &f) {
                TApptRecord r;
                f.overwrite(0, r);
            },
            [](const ApptFile &f) { (void)f.count(); },
            [](const ApptFile &f) { (void)f.readAll(); },
        };
        for (const RecordAccess access : {RecordAccess::ReadWrite, RecordAccess::ReadOnly}) {
            const ApptFile f(c.path, access);
            for (std::size_t i = 0; i < std::size(operations); ++i) {
                try {
                    operations[i](f);
                    ADD_FAILURE() << c.path << " operation " << i;
                } catch (const EInOutError &e) {
                    // With read-only access, append and overwrite must still throw, but their text
                    // is left open, since the refusal to write may be reported first.
                    if (access == RecordAccess::ReadWrite || i == 0 || i >= 3) {
                        EXPECT_EQ(e.what(), c.message) << "operation " << i;
                    }
                }
            }
            // A name that is already taken is no error for this call, even when a folder or pipe
            // holds it; the operations above report that.
            EXPECT_NO_THROW(f.createIfMissing());
        }
    }
}

TEST(RecordFileErrors, ReadOnlyFileCanBeListedButNotChanged)
{
    // Root may write to a file of mode 0444, so the refusals expected below would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file modes do not deny access to root";
    TempFolder dir;
    ApptFile f(dir.file("ApptList.dat"));
    f.createIfMissing();
    TApptRecord r = appt("x");
    f.append(r);
    ::chmod(f.path().c_str(), 0444);

    // Listing must still work on a file that cannot be opened for writing, although this object
    // was not made read-only.
    EXPECT_EQ(f.readAll().size(), 1u);
    try {
        f.append(r);
        FAIL();
    } catch (const EInOutError &e) {
        EXPECT_EQ(std::string(e.what()), "File access denied: " + f.path());
    }
    EXPECT_THROW(f.overwrite(0, r), EInOutError);
    // Returning true asks for a write-back, which the file mode forbids.
    EXPECT_THROW(f.scan([](int, TApptRecord &) { return true; }), EInOutError);
    EXPECT_EQ(sizeOf(f.path()), 329u);
}

// The record number is a signed 16-bit field, so 32767 is the last position and a full file holds
// 32768 records.
TEST(RecordFileLimit, PositionsEndAt32767)
{
    TempFolder dir;
    ToDoFile f(dir.file("ToDoList.dat"));
    f.createIfMissing();
    const int fd = ::open(f.path().c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Stretches the file to 32767 zero-filled records, positions 0 to 32766, which saves that many
    // appends and leaves exactly one position free.
    ASSERT_EQ(::ftruncate(fd, 32767 * 319), 0);

    TToDoRecord r;
    r.ToDoTitle = "last";
    EXPECT_EQ(f.append(r), 32767);
    EXPECT_EQ(r.RecNo, 32767);
    EXPECT_EQ(f.count(), 32768);
    try {
        f.append(r);
        FAIL() << "a 32769th record was appended";
    } catch (const EIntOverflow &e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves the rest open.
        EXPECT_EQ(std::string(e.what()).rfind("Integer overflow: " + f.path(), 0), 0u) << e.what();
    }
    // The refused append must not have added any bytes.
    EXPECT_EQ(sizeOf(f.path()), 32768u * 319u);
    int last = -1;
    f.scan([&](int n, TToDoRecord &) { return last = n, false; });
    EXPECT_EQ(last, 32767);
    // A file grown past the last position by other means is refused as a whole with the
    // overflow error, before any record is visited or written back.
    ASSERT_EQ(::ftruncate(fd, 32770 * 319), 0);
    int visits = 0;
    try {
        // Returning true would write back each visited record, so a scan that started before
        // checking the size would show up in the visit count.
        f.scan([&](int, TToDoRecord &) { return ++visits, true; });
        FAIL() << "a file of 32770 records was scanned";
    } catch (const EIntOverflow &e) {
        EXPECT_NE(std::string(e.what()).find(f.path() + " holds 32770 records"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(sizeOf(f.path()), 32770u * 319u);
    // A refused scan must not leave an .undo file beside the data file.
    EXPECT_FALSE(std::filesystem::exists(f.path() + ".undo"));
    ::close(fd);
}

// Every way this program writes a data file counts, so that nothing read before the write is
// used after it; looking at a file does not count.
TEST_F(RecordFileTest, WritesAreCountedAndLookingIsNot)
{
    struct Step
    {
        const char *name;
        std::function<void()> run;
        bool writes;
    };
    TApptRecord r = appt("First");
    // The steps share one file and build on each other: the first creates it, and the append
    // supplies record 0 for those that follow.
    const Step steps[] = {
        {"create a missing file", [&] { file.createIfMissing(); }, true},
        {"create an existing file", [&] { file.createIfMissing(); }, false},
        {"append", [&] { file.append(r); }, true},
        {"overwrite", [&] { file.overwrite(0, appt("Second")); }, true},
        {"mark deleted", [&] { file.markDeleted(0, r); }, true},
        {"read", [&] { file.read(0, r); }, false},
        {"count", [&] { (void)file.count(); }, false},
        {"stamp", [&] { (void)file.stamp(); }, false},
        {"scan without change", [&] { file.scan([](int, TApptRecord &) { return false; }); },
         false},
        {"scan with a write-back",
         [&] { file.scan([](int, TApptRecord &rec) { return rec.ApptDate += 1, true; }); }, true},
        {"a copy over the file", [] { noteDataFileWrite(); }, true},
    };
    for (const Step &step : steps) {
        const std::uint64_t before = dataFileWrites();
        step.run();
        // Only a change of the counter is asked for, so a step may count more than once.
        EXPECT_EQ(dataFileWrites() != before, step.writes) << step.name;
    }
    // A write that fails counts all the same: what was read before it may be out of date.
    const std::uint64_t before = dataFileWrites();
    // The first write fails for its position, the second because the file is gone. Each must count
    // exactly once, hence the two added below.
    EXPECT_THROW(file.overwrite(5, r), EInOutError);
    std::filesystem::remove(file.path());
    EXPECT_THROW(file.append(r), EInOutError);
    EXPECT_EQ(dataFileWrites(), before + 2);
}

TEST_F(RecordFileTest, StampTellsChangedContent)
{
    EXPECT_THROW((void)file.stamp(), EInOutError);
    file.createIfMissing();
    const FileStamp empty = file.stamp();
    EXPECT_EQ(file.stamp(), empty);

    // Another program rewrites the file: same size, other content, its own modification time.
    TApptRecord r = appt("Mine");
    file.append(r);
    const FileStamp mine = file.stamp();
    // The append moved the size from 0 to 329, so the stamps differ whatever the clock says.
    EXPECT_NE(mine, empty);
    {
        // Writes the file without going through the record file, as another program would, so the
        // count of own writes stays put.
        test::writeFile(file.path(), std::string(TApptRecord::kSize, 'z'));
    }
    // The access time is left as it is and the modification time is set outright, so the test does
    // not depend on how finely the file system's clock ticks.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 123}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.path().c_str(), times, 0), 0);
    const FileStamp theirs = file.stamp();
    // With size and own writes equal, the modification time is what must tell the two stamps
    // apart.
    EXPECT_EQ(theirs.size, mine.size);
    EXPECT_EQ(theirs.ownWrites, mine.ownWrites);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(theirs.modifiedSeconds, 1'000'000'000);
    EXPECT_EQ(theirs.modifiedNanoseconds, 123);
}

struct JulianCase
{
    // How many days the record's date lies ahead of the selected day; negative when it lies
    // before.
    double recordMinusSelected;
    bool converted;
};

TEST(JulianDates, OnlyMoreThanAMillionDaysAheadConverts)
{
    const DateTime selected = 729390; // 1 January 1998
    // The limit itself does not convert, but half a day beyond it does. At 1000001 days ahead,
    // 1729391 becomes 7966.
    const JulianCase cases[] = {
        {1000000.0, false}, {1000001.0, true}, {1000000.5, true}, {0.0, false}, {-5e6, false}};
    for (const JulianCase &c : cases) {
        DateTime date = selected + c.recordMinusSelected;
        EXPECT_EQ(convertJulianDate(date, selected), c.converted) << c.recordMinusSelected;
        // A date that is not converted must come back unchanged, not merely be reported as such.
        EXPECT_EQ(date, selected + c.recordMinusSelected - (c.converted ? 1721425.0 : 0.0));
    }
    // Julian day 2450815 is 1 January 1998.
    DateTime julian = 2450815;
    EXPECT_TRUE(convertJulianDate(julian, selected));
    EXPECT_EQ(julian, 729390);

    for (double odd :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        DateTime date = odd;
        // Only the result is checked, because a NaN never equals itself and could not be compared
        // afterwards.
        EXPECT_FALSE(convertJulianDate(date, selected));
    }
}

// A subtraction that would land before day 1, or that cannot change the number at all, is no
// conversion: the first would move a real far-future date out of reach for ever, the second
// would write the same damaged date back at every scan.
TEST(JulianDates, NoConversionBeforeDayOneOrWithoutChange)
{
    const DateTime firstDay = 1;       // 1 January 0001
    const DateTime year2800 = 1022314; // 1 January 2800
    const struct
    {
        DateTime date, selected;
        bool converted;
        DateTime after;
    } cases[] = {
        {year2800, firstDay, false, year2800},
        {1721425.0 + 0.5, firstDay, false, 1721425.5}, // would give day 0
        {1721426.0, firstDay, true, 1.0},              // gives day 1 exactly
        {1e300, 729390, false, 1e300},
        {1e17, 729390, true, 1e17 - 1721425.0},
        {9.1e15, 729390, true, 9.1e15 - 1721425.0},
    };
    for (const auto &c : cases) {
        // The date is converted in place, so each case works on a copy and the table keeps the
        // original for the message.
        DateTime date = c.date;
        EXPECT_EQ(convertJulianDate(date, c.selected), c.converted) << c.date;
        EXPECT_EQ(date, c.after) << c.date;
    }
}

} // namespace
} // namespace dayvex
