// Every writing command killed at one system call after another: strace's fault injection
// sends SIGKILL at the Nth call of one kind, for every N where that is cheap and an even spread
// where it is not. After each kill the next start's recovery runs, and the data folder must
// be wholly as it was before the command or wholly as the command leaves it, with nothing left
// behind; after a killed sync, two further syncs must leave no item twice on either side.
#include "items/folderaccess.h"
#include "items/itemcommands.h"
#include "items/splitreaders.h"
#include "journal/journalfile.h"
#include "platform/regional.h"
#include "radicaleserver.h"
#include "store/datafolder.h"
#include "store/folderchange.h"
#include "store/sidecar.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"
#include "sync/folderbackup.h"
#include "sync/httpclient.h"
#include "sync/syncengine.h"
#include "sync/syncstate.h"
#include "syncmachine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace dayvex::test {
namespace {

namespace fs = std::filesystem;

// The system calls a kill is injected at: every kind by which a command changes files.
const std::vector<std::string> kCalls = {"openat",    "write",  "pwrite64", "fsync",
                                         "fdatasync", "rename", "unlink"};

const DateTime kDay = encodeDate(2026, 12, 24);

std::string quoted(const std::string &text)
{
    return "'" + text + "'";
}

int runQuietly(const std::string &command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// Whether strace may trace here: a container without the right to trace refuses it.
bool canTrace()
{
    return runQuietly(std::string(DAYVEX_STRACE) + " -f -qq -o /dev/null -- /bin/true") == 0;
}

// How often a command makes the system call, counted in one run.
int callsOf(const std::string &command, const std::string &call, const std::string &log)
{
    runQuietly(std::string(DAYVEX_STRACE) + " -f -qq -o " + quoted(log) + " -e trace=" + call +
               " -- " + command);
    // A line is "[pid ]call(...": strace's prefix of the process, then the call.
    std::ifstream in(log);
    int count = 0;
    for (std::string text; std::getline(in, text);) {
        std::size_t at = text.find_first_not_of("0123456789");
        if (at != 0 && at != std::string::npos)
            at = text.find_first_not_of(' ', at);
        count += at != std::string::npos && text.compare(at, call.size() + 1, call + "(") == 0;
    }
    return count;
}

// How many of a command's calls come before its own work: the dynamic loader's opens of the
// libraries, which the window program makes as many times for --version. The window program
// loads Qt and every library it links, and kill points spent there would test only the loader
// and leave the command's own calls out of the spread. The loader makes none of the other
// calls (--version's own write of its text is no start-up).
int startUpCallsOf(const std::string &command, const std::string &call, const std::string &log)
{
    const std::string program = DAYVEX_WINDOW_PROGRAM;
    if (call != "openat" || command.rfind(program + " ", 0) != 0)
        return 0;
    return callsOf(program + " --version", call, log);
}

// The calls to kill at after the first `skipped`: every one up to the limit, else an even spread
// that takes the first and the last.
std::vector<int> killPoints(int count, int skipped = 0)
{
    if (count <= 0)
        return {};
    const int limit = DAYVEX_KILL_POINTS;
    const int first = std::min(skipped, count - 1) + 1;
    const int span = count - first + 1;
    std::vector<int> points;
    if (span <= limit) {
        for (int n = first; n <= count; ++n)
            points.push_back(n);
        return points;
    }
    for (int i = 0; i < limit; ++i)
        points.push_back(first +
                         static_cast<int>(static_cast<long long>(span - 1) * i / (limit - 1)));
    return points;
}

void killAt(const std::string &command, const std::string &call, int n)
{
    runQuietly(std::string(DAYVEX_STRACE) + " -f -qq -o /dev/null -e trace=" + call +
               " -e inject=" + call + ":signal=KILL:when=" + std::to_string(n) + " -- " + command);
}

// What the sync state says, as text: its rows, the values the commands change, and the count of
// renames still pending (none after a recovery).
std::string stateText(const std::string &path)
{
    std::ostringstream out;
    {
        SyncState state(path);
        for (const SyncRow &r : state.rows())
            out << static_cast<char>(r.kind) << "|" << (r.position ? *r.position : -1) << "|"
                << r.uid << "|" << r.href << "|" << r.etag << "|" << r.localHash << "\n";
        for (const char *key :
             {"backup-renumbering.appointments", "backup-renumbering.todos", "sync-token"})
            out << key << "=" << state.value(key).value_or("(none)") << "\n";
    }
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, "SELECT count(*) FROM pending_renames",
        [](void *into, int, char **values, char **) {
            *static_cast<std::ostringstream *>(into) << "pending=" << values[0] << "\n";
            return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out.str();
}

// What the sidecar holds for each record as a reader sees it: the extras that stand.
template <class Record>
void sidecarTextOf(std::ostringstream &out, const Sidecar &sidecar, const RecordFile<Record> &file,
                   ItemFile kind)
{
    if (!file.exists())
        return;
    for (int n = 0; n < file.count(); ++n) {
        Record r;
        file.read(n, r);
        const std::optional<ItemExtras> x = sidecar.extrasOf(kind, n, projectionOf(r));
        if (!x)
            continue;
        out << static_cast<char>(kind) << n << "|" << x->uid << "|" << x->title << "|" << x->notes
            << "|" << (x->end ? *x->end : -1) << "|" << x->tzid << "\n";
    }
}

std::string sidecarText(const std::string &folder)
{
    std::ostringstream out;
    const DataFolder data(folder);
    const Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    if (!sidecar.present())
        return "(no sidecar)";
    sidecarTextOf(out, sidecar, data.appts(), ItemFile::Appointments);
    sidecarTextOf(out, sidecar, data.toDos(), ItemFile::ToDos);
    // Its tables made and nothing in them (a writer killed before its first commit): no
    // sidecar, as far as any reader can tell.
    return out.str().empty() ? "(no sidecar)" : out.str();
}

// Every file under the folder with its content; the sync state and the sidecar as what they
// say.
std::map<std::string, std::string> snapshot(const std::string &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (name == DataFolder::kLockName || name.rfind(DataFolder::kSyncStateName, 0) == 0)
            continue;
        files[name] = entry.is_directory() ? std::string("(folder)") : readFile(entry.path());
    }
    if (fs::exists(fs::path(folder) / DataFolder::kSyncStateName)) {
        files[DataFolder::kSyncStateName] =
            stateText((fs::path(folder) / DataFolder::kSyncStateName).string());
        files["(sidecar)"] = sidecarText(folder);
    }
    return files;
}

void copyFolder(const std::string &from, const std::string &to)
{
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

TApptRecord appt(DateTime day, const std::string &title, const std::string &status = "A")
{
    TApptRecord r;
    r.ApptDate = day;
    r.ApptTime = "09:00 am";
    r.ApptTitle = title;
    r.ApptStatus = status;
    return r;
}

TToDoRecord toDo(DateTime day, const std::string &title, const std::string &status = "2")
{
    TToDoRecord r;
    r.ToDoDate = day;
    r.ToDoTitle = title;
    r.ToDoStatus = status;
    return r;
}

// A folder with items, some deleted, a journal day and a sync state that knows the items.
void fillFolder(const std::string &folder)
{
    const DataFolder data(folder);
    const ApptFile appts = data.appts();
    const ToDoFile toDos = data.toDos();
    appts.createIfMissing();
    toDos.createIfMissing();
    for (int i = 0; i < 6; ++i) {
        TApptRecord a = appt(kDay + i, "Appt " + std::to_string(i), i % 3 == 1 ? "D" : "A");
        appts.append(a);
        TToDoRecord t = toDo(kDay + i, "To do " + std::to_string(i), i == 2 ? "D" : "2");
        toDos.append(t);
    }
    data.makeJournalFolder();
    saveJournal(data.journalDay(kDay), "Snow.");
    SyncState state(data.syncState());
    for (int i = 0; i < 6; ++i) {
        SyncRow row;
        row.kind = SyncKind::Appointment;
        row.position = i;
        row.uid = "a" + std::to_string(i);
        row.href = "/alice/cal/a" + std::to_string(i) + ".ics";
        row.etag = "\"1\"";
        state.put(row);
        row.kind = SyncKind::ToDo;
        row.uid = "t" + std::to_string(i);
        row.href = "/alice/cal/t" + std::to_string(i) + ".ics";
        state.put(row);
    }
    state.setValue("sync-token", "token-1");
}

// The same folder with full titles and ends kept in the sidecar for its appointments.
void fillFolderWithExtras(const std::string &folder)
{
    fillFolder(folder);
    setRegional(RegionalSettings::us());
    ItemCommands items(folder);
    for (int i : {0, 2}) {
        items.selectAppt(i);
        items.editAppt(i, false);
        items.saveAppt({.dateText = "12/24/2026",
                        .timeText = "09:00 am",
                        .title = "Συνάντηση " + std::to_string(i),
                        .notes = "",
                        .utf8 = true,
                        .endTimeText = "10:00 am"});
    }
}

struct FolderCommand
{
    const char *name;
    // Makes the folder the command starts from, in an empty folder.
    std::function<void(const std::string &folder, const std::string &outside)> setUp;
    // The command line, for the folder and a folder outside it for other files.
    std::function<std::string(const std::string &folder, const std::string &outside)> line;
};

const char *const kCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
                              "BEGIN:VEVENT\r\nUID:e1@t\r\nDTSTAMP:20261201T120000Z\r\n"
                              "DTSTART:20261228T140000\r\nSUMMARY:Imported event\r\nEND:VEVENT\r\n"
                              "BEGIN:VTODO\r\nUID:t1@t\r\nDTSTAMP:20261201T120000Z\r\n"
                              "DUE;VALUE=DATE:20261229\r\nSUMMARY:Imported to do\r\nEND:VTODO\r\n"
                              "BEGIN:VJOURNAL\r\nUID:j1@t\r\nDTSTAMP:20261201T120000Z\r\n"
                              "DTSTART;VALUE=DATE:20261224\r\nDESCRIPTION:More snow.\r\n"
                              "END:VJOURNAL\r\n"
                              "BEGIN:VJOURNAL\r\nUID:j2@t\r\nDTSTAMP:20261201T120000Z\r\n"
                              "DTSTART;VALUE=DATE:20261225\r\nDESCRIPTION:Christmas.\r\n"
                              "END:VJOURNAL\r\nEND:VCALENDAR\r\n";

const FolderCommand kCommands[] = {
    {"import",
     [](const std::string &folder, const std::string &outside) {
         fillFolder(folder);
         writeFile(outside + "/import.ics", kCalendar);
     },
     [](const std::string &folder, const std::string &outside) {
         return std::string(DAYVEX_WINDOW_PROGRAM) + " --data-dir " + quoted(folder) +
                " --import " + quoted(outside + "/import.ics");
     }},
    {"backup",
     [](const std::string &folder, const std::string &) {
         fillFolder(folder);
         // An older pair of copies, which the new pair replaces.
         writeFile(folder + "/ApptList.bak", readFile(folder + "/ApptList.dat").substr(0, 329));
         writeFile(folder + "/ToDoList.bak", "");
     },
     [](const std::string &folder, const std::string &) {
         return std::string(DAYVEX_FOLDER_COMMAND) + " backup " + quoted(folder);
     }},
    {"restore",
     [](const std::string &folder, const std::string &) {
         fillFolder(folder);
         backupFolder(folder);
         // Work done since the backup, which the restore takes back.
         TApptRecord a = appt(kDay + 9, "Added since");
         DataFolder(folder).appts().append(a);
         TToDoRecord t = toDo(kDay + 9, "Added since");
         DataFolder(folder).toDos().append(t);
     },
     [](const std::string &folder, const std::string &) {
         return std::string(DAYVEX_FOLDER_COMMAND) + " restore " + quoted(folder);
     }},
    // An item and its sidecar row written together: an edit of a record with a row, and a new
    // item; then a Backup and a Restore that carry the rows.
    {"edit", [](const std::string &folder, const std::string &) { fillFolderWithExtras(folder); },
     [](const std::string &folder, const std::string &) {
         return std::string(DAYVEX_FOLDER_COMMAND) + " edit " + quoted(folder);
     }},
    {"new", [](const std::string &folder, const std::string &) { fillFolderWithExtras(folder); },
     [](const std::string &folder, const std::string &) {
         return std::string(DAYVEX_FOLDER_COMMAND) + " new " + quoted(folder);
     }},
    {"backup_extras",
     [](const std::string &folder, const std::string &) { fillFolderWithExtras(folder); },
     [](const std::string &folder, const std::string &) {
         return std::string(DAYVEX_FOLDER_COMMAND) + " backup " + quoted(folder);
     }},
    {"restore_extras",
     [](const std::string &folder, const std::string &) {
         fillFolderWithExtras(folder);
         backupFolder(folder);
         setRegional(RegionalSettings::us());
         ItemCommands items(folder);
         items.selectAppt(0);
         items.editAppt(0, false);
         items.saveAppt({.dateText = "12/24/2026",
                         .timeText = "09:00 am",
                         .title = "Αλλαγή μετά",
                         .notes = "",
                         .utf8 = true});
     },
     [](const std::string &folder, const std::string &) {
         return std::string(DAYVEX_FOLDER_COMMAND) + " restore " + quoted(folder);
     }},
};

void PrintTo(const FolderCommand &command, std::ostream *out)
{
    *out << command.name;
}

class KillPoints : public ::testing::TestWithParam<FolderCommand>
{
};

TEST_P(KillPoints, LeaveTheFolderWhollyBeforeOrWhollyAfter)
{
    if (!canTrace())
        GTEST_SKIP() << "strace may not trace here";
    const FolderCommand &command = GetParam();
    TempFolder work, outside;
    const std::string base = work.file("base"), done = work.file("done"), folder = work.file("f");
    fs::create_directory(base);
    command.setUp(base, outside.path());
    const auto before = snapshot(base);
    copyFolder(base, done);
    ASSERT_EQ(runQuietly(command.line(done, outside.path())), 0);
    const auto after = snapshot(done);
    ASSERT_NE(before, after);

    int tried = 0, foundBefore = 0, foundAfter = 0;
    std::ostringstream calls;
    for (const std::string &call : kCalls) {
        copyFolder(base, folder);
        const std::string line = command.line(folder, outside.path());
        const int count = callsOf(line, call, work.file("log"));
        const std::vector<int> points =
            killPoints(count, startUpCallsOf(line, call, work.file("log")));
        calls << " " << call << " " << points.size() << "/" << count;
        for (const int n : points) {
            copyFolder(base, folder);
            killAt(command.line(folder, outside.path()), call, n);
            // The next start: the recovery of a window or of any writing command.
            ASSERT_EQ(runQuietly(std::string(DAYVEX_FOLDER_COMMAND) + " recover " + quoted(folder)),
                      0)
                << call << " #" << n;
            const auto found = snapshot(folder);
            ++tried;
            foundBefore += found == before;
            foundAfter += found == after;
            ASSERT_TRUE(found == before || found == after)
                << command.name << " killed at " << call << " #" << n << " of " << count
                << ": the folder is neither as before nor as after";
        }
    }
    std::cout << command.name << ": " << tried << " kill points (tried/calls:" << calls.str()
              << "), " << foundBefore << " found before, " << foundAfter << " found after\n";
    EXPECT_GT(foundAfter, 0);
    EXPECT_GT(foundBefore, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, KillPoints, ::testing::ValuesIn(kCommands),
                         [](const auto &param) { return std::string(param.param.name); });

// The settings file: a save killed anywhere leaves the old text or the new, and the next save
// removes what the killed one left.
TEST(KillPointsOfTheSettingsFile, LeaveTheOldTextOrTheNew)
{
    if (!canTrace())
        GTEST_SKIP() << "strace may not trace here";
    TempFolder work;
    const std::string path = work.file("dayvex.ini");
    const std::string old = "[Main Form]\r\nLeft=5\r\n";
    writeFile(path, old);
    const std::string line = std::string(DAYVEX_FOLDER_COMMAND) + " settings " + quoted(path);
    ASSERT_EQ(runQuietly(line), 0);
    const std::string saved = readFile(path);
    ASSERT_NE(saved, old);
    int tried = 0;
    std::ostringstream calls;
    for (const std::string &call : kCalls) {
        writeFile(path, old);
        const int count = callsOf(line, call, work.file("log"));
        fs::remove(work.file("log"));
        calls << " " << call << " " << killPoints(count).size() << "/" << count;
        for (const int n : killPoints(count)) {
            writeFile(path, old);
            killAt(line, call, n);
            const std::string found = readFile(path);
            ++tried;
            ASSERT_TRUE(found == old || found == saved) << call << " #" << n;
            ASSERT_EQ(runQuietly(line), 0);
            std::vector<std::string> names;
            for (const auto &entry : fs::directory_iterator(work.path()))
                names.push_back(entry.path().filename().string());
            ASSERT_EQ(names, std::vector<std::string>{"dayvex.ini"}) << call << " #" << n;
        }
    }
    std::cout << "settings: " << tried << " kill points (tried/calls:" << calls.str() << ")\n";
}

// A split of a series (This and the following) is two writes: the following series first, then
// the end of the old one. Killed at any file operation of either, then recovered, every reader
// (the window's day lists, the terminal list and the export) shows each occurrence once, of the
// old series or of the new.
TEST(KillPointsOfASplit, EveryReaderShowsEachOccurrenceOnce)
{
    if (!canTrace())
        GTEST_SKIP() << "strace may not trace here";
    TempFolder work;
    const std::string base = work.file("base"), done = work.file("done"), folder = work.file("f");
    fs::create_directory(base);
    newWeeklyTeam(base + "/");
    const DateTime from = encodeDate(2027, 1, 1), to = encodeDate(2027, 3, 31);
    const ReaderCounts before = readerCounts(base + "/", from, to);
    ASSERT_EQ(before.dayLists.size(), 13u) << "the Mondays of the quarter";
    const auto line = [](const std::string &f) {
        return std::string(DAYVEX_FOLDER_COMMAND) + " split " + quoted(f);
    };
    copyFolder(base, done);
    ASSERT_EQ(runQuietly(line(done)), 0);
    ASSERT_EQ(DataFolder(done).appts().count(), 2) << "the split made its following series";

    int tried = 0, halfway = 0;
    std::ostringstream calls;
    for (const std::string &call : kCalls) {
        copyFolder(base, folder);
        const int count = callsOf(line(folder), call, work.file("log"));
        const std::vector<int> points = killPoints(count);
        calls << " " << call << " " << points.size() << "/" << count;
        for (const int n : points) {
            SCOPED_TRACE(call + " #" + std::to_string(n) + " of " + std::to_string(count));
            copyFolder(base, folder);
            killAt(line(folder), call, n);
            ASSERT_EQ(runQuietly(std::string(DAYVEX_FOLDER_COMMAND) + " recover " + quoted(folder)),
                      0);
            ++tried;
            const ReaderCounts found = readerCounts(folder + "/", from, to);
            EXPECT_EQ(found.dayLists, before.dayLists);
            EXPECT_EQ(found.terminalList, before.dayLists);
            EXPECT_EQ(found.exported, before.dayLists);
            // The following series written, the old one not yet ended.
            const Sidecar sidecar(DataFolder(folder), Sidecar::Access::ReadOnly);
            const ApptFile appts = DataFolder(folder).appts(RecordAccess::ReadOnly);
            if (appts.count() == 2) {
                TApptRecord first;
                appts.read(0, first);
                const std::optional<ItemExtras> old =
                    sidecar.extrasOf(ItemFile::Appointments, 0, projectionOf(first));
                halfway += old && old->icalText.find("UNTIL") == std::string::npos;
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
    std::cout << "split: " << tried << " kill points (tried/calls:" << calls.str() << "), "
              << halfway << " found between the two writes\n";
    EXPECT_GT(halfway, 0) << "no kill fell between the split's two writes";
}

// The sync, against a real server: each kill point on a calendar of its own, with an item
// changed on the server and deleted here, a to-do item and a journal day added there, one
// item added and one changed here. After the kill, the
// next start's recovery and two syncs; then no item is there twice, here or on the server, and
// a second machine holds what this one holds.
class SyncKillPoints : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!RadicaleServer::available())
            GTEST_SKIP() << "radicale is not installed";
        if (!canTrace())
            GTEST_SKIP() << "strace may not trace here";
        ASSERT_TRUE(server.start()) << "radicale did not start";
        writeFile(passwordFile.file("password"), "secret\n");
        fs::permissions(passwordFile.file("password"),
                        fs::perms::owner_read | fs::perms::owner_write);
    }

    std::string makeCalendar()
    {
        const std::string path = "/alice/k" + std::to_string(++calendars) + "/";
        HttpClient http("alice", "secret");
        HttpRequest request;
        request.method = "MKCALENDAR";
        request.url = server.url() + path;
        EXPECT_EQ(http.send(request).status, 201);
        return path;
    }

    SyncSettings settings(const std::string &calendar) const
    {
        SyncSettings s;
        s.server = server.url();
        s.user = "alice";
        s.password = "secret";
        s.calendar = calendar;
        s.http.connectTimeoutSeconds = 5;
        s.http.idleTimeoutSeconds = 20;
        return s;
    }

    std::string syncLine(const SyncMachine &m, const std::string &calendar) const
    {
        return std::string(DAYVEX_WINDOW_PROGRAM) + " --sync --data-dir " + quoted(m.folder()) +
               " --server " + quoted(server.url()) + " --user alice --calendar " +
               quoted(calendar) + " --password-file " + quoted(passwordFile.file("password"));
    }

    // Two machines on a fresh calendar, and the work the killed sync has to do.
    void prepare(SyncMachine &a, SyncMachine &b, const std::string &calendar)
    {
        for (int i = 0; i < 4; ++i) {
            a.addAppt(kDay + i, "10:00 am", "Appt " + std::to_string(i));
            a.addToDo(kDay + i, "2", "To do " + std::to_string(i));
        }
        a.writeJournal(kDay, "Snow.");
        synchronize(a.folder(), settings(calendar));
        synchronize(b.folder(), settings(calendar));
        b.editAppt("Appt 1", [](TApptRecord &r) { r.ApptNotes = "changed on the server"; });
        b.addToDo(kDay + 3, "1", "Added there");
        b.writeJournal(kDay + 2, "Rain.");
        synchronize(b.folder(), settings(calendar));
        TApptRecord r;
        const int at = a.apptAt("Appt 1");
        a.appts.read(at, r);
        a.appts.markDeleted(at, r);
        a.addAppt(kDay + 5, "11:00 am", "Added here");
        a.editToDo("To do 2", [](TToDoRecord &t) { t.ToDoNotes = "changed here"; });
        a.writeJournal(kDay + 1, "Frost.");
    }

    std::size_t serverMembers(const std::string &calendar) const
    {
        std::size_t n = 0;
        for (const auto &e :
             fs::directory_iterator(server.storeFolder() + "/collection-root" + calendar))
            n += e.path().extension() == ".ics" ? 1 : 0;
        return n;
    }

    RadicaleServer server;
    TempFolder passwordFile;
    int calendars = 0;
};

TEST_F(SyncKillPoints, NeitherLoseNorDuplicateAnItem)
{
    // How often a sync with this work makes each call: counted on a scenario of its own.
    std::map<std::string, int> counts, startUp;
    TempFolder logs;
    for (const std::string &call : kCalls) {
        SyncMachine a, b;
        const std::string calendar = makeCalendar();
        prepare(a, b, calendar);
        const std::string line = syncLine(a, calendar);
        counts[call] = callsOf(line, call, logs.file("log"));
        startUp[call] = startUpCallsOf(line, call, logs.file("log"));
    }
    int tried = 0;
    std::ostringstream calls;
    for (const std::string &call : kCalls) {
        // Each point costs a scenario and three syncs: a spread of a few of each kind.
        std::vector<int> points;
        const int count = counts[call];
        // The loader's calls before the sync's own work are left out of the spread.
        const int first = std::min(startUp[call], count - 1) + 1;
        const int spread =
            count > 0 ? std::min(count - first + 1, std::max(2, DAYVEX_KILL_POINTS / 5)) : 0;
        calls << " " << call << " " << spread << "/" << count;
        for (int i = 0; i < spread; ++i)
            points.push_back(first + (spread > 1 ? (count - first) * i / (spread - 1) : 0));
        for (const int n : points) {
            SCOPED_TRACE(call + " #" + std::to_string(n) + " of " + std::to_string(count));
            SyncMachine a, b;
            const std::string calendar = makeCalendar();
            prepare(a, b, calendar);
            killAt(syncLine(a, calendar), call, n);
            ++tried;
            // The next start, then two syncs here and one on the other machine.
            FolderLock lock;
            std::ostringstream err;
            ASSERT_TRUE(takeFolderForWriting(a.folder(), lock, err)) << err.str();
            lock.release();
            synchronize(a.folder(), settings(calendar));
            synchronize(a.folder(), settings(calendar));
            synchronize(b.folder(), settings(calendar));
            const std::multiset<std::string> content = a.content();
            for (const std::string &item : content)
                EXPECT_EQ(content.count(item), 1u) << item;
            EXPECT_EQ(serverMembers(calendar), content.size());
            EXPECT_EQ(b.content(), content);
            EXPECT_NE(a.apptAt("Added here"), -1);
            EXPECT_NE(a.toDoAt("Added there"), -1);
        }
    }
    std::cout << "sync: " << tried << " kill points (tried/calls:" << calls.str() << ")\n";
}

} // namespace
} // namespace dayvex::test
