#include "pages/network/network.h"

#include "device/networkvalues.h"
#include "device/radioanswers.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/network/readsteps.h"
#include "ui_network.h"

#include <QDebug>

namespace {

// Combo indexes of the subnet choice and the device's subnet modes (index + 1).
constexpr int kStaticSubnet = 2;

constexpr char kDeviceModeQuery[] = "AT+MGOP=usbnetmod\r\n";
constexpr char kSubnetQuery[] = "AT^MAPCFG=wwan_subnet_mask\r\n";
constexpr char kNetworkModeQuery[] = "at+mgop=mododr\r\n";

// The device-mode retry gives up after this many reads.
constexpr int kModeRetries = 121;

} // namespace

Network::Network(PageHost &pageHost, QWidget *parent)
    : QWidget(parent), host(pageHost), ui(new Ui::Network), loadChain(pageHost.channel()),
      pollChain(pageHost.channel()), modeChain(pageHost.channel())
{
    ui->setupUi(this);
    pollTimer.setInterval(5000);
    modeRetryTimer.setInterval(1000);
    simRefreshTimer.setInterval(5000);
    connect(&pollTimer, &QTimer::timeout, this, &Network::pollTick);
    connect(&modeRetryTimer, &QTimer::timeout, this, &Network::slotReadDeviceMode);
    connect(&simRefreshTimer, &QTimer::timeout, this, &Network::slotRefreshSimSettings);
    // The address fields keep every character typed into them: Apply checks the whole value
    // and refuses one that is no address with the field's message.
}

Network::~Network()
{
    delete ui;
}

void Network::showInfoBox(const QString &text)
{
    promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "), text);
}

bool Network::setControlsEnabled(bool on)
{
    ui->networkModecomBox->setEnabled(on);
    if (!on) {
        ui->subnetMaskcomBox->setEnabled(false);
        ui->subMaskIPlineEdit->setEnabled(false);
        ui->subMaskApplyBtn->setEnabled(false);
    }

    ui->primarySIMCB->setEnabled(on);
    ui->autoSwitchCB->setEnabled(on);
    ui->monitoringTimeCB->setEnabled(on);
    ui->signalStrJudgementCB->setEnabled(on);
    ui->signalStrThresholdCB->setEnabled(on);
    ui->checkIPAddressEdit->setEnabled(on);
    ui->numberOfPINGCB->setEnabled(on);
    ui->monitoringCycleCB->setEnabled(on);
    ui->connectTimeMonitoringCB->setEnabled(on);
    ui->connectTimeCombox->setEnabled(on);
    ui->SIMApplyBtn->setEnabled(on);

    if (on) {
        // Index 1 is "Disable": the value it governs is not used then.
        ui->signalStrThresholdCB->setEnabled(ui->signalStrJudgementCB->currentIndex() != 1);
        ui->connectTimeCombox->setEnabled(ui->connectTimeMonitoringCB->currentIndex() != 1);
    }
    return true;
}

ReadChain::Step Network::ask(ReadChain *chain, const char *command, ReadChain::Take take)
{
    if (chain)
        return chain->read(command, std::move(take));
    return [this, command, take = std::move(take)](ReadChain::Next next) {
        QByteArray answer;
        const bool ok = sendAt(host, command, &answer);
        take(ok, answer);
        next(true);
    };
}

Network::Steps Network::loadSteps(ReadChain *chain)
{
    using ReadSteps::act;
    Steps steps = simStatusSteps(chain);
    steps.push_back(act([this, chain] {
        fillSimSettings(simFields);
        // The Security page reads its SIM locks at once, blocking: after a time-out of this
        // chain it writes nothing, as in one blocking run.
        const Command::Sequence carried(host.channel(), chain && chain->isStalled());
        emit ReadSIMFinished();
        emit SetProgressSignal();
    }));
    steps.push_back(ask(chain, kNetworkModeQuery, [this](bool ok, const QByteArray &answer) {
        takeNetworkMode(ok, answer);
    }));
    steps.push_back(act([this] {
        emit SetProgressSignal();
        subnetKnown = false;
    }));
    ReadSteps::append(steps, deviceModeSteps(chain));
    steps.push_back(act([this] {
        emit SetProgressSignal();
        if (!simRefreshTimer.isActive())
            simRefreshTimer.start();
    }));
    return steps;
}

void Network::loadNetworkData(std::function<void()> done)
{
    // A read started anew drops the one under way: its questions not yet sent go, and so
    // does its done.
    loadChain.stop();
    loadChain.start(loadSteps(&loadChain), std::move(done));
}

void Network::reloadNetworkData()
{
    // One run of reads: a silent device costs one time-out, not one per read.
    const Command::Sequence sequence(host.channel());
    ReadSteps::runNow(loadSteps(nullptr));
}

void Network::pollTick()
{
    if (pollChain.isRunning())
        return;
    Steps steps = simStatusSteps(&pollChain);
    steps.push_back(ask(&pollChain, kNetworkModeQuery, [this](bool ok, const QByteArray &answer) {
        takeNetworkMode(ok, answer);
    }));
    pollChain.start(std::move(steps), [this] { emit pollRead(); });
}

void Network::stopPoll()
{
    pollTimer.stop();
    // A tick's reads under way stop with the poll: a question still waiting is not sent.
    pollChain.stop();
}

void Network::stopTimers()
{
    stopPoll();
    modeRetryTimer.stop();
    modeChain.stop();
    simRefreshTimer.stop();
}

Network::Steps Network::deviceModeSteps(ReadChain *chain)
{
    // After a successful read the subnet setting is read too, unless it is known.
    auto readSubnet = std::make_shared<bool>(false);
    return {ask(chain, kDeviceModeQuery,
                [this, readSubnet](bool ok, const QByteArray &answer) {
                    *readSubnet = ok && !subnetKnown;
                    takeDeviceMode(ok, answer);
                }),
            ReadSteps::when([readSubnet] { return *readSubnet; },
                            ask(chain, kSubnetQuery, [this](bool ok, const QByteArray &answer) {
                                takeSubnetMask(ok, answer);
                            }))};
}

int Network::readDeviceMode()
{
    ReadSteps::runNow(deviceModeSteps(nullptr));
    return deviceModeKnown ? routerMode : 0;
}

void Network::takeDeviceMode(bool ok, const QByteArray &answer)
{
    if (ok) {
        if (modeRetryTimer.isActive()) {
            modeRetryTimer.stop();
            modeRetryCount = 0;
        }
        deviceModeKnown = true;
        // An answer without the mode keeps the mode last known.
        if (const auto router = Answers::parseRouterMode(answer))
            routerMode = *router;
        return;
    }
    deviceModeKnown = false;
    if (!modeRetryTimer.isActive()) {
        modeRetryCount = 0;
        modeRetryTimer.start();
    }
    // A failed read says nothing about the subnet setting: the controls keep showing the last
    // one read, locked, and Apply offers no change until the mode and the setting have been
    // read again (the next successful read of the mode reads the setting too).
    subnetKnown = false;
    ui->subnetMaskcomBox->setEnabled(false);
    ui->subMaskIPlineEdit->setEnabled(false);
    enableSubnetApply();
}

void Network::enableSubnetApply()
{
    ui->subMaskApplyBtn->setEnabled(deviceModeKnown && subnetKnown);
}

void Network::slotReadDeviceMode()
{
    // A tick while the last retry's read is under way does nothing.
    if (modeChain.isRunning())
        return;
    if (deviceModeKnown) {
        modeRetryTimer.stop();
        modeRetryCount = 0;
        return;
    }
    modeChain.start(deviceModeSteps(&modeChain), [this] {
        if (++modeRetryCount >= kModeRetries) {
            modeRetryTimer.stop();
            modeRetryCount = 0;
        }
        emit deviceModeRead();
    });
}

void Network::selectModeIndex(int index)
{
    selectingMode = true;
    ui->networkModecomBox->setCurrentIndex(index);
    selectingMode = false;
}

bool Network::readNetworkMode()
{
    QByteArray answer;
    const bool ok = sendAt(host, kNetworkModeQuery, &answer);
    return takeNetworkMode(ok, answer);
}

bool Network::takeNetworkMode(bool ok, const QByteArray &answer)
{
    if (!ok) {
        qDebug() << "at+mgop=mododr error!";
        return false;
    }
    if (const auto index = Answers::parseNetworkModeIndex(answer))
        modeIndex = *index;
    selectModeIndex(modeIndex);
    return true;
}

void Network::on_networkModecomBox_currentIndexChanged(int index)
{
    if (!selectingMode && index != modeIndex)
        setNetworkMode(index);
}

void Network::modeStep(const char *command, unsigned timeoutMs,
                       std::function<void(const Command::Reply &)> next)
{
    modeRun->request(command, timeoutMs, "OK", "ERROR", this, std::move(next));
}

bool Network::setNetworkMode(int index, std::function<void(bool)> done)
{
    static const char *const kModeCommands[] = {"AT+MGOP=mododr,0\r\n", "AT+MGOP=mododr,3\r\n",
                                                "AT+MGOP=mododr,2\r\n"};
    // The information line names the mode in the window's language.
    static const char *const kModeSet[] = {QT_TR_NOOP("Network Settings Are auto."),
                                           QT_TR_NOOP("Network Settings Are 5G."),
                                           QT_TR_NOOP("Network Settings Are 4G.")};
    if (modeRun) {
        qDebug() << "a network-mode change is running already";
        return false;
    }
    // The user waits, and nothing else talks to the device, until the change has ended. Every
    // step is sent whatever the one before did: the radio comes back on after a failure.
    modeOperation = host.beginDeviceOperation();
    modeRun = std::make_unique<Command::Run>(host.channel(), Command::Run::AfterFailure::SendAll);
    modeDone = std::move(done);

    const auto failure = [this](const QString &text) {
        if (!quiet)
            promptMessage(Prompt::Icon::Critical, this, QStringLiteral(" "), text);
    };
    const auto radioStaysOff = [] {
        return tr("The device did not switch its radio back on: it has no mobile connection "
                  "until it is unplugged and plugged in again.");
    };

    modeStep("AT+CFUN=4\r\n", 3000, [=](const Command::Reply &radioOff) {
        if (!radioOff.ok()) {
            // Nothing changed: the combo shows the mode the device kept.
            failure(tr("NetWork Setting Failed"));
            selectModeIndex(modeIndex);
            endModeChange(false);
            return;
        }
        const char *command = index >= 0 && index <= 2 ? kModeCommands[index] : "AT+CFUN=4\r\n";
        modeStep(command, 180000, [=](const Command::Reply &mode) {
            if (!mode.ok()) {
                // The radio was switched off for the change: it comes back on, and the combo
                // shows the mode the device kept.
                modeStep("AT+CFUN=1\r\n", 3000, [=](const Command::Reply &radioOn) {
                    failure(radioOn.ok() ? tr("NetWork Setting Failed")
                                         : tr("NetWork Setting Failed") + QLatin1Char('\n')
                                               + radioStaysOff());
                    selectModeIndex(modeIndex);
                    modeStep(kNetworkModeQuery, 3000, [=](const Command::Reply &read) {
                        takeNetworkMode(read.ok(), read.answer);
                        endModeChange(false);
                    });
                });
                return;
            }
            // The device has the new mode, whether or not its radio comes back on.
            modeIndex = index;
            modeStep("AT+CFUN=1\r\n", 3000, [=](const Command::Reply &radioOn) {
                if (!radioOn.ok()) {
                    failure(tr("The network mode was changed.") + QLatin1Char('\n')
                            + radioStaysOff());
                } else if (!quiet) {
                    showInfoBox(tr("Network Setting Success"));
                }
                if (index >= 0 && index <= 2) {
                    host.showInfoMessage(
                        InfoMessage::translated(staticMetaObject.className(), kModeSet[index]));
                }
                // The strip's network type and signal level, as the type's reader reads them.
                modeStep("AT^SYSINFOEX\r\n", 3000, [=](const Command::Reply &type) {
                    takeNetworkType(type.answer);
                    if (!host.channel().IsOpen()) {
                        endModeChange(radioOn.ok());
                        return;
                    }
                    modeStep("at+cpin?\r\n", 3000, [=](const Command::Reply &sim) {
                        if (!takeSimForSignal(sim.answer)) {
                            endModeChange(radioOn.ok());
                            return;
                        }
                        modeStep("AT^HCSQ?\r\n", 3000, [=](const Command::Reply &signal) {
                            if (signal.ok())
                                takeSignalLevel(signal.answer);
                            endModeChange(radioOn.ok());
                        });
                    });
                });
            });
        });
    });
    return true;
}

void Network::endModeChange(bool ok)
{
    // The channel and the window are given back before anyone hears of the end.
    modeRun.reset();
    modeOperation.reset();
    const std::function<void(bool)> done = std::move(modeDone);
    modeDone = nullptr;
    if (done)
        done(ok);
    emit networkModeChangeEnded(ok);
}

bool Network::readSubnetMask()
{
    QByteArray answer;
    const bool ok = sendAt(host, kSubnetQuery, &answer);
    return takeSubnetMask(ok, answer);
}

bool Network::takeSubnetMask(bool ok, const QByteArray &answer)
{
    if (!ok) {
        subnetKnown = false;
        enableSubnetApply();
        return false;
    }
    qDebug() << answer;
    const auto setting = Answers::parseSubnetSetting(answer);
    if (!setting) {
        // A setting this page does not know: the controls stay as they are and offer no
        // change until a reading is understood.
        subnetKnown = false;
        enableSubnetApply();
        return false;
    }
    ui->subnetMaskcomBox->setEnabled(true);
    ui->subMaskIPlineEdit->setEnabled(true);
    ui->subnetMaskcomBox->setCurrentIndex(setting->index);
    subnetIndex = setting->index;
    staticMask = setting->mask;
    if (setting->index == kStaticSubnet)
        ui->subMaskIPlineEdit->setText(setting->mask);
    else
        ui->subMaskIPlineEdit->setEnabled(false);
    subnetKnown = true;
    enableSubnetApply();
    return true;
}

void Network::on_subnetMaskcomBox_currentIndexChanged(int index)
{
    ui->subMaskIPlineEdit->setEnabled(index == kStaticSubnet);
}

bool Network::setSubnetMask(int mode, const QString &mask)
{
    const auto command = NetworkValues::subnetCommand(mode, mask);
    if (!command)
        return false;
    QByteArray answer;
    if (!sendAt(host, command->constData(), &answer))
        return false;
    if (mode == 3)
        staticMask = mask;
    return true;
}

void Network::on_subMaskApplyBtn_clicked(bool)
{
    // A change is offered only against the device's setting as last read.
    if (!deviceModeKnown || !subnetKnown)
        return;
    const int choice = ui->subnetMaskcomBox->currentIndex();
    const QString mask = ui->subMaskIPlineEdit->text();
    if ((subnetIndex == 0 || subnetIndex == 1) && subnetIndex == choice)
        return;
    if (subnetIndex == kStaticSubnet && choice == kStaticSubnet && staticMask == mask)
        return;
    if (choice < 0 || choice > kStaticSubnet)
        return;
    if (choice == kStaticSubnet
        && (!NetworkValues::isValidIpv4(mask) || !NetworkValues::isValidSubnetMask(mask))) {
        showInfoBox(tr("Please enter a valid subnet mask"));
        return;
    }
    const auto answer = promptMessage(
        Prompt::Icon::Question, this, QStringLiteral(" "),
        tr("The device will reboot to apply the setting changes.\nAre you sure to change the "
           "setting?"),
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok) {
        readSubnetMask();
        return;
    }
    if (!setSubnetMask(choice + 1, mask)) {
        // The device kept its setting: no restart for a change it did not make, and the
        // controls show its setting again.
        readSubnetMask();
        promptMessage(Prompt::Icon::Critical, this, QStringLiteral(" "),
                      tr("Subnet Mask Setting Failed"));
        return;
    }
    QByteArray reset;
    if (sendAt(host, "AT+RESET\r\n", &reset))
        host.channel().CloseCom();
}

void Network::updateUiLanguage()
{
    // Re-translating the subnet choice empties the mask field through the form's connection,
    // so the user's entries are put back afterwards.
    const QString mask = ui->subMaskIPlineEdit->text();
    const QString checkAddress = ui->checkIPAddressEdit->text();
    const QString connectTime = ui->connectTimeCombox->currentText();
    selectingMode = true;
    ui->retranslateUi(this);
    selectingMode = false;
    ui->subMaskIPlineEdit->setText(mask);
    ui->checkIPAddressEdit->setText(checkAddress);
    ui->connectTimeCombox->setCurrentText(connectTime);
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_network.cpp"
