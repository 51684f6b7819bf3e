#pragma once

#include <QtGlobal>

class PageHost;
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
    // Shows the USB power class picture; true when a power picture was set. Class "90" (a host
    // that cannot power the radio) also tells the user once per read.
    bool readUsbPower();
    // Re-sends the URC port setting and refreshes the power picture.
    void configUrcPort();

    // The last power value the device reported.
    qint16 usbPower() const { return m_usbPower; }

private:
    PageHost &m_host;
    QWidget *m_dialogParent = nullptr;
    qint16 m_usbPower = 0;
    // A power warning box is open: a read while it waits does not stack a second one.
    bool m_powerWarningOpen = false;
};
