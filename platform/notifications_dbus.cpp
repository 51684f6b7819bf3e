// The freedesktop notification service (org.freedesktop.Notifications) over D-Bus.
#include "platform/notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSet>
#include <QVariantMap>

namespace platform::notifications {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

class DBusService : public Service
{
    Q_OBJECT

public:
    // Subscribes to the service's ActionInvoked signal, which covers the notifications of every
    // program; onActionInvoked filters by id.
    DBusService(const QDBusConnection &bus, const QString &appName) : m_bus(bus), m_appName(appName)
    {
        m_bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
    }

    void show(const QString &title, const QString &body) override
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
        QVariantMap hints;
        hints.insert(QStringLiteral("desktop-entry"), m_appName);
        // Notify's arguments in order: app name, replaces-id 0 for a new notification, no icon,
        // summary, body, actions as id/label pairs, hints, and timeout -1 for the server's
        // default. The body is escaped because servers may read markup in it.
        call << m_appName << 0u << QString() << title << body.toHtmlEscaped()
             << QStringList{QStringLiteral("default"), QString()} << hints << -1;
        // The watcher is parented to this service; once the reply arrives, it records the returned
        // id and deletes itself.
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *done) {
                    const QDBusPendingReply<uint> reply = *done;
                    // A click is matched only after the id has been recorded here; one that
                    // arrives before the reply is ignored.
                    if (!reply.isError())
                        m_ids.insert(reply.value());
                    done->deleteLater();
                });
    }

private slots:
    void onActionInvoked(uint id, const QString &action)
    {
        if (action == QLatin1String("default") && m_ids.contains(id))
            emit activated();
    }

private:
    QDBusConnection m_bus;
    QString m_appName;
    // The ids the service gave this program's notifications: a click on another program's
    // notification is no concern of ours.
    QSet<uint> m_ids;
};

} // namespace

// Returns nullptr when there is no session bus, so callers must fall back.
std::unique_ptr<Service> systemService(const QString &appName)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    return std::make_unique<DBusService>(bus, appName);
}

} // namespace platform::notifications

#include "notifications_dbus.moc"
