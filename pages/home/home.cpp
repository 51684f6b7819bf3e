#include "pages/home/home.h"
#include "ui_home.h"

#include "pages/common/pagehost.h"
#include "pages/common/version.h"
#include "pages/home/mbnquery.h"
#include "widgets/statusstrip.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

Home::Home(PageHost &pageHost, QWidget *parent)
    : QWidget(parent), host(pageHost), ui(new Ui::Home), strip(pageHost, this),
      pollChain(pageHost.channel()), loadChain(pageHost.channel())
{
    ui->setupUi(this);
    connect(ui->signalButton, &QPushButton::clicked, this, &Home::signalWindowRequested);

    readVersion();

    infoTimer.setInterval(1000);
    pollTimer.setInterval(3000);
    connect(&infoTimer, &QTimer::timeout, this, &Home::infoTick);
    connect(&pollTimer, &QTimer::timeout, this, &Home::pollTick);

    mbn = new MbnQuery(this);
    connect(mbn, &MbnQuery::entriesRead, this, &Home::read_MBNdata);
    mbn->start();
}

Home::~Home()
{
    closeMbnProcess();
    delete ui;
}

bool Home::send(const char *command, QByteArray *answer)
{
    return sendAt(host, command, answer);
}

bool Home::clearDeviceInfo(bool /*enable*/)
{
    host.statusStrip().clear();
    const QString none = QStringLiteral("-");
    showMode(Answers::DeviceMode::Unknown);
    showConnectionState(std::nullopt);
    ui->labelErrorCode->setText(none);
    ui->labelFWVersion->setText(none);
    ui->labelIMEI->setText(none);
    ui->labelTelNumber->setText(none);
    return true;
}

void Home::loadDeviceInfo(std::function<void()> done)
{
    // A read of an earlier arrival still under way gives way to this one.
    loadChain.stop();
    auto progress = [this](ReadChain::Next next) {
        emit SetProgressSignal();
        next(true);
    };
    auto read = [this](const char *command, void (Home::*take)(bool, const QByteArray &)) {
        return chainRead(loadChain, command, take);
    };
    // One chain: a silent device costs one time-out, the readers after it show their failure.
    std::vector<ReadChain::Step> steps;
    steps.push_back(loadChain.read(
        kSimStateQuery, [this](bool, const QByteArray &answer) { takeSimState(answer); }));
    steps.push_back(progress);
    steps.push_back(read(kNetModeQuery, &Home::takeNetMode));
    steps.push_back(progress);
    steps.push_back(read(kPhoneNumberQuery, &Home::takePhoneNumber));
    steps.push_back(progress);
    steps.push_back(read(kImeiQuery, &Home::takeImei));
    steps.push_back(progress);
    steps.push_back(connectStatusStep(loadChain));
    steps.push_back(progress);
    steps.push_back(tempWarnStep(loadChain));
    steps.push_back(progress);
    steps.push_back(usbPowerStep(loadChain));
    steps.push_back(progress);
    steps.push_back(ethStatusStep(loadChain));
    steps.push_back(progress);
    loadChain.start(std::move(steps), std::move(done));
}

void Home::startPoll()
{
    pollTimer.start();
    pollTicks = 0;
}

void Home::stopPoll()
{
    pollTimer.stop();
    // A chain under way stops with the poll: its callbacks go, a question still waiting is not
    // sent.
    pollChain.stop();
}

ReadChain::Step Home::chainRead(ReadChain &chain, const char *command,
                                void (Home::*take)(bool, const QByteArray &))
{
    return chain.read(
        command, [this, take](bool ok, const QByteArray &answer) { (this->*take)(ok, answer); });
}

void Home::pollTick()
{
    if (pollChain.isRunning())
        return;
    ++pollTicks;
    std::vector<ReadChain::Step> steps;
    // The first tick after a reset, then every 150 s.
    if (pollTicks % 50 == 1) {
        // The temperature is asked for the device's sake; the page does not show it.
        steps.push_back(pollChain.read(
            kTemperatureQuery, [this](bool ok, const QByteArray &a) { takeTemperature(ok, a); }));
        steps.push_back(chainRead(pollChain, kPhoneNumberQuery, &Home::takePhoneNumber));
        steps.push_back(chainRead(pollChain, kImeiQuery, &Home::takeImei));
        steps.push_back(ethStatusStep(pollChain));
        steps.push_back(chainRead(pollChain, kVersionQuery, &Home::takeVersion));
        steps.push_back([this](ReadChain::Next next) {
            ui->labelFWVersion->setText(fwVersion);
            ui->labelUtilityVersion->setText(kUtilityVersion);
            next(true);
        });
        steps.push_back(chainRead(pollChain, kNetModeQuery, &Home::takeNetMode));
        steps.push_back(usbPowerStep(pollChain));
    }
    // The first tick after a reset, then every 15 s.
    if (pollTicks % 5 == 1) {
        steps.push_back(chainRead(pollChain, kNetModeQuery, &Home::takeNetMode));
        steps.push_back(tempWarnStep(pollChain));
        steps.push_back(connectStatusStep(pollChain));
    }
    pollChain.start(std::move(steps), [this] { emit pollRead(); });
}

ReadChain::Step Home::connectStatusStep(ReadChain &chain)
{
    const ReadChain::Step ask = chainRead(chain, kConnectStatusQuery, &Home::takeConnectStatus);
    return [this, ask](ReadChain::Next next) {
        // In Modem mode (or when the mode is unknown) the mobile-broadband tool knows the
        // connection; its answer comes back through read_MBNdata.
        if (netMode != 0) {
            mbn->ask();
            next(true);
        } else {
            ask(std::move(next));
        }
    };
}

ReadChain::Step Home::ethStatusStep(ReadChain &chain)
{
    const ReadChain::Step ask = chainRead(chain, kEthStatusQuery, &Home::takeEthStatus);
    return [this, ask](ReadChain::Next next) {
        // A device in Modem mode has no Ethernet port to ask about.
        if (netMode == 1)
            next(true);
        else
            ask(std::move(next));
    };
}

ReadChain::Step Home::tempWarnStep(ReadChain &chain)
{
    return [this, &chain](ReadChain::Next next) {
        if (chain.isStalled())
            next(false);
        else
            strip.readTempWarnLevelQueued(chain.requestContext(), std::move(next));
    };
}

ReadChain::Step Home::usbPowerStep(ReadChain &chain)
{
    return [this, &chain](ReadChain::Next next) {
        if (chain.isStalled())
            next(false);
        else
            strip.readUsbPowerQueued(chain.requestContext(),
                                     [next](bool, bool answered) { next(answered); });
    };
}

void Home::showInfoMessage(const InfoMessage &message)
{
    if (message == lastInfo)
        return;
    infoHeld = false;
    infoShown = true;
    infoTime = QDateTime::currentDateTimeUtc();
    shownInfo = message;
    ui->labelInfor->setText(message.text(host.showsEnglish()));
    lastInfo = message;
}

void Home::holdInfoMessage(const InfoMessage &message)
{
    infoHeld = true;
    // Shown again even when it was the last message and has expired since.
    if (message == shownInfo)
        return;
    infoShown = true;
    infoTime = QDateTime::currentDateTimeUtc();
    shownInfo = message;
    ui->labelInfor->setText(message.text(host.showsEnglish()));
    lastInfo = message;
}

void Home::releaseInfoMessage()
{
    if (!infoHeld)
        return;
    infoHeld = false;
    shownInfo = InfoMessage();
    ui->labelInfor->setText(QString());
}

void Home::infoTick()
{
    // lastInfo stays: the same message is not shown again until another came in between.
    if (infoHeld)
        return;
    if (infoShown && infoTime.secsTo(QDateTime::currentDateTimeUtc()) > 30) {
        shownInfo = InfoMessage();
        ui->labelInfor->setText(QString());
    }
}

void Home::showMode(Answers::DeviceMode mode)
{
    shownMode = mode;
    switch (mode) {
    case Answers::DeviceMode::Router:
        ui->labelModeType->setText(tr("Router"));
        return;
    case Answers::DeviceMode::Modem:
        ui->labelModeType->setText(tr("Modem"));
        return;
    case Answers::DeviceMode::Unknown:
        break;
    }
    ui->labelModeType->setText(QStringLiteral("-"));
}

void Home::showConnectionState(std::optional<Answers::ConnState> state)
{
    shownConnection = state;
    if (!state) {
        ui->labelConStatus->setText(QStringLiteral("-"));
        return;
    }
    switch (*state) {
    case Answers::ConnState::Disconnected:
        ui->labelConStatus->setText(tr("Disconnected"));
        break;
    case Answers::ConnState::Connected:
        ui->labelConStatus->setText(tr("Connected"));
        break;
    case Answers::ConnState::Connecting:
        ui->labelConStatus->setText(tr("Connecting"));
        break;
    }
}

void Home::reRenderLanguage()
{
    showMode(shownMode);
    showConnectionState(shownConnection);
    ui->labelInfor->setText(shownInfo.text(host.showsEnglish()));
}

void Home::showEvent(QShowEvent *event)
{
    // The window gives the page its fonts after building it: the names are measured here.
    alignValueColumns();
    QWidget::showEvent(event);
}

void Home::alignValueColumns()
{
    const QLabel *const names[] = {ui->label_19, ui->label_11, ui->label_13, ui->label_12,
                                   ui->label_21, ui->label_9,  ui->label_15};
    int widest = 0;
    for (const QLabel *name : names)
        widest = qMax(widest, name->sizeHint().width());
    for (QGridLayout *group : {ui->gridLayout_4, ui->gridLayout_2, ui->gridLayout_3})
        group->setColumnMinimumWidth(0, widest);
}

void Home::updateUiLanguage()
{
    ui->retranslateUi(this);
    alignValueColumns();
    reRenderLanguage();
    update();
    ui->labelFWVersion->setText(fwVersion);
    ui->labelUtilityVersion->setText(kUtilityVersion);
    pollTicks = 0;
}

void Home::closeMbnProcess()
{
    if (mbn)
        mbn->close();
}

void Home::read_MBNdata(const QVector<MbnEntry> &entries)
{
    if (imei.isEmpty())
        return; // no IMEI read: no entry can be this device's
    const QString id = QString::fromLatin1(imei);
    for (const MbnEntry &entry : entries) {
        if (entry.deviceId == id)
            setMbnState(entry.state);
    }
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_home.cpp"
