// What a sync does to the files it replaces: each keeps its access rights, a link in its place
// stays a link whose target gets the new content, and nothing is left beside them.
#include "journal/journalfile.h"
#include "radicaleserver.h"
#include "store/datafolder.h"
#include "sync/folderbackup.h"
#include "sync/httpclient.h"
#include "sync/syncengine.h"
#include "syncmachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace dayvex::test {
namespace {

namespace fs = std::filesystem;

const DateTime kDay = encodeDate(2026, 12, 24);

TEST(SyncFiles, ReplacedFilesKeepTheirModeAndLinks)
{
    if (!RadicaleServer::available())
        GTEST_SKIP() << "radicale is not installed";
    RadicaleServer server;
    ASSERT_TRUE(server.start()) << "radicale did not start";
    {
        HttpClient http("alice", "secret");
        HttpRequest request;
        request.method = "MKCALENDAR";
        request.url = server.url() + "/alice/cal/";
        ASSERT_EQ(http.send(request).status, 201);
    }
    SyncSettings settings;
    settings.server = server.url();
    settings.user = "alice";
    settings.password = "secret";
    settings.calendar = "/alice/cal/";

    SyncMachine here, there;
    here.addAppt(kDay, "09:00 am", "Here");
    here.addToDo(kDay, "2", "Here");
    here.writeJournal(kDay, "Here.");
    // Every file the sync will replace lives elsewhere, reached by a link, readable by its
    // owner only.
    TempFolder elsewhere;
    const std::vector<std::string> names{"ApptList.dat", "ToDoList.dat", "Journal/20262412.txt"};
    for (const std::string &name : names) {
        const std::string real = elsewhere.file(fs::path(name).filename().string());
        fs::rename(here.dir.file(name), real);
        fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_symlink(real, here.dir.file(name));
    }
    there.addAppt(kDay + 1, "10:00 am", "There");
    there.addToDo(kDay + 1, "3", "There");
    there.writeJournal(kDay, "There.");
    synchronize(there.folder(), settings);
    synchronize(here.folder(), settings);

    EXPECT_NE(here.apptAt("There"), -1);
    EXPECT_NE(here.toDoAt("There"), -1);
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const std::string real = elsewhere.file(fs::path(name).filename().string());
        EXPECT_TRUE(fs::is_symlink(here.dir.file(name)));
        EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_NE(loadJournal(here.dir.file("Journal/20262412.txt")).text.find("There."),
              std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 3);
}

// A named pipe in the sync state's place is refused at once, before anything is changed: a
// Backup never waits on it.
TEST(SyncFiles, ANamedPipeInTheSyncStatesPlaceIsRefused)
{
    SyncMachine m;
    m.addAppt(kDay, "09:00 am", "Here");
    const std::string state = m.dir.file(DataFolder::kSyncStateName);
    ASSERT_EQ(::mkfifo(state.c_str(), 0600), 0);
    try {
        backupFolder(m.folder());
        FAIL() << "the backup went ahead";
    } catch (const RunTimeError &e) {
        EXPECT_NE(std::string(e.what()).find(state + " is a named pipe, not a file"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(m.dir.file("ApptList.bak")));
}

} // namespace
} // namespace dayvex::test
