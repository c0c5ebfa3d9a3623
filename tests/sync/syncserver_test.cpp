// Sync tests against real CalDAV servers of their own on 127.0.0.1: Radicale, and Xandikos,
// which keeps sync tokens strictly.
#include "radicaleserver.h"
#include "syncmachine.h"
#include "xandikosserver.h"

#include "items/localzone.h"
#include "items/splitreaders.h"
#include "support/extrasview.h"

#include "items/agenda.h"
#include "items/icalendar.h"
#include "items/itemcommands.h"
#include "items/occurrences.h"
#include "items/seriestext.h"
#include "items/timeofday.h"
#include "platform/datetime.h"
#include "store/backup.h"
#include "store/folderlock.h"
#include "store/shortstring.h"
#include "store/sidecar.h"
#include "sync/caldavcollection.h"
#include "sync/httpclient.h"
#include "sync/syncengine.h"
#include "sync/syncerror.h"
#include "sync/syncstate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>

namespace dayvex::test {
namespace {

// Runs syncs against a live server and checks them from three sides: the counters in the returned
// SyncSummary, the content of the local folders, and a separate look at the server. The
// SyncServerTest fixture starts the server and makes the settings; classes derived from it choose
// the server, the kind of listing or the writer by test parameter. Tests change SyncMachine
// folders, sync them in turn and compare. The turns matter: one folder's change must be sent by
// its own sync before a later sync of another folder can receive it.
const DateTime kDay = encodeDate(2026, 12, 24);

enum class ServerKind { Radicale, Xandikos };

// The result also becomes part of parameterised test names, and gtest takes only letters, digits
// and underscores there, so the strings must stay plain and differ from each other.
std::string serverName(ServerKind kind)
{
    return kind == ServerKind::Radicale ? "Radicale" : "Xandikos";
}

// One of the servers, started for one test, with the calendar the test syncs with.
class TestServer final
{
public:
    // Makes one of the two servers and leaves the other pointer null. The methods below choose by
    // testing radicale_, so a third kind of server would need a change in each of them.
    explicit TestServer(ServerKind kind)
        : kind_(kind)
    {
        if (kind == ServerKind::Radicale)
            radicale_ = std::make_unique<RadicaleServer>();
        else
            xandikos_ = std::make_unique<XandikosServer>();
    }

    ServerKind kind() const { return kind_; }
    // Decided by kind_ through static functions, so it can be asked before start().
    bool available() const
    {
        return kind_ == ServerKind::Radicale ? RadicaleServer::available()
                                             : XandikosServer::available();
    }
    bool start() { return radicale_ ? radicale_->start() : xandikos_->start(); }
    // The signal can be chosen so that a test can end the server abruptly: SIGKILL cannot be
    // caught and leaves the server no time to finish anything.
    void stop(int signal = SIGTERM)
    {
        if (radicale_)
            radicale_->stop(signal);
        else
            xandikos_->stop(signal);
    }
    std::string url() const { return radicale_ ? radicale_->url() : xandikos_->url(); }
    // Radicale's calendar is made by the test; Xandikos makes its own at start.
    std::string calendar() const
    {
        return radicale_ ? std::string("/alice/cal/") : std::string(XandikosServer::kCalendar);
    }
    // Joined without a separator, so the path must bring its own leading slash. It must end in one
    // as well, since callers append a member's name directly, as in calendarUrl() + "other-due" +
    // ".ics".
    std::string calendarUrl() const { return url() + calendar(); }

private:
    ServerKind kind_;
    // Exactly one of these two is set for the whole life of the object.
    std::unique_ptr<RadicaleServer> radicale_;
    std::unique_ptr<XandikosServer> xandikos_;
};

// Base of the server tests. Each test gets a fixture of its own, and with it a newly started
// server, so no member or sync token carries over from one test to the next.
class SyncServerTest : public ::testing::Test
{
protected:
    // The default lets a plain TEST_F run on Radicale without naming it; the parameterised classes
    // pass their own kind.
    explicit SyncServerTest(ServerKind kind = ServerKind::Radicale)
        : server(kind)
    {}

    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps gtest from running the test body, so the tests
        // may count on a running server with its calendar in place.
        if (!server.available())
            GTEST_SKIP() << serverName(server.kind()) << " is not installed";
        ASSERT_TRUE(server.start()) << serverName(server.kind()) << " did not start";
        if (server.kind() == ServerKind::Radicale)
            makeCalendar(server.calendar());
    }

    // Returns void because gtest's ASSERT macros need that. A failure here leaves only this
    // function, but gtest then sees the fatal failure and does not go on to the test body.
    void makeCalendar(const std::string &path)
    {
        HttpClient http("alice", "secret");
        HttpRequest request;
        request.method = "MKCALENDAR";
        request.url = server.url() + path;
        ASSERT_EQ(http.send(request).status, 201);
    }

    // Builds a new value at each call, so a test may alter its copy (another calendar, a 24-hour
    // clock) without touching later syncs. The calendar is given as a path, apart from the
    // server's address.
    SyncSettings settings(const std::string &password = "secret") const
    {
        SyncSettings s;
        s.server = server.url();
        s.user = "alice";
        s.password = password;
        s.calendar = server.calendar();
        // Limits on waiting, so that a server that stops answering gives an error and not a test
        // that hangs.
        s.http.connectTimeoutSeconds = 5;
        s.http.idleTimeoutSeconds = 20;
        // Taken from the fixture at each call, so a derived class can switch the kind of listing
        // for all syncs of a test by setting one field.
        s.syncTokens = syncTokens;
        return s;
    }

    // Uses the default settings and the right password. Tests that need other settings, a progress
    // callback or a refusal call synchronize themselves.
    SyncSummary sync(const SyncMachine &m) { return synchronize(m.folder(), settings()); }

    // The members of the calendar, as a full listing of the server names them.
    std::size_t serverMembers() const
    {
        // A client and a collection of its own: the count does not depend on what any folder's
        // sync state believes. It includes members no folder holds, such as a recurring event the
        // sync leaves on the server.
        HttpClient http("alice", "secret");
        CalDavCollection collection(http, server.calendarUrl(), "alice");
        return collection.changesSince("").present.size();
    }

    // The calendar text of the member whose item has the title, as another client reads it.
    std::string serverText(const std::string &summary) const
    {
        // Each line gets its newline back, so callers can search for a whole line end, as in
        // "SUMMARY:Planning\n".
        std::string text;
        for (const std::string &line : phone({"show", summary}))
            text += line + "\n";
        return text;
    }

    // What python3-caldav prints or does; the output's lines.
    std::vector<std::string> phone(const std::vector<std::string> &args) const
    {
        // The command goes through the shell with each argument in single quotes. Spaces and
        // brackets in titles are therefore fine, but an argument must not contain a single quote
        // itself.
        std::string command = "/usr/bin/python3 '" DAYVEX_SOURCE_DIR "/tests/sync/phone.py' '" +
                              server.url() + "' alice secret '" + server.calendarUrl() + "'";
        for (const std::string &a : args)
            command += " '" + a + "'";
        // Error output is read along with the normal output, so when the script fails its last
        // message is at hand for the check at the end.
        command += " 2>&1";
        std::vector<std::string> lines;
        FILE *p = ::popen(command.c_str(), "r");
        if (!p)
            return lines;
        char buffer[4096];
        std::string line;
        // fgets stops at a newline or when the buffer is full, so a line of more than 4095
        // characters arrives as several entries. Only the piece that ends the line has a newline
        // to strip.
        while (std::fgets(buffer, sizeof buffer, p)) {
            line = buffer;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        // pclose waits for the script and returns its wait status; 0 means it ended normally with
        // exit code 0. A failure is reported without ending the test, and the lines are still
        // returned.
        EXPECT_EQ(::pclose(p), 0) << "phone.py failed: " << (lines.empty() ? "" : lines.back());
        return lines;
    }

    // Tries the import itself with the same interpreter that phone() runs, so a package installed
    // for another Python does not count.
    static bool phoneAvailable()
    {
        return std::system("/usr/bin/python3 -c 'import caldav' >/dev/null 2>&1") == 0;
    }

    TestServer server;
    bool syncTokens = true;
};

const auto kServers = ::testing::Values(ServerKind::Radicale, ServerKind::Xandikos);

// The two-folder tests, run against each server.
class SyncWithServerTest : public SyncServerTest, public ::testing::WithParamInterface<ServerKind>
{
protected:
    SyncWithServerTest()
        : SyncServerTest(GetParam())
    {}
    void renameOneSideLeaveOutOnTheOther(bool renamedThere);
};

// The same sync by sync token and by comparing the ETags of full listings, on each server.
class SyncBothWaysTest : public SyncServerTest,
                         public ::testing::WithParamInterface<std::tuple<ServerKind, bool>>
{
protected:
    SyncBothWaysTest()
        : SyncServerTest(std::get<0>(GetParam()))
    {}
    void SetUp() override
    {
        // settings() reads this field, so every sync() of the test uses the same way of listing:
        // true for sync tokens, false for comparing ETags.
        syncTokens = std::get<1>(GetParam());
        SyncServerTest::SetUp();
    }
};

TEST_P(SyncBothWaysTest, TwoMachinesConvergeAfterEditsDeletionsAndAConflict)
{
    SyncMachine a, b;
    a.addAppt(kDay, "09:00 am", "Dentist");
    a.addAppt(kDay + 1, "12:00 pm", "Lunch with Sam");
    a.addAppt(kDay + 2, "", "Holiday");
    a.addToDo(kDay, "1", "Buy milk");
    a.addToDo(kDay, "T", "Call Bob");
    a.writeJournal(kDay, "A quiet day.\r\nSnow in the evening.");

    const SyncSummary first = sync(a);
    // Three appointments, two to-do items and one journal day.
    EXPECT_EQ(first.sentNew, 6);
    const SyncSummary other = sync(b);
    EXPECT_EQ(other.receivedNew, 6);
    EXPECT_EQ(other.sentNew, 0);
    EXPECT_EQ(b.content(), a.content());

    // Edits, deletions and one item changed on both machines.
    a.editAppt("Dentist", [](TApptRecord &r) { r.ApptTitle = "Dentist (moved)"; });
    // The two machines change different fields of the same appointment, the title here and the
    // notes there. That still counts as one conflict: the two edits are not merged field by field.
    a.editAppt("Lunch with Sam", [](TApptRecord &r) { r.ApptTitle = "Lunch with Sam at noon"; });
    b.editAppt("Lunch with Sam", [](TApptRecord &r) { r.ApptNotes = "bring the book"; });
    b.editToDo("Buy milk", [](TToDoRecord &r) { r.ToDoStatus = "D"; });
    b.editAppt("Holiday", [](TApptRecord &r) { r.ApptStatus = "X"; });
    b.addToDo(kDay + 3, "2", "Water plants");
    b.writeJournal(kDay + 1, "Written on the laptop.");

    // The first machine sends its edits, the second meets them with its own and settles the
    // conflict, and the first then fetches the outcome. Only after these three syncs can the
    // fourth be expected to find nothing to do.
    sync(a);
    const SyncSummary conflicted = sync(b);
    EXPECT_EQ(conflicted.conflicts, 1);
    sync(a);
    const SyncSummary quiet = sync(b);
    EXPECT_EQ(quiet.sentNew + quiet.sentChanged + quiet.sentDeleted, 0);
    EXPECT_EQ(quiet.receivedNew + quiet.receivedChanged + quiet.receivedDeleted, 0);

    EXPECT_EQ(a.content(), b.content());
    const std::multiset<std::string> c = a.content();
    // Exactly once, not merely present: an item doubled by the sync fails the check too.
    const auto has = [&c](const std::string &line) { return c.count(line) == 1; };
    const std::string day = std::to_string(dayOf(kDay));
    const std::string day1 = std::to_string(dayOf(kDay + 1));
    EXPECT_TRUE(has("A|" + day + "|09:00 am|Dentist (moved)||A"));
    // The server had the first machine's version: it stays, the laptop's is the copy.
    EXPECT_TRUE(has("A|" + day1 + "|12:00 pm|Lunch with Sam at noon||A"));
    EXPECT_TRUE(has("A|" + day1 + "|12:00 pm|Conflict copy: Lunch with Sam|bring the book|A"));
    EXPECT_TRUE(has("A|" + std::to_string(dayOf(kDay + 2)) + "||Holiday||X"));
    EXPECT_TRUE(has("T|" + std::to_string(dayOf(kDay + 3)) + "|2|Water plants|"));
    EXPECT_TRUE(has("J|" + day1 + "|Written on the laptop."));
    // Of the six first items "Buy milk" is gone, which leaves five; the conflict copy, "Water
    // plants" and the second journal day make eight.
    EXPECT_EQ(c.size(), 8u);
    // Deleted on one machine: marked "D" on the other, so Display All can bring it back.
    EXPECT_EQ(a.deletedTitles(), std::multiset<std::string>{"Buy milk"});
    EXPECT_EQ(serverMembers(), 8u);
}

TEST_P(SyncBothWaysTest, DeletionOnOneSideAndChangeOnTheOtherKeepsTheChange)
{
    SyncMachine a, b;
    a.addAppt(kDay, "10:00 am", "Review");
    a.addToDo(kDay, "3", "Tax forms");
    sync(a);
    sync(b);
    // The first machine deletes what the second changes, in both orders.
    a.editAppt("Review", [](TApptRecord &r) { r.ApptStatus = "D"; });
    // This change meets the deletion the other machine has already sent, while for "Tax forms" the
    // deletion is the later one and meets a change already on the server. Neither order may lose
    // the change.
    b.editAppt("Review", [](TApptRecord &r) { r.ApptNotes = "room 4"; });
    b.editToDo("Tax forms", [](TToDoRecord &r) { r.ToDoStatus = "D"; });
    a.editToDo("Tax forms", [](TToDoRecord &r) { r.ToDoStatus = "1"; });
    sync(a);
    sync(b);
    // Brings "Review" back to the folder that deleted it, now with the other machine's notes.
    sync(a);
    EXPECT_EQ(a.content(), b.content());
    const std::multiset<std::string> c = a.content();
    EXPECT_EQ(c.count("A|" + std::to_string(dayOf(kDay)) + "|10:00 am|Review|room 4|A"), 1u);
    EXPECT_EQ(c.count("T|" + std::to_string(dayOf(kDay)) + "|1|Tax forms|"), 1u);
    EXPECT_EQ(serverMembers(), 2u);
}

TEST_P(SyncBothWaysTest, AJournalDayKeepsBothTextsAndADeletedOneIsPutAside)
{
    SyncMachine a, b;
    a.writeJournal(kDay, "Morning walk.");
    a.writeJournal(kDay + 1, "To be deleted.");
    sync(a);
    sync(b);
    a.writeJournal(kDay, "Morning walk in the snow.");
    b.writeJournal(kDay, "Morning walk, then coffee.");
    // A journal day has no status field to mark, so its deletion is simply the missing file.
    std::filesystem::remove(journalFileName(a.folder(), kDay + 1));
    sync(a);
    // Only the day written on both machines is a conflict. The deleted day was untouched here, so
    // it just follows the deletion.
    EXPECT_EQ(sync(b).conflicts, 1);
    sync(a);
    EXPECT_EQ(a.content(), b.content());
    const std::string day = std::to_string(dayOf(kDay));
    // Both texts stay in one day: the one that reached the server first, an empty line, then the
    // text of the machine that synced second.
    EXPECT_EQ(a.content().count("J|" + day +
                                "|Morning walk in the snow.\r\n\r\nMorning walk, then coffee."),
              1u);
    // Deleted on the other machine: the file is renamed, not destroyed.
    const std::string gone = journalFileName(b.folder(), kDay + 1);
    EXPECT_FALSE(std::filesystem::exists(gone));
    // Opened in binary so that the bytes are compared as they stand. The folders' contents were
    // equal above, so the renamed file is not listed as a journal day.
    std::ifstream kept(gone + ".deleted", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
              "To be deleted.");
    EXPECT_EQ(serverMembers(), 1u);
}

// Two servers times two ways of listing give four runs of each test, with names such as
// "RadicaleSyncToken" and "XandikosETags".
INSTANTIATE_TEST_SUITE_P(Listings, SyncBothWaysTest,
                         ::testing::Combine(kServers, ::testing::Bool()), [](const auto &c) {
                             return serverName(std::get<0>(c.param)) +
                                    (std::get<1>(c.param) ? "SyncToken" : "ETags");
                         });

TEST_P(SyncWithServerTest, AnExpiredSyncTokenFallsBackToTheWholeCalendar)
{
    SyncMachine a, b;
    a.addAppt(kDay, "09:00 am", "One");
    a.addToDo(kDay, "2", "Two");
    sync(a);
    sync(b);
    b.addAppt(kDay, "10:00 am", "Three");
    sync(b);
    {
        // The block ends the SyncState object before the next sync opens the same file. The token
        // written is one the server never gave out, so the server has to reject it.
        SyncState state(a.folder() + SyncState::kFileName);
        state.setValue("sync-token", server.calendarUrl() + "no-such-token");
    }
    // The whole listing shows three members, but two of them are already known to this folder.
    // Only "Three" may count as new, and the known two must not be sent again.
    const SyncSummary s = sync(a);
    EXPECT_EQ(s.receivedNew, 1);
    EXPECT_EQ(s.sentNew, 0);
    EXPECT_EQ(a.content(), b.content());
    EXPECT_EQ(serverMembers(), 3u);
}

TEST_P(SyncWithServerTest, PhoneClientReadsWhatDayvexWroteAndWritesWhatDayvexReceives)
{
    if (!phoneAvailable())
        GTEST_SKIP() << "python3-caldav is not installed";
    SyncMachine a;
    a.addAppt(kDay, "03:30 pm", "Caf\xe9 with Ann", "Table by the window");
    a.addToDo(kDay, "1", "Renew passport");
    a.writeJournal(kDay, "Dear diary");
    sync(a);

    const std::vector<std::string> seen = phone({"list"});
    const std::multiset<std::string> lines(seen.begin(), seen.end());
    EXPECT_EQ(lines.count("VEVENT|Caf\xc3\xa9 with Ann|Table by the window"), 1u);
    EXPECT_EQ(lines.count("VTODO|Renew passport|"), 1u);
    EXPECT_EQ(lines.count("VJOURNAL||Dear diary"), 1u);

    phone({"add-event", "phone-1", "20261228", "0930", "Dentist from the phone"});
    phone({"add-todo", "phone-2", "20261229", "Pick up parcel", "1"});
    phone({"add-weekly", "phone-3", "20261201", "Weekly stand-up"});
    const SyncSummary s = sync(a);
    EXPECT_EQ(s.receivedNew, 3);
    EXPECT_EQ(s.serverOnly, 0); // the weekly event comes in as one item, a series
    const std::multiset<std::string> c = a.content();
    EXPECT_EQ(c.count("A|" + std::to_string(dayOf(encodeDate(2026, 12, 28))) +
                      "|09:30 am|Dentist from the phone||A"),
              1u);
    EXPECT_EQ(
        c.count("T|" + std::to_string(dayOf(encodeDate(2026, 12, 29))) + "|1|Pick up parcel|"), 1u);
    EXPECT_EQ(c.count("A|" + std::to_string(dayOf(encodeDate(2026, 12, 1))) +
                      "|08:00 am|Weekly stand-up||A"),
              1u);

    // A deletion on the phone marks the record deleted; the series stays as it was.
    phone({"delete", "Dentist from the phone"});
    const SyncSummary after = sync(a);
    EXPECT_EQ(after.receivedDeleted, 1);
    EXPECT_EQ(a.deletedTitles(), std::multiset<std::string>{"Dentist from the phone"});
    EXPECT_EQ(serverMembers(), 5u);
    EXPECT_EQ(sync(a).sentChanged, 0);
}

// A weekly series, as a calendar gives it.
const std::string kWeeklySeries =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
    "BEGIN:VEVENT\r\nUID:weekly-sync@t\r\nDTSTAMP:20261101T120000Z\r\n"
    "DTSTART:20261201T080000\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY;COUNT=5\r\n"
    "SUMMARY:Team meeting\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// A change to a series' calendar text in a folder, as the series' commands make it: the text of
// the row of the appointment titled so, changed by edit.
void editSeries(const SyncMachine &m, const std::string &title,
                const std::function<void(std::string &)> &edit)
{
    const int at = m.apptAt(title);
    ASSERT_GE(at, 0);
    Sidecar sidecar(DataFolder(m.folder()), Sidecar::Access::ReadWrite);
    const ExtrasTable table = sidecar.table(ItemFile::Appointments, true);
    const std::vector<const SidecarRow *> rows = table.rowsAt(at);
    ASSERT_FALSE(rows.empty());
    SidecarRow row = *rows.front();
    edit(row.extras.icalText);
    sidecar.put(row);
}

// The weekly series' occurrence of 22 December moved to 15:00: an override of its own UID.
void moveThe22ndTo3pm(std::string &text)
{
    text.insert(text.rfind("END:VCALENDAR"),
                "BEGIN:VEVENT\r\nUID:weekly-sync@t\r\nDTSTAMP:20261201T120000Z\r\n"
                "RECURRENCE-ID:20261222T080000\r\nDTSTART:20261222T150000\r\n"
                "DURATION:PT1H\r\nSUMMARY:Team meeting\r\nEND:VEVENT\r\n");
}

// The occurrences of the series titled so in December 2026, as the folder holds it.
std::vector<std::string> decemberOf(const SyncMachine &m, const std::string &title)
{
    const int at = m.apptAt(title);
    if (at < 0)
        return {};
    const Sidecar sidecar(DataFolder(m.folder()), Sidecar::Access::ReadOnly);
    const ExtrasTable table = sidecar.table(ItemFile::Appointments, true);
    const std::vector<const SidecarRow *> rows = table.rowsAt(at);
    if (rows.empty())
        return {};
    std::vector<std::string> out;
    for (const Occurrence &o :
         Series(rows.front()->extras.icalText)
             .between(dayOf(encodeDate(2026, 12, 1)), dayOf(encodeDate(2026, 12, 31)))) {
        const TimeParts t = decodeTime(o.start);
        out.push_back(std::to_string(decodeDate(o.start).day) + " " + std::to_string(t.hour));
    }
    return out;
}

// A weekly series goes from one folder to the other through the server; one folder deletes an
// occurrence, the other moves another: each change is one of an occurrence, and both folders and
// the server end with both, no conflict copy made.
TEST_P(SyncWithServerTest, ASeriesTravelsWithAnOccurrenceDeletedHereAndOneMovedThere)
{
    SyncMachine a, b;
    applyImport(a.folder(), planImport(kWeeklySeries, kDay));
    sync(a);
    const SyncSummary first = sync(b);
    EXPECT_EQ(first.receivedNew, 1);
    EXPECT_EQ(first.serverOnly, 0);
    const std::vector<std::string> weekly{"1 8", "8 8", "15 8", "22 8", "29 8"};
    EXPECT_EQ(decemberOf(b, "Team meeting"), weekly);

    // One occurrence left out here, as the series commands write it; another moved there, an
    // override of the series' own UID.
    editSeries(a, "Team meeting",
               [](std::string &text) { text = withExdate(text, "20261215T080000"); });
    editSeries(b, "Team meeting", moveThe22ndTo3pm);
    EXPECT_EQ(sync(a).sentChanged, 1);
    const SyncSummary both = sync(b);
    EXPECT_EQ(both.conflicts, 0);
    EXPECT_EQ(both.sentChanged, 1);
    sync(a);
    const std::vector<std::string> settled{"1 8", "8 8", "22 15", "29 8"};
    EXPECT_EQ(decemberOf(a, "Team meeting"), settled);
    EXPECT_EQ(decemberOf(b, "Team meeting"), settled);
    EXPECT_EQ(a.content(), b.content());
    EXPECT_EQ(a.activeCount(), 1u);
    EXPECT_EQ(serverMembers(), 1u);
    EXPECT_EQ(sync(a).sentChanged, 0);
    EXPECT_EQ(sync(b).sentChanged, 0);
}

// The same occurrence moved on both sides: the server's move stands in both folders, the
// other is kept as a conflict copy of that occurrence.
TEST_P(SyncWithServerTest, AnOccurrenceMovedOnBothSidesKeepsTheServersMoveAndACopy)
{
    SyncMachine a, b;
    applyImport(a.folder(), planImport(kWeeklySeries, kDay));
    sync(a);
    sync(b);
    const auto moveTo = [](const std::string &hour) {
        return [hour](std::string &text) {
            text.insert(text.rfind("END:VCALENDAR"),
                        "BEGIN:VEVENT\r\nUID:weekly-sync@t\r\nDTSTAMP:20261201T120000Z\r\n"
                        "RECURRENCE-ID:20261208T080000\r\nDTSTART:20261208T" +
                            hour +
                            "0000\r\nDURATION:PT1H\r\nSUMMARY:Team meeting\r\nEND:VEVENT\r\n");
        };
    };
    editSeries(a, "Team meeting", moveTo("10"));
    editSeries(b, "Team meeting", moveTo("11"));
    sync(a);
    const SyncSummary s = sync(b);
    EXPECT_EQ(s.conflicts, 1);
    EXPECT_EQ(decemberOf(b, "Team meeting"),
              (std::vector<std::string>{"1 8", "8 10", "15 8", "22 8", "29 8"}));
    EXPECT_EQ(b.content().count("A|" + std::to_string(dayOf(encodeDate(2026, 12, 8))) +
                                "|11:00 am|Conflict copy: Team meeting||A"),
              1u);
}

// The series titled so given another title, as its editor saves it (All of them).
void retitleSeries(const SyncMachine &m, const std::string &title, const std::string &newTitle)
{
    setRegional(RegionalSettings::us());
    ItemCommands items(m.folder());
    const int at = m.apptAt(title);
    ASSERT_GE(at, 0);
    items.selectAppt(at);
    items.editAppt(at, false);
    EnteredAppt e{formatDateTime("ddddd", items.CurrentAppt.ApptDate),
                  items.CurrentAppt.ApptTime,
                  newTitle,
                  "",
                  false,
                  true};
    e.repeat = items.currentApptRule();
    e.endTimeText = "09:00 am";
    items.saveAppt(e);
}

// The series renamed in one folder and an occurrence left out in the other: the rename is a
// change of one side only since the last sync, so both hold and no copy is made, whichever
// side renamed it.
void SyncWithServerTest::renameOneSideLeaveOutOnTheOther(bool renamedThere)
{
    SyncMachine a, b;
    applyImport(a.folder(), planImport(kWeeklySeries, kDay));
    sync(a);
    sync(b);
    retitleSeries(renamedThere ? b : a, "Team meeting", "Planning");
    editSeries(renamedThere ? a : b, "Team meeting",
               [](std::string &text) { text = withExdate(text, "20261215T080000"); });
    sync(b);
    const SyncSummary merged = sync(a);
    EXPECT_EQ(merged.conflicts, 0);
    sync(b);
    const std::vector<std::string> settled{"1 8", "8 8", "22 8", "29 8"};
    EXPECT_EQ(decemberOf(a, "Planning"), settled);
    EXPECT_EQ(decemberOf(b, "Planning"), settled);
    EXPECT_EQ(a.content(), b.content());
    EXPECT_EQ(a.activeCount(), 1u);
    EXPECT_EQ(serverMembers(), 1u);
    EXPECT_EQ(sync(a).sentChanged + sync(b).sentChanged, 0);
}

TEST_P(SyncWithServerTest, ASeriesRenamedThereAndAnOccurrenceLeftOutHereBothHold)
{
    renameOneSideLeaveOutOnTheOther(true);
}

TEST_P(SyncWithServerTest, ASeriesRenamedHereAndAnOccurrenceLeftOutThereBothHold)
{
    renameOneSideLeaveOutOnTheOther(false);
}

// An exception removed in one folder and an occurrence moved in the other, both since the last
// sync: the merge tells each side's change from the version both had, so the removed exception
// stays removed (the other folder's text still has it, unchanged) and the move stands.
TEST_P(SyncWithServerTest, AnExceptionRemovedThereAndAnOccurrenceMovedHereBothHold)
{
    SyncMachine a, b;
    applyImport(a.folder(), planImport(kWeeklySeries, kDay));
    editSeries(a, "Team meeting",
               [](std::string &text) { text = withExdate(text, "20261215T080000"); });
    sync(a);
    sync(b);
    EXPECT_EQ(decemberOf(b, "Team meeting"),
              (std::vector<std::string>{"1 8", "8 8", "22 8", "29 8"}));

    editSeries(b, "Team meeting", [](std::string &text) {
        const std::size_t at = text.find("EXDATE");
        ASSERT_NE(at, std::string::npos);
        text.erase(at, text.find('\n', at) + 1 - at);
    });
    editSeries(a, "Team meeting", moveThe22ndTo3pm);
    EXPECT_EQ(sync(b).sentChanged, 1);
    const SyncSummary merged = sync(a);
    EXPECT_EQ(merged.conflicts, 0);
    EXPECT_EQ(merged.sentChanged, 1);
    sync(b);
    const std::vector<std::string> settled{"1 8", "8 8", "15 8", "22 15", "29 8"};
    EXPECT_EQ(decemberOf(a, "Team meeting"), settled);
    EXPECT_EQ(decemberOf(b, "Team meeting"), settled);
    EXPECT_EQ(a.content(), b.content());
    EXPECT_EQ(serverMembers(), 1u);
    EXPECT_EQ(sync(a).sentChanged + sync(b).sentChanged, 0);
}

// A series whose own fields changed on both sides (its title) is a conflict: the server's version
// stands, and the local one is kept as a conflict copy that is a series of its own, with every
// occurrence, which reaches the other folder as a series too.
TEST_P(SyncWithServerTest, AConflictCopyOfASeriesIsASeriesOfItsOwn)
{
    SyncMachine a, b;
    applyImport(a.folder(), planImport(kWeeklySeries, kDay));
    sync(a);
    sync(b);
    retitleSeries(a, "Team meeting", "Planning");
    retitleSeries(b, "Team meeting", "Review");
    sync(a);
    const SyncSummary s = sync(b);
    EXPECT_EQ(s.conflicts, 1);
    const std::vector<std::string> weekly{"1 8", "8 8", "15 8", "22 8", "29 8"};
    EXPECT_EQ(decemberOf(b, "Planning"), weekly);
    EXPECT_EQ(decemberOf(b, "Conflict copy: Review"), weekly);
    EXPECT_EQ(serverMembers(), 2u);
    sync(a);
    EXPECT_EQ(decemberOf(a, "Conflict copy: Review"), weekly);
    EXPECT_EQ(a.content(), b.content());
    EXPECT_EQ(sync(a).sentChanged + sync(b).sentChanged, 0);
}

// A split stopped between its two writes (the following series written, the old one not yet
// ended) goes to the server whole: the old series is sent ended, the folder's own row is ended
// too, and the other folder lists each occurrence once.
TEST_P(SyncWithServerTest, ASplitStoppedBetweenItsTwoWritesReachesTheServerWhole)
{
    SyncMachine a, b;
    newWeeklyTeam(a.folder());
    sync(a);
    sync(b);
    splitSeriesAt(a.folder(), 0, "20270201T090000", encodeDate(2027, 2, 1), "Planning", true);
    const DateTime from = encodeDate(2027, 1, 1), to = encodeDate(2027, 3, 31);
    const ReaderCounts here = readerCounts(a.folder(), from, to);
    ASSERT_EQ(here.dayLists.size(), 13u);
    const SyncSummary sent = sync(a);
    EXPECT_EQ(sent.sentNew, 1);
    EXPECT_EQ(sent.sentChanged, 1);
    sync(b);
    const ReaderCounts there = readerCounts(b.folder(), from, to);
    EXPECT_EQ(there.dayLists, here.dayLists);
    EXPECT_EQ(there.exported, here.dayLists);
    EXPECT_EQ(serverMembers(), 2u);
    // Another client's own expansion of what the server holds: each occurrence once.
    if (phoneAvailable()) {
        DayCounts phoneDays;
        for (const std::string &day : phone({"days", "20270101", "20270331"})) {
            int y = 0, m = 0, d = 0;
            ASSERT_EQ(std::sscanf(day.c_str(), "%4d%2d%2d", &y, &m, &d), 3) << day;
            ++phoneDays[dayOf(encodeDate(y, m, d))];
        }
        EXPECT_EQ(phoneDays, here.dayLists);
    }
    {
        const Sidecar sidecar(DataFolder(a.folder()), Sidecar::Access::ReadOnly);
        const ExtrasTable table = sidecar.table(ItemFile::Appointments, true);
        ASSERT_FALSE(table.rowsAt(0).empty());
        EXPECT_NE(table.rowsAt(0).front()->extras.icalText.find("UNTIL="), std::string::npos);
    }
    EXPECT_EQ(sync(a).sentChanged + sync(b).sentChanged, 0);
}

// A folder that an older sync left with a series on the server (a server-only row, its sync
// token past the member) takes the series in at its next sync, once.
TEST_P(SyncWithServerTest, ASeriesAnOlderSyncLeftOnTheServerComesIn)
{
    SyncMachine a, b;
    applyImport(a.folder(), planImport(kWeeklySeries, kDay));
    sync(a);
    {
        const SyncState from(a.folder() + SyncState::kFileName);
        SyncState older(b.folder() + SyncState::kFileName);
        older.begin();
        older.setValue("collection", from.value("collection").value_or(""));
        older.setValue("sync-token", from.value("sync-token").value_or(""));
        for (SyncRow row : from.rows()) {
            row.kind = SyncKind::ServerOnly;
            row.position.reset();
            row.localHash = row.contentHash = 0;
            older.put(row);
        }
        older.commit();
    }
    const SyncSummary s = sync(b);
    EXPECT_EQ(s.receivedNew, 1);
    EXPECT_EQ(s.serverOnly, 0);
    EXPECT_EQ(decemberOf(b, "Team meeting"),
              (std::vector<std::string>{"1 8", "8 8", "15 8", "22 8", "29 8"}));
    const SyncSummary again = sync(b);
    EXPECT_EQ(again.receivedNew + again.receivedChanged + again.sentChanged, 0);
    EXPECT_EQ(b.activeCount(), 1u);
    EXPECT_EQ(serverMembers(), 1u);
}

// A phone's client writes a series with a moved occurrence (one member, two components): the
// folder holds it as one item, and shows each occurrence where it falls.
TEST_P(SyncWithServerTest, ASeriesWithAnOverrideFromThePhoneIsOneItemHere)
{
    if (!phoneAvailable())
        GTEST_SKIP() << "python3-caldav is not installed";
    SyncMachine a;
    const std::string file = a.folder() + "phone-series.ics";
    {
        std::ofstream out(file, std::ios::binary);
        out << "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//phone//EN\nBEGIN:VEVENT\n"
               "UID:phone-series\nDTSTAMP:20261101T000000Z\nDTSTART:20261202T170000\n"
               "DURATION:PT1H\nRRULE:FREQ=WEEKLY;UNTIL=20261230T170000\nSUMMARY:Choir\n"
               "END:VEVENT\nBEGIN:VEVENT\nUID:phone-series\nDTSTAMP:20261101T000000Z\n"
               "RECURRENCE-ID:20261216T170000\nDTSTART:20261217T180000\nDURATION:PT1H\n"
               "SUMMARY:Choir (Thursday)\nEND:VEVENT\nEND:VCALENDAR\n";
    }
    phone({"add-raw", file});
    const SyncSummary s = sync(a);
    EXPECT_EQ(s.receivedNew, 1);
    EXPECT_EQ(a.activeCount(), 1u);
    EXPECT_EQ(decemberOf(a, "Choir"),
              (std::vector<std::string>{"2 17", "9 17", "17 18", "23 17", "30 17"}));
    // The day lists show each occurrence on its day, the moved one on its new day only.
    const auto listed = [&a](const char *day) {
        std::ostringstream out, err;
        EXPECT_EQ(runAgenda(a.folder(), day, out, err), 0) << err.str();
        return out.str();
    };
    EXPECT_NE(listed("2026-12-09").find("05:00 pm Choir\n"), std::string::npos)
        << listed("2026-12-09");
    EXPECT_EQ(listed("2026-12-16").find("Choir"), std::string::npos) << listed("2026-12-16");
    EXPECT_NE(listed("2026-12-17").find("06:00 pm Choir (Thursday)\n"), std::string::npos)
        << listed("2026-12-17");
    EXPECT_EQ(sync(a).sentChanged, 0);
}

// A member whose time zone changes its offset every second from 1601 had the sync work out every
// change for minutes, holding the folder's lock. It is read by the import's reader, which
// refuses it: the member stays on the server, and the sync goes on with the others. Radicale
// only: Xandikos itself works out the zone's changes when the member is stored, for minutes.
TEST_F(SyncServerTest, AMemberWithAZoneThatChangesEverySecondIsLeftOnTheServer)
{
    std::ifstream in(DAYVEX_SOURCE_DIR "/tests/data/ical/secondly-zone.ics", std::ios::binary);
    const std::string zoned(std::istreambuf_iterator<char>(in), {});
    // A second member with no time zone at all. It shows that refusing the first one does not end
    // the sync for the rest.
    const std::string plain = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n"
                              "BEGIN:VEVENT\r\nUID:plain\r\nDTSTAMP:20261201T000000Z\r\n"
                              "DTSTART:20261228T093000\r\nSUMMARY:Plain\r\nEND:VEVENT\r\n"
                              "END:VCALENDAR\r\n";
    HttpClient http("alice", "secret");
    for (const auto &[name, text] :
         {std::pair{"zoned.ics", zoned}, std::pair{"plain.ics", plain}}) {
        HttpRequest put;
        put.method = "PUT";
        put.url = server.url() + server.calendar() + name;
        put.headers = {{"Content-Type", "text/calendar; charset=utf-8"}};
        put.body = text;
        ASSERT_EQ(http.send(put).status, 201) << name;
    }
    SyncMachine a;
    const SyncSummary s = sync(a);
    // One received and one left on the server: together they account for both members, so the
    // refused one is reported and not silently dropped.
    EXPECT_EQ(s.receivedNew, 1);
    EXPECT_EQ(s.serverOnly, 1);
    EXPECT_NE(a.apptAt("Plain"), -1);
    EXPECT_EQ(a.apptAt("Meeting"), -1);
}

TEST_P(SyncWithServerTest, AnEditKeepsWhatDayvexDoesNotHoldOfThePhonesItem)
{
    if (!phoneAvailable())
        GTEST_SKIP() << "python3-caldav is not installed";
    SyncMachine a;
    phone({"add-rich", "phone-rich", "20261230", "Planning"});
    EXPECT_EQ(sync(a).receivedNew, 1);
    // Only the title and the time change. The lines checked below that the record has no field
    // for, such as the place, the category and the alarm, can survive only if the edit is worked
    // into the server's text and not written as a new item.
    a.editAppt("Planning", [](TApptRecord &r) {
        r.ApptTitle = "Planning (moved)";
        r.ApptTime = "03:00 pm";
    });
    EXPECT_EQ(sync(a).sentChanged, 1);
    std::string text;
    text = serverText("Planning (moved)");
    EXPECT_NE(text.find("LOCATION:Room 4"), std::string::npos) << text;
    EXPECT_NE(text.find("CATEGORIES:Work"), std::string::npos) << text;
    EXPECT_NE(text.find("BEGIN:VALARM"), std::string::npos) << text;
    EXPECT_NE(text.find("UID:phone-rich"), std::string::npos) << text;
    EXPECT_NE(text.find("DTSTART:20261230T150000"), std::string::npos) << text;
    EXPECT_NE(text.find("DURATION:PT1H"), std::string::npos) << text; // the length stays
    // The new title starts with the old one, so the newline is part of the search: without it
    // "SUMMARY:Planning (moved)" would match as well.
    EXPECT_EQ(text.find("SUMMARY:Planning\n"), std::string::npos) << text;
    // Nothing more to do on either side.
    const SyncSummary again = sync(a);
    EXPECT_EQ(again.sentChanged + again.receivedChanged, 0);
}

TEST_P(SyncWithServerTest, DeletionsByAnotherClientReachItemsThisFolderSentLast)
{
    if (!phoneAvailable())
        GTEST_SKIP() << "python3-caldav is not installed";
    SyncMachine a, b;
    a.addAppt(kDay, "09:00 am", "Synced first");
    sync(a);
    // A later sync sends a new item; another folder adds one that the first never sees, since it
    // is gone again by the first folder's next sync.
    a.addAppt(kDay + 1, "10:00 am", "Sent later");
    sync(a);
    b.addAppt(kDay + 2, "11:00 am", "Short-lived");
    sync(b);
    // Another client deletes all three.
    phone({"delete", "Synced first"});
    phone({"delete", "Sent later"});
    phone({"delete", "Short-lived"});
    const SyncSummary s = sync(a);
    // Two, though three members went: this folder never held "Short-lived", so its deletion is
    // neither counted nor turned into a record.
    EXPECT_EQ(s.receivedDeleted, 2);
    EXPECT_EQ(s.receivedNew, 0);
    EXPECT_EQ(a.activeCount(), 0u);
    EXPECT_EQ(a.deletedTitles(), (std::multiset<std::string>{"Sent later", "Synced first"}));
    // This folder received the first two items and sent the third, so it loses all three.
    EXPECT_EQ(sync(b).receivedDeleted, 3);
    EXPECT_EQ(b.activeCount(), 0u);
    EXPECT_EQ(serverMembers(), 0u);
    // Nothing is left to settle.
    const SyncSummary idle = sync(a);
    EXPECT_EQ(idle.deferred, 0);
    EXPECT_EQ(idle.sentNew + idle.sentChanged + idle.sentDeleted, 0);
}

TEST_P(SyncWithServerTest, AnEditOfAMemberTheServerLostSettlesInOneSync)
{
    if (!phoneAvailable())
        GTEST_SKIP() << "python3-caldav is not installed";
    SyncMachine a;
    a.addAppt(kDay, "09:00 am", "Lost there");
    sync(a);
    phone({"delete", "Lost there"});
    {
        // A state that missed the deletion: its token is already past it.
        HttpClient http("alice", "secret");
        CalDavCollection collection(http, server.calendarUrl(), "alice");
        SyncState state(a.folder() + SyncState::kFileName);
        // With the token moved past the deletion, the change listing no longer names the lost
        // member. The sync can learn of the loss only when it tries to send the edit.
        state.setValue("sync-token", collection.changesSince("").token);
    }
    a.editAppt("Lost there", [](TApptRecord &r) { r.ApptNotes = "edited here"; });
    const SyncSummary s = sync(a);
    // Nothing may be put off to a later sync: the failed change and the new upload belong to the
    // same run.
    EXPECT_EQ(s.deferred, 0) << syncSummaryText(s);
    // The change here wins over the deletion there: it goes back as a new member.
    EXPECT_EQ(s.sentNew, 1);
    EXPECT_EQ(s.receivedDeleted, 0);
    EXPECT_EQ(serverMembers(), 1u);
    const SyncSummary idle = sync(a);
    EXPECT_EQ(idle.deferred, 0);
    EXPECT_EQ(idle.sentNew + idle.sentChanged, 0);
    EXPECT_NE(serverText("Lost there").find("edited here"), std::string::npos);
}

// Items another client wrote, with what the record cannot hold: a zone, a length of days, a
// due date, a title too long for the record and with characters it cannot hold.
struct ForeignItem
{
    // Serves three purposes: the UID in the text, the name of the member or file that write()
    // makes, and the key memberText() searches for. No UID in the table may be the beginning of
    // another.
    const char *uid;
    // Just the event or to-do; write() puts the calendar frame and the time zone around it.
    std::string component;
    const char *titleStart; // how the record's title begins
    bool toDo;
    // The lines of the server's text that an edit of the notes alone leaves as they were...
    std::vector<std::string> kept;
    // ...then a second edit in Dayvex, and the lines it gives.
    std::function<void(TApptRecord &)> editAppt;
    std::function<void(TToDoRecord &)> editToDo;
    std::vector<std::string> afterSecondEdit;
};

// New York's clock as rules: daylight time from the second Sunday of March, standard time from the
// first Sunday of November. write() puts it into every item, also those that do not refer to it.
// The DTSTART lines in it matter to a search for an item's own start.
constexpr const char *kNewYork =
    "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
    "BEGIN:STANDARD\r\nDTSTART:19701101T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nTZOFFSETFROM:-0400\r\n"
    "TZOFFSETTO:-0500\r\nTZNAME:EST\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nTZOFFSETFROM:-0500\r\n"
    "TZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// A time text one hour after the record's.
std::string oneHourLater(const std::string &time)
{
    // Works from the text the sync wrote, so the edit is one hour whatever clock time the record
    // was given. It wraps at midnight: "11:30 pm" is hour 23, becomes 0 and is written "12:30 am".
    // "11:30 am" becomes 12 and is written "12:30 pm". A text without a time gives "12:00 am".
    const std::optional<TimeOfDay> t = timeOfDayIn(time);
    const int hour = t ? (t->hour + 1) % 24 : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour % 12 == 0 ? 12 : hour % 12,
                  t ? t->minute : 0, hour < 12 ? "am" : "pm");
    return text;
}

std::vector<ForeignItem> foreignItems()
{
    const std::string longTitle = "Planning the party with the whole family and an emoji "
                                  "\xf0\x9f\x8e\x89 at the end";
    const std::string summary = "SUMMARY:" + longTitle;
    // The second edits show that a move keeps what it does not touch. The call goes from 9-10 to
    // 10-11 in New York's time, the ski trip from 1-5 to 2-6 February with its four days, and the
    // last event moves two days with its full title still on the server. Finishing the to-do adds
    // the completion lines but leaves the due date and priority 4 alone.
    return {
        {"other-zone",
         "BEGIN:VEVENT\r\nUID:other-zone\r\nDTSTAMP:20261201T000000Z\r\n"
         "DTSTART;TZID=America/New_York:20270112T090000\r\n"
         "DTEND;TZID=America/New_York:20270112T100000\r\nSUMMARY:Call with New York\r\n"
         "END:VEVENT\r\n",
         "Call with",
         false,
         {"DTSTART;TZID=America/New_York:20270112T090000",
          "DTEND;TZID=America/New_York:20270112T100000", "SUMMARY:Call with New York"},
         [](TApptRecord &r) { r.ApptTime = oneHourLater(r.ApptTime); },
         {},
         {"DTSTART;TZID=America/New_York:20270112T100000",
          "DTEND;TZID=America/New_York:20270112T110000"}},
        {"other-days",
         "BEGIN:VEVENT\r\nUID:other-days\r\nDTSTAMP:20261201T000000Z\r\n"
         "DTSTART;VALUE=DATE:20270201\r\nDTEND;VALUE=DATE:20270205\r\nSUMMARY:Ski trip\r\n"
         "END:VEVENT\r\n",
         "Ski trip",
         false,
         {"DTSTART;VALUE=DATE:20270201", "DTEND;VALUE=DATE:20270205"},
         [](TApptRecord &r) { r.ApptDate += 1; },
         {},
         {"DTSTART;VALUE=DATE:20270202", "DTEND;VALUE=DATE:20270206"}},
        {"other-due",
         "BEGIN:VTODO\r\nUID:other-due\r\nDTSTAMP:20261201T000000Z\r\n"
         "DUE;VALUE=DATE:20270115\r\nSUMMARY:File the report\r\nPRIORITY:4\r\n"
         "STATUS:NEEDS-ACTION\r\nEND:VTODO\r\n",
         "File the",
         true,
         {"DUE;VALUE=DATE:20270115", "PRIORITY:4", "STATUS:NEEDS-ACTION"},
         {},
         [](TToDoRecord &r) { r.ToDoStatus = "X"; },
         {"DUE;VALUE=DATE:20270115", "PRIORITY:4", "STATUS:COMPLETED", "PERCENT-COMPLETE:100",
          "COMPLETED:"}},
        {"other-title",
         ("BEGIN:VEVENT\r\nUID:other-title\r\nDTSTAMP:20261201T000000Z\r\n"
          "DTSTART:20270120T080000\r\nDURATION:PT30M\r\n" +
          summary + "\r\nEND:VEVENT\r\n"),
         "Planning the",
         false,
         {summary, "DTSTART:20270120T080000", "DURATION:PT30M"},
         [](TApptRecord &r) { r.ApptDate += 2; },
         {},
         {summary, "DTSTART:20270122T080000", "DURATION:PT30M"}},
    };
}

// Who writes the other client's items to the server: a plain PUT, or python3-caldav.
enum class ForeignWriter { Put, Caldav };

// The same items are written in two ways, because a client library may store a text differently
// from a plain upload.
class SyncForeignItemTest
    : public SyncServerTest,
      public ::testing::WithParamInterface<std::tuple<ServerKind, ForeignWriter>>
{
protected:
    SyncForeignItemTest()
        : SyncServerTest(std::get<0>(GetParam()))
    {}

    void write(const ForeignItem &item)
    {
        const std::string text = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                             "PRODID:-//Other client//EN\r\n") +
                                 kNewYork + item.component + "END:VCALENDAR\r\n";
        // This way needs python3-caldav, so the test checks phoneAvailable() before it calls
        // write().
        if (std::get<1>(GetParam()) == ForeignWriter::Caldav) {
            const std::string path = files.file(std::string(item.uid) + ".ics");
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete before the script reads it.
            std::ofstream(path, std::ios::binary) << text;
            phone({"add-raw", path});
            return;
        }
        HttpClient http("alice", "secret");
        HttpRequest request;
        request.method = "PUT";
        request.url = server.calendarUrl() + item.uid + ".ics";
        request.headers = {{"Content-Type", "text/calendar; charset=utf-8"}};
        request.body = text;
        // Any 2xx answer will do, since the test is not about which success code a server chooses
        // for an upload.
        ASSERT_EQ(http.send(request).status / 100, 2);
    }

    // The member's text as another client reads it, its folded lines joined.
    std::string memberText(const char *uid)
    {
        // Looks through all members by content and not by address, because a client may store an
        // item under a name of its own choosing.
        HttpClient http("alice", "secret");
        CalDavCollection collection(http, server.calendarUrl(), "alice");
        for (const RemoteEntry &e : collection.changesSince("").present)
            for (const RemoteItem &item : collection.fetch({e.href}))
                if (item.data.find(std::string("UID:") + uid) != std::string::npos) {
                    // Carriage returns go first, so that a folded line is just a newline followed
                    // by a space or tab and the checks can search for "\n" alone.
                    std::string text;
                    for (char c : item.data)
                        if (c != '\r')
                            text += c;
                    std::string joined;
                    for (std::size_t i = 0; i < text.size(); ++i) {
                        // Undoes iCalendar's line folding: "SUMMARY:Plan", newline, space, "ning"
                        // becomes "SUMMARY:Planning". Without this a long title would be cut in
                        // two and never match the whole line looked for.
                        if (text[i] == '\n' && i + 1 < text.size() &&
                            (text[i + 1] == ' ' || text[i + 1] == '\t')) {
                            // Skips the space or tab; the loop's own step has already accounted
                            // for the newline.
                            ++i;
                            continue;
                        }
                        joined += text[i];
                    }
                    return joined;
                }
        // No such member gives an empty text, which then fails the searches for expected lines in
        // the caller.
        return {};
    }

    TempFolder files;
};

TEST_P(SyncForeignItemTest, AnEditSendsOnlyWhatChangedAndKeepsWhatTheRecordCannotHold)
{
    if (std::get<1>(GetParam()) == ForeignWriter::Caldav && !phoneAvailable())
        GTEST_SKIP() << "python3-caldav is not installed";
    const std::vector<ForeignItem> items = foreignItems();
    for (const ForeignItem &item : items)
        write(item);
    SyncMachine a;
    // Fatal on failure, since the edits below make sense only if every item has its record.
    ASSERT_EQ(sync(a).receivedNew, static_cast<int>(items.size()));
    // Edit the notes alone: every property the record holds unchanged stays as it was.
    for (const TApptRecord &r : a.appts.readAll())
        a.editAppt(r.ApptTitle, [](TApptRecord &e) { e.ApptNotes = "edited in Dayvex"; });
    // editToDo finds its record by title and takes the first match, so the titles in the table
    // must differ even after the record has shortened them.
    for (const TToDoRecord &r : a.toDos.readAll())
        a.editToDo(r.ToDoTitle, [](TToDoRecord &e) { e.ToDoNotes = "edited in Dayvex"; });
    EXPECT_EQ(sync(a).sentChanged, static_cast<int>(items.size()));
    for (const ForeignItem &item : items) {
        SCOPED_TRACE(item.uid);
        const std::string text = memberText(item.uid);
        // The line is searched with a newline on both sides, so it must be there whole: a property
        // that gained a parameter or a longer value does not pass.
        for (const std::string &line : item.kept)
            EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << "\n" << text;
        EXPECT_NE(text.find("\nDESCRIPTION:edited in Dayvex\n"), std::string::npos) << text;
        // The items came without a SEQUENCE, so the first edit sent gives 1 and the second,
        // further down, gives 2.
        EXPECT_NE(text.find("\nSEQUENCE:1\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nLAST-MODIFIED:"), std::string::npos) << text;
        // The search starts at the to-do itself because the time zone ahead of it has DTSTART
        // lines of its own.
        if (item.toDo) {
            // The to-do had no start of its own, and gets none.
            EXPECT_EQ(text.find("\nDTSTART", text.find("BEGIN:VTODO")), std::string::npos) << text;
        }
    }
    // Then move the events and finish the to-do: the zone and the length stay.
    const auto starts = [](const std::string &title, const ForeignItem &item) {
        // Tests for a beginning only: a long title is not held whole in the record, so comparing
        // it with the full title would find nothing.
        return title.rfind(item.titleStart, 0) == 0;
    };
    for (const ForeignItem &item : items) {
        if (item.toDo) {
            for (const TToDoRecord &r : a.toDos.readAll())
                if (starts(r.ToDoTitle, item))
                    a.editToDo(r.ToDoTitle, item.editToDo);
        } else {
            for (const TApptRecord &r : a.appts.readAll())
                if (starts(r.ApptTitle, item))
                    a.editAppt(r.ApptTitle, item.editAppt);
        }
    }
    EXPECT_EQ(sync(a).sentChanged, static_cast<int>(items.size()));
    for (const ForeignItem &item : items) {
        SCOPED_TRACE(item.uid);
        const std::string text = memberText(item.uid);
        // Unlike the check after the first edit, no newline is asked for after the line. That lets
        // "COMPLETED:" stand in the table without the moment that follows it.
        for (const std::string &line : item.afterSecondEdit)
            EXPECT_NE(text.find("\n" + line), std::string::npos) << line << "\n" << text;
        EXPECT_NE(text.find("\nSEQUENCE:2\n"), std::string::npos) << text;
    }
    const SyncSummary idle = sync(a);
    EXPECT_EQ(idle.sentChanged + idle.receivedChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(Writers, SyncForeignItemTest,
                         ::testing::Combine(kServers, ::testing::Values(ForeignWriter::Put,
                                                                        ForeignWriter::Caldav)),
                         [](const auto &c) {
                             return serverName(std::get<0>(c.param)) +
                                    (std::get<1>(c.param) == ForeignWriter::Put ? "Put" : "Caldav");
                         });

// The UIDs of a calendar text, in order.
std::vector<std::string> uidsIn(const std::string &text)
{
    // Searches with the newline in front, so a property that merely ends in "UID:" is not taken.
    // The 5 is the length of "\nUID:"; the value runs to the next line end, so "\nUID:plain\r\n"
    // gives "plain". Doubled UIDs are kept, which the counts of the callers rely on.
    std::vector<std::string> out;
    for (std::size_t at = text.find("\nUID:"); at != std::string::npos;
         at = text.find("\nUID:", at + 1))
        out.push_back(text.substr(at + 5, text.find_first_of("\r\n", at + 5) - at - 5));
    return out;
}

// Every file of a folder with its size and time of change: what a command that only reads
// leaves as it found it.
std::map<std::string, std::string> folderSnapshot(const std::string &folder)
{
    // Keyed by path, so comparing two snapshots also shows files added or removed.
    std::map<std::string, std::string> out;
    for (const auto &e : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat st
        {
        };
        ::stat(e.path().c_str(), &st);
        // The nanoseconds are included so that a file rewritten with the same length within the
        // same second still shows as changed.
        out[e.path().string()] = std::to_string(st.st_size) + "@" +
                                 std::to_string(st.st_mtim.tv_sec) + "." +
                                 std::to_string(st.st_mtim.tv_nsec);
    }
    return out;
}

TEST_P(SyncWithServerTest, AnExportNamesItemsAsTheSyncDoesAndWritesNothing)
{
    SyncMachine a, b;
    a.addAppt(kDay, "09:00 am", "Dentist");
    a.addAppt(kDay, "09:00 am", "Dentist"); // the same twice: two items all the same
    a.addToDo(kDay, "2", "Post the cards");
    // Taken before any sync has run: the UIDs must come from the records alone, and asking for
    // them must not create a sync state.
    const std::vector<std::string> unsynced =
        uidsIn(exportCalendar(a.folder(), {}, kDay, nullptr, syncedUids(a.folder())));
    ASSERT_EQ(unsynced.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(a.folder() + SyncState::kFileName));
    sync(a);
    sync(b);
    a.writeJournal(kDay, "Snow.");
    sync(a);
    sync(b);
    const auto before = folderSnapshot(a.folder());
    const std::vector<std::string> synced =
        uidsIn(exportCalendar(a.folder(), {}, kDay, nullptr, syncedUids(a.folder())));
    EXPECT_EQ(folderSnapshot(a.folder()), before);
    // The items went to the server under the UIDs the export gave them, and each folder's
    // export now names each item as the server does.
    ASSERT_EQ(synced.size(), 4u);
    // The three records come first in the export and the journal day last, so the first three UIDs
    // can be compared in order with those given before the sync.
    EXPECT_EQ(std::vector<std::string>(synced.begin(), synced.begin() + 3), unsynced);
    HttpClient http("alice", "secret");
    CalDavCollection collection(http, server.calendarUrl(), "alice");
    std::set<std::string> onServer;
    for (const RemoteEntry &e : collection.changesSince("").present)
        for (const RemoteItem &item : collection.fetch({e.href}))
            for (const std::string &uid : uidsIn(item.data))
                onServer.insert(uid);
    EXPECT_EQ(onServer, std::set<std::string>(synced.begin(), synced.end()));
    const std::vector<std::string> other =
        uidsIn(exportCalendar(b.folder(), {}, kDay, nullptr, syncedUids(b.folder())));
    // Compared as a set, since the other folder may hold the same items at other positions.
    EXPECT_EQ(std::set<std::string>(other.begin(), other.end()), onServer);
}

TEST_P(SyncWithServerTest, ReceivedTimesTakeTheUsersFormAndAnUnchangedTimeKeepsItsText)
{
    if (!phoneAvailable())
        GTEST_SKIP() << "python3-caldav is not installed";
    struct Case
    {
        bool twentyFourHour;
        const char *ownTime;      // as this folder's editor wrote it
        const char *receivedTime; // an item new from the phone at 09:30
        const char *changedTime;  // that item moved there to 16:45
    };
    // Each case pairs a clock setting with an own time written in the opposite form. If the sync
    // rewrote unchanged times in the chosen form, "01:15 pm" would come back as "13:15 hrs" and
    // the check would notice.
    const Case cases[] = {
        {true, "01:15 pm", "09:30 hrs", "16:45 hrs"},
        {false, "13:15 hrs", "09:30 am", "04:45 pm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.twentyFourHour ? "24-hour clock" : "12-hour clock");
        SyncMachine a, b;
        // The chosen clock applies to the first folder only; the second syncs with the default
        // settings.
        SyncSettings s = settings();
        s.twentyFourHour = c.twentyFourHour;
        const std::string own = std::string("Own item ") + c.ownTime;
        a.addAppt(kDay, c.ownTime, own);
        synchronize(a.folder(), s);
        sync(b);
        // Another folder renames the item; its time comes back as this folder wrote it.
        b.editAppt(own, [](TApptRecord &r) { r.ApptTitle += " (renamed)"; });
        sync(b);
        EXPECT_EQ(synchronize(a.folder(), s).receivedChanged, 1);
        TApptRecord r;
        // The item came back with a new title, so the record was rewritten; its time must still be
        // the text this folder put there.
        a.appts.read(a.apptAt(own + " (renamed)"), r);
        EXPECT_EQ(r.ApptTime, c.ownTime);
        // A new item, then a moved one, in the form the user chose.
        const std::string phoneTitle = std::string("From the phone ") + c.receivedTime;
        phone({"add-event", std::string("phone-") + (c.twentyFourHour ? "24" : "12"), "20261228",
               "0930", phoneTitle});
        EXPECT_EQ(synchronize(a.folder(), s).receivedNew, 1);
        a.appts.read(a.apptAt(phoneTitle), r);
        EXPECT_EQ(r.ApptTime, c.receivedTime);
        sync(b);
        // The same moment as 16:45, written by the other folder in the 12-hour form. The first
        // folder must show it in the form its user chose, not as it was typed here.
        b.editAppt(phoneTitle, [](TApptRecord &e) { e.ApptTime = "04:45 pm"; });
        sync(b);
        EXPECT_EQ(synchronize(a.folder(), s).receivedChanged, 1);
        a.appts.read(a.apptAt(phoneTitle), r);
        EXPECT_EQ(r.ApptTime, c.changedTime);
        // Empties the calendar, or the new folders of the next case would receive these items too.
        phone({"delete", phoneTitle});
        phone({"delete", own + " (renamed)"});
    }
}

TEST_P(SyncWithServerTest, AJournalDayTheEditorCouldNotSaveIsNeverWritten)
{
    SyncMachine a, b;
    a.writeJournal(kDay, "Visible part.");
    a.writeJournal(kDay + 1, "Another day.");
    sync(a);
    sync(b);
    // Behind a zero byte the files hold more than the editor shows and could save.
    const std::string held = journalFileName(a.folder(), kDay);
    const std::string empty = journalFileName(a.folder(), kDay + 1);
    // The length is given because a string made from the literal alone would stop at the zero
    // byte. It counts 13 characters before the zero, the zero, and 22 after it, and must be
    // adjusted whenever the text changes.
    const std::string heldBytes("Visible part.\0after zero secret text", 36);
    // The zero byte comes first here, so the editor would show an empty day: 1 + 15 bytes.
    const std::string emptyBytes("\0only after zero", 16);
    std::ofstream(held, std::ios::binary) << heldBytes;
    std::ofstream(empty, std::ios::binary) << emptyBytes;
    b.writeJournal(kDay, "Changed on the laptop.");
    sync(b);
    // Twice, because a day that is held back must be held again the next time, not sent or
    // overwritten once the first sync has seen it.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "first sync" : "next sync");
        const SyncSummary s = sync(a);
        EXPECT_EQ(s.journalsHeld, 1);
        EXPECT_EQ(s.deferred, 0);
        EXPECT_EQ(s.sentNew + s.sentChanged + s.sentDeleted, 0);
        EXPECT_NE(syncSummaryText(s).find("1 journal day was left as it is here"),
                  std::string::npos)
            << syncSummaryText(s);
        // Compared byte for byte, including what stands behind the zero byte, which is the part a
        // careless rewrite would destroy.
        std::ifstream in(held, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), heldBytes);
        std::ifstream in2(empty, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in2), {}), emptyBytes);
    }
    // The server keeps both days, the laptop's version of the first.
    EXPECT_EQ(serverMembers(), 2u);
    // The other folder must still have both days: the file that looks empty to the editor must not
    // have been sent as a deletion or as an empty text.
    sync(b);
    EXPECT_EQ(b.content().count("J|" + std::to_string(dayOf(kDay)) + "|Changed on the laptop."),
              1u);
    EXPECT_EQ(b.content().count("J|" + std::to_string(dayOf(kDay + 1)) + "|Another day."), 1u);
}

TEST_P(SyncWithServerTest, ARecordWithADamagedDateIsLeftOutAndBlocksNothing)
{
    SyncMachine a;
    // A date that is not a number belongs to no day, so no calendar item can be made from it.
    a.addAppt(std::numeric_limits<double>::quiet_NaN(), "09:00 am", "Damaged");
    a.addAppt(kDay, "10:00 am", "Fine");
    const SyncSummary s = sync(a);
    EXPECT_EQ(s.sentNew, 1);
    // The damaged record is counted and reported, while the good one behind it is still sent.
    EXPECT_EQ(s.refused, 1);
    EXPECT_NE(syncSummaryText(s).find("1 item was not sent"), std::string::npos);
    EXPECT_EQ(serverMembers(), 1u);
    EXPECT_NE(a.apptAt("Damaged"), -1);
}

TEST_P(SyncWithServerTest, AnIncrementalSyncMovesOnlyTheChangedItems)
{
    SyncMachine a;
    // Ten items on each of thirty days, enough that fetching or sending everything again would
    // show at once in the number of requests.
    for (int i = 0; i < 300; ++i)
        a.addAppt(kDay + i % 30, "08:00 am", "Item " + std::to_string(i));
    EXPECT_EQ(sync(a).sentNew, 300);
    a.editAppt("Item 7", [](TApptRecord &r) { r.ApptNotes = "changed"; });
    a.editAppt("Item 8", [](TApptRecord &r) { r.ApptStatus = "D"; });
    const SyncSummary s = sync(a);
    EXPECT_EQ(s.sentChanged, 1);
    EXPECT_EQ(s.sentDeleted, 1);
    EXPECT_EQ(s.receivedNew + s.receivedChanged, 0);
    // A look at the calendar, the change listing, one PUT and one DELETE; then the next sync
    // finds its own changes listed with the ETags it holds and fetches nothing.
    EXPECT_EQ(s.requests, 4u);
    // Only the look at the calendar and the change listing remain, for this sync and the next.
    EXPECT_EQ(sync(a).requests, 2u);
    EXPECT_EQ(sync(a).requests, 2u);
}

TEST_P(SyncWithServerTest, BackupAndRestoreAreFollowed)
{
    SyncMachine a, b;
    for (int i = 0; i < 6; ++i)
        a.addAppt(kDay, "08:00 am", "Appt " + std::to_string(i));
    a.addToDo(kDay, "2", "Keep");
    sync(a);
    a.editAppt("Appt 1", [](TApptRecord &r) { r.ApptStatus = "D"; });
    sync(a);                                                          // the deletion is sent
    a.editAppt("Appt 3", [](TApptRecord &r) { r.ApptStatus = "D"; }); // this one is not yet
    // Backup, as the window does it: the statuses first, then the purged copies.
    std::vector<std::string> apptStatuses, toDoStatuses;
    // Read before the backup, because the backup purges deleted records from its copies. A
    // status's index is the record's old position, which is what the sync state needs to follow
    // the records that move.
    for (const TApptRecord &r : a.appts.readAll())
        apptStatuses.push_back(r.ApptStatus);
    for (const TToDoRecord &r : a.toDos.readAll())
        toDoStatuses.push_back(r.ToDoStatus);
    backupDataFiles(a.folder());
    syncStateFollowBackup(a.folder(), apptStatuses, toDoStatuses);
    // Meanwhile the other machine adds an item; then Restore moves the records up.
    sync(b);
    b.addAppt(kDay, "09:00 am", "From the laptop");
    sync(b);
    ASSERT_TRUE(restoreDataFiles(a.folder()));
    syncStateFollowRestore(a.folder());
    // Six appointments less the two marked deleted. "Appt 4" has moved from position 4 to position
    // 2, so a state that still went by the old positions would take it for another item.
    ASSERT_EQ(a.appts.count(), 4);

    const SyncSummary s = sync(a);
    EXPECT_EQ(s.sentNew + s.sentChanged, 0); // nothing mistaken for new or changed
    // Only "Appt 3" is left to send; the deletion of "Appt 1" had reached the server before the
    // backup.
    EXPECT_EQ(s.sentDeleted, 1);             // the purged deletion still reaches the server
    EXPECT_EQ(s.receivedNew, 1);
    // An edit of a record that has moved must reach its own member and not the one that used to
    // belong to that position.
    a.editAppt("Appt 4", [](TApptRecord &r) { r.ApptNotes = "after the restore"; });
    EXPECT_EQ(sync(a).sentChanged, 1);
    sync(b);
    EXPECT_EQ(b.content(), a.content());
    EXPECT_EQ(b.content().count("A|" + std::to_string(dayOf(kDay)) +
                                "|08:00 am|Appt 4|after the restore|A"),
              1u);
    // Four appointments, the to-do item and the one from the laptop.
    EXPECT_EQ(serverMembers(), 6u);
}

TEST_P(SyncWithServerTest, KilledSyncsNeitherLoseNorDuplicateItems)
{
    SyncMachine a, b;
    for (int i = 0; i < 40; ++i) {
        a.addAppt(kDay + i, "07:15 am", "Appt " + std::to_string(i));
        b.addToDo(kDay + i, "3", "ToDo " + std::to_string(i));
    }
    // Puts forty items on the server first, so the syncs killed below are receiving as well as
    // sending.
    sync(b);
    std::random_device device;
    const unsigned seed = device();
    // Shown with any failure, so that the same series of delays can be tried again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Milliseconds, both ends included: the kill may come before the sync has done anything, in
    // the middle, or after it has finished.
    std::uniform_int_distribution<int> delay(0, 250);
    for (int round = 0; round < 10; ++round) {
        // Work for every sync: a new item and a changed one on this machine.
        a.addAppt(kDay, "01:00 pm", "Added in round " + std::to_string(round));
        a.editAppt("Appt " + std::to_string(round),
                   [round](TApptRecord &r) { r.ApptNotes = "round " + std::to_string(round); });
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child catches everything and leaves by _exit. Returning or exiting normally would
        // run the rest of the test and the destructors in a second process, and with them the
        // cleanup of folders and a server the parent still uses.
        if (child == 0) {
            try {
                synchronize(a.folder(), settings());
            } catch (...) {
            }
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(child, SIGKILL);
        // The child is waited for before the next round, so it is certainly gone when the parent
        // changes the folder's files again.
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    // These syncs run to their end and have to repair whatever the killed ones left half done.
    sync(a);
    sync(b);
    sync(a);
    const std::multiset<std::string> c = a.content();
    // Forty appointments, forty to-do items and one added in each of ten rounds. The edits change
    // items and add none, so a conflict copy or a second upload would show here.
    EXPECT_EQ(c.size(), 40u + 40u + 10u) << ::testing::PrintToString(c);
    for (const std::string &line : c)
        EXPECT_EQ(c.count(line), 1u) << line;
    for (int round = 0; round < 10; ++round)
        EXPECT_NE(a.apptAt("Added in round " + std::to_string(round)), -1);
    EXPECT_EQ(b.content(), c);
    EXPECT_EQ(serverMembers(), c.size());
}

TEST_P(SyncWithServerTest, AServerStoppedMidSyncGivesAMessageAndLosesNothing)
{
    SyncMachine a, b;
    for (int i = 0; i < 200; ++i)
        a.addAppt(kDay + i % 7, "11:00 am", "Appt " + std::to_string(i));
    const auto before = a.content();
    std::string message;
    try {
        // The server is killed from inside the progress callback, so the break falls in the middle
        // of the upload, with some items already stored. The callback returns true to let the sync
        // go on and meet the dead server by itself.
        synchronize(a.folder(), settings(),
                    [this](const std::string &step, std::size_t done, std::size_t) {
                        if (step == "Sending items" && done > 64)
                            server.stop(SIGKILL);
                        return true;
                    });
    } catch (const ESyncError &e) {
        message = e.what();
    }
    // Without an exception the message stays empty and this check fails, so a sync that ends as if
    // all were well is noticed too.
    EXPECT_NE(message.find("Cannot connect to the server at " + server.url()), std::string::npos)
        << message;
    EXPECT_EQ(a.content(), before);
    ASSERT_TRUE(server.start());
    sync(a);
    sync(b);
    EXPECT_EQ(b.content(), before);
    // Items stored before the kill must be recognised and not uploaded a second time, or there
    // would be more than 200.
    EXPECT_EQ(serverMembers(), 200u);
}

std::size_t utf8Characters(const std::string &text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// What the records cannot hold, made in one folder as the editors make it (record and sidecar
// row together), travels to a second through the server and back, and survives an edit of the
// notes in each folder.
TEST_P(SyncWithServerTest, WholeTitlesSpansZonesAndDueDatesTravelBothWays)
{
    const LocalZone berlin("Europe/Berlin");
    // 120 characters, none of which code page 1252 holds.
    std::string greek;
    for (const char *word : {"Συνάντηση", "για", "τον", "προϋπολογισμό", "της", "ομάδας"})
        greek += std::string(greek.empty() ? "" : " ") + word;
    for (std::size_t n = utf8Characters(greek); n < 120; ++n)
        greek += n % 10 == 9 && n < 119 ? " " : "α";
    ASSERT_EQ(utf8Characters(greek), 120u);

    SyncMachine a, b;
    {
        const DataFolder folder(a.folder());
        Sidecar sidecar(folder, Sidecar::Access::ReadWrite);
        TApptRecord meeting;
        meeting.ApptDate = encodeDate(2027, 1, 15);
        meeting.ApptTime = "03:00 pm"; // 9:00 in New York
        meeting.ApptTitle = fitShortString(utf8ToAnsi(greek), TApptRecord::kTitleCapacity);
        meeting.ApptStatus = std::string("A");
        ItemExtras m;
        m.title = greek;
        m.end = encodeDate(2027, 1, 15) + encodeTime(16, 30, 0, 0);
        m.tzid = "America/New_York";
        sidecar.write(folder.appts(), std::nullopt, meeting, m);
        TApptRecord days;
        days.ApptDate = encodeDate(2027, 1, 20);
        days.ApptTitle = "Conference";
        days.ApptStatus = std::string("A");
        ItemExtras d;
        d.endDate = encodeDate(2027, 1, 22);
        sidecar.write(folder.appts(), std::nullopt, days, d);
        TToDoRecord report;
        report.ToDoDate = encodeDate(2027, 1, 10);
        report.ToDoTitle = "Report";
        report.ToDoStatus = std::string("2");
        ItemExtras r;
        r.due = encodeDate(2027, 1, 18);
        sidecar.write(folder.toDos(), std::nullopt, report, r);
    }
    const std::vector<SeenItem> made = seenItems(a.folder());
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(sync(a).sentNew, 3);
    const std::string sent = serverText(greek); // found by its whole title
    EXPECT_NE(sent.find("DTSTART;TZID=America/New_York:20270115T090000"), std::string::npos)
        << sent;
    EXPECT_EQ(sync(b).receivedNew, 3);
    EXPECT_EQ(seenItems(b.folder()), made);

    // The notes edited in each folder in turn, as the editor saves them.
    const auto editNotes = [](const SyncMachine &m, const std::string &notes) {
        const DataFolder folder(m.folder());
        Sidecar sidecar(folder, Sidecar::Access::ReadWrite);
        const ApptFile appts = folder.appts();
        const ExtrasTable apptExtras = sidecar.table(ItemFile::Appointments, true);
        std::vector<TApptRecord> all = appts.readAll();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const int pos = static_cast<int>(i);
            ItemExtras x = apptExtras.extrasOf(pos, projectionOf(all[i])).value_or(ItemExtras{});
            all[i].ApptNotes = notes;
            sidecar.write(appts, pos, all[i], x);
        }
        const ToDoFile toDos = folder.toDos();
        const ExtrasTable toDoExtras = sidecar.table(ItemFile::ToDos, true);
        std::vector<TToDoRecord> everyToDo = toDos.readAll();
        for (std::size_t i = 0; i < everyToDo.size(); ++i) {
            const int pos = static_cast<int>(i);
            ItemExtras x =
                toDoExtras.extrasOf(pos, projectionOf(everyToDo[i])).value_or(ItemExtras{});
            everyToDo[i].ToDoNotes = notes;
            sidecar.write(toDos, pos, everyToDo[i], x);
        }
    };
    const auto withNotes = [](std::vector<SeenItem> items, const std::string &notes) {
        for (SeenItem &item : items)
            std::get<4>(item) = notes;
        return items;
    };
    editNotes(b, "Edited on the laptop");
    EXPECT_EQ(sync(b).sentChanged, 3);
    EXPECT_EQ(sync(a).receivedChanged, 3);
    EXPECT_EQ(seenItems(a.folder()), withNotes(made, "Edited on the laptop"));
    editNotes(a, "Edited at the desk");
    EXPECT_EQ(sync(a).sentChanged, 3);
    EXPECT_EQ(sync(b).receivedChanged, 3);
    EXPECT_EQ(seenItems(b.folder()), withNotes(made, "Edited at the desk"));
    EXPECT_EQ(seenItems(a.folder()), seenItems(b.folder()));
    // The zone stayed as it was written.
    const std::string last = serverText(greek);
    EXPECT_NE(last.find("DTSTART;TZID=America/New_York:20270115T090000"), std::string::npos)
        << last;
    EXPECT_NE(last.find("DESCRIPTION:Edited at the desk"), std::string::npos) << last;
    const SyncSummary idle = sync(a);
    EXPECT_EQ(idle.sentChanged + idle.receivedChanged + sync(b).sentChanged, 0);
}

// A sidecar row that holds another member's calendar where the sync pairs the position with a
// member of its own (a row left behind by a program that moved the records): its text never
// goes out under this member's name.
TEST_P(SyncWithServerTest, ACalendarOfAnotherMemberIsNeverSent)
{
    SyncMachine a;
    a.addAppt(kDay, "09:00 am", "Mine");
    EXPECT_EQ(sync(a).sentNew, 1);
    {
        const DataFolder folder(a.folder());
        Sidecar sidecar(folder, Sidecar::Access::ReadWrite);
        TApptRecord r;
        a.appts.read(0, r);
        ItemExtras stranger;
        stranger.uid = "stranger@elsewhere";
        stranger.icalText = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                            "UID:stranger@elsewhere\r\nDTSTART:20261224T090000\r\n"
                            "SUMMARY:Mine\r\nLOCATION:Somewhere else\r\nEND:VEVENT\r\n"
                            "END:VCALENDAR\r\n";
        sidecar.put({ItemFile::Appointments, 0, projectionOf(r), stranger});
    }
    a.editAppt("Mine", [](TApptRecord &r) { r.ApptNotes = "edited"; });
    EXPECT_EQ(sync(a).sentChanged, 1);
    const std::string text = serverText("Mine");
    EXPECT_EQ(text.find("stranger"), std::string::npos) << text;
    EXPECT_EQ(text.find("Somewhere else"), std::string::npos) << text;
    EXPECT_NE(text.find("DESCRIPTION:edited"), std::string::npos) << text;
    EXPECT_EQ(serverMembers(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Servers, SyncWithServerTest, kServers,
                         [](const auto &c) { return serverName(c.param); });

#ifdef DAYVEX_PROGRAM
TEST_F(SyncServerTest, TheTerminalCommandSyncsWithAPasswordFileOnlyItsOwnerReads)
{
    SyncMachine a;
    a.addAppt(kDay, "09:00 am", "From the terminal");
    const std::string password = a.dir.file("password");
    {
        // The block closes the file, so the password is written out before the program reads it.
        std::ofstream out(password);
        out << "secret\n";
    }
    const std::string command =
        std::string(DAYVEX_PROGRAM) + " --data-dir " + a.folder() + " --sync --server " +
        server.url() + " --user alice --calendar /alice/cal/ --password-file " + password + " 2>&1";
    // Runs the same command each time, with only the file's mode and the lock differing between
    // runs. Returns the program's exit code and leaves its normal and error output in the
    // argument.
    auto run = [&command](std::string &output) {
        FILE *p = ::popen(command.c_str(), "r");
        char buffer[512];
        output.clear();
        while (std::fgets(buffer, sizeof buffer, p))
            output += buffer;
        return WEXITSTATUS(::pclose(p));
    };
    std::string output;
    ::chmod(password.c_str(), 0644);
    // With mode 0644 others may read the password file: the command must refuse it with exit code
    // 1 and send nothing.
    EXPECT_EQ(run(output), 1);
    EXPECT_NE(output.find("is refused: only its owner may read it"), std::string::npos) << output;
    EXPECT_EQ(serverMembers(), 0u);
    ::chmod(password.c_str(), 0600);
    {
        // A window has the folder: the sync is refused and changes nothing.
        FolderLock window;
        // Locked means that this object now has the lock. It is released at the end of the block,
        // which is why the next run can succeed.
        ASSERT_EQ(window.acquire(a.folder()), FolderLock::Result::Locked);
        EXPECT_EQ(run(output), 1);
        EXPECT_NE(output.find(alreadyOpenMessage(a.folder())), std::string::npos) << output;
        EXPECT_EQ(serverMembers(), 0u);
    }
    EXPECT_EQ(run(output), 0) << output;
    EXPECT_NE(output.find("Sent: 1 new"), std::string::npos) << output;
    EXPECT_EQ(serverMembers(), 1u);
}

TEST_F(SyncServerTest, TheTerminalCommandWritesTimesInTheFormOfTheSettingsFile)
{
    if (!phoneAvailable())
        GTEST_SKIP() << "python3-caldav is not installed";
    phone({"add-event", "phone-late", "20261228", "1645", "Late meeting"});
    struct Case
    {
        const char *settings; // the settings file's text; none: no file at all
        const char *time;
    };
    // The same event at 16:45 on the server in every case; only the settings file differs. Without
    // a file the 12-hour form is used.
    const Case cases[] = {
        {"[Main Form]\r\nTwoFourHour.Checked=True\r\n", "16:45 hrs"},
        {"[Main Form]\r\nTwoFourHour.Checked=False\r\n", "04:45 pm"},
        {nullptr, "04:45 pm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings file");
        // A new folder for each case, so the event is received anew and its time written afresh.
        SyncMachine a;
        const std::string password = a.dir.file("password");
        std::ofstream(password) << "secret\n";
        ::chmod(password.c_str(), 0600);
        const std::string settingsFile = a.dir.file("dayvex.ini");
        // In the last case nothing is written, yet the command still names the path: a settings
        // file that does not exist must not stop the sync.
        if (c.settings)
            std::ofstream(settingsFile, std::ios::binary) << c.settings;
        const std::string command = std::string(DAYVEX_PROGRAM) + " --data-dir " + a.folder() +
                                    " --settings " + settingsFile + " --sync --server " +
                                    server.url() + " --user alice --calendar /alice/cal/" +
                                    " --password-file " + password + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const int at = a.apptAt("Late meeting");
        // apptAt gives -1 when the title is not found, which is no position to read from, so the
        // case ends here.
        ASSERT_NE(at, -1);
        TApptRecord r;
        a.appts.read(at, r);
        EXPECT_EQ(r.ApptTime, c.time);
    }
}
#endif

TEST(SyncHttps, TheServersCertificateIsCheckedAndACertificateTrustedHereIsTaken)
{
    if (!RadicaleServer::available())
        GTEST_SKIP() << "radicale is not installed";
    const std::string certificate = DAYVEX_TEST_DATA "/sync/loopback-cert.pem";
    // This test makes its server itself, as the fixture has no way to pass a certificate and a
    // key.
    RadicaleServer server(certificate, DAYVEX_TEST_DATA "/sync/loopback-key.pem");
    ASSERT_TRUE(server.start());
    SyncSettings settings;
    settings.server = server.url();
    settings.user = "alice";
    settings.password = "secret";
    settings.calendar = "/alice/cal/";
    settings.http.caFile = certificate;
    {
        // Needs the same trust as the sync: without the certificate in settings.http this request
        // would be refused as well.
        HttpClient http("alice", "secret", settings.http);
        HttpRequest request;
        request.method = "MKCALENDAR";
        request.url = server.url() + "/alice/cal/";
        ASSERT_EQ(http.send(request).status, 201);
    }
    SyncMachine m;
    m.addAppt(kDay, "09:00 am", "Over TLS");
    // A certificate the system's store does not vouch for is refused before the login is sent.
    settings.http.caFile.clear();
    // Both a sync that goes through and one that fails with another message count as failures.
    try {
        synchronize(m.folder(), settings);
        FAIL() << "an unknown certificate was taken";
    } catch (const ESyncError &e) {
        EXPECT_NE(
            std::string(e.what()).find("The secure connection to " + server.url() + " failed"),
            std::string::npos)
            << e.what();
    }
    settings.http.caFile = certificate;
    // The same folder, now with the certificate named: the appointment is still waiting as new, so
    // the refused attempt did not record it as sent.
    EXPECT_EQ(synchronize(m.folder(), settings).sentNew, 1);
}

// One way for a server to turn a sync away: the login and calendar to use, and a part of the error
// text that must appear. The name ends up in the test's name, so it takes letters and digits only.
struct RefusedCase
{
    const char *name;
    const char *password;
    const char *calendar;
    const char *message;
};

// Passes no kind to the base, so these cases run on Radicale, whose calendar paths they use.
class SyncRefusedTest : public SyncServerTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(SyncRefusedTest, ChangesNothingLocally)
{
    SyncMachine a;
    a.addAppt(kDay, "09:00 am", "Stays as it is");
    // Reads the file again at each call, so the bytes before and after the refused sync can be
    // compared.
    const auto bytes = [&a] {
        std::ifstream in(a.appts.path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    SyncSettings s = settings(GetParam().password);
    s.calendar = GetParam().calendar;
    try {
        synchronize(a.folder(), s);
        FAIL() << "the sync went through";
    } catch (const ESyncError &e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytes(), before);
    // A sync state left by a refused sync could mislead the next one about what the server already
    // has, so none may exist.
    EXPECT_FALSE(std::filesystem::exists(a.folder() + SyncState::kFileName));
    // Counted with the right password in the fixture's own calendar, not with the settings that
    // were refused.
    EXPECT_EQ(serverMembers(), 0u);
}

// One case has a wrong password; the other three log in correctly and fail on the path: one that
// does not exist, the folder above the calendar, and a path of another user. Each must give its
// own message, so that the user knows what to correct.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncRefusedTest,
    ::testing::Values(
        RefusedCase{"WrongPassword", "wrong", "/alice/cal/",
                    "The server refused the login of user alice"},
        RefusedCase{"NoSuchCalendar", "secret", "/alice/nothing/", "There is no calendar at"},
        RefusedCase{"NotACalendar", "secret", "/alice/", "is not a calendar on the server"},
        RefusedCase{"AnotherUsersCalendar", "secret", "/bob/cal/",
                    "The server does not let user alice"}),
    [](const auto &c) { return std::string(c.param.name); });

} // namespace
} // namespace dayvex::test
