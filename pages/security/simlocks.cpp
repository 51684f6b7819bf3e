// The Security page's SIM-PIN side: the lock of the SIM in the active slot, the device's own
// entry of that PIN ("Auto Entry") and the change of the PIN. The slot number only chooses the
// page's controls and the texts: every command addresses the SIM in use.
#include "device/lockanswers.h"
#include "device/pincodes.h"
#include "pages/common/pagehost.h"
#include "pages/common/programsettings.h"
#include "pages/common/prompt.h"
#include "pages/security/lockcommands.h"
#include "pages/security/security.h"
#include "pages/security/simpinchange.h"
#include "pages/security/simpindisable.h"
#include "pages/security/simpinenable.h"
#include "platform/clock.h"
#include "ui_security.h"

namespace {

// Mode 2 of AT+CLCK asks for the status of the SIM lock ("SC") without changing it.
// CheckSIMPINState and QuerySIMPIN send it, and Answers::parseSimLockOn reads the answer.
const char kSimLockQuery[] = "AT+CLCK=\"SC\",2\r\n";
// The answer goes to Answers::parseSimCode. It tells which code the SIM waits for (a Puk answer
// marks a blocked SIM) and how many PIN attempts are left. readSimCode and CheckSIMPINState both
// send it.
const char kSimCodeQuery[] = "AT^CPIN?\r\n";

using lockcommands::kAutoEntryOff;
using lockcommands::kAutoEntryOn;
using lockcommands::kAutoEntryQuery;
using lockcommands::kSlotQuery;
using lockcommands::quoted;

// Runs a SIM-PIN dialog; false when it was cancelled.
template <class Dialog> bool runPinDialog(Dialog &dialog, bool english, QString *pin)
{
    // The language is set before the dialog runs, so its texts match the page.
    dialog.setLanguage(english);
    // The PIN is read even when the dialog was cancelled. Callers use it only when the return
    // value is true.
    Prompt::current().runDialog(&dialog);
    *pin = dialog.pin();
    return !dialog.cancelled();
}

} // namespace

// ---- the SIM controls

QCheckBox *Security::simAutoEntryBox(int simNum) const
{
    // Any number other than 1 selects SIM2's control, so 0 or 3 give SIM2's box. The four
    // accessors below follow the same rule.
    return simNum == 1 ? ui->checkBoxSIM1AutoEy : ui->checkBoxSIM2AutoEy;
}

QRadioButton *Security::simEnableButton(int simNum) const
{
    return simNum == 1 ? ui->radioButtonSIM1PINEB : ui->radioButtonSIM2PINEB;
}

QRadioButton *Security::simDisableButton(int simNum) const
{
    return simNum == 1 ? ui->radioButtonSIM1PINDB : ui->radioButtonSIM2PINDB;
}

QPushButton *Security::simChangeButton(int simNum) const
{
    return simNum == 1 ? ui->pushButtonSIM1Change : ui->pushButtonSIM2Change;
}

QPushButton *Security::simApplyButton(int simNum) const
{
    return simNum == 1 ? ui->pushButtonSIM1Apply : ui->pushButtonSIM2Apply;
}

// Switches all five controls of a slot together, including its Apply button.
void Security::setSimControlsEnabled(int simNum, bool on)
{
    simEnableButton(simNum)->setEnabled(on);
    simDisableButton(simNum)->setEnabled(on);
    simAutoEntryBox(simNum)->setEnabled(on);
    simChangeButton(simNum)->setEnabled(on);
    simApplyButton(simNum)->setEnabled(on);
}

// Shows a slot as unlocked with Auto Entry off and greys it out. It is used for the slot not in
// use, and for both slots when no slot is reported.
void Security::disableSimSlot(int simNum)
{
    simDisableButton(simNum)->setChecked(true);
    simAutoEntryBox(simNum)->setChecked(false);
    setSimControlsEnabled(simNum, false);
}

// The Auto Entry box and Change button can be used only while the lock is shown as on. The Apply
// button and the other radio button keep their enabled state.
void Security::showSimLock(int simNum, bool lockOn)
{
    if (lockOn)
        simEnableButton(simNum)->setChecked(true);
    else
        simDisableButton(simNum)->setChecked(true);
    simAutoEntryBox(simNum)->setEnabled(lockOn);
    simChangeButton(simNum)->setEnabled(lockOn);
}

// A click only enables or disables the Auto Entry box. Nothing goes to the device until Apply is
// pressed.
void Security::on_radioButtonSIM1PINEB_clicked(bool)
{
    ui->checkBoxSIM1AutoEy->setEnabled(true);
}

void Security::on_radioButtonSIM1PINDB_clicked(bool)
{
    ui->checkBoxSIM1AutoEy->setEnabled(false);
}

void Security::on_radioButtonSIM2PINEB_clicked(bool)
{
    ui->checkBoxSIM2AutoEy->setEnabled(true);
}

void Security::on_radioButtonSIM2PINDB_clicked(bool)
{
    ui->checkBoxSIM2AutoEy->setEnabled(false);
}

// ---- reading the SIM state

int Security::QueryActiveSimSlot()
{
    // The result of the send is not checked, so parseActiveSimSlot decides from whatever the
    // answer holds. Callers treat any value other than 1 or 2 as no usable slot.
    QByteArray answer;
    sendAt(host, kSlotQuery, &answer);
    return Answers::parseActiveSimSlot(answer);
}

void Security::setSIMEnabledStatus()
{
    // The sequence object lives for the whole method, so the slot query and the lock query below
    // run inside it.
    const Command::Sequence sequence(host.channel());
    const int slot = QueryActiveSimSlot();
    // activeSlot holds the slot seen last. When the slot has not changed, the controls are left as
    // they are, so the checks made here run only on a change of slot.
    if (slot == activeSlot)
        return;
    activeSlot = slot;
    // A slot of 0, or any value other than 1 or 2, disables both slots.
    if (slot != 1 && slot != 2) {
        disableSimSlot(1);
        disableSimSlot(2);
        return;
    }
    setSimControlsEnabled(slot, true);
    const bool lockOn = QuerySIMPIN(slot);
    showSimLock(slot, lockOn);
    // The Auto Entry box is only ever checked here, from the cached value of the last
    // CheckSIMPINState, never unchecked.
    if (lockOn && lastSimAutoEntry)
        simAutoEntryBox(slot)->setChecked(true);
    // Only one slot is usable at a time: the other slot is shown unlocked and greyed out.
    disableSimSlot(slot == 1 ? 2 : 1);
}

Security::SimState Security::CheckSIMPINState(int simNum, PukNotice notice)
{
    // Every query goes to the SIM in use, so the slot number plays no part.
    Q_UNUSED(simNum)
    SimState sim;
    // The SIM needs a moment after a lock command before it reports the new state.
    platform::clock::sleepMs(500);
    QByteArray answer;
    // answered reflects only the lock query. The later queries can fail without changing it.
    sim.answered = sendAt(host, kSimLockQuery, &answer);
    // The PUK check runs only when the lock is on, so an unlocked SIM never reports waitsForPuk.
    if (sim.answered && Answers::parseSimLockOn(answer)) {
        sim.lockOn = true;
        if (sendAt(host, kSimCodeQuery, &answer)
            && Answers::parseSimCode(answer).code == Answers::SimCodeAnswer::Code::Puk) {
            sim.waitsForPuk = true;
            // A restore passes Quiet, so a blocked SIM is skipped there and no signal goes out.
            if (notice == PukNotice::Announce)
                emit simPukRequired();
        }
    }
    // A failed query counts as Auto Entry off.
    sim.autoEntry = sendAt(host, kAutoEntryQuery, &answer) && Answers::parseAutoEntryOn(answer);
    // The value is cached for setSIMEnabledStatus, which ticks the box with it after a slot
    // change.
    lastSimAutoEntry = sim.autoEntry;
    return sim;
}

std::optional<Answers::SimCodeAnswer> Security::readSimCode()
{
    QByteArray answer;
    // nullopt means the device did not answer, which callers keep apart from an answer that shows
    // no attempts left.
    if (!sendAt(host, kSimCodeQuery, &answer))
        return std::nullopt;
    return Answers::parseSimCode(answer);
}

bool Security::QuerySIMPIN(int simNum)
{
    Q_UNUSED(simNum)
    QByteArray answer;
    // Without an answer this returns false, so a lost device reads the same as an unlocked SIM.
    return sendAt(host, kSimLockQuery, &answer) && Answers::parseSimLockOn(answer);
}

bool Security::SIMAutoCheck()
{
    QByteArray answer;
    // Without an answer this returns false, so a lost device reads the same as Auto Entry off.
    return sendAt(host, kAutoEntryQuery, &answer) && Answers::parseAutoEntryOn(answer);
}

void Security::CloseSIMAuto()
{
    QByteArray answer;
    // The answer and the result of the send are both ignored.
    sendAt(host, kAutoEntryOff, &answer);
}

void Security::slotReadSimPin()
{
    // Only one read runs at a time. A call made while a read is running returns without counting a
    // try.
    if (autoEntryChain.isRunning())
        return;
    // The count grows once per started read and is reset only by a successful read or by giving
    // up.
    ++simAutoReadTries;
    // The answer goes to takeAutoEntryRetry, and autoEntryRead is emitted once the chain has
    // finished.
    autoEntryChain.start({autoEntryChain.read(kAutoEntryQuery,
                                              [this](bool ok, const QByteArray &answer) {
                                                  takeAutoEntryRetry(ok, answer);
                                              })},
                         [this] { emit autoEntryRead(); });
}

void Security::takeAutoEntryRetry(bool ok, const QByteArray &answer)
{
    if (!ok) {
        // Failed reads leave the timer running until one fails with the count above 60, that is,
        // the 61st started read.
        if (simAutoReadTries > 60) {
            // Stopped before the box: while it is open the timer must not ask again.
            simAutoReadTries = 0;
            simAutoReadTimer.stop();
            promptMessage(Prompt::Icon::Information, this, QString(),
                          tr("Auto Entry SIM - PIN code read failed"));
        }
        return;
    }
    // The box is set only for slot 1 or 2. With no usable slot the answer is dropped, but the
    // retries still stop.
    if (activeSlot == 1 || activeSlot == 2)
        simAutoEntryBox(activeSlot)->setChecked(Answers::parseAutoEntryOn(answer));
    simAutoReadTries = 0;
    simAutoReadTimer.stop();
}

// ---- the buttons

void Security::applySimLock(int simNum)
{
    // The two controls give four cases, each with its own operation. For example, the disable
    // button with the box ticked runs DisableSIMPIN_Auto.
    const bool autoEntry = simAutoEntryBox(simNum)->isChecked();
    if (simEnableButton(simNum)->isChecked()) {
        if (autoEntry)
            EnableSIMPIN_Auto(simNum);
        else
            EnableSIMPIN(simNum);
    } else if (autoEntry) {
        DisableSIMPIN_Auto(simNum);
    } else {
        DisableSIMPIN(simNum);
    }
}

void Security::on_pushButtonSIM1Apply_clicked()
{
    applySimLock(1);
}

void Security::on_pushButtonSIM2Apply_clicked()
{
    applySimLock(2);
}

void Security::on_pushButtonSIM1Change_clicked()
{
    ChangeSIMPIN(1);
}

void Security::on_pushButtonSIM2Change_clicked()
{
    ChangeSIMPIN(2);
}

// ---- what the user is told

bool Security::refuseSimPin(int simNum)
{
    // Used when the device accepted the command but the lock did not change. It always returns
    // false, so callers can return its result directly.
    showMessageBox(tr("SIM%1-PIN code does not match.").arg(simNum));
    RefreshSecurityPage();
    return false;
}

bool Security::refuseSimCode(int simNum)
{
    // The state is read after the refusal, so the message shows the attempts left after the wrong
    // PIN.
    const std::optional<Answers::SimCodeAnswer> sim = readSimCode();
    const bool blocked = sim && sim->pinBlocked();
    // The page is refreshed before the box appears, so the controls behind it show the device's
    // state.
    RefreshSecurityPage();
    if (blocked) {
        // The message for a blocked SIM takes precedence over the count of attempts.
        showMessageBox(tr("SIM%1-PIN code does not match.\nSIM%1 is blocked: its PUK is needed "
                          "to unblock it.")
                           .arg(simNum));
        // The window asks for the PUK.
        emit simPukRequired();
    } else if (sim && sim->pinAttemptsLeft) {
        showMessageBox(tr("SIM%1-PIN code does not match.\nSIM%1-PIN number of remaining "
                          "attempts: %2")
                           .arg(simNum)
                           .arg(*sim->pinAttemptsLeft));
    } else {
        // Used when the device did not answer or reported no count.
        showMessageBox(tr("SIM%1-PIN code does not match.").arg(simNum));
    }
    return false;
}

bool Security::checkSimPinRule(int simNum, const QString &pin)
{
    // A PIN that fails the check never reaches the device, so it costs no attempt.
    if (isValidSimPin(pin))
        return true;
    showMessageBox(tr("Enter any numeric 4-8 digits for SIM%1-PIN").arg(simNum));
    RefreshSecurityPage();
    return false;
}

bool Security::simAttemptAllowed(int simNum)
{
    // Without an answer the operation's own command finds the device gone.
    const std::optional<Answers::SimCodeAnswer> sim = readSimCode();
    // Returning true here lets the operation go ahead, and its own command then reports the lost
    // device.
    if (!sim)
        return true;
    if (sim->pinBlocked()) {
        RefreshSecurityPage();
        showMessageBox(tr("SIM%1 is blocked: its PUK is needed to unblock it.").arg(simNum));
        emit simPukRequired();
        return false;
    }
    // Only exactly 1 attempt asks the user. An unreported count (nullopt) compares unequal to 1,
    // so the operation goes ahead without asking.
    if (sim->pinAttemptsLeft == 1
        && !askYesNo(tr("Only 1 SIM%1-PIN attempt is left. If the PIN you enter is wrong, "
                        "SIM%1 is blocked until its PUK is entered.\nDo you want to continue?")
                         .arg(simNum))) {
        RefreshSecurityPage();
        return false;
    }
    return true;
}

// ---- the operations

bool Security::askSimPin(bool enabling, int simNum, bool offerDefault, QString *pin)
{
    bool answered = false;
    // Turning the lock on uses the enable dialog, which can show the configured default PIN.
    // Turning it off uses the disable dialog.
    if (enabling) {
        SIMPINEnable dialog(this, simNum);
        if (offerDefault)
            dialog.showDefaultPin(ProgramSettings::defaultSimPin());
        answered = runPinDialog(dialog, host.showsEnglish(), pin);
    } else {
        SIMPINDisable dialog(this, simNum);
        answered = runPinDialog(dialog, host.showsEnglish(), pin);
    }
    // On cancel the page is refreshed so the radio buttons go back to the device's state.
    if (!answered)
        RefreshSecurityPage();
    return answered;
}

bool Security::pinToUnlock(int simNum, const SimState &sim, QString *pin)
{
    // A SIM waiting for its PUK is refused without a message and before any dialog opens.
    if (sim.waitsForPuk) {
        RefreshSecurityPage();
        return false;
    }
    // The checks short-circuit in order: the attempt guard, then the dialog, then the PIN rule. A
    // refusal at any step skips the ones after it.
    return simAttemptAllowed(simNum) && askSimPin(false, simNum, false, pin)
           && checkSimPinRule(simNum, *pin);
}

bool Security::lockOnWithTypedPin(int simNum, bool offerDefault, const QString &what, QString *pin)
{
    // Shared by turning the lock on and by checking a PIN on a SIM that is already locked. what
    // names the operation if the device is lost.
    if (!simAttemptAllowed(simNum) || !askSimPin(true, simNum, offerDefault, pin)
        || !checkSimPinRule(simNum, *pin)) {
        return false;
    }
    switch (sendCode("AT+CLCK=\"SC\",1," + quoted(*pin) + "\r\n")) {
    case Sent::Refused:
        return refuseSimCode(simNum);
    case Sent::Lost:
        return reportLost(what);
    case Sent::Accepted:
        break;
    }
    // The PIN is recorded only after the SIM accepted it, which is the only source acceptedSimPin
    // gives the Auto Entry path.
    simPinAccepted(simNum, *pin);
    return true;
}

bool Security::handOverAutoEntryPin(int simNum, const QString &pin, bool lockSet)
{
    const Sent turnedOn = sendCode(kAutoEntryOn);
    // If turning Auto Entry on was not accepted, its outcome carries through and no PIN is sent.
    const Sent handed = turnedOn == Sent::Accepted
                            ? sendCode("AT+MGOP=newpincode," + pin.toLatin1() + "\r\n")
                            : turnedOn;
    if (handed == Sent::Accepted)
        return true;
    // Auto entry without a PIN the device took would fail the SIM at the next start.
    QByteArray answer;
    // The result of this send is not checked. The page refresh that follows shows what the device
    // holds.
    sendAt(host, kAutoEntryOff, &answer);
    if (handed == Sent::Lost)
        return reportLost(tr("Auto Entry SIM%1-PIN").arg(simNum));
    RefreshSecurityPage();
    // lockSet tells the user whether the lock change itself went through before Auto Entry failed.
    showMessageBox(
        lockSet ? tr("The SIM%1-PIN lock is on, but the device refused Auto Entry: "
                     "Auto Entry SIM%1-PIN is off.")
                      .arg(simNum)
                : tr("The device refused Auto Entry: Auto Entry SIM%1-PIN is off.").arg(simNum));
    return false;
}

// Turns the lock on, and the device's auto entry off. On a SIM whose lock is on already it
// only turns auto entry off.
bool Security::EnableSIMPIN(int simNum)
{
    const SimState sim = CheckSIMPINState(simNum);
    // Locked with Auto Entry off means nothing is sent, and the lock is only reported as enabled.
    const bool autoEntryOn = SIMAutoCheck();
    QByteArray answer;
    if (sim.lockOn) {
        if (!autoEntryOn) {
            showInformation(tr("Enabled SIM%1-PIN lock.").arg(simNum));
            return true;
        }
        // A failed send whose answer is a refusal counts as refused. Anything else counts as a
        // lost device.
        if (!sendAt(host, kAutoEntryOff, &answer)) {
            if (!Answers::isRefusal(answer))
                return reportLost(tr("Auto Entry SIM%1-PIN").arg(simNum));
            RefreshSecurityPage();
            showMessageBox(tr("The device refused to turn off Auto Entry SIM%1-PIN.").arg(simNum));
            return false;
        }
        showInformation(tr("Disabled Auto Entry SIM%1-PIN.").arg(simNum));
        return true;
    }

    QString pin;
    if (!lockOnWithTypedPin(simNum, false, tr("the SIM%1-PIN lock").arg(simNum), &pin))
        return false;
    // The state is read again after the command, which includes the half-second wait, to confirm
    // the lock really changed.
    const SimState after = CheckSIMPINState(simNum);
    if (!after.answered)
        return reportLost(tr("the SIM%1-PIN lock").arg(simNum));
    if (!after.lockOn)
        return refuseSimPin(simNum);
    // Turning the lock on leaves the device's Auto Entry off, as this operation promises.
    CloseSIMAuto();
    RefreshSecurityPage();
    showInformation(tr("Enabled SIM%1-PIN lock.").arg(simNum));
    return true;
}

// Turns the lock on if needed and hands the device the PIN for its own entry: only a PIN the
// SIM took in this session. A locked SIM whose PIN the page does not know asks for it (the
// configured default shown beside the empty field), and the SIM checks it before it is handed
// over.
bool Security::EnableSIMPIN_Auto(int simNum)
{
    const bool autoEntryOn = SIMAutoCheck();
    const SimState sim = CheckSIMPINState(simNum);
    if (sim.lockOn) {
        if (sim.waitsForPuk) {
            RefreshSecurityPage();
            return false;
        }
        // If Auto Entry is already on, nothing is sent, and the PIN the device holds is not
        // replaced.
        if (autoEntryOn) {
            showInformation(tr("Enabled Auto Entry SIM%1-PIN.").arg(simNum));
            RefreshSecurityPage();
            return true;
        }
        // A PIN the SIM took in this session skips the dialog and costs no attempt.
        QString pin = acceptedSimPin(simNum);
        if (pin.isEmpty()) {
            // The lock-on command on a SIM whose lock is on: the SIM checks the PIN and the
            // lock stays as it is.
            if (!lockOnWithTypedPin(simNum, true, tr("Auto Entry SIM%1-PIN").arg(simNum), &pin))
                return false;
        }
        if (!handOverAutoEntryPin(simNum, pin, false))
            return false;
        showInformation(tr("Enabled Auto Entry SIM%1-PIN.").arg(simNum));
        RefreshSecurityPage();
        return true;
    }

    QString pin;
    // Unlocked SIM: the typed PIN both turns the lock on and is the one handed to Auto Entry.
    if (!lockOnWithTypedPin(simNum, false, tr("the SIM%1-PIN lock").arg(simNum), &pin))
        return false;
    const SimState after = CheckSIMPINState(simNum);
    if (!after.answered)
        return reportLost(tr("the SIM%1-PIN lock").arg(simNum));
    if (!after.lockOn)
        return refuseSimPin(simNum);
    if (!handOverAutoEntryPin(simNum, pin, true))
        return false;
    showInformation(tr("Enabled Auto Entry SIM%1-PIN.").arg(simNum));
    RefreshSecurityPage();
    return true;
}

// Turns the lock off, and the device's auto entry with it.
bool Security::DisableSIMPIN(int simNum)
{
    const SimState sim = CheckSIMPINState(simNum);
    QByteArray answer;
    if (!sim.lockOn) {
        // Already unlocked: Auto Entry is turned off without checking the result, and the lock is
        // reported as disabled.
        sendAt(host, kAutoEntryOff, &answer);
        showInformation(tr("Disabled SIM%1-PIN lock.").arg(simNum));
        return true;
    }
    QString pin;
    if (!pinToUnlock(simNum, sim, &pin))
        return false;

    // Mode 0 removes the lock and needs the current PIN.
    switch (sendCode("AT+CLCK=\"SC\",0," + quoted(pin) + "\r\n")) {
    case Sent::Refused:
        return refuseSimCode(simNum);
    case Sent::Lost:
        return reportLost(tr("the SIM%1-PIN lock").arg(simNum));
    case Sent::Accepted:
        break;
    }
    simPinAccepted(simNum, pin);
    const SimState after = CheckSIMPINState(simNum);
    if (!after.answered)
        return reportLost(tr("the SIM%1-PIN lock").arg(simNum));
    // The device accepted the command but the lock stayed on. The radio button is set back to
    // enabled without a page refresh.
    if (after.lockOn) {
        showMessageBox(tr("SIM%1-PIN code does not match.").arg(simNum));
        simEnableButton(simNum)->setChecked(true);
        simAutoEntryBox(simNum)->setEnabled(true);
        return false;
    }
    // Auto Entry goes off together with the lock.
    CloseSIMAuto();
    showInformation(tr("Disabled SIM%1-PIN lock.").arg(simNum));
    RefreshSecurityPage();
    return true;
}

// As DisableSIMPIN, with the device's auto entry turned off as part of the operation.
bool Security::DisableSIMPIN_Auto(int simNum)
{
    SIMAutoCheck();
    const SimState sim = CheckSIMPINState(simNum);
    QByteArray answer;
    if (!sim.lockOn) {
        sendAt(host, kAutoEntryOff, &answer);
        showInformation(tr("Disabled SIM%1-PIN lock.").arg(simNum));
        RefreshSecurityPage();
        return true;
    }
    QString pin;
    if (!pinToUnlock(simNum, sim, &pin))
        return false;

    switch (sendCode("AT+CLCK=\"SC\",0," + quoted(pin) + "\r\n")) {
    case Sent::Refused:
        return refuseSimCode(simNum);
    case Sent::Lost:
        return reportLost(tr("the SIM%1-PIN lock").arg(simNum));
    case Sent::Accepted:
        break;
    }
    simPinAccepted(simNum, pin);
    const SimState after = CheckSIMPINState(simNum);
    if (!after.answered)
        return reportLost(tr("the SIM%1-PIN lock").arg(simNum));
    if (after.lockOn)
        return refuseSimPin(simNum);
    // Unlike DisableSIMPIN, the result of turning Auto Entry off is checked and reported here.
    switch (sendCode(kAutoEntryOff)) {
    case Sent::Refused:
        RefreshSecurityPage();
        showMessageBox(tr("The SIM%1-PIN lock is off, but the device refused to turn off Auto "
                          "Entry SIM%1-PIN.")
                           .arg(simNum));
        return false;
    case Sent::Lost:
        return reportLost(tr("Auto Entry SIM%1-PIN").arg(simNum));
    case Sent::Accepted:
        break;
    }
    showInformation(tr("Disabled SIM%1-PIN lock.").arg(simNum));
    RefreshSecurityPage();
    return true;
}

// Changes the PIN of a locked SIM; the device's auto entry is off afterwards.
bool Security::ChangeSIMPIN(int simNum)
{
    // The checks run in a fixed order before the dialog opens: lock on, not waiting for its PUK,
    // then the attempt guard.
    const SimState sim = CheckSIMPINState(simNum);
    if (!sim.lockOn) {
        showMessageBox(tr("Enable SIM%1-PIN before proceeding.").arg(simNum));
        return false;
    }
    if (sim.waitsForPuk) {
        RefreshSecurityPage();
        return false;
    }
    if (!simAttemptAllowed(simNum))
        return false;

    SIMPINChange dialog(this, simNum);
    dialog.setLanguage(host.showsEnglish());
    Prompt::current().runDialog(&dialog);
    if (dialog.cancelled()) {
        RefreshSecurityPage();
        return false;
    }
    const QString currentPin = dialog.currentPin();
    const QString newPin = dialog.newPin();
    const QString confirmPin = dialog.confirmPin();
    // The rule is checked for the new and confirmed PINs before they are compared. With "1234" and
    // "1235", both pass the rule and the mismatch message follows. The current PIN is checked
    // last.
    if (!checkSimPinRule(simNum, newPin) || !checkSimPinRule(simNum, confirmPin))
        return false;
    if (newPin != confirmPin) {
        showMessageBox(tr("SIM%1-PIN code do not match.").arg(simNum));
        RefreshSecurityPage();
        return false;
    }
    if (!checkSimPinRule(simNum, currentPin))
        return false;

    // AT+CPWD takes the old PIN and then the new one. confirmPin equals newPin by this point.
    switch (sendCode("AT+CPWD=\"SC\"," + quoted(currentPin) + "," + quoted(confirmPin) + "\r\n")) {
    case Sent::Refused:
        return refuseSimCode(simNum);
    case Sent::Lost:
        return reportLost(tr("the SIM%1-PIN code").arg(simNum));
    case Sent::Accepted:
        break;
    }
    // The SIM has the new PIN now, whatever the device's auto entry does with it: auto entry
    // is turned off in any case.
    simPinAccepted(simNum, confirmPin);
    QByteArray answer;
    const QByteArray pinCommand = "AT+MGOP=newpincode," + confirmPin.toLatin1() + "\r\n";
    // The result of the send is ignored, because Auto Entry is turned off on the next line either
    // way.
    sendAt(host, pinCommand.constData(), &answer);
    CloseSIMAuto();
    showInformation(tr("Change SIM%1-PIN code.").arg(simNum));
    return true;
}
