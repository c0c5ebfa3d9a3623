// The reminder service as it runs: `dayvex --remind` against a real dunst on a private bus,
// its clock started just before a reminder and run fast, the window started on the same folder.
#include "items/datafixture.h"
#include "support/notificationdaemon.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace dayvex {
namespace {

using test::NotificationDaemon;

// The service's clock runs this many times as fast as the real one: a ten-minute snooze takes
// two seconds.
constexpr int kClockRate = 300;

// A folder with two appointments due together at 10:00 and one at 10:30, a settings file with
// a lead time of 15 minutes and the switch on, and dunst with a context menu that chooses the
// "Snooze 10 minutes" action (dunst hands its menu to the program named as its dmenu).
class ReminderServiceTest : public ::testing::Test
{
protected:
    ReminderServiceTest()
    {
        const DateTime day = encodeDate(2026, 12, 26);
        data.addAppt(day, "10:00 am", "Dentist");
        data.addAppt(day, "10:00 am", "Standup");
        data.addAppt(day, "10:30 am", "Lunch");
        writeSettings(true);
        const std::string picker = config.file("pick.sh");
        std::ofstream(picker) << "#!/bin/sh\ngrep -m1 Snooze\n";
        std::filesystem::permissions(picker, std::filesystem::perms::owner_all);
        std::ofstream(config.file("dunstrc")) << "[global]\n    dmenu = " << picker << "\n";
        daemon = std::make_unique<NotificationDaemon>(
            QStringList{QStringLiteral("-config"), QString::fromStdString(config.file("dunstrc"))});
        folderBefore = folderState();
    }

    ~ReminderServiceTest() override
    {
        for (QProcess *p : {&service, &window}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(1000);
        }
    }

    void writeSettings(bool on)
    {
        std::ofstream(config.file("dayvex.ini"))
            << "[Main Form]\r\nedtSpin_Text=15\r\n[Preferences]\r\nchkRemindClosed_Checked="
            << (on ? "True" : "False") << "\r\n";
    }

    void startService(const char *clock, const char *language = nullptr)
    {
        QProcessEnvironment env = daemon->environment();
        if (language)
            env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
        // The window that "Open Dayvex" starts.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DAYVEX_REMIND_CLOCK"), QString::fromLatin1(clock));
        env.insert(QStringLiteral("DAYVEX_REMIND_CLOCK_RATE"), QString::number(kClockRate));
        service.setProcessEnvironment(env);
        service.start(QStringLiteral(DAYVEX_PROGRAM),
                      {QStringLiteral("--data-dir"), QString::fromStdString(data.dir.folder()),
                       QStringLiteral("--settings"),
                       QString::fromStdString(config.file("dayvex.ini")),
                       QStringLiteral("--remind")});
        ASSERT_TRUE(service.waitForStarted(5000));
    }

    QString dunstctl(const QStringList &args) { return daemon->dunstctl(args).trimmed(); }

    // Bounded wait for dunst to show `count` notifications.
    bool waitForDisplayed(int count, int ms = 15000)
    {
        for (int waited = 0; waited < ms; waited += 100) {
            if (dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}) ==
                QString::number(count))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // The summaries of what was shown, once it is all closed.
    QStringList shownSummaries()
    {
        dunstctl({QStringLiteral("close-all")});
        QTest::qWait(200);
        const QString history = dunstctl({QStringLiteral("history")});
        QStringList out;
        for (const char *summary : {"10:00 am  Dentist", "10:00 am  Standup", "10:30 am  Lunch"})
            out << QString::number(history.count(QStringLiteral("\"data\" : \"%1\"").arg(summary)));
        return out;
    }

    // Every file of the data folder with its size and change time: the service writes nothing.
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> folderState()
    {
        std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> out;
        for (const auto &e : std::filesystem::directory_iterator(data.dir.path()))
            out[e.path().filename().string()] = {e.file_size(), e.last_write_time()};
        return out;
    }

    test::DataFixture data;
    test::TempFolder config;
    std::unique_ptr<NotificationDaemon> daemon;
    QProcess service, window;
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> folderBefore;
};

TEST_F(ReminderServiceTest, RemindersArriveWithTheWindowClosedAndSnoozeBringsOneBack)
{
    if (!daemon->missing().isEmpty())
        GTEST_SKIP() << "not installed: " << daemon->missing().toStdString();
    ASSERT_TRUE(daemon->ready()) << "the notification daemon did not start";
    startService("2026-12-26T09:44:50");

    // Both reminders of 09:45 come, neither hides the other.
    ASSERT_TRUE(waitForDisplayed(2)) << service.readAllStandardError().toStdString();
    // The context menu chooses "Snooze 10 minutes" on one of them: it goes, and comes back.
    dunstctl({QStringLiteral("context")});
    ASSERT_TRUE(waitForDisplayed(1, 5000));
    ASSERT_TRUE(waitForDisplayed(2)) << "the snoozed reminder did not come back";
    // Dentist and Standup once each and one of them again; Lunch is not due yet.
    const QStringList shown = shownSummaries();
    EXPECT_TRUE(shown.join(' ') == QStringLiteral("2 1 0") ||
                shown.join(' ') == QStringLiteral("1 2 0"))
        << shown.join(' ').toStdString();

    // Nothing of the data folder was written, created or locked.
    EXPECT_EQ(folderState(), folderBefore);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(data.dir.file("dayvex.lock"))));
    EXPECT_EQ(service.state(), QProcess::Running);
}

// The notification speaks the language the windows speak.
TEST_F(ReminderServiceTest, NotificationsFollowTheInterfaceLanguage)
{
    if (!daemon->missing().isEmpty())
        GTEST_SKIP() << "not installed: " << daemon->missing().toStdString();
    ASSERT_TRUE(daemon->ready()) << "the notification daemon did not start";
    startService("2026-12-26T09:44:50", "de");
    ASSERT_TRUE(waitForDisplayed(2)) << service.readAllStandardError().toStdString();
    dunstctl({QStringLiteral("close-all")});
    QTest::qWait(200);
    const QString history = dunstctl({QStringLiteral("history")});
    EXPECT_TRUE(history.contains(QString::fromUtf8("Ihr Termin „Dentist“ ist um 10:00 am fällig")))
        << history.toStdString();
    EXPECT_FALSE(history.contains(QStringLiteral("Your appointment"))) << history.toStdString();
}

TEST_F(ReminderServiceTest, WhileTheWindowHasTheFolderTheServiceStaysSilent)
{
    if (!daemon->missing().isEmpty())
        GTEST_SKIP() << "not installed: " << daemon->missing().toStdString();
    ASSERT_TRUE(daemon->ready()) << "the notification daemon did not start";
    // The real window on the same folder (its own clock is the real one, so it reminds of
    // nothing on the test's day).
    QProcessEnvironment env = daemon->environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(env);
    window.start(QStringLiteral(DAYVEX_WINDOW_PROGRAM),
                 {QStringLiteral("--data-dir"), QString::fromStdString(data.dir.folder()),
                  QStringLiteral("--settings"), QString::fromStdString(config.file("window.ini"))});
    const QString lock = QString::fromStdString(data.dir.file("dayvex.lock"));
    for (int i = 0; i < 100 && !QFile::exists(lock); ++i)
        QTest::qWait(100);
    ASSERT_TRUE(QFile::exists(lock)) << "the window did not open the folder";
    QTest::qWait(300);

    // The 09:45 reminders fall due while the window runs (a fifth of a second after the start).
    startService("2026-12-26T09:44:00");
    QTest::qWait(2000);
    EXPECT_TRUE(waitForDisplayed(0, 100));
    // The window closes; the 10:15 reminder then comes, and the earlier ones not again.
    window.terminate();
    ASSERT_TRUE(window.waitForFinished(5000));
    ASSERT_TRUE(waitForDisplayed(1)) << service.readAllStandardError().toStdString();
    QTest::qWait(500);
    // Dentist, Standup, Lunch.
    EXPECT_EQ(shownSummaries().join(' '), QStringLiteral("0 0 1"));
}

// The process that holds the folder's lock, from the system's lock table; 0 when none does.
pid_t lockHolder(const std::string &lockFile)
{
    struct stat st
    {
    };
    if (::stat(lockFile.c_str(), &st) != 0)
        return 0;
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::ifstream table("/proc/locks");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        pid_t pid = 0;
        if (fields >> number >> kind >> mode >> access >> pid >> file && kind == "FLOCK" &&
            file == id)
            return pid;
    }
    return 0;
}

TEST_F(ReminderServiceTest, OpenDayvexStartsTheWindowOnTheFolder)
{
    if (!daemon->missing().isEmpty())
        GTEST_SKIP() << "not installed: " << daemon->missing().toStdString();
    ASSERT_TRUE(daemon->ready()) << "the notification daemon did not start";
    // Five minutes of the test's fast clock (a second of real time) before the reminders, so
    // that a slow start (a sanitized build under load) does not begin after them.
    startService("2026-12-26T09:40:00");
    ASSERT_TRUE(waitForDisplayed(2)) << service.readAllStandardError().toStdString();

    // A click on the notification: its default action, "Open Dayvex".
    dunstctl({QStringLiteral("action"), QStringLiteral("0")});
    const std::string lock = data.dir.file("dayvex.lock");
    pid_t opened = 0;
    for (int i = 0; i < 100 && !(opened = lockHolder(lock)); ++i)
        QTest::qWait(100);
    ASSERT_NE(opened, 0) << "no window opened the folder";
    ::kill(opened, SIGTERM);
}

TEST_F(ReminderServiceTest, TurnedOffInPreferencesTheServiceEnds)
{
    if (!daemon->missing().isEmpty())
        GTEST_SKIP() << "not installed: " << daemon->missing().toStdString();
    ASSERT_TRUE(daemon->ready()) << "the notification daemon did not start";
    writeSettings(false);
    startService("2026-12-26T09:44:50");
    ASSERT_TRUE(service.waitForFinished(5000));
    EXPECT_EQ(service.exitCode(), 0);

    // Turned on, it runs; turned off again while it runs, it ends.
    writeSettings(true);
    startService("2026-12-26T08:00:00");
    QTest::qWait(500);
    ASSERT_EQ(service.state(), QProcess::Running);
    writeSettings(false);
    ASSERT_TRUE(service.waitForFinished(5000));
    EXPECT_EQ(service.exitCode(), 0);
    EXPECT_TRUE(waitForDisplayed(0, 100));
}

} // namespace
} // namespace dayvex
