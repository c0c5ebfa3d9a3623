#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace dayvex {

// Desktop notifications through the freedesktop notification service on the session bus. A
// notification is sent without waiting for an answer, so a bus or a service that does not
// answer never holds up the program; where there is none, nothing is shown and nothing fails.
class DesktopNotifier final : public QObject
{
    Q_OBJECT

public:
    explicit DesktopNotifier(QObject *parent = nullptr);
    // On another bus than the session bus (the tests' private bus).
    DesktopNotifier(const QDBusConnection &bus, QObject *parent);

    // Sends a notification with the program's icon and a default action; returns false when no
    // bus is there to send it on.
    bool notify(const QString &summary, const QString &body);

signals:
    // The user chose the notification's action (clicked it) of a notification sent here.
    void activated();

private slots:
    void onActionInvoked(uint id, const QString &action);

private:
    void listen();

    QDBusConnection bus_;
    QList<uint> sent_;
};

} // namespace dayvex
