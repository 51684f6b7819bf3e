// The Home page's share of the window's status strip: the temperature warning and the USB
// power class pictures, and the URC port setting that comes before the power read.
#include "pages/home/home.h"

#include "app/prompt.h"
#include "device/answers.h"
#include "pages/home/homeexchange.h"
#include "pages/home/statuspicture.h"

#include <QDebug>
#include <QLabel>

void Home::readTempWarnLevel()
{
    QByteArray answer;
    if (!sendHomeCommand("at+mgop=tempwarnlvl\r\n", &answer))
        return;
    qDebug() << answer;
    const auto level = Answers::parseTempWarnLevel(answer);
    if (!level)
        return;
    QLabel *label = Widget::instance()->temperatureLabel();
    switch (*level) {
    case Answers::TempWarning::Caution:
        showStatusPicture(label, QStringLiteral("restricted"));
        showInfoMessage(tr("High temperature caution (limited functionality.)"));
        break;
    case Answers::TempWarning::Warning:
        showStatusPicture(label, QStringLiteral("suspended"));
        showInfoMessage(tr("High temperature warning (please wait until the temperature drops)"));
        break;
    case Answers::TempWarning::Normal:
    case Answers::TempWarning::Other:
        showStatusPicture(label, kBlankPicture);
        break;
    }
}

bool Home::readUsbPower()
{
    QByteArray answer;
    if (!sendHomeCommand("at+mgop=usbpwrnow\r\n", &answer))
        return false;
    QLabel *label = Widget::instance()->powerModeLabel();
    const auto power = Answers::parseUsbPower(answer);
    if (!power) {
        showStatusPicture(label, kBlankPicture);
        return false;
    }
    usbPower = power->value;

    switch (power->powerClass) {
    case Answers::PowerClass::LowPowerHost:
        showStatusPicture(label, QStringLiteral("Main_4_5W_Mode"));
        // The power read repeats every second while the device is there: a read that comes
        // while the box still waits for the user does not open a second one on top of it.
        if (!powerWarningOpen) {
            powerWarningOpen = true;
            promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                          tr("The network function cannot be used due to the power supply "
                             "capability of the USB host.\nTo use the network function, "
                             "connect to USB host with sufficient power supply capability."));
            powerWarningOpen = false;
        }
        return true;
    case Answers::PowerClass::Main4_5W:
        showStatusPicture(label, QStringLiteral("Main_4_5W_Mode"));
        return true;
    case Answers::PowerClass::Usb7_5W: {
        // A 7.5 W host: the picture tells the host's main port from its sub port.
        QByteArray type;
        if (!sendHomeCommand("at+mgop=dbget,device_usb_type,1\r\n", &type))
            return false;
        const auto sub = Answers::parseUsbTypeIsSub(type);
        if (!sub)
            return false; // too few fields: as if the query had failed
        showStatusPicture(label, *sub ? QStringLiteral("Sub_7_5W_Mode")
                                      : QStringLiteral("Main_7_5W_Mode"));
        return true;
    }
    case Answers::PowerClass::Other:
        break;
    }
    showStatusPicture(label, kBlankPicture);
    return false;
}

void Home::configUrcPort()
{
    QByteArray answer;
    if (!sendHomeCommand("at+urccfg=\"urcport\",\"uart1\"\r\n", &answer))
        return;
    // A device that has just switched its URC port may miss the first power read.
    if (!readUsbPower())
        readUsbPower();
}
