#pragma once

#include "items/reminderschedule.h"
#include "settings/remindsettings.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

class QFileSystemWatcher;
class QTimer;

namespace dayvex {

// The reminder service of `dayvex --remind`: while the user has "Remind me when Dayvex is
// closed" on and no window has the data folder open, it sends a desktop notification at each
// appointment's reminder moment, with the actions "Open Dayvex" and "Snooze 10 minutes". It
// reads the data folder only as the terminal agenda does (no lock, nothing written or created)
// and keeps what it showed and what is snoozed in memory only, so it never writes anything.
// The folder and the settings file are watched (inotify, through QFileSystemWatcher), so an
// appointment saved in the window, or a changed lead time, is seen at once.
class ReminderService final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        std::string dataFolder;   // with its trailing slash
        std::string settingsFile; // dayvex.ini
        // The command that opens the window on the folder: program and arguments.
        QString windowProgram;
        QStringList windowArguments;
        // How many seconds of the program's clock pass in one second of the timers: 1 but in
        // tests, whose clock runs faster so that a snooze comes back without a ten-minute wait.
        int clockRate = 1;
    };

    ReminderService(Options options, const QDBusConnection &bus, QObject *parent = nullptr);

    // Takes the service's name on the bus and starts watching. False, with the reason on
    // standard error, when another service runs in this session already or there is no bus.
    bool start();

    // The bus name the service holds, one per session.
    static QString busName();

signals:
    // The user turned reminders off: the service ends.
    void turnedOff();

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);

private:
    void reload();
    void check();
    void schedule();
    void notify(const Reminder &reminder);
    void openWindow();
    void watchFiles();

    Options options_;
    QDBusConnection bus_;
    QFileSystemWatcher *watcher_ = nullptr;
    QTimer *timer_ = nullptr;
    QTimer *reloadDelay_ = nullptr;
    ReminderBook book_;
    RemindSettings settings_;
    std::int64_t lastLook_ = 0;
    std::int64_t loadedDay_ = 0;
    // The notifications on show, by the id the notification service gave them.
    QHash<uint, Reminder> shown_;
};

} // namespace dayvex
