#pragma once

#include "device/command.h"
#include "pages/common/pagehost.h"
#include "pages/common/signalhistory.h"

#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <memory>

class DeviceNotices;
class Heartbeat;
class QAction;
class Home;
class TrayIcon;
class Security;
class Network;
class System;
class QCloseEvent;
class SignalWindow;
class StartupCheck;
class StatusStrip;
class TimerHold;
class WaitProgressWidget;

namespace Ui {
class Widget;
} // namespace Ui

// The program's one top-level window: it owns the AT channel, the four pages, the dialogs, the
// busy overlay, the heartbeat (app/heartbeat.h), which drives the device's arrival and the
// initial read, and the start-up PIN check (app/startupcheck.h) that the initial read ends with.
// The pages reach it only as their PageHost; it wires their signals to each other.
class Widget : public QWidget, public PageHost
{
    Q_OBJECT

public:
    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    // The one window, nullptr while none exists.
    static Widget *instance();

    // Shows page index (0 Home, 1 Security, 2 Network, 3 System, 4 Help) and marks its button.
    void setPage(int index);
    // 1 loads Japanese, any other value English.
    void setLanguage(int language);
    // What the window does when the channel reports a line error: stops the pages' polling
    // and clears the device-ready flag so that the heartbeat starts the device afresh.
    void stopPolling();

    // PageHost
    Command &channel() override { return command; }
    StatusStrip &statusStrip() override;
    bool showsEnglish() const override { return isEnglish; }
    void showInfoMessage(const InfoMessage &message) override;
    int lastUsbPower() const override;
    SignalHistory &signalHistory() override { return history; }
    void fillSecurityBackup(SecurityBackup &record) override;
    void fillNetworkBackup(NetworkBackup &record) override;
    void applyNetworkBackup(const NetworkBackup &record, std::function<void()> done) override;
    std::unique_ptr<DeviceOperation> beginDeviceOperation() override;
    // A page's user operation (beginDeviceOperation) or the event loop of a box or dialog holds
    // the device: the heartbeat only checks the device's presence.
    bool deviceOperationRunning() const;
    // The Signal window's live-mode timer, once the window exists (held with the page timers).
    QTimer *signalLiveTimer();
    SecurityRestoreResult applySecurityBackup(const SecurityBackup &record) override;

    // The heartbeat: presence, arrival, initial read, the power icon.
    Heartbeat &heartbeat() { return *beat; }
    // The start-up PIN check: the ME-PIN, the SIM's PIN or PUK, the SIM dialog.
    StartupCheck &startupCheck() { return *startup; }
    // The pages and the busy overlay of a firmware update.
    Home *home() const { return homePage; }
    Security *security() const { return securityPage; }
    Network *network() const { return networkPage; }
    System *system() const { return systemPage; }
    WaitProgressWidget *busyOverlay() const { return waitWidget; }
    // The page shown (0 Home, 1 Security, 2 Network, 3 System, 4 Help).
    int currentPage() const;
    // From the end of the first initial read on, the Home poll runs while its page is shown.
    void followPageChanges();

    // The over-the-air update's final status (otafollowup.cpp): 0 done (message to tell), 1
    // failed (message to warn), -1 not final (message empty). A failed search for the update
    // asks the device why.
    int FotaStatusText(const QString &status, QString *message);

    // The program is ending: the initial read goes no further.
    bool isQuitting() const { return quitting; }

    // The over-the-air update's follow-up (otafollowup.cpp) as it stands.
    struct FotaWatch
    {
        int removalTicks = 0;       // ticks without any of the device's ports
        bool resumePending = false; // an update to resume once the device is back
        bool lastSeenDiag = false;  // its diagnostic port was the last one seen
    };
    FotaWatch fotaWatch() const { return fota; }

signals:
    void updateUi();
    // What the tray icon and the desktop notifications follow (app/devicenotices.h).
    // The arrival's pages have read the device (the start-up PIN checks come next).
    void deviceRead();
    // The initial read has ended.
    void initialReadDone();
    // The heartbeat found no device where one was, or none at its first tick.
    void deviceLeft();
    // The start-up check asks for the SIM's "PIN" or "PUK".
    void simCodeAsked(const QString &kind);
    // A firmware update ended: finished (true) or failed.
    void firmwareUpdateEnded(bool ok);
    // The over-the-air update's status read says the device found new firmware.
    void fotaUpdateFound();
    // The local update's time limit passed before the flashing tool reported.
    void localUpdateTimedOut();
    // The device stayed away during the over-the-air update and the update was given up;
    // resumable: it was installing and goes on when plugged in again.
    void removedDuringUpdate(bool resumable);

public slots:
    void on_HomeButton_clicked();
    void on_SecurityButton_clicked();
    void on_SystemButton_clicked();
    void on_NetworkButton_clicked();
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    // An update takes the device (or the program quits): every timer that talks to the
    // device stops (the polls, the retries, the power icon) and the ready flag is cleared, so
    // that nothing opens its port until the heartbeat finds it again after the update.
    void stopDeviceTimers();
    // Ends the program: closes the AT port, stops the timers and ends the event loop with 0.
    void quitProgram();
    // Brings the window back (from the tray, or minimised) to the front.
    void showFromTray();
    // A further window the tray's menu opens (placed above its Quit); nothing without a tray.
    void addTrayWindowAction(QAction *action);
    // The device refused the ME-PIN: the Home, System and Security pages are disabled.
    void lockPages();
    // Opens the Signal window (one, kept while the window lives) or raises it.
    void openSignalWindow();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setUp();
    // Holds the device for a user operation (cover: with the busy overlay) or for the event
    // loop of a box or dialog; the last token to end gives the device back.
    std::unique_ptr<DeviceOperation> holdDevice(bool cover);
    void startProgress();
    void stopProgress();
    // The busy overlay's wait of a local update ended (done, failed or its limit passed).
    void finishLocalUpdateWait(bool isOk);
    // A heartbeat tick while a firmware update holds the device: true when the update took it.
    bool followUpdate();
    void applyFonts();
    void openManual();
    void reRenderLanguage();
    void onPageChanged(int index);
    // The over-the-air update (otafollowup.cpp). It started: the follow-up starts afresh.
    void onFotaStarted();
    // The device answers: one read of its status; a final one ends the update with its box.
    void followFotaResult();
    // The device is away: its diagnostic port, or the removal message after 90 ticks without
    // any of its ports.
    void watchFotaRemoval();
    // The overlay's limit passed while the update ran.
    void fotaWaitFinished(bool isOk);
    // When the device's port opened during the over-the-air update (platform::clock::tickMs):
    // its status is asked once it has had its moment to settle.
    qint64 fotaPortOpenedMs = 0;
    // The user asked to close while an update ran: the window closes once the update has ended
    // (after its outcome was told). Checked after the event that may have ended it.
    void closeAfterUpdateIfAsked();
    bool closeAfterUpdate = false;
    FotaWatch fota;
    // The program is ending (quitProgram, or a close after an update): the initial read goes
    // no further and Close asks nothing.
    bool quitting = false;
    // Heartbeat ticks that belong to a running firmware update (the over-the-air one in
    // otafollowup.cpp).
    void fotaHeartbeatTick();
    // The local update's tick: the flasher's progress file, the time limit.
    void localUpdateHeartbeatTick();

    // The tray icon and the desktop notifications; Close hides the window when the user chose
    // to keep the program running in the tray, until the tray's Quit.
    void setUpTray();
    TrayIcon *tray = nullptr;
    DeviceNotices *notices = nullptr;
    bool quitFromTray = false;

    SignalHistory history; // every signal reading of the last 24 hours
    SignalWindow *signalWindow = nullptr;
    Ui::Widget *ui = nullptr;
    static Widget *s_instance;

    Command command;
    Home *homePage = nullptr;
    Security *securityPage = nullptr;
    Network *networkPage = nullptr;
    System *systemPage = nullptr;
    std::unique_ptr<Heartbeat> beat;
    std::unique_ptr<StartupCheck> startup;
    QTranslator translator;
    // Qt's own texts (the buttons of message boxes and file dialogs) in Japanese; installed
    // only while Japanese is shown.
    QTranslator qtTranslator;
    bool isEnglish = false;
    WaitProgressWidget *waitWidget = nullptr;
    QString progressDataPath;
    // When the busy overlay of a firmware update was started (platform::clock::tickMs): the
    // local update's time limit is measured from here.
    qint64 updateStartMs = 0;
    // The user operations running (beginDeviceOperation): how many, and the timers they hold.
    // Shared with the tokens, which may end after the window.
    struct Operations;
    std::shared_ptr<Operations> operations;
};
