#pragma once

#include "device/lockanswers.h"
#include "device/readchain.h"
#include "pages/common/backuprecords.h"

#include <QMap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
// half; simlocks.cpp: the SIM-PIN operations; securityrestore.cpp: the restore.
//
// A code goes to the device when the user typed it, when the device took it in this session,
// or when a restore found it in the backup and the device reports more than one attempt
// left. An operation says what the device did: "does not match" only for a code the device
// refused (with the attempts it reports), "disconnected" when it did not answer.
class Security : public QWidget
{
    Q_OBJECT

public:
    explicit Security(PageHost &host, QWidget *parent = nullptr);
    ~Security() override;

    // Lock states as the periodic check compares them, keyed "me-pin", "me-auto-pin",
    // "sim1-pin", "sim1-auto-pin", "sim2-pin", "sim2-auto-pin".
    using LockSnapshot = QMap<QString, bool>;

    // Reads all lock states from the device and arranges the controls after them, at once (a
    // user operation's re-read).
    void RefreshSecurityPage();
    // The same reads as a chain of queued requests, the event loop running meanwhile (the
    // page's part of the initial read): done is called once, at its end. A lock read still
    // under way (an earlier load, whose done is then not called, or the 8-second check) is
    // dropped first.
    void RefreshSecurityPage(std::function<void()> done);
    // The six snapshot keys read from the device without touching a control (fewer when a
    // read failed, none when the first one did).
    LockSnapshot ReadLockSnapshot();
    // The shown snapshot differs from the device snapshot.
    bool LockSnapshotChanged() const;
    // The SIM slot in use: 1, 2, or 0 for none.
    int QueryActiveSimSlot();
    // A chain of lock reads (a load or the 8-second check) is under way; locksRead tells its
    // end.
    bool isReadingLocks() const { return lockChain.isRunning(); }
    // The auto-entry read of a retry is under way; autoEntryRead tells its end.
    bool isReadingAutoEntry() const { return autoEntryChain.isRunning(); }

    // The page's half of a settings backup. The SIM fields follow the Network page's
    // SIM-management value (0: none) and its active slot. The codes are those the device took
    // in this session.
    void GetSecurityBackup(SecurityBackup *out, int simManagement, int networkActiveSlot);
    // Replays a backup without a dialog or a box. A code goes to the device only where it
    // cannot cost the last attempt (the device reports more than one left), the code the
    // device took in this session before the file's; a SIM code only to the SIM it was saved
    // from, when that SIM is in use. The result names every part, restored or not.
    SecurityRestoreResult ApplySecurityBackup(const SecurityBackup &record);

    // Codes the device took in this session. Only these go to the device's SIM auto entry,
    // and a restore prefers them to the file's.
    // The ME-PIN the device took (the start-up check, its dialog, the page's operations).
    void mePinAccepted(const QString &pin);
    QString acceptedMePin() const { return sessionMePin; }
    // The SIM in use took pin (the start-up dialog): kept for the slot in use.
    void simPinAcceptedInUse(const QString &pin);
    // The PIN the SIM of slot 1 or 2 last took, empty when none did.
    QString acceptedSimPin(int slot) const;
    // The device (re)arrived: the SIMs' PINs are to be entered again before they are kept.
    void forgetSimPins();

    // Enables or disables every control of the ME-PIN and both SIM-PIN groups.
    void setAllControlsEnabled(bool on);
    // Enables or disables the controls of SIM slot 1 or 2 without changing what is checked.
    void setSimControlsEnabled(int simNum, bool on);

    // Stops the retries that wait for the device (the SIM auto-entry read) and zeroes their
    // counts, and drops the reads under way (nothing more of them is sent; a load's done is
    // called, so that its initial read goes no further): the device has gone.
    void stopRetries();
    // Stops every timer of the page that talks to the device (the retries and the 8-second
    // lock-change check) and drops the reads under way as stopRetries does: the device is
    // handed to a flashing tool. The next initial read starts the check again.
    void stopTimers();
    // The page's timers that the initial read starts and that talk to the device (the
    // 8-second lock-change check, the 500 ms SIM auto-entry read retry): the heartbeat holds
    // them while it waits.
    std::array<QTimer *, 2> initialReadTimers() { return {&refreshTimer, &simAutoReadTimer}; }
    // The 8-second lock-change check runs.
    bool isCheckingLocks() const { return refreshTimer.isActive(); }
    // The SIM auto-entry read is retried every 500 ms, and its failed tries so far.
    bool isRetryingAutoEntryRead() const { return simAutoReadTimer.isActive(); }
    int autoEntryReadTries() const { return simAutoReadTries; }
    // The lock states the controls show, and those the last check read from the device.
    LockSnapshot shownLocks() const { return shownSnapshot; }
    LockSnapshot deviceLocks() const { return deviceSnapshot; }

signals:
    // The SIM waits for its PUK: the window's start-up SIM check asks for it.
    void simPukRequired();
    // A chain of lock reads (a load, or an 8-second check with the re-read it led to) ended.
    void locksRead();
    // The auto-entry read of a retry ended.
    void autoEntryRead();

public slots:
    void on_pushButtonMEPIN_clicked();
    void on_pushButtonSIM1Apply_clicked();
    void on_pushButtonSIM1Change_clicked();
    void on_pushButtonSIM2Apply_clicked();
    void on_pushButtonSIM2Change_clicked();
    bool ChangeSIMPIN(int simNum);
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
    // The SIM auto-entry read retry's tick (500 ms): one queued read; a tick while the last
    // one's read is under way does nothing.
    void slotReadSimPin();
    // The 8-second lock-change check's tick: the lock states as a chain of queued reads and,
    // when they differ from those shown, the page's reads in the same chain. A tick while a
    // lock read is under way does nothing.
    void slotRefreshSecPara();
    void showMessageBox(const QString &strContent);
    void updateUiLanguage();
    // Follows a change of the active SIM slot.
    void setSIMEnabledStatus();

private:
    // What CheckSIMPINState found about the SIM in use.
    struct SimState
    {
        bool answered = false;    // the lock query was answered
        bool lockOn = false;      // the SIM's PIN lock is on
        bool waitsForPuk = false; // the lock is on and the SIM waits for its PUK
        bool autoEntry = false;   // the device enters the SIM's PIN itself
    };
    // Whether a SIM found waiting for its PUK is announced (simPukRequired): an operation
    // the user started announces it, a restore keeps quiet.
    enum class PukNotice
    {
        Announce,
        Quiet
    };
    // What became of a command that carries a code.
    enum class Sent
    {
        Accepted, // the device answered OK
        Refused,  // the device answered with an error
        Lost      // no answer (the device went away or is absent): the result is unknown
    };
    using Part = SecurityRestoreResult::Part;

    // The page's lock reads, written once for both forms: each question is a step that ask
    // makes, a queued request of lockChain or an exchange at once (runAtOnce), and its answer
    // goes to the same handling. A step whose skip says so goes on without asking (the read it
    // belongs to ended early).
    using Ask = std::function<ReadChain::Step(const char *query, ReadChain::Take take)>;
    using Skip = std::function<bool()>;
    using Steps = std::vector<ReadChain::Step>;
    // What a run of read steps has found so far.
    struct StepsRead
    {
        bool over = false; // a read failed: the rest is not asked
        bool simLock = false;
        int slot = 0;
    };
    Ask queuedAsk();
    Ask askAtOnce();
    // Runs steps made by askAtOnce as one run of exchanges: after a time-out the rest write
    // nothing.
    void runAtOnce(const Steps &steps);
    // The reads of RefreshSecurityPage.
    void pageReadSteps(const Ask &ask, const Skip &skip, Steps *steps);
    // The reads of ReadLockSnapshot, into out.
    void snapshotSteps(const Ask &ask, const Skip &skip, std::shared_ptr<LockSnapshot> out,
                       Steps *steps);
    // The handling of the page read's answers; false when the read ends there.
    bool takeShownMeLock(bool ok, const QByteArray &answer);
    bool takeShownSimLock(bool ok, const QByteArray &answer);
    void showActiveSlot(int slot, bool simLock);
    bool takeShownAutoEntry(bool ok, const QByteArray &answer, int slot);
    // The handling of a retry's auto-entry answer.
    void takeAutoEntryRetry(bool ok, const QByteArray &answer);
    // Drops the lock reads under way; a load's done is called.
    void dropLockReads();

    // A box with the title " " and an OK button (a restore shows none: it reports its parts).
    void showInformation(const QString &text);
    // A question with Yes and No; true on Yes.
    bool askYesNo(const QString &text);
    // password.ini, read and written afresh each time (group "Security").
    static QString readSecurityValue(const char *key);
    static bool writeSecurityValue(const char *key, const QString &value);

    // One command with a code, its answer looked at.
    Sent sendCode(const QByteArray &command);
    // The device lock as the device reports it; nullopt when it did not answer.
    std::optional<Answers::MeLockAnswer> readMeLock();
    // What the SIM in use waits for, with its attempts left; nullopt without an answer.
    std::optional<Answers::SimCodeAnswer> readSimCode();
    // The device lock (field 1 is '2': on and unlocked) with the attempts left (field 3);
    // nullopt, after the "ME-PIN State error" box when the device did not answer, when the
    // answer held no lock fields.
    struct MeLockState
    {
        bool lockOn = false;
        std::optional<int> attemptsLeft;
    };
    std::optional<MeLockState> CheckMEPINState();
    // The SIM lock, what the SIM waits for and the device's auto entry, after the SIM's
    // 500 ms to settle.
    SimState CheckSIMPINState(int simNum, PukNotice notice = PukNotice::Announce);
    // The SIM lock alone; false when it is off or the query failed.
    bool QuerySIMPIN(int simNum);
    // The device's own SIM-PIN entry is on.
    bool SIMAutoCheck();
    void CloseSIMAuto();

    // ME-PIN operations (the enable pair and the disable pair differ in little).
    bool enableMePin(bool autoEntry);
    bool disableMePin(bool autoEntry);
    // The new ME-PIN and its confirmation from the dialog. False when the dialog was
    // cancelled (the page has been re-read).
    bool askNewMePin(QString *pin, QString *confirmation);
    // The ME-PIN that unlocks, from the dialog.
    bool askMePin(QString *pin);
    // Runs an ME-PIN dialog in the window's language; a cancel re-reads the page. True on OK.
    template <typename Dialog> bool runMePinDialog(Dialog &dialog);
    // Before a typed ME-PIN could cost the last attempt: with none left says so, with one left
    // asks. False when nothing is to be sent (the page has been re-read).
    bool meAttemptAllowed(std::optional<int> attemptsLeft);
    // Writes the file; false when it could not be written.
    bool storeMePinState(const QString *password, bool autoEntry);
    // The failure of an ME-PIN operation: the warning, then the page re-read.
    bool refuseMePin(const QString &text);
    // The device refused a typed ME-PIN: says so with the attempts it reports.
    bool refuseMeCode();
    // The device did not answer a command: says that the result is unknown.
    bool reportLost(const QString &what);

    // SIM-PIN operations.
    // The PIN of a SIM operation from its dialog (SIMPINEnable when enabling, else
    // SIMPINDisable); the enable dialog shows the configured default beside its empty field
    // when offerDefault is set. False when the dialog was cancelled (the page re-read).
    bool askSimPin(bool enabling, int simNum, bool offerDefault, QString *pin);
    // False, with the message, for a PIN that breaks the code rule (the page re-read).
    bool checkSimPinRule(int simNum, const QString &pin);
    // Before a typed SIM PIN could cost the last attempt: a blocked SIM is said to be blocked
    // (the PUK is asked for), with one attempt left the user is asked. False when nothing is
    // to be sent (the page has been re-read).
    bool simAttemptAllowed(int simNum);
    // The PIN that turns a lock off, from SIMPINDisable; false while the SIM waits for its
    // PUK, when the dialog was cancelled, or when the PIN breaks the rule.
    bool pinToUnlock(int simNum, const SimState &sim, QString *pin);
    // Asks for a PIN (see askSimPin) and sends the lock-on command with it, so the SIM checks
    // it; a PIN the SIM took is kept as this slot's accepted PIN. False, with the refusal or
    // the lost device told (`what` names the operation), when nothing was accepted.
    bool lockOnWithTypedPin(int simNum, bool offerDefault, const QString &what, QString *pin);
    // Hands the device the PIN for its own SIM-PIN entry and turns that entry on. A refusal
    // of either command turns the entry off again and fails the operation; lockSet says that
    // the operation has just turned the lock on.
    bool handOverAutoEntryPin(int simNum, const QString &pin, bool lockSet);
    // The SIM refused a typed PIN: says so with the attempts left, or that the SIM is now
    // blocked (then the PUK is asked for).
    bool refuseSimCode(int simNum);
    // The lock query after a command contradicts it: "SIM%1-PIN code does not match.".
    bool refuseSimPin(int simNum);
    void simPinAccepted(int slot, const QString &pin);
    QCheckBox *simAutoEntryBox(int simNum) const;
    QRadioButton *simEnableButton(int simNum) const;
    QRadioButton *simDisableButton(int simNum) const;
    QPushButton *simChangeButton(int simNum) const;
    QPushButton *simApplyButton(int simNum) const;
    // Checks the slot's Disable button, unchecks its Auto Entry box and disables its controls.
    void disableSimSlot(int simNum);
    // Shows the active slot's lock (Enable or Disable, its Auto Entry box and Change button).
    void showSimLock(int simNum, bool lockOn);
    // Runs the operation Apply of slot simNum chooses.
    void applySimLock(int simNum);

    // The restore's parts (securityrestore.cpp).
    void restoreMeLock(const SecurityBackup &record, QList<Part> *parts);
    void restoreSimLocks(const SecurityBackup &record, QList<Part> *parts);
    // The SIM code for a restore: the one the SIM of slot took in this session, else the
    // file's when it keeps the code rule, else empty.
    QString restoreSimCode(int slot, const QString &fromFile) const;
    // A command with a code that a restore may send: only when the attempts left are known
    // to be more than one. Adds the part (skipped, refused or unknown) unless it was accepted.
    bool restoreSimCommand(int slot, const QString &name, const QByteArray &command,
                           QList<Part> *parts);
    static Part part(Part::Outcome outcome, const QString &name, const QString &reason = {});

    int activeSlot = -1; // the slot the SIM groups were last arranged for
    // The auto entry the last SIM check found: a slot that comes into use with its lock on
    // shows it.
    bool lastSimAutoEntry = false;
    // Retries the SIM auto-entry read every 500 ms while the device cannot answer it.
    QTimer simAutoReadTimer;
    int simAutoReadTries = 0;
    LockSnapshot shownSnapshot;
    LockSnapshot deviceSnapshot;
    QTimer refreshTimer;       // the 8-second lock-change check
    QString sessionMePin;      // the ME-PIN the device took in this session
    QString sessionSimPins[2]; // the PIN the SIM of slot 1 and 2 took in this session
    PageHost &host;
    Ui::Security *ui = nullptr;
    // The queued lock reads (a load or the 8-second check: one at a time) and the done of a
    // load under way; the queued auto-entry read of the retry.
    ReadChain lockChain;
    std::function<void()> loadDone;
    ReadChain autoEntryChain;
};
