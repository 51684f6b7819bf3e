// The window's side of the over-the-air firmware update, which the System page starts: the
// heartbeat hands it every tick while the update runs. While the device answers (it looks for
// the update and downloads it with its port listed, and answers again after installing) each
// tick reads its status once: a status under way keeps the update going, a final one ends it
// with its box. While the device is away its ports are watched, and a device that stays away
// too long ends the update with a message (to be resumed when it was last seen installing
// through its "DIAG 901D" port); the overlay's limit ends it too. Every end lets go of the
// device, so that the heartbeat starts it afresh and the pages come back. Nothing here waits
// on the window: the device's moment to settle is measured between ticks.
#include "app/widget.h"

#include "device/fotaanswers.h"
#include "pages/common/prompt.h"
#include "pages/system/system.h"
#include "platform/clock.h"

#include <QDebug>

namespace {

// After its port has opened again the device is given this long (protocol clock) before it is
// asked for its status.
constexpr std::int64_t kUpdateSettleMs = 6000;
// Heartbeat ticks without any of the device's ports after which the update is given up.
constexpr int kRemovalTicks = 90;

} // namespace

void Widget::onFotaStarted()
{
    // The window has let go of the device (updateStarting): a tick no longer only looks for
    // its port, so the update is followed from here.
    fota.lastSeenDiag = false;
    fota.resumePending = false;
    fota.removalTicks = 0;
}

// An over-the-air update is running: the device answers, or the tick watches its ports while
// it is away.
void Widget::fotaHeartbeatTick()
{
    if (!command.IsOpen()) {
        if (!command.OpenComm()) {
            watchFotaRemoval();
            return;
        }
        // It answers again, or still, while it downloads: its status is asked from the tick
        // after its moment to settle.
        fotaPortOpenedMs = platform::clock::tickMs();
        return;
    }
    if (platform::clock::tickMs() - fotaPortOpenedMs < kUpdateSettleMs)
        return;
    followFotaResult();
}

void Widget::followFotaResult()
{
    QByteArray answer;
    // A failed read asks again on the next tick; a lost port has been closed by the channel,
    // and the next tick watches for the device.
    if (!command.SendAT("at+mgop=dbget,fota_curr_istatus\r\n", &answer, 3000, "OK", "ERROR"))
        return;
    const auto status = Answers::parseFotaStatus(answer);
    if (!status)
        return;
    if (Answers::fotaFoundNewVersion(*status))
        emit fotaUpdateFound();
    QString message;
    const int result = FotaStatusText(QString::fromUtf8(*status), &message);
    if (result < 0)
        return; // still under way
    emit systemPage->stopProgressSignal();
    systemPage->setUpdating(System::Update::OverTheAir, false);
    // A device that found no new firmware has not been updated.
    if (Answers::classifyFotaStatus(*status) != Answers::FotaStatus::UpToDate)
        emit firmwareUpdateEnded(result == 0);
    // The device is started afresh by the next tick, whatever the outcome.
    stopPolling();
    promptMessage(result == 0 ? Prompt::Icon::Information : Prompt::Icon::Critical, this,
                  QStringLiteral(" "), message);
}

void Widget::watchFotaRemoval()
{
    if (command.HasDiagnosticsPort()) {
        fota.lastSeenDiag = false;
        return;
    }
    if (command.HasDiagPort()) {
        fota.lastSeenDiag = true;
        return;
    }
    // Counted over the whole update: a tick that sees a port does not start it again.
    if (++fota.removalTicks <= kRemovalTicks)
        return;
    if (fota.lastSeenDiag) {
        // It was installing: plugged in again, it goes on with the update.
        fota.resumePending = true;
        promptMessage(Prompt::Icon::Critical, this, QStringLiteral(" "),
                      tr("The device was removed during the firmware update. \nPlease reconnect "
                         "your device to continue the update."));
    } else {
        fota.resumePending = false;
        promptMessage(Prompt::Icon::Critical, this, QStringLiteral(" "),
                      tr("The device was removed during the firmware update. \nPlease reconnect "
                         "the device and try again."));
    }
    emit systemPage->stopProgressSignal();
    systemPage->setUpdating(System::Update::OverTheAir, false);
    fota.removalTicks = 0;
    emit removedDuringUpdate(fota.resumePending);
    stopPolling();
}

void Widget::fotaWaitFinished(bool isOk)
{
    if (isOk)
        return;
    // The overlay's limit passed: whatever the device does now, it is started afresh.
    stopPolling();
    // The local update's end is finishLocalUpdateWait's; an update it already ended is not told
    // twice.
    if (!systemPage->isUpdating(System::Update::OverTheAir))
        return;
    systemPage->setUpdating(System::Update::OverTheAir, false);
    emit firmwareUpdateEnded(false);
    promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                  tr("The firmware update process has timed out.\nPlease check the device "
                     "status and try again."));
    closeAfterUpdateIfAsked();
}
int Widget::FotaStatusText(const QString &status, QString *message)
{
    message->clear();
    switch (Answers::classifyFotaStatus(status.toUtf8())) {
    case Answers::FotaStatus::InProgress:
    case Answers::FotaStatus::Unknown:
        return -1;
    case Answers::FotaStatus::ApnFailed:
        *message = tr("Failed to get APN. \nPlease set the profile and try again.");
        return 1;
    case Answers::FotaStatus::DetectFailed: {
        *message = tr("Failed to check for update files. \nPlease check your profile settings "
                      "and FOTA server settings, and try again.");
        QByteArray answer;
        if (!command.SendAT("at+mgop=dbget,fota_retcode\r\n", &answer, 3000, "OK", "ERROR")) {
            qDebug() << "at+mgop=dbget,fota_retcode cmd send failed";
            return 1;
        }
        switch (Answers::parseFotaRetCode(answer)) {
        case Answers::FotaRetCode::NetworkInaccess:
            *message = tr("Unable to connect to network. \nPlease check your profile settings "
                          "and network environment, and try again.");
            break;
        case Answers::FotaRetCode::InvalidUrl:
            *message = tr("Unable to connect to FOTA server. \nPlease check your profile "
                          "settings and FOTA server settings, and try again");
            break;
        case Answers::FotaRetCode::Other:
            break;
        }
        return 1;
    }
    case Answers::FotaStatus::UpToDate:
        *message = tr("You're up to date.");
        return 0;
    case Answers::FotaStatus::DownloadFailed:
        *message = tr("Failed to download the update file. \nPlease try again.");
        return 1;
    case Answers::FotaStatus::DownloadPending:
        *message = tr("Download pending");
        return 1;
    case Answers::FotaStatus::InstallFailed:
        *message = tr("Firmware update failed. \nPlease try again.");
        return 1;
    case Answers::FotaStatus::Completed:
        *message = tr("Firmware update completed.");
        return 0;
    }
    return -1;
}
