/*
 * Turns the window's device signals and the status strip's pictures into desktop notifications,
 * each told once per event. The constructor connects the window's, the System page's and the
 * strip's signals to the handlers. Each handler updates shared flags (m_live, m_connected and the
 * told-flags) and calls tell, which checks the user's setting for the group and sends through the
 * system service or the fallback. Until m_live is set, by the end of the initial read or the first
 * absence, the handlers record the state without telling it. A single-shot timer and a start tick
 * measure how long the device has been out of range.
 */
#include "app/devicenotices.h"

#include "app/widget.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "platform/notifications.h"
#include "widgets/statusstrip.h"

#include <QGuiApplication>

using ProgramSettings::NotificationGroup;

namespace {

// The product: the program works with this one device.
const QString kModel = QStringLiteral("KTR-70HB");

// Maps the strip's connection-mode picture name to the type named in "Network changed". Any other
// picture gives an empty string, which leaves the last known type in place.
QString typeOfPicture(const QString &picture)
{
    if (picture == QLatin1String("4G_communication"))
        return QStringLiteral("4G");
    if (picture == QLatin1String("5G_communication"))
        return QStringLiteral("5G");
    return QString();
}

} // namespace

DeviceNotices::DeviceNotices(Widget &window)
    : QObject(&window), m_window(window),
      m_service(platform::notifications::systemService(QGuiApplication::desktopFileName()))
{
    // Clicks are forwarded only from a system service; when there is none, nothing here emits
    // activated.
    if (m_service)
        connect(m_service.get(), &platform::notifications::Service::activated, this,
                &DeviceNotices::activated);
    m_noServiceTimer.setSingleShot(true);
    connect(&m_noServiceTimer, &QTimer::timeout, this, &DeviceNotices::checkNoService);

    connect(&window, &Widget::deviceRead, this, &DeviceNotices::onDeviceRead);
    connect(&window, &Widget::initialReadDone, this, &DeviceNotices::onInitialReadDone);
    connect(&window, &Widget::deviceLeft, this, &DeviceNotices::onDeviceLeft);
    connect(&window, &Widget::simCodeAsked, this, &DeviceNotices::onSimCodeAsked);
    connect(&window, &Widget::firmwareUpdateEnded, this, &DeviceNotices::onUpdateEnded);
    connect(&window, &Widget::fotaUpdateFound, this, &DeviceNotices::onUpdateFound);
    connect(&window, &Widget::localUpdateTimedOut, this, &DeviceNotices::onLocalUpdateTimedOut);
    connect(&window, &Widget::removedDuringUpdate, this, &DeviceNotices::onRemovedDuringUpdate);
    connect(window.system(), &System::updateStarting, this, &DeviceNotices::onUpdateStarting);
    connect(&window.statusStrip(), &StatusStrip::pictureChanged, this,
            &DeviceNotices::onStripChanged);
}

DeviceNotices::~DeviceNotices() = default;

void DeviceNotices::onDeviceRead()
{
    // Each arrival clears the once-per-connection flags, so a SIM code, low power or outage is
    // told again after a re-plug.
    m_connected = true;
    m_simTold = false;
    m_powerTold = false;
    m_noServiceSince = -1;
    m_noServiceTold = false;
    m_noServiceTimer.stop();
    if (m_live && !m_updateTookDevice)
        tellConnected();
    // The flag is cleared after the check, so only the first read after an update is silent.
    m_updateTookDevice = false;
    // What the arrival's reads have put on the strip counts from here.
    onStripChanged();
}

void DeviceNotices::tellConnected()
{
    const QString mode = m_window.system()->isRouterMode()  ? tr("router mode")
                         : m_window.system()->isModemMode() ? tr("USB modem mode")
                                                            : QString();
    tell(NotificationGroup::Connection, tr("Device connected"),
         mode.isEmpty() ? tr("%1 is ready.").arg(kModel)
                        : tr("%1 is ready (%2).").arg(kModel, mode));
}

void DeviceNotices::onInitialReadDone()
{
    m_live = true;
}

void DeviceNotices::onDeviceLeft()
{
    const bool wasConnected = m_connected;
    m_connected = false;
    m_networkType.clear();
    m_noServiceSince = -1;
    m_noServiceTold = false;
    m_noServiceTimer.stop();
    // The first absence seen before the initial read ever ended only sets the starting point, and
    // nothing is told.
    if (!m_live) {
        // No device at the start: that is the starting point.
        m_live = true;
        return;
    }
    if (wasConnected)
        tell(NotificationGroup::Connection, tr("Device removed"),
             tr("%1 was removed.").arg(kModel));
}

void DeviceNotices::onUpdateStarting()
{
    // The update takes the device away on purpose: its absence meanwhile and just after is no
    // removal to tell, and its return no arrival.
    m_updateTookDevice = true;
    m_connected = false;
    m_networkType.clear();
    m_noServiceSince = -1;
    m_noServiceTold = false;
    m_noServiceTimer.stop();
}

void DeviceNotices::onSimCodeAsked(const QString &kind)
{
    // m_simTold keeps repeated asks during one connection to a single notification; onDeviceRead
    // clears it.
    if (!m_live || m_simTold)
        return;
    m_simTold = true;
    // Any kind other than "PUK" is told as a PIN request.
    if (kind == QLatin1String("PUK")) {
        tell(NotificationGroup::Sim, tr("SIM PUK required"),
             tr("The SIM is blocked. Enter its PUK in Link Panel."));
    } else {
        tell(NotificationGroup::Sim, tr("SIM PIN required"),
             tr("The SIM waits for its PIN. Enter it in Link Panel."));
    }
}

void DeviceNotices::onUpdateEnded(bool ok)
{
    if (ok) {
        tell(NotificationGroup::Updates, tr("Firmware update finished"),
             tr("The device restarts with its new firmware."));
    } else {
        tell(NotificationGroup::Updates, tr("Firmware update failed"),
             tr("Open Link Panel to see what happened."));
    }
}

void DeviceNotices::onUpdateFound()
{
    // Read only while an over-the-air update runs, which the start-up read never starts.
    const QString running = m_window.system()->identity().version;
    // Because m_updateFoundFor is optional, the first find is told even when the version is empty.
    // The same running version is not told again until the device runs another.
    if (!m_live || m_updateFoundFor == running)
        return;
    m_updateFoundFor = running;
    tell(NotificationGroup::Updates, tr("Firmware update available"),
         tr("The device found new firmware and is downloading it."));
}

void DeviceNotices::onLocalUpdateTimedOut()
{
    tell(NotificationGroup::Updates, tr("Firmware update timed out"),
         tr("The local firmware update did not end in time. Check the device and try again."));
}

void DeviceNotices::onRemovedDuringUpdate(bool resumable)
{
    if (resumable) {
        tell(NotificationGroup::Updates, tr("Device removed during the update"),
             tr("Reconnect the device to continue the firmware update."));
    } else {
        tell(NotificationGroup::Updates, tr("Device removed during the update"),
             tr("Reconnect the device and start the firmware update again."));
    }
}

void DeviceNotices::onStripChanged()
{
    if (!m_connected)
        return;
    StatusStrip &strip = m_window.statusStrip();

    const QString type = typeOfPicture(StatusStrip::pictureName(strip.connectModeLabel()));
    if (!type.isEmpty()) {
        // m_networkType is cleared on each leave and update, so the first type seen after a
        // connect is only recorded. For example, 4G and then 5G tells "now uses 5G", while the
        // first 4G after arrival is silent.
        if (m_live && !m_networkType.isEmpty() && type != m_networkType) {
            tell(NotificationGroup::Connection, tr("Network changed"),
                 tr("The device now uses %1.").arg(type));
        }
        m_networkType = type;
    }

    if (StatusStrip::pictureName(strip.powerModeLabel()) == QLatin1String("Main_4_5W_Mode")
        && !m_powerTold) {
        // The flag is set even before m_live, so low power found during the start-up read is not
        // told later in that connection.
        m_powerTold = true;
        if (m_live) {
            tell(NotificationGroup::Connection, tr("USB power insufficient"),
                 tr("The USB port gives the device too little power. Connect it to a port "
                    "that supplies more."));
        }
    }

    // A SIM that waits for its code has no service either: that is told as the SIM's need.
    const QString level = StatusStrip::pictureName(strip.levelLabel());
    const bool simUsable =
        StatusStrip::pictureName(strip.simStatusLabel()) != QLatin1String("SIM_error");
    if (level == QLatin1String("out_of_range") && simUsable) {
        // The clock starts only once per outage; further strip changes while still out of range do
        // not restart it.
        if (m_noServiceSince < 0) {
            m_noServiceSince = platform::clock::tickMs();
            m_noServiceTimer.start(int(kNoServiceMs));
        }
    } else if (level.startsWith(QLatin1String("Lenel"))) {
        m_noServiceSince = -1;
        m_noServiceTimer.stop();
        if (m_noServiceTold) {
            m_noServiceTold = false;
            tell(NotificationGroup::Connection, tr("Service restored"),
                 tr("The device has service again."));
        }
    }
}

void DeviceNotices::checkNoService()
{
    // This returns when a stale timeout fires after a disconnect, after service came back, or once
    // the outage has been told.
    if (!m_connected || m_noServiceSince < 0 || m_noServiceTold)
        return;
    const qint64 since = platform::clock::tickMs() - m_noServiceSince;
    // The elapsed time is taken from the tick, so an early call re-arms the timer for the rest.
    // For example, after 12000 ms the timer restarts with 18000.
    if (since < kNoServiceMs) {
        m_noServiceTimer.start(int(kNoServiceMs - since));
        return;
    }
    m_noServiceTold = true;
    if (m_live) {
        tell(NotificationGroup::Connection, tr("No service"),
             tr("The device has had no service for more than 30 seconds."));
    }
}

void DeviceNotices::tell(NotificationGroup group, const QString &title, const QString &body)
{
    // The group setting is checked first. With neither a service nor a fallback, the notification
    // is dropped.
    if (!ProgramSettings::notificationsOn(group))
        return;
    if (m_service)
        m_service->show(title, body);
    else if (m_fallback)
        m_fallback(title, body);
}
