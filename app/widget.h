#pragma once

#include "device/command.h"
#include "pages/common/pagehost.h"
#include "pages/common/signalhistory.h"

#include <QTimer>
#include <QTranslator>
#include <QWidget>

class DeviceNotices;
class QAction;
class Home;
class TrayIcon;
class Security;
class Network;
class System;
class LoginDialog;
class QCloseEvent;
class QProgressDialog;
class SignalWindow;
class StatusStrip;
class WaitProgressWidget;

namespace Ui {
class Widget;
} // namespace Ui

// The program's one top-level window: it owns the AT channel, the four pages, the dialogs, the
// busy overlay and the timers that drive all background work (the heartbeat above all). The
// pages reach it only as their PageHost; it wires their signals to each other.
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
    void applyNetworkBackup(const NetworkBackup &record) override;
    SecurityRestoreResult applySecurityBackup(const SecurityBackup &record) override;

    // The CD-ROM mode switch: the device's installer volume and the command that turns it
    // into a modem.
    bool FindCdromDrive(char *driveLetter);
    bool SendCdromData(char driveLetter);
    // The device node of the volume FindCdromDrive found last: what SendCdromData opens where
    // volumes have no drive letters.
    QString cdromDevice;

    // The over-the-air update's final status (otafollowup.cpp): 0 done (message to tell), 1
    // failed (message to warn), -1 not final (message empty). A failed search for the update
    // asks the device why.
    int FotaStatusText(const QString &status, QString *message);

    // Start-up PIN checks run by the initial read.
    // Reads the ME-PIN lock state into meLocked and meLockMode.
    void ReadMePinLockState();
    // A locked device is unlocked with the stored ME-PIN (auto entry) or the user is asked.
    void CheckMePinAtStartup();
    // A SIM that waits for its PIN (and the device does not enter it itself) or its PUK is
    // asked for it; an unreadable state is retried by simCheckTimer.
    void CheckSimPinAtStartup();

    Home *home = nullptr;
    Security *security = nullptr;
    Network *network = nullptr;
    System *system = nullptr;
    QTranslator translator;
    // Qt's own texts (the buttons of message boxes and file dialogs) in Japanese; installed
    // only while Japanese is shown.
    QTranslator qtTranslator;
    LoginDialog *loginDialog = nullptr;
    Command command;
    QTimer initTimer;
    QProgressDialog *progressDialog = nullptr;
    int progressValue = 0;
    bool isEnglish = false;
    QTimer heartTimer;
    QTimer simCheckTimer;
    int simCheckTries = 0;
    bool meLocked = false;     // the ME-PIN lock is on (waiting, or unlocked)
    int meLockMode = 0;        // 0 lock off, 1 waiting for the ME-PIN, 2 on and unlocked
    bool simNeedsCode = false; // the SIM waits for a code the user must enter
    bool simStateRead = false; // the last SIM check could read what the SIM waits for
    QString simCodeKind;       // "PIN" or "PUK" when simNeedsCode
    bool quitting = false;     // the program is ending: the initial read goes no further
    QTimer powerIconTimer;
    bool deviceAbsent = false;
    bool deviceReady = false;
    int removalTicks = 0;
    bool resumePending = false;
    bool lastSeenDiag = false;
    QString progressDataPath;
    WaitProgressWidget *waitWidget = nullptr;
    // When the busy overlay of a firmware update was started (platform::clock::tickMs): the
    // local update's time limit is measured from here.
    qint64 updateStartMs = 0;

signals:
    void updateUi();
    void SetProgressSignal();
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

public slots:
    void updateInitData();
    void updateHeartData();
    void updatePowerIcon();
    void SetProgressData();
    void startProgress();
    void stopProgress();
    void finshProgress(bool isOk);
    void on_HomeButton_clicked();
    void on_SecurityButton_clicked();
    void on_SystemButton_clicked();
    void on_NetworkButton_clicked();
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void checkAutoSimpin();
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
    void applyFonts();
    void openManual();
    void reRenderLanguage();
    void showInitProgress();
    void onPageChanged(int index);
    // One step of the initial read's progress, announced by the Home page.
    void stepInitProgress();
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
    // The start-up SIM dialog is being run: a further SIM check asks through it.
    bool simDialogRunning = false;
    // Says once why the CD-ROM drive could not be opened or commanded, when it is a question
    // of rights.
    void hintCdromAccess(int errorCode);
    bool cdromAccessHinted = false;
    // Heartbeat ticks that belong to a running firmware update (the over-the-air one in
    // otafollowup.cpp).
    void fotaHeartbeatTick();
    void localUpdateHeartbeatTick();
    // Connects what a start-up dialog asks of the window.
    void connectLoginDialog(LoginDialog *dialog);
    // Places a dialog centred over the window.
    void centreOver(QWidget *dialog) const;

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
};
