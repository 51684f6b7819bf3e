#pragma once

#include <QObject>
#include <QString>

#include <memory>

// The desktop's notification service: a short message outside the window (Linux: the
// freedesktop notification service on the session bus). Where the system has no such
// service here (Windows), the window's tray icon shows the message instead.
namespace platform::notifications {

class Service : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Sends one notification; returns at once (the service is asked without waiting for its
    // answer). The program's name is the sender; texts are plain text.
    virtual void show(const QString &title, const QString &body) = 0;

signals:
    // The user clicked one of this program's notifications (its default action).
    void activated();
};

// The system's service on the session bus in use now (DBUS_SESSION_BUS_ADDRESS); nullptr where
// there is none to send to (no session bus, or Windows).
std::unique_ptr<Service> systemService(const QString &appName);

} // namespace platform::notifications
