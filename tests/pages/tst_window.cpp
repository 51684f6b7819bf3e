// The main window and its heartbeat in real widgets, against the simulated device.
#include "app/updatelog.h"
#include "app/widget.h"
#include "device/command.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/security.h"
#include "pages/signal/signalwindow.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "widgets/statusstrip.h"
#include "widgets/waitprogresswidget.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startWithoutDevice();
    void plugInAfterAbsence();
    void startWithDevicePresent();
    void usbPowerClass90SkipsRadioOn();
    void unplugWhileReady();
    void lineErrorStopsPolling();
    void quickReplugRunsOneInitialRead();
    void silentDeviceStopsPollTick();
    void downloadPortOnly();
    void downloadHintStaysWhileInDownloadMode();
    void listedPortCannotOpen();
    void pageStyles();
    void japaneseLoadedOnce_data();
    void japaneseLoadedOnce();
    void closeAsks_data();
    void closeAsks();
    void closeDuringUpdateIsTold_data();
    void closeDuringUpdateIsTold();
    void overlayLimitFollowsUpdateKind_data();
    void overlayLimitFollowsUpdateKind();
    void helpOpensManual_data();
    void helpOpensManual();
    void pageChangeDrivesHomePoll();
    void installerVolume_data();
    void installerVolume();
    void statusPictures();
    void noSlotWithoutSignal();
    void heartbeatWaitsSendNothing();
    void removalDuringSettleEndsArrival();
    void replugDuringSettleStartsOver();
    void removalDuringInitialReadStopsIt();
    void networkModeChangeHoldsWindow();
    void boxHoldsDeviceTraffic();
    void boxHoldsArrival();

private:
    Widget *makeWindow();
    bool arrive(SimulatorProcess &sim);
    // The window starts without a device (one tick finds none), then the device is plugged in
    // and listed; the next tick is the test's.
    bool plugAfterAbsence(SimulatorProcess &sim);
    bool pollsStopped() const;
    QString infoLine() const;
    QStringList logMessagesAfter(const QString &marker) const;
    // The protocol waits of this length last `scale` times their length from now on (the
    // others keep the test's hundredth): a removal or re-plug meets them while they run.
    void lengthenWaits(unsigned ms, double scale);

    TestEnvironment env;
    QList<unsigned> sleeps;
    Widget *window = nullptr;
    ScriptedPrompt *prompt = nullptr;
};

void TestWindow::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.01);
    platform::clock::setSleepObserverForTests([this](unsigned ms) { sleeps.append(ms); });
}

void TestWindow::init()
{
    env.clearRunLog();
    QFile::remove(env.path("Japanese.qm"));
    QFile::remove(env.path("English.qm"));
    sleeps.clear();
    prompt = new ScriptedPrompt;
}

void TestWindow::cleanup()
{
    delete window;
    window = nullptr;
    delete prompt;
    prompt = nullptr;
    env.usePortableLayout();
    env.setClockScale(0.01);
    platform::clock::setSleepObserverForTests([this](unsigned ms) { sleeps.append(ms); });
}

Widget *TestWindow::makeWindow()
{
    window = new Widget;
    // Ticks are fired by the tests themselves.
    window->heartbeat().stop();
    window->show();
    return window;
}

// Starts the simulated device, builds the window and runs the arrival: the heartbeat tick that
// opens the port, then the initial read. True when the device is then ready and polled.
bool TestWindow::plugAfterAbsence(SimulatorProcess &sim)
{
    if (!sim.start(QJsonObject(), "absent"))
        return false;
    makeWindow();
    return runHeartbeatTick(*window) && sim.control("plug").startsWith("ok")
           && sim.waitForPortsContaining(Command::kAtPortText);
}

bool TestWindow::arrive(SimulatorProcess &sim)
{
    if (!sim.start())
        return false;
    makeWindow();
    runHeartbeatTick(*window);
    runInitialRead(*window);
    return window->heartbeat().isReady() && window->home()->isPolling()
           && window->network()->isPolling();
}

// The window has let go of the device: not ready, neither page polling.
bool TestWindow::pollsStopped() const
{
    return !window->heartbeat().isReady() && !window->home()->isPolling()
           && !window->network()->isPolling();
}

QString TestWindow::infoLine() const
{
    auto *label = window->home()->findChild<QLabel *>("labelInfor");
    return label ? label->text() : QStringLiteral("<no information line>");
}

// The messages of the run log ("SendAT --> ..." without the line end), in order, from the
// first that contains the marker on.
QStringList TestWindow::logMessagesAfter(const QString &marker) const
{
    const QStringList messages = env.runLog().messages();
    for (int i = 0; i < messages.size(); ++i) {
        if (messages.at(i).contains(marker))
            return messages.mid(i);
    }
    return {};
}

void TestWindow::startWithoutDevice()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(QJsonObject(), "absent"), qPrintable(sim.errorString()));
    makeWindow();
    runHeartbeatTick(*window);
    QCOMPARE(infoLine(), QString("No device inserted"));
    QVERIFY(window->heartbeat().isAbsent());
    QVERIFY(!window->heartbeat().isReady());
    QVERIFY(window->heartbeat().isRunning());
    QVERIFY(!window->heartbeat().progressDialog()->isVisible());
    QVERIFY(!sleeps.contains(6000));
}

void TestWindow::plugInAfterAbsence()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(QJsonObject(), "absent"), qPrintable(sim.errorString()));
    makeWindow();
    runHeartbeatTick(*window);
    QVERIFY(window->heartbeat().isAbsent());

    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    sleeps.clear();
    runHeartbeatTick(*window);
    QVERIFY(sleeps.contains(6000)); // the grace after an absence
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(!window->heartbeat().isAbsent());
    QVERIFY(window->heartbeat().progressDialog()->isVisible());
    QVERIFY(window->heartbeat().progressDialog()->isModal());
    QCOMPARE(window->heartbeat().progressDialog()->maximum(), 30);
    QCOMPARE(window->heartbeat().progressDialog()->windowTitle(), QString("Please wait..."));
    QCOMPARE(window->heartbeat().progressDialog()->labelText(), QString("In the process of..."));
    // Centred over the window.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QCOMPARE(
        window->heartbeat().progressDialog()->pos(),
        QPoint(origin.x() + (window->width() - window->heartbeat().progressDialog()->width()) / 2,
               origin.y()
                   + (window->height() - window->heartbeat().progressDialog()->height()) / 2));
    QVERIFY(window->heartbeat().initialReadPending());
    // The presence check goes on until the initial read is over.
    QVERIFY(window->heartbeat().isRunning());

    QList<int> progress;
    connect(&window->heartbeat(), &Heartbeat::progressChanged, this,
            [&](int value) { progress << value; });
    runInitialRead(*window);
    QCOMPARE(progress, (QList<int>{15, 20, 25, 30}));
    QVERIFY(!window->heartbeat().initialReadPending());
    QVERIFY(!window->heartbeat().progressDialog()->isVisible());
    QVERIFY(window->heartbeat().isRunning());
    QVERIFY(window->heartbeat().powerIconRunning());
    QVERIFY(window->network()->isPolling());
    QVERIFY(window->home()->isPolling()); // the Home page is shown
    QVERIFY(window->home()->infoTimerActive());

    // The window's own part of the initial read ends with the power check and the radio.
    const QStringList messages = logMessagesAfter("VARL start Init");
    QCOMPARE(messages.value(0), QString("VARL start Init"));
    const int power = messages.lastIndexOf("SendAT --> at+mgop=usbpwrnow");
    QVERIFY2(power > 0, qPrintable(messages.join('\n')));
    QVERIFY(messages.value(power + 1).startsWith("recv <-- "));
    QCOMPARE(messages.value(power + 2), QString("SendAT --> at+cfun=1"));
}

void TestWindow::startWithDevicePresent()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    makeWindow();
    runHeartbeatTick(*window);
    QVERIFY(!sleeps.contains(6000));
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(window->heartbeat().progressDialog()->isVisible());
    QVERIFY(env.runLog().text().contains("VARL start Init"));
}

void TestWindow::usbPowerClass90SkipsRadioOn()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"usbPower", "90"}}), qPrintable(sim.errorString()));
    makeWindow();
    runHeartbeatTick(*window);
    runInitialRead(*window);
    QVERIFY(sim.waitForReceived("at+mgop=usbpwrnow"));
    QVERIFY(!sim.received().contains("at+cfun=1"));
    QVERIFY(!env.runLog().text().contains("at+cfun=1"));
}

void TestWindow::unplugWhileReady()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));

    // A tick while the device is there changes nothing.
    runHeartbeatTick(*window);
    QVERIFY(window->heartbeat().isReady());

    QVERIFY(sim.control("unplug").startsWith("ok"));
    QVERIFY(sim.waitForPortsGone());
    runHeartbeatTick(*window); // the next tick notices
    QVERIFY(pollsStopped());
    QVERIFY(!window->channel().IsOpen());
    QVERIFY(env.runLog().text().contains("close com"));

    runHeartbeatTick(*window); // and the one after clears the pages
    QCOMPARE(infoLine(), QString("No device inserted"));
    QVERIFY(window->heartbeat().isAbsent());
    QVERIFY(!window->heartbeat().powerIconRunning());
    auto *reset = window->system()->findChild<QPushButton *>("pushButtonReset");
    QVERIFY(reset && !reset->isEnabled());
    auto *imei = window->home()->findChild<QLabel *>("labelIMEI");
    QVERIFY(imei);
    QCOMPARE(imei->text(), QString("-"));
}

void TestWindow::lineErrorStopsPolling()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));

    // The device hangs up while a page talks to it: the channel reports the lost port (seen by
    // the line check after the write or by the read that follows, whichever comes first) and
    // the window stops the polls and lets the heartbeat start the device afresh.
    QCOMPARE(sim.control("fault hangup").left(2), QString("ok"));
    window->home()->readImei();
    QVERIFY(!window->channel().IsOpen());
    QVERIFY(pollsStopped());
}

// Unplugged and plugged back within one heartbeat second: the next exchange meets the old
// port, the window learns of it, and the heartbeat runs the initial read once on the new one.
void TestWindow::quickReplugRunsOneInitialRead()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    QCOMPARE(env.runLog().text().count("VARL start Init"), 1);

    QCOMPARE(sim.control("unplug").left(2), QString("ok"));
    QCOMPARE(sim.control("plug").left(2), QString("ok"));
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    QVERIFY(runPollTick(
        *window->home())); // its first exchange fails on the old port: the tick ends there
    QVERIFY(pollsStopped());

    runHeartbeatTick(*window);
    QVERIFY(window->heartbeat().initialReadPending());
    runInitialRead(*window);
    QCOMPARE(env.runLog().text().count("VARL start Init"), 2);
    QVERIFY(window->heartbeat().isReady());
    runHeartbeatTick(*window); // the device is there: nothing more
    QVERIFY(!window->heartbeat().initialReadPending());
    QCOMPARE(env.runLog().text().count("VARL start Init"), 2);
}

// A device that stops answering holds a poll tick for one time-out, not one per reader; the
// next tick asks again.
void TestWindow::silentDeviceStopsPollTick()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    // Only the poll talks to the device here: the power icon's once-a-second reads would join
    // the queue between the poll's on a slow machine.
    window->heartbeat().stopDeviceTimers();
    env.clearRunLog();

    QCOMPARE(sim.control("fault silent").left(2), QString("ok"));
    window->home()->resetPollCycle(); // the full read
    QVERIFY(runPollTick(*window->home()));
    QCOMPARE(env.runLog().sentCommands(), QStringList{"AT+TEMP"});
    QVERIFY(window->heartbeat().isReady()); // a silent device is still there

    window->home()->resetPollCycle();
    QVERIFY(runPollTick(*window->home()));
    const QStringList sent = env.runLog().sentCommands();
    QVERIFY2(sent.size() > 2 && sent.mid(1, 2) == QStringList({"AT+TEMP", "AT+CNUM"}),
             qPrintable(sent.join(" / ")));
}

void TestWindow::downloadPortOnly()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(QJsonObject(), "download"), qPrintable(sim.errorString()));
    makeWindow();
    runHeartbeatTick(*window);
    QCOMPARE(infoLine(), QString("Click the \"FW Update(Local)\" button on the System tab and "
                                 "execute the update again."));
    const auto buttons = window->system()->findChildren<QAbstractButton *>();
    QVERIFY(!buttons.isEmpty());
    // The program's own settings (notifications, tray) and the support bundle ask nothing of
    // the device: they stay.
    auto *desktop = window->system()->findChild<QWidget *>("groupBoxDesktop");
    QVERIFY(desktop);
    for (QAbstractButton *button : buttons) {
        const bool local = button->objectName() == "pushButtonFWUpdate_Local";
        const bool program =
            desktop->isAncestorOf(button) || button->objectName() == "pushButtonSupportBundle";
        QVERIFY2(button->isEnabled() == (local || program), qPrintable(button->objectName()));
    }
}

// The hint stays as long as the device shows only its download port, where any other message
// of the line goes after 30 s; it goes when the device is back.
void TestWindow::downloadHintStaysWhileInDownloadMode()
{
    const QString hint = "Click the \"FW Update(Local)\" button on the System tab and execute "
                         "the update again.";
    SimulatorProcess sim;
    QVERIFY2(sim.start(QJsonObject(), "download"), qPrintable(sim.errorString()));
    makeWindow();
    runHeartbeatTick(*window);
    QCOMPARE(infoLine(), hint);
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-120);
    window->home()->setInfoTimeForTests(longAgo);
    window->home()->infoTick();
    QCOMPARE(infoLine(), hint);
    runHeartbeatTick(*window);
    window->home()->infoTick();
    QCOMPARE(infoLine(), hint);

    // Away, then in download mode again: the hint is back at once.
    QVERIFY(sim.control("mode absent").startsWith("ok"));
    QVERIFY(sim.waitForPortsGone());
    runHeartbeatTick(*window);
    QCOMPARE(infoLine(), QString("No device inserted"));
    QVERIFY(sim.control("mode download").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining(Command::kDownloadPortText));
    runHeartbeatTick(*window);
    QCOMPARE(infoLine(), hint);

    // Back as a modem: the pages fill and the hint goes.
    QVERIFY(sim.control("mode normal").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    runHeartbeatTick(*window);
    QVERIFY(window->heartbeat().initialReadPending());
    runInitialRead(*window);
    window->heartbeat().stop();
    QVERIFY(window->heartbeat().isReady());
    window->home()->setInfoTimeForTests(longAgo);
    window->home()->infoTick();
    QCOMPARE(infoLine(), QString());
}

void TestWindow::listedPortCannotOpen()
{
    // The AT port is listed but its node is gone: the reason replaces "No device inserted"
    // and goes to the run log once, however many ticks try again.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath("ttyGONE0");
    QFile file(dir.filePath("ports.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((missing + "\tVARL KTR-70HB USB Serial Driver\n").toUtf8());
    file.close();
    const QByteArray saved = qgetenv("LINKPANEL_PORTS_FILE");
    qputenv("LINKPANEL_PORTS_FILE", file.fileName().toLocal8Bit());
    makeWindow();
    for (int tick = 0; tick < 3; ++tick)
        runHeartbeatTick(*window);
    qputenv("LINKPANEL_PORTS_FILE", saved);

    const QString reason = "The device port " + missing
                           + " is listed but no longer there: the device was unplugged or is "
                             "restarting.";
    QCOMPARE(infoLine(), reason);
    QVERIFY(window->heartbeat().isAbsent());
    QVERIFY(!window->heartbeat().isReady());
    const QStringList messages = env.runLog().messages();
    // Every attempt (the window's own first read, then each tick) logs its failure.
    QVERIFY(messages.count("Open com fail") >= 3);
    QCOMPARE(messages.count(reason), 1);
}

void TestWindow::pageStyles()
{
    makeWindow();
    const char *names[] = {"HomeButton", "SecurityButton", "NetworkButton", "SystemButton",
                           "helpButton"};
    auto check = [&](int selected) {
        for (int i = 0; i < 5; ++i) {
            auto *button = window->findChild<QPushButton *>(names[i]);
            QVERIFY(button);
            QCOMPARE(button->styleSheet(),
                     QString(i == selected ? "background-color:rgb(229,241,251)"
                                           : "background-color:rgb(225,225,225)"));
        }
    };
    check(0);
    auto *stack = window->findChild<QStackedWidget *>("stackedWidget");
    QVERIFY(stack);
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(window->findChild<QPushButton *>(names[i]), Qt::LeftButton);
        check(i);
        QCOMPARE(stack->currentIndex(), i);
    }
    window->setPage(4); // Help moves the style only
    check(4);
    QCOMPARE(stack->currentIndex(), 3);
    window->setPage(9);
    check(0);
    QCOMPARE(stack->currentIndex(), 0);
}

void TestWindow::japaneseLoadedOnce_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("portable: language files in the working directory") << false;
    QTest::newRow("installed: language files in share/linkpanel") << true;
}

void TestWindow::japaneseLoadedOnce()
{
    QFETCH(bool, installed);
    QString folder = env.dir();
    if (installed) {
        QVERIFY(env.useInstalledLayout());
        folder = env.dataDir();
    }
    for (const char *file : {"English.qm", "Japanese.qm"}) {
        QFile::remove(folder + "/" + file);
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, folder + "/" + file));
    }
    makeWindow();
    // The window starts in Japanese.
    QCOMPARE(window->findChild<QPushButton *>("HomeButton")->text(), QString("ホーム"));
    QVERIFY(!window->showsEnglish());
    QSignalSpy languageChanges(window, &Widget::updateUi);
    auto *japanese = window->findChild<QRadioButton *>("radioButton_2");
    auto *english = window->findChild<QRadioButton *>("radioButton");
    QTest::mouseClick(japanese, Qt::LeftButton);
    QTest::mouseClick(japanese, Qt::LeftButton);
    QCOMPARE(languageChanges.count(), 0);

    QTest::mouseClick(english, Qt::LeftButton);
    QCOMPARE(languageChanges.count(), 1);
    QCOMPARE(window->findChild<QPushButton *>("HomeButton")->text(), QString("Home"));
    QTest::mouseClick(japanese, Qt::LeftButton);
    QTest::mouseClick(japanese, Qt::LeftButton);
    QCOMPARE(languageChanges.count(), 2);
    QCOMPARE(window->findChild<QPushButton *>("SystemButton")->text(), QString("システム"));
}

void TestWindow::closeAsks_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK closes") << QMessageBox::Ok << true;
    QTest::newRow("Cancel keeps the window") << QMessageBox::Cancel << false;
}

void TestWindow::closeAsks()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closes);
    makeWindow();
    prompt->answers << answer;
    QCOMPARE(window->close(), closes);
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Question);
    QCOMPARE(prompt->shown[0].title, QString(" "));
    QCOMPARE(prompt->shown[0].text, QString("Are you sure to close?"));
    QCOMPARE(prompt->shown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(window->isVisible(), !closes);
}

void TestWindow::closeDuringUpdateIsTold_data()
{
    QTest::addColumn<bool>("fota");
    QTest::newRow("a local package is flashed") << false;
    QTest::newRow("the device updates itself") << true;
}

// Closing while an update runs is not asked about: the user is told that the program closes
// when the update has ended, and the window stays.
void TestWindow::closeDuringUpdateIsTold()
{
    QFETCH(bool, fota);
    makeWindow();
    window->system()->setUpdating(fota ? System::Update::OverTheAir : System::Update::Local, true);
    QVERIFY(!window->close());
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Information);
    QCOMPARE(prompt->shown[0].title, QString(" "));
    QCOMPARE(prompt->shown[0].text, QString("A firmware update is running.\nLink Panel closes "
                                            "when the update has ended."));
    QCOMPARE(prompt->shown[0].buttons, QMessageBox::Ok);
    QVERIFY(window->isVisible());
    window->system()->setUpdating(System::Update::OverTheAir, false);
    window->system()->setUpdating(System::Update::Local, false);
}

void TestWindow::overlayLimitFollowsUpdateKind_data()
{
    QTest::addColumn<bool>("fota");
    QTest::addColumn<int>("limit");
    QTest::newRow("over the air: 30 minutes") << true << 1800000;
    QTest::newRow("local package: 15 minutes") << false << 900000;
}

void TestWindow::overlayLimitFollowsUpdateKind()
{
    QFETCH(bool, fota);
    QFETCH(int, limit);
    makeWindow();
    window->system()->setUpdating(System::Update::OverTheAir, fota);
    emit window->system()->startProgressSignal();
    QVERIFY(window->busyOverlay()->isVisible());
    QCOMPARE(window->busyOverlay()->size(), window->size());
    auto *timer = window->busyOverlay()->findChild<QTimer *>("limitTimer");
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), limit);
    QCOMPARE(window->busyOverlay()->findChild<QLabel *>()->text(),
             QString("Please do not shut down the power and do not close the Link Panel during "
                     "update."));
    QSignalSpy finished(window->busyOverlay(), &WaitProgressWidget::sig_finished);
    emit window->system()->stopProgressSignal();
    QVERIFY(!window->busyOverlay()->isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished[0][0].toBool(), true);
    window->system()->setUpdating(System::Update::OverTheAir, false);
}

void TestWindow::helpOpensManual_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("portable: the manual in the working directory") << false;
    QTest::newRow("installed: the manual in share/linkpanel") << true;
}

void TestWindow::helpOpensManual()
{
    QFETCH(bool, installed);
    const QString name = "DK412-907_KTR-70HB_User_Manual_r1.1.pdf";
    // Installed, a manual that happens to lie in the working directory is not the program's.
    QString folder = env.dir();
    if (installed) {
        QVERIFY(env.useInstalledLayout());
        folder = env.dataDir();
        QFile stray(env.path(name));
        QVERIFY(stray.open(QIODevice::WriteOnly));
    }
    QFile::remove(folder + "/" + name);
    QStringList opened;
    platform::desktop::setHandlerForTests([&](const QString &path) {
        opened << path;
        return true;
    });
    makeWindow();
    auto *help = window->findChild<QPushButton *>("helpButton");
    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(opened.isEmpty()); // no manual file: only the page style moves
    QCOMPARE(help->styleSheet(), QString("background-color:rgb(229,241,251)"));

    QFile manual(folder + "/" + name);
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.close();
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(opened, QStringList{QFileInfo(manual).absoluteFilePath()});
    platform::desktop::setHandlerForTests({});
    QFile::remove(env.path(name));
}

void TestWindow::pageChangeDrivesHomePoll()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    makeWindow();
    runHeartbeatTick(*window);
    runInitialRead(*window);
    runInitialRead(*window); // a second arrival must not connect the page change twice
    QVERIFY(window->home()->isPolling());
    window->setPage(1);
    QVERIFY(!window->home()->isPolling());
    window->home()->setPollTicksForTests(7);
    window->setPage(0);
    QVERIFY(window->home()->isPolling());
    QCOMPARE(window->home()->pollTicksForTests(), 0);
}

void TestWindow::installerVolume_data()
{
    QTest::addColumn<QString>("volumes");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("drive");

    QTest::newRow("the device's disc") << "E:/\tCDFS\tKTR-70HB\n" << true << "E";
    QTest::newRow("label with more words") << "F:/\tCDFS\tVARL KTR-70HB Setup\n" << true << "F";
    QTest::newRow("another disc") << "E:/\tCDFS\tHOLIDAY PHOTOS\n" << false << "";
    QTest::newRow("model name on a stick") << "G:/\tFAT32\tKTR-70HB\n" << false << "";
    QTest::newRow("label case matters") << "E:/\tCDFS\tktr-70hb\n" << false << "";
    QTest::newRow("first of two") << "H:/\tCDFS\tKTR-70HB\nI:/\tCDFS\tKTR-70HB\n" << true << "H";
}

void TestWindow::installerVolume()
{
    QFETCH(QString, volumes);
    QFETCH(bool, found);
    QFETCH(QString, drive);
    QFile file(env.path("volumes.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(volumes.toUtf8());
    file.close();
    const QByteArray saved = qgetenv("LINKPANEL_VOLUMES_FILE");
    qputenv("LINKPANEL_VOLUMES_FILE", file.fileName().toLocal8Bit());
    makeWindow();
    char letter = 0;
    QCOMPARE(window->heartbeat().findCdromDrive(&letter), found);
    if (found)
        QCOMPARE(QString(QChar(letter)), drive);
    qputenv("LINKPANEL_VOLUMES_FILE", saved);
}

void TestWindow::statusPictures()
{
    makeWindow();
    for (const char *name :
         {"restricted", "suspended", "Main_4_5W_Mode", "Main_7_5W_Mode", "Sub_7_5W_Mode",
          "4G_communication", "5G_communication", "Lenel1", "Lenel5", "out_of_range", "SIM_error",
          "Only_SIM1_roaming", "Auto_SIM2_selected", "Both_SIM2_selected"}) {
        QVERIFY2(!QPixmap(QString(":/icon/%1.png").arg(name)).isNull(), name);
    }
    QVERIFY(QPixmap(":/icon/kongbai.png").isNull()); // the blank picture
    QCOMPARE(window->statusStrip().temperatureLabel()->size(), QSize(103, 50));
    QCOMPARE(window->statusStrip().levelLabel()->size(), QSize(71, 50));
    QCOMPARE(window->statusStrip().simStatusLabel()->size(), QSize(80, 50));
    QCOMPARE(window->statusStrip().connectModeLabel()->size(), QSize(71, 50));
    QCOMPARE(window->statusStrip().powerModeLabel()->size(), QSize(61, 50));
}

void TestWindow::lengthenWaits(unsigned ms, double scale)
{
    // The observer hears of a wait before its length is taken.
    platform::clock::setSleepObserverForTests([this, ms, scale](unsigned length) {
        sleeps.append(length);
        platform::clock::setScaleForTests(length == ms ? scale : 0.01);
    });
}

// A page whose slot has no signal to meet makes Qt warn at every start, into the update log.
void TestWindow::noSlotWithoutSignal()
{
    // The update log as the program keeps it: emptied at the start, every message of the run.
    setUpdateLogPathForTests(env.path("VARL_Update.log"));
    QVERIFY(resetUpdateLog());
    const QtMessageHandler previous = qInstallMessageHandler(updateLogMessageHandler);
    qWarning() << "window start";
    makeWindow();
    qInstallMessageHandler(previous);
    setUpdateLogPathForTests(QString());

    QFile log(env.path("VARL_Update.log"));
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    // The log took the run's messages.
    QVERIFY(!lines.filter("window start").isEmpty());
    for (const QString &line : lines)
        QVERIFY2(!line.contains("No matching signal"), qPrintable(line));
}

// While the device settles nothing reaches it: no poll, no power icon, no page timer, and a
// click on the window (the language) reads nothing; the progress dialog takes the input.
void TestWindow::heartbeatWaitsSendNothing()
{
    SimulatorProcess sim;
    QVERIFY2(plugAfterAbsence(sim), qPrintable(sim.errorString()));
    // Three seconds of settling: long enough for the checks below on a busy machine (the
    // language switch rebuilds every text of the window).
    lengthenWaits(6000, 0.5);

    window->heartbeat().tick();
    QVERIFY(window->heartbeat().isBusy());
    QVERIFY(window->channel().IsOpen());
    QVERIFY(!window->heartbeat().isReady());
    QVERIFY(window->heartbeat().progressDialog()->isVisible());
    QVERIFY(window->heartbeat().progressDialog()->isModal());
    const int sent = sim.received().size();
    auto *english = window->findChild<QRadioButton *>("radioButton");
    QVERIFY(english);
    english->click();
    // The event loop runs through the wait.
    QTest::qWait(100);
    QVERIFY(window->heartbeat().isBusy());
    QVERIFY(!window->home()->isPolling());
    QVERIFY(!window->network()->isPolling());
    QVERIFY(!window->heartbeat().powerIconRunning());
    QVERIFY(!window->security()->isCheckingLocks());
    QVERIFY(!window->system()->isRefreshing());
    QCOMPARE(sim.received().size(), sent);

    QVERIFY(waitForHeartbeat(*window));
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(window->heartbeat().initialReadPending());
    QVERIFY(sleeps.contains(6000));
}

void TestWindow::removalDuringSettleEndsArrival()
{
    SimulatorProcess sim;
    QVERIFY2(plugAfterAbsence(sim), qPrintable(sim.errorString()));
    // A minute of settling: the removal meets it.
    lengthenWaits(6000, 10.0);
    window->heartbeat().tick();
    QVERIFY(window->heartbeat().isBusy());
    const int sent = sim.received().size();

    QVERIFY(sim.control("unplug").startsWith("ok"));
    QVERIFY(sim.waitForPortsGone());
    window->heartbeat().tick(); // the presence check
    QVERIFY(!window->heartbeat().isBusy());
    QVERIFY(!window->heartbeat().isReady());
    QVERIFY(!window->heartbeat().initialReadPending());
    QVERIFY(!window->channel().IsOpen());
    QVERIFY(!window->heartbeat().progressDialog()->isVisible());
    QVERIFY(window->heartbeat().isRunning());
    QVERIFY(env.runLog().text().contains("arrival given up: the device went away"));
    QVERIFY(!env.runLog().text().contains("VARL start Init"));
    QCOMPARE(sim.received().size(), sent);

    QVERIFY(runHeartbeatTick(*window)); // nothing there
    QCOMPARE(infoLine(), QString("No device inserted"));
    QVERIFY(window->heartbeat().isAbsent());
}

void TestWindow::replugDuringSettleStartsOver()
{
    SimulatorProcess sim;
    QVERIFY2(plugAfterAbsence(sim), qPrintable(sim.errorString()));
    const QString first = sim.atPortPath();
    lengthenWaits(6000, 10.0);
    window->heartbeat().tick();
    QVERIFY(window->heartbeat().isBusy());

    // Out and in again as a new port before the presence check looks.
    QVERIFY(sim.control("unplug").startsWith("ok"));
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    QVERIFY(sim.atPortPath() != first);
    QVERIFY(QTest::qWaitFor([this] {
        window->heartbeat().tick();
        return !window->heartbeat().isBusy();
    }));
    QVERIFY(env.runLog().text().contains("arrival given up: the device went away"));
    QVERIFY(!env.runLog().text().contains("VARL start Init"));

    // The next tick starts over: the new port, the settle again, then the initial read.
    lengthenWaits(0, 0.01);
    sleeps.clear();
    QVERIFY(runHeartbeatTick(*window));
    QVERIFY(sleeps.contains(6000));
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(runInitialRead(*window));
    QCOMPARE(env.runLog().text().count("VARL start Init"), 1);
    QVERIFY(window->home()->isPolling());
    QVERIFY(window->network()->isPolling());
}

void TestWindow::removalDuringInitialReadStopsIt()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    makeWindow();
    QVERIFY(runHeartbeatTick(*window));
    QVERIFY(window->heartbeat().isReady());
    // The waits between the parts last a minute: the removal meets the first.
    lengthenWaits(1000, 60.0);
    window->heartbeat().runInitialRead(); // the Home part's queued reads, then its wait
    QVERIFY(window->heartbeat().isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(window->heartbeat().progressValue(), 15, 30000);
    QVERIFY(window->heartbeat().isBusy());
    const int sent = sim.received().size();

    QVERIFY(sim.control("unplug").startsWith("ok"));
    QVERIFY(sim.waitForPortsGone());
    window->heartbeat().tick();
    QVERIFY(!window->heartbeat().isBusy());
    QVERIFY(!window->heartbeat().isReady());
    QVERIFY(!window->channel().IsOpen());
    QVERIFY(!window->heartbeat().progressDialog()->isVisible());
    QVERIFY(env.runLog().text().contains("arrival given up: the device went away"));
    // The other parts, the PIN checks and the polls never ran.
    QCOMPARE(sim.received().size(), sent);
    QVERIFY(!window->home()->isPolling());
    QVERIFY(!window->network()->isPolling());
    QVERIFY(!window->heartbeat().powerIconRunning());
    QVERIFY(!sim.received().contains("at+cfun=1"));
}

// The run policy of a user operation, on the longest one: while the device holds the answer
// to a network-mode change, the event loop runs, the pages' device timers and the power icon
// are held, the busy overlay takes the mouse and the keyboard, and the heartbeat only checks
// the presence; a removal ends the change with its failure.
void TestWindow::networkModeChangeHoldsWindow()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    QVERIFY(window->security()->isCheckingLocks());
    QVERIFY(window->heartbeat().powerIconRunning());
    QVERIFY(sim.control("set networkModeDelayMs 60000").startsWith("ok"));
    // Real time from here: the change's 180 s time-out must outlast the test.
    env.setClockScale(1.0);
    auto *networkButton = window->findChild<QPushButton *>("NetworkButton");
    auto *systemButton = window->findChild<QPushButton *>("SystemButton");
    QVERIFY(networkButton && systemButton);
    networkButton->click();
    QCOMPARE(window->currentPage(), 2);
    QSignalSpy ended(window->network(), &Network::networkModeChangeEnded);

    auto *combo = window->network()->findChild<QComboBox *>("networkModecomBox");
    QVERIFY(combo);
    combo->setCurrentIndex(combo->currentIndex() == 2 ? 0 : 2);
    QVERIFY(window->network()->isChangingMode());
    QVERIFY(window->deviceOperationRunning());

    // The event loop runs while the device holds the answer.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(10);
    QVERIFY(QTest::qWaitFor(
        [&sim] {
            return !sim.received().filter(QRegularExpression("^AT\\+MGOP=mododr,\\d$")).isEmpty();
        },
        30000));
    QVERIFY(QTest::qWaitFor([&ticks] { return ticks >= 20; }, 30000));
    QVERIFY(window->network()->isChangingMode());
    QCOMPARE(ended.count(), 0);

    // Held: the pages' device timers and the power icon.
    QVERIFY(!window->home()->isPolling());
    QVERIFY(!window->network()->isPolling());
    QVERIFY(!window->security()->isCheckingLocks());
    QVERIFY(!window->system()->isRefreshing());
    QVERIFY(!window->heartbeat().powerIconRunning());

    // The overlay covers the window: a click lands on it, a key goes nowhere.
    auto *overlay = window->busyOverlay();
    QVERIFY(overlay->isVisible());
    const QPoint onButton = systemButton->mapTo(window, systemButton->rect().center());
    QWidget *hit = window->childAt(onButton);
    QVERIFY(hit && (hit == overlay || overlay->isAncestorOf(hit)));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, onButton));
    systemButton->setFocus();
    QTest::keyClick(systemButton, Qt::Key_Space);
    QCOMPARE(window->currentPage(), 2);

    // The heartbeat's tick only looks at the port list: nothing is written.
    const int sent = sim.received().size();
    window->heartbeat().tick();
    QCOMPARE(sim.received().size(), sent);
    QVERIFY(window->heartbeat().isReady());

    // Removed: the tick's presence check closes the port, the pending exchange ends with it,
    // and the change ends with its failure told.
    prompt->shown.clear();
    QVERIFY(sim.control("unplug").startsWith("ok"));
    QVERIFY(sim.waitForPortsGone());
    window->heartbeat().tick();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.first().first().toBool(), false);
    QVERIFY(!window->deviceOperationRunning());
    QVERIFY(!overlay->isVisible());
    QVERIFY(pollsStopped());
    QVERIFY(!window->channel().IsOpen());
    QCOMPARE(prompt->shown.size(), 1);
    QVERIFY(prompt->shown.first().text.startsWith("NetWork Setting Failed"));
    QVERIFY(env.runLog().text().contains("the device went away during an operation"));
}

// Qt's own box, shown through the prompt: what the window and the simulator see while its event
// loop runs (checked from inside that loop), the box then closed.
struct InsideBox
{
    bool homePolling = true;
    bool networkPolling = true;
    bool powerIcon = true;
    bool liveSignal = true;
    bool overlay = true;
    int sentBeforeTick = -1;
    int sentAfterTick = -1;
    bool ready = false;
};

void TestWindow::boxHoldsDeviceTraffic()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    QVERIFY(window->heartbeat().powerIconRunning());
    // The Signal window in live mode, aiming the antenna.
    QVERIFY(QMetaObject::invokeMethod(window->home(), "signalWindowRequested"));
    auto *signalWindow = window->findChild<SignalWindow *>();
    QVERIFY(signalWindow && signalWindow->isVisible());
    signalWindow->setLive(true);
    QVERIFY(signalWindow->isLive());

    InsideBox inside;
    Prompt::install(nullptr);
    QTimer::singleShot(0, window, [&] {
        inside.homePolling = window->home()->isPolling();
        inside.networkPolling = window->network()->isPolling();
        inside.powerIcon = window->heartbeat().powerIconRunning();
        inside.liveSignal = signalWindow->isLive();
        inside.overlay = window->busyOverlay()->isVisible();
        // A heartbeat tick inside the box's loop checks the device's presence and sends nothing.
        inside.sentBeforeTick = sim.received().size();
        window->heartbeat().tick();
        inside.sentAfterTick = sim.received().size();
        inside.ready = window->heartbeat().isReady();
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    promptMessage(Prompt::Icon::Information, window, QStringLiteral(" "), QStringLiteral("box"));
    Prompt::install(prompt);

    QVERIFY(!inside.homePolling);
    QVERIFY(!inside.networkPolling);
    QVERIFY(!inside.powerIcon);
    QVERIFY(!inside.liveSignal);
    QVERIFY(!inside.overlay); // the box is modal itself
    QCOMPARE(inside.sentAfterTick, inside.sentBeforeTick);
    QVERIFY(inside.ready);
    // The box closed: the polls, the power icon and live mode go on.
    QVERIFY(window->home()->isPolling());
    QVERIFY(window->network()->isPolling());
    QVERIFY(window->heartbeat().powerIconRunning());
    QVERIFY(signalWindow->isLive());
    signalWindow->close();
}

void TestWindow::boxHoldsArrival()
{
    SimulatorProcess sim;
    QVERIFY2(plugAfterAbsence(sim), qPrintable(sim.errorString()));

    // The device came while a box is open: the tick inside the box's loop leaves it alone.
    bool openedInside = true;
    int sentInside = -1;
    Prompt::install(nullptr);
    QTimer::singleShot(0, window, [&] {
        window->heartbeat().tick();
        openedInside = window->channel().IsOpen() || window->heartbeat().isBusy();
        sentInside = sim.received().size();
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    promptMessage(Prompt::Icon::Information, window, QStringLiteral(" "), QStringLiteral("box"));
    Prompt::install(prompt);
    QVERIFY(!openedInside);
    QCOMPARE(sentInside, 0);
    QVERIFY(!env.runLog().text().contains("Open com succes"));

    // The box closed: the next tick takes the device.
    QVERIFY(runHeartbeatTick(*window));
    QVERIFY(window->channel().IsOpen());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
