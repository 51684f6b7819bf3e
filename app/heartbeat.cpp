// The heartbeat: the window's once-a-second routine that follows the device's presence,
// opens the AT port when the device shows up and runs the initial read of all pages; and the
// CD-ROM mode switch, which turns a device that came up as its installer CD-ROM into a modem.
#include "app/heartbeat.h"

#include "app/startupcheck.h"
#include "app/timerhold.h"
#include "app/widget.h"
#include "device/command.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/security.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "platform/scsi.h"
#include "platform/volumes.h"
#include "runlog/runlog.h"

#include <QDebug>
#include <QProgressDialog>

namespace {

constexpr int kTickMs = 1000;
// Before the CD-ROM switch, and after it while the device comes back as a modem.
constexpr unsigned kBeforeCdromSwitchMs = 1000;
constexpr unsigned kAfterCdromSwitchMs = 13000;
// After an absence the modem needs a few seconds to settle before it answers.
constexpr unsigned kSettleMs = 6000;
// Between the parts of the initial read.
constexpr unsigned kInitialReadStepMs = 1000;
// The progress dialog's value after each part of the initial read.
constexpr int kPartProgress[] = {15, 20, 25, 30};

} // namespace

Heartbeat::Heartbeat(Widget &mainWindow, Command &atChannel, Home &homePage, Security &securityPage,
                     Network &networkPage, System &systemPage)
    : window(mainWindow), channel(atChannel), home(homePage), security(securityPage),
      network(networkPage), system(systemPage), powerChain(atChannel), finishChain(atChannel)
{
    progress = new QProgressDialog(&window);
    progress->hide();
    connect(&heartTimer, &QTimer::timeout, this, &Heartbeat::tick);
    connect(&initTimer, &QTimer::timeout, this, &Heartbeat::runInitialRead);
    connect(&powerIconTimer, &QTimer::timeout, this, &Heartbeat::powerIconTick);
}

Heartbeat::~Heartbeat()
{
    // The pages may be gone before the heartbeat: nothing held is started again.
    if (waitHold)
        waitHold->keepStopped();
    if (partHold)
        partHold->keepStopped();
}

void Heartbeat::start()
{
    heartTimer.start(kTickMs);
}

void Heartbeat::stop()
{
    heartTimer.stop();
}

void Heartbeat::tick()
{
    if (phase != Phase::Idle) {
        watchDuringWait();
        return;
    }
    if (!ready && window.deviceOperationRunning()) {
        // A box, a dialog or a user operation holds the device: a firmware update is still
        // followed, an arrival waits until the hold has ended.
        if (updateFollower)
            updateFollower();
        return;
    }
    if (window.deviceOperationRunning()) {
        // A user operation has the channel: only the presence check, from the kept list (no
        // search, no sleep). A removal closes the port; the operation's pending exchange then
        // ends with the port lost.
        if (channel.openPortListed())
            return;
        RUNLOG_INFO("Heartbeat::tick", "the device went away during an operation");
        if (channel.IsOpen())
            channel.CloseCom();
        window.stopPolling();
        return;
    }
    if (ready) {
        if (channel.CheckATPort())
            return;
        home.stopPoll();
        network.stopPoll();
        ready = false;
        return;
    }

    heartTimer.stop();

    char drive = 0;
    if (findCdromDrive(&drive)) {
        waitThen(kBeforeCdromSwitchMs, Phase::CdromSwitch, [this, drive] {
            if (!sendCdromData(drive)) {
                qDebug() << "Send scsi cmd failed.Dev:" << drive;
                lookForDevice();
                return;
            }
            waitThen(kAfterCdromSwitchMs, Phase::CdromSwitch, [this] { lookForDevice(); });
        });
        return;
    }
    lookForDevice();
}

void Heartbeat::lookForDevice()
{
    // The CD-ROM switch, if any, is over.
    phase = Phase::Idle;
    if (updateFollower && updateFollower()) {
        heartTimer.start(kTickMs);
        return;
    }
    if (channel.OpenComm()) {
        // The power icon waits for the initial read; the pages' polls are stopped already.
        stopPowerIcon();
        if (absent) {
            showInitProgress();
            // The presence check goes on while the device settles.
            heartTimer.start(kTickMs);
            waitThen(kSettleMs, Phase::Settling, [this] { arrive(); });
            return;
        }
        arrive();
        return;
    }
    deviceMissing();
}

void Heartbeat::arrive()
{
    progressSteps = 0;
    absent = false;
    ready = true;
    lostDuringArrival = false;
    // Out of download mode: its hint no longer applies.
    home.releaseInfoMessage();
    home.deviceArrived();
    home.configUrcPort();
    RUNLOG_INFO("Widget::updateHeartData", "VARL start Init");
    showInitProgress();
    initTimer.start(1000);
    // The presence check goes on until the initial read is over.
    heartTimer.start(kTickMs);
    phase = Phase::InitialRead;
}

void Heartbeat::deviceMissing()
{
    progress->hide();
    if (!absent)
        emit deviceLeft();
    absent = true;
    home.clearDeviceInfo(false);
    system.EnableControls(false);
    security.setAllControlsEnabled(false);
    network.setControlsEnabled(false);
    if (channel.HasDownloadPort()) {
        system.enableLocalUpdateOnly();
        // The only explanation of a page of "-": it stays as long as the device stays in
        // download mode.
        home.holdInfoMessage(InfoMessage::translated(
            Widget::staticMetaObject.className(),
            QT_TRANSLATE_NOOP("Widget", "Click the \"FW Update(Local)\" button on the System tab "
                                        "and execute the update again.")));
    } else if (const platform::PortAccess *failure = channel.openFailure()) {
        // The port is listed but cannot be opened: say why, once (the line shows a message
        // only when it differs from the one shown last).
        home.showInfoMessage(InfoMessage::portProblem(*failure));
    } else {
        home.showInfoMessage(
            InfoMessage::translated(Widget::staticMetaObject.className(),
                                    QT_TRANSLATE_NOOP("Widget", "No device inserted")));
    }
    heartTimer.start(kTickMs);
    stopPowerIcon();
    window.startupCheck().stopSimRetries();
    security.stopRetries();
    system.stopRetries();
}

void Heartbeat::showInitProgress()
{
    progress->setWindowTitle(Widget::tr("Please wait..."));
    progress->setLabelText(Widget::tr("In the process of..."));
    progress->setCancelButton(nullptr);
    progress->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    progress->setRange(0, 30);
    progress->setValue(0);
    progress->setModal(true);
    progress->show();
    const QPoint topLeft = window.mapToGlobal(QPoint(0, 0));
    progress->move(topLeft.x() + (window.width() - progress->width()) / 2,
                   topLeft.y() + (window.height() - progress->height()) / 2);
}

void Heartbeat::runInitialRead()
{
    initTimer.stop();
    dropPart();
    // A wait of an earlier run is given up (a test may start the read itself).
    waitHold.reset();
    waitContext.reset();
    waitPending = false;
    phase = Phase::InitialRead;
    lostDuringArrival = false;
    home.clearDeviceInfo(true);
    security.setAllControlsEnabled(true);
    network.setControlsEnabled(true);
    progressSteps = 0;
    readPart(0);
}

void Heartbeat::readPart(int part)
{
    // A part may read through queued requests: the page timers wait until it has ended, and a
    // part of a read given up or started over meanwhile goes no further.
    partHold = holdDeviceTimers();
    const unsigned read = ++partsStarted;
    auto partRead = [this, part, read] {
        if (read != partsStarted)
            return;
        partHold.reset();
        setProgress(kPartProgress[part]);
        emit progressChanged(progressSteps);
        waitThen(kInitialReadStepMs, Phase::InitialRead, [this, part] {
            if (part < 3)
                readPart(part + 1);
            else
                finishInitialRead();
        });
    };
    switch (part) {
    case 0:
        home.loadDeviceInfo(partRead);
        break;
    case 1:
        security.RefreshSecurityPage(partRead);
        break;
    case 2:
        system.InitSystemPara(partRead);
        break;
    default:
        network.loadNetworkData(partRead);
        break;
    }
}

void Heartbeat::finishInitialRead()
{
    emit deviceRead();
    {
        // The ME-PIN check may end the program (its retry-limit warning, its question whether
        // to close): until it has let the program go on, nothing but its own commands goes to
        // the device. The page timers the reads above started wait for it; the poll and the
        // power icon start after it.
        TimerHold hold(pageTimers());
        window.startupCheck().checkMePin();
        // The check ended the program (retry limit, or the user chose to quit): a further
        // command would open the port again.
        if (window.isQuitting()) {
            hold.keepStopped();
            phase = Phase::Idle;
            return;
        }
    }
    // The power check and the radio's switch-on are one chain: a silent device costs one
    // time-out. The Network poll and the power icon start when it has ended.
    finishChain.start({finishChain.read("at+mgop=usbpwrnow\r\n",
                                        [this](bool ok, const QByteArray &answer) {
                                            radioWanted = !(ok && answer.contains("usbpwrnow,90"));
                                            if (!radioWanted)
                                                qDebug() << "USBMode Not 2.5W";
                                        }),
                       [this](ReadChain::Next next) {
                           if (!radioWanted) {
                               next(true);
                               return;
                           }
                           finishChain.read("at+cfun=1\r\n",
                                            [](bool, const QByteArray &) {})(std::move(next));
                       }},
                      [this] { finishArrival(); });
}

void Heartbeat::finishArrival()
{
    network.startPoll();
    powerIconTimer.start(kTickMs);
    window.startupCheck().checkSim();
    security.RefreshSecurityPage();

    home.resetPollCycle();
    if (window.currentPage() == 0)
        home.startPoll();
    home.startInfoTimer();
    heartTimer.start(kTickMs);
    phase = Phase::Idle;

    window.followPageChanges();

    // A power warning read during the arrival waits until here: its box never holds up the
    // initial read or comes over the start-up PIN questions.
    home.initialReadDone();
    emit initialReadDone();
}

std::vector<QTimer *> Heartbeat::pageTimers()
{
    std::vector<QTimer *> timers;
    for (QTimer *timer : security.initialReadTimers())
        timers.push_back(timer);
    for (QTimer *timer : network.initialReadTimers())
        timers.push_back(timer);
    for (QTimer *timer : system.initialReadTimers())
        timers.push_back(timer);
    return timers;
}

void Heartbeat::waitThen(unsigned ms, Phase waitPhase, std::function<void()> next)
{
    phase = waitPhase;
    waitPending = true;
    // Whatever else talks to the device waits with the heartbeat: the pages' timers (those the
    // parts of the initial read start) and the power icon.
    waitHold = holdDeviceTimers();
    waitContext = std::make_unique<QObject>();
    platform::clock::after(ms, waitContext.get(), [this, waitPhase, next = std::move(next)] {
        waitPending = false;
        waitHold.reset();
        // The context is deleted once the wait has returned (its timer is its child).
        waitContext.release()->deleteLater();
        // The port was lost while a part of the initial read ran (a line error) or an update
        // took the device: the rest of the read is not sent.
        if (waitPhase != Phase::CdromSwitch && lostDuringArrival) {
            abandonArrival("the port was lost");
            return;
        }
        next();
    });
}

std::unique_ptr<TimerHold> Heartbeat::holdDeviceTimers()
{
    std::vector<QTimer *> held = pageTimers();
    held.push_back(&powerIconTimer);
    held.push_back(home.pollingTimer());
    held.push_back(network.pollingTimer());
    if (QTimer *live = window.signalLiveTimer())
        held.push_back(live);
    return std::make_unique<TimerHold>(held);
}

void Heartbeat::watchDuringWait()
{
    // Only while a wait (or the second before the initial read) is pending: a tick from a
    // dialog's loop inside a step does nothing.
    if (phase == Phase::CdromSwitch || !(waitPending || initTimer.isActive()))
        return;
    if (channel.openPortListed())
        return;
    abandonArrival("the device went away");
}

void Heartbeat::dropPart()
{
    ++partsStarted;
    partHold.reset();
    finishChain.stop();
}

void Heartbeat::abandonArrival(const char *why)
{
    RUNLOG_INFO("Heartbeat::abandonArrival", "arrival given up: %s", why);
    dropPart();
    waitHold.reset();
    waitContext.reset();
    waitPending = false;
    phase = Phase::Idle;
    lostDuringArrival = false;
    initTimer.stop();
    home.stopPoll();
    network.stopPoll();
    ready = false;
    // It went away: when it is back it settles first.
    absent = true;
    if (channel.IsOpen())
        channel.CloseCom();
    progress->hide();
    heartTimer.start(kTickMs);
}

void Heartbeat::portLost()
{
    home.stopPoll();
    network.stopPoll();
    // A power read still queued would open the port again.
    stopPowerReads();
    ready = false;
    if (phase == Phase::Settling || phase == Phase::InitialRead)
        lostDuringArrival = true;
}

void Heartbeat::stopDeviceTimers()
{
    initTimer.stop();
    stopPowerIcon();
}

void Heartbeat::powerIconTick()
{
    powerChain.start({[this](ReadChain::Next next) {
                         home.configUrcPortQueued(powerChain.requestContext(),
                                                  [next] { next(true); });
                     }},
                     [this] { emit powerIconRead(); });
}

void Heartbeat::stopPowerIcon()
{
    powerIconTimer.stop();
    stopPowerReads();
}

void Heartbeat::stopPowerReads()
{
    // The reads' callbacks go with their chain; a read still waiting is not sent.
    powerChain.stop();
}

void Heartbeat::setProgress(int value)
{
    progressSteps = value;
    progress->setValue(progressSteps);
    if (progressSteps >= 30)
        progress->close();
}

void Heartbeat::stepInitProgress()
{
    setProgress(progressSteps + 1);
}

bool Heartbeat::findCdromDrive(char *driveLetter)
{
    const auto volumes = platform::mountedVolumes();
    qDebug() << "Volume Num: " << volumes.size();
    for (const auto &volume : volumes) {
        qDebug() << "Name: " << volume.name;
        if (volume.fileSystemType == QLatin1String("CDFS")
            && volume.name.contains(QLatin1String("KTR-70HB"))) {
            *driveLetter = volume.rootPath.isEmpty() ? '\0' : volume.rootPath.at(0).toLatin1();
            cdromNode = volume.device;
            return true;
        }
    }
    return false;
}

bool Heartbeat::sendCdromData(char driveLetter)
{
    const std::string path =
        platform::scsi::devicePathOf(driveLetter, cdromNode.toLocal8Bit().toStdString());
    RUNLOG_INFO("Widget::SendCdromData", "CDROM dev path:%s .\n", path.c_str());

    const auto outcome =
        platform::scsi::passThroughDataIn(path, platform::scsi::modeSwitchCommand());
    if (outcome.result == platform::scsi::Result::OpenFailed) {
        RUNLOG_INFO("Widget::SendCdromData", "CreateFileW failed. Error code : %d\n",
                    outcome.errorCode);
        hintCdromAccess(outcome.errorCode);
        return false;
    }
    RUNLOG_INFO("Widget::SendCdromData", "CreateFileW success .\n");

    switch (outcome.result) {
    case platform::scsi::Result::Accepted:
        RUNLOG_INFO("Widget::SendCdromData",
                    "Send scsi cmd success when switch CD-ROM mode to modem mode\n");
        return true;
    case platform::scsi::Result::ControlFailed:
        RUNLOG_INFO("Widget::SendCdromData",
                    "Send scsi cmd failed when switch CD-ROM mode to modem mode, error code:%d \n",
                    outcome.errorCode);
        break;
    case platform::scsi::Result::Rejected:
        // The request went through but the device refused the command: it stays a CD-ROM.
        RUNLOG_INFO("Widget::SendCdromData",
                    "Send scsi cmd failed when switch CD-ROM mode to modem mode, scsi status:%d \n",
                    outcome.scsiStatus);
        break;
    case platform::scsi::Result::OpenFailed:
        break;
    }
    RUNLOG_INFO("Widget::SendCdromData", "Reviced %d bytes \n",
                static_cast<int>(outcome.bytesReturned));
    if (outcome.result == platform::scsi::Result::ControlFailed)
        hintCdromAccess(outcome.errorCode);
    return false;
}

void Heartbeat::hintCdromAccess(int errorCode)
{
#ifdef Q_OS_WIN
    static_cast<void>(errorCode); // the program runs with administrator rights there
#else
    if (cdromAccessHinted || !platform::scsi::isAccessDenied(errorCode))
        return;
    cdromAccessHinted = true;
    RUNLOG_INFO("Widget::SendCdromData",
                "No access to the CD-ROM drive: the user must be in its group (usually "
                "\"cdrom\"), and the kernel passes the vendor command only with raw-I/O "
                "rights; otherwise let the system switch the device (a udev mode-switch "
                "rule).\n");
#endif
}
