// The item commands on the small data files of tests/data/items (see makefixtures.py there),
// without any window. Every check compares the bytes of the files with bytes written out here
// at the documented offsets, never with what the store's own encoder makes.
#include "items/itemcommands.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "platform/regional.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace dayvex {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

constexpr std::size_t kApptSize = 329;
constexpr std::size_t kToDoSize = 319;
// Offsets of the documented layouts.
constexpr std::size_t kApptDate = 2, kApptTitle = 10, kApptNotes = 61, kApptTime = 317,
                      kApptStatus = 327;
constexpr std::size_t kToDoStatus = 2, kToDoDate = 4, kToDoTitle = 12, kToDoNotes = 63;

// The dates of the fixture files, as stored: days with 1 January 0001 as day 1.
constexpr double kMar9Serial = 738954, kMar15Serial = 738960, kMar16Serial = 738961;

std::string doubleBytes(double value)
{
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

std::string int16Bytes(std::int16_t value)
{
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// A short-string field's length byte and text; what lies behind the text is not touched.
std::string shortString(const std::string &text)
{
    return static_cast<char>(text.size()) + text;
}

// Writes bytes over a file image at the offset of a record's field.
void put(std::string &image, std::size_t record, std::size_t recordSize, std::size_t offset,
         const std::string &bytes)
{
    image.replace(record * recordSize + offset, bytes.size(), bytes);
}

class ItemCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"ApptList.dat", "ToDoList.dat"})
            fs::copy_file(fs::path(DAYVEX_TEST_DATA) / "items" / name, dir.file(name));
        originalAppts = appts();
        originalToDos = toDos();
        ASSERT_EQ(originalAppts.size(), 3 * kApptSize);
        ASSERT_EQ(originalToDos.size(), 2 * kToDoSize);
        setRegional(RegionalSettings::us());
        items.SelectedDate = kMar15Serial;
    }

    std::string appts() const { return readFile(dir.file("ApptList.dat")); }
    std::string toDos() const { return readFile(dir.file("ToDoList.dat")); }

    test::TempFolder dir;
    ItemCommands items{dir.folder()};
    std::string originalAppts, originalToDos;
};

TEST(ItemCommandsFolder, DataFilesLieInTheDataFolder)
{
    ItemCommands items("/some/where");
    EXPECT_EQ(items.dataFolder(), "/some/where/");
    EXPECT_EQ(items.apptFile().path(), "/some/where/ApptList.dat");
    EXPECT_EQ(items.toDoFile().path(), "/some/where/ToDoList.dat");
    items.setDataFolder("/other/");
    EXPECT_EQ(items.toDoFile().path(), "/other/ToDoList.dat");
    items.setDataFolder("");
    EXPECT_EQ(items.apptFile().path(), "ApptList.dat");
}

// Done and Delete change the status byte of their record (and Done the date of a to-do item)
// and nothing else: not the other records, not the bytes behind the texts.
struct MarkCase
{
    const char *name;
    bool appointment;
    int recNo;
    std::function<void(ItemCommands &, int)> command;
    // The fields the command writes, as (offset in the record, bytes).
    std::vector<std::pair<std::size_t, std::string>> written;
};

class ItemCommandsMark : public ItemCommandsTest, public ::testing::WithParamInterface<MarkCase>
{
};

TEST_P(ItemCommandsMark, ChangesOnlyItsFields)
{
    const MarkCase &c = GetParam();
    if (c.appointment)
        items.selectAppt(c.recNo);
    else
        items.selectToDo(c.recNo);
    c.command(items, c.recNo);

    std::string wantAppts = originalAppts, wantToDos = originalToDos;
    for (const auto &[offset, bytes] : c.written) {
        if (c.appointment)
            put(wantAppts, static_cast<std::size_t>(c.recNo), kApptSize, offset, bytes);
        else
            put(wantToDos, static_cast<std::size_t>(c.recNo), kToDoSize, offset, bytes);
    }
    EXPECT_EQ(appts(), wantAppts);
    EXPECT_EQ(toDos(), wantToDos);
}

// Undo puts back every byte the command changed, and only the one step.
TEST_P(ItemCommandsMark, UndoWritesTheRecordBackAsItWas)
{
    const MarkCase &c = GetParam();
    EXPECT_FALSE(items.canUndo());
    if (c.appointment)
        items.selectAppt(c.recNo);
    else
        items.selectToDo(c.recNo);
    c.command(items, c.recNo);
    ASSERT_TRUE(items.canUndo());
    EXPECT_EQ(items.undoKind(),
              c.appointment ? ItemCommands::UndoKind::Appt : ItemCommands::UndoKind::ToDo);

    EXPECT_TRUE(items.undo());
    EXPECT_EQ(appts(), originalAppts);
    EXPECT_EQ(toDos(), originalToDos);
    EXPECT_FALSE(items.canUndo());
    EXPECT_FALSE(items.undo());
}

INSTANTIATE_TEST_SUITE_P(
    DoneAndDelete, ItemCommandsMark,
    ::testing::Values(
        MarkCase{"ApptDone",
                 true,
                 0,
                 [](ItemCommands &i, int n) { i.apptDone(n); },
                 {{kApptStatus, shortString("X")}}},
        MarkCase{"ApptDelete",
                 true,
                 2,
                 [](ItemCommands &i, int n) { i.deleteAppt(n); },
                 {{kApptStatus, shortString("D")}}},
        // A done to-do item moves to the selected date, so that day's list shows it done.
        MarkCase{"ToDoDone",
                 false,
                 0,
                 [](ItemCommands &i, int n) { i.toDoDone(n); },
                 {{kToDoStatus, shortString("X")}, {kToDoDate, doubleBytes(kMar15Serial)}}},
        MarkCase{"ToDoDelete",
                 false,
                 1,
                 [](ItemCommands &i, int n) { i.deleteToDo(n); },
                 {{kToDoStatus, shortString("D")}}}),
    [](const ::testing::TestParamInfo<MarkCase> &param) { return std::string(param.param.name); });

// Only the last step is kept: a second Delete replaces the first one's undo.
TEST_F(ItemCommandsTest, UndoTakesBackOnlyTheLastStep)
{
    items.selectAppt(0);
    items.deleteAppt(0);
    const std::string afterFirst = appts();
    items.selectAppt(2);
    items.apptDone(2);
    EXPECT_TRUE(items.undo());
    EXPECT_EQ(appts(), afterFirst);
    EXPECT_FALSE(items.undo());
    EXPECT_EQ(appts(), afterFirst);
}

// A record changed after the step (here restored and edited elsewhere) is not thrown back to
// what it held before the step: Undo writes nothing and forgets the step.
TEST_F(ItemCommandsTest, UndoLeavesARecordChangedSinceAlone)
{
    items.selectToDo(1);
    items.deleteToDo(1);
    std::string changed = toDos();
    put(changed, 1, kToDoSize, kToDoStatus, shortString("2"));
    put(changed, 1, kToDoSize, kToDoTitle, shortString("Changed"));
    writeFile(dir.file("ToDoList.dat"), changed);
    EXPECT_FALSE(items.undo());
    EXPECT_EQ(toDos(), changed);
    EXPECT_FALSE(items.canUndo());
}

// A window that deletes on the files by itself hands its step in; Undo then works the same.
TEST_F(ItemCommandsTest, UndoOfAStepHandedInByAWindow)
{
    TApptRecord before;
    items.apptFile().read(1, before);
    TApptRecord after = before;
    items.apptFile().markDeleted(1, after);
    items.keepApptUndo(1, before, after);
    EXPECT_TRUE(items.undo());
    EXPECT_EQ(appts(), originalAppts);
}

TEST_F(ItemCommandsTest, EditConvertsAJulianDateInMemoryOnly)
{
    items.selectAppt(1);
    items.editAppt(1, true);
    EXPECT_EQ(items.EditApptRecNo, 1);
    EXPECT_TRUE(items.ApptOpenOnNotes);
    EXPECT_FALSE(items.NewAppt);
    EXPECT_EQ(items.EditApptDate, kMar16Serial);
    EXPECT_EQ(items.apptEditorDate(), kMar16Serial);

    items.selectToDo(1);
    items.editToDo(1, false);
    EXPECT_EQ(items.EditToDoRecNo, 1);
    EXPECT_FALSE(items.ToDoOpenOnNotes);
    EXPECT_EQ(items.toDoEditorDate(), kMar16Serial);

    // Nothing reaches the files before a Save.
    EXPECT_EQ(appts(), originalAppts);
    EXPECT_EQ(toDos(), originalToDos);
}

TEST_F(ItemCommandsTest, EditSaveWritesOverItsRecordAndKeepsTheBytesBehindTheTexts)
{
    items.selectAppt(0);
    items.editAppt(0, false);
    items.saveAppt({.dateText = "3/16/2024",
                    .timeText = "10:15 am",
                    .title = "Dentist again",
                    .notes = "Bring card",
                    .done = true});

    std::string want = originalAppts;
    put(want, 0, kApptSize, kApptDate, doubleBytes(kMar16Serial));
    put(want, 0, kApptSize, kApptTitle, shortString("Dentist again"));
    put(want, 0, kApptSize, kApptTime, shortString("10:15 am"));
    put(want, 0, kApptSize, kApptStatus, shortString("X"));
    EXPECT_EQ(appts(), want);
    // The rest of the old, longer title is still there behind the new one.
    EXPECT_EQ(appts().substr(kApptTitle + 1 + 13, 13), "ntment at ten");
    EXPECT_EQ(items.CurrentAppt.ApptTitle, "Dentist again");
    EXPECT_EQ(toDos(), originalToDos);
}

TEST_F(ItemCommandsTest, EditSaveOfAJulianToDoStoresTheConvertedDate)
{
    items.selectToDo(1);
    items.editToDo(1, false);
    // The editor shows the converted date and gives it back as the user left it.
    items.saveToDo({.dateText = "3/16/2024", .title = "Buy stamps", .notes = "", .priority = "3"});

    std::string want = originalToDos;
    put(want, 1, kToDoSize, kToDoDate, doubleBytes(kMar16Serial));
    EXPECT_EQ(toDos(), want);
}

TEST_F(ItemCommandsTest, NewSaveAppendsARecordNumberedByItsPosition)
{
    items.newAppt();
    EXPECT_TRUE(items.NewAppt);
    EXPECT_EQ(items.apptEditorDate(), kMar15Serial);
    items.saveAppt({.dateText = "3/15/2024",
                    .timeText = "04:00 pm",
                    .title = std::string(60, 't'),
                    .notes = "line one\r\nline two",
                    .done = false});

    std::string record(kApptSize, '\0');
    put(record, 0, kApptSize, 0, int16Bytes(3));
    put(record, 0, kApptSize, kApptDate, doubleBytes(kMar15Serial));
    // A title longer than the field is cut to its 50 characters.
    put(record, 0, kApptSize, kApptTitle, shortString(std::string(50, 't')));
    put(record, 0, kApptSize, kApptNotes, shortString("line one\r\nline two"));
    put(record, 0, kApptSize, kApptTime, shortString("04:00 pm"));
    put(record, 0, kApptSize, kApptStatus, shortString("A"));
    EXPECT_EQ(appts(), originalAppts + record);
    EXPECT_FALSE(items.NewAppt);
    EXPECT_EQ(items.CurrentAppt.RecNo, 3);

    items.newToDo();
    items.saveToDo({.dateText = "3/9/2024", .title = "Post", .notes = "", .priority = "T"});
    std::string toDo(kToDoSize, '\0');
    put(toDo, 0, kToDoSize, 0, int16Bytes(2));
    put(toDo, 0, kToDoSize, kToDoStatus, shortString("T"));
    put(toDo, 0, kToDoSize, kToDoDate, doubleBytes(kMar9Serial));
    put(toDo, 0, kToDoSize, kToDoTitle, shortString("Post"));
    put(toDo, 0, kToDoSize, kToDoNotes, shortString(""));
    EXPECT_EQ(toDos(), originalToDos + toDo);
    EXPECT_FALSE(items.NewToDo);
}

TEST_F(ItemCommandsTest, ASaveThatFailsWritesNothingAndKeepsItsMode)
{
    items.newToDo();
    // 30 February is no date: nothing is written and the editor can save again as new.
    EXPECT_THROW(
        items.saveToDo({.dateText = "2/30/2024", .title = "Never", .notes = "", .priority = "1"}),
        EConvertError);
    EXPECT_TRUE(items.NewToDo);
    EXPECT_EQ(toDos(), originalToDos);

    items.saveToDo({.dateText = "3/15/2024", .title = "Now", .notes = "", .priority = "1"});
    EXPECT_EQ(toDos().size(), 3 * kToDoSize);
}

TEST_F(ItemCommandsTest, ACommandWhoseFileCannotBeWrittenLeavesTheBufferAsItWas)
{
    items.selectAppt(0);
    fs::remove(dir.file("ApptList.dat"));
    EXPECT_THROW(items.apptDone(0), RunTimeError);
    EXPECT_EQ(items.CurrentAppt.ApptStatus, "A");
    EXPECT_THROW(items.deleteAppt(0), RunTimeError);
    EXPECT_EQ(items.CurrentAppt.ApptStatus, "A");
    EXPECT_FALSE(items.currentApptDone());
}

TEST_F(ItemCommandsTest, MissingFilesAreCreatedEmptyAndPresentOnesLeftAlone)
{
    fs::remove(dir.file("ToDoList.dat"));
    items.createMissingFiles();
    EXPECT_EQ(toDos(), "");
    EXPECT_TRUE(fs::exists(dir.file("ToDoList.dat")));
    EXPECT_EQ(appts(), originalAppts);
}

} // namespace
} // namespace dayvex
