// The terminal commands that only read a data folder (--list, --search, --export): what they see
// of a write under way, of missing files, and of a folder they cannot read.
#include "datafixture.h"
#include "items/agenda.h"
#include "items/icalcommands.h"
#include "items/itemsearch.h"
#include "store/rollbackjournal.h"
#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {
namespace {

using test::readFile;
using test::writeFile;

// One read-only command, run on a folder; what it printed (or, for the export, wrote) is in
// shown.
struct Command
{
    const char *name;
    std::function<int(const std::string &folder, std::string &shown, std::string &err)> run;
    int nothingStatus; // the status of a folder whose files are missing
    int failedStatus;  // the status of a folder that cannot be read
};

const DateTime kDay = encodeDate(2027, 1, 5);

std::vector<Command> commands(const std::string &exportFile)
{
    return {
        {"--list",
         [](const std::string &folder, std::string &shown, std::string &err) {
             std::ostringstream o, e;
             const int status = runAgenda(folder, "2027-01-05", o, e);
             shown = o.str();
             err = e.str();
             return status;
         },
         0, 1},
        {"--search",
         [](const std::string &folder, std::string &shown, std::string &err) {
             std::ostringstream o, e;
             const int status = runSearch(folder, "lunch", o, e);
             shown = o.str();
             err = e.str();
             return status;
         },
         1, 2},
        {"--export",
         [exportFile](const std::string &folder, std::string &shown, std::string &err) {
             std::ostringstream o, e;
             std::filesystem::remove(exportFile);
             const int status = runExport(folder, exportFile, "", "", o, e);
             shown = readFile(exportFile);
             err = e.str();
             return status;
         },
         0, 1},
    };
}

class ReadOnlyCommands : public ::testing::Test, protected test::DataFixture
{
protected:
    test::TempFolder elsewhere;
    const std::vector<Command> all = commands(elsewhere.file("out.ics"));
};

// A save the window is making: the record is in the data file and its journal is still beside
// it (the save's flush has not returned). A read-only command sees the file as it was before
// the save and leaves both alone, so the save completes whole.
TEST_F(ReadOnlyCommands, ASaveUnderWayIsReadAsBeforeAndLeftToFinish)
{
    for (const Command &command : all) {
        SCOPED_TRACE(command.name);
        std::filesystem::remove(appts.path());
        appts.createIfMissing();
        addAppt(kDay, "12:00 pm", "Old lunch");
        struct stat st
        {
        };
        ASSERT_EQ(::stat(appts.path().c_str(), &st), 0);
        addAppt(kDay, "01:00 pm", "New lunch");
        RollbackJournal pending;
        pending.oldSize = st.st_size;
        pending.device = st.st_dev;
        pending.inode = st.st_ino;
        pending.ranges.push_back({st.st_size, {}});
        const std::vector<std::uint8_t> journal = pending.encode();
        const std::string journalPath = rollbackJournalPath(appts.path());
        writeFile(journalPath, journal);
        const std::string saved = readFile(appts.path());

        std::string shown, err;
        EXPECT_EQ(command.run(dir.folder(), shown, err), 0) << err;
        EXPECT_NE(shown.find("Old lunch"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("New lunch"), std::string::npos) << shown;
        EXPECT_EQ(readFile(appts.path()), saved);
        EXPECT_TRUE(std::filesystem::exists(journalPath));
        std::filesystem::remove(journalPath);
    }
}

// A folder the window has not opened yet (or one an import filled with events alone) lacks a
// data file: it holds no items, and nothing is made.
TEST_F(ReadOnlyCommands, AMissingDataFileHoldsNothingAndIsNotMade)
{
    addToDo(kDay, "1", "Buy lunch");
    addAppt(kDay, "12:00 pm", "Lunch");
    const std::string apptBytes = readFile(appts.path());
    const std::string toDoBytes = readFile(toDos.path());
    struct Case
    {
        const char *missing;
        bool appts, toDos;
    };
    for (const Case &c : {Case{"appointments", true, false}, Case{"to-dos", false, true},
                          Case{"both", true, true}}) {
        for (const Command &command : all) {
            SCOPED_TRACE(std::string(command.name) + ", missing " + c.missing);
            writeFile(appts.path(), apptBytes);
            writeFile(toDos.path(), toDoBytes);
            if (c.appts)
                std::filesystem::remove(appts.path());
            if (c.toDos)
                std::filesystem::remove(toDos.path());
            std::string shown, err;
            const int status = command.run(dir.folder(), shown, err);
            EXPECT_EQ(err, "");
            EXPECT_EQ(status, c.appts && c.toDos ? command.nothingStatus : 0);
            EXPECT_EQ(shown.find("Lunch") != std::string::npos, !c.appts) << shown;
            EXPECT_EQ(shown.find("Buy lunch") != std::string::npos, !c.toDos) << shown;
            EXPECT_EQ(std::filesystem::exists(appts.path()), !c.appts);
            EXPECT_EQ(std::filesystem::exists(toDos.path()), !c.toDos);
        }
    }
}

// A folder or file that cannot be read is an error with its message, never an empty result: a
// search says so with status 2, not the 1 of "no match".
TEST_F(ReadOnlyCommands, AFolderThatCannotBeReadIsAnError)
{
    struct Case
    {
        const char *name;
        std::function<std::string()> damage; // gives the folder to run on
        const char *message;
    };
    const Case cases[] = {
        {"no folder", [&] { return dir.file("none/"); }, "the data folder '"},
        {"a file as the folder", [&] { return appts.path(); }, "is not a folder"},
        {"a folder in a file's place",
         [&] {
             std::filesystem::remove(appts.path());
             std::filesystem::create_directory(appts.path());
             return dir.folder();
         },
         "ApptList.dat is a folder, not a file"},
        {"a named pipe in a file's place",
         [&] {
             std::filesystem::remove(toDos.path());
             EXPECT_EQ(::mkfifo(toDos.path().c_str(), 0644), 0);
             return dir.folder();
         },
         "ToDoList.dat is a named pipe, not a file"},
    };
    for (const Case &c : cases) {
        for (const Command &command : all) {
            SCOPED_TRACE(std::string(command.name) + ", " + c.name);
            std::filesystem::remove_all(appts.path());
            std::filesystem::remove_all(toDos.path());
            appts.createIfMissing();
            toDos.createIfMissing();
            addAppt(kDay, "12:00 pm", "Lunch");
            const std::string folder = c.damage();
            std::string shown, err;
            EXPECT_EQ(command.run(folder, shown, err), command.failedStatus);
            EXPECT_EQ(shown.find("Lunch"), std::string::npos) << shown;
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        }
    }
}

// A folder that may not be searched hides its files: that is a permission problem, said as
// such, not a folder without files.
TEST_F(ReadOnlyCommands, AFolderWithoutSearchPermissionIsAnError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file modes do not deny access to root";
    addAppt(kDay, "12:00 pm", "Lunch");
    for (const Command &command : all) {
        SCOPED_TRACE(command.name);
        ::chmod(dir.path().c_str(), 0600);
        std::string shown, err;
        const int status = command.run(dir.folder(), shown, err);
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(status, command.failedStatus);
        EXPECT_NE(err.find("File access denied: " + appts.path()), std::string::npos) << err;
    }
}

} // namespace
} // namespace dayvex
