// The over-the-air firmware update in the whole window against the simulated device: the
// start from the System page's button and what refuses it, every outcome the device can
// report with the box that tells it, the device that stays away (with and without its
// installing port) and the resume through "DIAG 901D", the overlay's text and limits, and the
// device started afresh after every end.
#include "app/widget.h"
#include "device/command.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "widgets/waitprogresswidget.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(Prompt::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

const char *const kOverlayText =
    "Please do not shut down the power and do not close the Link Panel during update.";
const char *const kStatusRead = "at+mgop=dbget,fota_curr_istatus";

// A user who, while the local update's file dialog is open, clicks the over-the-air update's
// button; the file dialog is then cancelled.
class ClickDuringFileDialog : public ScriptedPrompt
{
public:
    System *page = nullptr;
    QPushButton *button = nullptr;
    bool handlerRanAtClick = false; // the local update's handler held its guard at the click

    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        handlerRanAtClick = page->isStartingUpdate();
        QTest::mouseClick(button, Qt::LeftButton);
        ScriptedPrompt::openFileName(parent, caption, dir, filter);
        return QString();
    }
};

} // namespace

class TestFota : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outcome_data();
    void outcome();
    void refused_data();
    void refused();
    void anotherUpdateRunning_data();
    void anotherUpdateRunning();
    void longDownloadIsFollowedToTheEnd();
    void unpluggedWhileInstallingAndBackAtOnce();
    void removedBeforeInstalling();
    void removedWhileInstallingResumesThroughDiag();
    void overlayTimesOut();
    void closeWaitsForTheEnd();
    void screenshots();

private:
    // Starts the device with these keys (USB-modem mode, 20 ms update steps unless given),
    // builds the window, runs the arrival, shows the System page and clicks "FW Update (FOTA)"
    // with the question answered by `answer`. False when a step did not happen.
    bool startUpdate(SimulatorProcess &sim, QJsonObject state,
                     QMessageBox::StandardButton answer = QMessageBox::Ok);
    // One heartbeat tick; the tests fire every tick themselves.
    void tick();
    QPushButton *updateButton() const;
    QTimer *overlayLimit() const;
    // The device is let go: not ready, no page polling.
    bool deviceLetGo() const;
    // The next tick finds the device and the initial read brings the pages back.
    bool startsAfresh();
    // The device answers again: the tick that opens its port, its moment to settle (6 s on the
    // protocol clock), the tick that reads its status.
    void answersAgain();
    // Ticks while the device stays at status: each tick reads the status once, and the update
    // goes on (the overlay up, nothing told). False when a tick did otherwise.
    bool followedWhile(SimulatorProcess &sim, const QString &status, int ticks);
    // The device is told to take its next step; false unless it then reports status.
    bool nextStep(SimulatorProcess &sim, const QString &status);
    int statusReads() const;
    // No port of the device for 90 ticks, then the 91st; the prompts the 91st showed.
    bool awayForRemovalTicks(SimulatorProcess &sim);
    bool lastShown(Prompt::Icon icon, const QString &text) const;

    TestEnvironment env;
    QList<unsigned> sleeps;
    Widget *window = nullptr;
    ScriptedPrompt *prompt = nullptr;
};

void TestFota::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.01);
    platform::clock::setSleepObserverForTests([this](unsigned ms) { sleeps.append(ms); });
}

void TestFota::init()
{
    env.clearRunLog();
    sleeps.clear();
    prompt = new ScriptedPrompt;
}

void TestFota::cleanup()
{
    delete window;
    window = nullptr;
    delete prompt;
    prompt = nullptr;
}

bool TestFota::startUpdate(SimulatorProcess &sim, QJsonObject state,
                           QMessageBox::StandardButton answer)
{
    state.insert("deviceMode", "modem");
    if (!state.contains("fota.stepMs"))
        state.insert("fota.stepMs", 20);
    if (!sim.start(state)) {
        qWarning("%s", qPrintable(sim.errorString()));
        return false;
    }
    window = new Widget;
    window->heartbeat().stop();
    window->show();
    tick();
    runInitialRead(*window);
    window->heartbeat().stop();
    if (!window->heartbeat().isReady() || !updateButton()->isEnabled())
        return false;
    window->setPage(3);
    prompt->shown.clear();
    prompt->answers = {answer};
    env.clearRunLog();
    QTest::mouseClick(updateButton(), Qt::LeftButton);
    const Prompt::Icon icon = Prompt::Icon::Question;
    return !prompt->shown.isEmpty() && prompt->shown[0].icon == icon
           && prompt->shown[0].title == " "
           && prompt->shown[0].text
                  == "FW update takes about 5~15 minutes.\nAre you sure you want to start?"
           && prompt->shown[0].buttons == (QMessageBox::Ok | QMessageBox::Cancel);
}

void TestFota::tick()
{
    runHeartbeatTick(*window);
    window->heartbeat().stop();
}

QPushButton *TestFota::updateButton() const
{
    return window->system()->findChild<QPushButton *>("pushButtonFWUpdate");
}

QTimer *TestFota::overlayLimit() const
{
    return window->busyOverlay()->findChild<QTimer *>("limitTimer");
}

bool TestFota::deviceLetGo() const
{
    return !window->heartbeat().isReady() && !window->home()->isPolling()
           && !window->network()->isPolling();
}

bool TestFota::startsAfresh()
{
    const int arrivals = env.runLog().text().count("VARL start Init");
    return runArrival(*window) && window->network()->isPolling()
           && env.runLog().text().count("VARL start Init") == arrivals + 1;
}

void TestFota::answersAgain()
{
    tick();
    platform::clock::advanceForTests(6000);
    tick();
}

int TestFota::statusReads() const
{
    return env.runLog().sentCommands().count(kStatusRead);
}

bool TestFota::followedWhile(SimulatorProcess &sim, const QString &status, int ticks)
{
    const int shown = prompt->shown.size();
    for (int i = 0; i < ticks; ++i) {
        const int reads = statusReads();
        tick();
        if (statusReads() != reads + 1 || !window->system()->isUpdating(System::Update::OverTheAir)
            || !window->busyOverlay()->isVisible() || prompt->shown.size() != shown) {
            qWarning("tick %d at \"%s\": %d reads, running %d, overlay %d, %d boxes", i + 1,
                     qPrintable(status), statusReads() - reads,
                     int(window->system()->isUpdating(System::Update::OverTheAir)),
                     int(window->busyOverlay()->isVisible()), int(prompt->shown.size() - shown));
            return false;
        }
    }
    return sim.control("get fota.status") == "ok " + status;
}

bool TestFota::nextStep(SimulatorProcess &sim, const QString &status)
{
    return sim.control("fota next") == "ok " + status;
}

bool TestFota::awayForRemovalTicks(SimulatorProcess &sim)
{
    if (!sim.control("unplug").startsWith("ok") || !sim.waitForPortsGone())
        return false;
    const int shown = prompt->shown.size();
    for (int i = 0; i < 90; ++i) {
        tick();
        if (prompt->shown.size() != shown
            || !window->system()->isUpdating(System::Update::OverTheAir)) {
            qWarning("the update ended after %d ticks away", i + 1);
            return false;
        }
    }
    tick();
    return prompt->shown.size() == shown + 1;
}

bool TestFota::lastShown(Prompt::Icon icon, const QString &text) const
{
    if (prompt->shown.isEmpty())
        return false;
    const auto &box = prompt->shown.last();
    if (box.icon == icon && box.title == " " && box.text == text && box.buttons == QMessageBox::Ok)
        return true;
    qWarning("last box: %d \"%s\"", int(box.icon), qPrintable(box.text));
    return false;
}

void TestFota::outcome_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("retcode");
    QTest::addColumn<bool>("installs");
    QTest::addColumn<Prompt::Icon>("icon");
    QTest::addColumn<QString>("message");

    const auto info = Prompt::Icon::Information;
    const auto critical = Prompt::Icon::Critical;
    QTest::newRow("up to date") << "no new version"
                                << "0" << false << info << "You're up to date.";
    QTest::newRow("detect failed, no reason")
        << "detect failed"
        << "0" << false << critical
        << "Failed to check for update files. \nPlease check your profile settings and FOTA "
           "server settings, and try again.";
    QTest::newRow("detect failed: network inaccess")
        << "detect failed"
        << "network inaccess" << false << critical
        << "Unable to connect to network. \nPlease check your profile settings and network "
           "environment, and try again.";
    QTest::newRow("detect failed: invalid URL")
        << "detect failed"
        << "invalid URL" << false << critical
        << "Unable to connect to FOTA server. \nPlease check your profile settings and FOTA "
           "server settings, and try again";
    QTest::newRow("APN failure") << "Get the APN Failed"
                                 << "0" << false << critical
                                 << "Failed to get APN. \nPlease set the profile and try again.";
    QTest::newRow("download failed")
        << "download failed"
        << "0" << false << critical << "Failed to download the update file. \nPlease try again.";
    QTest::newRow("download pending") << "download pending"
                                      << "0" << false << critical << "Download pending";
    QTest::newRow("installed through DIAG 901D")
        << "install successed"
        << "0" << true << info << "Firmware update completed.";
    QTest::newRow("installed, completed") << "Firmware update completed"
                                          << "0" << true << info << "Firmware update completed.";
    QTest::newRow("install failed")
        << "install failed"
        << "0" << true << critical << "Firmware update failed. \nPlease try again.";
    QTest::newRow("install timed out on the device")
        << "Firmware upgrade timeout"
        << "0" << true << critical << "Firmware update failed. \nPlease try again.";
}

void TestFota::outcome()
{
    QFETCH(QString, result);
    QFETCH(QString, retcode);
    QFETCH(bool, installs);
    QFETCH(Prompt::Icon, icon);
    QFETCH(QString, message);
    SimulatorProcess sim;
    QVERIFY(startUpdate(
        sim, {{"fota.result", result}, {"fota.retcode", retcode}, {"fota.installMs", 300}}));

    // Started: the profile is there, the device took the update, the port is closed, the
    // overlay covers the window for at most 30 minutes, and the window has let go of the
    // device so that its ticks follow the update.
    QCOMPARE(env.runLog().sentCommands(), (QStringList{"at+mgop=profile", "at+mgop=directupd"}));
    QVERIFY(window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->channel().IsOpen());
    QVERIFY(deviceLetGo());
    QVERIFY(!window->heartbeat().powerIconRunning());
    QVERIFY(window->busyOverlay()->isVisible());
    QCOMPARE(window->busyOverlay()->size(), window->size());
    QCOMPARE(window->busyOverlay()->findChild<QLabel *>()->text(), QString(kOverlayText));
    QCOMPARE(overlayLimit()->interval(), 1800000);
    QVERIFY(overlayLimit()->isActive());
    QCOMPARE(window->system()->isStartingUpdate(), false);
    QVERIFY(updateButton()->isEnabled());

    if (installs) {
        // Installing, the device lists only its diagnostic port.
        QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
        tick();
        QVERIFY(window->fotaWatch().lastSeenDiag);
        QVERIFY(window->system()->isUpdating(System::Update::OverTheAir));
        QVERIFY(window->busyOverlay()->isVisible());
        QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    } else {
        QTRY_COMPARE(sim.control("get fota.status"), "ok " + result); // done looking
    }

    QSignalSpy finished(window->busyOverlay(), &WaitProgressWidget::sig_finished);
    answersAgain(); // the device answers: its final status is read and told
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->busyOverlay()->isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished[0][0].toBool(), true);
    QCOMPARE(prompt->shown.size(), 2); // the question and the outcome
    QVERIFY(lastShown(icon, message));
    const QStringList sent = env.runLog().sentCommands();
    QVERIFY(sent.contains(kStatusRead));
    QCOMPARE(sent.contains("at+mgop=dbget,fota_retcode"), result == "detect failed");
    if (installs) {
        const bool installed = message == "Firmware update completed.";
        QCOMPARE(sim.control("get firmware"), QString(installed ? "ok v1.2.0" : "ok v1.1.0"));
    }

    // Whatever the outcome, the device is started afresh: the pages come back.
    QVERIFY(deviceLetGo());
    QVERIFY(startsAfresh());
}

void TestFota::refused_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("the user cancels")
        << QJsonObject() << QMessageBox::Cancel << QString() << QStringList();
    QTest::newRow("a 2.5 W host") << QJsonObject{{"usbPower", 90}} << QMessageBox::Ok
                                  << "The USB Bus power must greater than 2.5W." << QStringList();
    QTest::newRow("no profile") << QJsonObject{{"apn.present", false}} << QMessageBox::Ok
                                << "Failed to get APN. \nPlease set the profile and try again."
                                << QStringList{"at+mgop=profile"};
    QTest::newRow("the device does not start it")
        << QJsonObject{{"refuse", "at+mgop=directupd"}} << QMessageBox::Ok
        << "Failed to start the update process.\nPlease check the SIM card and device status "
           "and try again."
        << QStringList{"at+mgop=profile", "at+mgop=directupd"};
}

void TestFota::refused()
{
    QFETCH(QJsonObject, state);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, box);
    QFETCH(QStringList, sent);
    SimulatorProcess sim;
    QVERIFY(startUpdate(sim, state, answer));

    QStringList updateCommands = env.runLog().sentCommands();
    updateCommands.erase(std::remove_if(updateCommands.begin(), updateCommands.end(),
                                        [&](const QString &command) {
                                            return command != "at+mgop=profile"
                                                   && command != "at+mgop=directupd";
                                        }),
                         updateCommands.end());
    QCOMPARE(updateCommands, sent);
    if (box.isEmpty())
        QCOMPARE(prompt->shown.size(), 1);
    else
        QVERIFY(lastShown(Prompt::Icon::Critical, box));
    // The device is left as it was and the button can be used again.
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(window->channel().IsOpen());
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(updateButton()->isEnabled());
    QCOMPARE(window->system()->isStartingUpdate(), false);
    QCOMPARE(sim.control("get fota.status"), QString("ok idle"));
}

void TestFota::anotherUpdateRunning_data()
{
    QTest::addColumn<bool>("otherHandler");
    QTest::addColumn<bool>("localRunning");
    QTest::addColumn<bool>("fotaRunning");

    QTest::newRow("another handler holds the guard") << true << false << false;
    QTest::newRow("a local update is flashing") << false << true << false;
    QTest::newRow("an over-the-air update runs") << false << false << true;
}

// Started while another update holds the device (a handler that has not returned, the
// flashing tool, the device updating itself), the button only says so.
void TestFota::anotherUpdateRunning()
{
    QFETCH(bool, otherHandler);
    QFETCH(bool, localRunning);
    QFETCH(bool, fotaRunning);
    SimulatorProcess sim;
    QVERIFY(sim.start({{"deviceMode", "modem"}}));
    window = new Widget;
    window->heartbeat().stop();
    window->show();
    tick();
    runInitialRead(*window);
    window->setPage(3);
    // The window follows an update that runs, as after its start.
    window->system()->setUpdating(System::Update::Local, localRunning);
    window->system()->setUpdating(System::Update::OverTheAir, fotaRunning);
    env.clearRunLog();
    ClickDuringFileDialog *nesting = nullptr;
    if (otherHandler) {
        // The local update's handler runs (its file dialog is open) when the button is clicked.
        delete prompt;
        prompt = nesting = new ClickDuringFileDialog;
        nesting->page = window->system();
        nesting->button = updateButton();
        QTest::mouseClick(window->system()->findChild<QPushButton *>("pushButtonFWUpdate_Local"),
                          Qt::LeftButton);
        QVERIFY(nesting->handlerRanAtClick);
        // The local update's question came first; its file dialog was cancelled.
        QCOMPARE(prompt->fileCaptions, QStringList{"Open Update File"});
        prompt->shown.removeFirst();
    } else {
        prompt->shown.clear();
        QTest::mouseClick(updateButton(), Qt::LeftButton);
    }

    QCOMPARE(prompt->shown.size(), 2);
    QVERIFY(lastShown(Prompt::Icon::Critical, "Update in progress"));
    QVERIFY(!env.runLog().sentCommands().contains("at+mgop=profile"));
    QVERIFY(!env.runLog().sentCommands().contains("at+mgop=directupd"));
    QVERIFY(!window->system()->isStartingUpdate());
    QCOMPARE(window->system()->isUpdating(System::Update::Local), localRunning);
    QCOMPARE(window->system()->isUpdating(System::Update::OverTheAir), fotaRunning);
    QVERIFY(updateButton()->isEnabled());
    window->system()->setUpdating(System::Update::Local, false);
    window->system()->setUpdating(System::Update::OverTheAir, false);
}

// The device looks for the update and downloads it for longer than fifteen reads, with its
// port listed all the while: each tick reads the status once, the overlay stays and nothing
// is told. Then it leaves to install, comes back with the new firmware, and the update ends
// in its box.
void TestFota::longDownloadIsFollowedToTheEnd()
{
    SimulatorProcess sim;
    // Each step waits until the test moves the device on.
    QVERIFY(startUpdate(sim, {{"fota.stepMs", 600000},
                              {"fota.result", "Firmware update completed"},
                              {"fota.installMs", 300}}));
    QCOMPARE(sim.control("get fota.status"), QString("ok detecting"));
    env.clearRunLog();
    sleeps.clear();
    tick(); // the port is still listed: opened again, the device given its moment
    tick();
    QCOMPARE(statusReads(), 0);
    QVERIFY(window->system()->isUpdating(System::Update::OverTheAir));
    platform::clock::advanceForTests(6000);

    QVERIFY(followedWhile(sim, "detecting", 20));
    QVERIFY(nextStep(sim, "found new version"));
    QVERIFY(followedWhile(sim, "found new version", 2));
    QVERIFY(nextStep(sim, "downloading"));
    QVERIFY(followedWhile(sim, "downloading", 20));

    // It installs: away, then through its "DIAG 901D" port.
    QCOMPARE(sim.control("set fota.stepMs 20"), QString("ok"));
    QVERIFY(nextStep(sim, "download successed"));
    QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
    QVERIFY(tickUntilDiagSeen(*window));
    QVERIFY(window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(window->busyOverlay()->isVisible());
    QCOMPARE(prompt->shown.size(), 1); // the question only

    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    answersAgain();
    QVERIFY(lastShown(Prompt::Icon::Information, "Firmware update completed."));
    QCOMPARE(prompt->shown.size(), 2);
    QCOMPARE(sim.control("get firmware"), QString("ok v1.2.0"));
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->busyOverlay()->isVisible());
    // The window waited for the device in its ticks, never in a sleep of its own.
    QVERIFY(!sleeps.contains(6000));
    QVERIFY(!sleeps.contains(1000));
    QVERIFY(deviceLetGo());
    QVERIFY(startsAfresh());
}

// Unplugged while it installs and plugged in again before the update is given up: the device
// goes on installing and the update ends with its outcome, told.
void TestFota::unpluggedWhileInstallingAndBackAtOnce()
{
    SimulatorProcess sim;
    QVERIFY(startUpdate(sim, {{"fota.stepMs", 600000},
                              {"fota.result", "install successed"},
                              {"fota.installMs", 600000}}));
    answersAgain();
    QVERIFY(followedWhile(sim, "detecting", 20));
    QCOMPARE(sim.control("set fota.stepMs 20"), QString("ok"));
    QVERIFY(nextStep(sim, "found new version"));
    QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
    QVERIFY(tickUntilDiagSeen(*window));

    QVERIFY(sim.control("unplug").startsWith("ok"));
    QVERIFY(sim.waitForPortsGone());
    for (int i = 0; i < 10; ++i)
        tick();
    QVERIFY(window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(window->busyOverlay()->isVisible());
    QCOMPARE(prompt->shown.size(), 1);

    QCOMPARE(sim.control("set fota.installMs 300"), QString("ok"));
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
    tick();
    QVERIFY(window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    answersAgain();
    QVERIFY(lastShown(Prompt::Icon::Information, "Firmware update completed."));
    QCOMPARE(prompt->shown.size(), 2);
    QCOMPARE(sim.control("get firmware"), QString("ok v1.2.0"));
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(startsAfresh());
}

// The device goes away before it installs and does not come back: after the 91st tick
// without any of its ports the update ends with the message to try again.
void TestFota::removedBeforeInstalling()
{
    SimulatorProcess sim;
    QVERIFY(startUpdate(sim, {{"fota.stepMs", 600000}}));
    QVERIFY(awayForRemovalTicks(sim));
    QVERIFY(lastShown(Prompt::Icon::Critical,
                      "The device was removed during the firmware update. \nPlease reconnect "
                      "the device and try again."));
    QVERIFY(!window->fotaWatch().resumePending);
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->busyOverlay()->isVisible());
    QCOMPARE(window->fotaWatch().removalTicks, 0);
    QVERIFY(deviceLetGo());

    // Plugged in again it is a device like any other.
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    QVERIFY(startsAfresh());
}

// The device was last seen installing through its "DIAG 901D" port and went away: the
// message asks to reconnect it, and when its diagnostic port shows again the update goes on
// (with the overlay's 15-minute limit, as the overlay starts before the flag is set) to its
// end.
void TestFota::removedWhileInstallingResumesThroughDiag()
{
    SimulatorProcess sim;
    QVERIFY(startUpdate(sim, {{"fota.result", "install successed"}, {"fota.installMs", 600000}}));
    QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
    tick();
    QVERIFY(window->fotaWatch().lastSeenDiag);
    QCOMPARE(window->fotaWatch().removalTicks, 0); // a tick that sees a port does not count

    QVERIFY(awayForRemovalTicks(sim));
    QVERIFY(lastShown(Prompt::Icon::Critical,
                      "The device was removed during the firmware update. \nPlease reconnect "
                      "your device to continue the update."));
    QVERIFY(window->fotaWatch().resumePending);
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(deviceLetGo());

    // Plugged in again it goes on installing.
    QCOMPARE(sim.control("set fota.installMs 300"), QString("ok"));
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
    tick();
    QVERIFY(window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->fotaWatch().resumePending);
    QCOMPARE(window->fotaWatch().removalTicks, 0);
    QVERIFY(window->busyOverlay()->isVisible());
    QCOMPARE(window->busyOverlay()->findChild<QLabel *>()->text(), QString(kOverlayText));
    QCOMPARE(overlayLimit()->interval(), 900000);

    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    answersAgain();
    QVERIFY(lastShown(Prompt::Icon::Information, "Firmware update completed."));
    QCOMPARE(sim.control("get firmware"), QString("ok v1.2.0"));
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(startsAfresh());
}

// The overlay's 30 minutes pass (cut short here) while the device is still away: the update
// ends with the time-out message and the device is started afresh when it is back.
void TestFota::overlayTimesOut()
{
    SimulatorProcess sim;
    QVERIFY(startUpdate(sim, {{"fota.result", "install successed"}, {"fota.installMs", 600000}}));
    QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
    tick();
    QCOMPARE(overlayLimit()->interval(), 1800000);

    QSignalSpy finished(window->busyOverlay(), &WaitProgressWidget::sig_finished);
    overlayLimit()->start(1);
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished[0][0].toBool(), false);
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(lastShown(Prompt::Icon::Critical, "The firmware update process has timed out.\n"
                                              "Please check the device status and try again."));
    QCOMPARE(prompt->shown.size(), 2); // told once
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(deviceLetGo());

    QVERIFY(sim.control("mode normal").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    QVERIFY(startsAfresh());
}

// Closing the window while the device updates itself: the user is told that the program
// closes when the update has ended, and it does, after the outcome.
void TestFota::closeWaitsForTheEnd()
{
    SimulatorProcess sim;
    QVERIFY(startUpdate(sim, {{"fota.stepMs", 600000}, {"fota.result", "no new version"}}));
    prompt->shown.clear();
    QVERIFY(!window->close());
    QCOMPARE(prompt->shown.size(), 1);
    QVERIFY(lastShown(Prompt::Icon::Information,
                      "A firmware update is running.\nLink Panel closes when the update has "
                      "ended."));
    QVERIFY(window->isVisible());
    QVERIFY(window->system()->isUpdating(System::Update::OverTheAir));

    answersAgain(); // still looking for the update
    QVERIFY(window->isVisible());
    QVERIFY(window->busyOverlay()->isVisible());
    QVERIFY(nextStep(sim, "no new version"));
    tick();
    QCOMPARE(prompt->shown.size(), 2);
    QVERIFY(lastShown(Prompt::Icon::Information, "You're up to date."));
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(!window->channel().IsOpen());
    QVERIFY(!window->heartbeat().isRunning());
}

// The overlay during an update and the box that ends it, as the user sees them.
void TestFota::screenshots()
{
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    SimulatorProcess sim;
    QVERIFY(startUpdate(sim, {{"fota.result", "install successed"}, {"fota.installMs", 1500}}));
    QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
    tick();
    QTest::qWait(300); // the ring turns
    const QString overlayShot = QDir(LINKPANEL_ARTIFACTS_DIR).filePath("fota-overlay.png");
    QVERIFY(window->grab().save(overlayShot));

    // The real message box this time: it is photographed and closed with its Ok button.
    delete prompt;
    prompt = nullptr;
    const QString boxShot = QDir(LINKPANEL_ARTIFACTS_DIR).filePath("fota-completed-box.png");
    QString boxText;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        closer.stop();
        boxText = box->text();
        box->grab().save(boxShot);
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(50);
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    answersAgain();
    QCOMPARE(boxText, QString("Firmware update completed."));
    QVERIFY(QFileInfo::exists(overlayShot));
    QVERIFY(QFileInfo::exists(boxShot));
}

QTEST_MAIN(TestFota)
#include "tst_fota.moc"
