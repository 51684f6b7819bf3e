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
    void anotherUpdateRunning();
    void noFinalStatusEndsSilently();
    void removedBeforeInstalling();
    void removedWhileInstallingResumesThroughDiag();
    void overlayTimesOut();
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
    window->heartTimer.stop();
    window->show();
    tick();
    window->updateInitData();
    window->heartTimer.stop();
    if (!window->deviceReady || !updateButton()->isEnabled())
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
    window->updateHeartData();
    window->heartTimer.stop();
}

QPushButton *TestFota::updateButton() const
{
    return window->system->findChild<QPushButton *>("pushButtonFWUpdate");
}

QTimer *TestFota::overlayLimit() const
{
    return window->waitWidget->findChild<QTimer *>("limitTimer");
}

bool TestFota::deviceLetGo() const
{
    return !window->deviceReady && !window->home->isPolling() && !window->network->isPolling();
}

bool TestFota::startsAfresh()
{
    const int arrivals = env.runLog().text().count("VARL start Init");
    tick();
    if (!window->initTimer.isActive())
        return false;
    window->updateInitData();
    window->heartTimer.stop();
    return window->deviceReady && window->network->isPolling()
           && env.runLog().text().count("VARL start Init") == arrivals + 1;
}

bool TestFota::awayForRemovalTicks(SimulatorProcess &sim)
{
    if (!sim.control("unplug").startsWith("ok") || !sim.waitForPortsGone())
        return false;
    const int shown = prompt->shown.size();
    for (int i = 0; i < 90; ++i) {
        tick();
        if (prompt->shown.size() != shown || !window->system->fotaRunning) {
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
    QVERIFY(window->system->fotaRunning);
    QVERIFY(!window->command.IsOpen());
    QVERIFY(deviceLetGo());
    QVERIFY(!window->powerIconTimer.isActive());
    QVERIFY(window->waitWidget->isVisible());
    QCOMPARE(window->waitWidget->size(), window->size());
    QCOMPARE(window->waitWidget->findChild<QLabel *>()->text(), QString(kOverlayText));
    QCOMPARE(overlayLimit()->interval(), 1800000);
    QVERIFY(overlayLimit()->isActive());
    QCOMPARE(window->system->updateGuard, 0);
    QVERIFY(updateButton()->isEnabled());

    if (installs) {
        // Installing, the device lists only its diagnostic port.
        QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
        tick();
        QVERIFY(window->lastSeenDiag);
        QVERIFY(window->system->fotaRunning);
        QVERIFY(window->waitWidget->isVisible());
        QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    }

    QSignalSpy finished(window->waitWidget, &WaitProgressWidget::sig_finished);
    sleeps.clear();
    tick();                         // the device answers: its final status is read and told
    QVERIFY(sleeps.contains(6000)); // the device's moment to settle
    QVERIFY(!window->system->fotaRunning);
    QVERIFY(!window->waitWidget->isVisible());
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
    QVERIFY(!window->system->fotaRunning);
    QVERIFY(!window->waitWidget->isVisible());
    QVERIFY(window->command.IsOpen());
    QVERIFY(window->deviceReady);
    QVERIFY(updateButton()->isEnabled());
    QCOMPARE(window->system->updateGuard, 0);
    QCOMPARE(sim.control("get fota.status"), QString("ok idle"));
}

void TestFota::anotherUpdateRunning()
{
    SimulatorProcess sim;
    QVERIFY(sim.start({{"deviceMode", "modem"}}));
    window = new Widget;
    window->heartTimer.stop();
    window->show();
    tick();
    window->updateInitData();
    window->setPage(3);
    window->system->updateGuard = 1; // the local update holds it
    env.clearRunLog();
    prompt->shown.clear();
    QTest::mouseClick(updateButton(), Qt::LeftButton);

    QCOMPARE(prompt->shown.size(), 2);
    QVERIFY(lastShown(Prompt::Icon::Critical, "Update in progress"));
    QVERIFY(!env.runLog().sentCommands().contains("at+mgop=profile"));
    QVERIFY(!env.runLog().sentCommands().contains("at+mgop=directupd"));
    QCOMPARE(window->system->updateGuard, 1);
    QVERIFY(!window->system->fotaRunning);
    QVERIFY(updateButton()->isEnabled());
}

// A status that never becomes final: 15 reads a second apart, then nothing more is said.
void TestFota::noFinalStatusEndsSilently()
{
    SimulatorProcess sim;
    QVERIFY(startUpdate(sim, {{"fota.stepMs", 600000}})); // stays "detecting"
    env.clearRunLog();
    sleeps.clear();
    tick();
    QCOMPARE(env.runLog().sentCommands(), QVector<QString>(15, kStatusRead).toList());
    QCOMPARE(sleeps.count(6000), 1);
    QCOMPARE(sleeps.count(1000), 15);
    QCOMPARE(prompt->shown.size(), 1); // the question only
    QVERIFY(!window->system->fotaRunning);
    QVERIFY(!window->waitWidget->isVisible());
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
    QVERIFY(!window->resumePending);
    QVERIFY(!window->system->fotaRunning);
    QVERIFY(!window->waitWidget->isVisible());
    QCOMPARE(window->removalTicks, 0);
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
    QVERIFY(window->lastSeenDiag);
    QCOMPARE(window->removalTicks, 0); // a tick that sees a port does not count

    QVERIFY(awayForRemovalTicks(sim));
    QVERIFY(lastShown(Prompt::Icon::Critical,
                      "The device was removed during the firmware update. \nPlease reconnect "
                      "your device to continue the update."));
    QVERIFY(window->resumePending);
    QVERIFY(!window->system->fotaRunning);
    QVERIFY(!window->waitWidget->isVisible());
    QVERIFY(deviceLetGo());

    // Plugged in again it goes on installing.
    QCOMPARE(sim.control("set fota.installMs 300"), QString("ok"));
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
    tick();
    QVERIFY(window->system->fotaRunning);
    QVERIFY(!window->resumePending);
    QCOMPARE(window->removalTicks, 0);
    QVERIFY(window->waitWidget->isVisible());
    QCOMPARE(window->waitWidget->findChild<QLabel *>()->text(), QString(kOverlayText));
    QCOMPARE(overlayLimit()->interval(), 900000);

    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    tick();
    QVERIFY(lastShown(Prompt::Icon::Information, "Firmware update completed."));
    QCOMPARE(sim.control("get firmware"), QString("ok v1.2.0"));
    QVERIFY(!window->system->fotaRunning);
    QVERIFY(!window->waitWidget->isVisible());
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

    QSignalSpy finished(window->waitWidget, &WaitProgressWidget::sig_finished);
    overlayLimit()->start(1);
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished[0][0].toBool(), false);
    QVERIFY(!window->waitWidget->isVisible());
    QVERIFY(lastShown(Prompt::Icon::Critical, "The firmware update process has timed out.\n"
                                              "Please check the device status and try again."));
    QCOMPARE(prompt->shown.size(), 2); // told once
    QVERIFY(!window->system->fotaRunning);
    QVERIFY(deviceLetGo());

    QVERIFY(sim.control("mode normal").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    QVERIFY(startsAfresh());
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
    tick();
    QCOMPARE(boxText, QString("Firmware update completed."));
    QVERIFY(QFileInfo::exists(overlayShot));
    QVERIFY(QFileInfo::exists(boxShot));
}

QTEST_MAIN(TestFota)
#include "tst_fota.moc"
