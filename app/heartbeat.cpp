// The heartbeat: the window's once-a-second routine that follows the device's presence,
// opens the AT port when the device shows up and runs the initial read of all pages; and the
// CD-ROM mode switch, which turns a device that came up as its installer CD-ROM into a modem.
#include "app/widget.h"
#include "ui_widget.h"

#include "app/timerhold.h"
#include "device/portproblem.h"
#include "firmware/flasher.h"
#include "pages/common/prompt.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/security.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "platform/scsi.h"
#include "platform/volumes.h"
#include "runlog/runlog.h"
#include "widgets/waitprogresswidget.h"

#include <QDebug>
#include <QProgressDialog>

void Widget::updateHeartData()
{
    if (deviceReady) {
        if (command.CheckATPort())
            return;
        home->stopPoll();
        network->stopPoll();
        deviceReady = false;
        return;
    }

    heartTimer.stop();

    char drive = 0;
    if (FindCdromDrive(&drive)) {
        platform::clock::sleepMs(1000);
        if (!SendCdromData(drive))
            qDebug() << "Send scsi cmd failed.Dev:" << drive;
        else
            platform::clock::sleepMs(13000);
    }

    if (system->fotaRunning) {
        fotaHeartbeatTick();
        heartTimer.start(1000);
        closeAfterUpdateIfAsked();
        return;
    }

    if (resumePending && command.HasDiagPort()) {
        removalTicks = 0;
        resumePending = false;
        emit system->startProgressSignal();
        system->fotaRunning = true;
        heartTimer.start(1000);
        return;
    }

    if (system->localUpdateRunning) {
        localUpdateHeartbeatTick();
        heartTimer.start(1000);
        closeAfterUpdateIfAsked();
        return;
    }

    if (command.OpenComm()) {
        progressValue = 0;
        // After an absence the modem needs a few seconds to settle before it answers.
        if (deviceAbsent)
            platform::clock::sleepMs(6000);
        deviceAbsent = false;
        deviceReady = true;
        // Out of download mode: its hint no longer applies.
        home->releaseInfoMessage();
        home->deviceArrived();
        home->configUrcPort();
        RUNLOG_INFO("Widget::updateHeartData", "VARL start Init");
        showInitProgress();
        initTimer.start(1000);
        return;
    }

    progressDialog->hide();
    if (!deviceAbsent)
        emit deviceLeft();
    deviceAbsent = true;
    home->clearDeviceInfo(false);
    system->EnableControls(false);
    security->SetAllControlsEnabled(false);
    network->setControlsEnabled(false);
    if (command.HasDownloadPort()) {
        system->enableLocalUpdateOnly();
        // The only explanation of a page of "-": it stays as long as the device stays in
        // download mode.
        home->holdInfoMessage(InfoMessage::translated(
            staticMetaObject.className(),
            QT_TR_NOOP("Click the \"FW Update(Local)\" button on the System tab and "
                       "execute the update again.")));
    } else if (const platform::PortAccess *failure = command.openFailure()) {
        // The port is listed but cannot be opened: say why, once (the line shows a message
        // only when it differs from the one shown last).
        home->showInfoMessage(InfoMessage::portProblem(*failure));
    } else {
        home->showInfoMessage(InfoMessage::translated(staticMetaObject.className(),
                                                      QT_TR_NOOP("No device inserted")));
    }
    heartTimer.start(1000);
    powerIconTimer.stop();
    simCheckTimer.stop();
    simCheckTries = 0;
    security->stopRetries();
    system->stopRetries();
}

void Widget::showInitProgress()
{
    progressDialog->setWindowTitle(tr("Please wait..."));
    progressDialog->setLabelText(tr("In the process of..."));
    progressDialog->setCancelButton(nullptr);
    progressDialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    progressDialog->setRange(0, 30);
    progressDialog->setValue(0);
    progressDialog->setModal(true);
    progressDialog->show();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    progressDialog->move(topLeft.x() + (width() - progressDialog->width()) / 2,
                         topLeft.y() + (height() - progressDialog->height()) / 2);
}

void Widget::updateInitData()
{
    initTimer.stop();
    home->clearDeviceInfo(true);
    security->SetAllControlsEnabled(true);
    network->setControlsEnabled(true);

    progressValue = 0;
    home->loadDeviceInfo();
    progressValue = 15;
    emit SetProgressSignal();
    platform::clock::sleepMs(1000);

    security->RefreshSecurityPage();
    progressValue = 20;
    emit SetProgressSignal();
    platform::clock::sleepMs(1000);

    system->InitSystemPara();
    progressValue = 25;
    emit SetProgressSignal();
    platform::clock::sleepMs(1000);

    network->loadNetworkData();
    progressValue = 30;
    emit SetProgressSignal();
    platform::clock::sleepMs(1000);
    emit deviceRead();

    {
        // The ME-PIN check may end the program (its retry-limit warning, its question whether
        // to close): until it has let the program go on, nothing but its own commands goes to
        // the device. The page timers the reads above started wait for it; the poll and the
        // power icon start after it.
        TimerHold hold({&security->refreshTimer, &security->simAutoReadTimer,
                        &network->modeRetryTimer, &network->simRefreshTimer, &system->refreshTimer,
                        &system->deviceModeRetryTimer});
        CheckMePinAtStartup();
        // The check ended the program (retry limit, or the user chose to quit): a further
        // command would open the port again.
        if (quitting) {
            hold.keepStopped();
            return;
        }
    }
    network->startPoll();
    powerIconTimer.start(1000);

    {
        // The power check and the radio's switch-on are one run: a silent device costs one
        // time-out.
        const Command::Sequence powerCheck(command);
        QByteArray answer;
        if (command.SendAT("at+mgop=usbpwrnow\r\n", &answer, 3000, "OK", "ERROR")
            && answer.contains("usbpwrnow,90")) {
            qDebug() << "USBMode Not 2.5W";
        } else {
            command.SendAT("at+cfun=1\r\n", &answer, 3000, "OK", "ERROR");
        }
    }

    CheckSimPinAtStartup();
    security->RefreshSecurityPage();

    home->resetPollCycle();
    if (ui->stackedWidget->currentIndex() == 0)
        home->startPoll();
    home->startInfoTimer();
    heartTimer.start(1000);

    // One connection for the window's life, however often the device arrives.
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &Widget::onPageChanged,
            Qt::UniqueConnection);

    // A power warning read during the arrival waits until here: its box never holds up the
    // initial read or comes over the start-up PIN questions.
    home->initialReadDone();
    emit initialReadDone();
}

void Widget::onPageChanged(int index)
{
    qDebug() << index;
    if (index == 0)
        home->startPoll();
    else
        home->stopPoll();
}

bool Widget::FindCdromDrive(char *driveLetter)
{
    const auto volumes = platform::mountedVolumes();
    qDebug() << "Volume Num: " << volumes.size();
    for (const auto &volume : volumes) {
        qDebug() << "Name: " << volume.name;
        if (volume.fileSystemType == QLatin1String("CDFS")
            && volume.name.contains(QLatin1String("KTR-70HB"))) {
            *driveLetter = volume.rootPath.isEmpty() ? '\0' : volume.rootPath.at(0).toLatin1();
            cdromDevice = volume.device;
            return true;
        }
    }
    return false;
}

bool Widget::SendCdromData(char driveLetter)
{
    const std::string path =
        platform::scsi::devicePathOf(driveLetter, cdromDevice.toLocal8Bit().toStdString());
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

void Widget::hintCdromAccess(int errorCode)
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

void Widget::localUpdateHeartbeatTick()
{
    // The limit ends the wait however the tool behaves; the overlay's own timer gives the same
    // end (finshProgress with false) if it comes first.
    if (platform::clock::tickMs() - updateStartMs >= firmware::kLocalUpdateLimitMs) {
        waitWidget->stop(false);
        return;
    }
    switch (firmware::readFlasherState(progressDataPath)) {
    case firmware::FlasherState::Running:
        return;
    case firmware::FlasherState::Done:
        emit system->stopProgressSignal();
        system->localUpdateRunning = false;
        emit firmwareUpdateEnded(true);
        promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                      tr("Firmware update completed.\nPlease wait while the device restarts."));
        return;
    case firmware::FlasherState::Failed:
        emit system->stopProgressSignal();
        system->localUpdateRunning = false;
        emit firmwareUpdateEnded(false);
        promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                      tr("Firmware update failed."));
        return;
    }
}
