// The over-the-air firmware update's start: the System page asks the device to fetch and
// install its new firmware itself. The window's heartbeat follows the update from there
// (the device's departure and return, its final status); this file only starts it.
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/system/system.h"
#include "ui_system.h"

namespace {

// A 2.5 W host cannot power the device through an update.
constexpr int kLowPowerHost = 90;

} // namespace

void System::on_pushButtonFWUpdate_clicked()
{
    if (promptMessage(Prompt::Icon::Question, this, QStringLiteral(" "),
                      tr("FW update takes about 5~15 minutes.\nAre you sure you want to start?"),
                      QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;

    // Whatever happens below, the button comes back and the guard goes down again.
    struct Guard
    {
        System &page;
        explicit Guard(System &owner) : page(owner) { ++page.updateGuard; }
        ~Guard()
        {
            page.ui->pushButtonFWUpdate->setEnabled(true);
            --page.updateGuard;
        }
    } guard(*this);
    // Another handler (started inside this one's dialogs), or an update that holds the device
    // (the flashing tool, or the device updating itself).
    if (updateGuard > 1 || localUpdateRunning || fotaRunning) {
        promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                      tr("Update in progress"));
        return;
    }
    ui->pushButtonFWUpdate->setEnabled(false);

    if (host.lastUsbPower() == kLowPowerHost) {
        showBox(true, tr("The USB Bus power must greater than 2.5W."));
        return;
    }
    // The device fetches the update over its own data connection: it needs a profile.
    QByteArray answer;
    if (!sendAt(host, "at+mgop=profile\r\n", &answer)) {
        showBox(true, tr("Failed to get APN. \nPlease set the profile and try again."));
        return;
    }
    if (!sendAt(host, "at+mgop=directupd\r\n", &answer)) {
        showBox(true, tr("Failed to start the update process.\nPlease check the SIM card and "
                         "device status and try again."));
        return;
    }
    releaseDeviceForUpdate();
    fotaRunning = true;
    emit fotaStarted();
    emit startProgressSignal();
}
