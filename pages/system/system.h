#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class PageHost;

namespace Ui {
class System;
}

// Page 3: the device's own settings (auto install, device mode, high-temperature class,
// bridge mode, firmware auto update), the reboot, and the buttons of the APN profile,
// settings backup and restore and the two firmware updates.
class System : public QWidget
{
    Q_OBJECT

public:
    explicit System(PageHost &host, QWidget *parent = nullptr);
    ~System() override;

    // Sets the enabled state of the sixteen device controls at once and clears the version
    // display. Off while the device is gone or locked.
    void EnableControls(bool on);
    // A device that only shows its download port can take nothing but a local firmware update.
    void enableLocalUpdateOnly();
    // The page's part of the initial read after the device has arrived.
    void InitSystemPara();
    // Shows the language-dependent values again after a language switch.
    void reRenderLanguage();

    bool autoInstallOn = false;
    bool tempClassA = false;
    bool bridgeOn = false;
    // Both false until the mode has been read, then always one true and one false.
    bool routerMode = false;
    bool modemMode = false;
    bool autoUpdateOn = false;
    // Read by the heartbeat: while either runs, its ticks belong to the update.
    bool localUpdateRunning = false;
    bool fotaRunning = false;
    QStringList restoreCommands;
    QString profileText;
    QString firmwareRevision;
    QString firmwareVersion;
    QString deviceImei;
    const QString appVersion;

    // Retries the device-mode read every 100 ms while the device cannot answer it; the
    // heartbeat stops it and zeroes the count when the device goes away.
    QTimer deviceModeRetryTimer;
    int deviceModeRetries = 0;
    // Stops the device-mode retry and zeroes its count: the device has gone.
    void stopRetries();
    // Re-reads auto update and auto install every 5 s once the mode is known.
    QTimer refreshTimer;

signals:
    void SetProgressSignal();
    void startProgressSignal();
    void stopProgressSignal();

public slots:
    void updateUiLanguag();

private:
    PageHost &host;
    Ui::System *ui = nullptr;
};
