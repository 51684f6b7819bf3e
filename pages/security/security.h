#pragma once

#include <QTimer>
#include <QWidget>

class PageHost;

namespace Ui {
class Security;
}

// Page 1: the device lock (ME-PIN) and the PIN lock of each of the two SIM slots.
class Security : public QWidget
{
    Q_OBJECT

public:
    explicit Security(PageHost &host, QWidget *parent = nullptr);
    ~Security() override;

    // Enables or disables every control of the ME-PIN and both SIM-PIN groups.
    void SetAllControlsEnabled(bool on);
    // Reads all lock states from the device and arranges the controls after them.
    void RefreshSecurityPage();

    // Stops the retries that wait for the device (the SIM auto-entry read) and zeroes their
    // counts: the device has gone.
    void stopRetries();

    // Retries the SIM auto-entry read every 500 ms while the device cannot answer it.
    QTimer simAutoReadTimer;
    int simAutoReadTries = 0;

public slots:
    // Follows a change of the active SIM slot.
    void setSIMEnabledStatus();
    void updateUiLanguag();

private:
    PageHost &host;
    Ui::Security *ui = nullptr;
};
