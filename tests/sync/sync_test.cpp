// Sync parts that need no calendar server: the WebDAV answers, the addresses, the password
// file, the sync state, the merge of a new version into a server's text, and a fake server on
// 127.0.0.1 that answers badly.
#include "support/tempfolder.h"
#include "syncmachine.h"

#include "items/componentmerge.h"
#include "sync/davxml.h"
#include "sync/httpclient.h"
#include "sync/synccommand.h"
#include "sync/syncengine.h"
#include "sync/syncerror.h"
#include "sync/syncstate.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace dayvex::test {
namespace {

// A member's answer can hold several propstat blocks, each with its own status. The first response
// has one with 200 and one with 404 for a property the server lacks, and the member as a whole
// still counts as 200. The second response has no propstat, just a status of its own, which is how
// a sync report names a deleted member.
TEST(DavXml, ReadsASyncCollectionAnswer)
{
    // The carriage return is written as a character reference because an XML parser turns a
    // literal CR LF into a plain LF. Written this way it survives parsing, and the calendar text
    // comes out with the CR LF that iCalendar lines end in.
    const std::string xml =
        "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
        "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
        "<d:response><d:href>/a/cal/one.ics</d:href><d:propstat><d:prop>"
        "<d:getetag>\"e1\"</d:getetag><c:calendar-data>BEGIN:VCALENDAR&#13;\nEND:VCALENDAR"
        "</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
        "<d:propstat><d:prop><d:displayname/></d:prop><d:status>HTTP/1.1 404 Not Found"
        "</d:status></d:propstat></d:response>"
        "<d:response><d:href>/a/cal/gone%20one.ics</d:href>"
        "<d:status>HTTP/1.1 404 Not Found</d:status></d:response>"
        "<d:sync-token> http://example/sync/7 </d:sync-token></d:multistatus>";
    const DavMultistatus m = parseMultistatus(xml, "REPORT");
    ASSERT_EQ(m.responses.size(), 2u);
    EXPECT_EQ(m.responses[0].href, "/a/cal/one.ics");
    EXPECT_EQ(m.responses[0].status, 200);
    // The quotes belong to the entity tag and stay in the value.
    EXPECT_EQ(m.responses[0].etag, "\"e1\"");
    EXPECT_EQ(m.responses[0].calendarData, "BEGIN:VCALENDAR\r\nEND:VCALENDAR");
    // The href stays as the server wrote it, with its percent escape: %20 is not turned into a
    // space.
    EXPECT_EQ(m.responses[1].href, "/a/cal/gone%20one.ics");
    EXPECT_EQ(m.responses[1].status, 404);
    // White space around the token is trimmed: the answer has a blank on each side of it.
    EXPECT_EQ(m.syncToken, "http://example/sync/7");
}

TEST(DavXml, RefusesWhatIsNotAMultistatus)
{
    // The kinds of junk differ in where parsing has to stop: no text at all, well-formed markup
    // with another root, XML that breaks off, bytes that are not XML, a document type, and the
    // right element names outside the DAV: namespace. The entity b stands for ten times a, 100
    // characters, so this small text has to be refused for declaring entities and not for its
    // size.
    const char *junk[] = {
        "", "<html><body>Welcome to our web site</body></html>",
        "<d:multistatus xmlns:d=\"DAV:\"><d:response>", "\x01\x02\x03 binary",
        // A document type that could make entities grow without end.
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>&b;</d:href></d:response>"
        "</d:multistatus>",
        "<multistatus><response><href>/x</href></response></multistatus>", // no DAV: namespace
    };
    for (const char *text : junk) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseMultistatus(text, "PROPFIND"), ESyncError);
    }
}

TEST(SyncAddresses, OnlyThisMachineMayBeReachedByPlainHttp)
{
    const std::pair<const char *, bool> hosts[] = {
        {"127.0.0.1", true},
        {"127.10.20.30", true},
        {"localhost", true},
        {"LOCALHOST", true},
        {"::1", true},
        {"128.0.0.1", false},
        {"127.0.0.1.example.com", false},
        {"127.0.0.256", false},
        {"10.0.0.1", false},
        {"example.com", false},
        {"", false},
    };
    for (const auto &[host, loopback] : hosts)
        EXPECT_EQ(isLoopbackHost(host), loopback) << host;
}

TEST(SyncAddresses, PlainHttpElsewhereIsRefusedBeforeAnythingIsSent)
{
    HttpClient http("alice", "secret");
    HttpRequest request;
    request.method = "PROPFIND";
    request.url = "http://calendar.example.com/alice/cal/";
    // A try block stands here in place of EXPECT_THROW because the message is checked too. FAIL()
    // leaves the test, so a send that goes through cannot reach the checks below.
    try {
        http.send(request);
        FAIL();
    } catch (const ESyncError &e) {
        EXPECT_NE(std::string(e.what()).find("Plain HTTP to calendar.example.com is refused"),
                  std::string::npos);
    }
    // The client's own count shows that the refusal came before a request went out, so neither the
    // user name nor the password left the machine.
    EXPECT_EQ(http.requestCount(), 0u);
    // Four addresses that are refused whatever the host: a scheme other than HTTP, no scheme, a
    // user name inside the address, and an empty host. The last two use https, so the rule about
    // plain HTTP is not what stops them.
    for (const char *bad : {"ftp://example.com/cal/", "example.com/cal/",
                            "https://user@example.com/cal/", "https:///cal/"}) {
        request.url = bad;
        EXPECT_THROW(http.send(request), ESyncError) << bad;
    }
}

TEST(SyncAddresses, CollectionUrlJoinsServerAndCalendar)
{
    // One slash joins the two parts and one ends the address, whether or not the input had them. A
    // path in the server's address is kept in front of the calendar's path, as with
    // /remote.php/dav. A calendar given as a full address wins, and the server's address is then
    // not used.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"http://127.0.0.1:5232", "/alice/cal/", "http://127.0.0.1:5232/alice/cal/"},
        {"http://127.0.0.1:5232/", "alice/cal", "http://127.0.0.1:5232/alice/cal/"},
        {"https://dav.example.com/remote.php/dav", "calendars/alice/personal",
         "https://dav.example.com/remote.php/dav/calendars/alice/personal/"},
        {"https://ignored.example.com", "https://other.example.com/c/",
         "https://other.example.com/c/"},
    };
    for (const auto &[server, calendar, url] : cases)
        EXPECT_EQ(collectionUrl(server, calendar), url);
}

TEST(SyncSummaryTest, MembersLeftOnTheServerAreToldAndTheServersTextCannotSteerTheTerminal)
{
    // One summary and the piece of text it must lead to. The first two fields are copied into a
    // SyncSummary, and the text is searched for the third.
    struct Case
    {
        int tooLarge;
        std::vector<std::string> outside;
        std::string told; // empty: nothing about them
    };
    const Case cases[] = {
        {0, {}, ""},
        {1, {}, "1 item on the server is larger than 10 MB and was not received; it stays there"},
        {2, {}, "2 items on the server are larger than 10 MB and were not received; they stay"},
        {0,
         {"/other/x.ics"},
         "1 member the server named lies outside the calendar (on another "
         "server, or outside its folder) and was left alone: /other/x.ics."},
        {0,
         {"/a\x1b[2J.ics", "/b\r\n.ics", "/c.ics", "/d.ics"},
         "4 members the server named lie outside the calendar (on another server, or outside its "
         "folder) and were left alone: /a?[2J.ics, /b??.ics, /c.ics, ..."},
        {0, {std::string(500, 'x')}, ": " + std::string(100, 'x') + "."},
    };
    for (const Case &c : cases) {
        SyncSummary summary;
        summary.tooLarge = c.tooLarge;
        summary.outsideCalendar = c.outside;
        const std::string text = syncSummaryText(summary);
        if (!c.told.empty()) {
            EXPECT_NE(text.find(c.told), std::string::npos) << text;
        } else {
            // With nothing to report, neither sentence may appear, not even with a count of 0.
            EXPECT_EQ(text.find("outside"), std::string::npos) << text;
            EXPECT_EQ(text.find("10 MB"), std::string::npos) << text;
        }
        // Checked for every case: an escape character that got through could move the cursor or
        // clear the screen of whoever reads the summary.
        EXPECT_EQ(text.find('\x1b'), std::string::npos);
    }
}

TEST(SyncPasswordFile, OnlyAFileOnlyItsOwnerCanReadIsTaken)
{
    TempFolder dir;
    const std::string path = dir.file("password");
    {
        // The inner block closes the stream, so the text is in the file before it is read.
        std::ofstream out(path);
        out << "s3cret pass\nsecond line\n";
    }
    // Any permission for the group or for others leads to a refusal, be it reading alone (0640,
    // 0604) or writing too (0660). The owner's own write permission does not matter: 0400 is taken
    // like 0600.
    const std::pair<mode_t, bool> modes[] = {
        {0600, true}, {0400, true}, {0640, false}, {0644, false}, {0604, false}, {0660, false},
    };
    for (const auto &[mode, taken] : modes) {
        ::chmod(path.c_str(), mode);
        if (taken) {
            // The password is the first line without its line end. Blanks inside it count, and
            // what follows on later lines is ignored.
            EXPECT_EQ(readPasswordFile(path), "s3cret pass") << std::oct << mode;
        } else {
            try {
                readPasswordFile(path);
                ADD_FAILURE() << "mode " << std::oct << mode << " was taken";
            } catch (const ESyncError &e) {
                // The message must hold the command that mends the permissions.
                EXPECT_NE(std::string(e.what()).find("chmod 600"), std::string::npos);
            }
        }
    }
    EXPECT_THROW(readPasswordFile(dir.file("missing")), ESyncError);
    EXPECT_THROW(readPasswordFile(dir.folder()), ESyncError);
    // A link is not followed: what is checked is the file named.
    ::chmod(path.c_str(), 0600);
    ::symlink(path.c_str(), dir.file("link").c_str());
    // The loop ends with mode 0660, which is refused anyway, so the file was set back to 0600
    // first. What is refused here is therefore the link and not the mode of the file behind it.
    EXPECT_THROW(readPasswordFile(dir.file("link")), ESyncError);
}

TEST(SyncPasswordFile, WhatIsNotAPlainFileIsRefusedWithoutWaitingOnIt)
{
    TempFolder dir;
    const std::string fifo = dir.file("fifo");
    // The pipe has mode 0600 and belongs to this user, so the checks of permissions and owner have
    // nothing to object to, and the refusal must come from the kind of file. Opening a pipe for
    // reading normally blocks until someone opens it for writing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Read on a thread of its own: a read that waits for a writer is freed below, so the test
    // ends either way.
    auto reading = std::async(std::launch::async, [&fifo]() -> std::string {
        // The outcome is handed back as text, either the word "taken" or the message of the error,
        // so that the test's own thread can compare it.
        try {
            readPasswordFile(fifo);
            return "taken";
        } catch (const ESyncError &e) {
            return e.what();
        }
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        ADD_FAILURE() << "the read waited on the pipe";
        reading.wait();
        ::close(writer);
        return;
    }
    const std::string message = reading.get();
    EXPECT_NE(
        message.find("The password file " + fifo + " is not a plain file (it is a named pipe)"),
        std::string::npos)
        << message;
}

TEST(SyncPasswordFile, AFileOfAnotherUserIsRefusedForWhatItIs)
{
    TempFolder dir;
    std::string path = dir.file("password");
    {
        std::ofstream out(path);
        out << "secret\n";
    }
    ::chmod(path.c_str(), 0600);
    // Root may give the file to another user id, and has to, because /etc/passwd would be root's
    // own file. An ordinary user cannot give files away and borrows a file that belongs to the
    // system.
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    else
        path = "/etc/passwd"; // the system's, not this user's
    try {
        readPasswordFile(path);
        FAIL() << "another user's file was taken";
    } catch (const ESyncError &e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("belongs to another user"), std::string::npos) << message;
        // Advice to change the mode would not help with a file of another user. /etc/passwd is
        // normally readable by everyone as well, so the owner has to be reported ahead of the
        // permissions.
        EXPECT_EQ(message.find("chmod"), std::string::npos) << message;
    }
}

TEST(SyncCommandLine, StoredSettingsFillWhatTheCommandLineLeavesOut)
{
    TempFolder dir;
    SyncCommand command;
    std::ostringstream out, err;
    // An empty command in a folder without stored settings ends with 1 and a message, and it must
    // not leave a state file behind.
    EXPECT_EQ(runSync(dir.folder(), command, out, err), 1);
    EXPECT_NE(err.str().find("No server to sync with"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file(SyncState::kFileName)));

    SyncSettings stored;
    stored.server = "https://dav.example.com";
    stored.user = "alice";
    stored.calendar = "/alice/cal/";
    // The password is filled in on purpose: storing the settings has to drop it, so it comes back
    // empty below and its text is looked for in the files.
    stored.password = "never stored";
    storeSyncSettings(dir.folder(), stored);
    const SyncSettings s = storedSyncSettings(dir.folder());
    EXPECT_EQ(s.server, "https://dav.example.com");
    EXPECT_EQ(s.user, "alice");
    EXPECT_EQ(s.calendar, "/alice/cal/");
    EXPECT_EQ(s.password, "");
    // The raw bytes are searched and not just the values read back. SQLite can hold fresh changes
    // in the write-ahead log beside the database, so both files are looked at; if there is no log,
    // the stream yields no bytes and the check holds.
    for (const std::string suffix : {"", "-wal"}) {
        std::ifstream db(dir.file(SyncState::kFileName) + suffix, std::ios::binary);
        // The extra parentheses around the first iterator keep the compiler from reading this line
        // as the declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(db)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("never stored"), std::string::npos);
    }
}

// The server's text of an item, and what the merge of Dayvex's new version makes of it.
struct MergeCase
{
    const char *name;
    const char *serverItem;            // the component, as another program wrote it
    // A function and not a finished text, so the component is built when the case has its turn,
    // with the time zone already pinned.
    std::function<std::string()> ours; // Dayvex's component of the record as it is now
    // Four flags in a fixed order. As the cases use them, the first stands for the title, the
    // third for the date and time, and the fourth for the state of a to-do. Properties behind a
    // flag that is false keep the server's value.
    ItemChanges changed;
    // Each is compared as a whole line after unfolding, while the texts of the next field may not
    // occur anywhere, not even inside a line.
    std::vector<std::string> present; // lines the merged text holds
    std::vector<std::string> absent;  // texts it no longer holds
};

// Undoes iCalendar's line folding so that a long property can be compared as one line. Each CR is
// dropped, and a line feed followed by a blank is dropped along with that blank: "AB\r\n C"
// becomes "ABC". Other line feeds stay, so lines end in a bare LF afterwards.
std::string unfolded(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r')
            continue;
        if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == ' ') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

TEST(ComponentMerge, ChangesOnlyWhatDayvexChangedInTheServersText)
{
    // The records' times are local times; the zone of this machine is pinned to UTC.
    const char *before = std::getenv("TZ");
    // Copied before setenv, which may change the memory the pointer from getenv refers to. An
    // empty string stands for a variable that was not set.
    const std::string oldZone = before ? before : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // This is 2027-01-02 03:04:05, which with the zone pinned to UTC appears in the merged texts
    // as 20270102T030405Z.
    const DateTime stamp = encodeDate(2027, 1, 2) + encodeTime(3, 4, 5, 0);
    // Dayvex's side carries the uid "x" while the server's items carry "u". The check for UID:u at
    // the end of the loop thus shows that the merge keeps the server's uid.
    const auto appt = [](DateTime day, const char *time, const char *title) {
        TApptRecord r;
        r.ApptDate = day;
        r.ApptTime = time;
        r.ApptTitle = title;
        r.ApptStatus = "A";
        return appointmentComponent(r, "x", encodeDate(2027, 1, 2));
    };
    // Dayvex's text of a to-do done says when it was done: as of the version the sync makes.
    const auto toDo = [stamp](const char *status) {
        // The status is the state and the priority in one: "X" is done and names no priority, so
        // the server's PRIORITY:4 stays, while "1" is open with priority 1 and replaces the
        // server's PRIORITY:9.
        TToDoRecord r;
        r.ToDoDate = encodeDate(2027, 1, 15);
        r.ToDoStatus = status;
        r.ToDoTitle = "Report";
        return toDoComponent(r, "x", stamp);
    };
    // In the first case the start goes from 14:00 to 16:00 UTC, so the end follows by the same two
    // hours, from 15:30 to 17:30, and keeps its Z. SEQUENCE goes up by one, from 4 to 5, and
    // starts at 1 where the server had none. An empty time means all day: the event of 13 January
    // ends on the 14th, since DTEND names the first day after it, and the old DURATION has to go
    // because an event may not have both.
    const MergeCase cases[] = {
        {"AUtcStartMovesInUtcAndItsEndWithIt",
         "BEGIN:VEVENT\r\nUID:u\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20270112T140000Z\r\n"
         "DTEND:20270112T153000Z\r\nSUMMARY:Call\r\nSEQUENCE:4\r\nLOCATION:Room 4\r\n"
         "END:VEVENT\r\n",
         [&] { return appt(encodeDate(2027, 1, 12), "04:00 pm", "Call"); },
         {false, false, true, false},
         {"DTSTART:20270112T160000Z", "DTEND:20270112T173000Z", "SEQUENCE:5", "LOCATION:Room 4",
          "SUMMARY:Call", "LAST-MODIFIED:20270102T030405Z", "DTSTAMP:20270102T030405Z"},
         {"T140000Z"}},
        {"ATimedEventMadeAllDayTakesDayvexsForm",
         "BEGIN:VEVENT\r\nUID:u\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20270112T140000\r\n"
         "DURATION:PT2H\r\nSUMMARY:Call\r\nEND:VEVENT\r\n",
         [&] { return appt(encodeDate(2027, 1, 13), "", "Call"); },
         {false, false, true, false},
         {"DTSTART;VALUE=DATE:20270113", "DTEND;VALUE=DATE:20270114", "SEQUENCE:1"},
         {"DURATION", "T140000"}},
        {"ANewTitleReplacesTheOldOneAlone",
         "BEGIN:VEVENT\r\nUID:u\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20270112T140000\r\n"
         "SUMMARY:Old title\r\nDESCRIPTION:Their notes\r\nEND:VEVENT\r\n",
         [&] { return appt(encodeDate(2027, 1, 12), "02:00 pm", "New title"); },
         {true, false, false, false},
         {"SUMMARY:New title", "DESCRIPTION:Their notes", "DTSTART:20270112T140000"},
         {"Old title"}},
        {"AToDoMadeDoneGetsItsCompletionAndKeepsItsPriority",
         "BEGIN:VTODO\r\nUID:u\r\nDTSTAMP:20260101T000000Z\r\nDUE;VALUE=DATE:20270115\r\n"
         "SUMMARY:Report\r\nPRIORITY:4\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n",
         [&] { return toDo("X"); },
         {false, false, false, true},
         {"STATUS:COMPLETED", "COMPLETED:20270102T030405Z", "PERCENT-COMPLETE:100", "PRIORITY:4",
          "DUE;VALUE=DATE:20270115"},
         {"NEEDS-ACTION"}},
        {"AToDoOpenedAgainLosesItsCompletion",
         "BEGIN:VTODO\r\nUID:u\r\nDTSTAMP:20260101T000000Z\r\nDUE;VALUE=DATE:20270115\r\n"
         "SUMMARY:Report\r\nPRIORITY:9\r\nSTATUS:COMPLETED\r\nCOMPLETED:20261230T100000Z\r\n"
         "PERCENT-COMPLETE:100\r\nEND:VTODO\r\n",
         [&] { return toDo("1"); },
         {false, false, false, true},
         {"STATUS:NEEDS-ACTION", "PRIORITY:1"},
         {"COMPLETED:", "PERCENT-COMPLETE", "PRIORITY:9"}},
    };
    for (const MergeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string server = calendarHeader() + c.serverItem + calendarFooter();
        const std::string merged = unfolded(mergeIntoServerText(
            server, calendarHeader() + c.ours() + calendarFooter(), c.changed, stamp));
        // The line feeds on both sides make this a comparison of whole lines. Without them
        // PRIORITY:1 would also be found in PRIORITY:10.
        for (const std::string &line : c.present)
            EXPECT_NE(merged.find("\n" + line + "\n"), std::string::npos) << line << "\n" << merged;
        for (const std::string &text : c.absent)
            EXPECT_EQ(merged.find(text), std::string::npos) << text << "\n" << merged;
        EXPECT_NE(merged.find("\nUID:u\n"), std::string::npos) << merged;
    }
    // The zone belongs to the whole process, so tests that run later would inherit UTC. The loop
    // above uses EXPECT checks, which do not leave the test, so this is reached after a failed one
    // as well.
    if (oldZone.empty())
        ::unsetenv("TZ");
    else
        ::setenv("TZ", oldZone.c_str(), 1);
    ::tzset();
}

TEST(ComponentMerge, LinesOfUnchangedPropertiesStayByteForByte)
{
    // A folded line, a property the parser cannot read, an alarm, parameters in odd order: a
    // change of the title alone leaves every other line of the server's text as it was.
    const std::string item = "BEGIN:VEVENT\r\n"
                             "UID:u\r\n"
                             "DTSTAMP:20260101T000000Z\r\n"
                             "DTSTART:20270112T140000\r\n"
                             "SUMMARY:Old title\r\n"
                             "DESCRIPTION:Their notes, folded \r\n"
                             "  where they chose\r\n"
                             "GEO:not-a-geo\r\n"
                             "ATTENDEE;ROLE=CHAIR;CN=Ann:mailto:ann@example.com\r\n"
                             "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\n"
                             "TRIGGER:-PT15M\r\nEND:VALARM\r\n"
                             "END:VEVENT\r\n";
    const std::string server = calendarHeader() + item + calendarFooter();
    TApptRecord r;
    r.ApptDate = encodeDate(2027, 1, 12);
    r.ApptTime = "02:00 pm";
    r.ApptTitle = "New title";
    r.ApptStatus = "A";
    const std::string ours =
        calendarHeader() + appointmentComponent(r, "u", encodeDate(2027, 1, 2)) + calendarFooter();
    // The flag for the title alone is set. Dayvex's version has no alarm, attendee or notes, and
    // their absence must not be taken for a wish to delete them.
    const std::string merged =
        mergeIntoServerText(server, ours, {true, false, false, false}, encodeDate(2027, 1, 2));
    // Here the merged text is searched as it is, with its CR LF and folds, because the bytes are
    // the point. The last two entries are the expected changes: the new title, and SEQUENCE:1
    // because the server's item had none.
    for (const char *kept :
         {"DESCRIPTION:Their notes, folded \r\n  where they chose\r\n", "GEO:not-a-geo\r\n",
          "ATTENDEE;ROLE=CHAIR;CN=Ann:mailto:ann@example.com\r\n",
          "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n",
          "DTSTART:20270112T140000\r\n", "SUMMARY:New title\r\n", "SEQUENCE:1\r\n"})
        EXPECT_NE(merged.find(kept), std::string::npos) << kept << "\n" << merged;
    // libical puts a property of this name where it could not parse a value, as with
    // GEO:not-a-geo. It must not travel to the server with the merged text.
    EXPECT_EQ(merged.find("X-LIC-ERROR"), std::string::npos) << merged;
    EXPECT_EQ(merged.find("Old title"), std::string::npos) << merged;
    // A search backwards that may start no later than position 0 finds the header just at the very
    // beginning, so this tests what the text starts with.
    EXPECT_EQ(merged.rfind(calendarHeader(), 0), 0u) << merged;
}

TEST(SyncStateTest, RenumberingFollowsMovedRecordsAndKeepsPurgedOnesForDeletion)
{
    TempFolder dir;
    {
        // The block closes this state before the renumbering opens the same file by its folder.
        SyncState state(dir.file(SyncState::kFileName));
        for (int i = 0; i < 5; ++i) {
            SyncRow row;
            row.kind = SyncKind::Appointment;
            row.position = i;
            row.uid = "u" + std::to_string(i);
            row.href = "/cal/u" + std::to_string(i) + ".ics";
            row.etag = "\"e\"";
            // The top bit is set on purpose. SQLite stores signed 64-bit integers, so such a hash
            // is negative in the database and must come back as the same unsigned value; u4 is
            // compared below.
            row.localHash = 0xF000000000000000ull + static_cast<unsigned>(i);
            state.put(row);
        }
        // A to-do at position 0 beside an appointment at position 0: each kind has its own
        // numbering, so the moves of the appointments must leave this row alone.
        SyncRow toDo;
        toDo.kind = SyncKind::ToDo;
        toDo.position = 0;
        toDo.href = "/cal/t.ics";
        state.put(toDo);
    }
    // Records 1 and 3 were deleted and purged; 0, 2, 4 become 0, 1, 2.
    renumberSyncedRecords(dir.folder(), purgeRenumbering({"A", "D", "X", "D", "A"}), {0});
    SyncState state(dir.file(SyncState::kFileName));
    // No position means that the record is gone while its row, with the address on the server, is
    // kept. Without that row a sync would no longer know which item to delete there.
    std::map<std::string, std::optional<int>> at;
    for (const SyncRow &row : state.rows()) {
        at[row.href] = row.position;
        if (row.href == "/cal/u4.ics") {
            EXPECT_EQ(row.localHash, 0xF000000000000004ull);
        }
    }
    EXPECT_EQ(at["/cal/u0.ics"], 0);
    EXPECT_EQ(at["/cal/u1.ics"], std::nullopt);
    EXPECT_EQ(at["/cal/u2.ics"], 1);
    EXPECT_EQ(at["/cal/u3.ics"], std::nullopt);
    EXPECT_EQ(at["/cal/u4.ics"], 2);
    EXPECT_EQ(at["/cal/t.ics"], 0);
    EXPECT_EQ(at.size(), 6u);
}

TEST(SyncStateTest, ARestoreForgetsRecordsAddedAfterTheBackupOrAllWithoutItsNumbers)
{
    // Both runs start from the same rows; they differ in whether the Backup left its numbering in
    // the state before the restore.
    for (const bool noted : {true, false}) {
        SCOPED_TRACE(noted ? "backup noted" : "no backup noted");
        TempFolder dir;
        {
            SyncState state(dir.file(SyncState::kFileName));
            const std::pair<SyncKind, int> rows[] = {{SyncKind::Appointment, 0},
                                                     {SyncKind::Appointment, 1},
                                                     {SyncKind::Appointment, 2},
                                                     {SyncKind::Journal, 739974}};
            for (const auto &[kind, position] : rows) {
                SyncRow row;
                row.kind = kind;
                row.position = position;
                row.href = "/cal/" + std::to_string(position) + ".ics";
                state.put(row);
            }
            // The token stands for what this state had already received. Since a restore changes
            // the local records behind its back, the token has to be empty afterwards (checked at
            // the end of the loop), or the server would name just what changed since then.
            state.setValue("sync-token", "t1");
        }
        // The Backup saw two records, the first deleted; record 2 came after it.
        if (noted)
            syncStateFollowBackup(dir.folder(), {"D", "A"}, {});
        syncStateFollowRestore(dir.folder());
        SyncState state(dir.file(SyncState::kFileName));
        std::map<std::string, std::optional<int>> at;
        for (const SyncRow &row : state.rows())
            at[row.href] = row.position;
        if (noted) {
            // The size is compared before the lookups below, because the brackets of a map add a
            // missing key. Of the four rows, record 2 is dropped, record 0 stays without a
            // position, record 1 moves to 0, and the journal day stays.
            EXPECT_EQ(at.size(), 3u);
            EXPECT_EQ(at["/cal/0.ics"], std::nullopt); // purged: deleted on the server next
            EXPECT_EQ(at["/cal/1.ics"], 0);
            EXPECT_EQ(at.count("/cal/2.ics"), 0u); // forgotten
        } else {
            // With no numbering from a Backup, nothing tells which record a position refers to
            // now, so the rows of appointments are forgotten. The journal's row survives because
            // its position is a day.
            EXPECT_EQ(at.size(), 1u);
        }
        EXPECT_EQ(at["/cal/739974.ics"], 739974); // journal days do not move
        EXPECT_EQ(state.value("sync-token"), "");
    }
}

TEST(SyncStateTest, TheUidsOfSyncedItemsAreReadWithoutTouchingAnyFile)
{
    TempFolder dir;
    const std::string path = dir.file(SyncState::kFileName);
    // Names and sizes of the files in the folder. Comparing two such maps shows a file that was
    // made or removed, such as SQLite's helper files beside a database, and one that changed in
    // size.
    auto files = [&dir] {
        std::map<std::string, std::uintmax_t> out;
        for (const auto &e : std::filesystem::directory_iterator(dir.path()))
            out[e.path().filename().string()] = e.file_size();
        return out;
    };
    EXPECT_TRUE(syncedUids(dir.folder()).empty());
    EXPECT_TRUE(files().empty()); // no state is made
    auto put = [](SyncState &state, SyncKind kind, std::optional<int> position,
                  const std::string &uid) {
        SyncRow row;
        row.kind = kind;
        row.position = position;
        row.uid = uid;
        row.href = "/cal/" + uid + ".ics";
        state.put(row);
    };
    {
        SyncState state(path);
        put(state, SyncKind::Appointment, 3, "a3");
        put(state, SyncKind::ToDo, 0, "t0");
        put(state, SyncKind::Journal, 739974, "j");
        // This row and the next have no position, so no local record belongs to them and their
        // uids must not turn up in the result.
        put(state, SyncKind::Appointment, std::nullopt, "purged");
        put(state, SyncKind::ServerOnly, std::nullopt, "weekly");
    }
    // The key is the letter of the kind and the position, so an appointment, a to-do and a journal
    // day with equal numbers would not collide.
    const KeptUids expected = {{{'A', 3}, "a3"}, {{'T', 0}, "t0"}, {{'J', 739974}, "j"}};
    // Closed: everything is in the database file, which is read as it is.
    const auto closed = files();
    EXPECT_EQ(syncedUids(dir.folder()), expected);
    EXPECT_EQ(files(), closed);
    // Open in a sync, with changes in its write-ahead log: they are read too.
    SyncState running(path);
    put(running, SyncKind::Appointment, 4, "a4");
    const auto open = files();
    // Makes sure that the case is really there. Without a log file, the check below would not show
    // that changes in it are read.
    ASSERT_TRUE(open.count(std::string(SyncState::kFileName) + "-wal"));
    KeptUids more = expected;
    more[{'A', 4}] = "a4";
    EXPECT_EQ(syncedUids(dir.folder()), more);
    EXPECT_EQ(files(), open);
}

// A state an older version wrote (no synced texts; the server's texts of the items an older sync
// kept) gains the synced texts once, from those server texts of appointments and to-do items.
TEST(SyncStateTest, AnOlderStateTakesItsKeptServerTextsAsTheSyncedOnes)
{
    TempFolder dir;
    const std::string path = dir.file(SyncState::kFileName);
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The tables are made with plain SQL because SyncState would create today's layout. Item b
        // has no server text, and j is a journal day that has one; these are the two that must end
        // up without a synced text.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE items(id INTEGER PRIMARY KEY, kind TEXT NOT NULL,"
                         " position INTEGER, uid TEXT NOT NULL, href TEXT NOT NULL UNIQUE,"
                         " etag TEXT NOT NULL, local_hash INTEGER NOT NULL,"
                         " content_hash INTEGER NOT NULL);"
                         "CREATE TABLE server_texts(href TEXT PRIMARY KEY, text TEXT NOT NULL);"
                         "CREATE TABLE sync_values(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                         "INSERT INTO items VALUES(1, 'A', 0, 'a', '/c/a.ics', '\"1\"', 0, 0);"
                         "INSERT INTO items VALUES(2, 'T', 0, 't', '/c/t.ics', '\"1\"', 0, 0);"
                         "INSERT INTO items VALUES(3, 'J', 9, 'j', '/c/j.ics', '\"1\"', 0, 0);"
                         "INSERT INTO items VALUES(4, 'A', 1, 'b', '/c/b.ics', '\"1\"', 0, 0);"
                         "INSERT INTO server_texts VALUES('/c/a.ics', 'text of a');"
                         "INSERT INTO server_texts VALUES('/c/t.ics', 'text of t');"
                         "INSERT INTO server_texts VALUES('/c/j.ics', 'text of j');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    {
        SyncState state(path);
        EXPECT_EQ(state.syncedText("/c/a.ics"), "text of a");
        EXPECT_EQ(state.syncedText("/c/t.ics"), "text of t");
        EXPECT_EQ(state.syncedText("/c/j.ics"), "") << "a journal day keeps its server text";
        EXPECT_EQ(state.serverText("/c/j.ics"), "text of j");
        EXPECT_EQ(state.syncedText("/c/b.ics"), "");
        EXPECT_EQ(state.rows().size(), 4u);
        state.setSyncedText("/c/a.ics", "newer");
        state.setSyncedText("/c/b.ics", "text of b");
        // The empty text is the hard case for the second opening: the server text of t was there
        // to be taken, and an empty synced text must not be mistaken for one that was never filled
        // in.
        state.setSyncedText("/c/t.ics", "");
    }
    // Opened again, nothing is taken twice; a removed member takes its text along.
    SyncState state(path);
    EXPECT_EQ(state.syncedText("/c/a.ics"), "newer");
    EXPECT_EQ(state.syncedText("/c/t.ics"), "");
    state.removeHref("/c/b.ics");
    EXPECT_EQ(state.syncedText("/c/b.ics"), "");
    state.clear();
    EXPECT_EQ(state.syncedText("/c/a.ics"), "");
}

TEST(SyncStateTest, AFolderThatNeverSyncedGetsNoState)
{
    TempFolder dir;
    // Two records that keep their numbers, in a folder without a state: the call must return
    // without making the file.
    renumberSyncedRecords(dir.folder(), {0, 1}, {});
    EXPECT_FALSE(std::filesystem::exists(dir.file(SyncState::kFileName)));
}

TEST(SyncStateTest, ADamagedStateFileIsNamedInTheMessage)
{
    TempFolder dir;
    {
        std::ofstream out(dir.file(SyncState::kFileName), std::ios::binary);
        out << "this is not a database, just some text that fills the first page of it........"
               "...........................................................................";
    }
    // SQLite opens such a file without an error and complains when it first reads from it. The
    // constructor therefore has to read already, and has to add the path, so that the user learns
    // which file is damaged.
    try {
        SyncState state(dir.file(SyncState::kFileName));
        FAIL();
    } catch (const RunTimeError &e) {
        EXPECT_NE(std::string(e.what()).find(dir.file(SyncState::kFileName)), std::string::npos);
    }
}

// A server on 127.0.0.1 that gives every request the same answer, or none at all.
class FakeServer final
{
public:
    // The address is filled with port 0, so the system picks a free port and getsockname tells
    // which. The socket listens before the thread starts, so a client may connect as soon as the
    // constructor is done; the connection waits in the queue until serve() accepts it.
    explicit FakeServer(std::string answer, bool silent = false)
        : answer_(std::move(answer))
        , silent_(silent)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &length);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeServer()
    {
        // The order matters: the flag ends the loop, join waits for it, and then the listener is
        // closed, since the thread uses it up to the end. Destroying a thread that was not joined
        // would end the program.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void serve()
    {
        // At most a few connections, and never longer than the test's own time-out.
        for (int polls = 0; polls < 200 && !stop_; ++polls) {
            // Waiting in steps of 50 ms lets the loop notice stop_ soon. 200 such steps without a
            // connection come to about 10 seconds, after which the thread ends by itself.
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0)
                continue;
            char buffer[8192];
            pollfd q{c, POLLIN, 0};
            // The request is taken in but not looked at. Closing a socket with unread bytes can
            // reset the connection, and the client might then lose the answer.
            if (::poll(&q, 1, 1000) > 0)
                (void)::read(c, buffer, sizeof buffer);
            if (silent_) {
                // Holds the connection open without a word for up to 60 times 50 ms, 3 seconds,
                // which is longer than the idle time-out of 1 second that the test sets. The
                // client must give up first.
                for (int i = 0; i < 60 && !stop_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } else {
                (void)::write(c, answer_.data(), answer_.size());
            }
            ::close(c);
        }
    }

    std::string answer_;
    bool silent_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the test's thread sets it while the server's thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct BadAnswer
{
    // Becomes part of the test's name, where GoogleTest allows letters and digits but no blanks.
    const char *name;
    std::string answer;
    bool silent;
    // A part of the message the user must see, not the whole of it.
    const char *message;
};

class SyncBadServerTest : public ::testing::TestWithParam<BadAnswer>
{
};

// Builds a complete answer whose Content-Length fits the body, so that a case fails for its status
// or content and not for a wrong length.
std::string http(const std::string &status, const std::string &type, const std::string &body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

TEST_P(SyncBadServerTest, GivesAClearMessageAndChangesNothing)
{
    FakeServer fake(GetParam().answer, GetParam().silent);
    SyncMachine m;
    m.addAppt(encodeDate(2026, 12, 24), "09:00 am", "Untouched");
    // Taken after the appointment is added, so the comparison at the end covers a folder that has
    // something to lose.
    const auto before = m.content();
    SyncSettings s;
    s.server = fake.url();
    s.user = "alice";
    s.password = "secret";
    s.calendar = "/alice/cal/";
    // Short limits keep the silent case quick; the server stays silent for about 3 seconds, well
    // past the idle limit.
    s.http.connectTimeoutSeconds = 2;
    s.http.idleTimeoutSeconds = 1;
    try {
        synchronize(m.folder(), s);
        FAIL() << "the sync went through";
    } catch (const ESyncError &e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    EXPECT_EQ(m.content(), before);
    // A first sync that fails must not leave a state file, which would make the folder look as if
    // it had synced.
    EXPECT_FALSE(std::filesystem::exists(m.folder() + SyncState::kFileName));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SyncBadServerTest,
    ::testing::Values(
        BadAnswer{"WebPage", http("207 Multi-Status", "text/html", "<html><p>Hello</p></html>"),
                  false, "is not a WebDAV multistatus"},
        BadAnswer{"Garbage", http("207 Multi-Status", "application/xml", "\x01\x02garbage"), false,
                  "is not WebDAV XML"},
        BadAnswer{"NotHttp", "SSH-2.0-OpenSSH_9.2\r\n", false, "broke off"},
        BadAnswer{"ServerError", http("500 Internal Server Error", "text/plain", "oops"), false,
                  "The server failed to read the calendar"},
        BadAnswer{"NoCalendarInAnswer",
                  http("207 Multi-Status", "application/xml",
                       "<d:multistatus xmlns:d=\"DAV:\"></d:multistatus>"),
                  false, "does not name the calendar"},
        BadAnswer{"Silent", "", true, "did not answer in time"}),
    [](const auto &c) { return std::string(c.param.name); });

TEST(SyncCommandLine, WithoutAPasswordTheSyncRunsUntilTheServerAsksForALogin)
{
    // No password and no secret store are given in the first run. The sync must still ask the
    // server, since a server may need no login, and complain when the answer is 401.
    FakeServer fake("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cal\"\r\n"
                    "Content-Length: 0\r\nConnection: close\r\n\r\n");
    TempFolder dir;
    SyncCommand command;
    command.server = fake.url();
    command.user = "alice";
    command.calendar = "/alice/cal/";
    std::ostringstream out, err;
    EXPECT_EQ(runSync(dir.folder(), command, out, err), 1);
    EXPECT_NE(err.str().find("The server at " + fake.url() +
                             " asks for a login, and there is no password for user alice"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("--password-file"), std::string::npos) << err.str();

    // Without a password file the secret store is asked, under the user at the calendar.
    std::string asked;
    // Stands in for a secret store that is locked: it notes the key it was asked for, returns no
    // password and gives its reason through the second argument.
    command.secrets = [&asked](const std::string &key, std::string *error) {
        asked = key;
        *error = "locked";
        return std::optional<std::string>();
    };
    // Clears the messages of the first run, so that the checks below see those of the second run
    // alone.
    err.str("");
    EXPECT_EQ(runSync(dir.folder(), command, out, err), 1);
    // The key is the user, an @ and the full address of the calendar, so one user can have
    // different passwords for different calendars.
    EXPECT_EQ(asked, "alice@" + fake.url() + "/alice/cal/");
    EXPECT_NE(err.str().find("secret store has none for alice@" + fake.url() +
                             "/alice/cal/ (it says: locked)"),
              std::string::npos)
        << err.str();
}

TEST(SyncNoServer, NothingListeningGivesAClearMessage)
{
    SyncMachine m;
    // A port that was free a moment ago: bound, read and closed again.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 again lets the system choose. The socket never listens and is closed before the sync,
    // so a connection to its port is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &length);
    ::close(s);
    SyncSettings settings;
    settings.server = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    settings.user = "alice";
    settings.calendar = "/alice/cal/";
    try {
        synchronize(m.folder(), settings);
        FAIL();
    } catch (const ESyncError &e) {
        // The message must name the server's address as it was set, so that a mistyped host or
        // port can be seen.
        EXPECT_NE(std::string(e.what()).find("Cannot connect to the server at " + settings.server),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace dayvex::test
