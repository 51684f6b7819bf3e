// The Security page in real widgets against the simulated device: how the refresh arranges the
// controls, every ME-PIN and SIM-PIN operation with its failures (codes typed into the real
// dialogs), the lock-change check, the auto-entry read retry and the page's load as queued
// reads, the backup half, and that no code reaches the run log.
#include "pages/common/programsettings.h"
#include "pages/security/passwordini.h"
#include "pages/security/security.h"
#include "platform/clock.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/securitychains.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Codes of the cases. Long enough that none of them turns up in a log line by chance.
const QString kMePin = QStringLiteral("864209");    // the device's ME-PIN
const QString kNewMePin = QStringLiteral("246813"); // a new ME-PIN
const QString kSimPin = QStringLiteral("48261937"); // the SIM's PIN
// The new SIM PIN of the change cases. Like kSimPin it is eight digits long, the top of the 4-8
// range the malformed-code message names.
const QString kNewSimPin = QStringLiteral("73915062");
// Well formed but not the SIM's PIN, so the SIM checks it and spends an attempt. The rows expect 2
// attempts left afterwards.
const QString kWrongSimPin = QStringLiteral("11112222");

// The answer armed by autoEntryRefused in place of the device's own. The backslashes are doubled,
// so the text sent to the simulator holds the escape sequences themselves rather than real line
// breaks.
const QString kRefused = QStringLiteral("\\r\\n+CME ERROR: Incorrect parameters\\r\\n");

// Returns `base` with every key of `more` added, and a key present in both takes `more`'s value.
// `base` is taken by value, so the shared fixtures stay as they are. For example,
// merged(kSimLocked, {{"autoEntry", true}}) gives kSimLocked's three keys plus autoEntry.
QJsonObject merged(QJsonObject base, const QJsonObject &more)
{
    // Insert replaces an existing key, which is how a row overrides a fixture value such as
    // sim1.pinAttempts.
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The device with its ME-PIN lock on and entered since power-up.
const QJsonObject kMeLocked = {
    {"mePin.enabled", true}, {"mePin.unlocked", true}, {"mePin.code", "864209"}};
// SIM1 in use with its PIN, lock off / on (and the PIN entered since power-up).
const QJsonObject kSimOpen = {{"sim1.pin", "48261937"}};
// The lock is on and verified, which is the state the disable, change and auto-entry cases start
// from.
const QJsonObject kSimLocked = {
    {"sim1.pin", "48261937"}, {"sim1.pinEnabled", true}, {"sim1.verified", true}};

// What a user does at a PIN dialog: types `fields` into lineEdit, lineEdit_2 and lineEdit_3
// key by key and clicks OK (pushButton_2); {"cancel"} clicks Cancel (pushButton); {"close"}
// closes the window. `beforeOk` runs once the fields are filled.
std::function<int(QDialog *)> user(const QStringList &fields,
                                   const std::function<void(QDialog *)> &beforeOk = {})
{
    // fields and beforeOk are captured by value, so the handler outlives this call and can sit in
    // the prompt's queue. It returns the dialog's result, so the prompt sees Accepted or Rejected
    // as the dialog itself settled.
    return [=](QDialog *dialog) {
        // The sentinel row: nothing is typed, and Cancel is clicked instead.
        if (fields == QStringList{"cancel"}) {
            QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
            return dialog->result();
        }
        // close() stands for the title-bar close. The cases expect it to be handled like a cancel.
        if (fields == QStringList{"close"}) {
            dialog->close();
            return dialog->result();
        }
        // The field names in typing order. A change dialog takes the current PIN, the new PIN and
        // the confirmation in that order.
        const char *names[] = {"lineEdit", "lineEdit_2", "lineEdit_3"};
        // At most three fields are filled, and extra entries are ignored. With fewer entries the
        // later fields are left as they are; for example {kSimPin} fills lineEdit only.
        for (int i = 0; i < fields.size() && i < 3; ++i) {
            auto *edit = dialog->findChild<QLineEdit *>(names[i]);
            // A missing field stops the whole run, because typing into nothing would make every
            // later comparison meaningless.
            if (!edit)
                qFatal("no %s in %s", names[i], dialog->metaObject()->className());
            // The field is cleared first so that any text the dialog put there is not prefixed to
            // the typed code.
            edit->clear();
            // Real key clicks go through the field's input checks. This is why the "24a813" row
            // expects the letter not to be taken, leaving five digits.
            QTest::keyClicks(edit, fields.at(i));
        }
        // lostDevice uses this hook to unplug the device or arm a hang-up after the fields are
        // filled but before OK is pressed.
        if (beforeOk)
            beforeOk(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_2"), Qt::LeftButton);
        return dialog->result();
    };
}

// "I:text" for an information box, "W:text" for a warning.
QStringList shownBoxes(const ScriptedPrompt &prompt)
{
    // Builds one string per box in the order shown, so a case compares the whole sequence, kind
    // and text together, in one QCOMPARE.
    QStringList texts;
    for (const ScriptedPrompt::Shown &box : prompt.shown) {
        // Q marks a question box (the last-attempt warning). Any other icon shows as "?:", so an
        // unexpected kind fails the comparison visibly.
        const char *kind = box.icon == Prompt::Icon::Information ? "I:"
                           : box.icon == Prompt::Icon::Warning   ? "W:"
                           : box.icon == Prompt::Icon::Question  ? "Q:"
                                                                 : "?:";
        texts << kind + box.text;
    }
    return texts;
}

// Commands that carry a code or change a lock or the device's auto entry, as the device got
// them.
QStringList changingCommands(const QStringList &received)
{
    // Static, so it is compiled once. It matches only commands that set something: DEVLOCK=1
    // followed by a comma, CLCK "SC" with mode 0 or 1, CPWD, newpincode, and autocpin ending in 0
    // or 1. The read queries "AT^DEVLOCK=1", "at+clck=\"sc\",2" and "AT+MGOP=autocpin" do not
    // match, so a refresh adds nothing to the list.
    static const QRegularExpression changing(
        R"(^AT\^DEVLOCK=1,|^AT\+CLCK="SC",[01],|^AT\+CPWD|newpincode|autocpin,[01]$)");
    QStringList found;
    // Keeps the device's receiving order, so the cases also check the order of lock, auto-entry
    // and hand-over commands.
    for (const QString &command : received) {
        if (changing.match(command).hasMatch())
            found << command;
    }
    return found;
}

} // namespace

// Registers SecurityBackup with the meta-type system so it can be a QTest data column in
// restoreNeverSpendsAttempts_data.
Q_DECLARE_METATYPE(SecurityBackup)

class TestSecurityPage : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once for the whole class. init and cleanup run around every data row.
    void initTestCase();
    void init();
    void cleanup();

    // Each _data slot fills the rows for the test slot of the same name, and QFETCH in that slot
    // reads the columns by name.
    void refreshArrangesControls_data();
    void refreshArrangesControls();
    void activeSlotChange();
    void meOperations_data();
    void meOperations();
    void applyChoosesMeOperation_data();
    void applyChoosesMeOperation();
    void failedFileWrite_data();
    void failedFileWrite();
    void simOperations_data();
    void simOperations();
    void simWaitingForPuk_data();
    void simWaitingForPuk();
    void autoEntryOffersDefaultPin_data();
    void autoEntryOffersDefaultPin();
    void autoEntryRefused_data();
    void autoEntryRefused();
    void lockChangeCheck_data();
    void lockChangeCheck();
    void lockCheckQueued_data();
    void lockCheckQueued();
    void loadQueued_data();
    void loadQueued();
    void autoEntryReadRetries();
    void autoEntryReadRetryStartedByRefresh();
    void backupOfThePage();
    void restoreReplaysOperations();
    void restoreStoresOnlyWhatTheDeviceTook();
    void restoreRefusesMalformedCodes_data();
    void restoreRefusesMalformedCodes();
    void restoreNeverSpendsAttempts_data();
    void restoreNeverSpendsAttempts();
    void autoEntryPinPerSlot();
    void autoEntryChecksTypedPin_data();
    void autoEntryChecksTypedPin();
    void lostDevice_data();
    void lostDevice();
    void attemptsShown_data();
    void attemptsShown();
    void lastAttemptAsks_data();
    void lastAttemptAsks();
    void slotSwitchInEitherOrder_data();
    void slotSwitchInEitherOrder();
    void screenshots_data();
    void screenshots();

private:
    // Starts the device with the state, builds the page on a host and reads the device as
    // the window does after its initial read.
    void startDevice(const QJsonObject &state);
    // Reads one key of the simulated device's state as text.
    QString deviceValue(const QString &key);
    // Changes the simulated device behind the page's back. The page learns of it only through its
    // own reads.
    void setDevice(const QString &key, const QString &value);
    // Arms `fault` once the device has answered `command`: it shapes the answer of the
    // command that follows (the text of the answer, or "silent": none).
    void armAfter(const QString &command, const QString &fault);
    // Finds a widget of the page by object name and stops the run if it is missing.
    template <class T> T *control(const QByteArray &name) const;
    // The ME-PIN group as shown: checked radio button, the Auto Entry box, enabled controls.
    QString describeMe() const;
    // The same summary as describeMe for the SIM group of slot simNum, which adds the Change
    // button.
    QString describeSim(int simNum) const;
    // Reads a key of the Security section of password.ini, through a fresh PasswordIni each call
    // so that it sees what is on disk.
    static QString storedValue(const char *key);
    // Writes a Security key of password.ini, and fails the row if the write fails.
    static void store(const char *key, const QString &value);
    // Fails the row if any of the given codes appears anywhere in the run log's text.
    void verifyNoCodesLogged(const QStringList &codes);

    // Holds the clock scale and the run log, whose sent commands the cases count and slice.
    TestEnvironment env;
    // The simulated device. Its control channel sets state, arms faults and unplugs the device.
    std::unique_ptr<SimulatorProcess> sim;
    // Declared before page, so page is destroyed first; the page holds a reference to this host.
    std::unique_ptr<TestHost> host;
    std::unique_ptr<Security> page;
    // Queued dialog handlers and box answers come from here. Its shown list and dialogsRun count
    // are what the cases check.
    std::unique_ptr<ScriptedPrompt> prompt;
};

// One-time set-up shared by every row.
void TestSecurityPage::initTestCase()
{
    // Without a valid environment no device can be started, so the run stops here.
    QVERIFY(env.isValid());
    // The exchange time-out is counted in read spacings, which the scale shortens too: at a
    // tenth the device still has 300 ms to answer on a busy machine.
    env.setClockScale(0.1);
    installFontFallbacks();
    // A fixed application font keeps the layouts, and with them the screenshots, the same from run
    // to run.
    QApplication::setFont(programFont(QStringLiteral("Yu Gothic UI"), 12, QFont::Normal, 14));
}

// Each row starts from an empty run log, no password.ini, no program settings and a fresh prompt.
void TestSecurityPage::init()
{
    // sentCommands() counts from here, so the slices in the cases start at this row's first
    // command.
    env.clearRunLog();
    // Removes password.ini whether it is a file or the directory failedFileWrite makes at its
    // path. Either one would carry stored values or write failures into the next row.
    QFile::remove(PasswordIni().path());
    QDir(PasswordIni().path()).removeRecursively();
    // autoEntryOffersDefaultPin's first row depends on there being no program settings file.
    QFile::remove(ProgramSettings::filePath());
    // A new prompt, so no handler, answer or recorded box leaks between rows.
    prompt = std::make_unique<ScriptedPrompt>();
}

// Tears down in dependency order after every row.
void TestSecurityPage::cleanup()
{
    // The observer set by armAfter captures a pointer to the simulator, which goes away below.
    platform::clock::setSleepObserverForTests(nullptr);
    // The page goes before the host, because it was built on a reference to the host.
    page.reset();
    host.reset();
    // Stops the simulated device, so the next row's startDevice begins from a fresh one.
    sim.reset();
    prompt.reset();
}

void TestSecurityPage::startDevice(const QJsonObject &state)
{
    // A new device process for each row, started with the row's state keys.
    sim = std::make_unique<SimulatorProcess>();
    // The simulator's own error text becomes the failure message.
    QVERIFY2(sim->start(state), qPrintable(sim->errorString()));
    host = std::make_unique<TestHost>();
    page = std::make_unique<Security>(*host);
    // Shown before the refresh, so visibility-dependent widgets such as labels behave as they do
    // in the window.
    page->show();
    // Everything is enabled first, so the enabled lists the cases compare are decided by the
    // refresh alone.
    page->setAllControlsEnabled(true);
    // The first read of the device. Cases that count commands take their mark after it.
    page->RefreshSecurityPage();
}

// The control channel answers "ok" or "ok <value>". An empty value comes back as bare "ok".
QString TestSecurityPage::deviceValue(const QString &key)
{
    const QString reply = sim->control(QStringLiteral("get ") + key);
    if (reply == QLatin1String("ok")) // an empty value
        return QString();
    // For example, "ok true" gives "true". Any other reply, such as an error text, is returned
    // whole, so a comparison shows what went wrong.
    return reply.startsWith(QLatin1String("ok ")) ? reply.mid(3) : reply;
}

void TestSecurityPage::setDevice(const QString &key, const QString &value)
{
    // The simulator must confirm with exactly "ok", or the row fails.
    QCOMPARE(sim->control(QStringLiteral("set %1 %2").arg(key, value)), QString("ok"));
}

// Uses the program's sleep observer as a sync point: the fault must reach the device only after it
// has answered `command`, and before the program writes anything more.
void TestSecurityPage::armAfter(const QString &command, const QString &fault)
{
    // Shared by every copy of the lambda, so the fault is armed at most once per row.
    auto armed = std::make_shared<bool>(false);
    // A plain pointer is captured. cleanup clears the observer before the simulator is destroyed.
    SimulatorProcess *device = sim.get();
    // Every exchange sleeps right after its write, and the program sends nothing further
    // while the observer runs: once the device has received and answered everything written
    // so far, the fault shapes the answer to the next command.
    platform::clock::setSleepObserverForTests([=](unsigned) {
        // Once armed, later sleeps return at once and do not wait on the device.
        if (*armed)
            return;
        // The number of commands the program has written so far, according to the run log.
        const int written = env.runLog().sentCommands().size();
        // Bounds the wait to 3000 ms, so a device that never catches up cannot hang the row.
        const QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired()) {
            const QStringList lines = device->logLines();
            const QStringList received = device->received();
            // The device's last logged act is a transmission, which means it has answered what it
            // received.
            const bool answered =
                !lines.isEmpty() && lines.last().startsWith(QLatin1String("tx\t"));
            // The device has caught up with everything written and has answered the last of it.
            if (received.size() >= written && answered) {
                // The fault is armed only when the last command received is `command`. For
                // armAfter("AT^SIMSLOT?") in a refresh, the sleeps after DEVLOCK and clck pass,
                // and the sleep after SIMSLOT arms the fault, so "AT+MGOP=autocpin" gets it.
                if (received.size() == written && received.last() == command) {
                    *armed = true;
                    // "silent" makes the device give no answer. Anything else is sent as the raw
                    // answer text.
                    device->control(fault == QLatin1String("silent")
                                        ? QStringLiteral("fault silent")
                                        : QStringLiteral("fault raw ") + fault);
                }
                // Returns once the device has caught up, armed or not. A later sleep checks again.
                return;
            }
            // Polls every 2 ms while the device is still reading or answering.
            QThread::msleep(2);
        }
    });
}

template <class T> T *TestSecurityPage::control(const QByteArray &name) const
{
    // Searches the page's whole widget tree by object name.
    T *found = page->findChild<T *>(QString::fromLatin1(name));
    // A missing control stops the run, since every describe string depends on it.
    if (!found)
        qFatal("no control %s", name.constData());
    return found;
}

// For example, "Enable, auto off, enabled: Enable Disable Auto Apply" for a lock that is on and a
// box that is usable but unchecked.
QString TestSecurityPage::describeMe() const
{
    const auto enable = control<QRadioButton>("radioButtonMEPINEB");
    const auto disable = control<QRadioButton>("radioButtonMEPINDB");
    const auto box = control<QCheckBox>("checkBox_AutoEntry");
    const auto apply = control<QPushButton>("pushButtonMEPIN");
    QStringList enabled;
    // A fixed order, so the enabled list compares as one string.
    const std::pair<const char *, QWidget *> named[] = {
        {"Enable", enable}, {"Disable", disable}, {"Auto", box}, {"Apply", apply}};
    for (const auto &[label, widget] : named) {
        if (widget->isEnabled())
            enabled << QString::fromLatin1(label);
    }
    // "none" when neither radio button is checked, "-" when no control is enabled.
    return QStringLiteral("%1, auto %2, enabled: %3")
        .arg(enable->isChecked()    ? "Enable"
             : disable->isChecked() ? "Disable"
                                    : "none",
             box->isChecked() ? "on" : "off", enabled.isEmpty() ? "-" : enabled.join(' '));
}

QString TestSecurityPage::describeSim(int simNum) const
{
    // The slot number is spliced into the object names; slot 2 gives "radioButtonSIM2PINEB",
    // "checkBoxSIM2AutoEy" and so on.
    const QByteArray n = QByteArray::number(simNum);
    const auto enable = control<QRadioButton>("radioButtonSIM" + n + "PINEB");
    const auto disable = control<QRadioButton>("radioButtonSIM" + n + "PINDB");
    const auto box = control<QCheckBox>("checkBoxSIM" + n + "AutoEy");
    const auto change = control<QPushButton>("pushButtonSIM" + n + "Change");
    const auto apply = control<QPushButton>("pushButtonSIM" + n + "Apply");
    QStringList enabled;
    // Same order as in describeMe, with Change before Apply.
    const std::pair<const char *, QWidget *> named[] = {{"Enable", enable},
                                                        {"Disable", disable},
                                                        {"Auto", box},
                                                        {"Change", change},
                                                        {"Apply", apply}};
    for (const auto &[label, widget] : named) {
        if (widget->isEnabled())
            enabled << QString::fromLatin1(label);
    }
    return QStringLiteral("%1, auto %2, enabled: %3")
        .arg(enable->isChecked()    ? "Enable"
             : disable->isChecked() ? "Disable"
                                    : "none",
             box->isChecked() ? "on" : "off", enabled.isEmpty() ? "-" : enabled.join(' '));
}

QString TestSecurityPage::storedValue(const char *key)
{
    // A missing file or key reads as an empty string, which the "" expectations rely on.
    return PasswordIni().readValue("Security", QString::fromLatin1(key));
}

void TestSecurityPage::store(const char *key, const QString &value)
{
    // A write that fails is reported at the helper, so a row with a broken set-up stops there.
    QVERIFY(PasswordIni().writeValue("Security", QString::fromLatin1(key), value));
}

void TestSecurityPage::verifyNoCodesLogged(const QStringList &codes)
{
    // The whole run-log text, searched once per code.
    const QString log = env.runLog().text();
    for (const QString &code : codes) {
        // Strings shorter than four characters, such as "" or "739", are skipped because they
        // could match by chance. The cancel and close sentinels are skipped because they are not
        // codes.
        if (code.size() >= 4 && code != "cancel" && code != "close")
            QVERIFY2(!log.contains(code), qPrintable(code + " is in the run log"));
    }
}

// ---- the refresh

void TestSecurityPage::refreshArrangesControls_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("stored");      // isAutoEntryMePinStat; "" without a file
    QTest::addColumn<QString>("firstAnswer"); // replaces the ME-PIN state answer when set
    QTest::addColumn<QString>("me");
    QTest::addColumn<QString>("sim1");
    QTest::addColumn<QString>("sim2");

    // The expected summaries. Auto becomes usable only with the lock on, and Change appears only
    // in a SIM group whose lock is on.
    const QString meOff = "Disable, auto off, enabled: Enable Disable Apply";
    const QString meOn = "Enable, auto off, enabled: Enable Disable Auto Apply";
    const QString simOff = "Disable, auto off, enabled: Enable Disable Apply";
    const QString simOn = "Enable, auto off, enabled: Enable Disable Auto Change Apply";
    const QString simOnAuto = "Enable, auto on, enabled: Enable Disable Auto Change Apply";
    // A SIM group whose slot is not in use: lock shown as off, every control disabled.
    const QString inactive = "Disable, auto off, enabled: -";

    QTest::newRow("ME-PIN off, SIM1 lock off") << QJsonObject() << ""
                                               << "" << meOff << simOff << inactive;
    // The box mark comes from the stored file even with the lock off, but it stays unusable.
    QTest::newRow("ME-PIN off with auto entry stored: box checked but disabled")
        << QJsonObject() << "true"
        << ""
        << "Disable, auto on, enabled: Enable Disable Apply" << simOff << inactive;
    // A lock still waiting for its code shows as Enable all the same.
    QTest::newRow("ME-PIN on, waiting for its code")
        << QJsonObject{{"mePin.enabled", true}, {"mePin.unlocked", false}} << "false"
        << "" << meOn << simOff << inactive;
    QTest::newRow("ME-PIN on and unlocked, auto entry stored")
        << kMeLocked << "true"
        << ""
        << "Enable, auto on, enabled: Enable Disable Auto Apply" << simOff << inactive;
    // The stored value is compared case-sensitively, so "TRUE" leaves the box unchecked.
    QTest::newRow("stored TRUE is not true") << kMeLocked << "TRUE"
                                             << "" << meOn << simOff << inactive;
    // SIM auto entry comes from the device's autoEntry key, not from password.ini.
    QTest::newRow("SIM1 lock on, auto entry on") << merged(kSimLocked, {{"autoEntry", true}}) << ""
                                                 << "" << meOff << simOnAuto << inactive;
    QTest::newRow("SIM1 lock on, auto entry off") << kSimLocked << ""
                                                  << "" << meOff << simOn << inactive;
    // With slot 2 active, SIM2 gets the lock-on summary and SIM1 shows as inactive, although
    // SIM1's lock is on.
    QTest::newRow("slot 2 active: SIM1 fully disabled whatever its lock")
        << merged(kSimLocked, {{"sim.activeSlot", 2},
                               {"sim2.present", true},
                               {"sim2.pinEnabled", true},
                               {"sim2.verified", true},
                               {"autoEntry", true}})
        << ""
        << "" << meOff << inactive << simOnAuto;
    // With no SIM1, the lock query gets an error, and both SIM groups end with no radio button
    // checked.
    QTest::newRow("lock query answered with an error: all ten SIM controls disabled")
        << QJsonObject{{"sim1.present", false}} << ""
        << "" << meOff << "none, auto off, enabled: -"
        << "none, auto off, enabled: -";
    // firstAnswer replaces the answer to AT^DEVLOCK=1. Without a comma there is no state field, so
    // the lock is read as off.
    QTest::newRow("ME-PIN answer without a comma reports no lock")
        << kMeLocked << ""
        << "\\r\\n^DEVLOCK: 1\\r\\n\\r\\nOK\\r\\n"
        << meOff << simOff << inactive;
    // A state field that is only blank is read as no lock.
    QTest::newRow("ME-PIN answer with an empty state field")
        << kMeLocked << ""
        << "\\r\\n^DEVLOCK: 1, ,0,5\\r\\n\\r\\nOK\\r\\n"
        << meOff << simOff << inactive;
    // Blanks around the fields are trimmed, and the state value 2 is read as a lock that is on.
    QTest::newRow("ME-PIN answer with blanks around the state")
        << kMeLocked << ""
        << "\\r\\n^DEVLOCK:  1 , 2 ,0,5\\r\\n\\r\\nOK\\r\\n"
        << meOn << simOff << inactive;
}

// Builds the page by hand rather than through startDevice: the fault must be armed between
// construction and the refresh, and the refresh under test must be the first one.
void TestSecurityPage::refreshArrangesControls()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, stored);
    QFETCH(QString, firstAnswer);
    QFETCH(QString, me);
    QFETCH(QString, sim1);
    QFETCH(QString, sim2);

    // An empty `stored` leaves password.ini absent rather than empty.
    if (!stored.isEmpty())
        store(PasswordIni::kAutoEntryKey, stored);
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(state), qPrintable(sim->errorString()));
    host = std::make_unique<TestHost>();
    page = std::make_unique<Security>(*host);
    page->setAllControlsEnabled(true);
    // The raw fault shapes the next answer, which is the answer to AT^DEVLOCK=1, the refresh's
    // first command.
    if (!firstAnswer.isEmpty())
        QCOMPARE(sim->control("fault raw " + firstAnswer), QString("ok"));

    page->RefreshSecurityPage();

    QCOMPARE(describeMe(), me);
    QCOMPARE(describeSim(1), sim1);
    QCOMPARE(describeSim(2), sim2);
    // A refresh shows no box, whatever the answers were.
    QVERIFY(prompt->shown.isEmpty());
    // Checks that the refresh opens with the ME-PIN state query and then the SIM lock query.
    QCOMPARE(env.runLog().sentCommands().mid(0, 2),
             (QStringList{"AT^DEVLOCK=1", "at+clck=\"sc\",2"}));
}

// The window tells the page when the Network page has read a new slot.
void TestSecurityPage::activeSlotChange()
{
    // SIM2 is present with its own PIN, but its lock is off.
    startDevice(merged(kSimLocked, {{"sim2.present", true}, {"sim2.pin", "5678"}}));
    QCOMPARE(describeSim(1), "Enable, auto off, enabled: Enable Disable Auto Change Apply");

    // Only the device changes here. The page sees the new slot on setSIMEnabledStatus, as when the
    // Network page reports it.
    setDevice("sim.activeSlot", "2");
    page->setSIMEnabledStatus();
    // The SIM1 group is now wholly disabled, and the SIM2 group shows its lock as off.
    QCOMPARE(describeSim(1), "Disable, auto off, enabled: -");
    QCOMPARE(describeSim(2), "Disable, auto off, enabled: Enable Disable Apply");

    // The same slot again changes nothing.
    const int sent = env.runLog().sentCommands().size();
    page->setSIMEnabledStatus();
    // With the slot unchanged, the call asks for the slot and sends nothing after it.
    QCOMPARE(env.runLog().sentCommands().mid(sent), QStringList{"AT^SIMSLOT?"});
}

// ---- ME-PIN operations

void TestSecurityPage::meOperations_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("stored");    // isAutoEntryMePinStat before; "" none
    QTest::addColumn<QString>("storedPin"); // PassWord before; "" none
    QTest::addColumn<QString>("fault");     // armed just before the operation
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("typed"); // the dialog's fields; empty: no dialog
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("sent"); // commands that change the lock
    // mePin.enabled on the device after the operation.
    QTest::addColumn<bool>("lockAfter");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QString>("storedPinAfter");

    // The default device state with the ME-PIN lock off.
    const QJsonObject off;
    const QString enableNew = "AT^DEVLOCK=1,1,\"246813\",0,5";
    const QString disableRight = "AT^DEVLOCK=1,0,\"864209\"";
    const QStringList none;
    const QStringList newPin = {kNewMePin, kNewMePin};
    // A bare ERROR answer, armed so that the operation's first command, the state query, gets it.
    const QString stateError = "\\r\\nERROR\\r\\n";

    // clang-format off
    QTest::newRow("enable: a new lock")
        << off << "" << "" << "" << "EnableMEPIN" << newPin << true
        << QStringList{"I:Enabled ME-PIN lock."} << QStringList{enableNew} << true
        << "false" << kNewMePin;
    // The length check comes before anything is sent, so the lock stays off and nothing is stored.
    QTest::newRow("enable: five digits refused before sending")
        << off << "" << "" << "" << "EnableMEPIN" << QStringList{"24681", "24681"} << false
        << QStringList{"W:ME-PIN Codes should be 6 digits."} << none << false << "" << "";
    // The letter is not taken by the field, so five digits reach OK and the length rule refuses
    // them.
    QTest::newRow("enable: a letter is not taken, the rest is too short")
        << off << "" << "" << "" << "EnableMEPIN" << QStringList{"24a813", "24a813"} << false
        << QStringList{"W:ME-PIN Codes should be 6 digits."} << none << false << "" << "";
    QTest::newRow("enable: the confirmation differs")
        << off << "" << "" << "" << "EnableMEPIN" << QStringList{kNewMePin, "246831"} << false
        << QStringList{"W:ME-PIN code does not match."} << none << false << "" << "";
    QTest::newRow("enable: cancelled")
        << off << "" << "" << "" << "EnableMEPIN" << QStringList{"cancel"} << false << none
        << none << false << "" << "";
    QTest::newRow("enable: the title-bar close is a cancel")
        << off << "" << "" << "" << "EnableMEPIN" << QStringList{"close"} << false << none
        << none << false << "" << "";
    // The device holds a lock that is on but not entered. The page still offers a new lock, the
    // device refuses it, and the lock stays on.
    QTest::newRow("enable: the device refuses a lock that waits for its code")
        << QJsonObject{{"mePin.enabled", true}, {"mePin.code", "864209"}} << "" << "" << ""
        << "EnableMEPIN" << newPin << false << QStringList{"W:ME-PIN code does not match."}
        << QStringList{enableNew} << true << "" << "";
    // No dialog and no command: the stored PIN and the false auto-entry value stay as they were.
    QTest::newRow("enable: already locked, auto entry off: nothing sent")
        << kMeLocked << "false" << kMePin << "" << "EnableMEPIN" << none << true
        << QStringList{"I:ME-PIN is already locked"} << none << true << "false" << kMePin;
    // Enable on a locked device with auto entry stored turns only the stored auto entry off.
    QTest::newRow("enable: already locked, auto entry on is turned off")
        << kMeLocked << "true" << kMePin << "" << "EnableMEPIN" << none << true
        << QStringList{"I:Disabled Auto Entry ME-PIN."} << none << true << "false" << kMePin;
    // The failed state query ends the operation before any dialog, and the stored value keeps
    // "true".
    QTest::newRow("enable: the state query fails")
        << off << "true" << "" << stateError << "EnableMEPIN" << none << false
        << QStringList{"W:ME-PIN State error"} << none << false << "true" << "";
    QTest::newRow("enable auto: a new lock")
        << off << "" << "" << "" << "EnableMEPIN_Auto" << newPin << true
        << QStringList{"I:Enabled Auto Entry ME-PIN."} << QStringList{enableNew} << true
        << "true" << kNewMePin;
    QTest::newRow("enable auto: five digits refused")
        << off << "" << "" << "" << "EnableMEPIN_Auto" << QStringList{"24681", "24681"}
        << false << QStringList{"W:ME-PIN Codes should be 6 digits."} << none << false << ""
        << "";
    // Auto entry is turned on for the existing lock by storage alone. The stored PIN is kept.
    QTest::newRow("enable auto: already locked, the stored PIN is kept, nothing sent")
        << kMeLocked << "false" << kMePin << "" << "EnableMEPIN_Auto" << none << true
        << QStringList{"I:Enabled Auto Entry ME-PIN."} << none << true << "true" << kMePin;
    // Turning the lock off also sets the stored auto entry to "false" but leaves the stored PIN.
    QTest::newRow("disable: the right PIN")
        << kMeLocked << "true" << kMePin << "" << "DisableMEPIN" << QStringList{kMePin} << true
        << QStringList{"I:Disabled ME-PIN lock."} << QStringList{disableRight} << false
        << "false" << kMePin;
    // The wrong code reaches the device. The box carries the remaining-attempt count the device
    // reports, and the stored values stay.
    QTest::newRow("disable: a wrong PIN")
        << kMeLocked << "true" << kMePin << "" << "DisableMEPIN" << QStringList{"864201"}
        << false
        << QStringList{"W:ME-PIN code does not match.\nME-PIN number of remaining attempts: 4"}
        << QStringList{"AT^DEVLOCK=1,0,\"864201\""} << true << "true" << kMePin;
    QTest::newRow("disable: five digits refused before sending")
        << kMeLocked << "true" << kMePin << "" << "DisableMEPIN" << QStringList{"86420"}
        << false << QStringList{"W:ME-PIN Codes should be 6 digits."} << none << true << "true"
        << kMePin;
    QTest::newRow("disable: cancelled")
        << kMeLocked << "true" << kMePin << "" << "DisableMEPIN" << QStringList{"cancel"}
        << false << none << none << true << "true" << kMePin;
    // With the lock already off, only the stored auto entry is reset; nothing is sent.
    QTest::newRow("disable: the lock is off already")
        << off << "true" << kMePin << "" << "DisableMEPIN" << none << true
        << QStringList{"I:ME-PIN has been unlocked."} << none << false << "false" << kMePin;
    QTest::newRow("disable: the state query fails")
        << kMeLocked << "true" << kMePin << stateError << "DisableMEPIN" << none << false
        << QStringList{"W:ME-PIN State error"} << none << true << "true" << kMePin;
    QTest::newRow("disable auto: the right PIN")
        << kMeLocked << "true" << kMePin << "" << "DisableMEPIN_Auto" << QStringList{kMePin}
        << true << QStringList{"I:Disabled ME-PIN lock."} << QStringList{disableRight} << false
        << "false" << kMePin;
    // This box text has no closing period, unlike DisableMEPIN's; the comparison is exact.
    QTest::newRow("disable auto: the lock is off already")
        << off << "true" << "" << "" << "DisableMEPIN_Auto" << none << true
        << QStringList{"I:ME-PIN has been unlocked"} << none << false << "false" << "";
    QTest::newRow("disable auto: the state query fails")
        << kMeLocked << "true" << kMePin << stateError << "DisableMEPIN_Auto" << none << false
        << QStringList{"W:ME-PIN State error"} << none << true << "true" << kMePin;
    // clang-format on
}

void TestSecurityPage::meOperations()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, stored);
    QFETCH(QString, storedPin);
    QFETCH(QString, fault);
    QFETCH(QString, operation);
    QFETCH(QStringList, typed);
    QFETCH(bool, result);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, sent);
    QFETCH(bool, lockAfter);
    QFETCH(QString, storedAfter);
    QFETCH(QString, storedPinAfter);

    // The stored values are written before the device starts, so the page's first read sees them.
    if (!stored.isEmpty())
        store(PasswordIni::kAutoEntryKey, stored);
    if (!storedPin.isEmpty())
        store(PasswordIni::kPasswordKey, storedPin);
    startDevice(state);
    // The handler is queued before the call and consumed by the first dialog that opens.
    if (!typed.isEmpty())
        prompt->dialogHandlers << user(typed);
    // Armed after startDevice, so the fault hits the operation's first answer, not the refresh.
    if (!fault.isEmpty())
        QCOMPARE(sim->control("fault raw " + fault), QString("ok"));

    // Starts as the opposite of the expected result, so a call that never wrote the return value
    // fails the comparison.
    bool done = !result;
    // Calls the slot by name. DirectConnection runs it on this thread before invokeMethod returns,
    // so `done` holds its result.
    QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                      Qt::DirectConnection, Q_RETURN_ARG(bool, done)));

    QCOMPARE(done, result);
    QCOMPARE(shownBoxes(*prompt), boxes);
    // Every box of these operations has a single-blank title and only an OK button.
    for (const ScriptedPrompt::Shown &box : prompt->shown) {
        QCOMPARE(box.title, QString(" "));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // Exactly one dialog for rows that type, none for rows answered without asking.
    QCOMPARE(prompt->dialogsRun, typed.isEmpty() ? 0 : 1);
    if (!typed.isEmpty()) {
        // Both enable operations use the enable dialog and both disable operations the disable
        // dialog, chosen here by the name's prefix.
        const char *dialog = operation.startsWith("Enable") ? "MEPINEnable" : "MEPINDisable";
        QCOMPARE(prompt->dialogClasses, QStringList{dialog});
    }
    // Only the setting commands are compared, so the refresh and state queries do not matter.
    QCOMPARE(changingCommands(sim->received()), sent);
    QCOMPARE(deviceValue("mePin.enabled"), lockAfter ? "true" : "false");
    QCOMPARE(storedValue(PasswordIni::kAutoEntryKey), storedAfter);
    QCOMPARE(storedValue(PasswordIni::kPasswordKey), storedPinAfter);
    // The radio buttons show what the device holds, also after a failure.
    QCOMPARE(control<QRadioButton>("radioButtonMEPINEB")->isChecked(), lockAfter);
    // When password.ini exists, no group or other permission bit may be set.
    if (QFile::exists(PasswordIni().path())) {
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(PasswordIni().path()) & others, QFile::Permissions());
    }
    // The fixed codes are checked too, so a code the page read or stored is also kept out of the
    // log.
    verifyNoCodesLogged(typed + QStringList{kMePin, kNewMePin});
}

// The states are chosen so that each operation ends without a dialog: a locked device for Enable,
// an unlocked one for Disable.
void TestSecurityPage::applyChoosesMeOperation_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("autoEntry");
    QTest::addColumn<QString>("box");

    QTest::newRow("Enable: EnableMEPIN")
        << kMeLocked << true << false << "I:ME-PIN is already locked";
    QTest::newRow("Enable with Auto Entry: EnableMEPIN_Auto")
        << kMeLocked << true << true << "I:Enabled Auto Entry ME-PIN.";
    QTest::newRow("Disable: DisableMEPIN")
        << QJsonObject() << false << false << "I:ME-PIN has been unlocked.";
    QTest::newRow("Disable with Auto Entry: DisableMEPIN_Auto")
        << QJsonObject() << false << true << "I:ME-PIN has been unlocked";
}

void TestSecurityPage::applyChoosesMeOperation()
{
    QFETCH(QJsonObject, state);
    QFETCH(bool, enable);
    QFETCH(bool, autoEntry);
    QFETCH(QString, box);

    // The stored "false" starts the box unchecked.
    store(PasswordIni::kAutoEntryKey, "false");
    startDevice(state);
    // A real click, so the page's toggled handling sets whether the box can be used.
    QTest::mouseClick(control<QRadioButton>(enable ? "radioButtonMEPINEB" : "radioButtonMEPINDB"),
                      Qt::LeftButton);
    // Enable makes the box usable, Disable takes it away without changing its mark.
    QCOMPARE(control<QCheckBox>("checkBox_AutoEntry")->isEnabled(), enable);
    // setChecked works on a disabled box too, which lets the Disable rows still mark it.
    control<QCheckBox>("checkBox_AutoEntry")->setChecked(autoEntry);
    // Apply picks the operation from the radio button and the box. The single box text then tells
    // which one ran.
    QTest::mouseClick(control<QPushButton>("pushButtonMEPIN"), Qt::LeftButton);

    QCOMPARE(shownBoxes(*prompt), QStringList{box});
    // No dialog ran, which confirms that each state made its operation finish without asking.
    QCOMPARE(prompt->dialogsRun, 0);
}

void TestSecurityPage::failedFileWrite_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("box");

    // Used when the device was not changed and only the file was to be written.
    const QString unchanged =
        "W:password.ini could not be written: ME-PIN Auto Entry was not changed.";
    // Used when the device took a new lock but the file did not take the auto-entry setting.
    const QString lockSet = "W:The ME-PIN lock is set, but password.ini could not be written: "
                            "ME-PIN Auto Entry is off.";
    QTest::newRow("auto entry on for a lock that is on")
        << kMeLocked << "EnableMEPIN_Auto" << QStringList() << unchanged;
    QTest::newRow("a new lock with auto entry")
        << QJsonObject() << "EnableMEPIN_Auto" << QStringList{kNewMePin, kNewMePin} << lockSet;
    QTest::newRow("a new lock without auto entry")
        << QJsonObject() << "EnableMEPIN" << QStringList{kNewMePin, kNewMePin} << lockSet;
    QTest::newRow("a lock turned off")
        << kMeLocked << "DisableMEPIN" << QStringList{kMePin}
        << "W:The ME-PIN lock is off, but password.ini could not be written.";
    QTest::newRow("a lock that is off already")
        << QJsonObject() << "DisableMEPIN" << QStringList() << unchanged;
}

// password.ini cannot be written (a folder stands in its place): the box says what the
// device did and what the file could not take.
void TestSecurityPage::failedFileWrite()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, operation);
    QFETCH(QStringList, typed);
    QFETCH(QString, box);

    // A directory at the file's path makes every write of password.ini fail.
    QVERIFY(QDir().mkpath(PasswordIni().path()));
    startDevice(state);
    if (!typed.isEmpty())
        prompt->dialogHandlers << user(typed);

    // Starts as true, so only an operation that reports failure passes the check.
    bool done = true;
    QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                      Qt::DirectConnection, Q_RETURN_ARG(bool, done)));

    // Even where the device did change, a failed write makes the operation report failure.
    QVERIFY(!done);
    QCOMPARE(shownBoxes(*prompt), QStringList{box});
}

// ---- SIM-PIN operations

void TestSecurityPage::simOperations_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("slot");
    // When set, the page is told that the SIM took this PIN before the operation starts.
    QTest::addColumn<QString>("lastPin"); // the PIN of the last SIM operation
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("sent");  // commands that change a lock or auto entry
    QTest::addColumn<QJsonObject>("after"); // device state keys afterwards

    const QStringList none;
    const QStringList right = {kSimPin};
    const QString lockOn = "AT+CLCK=\"SC\",1,\"48261937\"";
    const QString lockOff = "AT+CLCK=\"SC\",0,\"48261937\"";
    const QString autoOn = "AT+MGOP=autocpin,1";
    const QString autoOff = "AT+MGOP=autocpin,0";
    const QString handOver = "AT+MGOP=newpincode,48261937";
    // The device's auto entry is on and holds the SIM's PIN.
    const QJsonObject lockedAuto =
        merged(kSimLocked, {{"autoEntry", true}, {"autoEntryPin", "48261937"}});
    // The SIM's count after one wrong try, as the simulator reports it.
    const QStringList wrong = {
        "W:SIM1-PIN code does not match.\nSIM1-PIN number of remaining attempts: 2"};
    const QStringList malformed = {"W:Enter any numeric 4-8 digits for SIM1-PIN"};
    // The values are strings because the check compares deviceValue's text with
    // QJsonValue::toString(), which gives an empty string for a bool.
    const QJsonObject onNotAuto = {{"sim1.pinEnabled", "true"}, {"autoEntry", "false"}};
    // The current PIN, the new PIN, then its confirmation, in field order.
    const QStringList change = {kSimPin, kNewSimPin, kNewSimPin};

    // clang-format off
    QTest::newRow("enable: the right PIN; auto entry off")
        << kSimOpen << "EnableSIMPIN" << 1 << "" << right << true
        << QStringList{"I:Enabled SIM1-PIN lock."} << QStringList{lockOn, autoOff}
        << onNotAuto;
    // The wrong code is sent and checked by the SIM, which leaves the lock off and 2 attempts.
    QTest::newRow("enable: a wrong PIN spends an attempt")
        << kSimOpen << "EnableSIMPIN" << 1 << "" << QStringList{kWrongSimPin} << false
        << wrong << QStringList{"AT+CLCK=\"SC\",1,\"11112222\""}
        << QJsonObject{{"sim1.pinEnabled", "false"}, {"sim1.pinAttempts", "2"}};
    // Refused before anything is sent, so the SIM keeps all 3 attempts.
    QTest::newRow("enable: a letter refused, nothing sent")
        << kSimOpen << "EnableSIMPIN" << 1 << "" << QStringList{"4826193a"} << false
        << malformed << none << QJsonObject{{"sim1.pinAttempts", "3"}};
    QTest::newRow("enable: three digits refused")
        << kSimOpen << "EnableSIMPIN" << 1 << "" << QStringList{"482"} << false << malformed
        << none << QJsonObject{{"sim1.pinEnabled", "false"}};
    QTest::newRow("enable: nine digits refused")
        << kSimOpen << "EnableSIMPIN" << 1 << "" << QStringList{"482619370"} << false
        << malformed << none << QJsonObject{{"sim1.pinEnabled", "false"}};
    // A quote and comma inside the code are refused before any command is built around it.
    QTest::newRow("enable: a quote refused")
        << kSimOpen << "EnableSIMPIN" << 1 << "" << QStringList{"4826\",\"1"} << false
        << malformed << none << QJsonObject{{"sim1.pinEnabled", "false"}};
    // A closed dialog yields no PIN and no box, only a false result.
    QTest::newRow("enable: the dialog closed, no PIN: silent")
        << kSimOpen << "EnableSIMPIN" << 1 << "" << QStringList{"close"} << false << none
        << none << QJsonObject{{"sim1.pinEnabled", "false"}};
    QTest::newRow("enable: cancelled")
        << kSimOpen << "EnableSIMPIN" << 1 << "" << QStringList{"cancel"} << false << none
        << none << QJsonObject{{"sim1.pinEnabled", "false"}};
    // The lock is already on, so only the device's auto entry is turned off, without a dialog.
    QTest::newRow("enable: a locked SIM only loses its auto entry")
        << lockedAuto << "EnableSIMPIN" << 1 << "" << none << true
        << QStringList{"I:Disabled Auto Entry SIM1-PIN."} << QStringList{autoOff} << onNotAuto;
    QTest::newRow("enable: a locked SIM without auto entry: nothing to do")
        << kSimLocked << "EnableSIMPIN" << 1 << "" << none << true
        << QStringList{"I:Enabled SIM1-PIN lock."} << none << onNotAuto;
    // Slot 2 gets the same commands as slot 1, and SIM1's lock is left off.
    QTest::newRow("enable on slot 2")
        << QJsonObject{{"sim.activeSlot", 2}, {"sim2.present", true}, {"sim2.pin", "48261937"}}
        << "EnableSIMPIN" << 2 << "" << right << true
        << QStringList{"I:Enabled SIM2-PIN lock."} << QStringList{lockOn, autoOff}
        << QJsonObject{{"sim2.pinEnabled", "true"}, {"sim1.pinEnabled", "false"}};

    // The lock goes off first, then the device's auto entry.
    QTest::newRow("disable: the right PIN; auto entry off")
        << lockedAuto << "DisableSIMPIN" << 1 << "" << right << true
        << QStringList{"I:Disabled SIM1-PIN lock."} << QStringList{lockOff, autoOff}
        << QJsonObject{{"sim1.pinEnabled", "false"}, {"autoEntry", "false"}};
    QTest::newRow("disable: a wrong PIN spends an attempt")
        << kSimLocked << "DisableSIMPIN" << 1 << "" << QStringList{kWrongSimPin} << false
        << wrong << QStringList{"AT+CLCK=\"SC\",0,\"11112222\""}
        << QJsonObject{{"sim1.pinEnabled", "true"}, {"sim1.pinAttempts", "2"}};
    QTest::newRow("disable: a blank inside refused, nothing sent")
        << kSimLocked << "DisableSIMPIN" << 1 << "" << QStringList{"4826 937"} << false
        << malformed << none << QJsonObject{{"sim1.pinEnabled", "true"}};
    QTest::newRow("disable: the dialog closed, no PIN: silent")
        << kSimLocked << "DisableSIMPIN" << 1 << "" << QStringList{"close"} << false << none
        << none << QJsonObject{{"sim1.pinEnabled", "true"}};
    // Even with the lock already off, the auto-entry off command is still sent.
    QTest::newRow("disable: the lock is off already")
        << kSimOpen << "DisableSIMPIN" << 1 << "" << none << true
        << QStringList{"I:Disabled SIM1-PIN lock."} << QStringList{autoOff}
        << QJsonObject{{"sim1.pinEnabled", "false"}};
    QTest::newRow("disable auto: the right PIN")
        << lockedAuto << "DisableSIMPIN_Auto" << 1 << "" << right << true
        << QStringList{"I:Disabled SIM1-PIN lock."} << QStringList{lockOff, autoOff}
        << QJsonObject{{"sim1.pinEnabled", "false"}, {"autoEntry", "false"}};
    QTest::newRow("disable auto: a wrong PIN")
        << lockedAuto << "DisableSIMPIN_Auto" << 1 << "" << QStringList{kWrongSimPin} << false
        << wrong << QStringList{"AT+CLCK=\"SC\",0,\"11112222\""}
        << QJsonObject{{"sim1.pinEnabled", "true"}, {"sim1.pinAttempts", "2"}};
    QTest::newRow("disable auto: five letters refused")
        << lockedAuto << "DisableSIMPIN_Auto" << 1 << "" << QStringList{"abcde"} << false
        << malformed << none << QJsonObject{{"sim1.pinEnabled", "true"}};

    // In order: the lock on with the typed PIN, auto entry on, then the PIN handed over.
    QTest::newRow("enable auto: lock off: lock on and the PIN handed over")
        << kSimOpen << "EnableSIMPIN_Auto" << 1 << "" << right << true
        << QStringList{"I:Enabled Auto Entry SIM1-PIN."} << QStringList{lockOn, autoOn, handOver}
        << QJsonObject{{"sim1.pinEnabled", "true"}, {"autoEntry", "true"},
                       {"autoEntryPin", "48261937"}};
    QTest::newRow("enable auto: lock off, a malformed PIN refused")
        << kSimOpen << "EnableSIMPIN_Auto" << 1 << "" << QStringList{"4826-937"} << false
        << malformed << none << QJsonObject{{"sim1.pinEnabled", "false"}, {"autoEntry", "false"}};
    QTest::newRow("enable auto: lock off, a wrong PIN")
        << kSimOpen << "EnableSIMPIN_Auto" << 1 << "" << QStringList{kWrongSimPin} << false
        << wrong << QStringList{"AT+CLCK=\"SC\",1,\"11112222\""}
        << QJsonObject{{"sim1.pinEnabled", "false"}, {"autoEntry", "false"}};
    // The PIN the SIM took earlier is handed over without a dialog.
    QTest::newRow("enable auto: lock on, the PIN of the last operation handed over")
        << kSimLocked << "EnableSIMPIN_Auto" << 1 << kSimPin << none << true
        << QStringList{"I:Enabled Auto Entry SIM1-PIN."} << QStringList{autoOn, handOver}
        << QJsonObject{{"autoEntry", "true"}, {"autoEntryPin", "48261937"}};
    QTest::newRow("enable auto: lock on and auto entry on: nothing to do")
        << lockedAuto << "EnableSIMPIN_Auto" << 1 << "" << none << true
        << QStringList{"I:Enabled Auto Entry SIM1-PIN."} << none
        << QJsonObject{{"autoEntry", "true"}};
    // With no PIN known, the typed PIN is first checked by the SIM through a lock-on command, and
    // is handed over only after that.
    QTest::newRow("enable auto: lock on, no PIN known: asked, checked by the SIM")
        << kSimLocked << "EnableSIMPIN_Auto" << 1 << "" << right << true
        << QStringList{"I:Enabled Auto Entry SIM1-PIN."} << QStringList{lockOn, autoOn, handOver}
        << QJsonObject{{"autoEntry", "true"}, {"autoEntryPin", "48261937"}};
    // The cancel leaves the device's auto entry off and its stored PIN empty.
    QTest::newRow("enable auto: lock on, no PIN known, cancelled")
        << kSimLocked << "EnableSIMPIN_Auto" << 1 << "" << QStringList{"cancel"} << false
        << none << none << QJsonObject{{"autoEntry", "false"}, {"autoEntryPin", ""}};
    QTest::newRow("enable auto: lock on, no PIN known, the dialog closed")
        << kSimLocked << "EnableSIMPIN_Auto" << 1 << "" << QStringList{"close"} << false
        << none << none << QJsonObject{{"autoEntry", "false"}, {"autoEntryPin", ""}};
    // A comma in the code is refused like any other non-digit.
    QTest::newRow("enable auto: lock on, a malformed PIN refused")
        << kSimLocked << "EnableSIMPIN_Auto" << 1 << "" << QStringList{"12345678,1"} << false
        << malformed << none << QJsonObject{{"autoEntry", "false"}, {"autoEntryPin", ""}};

    // The change sends CPWD, hands the new PIN to the device, and turns auto entry off.
    QTest::newRow("change: the PIN changed, auto entry off")
        << lockedAuto << "ChangeSIMPIN" << 1 << "" << change << true
        << QStringList{"I:Change SIM1-PIN code."}
        << QStringList{"AT+CPWD=\"SC\",\"48261937\",\"73915062\"",
                       "AT+MGOP=newpincode,73915062", autoOff}
        << QJsonObject{{"sim1.pin", "73915062"}, {"autoEntry", "false"}};
    QTest::newRow("change: a new PIN of three digits")
        << kSimLocked << "ChangeSIMPIN" << 1 << "" << QStringList{kSimPin, "739", "739"}
        << false << QStringList{"W:Enter any numeric 4-8 digits for SIM1-PIN"} << none
        << QJsonObject{{"sim1.pin", "48261937"}};
    QTest::newRow("change: a new PIN with a letter")
        << kSimLocked << "ChangeSIMPIN" << 1 << "" << QStringList{kSimPin, "7391a", "7391a"}
        << false << QStringList{"W:Enter any numeric 4-8 digits for SIM1-PIN"} << none
        << QJsonObject{{"sim1.pin", "48261937"}};
    QTest::newRow("change: a signed new PIN")
        << kSimLocked << "ChangeSIMPIN" << 1 << "" << QStringList{kSimPin, "+7391", "+7391"}
        << false << QStringList{"W:Enter any numeric 4-8 digits for SIM1-PIN"} << none
        << QJsonObject{{"sim1.pin", "48261937"}};
    QTest::newRow("change: the confirmation differs")
        << kSimLocked << "ChangeSIMPIN" << 1 << ""
        << QStringList{kSimPin, kNewSimPin, "73915063"} << false
        << QStringList{"W:SIM1-PIN code do not match."} << none
        << QJsonObject{{"sim1.pin", "48261937"}};
    // A change needs the lock on, so it is refused before any dialog.
    QTest::newRow("change: the lock is off")
        << kSimOpen << "ChangeSIMPIN" << 1 << "" << none << false
        << QStringList{"W:Enable SIM1-PIN before proceeding."} << none
        << QJsonObject{{"sim1.pin", "48261937"}};
    // The wrong current PIN costs an attempt, and the SIM keeps its PIN.
    QTest::newRow("change: a wrong current PIN spends an attempt")
        << kSimLocked << "ChangeSIMPIN" << 1 << ""
        << QStringList{kWrongSimPin, kNewSimPin, kNewSimPin} << false << wrong
        << QStringList{"AT+CPWD=\"SC\",\"11112222\",\"73915062\""}
        << QJsonObject{{"sim1.pin", "48261937"}, {"sim1.pinAttempts", "2"}};
    // A malformed current PIN is refused before CPWD is sent, so no attempt is spent.
    QTest::newRow("change: a malformed current PIN refused, nothing sent")
        << kSimLocked << "ChangeSIMPIN" << 1 << ""
        << QStringList{"4826193\"", kNewSimPin, kNewSimPin} << false << malformed << none
        << QJsonObject{{"sim1.pin", "48261937"}, {"sim1.pinAttempts", "3"}};
    QTest::newRow("change: cancelled")
        << kSimLocked << "ChangeSIMPIN" << 1 << "" << QStringList{"cancel"} << false << none
        << none << QJsonObject{{"sim1.pin", "48261937"}};
    // clang-format on
}

void TestSecurityPage::simOperations()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, operation);
    QFETCH(int, slot);
    QFETCH(QString, lastPin);
    QFETCH(QStringList, typed);
    QFETCH(bool, result);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, sent);
    QFETCH(QJsonObject, after);

    startDevice(state);
    // Stands for a PIN the SIM took earlier in this session.
    if (!lastPin.isEmpty())
        page->simPinAcceptedInUse(lastPin);
    if (!typed.isEmpty())
        prompt->dialogHandlers << user(typed);

    // Starts as the opposite of the expected result, as in meOperations.
    bool done = !result;
    // The SIM operations take the slot as their argument.
    QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                      Qt::DirectConnection, Q_RETURN_ARG(bool, done),
                                      Q_ARG(int, slot)));

    QCOMPARE(done, result);
    QCOMPARE(shownBoxes(*prompt), boxes);
    for (const ScriptedPrompt::Shown &box : prompt->shown)
        QCOMPARE(box.title, QString(" "));
    QCOMPARE(prompt->dialogsRun, typed.isEmpty() ? 0 : 1);
    QCOMPARE(changingCommands(sim->received()), sent);
    // Only the keys a row names are compared; the rest of the device state is not checked.
    for (auto it = after.begin(); it != after.end(); ++it)
        QCOMPARE(deviceValue(it.key()), it.value().toString());
    // The slot's radio buttons show the device's lock, also after a failure.
    const QString lockKey = QStringLiteral("sim%1.pinEnabled").arg(slot);
    const char *enable = slot == 1 ? "radioButtonSIM1PINEB" : "radioButtonSIM2PINEB";
    // The Enable radio button must show the lock as the device holds it after the operation.
    QCOMPARE(control<QRadioButton>(enable)->isChecked(), deviceValue(lockKey) == "true");
    // After a success with a dialog, the page keeps the last code typed: the confirmation (index
    // 2) for a change, the single PIN otherwise. For example, a change gives kNewSimPin.
    if (result && !typed.isEmpty())
        QCOMPARE(page->acceptedSimPin(slot), typed.size() == 3 ? typed.at(2) : typed.at(0));
    verifyNoCodesLogged(typed + QStringList{kSimPin, kNewSimPin});
}

void TestSecurityPage::simWaitingForPuk_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("enable auto") << "EnableSIMPIN_Auto";
    QTest::newRow("disable") << "DisableSIMPIN";
    QTest::newRow("disable auto") << "DisableSIMPIN_Auto";
    QTest::newRow("change") << "ChangeSIMPIN";
}

// A SIM that waits for its PUK refuses the operations; the window is told to ask for it.
void TestSecurityPage::simWaitingForPuk()
{
    QFETCH(QString, operation);

    // No PIN attempts left, so the SIM waits for its PUK.
    startDevice(merged(kSimLocked, {{"sim1.pinAttempts", 0}}));
    QSignalSpy pukRequired(page.get(), &Security::simPukRequired);
    // With the PIN known, enable auto could otherwise go on without a dialog.
    page->simPinAcceptedInUse(kSimPin);

    bool done = true;
    QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                      Qt::DirectConnection, Q_RETURN_ARG(bool, done),
                                      Q_ARG(int, 1)));
    QVERIFY(!done);
    // The operation ends by asking the window once for the PUK, with no box and no command.
    QCOMPARE(pukRequired.count(), 1);
    QCOMPARE(prompt->dialogsRun, 0);
    QVERIFY(prompt->shown.isEmpty());
    QCOMPARE(changingCommands(sim->received()), QStringList());

    // Not during a restore: the restore asks nobody and names the SIM as blocked.
    SecurityBackup record;
    record.checkSIM = 1;
    record.isSim1PinEnable = true;
    record.strSIM1Message = kSimPin;
    const SecurityRestoreResult restored = page->ApplySecurityBackup(record);
    // Still one request: the restore does not emit simPukRequired.
    QCOMPARE(pukRequired.count(), 1);
    QCOMPARE(restored.notRestored(),
             QStringList{"SIM1-PIN settings (SIM1 is blocked: its PUK is needed)"});
    QCOMPARE(changingCommands(sim->received()), QStringList());
    QVERIFY(prompt->shown.isEmpty());
}

void TestSecurityPage::autoEntryOffersDefaultPin_data()
{
    QTest::addColumn<QString>("configured"); // Security/DefaultSimPin of linkpanel.ini
    QTest::addColumn<QString>("offered");

    // With no settings file, the cases expect 9275 as the default.
    QTest::newRow("no settings file: 9275") << ""
                                            << "9275";
    QTest::newRow("the program's settings file") << "55554444"
                                                 << "55554444";
}

// A locked SIM whose PIN the page does not know: the device gets no built-in PIN; the user
// is asked with an empty field, the configured default shown beside it as text.
void TestSecurityPage::autoEntryOffersDefaultPin()
{
    QFETCH(QString, configured);
    QFETCH(QString, offered);

    // The QSettings object writes the value when it leaves this block, so the file exists before
    // the device starts.
    if (!configured.isEmpty()) {
        QSettings settings(ProgramSettings::filePath(), QSettings::IniFormat);
        settings.setValue("Security/DefaultSimPin", configured);
    }
    startDevice(kSimLocked);
    // A sentinel, so a dialog that never opens fails the empty-field check below.
    QString inField = "not shown";
    QString beside;
    // Records what the dialog showed, then types the SIM's PIN through user().
    prompt->dialogHandlers << [&](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>("lineEdit");
        inField = edit->text();
        auto *label = dialog->findChild<QLabel *>("labelDefaultPin");
        // The label counts only if it is visible.
        if (label && label->isVisible())
            beside = label->text();
        return user({kSimPin})(dialog);
    };

    QVERIFY(page->EnableSIMPIN_Auto(1));

    QCOMPARE(prompt->dialogClasses, QStringList{"SIMPINEnable"});
    // The field starts empty: the default is shown beside it, not filled in.
    QCOMPARE(inField, QString());
    QCOMPARE(beside, "Default SIM-PIN: " + offered);
    QCOMPARE(deviceValue("autoEntryPin"), kSimPin);
    // The default PIN is never handed to the device; only the typed one is.
    QVERIFY(!sim->received().contains("AT+MGOP=newpincode," + offered));
    QCOMPARE(page->acceptedSimPin(1), kSimPin);
}

void TestSecurityPage::autoEntryRefused_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("lastPin"); // the PIN the SIM took in this session
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("after"); // the fault is armed once this command was answered
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("box");

    const QString autoOn = "AT+MGOP=autocpin,1";
    const QString autoOff = "AT+MGOP=autocpin,0";
    const QString handOver = "AT+MGOP=newpincode,48261937";
    const QString lockOn = "AT+CLCK=\"SC\",1,\"48261937\"";
    const QString change = "AT+CPWD=\"SC\",\"48261937\",\"73915062\"";
    // The box when auto entry is turned back off after the device refused it.
    const QString refused = "W:The device refused Auto Entry: Auto Entry SIM1-PIN is off.";

    // Armed after the lock-on answer, so autocpin,1 gets the refusal and the page sends
    // autocpin,0.
    QTest::newRow("autocpin,1 refused: lock on, PIN asked")
        << kSimLocked << "EnableSIMPIN_Auto"
        << "" << QStringList{kSimPin} << lockOn << QStringList{lockOn, autoOn, autoOff} << false
        << refused;
    // The PIN is known, so there is no dialog. The hand-over after autocpin,1 is refused.
    QTest::newRow("newpincode refused: lock on, PIN known")
        << kSimLocked << "EnableSIMPIN_Auto" << kSimPin << QStringList() << autoOn
        << QStringList{autoOn, handOver, autoOff} << false << refused;
    // The lock was turned on before the refusal, and the box says so.
    QTest::newRow("newpincode refused: lock off")
        << kSimOpen << "EnableSIMPIN_Auto"
        << "" << QStringList{kSimPin} << autoOn << QStringList{lockOn, autoOn, handOver, autoOff}
        << false
        << "W:The SIM1-PIN lock is on, but the device refused Auto Entry: Auto Entry SIM1-PIN "
           "is off.";
    // The SIM took the new PIN: the change is done, whatever the device's auto entry did.
    QTest::newRow("newpincode refused after a change")
        << kSimLocked << "ChangeSIMPIN"
        << "" << QStringList{kSimPin, kNewSimPin, kNewSimPin} << change
        << QStringList{change, "AT+MGOP=newpincode,73915062", autoOff} << true
        << "I:Change SIM1-PIN code.";
}

// The device refuses to turn its auto entry on or to take the PIN: auto entry goes off again.
void TestSecurityPage::autoEntryRefused()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, operation);
    QFETCH(QString, lastPin);
    QFETCH(QStringList, typed);
    QFETCH(QString, after);
    QFETCH(QStringList, sent);
    QFETCH(bool, result);
    QFETCH(QString, box);

    startDevice(state);
    if (!lastPin.isEmpty())
        page->simPinAcceptedInUse(lastPin);
    if (!typed.isEmpty())
        prompt->dialogHandlers << user(typed);
    // Armed before the call. The fault takes effect only once `after` has been answered.
    armAfter(after, kRefused);

    bool done = !result;
    QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                      Qt::DirectConnection, Q_RETURN_ARG(bool, done),
                                      Q_ARG(int, 1)));

    QCOMPARE(done, result);
    QCOMPARE(shownBoxes(*prompt), QStringList{box});
    QCOMPARE(changingCommands(sim->received()), sent);
    // In every row the device's auto entry ends off, and the SIM1 box below agrees.
    QCOMPARE(deviceValue("autoEntry"), QString("false"));
    QVERIFY(!control<QCheckBox>("checkBoxSIM1AutoEy")->isChecked());
}

// ---- the lock-change check

void TestSecurityPage::lockChangeCheck_data()
{
    QTest::addColumn<QString>("key"); // changed on the device, or "file" for password.ini
    QTest::addColumn<QString>("me");
    QTest::addColumn<QString>("sim1");
    // Whether a full page read followed the check's own four questions.
    QTest::addColumn<bool>("refreshed");

    const QString meOff = "Disable, auto off, enabled: Enable Disable Apply";
    const QString simOff = "Disable, auto off, enabled: Enable Disable Apply";
    QTest::newRow("SIM1 lock turned on elsewhere")
        << "sim1.pinEnabled" << meOff
        << "Enable, auto off, enabled: Enable Disable Auto Change Apply" << true;
    QTest::newRow("ME-PIN lock turned on elsewhere")
        << "mePin.enabled"
        << "Enable, auto off, enabled: Enable Disable Auto Apply" << simOff << true;
    QTest::newRow("auto entry stored by the start-up check")
        << "file"
        << "Disable, auto on, enabled: Enable Disable Apply" << simOff << true;
    // Nothing changed, so the check sends only its four questions.
    QTest::newRow("nothing changed: only the check's reads") << "" << meOff << simOff << false;
}

void TestSecurityPage::lockChangeCheck()
{
    QFETCH(QString, key);
    QFETCH(QString, me);
    QFETCH(QString, sim1);
    QFETCH(bool, refreshed);

    startDevice(kSimOpen);
    // The start-up read leaves the periodic lock check running.
    QVERIFY(page->isCheckingLocks());
    // The first initial-read timer runs the check every 8000 ms.
    QCOMPARE(page->initialReadTimers()[0]->interval(), 8000);
    // Right after the refresh, what the page shows matches what it read from the device.
    QCOMPARE(page->shownLocks(), page->deviceLocks());
    if (key == "file") {
        store(PasswordIni::kAutoEntryKey, "true");
    } else if (!key.isEmpty()) {
        // Both keys are set, giving the locked-and-entered state of kSimLocked or kMeLocked.
        setDevice(key, "true");
        setDevice(key.startsWith("sim1") ? "sim1.verified" : "mePin.unlocked", "true");
    }
    // The mark, so that only the check's commands are sliced.
    const int mark = env.runLog().sentCommands().size();

    // The check has to complete successfully for the rest to be meaningful.
    QVERIFY(runLockCheck(*page));

    QCOMPARE(describeMe(), me);
    QCOMPARE(describeSim(1), sim1);
    const QStringList check = {"AT^DEVLOCK=1", "at+clck=\"sc\",2", "AT^SIMSLOT?",
                               "AT+MGOP=autocpin"};
    const QStringList sent = env.runLog().sentCommands().mid(mark);
    // The check always opens with the same four questions.
    QCOMPARE(sent.mid(0, 4), check);
    QCOMPARE(sent.size() > 4, refreshed);
    // After the check, the snapshots no longer differ.
    QVERIFY(!page->LockSnapshotChanged());
}

namespace {

// The questions of the page's read, in their order: the lock states it shows, then the two
// snapshots (shown and device), each of the same four questions.
const QStringList kLockQuestions = {"AT^DEVLOCK=1", "at+clck=\"sc\",2", "AT^SIMSLOT?",
                                    "AT+MGOP=autocpin"};
// Twelve questions: three rounds of the same four.
const QStringList kPageRead = kLockQuestions + kLockQuestions + kLockQuestions;

} // namespace

void TestSecurityPage::lockCheckQueued_data()
{
    QTest::addColumn<bool>("silent"); // the device does not answer the check's first question
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("me");
    // The check's four questions, then the page's twelve, sixteen in all.
    QTest::newRow("the lock changed: the page re-read in the same chain")
        << false << kLockQuestions + kPageRead
        << "Enable, auto off, enabled: Enable Disable Auto Apply";
    // The first question times out and the chain ends without asking anything more.
    QTest::newRow("silent device: one time-out, nothing asked after it")
        << true << QStringList{"AT^DEVLOCK=1"}
        << "Disable, auto off, enabled: Enable Disable Apply";
}

// The 8-second check's tick returns with its reads queued: the answers land while the event
// loop runs, and a tick meanwhile asks nothing.
void TestSecurityPage::lockCheckQueued()
{
    QFETCH(bool, silent);
    QFETCH(QStringList, sent);
    QFETCH(QString, me);

    startDevice(kSimOpen);
    // The summary before the tick, so the check can confirm nothing changes until the answers
    // land.
    const QString shownBefore = describeMe();
    // The ME-PIN lock is turned on behind the page's back, so the check finds a change.
    setDevice("mePin.enabled", "true");
    setDevice("mePin.unlocked", "true");
    // The next answer goes missing, which is the check's first question.
    if (silent)
        QCOMPARE(sim->control("fault silent"), QString("ok"));
    const int mark = env.runLog().sentCommands().size();
    QSignalSpy read(page.get(), &Security::locksRead);

    // The tick returns with the reads queued; the answers arrive in the event loop.
    page->slotRefreshSecPara();
    QVERIFY(page->isReadingLocks());
    // Until the answers land, the controls stay as they were.
    QCOMPARE(describeMe(), shownBefore);
    // A second tick while reading adds no questions, as the sent list confirms.
    page->slotRefreshSecPara();
    // Waits up to 10000 ms in the event loop for the chain to end.
    QVERIFY(read.wait(10000));

    QCOMPARE(read.count(), 1);
    QVERIFY(!page->isReadingLocks());
    QCOMPARE(env.runLog().sentCommands().mid(mark), sent);
    QCOMPARE(describeMe(), me);
    // The periodic check keeps running after a change and after a time-out alike.
    QVERIFY(page->isCheckingLocks());
    QVERIFY(prompt->shown.isEmpty());
}

void TestSecurityPage::loadQueued_data()
{
    // What happens while the load runs: "" nothing; "silent" the auto-entry question goes
    // unanswered; "gone" the device goes (stopRetries); "flashing" a flashing tool takes it
    // (stopTimers); "again" a new load starts (a re-plug).
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("doneCalls"); // of the first load
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("autoBox"); // SIM1's Auto Entry box afterwards
    // Whether the page is retrying the auto-entry read afterwards.
    QTest::addColumn<bool>("retrying");
    // All twelve questions are answered, and the box comes back checked.
    QTest::newRow("answered") << "" << 1 << kPageRead << true << false;
    // The autocpin read is left unanswered, the box goes unchecked and the retry starts.
    QTest::newRow("silent at the auto-entry read: the failure shown, the rest not asked")
        << "silent" << 1 << kLockQuestions << false << true;
    // The question in flight runs to its end; after it only the auto-entry read that follows.
    QTest::newRow("the device gone: dropped")
        << "gone" << 1 << QStringList{"AT^DEVLOCK=1", "AT+MGOP=autocpin"} << true << false;
    QTest::newRow("handed to a flashing tool: dropped")
        << "flashing" << 1 << QStringList{"AT^DEVLOCK=1", "AT+MGOP=autocpin"} << true << false;
    // The second load's twelve questions follow the first's DEVLOCK; only the second done runs.
    QTest::newRow("started again: the first one's done not called")
        << "again" << 0 << QStringList{"AT^DEVLOCK=1"} + kPageRead << true << false;
}

// The page's part of the initial read as a chain: its done once at the end (or when the chain
// is dropped because the device went), a time-out ends it with the failure shown.
void TestSecurityPage::loadQueued()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, doneCalls);
    QFETCH(QStringList, sent);
    QFETCH(bool, autoBox);
    QFETCH(bool, retrying);

    // A locked SIM with auto entry on, so the box starts checked and the failed row can show it
    // going off.
    startDevice(merged(kSimLocked, {{"autoEntry", true}}));
    QVERIFY(control<QCheckBox>("checkBoxSIM1AutoEy")->isChecked());
    // The silence falls on the first answer after SIMSLOT, which is the autocpin read.
    if (meanwhile == "silent")
        armAfter("AT^SIMSLOT?", "silent");
    // The mark, so only the load's commands are compared.
    const int mark = env.runLog().sentCommands().size();
    int firstDone = 0;
    int secondDone = 0;

    // The callback is the page's done. The counter shows how often the load called it.
    page->RefreshSecurityPage([&firstDone] { ++firstDone; });
    // The refresh returns at once with its reads queued.
    QVERIFY(page->isReadingLocks());
    if (meanwhile == "gone")
        page->stopRetries();
    else if (meanwhile == "flashing")
        page->stopTimers();
    else if (meanwhile == "again")
        page->RefreshSecurityPage([&secondDone] { ++secondDone; });
    // Runs the event loop until the chain has ended or been dropped.
    QVERIFY(QTest::qWaitFor([this] { return !page->isReadingLocks(); }, 10000));
    // After a drop, the explicit auto-entry read supplies the final autocpin question and
    // re-checks the box.
    if (meanwhile == "gone" || meanwhile == "flashing")
        QVERIFY(runAutoEntryRead(*page));

    QCOMPARE(firstDone, doneCalls);
    // Only the "again" row gives the second load a done to call.
    QCOMPARE(secondDone, meanwhile == "again" ? 1 : 0);
    QCOMPARE(env.runLog().sentCommands().mid(mark), sent);
    QCOMPARE(control<QCheckBox>("checkBoxSIM1AutoEy")->isChecked(), autoBox);
    QCOMPARE(page->isRetryingAutoEntryRead(), retrying);
    QCOMPARE(describeSim(1), autoBox
                                 ? "Enable, auto on, enabled: Enable Disable Auto Change Apply"
                                 : "Enable, auto off, enabled: Enable Disable Auto Change Apply");
}

// ---- the auto-entry read retry

namespace {

// Records whether the retry timer still ran when a box was shown.
class TimerWatchingPrompt : public ScriptedPrompt
{
public:
    // The retry timer whose state is recorded at each box.
    const QTimer *timer = nullptr;
    // One entry per box, in order.
    QList<bool> timerActiveAtBox;

    QMessageBox::StandardButton message(const Message &m) override
    {
        // Recorded before the box is handed on, so the entry reflects the timer at the moment the
        // box appears.
        timerActiveAtBox << (timer && timer->isActive());
        return ScriptedPrompt::message(m);
    }
};

} // namespace

void TestSecurityPage::autoEntryReadRetries()
{
    // The row's scripted prompt is dropped before the watching one is created; the checks below
    // expect the page's boxes to reach the watcher.
    prompt.reset();
    auto watching = std::make_unique<TimerWatchingPrompt>();
    TimerWatchingPrompt *watcher = watching.get();
    startDevice(kSimLocked);
    // The second initial-read timer is the retry timer for the auto-entry read.
    QTimer *retry = page->initialReadTimers()[1];
    watcher->timer = retry;

    // The device is gone: every read fails at once.
    QCOMPARE(sim->control("unplug"), QString("ok"));
    // Waits until the device's ports are gone, so each read fails at once and no time-out is
    // waited for.
    QVERIFY(sim->waitForPortsGone());
    // The test's reads are the ticks: the timer runs, but fires no tick of its own while the
    // event loop runs the reads.
    retry->start(3600 * 1000);
    // Sixty failed reads are counted without any box.
    for (int tries = 1; tries <= 60; ++tries)
        QVERIFY(runAutoEntryRead(*page));
    QVERIFY(watcher->shown.isEmpty());
    QVERIFY(page->isRetryingAutoEntryRead());
    QCOMPARE(page->autoEntryReadTries(), 60);

    // The sixty-first failure gives up: one box, the timer stopped, the count reset.
    QVERIFY(runAutoEntryRead(*page));
    QCOMPARE(watcher->shown.size(), 1);
    QCOMPARE(watcher->shown.at(0).icon, Prompt::Icon::Information);
    QCOMPARE(watcher->shown.at(0).title, QString());
    QCOMPARE(watcher->shown.at(0).text, QString("Auto Entry SIM - PIN code read failed"));
    // The timer was already stopped when the box appeared.
    QCOMPARE(watcher->timerActiveAtBox, QList<bool>{false});
    QVERIFY(!page->isRetryingAutoEntryRead());
    QCOMPARE(page->autoEntryReadTries(), 0);

    // Retried again while the device is still gone: the failed tries count anew.
    retry->start();
    for (int tries = 1; tries <= 5; ++tries)
        QVERIFY(runAutoEntryRead(*page));
    // The count starts again from zero after giving up: five failures give 5.
    QCOMPARE(page->autoEntryReadTries(), 5);

    // The device back: the next read checks the active slot's box and stops the retry.
    QVERIFY(sim->control("plug").startsWith("ok"));
    setDevice("autoEntry", "true");
    // This read succeeds, checks SIM1's box from the device and ends the retry.
    QVERIFY(runAutoEntryRead(*page));
    QVERIFY(control<QCheckBox>("checkBoxSIM1AutoEy")->isChecked());
    QVERIFY(!page->isRetryingAutoEntryRead());
    QCOMPARE(page->autoEntryReadTries(), 0);
    // No further box after the recovery.
    QCOMPARE(watcher->shown.size(), 1);
}

void TestSecurityPage::autoEntryReadRetryStartedByRefresh()
{
    startDevice(merged(kSimLocked, {{"autoEntry", true}}));
    QVERIFY(control<QCheckBox>("checkBoxSIM1AutoEy")->isChecked());
    // The autocpin read of the next refresh gets ERROR.
    armAfter("AT^SIMSLOT?", "\\r\\nERROR\\r\\n");

    page->RefreshSecurityPage();

    // A failed read unchecks the box rather than leaving the old mark.
    QVERIFY(!control<QCheckBox>("checkBoxSIM1AutoEy")->isChecked());
    QVERIFY(page->isRetryingAutoEntryRead());
    // The retry runs every 500 ms.
    QCOMPARE(page->initialReadTimers()[1]->interval(), 500);
    // The refresh's own failure does not count as a retry.
    QCOMPARE(page->autoEntryReadTries(), 0);

    // A retry's tick returns with its read queued; a tick meanwhile asks nothing more.
    const int mark = env.runLog().sentCommands().size();
    QSignalSpy read(page.get(), &Security::autoEntryRead);
    // The tick returns with its read queued.
    page->slotReadSimPin();
    QVERIFY(page->isReadingAutoEntry());
    QVERIFY(!control<QCheckBox>("checkBoxSIM1AutoEy")->isChecked());
    // A second tick during the read adds nothing; the count stays at 1.
    page->slotReadSimPin();
    QCOMPARE(page->autoEntryReadTries(), 1);
    // Waits for the queued read to end in the event loop.
    QVERIFY(read.wait(10000));
    QCOMPARE(read.count(), 1);
    QVERIFY(!page->isReadingAutoEntry());
    QVERIFY(control<QCheckBox>("checkBoxSIM1AutoEy")->isChecked());
    QVERIFY(!page->isRetryingAutoEntryRead());
    // Only one autocpin question was sent for both ticks.
    QCOMPARE(env.runLog().sentCommands().mid(mark), QStringList{"AT+MGOP=autocpin"});
}

// ---- backup and restore

void TestSecurityPage::backupOfThePage()
{
    store(PasswordIni::kAutoEntryKey, "true");
    startDevice(
        merged(kMeLocked, merged(kSimLocked, {{"autoEntry", true}, {"sim2.present", true}})));
    // The codes the device took in this session are the ones saved.
    page->mePinAccepted(kMePin);
    // The page records this PIN for the slot the device reports as active, slot 1 here.
    page->simPinAcceptedInUse(kSimPin);
    // The slot is switched only for the next call, so the second PIN is recorded for slot 2.
    setDevice("sim.activeSlot", "2");
    page->simPinAcceptedInUse("99998888");
    setDevice("sim.activeSlot", "1");

    SecurityBackup slot1;
    // A non-zero second argument includes the SIM settings, and the third names the slot in use.
    page->GetSecurityBackup(&slot1, 1, 1);
    QVERIFY(slot1.isMePinEnable);
    QVERIFY(slot1.isAutoEntryMePin);
    QCOMPARE(slot1.strMEMessage, kMePin);
    QCOMPARE(slot1.checkSIM, 1);
    QVERIFY(slot1.isSim1PinEnable);
    QVERIFY(slot1.isAutoEntrySim1Pin);
    QCOMPARE(slot1.strSIM1Message, kSimPin);
    QVERIFY(!slot1.isSim2PinEnable && !slot1.isAutoEntrySim2Pin);
    QCOMPARE(slot1.strSIM2Message, QString());

    // Starts as a copy of slot1, so the cleared SIM fields show that the call cleared them.
    SecurityBackup noManagement = slot1;
    // With a zero second argument the SIM part is cleared while the ME-PIN part stays.
    page->GetSecurityBackup(&noManagement, 0, 1);
    QCOMPARE(noManagement.checkSIM, 0);
    QVERIFY(!noManagement.isSim1PinEnable && !noManagement.isAutoEntrySim1Pin);
    QCOMPARE(noManagement.strSIM1Message, QString());
    QVERIFY(noManagement.isMePinEnable);

    SecurityBackup slot2;
    // Slot 2: SIM2's recorded PIN is saved and SIM1's is left out.
    page->GetSecurityBackup(&slot2, 1, 2);
    QCOMPARE(slot2.checkSIM, 2);
    QVERIFY(!slot2.isSim2PinEnable); // SIM2's group is not in use: Disable
    QCOMPARE(slot2.strSIM2Message, QString("99998888"));
    QCOMPARE(slot2.strSIM1Message, QString());

    SecurityBackup otherSlot;
    // A slot of 0 leaves the caller's checkSIM as it was.
    otherSlot.checkSIM = 7;
    page->GetSecurityBackup(&otherSlot, 1, 0);
    QCOMPARE(otherSlot.checkSIM, 7);
    QCOMPARE(otherSlot.strSIM1Message, QString());
    QVERIFY(prompt->shown.isEmpty());
}

// A backup taken from the page restores the same locks on a device without them.
void TestSecurityPage::restoreReplaysOperations()
{
    store(PasswordIni::kAutoEntryKey, "true");
    // The device's ME-PIN lock is on with kNewMePin as its code.
    startDevice(merged(
        kSimLocked, {{"mePin.enabled", true}, {"mePin.unlocked", true}, {"mePin.code", "246813"}}));
    // These accepted codes are what GetSecurityBackup saves.
    page->mePinAccepted(kNewMePin);
    page->simPinAcceptedInUse(kSimPin);
    SecurityBackup record;
    page->GetSecurityBackup(&record, 1, 1);
    // Torn down in dependency order before a new device starts.
    page.reset();
    host.reset();
    sim.reset();
    // No password.ini, so the stored values below can come only from the restore.
    QFile::remove(PasswordIni().path());

    // A fresh device without the ME-PIN lock and with the SIM lock off.
    startDevice(kSimOpen);
    const SecurityRestoreResult result = page->ApplySecurityBackup(record);

    QCOMPARE(result.notRestored(), QStringList());
    // The restore asks nothing and shows nothing.
    QCOMPARE(prompt->dialogsRun, 0);
    QVERIFY(prompt->shown.isEmpty());
    QCOMPARE(deviceValue("mePin.enabled"), QString("true"));
    QCOMPARE(deviceValue("mePin.code"), kNewMePin);
    QCOMPARE(storedValue(PasswordIni::kAutoEntryKey), QString("true"));
    QCOMPARE(storedValue(PasswordIni::kPasswordKey), kNewMePin);
    QCOMPARE(deviceValue("sim1.pinEnabled"), QString("true"));
    QCOMPARE(page->acceptedSimPin(1), kSimPin);
    QCOMPARE(page->acceptedMePin(), kNewMePin);
    QCOMPARE(describeMe(), "Enable, auto on, enabled: Enable Disable Auto Apply");
    // The restore does not turn SIM auto entry on, because the backup had none for this device.
    QCOMPARE(describeSim(1), "Enable, auto off, enabled: Enable Disable Auto Change Apply");
    verifyNoCodesLogged({kNewMePin, kSimPin});
}

// The device refuses the restored ME-PIN: the file keeps what it had.
void TestSecurityPage::restoreStoresOnlyWhatTheDeviceTook()
{
    store(PasswordIni::kAutoEntryKey, "true");
    store(PasswordIni::kPasswordKey, kMePin);
    startDevice(kMeLocked);
    SecurityBackup record;
    // The record asks for the lock off with a code that is not the device's.
    record.isMePinEnable = false;
    record.isAutoEntryMePin = false;
    record.strMEMessage = kNewMePin; // not the device's

    page->ApplySecurityBackup(record);

    // The disable is tried once with the record's code, and the device refuses it.
    QCOMPARE(changingCommands(sim->received()), QStringList{"AT^DEVLOCK=1,0,\"246813\""});
    QCOMPARE(deviceValue("mePin.enabled"), QString("true"));
    // The device kept its lock, so the file keeps its previous auto-entry value and PIN.
    QCOMPARE(storedValue(PasswordIni::kAutoEntryKey), QString("true"));
    QCOMPARE(storedValue(PasswordIni::kPasswordKey), kMePin);
    QVERIFY(prompt->shown.isEmpty());
    QCOMPARE(prompt->dialogsRun, 0);
    // The radio button still shows the lock as on.
    QVERIFY(control<QRadioButton>("radioButtonMEPINEB")->isChecked());
}

void TestSecurityPage::restoreRefusesMalformedCodes_data()
{
    QTest::addColumn<QString>("mePin");
    QTest::addColumn<QString>("simPin");

    QTest::newRow("ME-PIN of five digits") << "24681" << kSimPin;
    QTest::newRow("ME-PIN of seven digits") << "2468130" << kSimPin;
    QTest::newRow("ME-PIN with a letter") << "24a813" << kSimPin;
    QTest::newRow("ME-PIN with a quote") << "2468\"," << kSimPin;
    QTest::newRow("SIM PIN with a letter") << kNewMePin << "4826193a";
    // A line end inside the code is refused like any other non-digit.
    QTest::newRow("SIM PIN with a line end") << kNewMePin << "4826\r\nAT";
    QTest::newRow("SIM PIN of nine digits") << kNewMePin << "482619370";
}

void TestSecurityPage::restoreRefusesMalformedCodes()
{
    QFETCH(QString, mePin);
    QFETCH(QString, simPin);

    // The stored "false" changes only if the ME-PIN part of the restore goes through.
    store(PasswordIni::kAutoEntryKey, "false");
    startDevice(kSimOpen);
    SecurityBackup record;
    // Both the ME-PIN and SIM1 parts ask for locks on, so each is checked on its own.
    record.isMePinEnable = true;
    record.isAutoEntryMePin = true;
    record.strMEMessage = mePin;
    record.checkSIM = 1;
    record.isSim1PinEnable = true;
    record.strSIM1Message = simPin;

    page->ApplySecurityBackup(record);

    const QStringList sent = changingCommands(sim->received());
    // A row varies one code; the other stays the well-formed fixture.
    const bool meGood = mePin == kNewMePin;
    const bool simGood = simPin == kSimPin;
    // A good ME-PIN gives exactly one DEVLOCK command; a malformed one gives none.
    QCOMPARE(sent.filter("DEVLOCK").size(), meGood ? 1 : 0);
    QCOMPARE(sent.filter("CLCK").size(), simGood ? 1 : 0);
    // The file is written only when the ME-PIN part went through.
    QCOMPARE(storedValue(PasswordIni::kAutoEntryKey), meGood ? "true" : "false");
    QCOMPARE(storedValue(PasswordIni::kPasswordKey), meGood ? kNewMePin : QString());
    QCOMPARE(deviceValue("sim1.pinEnabled"), simGood ? "true" : "false");
    QCOMPARE(prompt->dialogsRun, 0);
    QVERIFY(prompt->shown.isEmpty());
}

// ---- what a restore may spend

void TestSecurityPage::restoreNeverSpendsAttempts_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("sessionMePin"); // the ME-PIN the device took in this session
    // A SecurityBackup column, possible through Q_DECLARE_METATYPE above.
    QTest::addColumn<SecurityBackup>("record");
    QTest::addColumn<QStringList>("sent"); // commands that carry a code or change a lock
    QTest::addColumn<QStringList>("notRestored");

    // The base record: ME-PIN lock off with the device's code.
    SecurityBackup meOff;
    meOff.strMEMessage = kMePin;
    SecurityBackup meOnAuto;
    meOnAuto.isMePinEnable = true;
    meOnAuto.isAutoEntryMePin = true;
    meOnAuto.strMEMessage = kNewMePin;
    // The same record with a code the device does not hold.
    SecurityBackup staleMe = meOff;
    staleMe.strMEMessage = kNewMePin; // not the device's
    // Saved from SIM2 with its lock on.
    SecurityBackup sim2 = meOff;
    sim2.checkSIM = 2;
    sim2.isSim2PinEnable = true;
    sim2.strSIM2Message = kSimPin;
    SecurityBackup sim1 = meOff;
    sim1.checkSIM = 1;
    sim1.isSim1PinEnable = true;
    sim1.strSIM1Message = kSimPin;
    // SIM1's lock on with auto entry on.
    SecurityBackup sim1Auto = sim1;
    sim1Auto.isAutoEntrySim1Pin = true;
    // The same with a PIN the SIM refuses.
    SecurityBackup sim1AutoWrong = sim1Auto;
    sim1AutoWrong.strSIM1Message = kWrongSimPin;

    // The ME-PIN lock is on with one attempt left.
    const QJsonObject oneMeAttempt = merged(kMeLocked, {{"mePin.attempts", 1}});
    const QString disableRight = "AT^DEVLOCK=1,0,\"864209\"";
    const QString autoOn = "AT+MGOP=autocpin,1";
    const QString handOver = "AT+MGOP=newpincode,48261937";

    // clang-format off
    QTest::newRow("ME-PIN lock on, 1 attempt left: the code is not sent")
        << oneMeAttempt << "" << meOff << QStringList()
        << QStringList{"ME-PIN lock (the device has 1 attempt left)"};
    // Even a new lock is not set up when one attempt is left.
    QTest::newRow("ME-PIN lock off, 1 attempt left: no new lock")
        << QJsonObject{{"mePin.attempts", 1}} << "" << meOnAuto << QStringList()
        << QStringList{"ME-PIN lock (the device has 1 attempt left)"};
    // The code the device took in this session is sent instead of the record's.
    QTest::newRow("the code the device took in this session before the file's")
        << kMeLocked << kMePin << staleMe << QStringList{disableRight} << QStringList();
    // SIM1 is in use, so the code saved for SIM2 is not sent.
    QTest::newRow("the file's SIM2 code while SIM1 is in use: not sent")
        << kSimOpen << "" << sim2 << QStringList()
        << QStringList{"SIM2-PIN settings (SIM2 is not the SIM in use)"};
    // With one attempt left, the record's PIN is not sent.
    QTest::newRow("SIM1 with 1 PIN attempt left: the file's PIN is not sent")
        << merged(kSimOpen, {{"sim1.pinAttempts", 1}}) << "" << sim1 << QStringList()
        << QStringList{"SIM1-PIN lock (SIM1 has 1 PIN attempt left)"};
    // On a locked SIM, the lock-on command checks the record's PIN before auto entry gets it.
    QTest::newRow("auto entry on a locked SIM: the SIM checks the file's PIN first")
        << kSimLocked << "" << sim1Auto
        << QStringList{"AT+CLCK=\"SC\",1,\"48261937\"", autoOn, handOver} << QStringList();
    // The SIM refuses the PIN, so auto entry is not turned on and nothing is handed over.
    QTest::newRow("auto entry with a PIN the SIM refuses: nothing handed over")
        << kSimLocked << "" << sim1AutoWrong << QStringList{"AT+CLCK=\"SC\",1,\"11112222\""}
        << QStringList{"Auto Entry SIM1-PIN (the SIM refused the PIN; attempts left: 2)"};
    // clang-format on
}

// A restore sends a code only where it cannot cost the last attempt, prefers the code the
// device took in this session, and sends a SIM code only to the SIM it was saved from.
void TestSecurityPage::restoreNeverSpendsAttempts()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, sessionMePin);
    QFETCH(SecurityBackup, record);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, notRestored);

    store(PasswordIni::kAutoEntryKey, "false");
    // SIM2 is present in every row, so the SIM2 row has a second SIM that is not in use.
    startDevice(merged(state, {{"sim2.present", true}, {"sim2.pin", "5678"}}));
    // Stands for a code the device took earlier in this session.
    if (!sessionMePin.isEmpty())
        page->mePinAccepted(sessionMePin);

    const SecurityRestoreResult result = page->ApplySecurityBackup(record);

    QCOMPARE(changingCommands(sim->received()), sent);
    QCOMPARE(result.notRestored(), notRestored);
    QCOMPARE(prompt->dialogsRun, 0);
    QVERIFY(prompt->shown.isEmpty());
}

// ---- SIM auto entry gets only a PIN the SIM took

// The PIN SIM1 took is not SIM2's: after a slot change SIM2's auto entry asks.
void TestSecurityPage::autoEntryPinPerSlot()
{
    startDevice(merged(kSimLocked, {{"sim2.present", true},
                                    {"sim2.pin", "5678"},
                                    {"sim2.pinEnabled", true},
                                    {"sim2.verified", true}}));
    // Two handlers in order: the PIN for SIM1's disable, then a cancel for SIM2's enable dialog.
    prompt->dialogHandlers << user({kSimPin}) << user({"cancel"});
    // The disable makes SIM1's PIN the accepted one.
    QVERIFY(page->DisableSIMPIN(1)); // SIM1 took its PIN
    // The slot change on the device, then the page told, as the window does.
    setDevice("sim.activeSlot", "2");
    page->setSIMEnabledStatus();

    // SIM2's auto entry has no accepted PIN, so it asks, and the cancel ends it.
    QVERIFY(!page->EnableSIMPIN_Auto(2));

    QCOMPARE(prompt->dialogsRun, 2);
    // The second dialog is SIM2's enable dialog, not a reuse of SIM1's PIN.
    QCOMPARE(prompt->dialogClasses, (QStringList{"SIMPINDisable", "SIMPINEnable"}));
    QVERIFY(!sim->received().contains("AT+MGOP=newpincode,48261937"));
    QCOMPARE(deviceValue("autoEntry"), QString("false"));
}

void TestSecurityPage::autoEntryChecksTypedPin_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("autoEntryAfter");

    QTest::newRow("the SIM's PIN: checked by the SIM, then handed over")
        << QStringList{kSimPin} << QStringList{"I:Enabled Auto Entry SIM1-PIN."}
        << QStringList{"AT+CLCK=\"SC\",1,\"48261937\"", "AT+MGOP=autocpin,1",
                       "AT+MGOP=newpincode,48261937"}
        << "true";
    QTest::newRow("a PIN the SIM refuses: the attempts left, nothing handed over")
        << QStringList{kWrongSimPin}
        << QStringList{"W:SIM1-PIN code does not match.\nSIM1-PIN number of remaining "
                       "attempts: 2"}
        << QStringList{"AT+CLCK=\"SC\",1,\"11112222\""} << "false";
    // An empty field is refused before anything is sent.
    QTest::newRow("OK with the field empty")
        << QStringList{""} << QStringList{"W:Enter any numeric 4-8 digits for SIM1-PIN"}
        << QStringList() << "false";
}

// A locked SIM whose PIN the page does not know: the typed PIN goes to the device's auto
// entry only once the SIM took it.
void TestSecurityPage::autoEntryChecksTypedPin()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, sent);
    QFETCH(QString, autoEntryAfter);

    startDevice(kSimLocked);
    prompt->dialogHandlers << user(typed);

    // The result is not checked; the boxes, commands and device state tell the outcome.
    page->EnableSIMPIN_Auto(1);

    QCOMPARE(shownBoxes(*prompt), boxes);
    QCOMPARE(changingCommands(sim->received()), sent);
    QCOMPARE(deviceValue("autoEntry"), autoEntryAfter);
}

// ---- a lost device is no wrong code

void TestSecurityPage::lostDevice_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("typed");
    // The existing column comment.
    QTest::addColumn<QString>("how"); // at OK: "hangup" after the next answer, "absent"
    QTest::addColumn<QString>("box");

    const QString me = "W:The device was disconnected. Whether the ME-PIN lock changed is "
                       "unknown: the page reads the device again when it returns.";
    const QString simLock = "W:The device was disconnected. Whether the SIM1-PIN lock changed "
                            "is unknown: the page reads the device again when it returns.";
    const QString simCode = "W:The device was disconnected. Whether the SIM1-PIN code changed "
                            "is unknown: the page reads the device again when it returns.";

    QTest::newRow("ME-PIN enable, the device hangs up as it answers")
        << QJsonObject() << "EnableMEPIN" << QStringList{kNewMePin, kNewMePin} << "hangup" << me;
    QTest::newRow("ME-PIN disable, the device hangs up as it answers")
        << kMeLocked << "DisableMEPIN" << QStringList{kMePin} << "hangup" << me;
    QTest::newRow("ME-PIN disable, the device gone when OK is pressed")
        << kMeLocked << "DisableMEPIN" << QStringList{kMePin} << "absent" << me;
    QTest::newRow("SIM-PIN lock on, the device hangs up as it answers")
        << kSimOpen << "EnableSIMPIN" << QStringList{kSimPin} << "hangup" << simLock;
    QTest::newRow("SIM-PIN lock off, the device gone when OK is pressed")
        << kSimLocked << "DisableSIMPIN" << QStringList{kSimPin} << "absent" << simLock;
    QTest::newRow("SIM-PIN change, the device hangs up as it answers")
        << kSimLocked << "ChangeSIMPIN" << QStringList{kSimPin, kNewSimPin, kNewSimPin} << "hangup"
        << simCode;
}

void TestSecurityPage::lostDevice()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, operation);
    QFETCH(QStringList, typed);
    QFETCH(QString, how);
    QFETCH(QString, box);

    startDevice(state);
    // The hook runs once the fields are filled and before OK.
    prompt->dialogHandlers << user(typed, [&](QDialog *) {
        if (how == "hangup") {
            // The device hangs up while it answers the next command.
            QCOMPARE(sim->control("fault hangup"), QString("ok"));
        } else {
            // The device is gone before OK, so the first command already fails.
            QCOMPARE(sim->control("unplug"), QString("ok"));
            QVERIFY(sim->waitForPortsGone());
        }
    });

    bool done = true;
    // The SIM operations take a slot argument, and the ME-PIN ones take none.
    if (operation.contains("SIM")) {
        QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                          Qt::DirectConnection, Q_RETURN_ARG(bool, done),
                                          Q_ARG(int, 1)));
    } else {
        QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                          Qt::DirectConnection, Q_RETURN_ARG(bool, done)));
    }

    QVERIFY(!done);
    // A single box with the disconnect text, rather than a wrong-code message.
    QCOMPARE(shownBoxes(*prompt), QStringList{box});
}

// ---- attempts left

void TestSecurityPage::attemptsShown_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("operation");
    // An empty list means no dialog.
    QTest::addColumn<QStringList>("typed"); // empty: no dialog
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("pukAsked");

    // The question the page asks before using the last SIM attempt.
    const QString question = "Q:Only 1 SIM1-PIN attempt is left. If the PIN you enter is wrong, "
                             "SIM1 is blocked until its PUK is entered.\nDo you want to "
                             "continue?";

    QTest::newRow("a wrong ME-PIN: the attempts left")
        << kMeLocked << "DisableMEPIN" << QStringList{"864201"}
        << QStringList{"W:ME-PIN code does not match.\nME-PIN number of remaining attempts: 4"}
        << 0;
    // With no ME-PIN attempt left there is no dialog and no command, only the box.
    QTest::newRow("no ME-PIN attempt left: nothing asked, nothing sent")
        << merged(kMeLocked, {{"mePin.attempts", 0}}) << "DisableMEPIN" << QStringList()
        << QStringList{"W:The upper limit of ME-PIN code retries has been reached."} << 0;
    QTest::newRow("a wrong SIM PIN: the attempts left")
        << kSimOpen << "EnableSIMPIN" << QStringList{kWrongSimPin}
        << QStringList{"W:SIM1-PIN code does not match.\nSIM1-PIN number of remaining "
                       "attempts: 2"}
        << 0;
    // The question is answered Yes, the wrong PIN then blocks the SIM and the PUK is requested
    // once.
    QTest::newRow("the last SIM attempt used: blocked, the PUK asked for")
        << merged(kSimLocked, {{"sim1.pinAttempts", 1}}) << "DisableSIMPIN"
        << QStringList{kWrongSimPin}
        << QStringList{question, "W:SIM1-PIN code does not match.\nSIM1 is blocked: its PUK "
                                 "is needed to unblock it."}
        << 1;
    QTest::newRow("an empty SIM PIN gets a message")
        << kSimLocked << "DisableSIMPIN" << QStringList{""}
        << QStringList{"W:Enter any numeric 4-8 digits for SIM1-PIN"} << 0;
}

void TestSecurityPage::attemptsShown()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, operation);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, boxes);
    QFETCH(int, pukAsked);

    startDevice(state);
    QSignalSpy pukRequired(page.get(), &Security::simPukRequired);
    if (!typed.isEmpty())
        prompt->dialogHandlers << user(typed);
    // One Yes is queued for any question; rows that ask none leave it unused.
    prompt->answers << QMessageBox::Yes;

    bool done = true;
    if (operation.contains("SIM")) {
        QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                          Qt::DirectConnection, Q_RETURN_ARG(bool, done),
                                          Q_ARG(int, 1)));
    } else {
        QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                          Qt::DirectConnection, Q_RETURN_ARG(bool, done)));
    }

    QVERIFY(!done);
    QCOMPARE(shownBoxes(*prompt), boxes);
    QCOMPARE(prompt->dialogsRun, typed.isEmpty() ? 0 : 1);
    QCOMPARE(pukRequired.count(), pukAsked);
    // Where no code reached OK, nothing may have been sent.
    if (typed.isEmpty() || typed == QStringList{""})
        QCOMPARE(changingCommands(sim->received()), QStringList());
}

void TestSecurityPage::lastAttemptAsks_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("typed");
    // The existing column comment.
    QTest::addColumn<bool>("go"); // the answer to the question
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("sent");

    const QString me = "Q:Only 1 ME-PIN attempt is left. If the ME-PIN you enter is wrong, the "
                       "device stays locked for good.\nDo you want to continue?";
    const QString simAsk = "Q:Only 1 SIM1-PIN attempt is left. If the PIN you enter is wrong, "
                           "SIM1 is blocked until its PUK is entered.\nDo you want to continue?";
    const QJsonObject meOne = merged(kMeLocked, {{"mePin.attempts", 1}});
    const QJsonObject simOne = {{"sim1.pin", "48261937"}, {"sim1.pinAttempts", 1}};
    const QJsonObject simLockedOne = merged(kSimLocked, {{"sim1.pinAttempts", 1}});

    // The answer No comes before the dialog, so nothing is sent.
    QTest::newRow("ME-PIN disable, No: nothing asked, nothing sent")
        << meOne << "DisableMEPIN" << QStringList() << false << me << QStringList();
    QTest::newRow("ME-PIN disable, Yes: the code goes")
        << meOne << "DisableMEPIN" << QStringList{kMePin} << true << me
        << QStringList{"AT^DEVLOCK=1,0,\"864209\""};
    QTest::newRow("SIM-PIN lock on, No")
        << simOne << "EnableSIMPIN" << QStringList() << false << simAsk << QStringList();
    QTest::newRow("SIM-PIN change, No")
        << simLockedOne << "ChangeSIMPIN" << QStringList() << false << simAsk << QStringList();
    // Yes leads to the dialog, the lock goes on, and auto entry goes off.
    QTest::newRow("SIM-PIN lock on, Yes")
        << simOne << "EnableSIMPIN" << QStringList{kSimPin} << true << simAsk
        << QStringList{"AT+CLCK=\"SC\",1,\"48261937\"", "AT+MGOP=autocpin,0"};
}

// Before a code could use the last attempt the user is warned and asked.
void TestSecurityPage::lastAttemptAsks()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, operation);
    QFETCH(QStringList, typed);
    QFETCH(bool, go);
    QFETCH(QString, question);
    QFETCH(QStringList, sent);

    startDevice(state);
    if (!typed.isEmpty())
        prompt->dialogHandlers << user(typed);
    // The answer to the last-attempt question.
    prompt->answers << (go ? QMessageBox::Yes : QMessageBox::No);

    // Starts as false, so a Yes row passes only if the operation reports success.
    bool done = false;
    if (operation.contains("SIM")) {
        QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                          Qt::DirectConnection, Q_RETURN_ARG(bool, done),
                                          Q_ARG(int, 1)));
    } else {
        QVERIFY(QMetaObject::invokeMethod(page.get(), operation.toLatin1().constData(),
                                          Qt::DirectConnection, Q_RETURN_ARG(bool, done)));
    }

    QCOMPARE(done, go);
    QVERIFY(!prompt->shown.isEmpty());
    // The question comes before anything else.
    QCOMPARE(shownBoxes(*prompt).first(), question);
    // The question offers only Yes and No.
    QCOMPARE(prompt->shown.first().buttons, QMessageBox::Yes | QMessageBox::No);
    // A dialog opens only after Yes.
    QCOMPARE(prompt->dialogsRun, go ? 1 : 0);
    QCOMPARE(changingCommands(sim->received()), sent);
}

// ---- a SIM switch seen by either timer first

void TestSecurityPage::slotSwitchInEitherOrder_data()
{
    // The existing column comment.
    QTest::addColumn<bool>("checkFirst"); // the 8-second check before the Network page's read
    QTest::newRow("the 8-second check first") << true;
    QTest::newRow("the Network page's read first") << false;
}

void TestSecurityPage::slotSwitchInEitherOrder()
{
    QFETCH(bool, checkFirst);

    startDevice(merged(kSimLocked, {{"sim2.present", true}, {"sim2.pin", "5678"}}));
    // Only the device's slot changes; the page learns of it from the check or the
    // setSIMEnabledStatus call.
    setDevice("sim.activeSlot", "2");
    if (checkFirst) {
        QVERIFY(runLockCheck(*page));
        page->setSIMEnabledStatus();
    } else {
        page->setSIMEnabledStatus();
        QVERIFY(runLockCheck(*page));
    }

    // Either order ends with SIM1 disabled and SIM2's lock shown off.
    QCOMPARE(describeSim(1), "Disable, auto off, enabled: -");
    QCOMPARE(describeSim(2), "Disable, auto off, enabled: Enable Disable Apply");
}

// ---- screenshots

void TestSecurityPage::screenshots_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("Japanese") << false;
}

void TestSecurityPage::screenshots()
{
    QFETCH(bool, english);

    // Lives for the whole slot so it can be removed at the end.
    QTranslator japanese;
    // Loaded in both rows; it is installed below only for the Japanese row.
    QVERIFY(japanese.load(LINKPANEL_BIN_DIR "/Japanese.qm"));
    store(PasswordIni::kAutoEntryKey, "true");
    // Both locks are on, with auto entry, so every control of both groups is enabled in the image.
    startDevice(merged(kMeLocked, merged(kSimLocked, {{"autoEntry", true}})));
    if (!english)
        QVERIFY(QCoreApplication::installTranslator(&japanese));
    // The host's language flag, read by the page's updateUiLanguage.
    host->english = english;
    page->updateUiLanguage();
    // A fixed size, so the images are comparable between runs.
    page->resize(640, 480);
    // The window has to be exposed before grab() can paint it.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    const QString title = page->findChild<QGroupBox *>("SIMPINSettings")->title();
    // The expected title ends with a blank in both languages.
    QCOMPARE(title, english ? QString("SIM1-PIN Settings ") : QString("SIM1-PIN 設定 "));
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    const QString path =
        QDir(LINKPANEL_ARTIFACTS_DIR).filePath(english ? "security-en.png" : "security-ja.png");
    // The result is kept so the translator comes out before the verdict.
    const bool saved = page->grab().save(path);
    QCoreApplication::removeTranslator(&japanese);
    QVERIFY(saved);
    // The file is read back to confirm it holds an image.
    QVERIFY(!QImage(path).isNull());
}

// QTEST_MAIN starts a QApplication here because the test uses widgets.
QTEST_MAIN(TestSecurityPage)
#include "tst_securitypage.moc"
