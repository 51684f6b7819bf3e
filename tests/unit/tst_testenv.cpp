// The shared test environment: the seams it sets and puts back, the shortened protocol clock,
// and the run log read back as the device and page tests read it, from lines the real run log
// writes.
#include "device/command.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "runlog/runlog.h"
#include "tests/support/runlogreader.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QtTest>

namespace {

// One line of the run log, as the channel writes it.
void logLine(const QString &message)
{
    // Writes through writelog with a fixed level, file, function and line, so each test message
    // sits in the run log exactly as a line from the channel would; readsWhatTheRunLogWrote
    // expects the trailer "[command.cpp(135):Command::SendAT]" built from these values.
    writelog(2, "command.cpp", "Command::SendAT", 135, "%s", message.toUtf8().constData());
}

} // namespace

// Every test builds its own TestEnvironment. seamsSetAndRestored checks the seams both while the
// environment lives and after its destructor has put them back.
class TestTestEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void seamsSetAndRestored_data();
    void seamsSetAndRestored();
    void shortenedClockKeepsAnswerTime_data();
    void shortenedClockKeepsAnswerTime();
    void readsWhatTheRunLogWrote_data();
    void readsWhatTheRunLogWrote();
    void missingLogReadsEmpty();
    void clearedLogStartsAfresh();
    void programLogBelowWorkDir();
};

void TestTestEnvironment::seamsSetAndRestored_data()
{
    QTest::addColumn<bool>("programs");
    // The rows choose whether the application directory seam points at the scratch folder or at
    // the programs' build folder.
    QTest::newRow("scratch folder as application directory") << false;
    QTest::newRow("programs' folder as application directory") << true;
}

void TestTestEnvironment::seamsSetAndRestored()
{
    QFETCH(bool, programs);
    {
        // The environment lives only inside this block, so the checks after the block see what its
        // destructor restored.
        TestEnvironment env(programs ? TestEnvironment::AppDir::Programs
                                     : TestEnvironment::AppDir::Scratch);
        QVERIFY(env.isValid());
        const QString appDir = programs ? QStringLiteral(LINKPANEL_BIN_DIR) : env.dir();
        QCOMPARE(env.appDir(), appDir);
        QCOMPARE(platform::paths::appDir(), appDir);
        QCOMPARE(platform::paths::workDir(), env.dir());
        // A Windows-style relative path such as ".\\logs" resolves below the scratch folder.
        QCOMPARE(platform::paths::inWorkDir(".\\logs"), env.path("logs"));
        // A fresh environment starts with the clock unshortened, at scale 1.0.
        QCOMPARE(platform::clock::scale(), 1.0);

        env.setClockScale(0.01);
        QCOMPARE(platform::clock::scale(), 0.01);

        // The run log goes to <scratch>/logs, each line as soon as it is written.
        logLine("Open com succes");
        // The file exists right after a single line, which shows that the run log is written at
        // once and not held back.
        QVERIFY(QFileInfo::exists(env.path("logs/runlog.txt")));
        QCOMPARE(env.runLogPath(), env.path("logs/runlog.txt"));
        QCOMPARE(env.runLog().messages(), QStringList{"Open com succes"});

        // The installed layout below the scratch folder, and back.
        QVERIFY(env.useInstalledLayout());
        // In the installed layout, the application and work folders both move to the state folder,
        // and the data and tool folders move to the data folder, which is created.
        QVERIFY(platform::paths::installed());
        QCOMPARE(platform::paths::appDir(), env.stateDir());
        QCOMPARE(platform::paths::workDir(), env.stateDir());
        QCOMPARE(platform::paths::dataDir(), env.dataDir());
        QCOMPARE(platform::paths::toolDir(), env.dataDir());
        QVERIFY(QFileInfo(env.dataDir()).isDir());
        // These are the group and other permission bits; the state folder must grant none of them,
        // so only its owner may use it.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(env.stateDir()).permissions() & others, QFile::Permissions());
        env.usePortableLayout();
        QVERIFY(!platform::paths::installed());
        QCOMPARE(platform::paths::appDir(), appDir);
        QCOMPARE(platform::paths::workDir(), env.dir());
        // The installed layout is left in place here so that the checks after the block show the
        // destructor switching back to the portable layout.
        QVERIFY(env.useInstalledLayout()); // the destructor leaves it too
    }
    // Once the environment is gone, the paths read the application's own folder and the current
    // directory again, and the clock is back at 1.0.
    QVERIFY(!platform::paths::installed());
    QCOMPARE(platform::paths::appDir(), QCoreApplication::applicationDirPath());
    QCOMPARE(platform::paths::workDir(), QDir::currentPath());
    QCOMPARE(platform::clock::scale(), 1.0);
}

// An answer's time-out is a count of 50 ms read spacings, and the clock shortens every one of
// them: a hundredth left a 3 s time-out some 30 ms of wall time, less than a busy machine (or one
// running the sanitizers) may take to run the simulated device at all. However short the
// clock, an answer that comes 150 ms late is still taken.
void TestTestEnvironment::shortenedClockKeepsAnswerTime_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("a hundredth") << 0.01;
    QTest::newRow("a thousandth") << 0.001;
    QTest::newRow("a tenth") << 0.1;
}

// Every scale runs the same exchange: a plain AT first, to show the simulated device answers at
// all, then AT+CSQ with its answer delayed by 150 ms under a 3000 ms time-out, which must still
// succeed.
void TestTestEnvironment::shortenedClockKeepsAnswerTime()
{
    QFETCH(double, scale);
    TestEnvironment env;
    QVERIFY(env.isValid());
    env.setClockScale(scale);
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    Command command;
    QByteArray answer;
    QVERIFY(command.SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"));
    // The simulator's control channel answers "ok" when it accepts the fault.
    QCOMPARE(sim.control("fault late 150"), QString("ok"));
    // If the send fails, the run log is printed, so the failure shows what was sent and received.
    QVERIFY2(command.SendAT("AT+CSQ\r\n", &answer, 3000, "OK", "ERROR"),
             qPrintable(env.runLog().text()));
    QVERIFY(answer.contains("+CSQ: "));
}

void TestTestEnvironment::readsWhatTheRunLogWrote_data()
{
    QTest::addColumn<QStringList>("written"); // messages, one line each
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("messages");

    // Commands and answers lose their arrow prefix and the line ends around them, so "\r\n+CSQ:
    // 20,99\r\n\r\nOK\r\n" reads as "+CSQ: 20,99\r\n\r\nOK". Messages keep the prefix and lose
    // only the trailing line ends.
    QTest::newRow("command and answer with their line ends")
        << QStringList{"SendAT --> AT+CSQ\r\n", "recv <-- \r\n+CSQ: 20,99\r\n\r\nOK\r\n"}
        << QStringList{"AT+CSQ"} << QStringList{"+CSQ: 20,99\r\n\r\nOK"}
        << QStringList{"SendAT --> AT+CSQ", "recv <-- \r\n+CSQ: 20,99\r\n\r\nOK"};
    QTest::newRow("commands in the order sent, other lines between")
        << QStringList{"Open com succes", "SendAT --> AT+CPIN?\r\n", "VARL start Init",
                       "SendAT --> at+mgop=usbpwrnow\r\n", "close com"}
        << QStringList{"AT+CPIN?", "at+mgop=usbpwrnow"} << QStringList()
        << QStringList{"Open com succes", "SendAT --> AT+CPIN?", "VARL start Init",
                       "SendAT --> at+mgop=usbpwrnow", "close com"};
    QTest::newRow("masked code as logged")
        << QStringList{"SendAT --> AT^CPIN=\"****\"\r\n"} << QStringList{"AT^CPIN=\"****\""}
        << QStringList() << QStringList{"SendAT --> AT^CPIN=\"****\""};
    // An empty recv line still counts as one empty answer, while its message loses the trailing
    // blank and reads "recv <--".
    QTest::newRow("empty answer stays an answer")
        << QStringList{"SendAT --> AT\r\n", "recv <-- "} << QStringList{"AT"} << QStringList{""}
        << QStringList{"SendAT --> AT", "recv <--"};
    // An empty message writes a line but is left out of messages().
    QTest::newRow("empty message left out of the messages")
        << QStringList{"sendAT fail", "", "close com"} << QStringList() << QStringList()
        << QStringList{"sendAT fail", "close com"};
    // The arrows only mark a command or an answer at the start of a message.
    QTest::newRow("arrows inside a message are no command")
        << QStringList{"sent SendAT --> AT", "got recv <-- OK"} << QStringList() << QStringList()
        << QStringList{"sent SendAT --> AT", "got recv <-- OK"};
}

void TestTestEnvironment::readsWhatTheRunLogWrote()
{
    QFETCH(QStringList, written);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, messages);

    const TestEnvironment env;
    QVERIFY(env.isValid());
    for (const QString &message : written)
        logLine(message);
    const RunLogReader log = env.runLog();
    QVERIFY(log.exists());
    QCOMPARE(log.sentCommands(), commands);
    QCOMPARE(log.answers(), answers);
    QCOMPARE(log.messages(), messages);
    // The raw text holds each message untrimmed, followed by the source trailer and a line end.
    for (const QString &message : written)
        QVERIFY(log.text().contains("-- " + message + " [command.cpp(135):Command::SendAT]\n"));
}

void TestTestEnvironment::missingLogReadsEmpty()
{
    const TestEnvironment env;
    QVERIFY(env.isValid());
    // A reader of a file that does not exist gives empty text and empty lists rather than failing.
    const RunLogReader log(env.path("logs/none.txt"));
    QVERIFY(!log.exists());
    QCOMPARE(log.text(), QString());
    QCOMPARE(log.messages(), QStringList());
    QCOMPARE(log.sentCommands(), QStringList());
    QCOMPARE(log.answers(), QStringList());
}

void TestTestEnvironment::clearedLogStartsAfresh()
{
    TestEnvironment env;
    QVERIFY(env.isValid());
    const RunLogReader log = env.runLog(); // one reader follows the file as it changes
    logLine("SendAT --> AT+GSN\r\n");
    QCOMPARE(log.sentCommands(), QStringList{"AT+GSN"});

    // Clearing the run log removes the file, so the same reader sees nothing until the next write
    // creates the file again.
    env.clearRunLog();
    QVERIFY(!log.exists());
    QCOMPARE(log.sentCommands(), QStringList());
    logLine("SendAT --> AT+CNUM\r\n");
    QCOMPARE(log.sentCommands(), QStringList{"AT+CNUM"});
}

void TestTestEnvironment::programLogBelowWorkDir()
{
    const TestEnvironment env;
    QVERIFY(env.isValid());
    // inWorkDir finds the same file that the environment reports as its run log path.
    const RunLogReader log = RunLogReader::inWorkDir(env.dir());
    QCOMPARE(log.filePath(), env.runLogPath());
    logLine("SendAT --> ati\r\n");
    QCOMPARE(log.sentCommands(), QStringList{"ati"});
}

QTEST_GUILESS_MAIN(TestTestEnvironment)
#include "tst_testenv.moc"
