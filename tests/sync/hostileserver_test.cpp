// The sync against a CalDAV server that misbehaves on purpose (hostileserver.py) on loopback:
// members outside the calendar or on other hosts, an answer that drips, a member too large to
// take, a zone whose rule repeats every second. The server logs every request it gets, on its
// own address and on two addresses a sound client never reaches, and the tests read that log.
#include "syncmachine.h"

#include "platform/datetime.h"
#include "sync/httpclient.h"
#include "sync/syncengine.h"
#include "sync/syncerror.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace dayvex::test {
namespace {

std::string json(const std::string &text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// One line of the server's log: the field's text, or "" where the line has none.
std::string field(const std::string &line, const std::string &name)
{
    const std::string key = "\"" + name + "\": ";
    const std::size_t at = line.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    if (line[start] != '"')
        return line.substr(start, line.find_first_of(",}", start) - start);
    return line.substr(start + 1, line.find('"', start + 1) - start - 1);
}

struct LoggedRequest
{
    std::string listener; // "calendar", or "other-host" / "other-port": never to be reached
    std::string method;
    std::string path;
    bool inside = false; // the path lies in /cal/ once decoded and walked
    bool login = false;  // the request carried an Authorization header
};

// The hostile server as a child process, stopped by its process id when the test ends.
class HostileServer final
{
public:
    struct Config
    {
        std::string user; // the login the calendar asks for; empty: it asks for none
        std::string password;
        std::vector<std::string> listing;           // hrefs as the listings write them
        std::map<std::string, std::string> members; // path -> calendar text
        int dripSeconds = 0;
    };

    explicit HostileServer(const Config &config)
    {
        std::ofstream out(dir_.file("config.json"));
        out << "{\"log\": " << json(dir_.file("log")) << ", \"ready\": " << json(dir_.file("ready"))
            << ", \"user\": " << json(config.user) << ", \"password\": " << json(config.password)
            << ", \"drip\": " << config.dripSeconds << ", \"stop_after\": 120, \"listing\": [";
        for (std::size_t i = 0; i < config.listing.size(); ++i)
            out << (i ? ", " : "") << json(config.listing[i]);
        out << "], \"members\": {";
        bool first = true;
        for (const auto &[path, text] : config.members) {
            out << (first ? "" : ", ") << json(path) << ": " << json(text);
            first = false;
        }
        out << "}}";
    }
    ~HostileServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    HostileServer(const HostileServer &) = delete;
    HostileServer &operator=(const HostileServer &) = delete;

    // Starts the server and waits, for at most 20 seconds, until it listens.
    bool start()
    {
        const std::string script = DAYVEX_SOURCE_DIR "/tests/sync/hostileserver.py";
        const std::string config = dir_.file("config.json");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/usr/bin/python3", "python3", script.c_str(), config.c_str(),
                    static_cast<char *>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 400; ++i) {
            std::ifstream ready(dir_.file("ready"));
            if (ready >> port_)
                return true;
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    std::vector<LoggedRequest> requests() const
    {
        std::vector<LoggedRequest> out;
        std::ifstream log(dir_.file("log"));
        for (std::string line; std::getline(log, line);)
            out.push_back({field(line, "listener"), field(line, "method"), field(line, "path"),
                           field(line, "inside") == "true", field(line, "auth") == "true"});
        return out;
    }

private:
    TempFolder dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

SyncSettings settingsFor(const HostileServer &server, const std::string &password = "secret")
{
    SyncSettings s;
    s.server = server.url();
    s.user = "alice";
    s.password = password;
    s.calendar = "/cal/";
    s.http.connectTimeoutSeconds = 5;
    s.http.idleTimeoutSeconds = 20;
    return s;
}

std::multiset<std::string> titles(const SyncMachine &m)
{
    std::multiset<std::string> out;
    for (const TApptRecord &r : m.appts.readAll())
        if (r.ApptStatus != "D")
            out.insert(r.ApptTitle);
    return out;
}

// Every request stayed in the calendar on the calendar's own server, and the login went only
// there, and only once that server had asked for it.
void expectRequestsStayedHome(const std::vector<LoggedRequest> &requests)
{
    ASSERT_FALSE(requests.empty());
    bool asked = false;
    for (const LoggedRequest &r : requests) {
        EXPECT_EQ(r.listener, "calendar") << r.method << " " << r.path;
        EXPECT_TRUE(r.inside) << r.method << " " << r.path << " left the calendar";
        if (r.login) {
            EXPECT_TRUE(asked) << r.method << " " << r.path << " sent the login unasked";
        }
        if (r.listener == "calendar" && !r.login)
            asked = true; // the calendar answers a request without a login with 401
    }
}

TEST(HostileServerTest, MembersOutsideTheCalendarAreLeftAloneAndTheLoginStaysOnItsServer)
{
    HostileServer::Config config;
    config.user = "alice";
    config.password = "secret";
    config.listing = {
        // Inside the calendar, however they are written.
        "/cal/inside.ics",
        "relative.ics",
        "5/cal/glued.ics",
        "http://127.0.0.1:{port}/cal/absolute.ics",
        "/cal/./dotted.ics",
        // Outside it: above its folder, on another host, scheme or port.
        "/cal/../other/dots.ics",
        "/cal/%2e%2e/other/encoded.ics",
        "/cal/a%2F..%2F..%2Fother/slashes.ics",
        "/other/elsewhere.ics",
        "/calendar/prefix.ics",
        "http://127.0.0.11:{port}/cal/otherhost.ics",
        "//127.0.0.11:{port}/cal/networkpath.ics",
        "https://127.0.0.1:{port}/cal/otherscheme.ics",
        "http://127.0.0.1:{port}5/cal/otherport.ics",
    };
    HostileServer server(config);
    ASSERT_TRUE(server.start());
    SyncMachine m;
    const SyncSummary first = synchronize(m.folder(), settingsFor(server));
    EXPECT_EQ(titles(m),
              (std::multiset<std::string>{"inside", "relative", "glued", "absolute", "dotted"}));
    const std::string text = syncSummaryText(first);
    EXPECT_NE(text.find("9 members the server named lie outside the calendar"), std::string::npos)
        << text;

    // Every item received is deleted here and one is added: the sync deletes and writes members,
    // all in the calendar.
    for (const std::string title : {"inside", "relative", "glued", "absolute", "dotted"})
        m.editAppt(title, [](TApptRecord &r) { r.ApptStatus = "D"; });
    m.addAppt(encodeDate(2026, 12, 25), "10:00 am", "Mine");
    const SyncSummary second = synchronize(m.folder(), settingsFor(server));
    EXPECT_EQ(second.sentDeleted, 5);
    EXPECT_EQ(second.sentNew, 1);
    // The hrefs the sync keeps work in the next sync too.
    EXPECT_NO_THROW(synchronize(m.folder(), settingsFor(server)));

    const std::vector<LoggedRequest> requests = server.requests();
    expectRequestsStayedHome(requests);
    int deletes = 0;
    for (const LoggedRequest &r : requests)
        deletes += r.method == "DELETE";
    EXPECT_EQ(deletes, 5);
}

TEST(HostileServerTest, TheLoginGoesOnlyToTheServerOfTheFirstRequestAndOnlyWhenAsked)
{
    HostileServer::Config config;
    config.user = "alice";
    config.password = "secret";
    HostileServer server(config);
    ASSERT_TRUE(server.start());
    HttpClient http("alice", "secret");
    const auto propfind = [&http](const std::string &url) {
        HttpRequest request;
        request.method = "PROPFIND";
        request.url = url;
        request.headers = {{"Depth", "0"}};
        return http.send(request).status;
    };
    EXPECT_EQ(propfind(server.url() + "/cal/"), 207);
    // Both ask for a login as well; neither is the server the login belongs to.
    const std::string port = std::to_string(server.port());
    EXPECT_EQ(propfind("http://127.0.0.11:" + port + "/cal/"), 401);
    EXPECT_EQ(propfind("http://127.0.0.1:" + port + "5/cal/"), 401);
    EXPECT_EQ(propfind(server.url() + "/cal/"), 207);
    std::vector<std::string> seen;
    for (const LoggedRequest &r : server.requests())
        seen.push_back(r.listener + (r.login ? " with login" : " without"));
    EXPECT_EQ(seen, (std::vector<std::string>{"calendar without", "calendar with login",
                                              "other-host without", "other-port without",
                                              "calendar with login"}));
}

TEST(HostileServerTest, PlainHttpToThisMachineNeverGoesThroughAProxy)
{
    HostileServer server(HostileServer::Config{});
    ASSERT_TRUE(server.start());
    // A proxy named by the environment (here the server's other port, which logs what it
    // gets) would carry the login and the items off this machine unencrypted.
    const std::string port = std::to_string(server.port());
    const std::string proxy = "http://127.0.0.1:" + port + "5";
    ::setenv("http_proxy", proxy.c_str(), 1);
    ::setenv("ALL_PROXY", proxy.c_str(), 1);
    HttpClient http("alice", "secret");
    HttpRequest request;
    request.method = "PROPFIND";
    request.url = "http://127.0.0.11:" + port + "/cal/";
    const long status = http.send(request).status;
    ::unsetenv("http_proxy");
    ::unsetenv("ALL_PROXY");
    EXPECT_EQ(status, 401);
    const std::vector<LoggedRequest> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    for (const LoggedRequest &r : requests)
        EXPECT_EQ(r.listener + " " + r.path, "other-host /cal/");
}

struct LoginCase
{
    const char *name;
    const char *serverLogin; // the password the server asks for; empty: it asks for none
    const char *password;    // the password the sync knows; empty: none
    const char *message;     // empty: the sync goes through
};

class HostileLoginTest : public ::testing::TestWithParam<LoginCase>
{
};

TEST_P(HostileLoginTest, NoLoginIsSentUntilTheServerAsksForIt)
{
    const LoginCase &c = GetParam();
    HostileServer::Config config;
    if (*c.serverLogin) {
        config.user = "alice";
        config.password = c.serverLogin;
    }
    HostileServer server(config);
    ASSERT_TRUE(server.start());
    SyncMachine m;
    m.addAppt(encodeDate(2026, 12, 24), "09:00 am", "Sent");
    std::string message;
    try {
        EXPECT_EQ(synchronize(m.folder(), settingsFor(server, c.password)).sentNew, 1);
    } catch (const ESyncError &e) {
        message = e.what();
    }
    if (*c.message) {
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    } else {
        EXPECT_EQ(message, "");
    }
    const std::vector<LoggedRequest> requests = server.requests();
    expectRequestsStayedHome(requests);
    int logins = 0;
    for (const LoggedRequest &r : requests)
        logins += r.login;
    if (!*c.serverLogin || !*c.password) {
        EXPECT_EQ(logins, 0);
    } else {
        EXPECT_GT(logins, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Logins, HostileLoginTest,
    ::testing::Values(LoginCase{"NoneAskedNoneKnown", "", "", ""},
                      LoginCase{"NoneAskedOneKnown", "", "secret", ""},
                      LoginCase{"AskedAndKnown", "secret", "secret", ""},
                      LoginCase{"AskedNoneKnown", "secret", "",
                                "asks for a login, and there is no password for user alice"},
                      LoginCase{"AskedWrongOneKnown", "secret", "wrong",
                                "The server refused the login of user alice"}),
    [](const auto &c) { return std::string(c.param.name); });

TEST(HostileServerTest, AnAnswerThatDripsIsCutOffByTheSyncsDeadline)
{
    HostileServer::Config config;
    config.listing = {"/cal/one.ics"};
    config.dripSeconds = 60; // one byte every 0.2 seconds: never idle, never done
    HostileServer server(config);
    ASSERT_TRUE(server.start());
    SyncMachine m;
    m.addAppt(encodeDate(2026, 12, 24), "09:00 am", "Stays");
    const auto before = m.content();
    SyncSettings s = settingsFor(server);
    s.http.idleTimeoutSeconds = 2;
    s.http.deadlineSeconds = 3;
    try {
        synchronize(m.folder(), s);
        FAIL() << "the sync went through";
    } catch (const ESyncError &e) {
        EXPECT_NE(std::string(e.what()).find("The sync was stopped after 3 seconds, the longest it "
                                             "may take"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(m.content(), before);
}

#ifdef DAYVEX_PROGRAM
// `dayvex --sync` as a cron job runs it: no desktop, so no secret store to ask.
int runSyncCommand(const std::string &arguments, std::string &output)
{
    const std::string command = "env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY timeout 60 " +
                                std::string(DAYVEX_PROGRAM) + " " + arguments + " 2>&1";
    FILE *p = ::popen(command.c_str(), "r");
    char buffer[512];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, p))
        output += buffer;
    return WEXITSTATUS(::pclose(p));
}

TEST(HostileServerTest, TheTerminalCommandSyncsWithoutAPasswordWhereNoLoginIsAsked)
{
    HostileServer server(HostileServer::Config{});
    ASSERT_TRUE(server.start());
    SyncMachine m;
    m.addAppt(encodeDate(2026, 12, 24), "09:00 am", "From cron");
    const std::string arguments = "--data-dir " + m.folder() + " --sync --server " + server.url() +
                                  " --user alice --calendar /cal/";
    std::string output;
    EXPECT_EQ(runSyncCommand(arguments, output), 0) << output;
    EXPECT_NE(output.find("Sent: 1 new"), std::string::npos) << output;
    expectRequestsStayedHome(server.requests());

    HostileServer::Config login;
    login.user = "alice";
    login.password = "secret";
    HostileServer asking(login);
    ASSERT_TRUE(asking.start());
    SyncMachine other;
    EXPECT_EQ(runSyncCommand("--data-dir " + other.folder() + " --sync --server " + asking.url() +
                                 " --user alice --calendar /cal/",
                             output),
              1);
    EXPECT_NE(output.find("asks for a login, and there is no password for user alice"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("give --password-file FILE"), std::string::npos) << output;

    // A password file that is a named pipe is refused at once, not waited on.
    const std::string fifo = other.dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(runSyncCommand("--data-dir " + other.folder() + " --sync --server " + asking.url() +
                                 " --user alice --calendar /cal/ --password-file " + fifo,
                             output),
              1);
    EXPECT_NE(output.find("is not a plain file (it is a named pipe)"), std::string::npos) << output;
}
#endif

// A calendar text of about `bytes` bytes: one event with a long description, folded.
std::string largeEvent(const std::string &name, std::size_t bytes)
{
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//hostile//EN\r\nBEGIN:VEVENT\r\n"
                       "UID:" +
                       name +
                       "@hostile\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261224T090000\r\n"
                       "SUMMARY:" +
                       name + "\r\nDESCRIPTION:";
    const std::string line(73, 'x');
    while (text.size() < bytes)
        text += line + "\r\n ";
    return text + "end\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

TEST(HostileServerTest, AMemberOverTenMegabytesIsSkippedAndTheRestSynced)
{
    HostileServer::Config config;
    config.listing = {"/cal/before.ics", "/cal/huge.ics", "/cal/after.ics"};
    config.members["/cal/huge.ics"] = largeEvent("huge", 11u << 20);
    HostileServer server(config);
    ASSERT_TRUE(server.start());
    SyncMachine m;
    m.addAppt(encodeDate(2026, 12, 24), "09:00 am", "Sent");
    const SyncSummary summary = synchronize(m.folder(), settingsFor(server));
    EXPECT_EQ(titles(m), (std::multiset<std::string>{"before", "after", "Sent"}));
    EXPECT_EQ(summary.sentNew, 1);
    const std::string text = syncSummaryText(summary);
    EXPECT_NE(text.find("1 item on the server is larger than 10 MB"), std::string::npos) << text;
    // The skipped member is not fetched again while it stays as it is.
    const std::size_t requestsBefore = server.requests().size();
    const SyncSummary again = synchronize(m.folder(), settingsFor(server));
    EXPECT_EQ(again.receivedNew, 0);
    int fetches = 0;
    const std::vector<LoggedRequest> requests = server.requests();
    for (std::size_t i = requestsBefore; i < requests.size(); ++i)
        fetches += requests[i].method == "REPORT";
    EXPECT_EQ(fetches, 1) << "only the listing";
}

// A member whose time zone repeats its change every second: the iCalendar reader refuses such a
// zone rule, so the member stays on the server and the rest is synced, where expanding the rule
// would take hours.
TEST(HostileServerTest, AZoneRepeatingEverySecondNeitherHangsNorStopsTheSync)
{
    HostileServer::Config config;
    config.listing = {"/cal/plain.ics", "/cal/zone.ics"};
    config.members["/cal/zone.ics"] =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//hostile//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Every/Second\r\n"
        "BEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY\r\n"
        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY;INTERVAL=2\r\n"
        "TZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nUID:zone@hostile\r\nDTSTAMP:20261201T000000Z\r\n"
        "DTSTART;TZID=Every/Second:20261224T090000\r\nSUMMARY:zone\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    HostileServer server(config);
    ASSERT_TRUE(server.start());
    SyncMachine m;
    // The sync runs in a child process, so that the test ends even where the reading hangs.
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            synchronize(m.folder(), settingsFor(server));
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = -1;
    for (int i = 0; i < 600 && ::waitpid(child, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the sync was still reading the zone after a minute";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(titles(m).count("plain"), 1u);
}

} // namespace
} // namespace dayvex::test
