// `dayvex --list`: the day lists on the terminal, and how it refuses bad input.
#include "items/agenda.h"

#include "datafixture.h"
#include "items/daylists.h"
#include "platform/clock.h"
#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {
namespace {

using test::readFile;

class AgendaTest : public ::testing::Test, protected test::DataFixture
{
protected:
    void TearDown() override { setClock({}); }

    int run(const std::string &date)
    {
        out.str("");
        err.str("");
        return runAgenda(dir.folder(), date, out, err);
    }

    // What the window lists for the day: each header, then what it shows of each line.
    std::string windowLists(DateTime day)
    {
        const DayLists lists = buildDayLists(kept, appts, toDos, day, now());
        std::string text = lists.appts.header + "\n";
        for (const std::string &line : lists.appts.lines)
            text += visibleLinePart(line) + "\n";
        text += lists.toDos.header + "\n";
        for (const std::string &line : lists.toDos.lines)
            text += visibleLinePart(line) + "\n";
        return text;
    }

    std::ostringstream out, err;
};

// Watches a folder for anything that writes: a file opened for writing (seen when it is
// closed), created, changed, removed or renamed. Works whoever runs the test, root included,
// for whom file modes deny nothing.
class WriteWatch final
{
public:
    explicit WriteWatch(const std::string &folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, folder.c_str(),
                                IN_CLOSE_WRITE | IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVED_TO |
                                    IN_MOVED_FROM | IN_ATTRIB);
    }
    ~WriteWatch() { ::close(fd_); }
    bool ready() const { return fd_ >= 0; }
    // The names of the files written since the watch began.
    std::string writes() const
    {
        std::string names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return names;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                names += std::string(event->len ? event->name : "?") + " ";
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
};

TEST_F(AgendaTest, PrintsBothListsAsTheWindowShowsThem)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day, "09:30 am", "Dentist");
    addAppt(day, "08:00 am", "Caf\xE9 \x80 5", "X");
    addAppt(day + 1, "09:30 am", "Tomorrow");
    addToDo(day - 2, "2", "Open");
    addToDo(day, "1", "Urgent");

    ASSERT_EQ(run("2024-03-15"), 0) << err.str();
    EXPECT_EQ(out.str(), "2 Appointments\n"
                         " A 09:30 am Dentist\n"
                         " X 08:00 am Caf\u00E9 \u20AC 5\n"
                         "2 To Do Items\n"
                         " 1 Urgent\n"
                         " 2 Open\n");
    EXPECT_EQ(err.str(), "");
}

// The agenda makes its lines from the fields, not from the window's line texts: both must show
// the same, for titles and times that end in blanks or digits, are empty or hold tabs, and for
// empty status fields.
TEST_F(AgendaTest, LinesMatchWhatTheWindowShows)
{
    const DateTime day = encodeDate(2024, 3, 15);
    const char *const titles[] = {"Room 12", "ends in blanks   ", "", "   ", "a\tb", "99", "x"};
    const char *const times[] = {"09:30 am", "", "  ", "7"};
    const char *const statuses[] = {"A", "X", "", " "};
    int n = 0;
    for (const char *title : titles) {
        for (const char *time : times)
            addAppt(day, time, title, statuses[n++ % 4]);
        addToDo(day - n % 3, statuses[n % 4], title);
    }
    ASSERT_EQ(run("2024-03-15"), 0) << err.str();

    EXPECT_EQ(out.str(), windowLists(day));
}

// A list of thousands of lines goes out in pieces: every line once, in order, whole.
TEST_F(AgendaTest, ALongAgendaGoesOutWhole)
{
    const DateTime day = encodeDate(2024, 3, 15);
    std::vector<TToDoRecord> items(3000);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].ToDoDate = day - static_cast<double>(i % 40);
        // A new string moved in: assigning the C string in place trips a false -Wrestrict
        // warning inside std::string in GCC 12's optimised builds.
        items[i].ToDoStatus = std::string(i % 2 ? "1" : "2");
        items[i].ToDoTitle =
            "A to-do item with a long title, number " + std::to_string(i * 7919 % items.size());
    }
    writeToDos(items);
    addAppt(day, "09:30 am", "Dentist");
    ASSERT_EQ(run("2024-03-15"), 0) << err.str();

    EXPECT_GT(out.str().size(), 2u * 64 * 1024);
    EXPECT_EQ(out.str(), windowLists(day));
}

TEST_F(AgendaTest, NoDateMeansToday)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day, "09:30 am", "Dentist");
    setFixedClock(day + 0.3);
    ASSERT_EQ(run(""), 0) << err.str();
    EXPECT_EQ(out.str(), "1 Appointment\n A 09:30 am Dentist\n0 To Do Items\n");
}

TEST_F(AgendaTest, ConvertsJulianDatesInMemoryOnly)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day + 1721425, "09:30 am", "Old");
    const std::string before = readFile(appts.path());
    ASSERT_EQ(run("2024-03-15"), 0) << err.str();
    EXPECT_EQ(out.str(), "1 Appointment\n A 09:30 am Old\n0 To Do Items\n");
    // The listing never writes: the file keeps its Julian date for the window to convert.
    EXPECT_EQ(readFile(appts.path()), before);
    // A second listing on another date starts from the file again, not from the converted copy.
    ASSERT_EQ(run("2024-03-16"), 0) << err.str();
    EXPECT_EQ(out.str(), "0 Appointments\n0 To Do Items\n");
    ASSERT_EQ(run("2024-03-15"), 0) << err.str();
    EXPECT_EQ(out.str(), "1 Appointment\n A 09:30 am Old\n0 To Do Items\n");
}

// Whatever the files hold, the listing opens none of them for writing: a Julian date is
// converted in memory, a partial last record is left alone, an over-full file is refused.
TEST_F(AgendaTest, ListingNeverOpensADataFileForWriting)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day + 1721425, "09:30 am", "Julian");
    addToDo(day + 1721425, "2", "Julian too");
    std::ofstream(toDos.path(), std::ios::binary | std::ios::app) << "tail";
    const WriteWatch watch(dir.folder());
    ASSERT_TRUE(watch.ready());
    ASSERT_EQ(run("2024-03-15"), 0) << err.str();
    EXPECT_EQ(out.str(), "1 Appointment\n A 09:30 am Julian\n1 To Do Item\n 2 Julian too\n");
    EXPECT_EQ(watch.writes(), "");
}

TEST_F(AgendaTest, ReadOnlyFilesAndFolderAreListed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file modes do not deny access to root";
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day + 1721425, "09:30 am", "Julian");
    ::chmod(appts.path().c_str(), 0444);
    ::chmod(toDos.path().c_str(), 0444);
    ::chmod(dir.folder().c_str(), 0555);
    const int status = run("2024-03-15");
    ::chmod(dir.folder().c_str(), 0755);
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), "1 Appointment\n A 09:30 am Julian\n0 To Do Items\n");
}

// A partial last record is no record, in the listing as in the window: the whole records are
// listed and the tail is reported with its size.
TEST_F(AgendaTest, PartialLastRecordIsReportedAndLeftAlone)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day, "09:30 am", "Whole");
    addToDo(day, "1", "Whole too");
    std::ofstream(appts.path(), std::ios::binary | std::ios::app) << std::string(100, 'x');
    std::ofstream(toDos.path(), std::ios::binary | std::ios::app) << "x";
    const std::string apptBytes = readFile(appts.path());
    ASSERT_EQ(run("2024-03-15"), 0) << err.str();
    EXPECT_EQ(out.str(), "1 Appointment\n A 09:30 am Whole\n1 To Do Item\n 1 Whole too\n");
    EXPECT_NE(err.str().find("'" + appts.path() + "' ends in a partial record of 100 bytes"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("'" + toDos.path() + "' ends in a partial record of 1 byte,"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(readFile(appts.path()), apptBytes);
}

// A file of more than 32768 records cannot be addressed by 16-bit positions: it is refused with
// the overflow error and a failing exit, and nothing is printed or written.
TEST_F(AgendaTest, MoreThan32768RecordsIsAnOverflow)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addToDo(day, "1", "First");
    for (const int records : {32768, 32769}) {
        ASSERT_EQ(::truncate(toDos.path().c_str(), static_cast<off_t>(records) * 319), 0);
        const WriteWatch watch(dir.folder());
        const int status = run("2024-03-15");
        if (records == 32768) {
            EXPECT_EQ(status, 0) << err.str();
            EXPECT_NE(out.str().find(" 1 First"), std::string::npos);
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(out.str(), "");
            EXPECT_NE(err.str().find("Integer overflow: " + toDos.path() + " holds 32769 records"),
                      std::string::npos)
                << err.str();
        }
        EXPECT_EQ(watch.writes(), "") << records;
    }
}

// A folder that may not be searched hides its files: that is a permission problem, not a
// missing file.
TEST_F(AgendaTest, FolderWithoutSearchPermissionIsReportedAsSuch)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file modes do not deny access to root";
    ::chmod(dir.folder().c_str(), 0600);
    const int status = run("2024-03-15");
    ::chmod(dir.folder().c_str(), 0755);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("File access denied: " + appts.path()), std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find("does not exist"), std::string::npos) << err.str();
}

TEST_F(AgendaTest, BadDatesAreRefused)
{
    for (const char *date : {"2024-02-30", "2023-02-29", "2024-13-01", "2024-3-5", "15/03/2024",
                             "today", "2024-03-15x", "0000-01-01"}) {
        EXPECT_NE(run(date), 0) << date;
        EXPECT_EQ(out.str(), "") << date;
        EXPECT_NE(err.str().find(date), std::string::npos) << err.str();
    }
    EXPECT_EQ(run("2024-02-29"), 0) << err.str();
}

TEST_F(AgendaTest, DamagedDataIsReportedAndNothingIsCreated)
{
    struct Case
    {
        const char *name;
        std::function<void()> damage;
        const char *message;
    };
    // A missing data file is no damage: it lists nothing (see readonlycommands_test.cpp).
    const Case cases[] = {
        {"a folder in its place",
         [&] {
             std::filesystem::remove(appts.path());
             std::filesystem::create_directory(appts.path());
         },
         "ApptList.dat is a folder, not a file"},
        {"a named pipe in its place",
         [&] {
             std::filesystem::remove(toDos.path());
             ASSERT_EQ(::mkfifo(toDos.path().c_str(), 0644), 0);
         },
         "ToDoList.dat is a named pipe, not a file"},
    };
    for (const Case &c : cases) {
        std::filesystem::remove_all(appts.path());
        std::filesystem::remove_all(toDos.path());
        appts.createIfMissing();
        toDos.createIfMissing();
        c.damage();
        EXPECT_EQ(run("2024-03-15"), 1) << c.name;
        EXPECT_EQ(out.str(), "") << c.name;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
    }
    std::filesystem::remove(appts.path());
    run("2024-03-15");
    EXPECT_FALSE(std::filesystem::exists(appts.path()));
}

TEST(Agenda, MissingFolder)
{
    std::ostringstream out, err;
    EXPECT_EQ(runAgenda("/nonexistent/dayvex/", "2024-03-15", out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("does not exist"), std::string::npos);
}

} // namespace
} // namespace dayvex
