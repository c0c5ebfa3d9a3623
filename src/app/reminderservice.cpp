#include "app/reminderservice.h"

#include "platform/clock.h"
#include "platform/codepage1252.h"
#include "platform/errors.h"
#include "settings/profilefile.h"
#include "store/datafolder.h"
#include "store/folderlock.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace dayvex {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
const QString kSnoozeAction = QStringLiteral("snooze");

// The longest the service sleeps between two looks, in seconds of its clock: a clock set
// forward or a machine waking from sleep is noticed within it, and midnight brings the new
// day's reminders.
constexpr std::int64_t kLongestSleep = 60;
// Changes to the files come in bursts (a save writes a record, then its undo copy goes): the
// files are read again once the burst is over.
constexpr int kReloadDelayMs = 200;

QString fromTerminalText(const std::string &bytes)
{
    // Titles are code page 1252 bytes, as the data files keep them.
    return QString::fromStdString(ansiToUtf8(bytes));
}

} // namespace

ReminderService::ReminderService(Options options, const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , options_(std::move(options))
    , bus_(bus)
    , watcher_(new QFileSystemWatcher(this))
    , timer_(new QTimer(this))
    , reloadDelay_(new QTimer(this))
{
    options_.clockRate = std::max(1, options_.clockRate);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        check();
        schedule();
    });
    reloadDelay_->setSingleShot(true);
    reloadDelay_->setInterval(kReloadDelayMs);
    connect(reloadDelay_, &QTimer::timeout, this, [this] {
        reload();
        check();
        schedule();
    });
    connect(watcher_, &QFileSystemWatcher::fileChanged, reloadDelay_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, reloadDelay_,
            qOverload<>(&QTimer::start));
}

QString ReminderService::busName()
{
    return QStringLiteral("org.dayvex.Reminders");
}

bool ReminderService::start()
{
    if (!bus_.isConnected()) {
        std::cerr << "dayvex: no session bus to send reminders on\n";
        return false;
    }
    QDBusConnectionInterface *names = bus_.interface();
    if (!names || names->registerService(busName(), QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement)
                          .value() != QDBusConnectionInterface::ServiceRegistered) {
        std::cerr << "dayvex: the reminders of this session run already\n";
        return false;
    }
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onNotificationClosed(uint, uint)));
    // Only what comes due from now on: reminders whose moments passed before the service
    // started were the window's, or belong to a time the user was not here.
    lastLook_ = secondsOf(now());
    reload();
    schedule();
    return true;
}

void ReminderService::watchFiles()
{
    // Watching the folders as well as the files: a settings file or a data file replaced by a
    // rename is a new file that a watch on the old one would miss.
    const DataFolder folder(options_.dataFolder);
    QStringList paths{
        QString::fromStdString(options_.dataFolder), QString::fromStdString(folder.apptFile()),
        QString::fromStdString(folder.toDoFile()), QString::fromStdString(options_.settingsFile),
        QFileInfo(QString::fromStdString(options_.settingsFile)).absolutePath()};
    QStringList wanted;
    for (const QString &p : paths)
        if (!watcher_->files().contains(p) && !watcher_->directories().contains(p) &&
            QFileInfo::exists(p))
            wanted << p;
    if (!wanted.isEmpty())
        watcher_->addPaths(wanted);
}

void ReminderService::reload()
{
    watchFiles();
    try {
        settings_ = remindSettingsOf(ProfileFile::load(options_.settingsFile));
    } catch (const RunTimeError &e) {
        // A settings file that cannot be read keeps the settings read before.
        std::cerr << "dayvex: " << e.what() << '\n';
    }
    if (!settings_.remindWhenClosed) {
        emit turnedOff();
        return;
    }
    const DateTime at = now();
    loadedDay_ = dayOf(at);
    std::ostringstream err;
    std::vector<Reminder> reminders;
    try {
        reminders = remindersFromFolder(options_.dataFolder, settings_.leadText, at, err);
    } catch (const RunTimeError &e) {
        err << "dayvex: " << e.what() << '\n';
    }
    std::cerr << err.str();
    book_.setReminders(std::move(reminders));
}

void ReminderService::check()
{
    const DateTime at = now();
    const std::int64_t upTo = secondsOf(at);
    if (dayOf(at) != loadedDay_)
        reload();
    if (!settings_.remindWhenClosed)
        return;
    // Everything due since the last look is taken, shown or not, so that an occurrence the
    // window reminded of while it ran is not shown again when it closes.
    const std::vector<Reminder> due = book_.takeDue(lastLook_, upTo);
    lastLook_ = std::max(lastLook_, upTo);
    if (due.empty() ||
        !serviceReminds(settings_.remindWhenClosed, FolderLock::isHeld(options_.dataFolder)))
        return;
    for (const Reminder &r : due)
        notify(r);
}

void ReminderService::schedule()
{
    if (!settings_.remindWhenClosed)
        return;
    const std::int64_t nowSeconds = secondsOf(now());
    std::int64_t wait = kLongestSleep;
    if (const std::optional<std::int64_t> next = book_.nextMoment(lastLook_))
        wait = std::clamp<std::int64_t>(*next - nowSeconds, 0, kLongestSleep);
    // In milliseconds of the timers, a little after the moment so that it has come.
    const std::int64_t ms = (wait * 1000 + 50) / options_.clockRate;
    timer_->start(static_cast<int>(ms));
}

void ReminderService::notify(const Reminder &reminder)
{
    const QString title = QString::fromStdString(reminder.shownTitle());
    const QString time = fromTerminalText(reminder.timeText);
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("dayvex"));
    hints.insert(QStringLiteral("category"), QStringLiteral("reminder"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    // "Open Dayvex" is the default action: a click on the notification opens the window, and
    // servers that list the actions (a menu, buttons) name it so.
    const QStringList actions{kDefaultAction, tr("Open Dayvex"), kSnoozeAction,
                              tr("Snooze 10 minutes")};
    // The notification stays until the user answers it (timeout 0): a reminder that vanishes
    // unseen after a few seconds reminds nobody.
    call << QStringLiteral("Dayvex") << uint(0) << QStringLiteral("dayvex")
         << time + QStringLiteral("  ") + title
         << tr("Your appointment with %1 is due at %2").arg(title, time) << actions << hints
         << int(0);
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, reminder](QDBusPendingCallWatcher *w) {
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError())
                    std::cerr << "dayvex: the reminder could not be shown: "
                              << reply.error().message().toStdString() << '\n';
                else
                    shown_.insert(reply.value(), reminder);
                w->deleteLater();
            });
}

void ReminderService::onActionInvoked(uint id, const QString &action)
{
    const auto it = shown_.constFind(id);
    if (it == shown_.cend())
        return;
    const Reminder &reminder = *it;
    if (action == kSnoozeAction) {
        book_.snooze(reminder, secondsOf(now()) + kSnoozeSeconds);
        schedule();
    } else if (action == kDefaultAction) {
        openWindow();
    } else {
        return;
    }
    // Some servers leave a notification on show after its action: it has been answered.
    shown_.remove(id);
    QDBusMessage close = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                        QStringLiteral("CloseNotification"));
    close << id;
    bus_.asyncCall(close);
}

void ReminderService::onNotificationClosed(uint id, uint /*reason*/)
{
    shown_.remove(id);
}

void ReminderService::openWindow()
{
    if (options_.windowProgram.isEmpty())
        return;
    if (!QProcess::startDetached(options_.windowProgram, options_.windowArguments))
        std::cerr << "dayvex: cannot start " << options_.windowProgram.toStdString() << '\n';
}

} // namespace dayvex
