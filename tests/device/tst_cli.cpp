// linkpanel-cli as a user's script runs it, against the simulated device.
#include "tests/support/runlogreader.h"
#include "tests/support/simulator.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void portsListsRoles();
    void atCommand_data();
    void atCommand();
    void noAtPort();

private:
    struct Result
    {
        int exitCode = -1;
        QString out;
    };
    Result run(const QStringList &args, const QString &workDir);
};

TestCli::Result TestCli::run(const QStringList &args, const QString &workDir)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-cli"), args);
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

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

    QCOMPARE(sim.control("mode download").left(2), QString("ok"));
    QVERIFY(sim.waitForPortsContaining("QDLoader 9008", 5000));
    listed = run({"ports"}, work.path());
    QVERIFY2(listed.out.contains("QDLoader 9008\tdownload\n"), qPrintable(listed.out));
    QVERIFY(!listed.out.contains("\tat\n"));
}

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
    QVERIFY(sim.waitForReceived(received, 2000));

    const RunLogReader log = RunLogReader::inWorkDir(work.path());
    QVERIFY(log.exists());
    QVERIFY2(log.text().contains("SendAT --> " + received), qPrintable(log.text()));
    QVERIFY(!log.answers().isEmpty());
}

void TestCli::noAtPort()
{
    QTemporaryDir work;
    const QByteArray saved = qgetenv("LINKPANEL_PORTS_FILE");
    qputenv("LINKPANEL_PORTS_FILE", work.filePath("none.txt").toLocal8Bit());
    const Result result = run({"at", "AT"}, work.path());
    qputenv("LINKPANEL_PORTS_FILE", saved);
    QCOMPARE(result.exitCode, 2);
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
