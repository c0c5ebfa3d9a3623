// The day-list builds: line texts, order, headers, marks, today's table and the Julian rule.
#include "items/daylistindex.h"
#include "items/daylists.h"

#include "datafixture.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sys/stat.h>

namespace dayvex {
namespace {

const DateTime kMar15 = encodeDate(2024, 3, 15);
const DateTime kNoon = 0.5;

// The lines made of listed fields, as the window's list holds them.
std::vector<std::string> wholeLines(const ListedLines &listed)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < listed.size(); ++i)
        lines.push_back(lineText(listed[i]));
    return lines;
}

std::vector<std::string> visible(const std::vector<std::string> &lines)
{
    std::vector<std::string> out;
    for (const std::string &l : lines)
        out.push_back(visibleLinePart(l));
    return out;
}

// The sort keys of lines compare as the lines do in a sorted list: letters without regard to
// case, other bytes (code page 1252 letters among them) by their value.
TEST(DayLines, SortKeysCompareAsTheLinesDo)
{
    const std::string lines[] = {
        " A 09:00 am Team",  " a 09:00 am team",  " A 09:00 am Teaz", " A 09:00 am Tea",
        " A 09:00 am T\xe9", " A 09:00 am T{",    " A 09:00 am T_",   "",
        " 3 Thing to do 9",  " 3 Thing to do 10",
    };
    for (const std::string &a : lines)
        for (const std::string &b : lines)
            EXPECT_EQ(lineSortKey(a) < lineSortKey(b), lineLess(a, b)) << a << " / " << b;
}

TEST(DayLines, TextsCarryTheHiddenRecordNumber)
{
    TApptRecord a;
    a.RecNo = 12;
    a.ApptStatus = "A";
    a.ApptTime = "09:30 am";
    a.ApptTitle = "Dentist";
    EXPECT_EQ(appointmentLine(a), " A 09:30 am Dentist" + std::string(55, ' ') + "12");

    TToDoRecord t;
    t.RecNo = 7;
    t.ToDoStatus = "T";
    t.ToDoTitle = "Call Bob";
    EXPECT_EQ(toDoLine(t), " T Call Bob" + std::string(60, ' ') + "7");
}

TEST(DayLines, VisiblePartAndRecordNumber)
{
    struct Case
    {
        std::string line, visible, numberText;
        int recNo;
    };
    const Case cases[] = {
        {" A 09:30 am Dentist" + std::string(55, ' ') + "12", " A 09:30 am Dentist", "      12",
         12},
        {" 1 Room 101" + std::string(60, ' ') + "32767", " 1 Room 101", "   32767", 32767},
        {" X  " + std::string(55, ' ') + "0", " X", "       0", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(visibleLinePart(c.line), c.visible);
        EXPECT_EQ(recordNumberText(c.line), c.numberText);
        EXPECT_EQ(lineRecNo(c.line), c.recNo);
    }
    EXPECT_THROW(lineRecNo(" A no number here"), EConvertError);
    EXPECT_THROW(lineRecNo(""), EConvertError);
}

TEST(DayLines, HeadersCountLines)
{
    const struct
    {
        std::size_t n;
        const char *appt, *todo;
    } cases[] = {{0, "0 Appointments", "0 To Do Items"},
                 {1, "1 Appointment", "1 To Do Item"},
                 {2, "2 Appointments", "2 To Do Items"},
                 {21, "21 Appointments", "21 To Do Items"}};
    for (const auto &c : cases) {
        EXPECT_EQ(appointmentHeader(c.n), c.appt);
        EXPECT_EQ(toDoHeader(c.n), c.todo);
    }
}

class DayListsTest : public ::testing::Test, protected test::DataFixture
{
};

TEST_F(DayListsTest, EmptyDayShowsZeroCounts)
{
    addAppt(kMar15 + 1, "09:00 am", "Tomorrow");
    const DayLists lists = buildDayLists(kept, appts, toDos, kMar15, kMar15);
    EXPECT_TRUE(lists.appts.lines.empty());
    EXPECT_TRUE(lists.toDos.lines.empty());
    EXPECT_EQ(lists.appts.header, "0 Appointments");
    EXPECT_EQ(lists.toDos.header, "0 To Do Items");
}

TEST_F(DayListsTest, AppointmentsOfTheDayInTextOrder)
{
    addAppt(kMar15 + 0.75, "09:00 am", "Morning");   // 0
    addAppt(kMar15, "01:00 pm", "Lunch");            // 1: text order puts 01 before 09
    addAppt(kMar15, "09:00 am", "another");          // 2: letters ignore case
    addAppt(kMar15, "08:00 am", "Done early", "X");  // 3: done shows, after every "A"
    addAppt(kMar15, "07:00 am", "Gone", "D");        // 4: deleted does not show
    addAppt(kMar15 - 1, "09:00 am", "Yesterday");    // 5
    addAppt(kMar15 + 1 + kNoon, "09:00 am", "Next"); // 6
    const AppointmentList list = buildAppointmentList(kept, appts, kMar15 + kNoon, kMar15);
    EXPECT_EQ(visible(list.lines),
              (std::vector<std::string>{" A 01:00 pm Lunch", " A 09:00 am another",
                                        " A 09:00 am Morning", " X 08:00 am Done early"}));
    EXPECT_EQ(list.lines[0], " A 01:00 pm Lunch" + std::string(55, ' ') + "1");
    EXPECT_EQ(lineRecNo(list.lines[2]), 0);
    EXPECT_EQ(list.header, "4 Appointments");
}

TEST_F(DayListsTest, OpenToDoItemsStayUntilDone)
{
    addToDo(kMar15 - 3, "2", "Open since Tuesday");
    addToDo(kMar15, "X", "Done today");
    addToDo(kMar15 - 1, "X", "Done yesterday");
    addToDo(kMar15 - 5, "D", "Deleted");
    addToDo(kMar15 + 1, "1", "Starts tomorrow");

    struct Case
    {
        DateTime date;
        std::vector<std::string> lines;
        const char *header;
    };
    const Case cases[] = {
        {kMar15 - 4, {}, "0 To Do Items"},
        {kMar15 - 3, {" 2 Open since Tuesday"}, "1 To Do Item"},
        {kMar15, {" 2 Open since Tuesday", " X Done today"}, "2 To Do Items"},
        {kMar15 + 1, {" 1 Starts tomorrow", " 2 Open since Tuesday"}, "2 To Do Items"},
        {kMar15 + 400, {" 1 Starts tomorrow", " 2 Open since Tuesday"}, "2 To Do Items"},
    };
    for (const Case &c : cases) {
        const ToDoList list = buildToDoList(kept, toDos, c.date);
        EXPECT_EQ(visible(list.lines), c.lines) << formatDateTime("yyyy-mm-dd", c.date);
        EXPECT_EQ(list.header, c.header);
    }
}

TEST_F(DayListsTest, ToDoCodesGiveTheDisplayOrder)
{
    for (const char *code : {"X", "T", "4", "3", "2", "1"})
        addToDo(kMar15, code, "Same");
    const ToDoList list = buildToDoList(kept, toDos, kMar15);
    EXPECT_EQ(visible(list.lines), (std::vector<std::string>{" 1 Same", " 2 Same", " 3 Same",
                                                             " 4 Same", " T Same", " X Same"}));
}

TEST_F(DayListsTest, DayMarksOfTheShownMonth)
{
    const DateTime mar5 = encodeDate(2024, 3, 5);
    addAppt(mar5, "09:00 am", "First of the fifth");
    addAppt(mar5 + 0.9, "10:00 am", "Second of the fifth"); // stored later: its title wins
    addAppt(encodeDate(2024, 3, 31), "10:00 am", "A title of exactly thirty chars");
    addAppt(encodeDate(2024, 3, 7), "10:00 am", "Done", "X");
    addAppt(encodeDate(2024, 4, 1), "10:00 am", "Next month");
    addAppt(encodeDate(2023, 3, 9), "10:00 am", "Last year");
    addToDo(encodeDate(2024, 3, 1), "T", "Phone");
    addToDo(encodeDate(2024, 3, 2), "X", "Finished");
    addToDo(encodeDate(2024, 3, 3), "D", "Removed");

    buildDayLists(kept, appts, toDos, kMar15, kMar15);
    for (std::size_t day = 1; day <= 31; ++day) {
        const bool appt = day == 5 || day == 31;
        EXPECT_EQ(kept.ApptDayMarks[day].kind, appt ? 0 : -1) << day;
        EXPECT_EQ(kept.ToDoDayMarks[day].kind, day == 1 ? 1 : -1) << day;
    }
    EXPECT_EQ(kept.ApptDayMarks[5].text, " Second of the fifth");
    EXPECT_EQ(kept.ApptDayMarks[31].text, " A title of exactly ");
    EXPECT_EQ(kept.ToDoDayMarks[1].text, " Phone");
    // The counts a screen reader says with the day: what marks it, not what is done or deleted.
    for (std::size_t day = 1; day <= 31; ++day) {
        EXPECT_EQ(kept.ApptDayMarks[day].count, day == 5 ? 2 : day == 31 ? 1 : 0) << day;
        EXPECT_EQ(kept.ToDoDayMarks[day].count, day == 1 ? 1 : 0) << day;
    }

    const std::pair<int, const char *> summaries[] = {
        {5, "2 appointments"},
        {31, "1 appointment"},
        {1, "1 to-do item"},
        {2, ""},
        {0, ""},
        {32, ""},
    };
    for (const auto &[day, text] : summaries)
        EXPECT_EQ(dayMarksSummary(kept, day), text) << day;
    addToDo(mar5, "1", "Shop");
    addToDo(mar5, "2", "Post");
    buildDayLists(kept, appts, toDos, kMar15, kMar15);
    EXPECT_EQ(dayMarksSummary(kept, 5), "2 appointments, 2 to-do items");

    // A new month clears the marks of the old one.
    buildDayLists(kept, appts, toDos, encodeDate(2024, 4, 20), kMar15);
    EXPECT_EQ(kept.ApptDayMarks[1].kind, 0);
    EXPECT_EQ(kept.ApptDayMarks[1].count, 1);
    EXPECT_EQ(kept.ApptDayMarks[5].kind, -1);
    EXPECT_EQ(kept.ApptDayMarks[5].count, 0);
    EXPECT_EQ(kept.ToDoDayMarks[1].kind, -1);
    EXPECT_EQ(kept.ToDoDayMarks[1].count, 0);
}

TEST_F(DayListsTest, TodayTableHoldsTodaysActiveAppointments)
{
    const DateTime today = encodeDate(2024, 3, 20);
    addAppt(today, "12:15 am", "Midnight snack");
    addAppt(today, "12:15 pm", "Lunch");
    addAppt(today + 0.3, "13:15 hrs", "Meeting");
    addAppt(today, "lunch", "Typed words"); // listed, never rings
    addAppt(today, "", "No time at all");   // listed, never rings
    addAppt(today, "25:00 hrs", "No such hour");
    addAppt(today, "09:00 am", "Done", "X");
    addAppt(today, "09:00 am", "Deleted", "D");
    addAppt(today - 1, "09:00 am", "Yesterday");

    // The calendar shows another date: the table is still about today.
    buildAppointmentList(kept, appts, kMar15, today + 0.4);
    ASSERT_EQ(kept.TodayApptCount, 3);
    const struct
    {
        const char *title, *timeText;
        int hour, minute;
    } expected[] = {{"Midnight snack", "12:15 am", 0, 15},
                    {"Lunch", "12:15 pm", 12, 15},
                    {"Meeting", "13:15 hrs", 13, 15}};
    for (int i = 0; i < 3; ++i) {
        const TodayAppt &e = kept.TodayAppts[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.title, expected[i].title);
        EXPECT_EQ(e.timeText, expected[i].timeText);
        EXPECT_DOUBLE_EQ(e.time, encodeTime(expected[i].hour, expected[i].minute, 0, 0));
    }

    const AppointmentList list = buildAppointmentList(kept, appts, today, today);
    EXPECT_EQ(list.header, "7 Appointments");
    EXPECT_EQ(kept.TodayApptCount, 3);
}

TEST_F(DayListsTest, TodayTableStopsAtTwentyOneEntries)
{
    for (int i = 0; i < 25; ++i)
        addAppt(kMar15, "10:00 am", "Appt " + std::to_string(i));
    const AppointmentList list = buildAppointmentList(kept, appts, kMar15, kMar15);
    EXPECT_EQ(list.lines.size(), 25u);
    EXPECT_EQ(kept.TodayApptCount, kMaxTodayAppts);
    EXPECT_EQ(kept.TodayAppts[20].title, "Appt 20");

    // A later build with fewer of them leaves no stale entries behind.
    buildAppointmentList(kept, appts, kMar15, kMar15 + 1);
    EXPECT_EQ(kept.TodayApptCount, 0);
    EXPECT_EQ(kept.TodayAppts[0].title, "");
}

TEST_F(DayListsTest, JulianDatesAreConvertedAndWrittenBack)
{
    const DateTime julianMar15 = kMar15 + 1721425;
    addAppt(julianMar15, "09:00 am", "Old style");      // 0: converted
    addAppt(kMar15 + 1000000, "09:00 am", "Far ahead"); // 1: exactly a million, kept
    addToDo(julianMar15 + 0.25, "1", "Old to-do");

    const DayLists lists = buildDayLists(kept, appts, toDos, kMar15, kMar15);
    EXPECT_EQ(visible(lists.appts.lines), (std::vector<std::string>{" A 09:00 am Old style"}));
    EXPECT_EQ(visible(lists.toDos.lines), (std::vector<std::string>{" 1 Old to-do"}));

    const std::vector<TApptRecord> stored = appts.readAll();
    EXPECT_EQ(stored[0].ApptDate, kMar15);
    EXPECT_EQ(stored[0].ApptTitle, "Old style");
    EXPECT_EQ(stored[1].ApptDate, kMar15 + 1000000);
    EXPECT_EQ(toDos.readAll()[0].ToDoDate, kMar15 + 0.25);
}

// Dates the rule must leave alone are never written: a real far-future date seen from the first
// day of the calendar, and a damaged number too large for the subtraction to change.
TEST_F(DayListsTest, JulianRuleLeavesFarDatesAndHugeNumbersUnwritten)
{
    const DateTime year2800 = encodeDate(2800, 1, 1);
    addAppt(year2800, "09:00 am", "Far future");
    addAppt(1e300, "09:00 am", "Damaged");
    addToDo(year2800, "1", "Far to-do");
    const FileStamp apptStamp = appts.stamp();
    const FileStamp toDoStamp = toDos.stamp();
    const std::uint64_t writes = dataFileWrites();
    for (const DateTime selected : {DateTime(1), kMar15}) {
        buildDayLists(kept, appts, toDos, selected, kMar15);
        buildDayLists(kept, appts, toDos, selected, kMar15);
    }
    EXPECT_EQ(dataFileWrites(), writes);
    EXPECT_EQ(appts.readAll()[0].ApptDate, year2800);
    EXPECT_EQ(appts.readAll()[1].ApptDate, 1e300);
    EXPECT_EQ(toDos.readAll()[0].ToDoDate, year2800);
    // The far date is still listed on its own day.
    const DayLists lists = buildDayLists(kept, appts, toDos, year2800, kMar15);
    EXPECT_EQ(visible(lists.appts.lines), (std::vector<std::string>{" A 09:00 am Far future"}));
    EXPECT_EQ(appts.stamp().size, apptStamp.size);
    EXPECT_EQ(toDos.stamp().size, toDoStamp.size);
}

TEST_F(DayListsTest, DamagedRecordsNeverStopTheBuild)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    addAppt(nan, "09:00 am", "NaN");
    addAppt(inf, "09:00 am", "Inf");
    addAppt(-inf, "09:00 am", "-Inf");
    addAppt(-400.0, "09:00 am", "Before year one");
    addToDo(nan, "1", "NaN");
    addToDo(-inf, "1", "-Inf");
    addToDo(-400.0, "1", "Before year one");
    addAppt(kMar15, "09:00 am", "Sound");
    // A record whose length bytes all claim 255.
    {
        std::vector<std::uint8_t> bytes(329, 'w');
        std::memset(bytes.data(), 0, 10);
        TApptRecord::setDateIn(bytes.data(), kMar15);
        bytes[10] = bytes[61] = bytes[317] = bytes[327] = 255;
        bytes[328] = 'A';
        std::ofstream f(appts.path(), std::ios::binary | std::ios::app);
        f.write(reinterpret_cast<const char *>(bytes.data()), 329);
    }
    const std::uintmax_t before = std::filesystem::file_size(appts.path());

    const DayLists lists = buildDayLists(kept, appts, toDos, kMar15, kMar15);
    EXPECT_EQ(
        visible(lists.appts.lines),
        (std::vector<std::string>{" A 09:00 am Sound", " A wwwwwwwww " + std::string(50, 'w')}));
    EXPECT_EQ(lineRecNo(lists.appts.lines[1]), 5);
    EXPECT_TRUE(lists.toDos.lines.empty());
    EXPECT_EQ(kept.TodayApptCount, 1); // "wwwwwwwww" holds no time
    const OneDayLists oneDay(appts, toDos, kMar15);
    EXPECT_EQ(wholeLines(oneDay.lists().appts), lists.appts.lines);
    EXPECT_EQ(oneDay.lists().toDos.size(), 0u);
    EXPECT_EQ(std::filesystem::file_size(appts.path()), before);
}

// The builds keep a parsed copy of each data file between date changes. These tests make sure
// it never shows what a file held before a write.

// Writes through the data files of this program show at the next build, even when the file
// keeps its size and its times within one tick of the clock.
TEST_F(DayListsTest, WritesOfThisProgramShowAtOnce)
{
    addAppt(kMar15, "09:00 am", "Dentist");
    addToDo(kMar15 - 2, "2", "Call Bob");
    buildDayLists(kept, appts, toDos, kMar15, kMar15);
    buildDayLists(kept, appts, toDos, kMar15 + 1, kMar15); // served from the kept copy

    TApptRecord a;
    appts.read(0, a);
    a.ApptTitle = "Doctor";
    appts.overwrite(0, a);
    TToDoRecord t;
    toDos.read(0, t);
    t.ToDoStatus = "1";
    toDos.overwrite(0, t);
    DayLists lists = buildDayLists(kept, appts, toDos, kMar15, kMar15);
    EXPECT_EQ(visible(lists.appts.lines), (std::vector<std::string>{" A 09:00 am Doctor"}));
    EXPECT_EQ(visible(lists.toDos.lines), (std::vector<std::string>{" 1 Call Bob"}));
    EXPECT_EQ(kept.TodayAppts[0].title, "Doctor");
    EXPECT_EQ(kept.ToDoDayMarks[13].text, " Call Bob");

    addAppt(kMar15, "08:00 am", "Early");
    toDos.markDeleted(0, t);
    lists = buildDayLists(kept, appts, toDos, kMar15, kMar15);
    EXPECT_EQ(visible(lists.appts.lines),
              (std::vector<std::string>{" A 08:00 am Early", " A 09:00 am Doctor"}));
    EXPECT_TRUE(lists.toDos.lines.empty());
    EXPECT_EQ(kept.ToDoDayMarks[13].kind, -1);
}

// The program assumes that it is the only writer of its data files; still, a file changed by
// another program shows once its size, its identity or its times say so.
TEST_F(DayListsTest, FilesChangedByOthersShowAtTheNextBuild)
{
    const auto bytesOf = [](DateTime date, const std::string &title) {
        TToDoRecord r;
        r.ToDoDate = date;
        r.ToDoStatus = "3";
        r.ToDoTitle = title;
        std::string bytes(TToDoRecord::kSize, '\0');
        r.encode(reinterpret_cast<std::uint8_t *>(bytes.data()));
        return bytes;
    };
    const std::string path = toDos.path();
    struct Change
    {
        const char *name;
        std::function<void()> run;
        std::string expected;
    };
    const Change changes[] = {
        {"rewritten in place, same size, its modification time set",
         [&] {
             {
                 std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
                 out << bytesOf(kMar15, "Rewritten");
             }
             const timespec times[2] = {{0, UTIME_OMIT}, {1'500'000'000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         " 3 Rewritten"},
        {"a record added",
         [&] {
             std::ofstream out(path, std::ios::binary | std::ios::app);
             out << bytesOf(kMar15 - 1, "Added");
         },
         " 3 Added"},
        {"replaced by another file",
         [&] {
             const std::string other = path + ".new";
             std::ofstream(other, std::ios::binary) << bytesOf(kMar15, "Replaced");
             std::filesystem::rename(other, path);
         },
         " 3 Replaced"},
    };
    addToDo(kMar15, "3", "Original");
    for (const Change &change : changes) {
        buildToDoList(kept, toDos, kMar15);
        buildToDoList(kept, toDos, kMar15 + 1);
        const std::uint64_t writes = dataFileWrites();
        change.run();
        ASSERT_EQ(dataFileWrites(), writes); // only the file itself tells of the change
        const std::vector<std::string> shown = visible(buildToDoList(kept, toDos, kMar15).lines);
        EXPECT_NE(std::find(shown.begin(), shown.end(), change.expected), shown.end())
            << change.name;
    }
}

// The kept copy is parsed for one selected date; a later date change to a date from which a
// stored date is a Julian one still converts it and writes it back.
TEST_F(DayListsTest, JulianRuleHoldsForEveryDateChange)
{
    addAppt(kMar15 + 1000000 + 5, "09:00 am", "Ahead"); // Julian from kMar15 + 4 back
    addToDo(kMar15 + 1000000 + 5, "1", "Ahead");
    buildDayLists(kept, appts, toDos, kMar15 + 10, kMar15);
    buildDayLists(kept, appts, toDos, kMar15 + 9, kMar15);
    EXPECT_EQ(appts.readAll()[0].ApptDate, kMar15 + 1000005);

    buildDayLists(kept, appts, toDos, kMar15, kMar15);
    EXPECT_EQ(appts.readAll()[0].ApptDate, kMar15 + 1000005 - 1721425);
    EXPECT_EQ(toDos.readAll()[0].ToDoDate, kMar15 + 1000005 - 1721425);
}

// The builds against a plain reading of the rule: every record read, listed or not by its
// status and day, the lines sorted as a sorted list box would (case-insensitive text order,
// equal texts in the order they were added). The titles mix letters of both cases with the
// bytes around the letters, bytes above 127, blanks and zero bytes; many short ones are equal,
// so that their lines differ only in the record number, and some share a long start. The sort
// compares eight bytes at a time: the lengths fall on both sides of several such steps.
TEST_F(DayListsTest, ListsAgreeWithAPlainReadingOfTheRule)
{
    const std::string alphabet = std::string("aAzZ@[`{ !_09") + '\x80' + '\xe0' + '\xff' + '\0';
    const char *const apptStatuses[] = {"A", "A", "X", "D", ""};
    const char *const toDoCodes[] = {"1", "2", "3", "4", "T", "X", "D", "t", ""};
    const char *const times[] = {"09:00 am", "09:00 AM", "01:00 pm", ""};
    unsigned seed = 12345;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    // Some titles share a long start, as titles made from one pattern do.
    const auto title = [&] {
        std::string t(next(2) ? 1 + next(4) : 20 + next(12), ' ');
        for (char &c : t)
            c = alphabet[next(static_cast<unsigned>(alphabet.size()))];
        return next(3) == 0 ? ("Meeting about the yearly budget " + t).substr(0, 50) : t;
    };
    for (int i = 0; i < 400; ++i) {
        addAppt(kMar15 - 3 + next(7) + 0.25, times[next(4)], title(), apptStatuses[next(5)]);
        addToDo(kMar15 - 3 + next(7), toDoCodes[next(9)], title());
    }
    const std::vector<TApptRecord> apptRecords = appts.readAll();
    const std::vector<TToDoRecord> toDoRecords = toDos.readAll();
    // The rule read plainly: a line is a blank, the status, a blank, for an appointment the
    // time and a blank, the title, 55 (appointment) or 60 (to-do item) blanks and the record
    // number; lines are in byte order with the small letters a-z counted as capitals, equal
    // lines in file order.
    const auto line = [](const std::string &status, const std::string *time,
                         const std::string &text, int recNo) {
        std::string l = " " + status + " ";
        if (time)
            l += *time + " ";
        return l + text + std::string(time ? 55 : 60, ' ') + std::to_string(recNo);
    };
    const auto upper = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? u - 32 : u;
    };
    const auto sorted = [&upper](std::vector<std::string> lines) {
        std::stable_sort(lines.begin(), lines.end(),
                         [&upper](const std::string &a, const std::string &b) {
                             for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
                                 if (upper(a[i]) != upper(b[i]))
                                     return upper(a[i]) < upper(b[i]);
                             }
                             return a.size() < b.size();
                         });
        return lines;
    };
    // Each date once from a freshly read file, which sorts only the lines of that date, and
    // once more from the kept copy, which by then holds all lines in order.
    for (int pass = 0; pass < 18; ++pass) {
        const bool fresh = pass < 9;
        const int offset = pass % 9 - 4;
        if (fresh)
            kept.indexes.forget();
        const DateTime date = kMar15 + offset;
        std::vector<std::string> apptLines, toDoLines;
        for (const TApptRecord &r : apptRecords) {
            if (r.ApptStatus != "D" && dayOf(r.ApptDate) == dayOf(date))
                apptLines.push_back(line(r.ApptStatus, &r.ApptTime, r.ApptTitle, r.RecNo));
        }
        for (const TToDoRecord &r : toDoRecords) {
            const auto day = dayOf(r.ToDoDate), selected = dayOf(date);
            if (r.ToDoStatus != "D" && (day == selected || (day < selected && r.ToDoStatus != "X")))
                toDoLines.push_back(line(r.ToDoStatus, nullptr, r.ToDoTitle, r.RecNo));
        }
        const DayLists lists = buildDayLists(kept, appts, toDos, date, kMar15);
        EXPECT_EQ(lists.appts.lines, sorted(apptLines)) << offset << (fresh ? " fresh" : " kept");
        EXPECT_EQ(lists.toDos.lines, sorted(toDoLines)) << offset << (fresh ? " fresh" : " kept");
        if (fresh) {
            // A build of one date alone reads only that date's records, and lists the same.
            const OneDayLists oneDay(appts, toDos, date);
            EXPECT_EQ(wholeLines(oneDay.lists().appts), sorted(apptLines)) << offset << " alone";
            EXPECT_EQ(wholeLines(oneDay.lists().toDos), sorted(toDoLines)) << offset << " alone";
        }
    }
}

TEST_F(DayListsTest, FileErrorsReachTheCaller)
{
    std::filesystem::remove(appts.path());
    EXPECT_THROW(buildAppointmentList(kept, appts, kMar15, kMar15), EInOutError);
}

} // namespace
} // namespace dayvex
