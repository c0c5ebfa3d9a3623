/*
 * Sends notifications over D-Bus and emits activated() when one of them is clicked. notify()
 * returns at once; the id the service assigns arrives later in the reply and is kept in sent_,
 * against which onActionInvoked() checks each incoming action.
 */
#include "platform/desktopnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace dayvex {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent)
    : DesktopNotifier(QDBusConnection::sessionBus(), parent)
{}

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , bus_(bus)
{
    listen();
}

void DesktopNotifier::listen()
{
    if (!bus_.isConnected())
        return;
    // The signal is matched by its text signature, so the slot must stay a declared slot taking
    // uint and QString.
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
}

bool DesktopNotifier::notify(const QString &summary, const QString &body)
{
    if (!bus_.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("dayvex"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    // The service expects exactly these types in this order; 0 replaces no earlier notification
    // and -1 leaves the display time to the service.
    call << QStringLiteral("Dayvex") << uint(0) << QStringLiteral("dayvex") << summary << body
         << QStringList{kDefaultAction, tr("Show Dayvex")} << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        // A failed call has no id, so nothing is recorded for it.
        if (!reply.isError())
            sent_.append(reply.value());
        w->deleteLater();
    });
    return true;
}

void DesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    // The service's signal also reports actions on other programs' notifications, hence the id
    // check.
    if (action == kDefaultAction && sent_.contains(id))
        emit activated();
}

} // namespace dayvex
