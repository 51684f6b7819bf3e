// The simulated device on its own: a bare client on its pseudo-terminal checks the answer
// layouts, echo, re-plugging, the injected faults and the state it starts from.

#include "tests/support/simulator.h"
#include "tools/sim/rawport.h"

#include <QJsonObject>
#include <QTest>

namespace {

// Text the simulator writes next to the AT port's path in its ports file; tests wait for it to
// know the modem port is listed again after a reset, re-plug or mode change, and check its absence
// in other modes.
const QString kAtPortText = QStringLiteral("VARL KTR-70HB USB Serial Driver");

} // namespace

// Each case drives a freshly started simulator through its pseudo-terminal with m_port and through
// its control socket with m_sim->control(), then checks both the AT answers and the files the
// simulator keeps.
class TestSimulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersInModemLayouts_data();
    void answersInModemLayouts();
    void echoFollowsAte();
    void lockCodesCountAttempts();
    void lockCodesRunOut();
    void autoEntryUnlocksSimAtPowerUp();
    void refusedPrefixesChangeNothing();
    void unplugAndPlugGiveNewPort();
    void resetComesBackAsNewPort();
    void chunkFaultArrivesInPieces();
    void hangupFaultEndsWithPollHup();
    void faultsShapeOnlyTheNextAnswer_data();
    void faultsShapeOnlyTheNextAnswer();
    void rawFaultWritesGivenPieces();
    void bootloaderUpdateAnswersInSteps();
    void stateFileValuesShowInAnswers();
    void controlSetChangesAnswer();
    void controlRepliesFollowTheirWords_data();
    void controlRepliesFollowTheirWords();
    void otherModesListTheirPorts_data();
    void otherModesListTheirPorts();
    void cdromDriveCommands_data();
    void cdromDriveCommands();
    void eventLogOwnerOnly();
    void receivedBytesLogged_data();
    void receivedBytesLogged();

private:
    // Starts the simulator with the given state overrides and opens its AT port; false, with a
    // warning, if the start fails or the port it reports ready is not the AT port.
    bool startAndOpen(const QJsonObject &state = QJsonObject());

    // Created in init and deleted in cleanup, so no simulator, state or injected fault outlives
    // one case or data row.
    SimulatorProcess *m_sim = nullptr;
    RawPort m_port;
};

void TestSimulator::init()
{
    m_sim = new SimulatorProcess;
}

// The port is closed before the simulator is deleted, and the pointer is reset so a case that
// failed early leaves nothing behind for the next.
void TestSimulator::cleanup()
{
    m_port.close();
    delete m_sim;
    m_sim = nullptr;
}

bool TestSimulator::startAndOpen(const QJsonObject &state)
{
    if (!m_sim->start(state)) {
        qWarning("%s", qPrintable(m_sim->errorString()));
        return false;
    }
    // Both paths must agree before the port is opened: a client that opened the ready port while
    // it differs from the AT port would talk to the wrong line.
    if (m_sim->atPortPath() != m_sim->readyPortPath() || !m_port.open(m_sim->atPortPath())) {
        qWarning("%s", qPrintable(m_port.errorString()));
        return false;
    }
    return true;
}

// Rows compare by containment, so an expected text may stop before the final OK; where it does,
// only the layout of the information lines is pinned down.
void TestSimulator::answersInModemLayouts_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("bare AT") << QByteArray("AT") << QByteArray("\r\nOK\r\n");
    QTest::newRow("SIM ready") << QByteArray("AT+CPIN?")
                               << QByteArray("\r\n+CPIN: READY\r\n\r\nOK\r\n");
    QTest::newRow("lower-case command")
        << QByteArray("at+cpin?") << QByteArray("\r\n+CPIN: READY\r\n\r\nOK\r\n");
    QTest::newRow("phone number") << QByteArray("AT+CNUM")
                                  << QByteArray("\r\n+CNUM: ,\"+819012345678\",145\r\n\r\nOK\r\n");
    QTest::newRow("bare IMEI") << QByteArray("AT+GSN")
                               << QByteArray("\r\n356789012345675\r\n\r\nOK\r\n");
    QTest::newRow("ati revision before IMEI before GCAP")
        << QByteArray("ati")
        << QByteArray("\r\nRevision: v1.1.0\r\nIMEI: 356789012345675\r\n+GCAP: +CGSM\r\n\r\nOK");
    QTest::newRow("operator numeric")
        << QByteArray("AT+COPS?") << QByteArray("\r\n+COPS: 0,2,\"44010\",7\r\n");
    QTest::newRow("extended error report")
        << QByteArray("AT+CEER") << QByteArray("\r\n+CEER: No report available\r\n");
    QTest::newRow("SIM lock query lower case")
        << QByteArray("at+clck=\"sc\",2") << QByteArray("\r\n+CLCK: 0\r\n\r\nOK\r\n");
    QTest::newRow("device lock state, attempts in field 3")
        << QByteArray("AT^DEVLOCK=1") << QByteArray("\r\n^DEVLOCK: 1,0,0,5\r\n");
    QTest::newRow("SIM code with attempts")
        << QByteArray("AT^CPIN?") << QByteArray("\r\n^CPIN: READY,,10,3,10,3\r\n");
    QTest::newRow("slots: first present and active")
        << QByteArray("AT^SIMSLOT?") << QByteArray("\r\n^SIMSLOT: 1,1,0,0\r\n");
    QTest::newRow("system info LTE")
        << QByteArray("AT^SYSINFOEX")
        << QByteArray("\r\n^SYSINFOEX: 2,3,0,1,,6,\"LTE\",101,\"LTE\"\r\n");
    QTest::newRow("signal LTE, RSRP in field 5")
        << QByteArray("AT^HCSQ?") << QByteArray("\r\n^HCSQ: 0,1,\"LTE\",60,66,55,20\r\n");
    QTest::newRow("subnet mask") << QByteArray("AT^MAPCFG=wwan_subnet_mask")
                                 << QByteArray("^MAPCFG: wwan_subnet_mask,1,\"255.255.255.0\"");
    QTest::newRow("temperature marker")
        << QByteArray("AT+TEMP") << QByteArray("\r\n+TEMP: \"modem-skin-usr\",38\r\n");
    QTest::newRow("urc port set") << QByteArray("at+urccfg=\"urcport\",\"uart1\"")
                                  << QByteArray("\r\nOK\r\n");
    QTest::newRow("connection status 4 fields")
        << QByteArray("AT+MGOP=connstat") << QByteArray("\r\n+MGOP: connstat,1,0,0\r\n");
    QTest::newRow("USB power") << QByteArray("at+mgop=usbpwrnow")
                               << QByteArray("\r\n+MGOP: usbpwrnow,2\r\n");
    QTest::newRow("temperature warning 2 fields")
        << QByteArray("at+mgop=tempwarnlvl") << QByteArray("\r\n+MGOP: tempwarnlvl,0\r\n");
    QTest::newRow("device mode router")
        << QByteArray("AT+MGOP=usbnetmod") << QByteArray("\r\n+MGOP: usbnetmod,0\r\n");
    QTest::newRow("network mode auto")
        << QByteArray("at+mgop=mododr") << QByteArray("\r\n+MGOP: mododr,0\r\n");
    QTest::newRow("temperature class")
        << QByteArray("at+mgop=tempclass") << QByteArray("\r\n+MGOP: tempclass,a\r\n");
    QTest::newRow("SIM management 11 fields")
        << QByteArray("at+mgop=simmgt")
        << QByteArray("\r\n+MGOP: simmgt,1,disable,3,disable,-100,8.8.8.8,3,1,disable,1\r\n");
    QTest::newRow("APN profile 9 fields")
        << QByteArray("at+mgop=profile")
        << QByteArray("\r\n+MGOP: profile,1,internet,internet.example.jp,,,0,2,1\r\n");
    QTest::newRow("db value in field 1")
        << QByteArray("at+mgop=dbget,device_usb_type,1")
        << QByteArray("\r\n+MGOP: dbget\r\ndevice_usb_type,main\r\n\r\nOK\r\n");
    QTest::newRow("dial-up profile on line 1, blank after =")
        << QByteArray("AT+mgop= dbget,dialup_profile_default_1")
        << QByteArray("\r\n+MGOP: dbget\r\ndialup_profile_default_1,1\r\n");
    QTest::newRow("update status") << QByteArray("at+mgop=dbget,fota_curr_istatus")
                                   << QByteArray("\r\nfota_curr_istatus,idle\r\n");
    QTest::newRow("unknown command") << QByteArray("AT+NOSUCH") << QByteArray("\r\nERROR\r\n");
    // A known name only answers in the forms it takes; here the test form "=?" of +CPIN gets
    // ERROR.
    QTest::newRow("known name in a form it does not take")
        << QByteArray("AT+CPIN=?") << QByteArray("\r\nERROR\r\n");
    QTest::newRow("second name of a command")
        << QByteArray("AT+GMM") << QByteArray("\r\nKTR-70HB\r\n\r\nOK\r\n");
    QTest::newRow("urc port query form")
        << QByteArray("at+urccfg?") << QByteArray("\r\n+URCCFG: \"urcport\",\"usb\"\r\n");
    // +MGOP has no query form; each of its settings is asked for by name after "=".
    QTest::newRow("settings only in their set form")
        << QByteArray("AT+MGOP?") << QByteArray("\r\nERROR\r\n");
    QTest::newRow("settings name with values it does not take")
        << QByteArray("AT+MGOP=connstat,1") << QByteArray("\r\nERROR\r\n");
    QTest::newRow("read-only setting refuses a value")
        << QByteArray("at+mgop=usbpwrnow,1")
        << QByteArray("\r\n+CME ERROR: Incorrect parameters\r\n");
    QTest::newRow("auto-entry PIN too short")
        << QByteArray("at+mgop=newpincode,12")
        << QByteArray("\r\n+CME ERROR: Incorrect parameters\r\n");
    QTest::newRow("wrong SIM PIN, verbose error")
        << QByteArray("AT+CLCK=\"SC\",1,\"0000\"")
        << QByteArray("\r\n+CME ERROR: incorrect password\r\n");
}

// isComplete checks for a final result as well, and waitForReceived confirms the simulator logged
// the command exactly as sent, letter case included.
void TestSimulator::answersInModemLayouts()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, expected);
    QVERIFY(startAndOpen());

    const QByteArray answer = m_port.exchange(command);
    QVERIFY2(answer.contains(expected), answer.constData());
    QVERIFY(RawPort::isComplete(answer));
    QVERIFY(m_sim->waitForReceived(QString::fromLatin1(command)));
}

// ATE1 itself is not echoed because echo was off when it arrived; ATE0 is echoed because echo was
// still on. An echo is the command and a carriage return, followed by the usual answer.
void TestSimulator::echoFollowsAte()
{
    QVERIFY(startAndOpen());
    QCOMPARE(m_port.exchange("AT"), QByteArray("\r\nOK\r\n"));
    QCOMPARE(m_port.exchange("ATE1"), QByteArray("\r\nOK\r\n"));
    QCOMPARE(m_port.exchange("AT+GSN"), QByteArray("AT+GSN\r\r\n356789012345675\r\n\r\nOK\r\n"));
    QCOMPARE(m_port.exchange("ATE0"), QByteArray("ATE0\r\r\nOK\r\n"));
    QCOMPARE(m_port.exchange("AT"), QByteArray("\r\nOK\r\n"));
}

// Starts with the SIM PIN and the device lock both on, so the SIM asks for its PIN and the device
// waits for its ME-PIN.
void TestSimulator::lockCodesCountAttempts()
{
    QVERIFY(startAndOpen({{"sim1.pinEnabled", true}, {"mePin.enabled", true}}));

    // SIM PIN: a wrong PIN costs an attempt, the right one unlocks.
    QVERIFY(m_port.exchange("AT+CPIN?").contains("+CPIN: SIM PIN"));
    // After one wrong PIN the ^CPIN answer shows the PIN counter at 2 of 3, where a ready SIM
    // shows 3.
    QVERIFY(m_port.exchange("AT^CPIN=\"1111\"").contains("+CME ERROR: incorrect password"));
    QVERIFY(m_port.exchange("AT^CPIN?").contains("^CPIN: SIM PIN,2,10,2,10,3"));
    QVERIFY(m_port.exchange("AT^CPIN=\"1234\"").endsWith("\r\nOK\r\n"));
    QVERIFY(m_port.exchange("AT+CPIN?").contains("+CPIN: READY"));

    // ME-PIN: the device waits for it (state 1) until the right one is entered (state 2).
    QVERIFY(m_port.exchange("AT^DEVLOCK=1").contains("^DEVLOCK: 1,1,0,5"));
    // A wrong ME-PIN takes the attempts in field 4 from 5 to 4; the right one brings them back to
    // 5.
    QVERIFY(m_port.exchange("AT^DEVLOCK=1,2,\"000000\"").contains("incorrect password"));
    QVERIFY(m_port.exchange("AT^DEVLOCK=1").contains("^DEVLOCK: 1,1,0,4"));
    QVERIFY(m_port.exchange("AT^DEVLOCK=1,2,\"123456\"").endsWith("\r\nOK\r\n"));
    QVERIFY(m_port.exchange("AT^DEVLOCK=1").contains("^DEVLOCK: 1,2,0,5"));
}

// The counters run out as a SIM's and the device lock's do: PIN attempts used up, the SIM
// wants its PUK; PUK attempts used up, the SIM fails; no ME-PIN attempt left, the device
// refuses every code, the right one too.
void TestSimulator::lockCodesRunOut()
{
    // With one PIN attempt and two PUK attempts, a single wrong PIN is enough to reach the PUK
    // state, and two wrong PUKs reach the failure.
    QVERIFY(startAndOpen({{"sim1.pinEnabled", true},
                          {"sim1.pinAttempts", 1},
                          {"sim1.pukAttempts", 2},
                          {"mePin.enabled", true},
                          {"mePin.attempts", 1}}));

    QVERIFY(m_port.exchange("AT+CPIN=\"1111\"").contains("incorrect password"));
    QVERIFY(m_port.exchange("AT+CPIN?").contains("+CPIN: SIM PUK"));
    // Counters read PUK 2 left and PIN 0 left.
    QVERIFY(m_port.exchange("AT^CPIN?").contains("^CPIN: SIM PUK,2,2,0,10,3"));
    // The SIM-PIN commands wait for the PUK as well.
    QVERIFY(m_port.exchange("AT+CLCK=\"SC\",0,\"1234\"").contains("SIM PUK required"));
    // A PUK entry is the PUK and then the new PIN; a wrong PUK takes its counter from 2 to 1.
    QVERIFY(m_port.exchange("AT^CPIN=\"00000000\",\"4321\"").contains("incorrect password"));
    QVERIFY(m_port.exchange("AT^CPIN?").contains("^CPIN: SIM PUK,1,1,0,10,3"));
    // The last wrong PUK is answered with the failure itself.
    QVERIFY(m_port.exchange("AT^CPIN=\"00000000\",\"4321\"").contains("SIM failure"));
    QVERIFY(m_port.exchange("AT+CPIN?").contains("+CME ERROR: SIM failure"));
    // Once failed, the SIM stays failed: even this PUK gets the failure, not an attempt.
    QVERIFY(m_port.exchange("AT^CPIN=\"12345678\",\"4321\"").contains("SIM failure"));

    QVERIFY(m_port.exchange("AT^DEVLOCK=1,2,\"000000\"").contains("incorrect password"));
    // One wrong ME-PIN leaves 0 attempts in field 4, so the right code is refused afterwards.
    QVERIFY(m_port.exchange("AT^DEVLOCK=1").contains("^DEVLOCK: 1,1,0,0"));
    QVERIFY(m_port.exchange("AT^DEVLOCK=1,2,\"123456\"").contains("operation not allowed"));
}

// The PIN handed over with newpincode is entered by the device itself when it powers up with
// autocpin on; a PIN that is not the SIM's is not entered (and costs nothing).
void TestSimulator::autoEntryUnlocksSimAtPowerUp()
{
    // The short reset delay keeps the AT+RESET round trip quick.
    QVERIFY(startAndOpen({{"sim1.pinEnabled", true}, {"resetDelayMs", 200}}));
    QCOMPARE(m_port.exchange("AT+MGOP=autocpin,1"), QByteArray("\r\nOK\r\n"));
    QCOMPARE(m_port.exchange("AT+MGOP=newpincode,1234"), QByteArray("\r\nOK\r\n"));
    QVERIFY(m_port.exchange("AT+MGOP=autocpin").contains("+MGOP: autocpin,1"));
    // A PIN with a non-digit is refused and the stored 1234 stays; the SIM is still locked because
    // the PIN is only entered at power-up.
    QVERIFY(m_port.exchange("AT+MGOP=newpincode,12a4").contains("Incorrect parameters"));
    QVERIFY(m_port.exchange("AT+CPIN?").contains("+CPIN: SIM PIN"));

    QCOMPARE(m_port.exchange("AT+RESET"), QByteArray("\r\nOK\r\n"));
    // A reset takes the ports away and brings a new AT port back, so the old one is closed and the
    // new path opened.
    QVERIFY(m_sim->waitForPortsGone());
    QVERIFY(m_sim->waitForPortsContaining(kAtPortText));
    m_port.close();
    QVERIFY(m_port.open(m_sim->atPortPath()));
    QVERIFY(m_port.exchange("AT+CPIN?").contains("+CPIN: READY"));

    // 9275 is accepted as a setting but is not the SIM's PIN, so after the reboot the SIM still
    // asks for it with every counter at 3.
    QCOMPARE(m_port.exchange("AT+MGOP=newpincode,9275"), QByteArray("\r\nOK\r\n"));
    QCOMPARE(m_sim->control("reboot"), QStringLiteral("ok"));
    QVERIFY(m_sim->waitForPortsGone());
    QVERIFY(m_sim->waitForPortsContaining(kAtPortText));
    m_port.close();
    QVERIFY(m_port.open(m_sim->atPortPath()));
    QVERIFY(m_port.exchange("AT+CPIN?").contains("+CPIN: SIM PIN"));
    QVERIFY(m_port.exchange("AT^CPIN?").contains("^CPIN: SIM PIN,3,10,3,10,3"));
}

// Commands that start with a refused prefix are answered with an error and not carried out;
// the rest of the device answers as before.
void TestSimulator::refusedPrefixesChangeNothing()
{
    // The refuse list is split at "|". "AT+MGOP=mododr," matches only the set form, so the query
    // still answers; the second prefix is lower case yet refuses the upper-case command, so
    // matching ignores letter case.
    QVERIFY(startAndOpen({{"refuse", "AT+MGOP=mododr,|at+mgop=autocpin,1"}}));
    QVERIFY(m_port.exchange("AT+MGOP=mododr,3").contains("+CME ERROR: operation not allowed"));
    QVERIFY(m_port.exchange("AT+MGOP=autocpin,1").contains("operation not allowed"));
    QVERIFY(m_port.exchange("AT+MGOP=mododr").contains("+MGOP: mododr,0"));
    QVERIFY(m_port.exchange("AT+MGOP=autocpin").contains("+MGOP: autocpin,0"));
    // An empty value clears the list; the network-mode delay is set to 0 before the mode set whose
    // answer is compared whole.
    QCOMPARE(m_sim->control("set refuse"), QStringLiteral("ok"));
    QCOMPARE(m_sim->control("set networkModeDelayMs 0"), QStringLiteral("ok"));
    QCOMPARE(m_port.exchange("AT+MGOP=mododr,3"), QByteArray("\r\nOK\r\n"));
    QVERIFY(m_port.exchange("AT+MGOP=mododr").contains("+MGOP: mododr,3"));
}

void TestSimulator::unplugAndPlugGiveNewPort()
{
    // The ports file holds one line per port, its path, a tab and its text.
    QVERIFY(startAndOpen());
    const QString first = m_sim->atPortPath();
    QVERIFY(m_sim->portsFileText().contains(first + QLatin1Char('\t') + kAtPortText));

    QCOMPARE(m_sim->control(QStringLiteral("unplug")), QStringLiteral("ok"));
    QVERIFY(m_sim->waitForPortsGone());
    // After the unplug nothing more arrives, the line reports a hang-up and writes fail; the port
    // must be closed and a new one opened.
    QVERIFY(m_port.readUntil("OK", 2000).isEmpty());
    QVERIFY(m_port.hungUp());
    QVERIFY(!m_port.write("AT\r\n"));
    m_port.close();

    // The plug reply is "ok " followed by the new path, so mid(3) leaves the path alone, and it
    // must differ from the first.
    const QString reply = m_sim->control(QStringLiteral("plug"));
    QVERIFY2(reply.startsWith(QLatin1String("ok /dev/pts/")), qPrintable(reply));
    const QString second = reply.mid(3);
    QVERIFY(second != first);
    QVERIFY(m_sim->waitForPortsContaining(second));
    QCOMPARE(m_sim->atPortPath(), second);
    QVERIFY(m_port.open(second));
    QCOMPARE(m_port.exchange("AT"), QByteArray("\r\nOK\r\n"));
}

void TestSimulator::resetComesBackAsNewPort()
{
    // The new path after a reset is found through the AT port text, not the old path.
    QVERIFY(startAndOpen({{"resetDelayMs", 200}}));
    const QString first = m_sim->atPortPath();
    QCOMPARE(m_port.exchange("AT+RESET"), QByteArray("\r\nOK\r\n"));
    QVERIFY(m_sim->waitForPortsGone());
    QVERIFY(m_sim->waitForPortsContaining(kAtPortText));
    QVERIFY(m_sim->atPortPath() != first);
}

void TestSimulator::chunkFaultArrivesInPieces()
{
    QVERIFY(startAndOpen());
    // The unfaulted answer is taken first as the reference the pieces must add up to.
    const QByteArray whole = m_port.exchange("ati");
    QVERIFY(RawPort::isComplete(whole));

    // With three chunks the same answer arrives in at least three reads, joins back to the
    // reference, and the first read stops before OK.
    QCOMPARE(m_sim->control(QStringLiteral("fault chunks 3")), QStringLiteral("ok"));
    QVERIFY(m_port.write("ati\r\n"));
    const QList<QByteArray> pieces = m_port.readPieces("\r\nOK\r\n", 3000);
    QVERIFY2(pieces.size() >= 3, qPrintable(QString::number(pieces.size())));
    QCOMPARE(pieces.join(), whole);
    QVERIFY(!pieces.first().contains("OK"));
}

void TestSimulator::hangupFaultEndsWithPollHup()
{
    QVERIFY(startAndOpen());
    // The line drops 200 ms after the first half, so the client can read that half.
    QCOMPARE(m_sim->control(QStringLiteral("fault hangup 200")), QStringLiteral("ok"));
    // Only the first part of the answer arrives before the line drops, so readUntil ends on the
    // hang-up, not on OK, and later writes fail.
    QVERIFY(m_port.write("ati\r\n"));
    const QByteArray part = m_port.readUntil("\r\nOK\r\n", 3000);
    QVERIFY(m_port.hungUp());
    QVERIFY(!part.isEmpty());
    QVERIFY(!part.contains("OK"));
    QVERIFY(!m_port.write("AT\r\n"));
    QVERIFY(m_sim->waitForPortsGone());
}

// Incomplete answers give a byte count to read instead of an answer to wait for; silent reads 0
// bytes and garbage at least 40.
void TestSimulator::faultsShapeOnlyTheNextAnswer_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("minimumSize");

    QTest::newRow("silent: nothing at all") << QStringLiteral("fault silent") << false << 0;
    QTest::newRow("garbage: no final result") << QStringLiteral("fault garbage") << false << 40;
    QTest::newRow("big: over 1 KiB before OK") << QStringLiteral("fault big 1500") << true << 1500;
    QTest::newRow("late: whole answer") << QStringLiteral("fault late 300") << true << 6;
    QTest::newRow("cleared: normal answer") << QStringLiteral("fault clear") << true << 6;
}

void TestSimulator::faultsShapeOnlyTheNextAnswer()
{
    QFETCH(QString, fault);
    QFETCH(bool, complete);
    QFETCH(int, minimumSize);
    QVERIFY(startAndOpen());
    // The clear row first sets a silent fault, so a normal answer shows that clear cancels the
    // pending fault.
    if (fault == QLatin1String("fault clear"))
        QCOMPARE(m_sim->control(QStringLiteral("fault silent")), QStringLiteral("ok"));
    QCOMPARE(m_sim->control(fault), QStringLiteral("ok"));

    QVERIFY(m_port.write("AT+CPIN?\r\n"));
    // readAnswer would wait for a final result that incomplete answers never send, so those are
    // read by size; every timeout is above the 300 ms late delay.
    const QByteArray answer =
        complete ? m_port.readAnswer(3000) : m_port.readBytes(minimumSize, 3000);
    QCOMPARE(RawPort::isComplete(answer), complete);
    QVERIFY2(answer.size() >= minimumSize, qPrintable(QString::number(answer.size())));
    // A fault never turns the answer into an error; lower-case "error" is checked because the
    // garbage bytes may hold anything else.
    QVERIFY(!answer.contains("error"));
    if (complete) {
        QVERIFY(answer.startsWith("\r\n+CPIN: READY\r\n"));
        QVERIFY(answer.endsWith("\r\nOK\r\n"));
    }

    // The fault was spent, and nothing of the faulted answer is still on its way: answers
    // come in order, so the next command's answer is exactly its own.
    QCOMPARE(m_port.exchange("AT"), QByteArray("\r\nOK\r\n"));
}

void TestSimulator::rawFaultWritesGivenPieces()
{
    QVERIFY(startAndOpen());
    // In the control line "\\r\\n" stands for a carriage return and line feed and "|" separates
    // the pieces, which arrive as two separate reads exactly as given.
    QCOMPARE(m_sim->control(QStringLiteral(
                 "fault raw \\r\\n+COPS: 0,0,\"TOKYO LINE\",7\\r\\n|\\r\\nOK\\r\\n")),
             QStringLiteral("ok"));
    QVERIFY(m_port.write("AT+COPS?\r\n"));
    const QList<QByteArray> pieces = m_port.readPieces("\r\nOK\r\n", 3000);
    QCOMPARE(pieces, QList<QByteArray>({"\r\n+COPS: 0,0,\"TOKYO LINE\",7\r\n", "\r\nOK\r\n"}));
    // The next AT+COPS? answers from the normal state, so the raw fault shaped only one answer.
    QCOMPARE(m_port.exchange("AT+COPS?"), QByteArray("\r\n+COPS: 0,2,\"44010\",7\r\n\r\nOK\r\n"));
}

void TestSimulator::bootloaderUpdateAnswersInSteps()
{
    QVERIFY(startAndOpen());
    // The update answers in four separate writes, the first at 25 and the last at 100 with the
    // final OK; the wait is longer than elsewhere.
    QVERIFY(m_port.write("AT+MGBTUPDATE\r\n"));
    const QList<QByteArray> pieces = m_port.readPieces("\r\nOK\r\n", 5000);
    QCOMPARE(pieces.size(), 4);
    QCOMPARE(pieces.first(), QByteArray("\r\n+MGBTUPDATE: 25\r\n"));
    QCOMPARE(pieces.last(), QByteArray("\r\n+MGBTUPDATE: 100\r\n\r\nOK\r\n"));
}

void TestSimulator::stateFileValuesShowInAnswers()
{
    // Dotted keys reach into nested state, such as the signal or the second SIM slot.
    QVERIFY(startAndOpen({
        {"imei", "490154203237518"},
        {"firmware", "v2.3.4"},
        {"phoneNumber", "09011112222"},
        {"networkType", "NR5G"},
        {"signal.nrRsrp", 48},
        {"deviceMode", "modem"},
        {"sim2.present", true},
    }));
    QVERIFY(m_port.exchange("AT+GSN").contains("\r\n490154203237518\r\n"));
    QVERIFY(m_port.exchange("ati").contains("Revision: v2.3.4\r\nIMEI: 490154203237518\r\n"));
    // A number without a leading "+" is given type 129, where the default "+" number shows 145.
    QVERIFY(m_port.exchange("AT+CNUM").contains("+CNUM: ,\"09011112222\",129"));
    QVERIFY(m_port.exchange("AT^HCSQ?").contains("^HCSQ: 0,1,\"NR5G\",76,48,60"));
    // With NR5G the system-mode field before the name reads 7, where LTE reads 6.
    QVERIFY(m_port.exchange("AT^SYSINFOEX").contains(",7,\"NR5G\","));
    // Device mode "modem" reads 1, where the default router reads 0.
    QVERIFY(m_port.exchange("AT+MGOP=usbnetmod").contains("+MGOP: usbnetmod,1"));
    QVERIFY(m_port.exchange("AT^SIMSLOT?").contains("^SIMSLOT: 1,1,1,0"));
    // received() lists each command once, in the order and letter case it was sent.
    QCOMPARE(m_sim->received(), QStringList({"AT+GSN", "ati", "AT+CNUM", "AT^HCSQ?", "AT^SYSINFOEX",
                                             "AT+MGOP=usbnetmod", "AT^SIMSLOT?"}));
}

void TestSimulator::controlSetChangesAnswer()
{
    QVERIFY(startAndOpen());
    QCOMPARE(m_sim->control(QStringLiteral("set usbPower 90")), QStringLiteral("ok"));
    QVERIFY(m_port.exchange("at+mgop=usbpwrnow").contains("+MGOP: usbpwrnow,90\r\n"));
    // The rest of the control line after the key is the value, spaces included.
    QCOMPARE(m_sim->control(QStringLiteral("set operator.name Mobile West")), QStringLiteral("ok"));
    QCOMPARE(m_sim->control(QStringLiteral("set operator.format 0")), QStringLiteral("ok"));
    QVERIFY(m_port.exchange("AT+COPS?").contains("+COPS: 0,0,\"Mobile West\",7"));

    // Commands change the state as well, and the control socket sees it.
    QVERIFY(m_port.exchange("AT+MGOP=autoins,0").endsWith("\r\nOK\r\n"));
    // AT commands change the state too: autoins,0 is read back under the key autoInstall as false,
    // and dump shows the state as JSON.
    QCOMPARE(m_sim->control(QStringLiteral("get autoInstall")), QStringLiteral("ok false"));
    QVERIFY(m_sim->control(QStringLiteral("dump")).contains("\"usbPower\":90"));

    QVERIFY(m_sim->control(QStringLiteral("set noSuchKey 1")).startsWith("error"));
    QVERIFY(m_sim->control(QStringLiteral("set radio 7")).startsWith("error"));
    QVERIFY(m_sim->control(QStringLiteral("frobnicate")).startsWith("error"));
}

// Command words ignore letter case; wrong word counts for get, set and mbn echo the whole line as
// unknown, while mode and fault reply with their usage line.
void TestSimulator::controlRepliesFollowTheirWords_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reply");

    const QString modeUsage = QStringLiteral("error mode normal|download|diag|diagnostics|cdrom|"
                                             "absent");
    const QString faultUsage = QStringLiteral("error fault chunks N|late MS|big N|silent|"
                                              "garbage|hangup [MS]|raw TEXT|clear");

    QTest::newRow("get") << "get imei"
                         << "ok 356789012345675";
    QTest::newRow("command word in any case") << "GET imei"
                                              << "ok 356789012345675";
    QTest::newRow("get unknown key") << "get noSuchKey"
                                     << "error unknown key noSuchKey";
    QTest::newRow("get without its key") << "get"
                                         << "error unknown command: get";
    QTest::newRow("get with two keys") << "get imei model"
                                       << "error unknown command: get imei model";
    QTest::newRow("set without its key") << "set"
                                         << "error unknown command: set";
    QTest::newRow("mbn in router mode") << "mbn"
                                        << "ok -";
    QTest::newRow("mbn takes no words") << "mbn now"
                                        << "error unknown command: mbn now";
    QTest::newRow("plug while plugged") << "plug"
                                        << "error already plugged";
    QTest::newRow("mode without its mode") << "mode" << modeUsage;
    QTest::newRow("unknown mode") << "mode sleeping" << modeUsage;
    QTest::newRow("mode with a word too many") << "mode normal now" << modeUsage;
    QTest::newRow("fault without its word") << "fault" << faultUsage;
    QTest::newRow("unknown fault") << "fault flaky" << faultUsage;
    // The limits are at least 2 chunks, late of 0 or more, big of 1 or more, and hangup with at
    // most one non-negative delay.
    QTest::newRow("chunks below 2") << "fault chunks 1" << faultUsage;
    QTest::newRow("chunks without a number") << "fault chunks" << faultUsage;
    QTest::newRow("chunks not a number") << "fault chunks many" << faultUsage;
    QTest::newRow("negative late") << "fault late -1" << faultUsage;
    QTest::newRow("big of nothing") << "fault big 0" << faultUsage;
    QTest::newRow("silent with a word") << "fault silent now" << faultUsage;
    QTest::newRow("negative hangup delay") << "fault hangup -1" << faultUsage;
    QTest::newRow("hangup with two delays") << "fault hangup 10 20" << faultUsage;
    QTest::newRow("raw without text") << "fault raw" << faultUsage;
    QTest::newRow("fault word in any case") << "fault CHUNKS 2"
                                            << "ok";
    QTest::newRow("late of zero") << "fault late 0"
                                  << "ok";
    QTest::newRow("hangup without delay") << "fault hangup"
                                          << "ok";
}

void TestSimulator::controlRepliesFollowTheirWords()
{
    QFETCH(QString, line);
    QFETCH(QString, reply);
    QVERIFY(startAndOpen());
    QCOMPARE(m_sim->control(line), reply);
}

void TestSimulator::otherModesListTheirPorts_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("volume");

    QTest::newRow("download") << "download"
                              << "QDLoader 9008"
                              << "";
    QTest::newRow("diag") << "diag"
                          << "DIAG 901D"
                          << "";
    QTest::newRow("diagnostics") << "diagnostics"
                                 << "VARL KTR-70HB Diagnostics Driver"
                                 << "";
    QTest::newRow("cdrom: a volume, no port") << "cdrom"
                                              << ""
                                              << "\tCDFS\tKTR-70HB";
    QTest::newRow("absent: nothing") << "absent"
                                     << ""
                                     << "";
}

// In every other mode the AT port text is gone from the ports file; only the cdrom mode lists a
// volume.
void TestSimulator::otherModesListTheirPorts()
{
    QFETCH(QString, mode);
    QFETCH(QString, port);
    QFETCH(QString, volume);
    QVERIFY(startAndOpen());

    QVERIFY(m_sim->control(QStringLiteral("mode ") + mode).startsWith(QLatin1String("ok")));
    if (port.isEmpty())
        QVERIFY(m_sim->waitForPortsGone());
    else
        QVERIFY(m_sim->waitForPortsContaining(port));
    QVERIFY(!m_sim->portsFileText().contains(kAtPortText));
    if (volume.isEmpty())
        QVERIFY(m_sim->volumesFileText().trimmed().isEmpty());
    else
        QVERIFY(m_sim->volumesFileText().contains(volume));

    // Back in normal mode the AT port returns and the volume is removed.
    QVERIFY(m_sim->control(QStringLiteral("mode normal")).startsWith(QLatin1String("ok")));
    QVERIFY(m_sim->waitForPortsContaining(kAtPortText));
    QVERIFY(m_sim->volumesFileText().trimmed().isEmpty());

    // Quitting takes the device's lines out of the files.
    m_sim->stop();
    QVERIFY(m_sim->portsFileText().trimmed().isEmpty());
}

// The CD-ROM drive's SCSI commands (control command scsi): only the mode switch with status
// GOOD turns the device into a modem; everything else leaves it a CD-ROM.
void TestSimulator::cdromDriveCommands_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("switches");

    // A switch time of 0 lets the port appear without delay once the switch is accepted.
    const QJsonObject quick{{"cdrom.switchMs", 0}};
    QTest::newRow("the mode switch") << "cdrom" << quick << "scsi 11EE010100010000"
                                     << "ok 0" << true;
    // Hex bytes may be separated by spaces; the reply after "ok" is the SCSI status, 0 for GOOD.
    QTest::newRow("the mode switch, bytes apart")
        << "cdrom" << quick << "scsi 11 ee 01 01 00 01 00 00"
        << "ok 0" << true;
    // Forcing status 2 makes the drive refuse even the mode switch.
    QTest::newRow("refused by the drive")
        << "cdrom" << QJsonObject{{"cdrom.switchMs", 0}, {"cdrom.scsiStatus", 2}}
        << "scsi 11EE010100010000"
        << "ok 2" << false;
    QTest::newRow("another command: CHECK CONDITION") << "cdrom" << quick << "scsi 1200000000"
                                                      << "ok 2" << false;
    QTest::newRow("not hexadecimal") << "cdrom" << quick << "scsi 11EG"
                                     << "error scsi HEX (1 to 16 bytes)" << false;
    QTest::newRow("no CD-ROM in normal mode") << "normal" << quick << "scsi 11EE010100010000"
                                              << "error no cd-rom drive" << false;
}

void TestSimulator::cdromDriveCommands()
{
    QFETCH(QString, mode);
    QFETCH(QJsonObject, state);
    QFETCH(QString, command);
    QFETCH(QString, reply);
    QFETCH(bool, switches);
    // start is given the mode as well, so the simulator powers up directly in it.
    QVERIFY2(m_sim->start(state, mode), qPrintable(m_sim->errorString()));
    if (mode == "cdrom") {
        // The volume names its device node, a plain file.
        const QString node = m_sim->dir() + "/cdrom-device";
        QVERIFY(m_sim->volumesFileText().contains("\tCDFS\tKTR-70HB\t" + node));
        QVERIFY(QFileInfo(node).isFile());
    }
    QCOMPARE(m_sim->control(command), reply);
    if (switches) {
        QVERIFY(m_sim->waitForPortsContaining(kAtPortText));
        QVERIFY(m_sim->volumesFileText().trimmed().isEmpty());
    } else if (mode == "cdrom") {
        // The short wait gives an unwanted switch time to show before the volume and the empty
        // ports file are checked.
        QTest::qWait(100);
        QVERIFY(m_sim->volumesFileText().contains("KTR-70HB"));
        QVERIFY(m_sim->portsFileText().trimmed().isEmpty());
    }
}

// The simulator's log holds every code a program sent: only its owner reads it.
void TestSimulator::eventLogOwnerOnly()
{
    QVERIFY(m_sim->start());
    // None of the group or other bits may be set on the log, while the owner can read it.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(m_sim->logPath()).permissions() & others, QFile::Permissions());
    QVERIFY(QFileInfo(m_sim->logPath()).permissions() & QFile::ReadOwner);
}

void TestSimulator::receivedBytesLogged_data()
{
    QTest::addColumn<bool>("logBytes");
    QTest::newRow("--log-bytes: every byte as written") << true;
    QTest::newRow("without it: the commands only") << false;
}

// The bytes exactly as the program wrote them, line ends and stray line feeds included; the
// commands are the same either way.
void TestSimulator::receivedBytesLogged()
{
    QFETCH(bool, logBytes);
    // Byte logging is a start option, so it is set before the simulator starts.
    m_sim->setLogBytes(logBytes);
    QVERIFY(startAndOpen());
    QVERIFY(m_port.write("AT\r\n"));
    QVERIFY(!m_port.readAnswer(3000).isEmpty());
    // A stray leading line feed and a lone carriage return still end a command: received() shows
    // the two commands, receivedBytes() every byte in order, or nothing without the option.
    QVERIFY(m_port.write("\nat+gsn\r"));
    QVERIFY(!m_port.readAnswer(3000).isEmpty());
    QCOMPARE(m_sim->received(), (QStringList{"AT", "at+gsn"}));
    QCOMPARE(m_sim->receivedBytes(), logBytes ? QByteArray("AT\r\n\nat+gsn\r") : QByteArray());
}

// Runs without a GUI application object; init and cleanup wrap every case and every data row.
QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
