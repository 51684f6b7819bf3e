#pragma once

#include "device/command.h"
#include "device/readchain.h"
#include "pages/common/backuprecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class DeviceOperation;
class PageHost;

namespace Ui {
class Network;
}

// Page 2: network mode, the subnet mask of the device's LAN side and the dual-SIM policy. It
// also reads the radio half of the window's status strip: SIM state, network type, signal
// level and operator.
//
// network.cpp: the page, its start-up read, network mode and subnet mask;
// simmanagement.cpp: the dual-SIM policy and the backup half;
// radioreaders.cpp: the status strip's SIM, network-type, signal and operator readers.
//
// The background reads (the initial read, the poll, the device-mode retry) are chains of
// queued requests (device/readchain.h); the readers that user operations call stay blocking.
// Both forms run the same steps (readsteps.h): each reader is its question and its handling
// (takeX), and a run of readers is built once as steps, queued or blocking.
//
// Choices are compared by combo index, never by their (translated) texts.
class Network : public QWidget
{
    Q_OBJECT

public:
    explicit Network(PageHost &host, QWidget *parent = nullptr);
    ~Network() override;

    // Off when the device goes away. Switching on leaves the subnet controls to the subnet and
    // device-mode reads, and keeps the options that depend on a disabled check locked.
    bool setControlsEnabled(bool on);
    // The page's part of the initial read after the device has arrived (the SIM state, the
    // network mode, the device mode), as a chain of queued reads: the event loop runs
    // meanwhile, and done is called once it has ended. A new call drops a read still under way
    // (the device was re-plugged at once): its done is not called.
    void loadNetworkData(std::function<void()> done);
    bool isLoading() const { return loadChain.isRunning(); }
    // The same reads at once (blocking), for the end of a restore.
    void reloadNetworkData();

    // The 5-second poll of the SIM state and the network mode, started after the initial read
    // and stopped when the device goes away (with a tick's reads under way).
    void startPoll() { pollTimer.start(); }
    void stopPoll();
    bool isPolling() const { return pollTimer.isActive(); }
    // One tick of the poll: the SIM state, then the network mode, as a chain of queued reads;
    // pollRead at its end. A tick while the last one's reads are under way does nothing.
    void pollTick();
    bool isPollReading() const { return pollChain.isRunning(); }
    // Stops every timer of the page that talks to the device (the poll, the device-mode retry,
    // the SIM-settings refresh) and the poll's and the retry's reads under way: the device is
    // handed to a flashing tool. The next initial read starts them again.
    void stopTimers();

    // Device mode: 1 Router, 0 USB modem (0 as well when it cannot be read). A failed read
    // leaves the subnet controls showing the last setting read, locked with Apply off, and
    // retries every second (slotReadDeviceMode, a chain of queued reads; deviceModeRead at its
    // end); the next successful read reads the subnet setting again.
    int readDeviceMode();
    bool isReadingDeviceMode() const { return modeChain.isRunning(); }
    bool readNetworkMode();
    // Radio off, the mode (up to 3 minutes), radio on: steps on the channel (one run, a user
    // operation of the host) while the event loop runs. A refused mode switches the radio back
    // on and re-reads the mode; any refusal, and a radio that stays off, is told (unless
    // quiet). At the end done(true) only when the mode is set and the radio is on again, and
    // networkModeChangeEnded. False at once, sending nothing, while a change still runs.
    bool setNetworkMode(int index, std::function<void(bool)> done = {});
    // A network-mode change is running its steps.
    bool isChangingMode() const { return modeRun != nullptr; }
    // False when the setting cannot be read or is not understood: Apply stays off then.
    bool readSubnetMask();
    // mode 1 Dynamic, 2 Dynamic with ABC, 3 Static with mask; an invalid pair sends nothing.
    bool setSubnetMask(int mode, const QString &mask);

    // Status strip readers.
    int readSimSlots();
    void refreshSimStatus();
    bool refreshNetworkType();
    void refreshSignalLevel();
    void refreshOperator();
    bool operatorFromPlmn(const QString &oper);

    // Dual-SIM policy.
    void fillSimSettings(const QList<QByteArray> &fields);
    bool simSettingsChanged(const QList<QByteArray> &fields) const;
    bool applySimSettings();
    bool hasDialupProfile(int slot);
    bool readAutoSwitch();
    void setSimControls(bool on, int mode);
    void setSimOptionsEnabled(bool on);

    // The page's half of a settings backup, and its replay (no boxes while it runs; every
    // value is checked by the same rule as a typed one before it is sent).
    void GetNetworkBackup(NetworkBackup &record);
    // The backup half from the values last read, without asking the device.
    void currentNetworkBackup(NetworkBackup &record) const;
    // done is called once the half has been replayed (its network mode takes its time).
    void ApplyNetworkBackup(const NetworkBackup &values, std::function<void()> done);

    // What the page read last: the SIM slots holding a SIM (0, 1 or 2) and the one in use
    // (1, 2, 0 for none), for the Security page's half of a backup.
    int simSlotCount() const { return simCount; }
    int slotInUse() const { return activeSlot; }
    // The device mode was read (else its read is retried every second), and is Router.
    bool isDeviceModeKnown() const { return deviceModeKnown; }
    bool isRetryingDeviceMode() const { return modeRetryTimer.isActive(); }
    bool isRouterMode() const { return routerMode != 0; }
    // The device's SIM settings were read (their fields are known), are followed every 5 s
    // into the controls, and the controls show them as read.
    bool simSettingsKnown() const { return simFields.size() >= 11; }
    bool isFollowingSimSettings() const { return simRefreshTimer.isActive(); }
    bool showsDeviceSimSettings() const { return !simSettingsChanged(simFields); }
    // A restore runs (ApplyNetworkBackup): its set operations show no boxes.
    bool isRestoring() const { return quiet; }
    // The page's timers that the initial read starts and that talk to the device (the
    // device-mode retry, the SIM-settings refresh): the heartbeat holds them while it waits.
    std::array<QTimer *, 2> initialReadTimers() { return {&modeRetryTimer, &simRefreshTimer}; }
    // The poll's timer, for a hold while an operation has the device (app/timerhold.h).
    QTimer *pollingTimer() { return &pollTimer; }

signals:
    // One step of the initial read's progress.
    void SetProgressSignal();
    // After each SIM refresh: the Security page follows the active slot.
    void ReadSIMFinished();
    // A network-mode change has ended: ok when the mode is set and the radio on again.
    void networkModeChangeEnded(bool ok);
    // The reads of a poll tick have ended.
    void pollRead();
    // A retry's read of the device mode has ended.
    void deviceModeRead();

public slots:
    void updateUiLanguage();
    void on_subnetMaskcomBox_currentIndexChanged(int index);
    void on_networkModecomBox_currentIndexChanged(int index);
    void on_autoSwitchCB_currentIndexChanged(int index);
    void on_signalStrJudgementCB_currentIndexChanged(int index);
    void on_connectTimeMonitoringCB_currentIndexChanged(int index);
    void on_subMaskApplyBtn_clicked(bool checked);
    void on_SIMApplyBtn_clicked(bool checked);
    void slotReadDeviceMode();
    void slotRefreshSimSettings();

private:
    void showInfoBox(const QString &text);
    void selectModeIndex(int index);
    // Apply of the subnet mask is on only while the device mode and the setting are known.
    void enableSubnetApply();
    using Steps = std::vector<ReadChain::Step>;
    // What a run of the SIM readers has found so far, for its later steps.
    struct SimRun
    {
        bool slotsFailed = false; // the slots (or the SIM settings) could not be read
        int count = 0;            // SIMs found (0 when the slots could not be read)
        int kind = 0;             // what the run shows: 0 no SIM usable, 1 one SIM, 2 two
        bool typeFirst = false;   // the network type decides the SIM picture
        bool roaming = false;
        bool autoSwitch = false;
        bool ended = false; // the SIM error is shown: the rest of the run is not asked
    };
    // One exchange of a run of readers: queued in chain, or at once (blocking) without one.
    ReadChain::Step ask(ReadChain *chain, const char *command, ReadChain::Take take);
    // The runs of readers, as steps (chain: queued in it; null: blocking).
    Steps loadSteps(ReadChain *chain);
    Steps simStatusSteps(ReadChain *chain);
    Steps simSlotSteps(ReadChain *chain, const std::shared_ptr<SimRun> &run);
    Steps deviceModeSteps(ReadChain *chain);
    Steps networkTypeSteps(ReadChain *chain, std::function<void(bool roaming)> roaming = {});
    Steps signalLevelSteps(ReadChain *chain);

    // The readers' handling of their answers (ok: the device answered OK).
    void takeDeviceMode(bool ok, const QByteArray &answer);
    bool takeSubnetMask(bool ok, const QByteArray &answer);
    void takeOperator(bool ok, const QByteArray &answer);
    bool takeAutoSwitch(bool ok, const QByteArray &answer);
    // What an answer to "at+mgop=mododr" and "AT^SYSINFOEX" shows (the readers' and the
    // mode change's).
    bool takeNetworkMode(bool ok, const QByteArray &answer);
    bool takeNetworkType(const QByteArray &answer);
    // The signal level's two answers ("at+cpin?": false when no SIM is usable, "AT^HCSQ?").
    bool takeSimForSignal(const QByteArray &sim);
    void takeSignalLevel(const QByteArray &answer);
    // One step of the mode change: the exchange in the change's run, then next.
    void modeStep(const char *command, unsigned timeoutMs,
                  std::function<void(const Command::Reply &)> next);
    void endModeChange(bool ok);
    // The rest of a restore's Network half, after its network mode.
    void applyRestOfBackup(const NetworkBackup &now, const NetworkBackup &values);

    PageHost &host;
    Ui::Network *ui = nullptr;
    bool selectingMode = false; // the combo is set by the program, not by the user

    bool deviceModeKnown = false;
    int modeRetryCount = 0;
    int simCount = 0;
    int activeSlot = 0;
    bool subnetKnown = false;
    int modeIndex = 0;   // 0 Auto, 1 5G Only, 2 4G Only
    int subnetIndex = 0; // 0 Dynamic, 1 Dynamic with ABC, 2 Static
    QString staticMask;
    int primarySlot = 0;
    bool simError = true;
    QList<QByteArray> simFields;      // the SIM-management fields last read
    QList<QByteArray> shownSimFields; // the fields last shown in the controls
    int routerMode = 0;
    bool quiet = false; // a restore runs: no boxes from the set operations
    // The network-mode change that runs: its hold on the window, its run on the channel, and
    // who waits for its end.
    std::unique_ptr<DeviceOperation> modeOperation;
    std::unique_ptr<Command::Run> modeRun;
    std::function<void(bool)> modeDone;

    QTimer pollTimer;       // 5 s: SIM state, then network mode
    QTimer modeRetryTimer;  // 1 s while the device mode cannot be read, at most 121 times
    QTimer simRefreshTimer; // 5 s: the device's SIM settings into the controls when changed
    // The background reads under way, one chain each: the initial read's part, a poll tick,
    // a retry of the device mode.
    ReadChain loadChain;
    ReadChain pollChain;
    ReadChain modeChain;
};
