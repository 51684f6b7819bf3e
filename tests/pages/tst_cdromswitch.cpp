// The CD-ROM mode switch in the whole window against the simulated device in CD-ROM mode: the
// installer volume found (with its device node), the mode-switch command handed to the drive
// (through the pass-through's test hook, which passes it on to the simulated drive), the
// 13-second wait and the modem's arrival; a refused command, a drive that cannot be opened or
// commanded, each with its run-log lines and a new try on the next tick.
#include "app/widget.h"
#include "device/command.h"
#include "pages/home/home.h"
#include "platform/clock.h"
#include "platform/scsi.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

#include <cerrno>

namespace {

const char *const kSwitched = "Send scsi cmd success when switch CD-ROM mode to modem mode";

QByteArray hex(const std::vector<std::uint8_t> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()))
        .toHex()
        .toUpper();
}

} // namespace

class TestCdromSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchesToModem();
    void refusedCommandIsAFailure();
    void driveNotCommanded_data();
    void driveNotCommanded();
    void volumeMatching_data();
    void volumeMatching();

private:
    Widget *makeWindow();
    void tick();
    // The drive behind the pass-through: the simulated device's, through its control command.
    void routeToSimulatedDrive(SimulatorProcess &sim);
    // The run-log lines of the switch, in order.
    QStringList switchLines() const;

    TestEnvironment env;
    QList<unsigned> sleeps;
    QList<platform::scsi::DeviceCall> calls;
    Widget *window = nullptr;
    ScriptedPrompt *prompt = nullptr;
};

void TestCdromSwitch::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.01);
    platform::clock::setSleepObserverForTests([this](unsigned ms) { sleeps.append(ms); });
}

void TestCdromSwitch::init()
{
    env.clearRunLog();
    sleeps.clear();
    calls.clear();
    prompt = new ScriptedPrompt;
}

void TestCdromSwitch::cleanup()
{
    platform::scsi::setDeviceCallForTests({});
    delete window;
    window = nullptr;
    delete prompt;
    prompt = nullptr;
}

Widget *TestCdromSwitch::makeWindow()
{
    window = new Widget;
    window->heartbeat().stop();
    window->show();
    return window;
}

void TestCdromSwitch::tick()
{
    runHeartbeatTick(*window);
    window->heartbeat().stop();
}

void TestCdromSwitch::routeToSimulatedDrive(SimulatorProcess &sim)
{
    platform::scsi::setDeviceCallForTests([this, &sim](const platform::scsi::DeviceCall &call) {
        calls << call;
        platform::scsi::DeviceReply reply;
        const QString answer = sim.control(QStringLiteral("scsi ") + hex(call.cdb));
        bool isNumber = false;
        const int status = answer.mid(3).toInt(&isNumber);
        if (!answer.startsWith("ok ") || !isNumber) {
            reply.controlError = EIO;
            return reply;
        }
        reply.scsiStatus = static_cast<std::uint8_t>(status);
        reply.bytesReturned = status == 0 ? 128 : 0;
        return reply;
    });
}

QStringList TestCdromSwitch::switchLines() const
{
    QStringList lines;
    for (const QString &message : env.runLog().messages()) {
        if (!message.startsWith("SendAT") && !message.startsWith("recv")
            && (message.contains("CDROM") || message.contains("CreateFileW")
                || message.contains("scsi") || message.startsWith("Reviced")
                || message.contains("CD-ROM")))
            lines << message;
    }
    return lines;
}

void TestCdromSwitch::switchesToModem()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"cdrom.switchMs", 0}}, "cdrom"), qPrintable(sim.errorString()));
    QVERIFY(sim.volumesFileText().contains("\tCDFS\tKTR-70HB\t"));
    routeToSimulatedDrive(sim);
    makeWindow();

    tick();
    const QString node = sim.dir() + "/cdrom-device";
    QCOMPARE(window->heartbeat().cdromDevice(), node);
    QCOMPARE(switchLines(),
             (QStringList{"CDROM dev path:" + node + " .", "CreateFileW success .", kSwitched}));
    // A second before the command, 13 after it.
    const int before = sleeps.indexOf(1000);
    QVERIFY(before >= 0);
    QVERIFY(sleeps.indexOf(13000) > before);

    // The drive was handed the 8-byte command, 128 bytes from the device, 30 s: exactly the
    // SG_IO header built for this call's buffers.
    QCOMPARE(calls.size(), 1);
    const auto &call = calls.first();
    QCOMPARE(QString::fromStdString(call.devicePath), node);
    QCOMPARE(hex(call.cdb), QByteArray("11EE010100010000"));
    const auto &layout = platform::scsi::kSgIoNative;
    QCOMPARE(int(call.request.size()), int(layout.size));
    QCOMPARE(int(call.request[0]), int('S'));
    QCOMPARE(int(call.request[8]), 8);                            // cmd_len
    QCOMPARE(int(call.request[12] | call.request[13] << 8), 128); // dxfer_len
    QCOMPARE(int(call.request[layout.timeout] | call.request[layout.timeout + 1] << 8), 30000);
    QVERIFY(sim.logLines().contains("ev\tscsi 11EE010100010000"));

    // The modem appears; the heartbeat opens it and starts the initial read.
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText));
    for (int i = 0; i < 5 && !window->heartbeat().isReady(); ++i)
        tick();
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(window->heartbeat().initialReadPending());
    QVERIFY(sim.volumesFileText().isEmpty());
    calls.clear();
    runInitialRead(*window);
    window->heartbeat().stop();
    tick(); // no volume any more: nothing is sent
    QVERIFY(calls.isEmpty());
}

// The request goes through but the drive answers CHECK CONDITION: that is a failure, no
// 13-second wait follows, and the next tick tries again.
void TestCdromSwitch::refusedCommandIsAFailure()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"cdrom.scsiStatus", 2}}, "cdrom"), qPrintable(sim.errorString()));
    routeToSimulatedDrive(sim);
    makeWindow();

    tick();
    const QString node = sim.dir() + "/cdrom-device";
    QCOMPARE(switchLines(),
             (QStringList{"CDROM dev path:" + node + " .", "CreateFileW success .",
                          "Send scsi cmd failed when switch CD-ROM mode to modem mode, scsi "
                          "status:2",
                          "Reviced 0 bytes"}));
    QVERIFY(!sleeps.contains(13000));
    QVERIFY(!window->heartbeat().isReady());
    QVERIFY(window->heartbeat().isAbsent()); // no port: the absence path ran on the same tick

    tick();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(sim.logLines().count("ev\tscsi 11EE010100010000"), 2);
    QVERIFY(!sleeps.contains(13000));
    QVERIFY(sim.volumesFileText().contains("KTR-70HB")); // still a CD-ROM
}

void TestCdromSwitch::driveNotCommanded_data()
{
    QTest::addColumn<bool>("realCalls"); // the system's own calls, no test hook
    QTest::addColumn<bool>("removeNode");
    QTest::addColumn<int>("openError");
    QTest::addColumn<int>("controlError");
    QTest::addColumn<QStringList>("lines"); // after the device path; %1 for the error code
    QTest::addColumn<bool>("hint");

    const QStringList openFailed{"CreateFileW failed. Error code : %1"};
    const QStringList commandFailed{
        "CreateFileW success .",
        "Send scsi cmd failed when switch CD-ROM mode to modem mode, error code:%1",
        "Reviced 0 bytes"};
    QTest::newRow("no node to open (real open)")
        << true << true << ENOENT << 0 << openFailed << false;
    QTest::newRow("a node that is no SCSI drive (real SG_IO)")
        << true << false << 0 << ENOTTY << commandFailed << false;
    QTest::newRow("no right to open: EACCES")
        << false << false << EACCES << 0 << openFailed << true;
    QTest::newRow("no raw-I/O right: EPERM")
        << false << false << 0 << EPERM << commandFailed << true;
}

void TestCdromSwitch::driveNotCommanded()
{
    QFETCH(bool, realCalls);
    QFETCH(bool, removeNode);
    QFETCH(int, openError);
    QFETCH(int, controlError);
    QFETCH(QStringList, lines);
    QFETCH(bool, hint);
    SimulatorProcess sim;
    QVERIFY2(sim.start(QJsonObject(), "cdrom"), qPrintable(sim.errorString()));
    const QString node = sim.dir() + "/cdrom-device";
    if (removeNode)
        QVERIFY(QFile::remove(node));
    if (!realCalls) {
        platform::scsi::setDeviceCallForTests([&](const platform::scsi::DeviceCall &call) {
            calls << call;
            platform::scsi::DeviceReply reply;
            reply.openError = openError;
            reply.controlError = controlError;
            return reply;
        });
    }
    makeWindow();

    // Two ticks: the switch is tried on each; the hint about rights is given once.
    tick();
    tick();
    const int code = openError != 0 ? openError : controlError;
    QStringList once{"CDROM dev path:" + node + " ."};
    for (const QString &line : lines)
        once << line.arg(code);
    QStringList expected = once;
    if (hint)
        expected.insert(once.size(), QString()); // placeholder for the hint, checked below
    expected += once;
    QStringList seen = switchLines();
    const int hints = seen.filter("\"cdrom\"").size();
    QCOMPARE(hints, hint ? 1 : 0);
    if (hint) {
        const int at = once.size();
        QVERIFY2(seen.value(at).startsWith("No access to the CD-ROM drive"),
                 qPrintable(seen.join('\n')));
        seen[at] = QString();
    }
    QCOMPARE(seen, expected);
    QVERIFY(!sleeps.contains(13000));
    QVERIFY(!window->heartbeat().isReady());
    auto *info = window->home()->findChild<QLabel *>("labelInfor");
    QVERIFY(info);
    QCOMPARE(info->text(), QString("No device inserted"));
}

void TestCdromSwitch::volumeMatching_data()
{
    QTest::addColumn<QString>("volumes");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("device");

    QTest::newRow("the first of two, with its node")
        << "/media/a\tCDFS\tKTR-70HB\t/dev/sr0\n/media/b\tCDFS\tKTR-70HB\t/dev/sr1\n"
        << true << "/dev/sr0";
    QTest::newRow("no node given") << "/media/a\tCDFS\tVARL KTR-70HB\n" << true << "";
    QTest::newRow("type exactly CDFS") << "/media/a\tcdfs\tKTR-70HB\t/dev/sr0\n" << false << "";
    QTest::newRow("label case-sensitive") << "/media/a\tCDFS\tKtr-70hb\t/dev/sr0\n" << false << "";
    QTest::newRow("skips others before it")
        << "/media/x\tCDFS\tDATA\t/dev/sr0\n/media/y\tvfat\tKTR-70HB\t/dev/sdb1\n"
           "/media/z\tCDFS\tKTR-70HB\t/dev/sr2\n"
        << true << "/dev/sr2";
}

void TestCdromSwitch::volumeMatching()
{
    QFETCH(QString, volumes);
    QFETCH(bool, found);
    QFETCH(QString, device);
    QFile file(env.path("volumes.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(volumes.toUtf8());
    file.close();
    const QByteArray saved = qgetenv("LINKPANEL_VOLUMES_FILE");
    qputenv("LINKPANEL_VOLUMES_FILE", file.fileName().toLocal8Bit());
    makeWindow();
    char letter = 0;
    QCOMPARE(window->heartbeat().findCdromDrive(&letter), found);
    if (found) {
        QCOMPARE(window->heartbeat().cdromDevice(), device);
        QCOMPARE(letter, '/'); // the mount point's first character: no drive letters here
    }
    qputenv("LINKPANEL_VOLUMES_FILE", saved);
}

QTEST_MAIN(TestCdromSwitch)
#include "tst_cdromswitch.moc"
