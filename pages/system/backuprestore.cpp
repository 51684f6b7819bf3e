// Settings backup and restore: the Backup and Restore buttons of the System page. The backup
// gathers the Security, System and Network halves into one owner-only file; the restore reads
// and checks the whole file before anything is sent, replays the Network and Security halves
// through their pages and turns the System half into commands that end with one reboot.
#include "device/profilevalues.h"
#include "device/systemanswers.h"
#include "pages/common/backupfile.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/system/system.h"
#include "platform/paths.h"
#include "runlog/runlog.h"
#include "ui_system.h"

#include <QDateTime>

#include <optional>

SystemBackup System::collectSystemBackup() const
{
    SystemBackup record;
    record.TerminalMode = ui->radioButtonRouter->isChecked();
    record.AutoInstall = ui->radioButtonAutoInstallEnable->isChecked();
    record.TemperatureLimit = ui->radioButtonClassA->isChecked();
    record.FWAutoUpdate = ui->radioButtonAutoUpdateEnable->isChecked();
    record.Bridge = ui->radioButtonBridgeModeEnable->isChecked();
    // The profile as the device last gave or took it; the defaults stand without one.
    if (const auto profile = Answers::parseProfile(profileText.toUtf8())) {
        record.ApnID = profile->id;
        record.ProfileName = profile->name;
        record.APN = profile->apn;
        record.UserName = profile->user;
        record.Password = profile->password;
        record.IPType = profile->ipType;
        record.AuthType = profile->auth;
        record.SIMSelect = profile->sim;
    }
    return record;
}

void System::on_pushButtonBackup_clicked()
{
    RUNLOG_INFO("System::on_pushButtonBackup_clicked", "VARL start Backup");
    const QString folder = Prompt::current().existingDirectory(
        this, tr("Please select the backup file path"), platform::paths::backupDir());
    if (folder.isEmpty()) {
        showBox(false, tr("Backup Cancel"));
        return;
    }
    const QString path = BackupFile::fileNameFor(folder, QDateTime::currentDateTime());
    SecurityBackup security;
    host.fillSecurityBackup(security);
    const SystemBackup system = collectSystemBackup();
    NetworkBackup network;
    host.fillNetworkBackup(network);
    if (!BackupFile::write(path, security, system, network)) {
        showBox(true, tr("Backup Failed."));
        return;
    }
    showBox(false, tr("Backup Success."));
}

void System::on_pushButtonRestore_clicked()
{
    RUNLOG_INFO("System::on_pushButtonRestore_clicked", "VARL start Restore");
    const QString path = Prompt::current().openFileName(
        this, tr("Please select the backup file path"), platform::paths::backupDir(),
        QStringLiteral("images(*.ini);"));
    if (path.isEmpty()) {
        showBox(false, tr("restore cancel"));
        return;
    }
    const auto answer = promptMessage(
        Prompt::Icon::Question, this, QStringLiteral(" "),
        tr("The device will reboot to apply the restore setting.\nAre you sure to restore the "
           "settings?"),
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;

    const QString failed = tr("Restore Failed.\nPlease check the backup file and try again.");
    QString badKey;
    const auto contents = BackupFile::read(path, &badKey);
    if (!contents) {
        // The key that was refused goes to the run log, never its value.
        RUNLOG_INFO("System::on_pushButtonRestore_clicked", "backup file refused at %s",
                    badKey.isEmpty() ? "the file itself" : qPrintable(badKey));
        showBox(true, failed);
        return;
    }
    host.applyNetworkBackup(contents->network);
    // The Security half sends a code only where it cannot cost an attempt: what it left out
    // or the device refused is named in the final message.
    const QStringList notRestored = host.applySecurityBackup(contents->security).notRestored();
    const QString notRestoredText =
        tr("Not restored:\n%1").arg(notRestored.join(QLatin1Char('\n')));
    if (!ApplySystemBackup(contents->system) || !SendRestoreCommands()) {
        showBox(true, notRestored.isEmpty() ? failed : failed + "\n\n" + notRestoredText);
        return;
    }
    if (!notRestored.isEmpty()) {
        promptMessage(Prompt::Icon::Warning, this, QStringLiteral(" "),
                      tr("Restore finished. %1").arg(notRestoredText));
    }
}

bool System::ApplySystemBackup(const SystemBackup &record)
{
    restoreCommands.clear();
    // The profile goes by the same rule as the profile dialog's: one that breaks it refuses
    // the whole restore before a control changes or a command is listed.
    std::optional<QByteArray> profileCommand;
    if (!record.TerminalMode && record.ApnID != -1 && !record.ProfileName.isEmpty()
        && !record.APN.isEmpty()) {
        ProfileValues::ApnProfile profile;
        profile.id = record.ApnID;
        profile.name = record.ProfileName;
        profile.apn = record.APN;
        profile.user = record.UserName;
        profile.password = record.Password;
        profile.auth = record.AuthType;
        profile.ipType = record.IPType;
        profile.sim = record.SIMSelect;
        profileCommand = ProfileValues::profileCommand(profile);
        if (!profileCommand)
            return false;
    }
    restoring = true;
    const auto tempClassCommand = [&record] {
        return record.TemperatureLimit
                   ? QStringLiteral("at+mgop=dbset,device_temp_class,class a,1\r\n")
                   : QStringLiteral("at+mgop=dbset,device_temp_class,class b,1\r\n");
    };
    const auto autoUpdateCommand = [&record] {
        return record.FWAutoUpdate ? QStringLiteral("AT+MGOP=autoupd,1\r\n")
                                   : QStringLiteral("AT+MGOP=autoupd,0\r\n");
    };
    if (record.TerminalMode) {
        ui->radioButtonAutoInstallEnable->setEnabled(false);
        ui->radioButtonAutoInstallDisable->setEnabled(false);
        ui->radioButtonAutoUpdateEnable->setEnabled(true);
        ui->radioButtonAutoUpdateDisable->setEnabled(true);
        showRouterMode(true);
        ui->radioButtonBridgeModeEnable->setEnabled(true);
        ui->radioButtonBridgeDisable->setEnabled(true);
        if (record.FWAutoUpdate != autoUpdateOn) {
            restoreCommands << autoUpdateCommand();
            showAutoUpdate(record.FWAutoUpdate);
        }
        if (record.TemperatureLimit != tempClassA) {
            restoreCommands << tempClassCommand();
            showTempClass(record.TemperatureLimit);
        }
        if (record.Bridge != bridgeOn) {
            restoreCommands
                << (record.Bridge
                        ? QStringLiteral("at+mgop=dbset,rt_ip_passthrough_switch,enable,1\r\n")
                        : QStringLiteral("at+mgop=dbset,rt_ip_passthrough_switch,disable,1\r\n"));
            showBridgeMode(record.Bridge);
        }
        if (modemMode) {
            routerMode = true;
            modemMode = false;
            restoreCommands << QStringLiteral("at+mgop=usbnetmod,0\r\n");
        } else {
            restoreCommands << QStringLiteral("AT+RESET\r\n");
        }
    } else {
        ui->radioButtonAutoInstallEnable->setEnabled(true);
        ui->radioButtonAutoInstallDisable->setEnabled(true);
        showRouterMode(false);
        ui->radioButtonAutoUpdateEnable->setEnabled(true);
        ui->radioButtonAutoUpdateDisable->setEnabled(true);
        ui->radioButtonBridgeModeEnable->setEnabled(false);
        ui->radioButtonBridgeDisable->setEnabled(false);
        // Auto install is read in USB-modem mode only: coming from router mode the page does
        // not know the device's value, so the stored one is always sent.
        if (record.AutoInstall != autoInstallOn || !modemMode) {
            restoreCommands << (record.AutoInstall ? QStringLiteral("AT+MGOP=autoins,1\r\n")
                                                   : QStringLiteral("AT+MGOP=autoins,0\r\n"));
            showAutoInstall(record.AutoInstall);
        }
        if (profileCommand)
            restoreCommands << QString::fromUtf8(*profileCommand);
        if (record.TemperatureLimit != tempClassA) {
            restoreCommands << tempClassCommand();
            showTempClass(record.TemperatureLimit);
        }
        if (record.FWAutoUpdate != autoUpdateOn) {
            restoreCommands << autoUpdateCommand();
            showAutoUpdate(record.FWAutoUpdate);
        }
        if (!modemMode) {
            routerMode = false;
            modemMode = true;
            restoreCommands << QStringLiteral("at+mgop=usbnetmod,1\r\n");
        } else {
            restoreCommands << QStringLiteral("AT+RESET\r\n");
        }
    }
    resize(size());
    restoring = false;
    return true;
}

bool System::SendRestoreCommands()
{
    for (const QString &command : qAsConst(restoreCommands)) {
        QByteArray answer;
        if (!sendAt(host, command.toUtf8().constData(), &answer, 20000))
            return false;
    }
    return true;
}
