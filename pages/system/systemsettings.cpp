// The System page's changes the user asks for: auto install and auto update, the settings that
// reboot the device (temperature class, bridge mode, device mode), the reboot itself and the
// opening of the APN profile dialog. None of them runs inside a reader run: a change the user
// asked for is always sent.
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/system/sysapndlg.h"
#include "pages/system/system.h"
#include "ui_system.h"

#include <QDebug>

bool System::confirmReboot()
{
    return promptMessage(Prompt::Icon::Question, this, QStringLiteral(" "),
                         tr("The device will reboot to apply the setting changes.\nAre you sure "
                            "to change the setting?"),
                         QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

bool System::setSwitch(const char *command)
{
    // The change goes before a refresh under way, whose answers, read before it, would show
    // the value the device no longer holds; the next tick reads again.
    if (refreshReading)
        readChain.stop();
    QByteArray answer;
    return sendAt(host, command, &answer);
}

void System::on_radioButtonAutoInstallEnable_clicked(bool checked)
{
    if (autoInstallOn || !checked)
        return;
    if (!setSwitch("AT+MGOP=autoins,1\r\n")) {
        showBox(true, tr("Auto Install Setting Failed."));
        showAutoInstall(false);
        return;
    }
    autoInstallOn = true;
    showBox(false, tr("Auto Install Setting Success."));
    report(QT_TR_NOOP("Enable Auto Install Setting"));
}

void System::on_radioButtonAutoInstallDisable_clicked(bool checked)
{
    if (!autoInstallOn || !checked)
        return;
    if (!setSwitch("AT+MGOP=autoins,0\r\n")) {
        showBox(true, tr("Auto Install Setting Failed."));
        showAutoInstall(true);
        return;
    }
    autoInstallOn = false;
    showBox(false, tr("Auto Install Setting Success."));
    report(QT_TR_NOOP("Disable Auto Install Setting"));
}

void System::on_radioButtonAutoUpdateEnable_clicked(bool checked)
{
    if (autoUpdateOn || !checked)
        return;
    if (!setSwitch("AT+MGOP=autoupd,1\r\n")) {
        showAutoUpdate(false);
        showBox(true, tr("FW Auto Update Setting Failed."));
        return;
    }
    autoUpdateOn = true;
    qDebug() << "AT+MGOP=autoupd,1";
    showBox(false, tr("Auto Update Setting Success."));
    report(QStringLiteral("AutoUpdate Setting Enable."), QStringLiteral("自動更新設定起動"));
}

void System::on_radioButtonAutoUpdateDisable_clicked(bool checked)
{
    if (!autoUpdateOn || !checked)
        return;
    if (!setSwitch("AT+MGOP=autoupd,0\r\n")) {
        showAutoUpdate(true);
        showBox(true, tr("FW Auto Update Setting Failed."));
        return;
    }
    autoUpdateOn = false;
    qDebug() << "AT+MGOP=autoupd,0";
    showBox(false, tr("Auto Update Setting Success."));
    report(QStringLiteral("AutoUpdate Setting Disable."),
           QStringLiteral("自動更新設定を無効にする"));
}

// The class buttons act on the class the device holds, whatever their checked state: a click
// on the other class asks, a click on the current one does nothing.
void System::on_radioButtonClassA_clicked(bool)
{
    if (tempClassA)
        return;
    if (!confirmReboot()) {
        showTempClass(false);
        return;
    }
    if (!SetTempClass(QStringLiteral("a")))
        return;
    showTempClass(true);
    showBox(false, tr("Temperature Limit Setting Success."));
    report(QT_TR_NOOP("Temperature Alarm limit Level Class A."));
}

void System::on_radioButtonClassB_clicked(bool)
{
    if (!tempClassA)
        return;
    if (!confirmReboot()) {
        showTempClass(true);
        return;
    }
    if (!SetTempClass(QStringLiteral("b")))
        return;
    showTempClass(false);
    showBox(false, tr("Temperature Limit Setting Success."));
    report(QT_TR_NOOP("Temperature Alarm limit Level Class B."));
}

void System::on_radioButtonBridgeModeEnable_clicked(bool checked)
{
    if (bridgeOn || !checked)
        return;
    if (!confirmReboot()) {
        showBridgeMode(false);
        return;
    }
    if (!SetBridgeMode(1))
        return;
    bridgeOn = true;
    report(QT_TR_NOOP("Bridge mode selected"));
}

void System::on_radioButtonBridgeDisable_clicked(bool checked)
{
    if (!bridgeOn || !checked)
        return;
    if (!confirmReboot()) {
        showBridgeMode(true);
        return;
    }
    if (!SetBridgeMode(0))
        return;
    bridgeOn = false;
    report(QT_TR_NOOP("Bridge mode not selected"));
}

void System::on_radioButtonRouter_clicked(bool checked)
{
    if (routerMode || !checked)
        return;
    if (!confirmReboot()) {
        showRouterMode(false);
        return;
    }
    if (!SetDeviceMode(0))
        return;
    routerMode = true;
    modemMode = false;
    report(QT_TR_NOOP("Select Router."));
}

void System::on_radioButtonUSBModem_clicked(bool checked)
{
    if (!routerMode || !checked)
        return;
    if (!confirmReboot()) {
        showRouterMode(true);
        return;
    }
    if (!SetDeviceMode(1))
        return;
    routerMode = false;
    modemMode = true;
    report(QT_TR_NOOP("Select Modem."));
}

bool System::SetBridgeMode(int on)
{
    if (on != 0 && on != 1)
        return false;
    QByteArray answer;
    const QByteArray command = "AT+MGOP=bridgemod," + QByteArray::number(on) + "\r\n";
    if (sendAt(host, command.constData(), &answer))
        return true;
    showBox(true, tr("Bridge Mode Setting Failed."));
    showBridgeMode(bridgeOn);
    return false;
}

bool System::SetTempClass(const QString &tempClass)
{
    if (tempClass != QLatin1String("a") && tempClass != QLatin1String("b"))
        return false;
    QByteArray answer;
    const QByteArray command = "AT+MGOP=tempclass," + tempClass.toLatin1() + "\r\n";
    if (sendAt(host, command.constData(), &answer))
        return true;
    showTempClass(tempClassA);
    showBox(true, tr("Temperature Limit Setting Failed."));
    return false;
}

bool System::SetDeviceMode(int modem)
{
    if (modem != 0 && modem != 1)
        return false;
    QByteArray answer;
    const QByteArray command = "AT+MGOP=usbnetmod," + QByteArray::number(modem) + "\r\n";
    if (sendAt(host, command.constData(), &answer))
        return true;
    showBox(true, tr("Device Mode Setting Failed."));
    showRouterMode(routerMode);
    return false;
}

void System::on_pushButtonReset_clicked()
{
    if (promptMessage(Prompt::Icon::Question, this, QStringLiteral(" "),
                      tr("Do you want to reboot the device?"),
                      QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // Said before the command: the device goes away as soon as it has answered.
    showBox(false, tr("Rebooting device. \nPlease wait while the device is recognized."));
    QByteArray answer;
    if (!sendAt(host, "AT+RESET\r\n", &answer)) {
        showBox(true, tr("Reboot Failed."));
        return;
    }
    // The heartbeat looks for the device again.
    host.channel().CloseCom();
}

void System::on_pushButtonProfileSetting_clicked()
{
    sysApnDlg dialog(host, this);
    readProfile();
    dialog.setProfile(profileText);
    Prompt::current().runDialog(&dialog);
    // The profile the device holds now: the one read, or the one the dialog saved.
    profileText = dialog.text();
}
