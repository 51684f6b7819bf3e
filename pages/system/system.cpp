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

// The page's questions, asked by its queued reads (and the profile also by the APN dialog's
// opening).
const char *const System::kVersionQuery = "ati\r\n";
const char *const System::kDeviceModeQuery = "AT+MGOP=usbnetmod\r\n";
const char *const System::kAutoInstallQuery = "at+mgop=autoins\r\n";
const char *const System::kAutoUpdateQuery = "at+mgop=autoupd\r\n";
const char *const System::kTempClassQuery = "at+mgop=tempclass\r\n";
const char *const System::kBridgeModeQuery = "at+mgop=bridgemod\r\n";
const char *const System::kProfileQuery = "at+mgop=profile\r\n";

System::System(PageHost &pageHost, QWidget *parent)
    : QWidget(parent), readChain(pageHost.channel()), host(pageHost), ui(new Ui::System)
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
    // A read under way goes with them: its callbacks go, a question still waiting is not sent.
    readChain.stop();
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

ReadChain::Step System::chainRead(const char *command,
                                  void (System::*take)(bool, const QByteArray &))
{
    return readChain.read(
        command, [this, take](bool ok, const QByteArray &answer) { (this->*take)(ok, answer); });
}

ReadChain::Step System::when(std::function<bool()> wanted, ReadChain::Step step)
{
    return [wanted = std::move(wanted), step = std::move(step)](ReadChain::Next next) {
        if (wanted())
            step(std::move(next));
        else
            next(true);
    };
}

ReadChain::Step System::then(std::function<void()> action)
{
    return [action = std::move(action)](ReadChain::Next next) {
        action();
        next(true);
    };
}

void System::addDeviceModeSteps(std::vector<ReadChain::Step> &steps,
                                const std::function<bool()> &wanted)
{
    // The device mode, then in USB-modem mode auto install and the profile, then auto update;
    // the refresh starts once the mode was read.
    steps.push_back(
        when(wanted, readChain.read(kDeviceModeQuery, [this](bool ok, const QByteArray &answer) {
            modeAnswered = takeDeviceMode(ok, answer);
        })));
    const auto modeRead = [this, wanted] { return wanted() && modeAnswered; };
    const auto modemRead = [this, modeRead] { return modeRead() && modemMode; };
    steps.push_back(when(modemRead, chainRead(kAutoInstallQuery, &System::takeAutoInstall)));
    steps.push_back(when(modemRead, chainRead(kProfileQuery, &System::takeProfile)));
    steps.push_back(when(modeRead, chainRead(kAutoUpdateQuery, &System::takeAutoUpdate)));
    steps.push_back(when(modeRead, then([this] { startRefresh(); })));
}

void System::startRefresh()
{
    if (!refreshTimer.isActive())
        refreshTimer.start();
}

void System::InitSystemPara(std::function<void()> done)
{
    // One run of reads: a silent device costs one time-out, and the retry asks again. A read
    // still under way (the device came back at once) gives way to this one.
    readChain.stop();
    refreshReading = false;
    modeAnswered = false;
    std::vector<ReadChain::Step> steps;
    steps.push_back(chainRead(kVersionQuery, &System::takeVersion));
    steps.push_back(then([this] { emit SetProgressSignal(); }));
    addDeviceModeSteps(steps, [] { return true; });
    steps.push_back(then([this] {
        if (modeAnswered) {
            emit SetProgressSignal();
        } else if (!deviceModeRetryTimer.isActive()) {
            deviceModeRetries = 0;
            deviceModeRetryTimer.start();
        }
    }));
    const auto modeRead = [this] { return modeAnswered; };
    steps.push_back(when(modeRead, chainRead(kTempClassQuery, &System::takeTempClass)));
    steps.push_back(when(modeRead, then([this] { emit SetProgressSignal(); })));
    steps.push_back(when([this] { return modeAnswered && routerMode; },
                         chainRead(kBridgeModeQuery, &System::takeBridgeMode)));
    readChain.start(std::move(steps), [this, done = std::move(done)] {
        emit readEnded();
        if (done)
            done();
    });
}

void System::retryDeviceModeRead()
{
    // A try while the last one (or another read of the page) is under way does nothing.
    if (readChain.isRunning())
        return;
    refreshReading = false;
    modeAnswered = false;
    // Whether this try found the device mode: the page is read again, as at start-up.
    auto found = std::make_shared<bool>(false);
    const auto foundMode = [found] { return *found; };
    std::vector<ReadChain::Step> steps;
    addDeviceModeSteps(steps, [] { return true; });
    steps.push_back(then([this, found] {
        *found = modeAnswered;
        if (*found) {
            deviceModeRetryTimer.stop();
            deviceModeRetries = 0;
            EnableControls(true);
        }
    }));
    steps.push_back(when(foundMode, chainRead(kVersionQuery, &System::takeVersion)));
    addDeviceModeSteps(steps, foundMode);
    steps.push_back(when(foundMode, chainRead(kTempClassQuery, &System::takeTempClass)));
    steps.push_back(when([this, found] { return *found && routerMode; },
                         chainRead(kBridgeModeQuery, &System::takeBridgeMode)));
    steps.push_back(when(foundMode, then([this] { startRefresh(); })));
    readChain.start(std::move(steps), [this, found] {
        if (!*found)
            countFailedModeRead();
        emit readEnded();
    });
}

void System::countFailedModeRead()
{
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
    // A tick while the last read of the page is under way does nothing.
    if (readChain.isRunning())
        return;
    refreshReading = true;
    readChain.start({chainRead(kAutoUpdateQuery, &System::takeAutoUpdate),
                     when([this] { return modemMode; },
                          chainRead(kAutoInstallQuery, &System::takeAutoInstall))},
                    [this] { emit readEnded(); });
}

void System::takeVersion(bool ok, const QByteArray &answer)
{
    std::optional<Answers::FirmwareInfo> info;
    if (ok)
        info = Answers::parseFirmwareInfo(answer);
    if (!info) {
        // An answer without its "Revision:" and "IMEI:" markers tells nothing either.
        qDebug() << "Version initialize error!";
        return;
    }
    firmwareRevision = QString::fromUtf8(info->revision);
    firmwareVersion = QString::fromUtf8(info->version);
    deviceImei = QString::fromUtf8(info->imei);
    ui->labelVersion->setText(firmwareRevision);
}

bool System::takeDeviceMode(bool ok, const QByteArray &answer)
{
    if (!ok)
        return false;
    EnableControls(true);
    // The controls are back: so is the version already read.
    ui->labelVersion->setText(firmwareRevision);
    if (const auto modem = Answers::parseModemMode(answer))
        ShowDeviceMode(*modem);
    return true;
}

void System::takeAutoInstall(bool ok, const QByteArray &answer)
{
    if (!ok) {
        qDebug() << "at+mgop=autoins error!";
        return;
    }
    if (const auto on = Answers::parseSettingOn(answer))
        showAutoInstall(*on);
}

void System::takeAutoUpdate(bool ok, const QByteArray &answer)
{
    if (!ok) {
        qDebug() << "at+mgop=autoupd error!";
        return;
    }
    if (const auto on = Answers::parseSettingOn(answer))
        showAutoUpdate(*on);
}

void System::takeTempClass(bool ok, const QByteArray &answer)
{
    if (!ok) {
        qDebug() << "at+mgop=tempclass error!";
        return;
    }
    if (const auto classA = Answers::parseTempClassA(answer))
        showTempClass(*classA);
}

void System::takeBridgeMode(bool ok, const QByteArray &answer)
{
    if (!ok) {
        qDebug() << " error!";
        return;
    }
    if (const auto on = Answers::parseBridgeOn(answer)) {
        showBridgeMode(*on);
        ui->radioButtonRouter->setEnabled(!*on);
        ui->radioButtonUSBModem->setEnabled(!*on);
    }
}

bool System::readProfile()
{
    QByteArray answer;
    const bool ok = sendAt(host, kProfileQuery, &answer);
    takeProfile(ok, answer);
    return ok;
}

void System::takeProfile(bool ok, const QByteArray &answer)
{
    // The answer carries the password: it goes to no log but the masked run log.
    profileText = ok ? QString::fromUtf8(answer) : QString();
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
