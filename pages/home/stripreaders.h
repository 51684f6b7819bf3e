#pragma once

#include "device/command.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>

class PageHost;
class QObject;
class QWidget;

// The Home page's share of the window's status strip: the temperature warning and the USB
// power class pictures, and the URC port setting that comes before the power read.
class StripReaders
{
public:
    // Boxes open over dialogParent; event texts go to the host's information line.
    StripReaders(PageHost &host, QWidget *dialogParent);

    // Shows the warning picture and posts the warning text of the device's temperature
    // warning level.
    void readTempWarnLevel();
    // The same as a queued exchange; done(answered): false when it timed out or lost the port.
    void readTempWarnLevelQueued(QObject *context, std::function<void(bool)> done);
    // Shows the USB power class picture; true when a power picture was set. Class "90" (a host
    // that cannot power the radio) also tells the user: once when it is first read after the
    // device arrived, and again only after a read gave another class or the device arrived
    // anew. The picture follows every read.
    bool readUsbPower();
    // The same as queued exchanges; done(shown, answered): answered is false when an exchange
    // timed out or lost the port.
    void readUsbPowerQueued(QObject *context, std::function<void(bool, bool)> done);
    // The device has just arrived (its port opened): the next "90" warns again, but only
    // once the initial read is over (initialReadDone), so that the box never holds it up.
    void deviceArrived();
    // The initial read is over: a power warning that came due during it is shown now.
    void initialReadDone();
    // Re-sends the URC port setting and refreshes the power picture.
    void configUrcPort();
    // The same reads as configUrcPort, as queued exchanges: the event loop runs between and
    // during them. done is called once at the end, unless context has gone first.
    void configUrcPortQueued(QObject *context, std::function<void()> done);

    // The last power value the device reported.
    qint16 usbPower() const { return m_usbPower; }

private:
    // What a power answer asks for next.
    enum class PowerStep
    {
        NotShown,    // no picture could be set from it
        Shown,       // its picture is shown
        NeedsUsbType // a 7.5 W host: the USB type query decides the picture
    };
    // Shows the picture and posts the text of a "tempwarnlvl" answer.
    void takeTempWarnLevel(const QByteArray &answer);
    // Shows the picture of a "usbpwrnow" answer (and tells of class "90").
    PowerStep takeUsbPower(const QByteArray &answer);
    // Shows the 7.5 W picture of a USB type answer; false when it has too few fields.
    bool takeUsbType(const QByteArray &answer);

    PageHost &m_host;
    QWidget *m_dialogParent = nullptr;
    void showPowerWarning();

    qint16 m_usbPower = 0;
    // The user has been told about the present "90": no further box until a read gives
    // another class or the device arrives again.
    bool m_powerWarned = false;
    // Between an arrival and the end of its initial read a due warning waits (m_warningDue).
    bool m_holdWarning = false;
    bool m_warningDue = false;
    // A power warning box is open: a read while it waits does not stack a second one.
    bool m_powerWarningOpen = false;
};
