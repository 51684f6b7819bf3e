#pragma once

#include "pages/common/backuprecords.h"

#include <QMap>
#include <QString>
#include <QTimer>
#include <QWidget>

class PageHost;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace Ui {
class Security;
}

// Page 1: the device lock (ME-PIN) and the PIN lock of each of the two SIM slots. Every code
// that reaches the device is checked by the rule of device/pincodes.h first; codes are never
// logged.
//
// security.cpp: the page, its refresh and snapshots, the ME-PIN operations and the backup
// half; simlocks.cpp: the SIM-PIN operations.
class Security : public QWidget
{
    Q_OBJECT

public:
    explicit Security(PageHost &host, QWidget *parent = nullptr);
    ~Security() override;

    // Lock states as the periodic check compares them, keyed "me-pin", "me-auto-pin",
    // "sim1-pin", "sim1-auto-pin", "sim2-pin", "sim2-auto-pin".
    using LockSnapshot = QMap<QString, bool>;

    // Reads all lock states from the device and arranges the controls after them.
    void RefreshSecurityPage();
    // Fills the six snapshot keys from the device without touching a control.
    void ReadLockSnapshot(LockSnapshot *map);
    // The shown snapshot differs from the device snapshot.
    bool LockSnapshotChanged() const;
    // The SIM slot in use: 1, 2, or 0 for none.
    int QueryActiveSimSlot();

    // The page's half of a settings backup. The SIM fields follow the Network page's
    // SIM-management value (0: none) and its active slot.
    void GetSecurityBackup(SecurityBackup *out, int simManagement, int networkActiveSlot);
    // Replays a backup: no dialog is opened and no box shown while it runs.
    void ApplySecurityBackup(const SecurityBackup &record);

    // Enables or disables every control of the ME-PIN and both SIM-PIN groups.
    void SetAllControlsEnabled(bool on);
    // Enables or disables SIM1's controls without changing what is checked.
    void SetSim1LockControlsEnabled(bool on);
    // Off: checks the slot's Disable button and unchecks its Auto Entry box first.
    void SetSim1ControlsEnabled(bool on);
    void SetSim2ControlsEnabled(bool on);

    // Stops the retries that wait for the device (the SIM auto-entry read) and zeroes their
    // counts: the device has gone.
    void stopRetries();
    // Stops every timer of the page that talks to the device (the retries and the 8-second
    // lock-change check): the device is handed to a flashing tool. The next initial read
    // starts the check again.
    void stopTimers();

    bool meLockOn = false;  // the last CheckMEPINState found the ME-PIN lock on
    bool simLockOn = false; // the last CheckSIMPINState found the SIM lock on
    QString simCodeState;   // "PIN" or "PUK" when the SIM waits for that code
    bool simAutoEntry = false;
    QString mePin;      // the ME-PIN last known to the page
    QString lastSimPin; // the SIM PIN of the last successful SIM operation
    QString sim1Pin;
    QString sim2Pin;
    bool simAutoCheck = false;
    bool restoring = false; // a restore runs: no dialog, no box
    int activeSlot = -1;    // the slot the SIM groups were last arranged for
    // Retries the SIM auto-entry read every 500 ms while the device cannot answer it.
    QTimer simAutoReadTimer;
    int simAutoReadTries = 0;
    LockSnapshot shownSnapshot;
    LockSnapshot deviceSnapshot;
    QTimer refreshTimer; // the 8-second lock-change check

signals:
    // The SIM waits for its PUK: the window's start-up SIM check asks for it.
    void simPukRequired();

public slots:
    void on_pushButtonMEPIN_clicked();
    void on_pushButtonSIM1Apply_clicked();
    void on_pushButtonSIM1Change_clicked();
    void on_pushButtonSIM2Apply_clicked();
    void on_pushButtonSIM2Change_clicked();
    bool CheckMEPINState();
    void CheckSIMPINState(int simNum);
    bool QuerySIMPIN(int simNum);
    bool ChangeSIMPIN(int simNum);
    void SIMAutoCheck();
    void CloseSIMAuto();
    bool EnableMEPIN_Auto();
    bool DisableMEPIN_Auto();
    bool EnableMEPIN();
    bool DisableMEPIN();
    bool EnableSIMPIN_Auto(int simNum);
    bool DisableSIMPIN_Auto(int simNum);
    bool EnableSIMPIN(int simNum);
    bool DisableSIMPIN(int simNum);
    void on_radioButtonMEPINEB_clicked(bool checked);
    void on_radioButtonMEPINDB_clicked(bool checked);
    void on_radioButtonSIM1PINEB_clicked(bool checked);
    void on_radioButtonSIM1PINDB_clicked(bool checked);
    void on_radioButtonSIM2PINEB_clicked(bool checked);
    void on_radioButtonSIM2PINDB_clicked(bool checked);
    void slotReadSimPin();
    void slotRefreshSecPara();
    void showMessageBox(const QString &strContent);
    void updateUiLanguag();
    // Follows a change of the active SIM slot.
    void setSIMEnabledStatus();

private:
    // A box with the title " " and an OK button, not shown during a restore.
    void showInformation(const QString &text);
    // password.ini, read and written afresh each time (group "Security").
    static QString readSecurityValue(const char *key);
    static bool writeSecurityValue(const char *key, const QString &value);

    // ME-PIN operations (the enable pair and the disable pair differ in little).
    bool enableMePin(bool autoEntry);
    bool disableMePin(bool autoEntry);
    // The new ME-PIN and its confirmation: mePin during a restore, else the dialog's fields.
    // False when the dialog was cancelled (the page has been re-read).
    bool askNewMePin(QString *pin, QString *confirmation);
    // The ME-PIN that unlocks: mePin during a restore when known, else the dialog's field.
    bool askMePin(QString *pin);
    // Runs an ME-PIN dialog in the window's language; a cancel re-reads the page. True on OK.
    template <typename Dialog> bool runMePinDialog(Dialog &dialog);
    // Writes the file after the device confirmed an ME-PIN operation; on a failed write shows
    // "ME-PIN code does not match." and returns false.
    bool storeMePinState(const QString *password, bool autoEntry);
    // The failure of an ME-PIN operation: the warning, then the page re-read.
    bool refuseMePin(const QString &text);

    // SIM-PIN operations.
    // The PIN of a SIM operation from its dialog (SIMPINEnable when enabling, else
    // SIMPINDisable), pre-filled with prefill; false when the dialog was cancelled.
    bool askSimPin(bool enabling, int simNum, const QString &prefill, QString *pin);
    // The PIN that turns a lock off: lastSimPin during a restore, else SIMPINDisable's field.
    // False while the SIM waits for its PUK or when there is no PIN (the page re-read), or
    // when it breaks the code rule (refused).
    bool pinToUnlock(int simNum, QString *pin);
    // The PIN a restore gives the auto-entry enable and the change: sim1Pin, else sim2Pin,
    // else empty (the operation then asks after all).
    QString restoredSimPin() const;
    // Hands the device the PIN for its own SIM-PIN entry and turns that entry on. A refusal
    // of either command turns the entry off again and fails the operation.
    bool handOverAutoEntryPin(int simNum, const QString &pin);
    // The failure of a SIM operation: "SIM%1-PIN code does not match.", then the page re-read.
    bool refuseSimPin(int simNum);
    QCheckBox *simAutoEntryBox(int simNum) const;
    QRadioButton *simEnableButton(int simNum) const;
    QRadioButton *simDisableButton(int simNum) const;
    QPushButton *simChangeButton(int simNum) const;
    QPushButton *simApplyButton(int simNum) const;
    void setSimControlsEnabled(int simNum, bool on);
    // Shows the active slot's lock (Enable or Disable, its Auto Entry box and Change button).
    void showSimLock(int simNum, bool lockOn);
    // Runs the operation Apply of slot simNum chooses, then keeps the PIN it used.
    void applySimLock(int simNum);

    PageHost &host;
    Ui::Security *ui = nullptr;
};
