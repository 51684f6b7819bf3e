#pragma once

#include "device/command.h"
#include "device/readchain.h"
#include "pages/common/backupfile.h"
#include "pages/common/backuprecords.h"
#include "pages/system/restorepreview.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DeviceOperation;
class PageHost;
class QCheckBox;
class QRadioButton;
struct BundleOutcome;

namespace Ui {
class System;
}

// Page 3: the device's own settings (auto install, device mode, high-temperature class,
// bridge mode, firmware auto update), the reboot, and the buttons of the APN profile,
// settings backup and restore and the two firmware updates.
//
// system.cpp: the page, its start-up read, the device-mode retry and the 5-second refresh
// (chains of queued reads) and the readers; systemsettings.cpp: the setting changes the user asks
// for, the reboot and the APN profile dialog's opening (the dialog itself: sysapndlg);
// backuprestore.cpp: the settings backup and restore; otaupdate.cpp: the start of the over-the-air
// firmware update; supportsave.cpp: the support bundle.
//
// Every change leaves the radio buttons showing what the device holds: the new value when it
// took it, the unchanged one when it refused or the user cancelled.
class System : public QWidget
{
    Q_OBJECT

public:
    explicit System(PageHost &host, QWidget *parent = nullptr);
    ~System() override;

    // Sets the enabled state of the eighteen device controls at once and clears the version
    // display. Off while the device is gone or locked.
    void EnableControls(bool on);
    // A device that only shows its download port can take nothing but a local firmware update.
    void enableLocalUpdateOnly();
    // The page's part of the initial read after the device has arrived, as a chain of queued
    // reads: the version, one step of the window's progress (SetProgressSignal), the device
    // mode and what follows it (the device-mode read, below), then, when the mode could be read,
    // a step, the temperature class, a step and in router mode the bridge mode; else the
    // 100 ms device-mode retry starts. done is called once the chain has ended. A read of the
    // page still under way is dropped first (its done is not called), and stopRetries drops
    // this one.
    void InitSystemPara(std::function<void()> done = {});
    // A chain of the page's reads (the start-up read, the device-mode retry, the refresh) is
    // under way; readEnded tells its end.
    bool isReading() const { return readChain.isRunning(); }
    // Shows the language-dependent values again after a language switch.
    void reRenderLanguage();

    // The readers of the page's chains: each is its question (kXQuery) and the handling of
    // its answer (takeX, private). A failed read or an answer without the value leaves the
    // page as it was (the profile text excepted: "" after a failed read). The device-mode
    // read: the device mode, then in USB-modem mode auto install and the profile, then auto
    // update; it starts the 5-second refresh. The bridge mode is read in router mode only;
    // on, it locks the device-mode radios (the device cannot change its mode while bridging).
    static const char *const kVersionQuery;
    static const char *const kDeviceModeQuery;
    static const char *const kAutoInstallQuery;
    static const char *const kAutoUpdateQuery;
    static const char *const kTempClassQuery;
    static const char *const kBridgeModeQuery;
    static const char *const kProfileQuery;
    // The profile read at once, for the APN dialog's opening: true when the device answered
    // OK; profile() is the whole answer, "" when the read failed.
    bool readProfile();

    // Changes that reboot the device. A refused change says so and checks the radio button of
    // the value the device kept.
    bool SetBridgeMode(int on);
    bool SetTempClass(const QString &tempClass);
    bool SetDeviceMode(int modem);

    // Settings backup and restore (backuprestore.cpp). ApplySystemBackup turns the System half
    // into restoreCommands: a command for each value that differs from the page's, the profile
    // in USB-modem mode, and one reboot-causing command last; false (no command) when the
    // stored profile breaks its rule. It changes nothing the page shows. SendRestoreCommands
    // sends them in order, 20 s each, as steps of one run under a host operation, and stops at
    // the first failure; the page takes on each value the device accepted, and only those;
    // done(true) when the device took them all.
    SystemBackup collectSystemBackup() const;
    bool ApplySystemBackup(const SystemBackup &record);
    void SendRestoreCommands(std::function<void(bool)> done);
    // The restore after its preview was accepted: each half sends what differs from the
    // device (rows: the preview), the System half with its reboot only when one of its
    // settings differs; the final message names what was restored, skipped and refused.
    void restoreFrom(const BackupFile::Contents &file, const QList<RestorePreview::Row> &rows);
    // The restore of a file already read and checked (path: the file's, for the preview's
    // text): the device read as a backup reads it, the preview, and restoreFrom on its Restore.
    void restoreWithPreview(const QString &path, const BackupFile::Contents &file);
    // The same preview for a checked file, with a Close button only: the device is read as a
    // backup reads it and nothing else is sent.
    void compareWith(const QString &path, const BackupFile::Contents &file);

    // The device's mode as last read: both false until it has been read, then one true.
    bool isRouterMode() const { return routerMode; }
    bool isModemMode() const { return modemMode; }
    // Firmware auto update as last read or set.
    bool isAutoUpdateOn() const { return autoUpdateOn; }
    // The device's profile as text: its last answer to "at+mgop=profile", or the last set
    // command it accepted from the profile dialog ("" when the read failed). Its fields stand
    // at the same places in both.
    QString profile() const { return profileText; }
    // What the last version read found.
    struct Identity
    {
        QString revision; // the firmware revision (the version label shows it)
        QString version;  // the firmware version number
        QString imei;
    };
    Identity identity() const { return {firmwareRevision, firmwareVersion, deviceImei}; }
    // The commands the last ApplySystemBackup arranged, in the order they are sent.
    QStringList pendingRestoreCommands() const { return restoreCommands; }

    // The firmware updates. The page starts them; the window follows each one from its
    // heartbeat and tells the page when it has ended, or when an over-the-air update the
    // device was taken from goes on.
    enum class Update
    {
        Local,     // the flashing tool writes a package
        OverTheAir // the device updates itself
    };
    bool isUpdating() const { return localUpdateRunning || fotaRunning; }
    bool isUpdating(Update kind) const
    {
        return kind == Update::Local ? localUpdateRunning : fotaRunning;
    }
    void setUpdating(Update kind, bool running);
    // One of the update buttons' handlers runs (its questions and dialogs are open).
    bool isStartingUpdate() const { return updateGuard > 0; }

    // Stops the device-mode retry and zeroes its count, and drops a read of the page under way
    // (its questions still waiting are not sent): the device has gone.
    void stopRetries();
    // An update takes the device: the page's own reads stop, the window is told
    // (updateStarting) and the AT port is closed, so nothing of the program opens it until the
    // update has ended.
    void releaseDeviceForUpdate();
    // The page's timers that the initial read starts and that talk to the device (the
    // 5-second refresh, the 100 ms device-mode retry): the heartbeat holds them while it waits.
    std::array<QTimer *, 2> initialReadTimers() { return {&refreshTimer, &deviceModeRetryTimer}; }
    // The 5-second refresh runs.
    bool isRefreshing() const { return refreshTimer.isActive(); }
    // The device-mode read is retried every 100 ms, and its failed tries so far.
    bool isRetryingDeviceMode() const { return deviceModeRetryTimer.isActive(); }
    int deviceModeTries() const { return deviceModeRetries; }

signals:
    // An update (local or over the air) takes the device: the window stops everything that
    // would talk to it (polls, retries, the power icon) and clears its ready flag.
    void updateStarting();
    void SetProgressSignal();
    void startProgressSignal();
    void stopProgressSignal();
    // The device took the over-the-air update and the AT port is closed (isUpdating: the
    // over-the-air update runs): the window follows the update from its heartbeat.
    void fotaStarted();
    // A restore has ended (its final box has been shown).
    void restoreEnded();
    // A chain of the page's reads (start-up read, device-mode retry, refresh) has ended.
    void readEnded();

public slots:
    void updateUiLanguage();
    // The device's mode as another page read it: USB modem (true) or router. Sets the mode
    // flags and the controls that depend on the mode.
    void ShowDeviceMode(bool isModem);
    // One try of the device-mode retry (100 ms), a chain of queued reads: the device mode;
    // when it was read the retry stops and the page is read again (version, device mode,
    // temperature class, bridge mode), else the try counts: at most 120 failed tries, then a
    // box. A try while a read of the page is under way does nothing.
    void retryDeviceModeRead();
    // The 5-second refresh, a chain of queued reads: auto update, and auto install in
    // USB-modem mode. A tick while a read of the page is under way does nothing.
    void slotRefreshPara();

    void on_radioButtonAutoInstallEnable_clicked(bool checked);
    void on_radioButtonAutoInstallDisable_clicked(bool checked);
    void on_radioButtonAutoUpdateEnable_clicked(bool checked);
    void on_radioButtonAutoUpdateDisable_clicked(bool checked);
    void on_radioButtonClassA_clicked(bool checked);
    void on_radioButtonClassB_clicked(bool checked);
    void on_radioButtonBridgeModeEnable_clicked(bool checked);
    void on_radioButtonBridgeDisable_clicked(bool checked);
    void on_radioButtonRouter_clicked(bool checked);
    void on_radioButtonUSBModem_clicked(bool checked);
    // The local firmware update (localupdate.cpp; the package itself: firmware/package.h): the
    // package checked and unpacked, the device handed to the flashing tool.
    void on_pushButtonFWUpdate_Local_clicked();
    void on_pushButtonReset_clicked();
    void on_pushButtonProfileSetting_clicked();
    void on_pushButtonBackup_clicked();
    void on_pushButtonRestore_clicked();
    // "Compare…": a backup file against the device, in the restore preview's table.
    void on_pushButtonCompare_clicked();
    // "Backup History…": the backups folder's files (backuphistory.h); its Compare and Restore
    // take the same paths as the buttons, once the file was read and checked.
    void on_pushButtonHistory_clicked();
    // The support bundle (supportsave.cpp; its making: support/supportbundle.h): the save
    // dialog, one read-only run on the window's channel (nothing without a device), the zip,
    // then where it went with a button that opens its folder.
    void on_pushButtonSupportBundle_clicked();
    // The over-the-air update (otaupdate.cpp): the question, the USB power and profile
    // checks, then "at+mgop=directupd".
    void on_pushButtonFWUpdate_clicked();

private:
    // The restore's Security and System halves and its final message, once the Network half
    // (whose network mode runs its steps) has ended.
    void restoreAfterNetwork(const BackupFile::Contents &file,
                             const QList<RestorePreview::Row> &rows);
    void sendRestoreCommand(int index, std::function<void(bool)> done);
    void endRestoreCommands(bool ok, const std::function<void(bool)> &done);
    // The restore's commands that run: its hold on the window and its run on the channel.
    std::unique_ptr<DeviceOperation> restoreOperation;
    std::unique_ptr<Command::Run> restoreRun;
    // The desktop settings of linkpanel.ini (notification groups, keep running in the tray):
    // shown as they are in the file, each change written at once. A change the file did not
    // take is told and the box shows the value kept.
    void setUpDesktopSettings();
    void desktopSettingNotKept(QCheckBox *box, bool kept);
    // Checks one radio button of a pair and unchecks the other.
    static void checkPair(QRadioButton *on, QRadioButton *off);
    void showAutoInstall(bool on);
    void showAutoUpdate(bool on);
    void showTempClass(bool classA);
    void showBridgeMode(bool on);
    void showRouterMode(bool router);
    // The handling of each reader's answer (ok: the device answered OK).
    void takeVersion(bool ok, const QByteArray &answer);
    // True when the device answered: the controls are enabled and the mode shown.
    bool takeDeviceMode(bool ok, const QByteArray &answer);
    void takeAutoInstall(bool ok, const QByteArray &answer);
    void takeAutoUpdate(bool ok, const QByteArray &answer);
    void takeTempClass(bool ok, const QByteArray &answer);
    void takeBridgeMode(bool ok, const QByteArray &answer);
    void takeProfile(bool ok, const QByteArray &answer);
    // Steps of the page's chains: one reader's exchange; a step that runs only when wanted
    // says so at its turn (else it goes on at once); an action between exchanges.
    ReadChain::Step chainRead(const char *command, void (System::*take)(bool, const QByteArray &));
    static ReadChain::Step when(std::function<bool()> wanted, ReadChain::Step step);
    static ReadChain::Step then(std::function<void()> action);
    // ReadDeviceMode's steps, each when wanted says so at its turn.
    void addDeviceModeSteps(std::vector<ReadChain::Step> &steps,
                            const std::function<bool()> &wanted);
    void startRefresh();
    // A try of the retry that did not find the device mode.
    void countFailedModeRead();
    // Auto install or auto update set to on (1) or off (0): "AT+MGOP=<name>,<0/1>".
    bool setSwitch(const char *command);
    // The local update after its question: the package, the device handed to the tool.
    void runLocalUpdate();
    // The reboot question; true when the user chose Ok.
    bool confirmReboot();
    void showBox(bool critical, const QString &text);
    // A backup file chosen in the file dialog (from the backups folder) and read whole by
    // readBackupFile; nothing after a cancel (cancelled shown unless empty).
    std::optional<BackupFile::Contents> chooseBackupFile(const QString &caption, const char *caller,
                                                         const QString &cancelled,
                                                         const QString &refused, QString *chosen);
    // The whole file read and checked; a bad one shows refused and logs the refused key (never
    // its value) under caller.
    std::optional<BackupFile::Contents> readBackupFile(const QString &path, const char *caller,
                                                       const QString &refused, QString *chosen);
    // The device's settings as a backup reads them.
    BackupFile::Contents deviceSettings() const;
    // What the user is told after the support bundle was saved to target, or not.
    void tellBundleSaved(const QString &target);
    void tellBundleFailed(const QString &target, const BundleOutcome &outcome);
    // A backup file key ("System/Password") as the window names the setting.
    QString settingName(const QString &key) const;
    // An event on the Home page's information line: a text built in for each language, or
    // one of this page's translated texts (marked with QT_TR_NOOP).
    void report(const QString &english, const QString &japanese);
    void report(const char *source);

    bool autoInstallOn = false;
    bool tempClassA = false;
    bool bridgeOn = false;
    // Both false until the mode has been read, then always one true and one false.
    bool routerMode = false;
    bool modemMode = false;
    bool autoUpdateOn = false;
    // Read by the heartbeat (through isUpdating): while either runs, its ticks belong to the
    // update.
    bool localUpdateRunning = false;
    bool fotaRunning = false;
    // Raised by each firmware update's handler while it runs: above 1, another one is running.
    int updateGuard = 0;
    QStringList restoreCommands;
    QString profileText; // see profile()
    QString firmwareRevision;
    QString firmwareVersion;
    QString deviceImei;

    // Retries the device-mode read every 100 ms while the device cannot answer it; the
    // heartbeat stops it and zeroes the count when the device goes away.
    QTimer deviceModeRetryTimer;
    int deviceModeRetries = 0;
    // Re-reads auto update and auto install every 5 s once the mode is known.
    QTimer refreshTimer;
    // The start-up read, the retry and the refresh: one chain at a time, as the blocking
    // reads never overlapped. modeAnswered: the chain's last device-mode read was answered.
    ReadChain readChain;
    bool modeAnswered = false;
    // The chain under way, if any, is the refresh's.
    bool refreshReading = false;

    PageHost &host;
    Ui::System *ui = nullptr;
    // What the page shows once the device has taken each of restoreCommands (none for the
    // reboot).
    QList<std::function<void()>> restoreEffects;
};
