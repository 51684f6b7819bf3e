// The Security page's half of a settings restore. Nothing is asked and nothing is shown: the
// result names each part (the ME-PIN lock and its auto entry; the SIM-PIN lock, code and auto
// entry of the SIM the backup was taken from) as restored, skipped, refused or unknown, and
// the System page puts what was not restored into the restore's final message.
//
// A restore never costs an attempt the user may need: a code goes to the device only when the
// device reports more than one attempt left, the code the device took in this session before
// the file's, a SIM code only to the SIM it was saved from and only while that SIM is in use,
// and the device's SIM auto entry gets only a PIN the SIM has taken.
#include "device/lockanswers.h"
#include "device/pincodes.h"
#include "pages/common/pagehost.h"
#include "pages/security/lockcommands.h"
#include "pages/security/passwordini.h"
#include "pages/security/security.h"

namespace {

using lockcommands::kAutoEntryOff;
using lockcommands::kAutoEntryOn;
using lockcommands::kTrue;
using lockcommands::quoted;

} // namespace

Security::Part Security::part(Part::Outcome outcome, const QString &name, const QString &reason)
{
    Part result;
    result.outcome = outcome;
    //: A part of a settings restore and why it was not restored, e.g. "ME-PIN lock (the
    //: device has 1 attempt left)".
    result.text = reason.isEmpty() ? name : tr("%1 (%2)").arg(name, reason);
    return result;
}

SecurityRestoreResult Security::ApplySecurityBackup(const SecurityBackup &record)
{
    SecurityRestoreResult result;
    restoreMeLock(record, &result.parts);
    restoreSimLocks(record, &result.parts);
    // The controls show what the device holds now.
    RefreshSecurityPage();
    return result;
}

void Security::restoreMeLock(const SecurityBackup &record, QList<Part> *parts)
{
    using Outcome = Part::Outcome;
    const QString lockName = tr("ME-PIN lock");
    const QString autoName = tr("ME-PIN Auto Entry");
    const QString notWritten = tr("password.ini could not be written");
    const std::optional<Answers::MeLockAnswer> lock = readMeLock();
    if (!lock) {
        parts->append(part(Outcome::Unknown, lockName, tr("the device did not answer")));
        return;
    }
    // An answer without lock fields reports no lock.
    const bool lockOn = lock->hasFields() && lock->lockOn();
    const bool wantAuto = record.isMePinEnable && record.isAutoEntryMePin;

    if (lockOn == record.isMePinEnable) {
        parts->append(part(Outcome::Restored, lockName));
        if (!wantAuto) {
            if (!storeMePinState(nullptr, false))
                parts->append(part(Outcome::Skipped, autoName, notWritten));
            return;
        }
        // Auto entry is the PC's side of the lock: it takes only a code the device took.
        if (!sessionMePin.isEmpty()) {
            parts->append(storeMePinState(&sessionMePin, true)
                              ? part(Outcome::Restored, autoName)
                              : part(Outcome::Skipped, autoName, notWritten));
        } else if (readSecurityValue(PasswordIni::kAutoEntryKey) == kTrue
                   && isValidMePin(readSecurityValue(PasswordIni::kPasswordKey))) {
            parts->append(part(Outcome::Restored, autoName));
        } else {
            parts->append(part(Outcome::Skipped, autoName,
                               tr("the device has not confirmed an ME-PIN in this session")));
        }
        return;
    }

    // The lock is to be set or removed: that takes the code.
    const QString code = isValidMePin(sessionMePin)          ? sessionMePin
                         : isValidMePin(record.strMEMessage) ? record.strMEMessage
                                                             : QString();
    if (code.isEmpty()) {
        parts->append(part(Outcome::Skipped, lockName, tr("the backup holds no valid ME-PIN")));
        return;
    }
    // The guard of the start-up auto entry: never the last attempt.
    if (!lock->attemptsLeft || *lock->attemptsLeft <= 1) {
        const QString reason = !lock->attemptsLeft
                                   ? tr("the device does not report the attempts left")
                               : *lock->attemptsLeft == 1 ? tr("the device has 1 attempt left")
                                                          : tr("no attempt is left");
        parts->append(part(Outcome::Skipped, lockName, reason));
        return;
    }
    const QByteArray command = record.isMePinEnable ? "AT^DEVLOCK=1,1," + quoted(code) + ",0,5\r\n"
                                                    : "AT^DEVLOCK=1,0," + quoted(code) + "\r\n";
    switch (sendCode(command)) {
    case Sent::Refused: {
        const std::optional<Answers::MeLockAnswer> after = readMeLock();
        parts->append(part(
            Outcome::Refused, lockName,
            after && after->attemptsLeft
                ? tr("the device refused the ME-PIN; attempts left: %1").arg(*after->attemptsLeft)
                : tr("the device refused the ME-PIN")));
        return;
    }
    case Sent::Lost:
        parts->append(part(Outcome::Unknown, lockName,
                           tr("the device was disconnected: the result is unknown")));
        return;
    case Sent::Accepted:
        break;
    }
    mePinAccepted(code);
    const std::optional<Answers::MeLockAnswer> after = readMeLock();
    if (after && (after->hasFields() && after->lockOn()) != record.isMePinEnable) {
        parts->append(part(Outcome::Refused, lockName, tr("the device did not change the lock")));
        return;
    }
    parts->append(part(Outcome::Restored, lockName));
    const bool stored =
        record.isMePinEnable ? storeMePinState(&code, wantAuto) : storeMePinState(nullptr, false);
    if (!stored)
        parts->append(part(Outcome::Skipped, autoName, notWritten));
    else if (wantAuto)
        parts->append(part(Outcome::Restored, autoName));
}

QString Security::restoreSimCode(int slot, const QString &fromFile) const
{
    const QString taken = acceptedSimPin(slot);
    if (!taken.isEmpty())
        return taken;
    return isValidSimPin(fromFile) ? fromFile : QString();
}

bool Security::restoreSimCommand(int slot, const QString &name, const QByteArray &command,
                                 QList<Part> *parts)
{
    using Outcome = Part::Outcome;
    const std::optional<Answers::SimCodeAnswer> sim = readSimCode();
    if (!sim) {
        parts->append(part(Outcome::Unknown, name, tr("the device did not answer")));
        return false;
    }
    if (sim->pinBlocked()) {
        parts->append(
            part(Outcome::Skipped, name, tr("SIM%1 is blocked: its PUK is needed").arg(slot)));
        return false;
    }
    if (!sim->pinAttemptsLeft || *sim->pinAttemptsLeft <= 1) {
        parts->append(part(Outcome::Skipped, name,
                           sim->pinAttemptsLeft
                               ? tr("SIM%1 has 1 PIN attempt left").arg(slot)
                               : tr("the device does not report the attempts left")));
        return false;
    }
    switch (sendCode(command)) {
    case Sent::Accepted:
        return true;
    case Sent::Refused: {
        const std::optional<Answers::SimCodeAnswer> after = readSimCode();
        parts->append(
            part(Outcome::Refused, name,
                 after && after->pinAttemptsLeft
                     ? tr("the SIM refused the PIN; attempts left: %1").arg(*after->pinAttemptsLeft)
                     : tr("the SIM refused the PIN")));
        return false;
    }
    case Sent::Lost:
        break;
    }
    parts->append(
        part(Outcome::Unknown, name, tr("the device was disconnected: the result is unknown")));
    return false;
}

void Security::restoreSimLocks(const SecurityBackup &record, QList<Part> *parts)
{
    using Outcome = Part::Outcome;
    const int slot = record.checkSIM;
    if (slot != 1 && slot != 2)
        return;
    const bool wantLock = slot == 1 ? record.isSim1PinEnable : record.isSim2PinEnable;
    const bool wantAuto =
        wantLock && (slot == 1 ? record.isAutoEntrySim1Pin : record.isAutoEntrySim2Pin);
    const QString filePin = slot == 1 ? record.strSIM1Message : record.strSIM2Message;
    const QString settingsName = tr("SIM%1-PIN settings").arg(slot);
    const QString lockName = tr("SIM%1-PIN lock").arg(slot);
    const QString codeName = tr("SIM%1-PIN code").arg(slot);
    const QString autoName = tr("Auto Entry SIM%1-PIN").arg(slot);
    const QString noPin = tr("the backup holds no valid SIM-PIN");
    const QString lost = tr("the device was disconnected: the result is unknown");

    // The file's SIM settings belong to the SIM they were saved from.
    if (QueryActiveSimSlot() != slot) {
        parts->append(
            part(Outcome::Skipped, settingsName, tr("SIM%1 is not the SIM in use").arg(slot)));
        return;
    }
    // Nothing is asked during a restore: a SIM that waits for its PUK is skipped, not
    // announced.
    const SimState sim = CheckSIMPINState(slot, PukNotice::Quiet);
    if (!sim.answered) {
        parts->append(part(Outcome::Unknown, settingsName, tr("the device did not answer")));
        return;
    }
    if (sim.waitsForPuk) {
        parts->append(part(Outcome::Skipped, settingsName,
                           tr("SIM%1 is blocked: its PUK is needed").arg(slot)));
        return;
    }

    bool autoOn = sim.autoEntry;
    if (sim.lockOn != wantLock) {
        const QString code = restoreSimCode(slot, filePin);
        if (code.isEmpty()) {
            parts->append(part(Outcome::Skipped, lockName, noPin));
            return;
        }
        const QByteArray command =
            "AT+CLCK=\"SC\"," + QByteArray(wantLock ? "1" : "0") + "," + quoted(code) + "\r\n";
        if (!restoreSimCommand(slot, lockName, command, parts))
            return;
        simPinAccepted(slot, code);
        const SimState after = CheckSIMPINState(slot, PukNotice::Quiet);
        if (!after.answered) {
            parts->append(part(Outcome::Unknown, lockName, lost));
            return;
        }
        autoOn = after.autoEntry;
        if (after.lockOn != wantLock) {
            parts->append(
                part(Outcome::Refused, lockName, tr("the device did not change the lock")));
            return;
        }
    }
    parts->append(part(Outcome::Restored, lockName));

    // The PIN goes back to the backup's when the SIM's present PIN is known.
    bool pinChanged = false;
    const QString current = acceptedSimPin(slot);
    if (wantLock && isValidSimPin(filePin) && !current.isEmpty() && current != filePin) {
        const QByteArray command =
            "AT+CPWD=\"SC\"," + quoted(current) + "," + quoted(filePin) + "\r\n";
        if (restoreSimCommand(slot, codeName, command, parts)) {
            simPinAccepted(slot, filePin);
            parts->append(part(Outcome::Restored, codeName));
            pinChanged = true;
        }
    }

    if (!wantAuto) {
        if (!autoOn)
            return;
        switch (sendCode(kAutoEntryOff)) {
        case Sent::Accepted:
            parts->append(part(Outcome::Restored, autoName));
            return;
        case Sent::Refused:
            parts->append(part(Outcome::Refused, autoName, tr("the device refused it")));
            return;
        case Sent::Lost:
            parts->append(part(Outcome::Unknown, autoName, lost));
            return;
        }
        return;
    }
    if (autoOn && !pinChanged) {
        parts->append(part(Outcome::Restored, autoName));
        return;
    }
    // Only a PIN the SIM took goes to the device's auto entry: the backup's is checked by the
    // SIM first (the lock-on command on a locked SIM).
    QString pin = acceptedSimPin(slot);
    if (pin.isEmpty()) {
        if (!isValidSimPin(filePin)) {
            parts->append(part(Outcome::Skipped, autoName, noPin));
            return;
        }
        if (!restoreSimCommand(slot, autoName, "AT+CLCK=\"SC\",1," + quoted(filePin) + "\r\n",
                               parts)) {
            return;
        }
        pin = filePin;
        simPinAccepted(slot, pin);
    }
    Sent handed = sendCode(kAutoEntryOn);
    if (handed == Sent::Accepted)
        handed = sendCode("AT+MGOP=newpincode," + pin.toLatin1() + "\r\n");
    if (handed == Sent::Accepted) {
        parts->append(part(Outcome::Restored, autoName));
        return;
    }
    // Auto entry without a PIN the device took would fail the SIM at the next start.
    sendCode(kAutoEntryOff);
    parts->append(handed == Sent::Lost
                      ? part(Outcome::Unknown, autoName, lost)
                      : part(Outcome::Refused, autoName, tr("the device refused it")));
}
