#pragma once

#include <QTimer>
#include <QWidget>

class PageHost;

namespace Ui {
class Network;
}

// Page 2: network mode, the subnet mask of the device's LAN side and the dual-SIM policy.
class Network : public QWidget
{
    Q_OBJECT

public:
    explicit Network(PageHost &host, QWidget *parent = nullptr);
    ~Network() override;

    // Off when the device goes away. Switching on leaves the subnet controls to the subnet and
    // device-mode reads, and keeps the options that depend on a disabled check locked.
    void setControlsEnabled(bool on);
    // The page's part of the initial read after the device has arrived.
    void loadNetworkData();

    // The 5-second poll of the SIM state and the network mode, started after the initial read
    // and stopped when the device goes away.
    void startPoll() { pollTimer.start(); }
    void stopPoll() { pollTimer.stop(); }
    bool isPolling() const { return pollTimer.isActive(); }

signals:
    // After each SIM refresh: the Security page follows the active slot.
    void ReadSIMFinished();

public slots:
    void updateUiLanguag();

private:
    PageHost &host;
    Ui::Network *ui = nullptr;
    QTimer pollTimer;
};
