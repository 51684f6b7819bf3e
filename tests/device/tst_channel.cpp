// The AT channel against the simulated device over a real pseudo-terminal.
#include "device/command.h"
#include "device/readchain.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(Command::Result)

class TestChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exchangeIsLogged();
    void answerShapes_data();
    void answerShapes();
    void timeoutKeepsPortOpen();
    void longAnswerKeepsItsEnd();
    void lastChunkOnlyForFirmwareTransfer();
    void hangUpAfterWriteIsLineError();
    void hangUpDuringAnswerClosesPort();
    void writeFailureClosesAndNextCallSearches();
    void checkAtPortClosesWhenDeviceGone();
    void laterMatchingPortWins();
    void findAtPortTakesWholeWindow();
    void presenceTests();
    void codesMaskedInLogOnly();
    void lateAnswerNotTakenForNext();
    void quickReplugIsAnnounced();
    void sequenceStopsAtFirstTimeout_data();
    void sequenceStopsAtFirstTimeout();
    void readChainStallsLikeSequence();
    void readChainOneAtATimeAndStop();

    // The queue: request(), Command::Run.
    void requestResults_data();
    void requestResults();
    void requestsGoOneAtATimeInOrder();
    void runOwnsChannel_data();
    void runOwnsChannel();
    void sendAtAndQueue();
    void goneContextDropsCallbackOnly();
    void eventLoopRunsDuringLongExchange();

private:
    // Queues command and waits for its reply.
    bool request(const QByteArray &command, unsigned timeoutMs, Command::Reply *reply);

    static QString escaped(const QString &text);

    TestEnvironment env;
    SimulatorProcess *sim = nullptr;
    Command *command = nullptr;
};

void TestChannel::initTestCase()
{
    QVERIFY(env.isValid());
}

void TestChannel::init()
{
    env.clearRunLog();
    sim = new SimulatorProcess();
    QVERIFY2(sim->start(), "simulator did not start");
    command = new Command();
}

void TestChannel::cleanup()
{
    delete command;
    command = nullptr;
    delete sim;
    sim = nullptr;
}

// Control commands carry answers with \r and \n escaped.
QString TestChannel::escaped(const QString &text)
{
    QString out = text;
    out.replace("\r", "\\r").replace("\n", "\\n");
    return out;
}

void TestChannel::exchangeIsLogged()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT+CGSN\r\n", &answer, 3000, "OK", "ERROR")
            || command->SendAT("AT+GSN\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(command->IsOpen());
    QVERIFY(answer.contains("OK"));
    const QString log = env.runLog().text();
    QVERIFY(log.contains("Open com succes"));
    QRegularExpression sent(R"(\[INFO  \] \[\d+\] \[\d+\] -- SendAT --> AT\+C?GSN\r\n)");
    QVERIFY2(sent.match(log).hasMatch(), qPrintable(log));
    QVERIFY(!env.runLog().answers().isEmpty());
    QVERIFY(log.contains("):Command::SendAT]"));
    QVERIFY(sim->waitForReceived("AT+GSN", 1000) || sim->waitForReceived("AT+CGSN", 1000));
}

void TestChannel::answerShapes_data()
{
    QTest::addColumn<QString>("raw"); // the device's answer; '|' separates the reads
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("answer");

    // clang-format off
    QTest::newRow("answer in two pieces")
        << "\r\n+CNUM: ,\"+819012345678\",145\r\n|\r\nOK\r\n" << true
        << "\r\n+CNUM: ,\"+819012345678\",145\r\n\r\nOK\r\n";
    QTest::newRow("OK inside a longer word ends the exchange")
        << "\r\n+COPS: 0,0,\"BOOKING\",7\r\n|\r\nOK\r\n" << true
        << "\r\n+COPS: 0,0,\"BOOKING\",7\r\n";
    QTest::newRow("error inside a quoted value")
        << "\r\n+COPS: 0,0,\"error net\",7\r\n\r\nOK\r\n" << false
        << "\r\n+COPS: 0,0,\"error net\",7\r\n\r\nOK\r\n";
    QTest::newRow("device error") << "\r\nERROR\r\n" << false << "\r\nERROR\r\n";
    QTest::newRow("extended error") << "\r\n+CME ERROR: 10\r\n" << false
                                    << "\r\n+CME ERROR: 10\r\n";
    QTest::newRow("empty reads between pieces")
        << "\r\n+CSQ: 20,99\r\n||\r\nOK\r\n" << true << "\r\n+CSQ: 20,99\r\n\r\nOK\r\n";
    // clang-format on
}

void TestChannel::answerShapes()
{
    QFETCH(QString, raw);
    QFETCH(bool, result);
    QFETCH(QString, answer);
    QCOMPARE(sim->control("fault raw " + escaped(raw)).left(2), QString("ok"));
    QByteArray got;
    QCOMPARE(command->SendAT("AT+COPS?\r\n", &got, 3000, "OK", "ERROR"), result);
    QCOMPARE(QString::fromUtf8(got), answer);
    QVERIFY(command->IsOpen());
}

void TestChannel::timeoutKeepsPortOpen()
{
    QByteArray answer("stale");
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(sim->control("fault silent").left(2), QString("ok"));
    QVERIFY(!command->SendAT("AT+CSQ\r\n", &answer, 500, "OK", "ERROR"));
    QVERIFY(answer.isEmpty());
    QVERIFY(command->IsOpen());
    QVERIFY(env.runLog().text().contains("SendAT --> AT+CSQ"));
    QCOMPARE(env.runLog().answers().size(), 1); // only the first exchange's answer
    // The channel is still usable.
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
}

void TestChannel::longAnswerKeepsItsEnd()
{
    QCOMPARE(sim->control("fault big 3000").left(2), QString("ok"));
    QByteArray answer;
    QVERIFY(command->SendAT("ati\r\n", &answer, 5000, "OK", "ERROR"));
    QVERIFY2(answer.size() > 3000, QByteArray::number(answer.size()).constData());
    QVERIFY(answer.endsWith("OK\r\n"));
    QVERIFY(env.runLog().text().contains("OK\r\n"));
}

void TestChannel::lastChunkOnlyForFirmwareTransfer()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT+MGBTUPDATE\r\n", &answer, 5000, "OK", "ERROR"));
    QVERIFY(answer.contains("OK"));
    // Earlier progress pieces are not kept.
    QStringList sent;
    for (const QString &line : sim->logLines()) {
        if (line.startsWith("tx\t"))
            sent << QString::fromUtf8(SimulatorProcess::unescape(line.mid(3).toUtf8()));
    }
    QVERIFY2(sent.size() >= 2, qPrintable(sent.join(" / ")));
    QVERIFY(!answer.contains(sent.first().toUtf8()));
}

void TestChannel::hangUpAfterWriteIsLineError()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    // The channel announces the line error to whoever registered; the window stops polling.
    int announced = 0;
    bool openWhenAnnounced = true;
    command->setLineErrorHandler([&] {
        ++announced;
        openWhenAnnounced = command->IsOpen();
    });
    QCOMPARE(sim->control("fault hangup").left(2), QString("ok"));
    QVERIFY(!command->SendAT("AT+CSQ\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(!command->IsOpen());
    QCOMPARE(announced, 1);
    QVERIFY(!openWhenAnnounced); // the port is closed before the handler runs
    QVERIFY(env.runLog().text().contains("close com"));
}

void TestChannel::hangUpDuringAnswerClosesPort()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(sim->control("fault late 400").left(2), QString("ok"));
    QCOMPARE(sim->control("fault hangup").left(2), QString("ok"));
    QVERIFY(!command->SendAT("AT+CSQ\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(!command->IsOpen());
    QVERIFY(answer.isEmpty());
    QVERIFY(!env.runLog().text().contains("close com")); // a failed read closes without a log line

    QCOMPARE(sim->control("plug").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText, 5000));
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(env.runLog().text().count("Open com succes"), 2);
}

void TestChannel::writeFailureClosesAndNextCallSearches()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    const QString firstPort = sim->atPortPath();
    QCOMPARE(sim->control("unplug").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsGone(5000));
    QVERIFY(!command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(!command->IsOpen());
    QVERIFY(env.runLog().text().contains("sendAT fail"));
    // Still unplugged: the next call searches, finds nothing and writes nothing.
    QVERIFY(!command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(env.runLog().sentCommands().size(), 1);

    QCOMPARE(sim->control("plug").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText, 5000));
    QVERIFY(sim->atPortPath() != firstPort || !firstPort.isEmpty());
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(command->IsOpen());
}

void TestChannel::checkAtPortClosesWhenDeviceGone()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(command->CheckATPort());
    QVERIFY(command->IsOpen());
    QCOMPARE(sim->control("unplug").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsGone(5000));
    QVERIFY(!command->CheckATPort());
    QVERIFY(!command->IsOpen());
    QVERIFY(env.runLog().text().contains("close com"));
}

void TestChannel::laterMatchingPortWins()
{
    const QString real = sim->atPortPath();
    QVERIFY(!real.isEmpty());
    QTemporaryDir dir;
    const QString listPath = dir.filePath("ports.txt");
    const QByteArray saved = qgetenv("LINKPANEL_PORTS_FILE");
    qputenv("LINKPANEL_PORTS_FILE", listPath.toLocal8Bit());

    auto writeList = [&](const QStringList &paths) {
        QFile file(listPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &path : paths)
            file.write((path + "\tVARL KTR-70HB USB Serial Driver (Interface 2)\n").toUtf8());
    };
    const QString missing = dir.filePath("no-such-port");
    QByteArray answer;

    writeList({missing, real});
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    command->CloseCom();

    writeList({real, missing});
    QVERIFY(!command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(env.runLog().text().contains("Open com fail"));

    qputenv("LINKPANEL_PORTS_FILE", saved);
}

void TestChannel::findAtPortTakesWholeWindow()
{
    int number = -1;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(command->FindATPort(&number, 200));
    // Both clocks count whole milliseconds: allow the one that truncation can take off.
    QVERIFY2(timer.elapsed() >= 199, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(number, 0); // a pseudo-terminal has no COM number

    QCOMPARE(sim->control("unplug").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsGone(5000));
    timer.restart();
    QVERIFY(!command->FindATPort(&number, 100));
    QVERIFY2(timer.elapsed() >= 99, qPrintable(QString::number(timer.elapsed())));
}

void TestChannel::presenceTests()
{
    QVERIFY(command->HasATPort());
    QVERIFY(!command->HasDownloadPort());
    QCOMPARE(sim->control("mode download").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsContaining(Command::kDownloadPortText, 5000));
    QVERIFY(command->HasDownloadPort());
    QVERIFY(!command->HasATPort());
    QCOMPARE(sim->control("mode diag").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsContaining(Command::kDiagPortText, 5000));
    QVERIFY(command->HasDiagPort());
    QCOMPARE(sim->control("mode diagnostics").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsContaining(Command::kDiagnosticsPortText, 5000));
    QVERIFY(command->HasDiagnosticsPort());
    QVERIFY(!command->HasDiagPort());
}

void TestChannel::codesMaskedInLogOnly()
{
    QByteArray answer;
    command->SendAT("AT^CPIN=\"1234\"\r\n", &answer, 3000, "OK", "ERROR");
    QVERIFY(sim->waitForReceived("AT^CPIN=\"1234\"", 2000)); // the device got the real code
    const QString log = env.runLog().text();
    QVERIFY(log.contains("SendAT --> AT^CPIN=\"****\""));
    QVERIFY(!log.contains("1234"));
}

// An answer that comes after its exchange timed out waits in the port; the next exchange
// must not take it for its own.
void TestChannel::lateAnswerNotTakenForNext()
{
    QByteArray answer;
    QCOMPARE(sim->control("fault late 800").left(2), QString("ok"));
    QVERIFY(!command->SendAT("AT+CNUM\r\n", &answer, 300, "OK", "ERROR"));
    // The device writes its late answer while nobody reads.
    QTRY_VERIFY_WITH_TIMEOUT(
        sim->logLines().filter(QRegularExpression("^tx\t.*\\+CNUM")).size() == 1, 3000);
    QVERIFY(command->SendAT("AT+CGMR\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY2(!answer.contains("+CNUM"), answer.constData());
    QVERIFY2(answer.contains("v1.1.0"), answer.constData());
}

// The device is unplugged and plugged back at once, as a new port: the exchange on the old
// port fails, and the channel tells its owner so that the device is started afresh.
void TestChannel::quickReplugIsAnnounced()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    int announced = 0;
    command->setLineErrorHandler([&] { ++announced; });
    const QString before = sim->atPortPath();
    QCOMPARE(sim->control("unplug").left(2), QString("ok"));
    QCOMPARE(sim->control("plug").left(2), QString("ok"));
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText, 5000));
    QVERIFY(sim->atPortPath() != before);

    QVERIFY(!command->SendAT("AT+CSQ\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(announced, 1);
    QVERIFY(!command->IsOpen());
    // The next exchange finds and opens the new port.
    QVERIFY(command->SendAT("AT+CSQ\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(announced, 1);
}

void TestChannel::sequenceStopsAtFirstTimeout_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("portLost");
    QTest::newRow("silent device") << "fault silent" << false;
    QTest::newRow("device hangs up") << "fault hangup" << true;
}

// Within a run of exchanges, the first time-out or lost port ends the run: the rest fail at
// once and write nothing. Outside a run, and in the next run, exchanges go out as before.
void TestChannel::sequenceStopsAtFirstTimeout()
{
    QFETCH(QString, fault);
    QFETCH(bool, portLost);
    QByteArray answer;
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(sim->control(fault).left(2), QString("ok"));
    {
        const Command::Sequence sequence(*command);
        QVERIFY(!command->SendAT("AT+CSQ\r\n", &answer, 500, "OK", "ERROR"));
        QVERIFY(command->isStalled());
        {
            const Command::Sequence inner(*command); // a nested run keeps the stall
            QVERIFY(!command->SendAT("AT+CNUM\r\n", &answer, 3000, "OK", "ERROR"));
        }
        QVERIFY(!command->SendAT("AT+CGMR\r\n", &answer, 3000, "OK", "ERROR"));
        QVERIFY(answer.isEmpty());
    }
    QVERIFY(!command->isStalled());
    QCOMPARE(env.runLog().sentCommands(), QStringList({"AT", "AT+CSQ"}));
    QCOMPARE(command->IsOpen(), !portLost);

    if (portLost) {
        QCOMPARE(sim->control("plug").left(2), QString("ok"));
        QVERIFY(sim->waitForPortsContaining(Command::kAtPortText, 5000));
    }
    const Command::Sequence next(*command);
    QVERIFY(command->SendAT("AT+CGMR\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(command->SendAT("AT+CNUM\r\n", &answer, 3000, "OK", "ERROR"));
}

// A chain of queued reads behaves as a blocking run: after its first time-out the rest of its
// reads write nothing and their handlers see a failure, a blocking run that continues it
// writes nothing either, and the chain still ends once.
void TestChannel::readChainStallsLikeSequence()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    ReadChain chain(*command);
    QStringList taken;
    auto take = [&taken](const char *name) {
        return [&taken, name](bool ok, const QByteArray &) {
            taken << QString("%1 %2").arg(name, ok ? "ok" : "failed");
        };
    };
    bool blockingSent = true;
    int ended = 0;
    QVERIFY(chain.start(
        {chain.read("AT+CGMR\r\n", take("CGMR")),
         [&](ReadChain::Next next) {
             // The device goes silent before the next question.
             QCOMPARE(sim->control("fault silent").left(2), QString("ok"));
             next(true);
         },
         chain.read("AT+CSQ\r\n", take("CSQ"), 500), chain.read("AT+CNUM\r\n", take("CNUM")),
         [&](ReadChain::Next next) {
             const Command::Sequence carried(*command, chain.isStalled());
             QByteArray got;
             blockingSent = command->SendAT("AT+GSN\r\n", &got, 3000, "OK", "ERROR");
             next(blockingSent);
         }},
        [&ended] { ++ended; }));
    QVERIFY(chain.isRunning());
    QVERIFY(QTest::qWaitFor([&ended] { return ended > 0; }, 20000));
    QCOMPARE(taken, QStringList({"CGMR ok", "CSQ failed", "CNUM failed"}));
    QVERIFY(!blockingSent);
    QCOMPARE(env.runLog().sentCommands(), QStringList({"AT", "AT+CGMR", "AT+CSQ"}));
    QVERIFY(!chain.isRunning());
    QVERIFY(!command->isStalled()); // the blocking run's stall ended with it
    QTest::qWait(50);
    QCOMPARE(ended, 1);
}

// One chain at a time; stop() drops the one under way: its callbacks go, its questions still
// waiting are not sent, and its end is not told.
void TestChannel::readChainOneAtATimeAndStop()
{
    ReadChain chain(*command);
    int taken = 0;
    int ended = 0;
    auto count = [&taken](bool, const QByteArray &) { ++taken; };
    QVERIFY(chain.start({chain.read("AT+CGMR\r\n", count), chain.read("AT+CSQ\r\n", count)},
                        [&ended] { ++ended; }));
    QVERIFY(!chain.start({chain.read("AT+CNUM\r\n", count)}));
    chain.stop();
    QVERIFY(!chain.isRunning());
    // Another caller's question goes after the exchange already in flight.
    Command::Reply reply;
    QVERIFY(request("AT+GSN\r\n", 3000, &reply));
    QVERIFY(reply.ok());
    QCOMPARE(taken, 0);
    QCOMPARE(ended, 0);
    QVERIFY(!env.runLog().sentCommands().contains("AT+CSQ"));
    QVERIFY(!env.runLog().sentCommands().contains("AT+CNUM"));

    QVERIFY(chain.start({chain.read("AT+CNUM\r\n", count)}, [&ended] { ++ended; }));
    QVERIFY(QTest::qWaitFor([&ended] { return ended == 1; }, 10000));
    QCOMPARE(taken, 1);
}

bool TestChannel::request(const QByteArray &line, unsigned timeoutMs, Command::Reply *reply)
{
    bool ended = false;
    command->request(line, timeoutMs, "OK", "ERROR", nullptr,
                     [&ended, reply](const Command::Reply &got) {
                         *reply = got;
                         ended = true;
                     });
    // Never from within request(): the callback comes from the event loop.
    if (ended)
        return false;
    return QTest::qWaitFor([&ended] { return ended; }, 10000);
}

void TestChannel::requestResults_data()
{
    QTest::addColumn<QString>("control"); // what the device is told first
    QTest::addColumn<unsigned>("timeoutMs");
    QTest::addColumn<Command::Result>("result");
    QTest::addColumn<QString>("answer"); // a part of the reply's answer
    QTest::addColumn<bool>("openAfter");

    QTest::newRow("answered") << "" << 3000u << Command::Result::Answered << "+CSQ:" << true;
    QTest::newRow("refused") << "set refuse AT+CSQ" << 3000u << Command::Result::Refused << "ERROR"
                             << true;
    QTest::newRow("silent device")
        << "fault silent" << 500u << Command::Result::TimedOut << "" << true;
    QTest::newRow("device hangs up")
        << "fault hangup" << 3000u << Command::Result::PortLost << "" << false;
}

// Each way an exchange can end, as the queued form reports it: the same steps as SendAT's
// (the run log's lines, the port closed and announced when lost).
void TestChannel::requestResults()
{
    QFETCH(QString, control);
    QFETCH(unsigned, timeoutMs);
    QFETCH(Command::Result, result);
    QFETCH(QString, answer);
    QFETCH(bool, openAfter);
    int announced = 0;
    command->setLineErrorHandler([&announced] { ++announced; });
    Command::Reply reply;
    QVERIFY(request("AT\r\n", 3000, &reply));
    QCOMPARE(reply.result, Command::Result::Answered);
    if (!control.isEmpty())
        QCOMPARE(sim->control(control).left(2), QString("ok"));

    QVERIFY(request("AT+CSQ\r\n", timeoutMs, &reply));
    QCOMPARE(reply.result, result);
    QCOMPARE(reply.ok(), result == Command::Result::Answered);
    if (answer.isEmpty())
        QVERIFY(reply.answer.isEmpty());
    else
        QVERIFY2(reply.answer.contains(answer.toLatin1()), reply.answer.constData());
    QCOMPARE(command->IsOpen(), openAfter);
    QCOMPARE(announced, openAfter ? 0 : 1);
    QCOMPARE(env.runLog().sentCommands(), QStringList({"AT", "AT+CSQ"}));
    QVERIFY(!command->isBusy());
}

// First in, first out, one at a time: the second command is written only after the first
// one's answer, and each caller gets its own answer.
void TestChannel::requestsGoOneAtATimeInOrder()
{
    QStringList ended;
    const QList<QByteArray> lines{"AT+CGMR\r\n", "AT+CSQ\r\n", "AT+CNUM\r\n"};
    for (const QByteArray &line : lines) {
        command->request(line, 3000, "OK", "ERROR", nullptr,
                         [&ended, line](const Command::Reply &reply) {
                             QVERIFY(reply.ok());
                             ended << QString::fromLatin1(line.trimmed()) + " "
                                          + QString::fromLatin1(reply.answer.simplified());
                         });
    }
    // The first is written at once, the others wait.
    QCOMPARE(env.runLog().sentCommands(), QStringList({"AT+CGMR"}));
    QVERIFY(command->isBusy());
    QVERIFY(QTest::qWaitFor([&ended] { return ended.size() == 3; }, 10000));
    QVERIFY(ended.at(0).startsWith("AT+CGMR ") && !ended.at(0).contains("+CSQ"));
    QVERIFY(ended.at(1).startsWith("AT+CSQ +CSQ:"));
    QVERIFY(ended.at(2).startsWith("AT+CNUM ") && !ended.at(2).contains("+CSQ"));
    QCOMPARE(env.runLog().sentCommands(), QStringList({"AT+CGMR", "AT+CSQ", "AT+CNUM"}));
    // In the run log each answer comes before the next command.
    const QString log = env.runLog().text();
    int at = 0;
    for (const char *sent : {"SendAT --> AT+CGMR", "recv <-- ", "SendAT --> AT+CSQ", "recv <-- ",
                             "SendAT --> AT+CNUM", "recv <-- "}) {
        at = log.indexOf(QLatin1String(sent), at);
        QVERIFY2(at >= 0, sent);
    }
    QVERIFY(!command->isBusy());
}

void TestChannel::runOwnsChannel_data()
{
    QTest::addColumn<QString>("fault"); // before the run's first command
    QTest::addColumn<bool>("sendAll");
    QTest::addColumn<Command::Result>("second"); // how the run's second command ends
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("answers") << "" << false << Command::Result::Answered
                             << QStringList{"AT+CGMR", "AT+CNUM", "AT+CSQ"};
    QTest::newRow("silent device: the rest of the run is skipped")
        << "fault silent" << false << Command::Result::Skipped << QStringList{"AT+CGMR", "AT+CSQ"};
    QTest::newRow("silent device, a run that sends all")
        << "fault silent" << true << Command::Result::Answered
        << QStringList{"AT+CGMR", "AT+CNUM", "AT+CSQ"};
}

// A run's requests go before another caller's, even one queued between them; its time-out
// skips the rest of the run only: the other caller's request goes when the run has ended.
void TestChannel::runOwnsChannel()
{
    QFETCH(QString, fault);
    QFETCH(bool, sendAll);
    QFETCH(Command::Result, second);
    QFETCH(QStringList, sent);
    Command::Reply reply;
    QVERIFY(request("AT\r\n", 3000, &reply));
    env.clearRunLog();
    if (!fault.isEmpty())
        QCOMPARE(sim->control(fault).left(2), QString("ok"));

    auto run =
        std::make_unique<Command::Run>(*command, sendAll ? Command::Run::AfterFailure::SendAll
                                                         : Command::Run::AfterFailure::SkipRest);
    QList<Command::Result> runResults;
    Command::Result other = Command::Result::Skipped;
    bool otherEnded = false;
    run->request("AT+CGMR\r\n", 500, "OK", "ERROR", nullptr,
                 [&runResults](const Command::Reply &got) { runResults << got.result; });
    command->request("AT+CSQ\r\n", 3000, "OK", "ERROR", nullptr, [&](const Command::Reply &got) {
        other = got.result;
        otherEnded = true;
    });
    run->request("AT+CNUM\r\n", 3000, "OK", "ERROR", nullptr,
                 [&runResults](const Command::Reply &got) { runResults << got.result; });
    QVERIFY(QTest::qWaitFor([&runResults] { return runResults.size() == 2; }, 10000));
    QCOMPARE(runResults.at(0),
             fault.isEmpty() ? Command::Result::Answered : Command::Result::TimedOut);
    QCOMPARE(runResults.at(1), second);
    QCOMPARE(run->isStalled(), second == Command::Result::Skipped);
    // The other caller waits for the run's end.
    QVERIFY(!otherEnded);
    QVERIFY(!env.runLog().sentCommands().contains("AT+CSQ"));
    run.reset();
    QVERIFY(QTest::qWaitFor([&otherEnded] { return otherEnded; }, 10000));
    QCOMPARE(other, Command::Result::Answered);
    QCOMPARE(env.runLog().sentCommands(), sent);
}

// SendAT never writes between a queued exchange's bytes, nor while a run owns the channel:
// it returns false and leaves no trace in the run log.
void TestChannel::sendAtAndQueue()
{
    QByteArray answer;
    QVERIFY(command->SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(sim->control("fault late 300").left(2), QString("ok"));
    // Two reads queued outside any run: the first is written at once, the second waits.
    Command::Reply first;
    Command::Reply second;
    int ended = 0;
    command->request("AT+CSQ\r\n", 3000, "OK", "ERROR", nullptr, [&](const Command::Reply &got) {
        first = got;
        ++ended;
    });
    command->request("AT+GSN\r\n", 3000, "OK", "ERROR", nullptr, [&](const Command::Reply &got) {
        second = got;
        ++ended;
    });
    // A blocking exchange meanwhile: the read in flight ends first, with its own answer; the
    // blocking one gets its own; the waiting read goes after it.
    QVERIFY(command->SendAT("AT+CGMR\r\n", &answer, 3000, "OK", "ERROR"));
    QVERIFY(!answer.contains("+CSQ"));
    QCOMPARE(ended, 0); // the callbacks come from the event loop
    QVERIFY(QTest::qWaitFor([&ended] { return ended == 2; }, 10000));
    QVERIFY(first.ok());
    QVERIFY(first.answer.contains("+CSQ:"));
    QVERIFY(second.ok());
    QVERIFY(!second.answer.contains("+CSQ:"));
    QCOMPARE(env.runLog().sentCommands(), QStringList({"AT", "AT+CSQ", "AT+CGMR", "AT+GSN"}));
    QCOMPARE(env.runLog().answers().size(), 4);

    // A run owns the channel: a blocking exchange writes nothing while it is open.
    {
        const Command::Run run(*command);
        QVERIFY(!command->SendAT("AT+CGMR\r\n", &answer, 3000, "OK", "ERROR"));
        QVERIFY(answer.isEmpty());
    }
    QCOMPARE(env.runLog().sentCommands().size(), 4);
    QVERIFY(command->SendAT("AT+CGMR\r\n", &answer, 3000, "OK", "ERROR"));
    QCOMPARE(env.runLog().sentCommands().size(), 5);
}

// A caller that is gone hears nothing, but its exchange runs to its end: the next caller's
// answer is its own.
void TestChannel::goneContextDropsCallbackOnly()
{
    auto context = std::make_unique<QObject>();
    bool called = false;
    QCOMPARE(sim->control("fault late 200").left(2), QString("ok"));
    command->request("AT+CGMR\r\n", 3000, "OK", "ERROR", context.get(),
                     [&called](const Command::Reply &) { called = true; });
    context.reset();
    Command::Reply reply;
    QVERIFY(request("AT+CSQ\r\n", 3000, &reply));
    QVERIFY(!called);
    QCOMPARE(reply.result, Command::Result::Answered);
    QVERIFY(reply.answer.contains("+CSQ:"));
    QCOMPARE(env.runLog().sentCommands(), QStringList({"AT+CGMR", "AT+CSQ"}));
    QCOMPARE(env.runLog().answers().size(), 2);
}

// A long exchange (the device holds the network mode's answer) leaves the event loop running:
// a timer's callbacks come while it is in flight.
void TestChannel::eventLoopRunsDuringLongExchange()
{
    QCOMPARE(sim->control("set networkModeDelayMs 1500").left(2), QString("ok"));
    int ticksWhileBusy = 0;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (command->isBusy())
            ++ticksWhileBusy;
    });
    ticker.start();
    Command::Reply reply;
    QVERIFY(request("AT+MGOP=mododr,2\r\n", 180000, &reply));
    QCOMPARE(reply.result, Command::Result::Answered);
    QVERIFY2(ticksWhileBusy > 10, qPrintable(QString::number(ticksWhileBusy)));
    QCOMPARE(sim->control("get networkMode"), QString("ok 2"));
}

QTEST_MAIN(TestChannel)
#include "tst_channel.moc"
