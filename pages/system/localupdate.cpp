// The local firmware update's button: the package the user picks is checked and unpacked into
// the flashing tool's image folder (firmware/package.h), the device is handed over to the tool,
// and the window follows the tool's progress file in its heartbeat until the tool reports or
// the time limit passes.
#include "firmware/builtinkey.h"
#include "firmware/flasher.h"
#include "firmware/package.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/system/system.h"
#include "ui_system.h"

#include <QCoreApplication>
#include <QDebug>

void System::on_pushButtonFWUpdate_Local_clicked()
{
    if (promptMessage(Prompt::Icon::Question, this, QStringLiteral(" "),
                      tr("FW update takes about 5~15 minutes.\nAre you sure you want to start?"),
                      QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok) {
        return;
    }
    // Raised for as long as this handler runs, whichever way it ends.
    struct Guard
    {
        int &count;
        explicit Guard(int &guard) : count(guard) { ++count; }
        ~Guard() { --count; }
    } guard(updateGuard);
    // Another handler (started inside this one's dialogs), or an update that runs: the overlay
    // covers the buttons then, but nothing else may start a second one.
    if (updateGuard > 1 || localUpdateRunning || fotaRunning) {
        promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                      tr("Update in progress"));
        return;
    }
    ui->pushButtonFWUpdate_Local->setEnabled(false);
    runLocalUpdate();
    ui->pushButtonFWUpdate_Local->setEnabled(true);
}

void System::runLocalUpdate()
{
    const QString package = Prompt::current().openFileName(
        this, tr("Open Update File"), QStringLiteral("D:/"), tr("images(*.bin);;All files(*.*)"));
    if (package.isEmpty())
        return;

    const QString folder = firmware::imageFolder();
    if (!firmware::ClearFolder(folder)) {
        promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                      tr("Cannot delete old update files"));
        return;
    }
    const firmware::PackageCheck check =
        firmware::ParseBin(package, folder, firmware::builtInKeyPem());
    if (!check.ok()) {
        if (!check.detail.isEmpty())
            qDebug().noquote() << check.detail;
        promptMessage(Prompt::Icon::Critical, this, QStringLiteral(" "),
                      QCoreApplication::translate("System", firmware::failureText(check.failure)));
        promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                      tr("Cannot Parse Bin File"));
        return;
    }
    qDebug() << "ParseBin finished:" << package;

    // The device belongs to the flashing tool from here: nothing of the program may open its
    // port again until the update has ended.
    releaseDeviceForUpdate();

    if (!firmware::startFlasher(firmware::progressFilePath())) {
        // The window's ready flag is clear: the heartbeat brings the device back.
        qDebug() << "The flashing tool did not start:" << firmware::kFlasherProgram;
        promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                      tr("Firmware update failed."));
        return;
    }
    localUpdateRunning = true;
    emit startProgressSignal();
}
