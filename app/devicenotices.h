#pragma once

#include "pages/common/programsettings.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class Widget;

namespace platform::notifications {
class Service;
}

// The desktop notifications: what changed about the device, told once per event in the
// window's language, in the groups the user left on. It learns everything from what the window
// already knows (its signals and the status strip); it never talks to the device.
//
// Nothing is told about the state the program finds at its start: the first initial read (or
// the first heartbeat without a device) only sets the starting point.
class DeviceNotices : public QObject
{
    Q_OBJECT

public:
    // Sends through the system's notification service when there is one; else through
    // `fallback` (the tray icon's balloon) when that is set.
    explicit DeviceNotices(Widget &window);
    ~DeviceNotices() override;

    using Sender = std::function<void(const QString &title, const QString &body)>;
    void setFallback(Sender fallback) { m_fallback = std::move(fallback); }

    // How long the device may be without service before it is told.
    static constexpr qint64 kNoServiceMs = 30000;

public slots:
    // The outage check (its timer's end; also called by tests after moving the clock on).
    void checkNoService();

signals:
    // A notification of ours was clicked: the window is to be shown.
    void activated();

private:
    void onDeviceRead();
    void tellConnected();
    void onInitialReadDone();
    void onDeviceLeft();
    void onUpdateStarting();
    void onSimCodeAsked(const QString &kind);
    void onUpdateEnded(bool ok);
    void onUpdateFound();
    void onLocalUpdateTimedOut();
    void onRemovedDuringUpdate(bool resumable);
    void onStripChanged();
    void tell(ProgramSettings::NotificationGroup group, const QString &title, const QString &body);

    Widget &m_window;
    std::unique_ptr<platform::notifications::Service> m_service;
    Sender m_fallback;
    // The starting point is set: changes from now on are told.
    bool m_live = false;
    bool m_connected = false;
    // An update took the device: its next arrival is its return, not told.
    bool m_updateTookDevice = false;
    bool m_simTold = false;
    bool m_powerTold = false;
    QString m_networkType; // "4G", "5G", or empty while unknown
    // The firmware the device ran when new firmware was last told to be found: told once per
    // version it runs.
    std::optional<QString> m_updateFoundFor;
    qint64 m_noServiceSince = -1;
    bool m_noServiceTold = false;
    QTimer m_noServiceTimer;
};
