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

namespace {

// The settings a backup may refuse, named as the window shows them.
struct SettingName
{
    const char *key;
    const char *name;
};

const SettingName kSettingNames[] = {
    {"Network/NetworkMode", QT_TRANSLATE_NOOP("System", "Network Mode")},
    {"Network/SubnetMask", QT_TRANSLATE_NOOP("System", "Subnet Mask")},
    {"Network/SubnetMaskIP", QT_TRANSLATE_NOOP("System", "Subnet Mask")},
    {"Network/SimSelect", QT_TRANSLATE_NOOP("System", "SIM Management - Primary SIM")},
    {"Network/SimAutoSwitch", QT_TRANSLATE_NOOP("System", "SIM Management - Auto Switch")},
    {"Network/SimRegistry",
     QT_TRANSLATE_NOOP("System", "SIM Management - Registry, Monitoring Time(minute)")},
    {"Network/SignalStrJudgement",
     QT_TRANSLATE_NOOP("System", "SIM Management - Signal Strength Judgement")},
    {"Network/SignalStrThreshold",
     QT_TRANSLATE_NOOP("System", "SIM Management - Signal Strength Threshold(dBm)")},
    {"Network/CheckIPAddress", QT_TRANSLATE_NOOP("System", "SIM Management - Check IP address")},
    {"Network/NumberOfPing", QT_TRANSLATE_NOOP("System", "SIM Management - Number of PING(time)")},
    {"Network/MonitoringCycle",
     QT_TRANSLATE_NOOP("System", "SIM Management - Monitoring Cycle(minute)")},
    {"Network/ConnectTimeMonitoring",
     QT_TRANSLATE_NOOP("System", "SIM Management - Connected Time Monitoring")},
    {"Network/ConnectTime", QT_TRANSLATE_NOOP("System", "SIM Management - Connected Time(hour)")},
    {"Security/strMEMessage", QT_TRANSLATE_NOOP("System", "ME-PIN code")},
    {"Security/strSIM1Message", QT_TRANSLATE_NOOP("System", "SIM1-PIN code")},
    {"Security/strSIM2Message", QT_TRANSLATE_NOOP("System", "SIM2-PIN code")},
    {"Security/checkSIM", QT_TRANSLATE_NOOP("System", "SIM in use")},
    {"System/ApnID", QT_TRANSLATE_NOOP("System", "Profile Setting - profile number")},
    {"System/ProfileName", QT_TRANSLATE_NOOP("System", "Profile Setting - Profile name")},
    {"System/APN", QT_TRANSLATE_NOOP("System", "Profile Setting - APN")},
    {"System/UserName", QT_TRANSLATE_NOOP("System", "Profile Setting - Username")},
    {"System/Password", QT_TRANSLATE_NOOP("System", "Profile Setting - Password")},
    {"System/IPType", QT_TRANSLATE_NOOP("System", "Profile Setting - IP Type")},
    {"System/AuthType", QT_TRANSLATE_NOOP("System", "Profile Setting - Authentication Type")},
    {"System/SIMSelect", QT_TRANSLATE_NOOP("System", "Profile Setting - SIM Select")},
};

} // namespace

QString System::settingName(const QString &key) const
{
    for (const SettingName &setting : kSettingNames) {
        if (key == QLatin1String(setting.key))
            return tr(setting.name);
    }
    return key;
}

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
    // Only what a restore can send back is written: a value that breaks its rule fails the
    // backup, and the user learns which setting holds it (its value goes nowhere).
    const QString refused = BackupFile::refusedKey({security, system, network});
    if (!refused.isEmpty()) {
        RUNLOG_INFO("System::on_pushButtonBackup_clicked", "backup refused at %s",
                    qPrintable(refused));
        showBox(true, tr("Backup Failed.\n\"%1\" holds a value that a restore cannot send back "
                         "to the device.")
                          .arg(settingName(refused)));
        return;
    }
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
        this, tr("Please select the backup file to restore"), platform::paths::backupDir(),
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
    host.applySecurityBackup(contents->security);
    if (!ApplySystemBackup(contents->system) || !SendRestoreCommands())
        showBox(true, failed);
}

bool System::ApplySystemBackup(const SystemBackup &record)
{
    restoreCommands.clear();
    restoreEffects.clear();
    // The profile goes by the same rule as the profile dialog's: one that breaks it refuses
    // the whole restore before a command is listed.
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
    // Each command with what the page shows once the device has taken it: nothing changes
    // before, so a refused command leaves the page showing the device.
    const auto add = [this](const QString &command, std::function<void()> taken) {
        restoreCommands << command;
        restoreEffects << std::move(taken);
    };
    const bool autoUpdate = record.FWAutoUpdate;
    const bool classA = record.TemperatureLimit;
    const auto addTempClass = [&] {
        add(classA ? QStringLiteral("at+mgop=dbset,device_temp_class,class a,1\r\n")
                   : QStringLiteral("at+mgop=dbset,device_temp_class,class b,1\r\n"),
            [this, classA] { showTempClass(classA); });
    };
    const auto addAutoUpdate = [&] {
        add(autoUpdate ? QStringLiteral("AT+MGOP=autoupd,1\r\n")
                       : QStringLiteral("AT+MGOP=autoupd,0\r\n"),
            [this, autoUpdate] { showAutoUpdate(autoUpdate); });
    };
    if (record.TerminalMode) {
        if (record.FWAutoUpdate != autoUpdateOn)
            addAutoUpdate();
        if (record.TemperatureLimit != tempClassA)
            addTempClass();
        if (record.Bridge != bridgeOn) {
            const bool bridge = record.Bridge;
            add(bridge ? QStringLiteral("at+mgop=dbset,rt_ip_passthrough_switch,enable,1\r\n")
                       : QStringLiteral("at+mgop=dbset,rt_ip_passthrough_switch,disable,1\r\n"),
                [this, bridge] { showBridgeMode(bridge); });
        }
        if (modemMode)
            add(QStringLiteral("at+mgop=usbnetmod,0\r\n"), [this] { ShowDeviceMode(false); });
        else
            add(QStringLiteral("AT+RESET\r\n"), nullptr);
    } else {
        // Auto install is read in USB-modem mode only: coming from router mode the page does
        // not know the device's value, so the stored one is always sent.
        if (record.AutoInstall != autoInstallOn || !modemMode) {
            const bool autoInstall = record.AutoInstall;
            add(autoInstall ? QStringLiteral("AT+MGOP=autoins,1\r\n")
                            : QStringLiteral("AT+MGOP=autoins,0\r\n"),
                [this, autoInstall] { showAutoInstall(autoInstall); });
        }
        if (profileCommand) {
            // Its fields stand where the answer's do: the next backup takes the profile from
            // it.
            const QString command = QString::fromUtf8(*profileCommand);
            add(command, [this, command] { profileText = command; });
        }
        if (record.TemperatureLimit != tempClassA)
            addTempClass();
        if (record.FWAutoUpdate != autoUpdateOn)
            addAutoUpdate();
        if (!modemMode)
            add(QStringLiteral("at+mgop=usbnetmod,1\r\n"), [this] { ShowDeviceMode(true); });
        else
            add(QStringLiteral("AT+RESET\r\n"), nullptr);
    }
    resize(size());
    restoring = false;
    return true;
}

bool System::SendRestoreCommands()
{
    for (int i = 0; i < restoreCommands.size(); ++i) {
        QByteArray answer;
        if (!sendAt(host, restoreCommands.at(i).toUtf8().constData(), &answer, 20000))
            return false;
        if (i < restoreEffects.size() && restoreEffects.at(i))
            restoreEffects.at(i)();
    }
    return true;
}
