// The installed layout as `cmake --install` lays it out: the files in their places, the
// development tools left out, and the installed programs run from <prefix>/bin against the
// simulated device, writing only below the user's state folder (never to the working
// directory or the shipped folder), created owner-only.
#include "tests/support/filesbelow.h"
#include "tests/support/runlogreader.h"
#include "tests/support/simulator.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The group and other permission bits. A created folder or log is owner-only when its permissions,
// masked with this, compare equal to an empty set.
constexpr QFileDevice::Permissions kGroupOrOther =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

class TestInstalled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void filesInPlace_data();
    void filesInPlace();
    void programsWriteToStateFolder_data();
    void programsWriteToStateFolder();
    void netshStandInFromShare();

private:
    // Returns a path below <root>/usr. With no argument it gives "<root>/usr/", the prefix handed
    // to cmake; prefix("bin/linkpanel") gives <root>/usr/bin/linkpanel.
    QString prefix(const QString &relative = QString()) const
    {
        return m_root.filePath(QStringLiteral("usr/") + relative);
    }
    // Returns a path below the scratch folder. init() empties that folder before every case, so
    // files written by one case cannot satisfy the checks of the next.
    QString at(const QString &relative) const { return m_scratch.filePath(relative); }

    QTemporaryDir m_root;    // the install prefix is <root>/usr
    QTemporaryDir m_scratch; // home, state and working folders of each case
};

// Installs the build once for all cases. The cmake command and build folder come from the
// LINKPANEL_CMAKE_COMMAND and LINKPANEL_BUILD_DIR macros. Channels are merged so that a failure
// message carries cmake's whole output. The install fails the case if it has not finished within
// 120 s or if it exits non-zero.
void TestInstalled::initTestCase()
{
    QVERIFY(m_root.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(LINKPANEL_CMAKE_COMMAND),
                  {"--install", LINKPANEL_BUILD_DIR, "--prefix", prefix()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
}

// Deletes the scratch folder with all it holds, then recreates only home and work. The state
// folder is left for the program to create, so the permission checks later test how the program
// created it.
void TestInstalled::init()
{
    QVERIFY(m_scratch.isValid());
    QDir(m_scratch.path()).removeRecursively();
    QVERIFY(QDir().mkpath(at("home")));
    QVERIFY(QDir().mkpath(at("work")));
}

// Each row gives a path below the prefix, whether it must be installed, and whether it must be
// executable. The rows marked not present check that the simulator, the package maker and the
// image folder are left out.
void TestInstalled::filesInPlace_data()
{
    QTest::addColumn<QString>("path"); // below the prefix
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("executable");

    QTest::newRow("program") << "bin/linkpanel" << true << true;
    QTest::newRow("command-line program") << "bin/linkpanel-cli" << true << true;
    QTest::newRow("English language file") << "share/linkpanel/English.qm" << true << false;
    QTest::newRow("Japanese language file") << "share/linkpanel/Japanese.qm" << true << false;
    QTest::newRow("flashing tool's stand-in")
        << "share/linkpanel/UT/QuickFlash.exe" << true << true;
    QTest::newRow("user manual") << "share/linkpanel/DK412-907_KTR-70HB_User_Manual_r1.1.pdf"
                                 << true << false;
    QTest::newRow("netsh stand-in") << "share/linkpanel/netsh-standin/netsh" << true << true;
    QTest::newRow("chcp stand-in") << "share/linkpanel/netsh-standin/chcp" << true << true;
    QTest::newRow("menu entry") << "share/applications/org.example.linkpanel.desktop" << true
                                << false;
    QTest::newRow("metainfo") << "share/metainfo/org.example.linkpanel.metainfo.xml" << true
                              << false;
    QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/org.example.linkpanel.svg" << true
                          << false;
    QTest::newRow("no simulator") << "bin/ktr70hb-sim" << false << false;
    QTest::newRow("no package maker") << "bin/linkpanel-fwpack" << false << false;
    QTest::newRow("no image folder shipped") << "share/linkpanel/UT/images" << false << false;
}

void TestInstalled::filesInPlace()
{
    QFETCH(QString, path);
    QFETCH(bool, present);
    QFETCH(bool, executable);
    const QFileInfo file(prefix(path));
    QCOMPARE(file.exists(), present);
    // For rows that must be absent, only the absence is checked; their executable column is
    // ignored.
    if (present) {
        QVERIFY(file.isFile());
        QCOMPARE(file.isExecutable(), executable);
        // Everyone may read what is shipped; nobody but its owner may change it.
        QVERIFY(file.permissions().testFlag(QFileDevice::ReadOther));
        QVERIFY(!file.permissions().testFlag(QFileDevice::WriteOther));
    }
}

// Each program is run twice. With XDG_STATE_HOME unset, its state is expected below
// HOME/.local/state. With XDG_STATE_HOME set to <scratch>/xdg, its state is expected there.
void TestInstalled::programsWriteToStateFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("xdgStateHome");
    QTest::addColumn<QString>("stateDir"); // below the scratch folder

    QTest::newRow("linkpanel-cli, state below the home folder")
        << "linkpanel-cli" << false << "home/.local/state/linkpanel";
    QTest::newRow("linkpanel-cli, XDG_STATE_HOME") << "linkpanel-cli" << true << "xdg/linkpanel";
    QTest::newRow("linkpanel, state below the home folder")
        << "linkpanel" << false << "home/.local/state/linkpanel";
    QTest::newRow("linkpanel, XDG_STATE_HOME") << "linkpanel" << true << "xdg/linkpanel";
}

void TestInstalled::programsWriteToStateFolder()
{
    QFETCH(QString, program);
    QFETCH(bool, xdgStateHome);
    QFETCH(QString, stateDir);
    // Each case starts its own simulated device, so that the installed program finds one to talk
    // to.
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));

    // HOME is pointed into the scratch folder. XDG_STATE_HOME is removed in the other rows so that
    // the test machine's own value cannot redirect the state. The instance key carries this test's
    // process id, so it differs between test processes that run at the same time.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", at("home"));
    if (xdgStateHome)
        environment.insert("XDG_STATE_HOME", at("xdg"));
    else
        environment.remove("XDG_STATE_HOME");
    environment.insert(
        "LINKPANEL_INSTANCE_KEY",
        QStringLiteral("installed-layout test %1").arg(QCoreApplication::applicationPid()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(at("work"));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The log is read at the path the state folder implies. If the program wrote its log anywhere
    // else, sentCommands() would stay empty and the checks below would fail.
    const RunLogReader log(at(stateDir + "/logs/runlog.txt"));
    if (program == QLatin1String("linkpanel-cli")) {
        process.start(prefix("bin/linkpanel-cli"), {"at", "ATI"});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY2(log.sentCommands().contains("ATI"), qPrintable(log.text()));
    } else {
        // The window: its heartbeat finds the device and starts the initial read.
        process.start(prefix("bin/linkpanel"), QStringList());
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!log.sentCommands().isEmpty(), 30000);
        QVERIFY(QFileInfo::exists(at(stateDir + "/VARL_Update.log")));
        process.kill();
        process.waitForFinished();
    }

    // Both the state folder and its logs folder must exist and must have no group or other bits.
    for (const QString &folder : {stateDir, stateDir + "/logs"}) {
        const QFileInfo info(at(folder));
        QVERIFY2(info.isDir(), qPrintable(folder));
        QCOMPARE(info.permissions() & kGroupOrOther, QFileDevice::Permissions());
    }
    QCOMPARE(QFileInfo(log.filePath()).permissions() & kGroupOrOther, QFileDevice::Permissions());
    // Nothing in the working directory; nothing new in the shipped folder.
    QCOMPARE(filesBelow(at("work")), QStringList());
    // No logs folder may appear beside the shipped files or beside the installed programs.
    QVERIFY(!QFileInfo::exists(prefix("share/linkpanel/logs")));
    QVERIFY(!QFileInfo::exists(prefix("bin/logs")));
}

void TestInstalled::netshStandInFromShare()
{
    // The connection query's interpreter finds the stand-in first on its PATH; installed, it
    // is the shipped copy, which asks the simulator when LINKPANEL_SIM_CONTROL names it (the
    // simulator is not installed beside it: a developer has it on the PATH).
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"deviceMode", "modem"}}), qPrintable(sim.errorString()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", prefix("share/linkpanel/netsh-standin:") + LINKPANEL_BIN_DIR + ":"
                                   + environment.value("PATH"));
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.start("/bin/sh", {"-c", "netsh mbn show interface"});
    QVERIFY(shell.waitForFinished(20000));
    QCOMPARE(shell.exitCode(), 0);
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    QVERIFY2(out.startsWith("There is 1 interface on the system:"), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
