#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace dayvex::test {

// A notification daemon of its own for the test: a virtual screen, a private session bus and
// dunst on them. Everything started is stopped again at the end.
class NotificationDaemon final
{
public:
    // dunstArgs: more arguments of dunst (a configuration of the test's own).
    explicit NotificationDaemon(const QStringList &dunstArgs = {})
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
        dunst_.start(QStringLiteral("dunst"), dunstArgs);
        connection_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, kConnectionName));
        // Bounded wait for the daemon to take its name on the bus.
        for (int i = 0; i < 100 && !ready(); ++i)
            QTest::qWait(50);
    }

    ~NotificationDaemon()
    {
        if (connection_)
            QDBusConnection::disconnectFromBus(kConnectionName);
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
    // The environment that puts a program on the daemon's bus and screen.
    const QProcessEnvironment &environment() const { return env_; }

    QString dunstctl(const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("dunstctl"), args);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    static inline const QString kConnectionName = QStringLiteral("dayvex-notifier-test");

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

} // namespace dayvex::test
