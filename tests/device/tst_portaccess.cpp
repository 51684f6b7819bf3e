// Why the device's port cannot be opened, found as an ordinary user finds it: a port held by
// another process of ours (under its own name and under ModemManager's), a port the user has
// no permission for, and a port that has vanished. The tests run as root, which opens any
// port; the user's view comes from linkpanel-cli run as a user made for the test (setpriv),
// with the simulated device's pseudo-terminal given the mode and group each case needs.
#include "platform/portaccess.h"
#include "tests/support/simulator.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class TestPortAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void vanishedPort();
    void doctorReport();
    void heldByAnotherProcess_data();
    void heldByAnotherProcess();
    void noPermission_data();
    void noPermission();

private:
    struct Result
    {
        int exitCode = -1;
        QString out;
    };
    // linkpanel-cli with args, as root or (asUser) as the test's user, finding its ports in
    // portsFile.
    Result runCli(const QStringList &args, const QString &portsFile, bool asUser);
    QStringList asUserArguments() const;
    // A ports file the test's user can read, listing path as the AT port.
    QString writePortsFile(const QString &path);
    // The line of `ports` output for path.
    static QString lineFor(const QString &output, const QString &path);
    bool needUser();

    QTemporaryDir shared; // readable by the test's user: ports files, working folder, links
    QString user;
    uid_t uid = 0;
    gid_t gid = 0;
    QString userSkipReason;
};

void TestPortAccess::initTestCase()
{
    QVERIFY(shared.isValid());
    QVERIFY(QFile::setPermissions(
        shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                           | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    QVERIFY(QDir(shared.path()).mkdir("work"));
    // The cli writes its run log in its working folder, whoever runs it.
    QVERIFY(::chmod(QFile::encodeName(shared.filePath("work")).constData(), 0777) == 0);

    if (::geteuid() != 0) {
        userSkipReason = "needs root to make a user of its own (root opens any port)";
        return;
    }
    user = QStringLiteral("lpchk%1").arg(::getpid());
    const int made = QProcess::execute(
        "useradd", {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", user});
    const passwd *entry = ::getpwnam(user.toLocal8Bit().constData());
    if (made != 0 || !entry) {
        userSkipReason = "useradd could not make the test's user";
        user.clear();
        return;
    }
    uid = entry->pw_uid;
    gid = entry->pw_gid;
}

void TestPortAccess::cleanupTestCase()
{
    if (!user.isEmpty())
        QProcess::execute("userdel", {user});
}

bool TestPortAccess::needUser()
{
    return userSkipReason.isEmpty();
}

QStringList TestPortAccess::asUserArguments() const
{
    // setpriv changes the ids and runs the program itself: the process we start is the one
    // that holds or checks the port. No supplementary groups: the user is in none it did not
    // get from the test.
    return {"--reuid", QString::number(uid), "--regid", QString::number(gid), "--clear-groups",
            "--"};
}

TestPortAccess::Result TestPortAccess::runCli(const QStringList &args, const QString &portsFile,
                                              bool asUser)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LINKPANEL_PORTS_FILE", portsFile);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(shared.filePath("work"));
    const QString cli = QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-cli");
    if (asUser)
        process.start("setpriv", asUserArguments() + QStringList{cli} + args);
    else
        process.start(cli, args);
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

QString TestPortAccess::writePortsFile(const QString &path)
{
    static int count = 0;
    const QString name = shared.filePath(QStringLiteral("ports-%1.txt").arg(++count));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write((path + "\tVARL KTR-70HB USB Serial Driver\n").toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return name;
}

QString TestPortAccess::lineFor(const QString &output, const QString &path)
{
    for (const QString &line : output.split('\n')) {
        if (line.startsWith(path + '\t'))
            return line;
    }
    return QString();
}

void TestPortAccess::vanishedPort()
{
    // The device goes away under a path the program still has.
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString path = sim.atPortPath();
    QCOMPARE(int(platform::checkPortAccess(path.toStdString()).kind),
             int(platform::PortAccessKind::None));
    QCOMPARE(sim.control("unplug").left(2), QString("ok"));
    QVERIFY(sim.waitForPortsGone());
    const platform::PortAccess gone = platform::checkPortAccess(path.toStdString());
    QCOMPARE(int(gone.kind), int(platform::PortAccessKind::Gone));
    QCOMPARE(gone.path, path.toStdString());

    // A ports-file entry whose path does not exist: listed, with the reason beside it.
    const QString missing = shared.filePath("ttyGONE0");
    const QString portsFile = writePortsFile(missing);
    const Result listed = runCli({"ports"}, portsFile, false);
    QCOMPARE(listed.exitCode, 0);
    const QString line = lineFor(listed.out, missing);
    QVERIFY2(line.startsWith(missing + "\tVARL KTR-70HB USB Serial Driver\tat\t"),
             qPrintable(listed.out));
    QVERIFY2(line.contains("is listed but no longer there"), qPrintable(line));

    const Result doctor = runCli({"doctor"}, portsFile, false);
    QCOMPARE(doctor.exitCode, 1);
    QVERIFY2(doctor.out.contains("AT port: " + missing + " cannot be opened: The device port "
                                 + missing + " is listed but no longer there"),
             qPrintable(doctor.out));
}

void TestPortAccess::doctorReport()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString path = sim.atPortPath();
    const Result doctor = runCli({"doctor"}, sim.portsFilePath(), false);
    QCOMPARE(doctor.exitCode, 0);
    const QStringList expected = {
        "Link Panel ",
        "Program directory: " + QDir::toNativeSeparators(LINKPANEL_BIN_DIR),
        "Working directory: " + shared.filePath("work"),
        "User: ",
        "Groups: ",
        "Ports:\n",
        "\n  " + path + "\tVARL KTR-70HB USB Serial Driver\tat\topens\n",
        // The simulator keeps its end open; root sees that.
        "also open in: ktr70hb-sim (process ",
        "ModemManager: ",
        "AT port: " + path + " opens\n",
    };
    for (const QString &part : expected)
        QVERIFY2(doctor.out.contains(part), qPrintable(part + " missing in:\n" + doctor.out));

    // Without an AT port: exit 2, as "at" gives.
    const Result none = runCli({"doctor"}, shared.filePath("no-such-ports.txt"), false);
    QCOMPARE(none.exitCode, 2);
    QVERIFY2(none.out.contains("AT port: none listed"), qPrintable(none.out));
}

void TestPortAccess::heldByAnotherProcess_data()
{
    QTest::addColumn<QString>("holderName");
    QTest::addColumn<QStringList>("advice");

    QTest::newRow("another program of ours")
        << "linkpanel-cli" << QStringList{"Close that program"};
    // The same program started under ModemManager's process name.
    QTest::newRow("ModemManager") << "ModemManager"
                                  << QStringList{"ENV{ID_MM_DEVICE_IGNORE}=\"1\"",
                                                 "ATTRS{idVendor}==\"VVVV\"",
                                                 "The port shows no USB ids",
                                                 "\"sudo systemctl stop ModemManager\""};
}

void TestPortAccess::heldByAnotherProcess()
{
    QFETCH(QString, holderName);
    QFETCH(QStringList, advice);
    if (!needUser())
        QSKIP(qPrintable(userSkipReason));

    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString path = sim.atPortPath();
    const QByteArray node = QFile::encodeName(path);
    QVERIFY(::chmod(node.constData(), 0666) == 0);
    const QString portsFile = writePortsFile(path);

    // The holder: linkpanel-cli waiting for an answer that comes 6 s late, with the port open
    // for exclusive use, as the user.
    const QString holderProgram = shared.filePath(holderName);
    QFile::remove(holderProgram);
    QVERIFY(QFile::link(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-cli"), holderProgram));
    QCOMPARE(sim.control("fault late 6000").left(2), QString("ok"));
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LINKPANEL_PORTS_FILE", portsFile);
    holder.setProcessEnvironment(environment);
    holder.setWorkingDirectory(shared.filePath("work"));
    holder.start("setpriv",
                 asUserArguments() + QStringList{holderProgram, "at", "--timeout", "30000", "AT"});
    QVERIFY(holder.waitForStarted());
    QVERIFY2(sim.waitForReceived("AT", 10000), qPrintable(holder.readAllStandardError()));
    const qint64 pid = holder.processId();

    // The finder itself, as root, which may read every process's files (the simulator keeps
    // the port open too).
    QString seen;
    for (const platform::PortHolder &found : platform::portHolders(path.toStdString()))
        seen += QStringLiteral("%1 %2; ").arg(QString::fromStdString(found.name)).arg(found.pid);
    QVERIFY2(seen.contains(QStringLiteral("%1 %2;").arg(holderName).arg(pid)), qPrintable(seen));

    // The user's view: the port is busy, and the holder is named.
    const Result listed = runCli({"ports"}, portsFile, true);
    QCOMPARE(listed.exitCode, 0);
    const QString line = lineFor(listed.out, path);
    QVERIFY2(line.contains(QStringLiteral("is in use by another program: %1 (process %2).")
                               .arg(holderName)
                               .arg(pid)),
             qPrintable(listed.out));
    for (const QString &part : advice)
        QVERIFY2(line.contains(part), qPrintable(part + " missing in: " + line));

    const Result doctor = runCli({"doctor"}, portsFile, true);
    QCOMPARE(doctor.exitCode, 1);
    QVERIFY2(doctor.out.contains("AT port: " + path + " cannot be opened: "),
             qPrintable(doctor.out));
    if (holderName == "ModemManager") {
        QVERIFY2(
            doctor.out.contains(
                QStringLiteral("ModemManager: running (process %1), holds %2").arg(pid).arg(path)),
            qPrintable(doctor.out));
    }

    // The holder gets its answer and closes the port. A program of ours gives up its exclusive
    // use when it closes, also while another program (here the simulator's end) keeps the
    // port open: the user opens it again.
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);
    const Result after = runCli({"doctor"}, portsFile, true);
    QVERIFY2(after.exitCode == 0, qPrintable(after.out));
}

void TestPortAccess::noPermission_data()
{
    QTest::addColumn<bool>("memberOfAccount");
    QTest::addColumn<QStringList>("advice");

    QTest::newRow("not in the group")
        << false << QStringList{"\"sudo usermod -aG dialout $USER\"", "log out and in again"};
    QTest::newRow("joined, session older")
        << true << QStringList{"Your account is in that group", "log out and in again"};
}

void TestPortAccess::noPermission()
{
    QFETCH(bool, memberOfAccount);
    QFETCH(QStringList, advice);
    if (!needUser())
        QSKIP(qPrintable(userSkipReason));
    const group *dialout = ::getgrnam("dialout");
    if (!dialout)
        QSKIP("this system has no group \"dialout\"");
    const gid_t dialoutGid = dialout->gr_gid;
    if (memberOfAccount)
        QCOMPARE(QProcess::execute("usermod", {"-aG", "dialout", user}), 0);

    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString path = sim.atPortPath();
    const QByteArray node = QFile::encodeName(path);
    QVERIFY(::chown(node.constData(), 0, dialoutGid) == 0);
    QVERIFY(::chmod(node.constData(), 0660) == 0);
    const QString portsFile = writePortsFile(path);

    const Result listed = runCli({"ports"}, portsFile, true);
    QCOMPARE(listed.exitCode, 0);
    const QString line = lineFor(listed.out, path);
    QVERIFY2(line.contains("cannot be opened: only members of the group \"dialout\" may use it"),
             qPrintable(listed.out));
    for (const QString &part : advice)
        QVERIFY2(line.contains(part), qPrintable(part + " missing in: " + line));

    const Result doctor = runCli({"doctor"}, portsFile, true);
    QCOMPARE(doctor.exitCode, 1);
    const group *own = ::getgrgid(gid);
    QVERIFY(own);
    QVERIFY2(doctor.out.contains(QStringLiteral("Groups: %1\n").arg(own->gr_name)),
             qPrintable(doctor.out));

    // Root opens it all the same: the reason is the user's, not the port's.
    QCOMPARE(runCli({"doctor"}, portsFile, false).exitCode, 0);
}

QTEST_GUILESS_MAIN(TestPortAccess)
#include "tst_portaccess.moc"
