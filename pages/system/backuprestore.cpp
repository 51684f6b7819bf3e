// Settings backup and restore: the Backup and Restore buttons of the System page. The backup
// gathers the Security, System and Network halves into one owner-only file; the restore reads
// and checks the whole file before anything is sent, replays the Network and Security halves
// through their pages and turns the System half into commands that end with one reboot.
#include "device/profilevalues.h"
#include "device/systemanswers.h"
#include "pages/common/backupfile.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/system/backuphistory.h"
#include "pages/system/restorepreview.h"
#include "pages/system/system.h"
#include "platform/paths.h"
#include "runlog/runlog.h"
#include "ui_system.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

#include <optional>

QString System::settingName(const QString &key) const
{
    return RestorePreview::settingName(key);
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
    if (!BackupFile::write(path, security, system, network,
                           BackupFile::DeviceInfo{deviceImei, firmwareRevision})) {
        showBox(true, tr("Backup Failed."));
        return;
    }
    showBox(false, tr("Backup Success."));
}

std::optional<BackupFile::Contents>
System::chooseBackupFile(const QString &caption, const char *caller, const QString &cancelled,
                         const QString &refused, QString *chosen)
{
    const QString path = Prompt::current().openFileName(this, caption, platform::paths::backupDir(),
                                                        QStringLiteral("images(*.ini);"));
    if (path.isEmpty()) {
        if (!cancelled.isEmpty())
            showBox(false, cancelled);
        return std::nullopt;
    }
    return readBackupFile(path, caller, refused, chosen);
}

std::optional<BackupFile::Contents> System::readBackupFile(const QString &path, const char *caller,
                                                           const QString &refused, QString *chosen)
{
    QString badKey;
    const auto contents = BackupFile::read(path, &badKey);
    if (!contents) {
        // The key that was refused goes to the run log, never its value.
        RUNLOG_INFO(caller, "backup file refused at %s",
                    badKey.isEmpty() ? "the file itself" : qPrintable(badKey));
        showBox(true, refused);
        return std::nullopt;
    }
    if (chosen)
        *chosen = path;
    return contents;
}

BackupFile::Contents System::deviceSettings() const
{
    BackupFile::Contents now;
    host.fillSecurityBackup(now.security);
    host.fillNetworkBackup(now.network);
    now.system = collectSystemBackup();
    return now;
}

void System::on_pushButtonRestore_clicked()
{
    RUNLOG_INFO("System::on_pushButtonRestore_clicked", "VARL start Restore");
    QString path;
    const auto contents =
        chooseBackupFile(tr("Please select the backup file to restore"),
                         "System::on_pushButtonRestore_clicked", tr("restore cancel"),
                         tr("Restore Failed.\nPlease check the backup file and try again."), &path);
    if (contents)
        restoreWithPreview(path, *contents);
}

void System::restoreWithPreview(const QString &path, const BackupFile::Contents &file)
{
    // The device's settings as a backup would read them, against the file's.
    const BackupFile::Contents now = deviceSettings();
    const QList<RestorePreview::Row> rows = RestorePreview::compare(now, file);
    if (!RestorePreview::changes(rows)) {
        RUNLOG_INFO("System::on_pushButtonRestore_clicked", "restore: nothing differs");
        QStringList notRestored;
        for (const RestorePreview::Row &row : rows) {
            if (row.change == RestorePreview::Change::NotRestored)
                notRestored << tr("%1 (%2)").arg(row.setting, row.reason);
        }
        QString text = tr("The device already has the settings of this backup file.\nNothing "
                          "was sent to the device.");
        if (!notRestored.isEmpty())
            text += "\n\n" + tr("Not restored:\n%1").arg(notRestored.join(QLatin1Char('\n')));
        showBox(false, text);
        return;
    }

    Prompt::Table table;
    table.parent = this;
    table.title = tr("Restore Preview");
    table.text = tr("What the restore of \"%1\" changes on the device. Only the settings marked "
                    "\"yes\" are sent; the device restarts at the end when a system setting "
                    "changes. Codes and the APN password are not shown.")
                     .arg(QFileInfo(path).fileName());
    table.headers = RestorePreview::headers();
    for (const RestorePreview::Row &row : rows)
        table.rows << RestorePreview::cells(row);
    table.acceptText = tr("Restore");
    table.rejectText = tr("Cancel");
    // The dialog does not wait in an event loop of its own: the restore starts from its
    // answer. The file's values live in the answer only until the dialog is closed.
    const QPointer<System> self(this);
    Prompt::current().showTable(table, [self, file, rows](bool accepted) {
        if (!self)
            return;
        if (!accepted) {
            RUNLOG_INFO("System::on_pushButtonRestore_clicked", "restore cancelled at the preview");
            return;
        }
        self->restoreFrom(file, rows);
    });
}

void System::restoreFrom(const BackupFile::Contents &file, const QList<RestorePreview::Row> &rows)
{
    // The Network half first: its network mode runs its steps while the event loop runs.
    QPointer<System> self(this);
    host.applyNetworkBackup(file.network, [self, file, rows] {
        if (self)
            self->restoreAfterNetwork(file, rows);
    });
}

void System::restoreAfterNetwork(const BackupFile::Contents &file,
                                 const QList<RestorePreview::Row> &rows)
{
    using Half = RestorePreview::Row::Half;
    // The Security half sends a code only where it cannot cost an attempt: what it left out
    // or the device refused is named in the final message.
    const SecurityRestoreResult security = host.applySecurityBackup(file.security);
    QStringList skipped;
    QStringList refused;
    for (const SecurityRestoreResult::Part &part : security.parts) {
        if (part.outcome == SecurityRestoreResult::Part::Outcome::Skipped)
            skipped << part.text;
        else if (part.outcome != SecurityRestoreResult::Part::Outcome::Restored)
            refused << part.text;
    }
    // What was to change and was not named as left out.
    QStringList restored;
    for (const RestorePreview::Row &row : rows) {
        if (row.change != RestorePreview::Change::Changes)
            continue;
        bool leftOut = false;
        if (row.half == Half::Security) {
            for (const QString &text : skipped + refused)
                leftOut = leftOut || text.startsWith(row.setting);
        }
        if (!leftOut && !restored.contains(row.setting))
            restored << row.setting;
    }
    const auto sections = [restored, skipped, refused](bool withRestored) {
        QStringList text;
        if (withRestored && !restored.isEmpty())
            text << tr("Restored:\n%1").arg(restored.join(QLatin1Char('\n')));
        if (!skipped.isEmpty())
            text << tr("Skipped:\n%1").arg(skipped.join(QLatin1Char('\n')));
        if (!refused.isEmpty())
            text << tr("Refused:\n%1").arg(refused.join(QLatin1Char('\n')));
        return text.join(QStringLiteral("\n\n"));
    };
    const bool complete = skipped.isEmpty() && refused.isEmpty();
    const auto finish = [this, sections, complete](bool systemOk) {
        if (!systemOk) {
            const QString failed =
                tr("Restore Failed.\nPlease check the backup file and try again.");
            const QString rest = sections(false);
            showBox(true, rest.isEmpty() ? failed : failed + "\n\n" + rest);
        } else {
            promptMessage(complete ? Prompt::Icon::Information : Prompt::Icon::Warning, this,
                          QStringLiteral(" "), tr("Restore finished.") + "\n\n" + sections(true));
        }
        emit restoreEnded();
    };
    // The System half, with its one reboot last, only when one of its settings differs.
    if (!RestorePreview::changes(rows, Half::System)) {
        finish(true);
        return;
    }
    if (!ApplySystemBackup(file.system)) {
        finish(false);
        return;
    }
    SendRestoreCommands(finish);
}

void System::on_pushButtonCompare_clicked()
{
    RUNLOG_INFO("System::on_pushButtonCompare_clicked", "VARL start Compare");
    QString path;
    const auto contents = chooseBackupFile(
        tr("Please select the backup file to compare with the device"),
        "System::on_pushButtonCompare_clicked", QString(),
        tr("Compare Failed.\nThe file is not a backup file that can be restored. Please check "
           "the backup file and try again."),
        &path);
    if (contents)
        compareWith(path, *contents);
}

void System::compareWith(const QString &path, const BackupFile::Contents &file)
{
    // The same reads as a restore's preview; nothing else goes to the device.
    const QList<RestorePreview::Row> rows = RestorePreview::compare(deviceSettings(), file);
    Prompt::Table table;
    table.parent = this;
    table.title = tr("Compare with Backup");
    const QString name = QFileInfo(path).fileName();
    table.text = RestorePreview::changes(rows)
                     ? tr("The device differs from \"%1\" in the settings marked \"yes\": a "
                          "restore of the file would change them. Codes and the APN password "
                          "are not shown.")
                           .arg(name)
                     : tr("The device has the settings of \"%1\": a restore of the file would "
                          "change nothing. Codes and the APN password are not shown.")
                           .arg(name);
    table.headers = RestorePreview::headers();
    for (const RestorePreview::Row &row : rows)
        table.rows << RestorePreview::cells(row);
    table.acceptText = tr("Close");
    Prompt::current().showTable(table, nullptr);
}

void System::on_pushButtonHistory_clicked()
{
    RUNLOG_INFO("System::on_pushButtonHistory_clicked", "VARL start Backup History");
    // Opened without an event loop of its own: the comparison or restore starts from its
    // signals once it has closed.
    auto *dialog = new BackupHistory(platform::paths::backupDir(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<System> self(this);
    connect(dialog, &BackupHistory::compareRequested, this, [self](const QString &path) {
        if (!self)
            return;
        const auto contents = self->readBackupFile(
            path, "System::on_pushButtonHistory_clicked",
            tr("Compare Failed.\nThe file is not a backup file that can be restored. Please "
               "check the backup file and try again."),
            nullptr);
        if (contents)
            self->compareWith(path, *contents);
    });
    connect(dialog, &BackupHistory::restoreRequested, this, [self](const QString &path) {
        if (!self)
            return;
        RUNLOG_INFO("System::on_pushButtonHistory_clicked", "VARL start Restore");
        const auto contents = self->readBackupFile(
            path, "System::on_pushButtonHistory_clicked",
            tr("Restore Failed.\nPlease check the backup file and try again."), nullptr);
        if (contents)
            self->restoreWithPreview(path, *contents);
    });
    dialog->open();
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
        // The profile goes only when it differs from the device's.
        // The profile goes when it differs from the device's, and always from router mode,
        // where the page does not read it.
        if (profileCommand && (!modemMode || !sameProfile(collectSystemBackup(), record))) {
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
    return true;
}

void System::SendRestoreCommands(std::function<void(bool)> done)
{
    // Up to 20 s each: steps of one run while the user waits and nothing else talks to the
    // device.
    restoreOperation = host.beginDeviceOperation();
    restoreRun = std::make_unique<Command::Run>(host.channel());
    sendRestoreCommand(0, std::move(done));
}

void System::sendRestoreCommand(int index, std::function<void(bool)> done)
{
    if (index >= restoreCommands.size()) {
        endRestoreCommands(true, done);
        return;
    }
    restoreRun->request(restoreCommands.at(index).toUtf8(), 20000, "OK", "ERROR", this,
                        [this, index, done](const Command::Reply &reply) {
                            // The first one the device does not take ends the list.
                            if (!reply.ok()) {
                                endRestoreCommands(false, done);
                                return;
                            }
                            if (index < restoreEffects.size() && restoreEffects.at(index))
                                restoreEffects.at(index)();
                            sendRestoreCommand(index + 1, done);
                        });
}

void System::endRestoreCommands(bool ok, const std::function<void(bool)> &done)
{
    restoreRun.reset();
    restoreOperation.reset();
    if (done)
        done(ok);
}
