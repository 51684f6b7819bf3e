#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSharedMemory>
#include <QSystemSemaphore>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

// The program as a user starts it: one copy at a time, a second start hands over and ends,
// and a copy that was killed does not keep later starts out. Every run of this test uses an
// instance key of its own (LINKPANEL_INSTANCE_KEY), so it never meets another copy.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondCopyEndsWhileFirstRuns();
    void startAfterFirstCopyWasKilled();

private:
    std::unique_ptr<QProcess> startCopy(const QString &workDir);
    bool secondCopyEndsAtOnce();
    static QByteArray readFile(const QString &path);

    QString program;
    QString key;
    QTemporaryDir work;      // the first copy's working directory
    QTemporaryDir elsewhere; // where second copies start: they must leave it empty
    std::unique_ptr<QProcess> first;
};

QByteArray TestSingleInstance::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSingleInstance::initTestCase()
{
    program = QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QVERIFY(work.isValid());
    QVERIFY(elsewhere.isValid());
    key = QStringLiteral("LinkPanel test %1 %2")
              .arg(QCoreApplication::applicationPid())
              .arg(QUuid::createUuid().toString(QUuid::Id128));
}

void TestSingleInstance::cleanupTestCase()
{
    if (first && first->state() != QProcess::NotRunning) {
        first->kill();
        first->waitForFinished(10000);
    }
    // A killed copy leaves its shared memory, semaphore and socket file behind: take them
    // over and remove them so that test runs leave nothing on the machine.
    {
        QSharedMemory memory(key);
        if (memory.attach())
            memory.detach();
    }
    {
        QSystemSemaphore semaphore(key, 1, QSystemSemaphore::Create);
    }
    QLocalServer::removeServer(key);
}

std::unique_ptr<QProcess> TestSingleInstance::startCopy(const QString &workDir)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LINKPANEL_INSTANCE_KEY"), key);
    // No device: the ports file names a file that does not exist.
    environment.insert(QStringLiteral("LINKPANEL_PORTS_FILE"),
                       QDir(work.path()).filePath(QStringLiteral("no-ports.txt")));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(workDir);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, QStringList());
    return process;
}

// Starts a copy while the first one runs: it must end by itself with exit code 0, without
// creating anything in its working directory.
bool TestSingleInstance::secondCopyEndsAtOnce()
{
    std::unique_ptr<QProcess> second = startCopy(elsewhere.path());
    if (!second->waitForStarted(10000)) {
        qWarning("second copy did not start");
        return false;
    }
    if (!second->waitForFinished(10000)) {
        qWarning("second copy still runs");
        second->kill();
        second->waitForFinished(10000);
        return false;
    }
    if (second->exitStatus() != QProcess::NormalExit || second->exitCode() != 0) {
        qWarning("second copy ended with status %d, code %d", int(second->exitStatus()),
                 second->exitCode());
        return false;
    }
    const QStringList created =
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (!created.isEmpty()) {
        qWarning("second copy created %s", qPrintable(created.join(QLatin1Char(' '))));
        return false;
    }
    return true;
}

void TestSingleInstance::secondCopyEndsWhileFirstRuns()
{
    first = startCopy(work.path());
    QVERIFY(first->waitForStarted(10000));
    // The run log's folder appears once the instance check and the logs are set up.
    const QString logs = QDir(work.path()).filePath(QStringLiteral("logs"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(logs).isDir() || first->state() == QProcess::NotRunning,
                             20000);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(QFileInfo::exists(QDir(work.path()).filePath(QStringLiteral("VARL_Update.log"))));

    QVERIFY(secondCopyEndsAtOnce());
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(secondCopyEndsAtOnce());
    QCOMPARE(first->state(), QProcess::Running);
}

void TestSingleInstance::startAfterFirstCopyWasKilled()
{
    if (!first || first->state() != QProcess::Running)
        QSKIP("needs the first copy of the previous test");

    first->kill(); // SIGKILL: no clean-up in the program
    QVERIFY(first->waitForFinished(10000));

    // A line of the killed run, which the next start must drop.
    const QString updateLog = QDir(work.path()).filePath(QStringLiteral("VARL_Update.log"));
    const QByteArray earlier = "2020-01-01 00:00:00  :    Debug:line of the killed run\n";
    {
        QFile file(updateLog);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(earlier), qint64(earlier.size()));
    }

    first = startCopy(work.path());
    QVERIFY(first->waitForStarted(10000));
    // The update log is emptied right after the instance check.
    QTRY_VERIFY_WITH_TIMEOUT(
        !readFile(updateLog).contains(earlier) || first->state() == QProcess::NotRunning, 20000);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(QFileInfo::exists(updateLog));

    // The new copy is the first one now: later starts hand over to it.
    QVERIFY(secondCopyEndsAtOnce());
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(!readFile(updateLog).contains(earlier));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
