/*
 * Shows the device's ME-PIN and SIM lock state on the Security page, runs the ME-PIN lock
 * operations and keeps the codes the device took this session. Reads are lists of ReadChain steps
 * built by pageReadSteps and snapshotSteps. The Ask they receive either queues each query on
 * lockChain or sends it at once inside a command sequence. Steps of one list share a StepsRead, so
 * after a failed read the rest are skipped. An eight-second timer compares a fresh lock snapshot
 * with the shown one and reads the page again only on a difference. password.ini keeps the PC-side
 * auto entry flag and the ME-PIN.
 */
#include "pages/security/security.h"

#include "device/lockanswers.h"
#include "device/pincodes.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/security/lockcommands.h"
#include "pages/security/mepindisable.h"
#include "pages/security/mepinenable.h"
#include "pages/security/passwordini.h"
#include "ui_security.h"

#include <utility>

namespace {

const char kMeLockQuery[] = "AT^DEVLOCK=1\r\n";
// The page's own reads ask in lower case; the SIM operations in upper case.
const char kSimLockRead[] = "at+clck=\"sc\",2\r\n";
using lockcommands::kAutoEntryQuery;
using lockcommands::kFalse;
using lockcommands::kSlotQuery;
using lockcommands::kTrue;

// A step that goes on at once, asking nothing, when skip says so.
ReadChain::Step unless(std::function<bool()> skip, ReadChain::Step step)
{
    // skip is asked when the step runs, not when the list is built, so a flag set by an earlier
    // answer can still skip this step. A skipped step calls next(true) so that the chain goes on.
    return [skip = std::move(skip), step = std::move(step)](ReadChain::Next next) {
        if (skip())
            next(true);
        else
            step(std::move(next));
    };
}

// A step without a question.
ReadChain::Step doing(std::function<void()> work)
{
    // The work runs when the chain reaches this step, after the answers of all earlier steps have
    // been taken.
    return [work = std::move(work)](ReadChain::Next next) {
        work();
        next(true);
    };
}

// The skip used by lists that must run in full.
bool never()
{
    return false;
}

} // namespace

Security::Security(PageHost &pageHost, QWidget *parent)
    : QWidget(parent), host(pageHost), ui(new Ui::Security), lockChain(pageHost.channel()),
      autoEntryChain(pageHost.channel())
{
    ui->setupUi(this);
    // Both intervals are given again where the timers are started: 8000 ms in pageReadSteps and
    // 500 ms in takeShownAutoEntry.
    refreshTimer.setInterval(8000);
    simAutoReadTimer.setInterval(500);
    connect(&refreshTimer, &QTimer::timeout, this, &Security::slotRefreshSecPara);
    connect(&simAutoReadTimer, &QTimer::timeout, this, &Security::slotReadSimPin);
}

Security::~Security()
{
    delete ui;
}

// ---- messages and password.ini

void Security::showMessageBox(const QString &strContent)
{
    promptMessage(Prompt::Icon::Warning, this, QStringLiteral(" "), strContent);
}

void Security::showInformation(const QString &text)
{
    promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "), text);
}

bool Security::askYesNo(const QString &text)
{
    return promptMessage(Prompt::Icon::Question, this, QStringLiteral(" "), text,
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// ---- what the device took in this session

void Security::mePinAccepted(const QString &pin)
{
    // Only a code passing the ME-PIN check is kept; an invalid one leaves the last kept code in
    // place.
    if (isValidMePin(pin))
        sessionMePin = pin;
}

void Security::simPinAccepted(int slot, const QString &pin)
{
    // Slots 1 and 2 are stored at index slot - 1. Any other slot, or an invalid code, is ignored.
    if ((slot == 1 || slot == 2) && isValidSimPin(pin))
        sessionSimPins[slot - 1] = pin;
}

void Security::simPinAcceptedInUse(const QString &pin)
{
    // Goes through simPinAccepted, so a slot other than 1 or 2 from the query stores nothing.
    simPinAccepted(QueryActiveSimSlot(), pin);
}

QString Security::acceptedSimPin(int slot) const
{
    return slot == 1 || slot == 2 ? sessionSimPins[slot - 1] : QString();
}

void Security::forgetSimPins()
{
    sessionSimPins[0].clear();
    sessionSimPins[1].clear();
}

// ---- exchanges

Security::Sent Security::sendCode(const QByteArray &command)
{
    QByteArray answer;
    if (sendAt(host, command.constData(), &answer))
        return Sent::Accepted;
    // A failed send is Refused when the answer reads as a refusal, and Lost otherwise; callers
    // treat Lost as an unknown outcome.
    return Answers::isRefusal(answer) ? Sent::Refused : Sent::Lost;
}

std::optional<Answers::MeLockAnswer> Security::readMeLock()
{
    QByteArray answer;
    if (!sendAt(host, kMeLockQuery, &answer))
        return std::nullopt;
    return Answers::parseMeLock(answer);
}

bool Security::reportLost(const QString &what)
{
    // The page is read before the message, and false is returned so that callers can end with
    // return reportLost(...).
    RefreshSecurityPage();
    //: %1 names what the operation was changing, e.g. "the ME-PIN lock".
    showMessageBox(tr("The device was disconnected. Whether %1 changed is unknown: the page "
                      "reads the device again when it returns.")
                       .arg(what));
    return false;
}

QString Security::readSecurityValue(const char *key)
{
    // Each call makes a new PasswordIni, so the path comes from the application directory at that
    // moment and the file is opened afresh.
    return PasswordIni().readValue(QLatin1String(PasswordIni::kGroup), QLatin1String(key));
}

bool Security::writeSecurityValue(const char *key, const QString &value)
{
    return PasswordIni().writeValue(QLatin1String(PasswordIni::kGroup), QLatin1String(key), value);
}

void Security::updateUiLanguage()
{
    ui->retranslateUi(this);
}

// ---- controls

void Security::setAllControlsEnabled(bool on)
{
    ui->radioButtonMEPINEB->setEnabled(on);
    ui->radioButtonMEPINDB->setEnabled(on);
    ui->checkBox_AutoEntry->setEnabled(on);
    ui->pushButtonMEPIN->setEnabled(on);
    setSimControlsEnabled(1, on);
    setSimControlsEnabled(2, on);
}

void Security::stopRetries()
{
    // The count of tries is reset together with the timer.
    simAutoReadTimer.stop();
    simAutoReadTries = 0;
    autoEntryChain.stop();
    dropLockReads();
}

void Security::dropLockReads()
{
    // loadDone is taken out before it is called, so it runs at most once, and a later end of the
    // load finds nothing to call.
    lockChain.stop();
    // The initial read that waits for the load goes on, and finds the device gone.
    if (auto done = std::exchange(loadDone, nullptr))
        done();
}

void Security::stopTimers()
{
    stopRetries();
    refreshTimer.stop();
}

void Security::on_radioButtonMEPINEB_clicked(bool)
{
    // Choosing to enable offers the auto entry box.
    ui->checkBox_AutoEntry->setEnabled(true);
}

void Security::on_radioButtonMEPINDB_clicked(bool)
{
    // Choosing to disable greys the box out, but its checked state stays and still sends the
    // button to DisableMEPIN_Auto.
    ui->checkBox_AutoEntry->setEnabled(false);
}

// ---- reading the device

Security::Ask Security::queuedAsk()
{
    return [this](const char *query, ReadChain::Take take) {
        // lockChain.read makes the step; take gets the answer when the chain runs it.
        return lockChain.read(query, std::move(take));
    };
}

Security::Ask Security::askAtOnce()
{
    return [this](const char *query, ReadChain::Take take) -> ReadChain::Step {
        return [this, query, take = std::move(take)](ReadChain::Next next) {
            QByteArray answer;
            const bool ok = sendAt(host, query, &answer);
            // take gets the answer even when the send failed, so it can look for ERROR in it.
            take(ok, answer);
            // The run's sequence stops the rest after a time-out.
            next(true);
        };
    };
}

void Security::runAtOnce(const Steps &steps)
{
    // The sequence lives for the whole loop, so every step is sent inside one command sequence on
    // the host's channel.
    const Command::Sequence sequence(host.channel());
    // Steps built with askAtOnce, unless and doing finish before returning, so a no-op next is
    // enough and they run in list order.
    for (const ReadChain::Step &step : steps)
        step([](bool) {});
}

void Security::RefreshSecurityPage()
{
    Steps steps;
    // Same page read as the queued form, but finished before this returns, with no done callback.
    pageReadSteps(askAtOnce(), never, &steps);
    runAtOnce(steps);
}

void Security::RefreshSecurityPage(std::function<void()> done)
{
    // A new load (the device was re-plugged) starts afresh; the last one's done is not called.
    lockChain.stop();
    loadDone = std::move(done);
    Steps steps;
    pageReadSteps(queuedAsk(), never, &steps);
    lockChain.start(std::move(steps), [this] {
        // loadDone is taken out before the signal and the call, so a done that starts a new load
        // keeps the new loadDone.
        const std::function<void()> loaded = std::exchange(loadDone, nullptr);
        emit locksRead();
        if (loaded)
            loaded();
    });
}

bool Security::takeShownMeLock(bool ok, const QByteArray &answer)
{
    if (!ok)
        return false;
    // An answer without lock fields reports no lock.
    const Answers::MeLockAnswer meLock = Answers::parseMeLock(answer);
    // Only an answer with fields and the lock on checks the enable button, and the auto entry box
    // is enabled along with it.
    const bool meLocked = meLock.hasFields() && meLock.lockOn();
    if (meLocked)
        ui->radioButtonMEPINEB->setChecked(true);
    else
        ui->radioButtonMEPINDB->setChecked(true);
    ui->checkBox_AutoEntry->setEnabled(meLocked);
    // The box follows password.ini, not the device; any text other than kTrue shows it unchecked.
    ui->checkBox_AutoEntry->setChecked(readSecurityValue(PasswordIni::kAutoEntryKey) == kTrue);
    return true;
}

bool Security::takeShownSimLock(bool ok, const QByteArray &answer)
{
    if (ok)
        return true;
    // Only an answer holding ERROR disables both SIM slots; any other failure just ends the read.
    if (answer.contains("ERROR")) {
        setSimControlsEnabled(1, false);
        setSimControlsEnabled(2, false);
    }
    return false;
}

void Security::showActiveSlot(int slot, bool simLock)
{
    // Example: with activeSlot 1 and slot 2 read, slot 1 is disabled, slot 2 is enabled because it
    // differs from activeSlot, and its lock is shown. A slot outside 1 and 2 disables both and
    // shows nothing.
    if (slot != 1)
        disableSimSlot(1);
    if (slot != 2)
        disableSimSlot(2);
    if (slot == 1 || slot == 2) {
        // A slot that has just come into use gets its controls, whichever of this read and
        // the Network page's slot read (setSIMEnabledStatus) sees the change first.
        if (slot != activeSlot)
            setSimControlsEnabled(slot, true);
        showSimLock(slot, simLock);
    }
}

bool Security::takeShownAutoEntry(bool ok, const QByteArray &answer, int slot)
{
    if (!ok) {
        ui->checkBoxSIM1AutoEy->setChecked(false);
        ui->checkBoxSIM2AutoEy->setChecked(false);
        // The 500 ms retry starts only when it is not already running, so repeated failures do not
        // reset the count of tries.
        if (!simAutoReadTimer.isActive()) {
            simAutoReadTries = 0;
            simAutoReadTimer.start(500);
        }
        return false;
    }
    if (slot == 1 || slot == 2)
        simAutoEntryBox(slot)->setChecked(Answers::parseAutoEntryOn(answer));
    // activeSlot changes only here, after showActiveSlot has compared the new slot with it, and it
    // also takes slot values other than 1 and 2.
    activeSlot = slot;
    return true;
}

void Security::pageReadSteps(const Ask &ask, const Skip &skip, Steps *steps)
{
    // Shared by the step lambdas, which run after this function returns. over set by one answer
    // makes ended skip every later step.
    const auto read = std::make_shared<StepsRead>();
    const Skip ended = [skip, read] { return read->over || skip(); };
    // The first step obeys only the caller's skip, since no answer has been read yet.
    steps->push_back(unless(skip, ask(kMeLockQuery, [this, read](bool ok, const QByteArray &a) {
                                read->over = !takeShownMeLock(ok, a);
                            })));
    steps->push_back(unless(ended, ask(kSimLockRead, [this, read](bool ok, const QByteArray &a) {
                                read->over = !takeShownSimLock(ok, a);
                                read->simLock = !read->over && Answers::parseSimLockOn(a);
                            })));
    // The slot read ignores whether the send succeeded and parses whatever came back.
    steps->push_back(unless(ended, ask(kSlotQuery, [this, read](bool, const QByteArray &a) {
                                read->slot = Answers::parseActiveSimSlot(a);
                                showActiveSlot(read->slot, read->simLock);
                            })));
    steps->push_back(unless(ended, ask(kAutoEntryQuery, [this, read](bool ok, const QByteArray &a) {
                                read->over = !takeShownAutoEntry(ok, a, read->slot);
                            })));
    const auto shown = std::make_shared<LockSnapshot>();
    const auto device = std::make_shared<LockSnapshot>();
    // Two snapshots are read from the device in turn. The first becomes shownSnapshot and the
    // second deviceSnapshot, so the next timer tick compares against what this read showed.
    snapshotSteps(ask, ended, shown, steps);
    steps->push_back(unless(ended, doing([this, shown] { shownSnapshot = *shown; })));
    snapshotSteps(ask, ended, device, steps);
    steps->push_back(unless(ended, doing([this, device] {
                                deviceSnapshot = *device;
                                // The refresh timer is started by a page read that got this far
                                // without a failed read.
                                if (!refreshTimer.isActive())
                                    refreshTimer.start(8000);
                            })));
}

Security::LockSnapshot Security::ReadLockSnapshot()
{
    // Runs at once and returns the filled map; a failed ME-PIN read leaves it empty.
    const auto snapshot = std::make_shared<LockSnapshot>();
    Steps steps;
    snapshotSteps(askAtOnce(), never, snapshot, &steps);
    runAtOnce(steps);
    return *snapshot;
}

void Security::snapshotSteps(const Ask &ask, const Skip &skip, std::shared_ptr<LockSnapshot> out,
                             Steps *steps)
{
    const auto read = std::make_shared<StepsRead>();
    const Skip ended = [skip, read] { return read->over || skip(); };
    // In both key tables index 0 is slot 1 and index 1 is slot 2.
    static const QString simKeys[] = {QStringLiteral("sim1-pin"), QStringLiteral("sim2-pin")};
    static const QString autoKeys[] = {QStringLiteral("sim1-auto-pin"),
                                       QStringLiteral("sim2-auto-pin")};
    steps->push_back(unless(skip, ask(kMeLockQuery, [read, out](bool ok, const QByteArray &a) {
                                if (!ok) {
                                    read->over = true;
                                    return;
                                }
                                const Answers::MeLockAnswer meLock = Answers::parseMeLock(a);
                                // me-auto-pin comes from password.ini, not from the device.
                                out->insert(QStringLiteral("me-pin"),
                                            meLock.hasFields() && meLock.lockOn());
                                out->insert(QStringLiteral("me-auto-pin"),
                                            readSecurityValue(PasswordIni::kAutoEntryKey) == kTrue);
                            })));
    steps->push_back(unless(ended, ask(kSimLockRead, [read, out](bool ok, const QByteArray &a) {
                                if (ok) {
                                    read->simLock = Answers::parseSimLockOn(a);
                                    return;
                                }
                                read->over = true;
                                if (!a.contains("ERROR"))
                                    return;
                                // With ERROR the four SIM keys are set false; any other failure
                                // leaves them out of the map.
                                for (int i = 0; i < 2; ++i) {
                                    out->insert(simKeys[i], false);
                                    out->insert(autoKeys[i], false);
                                }
                            })));
    steps->push_back(unless(ended, ask(kSlotQuery, [read, out](bool, const QByteArray &a) {
                                read->slot = Answers::parseActiveSimSlot(a);
                                // Example: slot 2 gives sim1-pin false and sim2-pin equal to the
                                // lock read before. A slot outside 1 and 2 sets both false.
                                for (int n = 1; n <= 2; ++n) {
                                    if (n != read->slot)
                                        out->insert(simKeys[n - 1], false);
                                }
                                if (read->slot == 1 || read->slot == 2)
                                    out->insert(simKeys[read->slot - 1], read->simLock);
                            })));
    steps->push_back(unless(ended, ask(kAutoEntryQuery, [read, out](bool ok, const QByteArray &a) {
                                if (!ok) {
                                    // A failed read sets both auto keys false. On success only the
                                    // active slot's key is set, and the other stays absent.
                                    out->insert(autoKeys[0], false);
                                    out->insert(autoKeys[1], false);
                                } else if (read->slot == 1 || read->slot == 2) {
                                    out->insert(autoKeys[read->slot - 1],
                                                Answers::parseAutoEntryOn(a));
                                }
                            })));
}

bool Security::LockSnapshotChanged() const
{
    // A check whose read failed has nothing to compare.
    if (deviceSnapshot.isEmpty())
        return false;
    for (auto it = shownSnapshot.cbegin(); it != shownSnapshot.cend(); ++it) {
        // Keys come from the shown map, and a key missing from the device map counts as false.
        // Example: shown sim2-auto-pin true with the device map lacking it is a change. Keys only
        // in the device map are not compared.
        if (it.value() != deviceSnapshot.value(it.key(), false))
            return true;
    }
    return false;
}

void Security::slotRefreshSecPara()
{
    // A tick while a chain runs does nothing, so the timer never stops a load in progress.
    if (lockChain.isRunning())
        return;
    Steps steps;
    const Ask ask = queuedAsk();
    const auto device = std::make_shared<LockSnapshot>();
    const auto changed = std::make_shared<bool>(false);
    snapshotSteps(ask, never, device, &steps);
    // This step runs after the snapshot reads, so changed is set before the page steps ask their
    // skip.
    steps.push_back(doing([this, device, changed] {
        deviceSnapshot = *device;
        *changed = LockSnapshotChanged();
    }));
    // The page is read again, in the same chain, only when a lock changed.
    pageReadSteps(
        ask, [changed] { return !*changed; }, &steps);
    // This end emits locksRead but calls no loadDone.
    lockChain.start(std::move(steps), [this] { emit locksRead(); });
}

std::optional<Security::MeLockState> Security::CheckMEPINState()
{
    QByteArray answer;
    if (!sendAt(host, kMeLockQuery, &answer)) {
        // Only a failed send shows a message; an answer without lock fields returns nullopt
        // silently.
        showMessageBox(tr("ME-PIN State error"));
        return std::nullopt;
    }
    const Answers::MeLockAnswer meLock = Answers::parseMeLock(answer);
    if (!meLock.hasFields())
        return std::nullopt;
    MeLockState found;
    found.lockOn = meLock.state == '2';
    found.attemptsLeft = meLock.attemptsLeft;
    return found;
}

// ---- ME-PIN operations

void Security::on_pushButtonMEPIN_clicked()
{
    const bool autoEntry = ui->checkBox_AutoEntry->isChecked();
    if (ui->radioButtonMEPINEB->isChecked()) {
        if (autoEntry)
            EnableMEPIN_Auto();
        else
            EnableMEPIN();
    } else if (autoEntry) {
        DisableMEPIN_Auto();
    } else {
        DisableMEPIN();
    }
}

bool Security::EnableMEPIN()
{
    return enableMePin(false);
}

bool Security::EnableMEPIN_Auto()
{
    return enableMePin(true);
}

bool Security::DisableMEPIN()
{
    return disableMePin(false);
}

bool Security::DisableMEPIN_Auto()
{
    return disableMePin(true);
}

bool Security::refuseMePin(const QString &text)
{
    showMessageBox(text);
    RefreshSecurityPage();
    // Returns false so that a refusing branch can end with return refuseMePin(...).
    return false;
}

bool Security::refuseMeCode()
{
    // The attempts are read before the page refresh. No lock answer or no count gives the plain
    // message. Example: 2 left shows the count 2, and 0 shows the retry limit.
    const std::optional<Answers::MeLockAnswer> lock = readMeLock();
    RefreshSecurityPage();
    const std::optional<int> left = lock ? lock->attemptsLeft : std::nullopt;
    if (!left) {
        showMessageBox(tr("ME-PIN code does not match."));
    } else if (*left == 0) {
        showMessageBox(tr("ME-PIN code does not match.\nThe upper limit of ME-PIN code retries "
                          "has been reached."));
    } else {
        showMessageBox(
            tr("ME-PIN code does not match.\nME-PIN number of remaining attempts: %1").arg(*left));
    }
    return false;
}

bool Security::storeMePinState(const QString *password, bool autoEntry)
{
    // A null password writes only the auto entry flag. Because of &&, a failed PIN write skips the
    // flag and returns false.
    return (!password || writeSecurityValue(PasswordIni::kPasswordKey, *password))
           && writeSecurityValue(PasswordIni::kAutoEntryKey, autoEntry ? kTrue : kFalse);
}

template <typename Dialog> bool Security::runMePinDialog(Dialog &dialog)
{
    dialog.setLanguage(host.showsEnglish());
    // Blocks until the dialog ends; a cancel reads the page again so the controls show the device.
    Prompt::current().runDialog(&dialog);
    if (dialog.cancelled())
        RefreshSecurityPage();
    return !dialog.cancelled();
}

bool Security::askNewMePin(QString *pin, QString *confirmation)
{
    MEPINEnable dialog(this);
    if (!runMePinDialog(dialog))
        return false;
    *pin = dialog.newMePin();
    *confirmation = dialog.confirmMePin();
    return true;
}

bool Security::askMePin(QString *pin)
{
    MEPINDisable dialog(this);
    if (!runMePinDialog(dialog))
        return false;
    *pin = dialog.pin();
    return true;
}

bool Security::meAttemptAllowed(std::optional<int> attemptsLeft)
{
    // A nullopt count is neither 0 nor 1, so the attempt goes on.
    if (attemptsLeft == 0)
        return refuseMePin(tr("The upper limit of ME-PIN code retries has been reached."));
    if (attemptsLeft == 1
        && !askYesNo(tr("Only 1 ME-PIN attempt is left. If the ME-PIN you enter is wrong, the "
                        "device stays locked for good.\nDo you want to continue?"))) {
        RefreshSecurityPage();
        return false;
    }
    return true;
}

// Without auto entry a lock that is already on only turns the PC-side auto entry off; with it,
// auto entry is turned on for the PIN stored before (or the one the device took in this
// session). Otherwise the device gets a new lock.
bool Security::enableMePin(bool autoEntry)
{
    const QString notStored =
        tr("password.ini could not be written: ME-PIN Auto Entry was not changed.");
    // A state the device did not report is no reason to ask for a new lock.
    const std::optional<MeLockState> meState = CheckMEPINState();
    if (!meState) {
        RefreshSecurityPage();
        return false;
    }
    if (meState->lockOn) {
        if (autoEntry) {
            // A PIN is known only when this session took one. With none, only the flag is written
            // and the PIN stored earlier stays.
            const QString *known = sessionMePin.isEmpty() ? nullptr : &sessionMePin;
            // Example: with no session PIN and the flag already kTrue, nothing is written and auto
            // entry is just reported as on.
            if ((known || readSecurityValue(PasswordIni::kAutoEntryKey) != kTrue)
                && !storeMePinState(known, true)) {
                return refuseMePin(notStored);
            }
            showInformation(tr("Enabled Auto Entry ME-PIN."));
            return true;
        }
        // Without auto entry and with the flag already kFalse, there is nothing to change.
        if (readSecurityValue(PasswordIni::kAutoEntryKey) == kFalse) {
            RefreshSecurityPage();
            showInformation(tr("ME-PIN is already locked"));
            return true;
        }
        if (!storeMePinState(nullptr, false))
            return refuseMePin(notStored);
        showInformation(tr("Disabled Auto Entry ME-PIN."));
        return true;
    }

    QString pin;
    QString confirmation;
    if (!askNewMePin(&pin, &confirmation))
        return false;
    // Both fields are checked and then compared; nothing is sent if either test fails.
    if (!isValidMePin(pin) || !isValidMePin(confirmation))
        return refuseMePin(tr("ME-PIN Codes should be 6 digits."));
    if (pin != confirmation)
        return refuseMePin(tr("ME-PIN code does not match."));

    // The new PIN goes into the command as Latin-1 text between quotes.
    switch (sendCode("AT^DEVLOCK=1,1,\"" + pin.toLatin1() + "\",0,5\r\n")) {
    case Sent::Refused:
        // The device refuses a new lock while one waits for its code.
        RefreshSecurityPage();
        showMessageBox(tr("ME-PIN code does not match."));
        return false;
    case Sent::Lost:
        return reportLost(tr("the ME-PIN lock"));
    case Sent::Accepted:
        break;
    }
    // Kept for the session as soon as the device takes it, before the check below can return.
    mePinAccepted(pin);

    // The device is asked again: the lock must now be on (and, without auto entry, open). A
    // device gone after it took the lock has the lock: the file follows it.
    QByteArray answer;
    const bool answered = sendAt(host, kMeLockQuery, &answer);
    const Answers::MeLockAnswer meLock = Answers::parseMeLock(answer);
    if (answered) {
        if (!meLock.hasFields())
            return false;
        // With auto entry the lock must be on; without it the state must be '2'. Either mismatch
        // returns false with no message and leaves password.ini unwritten.
        if (autoEntry ? !meLock.lockOn() : meLock.state != '2')
            return false;
    }
    // Without auto entry the PIN is stored only when the device reports mode 0.
    const bool store = autoEntry || !answered || Answers::lockFields(answer).value(2).contains('0');
    // Example: without auto entry but with an answer, the field at index 2 must contain '0'.
    // Otherwise neither PIN nor flag is written, and only the refresh and message follow.
    if (store && !storeMePinState(&pin, autoEntry)) {
        return refuseMePin(tr("The ME-PIN lock is set, but password.ini could not be written: "
                              "ME-PIN Auto Entry is off."));
    }
    RefreshSecurityPage();
    showInformation(autoEntry ? tr("Enabled Auto Entry ME-PIN.") : tr("Enabled ME-PIN lock."));
    return true;
}

// Turns the lock off, and the PC-side auto entry with it; the stored PIN is kept.
bool Security::disableMePin(bool autoEntry)
{
    // A state the device did not report is no reason to call the lock off.
    const std::optional<MeLockState> meState = CheckMEPINState();
    if (!meState) {
        RefreshSecurityPage();
        return false;
    }
    if (!meState->lockOn) {
        // With the lock already off, only the flag is cleared and the device gets no command.
        if (!storeMePinState(nullptr, false)) {
            return refuseMePin(
                tr("password.ini could not be written: ME-PIN Auto Entry was not changed."));
        }
        showInformation(autoEntry ? tr("ME-PIN has been unlocked")
                                  : tr("ME-PIN has been unlocked."));
        return true;
    }

    // Checked before the dialog, so at 0 attempts no PIN is asked for.
    if (!meAttemptAllowed(meState->attemptsLeft))
        return false;
    QString pin;
    if (!askMePin(&pin))
        return false;
    if (!isValidMePin(pin))
        return refuseMePin(tr("ME-PIN Codes should be 6 digits."));

    switch (sendCode("AT^DEVLOCK=1,0,\"" + pin.toLatin1() + "\"\r\n")) {
    case Sent::Refused:
        return refuseMeCode();
    case Sent::Lost:
        return reportLost(tr("the ME-PIN lock"));
    case Sent::Accepted:
        break;
    }
    mePinAccepted(pin);
    QByteArray answer;
    const bool answered = sendAt(host, kMeLockQuery, &answer);
    const Answers::MeLockAnswer meLock = Answers::parseMeLock(answer);
    // With no answer the method goes on as if the lock were off. An answer must show state '0', or
    // the method returns with no message.
    if (answered && (!meLock.hasFields() || meLock.state != '0'))
        return false;
    // Only the flag is written; the stored PIN stays in password.ini.
    const bool stored = storeMePinState(nullptr, false);
    RefreshSecurityPage();
    if (!stored) {
        showMessageBox(tr("The ME-PIN lock is off, but password.ini could not be written."));
        return false;
    }
    showInformation(tr("Disabled ME-PIN lock."));
    return true;
}

// ---- settings backup

void Security::GetSecurityBackup(SecurityBackup *out, int simManagement, int networkActiveSlot)
{
    // The page is read first so that the buttons and boxes copied below reflect the device.
    RefreshSecurityPage();
    out->isMePinEnable = ui->radioButtonMEPINEB->isChecked();
    out->isAutoEntryMePin = ui->checkBox_AutoEntry->isChecked();
    out->strMEMessage = sessionMePin;
    if (simManagement == 0) {
        out->checkSIM = 0;
        out->isSim1PinEnable = out->isAutoEntrySim1Pin = false;
        out->isSim2PinEnable = out->isAutoEntrySim2Pin = false;
        out->strSIM1Message.clear();
        out->strSIM2Message.clear();
        return;
    }
    // With SIM management on but no slot 1 or 2, the SIM fields of out are left as they were.
    if (networkActiveSlot != 1 && networkActiveSlot != 2)
        return;
    const bool sim1 = networkActiveSlot == 1;
    out->checkSIM = networkActiveSlot;
    out->isSim1PinEnable = sim1 && ui->radioButtonSIM1PINEB->isChecked();
    out->isAutoEntrySim1Pin = sim1 && ui->checkBoxSIM1AutoEy->isChecked();
    // Only the active slot's fields are filled; the other slot's fields are false or empty.
    out->strSIM1Message = sim1 ? sessionSimPins[0] : QString();
    out->isSim2PinEnable = !sim1 && ui->radioButtonSIM2PINEB->isChecked();
    out->isAutoEntrySim2Pin = !sim1 && ui->checkBoxSIM2AutoEy->isChecked();
    out->strSIM2Message = sim1 ? QString() : sessionSimPins[1];
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_security.cpp"
