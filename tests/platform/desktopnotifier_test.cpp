#include "platform/desktopnotifier.h"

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

// A notification daemon of its own for the test: a virtual screen, a private session bus and
// dunst on them. Everything started is stopped again at the end.
class NotificationDaemon final
{
public:
    NotificationDaemon()
    {
        for (const char *tool : {"Xvfb", "dbus-daemon", "dunst", "dunstctl"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                missing_ += QString::fromLatin1(tool) + ' ';
        if (!missing_.isEmpty())
            return;
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("640x480x24")});
        const QString display = readLine(xvfb_);
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
        address_ = readLine(bus_);
        if (display.isEmpty() || address_.isEmpty())
            return;
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
        env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        dunst_.setProcessEnvironment(env_);
        dunst_.start(QStringLiteral("dunst"), {});
        connection_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("dayvex-notifier-test")));
        // Bounded wait for the daemon to take its name on the bus.
        for (int i = 0; i < 100 && !ready(); ++i)
            QTest::qWait(50);
    }

    ~NotificationDaemon()
    {
        if (connection_)
            QDBusConnection::disconnectFromBus(QStringLiteral("dayvex-notifier-test"));
        for (QProcess *p : {&dunst_, &bus_, &xvfb_}) {
            p->terminate();
            if (!p->waitForFinished(2000))
                p->kill();
            p->waitForFinished(1000);
        }
    }

    QString missing() const { return missing_; }
    bool ready() const
    {
        return connection_ && connection_->isConnected() &&
               connection_->interface()->isServiceRegistered(
                   QStringLiteral("org.freedesktop.Notifications"));
    }
    QDBusConnection &connection() { return *connection_; }

    QString dunstctl(const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("dunstctl"), args);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    static QString readLine(QProcess &p)
    {
        for (int i = 0; i < 100 && !p.canReadLine(); ++i)
            p.waitForReadyRead(50);
        return QString::fromUtf8(p.readLine()).trimmed();
    }

    QString missing_;
    QProcess xvfb_, bus_, dunst_;
    QString address_;
    QProcessEnvironment env_;
    std::unique_ptr<QDBusConnection> connection_;
};

TEST(DesktopNotifier, AReminderReachesARealDaemonAndItsActionComesBack)
{
    NotificationDaemon daemon;
    if (!daemon.missing().isEmpty())
        GTEST_SKIP() << "not installed: " << daemon.missing().toStdString();
    ASSERT_TRUE(daemon.ready()) << "the notification daemon did not start";

    DesktopNotifier notifier(daemon.connection(), nullptr);
    QSignalSpy activated(&notifier, &DesktopNotifier::activated);
    ASSERT_TRUE(
        notifier.notify(QStringLiteral("09:30 am  Dentist"),
                        QStringLiteral("Your appointment with Dentist is due at 09:30 am")));
    QTRY_COMPARE_WITH_TIMEOUT(
        daemon.dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}).trimmed(),
        QStringLiteral("1"), 5000);

    daemon.dunstctl({QStringLiteral("action"), QStringLiteral("0")});
    EXPECT_TRUE(activated.wait(5000));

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
