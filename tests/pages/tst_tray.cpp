// The tray icon and the desktop notifications, with the window against the simulated device and
// a notification service of the test's own on a private session bus.
#include "app/devicenotices.h"
#include "app/startupcheck.h"
#include "app/trayicon.h"
#include "app/widget.h"
#include "device/command.h"
#include "firmware/flasher.h"
#include "pages/common/programsettings.h"
#include "pages/network/network.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/packagemaker.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "widgets/traypicture.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

// The notification service's stand-in: records every Notify call.
class NotificationRecorder : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        QString appName, title, body;
        QStringList actions;
    };
    QList<Call> calls;

    // "title | body" of every call, in order.
    QStringList shown() const
    {
        QStringList lines;
        for (const Call &call : calls)
            lines << call.title + QStringLiteral(" | ") + call.body;
        return lines;
    }

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &icon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int timeout)
    {
        static_cast<void>(replacesId);
        static_cast<void>(icon);
        static_cast<void>(hints);
        static_cast<void>(timeout);
        calls.append({appName, summary, body, actions});
        return uint(calls.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
};

} // namespace

class TestTray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pictures();
    void trayFollowsTheWindow();
    void trayHostAppearsLater();
    void notifications_data();
    void notifications();
    void startUpReadTellsNothing();
    void groupsTurnedOff();
    void usbPowerToldOncePerArrival();
    void overTheAirUpdate_data();
    void overTheAirUpdate();
    void upToDateIsNoUpdate();
    void localUpdate_data();
    void localUpdate();
    void systemPageSettings();
    void settingNotWritten();
    void closeWithoutTrayHost();

private:
    bool arrive(SimulatorProcess &sim, bool english);
    void unplug(SimulatorProcess &sim);
    // One heartbeat tick, the heartbeat's own timer left to the test.
    void tick();
    // A new window, its ticks driven by the test, shown in English or in its first language.
    void showWindow(bool english);
    // The window against a device in USB-modem mode (with these further keys), its
    // over-the-air update started from the System page.
    bool startOverTheAirUpdate(SimulatorProcess &sim, QJsonObject state, bool english);
    // Every notification's text holds no code, IMEI or phone number (no run of four digits).
    void noNumbersShown();

    TestEnvironment env;
    PackageMaker maker;
    QProcess bus;
    NotificationRecorder *recorder = nullptr;
    Widget *window = nullptr;
    ScriptedPrompt *prompt = nullptr;
};

void TestTray::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.01);
    for (const char *file : {"English.qm", "Japanese.qm"})
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, env.path(file)));

    // A session bus of the test's own: the program's notifications go to the recorder on it.
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"),
               QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    QVERIFY2(bus.waitForStarted(), "dbus-daemon (Debian package dbus-daemon) did not start");
    QVERIFY(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    QDBusConnection service =
        QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("recorder"));
    QVERIFY(service.isConnected());
    recorder = new NotificationRecorder;
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), recorder,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
}

void TestTray::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("recorder"));
    delete recorder;
    bus.kill();
    bus.waitForFinished();
}

void TestTray::init()
{
    env.clearRunLog();
    recorder->calls.clear();
    prompt = new ScriptedPrompt;
    QDir(ProgramSettings::filePath()).removeRecursively();
    QFile::remove(ProgramSettings::filePath());
}

void TestTray::cleanup()
{
    TrayIcon::setHostCheckForTests(nullptr);
    // A tool a failed case left behind must not report into the next one.
    firmware::endFlasher();
    delete window;
    window = nullptr;
    delete prompt;
    prompt = nullptr;
}

bool TestTray::arrive(SimulatorProcess &sim, bool english)
{
    showWindow(english);
    if (!sim.start())
        return false;
    runHeartbeatTick(*window);
    runInitialRead(*window);
    return window->heartbeat().isReady();
}

void TestTray::tick()
{
    runHeartbeatTick(*window);
    window->heartbeat().stop();
}

void TestTray::showWindow(bool english)
{
    window = new Widget;
    window->heartbeat().stop();
    if (english)
        window->on_radioButton_clicked();
    window->show();
}

bool TestTray::startOverTheAirUpdate(SimulatorProcess &sim, QJsonObject state, bool english)
{
    state.insert("deviceMode", "modem");
    if (!sim.start(state))
        return false;
    showWindow(english);
    tick();
    if (!runInitialRead(*window))
        return false;
    window->heartbeat().stop();
    window->setPage(3);
    auto *button = window->system()->findChild<QPushButton *>("pushButtonFWUpdate");
    if (!button || !button->isEnabled())
        return false;
    prompt->answers << QMessageBox::Ok;
    QTest::mouseClick(button, Qt::LeftButton);
    return window->system()->isUpdating(System::Update::OverTheAir);
}

void TestTray::noNumbersShown()
{
    const QRegularExpression digits(QStringLiteral("\\d{4,}"));
    for (const auto &call : recorder->calls) {
        QVERIFY2(!call.title.contains(digits) && !call.body.contains(digits),
                 qPrintable(call.body));
    }
}

void TestTray::unplug(SimulatorProcess &sim)
{
    QVERIFY(sim.control("unplug").startsWith("ok"));
    QVERIFY(sim.waitForPortsGone());
    QVERIFY(runHeartbeatTick(*window)); // notices the lost port
    QVERIFY(runHeartbeatTick(*window)); // finds no device
    QVERIFY(window->heartbeat().isAbsent());
}

// Every look at 16 to 48 pixels, at 100 % and 200 %: each drawn, each look its own picture.
// The sheet of them (a row per look; 16, 24, 32 and 48 pixels at 100 %, then at 200 %) is kept
// as a test artefact, tray-icons.png.
void TestTray::pictures()
{
    Q_INIT_RESOURCE(iconsources);
    QList<TrayLook> looks;
    for (auto kind : {TrayLook::Kind::NoDevice, TrayLook::Kind::NoService,
                      TrayLook::Kind::SimLocked, TrayLook::Kind::Updating})
        looks.append(TrayLook{kind, 0, QString()});
    for (int level = 1; level <= 5; ++level)
        looks.append(TrayLook{TrayLook::Kind::Signal, level, QStringLiteral("4G")});
    for (const QString &type : {QStringLiteral("5G"), QString()})
        looks.append(TrayLook{TrayLook::Kind::Signal, 3, type});

    const QList<int> sizes{16, 24, 32, 48};
    const int cell = 100;
    QImage sheet(cell * sizes.size() * 2, cell * looks.size(), QImage::Format_ARGB32);
    sheet.fill(QColor(0xd0, 0xd4, 0xd8));
    QPainter painter(&sheet);
    QList<QImage> at32;
    for (int row = 0; row < looks.size(); ++row) {
        int column = 0;
        for (const qreal ratio : {1.0, 2.0}) {
            for (const int size : sizes) {
                const QImage picture = renderTrayPicture(looks.at(row), size, ratio);
                QCOMPARE(picture.size(), QSize(qRound(size * ratio), qRound(size * ratio)));
                QCOMPARE(picture.devicePixelRatio(), ratio);
                // Something is drawn: not every pixel transparent.
                QImage raw = picture;
                raw.setDevicePixelRatio(1.0);
                bool drawn = false;
                for (int y = 0; y < raw.height() && !drawn; ++y)
                    for (int x = 0; x < raw.width() && !drawn; ++x)
                        drawn = qAlpha(raw.pixel(x, y)) > 0;
                QVERIFY2(drawn, qPrintable(QStringLiteral("row %1 size %2").arg(row).arg(size)));
                if (ratio == 1.0 && size == 32)
                    at32.append(raw);
                painter.drawImage(column * cell + (cell - raw.width()) / 2,
                                  row * cell + (cell - raw.height()) / 2, raw);
                ++column;
            }
        }
    }
    painter.end();
    for (int i = 0; i < at32.size(); ++i)
        for (int j = i + 1; j < at32.size(); ++j)
            QVERIFY2(at32.at(i) != at32.at(j), qPrintable(QStringLiteral("%1 = %2").arg(i).arg(j)));
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    QVERIFY(sheet.save(QDir(LINKPANEL_ARTIFACTS_DIR).filePath(QStringLiteral("tray-icons.png"))));
}

// The tray's look and tooltip follow what the window shows, with no command of their own.
void TestTray::trayFollowsTheWindow()
{
    SimulatorProcess sim;
    QVERIFY(sim.start({{"operator.format", 0}}));
    showWindow(true);
    auto *tray = window->findChild<TrayIcon *>();
    QVERIFY(tray);
    QCOMPARE(tray->look().kind, TrayLook::Kind::NoDevice);
    QCOMPARE(tray->toolTip(), QString("Link Panel\nNo device"));
    QVERIFY(runHeartbeatTick(*window));
    QVERIFY(runInitialRead(*window));
    QCOMPARE(tray->look().kind, TrayLook::Kind::Signal);
    QCOMPARE(tray->look().networkType, QString("4G"));
    QVERIFY(tray->look().level >= 1);
    const int received = sim.received().size();
    // The level with the RSRP and SINR of the latest reading (LTE report indices 55 and 66).
    QCOMPARE(tray->toolTip(), QString("Link Panel\nOperator: Mobile JP\nNetwork: 4G\nSignal: %1 "
                                      "of 5 (RSRP -86 dBm, SINR 9.5 dB)\nMode: router")
                                  .arg(tray->look().level));
    QCOMPARE(sim.received().size(), received);

    // The values change while the level stays: the tooltip follows the next reading.
    QVERIFY(sim.control("set signal.sinr 80").startsWith("ok"));
    QVERIFY(runNetworkPoll(*window->network()));
    QVERIFY(tray->toolTip().contains(
        QStringLiteral("Signal: %1 of 5 (RSRP -86 dBm, SINR 16.5 dB)\n").arg(tray->look().level)));

    // A 5G-only cell: its NR values (SS-RSRP 70, SS-SINR 76).
    QVERIFY(sim.control("set networkType NR5G").startsWith("ok"));
    QVERIFY(runNetworkPoll(*window->network()));
    QVERIFY(runNetworkPoll(*window->network()));
    QCOMPARE(tray->look().networkType, QString("5G"));
    QVERIFY2(tray->toolTip().contains(QStringLiteral("Network: 5G\nSignal: %1 of 5 (RSRP -87 dBm, "
                                                     "SINR 14.5 dB)\n")
                                          .arg(tray->look().level)),
             qPrintable(tray->toolTip()));

    QVERIFY(sim.control("set networkType NOSERVICE").startsWith("ok"));
    QVERIFY(runNetworkPoll(*window->network()));
    QCOMPARE(tray->look().kind, TrayLook::Kind::NoService);
    QVERIFY(tray->toolTip().startsWith("Link Panel\nNo service\n"));
    QVERIFY(!tray->toolTip().contains("RSRP"));
}

// A tray that appears after the start (the panel started late or restarted) gets the icon from
// the host check's timer; from then on Close keeps the program in the tray.
void TestTray::trayHostAppearsLater()
{
    bool host = false;
    TrayIcon::setHostCheckForTests([&host] { return host; });
    QVERIFY(ProgramSettings::setKeepRunningInTray(true));
    showWindow(true);
    auto *tray = window->findChild<TrayIcon *>();
    QVERIFY(tray);
    QVERIFY(!tray->isShown());
    prompt->answers << QMessageBox::Cancel;
    QVERIFY(!window->close());
    QCOMPARE(prompt->shown.size(), 1); // "Are you sure to close?": Close as without a tray

    host = true;
    // The timer's check, not a call of the test's own (it looks every few seconds).
    QTRY_VERIFY_WITH_TIMEOUT(tray->isShown(), 4 * TrayIcon::kHostCheckMs);
    QCOMPARE(tray->toolTip(), QString("Link Panel\nNo device"));
    QVERIFY(!window->close());
    QVERIFY(!window->isVisible()); // hidden into the tray, nothing asked
    QCOMPARE(prompt->shown.size(), 1);
}

void TestTray::notifications_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("English") << true
                             << QStringList{
                                    "No service | The device has had no service for more than "
                                    "30 seconds.",
                                    "Service restored | The device has service again.",
                                    "Network changed | The device now uses 5G.",
                                    "Device removed | KTR-70HB was removed.",
                                    "Device connected | KTR-70HB is ready (router mode).",
                                    "SIM PIN required | The SIM waits for its PIN. Enter it in "
                                    "Link Panel.",
                                };
    QTest::newRow("Japanese")
        << false
        << QStringList{
               "圏外 | デバイスが 30 秒以上圏外になっています。",
               "圏内に復帰 | デバイスが再び通信できるようになりました。",
               "ネットワークの変更 | デバイスは 5G を使用しています。",
               "デバイスの取り外し | KTR-70HB が取り外されました。",
               "デバイスの接続 | KTR-70HB の準備ができました（ルーターモード）。",
               "SIM PIN が必要です | SIM が PIN の入力を待っています。Link Panel で入力して"
               "ください。",
           };
}

// The device loses its service and gets it back, changes to 5G, is unplugged and plugged in
// again with its SIM waiting for the PIN: each told once, in the window's language, with no
// code or IMEI in them. A click on one shows the window.
void TestTray::notifications()
{
    QFETCH(bool, english);
    QFETCH(QStringList, expected);

    SimulatorProcess sim;
    QVERIFY2(arrive(sim, english), qPrintable(sim.errorString()));
    auto *notices = window->findChild<DeviceNotices *>();
    QVERIFY(notices);

    QVERIFY(sim.control("set networkType NOSERVICE").startsWith("ok"));
    QVERIFY(runNetworkPoll(*window->network()));
    notices->checkNoService(); // not yet 30 s: nothing
    QVERIFY(runNetworkPoll(*window->network()));
    platform::clock::advanceForTests(DeviceNotices::kNoServiceMs + 1000);
    notices->checkNoService();
    notices->checkNoService(); // told once
    QTRY_COMPARE(recorder->calls.size(), 1);

    QVERIFY(sim.control("set networkType LTE").startsWith("ok"));
    QVERIFY(runNetworkPoll(*window->network()));
    QVERIFY(runNetworkPoll(*window->network()));
    QTRY_COMPARE(recorder->calls.size(), 2);
    QVERIFY(sim.control("set networkType NR5G").startsWith("ok"));
    QVERIFY(runNetworkPoll(*window->network()));
    QVERIFY(runNetworkPoll(*window->network()));
    QTRY_COMPARE(recorder->calls.size(), 3);

    unplug(sim);
    QVERIFY(runHeartbeatTick(*window)); // still absent: told once
    QTRY_COMPARE(recorder->calls.size(), 4);

    QVERIFY(sim.control("set sim1.pinEnabled true").startsWith("ok"));
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining("/dev/"));
    QVERIFY(runHeartbeatTick(*window));
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(runInitialRead(*window));
    QVERIFY(window->startupCheck().simNeedsCode());
    QTRY_COMPARE(recorder->calls.size(), 6);
    QCOMPARE(recorder->shown(), expected);

    // Never a code, an IMEI or a phone number: no run of four digits or more.
    noNumbersShown();
    for (const auto &call : recorder->calls)
        QCOMPARE(call.actions.value(0), QStringLiteral("default"));

    // A click on a notification shows the window.
    window->hide();
    QDBusMessage clicked = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    clicked << 6u << QStringLiteral("default");
    QVERIFY(QDBusConnection(QStringLiteral("recorder")).send(clicked));
    QTRY_VERIFY(window->isVisible());
}

// The state found by the program's own start-up read is not told: a SIM waiting for its PIN
// and too little USB power at the start give no notification; the first change after it does.
void TestTray::startUpReadTellsNothing()
{
    SimulatorProcess sim;
    QVERIFY(sim.start({{"sim1.pinEnabled", true}, {"usbPower", 90}}));
    showWindow(true);
    QVERIFY(runHeartbeatTick(*window));
    QVERIFY(runInitialRead(*window));
    QVERIFY(window->startupCheck().simNeedsCode());
    unplug(sim);
    QTRY_COMPARE(recorder->calls.size(), 1);
    QCOMPARE(recorder->shown(), QStringList{"Device removed | KTR-70HB was removed."});
}

// A group turned off in linkpanel.ini is not told; the others are.
void TestTray::groupsTurnedOff()
{
    QVERIFY(ProgramSettings::setNotificationsOn(ProgramSettings::NotificationGroup::Sim, false));
    QVERIFY(!ProgramSettings::notificationsOn(ProgramSettings::NotificationGroup::Sim));
    QVERIFY(ProgramSettings::notificationsOn(ProgramSettings::NotificationGroup::Connection));
    SimulatorProcess sim;
    QVERIFY2(arrive(sim, true), qPrintable(sim.errorString()));
    unplug(sim);
    QVERIFY(sim.control("set sim1.pinEnabled true").startsWith("ok"));
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining("/dev/"));
    QVERIFY(runHeartbeatTick(*window));
    QVERIFY(runInitialRead(*window));
    QVERIFY(window->startupCheck().simNeedsCode());
    unplug(sim);
    QTRY_COMPARE(recorder->calls.size(), 3);
    QCOMPARE(recorder->shown(), (QStringList{"Device removed | KTR-70HB was removed.",
                                             "Device connected | KTR-70HB is ready (router mode).",
                                             "Device removed | KTR-70HB was removed."}));
}

// Too little USB power is told once while the device stays (the power is read every second),
// and again after it came back.
void TestTray::usbPowerToldOncePerArrival()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim, true), qPrintable(sim.errorString()));
    QVERIFY(sim.control("set usbPower 90").startsWith("ok"));
    QVERIFY(runPowerIconTick(*window));
    QVERIFY(runPowerIconTick(*window));
    unplug(sim);
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY(sim.waitForPortsContaining("/dev/"));
    QVERIFY(runHeartbeatTick(*window));
    QVERIFY(runInitialRead(*window));
    QVERIFY(runPowerIconTick(*window));
    QTRY_COMPARE(recorder->calls.size(), 4);
    const QString power = "USB power insufficient | The USB port gives the device too little "
                          "power. Connect it to a port that supplies more.";
    QCOMPARE(recorder->shown(),
             (QStringList{power, "Device removed | KTR-70HB was removed.",
                          "Device connected | KTR-70HB is ready (router mode).", power}));
}

void TestTray::overTheAirUpdate_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("installing"); // away after its DIAG port showed
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("English, away before installing")
        << true << false
        << QStringList{"Firmware update available | The device found new firmware and is "
                       "downloading it.",
                       "Device removed during the update | Reconnect the device and start the "
                       "firmware update again."};
    QTest::newRow("Japanese, away while installing")
        << false << true
        << QStringList{"ファームウェアの更新があります | デバイスが新しいファームウェアを見つけ、"
                       "ダウンロードしています。",
                       "更新中にデバイスが取り外されました | デバイスを再接続すると、"
                       "ファームウェアの更新が続行されます。"};
}

// The over-the-air update the user started: new firmware found is told once however many
// status reads show it, and a device that stays away ends the update with its own notice
// (whether the update goes on when it is plugged in again, or must be started again).
void TestTray::overTheAirUpdate()
{
    QFETCH(bool, english);
    QFETCH(bool, installing);
    QFETCH(QStringList, expected);

    SimulatorProcess sim;
    QVERIFY(startOverTheAirUpdate(
        sim,
        {{"fota.stepMs", 600000}, {"fota.result", "install successed"}, {"fota.installMs", 600000}},
        english));

    // The device answers again: its status is read from the tick after its moment to settle.
    tick();
    platform::clock::advanceForTests(6000);
    tick();
    QCOMPARE(sim.control("fota next"), QString("ok found new version"));
    for (int i = 0; i < 3; ++i)
        tick();
    QTRY_COMPARE(recorder->calls.size(), 1);

    if (installing) {
        QCOMPARE(sim.control("set fota.stepMs 20"), QString("ok"));
        QCOMPARE(sim.control("fota next"), QString("ok downloading"));
        QVERIFY(sim.waitForPortsContaining("DIAG 901D"));
        QVERIFY(tickUntilDiagSeen(*window));
    }
    QVERIFY(sim.control("unplug").startsWith("ok"));
    QVERIFY(sim.waitForPortsGone());
    for (int i = 0; i < 100 && window->system()->isUpdating(System::Update::OverTheAir); ++i)
        tick();
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QCOMPARE(window->fotaWatch().resumePending, installing);
    QTRY_COMPARE(recorder->calls.size(), 2);
    QCOMPARE(recorder->shown(), expected);
    noNumbersShown();
}

// An update that finds no new firmware is no finished update: nothing is told, neither its end
// nor the device taken up again after it; a removal after that is.
void TestTray::upToDateIsNoUpdate()
{
    SimulatorProcess sim;
    QVERIFY(startOverTheAirUpdate(sim, {{"fota.stepMs", 600000}, {"fota.result", "no new version"}},
                                  true));
    tick();
    platform::clock::advanceForTests(6000);
    tick();
    QCOMPARE(sim.control("fota next"), QString("ok no new version"));
    tick();
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QCOMPARE(prompt->shown.last().text, QString("You're up to date."));
    tick();
    QVERIFY(window->heartbeat().initialReadPending());
    QVERIFY(runInitialRead(*window));
    window->heartbeat().stop();
    unplug(sim);
    QTRY_COMPARE(recorder->calls.size(), 1);
    QCOMPARE(recorder->shown(), QStringList{"Device removed | KTR-70HB was removed."});
}

void TestTray::localUpdate_data()
{
    QTest::addColumn<QByteArray>("flasher"); // LINKPANEL_FLASH_RESULT
    QTest::addColumn<QString>("expected");
    QTest::newRow("finished") << QByteArray()
                              << "Firmware update finished | The device restarts with its new "
                                 "firmware.";
    QTest::newRow("failed") << QByteArray("fail")
                            << "Firmware update failed | Open Link Panel to see what happened.";
    QTest::newRow("timed out")
        << QByteArray("hang")
        << "Firmware update timed out | The local firmware update did not end in time. Check "
           "the device and try again.";
}

// The local update: its end is told once, the time limit in words of its own.
void TestTray::localUpdate()
{
    QFETCH(QByteArray, flasher);
    QFETCH(QString, expected);
    QVERIFY(maker.isValid());
    static const QString package = maker.build(
        "valid", {"boot.img=boot.img", "system.img=system.img", "version.txt=version.txt"});
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    qputenv("LINKPANEL_FLASH_STEP_MS", "1000");
    qputenv("LINKPANEL_FLASH_RESULT", flasher);
    QDir(env.path("UT")).removeRecursively();
    QFile::remove(env.path("progressdata.ini"));
    QVERIFY(QDir().mkpath(env.path("UT")));
    QVERIFY(QFile::copy(PackageMaker::flasherStandIn(), env.path("UT/QuickFlash.exe")));

    SimulatorProcess sim;
    QVERIFY2(arrive(sim, true), qPrintable(sim.errorString()));
    window->heartbeat().stop();
    window->setPage(3);
    prompt->fileAnswers << package;
    auto *button = window->system()->findChild<QPushButton *>("pushButtonFWUpdate_Local");
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(window->system()->isUpdating(System::Update::Local));
    QVERIFY(sim.waitForPortsContaining(Command::kDownloadPortText, 10000));

    if (flasher == "hang") {
        QTRY_COMPARE(firmware::readFlasherState(env.path("progressdata.ini")),
                     firmware::FlasherState::Running);
        platform::clock::advanceForTests(firmware::kLocalUpdateLimitMs);
    }
    QElapsedTimer elapsed;
    elapsed.start();
    while (window->system()->isUpdating(System::Update::Local) && elapsed.elapsed() < 30000) {
        QTest::qWait(250);
        tick();
    }
    QVERIFY(!window->system()->isUpdating(System::Update::Local));
    QTRY_COMPARE(recorder->calls.size(), 1);
    // The device away after the update is no removal to tell.
    tick();
    tick();
    QCOMPARE(recorder->shown(), QStringList{expected});
    qunsetenv("LINKPANEL_FLASH_RESULT");
}

// The System page shows the settings of linkpanel.ini and writes each change at once; a value
// the file holds that is neither true nor false reads as the default.
void TestTray::systemPageSettings()
{
    using ProgramSettings::NotificationGroup;
    {
        QFile file(ProgramSettings::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Notifications]\nSim=false\nUpdates=maybe\n[Tray]\nKeepRunning=yes\n");
    }
    window = new Widget;
    window->heartbeat().stop();
    auto box = [this](const char *name) { return window->findChild<QCheckBox *>(name); };
    for (const char *name : {"checkBoxNotifyConnection", "checkBoxNotifySim",
                             "checkBoxNotifyUpdates", "checkBoxKeepInTray"})
        QVERIFY2(box(name) && box(name)->isEnabled(), name);
    QVERIFY(box("checkBoxNotifyConnection")->isChecked());
    QVERIFY(!box("checkBoxNotifySim")->isChecked());
    QVERIFY(box("checkBoxNotifyUpdates")->isChecked());
    QVERIFY(!box("checkBoxKeepInTray")->isChecked());

    box("checkBoxKeepInTray")->click();
    QVERIFY(ProgramSettings::keepRunningInTray());
    box("checkBoxNotifySim")->click();
    QVERIFY(ProgramSettings::notificationsOn(NotificationGroup::Sim));
    box("checkBoxNotifyConnection")->click();
    QVERIFY(!ProgramSettings::notificationsOn(NotificationGroup::Connection));
    QVERIFY(prompt->shown.isEmpty());
}

// A change the file does not take is told, and the box shows the value that stays.
void TestTray::settingNotWritten()
{
    // A folder where the file should be: it cannot be written.
    QVERIFY(QDir().mkpath(ProgramSettings::filePath()));
    window = new Widget;
    window->heartbeat().stop();
    window->on_radioButton_clicked();
    auto *keep = window->findChild<QCheckBox *>("checkBoxKeepInTray");
    QVERIFY(keep);
    keep->click();
    QVERIFY(!keep->isChecked());
    QVERIFY(!ProgramSettings::keepRunningInTray());
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Warning);
    QVERIFY(prompt->shown[0].text.startsWith("The setting could not be saved in "));
    QVERIFY(QDir(ProgramSettings::filePath()).removeRecursively());
}

// Without a tray on the desktop, Close keeps its meaning even with "keep running" on.
void TestTray::closeWithoutTrayHost()
{
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable()); // the offscreen platform has none
    QVERIFY(ProgramSettings::setKeepRunningInTray(true));
    showWindow(true);
    prompt->answers << QMessageBox::Cancel;
    QVERIFY(!window->close());
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].text, QString("Are you sure to close?"));
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
