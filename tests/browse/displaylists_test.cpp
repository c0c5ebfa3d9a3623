/*
 * Checks the lists of all appointments and all to-do items against record bytes written to a
 * temporary folder. A list is filled from a file, turns each record into one text line with the
 * record's number far out at its end, and sorts the lines as text; the number is later read back
 * from the line to find the record again. The tests follow that path both ways, then run the
 * delete and restore commands and compare the whole file byte for byte. Regional settings are set
 * before each test, since the expected dates depend on them.
 */
#include "browse/displaylists.h"
#include "items/daylists.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "store/rawrecords.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace dayvex::test {
namespace {

// The gap that keeps the number out of sight: the expected lines have 62 blanks for appointments
// and 57 for to-do items, counted from the end of the title, so the number starts at no fixed
// column.
std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

class DisplayListsTest : public ::testing::Test
{
protected:
    void SetUp() override { setRegional(RegionalSettings::us()); }

    std::vector<std::string> lines(const DisplayAllList &list) const
    {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < list.count(); ++i)
            all.push_back(list.line(i));
        return all;
    }

    // Declared first because the two files below build their paths from it; members are destroyed
    // in reverse order, so the folder also outlives them.
    TempFolder dir;
    ApptFile appts{dir.file("ApptList.dat")};
    ToDoFile toDos{dir.file("ToDoList.dat")};
};

TEST_F(DisplayListsTest, AppointmentAndToDoLinesCarryDateStatusTimeTitleAndHiddenNumber)
{
    struct Case
    {
        std::string bytes;
        bool appointment;
        int position;
        char separator;
        std::string line;
        // The part of the line before the gap. With an empty title it still ends in the blank that
        // would precede the title, as in " 12-31-98 D  ", where the time is empty too.
        std::string shown;
    };
    // The 0.75 is a time of day that must not show, and 2099 must come out as a two-digit year, so
    // jan5 reads 01/05/99.
    const double dec31 = encodeDate(1998, 12, 31), jan5 = encodeDate(2099, 1, 5) + 0.75;
    const std::string title50(50, 'T');
    const Case cases[] = {
        {rawAppt(0, dec31, "09:00 am", "Dentist", "A"), true, 0, '/',
         " 12/31/98 A 09:00 am Dentist" + blanks(62) + "0", " 12/31/98 A 09:00 am Dentist"},
        {rawAppt(7, jan5, "18:30 hrs", "Late", "X"), true, 7, '/',
         " 01/05/99 X 18:30 hrs Late" + blanks(62) + "7", " 01/05/99 X 18:30 hrs Late"},
        {rawAppt(3, dec31, "", "", "D"), true, 3, '-', " 12-31-98 D  " + blanks(62) + "3",
         " 12-31-98 D  "},
        {rawAppt(32767, dec31, "11:45 pm", title50, "A"), true, 32767, '.',
         " 12.31.98 A 11:45 pm " + title50 + blanks(62) + "32767",
         " 12.31.98 A 11:45 pm " + title50},
        {rawToDo(0, dec31, "1", "Taxes"), false, 0, '/', " 12/31/98 1 Taxes" + blanks(57) + "0",
         " 12/31/98 1 Taxes"},
        {rawToDo(12, jan5, "T", "Call Bob"), false, 12, '/',
         " 01/05/99 T Call Bob" + blanks(57) + "12", " 01/05/99 T Call Bob"},
        {rawToDo(5, dec31, "D", ""), false, 5, '/', " 12/31/98 D " + blanks(57) + "5",
         " 12/31/98 D "},
        // A date that is no day shows no date, and nothing fails.
        {rawToDo(1, std::numeric_limits<double>::quiet_NaN(), "X", "odd"), false, 1, '/',
         "  X odd" + blanks(57) + "1", "  X odd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        RegionalSettings settings = RegionalSettings::us();
        settings.dateSeparator = c.separator;
        DisplayAllList list(c.appointment ? DisplayAllList::Kind::Appointments
                                          : DisplayAllList::Kind::ToDoItems);
        // The record sits at its position in a file (the five-digit one only in the line of a
        // single record); the records before it are of another year.
        std::string file;
        for (int i = 0; i < c.position && i < 3; ++i)
            file += c.appointment ? rawAppt(i, encodeDate(2001, 1, 1), "", "x")
                                  : rawToDo(i, encodeDate(2001, 1, 1), "2", "x");
        // Of the table only the cases at positions 0 and 1 go through a file; 3, 5, 7, 12 and
        // 32767 are checked in the single-record form alone.
        if (c.position < 3) {
            file += c.bytes;
            writeFile(c.appointment ? appts.path() : toDos.path(), file);
            if (c.appointment)
                list.fill(appts, settings);
            else
                list.fill(toDos, settings);
            const std::vector<std::string> all = lines(list);
            const auto it = std::find(all.begin(), all.end(), c.line);
            // A fatal check, because without a match row would point past the end and the calls
            // below would ask for a line that isn't there.
            ASSERT_NE(it, all.end()) << "listed: " << (all.empty() ? "" : all.front());
            const auto row = static_cast<std::size_t>(it - all.begin());
            EXPECT_EQ(list.shownText(row), c.shown);
            EXPECT_EQ(list.position(row), c.position);
        }
        // The single-record form gives the same line.
        if (c.appointment) {
            TApptRecord r;
            r.decode(reinterpret_cast<const std::uint8_t *>(c.bytes.data()));
            EXPECT_EQ(displayAllApptLine(r, c.position, settings), c.line);
        } else {
            TToDoRecord r;
            r.decode(reinterpret_cast<const std::uint8_t *>(c.bytes.data()));
            EXPECT_EQ(displayAllToDoLine(r, c.position, settings), c.line);
        }
        // The selection rule reads the number back from the last eight characters.
        EXPECT_EQ(recordNumberText(c.line).size(), 8u);
        // For position 7 the last eight characters are seven blanks and "7"; for 32767 they are
        // three blanks and the five digits. The wide gap keeps title characters from falling among
        // them.
        EXPECT_EQ(lineRecNo(c.line), c.position);
    }
}

// Lines start with the month, so January 2024 and January 1999 both come before December 1998.
// Within one date the status decides, then the time and the title: "apple" goes before "Banana"
// because case is ignored, and "Meet" before "Meeting" because the blank after the shorter title
// sorts below the letter i.
TEST_F(DisplayListsTest, ListsAreInCaseInsensitiveTextOrderNotChronological)
{
    writeFile(appts.path(), rawAppt(0, encodeDate(1998, 12, 31), "09:00 am", "late in 98") +
                                rawAppt(1, encodeDate(1999, 1, 5), "09:00 am", "early in 99") +
                                rawAppt(2, encodeDate(1999, 1, 5), "09:00 am", "Banana", "D") +
                                rawAppt(3, encodeDate(1999, 1, 5), "09:00 am", "apple", "D") +
                                rawAppt(4, encodeDate(1999, 1, 5), "08:00 am", "Meeting", "X") +
                                rawAppt(5, encodeDate(1999, 1, 5), "08:00 am", "Meet", "X") +
                                rawAppt(6, encodeDate(2024, 1, 5), "08:00 am", "Meet", "X"));
    DisplayAllList list(DisplayAllList::Kind::Appointments);
    list.fill(appts);
    EXPECT_EQ(lines(list), (std::vector<std::string>{
                               " 01/05/24 X 08:00 am Meet" + blanks(62) + "6",
                               " 01/05/99 A 09:00 am early in 99" + blanks(62) + "1",
                               " 01/05/99 D 09:00 am apple" + blanks(62) + "3",
                               " 01/05/99 D 09:00 am Banana" + blanks(62) + "2",
                               " 01/05/99 X 08:00 am Meet" + blanks(62) + "5",
                               " 01/05/99 X 08:00 am Meeting" + blanks(62) + "4",
                               " 12/31/98 A 09:00 am late in 98" + blanks(62) + "0",
                           }));
    EXPECT_EQ(list.caption(), "7 Appointments");
}

// All eleven texts match up to the end of the gap, so the digits decide, compared one character at
// a time: "10" follows "1" and comes before "2".
TEST_F(DisplayListsTest, EqualTextsAreOrderedByTheirNumbersAsText)
{
    std::string file;
    for (int i = 0; i < 11; ++i)
        file += rawToDo(i, encodeDate(2024, 3, 5), "2", "same");
    writeFile(toDos.path(), file);
    DisplayAllList list(DisplayAllList::Kind::ToDoItems);
    list.fill(toDos);
    std::vector<int> positions;
    for (std::size_t i = 0; i < list.count(); ++i)
        positions.push_back(list.position(i));
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The order of many lines with many near-ties equals the order of the whole line texts.
TEST_F(DisplayListsTest, OrderMatchesTheWholeLinesSortedAsText)
{
    std::mt19937 random(12345);
    // These titles differ late or barely: by case, by a tab or a blank in the middle, by a
    // trailing blank, or by one being the start of another.
    const char *titles[] = {"a", "A", "ab", "a b", "a\tb", "AB", "b", "", "a ", "1", "10"};
    const char *statuses[] = {"1", "2", "T", "X", "D", "t"};
    std::string file;
    for (int i = 0; i < 3000; ++i) {
        // Years 1998 to 2000 (two-digit 98, 99, 00), and now and then no date at all.
        const double date = random() % 10 == 0 ? std::numeric_limits<double>::quiet_NaN()
                                               : encodeDate(1998 + static_cast<int>(random() % 3),
                                                            1 + static_cast<int>(random() % 2),
                                                            1 + static_cast<int>(random() % 3));
        file += rawToDo(i, date, statuses[random() % 6], titles[random() % 11]);
    }
    writeFile(toDos.path(), file);
    DisplayAllList list(DisplayAllList::Kind::ToDoItems);
    list.fill(toDos);
    // Sorting the list's own lines stably changes nothing if they are already in lineLess order.
    // The comparison therefore proves the order, not the wording of the lines.
    std::vector<std::string> expected = lines(list);
    std::stable_sort(expected.begin(), expected.end(), lineLess);
    EXPECT_EQ(lines(list), expected);
    EXPECT_EQ(list.count(), 3000u);
}

TEST_F(DisplayListsTest, CaptionsCountEveryLine)
{
    struct Case
    {
        int records;
        const char *appointments;
        const char *toDoItems;
    };
    const Case cases[] = {{0, "0 Appointments", "0 To Do Items"},
                          {1, "1 Appointment", "1 To Do Item"},
                          {2, "2 Appointments", "2 To Do Items"}};
    for (const Case &c : cases) {
        std::string a, t;
        for (int i = 0; i < c.records; ++i) {
            // The first record is deleted and the rest are marked "X"; both kinds count, so the
            // one-record case gives "1 Appointment" for a deleted one alone. Zero takes the
            // plural.
            a += rawAppt(i, encodeDate(2024, 3, 5), "", "x", i == 0 ? "D" : "X");
            t += rawToDo(i, encodeDate(2024, 3, 5), i == 0 ? "D" : "X", "x");
        }
        writeFile(appts.path(), a);
        writeFile(toDos.path(), t);
        DisplayAllList apptList(DisplayAllList::Kind::Appointments);
        DisplayAllList toDoList(DisplayAllList::Kind::ToDoItems);
        apptList.fill(appts);
        toDoList.fill(toDos);
        EXPECT_EQ(apptList.caption(), c.appointments);
        EXPECT_EQ(toDoList.caption(), c.toDoItems);
    }
}

TEST_F(DisplayListsTest, DamagedRecordsAreListedAndAPartialTailIsLeftOut)
{
    std::string oversized = rawAppt(1, encodeDate(2024, 3, 5), "10:00 am", "");
    oversized[10] = static_cast<char>(255); // title length far above its capacity
    oversized[317] = static_cast<char>(200);
    oversized[327] = static_cast<char>(9);
    // The position counts whole records in the file, so the third one is listed as 2 although it
    // was built with -5, and the 200 bytes after it, less than the 329 of a record, make no line.
    writeFile(appts.path(), rawAppt(0, std::numeric_limits<double>::infinity(), "x", "inf") +
                                oversized + rawAppt(-5, 1e300, "", "huge") + std::string(200, 'p'));
    DisplayAllList list(DisplayAllList::Kind::Appointments);
    list.fill(appts);
    ASSERT_EQ(list.count(), 3u);
    std::vector<int> positions;
    for (std::size_t i = 0; i < list.count(); ++i) {
        positions.push_back(list.position(i));
        EXPECT_EQ(lineRecNo(list.line(i)), list.position(i));
    }
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2}));
    // The fields cut to their capacities make the longest visible part there is.
    std::size_t widest = 0;
    for (std::size_t i = 0; i < list.count(); ++i)
        widest = std::max(widest, list.shownText(i).size());
    // One blank, eight characters of date, a blank, one of status, a blank, nine of time, a blank
    // and fifty of title: 1 + 8 + 1 + 1 + 1 + 9 + 1 + 50 = 72.
    EXPECT_EQ(widest, 72u);
}

// Every command writes its status and leaves every other byte of the record as it was read.
TEST_F(DisplayListsTest, CommandsWriteTheirStatusAndNothingElse)
{
    struct Case
    {
        bool appointment;
        const char *before;
        bool restore;
        const char *after;
    };
    // Restoring doesn't bring back an earlier status: an appointment becomes "A" and a to-do item
    // "2", so an item that was "4" comes back as "2". Deleting what is already deleted writes "D"
    // again.
    const Case cases[] = {
        {true, "A", false, "D"}, {true, "D", false, "D"},  {true, "D", true, "A"},
        {true, "X", true, "A"},  {false, "1", false, "D"}, {false, "D", true, "2"},
        {false, "T", true, "2"}, {false, "X", true, "2"},  {false, "4", true, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.appointment ? "appt " : "to-do ") + c.before +
                     (c.restore ? " restore" : " delete"));
        // Notes with bytes behind their length, a date with a time of day.
        const double date = encodeDate(2024, 3, 5) + 0.5;
        std::string first =
            c.appointment ? rawAppt(0, date, "09:00 am", "first") : rawToDo(0, date, "2", "first");
        std::string target = c.appointment
                                 ? rawAppt(1, date, "10:15 am", "Target", c.before, "notes")
                                 : rawToDo(1, date, c.before, "Target", "notes");
        target[100] = 'z'; // behind the notes' text
        const std::string last =
            c.appointment ? rawAppt(2, date, "", "last") : rawToDo(2, date, "3", "last");
        const std::string path = c.appointment ? appts.path() : toDos.path();
        writeFile(path, first + target + last);

        std::string expected = target;
        // The status character is the last of an appointment's 329 bytes and the fourth byte of a
        // to-do item.
        expected[c.appointment ? 328 : 3] = c.after[0];
        if (c.appointment) {
            TApptRecord buffer;
            appts.read(1, buffer);
            c.restore ? restoreListedItem(appts, 1, buffer) : deleteListedItem(appts, 1, buffer);
        } else {
            TToDoRecord buffer;
            toDos.read(1, buffer);
            c.restore ? restoreListedItem(toDos, 1, buffer) : deleteListedItem(toDos, 1, buffer);
        }
        EXPECT_EQ(readRaw(path), first + expected + last);
    }
}

} // namespace
} // namespace dayvex::test
