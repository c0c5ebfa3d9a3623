/*
 * Checks that a group of file replacements in a data folder lands whole or not at all, and that
 * recovery finishes or clears away what a killed writer left. The fixture seeds a temporary folder
 * with two old files; tests then run a change, or lay out by hand the state a crash would leave
 * and call recovery on it. Results are judged by file contents and often by a listing of the whole
 * folder, so a stray staged file fails a test too. The remaining tests cover the commit record's
 * encoding, single-file replacement, the write counter and path building.
 */
#include "platform/errors.h"
#include "store/atomicfile.h"
#include "store/datafolder.h"
#include "store/folderchange.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace dayvex::test {
namespace {

namespace fs = std::filesystem;

// Every name under a folder (sub-folders as "Journal/<name>"), sorted.
std::vector<std::string> namesUnder(const std::string &folder)
{
    std::vector<std::string> names;
    // Folders are entries too, so "Journal" is listed beside its files. The iterator promises no
    // order, hence the sort before lists are compared.
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Follows a symbolic link, so for a link this gives the rights of the file it leads to.
fs::perms permissionsOf(const std::string &path)
{
    return fs::status(path).permissions() & fs::perms::mask;
}

class FolderChangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFile(data.apptFile(), "old appts");
        writeFile(data.toDoFile(), "old to-dos");
    }

    // Must stay declared before data, whose initialiser takes the path from it.
    TempFolder dir;
    DataFolder data{dir.path()};
};

TEST_F(FolderChangeTest, ACommittedChangeReplacesEveryFileAndLeavesNothingBehind)
{
    {
        // The inner scope destroys the change before the checks, so they also cover what its
        // destructor does.
        FolderChange change(data);
        change.stage(data.apptFile(), "new appts");
        change.stage(data.toDoFile(), "new to-dos");
        data.makeJournalFolder();
        change.stage(data.journalDay(encodeDate(2026, 12, 21)), "journal");
        change.commit();
    }
    EXPECT_EQ(readFile(data.apptFile()), "new appts");
    EXPECT_EQ(readFile(data.toDoFile()), "new to-dos");
    // The journal name is year, day, month: 21 December 2026 gives 20262112. The exact listing
    // also proves that no staged copy or commit record remains.
    EXPECT_EQ(namesUnder(dir.path()),
              (std::vector<std::string>{"ApptList.dat", "Journal", "Journal/20262112.txt",
                                        "ToDoList.dat"}));
}

TEST_F(FolderChangeTest, AChangeThatIsNotCommittedChangesNothing)
{
    {
        FolderChange change(data);
        change.stage(data.apptFile(), "new appts");
        change.stage(data.toDoFile(), "new to-dos");
    }
    EXPECT_EQ(readFile(data.apptFile()), "old appts");
    // Contents alone would not show staged copies left behind by the abandoned change; the listing
    // does.
    EXPECT_EQ(namesUnder(dir.path()), (std::vector<std::string>{"ApptList.dat", "ToDoList.dat"}));
}

// A writer killed after its commit point, at each of the renames: the next start finishes the
// change, whatever part of it was done.
TEST_F(FolderChangeTest, RecoveryCarriesACommittedChangeThroughFromAnyRename)
{
    // 0 stands for a kill right after the record was written, 1 for a kill between the renames,
    // and 2 for one after both but with the record still there.
    for (std::size_t renamedBefore = 0; renamedBefore <= 2; ++renamedBefore) {
        SCOPED_TRACE(renamedBefore);
        // Each round needs the old texts again: the round before left the new ones, and a recovery
        // that did nothing would then pass.
        writeFile(data.apptFile(), "old appts");
        writeFile(data.toDoFile(), "old to-dos");
        const std::string stagedAppts = data.apptFile() + ".tmpAAAAAA";
        const std::string stagedToDos = data.toDoFile() + ".tmpBBBBBB";
        writeFile(stagedAppts, "new appts");
        writeFile(stagedToDos, "new to-dos");
        const std::vector<PendingRename> renames{{stagedAppts, data.apptFile()},
                                                 {stagedToDos, data.toDoFile()}};
        writeFile(data.commitRecord(), encodeCommitRecord(renames));
        // A rename done here takes its staged file away, so recovery must accept a missing source
        // as already moved. With renamedBefore at 1, only the to-do file is left to rename.
        for (std::size_t i = 0; i < renamedBefore; ++i)
            fs::rename(renames[i].from, renames[i].to);
        recoverDataFolder(data);
        EXPECT_EQ(readFile(data.apptFile()), "new appts");
        EXPECT_EQ(readFile(data.toDoFile()), "new to-dos");
        EXPECT_EQ(namesUnder(dir.path()),
                  (std::vector<std::string>{"ApptList.dat", "ToDoList.dat"}));
    }
}

TEST_F(FolderChangeTest, RecoveryCarriesThroughTheRenamesListedInTheSyncState)
{
    const std::string staged = data.toDoFile() + ".tmpCCCCCC";
    writeFile(staged, "new to-dos");
    sqlite3 *db = nullptr;
    // Opening creates the database, which the fixture does not make; the schema and the row are
    // then added by hand.
    ASSERT_EQ(sqlite3_open(data.syncState().c_str(), &db), SQLITE_OK);
    const std::string insert = "INSERT INTO pending_renames(staged, target) VALUES('" + staged +
                               "', '" + data.toDoFile() + "')";
    ASSERT_EQ(sqlite3_exec(db, kPendingRenamesSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    recoverDataFolder(data);
    EXPECT_EQ(readFile(data.toDoFile()), "new to-dos");
    EXPECT_FALSE(fs::exists(staged));
    ASSERT_EQ(sqlite3_open(data.syncState().c_str(), &db), SQLITE_OK);
    // Starts at -1 so that a query that fails, and so never reaches the callback, cannot pass for
    // an empty table.
    int rows = -1;
    sqlite3_exec(
        db, "SELECT count(*) FROM pending_renames",
        [](void *out, int, char **values, char **) {
            *static_cast<int *>(out) = std::stoi(values[0]);
            // Any value but zero would make SQLite abort the query.
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(rows, 0);
}

TEST_F(FolderChangeTest, RecoveryNeverCreatesASyncState)
{
    recoverDataFolder(data);
    EXPECT_FALSE(fs::exists(data.syncState()));
}

// What killed writers left (staged files no commit point names, kept links of older versions)
// goes; files of other names stay, however alike.
TEST_F(FolderChangeTest, RecoveryRemovesLeftoversOfItsOwnNamesOnly)
{
    data.makeJournalFolder();
    const std::vector<std::string> leftovers{
        "ApptList.dat.tmpAb12Cd",         "ToDoList.dat.Xy9Z0q",        "ApptList.bak.tmpQQQQQQ",
        "ToDoList.dat.old4711-0",         "DayvexCommit.rec.tmp1a2B3c", "Journal/20262112.txt.tmp7",
        "Journal/20262112.txt.tmpR4nd0m", "Journal/20262112.txt.Ab12Cd"};
    // Near misses: "deleted" has seven letters where a bare random suffix above has six,
    // "tmpAb12Cd9" has one character too many, and notes.txt is not a data file's name.
    const std::vector<std::string> kept{
        "ApptList.dat.deleted", "notes.txt.tmpAb12Cd",          "ApptList.dat.tmpAb12Cd9",
        "Journal/20262112.txt", "Journal/20262112.txt.deleted", "Journal/notes.txt.tmpAb12Cd"};
    for (const std::string &name : leftovers)
        writeFile(dir.file(name), "x");
    for (const std::string &name : kept)
        writeFile(dir.file(name), "x");
    recoverDataFolder(data);
    std::vector<std::string> expected = kept;
    // The fixture's two files and the journal folder itself are listed as well.
    expected.insert(expected.end(), {"ApptList.dat", "ToDoList.dat", "Journal"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesUnder(dir.path()), expected);
}

TEST_F(FolderChangeTest, ADamagedCommitRecordIsReportedAndNothingIsTouched)
{
    const std::string staged = data.apptFile() + ".tmpAAAAAA";
    writeFile(staged, "new appts");
    std::string record = encodeCommitRecord({{staged, data.apptFile()}});
    // Flips one bit in the middle and keeps the length, so the damage can be found only from the
    // content.
    record[record.size() / 2] ^= 1;
    writeFile(data.commitRecord(), record);
    try {
        recoverDataFolder(data);
        FAIL() << "the damaged record was used";
    } catch (const RunTimeError &e) {
        EXPECT_NE(std::string(e.what()).find(data.commitRecord()), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(data.apptFile()), "old appts");
    // The staged file may be the only copy of the new text, so cleaning up leftovers must not run
    // when the record cannot be read.
    EXPECT_TRUE(fs::exists(staged));
}

TEST(CommitRecord, OnlyAWholeRecordIsRead)
{
    // The second pair moves a file aside under another name, so a record is not limited to staged
    // files.
    const std::vector<PendingRename> renames{{"/a/ApptList.dat.tmpAAAAAA", "/a/ApptList.dat"},
                                             {"/a/Journal/1.txt", "/a/Journal/1.txt.deleted"}};
    const std::string whole = encodeCommitRecord(renames);
    EXPECT_EQ(decodeCommitRecord(whole), renames);
    // Cuts to nothing, to a few bytes, to half, and by just the last byte, where a decoder that
    // ignores the tail would be caught.
    for (std::size_t cut : {std::size_t{0}, std::size_t{5}, whole.size() / 2, whole.size() - 1})
        EXPECT_FALSE(decodeCommitRecord(whole.substr(0, cut))) << cut;
    // An empty list is a valid record and differs from the empty result that means unreadable.
    EXPECT_EQ(decodeCommitRecord(encodeCommitRecord({})), std::vector<PendingRename>{});
}

// A replaced file keeps its access rights and a link to it stays a link (absolute or relative);
// a new file gets a new file's usual rights.
TEST(ReplaceFileContents, KeepsTheModeAndTheLink)
{
    TempFolder dir, elsewhere;
    // Fixes the rights of a new file whatever the caller's mask: 0666 without 022 is the 0644
    // expected below.
    const mode_t mask = ::umask(022);
    struct Case
    {
        const char *what;
        bool exists;
        mode_t mode;
        int link; // 0 none, 1 absolute, 2 relative
    };
    for (const Case c :
         {Case{"new", false, 0, 0}, Case{"private", true, 0600, 0}, Case{"group", true, 0640, 0},
          Case{"absolute link", true, 0600, 1}, Case{"relative link", true, 0640, 2}}) {
        SCOPED_TRACE(c.what);
        const std::string name = dir.file(std::string("settings ") + c.what + ".ini");
        // A link's target lives in another folder, so a replacement that merely renamed over the
        // name would destroy the link and miss the real file.
        const std::string real = c.link ? elsewhere.file("real.ini") : name;
        fs::remove(real);
        if (c.exists) {
            writeFile(real, "old");
            ASSERT_EQ(::chmod(real.c_str(), c.mode), 0);
        }
        // A relative link is resolved from the folder that holds it, so its path is worked out
        // from there.
        if (c.link == 1)
            fs::create_symlink(real, name);
        else if (c.link == 2)
            fs::create_symlink(fs::relative(real, dir.path()), name);
        replaceFileContents(name, "new");
        EXPECT_EQ(readFile(name), "new");
        EXPECT_EQ(fs::is_symlink(name), c.link != 0);
        EXPECT_EQ(permissionsOf(real), static_cast<fs::perms>(c.exists ? c.mode : 0644));
        if (c.link)
            fs::remove(name);
    }
    // Both link cases share this one target; nothing temporary may remain beside it.
    EXPECT_EQ(namesUnder(elsewhere.path()), std::vector<std::string>{"real.ini"});
    ::umask(mask);
}

// Whatever replaces a data file makes what was read of it before out of date, without the
// caller having to say so.
TEST_F(FolderChangeTest, EveryReplaceCountsAsAWrite)
{
    const std::uint64_t before = dataFileWrites();
    data.replace(data.apptFile(), "new appts");
    EXPECT_GT(dataFileWrites(), before);
    EXPECT_EQ(readFile(data.apptFile()), "new appts");
    // Read afresh, because the replacement above already raised the count; the commit has to raise
    // it again by itself.
    const std::uint64_t between = dataFileWrites();
    FolderChange change(data);
    change.stage(data.toDoFile(), "new to-dos");
    change.commit();
    EXPECT_GT(dataFileWrites(), between);
}

TEST(DataFolder, NamesEveryFileWithOneSeparator)
{
    for (const std::string folder : {"/d", "/d/"}) {
        const DataFolder data(folder);
        EXPECT_EQ(data.apptFile(), "/d/ApptList.dat");
        EXPECT_EQ(data.toDoBackup(), "/d/ToDoList.bak");
        EXPECT_EQ(data.journalDay(encodeDate(2026, 12, 21)), "/d/Journal/20262112.txt");
        EXPECT_EQ(DataFolder::undoFile(data.apptFile()), "/d/ApptList.dat.undo");
        EXPECT_EQ(data.lockFile(), "/d/dayvex.lock");
        EXPECT_EQ(data.syncState(), "/d/DayvexSync.db");
    }
    // An empty folder gives a bare relative name; a separator in front would point at the root.
    EXPECT_EQ(DataFolder("").apptFile(), "ApptList.dat");
}

} // namespace
} // namespace dayvex::test
