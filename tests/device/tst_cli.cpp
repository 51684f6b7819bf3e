// linkpanel-cli as a user's script runs it, against the simulated device.
#include "tests/support/cliprocess.h"
#include "tests/support/runlogreader.h"
#include "tests/support/simulator.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each test checks the exit code and standard output of linkpanel-cli. The tests that need the
// device start their own SimulatorProcess, and every test gets a fresh QTemporaryDir as its
// working folder.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void portsListsRoles();
    void atCommand_data();
    void atCommand();
    void noAtPort();
    void signalReading();
    void signalWatch();

private:
    struct Result
    {
        // run() leaves -1 here when the cli does not finish within 20 s or does not exit normally.
        // A hang or a crash therefore never matches an expected code of 0, 1, 2 or 64.
        int exitCode = -1;
        QString out;
    };
    Result run(const QStringList &args, const QString &workDir);
};

// The working folder is also where the cli writes its run log, which atCommand reads back through
// RunLogReader::inWorkDir. Only standard output is read; standard error is ignored.
TestCli::Result TestCli::run(const QStringList &args, const QString &workDir)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-cli"), args);
    // On timeout the default Result is returned, with exit code -1 and empty output. QProcess's
    // destructor then kills the child that is still running.
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

// The listing is tab-separated: path, driver description, role. In normal mode the AT port shows
// the role "at". After the simulator switches to download mode, only a "QDLoader 9008" entry with
// the role "download" may appear, and no "at" role is left.
void TestCli::portsListsRoles()
{
    SimulatorProcess sim;
    QVERIFY(sim.start());
    QTemporaryDir work;
    Result listed = run({"ports"}, work.path());
    QCOMPARE(listed.exitCode, 0);
    QVERIFY2(listed.out.contains(sim.atPortPath() + "\tVARL KTR-70HB USB Serial Driver"),
             qPrintable(listed.out));
    QVERIFY(listed.out.contains("\tat\n"));

    // Only the first two characters of the control reply are compared, so any text after "ok" is
    // accepted.
    QCOMPARE(sim.control("mode download").left(2), QString("ok"));
    // The second listing must not run before the simulator shows its download-mode port, or it
    // could still see the old AT port.
    QVERIFY(sim.waitForPortsContaining("QDLoader 9008", 5000));
    listed = run({"ports"}, work.path());
    QVERIFY2(listed.out.contains("QDLoader 9008\tdownload\n"), qPrintable(listed.out));
    QVERIFY(!listed.out.contains("\tat\n"));
}

// Columns: the cli arguments, the expected exit code, text the output must contain, and the exact
// command the simulator must receive. "AT\r\n" must arrive as "AT", which shows that a line end
// the user typed is kept and not doubled. "AT+NOSUCH" gets ERROR from the device and exit code 1.
void TestCli::atCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("received");

    // clang-format off
    QTest::newRow("line end appended") << QStringList{"at", "AT+CPIN?"} << 0 << "+CPIN:"
                                       << "AT+CPIN?";
    QTest::newRow("own line end kept") << QStringList{"at", "AT\r\n"} << 0 << "OK" << "AT";
    QTest::newRow("device error") << QStringList{"at", "AT+NOSUCH"} << 1 << "ERROR"
                                  << "AT+NOSUCH";
    QTest::newRow("timeout option") << QStringList{"at", "--timeout", "5000", "ati"} << 0
                                    << "Revision:" << "ati";
    // clang-format on
}

void TestCli::atCommand()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, received);

    SimulatorProcess sim;
    QVERIFY(sim.start());
    QTemporaryDir work;
    const Result result = run(args, work.path());
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.out.contains(output), qPrintable(result.out));
    // The simulator gets up to 2 s to record the command from the received column.
    QVERIFY(sim.waitForReceived(received, 2000));

    // The run log must show the sent command after "SendAT --> " and hold at least one answer. The
    // same received text is used for both checks.
    const RunLogReader log = RunLogReader::inWorkDir(work.path());
    QVERIFY(log.exists());
    QVERIFY2(log.text().contains("SendAT --> " + received), qPrintable(log.text()));
    QVERIFY(!log.answers().isEmpty());
}

// The ports file is pointed at a file that does not exist, so the cli finds no AT port and must
// exit with 2.
void TestCli::noAtPort()
{
    QTemporaryDir work;
    // run() sets no environment of its own, so the child inherits this process's variables. The
    // saved value is put back right after the run so that later tests see the original ports file.
    const QByteArray saved = qgetenv("LINKPANEL_PORTS_FILE");
    qputenv("LINKPANEL_PORTS_FILE", work.filePath("none.txt").toLocal8Bit());
    const Result result = run({"at", "AT"}, work.path());
    qputenv("LINKPANEL_PORTS_FILE", saved);
    QCOMPARE(result.exitCode, 2);
}

// The signal in the export's columns, value by value as the device reports it: RSSI step 50
// -71 dBm, RSRP 60 -81 dBm, RSRQ 20 -10 dB, SINR 90 21.5 dB, NR RSRP 70 -87 dBm, NR RSRQ 80
// -3.5 dB, NR SINR 100 26.5 dB; the level of RSRP step 60 is 5.
void TestCli::signalReading()
{
    SimulatorProcess sim;
    QVERIFY(sim.start({{"networkType", "NR5G-NSA"},
                       {"signal.rssi", 50},
                       {"signal.sinr", 90},
                       {"signal.rsrp", 60},
                       {"signal.rsrq", 20},
                       {"signal.nrRsrp", 70},
                       {"signal.nrSinr", 100},
                       {"signal.nrRsrq", 80}}));
    QTemporaryDir work;
    const Result csv = run({"signal", "--csv"}, work.path());
    QCOMPARE(csv.exitCode, 0);
    // The CSV uses CR LF line ends. Splitting one header and one reading therefore gives three
    // parts, the last of them empty.
    const QStringList lines = csv.out.split("\r\n");
    QCOMPARE(lines.size(), 3); // header, reading, nothing after the last line end
    QCOMPARE(lines.at(0), QString("time_utc,mode,level,rssi_dbm,rsrp_dbm,rsrq_db,sinr_db,"
                                  "nr_rsrp_dbm,nr_rsrq_db,nr_sinr_db,operator"));
    const QStringList cells = lines.at(1).split(',');
    QCOMPARE(cells.size(), 11);
    // Cell 0 must parse as ISO 8601 and end in 'Z' (UTC). It must also lie within 600 s of the
    // test's clock.
    const QDateTime time = QDateTime::fromString(cells.at(0), Qt::ISODate);
    QVERIFY2(time.isValid() && cells.at(0).endsWith('Z'), qPrintable(cells.at(0)));
    QVERIFY(qAbs(time.secsTo(QDateTime::currentDateTimeUtc())) < 600);
    // Cells 1 to 9 are mode, level and the seven signal values. For example, RSRP step 60 is
    // printed as -81 dBm with level 5. The networkType "NR5G-NSA" is printed as "NR5G NSA".
    QCOMPARE(cells.mid(1, 9),
             (QStringList{"NR5G NSA", "5", "-71", "-81", "-10", "21.5", "-87", "-3.5", "26.5"}));
    QVERIFY(!cells.at(10).isEmpty());
    // The reading must come from AT^HCSQ?, so the simulator must have received that command.
    QVERIFY(sim.received().contains("AT^HCSQ?"));

    // For people: the same cells, named.
    const Result text = run({"signal"}, work.path());
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains(" mode=NR5G NSA level=5 rssi_dbm=-71 rsrp_dbm=-81 rsrq_db=-10 "
                               "sinr_db=21.5 nr_rsrp_dbm=-87 nr_rsrq_db=-3.5 nr_sinr_db=26.5 "
                               "operator="),
             qPrintable(text.out));

    // Without service: the mode, level 0 and empty values.
    QVERIFY(sim.control("set networkType NOSERVICE").startsWith("ok"));
    // With no service, the row keeps the mode text "no service" and level 0. The seven signal
    // cells and the operator cell are empty, which gives eight commas after the 0.
    const Result none = run({"signal", "--csv"}, work.path());
    QCOMPARE(none.exitCode, 0);
    QVERIFY2(none.out.split("\r\n").value(1).contains(",no service,0,,,,,,,,"),
             qPrintable(none.out));

    // An interval of 0 for --watch and the unknown --json option are both rejected with exit code
    // 64.
    QCOMPARE(run({"signal", "--watch", "0"}, work.path()).exitCode, 64);
    QCOMPARE(run({"signal", "--json"}, work.path()).exitCode, 64);
    // Without an AT port, the CSV run still prints its header line, then exits with 2, as "at"
    // does.
    const QByteArray saved = qgetenv("LINKPANEL_PORTS_FILE");
    qputenv("LINKPANEL_PORTS_FILE", work.filePath("none.txt").toLocal8Bit());
    const Result absent = run({"signal", "--csv"}, work.path());
    qputenv("LINKPANEL_PORTS_FILE", saved);
    QCOMPARE(absent.exitCode, 2);
    QCOMPARE(absent.out.count("\r\n"), 1); // the header alone
}

// --watch: a line per interval until interrupted.
void TestCli::signalWatch()
{
    // The default simulator state reads as LTE, level 5, with values -61, -86, -10 and 9.5, and
    // empty NR cells. readLine keeps the trailing line end, which the contains checks tolerate.
    SimulatorProcess sim;
    QVERIFY(sim.start());
    QTemporaryDir work;
    QProcess watch;
    QVERIFY(startCli(watch, {"signal", "--watch", "1", "--csv"}, work.path()));
    QByteArrayList lines;
    // The loop stops once the header and two readings are in, or when a 15 s wait brings nothing.
    // The inner loop drains every complete line first, because one ready-read can bring several.
    while (lines.size() < 3 && (watch.canReadLine() || watch.waitForReadyRead(15000))) {
        while (watch.canReadLine())
            lines << watch.readLine();
    }
    // This is checked before the kill: --watch must still be running after its readings and must
    // not have ended on its own.
    QCOMPARE(watch.state(), QProcess::Running);
    watch.kill();
    watch.waitForFinished(5000);
    QVERIFY(lines.size() >= 3);
    QVERIFY(lines.at(0).startsWith("time_utc,mode,level,"));
    QVERIFY2(lines.at(1).contains(",LTE,5,-61,-86,-10,9.5,,,,"), lines.at(1).constData());
    QVERIFY2(lines.at(2).contains(",LTE,5,-61,-86,-10,9.5,,,,"), lines.at(2).constData());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
