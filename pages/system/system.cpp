#include "pages/system/system.h"

#include "device/systemanswers.h"
#include "pages/common/pagehost.h"
#include "pages/common/programsettings.h"
#include "pages/common/prompt.h"
#include "ui_system.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>

namespace {

// Failed device-mode reads after which the retry gives up until the next start-up read.
constexpr int kDeviceModeRetryLimit = 120;

} // namespace

System::System(PageHost &pageHost, QWidget *parent)
    : QWidget(parent), host(pageHost), ui(new Ui::System)
{
    ui->setupUi(this);
    deviceModeRetryTimer.setInterval(100);
    refreshTimer.setInterval(5000);
    connect(&deviceModeRetryTimer, &QTimer::timeout, this, &System::retryDeviceModeRead);
    connect(&refreshTimer, &QTimer::timeout, this, &System::slotRefreshPara);
    setUpDesktopSettings();
}

void System::setUpDesktopSettings()
{
    using ProgramSettings::NotificationGroup;
    const std::pair<QCheckBox *, NotificationGroup> groups[] = {
        {ui->checkBoxNotifyConnection, NotificationGroup::Connection},
        {ui->checkBoxNotifySim, NotificationGroup::Sim},
        {ui->checkBoxNotifyUpdates, NotificationGroup::Updates},
    };
    for (const auto &[box, group] : groups) {
        box->setChecked(ProgramSettings::notificationsOn(group));
        connect(box, &QCheckBox::toggled, this, [this, box, group = group](bool on) {
            if (!ProgramSettings::setNotificationsOn(group, on))
                desktopSettingNotKept(box, !on);
        });
    }
    ui->checkBoxKeepInTray->setChecked(ProgramSettings::keepRunningInTray());
    connect(ui->checkBoxKeepInTray, &QCheckBox::toggled, this, [this](bool on) {
        if (!ProgramSettings::setKeepRunningInTray(on))
            desktopSettingNotKept(ui->checkBoxKeepInTray, !on);
    });
}

void System::desktopSettingNotKept(QCheckBox *box, bool kept)
{
    const QSignalBlocker blocker(box);
    box->setChecked(kept);
    promptMessage(Prompt::Icon::Warning, this, QStringLiteral(" "),
                  tr("The setting could not be saved in %1.")
                      .arg(QDir::toNativeSeparators(ProgramSettings::filePath())));
}

System::~System()
{
    delete ui;
}

void System::EnableControls(bool on)
{
    ui->radioButtonClassA->setEnabled(on);
    ui->radioButtonClassB->setEnabled(on);
    ui->radioButtonUSBModem->setEnabled(on);
    ui->radioButtonRouter->setEnabled(on);
    ui->radioButtonAutoInstallEnable->setEnabled(on);
    ui->radioButtonAutoInstallDisable->setEnabled(on);
    ui->radioButtonAutoUpdateEnable->setEnabled(on);
    ui->radioButtonAutoUpdateDisable->setEnabled(on);
    ui->pushButtonFWUpdate_Local->setEnabled(on);
    ui->pushButtonFWUpdate->setEnabled(on);
    ui->pushButtonReset->setEnabled(on);
    ui->pushButtonRestore->setEnabled(on);
    ui->pushButtonCompare->setEnabled(on);
    ui->pushButtonHistory->setEnabled(on);
    ui->pushButtonBackup->setEnabled(on);
    ui->pushButtonProfileSetting->setEnabled(on);
    ui->radioButtonBridgeModeEnable->setEnabled(on);
    ui->radioButtonBridgeDisable->setEnabled(on);
    ui->labelVersion->clear();
}

void System::enableLocalUpdateOnly()
{
    ui->pushButtonFWUpdate_Local->setEnabled(true);
}

void System::stopRetries()
{
    deviceModeRetryTimer.stop();
    deviceModeRetries = 0;
}

void System::setUpdating(Update kind, bool running)
{
    (kind == Update::Local ? localUpdateRunning : fotaRunning) = running;
}

void System::releaseDeviceForUpdate()
{
    stopRetries();
    refreshTimer.stop();
    emit updateStarting();
    if (host.channel().IsOpen())
        host.channel().CloseCom();
}

void System::checkPair(QRadioButton *on, QRadioButton *off)
{
    // The pair shares its group box, where the radio buttons exclude each other: checking one
    // unchecks the other.
    on->setChecked(true);
    Q_ASSERT(!off->isChecked());
}

void System::showAutoInstall(bool on)
{
    autoInstallOn = on;
    if (on)
        checkPair(ui->radioButtonAutoInstallEnable, ui->radioButtonAutoInstallDisable);
    else
        checkPair(ui->radioButtonAutoInstallDisable, ui->radioButtonAutoInstallEnable);
}

void System::showAutoUpdate(bool on)
{
    autoUpdateOn = on;
    if (on)
        checkPair(ui->radioButtonAutoUpdateEnable, ui->radioButtonAutoUpdateDisable);
    else
        checkPair(ui->radioButtonAutoUpdateDisable, ui->radioButtonAutoUpdateEnable);
}

void System::showTempClass(bool classA)
{
    tempClassA = classA;
    if (classA)
        checkPair(ui->radioButtonClassA, ui->radioButtonClassB);
    else
        checkPair(ui->radioButtonClassB, ui->radioButtonClassA);
}

void System::showBridgeMode(bool on)
{
    bridgeOn = on;
    if (on)
        checkPair(ui->radioButtonBridgeModeEnable, ui->radioButtonBridgeDisable);
    else
        checkPair(ui->radioButtonBridgeDisable, ui->radioButtonBridgeModeEnable);
}

void System::showRouterMode(bool router)
{
    if (router)
        checkPair(ui->radioButtonRouter, ui->radioButtonUSBModem);
    else
        checkPair(ui->radioButtonUSBModem, ui->radioButtonRouter);
}

void System::ShowDeviceMode(bool isModem)
{
    ui->radioButtonAutoUpdateEnable->setEnabled(true);
    ui->radioButtonAutoUpdateDisable->setEnabled(true);
    ui->radioButtonAutoInstallEnable->setEnabled(isModem);
    ui->radioButtonAutoInstallDisable->setEnabled(isModem);
    // Over-the-air updates and the profile belong to the USB modem; bridging to the router.
    ui->pushButtonFWUpdate->setEnabled(isModem);
    ui->pushButtonProfileSetting->setEnabled(isModem);
    ui->radioButtonBridgeModeEnable->setEnabled(!isModem);
    ui->radioButtonBridgeDisable->setEnabled(!isModem);
    if (!isModem) {
        // A router installs nothing on the PC.
        showAutoInstall(false);
    }
    routerMode = !isModem;
    modemMode = isModem;
    showRouterMode(routerMode);
}

void System::InitSystemPara()
{
    // One run of reads: a silent device costs one time-out, and the retry asks again.
    const Command::Sequence sequence(host.channel());
    ReadVersion();
    emit SetProgressSignal();
    if (ReadDeviceMode()) {
        emit SetProgressSignal();
        ReadTempClass();
        emit SetProgressSignal();
        ReadBridgeMode();
    } else if (!deviceModeRetryTimer.isActive()) {
        deviceModeRetries = 0;
        deviceModeRetryTimer.start();
    }
}

void System::retryDeviceModeRead()
{
    const Command::Sequence sequence(host.channel());
    if (ReadDeviceMode()) {
        stopRetries();
        EnableControls(true);
        ReadVersion();
        ReadDeviceMode();
        ReadTempClass();
        ReadBridgeMode();
        if (!refreshTimer.isActive())
            refreshTimer.start();
        return;
    }
    ++deviceModeRetries;
    if (deviceModeRetries > kDeviceModeRetryLimit) {
        // Stopped before the box: the box's event loop must not run further tries (and boxes).
        stopRetries();
        promptMessage(Prompt::Icon::Information, this, QString(),
                      tr("Failed to query the DeviceMode parameter of the device. Please check "
                         "the device status."));
    }
}

void System::slotRefreshPara()
{
    const Command::Sequence sequence(host.channel());
    ReadAutoUpdate();
    if (modemMode)
        ReadAutoInstall();
}

bool System::ReadVersion()
{
    QByteArray answer;
    std::optional<Answers::FirmwareInfo> info;
    if (sendAt(host, "ati\r\n", &answer))
        info = Answers::parseFirmwareInfo(answer);
    if (!info) {
        // An answer without its "Revision:" and "IMEI:" markers tells nothing either.
        qDebug() << "Version initialize error!";
        return false;
    }
    firmwareRevision = QString::fromUtf8(info->revision);
    firmwareVersion = QString::fromUtf8(info->version);
    deviceImei = QString::fromUtf8(info->imei);
    ui->labelVersion->setText(firmwareRevision);
    return true;
}

bool System::ReadDeviceMode()
{
    QByteArray answer;
    if (!sendAt(host, "AT+MGOP=usbnetmod\r\n", &answer))
        return false;
    EnableControls(true);
    // The controls are back: so is the version already read.
    ui->labelVersion->setText(firmwareRevision);
    if (const auto modem = Answers::parseModemMode(answer))
        ShowDeviceMode(*modem);
    if (modemMode) {
        ReadAutoInstall();
        readProfile();
    }
    ReadAutoUpdate();
    if (!refreshTimer.isActive())
        refreshTimer.start();
    return true;
}

bool System::ReadAutoInstall()
{
    QByteArray answer;
    if (!sendAt(host, "at+mgop=autoins\r\n", &answer)) {
        qDebug() << "at+mgop=autoins error!";
        return false;
    }
    if (const auto on = Answers::parseSettingOn(answer))
        showAutoInstall(*on);
    return true;
}

bool System::ReadAutoUpdate()
{
    QByteArray answer;
    if (!sendAt(host, "at+mgop=autoupd\r\n", &answer)) {
        qDebug() << "at+mgop=autoupd error!";
        return false;
    }
    if (const auto on = Answers::parseSettingOn(answer))
        showAutoUpdate(*on);
    return true;
}

bool System::ReadTempClass()
{
    QByteArray answer;
    if (!sendAt(host, "at+mgop=tempclass\r\n", &answer)) {
        qDebug() << "at+mgop=tempclass error!";
        return false;
    }
    if (const auto classA = Answers::parseTempClassA(answer))
        showTempClass(*classA);
    return true;
}

bool System::ReadBridgeMode()
{
    if (!routerMode)
        return true;
    QByteArray answer;
    if (!sendAt(host, "at+mgop=bridgemod\r\n", &answer)) {
        qDebug() << " error!";
        return false;
    }
    if (const auto on = Answers::parseBridgeOn(answer)) {
        showBridgeMode(*on);
        ui->radioButtonRouter->setEnabled(!*on);
        ui->radioButtonUSBModem->setEnabled(!*on);
    }
    return true;
}

bool System::readProfile()
{
    // The answer carries the password: it goes to no log but the masked run log.
    QByteArray answer;
    const bool ok = sendAt(host, "at+mgop=profile\r\n", &answer);
    profileText = ok ? QString::fromUtf8(answer) : QString();
    return ok;
}

void System::showBox(bool critical, const QString &text)
{
    promptMessage(critical ? Prompt::Icon::Critical : Prompt::Icon::Information, this,
                  QStringLiteral(" "), text);
}

void System::report(const QString &english, const QString &japanese)
{
    host.showInfoMessage(InfoMessage::builtIn(english, japanese));
}

void System::report(const char *source)
{
    host.showInfoMessage(InfoMessage::translated(staticMetaObject.className(), source));
}

void System::reRenderLanguage()
{
    // Nothing the page shows depends on the language but the form's texts, which
    // updateUiLanguage re-applies; the radio buttons keep their state through it. Its event
    // texts on the information line are re-rendered by the Home page.
}

void System::updateUiLanguage()
{
    ui->retranslateUi(this);
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_system.cpp"
