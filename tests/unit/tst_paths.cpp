// The paths seam: which layout a program folder gives, the owner-only state folder, and where
// each kind of file is found in either layout.
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every group and other permission bit; a folder counts as owner-only only when none of these is
// set.
constexpr QFileDevice::Permissions kGroupOrOther =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
// All three owner bits, so that the owner can list, create in and enter the folder.
constexpr QFileDevice::Permissions kOwnerAll =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Owner-only: the owner may read, write and enter; nobody else may do anything.
bool ownerOnly(const QString &path)
{
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    // With mode 0700 both tests pass. With 0755 the second fails on the group and other read and
    // execute bits. With 0600 the first fails because the owner cannot enter.
    return (permissions & kOwnerAll) == kOwnerAll && (permissions & kGroupOrOther) == 0;
}

} // namespace

// Each case starts from an empty scratch folder, and cleanup drops any path override that a case
// left behind.
class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void decideLayout_data();
    void decideLayout();
    void stateDirOwnerOnly_data();
    void stateDirOwnerOnly();
    void installedFolders();
    void portableFolders();

private:
    // Creates each folder (relative to the scratch folder) and each file.
    void makeTree(const QStringList &folders, const QStringList &files = QStringList());
    // QDir::filePath joins without cleaning, so at("usr/bin/") keeps its trailing slash;
    // decideLayout compares against cleanPath for that reason.
    QString at(const QString &relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
};

void TestPaths::init()
{
    QVERIFY(m_dir.isValid());
    // removeRecursively deletes the scratch folder itself, so it is made again; this also clears
    // trees whose modes an earlier case narrowed.
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.path()));
}

void TestPaths::cleanup()
{
    // Null strings remove the override; portableFolders shows that the paths then fall back to the
    // running program and the current directory.
    platform::paths::setForTests(QString(), QString());
}

void TestPaths::makeTree(const QStringList &folders, const QStringList &files)
{
    // Folders are made before files, so a file may sit inside a folder from the same call; opening
    // a file WriteOnly creates it empty.
    for (const QString &folder : folders)
        QVERIFY(QDir().mkpath(at(folder)));
    for (const QString &file : files) {
        QFile made(at(file));
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
}

void TestPaths::decideLayout_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("programDir");   // below the scratch folder
    // The replacement happens in the test, so the empty and relative cases reach decideLayout
    // unchanged.
    QTest::addColumn<QString>("xdgStateHome"); // "@" stands for the scratch folder
    QTest::addColumn<bool>("installed");
    // Both folders are expected empty in the portable layout; see the comparisons in decideLayout.
    QTest::addColumn<QString>("dataDir");  // below the scratch folder, installed only
    QTest::addColumn<QString>("stateDir"); // below the scratch folder, installed only

    // clang-format off
    QTest::newRow("build folder: its bin has no share beside it")
        << QStringList{"build/bin", "build/tests"} << QStringList() << "build/bin" << ""
        << false << "" << "";
    // share/linkpanel lies inside the program folder, not beside its parent, so it does not make
    // this layout installed.
    QTest::newRow("portable folder")
        << QStringList{"LinkPanel/UT", "LinkPanel/share/linkpanel"} << QStringList()
        << "LinkPanel" << "" << false << "" << "";
    // With no XDG_STATE_HOME, the state folder is the given home followed by
    // .local/state/linkpanel.
    QTest::newRow("installed, no XDG_STATE_HOME: ~/.local/state/linkpanel")
        << QStringList{"usr/bin", "usr/share/linkpanel"} << QStringList() << "usr/bin" << ""
        << true << "usr/share/linkpanel" << "home/.local/state/linkpanel";
    QTest::newRow("installed, XDG_STATE_HOME set")
        << QStringList{"usr/bin", "usr/share/linkpanel"} << QStringList() << "usr/bin"
        << "@/xdg-state" << true << "usr/share/linkpanel" << "xdg-state/linkpanel";
    // Only an absolute XDG_STATE_HOME is used; a relative one falls back to the home default.
    QTest::newRow("installed, relative XDG_STATE_HOME ignored")
        << QStringList{"opt/lp/bin", "opt/lp/share/linkpanel"} << QStringList() << "opt/lp/bin"
        << "relative/state" << true << "opt/lp/share/linkpanel" << "home/.local/state/linkpanel";
    // The trailing slash must not shift the parent used to look for share/linkpanel.
    QTest::newRow("installed, program folder given with a trailing slash")
        << QStringList{"usr/bin", "usr/share/linkpanel"} << QStringList() << "usr/bin/" << ""
        << true << "usr/share/linkpanel" << "home/.local/state/linkpanel";
    QTest::newRow("bin without share/linkpanel")
        << QStringList{"usr/bin", "usr/share/other"} << QStringList() << "usr/bin" << "" << false
        << "" << "";
    // The name alone is not enough: share/linkpanel must be a folder.
    QTest::newRow("share/linkpanel is a file, not a folder")
        << QStringList{"usr/bin", "usr/share"} << QStringList{"usr/share/linkpanel"} << "usr/bin"
        << "" << false << "" << "";
    // clang-format on
}

void TestPaths::decideLayout()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, programDir);
    QFETCH(QString, xdgStateHome);
    QFETCH(bool, installed);
    QFETCH(QString, dataDir);
    QFETCH(QString, stateDir);
    makeTree(folders, files);
    xdgStateHome.replace(QLatin1Char('@'), m_dir.path());

    const platform::paths::Layout layout =
        platform::paths::decideLayout(at(programDir), xdgStateHome, at("home"));
    QCOMPARE(layout.installed, installed);
    QCOMPARE(layout.programDir, QDir::cleanPath(at(programDir)));
    QCOMPARE(layout.dataDir, installed ? at(dataDir) : QString());
    QCOMPARE(layout.stateDir, installed ? at(stateDir) : QString());
    // Deciding creates nothing.
    QVERIFY(!QFileInfo::exists(at("home")));
    QVERIFY(!QFileInfo::exists(at("xdg-state")));
}

void TestPaths::stateDirOwnerOnly_data()
{
    QTest::addColumn<QStringList>("existing"); // folders there before, mode 0755
    QTest::addColumn<QString>("fileInTheWay");
    QTest::addColumn<QString>("stateDir");    // "@" stands for the scratch folder
    QTest::addColumn<QStringList>("created"); // folders made, owner-only
    QTest::addColumn<bool>("ok");

    // clang-format off
    QTest::newRow("fresh home: .local, .local/state and linkpanel made owner-only")
        << QStringList{"home"} << "" << "@/home/.local/state/linkpanel"
        << QStringList{"home/.local", "home/.local/state", "home/.local/state/linkpanel"} << true;
    QTest::newRow("existing parents keep their mode")
        << QStringList{"home/.local/state"} << "" << "@/home/.local/state/linkpanel"
        << QStringList{"home/.local/state/linkpanel"} << true;
    QTest::newRow("an existing open state folder is made owner-only")
        << QStringList{"home/.local/state/linkpanel"} << "" << "@/home/.local/state/linkpanel"
        << QStringList{"home/.local/state/linkpanel"} << true;
    QTest::newRow("a file where the state folder goes")
        << QStringList{"home/.local/state"} << "home/.local/state/linkpanel"
        << "@/home/.local/state/linkpanel" << QStringList() << false;
    QTest::newRow("a file where a parent goes")
        << QStringList{"home"} << "home/.local" << "@/home/.local/state/linkpanel"
        << QStringList() << false;
    QTest::newRow("relative path refused") << QStringList() << "" << "state/linkpanel"
                                           << QStringList() << false;
    // clang-format on
}

void TestPaths::stateDirOwnerOnly()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, fileInTheWay);
    QFETCH(QString, stateDir);
    QFETCH(QStringList, created);
    QFETCH(bool, ok);
    // Mode 0755, set explicitly so that the starting state does not depend on the umask.
    const QFileDevice::Permissions open = kOwnerAll | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther;
    for (const QString &folder : existing) {
        QVERIFY(QDir().mkpath(at(folder)));
        // Walks each folder up through its parents: "home/.local/state", then "home/.local", then
        // "home", then "." stops. This gives every level the open mode.
        for (QString part = folder; !part.isEmpty() && part != QLatin1String(".");
             part = QFileInfo(part).path()) {
            QVERIFY(QFile::setPermissions(at(part), open));
        }
    }

    if (!fileInTheWay.isEmpty())
        makeTree({}, {fileInTheWay});
    stateDir.replace(QLatin1Char('@'), m_dir.path());

    // Folders listed as created must end owner-only. The loop below checks that pre-existing
    // folders, except the state folder that is tightened, keep their group and other bits.
    QCOMPARE(platform::paths::makeStateDir(stateDir), ok);
    for (const QString &folder : created)
        QVERIFY2(ownerOnly(at(folder)), qPrintable(folder));
    for (const QString &folder : existing) {
        if (!created.contains(folder))
            QCOMPARE(QFileInfo(at(folder)).permissions() & kGroupOrOther, open & kGroupOrOther);
    }
}

void TestPaths::installedFolders()
{
    makeTree({"share/linkpanel"});
    // Forces the installed layout with scratch folders for data and state, whatever the test
    // binary's real location.
    platform::paths::setInstalledForTests(at("share/linkpanel"), at("state/linkpanel"));
    QVERIFY(platform::paths::installed());
    // Written files all go to the state folder; shipped ones come from share/linkpanel.
    QCOMPARE(platform::paths::appDir(), at("state/linkpanel"));
    QCOMPARE(platform::paths::workDir(), at("state/linkpanel"));
    QCOMPARE(platform::paths::inAppDir("password.ini"), at("state/linkpanel/password.ini"));
    // Backslashes and a leading "./" or ".\\" are dropped, so ".\\logs" resolves to
    // state/linkpanel/logs.
    QCOMPARE(platform::paths::inWorkDir(".\\logs"), at("state/linkpanel/logs"));
    QCOMPARE(platform::paths::inDataDir("./DK412-907_KTR-70HB_User_Manual_r1.1.pdf"),
             at("share/linkpanel/DK412-907_KTR-70HB_User_Manual_r1.1.pdf"));
    QCOMPARE(platform::paths::inDataDir("Japanese.qm"), at("share/linkpanel/Japanese.qm"));
    // Tools are looked up under the data folder in this layout, with the Windows separator
    // converted.
    QCOMPARE(platform::paths::inToolDir("UT\\QuickFlash.exe"),
             at("share/linkpanel/UT/QuickFlash.exe"));
    QCOMPARE(platform::paths::inToolDir("netsh-standin"), at("share/linkpanel/netsh-standin"));
    // The backups' folder is made owner-only when the dialog asks for it.
    QVERIFY(platform::paths::makeStateDir(at("state/linkpanel")));
    QCOMPARE(platform::paths::backupDir(), at("state/linkpanel/backups"));
    QVERIFY(ownerOnly(at("state/linkpanel/backups")));
}

void TestPaths::portableFolders()
{
    // The portable layout: written and shipped files share the program's folder and the
    // working directory, as they always have.
    platform::paths::setInstalledForTests(at("share"), at("state"));
    // The program and work override set after the installed one leaves installed() false.
    platform::paths::setForTests(at("program"), at("work"));
    QVERIFY(!platform::paths::installed());
    QCOMPARE(platform::paths::inAppDir("password.ini"), at("program/password.ini"));
    QCOMPARE(platform::paths::inWorkDir(".\\logs"), at("work/logs"));
    QCOMPARE(platform::paths::inDataDir("./DK412-907_KTR-70HB_User_Manual_r1.1.pdf"),
             at("work/DK412-907_KTR-70HB_User_Manual_r1.1.pdf"));
    QCOMPARE(platform::paths::inDataDir("English.qm"), at("work/English.qm"));
    QCOMPARE(platform::paths::inToolDir("UT\\QuickFlash.exe"), at("program/UT/QuickFlash.exe"));
    // The portable layout returns this fixed string for backups, not a path under the scratch
    // folder.
    QCOMPARE(platform::paths::backupDir(), QString("D:/"));

    // The test program itself runs from the build's tests folder: portable.
    platform::paths::setForTests(QString(), QString());
    QVERIFY(!platform::paths::installed());
    QCOMPARE(platform::paths::appDir(), QCoreApplication::applicationDirPath());
    QCOMPARE(platform::paths::workDir(), QDir::currentPath());
    QCOMPARE(platform::paths::dataDir(), QDir::currentPath());
    QCOMPARE(platform::paths::toolDir(), QCoreApplication::applicationDirPath());
    // Forcing the installed layout earlier in this case created no state folder.
    QVERIFY(!QFileInfo::exists(at("state")));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
