// Golden transcripts: the program's outside, scenario by scenario, against the simulated
// device, compared with what was recorded before (tests/golden/transcripts/<scenario>.txt).
// A transcript holds what the device received (every byte, in order, with the simulator's
// plug-ins and unplugs), the run log's messages without their times, the protocol waits taken
// through the clock seam (their unscaled lengths), the prompts shown and the scenario's own
// steps, in the order the program went through them (see transcript.h for the layout and what
// is normalised).
//
// The program's own flows (start-up, arrival, removal, the heartbeat and the polls) run in
// the real window; each page's operations run on the page alone (TestHost), driven through
// its buttons and dialogs as a user drives them. Every timer of the program is held
// (timerfreeze.h): the scenario fires the heartbeat, the initial read and the polls itself,
// in a fixed order, and waits for the device wherever the device takes its time. The clock
// runs at a tenth: an exchange keeps 300 ms to be answered, also under the sanitizers.
//
// A difference fails the scenario with the first differing line and its context; the whole
// transcript of the run is written to <build>/artifacts/golden/<scenario>.txt for a full diff.
// To record the transcripts anew on purpose (after a change that is meant to alter what the
// program does outside), run
//     LINKPANEL_GOLDEN_RECORD=1 <build>/tests/tst_golden [transcript:<scenario>]
// and review the change of tests/golden/transcripts with git diff. A normal run never writes
// them.
#include "app/widget.h"
#include "device/command.h"
#include "pages/common/prompt.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/passwordini.h"
#include "pages/security/security.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "platform/scsi.h"
#include "tests/golden/timerfreeze.h"
#include "tests/golden/transcript.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/packagemaker.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Codes the user types. None of them occurs in anything else the device prints.
const QString kMePin = QStringLiteral("739164");
const QString kWrongMePin = QStringLiteral("502817");
const QString kNewMePin = QStringLiteral("246813");
const QString kSimPin = QStringLiteral("470219");
const QString kNewSimPin = QStringLiteral("610358");
const QString kPuk = QStringLiteral("93817465");

const QString kLocalUpdateDone =
    QStringLiteral("Firmware update completed.\nPlease wait while the device restarts.");

// The device with its ME-PIN lock closed, waiting for the code.
const QJsonObject kMeLocked{{"mePin.enabled", true},
                            {"mePin.unlocked", false},
                            {"mePin.code", "739164"},
                            {"mePin.attempts", 5}};

// SIM1 in use, its PIN lock on and the PIN not entered since power-up.
QJsonObject simLocked(int pinAttempts)
{
    return {{"sim1.pinEnabled", true},
            {"sim1.pin", "470219"},
            {"sim1.puk", "93817465"},
            {"sim1.pinAttempts", pinAttempts}};
}

// What a user does in a dialog: types each text into its field, key by key, and clicks the
// button; each step noted in the transcript.
std::function<int(QDialog *)> typeAndClick(TranscriptRecorder *recorder,
                                           const QList<QPair<const char *, QString>> &fields,
                                           const char *button)
{
    return [=](QDialog *dialog) {
        for (const auto &field : fields) {
            auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(field.first));
            if (!edit) {
                qWarning("no field %s in %s", field.first, dialog->metaObject()->className());
                return int(QDialog::Rejected);
            }
            recorder->noteStep(
                QStringLiteral("type %1 \"%2\"").arg(QLatin1String(field.first), field.second));
            edit->clear();
            QTest::keyClicks(edit, field.second);
        }
        auto *ok = dialog->findChild<QPushButton *>(QLatin1String(button));
        if (!ok) {
            qWarning("no button %s in %s", button, dialog->metaObject()->className());
            return int(QDialog::Rejected);
        }
        recorder->noteStep(QStringLiteral("click %1").arg(QLatin1String(button)));
        ok->click();
        return dialog->result();
    };
}

// Waits, without serving this process's events, until condition holds: used inside the
// program's own steps (the clock's wait observer), where nothing of the program may run.
bool holdUntil(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

} // namespace

class TestGolden : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void transcript_data();
    void transcript();

private:
    using Scenario = void (TestGolden::*)();
    struct Entry
    {
        const char *name;
        const char *what;
        Scenario run;
    };
    static const QList<Entry> &scenarios();

    // ---- the scenarios (each one transcript)
    void startupUnlocked();
    void startupMePinRight();
    void startupMePinWrong();
    void startupSimPin();
    void startupPuk();
    void arrival();
    void removal();
    void quickReplug();
    void silentDevice();
    void hangUp();
    void idlePolls();
    void securityMePin();
    void securitySimPin();
    void networkMode();
    void networkSubnet();
    void networkSimPolicy();
    void systemSettingsModem();
    void systemSettingsRouter();
    void systemReboot();
    void systemApnProfile();
    void backupRestore();
    void localFirmwareUpdate();
    void otaFirmwareUpdate();
    void cdromSwitch();

    // ---- the fixture
    // Starts the simulated device (restarts take 300 ms to come back) and watches it.
    bool startDevice(QJsonObject state, const QString &mode = QStringLiteral("normal"));
    bool control(const QString &line);
    // Waits for `count` simulator events starting with `prefix` ("plug normal", "unplug").
    bool waitForEvents(const QString &prefix, int count = 1, int timeoutMs = 15000);
    int events(const QString &prefix) const;
    // The device restarted (after a command that reboots it): gone and back.
    bool waitForRestart();

    // The window: built and shown (its timers held); a heartbeat tick; the initial read that
    // a tick that found the device starts a second later.
    void makeWindow();
    void tick()
    {
        step("heartbeat tick");
        QVERIFY(runHeartbeatTick(*window));
    }
    void initialRead()
    {
        step("initial read");
        QVERIFY(runInitialRead(*window));
    }
    // Notes the scenario's next step in the transcript.
    void step(const char *what) { recorder.noteStep(QLatin1String(what)); }
    // Starts the device, builds the window and runs the arrival; true when the device is ready.
    bool arrive(const QJsonObject &state = QJsonObject());

    // A page alone on a TestHost, on the started device, its port open.
    template <class Page> bool startPage(const QJsonObject &state, std::unique_ptr<Page> &page);

    bool click(QWidget *root, const char *name);
    bool choose(QWidget *root, const char *name, int index);
    bool setChecked(QWidget *root, const char *name, bool on);
    bool typeInto(QWidget *root, const char *name, const QString &text);
    bool promptShown(const QString &text) const;

    // The CD-ROM drive behind the pass-through: the simulated device's, by its control command.
    void routeScsiToDevice();

    TestEnvironment env;
    TranscriptRecorder recorder;
    TimerFreeze freeze;
    PackageMaker maker;
    QString package;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<Widget> window;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<Security> security;
    std::unique_ptr<Network> network;
    std::unique_ptr<System> system;
};

const QList<TestGolden::Entry> &TestGolden::scenarios()
{
    static const QList<Entry> list{
        {"startup-unlocked", "the program starts with the device present and unlocked",
         &TestGolden::startupUnlocked},
        {"startup-mepin-right", "start-up on a device whose ME-PIN lock waits; the right code",
         &TestGolden::startupMePinRight},
        {"startup-mepin-wrong",
         "start-up on a device whose ME-PIN lock waits; a wrong code, then the right one",
         &TestGolden::startupMePinWrong},
        {"startup-sim-pin", "start-up with the SIM waiting for its PIN; the PIN typed",
         &TestGolden::startupSimPin},
        {"startup-puk", "start-up with the SIM waiting for its PUK; PUK and new PIN typed",
         &TestGolden::startupPuk},
        {"arrival", "no device at start; plugged in: the settle wait and the initial read",
         &TestGolden::arrival},
        {"removal", "the device is unplugged while ready: two heartbeat ticks",
         &TestGolden::removal},
        {"quick-replug",
         "unplugged and plugged in within a second: the poll meets the old port, the "
         "heartbeat starts the new one",
         &TestGolden::quickReplug},
        {"silent-device", "the device leaves one command unanswered during the Home poll",
         &TestGolden::silentDevice},
        {"hang-up", "the device hangs up in the middle of an answer, then comes back",
         &TestGolden::hangUp},
        {"idle-polls",
         "the ready device: a heartbeat tick, the Home poll (full, idle, 15-second), the "
         "Network poll, the power icon, the Security lock check, the System refresh",
         &TestGolden::idlePolls},
        {"security-mepin",
         "Security page: ME-PIN lock on, off, on with auto entry, off with auto entry",
         &TestGolden::securityMePin},
        {"security-simpin",
         "Security page: SIM1-PIN lock on, PIN change, auto entry on, off with auto entry, on "
         "with auto entry, off",
         &TestGolden::securitySimPin},
        {"network-mode", "Network page: network mode 4G only, then auto", &TestGolden::networkMode},
        {"network-subnet", "Network page: a static subnet mask, and the restart it takes",
         &TestGolden::networkSubnet},
        {"network-sim-policy",
         "Network page: SIM management with auto switch and a check address, then SIM2 first",
         &TestGolden::networkSimPolicy},
        {"system-settings-modem",
         "System page in USB-modem mode: auto install off and on, device mode to router",
         &TestGolden::systemSettingsModem},
        {"system-settings-router",
         "System page in router mode: auto update off and on, temperature class B and A, "
         "bridge mode on and off, device mode to USB modem",
         &TestGolden::systemSettingsRouter},
        {"system-reboot", "System page: the reboot button, and the restart",
         &TestGolden::systemReboot},
        {"system-apn-profile", "System page: the APN profile changed and saved",
         &TestGolden::systemApnProfile},
        {"backup-restore",
         "the window: a settings backup, the device changed and re-plugged, the restore",
         &TestGolden::backupRestore},
        {"firmware-local",
         "the window: the local firmware update with the flashing tool, the device back",
         &TestGolden::localFirmwareUpdate},
        {"firmware-ota",
         "the window: the over-the-air update through the DIAG port, the device back",
         &TestGolden::otaFirmwareUpdate},
        {"cdrom-switch", "the window: the device as its installer CD-ROM switched into a modem",
         &TestGolden::cdromSwitch},
    };
    return list;
}

// ---- the test

void TestGolden::initTestCase()
{
    QVERIFY(env.isValid());
    QVERIFY(maker.isValid());
    // A tenth: an exchange keeps 300 ms to be answered (its time-out is counted in read
    // spacings), the settle wait takes 0.6 s. The transcript notes the unscaled lengths.
    env.setClockScale(0.1);
    QApplication::setQuitOnLastWindowClosed(false);
    package = maker.build(
        "golden", {"boot.img=boot.img", "system.img=system.img", "version.txt=version.txt"});
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    // Each step of the flashing tool's stand-in takes a moment, not seconds.
    qputenv("LINKPANEL_FLASH_STEP_MS", "200");
    qunsetenv("LINKPANEL_FLASH_RESULT");
}

void TestGolden::cleanupTestCase()
{
    platform::scsi::setDeviceCallForTests({});
}

void TestGolden::init()
{
    QFile::remove(PasswordIni().path());
    QFile::remove(env.path("progressdata.ini"));
    QDir(env.path("UT")).removeRecursively();
    QDir(env.path("backups")).removeRecursively();
    env.clearRunLog();
    recorder.begin(env.runLogPath());
    recorder.addPath(env.dir(), QStringLiteral("<work>"));
    recorder.addPath(maker.dir(), QStringLiteral("<packages>"));
    recorder.addPath(QStringLiteral(LINKPANEL_BIN_DIR), QStringLiteral("<bin>"));
    prompt = std::make_unique<RecordingPrompt>(recorder);
}

void TestGolden::cleanup()
{
    platform::scsi::setDeviceCallForTests({});
    window.reset();
    security.reset();
    network.reset();
    system.reset();
    host.reset();
    sim.reset();
    prompt.reset();
}

void TestGolden::transcript_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < scenarios().size(); ++i)
        QTest::newRow(scenarios().at(i).name) << i;
}

void TestGolden::transcript()
{
    QFETCH(int, index);
    const Entry &entry = scenarios().at(index);
    (this->*entry.run)();
    if (QTest::currentTestFailed())
        return;

    const QString header =
        QStringLiteral("# %1: %2\n# Replayed and compared by tests/golden/tst_golden.cpp; "
                       "LINKPANEL_GOLDEN_RECORD=1 records it anew.\n")
            .arg(QLatin1String(entry.name), QLatin1String(entry.what));
    const QString actual = recorder.transcript(header);
    const QString file =
        QStringLiteral(LINKPANEL_GOLDEN_DIR "/%1.txt").arg(QLatin1String(entry.name));

    if (qEnvironmentVariable("LINKPANEL_GOLDEN_RECORD") == QLatin1String("1")) {
        QFile out(file);
        QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file));
        out.write(actual.toUtf8());
        qInfo("recorded %s", qPrintable(file));
        return;
    }

    const QString artifact =
        QDir(LINKPANEL_ARTIFACTS_DIR).filePath(QLatin1String(entry.name) + QLatin1String(".txt"));
    QDir().mkpath(LINKPANEL_ARTIFACTS_DIR);
    QFile::remove(artifact);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        QFAIL(qPrintable(QStringLiteral("no transcript %1: record it with "
                                        "LINKPANEL_GOLDEN_RECORD=1")
                             .arg(file)));
    }
    const QString expected = QString::fromUtf8(in.readAll());
    const QString difference = TranscriptRecorder::difference(expected, actual);
    if (!difference.isEmpty()) {
        QFile out(artifact);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
        QFAIL(qPrintable(QStringLiteral("%1 differs from the golden transcript; %2\n"
                                        "whole run: diff -u %1 %3")
                             .arg(file, difference, artifact)));
    }
}

// ---- the fixture

bool TestGolden::startDevice(QJsonObject state, const QString &mode)
{
    if (!state.contains("resetDelayMs"))
        state.insert("resetDelayMs", 300);
    sim = std::make_unique<SimulatorProcess>();
    sim->setLogBytes(true);
    if (!sim->start(state, mode)) {
        qWarning("%s", qPrintable(sim->errorString()));
        return false;
    }
    recorder.watch(*sim);
    recorder.addPath(sim->dir(), QStringLiteral("<sim>"));
    return true;
}

bool TestGolden::control(const QString &line)
{
    recorder.noteStep(QStringLiteral("device: ") + line);
    const QString reply = sim->control(line);
    if (reply == QLatin1String("ok") || reply.startsWith(QLatin1String("ok ")))
        return true;
    qWarning("%s: %s", qPrintable(line), qPrintable(reply));
    return false;
}

int TestGolden::events(const QString &prefix) const
{
    int count = 0;
    for (const QString &line : sim->logLines()) {
        if (line.startsWith(QLatin1String("ev\t") + prefix))
            ++count;
    }
    return count;
}

bool TestGolden::waitForEvents(const QString &prefix, int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (events(prefix) < count) {
        if (deadline.hasExpired()) {
            qWarning("no %d events \"%s\" from the device", count, qPrintable(prefix));
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

bool TestGolden::waitForRestart()
{
    return waitForEvents(QStringLiteral("unplug"))
           && waitForEvents(QStringLiteral("plug normal"), 2);
}

void TestGolden::makeWindow()
{
    step("window built");
    window = std::make_unique<Widget>();
    window->show();
}

bool TestGolden::arrive(const QJsonObject &state)
{
    if (!startDevice(state))
        return false;
    makeWindow();
    tick();
    initialRead();
    return window->heartbeat().isReady();
}

template <class Page>
bool TestGolden::startPage(const QJsonObject &state, std::unique_ptr<Page> &page)
{
    if (!startDevice(state))
        return false;
    step("page built");
    host = std::make_unique<TestHost>();
    page = std::make_unique<Page>(*host);
    page->show();
    return host->command.OpenComm();
}

bool TestGolden::click(QWidget *root, const char *name)
{
    auto *button = root->findChild<QAbstractButton *>(QLatin1String(name));
    if (!button || !button->isEnabled()) {
        qWarning("%s: %s", name, button ? "disabled" : "missing");
        return false;
    }
    recorder.noteStep(QStringLiteral("click %1").arg(QLatin1String(name)));
    button->click();
    return true;
}

bool TestGolden::choose(QWidget *root, const char *name, int index)
{
    auto *combo = root->findChild<QComboBox *>(QLatin1String(name));
    if (!combo || !combo->isEnabled()) {
        qWarning("%s: %s", name, combo ? "disabled" : "missing");
        return false;
    }
    recorder.noteStep(QStringLiteral("choose %1 %2").arg(QLatin1String(name)).arg(index));
    combo->setCurrentIndex(index);
    return true;
}

bool TestGolden::setChecked(QWidget *root, const char *name, bool on)
{
    auto *box = root->findChild<QCheckBox *>(QLatin1String(name));
    if (!box) {
        qWarning("%s: missing", name);
        return false;
    }
    recorder.noteStep(QStringLiteral("set %1 %2").arg(QLatin1String(name), on ? "on" : "off"));
    box->setChecked(on);
    return true;
}

bool TestGolden::typeInto(QWidget *root, const char *name, const QString &text)
{
    auto *edit = root->findChild<QLineEdit *>(QLatin1String(name));
    if (!edit || !edit->isEnabled()) {
        qWarning("%s: %s", name, edit ? "disabled" : "missing");
        return false;
    }
    recorder.noteStep(QStringLiteral("type %1 \"%2\"").arg(QLatin1String(name), text));
    edit->clear();
    QTest::keyClicks(edit, text);
    return true;
}

bool TestGolden::promptShown(const QString &text) const
{
    for (const auto &box : prompt->shown) {
        if (box.text == text)
            return true;
    }
    return false;
}

void TestGolden::routeScsiToDevice()
{
    SimulatorProcess *device = sim.get();
    platform::scsi::setDeviceCallForTests([device](const platform::scsi::DeviceCall &call) {
        platform::scsi::DeviceReply reply;
        const QByteArray cdb(reinterpret_cast<const char *>(call.cdb.data()), int(call.cdb.size()));
        const QString answer =
            device->control(QStringLiteral("scsi ") + QString::fromLatin1(cdb.toHex().toUpper()));
        bool isNumber = false;
        const int status = answer.mid(3).toInt(&isNumber);
        if (!answer.startsWith(QLatin1String("ok ")) || !isNumber) {
            reply.controlError = EIO;
            return reply;
        }
        reply.scsiStatus = static_cast<std::uint8_t>(status);
        reply.bytesReturned = status == 0 ? 128 : 0;
        return reply;
    });
}

// ---- start-up

void TestGolden::startupUnlocked()
{
    QVERIFY(arrive());
}

void TestGolden::startupMePinRight()
{
    prompt->dialogHandlers << typeAndClick(&recorder, {{"lineEdit", kMePin}}, "pushButton");
    QVERIFY(arrive(kMeLocked));
    QCOMPARE(sim->control("get mePin.unlocked"), QString("ok true"));
}

void TestGolden::startupMePinWrong()
{
    prompt->dialogHandlers << [this](QDialog *dialog) {
        typeAndClick(&recorder, {{"lineEdit", kWrongMePin}}, "pushButton")(dialog);
        return typeAndClick(&recorder, {{"lineEdit", kMePin}}, "pushButton")(dialog);
    };
    QVERIFY(arrive(kMeLocked));
    QCOMPARE(sim->control("get mePin.unlocked"), QString("ok true"));
}

void TestGolden::startupSimPin()
{
    prompt->dialogHandlers << typeAndClick(&recorder, {{"lineEdit_2", kSimPin}}, "pushButton");
    QVERIFY(arrive(simLocked(3)));
    QCOMPARE(sim->control("get sim1.verified"), QString("ok true"));
}

void TestGolden::startupPuk()
{
    prompt->dialogHandlers << typeAndClick(
        &recorder, {{"lineEdit_2", kPuk}, {"lineEdit_3", kNewSimPin}}, "pushButton");
    QVERIFY(arrive(simLocked(0)));
    QCOMPARE(sim->control("get sim1.pin"), "ok " + kNewSimPin);
}

// ---- presence

void TestGolden::arrival()
{
    QVERIFY(startDevice(QJsonObject(), QStringLiteral("absent")));
    makeWindow();
    tick();
    QVERIFY(window->heartbeat().isAbsent());
    QVERIFY(control("plug"));
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText));
    tick();
    initialRead();
    QVERIFY(window->heartbeat().isReady());
}

void TestGolden::removal()
{
    QVERIFY(arrive());
    QVERIFY(control("unplug"));
    QVERIFY(sim->waitForPortsGone());
    tick(); // notices
    tick(); // and clears the pages
    QVERIFY(window->heartbeat().isAbsent());
}

void TestGolden::quickReplug()
{
    QVERIFY(arrive());
    QVERIFY(control("unplug"));
    QVERIFY(control("plug"));
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText));
    step("Home poll tick");
    QVERIFY(runPollTick(*window->home())); // its first exchange meets the old port
    QVERIFY(!window->heartbeat().isReady());
    tick();
    initialRead();
    tick();
    QVERIFY(window->heartbeat().isReady());
}

void TestGolden::silentDevice()
{
    QVERIFY(arrive());
    QVERIFY(control("fault silent"));
    step("Home poll tick, full");
    window->home()->resetPollCycle();
    QVERIFY(runPollTick(*window->home())); // the first read goes unanswered: the tick ends there
    step("Home poll tick, full");
    window->home()->resetPollCycle();
    QVERIFY(runPollTick(*window->home())); // the next one asks again
    tick();
    QVERIFY(window->heartbeat().isReady());
}

void TestGolden::hangUp()
{
    QVERIFY(arrive());
    QVERIFY(control("fault hangup"));
    // The hang-up has happened by the time the program looks at the line after its write.
    SimulatorProcess *device = sim.get();
    recorder.beforeNextWait(50, [device] {
        // Gone from the port listing too (written just after the event): the next tick's
        // search finds nothing.
        holdUntil([device] {
            return device->logLines().contains(QStringLiteral("ev\tunplug"))
                   && device->atPortPath().isEmpty();
        });
    });
    step("Home reads the IMEI");
    window->home()->readImei();
    QVERIFY(!window->heartbeat().isReady());
    tick(); // nothing there
    QVERIFY(control("plug"));
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText));
    tick(); // after an absence: the settle wait
    initialRead();
    QVERIFY(window->heartbeat().isReady());
}

void TestGolden::idlePolls()
{
    QVERIFY(arrive());
    tick(); // the device is there: nothing more
    step("Home poll tick, the first after a reset: full");
    QVERIFY(runPollTick(*window->home()));
    step("Home poll tick, the second");
    QVERIFY(runPollTick(*window->home()));
    step("Home poll tick, the sixth: the 15-second reads");
    window->home()->setPollTicksForTests(5);
    QVERIFY(runPollTick(*window->home()));
    step("Network poll tick");
    QVERIFY(runNetworkPoll(*window->network()));
    step("power icon tick");
    QVERIFY(runPowerIconTick(*window));
    step("Security lock-change check");
    QVERIFY(runLockCheck(*window->security()));
    step("System refresh");
    QVERIFY(runSystemRefresh(*window->system()));
}

// ---- Security page

void TestGolden::securityMePin()
{
    QVERIFY(startPage(QJsonObject(), security));
    step("Security page refresh");
    security->setAllControlsEnabled(true);
    security->RefreshSecurityPage();
    const auto newPin = typeAndClick(
        &recorder, {{"lineEdit", kNewMePin}, {"lineEdit_2", kNewMePin}}, "pushButton_2");
    const auto pin = typeAndClick(&recorder, {{"lineEdit", kNewMePin}}, "pushButton_2");

    prompt->dialogHandlers << newPin;
    QVERIFY(click(security.get(), "radioButtonMEPINEB"));
    QVERIFY(setChecked(security.get(), "checkBox_AutoEntry", false));
    QVERIFY(click(security.get(), "pushButtonMEPIN"));
    QCOMPARE(sim->control("get mePin.enabled"), QString("ok true"));

    prompt->dialogHandlers << pin;
    QVERIFY(click(security.get(), "radioButtonMEPINDB"));
    QVERIFY(click(security.get(), "pushButtonMEPIN"));
    QCOMPARE(sim->control("get mePin.enabled"), QString("ok false"));

    prompt->dialogHandlers << newPin;
    QVERIFY(click(security.get(), "radioButtonMEPINEB"));
    QVERIFY(setChecked(security.get(), "checkBox_AutoEntry", true));
    QVERIFY(click(security.get(), "pushButtonMEPIN"));
    QCOMPARE(sim->control("get mePin.enabled"), QString("ok true"));

    prompt->dialogHandlers << pin;
    QVERIFY(click(security.get(), "radioButtonMEPINDB"));
    QVERIFY(click(security.get(), "pushButtonMEPIN"));
    QCOMPARE(sim->control("get mePin.enabled"), QString("ok false"));
    QVERIFY(prompt->dialogHandlers.isEmpty());
}

void TestGolden::securitySimPin()
{
    QVERIFY(startPage(QJsonObject{{"sim1.pin", "470219"}}, security));
    step("Security page refresh");
    security->setAllControlsEnabled(true);
    security->RefreshSecurityPage();
    QWidget *page = security.get();
    const auto pin = [this](const QString &code) {
        return typeAndClick(&recorder, {{"lineEdit", code}}, "pushButton_2");
    };

    // Lock on.
    prompt->dialogHandlers << pin(kSimPin);
    QVERIFY(click(page, "radioButtonSIM1PINEB"));
    QVERIFY(setChecked(page, "checkBoxSIM1AutoEy", false));
    QVERIFY(click(page, "pushButtonSIM1Apply"));
    QCOMPARE(sim->control("get sim1.pinEnabled"), QString("ok true"));

    // PIN changed.
    prompt->dialogHandlers << typeAndClick(
        &recorder, {{"lineEdit", kSimPin}, {"lineEdit_2", kNewSimPin}, {"lineEdit_3", kNewSimPin}},
        "pushButton_2");
    QVERIFY(click(page, "pushButtonSIM1Change"));
    QCOMPARE(sim->control("get sim1.pin"), "ok " + kNewSimPin);

    // Auto entry on: the PIN of the change is handed over, nothing asked.
    QVERIFY(click(page, "radioButtonSIM1PINEB"));
    QVERIFY(setChecked(page, "checkBoxSIM1AutoEy", true));
    QVERIFY(click(page, "pushButtonSIM1Apply"));
    QCOMPARE(sim->control("get autoEntry"), QString("ok true"));

    // Lock off with auto entry.
    prompt->dialogHandlers << pin(kNewSimPin);
    QVERIFY(click(page, "radioButtonSIM1PINDB"));
    QVERIFY(click(page, "pushButtonSIM1Apply"));
    QCOMPARE(sim->control("get sim1.pinEnabled"), QString("ok false"));

    // Lock on with auto entry, from off.
    prompt->dialogHandlers << pin(kNewSimPin);
    QVERIFY(click(page, "radioButtonSIM1PINEB"));
    QVERIFY(setChecked(page, "checkBoxSIM1AutoEy", true));
    QVERIFY(click(page, "pushButtonSIM1Apply"));
    QCOMPARE(sim->control("get sim1.pinEnabled"), QString("ok true"));
    QCOMPARE(sim->control("get autoEntry"), QString("ok true"));

    // Lock off.
    prompt->dialogHandlers << pin(kNewSimPin);
    QVERIFY(setChecked(page, "checkBoxSIM1AutoEy", false));
    QVERIFY(click(page, "radioButtonSIM1PINDB"));
    QVERIFY(click(page, "pushButtonSIM1Apply"));
    QCOMPARE(sim->control("get sim1.pinEnabled"), QString("ok false"));
    QVERIFY(prompt->dialogHandlers.isEmpty());
}

// ---- Network page

void TestGolden::networkMode()
{
    QVERIFY(startPage(QJsonObject{{"networkModeDelayMs", 300}}, network));
    step("Network page initial read");
    QVERIFY(runNetworkLoad(*network));
    // Each change runs its steps on the clock's waits; the scenario waits for its end.
    QSignalSpy ended(network.get(), &Network::networkModeChangeEnded);
    QVERIFY(choose(network.get(), "networkModecomBox", 2)); // 4G only
    QVERIFY(ended.wait(30000));
    QCOMPARE(sim->control("get networkMode"), QString("ok 2"));
    QVERIFY(choose(network.get(), "networkModecomBox", 0)); // auto
    QVERIFY(ended.wait(30000));
    QCOMPARE(sim->control("get networkMode"), QString("ok 0"));
}

void TestGolden::networkSubnet()
{
    QVERIFY(startPage(QJsonObject(), network));
    step("Network page initial read");
    QVERIFY(runNetworkLoad(*network));
    QVERIFY(choose(network.get(), "subnetMaskcomBox", 2)); // static
    QVERIFY(typeInto(network.get(), "subMaskIPlineEdit", QStringLiteral("255.255.0.0")));
    QVERIFY(click(network.get(), "subMaskApplyBtn"));
    QVERIFY(waitForRestart());
    QCOMPARE(sim->control("get subnetMask"), QString("ok 255.255.0.0"));
}

void TestGolden::networkSimPolicy()
{
    QVERIFY(startPage(QJsonObject{{"sim2.present", true}, {"dialup.sim2", true}}, network));
    step("Network page initial read");
    QVERIFY(runNetworkLoad(*network));
    QVERIFY(choose(network.get(), "autoSwitchCB", 0)); // enable
    QVERIFY(typeInto(network.get(), "checkIPAddressEdit", QStringLiteral("1.1.1.1")));
    QVERIFY(click(network.get(), "SIMApplyBtn"));
    QCOMPARE(sim->control("get simmgt.autoSwitch"), QString("ok enable"));
    QVERIFY(choose(network.get(), "autoSwitchCB", 1)); // disable
    QVERIFY(choose(network.get(), "primarySIMCB", 1)); // SIM2 first
    QVERIFY(click(network.get(), "SIMApplyBtn"));
    QCOMPARE(sim->control("get simmgt.primary"), QString("ok 2"));
}

// ---- System page

void TestGolden::systemSettingsModem()
{
    QVERIFY(startPage(QJsonObject{{"deviceMode", "modem"}, {"rebootOnSettings", false}}, system));
    step("System page initial read");
    QVERIFY(runSystemRead(*system));
    QWidget *page = system.get();
    QVERIFY(click(page, "radioButtonAutoInstallDisable"));
    QVERIFY(click(page, "radioButtonAutoInstallEnable"));
    QVERIFY(click(page, "radioButtonRouter"));
    QCOMPARE(sim->control("get deviceMode"), QString("ok router"));
}

void TestGolden::systemSettingsRouter()
{
    QVERIFY(startPage(QJsonObject{{"rebootOnSettings", false}}, system));
    step("System page initial read");
    QVERIFY(runSystemRead(*system));
    QWidget *page = system.get();
    QVERIFY(click(page, "radioButtonAutoUpdateDisable"));
    QVERIFY(click(page, "radioButtonAutoUpdateEnable"));
    QVERIFY(click(page, "radioButtonClassB"));
    QVERIFY(click(page, "radioButtonClassA"));
    QVERIFY(click(page, "radioButtonBridgeModeEnable"));
    QVERIFY(click(page, "radioButtonBridgeDisable"));
    QVERIFY(click(page, "radioButtonUSBModem"));
    QCOMPARE(sim->control("get deviceMode"), QString("ok modem"));
}

void TestGolden::systemReboot()
{
    QVERIFY(startPage(QJsonObject(), system));
    step("System page initial read");
    QVERIFY(runSystemRead(*system));
    QVERIFY(click(system.get(), "pushButtonReset"));
    QVERIFY(waitForRestart());
}

void TestGolden::systemApnProfile()
{
    QVERIFY(startPage(QJsonObject{{"deviceMode", "modem"}}, system));
    step("System page initial read");
    QVERIFY(runSystemRead(*system));
    prompt->dialogHandlers << [this](QDialog *dialog) {
        const bool typed = typeInto(dialog, "lineEdit_2", QStringLiteral("corp.example.jp"))
                           && typeInto(dialog, "lineEdit_4", QStringLiteral("taro"))
                           && typeInto(dialog, "lineEdit_3", QStringLiteral("pw1234"))
                           && choose(dialog, "comboBox_2", 2) && click(dialog, "pushButton");
        if (typed)
            click(dialog, "pushButton_2");
        return dialog->result();
    };
    QVERIFY(click(system.get(), "pushButtonProfileSetting"));
    QCOMPARE(sim->control("get apn.apn"), QString("ok corp.example.jp"));
}

// ---- the window's own operations

void TestGolden::backupRestore()
{
    QVERIFY(PasswordIni().writeValue("Security", "isAutoEntryMePinStat", "true"));
    QVERIFY(PasswordIni().writeValue("Security", "PassWord", "480912"));
    QVERIFY(arrive({{"deviceMode", "modem"},
                    {"autoInstall", false},
                    {"tempClass", "b"},
                    {"networkMode", 3},
                    {"subnetMode", 3},
                    {"subnetMask", "255.255.0.0"},
                    {"mePin.enabled", true},
                    {"mePin.code", "480912"},
                    {"networkModeDelayMs", 50}}));
    QVERIFY(click(window.get(), "SystemButton"));

    const QString folder = env.path("backups");
    QVERIFY(QDir().mkpath(folder));
    prompt->fileAnswers << folder;
    QVERIFY(click(window.get(), "pushButtonBackup"));
    const QStringList files = QDir(folder).entryList({"backupSettings_*.ini"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString backup = QDir(folder).filePath(files.first());
    recorder.addPath(backup, QStringLiteral("<backup file>"));

    // The device changes meanwhile: unplugged, set back to its defaults, plugged in again.
    QVERIFY(control("unplug"));
    QVERIFY(sim->waitForPortsGone());
    tick();
    tick();
    for (const char *setting : {"set autoInstall true", "set tempClass a", "set networkMode 0",
                                "set subnetMode 1", "set deviceMode router"}) {
        QVERIFY(control(QLatin1String(setting)));
    }
    QVERIFY(control("plug"));
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText));
    tick();
    initialRead();
    QVERIFY(window->heartbeat().isReady());

    const int plugs = events(QStringLiteral("plug normal"));
    prompt->fileAnswers << backup;
    QVERIFY(click(window.get(), "pushButtonRestore"));
    // The restore ends with a command that restarts the device.
    QVERIFY(waitForEvents(QStringLiteral("plug normal"), plugs + 1));
    QCOMPARE(sim->control("get deviceMode"), QString("ok modem"));
}

void TestGolden::localFirmwareUpdate()
{
    QVERIFY(arrive());
    QVERIFY(click(window.get(), "SystemButton"));
    QVERIFY(QDir().mkpath(env.path("UT")));
    QVERIFY(QFile::copy(PackageMaker::flasherStandIn(), env.path("UT/QuickFlash.exe")));

    prompt->fileAnswers << package;
    QVERIFY(click(window.get(), "pushButtonFWUpdate_Local"));
    // The tool flashes the device (download mode, then normal again) and reports; the ticks
    // while it runs only read its progress file.
    // How many ticks that takes depends on the machine: they are one step of the transcript.
    step("heartbeat ticks, 100 ms apart, until the tool has reported");
    const QDeadlineTimer deadline(30000);
    while (!promptShown(kLocalUpdateDone)) {
        QVERIFY2(!deadline.hasExpired(), "the local update did not end");
        QTest::qWait(100);
        QVERIFY(runHeartbeatTick(*window));
    }
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText));
    tick();
    initialRead();
    QVERIFY(window->heartbeat().isReady());
    QCOMPARE(sim->control("get firmware"), QString("ok v1.2.0"));
}

void TestGolden::otaFirmwareUpdate()
{
    QVERIFY(arrive({{"deviceMode", "modem"},
                    {"fota.stepMs", 20},
                    {"fota.installMs", 2000},
                    {"fota.result", "install successed"}}));
    QVERIFY(click(window.get(), "SystemButton"));
    QVERIFY(click(window.get(), "pushButtonFWUpdate"));

    // Installing, the device shows only its DIAG port: one tick sees it.
    QVERIFY(sim->waitForPortsContaining(QStringLiteral("DIAG 901D")));
    tick();
    // Back with its final status.
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText, 10000));
    QVERIFY(waitForEvents(QStringLiteral("plug normal"), 2));
    QCOMPARE(sim->control("get fota.status"), QString("ok install successed"));
    tick(); // opens its port
    // Its moment to settle is measured between ticks on the protocol clock.
    step("the protocol clock moves on 6 s");
    platform::clock::advanceForTests(6000);
    tick(); // reads the final status and tells it
    QVERIFY(promptShown(QStringLiteral("Firmware update completed.")));
    // And the one after starts the device afresh.
    tick();
    initialRead();
    QVERIFY(window->heartbeat().isReady());
}

void TestGolden::cdromSwitch()
{
    QVERIFY(startDevice({{"cdrom.switchMs", 0}}, QStringLiteral("cdrom")));
    routeScsiToDevice();
    makeWindow();
    // By the end of the 13-second wait after the switch the modem is listed.
    SimulatorProcess *device = sim.get();
    recorder.beforeNextWait(
        13000, [device] { holdUntil([device] { return !device->atPortPath().isEmpty(); }); });
    tick();
    QVERIFY(window->heartbeat().isReady());
    initialRead();
    tick(); // no volume any more
    QVERIFY(window->heartbeat().isReady());
}

QTEST_MAIN(TestGolden)
#include "tst_golden.moc"
