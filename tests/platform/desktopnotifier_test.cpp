/*
 * Drives the desktop notifier against a real notification daemon and against a bus that cannot be
 * reached. The first test sends a reminder over the daemon's own connection, invokes its action
 * from the daemon's side through dunstctl, and then reads the daemon's history for the summary and
 * application name. The second only needs a failed connection.
 */
#include "platform/desktopnotifier.h"

#include "support/notificationdaemon.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace dayvex {
namespace {

using test::NotificationDaemon;

TEST(DesktopNotifier, AReminderReachesARealDaemonAndItsActionComesBack)
{
    NotificationDaemon daemon;
    // A machine without the needed programs skips the test, but an installed daemon that does not
    // start fails it.
    if (!daemon.missing().isEmpty())
        GTEST_SKIP() << "not installed: " << daemon.missing().toStdString();
    ASSERT_TRUE(daemon.ready()) << "the notification daemon did not start";

    DesktopNotifier notifier(daemon.connection(), nullptr);
    // The spy has to be listening before the action is invoked, or the signal could be missed.
    QSignalSpy activated(&notifier, &DesktopNotifier::activated);
    ASSERT_TRUE(
        notifier.notify(QStringLiteral("09:30 am  Dentist"),
                        QStringLiteral("Your appointment with Dentist is due at 09:30 am")));
    // The daemon is another process, so the count is polled for up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(
        daemon.dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}).trimmed(),
        QStringLiteral("1"), 5000);

    daemon.dunstctl({QStringLiteral("action"), QStringLiteral("0")});
    EXPECT_TRUE(activated.wait(5000));

    // Dunst moves a notification into its history when it closes, so closing comes before the
    // search.
    daemon.dunstctl({QStringLiteral("close-all")});
    QString history;
    for (int i = 0; i < 50 && !history.contains(QStringLiteral("Dentist")); ++i) {
        QTest::qWait(50);
        history = daemon.dunstctl({QStringLiteral("history")});
    }
    EXPECT_TRUE(history.contains(QStringLiteral("\"data\" : \"09:30 am  Dentist\"")))
        << history.toStdString();
    EXPECT_TRUE(history.contains(QStringLiteral("\"data\" : \"Dayvex\""))) << history.toStdString();
}

TEST(DesktopNotifier, WithoutABusNothingIsSentAndNothingFails)
{
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("dayvex-no-bus"));
    DesktopNotifier notifier(none, nullptr);
    EXPECT_FALSE(notifier.notify(QStringLiteral("x"), QStringLiteral("y")));
    QDBusConnection::disconnectFromBus(QStringLiteral("dayvex-no-bus"));
}

} // namespace
} // namespace dayvex
