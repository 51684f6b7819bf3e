// The Home page in real widgets against the simulated device: the initial read, the poll
// cycle, the information line, the connection status from the device or from the
// mobile-broadband query, and the status-strip pictures.
#include "app/widget.h"
#include "pages/home/home.h"
#include "pages/home/mbnquery.h"
#include "pages/signal/signalwindow.h"
#include "pages/system/system.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "widgets/statusstrip.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace {

const QString kBlank = QStringLiteral("kongbai");
const QString kPowerWarning = QStringLiteral(
    "The network function cannot be used due to the power supply capability of the USB host.\n"
    "To use the network function, connect to USB host with sufficient power supply "
    "capability.");

// What a strip label shows when it shows the named picture (the blank one loads empty).
QImage expectedPicture(const QLabel *label, const QString &name)
{
    // The resource picture is scaled to the label's current size with the same aspect and
    // transformation flags, so the comparison holds only when the page scales its picture to the
    // label the same way.
    const QPixmap picture(QStringLiteral(":/icon/%1.png").arg(name));
    // A name with no picture in the resources, such as kBlank, gives a null pixmap; the null image
    // returned here equals what shownPicture gives for a label with no pixmap.
    if (picture.isNull())
        return QImage();
    return picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage();
}

QImage shownPicture(const QLabel *label)
{
    // The by-value overload returns a null pixmap when the label holds none, and a null pixmap
    // converts to a null image, so an empty label compares equal to a missing picture.
    return label->pixmap(Qt::ReturnByValue).toImage();
}

// Answers like the scripted prompt. eachOpen runs at every box; whileOpen once, at the next
// box, as the window's one-second power timer reads on during a modal box.
class ReadAgainPrompt : public ScriptedPrompt
{
public:
    // Runs after every box, once the scripted answer is chosen; powerWarningOncePerArrival uses it
    // to note how many commands had gone out when each box opened.
    std::function<void()> eachOpen;
    // One-shot hook for the next box only; it lets a test act while the caller is still waiting
    // for the box's answer.
    std::function<void()> whileOpen;

    QMessageBox::StandardButton message(const Message &m) override
    {
        // The base class picks the answer first; both hooks then run before that answer goes back,
        // that is, while the code that opened the box still waits on it.
        const auto answer = ScriptedPrompt::message(m);
        if (eachOpen)
            eachOpen();
        if (whileOpen) {
            // Moved out and cleared before the call, so a box opened from inside the hook does not
            // run the same hook a second time.
            const auto again = std::move(whileOpen);
            whileOpen = nullptr;
            again();
        }
        return answer;
    }
};

} // namespace

// Each test starts its own simulator process, builds a fresh window through makeWindow, and drives
// heartbeat, poll and power ticks by hand. Commands are checked through the environment's run log,
// which is cleared before every test.
class TestHome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialRead_data();
    void initialRead();
    void initialReadSilentDevice();
    void pollCycle_data();
    void pollCycle();
    void deviceValues_data();
    void deviceValues();
    void simState_data();
    void simState();
    void informationLine();
    void connectionFromDevice_data();
    void connectionFromDevice();
    void connectionFromMobileBroadband_data();
    void connectionFromMobileBroadband();
    void interfaceListMatchesImei_data();
    void interfaceListMatchesImei();
    void mobileBroadbandState_data();
    void mobileBroadbandState();
    void usbPower_data();
    void usbPower();
    void powerWarningOncePerArrival();
    void urcPort_data();
    void urcPort();
    void temperatureWarning_data();
    void temperatureWarning();
    void clearDeviceInfo();
    void signalButtonOpensWindow();
    void updateStopsLiveSignal();
    void languageSwitch();
    void screenshots_data();
    void screenshots();

private:
    void makeWindow();
    // Looks the label up by object name under the Home page; the tests name labels as the page's
    // form names them.
    QLabel *label(const char *name) const;
    QString text(const char *name) const { return label(name)->text(); }
    // Every command written to the device during this test, in order; tests take the tail after a
    // mark to check one step alone.
    QStringList sentCommands() const { return env.runLog().sentCommands(); }
    void copyLanguageFiles();

    // Shared by all tests for the whole run; init clears only its run log and the translation
    // files.
    TestEnvironment env;
    Widget *window = nullptr;
    Home *home = nullptr;
    // A new ScriptedPrompt for each test, owned here and deleted in cleanup; its shown list counts
    // the message boxes opened.
    ScriptedPrompt *prompt = nullptr;
};

void TestHome::initTestCase()
{
    // Every later test depends on the environment's folder, so the run stops here if it is
    // unusable.
    QVERIFY(env.isValid());
    env.setClockScale(0.01);
    // The command interpreter finds the netsh stand-in in the program's folder, and the
    // stand-in the simulator beside it.
    QVERIFY(QFile::link(LINKPANEL_BIN_DIR "/netsh-standin", env.path("netsh-standin")));
    // Both programs are linked, not copied, from the build folder into the environment's folder,
    // where the existing comment says they are looked for.
    QVERIFY(QFile::link(LINKPANEL_BIN_DIR "/ktr70hb-sim", env.path("ktr70hb-sim")));
}

void TestHome::init()
{
    env.clearRunLog();
    // Without these files beside the program the window starts untranslated; only languageSwitch
    // and screenshots copy them in through copyLanguageFiles.
    QFile::remove(env.path("Japanese.qm"));
    QFile::remove(env.path("English.qm"));
    prompt = new ScriptedPrompt;
}

void TestHome::cleanup()
{
    // The window goes first, then the prompt; home is only reset, because it came from the window
    // and is not deleted on its own.
    delete window;
    window = nullptr;
    home = nullptr;
    delete prompt;
    prompt = nullptr;
}

void TestHome::makeWindow()
{
    window = new Widget;
    // Ticks are fired by the tests themselves.
    window->heartbeat().stop();
    // Showing the window lays the widgets out, so the strip labels have the sizes that
    // expectedPicture scales to.
    window->show();
    home = window->home();
}

QLabel *TestHome::label(const char *name) const
{
    // findChild searches the whole tree under the page by object name.
    auto *found = home->findChild<QLabel *>(name);
    // qFatal ends the whole run rather than one test: without the label no test of this page can
    // check anything.
    if (!found)
        qFatal("no label %s", name);
    return found;
}

void TestHome::copyLanguageFiles()
{
    // QVERIFY in this void helper returns only from the helper, so a failed copy marks the test
    // failed but the caller carries on.
    for (const char *file : {"English.qm", "Japanese.qm"})
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, env.path(file)));
}

void TestHome::initialRead_data()
{
    // Rows give the simulator's mode, the exact commands the page's part of the initial read
    // sends, and the mode text shown afterwards.
    QTest::addColumn<QString>("deviceMode");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("mode");

    // In Router mode the page asks the device itself for the connection status (connstat) and
    // reads the Ethernet state last.
    QTest::newRow("Router: status and Ethernet from the device")
        << "router" << QStringList{"AT+CPIN?",          "AT+MGOP=usbnetmod",
                                   "AT+CNUM",           "AT+GSN",
                                   "AT+MGOP=connstat",  "at+mgop=tempwarnlvl",
                                   "at+mgop=usbpwrnow", "at+mgop=dbget,device_usb_type,1",
                                   "AT+MGOP=ethstat"}
        << "Router";
    // In Modem mode neither connstat nor ethstat is sent: the status comes from the
    // mobile-broadband query instead.
    QTest::newRow("Modem: status through the mobile-broadband query, no Ethernet")
        << "modem"
        << QStringList{"AT+CPIN?",
                       "AT+MGOP=usbnetmod",
                       "AT+CNUM",
                       "AT+GSN",
                       "at+mgop=tempwarnlvl",
                       "at+mgop=usbpwrnow",
                       "at+mgop=dbget,device_usb_type,1"}
        << "Modem";
}

void TestHome::initialRead()
{
    QFETCH(QString, deviceMode);
    QFETCH(QStringList, commands);
    QFETCH(QString, mode);

    SimulatorProcess sim;
    // The simulator takes its starting state as a JSON object; errorString explains a failed
    // start.
    QVERIFY2(sim.start({{"deviceMode", deviceMode}}), qPrintable(sim.errorString()));
    makeWindow();
    // The page read the firmware version when it was built.
    QCOMPARE(text("labelFWVersion"), QString("v1.1.0"));
    QCOMPARE(text("labelUtilityVersion"), QString("v1.0.1"));

    runHeartbeatTick(*window); // the device arrives: URC port, progress dialog
    // The test reads the page's part itself: the heartbeat's own initial read (a second later)
    // does not start beside it.
    window->heartbeat().stopDeviceTimers();
    // The arrival tick has put up the heartbeat's progress dialog, which the page's readers
    // advance.
    QVERIFY(window->heartbeat().progressDialog()->isVisible());
    // Commands sent before this mark belong to the arrival tick; only those after it are the
    // page's own part.
    const int mark = sentCommands().size();
    QList<int> steps;
    // The lambda captures by reference and records the dialog's value at each progress signal; the
    // connection lasts until home is deleted in cleanup.
    connect(home, &Home::SetProgressSignal, this,
            [&] { steps << window->heartbeat().progressValue(); });
    QVERIFY(runLoadDeviceInfo(*home));

    QCOMPARE(sentCommands().mid(mark), commands);
    // Eight steps in both rows although Router sends nine commands and Modem seven: the steps
    // count the page's reading stages, not the commands.
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(window->heartbeat().progressDialog()->value(), 8);

    QCOMPARE(text("labelModeType"), mode);
    QCOMPARE(text("labelTelNumber"), QString("+819012345678"));
    QCOMPARE(text("labelIMEI"), QString("356789012345675"));
    QCOMPARE(text("labelInfor"), QString("SIM Card Working Normally"));
    // The simulator's default power answer shows the 7.5 W main-port picture on the strip.
    QCOMPARE(shownPicture(window->statusStrip().powerModeLabel()),
             expectedPicture(window->statusStrip().powerModeLabel(), "Main_7_5W_Mode"));
    // At the default warning level the temperature label carries no picture at all.
    QVERIFY(shownPicture(window->statusStrip().temperatureLabel()).isNull());
    // Connected either way: from the device's answer, or from the interface list.
    QTRY_COMPARE(text("labelConStatus"), QString("Connected"));
    // An empty error code, so no earlier fault text is left on the page.
    QCOMPARE(text("labelErrorCode"), QString(""));
}

void TestHome::pollCycle_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<QStringList>("commands");

    // Slow work: temperature, number, IMEI, Ethernet state, firmware through ati, mode, and power
    // with the USB type.
    const QStringList slow{"AT+TEMP",
                           "AT+CNUM",
                           "AT+GSN",
                           "AT+MGOP=ethstat",
                           "ati",
                           "AT+MGOP=usbnetmod",
                           "at+mgop=usbpwrnow",
                           "at+mgop=dbget,device_usb_type,1"};
    // Fast work: mode, temperature warning level and, since the page is in Router mode, connstat.
    const QStringList fast{"AT+MGOP=usbnetmod", "at+mgop=tempwarnlvl", "AT+MGOP=connstat"};
    // Each row gives the tick count before the tick: from 0 both kinds run, from 1 neither, from 5
    // only the fast kind, from 50 both; the rows fit fast work on multiples of 5 and slow work on
    // multiples of 50, slow work first.
    QTest::newRow("tick 1 after a reset: 150-second and 15-second work") << 0 << slow + fast;
    QTest::newRow("tick 2: nothing") << 1 << QStringList();
    QTest::newRow("tick 6: 15-second work only") << 5 << fast;
    QTest::newRow("tick 51: both again") << 50 << slow + fast;
}

void TestHome::pollCycle()
{
    QFETCH(int, ticksBefore);
    QFETCH(QStringList, commands);

    SimulatorProcess sim;
    // A firmware version unlike the simulator's default v1.1.0, so a fresh ati read is visible on
    // the label.
    QVERIFY2(sim.start({{"firmware", "v1.1.7"}}), qPrintable(sim.errorString()));
    makeWindow();
    home->readNetMode(); // Router
    // The stale text shows whether the tick replaced the versions or left them untouched.
    label("labelFWVersion")->setText("stale");
    label("labelUtilityVersion")->setText("stale");
    home->setPollTicksForTests(ticksBefore);
    const int mark = sentCommands().size();
    QVERIFY(runPollTick(*home));
    // Whatever work it does, each tick moves the counter on by exactly one.
    QCOMPARE(home->pollTicksForTests(), ticksBefore + 1);
    QCOMPARE(sentCommands().mid(mark), commands);
    // Only the slow work sends ati, so only then are both version labels rewritten.
    const bool slow = commands.contains("ati");
    QCOMPARE(text("labelFWVersion"), QString(slow ? "v1.1.7" : "stale"));
    QCOMPARE(text("labelUtilityVersion"), QString(slow ? "v1.0.1" : "stale"));
}

void TestHome::deviceValues_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("imei");
    QTest::addColumn<int>("temperature");

    // Temperature is read with AT+TEMP; the first row sets 45, every other row gets the
    // simulator's 38.
    QTest::newRow("echo off") << QJsonObject{{"temperature", 45}} << "+819012345678"
                              << "356789012345675" << 45;
    // With echo on, the command line comes back before the answer, and the IMEI must still be
    // taken from the line after it.
    QTest::newRow("echo on: IMEI after the echoed line")
        << QJsonObject{{"echo", true}, {"imei", "490154203237518"}} << "+819012345678"
        << "490154203237518" << 38;
    QTest::newRow("national number") << QJsonObject{{"phoneNumber", "09012345678"}} << "09012345678"
                                     << "356789012345675" << 38;
    // What the device reports is text, never markup for the label.
    QTest::newRow("markup") << QJsonObject{{"phoneNumber", "<img src=x.png>1"}}
                            << "<img src=x.png>1"
                            << "356789012345675" << 38;
    // An empty stored number is shown as "-", not as an empty label.
    QTest::newRow("no number stored") << QJsonObject{{"phoneNumber", ""}} << "-"
                                      << "356789012345675" << 38;
    // With the PIN enabled the device gives no number, and the label shows "-" as well.
    QTest::newRow("SIM locked: no number") << QJsonObject{{"sim1.pinEnabled", true}} << "-"
                                           << "356789012345675" << 38;
}

void TestHome::deviceValues()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, phone);
    QFETCH(QString, imei);
    QFETCH(int, temperature);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state), qPrintable(sim.errorString()));
    makeWindow();
    home->readPhoneNumber();
    home->readImei();
    QCOMPARE(text("labelTelNumber"), phone);
    QCOMPARE(text("labelIMEI"), imei);
    // A screen reader reads the number as shown, without a stray carriage return.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(label("labelTelNumber"))->text(QAccessible::Name),
        phone);
    // Every value label uses plain text, so the markup row shows its tags literally rather than
    // drawing an image.
    for (const char *value :
         {"labelModeType", "labelTelNumber", "labelIMEI", "labelConStatus", "labelErrorCode",
          "labelInfor", "labelFWVersion", "labelUtilityVersion"}) {
        QVERIFY2(label(value)->textFormat() == Qt::PlainText, value);
    }
    // deviceImei holds the raw bytes as read; Latin-1 turns them into the digits the label shows.
    QCOMPARE(QString::fromLatin1(home->deviceImei()), imei);
    QCOMPARE(home->readTemperature(), temperature);
}

void TestHome::simState_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("info");

    // With no SIM present the line is cleared, and the stored message is empty too.
    QTest::newRow("ready") << QJsonObject() << "SIM Card Working Normally";
    QTest::newRow("PIN lock") << QJsonObject{{"sim1.pinEnabled", true}} << "SIM PIN required";
    QTest::newRow("PUK lock") << QJsonObject{{"sim1.pinEnabled", true}, {"sim1.pinAttempts", 0}}
                              << "SIM PUK required";
    QTest::newRow("no SIM: empty message") << QJsonObject{{"sim1.present", false}} << "";
}

void TestHome::simState()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, info);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state), qPrintable(sim.errorString()));
    makeWindow();
    // A different message is shown first, so each row proves readSimState replaced the line; in
    // the no-SIM row it becomes empty.
    home->showInfoMessage(InfoMessage::plain("before"));
    home->readSimState();
    QCOMPARE(text("labelInfor"), info);
    // Kept as the event, not as its words: the line can be shown again in either language.
    QCOMPARE(home->infoMessage().text(true), info);
    QCOMPARE(home->infoMessage().isEmpty(), info.isEmpty());
}

void TestHome::informationLine()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    makeWindow();
    const QString simText = "SIM Card Working Normally";

    home->readSimState();
    QCOMPARE(text("labelInfor"), simText);
    // The time the message appeared is what infoTick later measures the 30 seconds from.
    const QDateTime shownAt = home->infoShownAt();
    QVERIFY(shownAt.isValid());

    // The same message again is not shown again: its time does not start afresh.
    home->readSimState();
    QCOMPARE(home->infoShownAt(), shownAt);

    // 30 seconds is not yet more than 30.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Setting the shown time back makes infoTick see a message that has been up for exactly 30
    // seconds.
    home->setInfoTimeForTests(now.addSecs(-30));
    home->infoTick();
    QCOMPARE(text("labelInfor"), simText);
    QCOMPARE(home->infoMessage().text(true), simText);

    // At 31 seconds the tick clears both the label and the stored message.
    home->setInfoTimeForTests(now.addSecs(-31));
    home->infoTick();
    QCOMPARE(text("labelInfor"), QString());
    QVERIFY(home->infoMessage().isEmpty());

    // Not shown again until another message came in between.
    home->readSimState();
    // The page still remembers the last message after clearing it, so the same SIM message again
    // is not shown.
    QCOMPARE(text("labelInfor"), QString());
    home->showInfoMessage(InfoMessage::plain("Network Settings Are 5G."));
    QCOMPARE(text("labelInfor"), QString("Network Settings Are 5G."));
    home->readSimState();
    QCOMPARE(text("labelInfor"), simText);
    // Shown again after the other message, with a fresh time later than the one set back.
    QVERIFY(home->infoShownAt() > now.addSecs(-31));
}

void TestHome::connectionFromDevice_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("errorCode");
    QTest::addColumn<int>("shownState"); // Answers::ConnState, -1 for none ("-")

    // The optional connection state is mapped to -1 when it holds no value, the case where "-" is
    // shown.
    const int none = -1;
    const int connected = int(Answers::ConnState::Connected);
    const int disconnected = int(Answers::ConnState::Disconnected);
    const int connecting = int(Answers::ConnState::Connecting);
    // The device answers state, reason and error; state 1 is Connected and empties the error code
    // whatever error it gives.
    QTest::newRow("1,6,0: Connected, empty error code")
        << QJsonObject{{"connState", 1}, {"connReason", 6}, {"connError", 0}} << ""
        << "Connected"
        << "" << connected;
    QTest::newRow("1,1,33: Connected, the error code cleared")
        << QJsonObject{{"connState", 1}, {"connReason", 1}, {"connError", 33}} << ""
        << "Connected"
        << "" << connected;
    // State 0 is Disconnected and shows the device's error number as the code.
    QTest::newRow("0,1,33: Disconnected, error code 33")
        << QJsonObject{{"connState", 0}, {"connReason", 1}, {"connError", 33}} << ""
        << "Disconnected"
        << "33" << disconnected;
    // State 2 is Connecting and leaves the error label as it was.
    QTest::newRow("2,1,0: Connecting, error code left as it was")
        << QJsonObject{{"connState", 2}, {"connReason", 1}, {"connError", 0}} << ""
        << "Connecting"
        << "earlier" << connecting;
    // The fault replaces the answer with only two values after connstat, one short of the three
    // above, so the status is "-" and the code stays.
    QTest::newRow("too few fields: status -, code kept")
        << QJsonObject() << "\\r\\n+MGOP: connstat,1,6\\r\\n\\r\\nOK\\r\\n"
        << "-"
        << "earlier" << none;
    QTest::newRow("refused: status -") << QJsonObject() << "\\r\\nERROR\\r\\n"
                                       << "-"
                                       << "earlier" << none;
}

void TestHome::connectionFromDevice()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, fault);
    QFETCH(QString, status);
    QFETCH(QString, errorCode);
    QFETCH(int, shownState);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state), qPrintable(sim.errorString()));
    makeWindow();
    home->readNetMode();
    // Mode 0 is Router, the simulator's default; the page asks the device for the status only in
    // this mode.
    QCOMPARE(home->deviceNetMode(), 0);
    // The earlier text shows whether the read rewrote the error code or left it alone.
    label("labelErrorCode")->setText("earlier");
    // The fault goes in after the mode read, so the mode read itself is answered normally.
    if (!fault.isEmpty())
        QVERIFY(sim.control("fault raw " + fault).startsWith("ok"));
    home->readConnectStatus();
    // The simulator's own log confirms connstat reached the device, apart from the page's run log.
    QVERIFY(sim.received().contains("AT+MGOP=connstat"));
    QCOMPARE(text("labelConStatus"), status);
    QCOMPARE(text("labelErrorCode"), errorCode);
    const auto shown = home->connectionState();
    // An empty optional counts as -1, matching the rows' none.
    QCOMPARE(shown ? int(*shown) : -1, shownState);
}

void TestHome::connectionFromMobileBroadband_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("modeFault");
    QTest::addColumn<int>("netMode");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("errorCode");

    // Mode 1 is Modem; the status then comes from the interface list printed by the child process.
    QTest::newRow("Modem mode, connected")
        << QJsonObject{{"deviceMode", "modem"}} << "" << 1 << "Connected"
        << "";
    // The error code shown is the device's error report with its leading space kept.
    QTest::newRow("Modem mode, not connected: the device's error report")
        << QJsonObject{{"deviceMode", "modem"}, {"connState", 0}, {"ceer", "PDP deactivated"}} << ""
        << 1 << "Disconnected"
        << " PDP deactivated";
    // In Router mode the PC lists no mobile-broadband interface: nothing changes, but the
    // interface list was asked for.
    QTest::newRow("mode unknown: asked all the same")
        << QJsonObject() << "\\r\\n+MGOP: usbnetmod,5\\r\\n\\r\\nOK\\r\\n"
        << -1 << "earlier"
        << "earlier";
}

void TestHome::connectionFromMobileBroadband()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, modeFault);
    QFETCH(int, netMode);
    QFETCH(QString, status);
    QFETCH(QString, errorCode);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state), qPrintable(sim.errorString()));
    makeWindow();
    // The child process exists as soon as the window is built.
    QVERIFY(home->mbnQuery()->process());
    // The code-page line in the child's output shows the command interpreter has started and can
    // take commands.
    QTRY_VERIFY(home->mbnQuery()->buffer().contains("Active code page: 437"));
    if (!modeFault.isEmpty())
        QVERIFY(sim.control("fault raw " + modeFault).startsWith("ok"));
    home->readNetMode();
    QCOMPARE(home->deviceNetMode(), netMode);
    // The IMEI is read so that the listed interface can be matched to this device.
    home->readImei();
    label("labelConStatus")->setText("earlier");
    label("labelErrorCode")->setText("earlier");

    home->readConnectStatus();
    // With the mode unknown the labels must stay as they were, so the test waits for the child's
    // answer before checking that nothing changed.
    if (netMode == -1) {
        QCOMPARE(text("labelModeType"), QString("-"));
        QTRY_VERIFY(home->mbnQuery()->buffer().contains("There is no interface on the system."));
    } else {
        QTRY_COMPARE(text("labelConStatus"), status);
    }
    QCOMPARE(text("labelConStatus"), status);
    QCOMPARE(text("labelErrorCode"), errorCode);
    // In this path the device is never asked for connstat, whatever the mode.
    QVERIFY(!sim.received().contains("AT+MGOP=connstat"));
    // The device's error report (AT+CEER) is asked for only when the listed state is disconnected.
    QCOMPARE(sim.received().contains("AT+CEER"), status == "Disconnected");
}

// Two interfaces in the list, printed by the child itself: only the one whose identifier is
// this device's IMEI counts, and without an IMEI none does.
void TestHome::interfaceListMatchesImei_data()
{
    QTest::addColumn<QByteArray>("imei");
    QTest::addColumn<QString>("status");

    // The simulator's default IMEI is the second interface, the one not connected.
    QTest::newRow("second interface is this device")
        << QByteArray("356789012345675") << "Disconnected";
    QTest::newRow("first interface is this device") << QByteArray("490154203237518") << "Connected";
    // With an empty IMEI no interface matches and the status label is left alone.
    QTest::newRow("no IMEI read: nothing matches") << QByteArray() << "earlier";
}

void TestHome::interfaceListMatchesImei()
{
    QFETCH(QByteArray, imei);
    QFETCH(QString, status);

    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    makeWindow();
    // Waits until the interpreter is up before writing to it.
    QTRY_VERIFY(home->mbnQuery()->buffer().contains("Active code page: 437"));
    QFile list(env.path("interfaces.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // clang-format off
    auto block = [](const char *state, const char *id) {
        return QByteArray("    Name               : Mobile broadband\r\n"
                          "    State              : ") + state + "\r\n"
               "    Device type        : Mobile broadband device is embedded in the system\r\n"
               "    Cellular class     : GSM\r\n"
               "    Device Id          : " + id + "\r\n"
               "    Manufacturer       : VARL\r\n"
               "    Model              : KTR-70HB\r\n\r\n";
    };
    // clang-format on
    list.write("\r\nThere are 2 interfaces on the system:\r\n\r\n");
    list.write(block("Connected", "490154203237518"));
    list.write(block("Not connected", "356789012345675"));
    list.close();

    // The IMEI is set directly instead of read from the device, so each row decides which
    // interface is this one.
    home->setImeiForTests(imei);
    label("labelConStatus")->setText("earlier");
    // The child prints the file as though it had listed the interfaces; the echoed word after it
    // marks that all the output has arrived.
    home->mbnQuery()->process()->write(
        ("cat '" + list.fileName() + "'; echo listed\n").toLocal8Bit());
    QTRY_VERIFY(home->mbnQuery()->buffer().contains("listed"));
    QCOMPARE(text("labelConStatus"), status);
}

void TestHome::mobileBroadbandState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("errorCode");
    QTest::addColumn<bool>("asksError");

    // Only the exact word Connected counts as connected; any other state, lower-case or
    // translated, counts as Disconnected and makes the page ask for the error report.
    QTest::newRow("Connected") << "Connected"
                               << ""
                               << "Connected"
                               << "" << false;
    QTest::newRow("Not connected: error report") << "Not connected"
                                                 << ""
                                                 << "Disconnected"
                                                 << " No report available" << true;
    QTest::newRow("lower-case connected counts as disconnected") << "connected"
                                                                 << ""
                                                                 << "Disconnected"
                                                                 << " No report available" << true;
    QTest::newRow("localised word counts as disconnected") << "Verbunden"
                                                           << ""
                                                           << "Disconnected"
                                                           << " No report available" << true;
    // When the error report is refused the status still changes but the code stays as it was.
    QTest::newRow("error report refused: code kept") << "Not connected"
                                                     << "\\r\\nERROR\\r\\n"
                                                     << "Disconnected"
                                                     << "earlier" << true;
}

void TestHome::mobileBroadbandState()
{
    QFETCH(QString, state);
    QFETCH(QString, fault);
    QFETCH(QString, status);
    QFETCH(QString, errorCode);
    QFETCH(bool, asksError);

    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    makeWindow();
    label("labelErrorCode")->setText("earlier");
    if (!fault.isEmpty())
        QVERIFY(sim.control("fault raw " + fault).startsWith("ok"));
    const int mark = sentCommands().size();
    // The state word goes to the page directly, without passing through the child's output.
    home->setMbnState(state);
    QCOMPARE(text("labelConStatus"), status);
    QCOMPARE(text("labelErrorCode"), errorCode);
    const auto shown = home->connectionState();
    QVERIFY(shown);
    // From this path the state is only ever Connected or Disconnected, never Connecting.
    QCOMPARE(*shown, status == "Connected" ? Answers::ConnState::Connected
                                           : Answers::ConnState::Disconnected);
    // Exactly one command, AT+CEER, in the disconnected rows, and none when connected.
    QCOMPARE(sentCommands().mid(mark), asksError ? QStringList{"AT+CEER"} : QStringList());
}

void TestHome::usbPower_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QStringList>("commands");

    const QStringList one{"at+mgop=usbpwrnow"};
    const QStringList withType{"at+mgop=usbpwrnow", "at+mgop=dbget,device_usb_type,1"};
    // 90 shows the 4.5 W picture and opens one warning box; 1 shows the same picture without a
    // box.
    QTest::newRow("90: 4.5 W picture and the warning")
        << QJsonObject{{"usbPower", 90}} << true << "Main_4_5W_Mode" << 1 << one;
    QTest::newRow("1: 4.5 W picture, no box")
        << QJsonObject{{"usbPower", 1}} << true << "Main_4_5W_Mode" << 0 << one;
    // With power class 2 the page reads the USB type as well and picks the main or sub 7.5 W
    // picture.
    QTest::newRow("2 on the main port") << QJsonObject{{"usbPower", 2}, {"usbType", "main"}} << true
                                        << "Main_7_5W_Mode" << 0 << withType;
    QTest::newRow("2 on the sub port") << QJsonObject{{"usbPower", 2}, {"usbType", "sub"}} << true
                                       << "Sub_7_5W_Mode" << 0 << withType;
    // Any other value clears the picture, makes readUsbPower return false, and sends no type read.
    QTest::newRow("other value: blank")
        << QJsonObject{{"usbPower", 5}} << false << kBlank << 0 << one;
}

void TestHome::usbPower()
{
    QFETCH(QJsonObject, state);
    QFETCH(bool, result);
    QFETCH(QString, picture);
    QFETCH(int, boxes);
    QFETCH(QStringList, commands);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state), qPrintable(sim.errorString()));
    makeWindow();
    QLabel *power = window->statusStrip().powerModeLabel();
    // A picture is put on first, so the blank row proves the page cleared it rather than leaving
    // it.
    power->setPixmap(QPixmap(":/icon/out_of_range.png"));
    const int mark = sentCommands().size();
    QCOMPARE(home->readUsbPower(), result);
    QCOMPARE(sentCommands().mid(mark), commands);
    QCOMPARE(shownPicture(power), expectedPicture(power, picture));
    // The raw value is kept even when it is unknown, as the row with 5 shows.
    QCOMPARE(int(home->usbPower()), state.value("usbPower").toInt());
    QCOMPARE(prompt->shown.size(), boxes);
}

void TestHome::powerWarningOncePerArrival()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"usbPower", 90}}), qPrintable(sim.errorString()));
    // The prompt is swapped for the hooked one; cleanup still deletes it through prompt.
    delete prompt;
    auto *reading = new ReadAgainPrompt;
    prompt = reading;
    QList<int> sentAtBox; // how many commands had been sent when each box opened
    reading->eachOpen = [&] { sentAtBox << sentCommands().size(); };
    makeWindow();
    QLabel *power = window->statusStrip().powerModeLabel();
    const QImage lowPower = expectedPicture(power, "Main_4_5W_Mode");
    // Counts power reads in the whole run log, so each check compares against an earlier count.
    auto powerReads = [&] { return sentCommands().count("at+mgop=usbpwrnow"); };
    // With every timer stopped only the test's own calls reach the device.
    auto stopTimers = [&] {
        window->heartbeat().stop();
        window->heartbeat().stopDeviceTimers();
        home->stopPoll();
        home->stopInfoTimer();
    };
    // The arrival tick already shows the low-power picture but opens no box; the box only comes
    // once runInitialRead ends.
    auto arrive = [&] {
        const int boxes = reading->shown.size();
        runHeartbeatTick(*window); // the port opens: URC port and power read, progress shown
        QCOMPARE(shownPicture(power), lowPower);
        QCOMPARE(reading->shown.size(), boxes);
        runInitialRead(*window);
        stopTimers();
    };

    // At the arrival the warning waits until the whole initial read is over.
    arrive();
    // A failed QCOMPARE inside the lambda returns only from the lambda, so the test has to check
    // for failure here and stop.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reading->shown.size(), 1);
    // No command was sent after the box opened: it opened at the very end of the initial read.
    QCOMPARE(sentAtBox.last(), sentCommands().size());
    QVERIFY(powerReads() >= 3); // arrival, initial read, start-up power check
    const auto &box = reading->shown.first();
    QCOMPARE(box.icon, Prompt::Icon::Information);
    // The box title is a single space, not empty.
    QCOMPARE(box.title, QString(" "));
    QCOMPARE(box.text, kPowerWarning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // "90" on five more reads of the power timer: the picture each time, no further box.
    for (int i = 0; i < 5; ++i) {
        power->clear();
        const int reads = powerReads();
        QVERIFY(runPowerIconTick(*window));
        QCOMPARE(powerReads(), reads + 1);
        QCOMPARE(shownPicture(power), lowPower);
    }
    QCOMPARE(reading->shown.size(), 1);

    // Another class in between: the next "90" is news again, once.
    QCOMPARE(sim.control("set usbPower 2"), QString("ok"));
    QVERIFY(runPowerIconTick(*window));
    QCOMPARE(shownPicture(power), expectedPicture(power, "Main_7_5W_Mode"));
    QCOMPARE(reading->shown.size(), 1);
    QCOMPARE(sim.control("set usbPower 90"), QString("ok"));
    QVERIFY(runPowerIconTick(*window));
    QVERIFY(runPowerIconTick(*window));
    QCOMPARE(shownPicture(power), lowPower);
    QCOMPARE(reading->shown.size(), 2);

    // Unplugged and plugged in again: told again, after the initial read.
    QCOMPARE(sim.control("unplug"), QString("ok"));
    QVERIFY(sim.waitForPortsGone());
    // The first tick notices the port gone; the second finds no device, and the power picture is
    // cleared.
    runHeartbeatTick(*window); // the port is gone
    runHeartbeatTick(*window); // no device
    QVERIFY(shownPicture(power).isNull());
    QVERIFY(sim.control("plug").startsWith("ok"));
    // The plugged device shows up again as a pseudo-terminal port.
    QVERIFY(sim.waitForPortsContaining("/dev/pts/"));
    arrive();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reading->shown.size(), 3);
    QCOMPARE(sentAtBox.last(), sentCommands().size());

    // A change and return read while the box still waits does not stack a second box on it.
    // (Under Qt's own box the power icon's timer is held; a tick meanwhile finds its own reads
    // under way and does nothing; the Home page's reads may still come.)
    QCOMPARE(sim.control("set usbPower 1"), QString("ok"));
    QVERIFY(runPowerIconTick(*window));
    QCOMPARE(sim.control("set usbPower 90"), QString("ok"));
    bool again = false;
    int sentByTick = -1;
    // Runs while the fourth box is open: the power tick sends nothing, then the page reads 2 and
    // 90 again by itself.
    reading->whileOpen = [&] {
        const int before = sentCommands().size();
        window->heartbeat().powerIconTick();
        sentByTick = sentCommands().size() - before;
        sim.control("set usbPower 2");
        home->readUsbPower();
        sim.control("set usbPower 90");
        again = home->readUsbPower();
    };
    QVERIFY(runPowerIconTick(*window));
    // The read at 90 still succeeds while the box is open, but opens no fifth box.
    QVERIFY(again);
    QCOMPARE(sentByTick, 0);
    QCOMPARE(reading->shown.size(), 4);
    // A further tick at 90 after the box closed opens no new box: the warning was already given
    // for this 90.
    QVERIFY(runPowerIconTick(*window));
    QCOMPARE(reading->shown.size(), 4);
}

void TestHome::urcPort_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("urcPort");

    // The command that sets the URC port to uart1; each row starts with it.
    const QString urc = "at+urccfg=\"urcport\",\"uart1\"";
    // With a power picture already set after one read the page stops; with no picture (value 5) it
    // reads the power a second time.
    QTest::newRow("power picture set: one read")
        << QJsonObject{{"usbPower", 1}} << "" << QStringList{urc, "at+mgop=usbpwrnow"} << "uart1";
    QTest::newRow("no power picture: second read")
        << QJsonObject{{"usbPower", 5}} << ""
        << QStringList{urc, "at+mgop=usbpwrnow", "at+mgop=usbpwrnow"} << "uart1";
    // When the setting is refused the page sends nothing more.
    QTest::newRow("setting refused: nothing more")
        << QJsonObject{{"usbPower", 1}} << "\\r\\nERROR\\r\\n"
        << QStringList{urc} << "uart1";
}

void TestHome::urcPort()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, fault);
    QFETCH(QStringList, commands);
    QFETCH(QString, urcPort);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state), qPrintable(sim.errorString()));
    makeWindow();
    if (!fault.isEmpty())
        QVERIFY(sim.control("fault raw " + fault).startsWith("ok"));
    const int mark = sentCommands().size();
    home->configUrcPort();
    QCOMPARE(sentCommands().mid(mark), commands);
    // Asks the simulator for the port it has stored.
    QCOMPARE(sim.control("get urcPort"), "ok " + urcPort);
}

void TestHome::temperatureWarning_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("info");

    const QString before = "before";
    // Levels 0 and any unknown value clear the picture and leave the information line as it was.
    QTest::newRow("level 0: blank") << QJsonObject{{"tempWarnLevel", 0}} << "" << kBlank << before;
    // Level 1 shows the restricted picture and puts the caution on the information line; level 2
    // shows suspended with the warning.
    QTest::newRow("level 1: restricted, caution")
        << QJsonObject{{"tempWarnLevel", 1}} << ""
        << "restricted"
        << "High temperature caution (limited functionality.)";
    QTest::newRow("level 2: suspended, warning")
        << QJsonObject{{"tempWarnLevel", 2}} << ""
        << "suspended"
        << "High temperature warning (please wait until the temperature drops)";
    QTest::newRow("other level: blank")
        << QJsonObject{{"tempWarnLevel", 3}} << "" << kBlank << before;
    // Three values after tempwarnlvl do not make a valid answer, so the picture and the line both
    // stay.
    QTest::newRow("three fields: nothing changes")
        << QJsonObject() << "\\r\\n+MGOP: tempwarnlvl,1,0\\r\\n\\r\\nOK\\r\\n"
        << "out_of_range" << before;
}

void TestHome::temperatureWarning()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, fault);
    QFETCH(QString, picture);
    QFETCH(QString, info);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state), qPrintable(sim.errorString()));
    makeWindow();
    QLabel *temperature = window->statusStrip().temperatureLabel();
    // Scaled the way expectedPicture scales it, so an unchanged label still compares equal to
    // out_of_range.
    temperature->setPixmap(
        QPixmap(":/icon/out_of_range.png")
            .scaled(temperature->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    home->showInfoMessage(InfoMessage::plain("before"));
    if (!fault.isEmpty())
        QVERIFY(sim.control("fault raw " + fault).startsWith("ok"));
    home->readTempWarnLevel();
    QVERIFY(sim.received().contains("at+mgop=tempwarnlvl"));
    QCOMPARE(shownPicture(temperature), expectedPicture(temperature, picture));
    QCOMPARE(text("labelInfor"), info);
}

// A device that stops answering during the page's part of the initial read costs one
// time-out: nothing more is written, the readers after it show their failure, and the
// progress counter still takes its eight steps.
void TestHome::initialReadSilentDevice()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    makeWindow();
    // A first full read while the device answers puts a known IMEI on the page.
    QVERIFY(runLoadDeviceInfo(*home));
    QCOMPARE(text("labelIMEI"), QString("356789012345675"));

    runHeartbeatTick(*window);              // the progress dialog
    window->heartbeat().stopDeviceTimers(); // as above: the test reads the part itself
    const int mark = sentCommands().size();
    int steps = 0;
    connect(home, &Home::SetProgressSignal, this, [&steps] { ++steps; });
    // From here on the simulator answers nothing.
    QVERIFY(sim.control("fault silent").startsWith("ok"));
    QVERIFY(runLoadDeviceInfo(*home));
    // Only the first command is written; the readers after it give up at once instead of each
    // waiting for a time-out.
    QCOMPARE(sentCommands().mid(mark), QStringList{"AT+CPIN?"});
    // The progress still reaches eight steps, so the dialog can finish.
    QCOMPARE(steps, 8);
    QCOMPARE(text("labelIMEI"), QString("-"));
    QCOMPARE(text("labelTelNumber"), QString("-"));
}

void TestHome::clearDeviceInfo()
{
    SimulatorProcess sim;
    // Power 1 and warning level 1 make sure both strip pictures are set before the clear.
    QVERIFY2(sim.start({{"usbPower", 1}, {"tempWarnLevel", 1}}), qPrintable(sim.errorString()));
    makeWindow();
    QVERIFY(runLoadDeviceInfo(*home));
    QVERIFY(!shownPicture(window->statusStrip().powerModeLabel()).isNull());
    QVERIFY(!shownPicture(window->statusStrip().temperatureLabel()).isNull());
    for (QLabel *strip :
         {window->statusStrip().simStatusLabel(), window->statusStrip().connectModeLabel(),
          window->statusStrip().levelLabel()}) {
        // The other strip labels get a picture by hand, so the clear is checked on all five.
        strip->setPixmap(QPixmap(":/icon/SIM_error.png"));
    }
    window->statusStrip().operatorNameLabel()->setText("Mobile JP");

    // Every value label becomes "-" and the operator name is emptied.
    QVERIFY(home->clearDeviceInfo(false));
    for (const char *name : {"labelModeType", "labelConStatus", "labelErrorCode", "labelFWVersion",
                             "labelIMEI", "labelTelNumber"}) {
        QCOMPARE(text(name), QString("-"));
    }
    QCOMPARE(window->statusStrip().operatorNameLabel()->text(), QString());
    for (QLabel *strip :
         {window->statusStrip().temperatureLabel(), window->statusStrip().levelLabel(),
          window->statusStrip().simStatusLabel(), window->statusStrip().connectModeLabel(),
          window->statusStrip().powerModeLabel()}) {
        // Each strip label loses its picture; the object name tells which one failed.
        QVERIFY2(shownPicture(strip).isNull(), qPrintable(strip->objectName()));
    }
    // The operator name is drawn in white on the strip.
    const QPalette palette = window->statusStrip().operatorNameLabel()->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(palette.color(group, QPalette::WindowText), QColor(Qt::white));
}

// The Home page's Signal button and the strip's signal picture open the one Signal window.
void TestHome::signalButtonOpensWindow()
{
    makeWindow();
    // The Signal window is made only on the first click.
    QVERIFY(!window->findChild<QDialog *>("signalWindow"));
    QTest::mouseClick(home->findChild<QPushButton *>("signalButton"), Qt::LeftButton);
    auto *signalWindow = window->findChild<QDialog *>("signalWindow");
    QVERIFY(signalWindow);
    QVERIFY(signalWindow->isVisible());
    // Closing only hides it; the level label's click shows the same object again.
    signalWindow->close();
    QTest::mouseClick(window->statusStrip().levelLabel(), Qt::LeftButton);
    QVERIFY(signalWindow->isVisible());
    // Both ways lead to one window object.
    QCOMPARE(window->findChildren<QDialog *>("signalWindow").size(), 1);
}

// A firmware update stops the Signal window's live readings with the device's other timers:
// nothing asks the device while the update has it.
void TestHome::updateStopsLiveSignal()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    makeWindow();
    QTest::mouseClick(home->findChild<QPushButton *>("signalButton"), Qt::LeftButton);
    auto *signalWindow = window->findChild<SignalWindow *>("signalWindow");
    QVERIFY(signalWindow);
    QTest::mouseClick(signalWindow->findChild<QPushButton *>("liveButton"), Qt::LeftButton);
    QVERIFY(signalWindow->isLive());
    // The signal is emitted by hand; it alone must stop the live readings.
    emit window->system()->updateStarting();
    QVERIFY(!signalWindow->isLive());
}

void TestHome::languageSwitch()
{
    copyLanguageFiles();
    SimulatorProcess sim;
    // State 0, reason 1, error 33: Disconnected with error code 33, as in connectionFromDevice.
    QVERIFY2(sim.start({{"connState", 0}, {"connReason", 1}, {"connError", 33}}),
             qPrintable(sim.errorString()));
    makeWindow(); // starts in Japanese
    home->readNetMode();
    QCOMPARE(text("labelModeType"), QString("ルーター"));
    home->readConnectStatus();
    QCOMPARE(text("labelConStatus"), QString("切断"));
    QCOMPARE(text("labelErrorCode"), QString("33"));
    home->readSimState();
    QCOMPARE(text("labelInfor"), QString("SIM カードは正常に動作しています"));

    // Every value follows the switch at once, without a read of the device.
    auto *english = window->findChild<QRadioButton *>("radioButton");
    auto *japanese = window->findChild<QRadioButton *>("radioButton_2");
    // A count that is not a multiple of 5, so the reset to 0 by the switch is visible.
    home->setPollTicksForTests(7);
    const int mark = sentCommands().size();
    QTest::mouseClick(english, Qt::LeftButton);
    // label_12 is one of the page's fixed captions, translated with the rest.
    QCOMPARE(text("label_12"), QString("Status:"));
    QCOMPARE(text("labelModeType"), QString("Router"));
    QCOMPARE(text("labelConStatus"), QString("Disconnected"));
    QCOMPARE(text("labelErrorCode"), QString("33"));
    QCOMPARE(text("labelInfor"), QString("SIM Card Working Normally"));
    QCOMPARE(text("labelFWVersion"), QString("v1.1.0"));
    // The poll counter is reset to 0, which pollCycle shows starts both kinds of work.
    QCOMPARE(home->pollTicksForTests(), 0); // the next tick does the full read
    // Nothing is asked of the device for the switch (the window is not ready: not even the
    // operator's name).
    QCOMPARE(sentCommands().mid(mark), QStringList());

    // The error code is the device's own text: the switch leaves what the label shows.
    label("labelErrorCode")->setText("kept");
    QTest::mouseClick(japanese, Qt::LeftButton);
    QCOMPARE(text("label_12"), QString("状態:"));
    QCOMPARE(text("labelModeType"), QString("ルーター"));
    QCOMPARE(text("labelConStatus"), QString("切断"));
    QCOMPARE(text("labelErrorCode"), QString("kept"));

    // A message that expired stays away after a switch; a value cleared with the device's
    // departure stays "-".
    home->setInfoTimeForTests(QDateTime::currentDateTimeUtc().addSecs(-31));
    home->infoTick();
    home->clearDeviceInfo(false);
    QTest::mouseClick(english, Qt::LeftButton);
    QCOMPARE(text("labelInfor"), QString());
    QCOMPARE(text("labelModeType"), QString("-"));
    QCOMPARE(text("labelConStatus"), QString("-"));
}

void TestHome::screenshots_data()
{
    QTest::addColumn<QString>("deviceMode");
    QTest::addColumn<QString>("modeText");
    QTest::addColumn<QString>("file");

    QTest::newRow("Router") << "router"
                            << "ルーター"
                            << "home-router-ja.png";
    QTest::newRow("Modem") << "modem"
                           << "モデム"
                           << "home-modem-ja.png";
}

void TestHome::screenshots()
{
    QFETCH(QString, deviceMode);
    QFETCH(QString, modeText);
    QFETCH(QString, file);

    copyLanguageFiles();
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"deviceMode", deviceMode}}), qPrintable(sim.errorString()));
    makeWindow();
    // The arrival tick, then the whole initial read as the heartbeat would run it.
    runHeartbeatTick(*window);
    runInitialRead(*window); // the whole initial read, as after an arrival
    // Every timer stops, so the screenshot shows only what the test drove.
    window->heartbeat().stop();
    window->heartbeat().stopDeviceTimers();
    home->stopPoll();
    home->stopInfoTimer();
    QCOMPARE(text("labelFWVersion"), QString("-")); // cleared on arrival, read by the poll
    QVERIFY(runPollTick(*home));                    // the poll's first tick, three seconds later
    QCOMPARE(text("labelFWVersion"), QString("v1.1.0"));
    QCOMPARE(text("labelModeType"), modeText);
    // QTRY_COMPARE: in Modem mode the status comes later from the child process.
    QTRY_COMPARE(text("labelConStatus"), QString("接続"));
    QCOMPARE(text("labelIMEI"), QString("356789012345675"));

    // The artifacts folder may not exist yet.
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    const QString path = QDir(LINKPANEL_ARTIFACTS_DIR).filePath(file);
    // The grab of the whole window is saved and read back, so the file on disk holds a readable
    // image.
    QVERIFY(window->grab().save(path));
    QVERIFY(!QImage(path).isNull());
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because TestHome declares Q_OBJECT in this file.
QTEST_MAIN(TestHome)
#include "tst_home.moc"
