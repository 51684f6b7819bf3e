// Programs started detached and found and ended by name (platform/processes.h), with small
// shell programs of the test's own: the start's result is true only when the program runs, in
// the folder it was given, without the caller's descriptors; ending it ends what it started.
#include "platform/processes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The kernel names a process after its program: a name no other process of the machine has.
QString uniqueName(const char *stem)
{
    return QStringLiteral("%1-%2").arg(QLatin1String(stem)).arg(::getpid());
}

bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

} // namespace

class TestProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startRefused_data();
    void startRefused();
    void startedInItsFolderAlone();
    void endedWithWhatItStarted();
    void namesMatchExactly();

private:
    // Writes an executable shell program into the scratch folder.
    QString writeProgram(const QString &name, const QByteArray &body, bool executable = true);
    bool waitForFile(const QString &path);

    QTemporaryDir scratch;
    QStringList started; // names to end after each case
};

void TestProcesses::initTestCase()
{
    QVERIFY(scratch.isValid());
    QVERIFY(QDir(scratch.path()).mkpath("work"));
}

void TestProcesses::cleanup()
{
    for (const QString &name : qAsConst(started))
        platform::processes::endByName(name.toStdString());
    started.clear();
}

QString TestProcesses::writeProgram(const QString &name, const QByteArray &body, bool executable)
{
    QFile file(QDir(scratch.path()).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                   : QFile::ReadOwner | QFile::WriteOwner);
    return file.fileName();
}

bool TestProcesses::waitForFile(const QString &path)
{
    for (int i = 0; i < 500 && !QFileInfo::exists(path); ++i)
        QTest::qWait(10);
    QTest::qWait(50); // the writer finishes its line
    return QFileInfo::exists(path);
}

void TestProcesses::startRefused_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing program") << "missing"
                                     << "work";
    QTest::newRow("program that cannot be run") << "plain"
                                                << "work";
    QTest::newRow("missing working folder") << "runs"
                                            << "nowhere";
    QTest::newRow("no program") << ""
                                << "work";
}

void TestProcesses::startRefused()
{
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QVERIFY(!writeProgram("plain", "exit 0\n", false).isEmpty());
    QVERIFY(!writeProgram("runs", "touch ran\n").isEmpty());
    const QString path = program.isEmpty() ? QString() : QDir(scratch.path()).filePath(program);
    QVERIFY(!platform::processes::startDetached(
        path.toStdString(), QDir(scratch.path()).filePath(folder).toStdString()));
    QTest::qWait(100);
    QVERIFY(!QFileInfo::exists(QDir(scratch.path()).filePath("nowhere/ran")));
    QVERIFY(!QFileInfo::exists(QDir(scratch.path()).filePath("ran")));
}

// The program runs in the folder it was given, with none of the caller's descriptors (here one
// opened without close-on-exec) and its standard input and output on the null device.
void TestProcesses::startedInItsFolderAlone()
{
    const QString name = uniqueName("probe");
    const QString program = writeProgram(name, "pwd > started.txt\n"
                                               "ls -l /proc/$$/fd > descriptors.txt\n"
                                               "sleep 600 &\nwait\n");
    QVERIFY(!program.isEmpty());
    const QString held = QDir(scratch.path()).filePath("held-by-the-caller");
    const int fd = ::open(QFile::encodeName(held).constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    const QString work = QDir(scratch.path()).filePath("work");
    started << name;
    const bool ok = platform::processes::startDetached(program.toStdString(), work.toStdString());
    ::close(fd);
    QVERIFY(ok);

    QVERIFY(waitForFile(work + "/descriptors.txt"));
    QFile pwd(work + "/started.txt");
    QVERIFY(pwd.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(pwd.readAll()).trimmed(), QFileInfo(work).canonicalFilePath());
    QFile descriptors(work + "/descriptors.txt");
    QVERIFY(descriptors.open(QIODevice::ReadOnly));
    const QString listing = QString::fromLocal8Bit(descriptors.readAll());
    QVERIFY2(!listing.contains("held-by-the-caller"), qPrintable(listing));
    QVERIFY2(listing.contains("0 -> /dev/null"), qPrintable(listing));
}

void TestProcesses::endedWithWhatItStarted()
{
    const QString name = uniqueName("flasher");
    const QString program = writeProgram(name, "sleep 600 &\necho $! > child.pid\nwait\n");
    QVERIFY(!program.isEmpty());
    const QString work = QDir(scratch.path()).filePath("work");
    QFile::remove(work + "/child.pid");
    started << name;
    QVERIFY(platform::processes::startDetached(program.toStdString(), work.toStdString()));
    QVERIFY(waitForFile(work + "/child.pid"));
    QFile childFile(work + "/child.pid");
    QVERIFY(childFile.open(QIODevice::ReadOnly));
    const qint64 child = childFile.readAll().trimmed().toLongLong();
    QVERIFY(child > 0 && alive(child));
    QVERIFY(platform::processes::isRunning(name.toStdString()));

    QVERIFY(platform::processes::endByName(name.toStdString()));
    QVERIFY(!platform::processes::isRunning(name.toStdString()));
    QTRY_VERIFY(!alive(child));
    // Nothing of that name left: ending it again is done at once.
    QVERIFY(platform::processes::endByName(name.toStdString()));
}

void TestProcesses::namesMatchExactly()
{
    // The kernel keeps 15 characters of a name: a longer one is found by its whole name.
    const QString name = QStringLiteral("longflasher-%1-%2").arg(::getpid()).arg("abcdefgh");
    const QString program = writeProgram(name, "sleep 600 &\nwait\n");
    QVERIFY(!program.isEmpty());
    started << name;
    QVERIFY(platform::processes::startDetached(
        program.toStdString(), QDir(scratch.path()).filePath("work").toStdString()));
    QTRY_VERIFY(platform::processes::isRunning(name.toStdString()));
    QVERIFY(!platform::processes::isRunning(name.left(10).toStdString()));
    QVERIFY(!platform::processes::isRunning(name.toUpper().toStdString()));
    QVERIFY(!platform::processes::isRunning(std::string()));
}

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_processes.moc"
