#pragma once

#include <QTimer>
#include <QWidget>

namespace Ui {
class Network;
}

// Page 2: network mode, the subnet mask of the device's LAN side and the dual-SIM policy.
class Network : public QWidget
{
    Q_OBJECT

public:
    explicit Network(QWidget *parent = nullptr);
    ~Network() override;

    // Off when the device goes away. Switching on leaves the subnet controls to the subnet and
    // device-mode reads, and keeps the options that depend on a disabled check locked.
    void setControlsEnabled(bool on);
    // The page's part of the initial read after the device has arrived.
    void loadNetworkData();

    // The 5-second poll of the SIM state and the network mode, started after the initial read.
    QTimer pollTimer;

signals:
    // After each SIM refresh: the Security page follows the active slot.
    void ReadSIMFinished();

public slots:
    void updateUiLanguag();

private:
    Ui::Network *ui = nullptr;
};
