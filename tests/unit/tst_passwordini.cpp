// password.ini: values round trip as text, absent keys and files read empty, a read leaves no
// file behind, the file is owner-only, and a write that does not reach the disk says so.
#include "pages/security/passwordini.h"
#include "platform/paths.h"
#include "tests/support/testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kGroup = QString::fromLatin1(PasswordIni::kGroup);
const QString kAutoEntry = QString::fromLatin1(PasswordIni::kAutoEntryKey);
const QString kPassword = QString::fromLatin1(PasswordIni::kPasswordKey);
const QString kLimitTimes = QString::fromLatin1(PasswordIni::kLimitTimesKey);

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The file as another program or a hand edit leaves it. The settings library keeps a parsed
// copy of each file per process and parses again when the size or the modification time
// changed; an edit by hand never comes within the same clock tick as the write before it, so
// each one is stamped with a time of its own.
bool editByHand(const QString &path, const QByteArray &text)
{
    static int edits = 0;
    if (!writeFile(path, text))
        return false;
    QFile file(path);
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600 + ++edits);
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(stamp, QFileDevice::FileModificationTime);
}

mode_t modeOf(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 07777;
    return info.st_mode & 07777;
}

} // namespace

class TestPasswordIni : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pathAndInstance();
    void roundTrip_data();
    void roundTrip();
    void everyReadSeesTheFile();
    void sameSizeWritesInARow();
    void readsTextAsWritten_data();
    void readsTextAsWritten();
    void absentReadsEmpty();
    void emptyGroupOrKey_data();
    void emptyGroupOrKey();
    void readCreatesNothing();
    void ownerOnly_data();
    void ownerOnly();
    void failedWrite_data();
    void failedWrite();
    void linkRefused_data();
    void linkRefused();

private:
    QString iniPath() const { return env.path("password.ini"); }
    // Points the application directory somewhere else for one case; cleanup puts it back.
    void useAppDir(const QString &folder) { platform::paths::setForTests(folder, env.dir()); }

    TestEnvironment env;
};

void TestPasswordIni::initTestCase()
{
    QVERIFY(env.isValid());
}

void TestPasswordIni::init()
{
    QFile::remove(iniPath());
    QVERIFY(!QFileInfo::exists(iniPath()));
}

void TestPasswordIni::cleanup()
{
    platform::paths::setForTests(env.appDir(), env.dir());
    QFile::remove(iniPath());
}

void TestPasswordIni::pathAndInstance()
{
    QCOMPARE(PasswordIni().path(), env.appDir() + "/password.ini");
    PasswordIni &first = PasswordIni::instance();
    QCOMPARE(&PasswordIni::instance(), &first);
    QCOMPARE(first.path(), iniPath());
    QVERIFY(first.writeValue(kGroup, kPassword, "246810"));
    QCOMPARE(PasswordIni().readValue(kGroup, kPassword), QString("246810"));
}

void TestPasswordIni::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line"); // as the INI file holds it

    QTest::newRow("auto entry on")
        << kAutoEntry << "true" << QByteArray("isAutoEntryMePinStat=true");
    QTest::newRow("auto entry off")
        << kAutoEntry << "false" << QByteArray("isAutoEntryMePinStat=false");
    QTest::newRow("ME-PIN") << kPassword << "135790" << QByteArray("PassWord=135790");
    QTest::newRow("ME-PIN with leading zeros")
        << kPassword << "000123" << QByteArray("PassWord=000123");
    QTest::newRow("retry limit") << kLimitTimes << "true" << QByteArray("LimitTimes=true");
    QTest::newRow("empty value") << kPassword << "" << QByteArray("PassWord=");
    // Text the settings library would otherwise take for a list or a typed value.
    QTest::newRow("comma stays text") << kPassword << "12,34" << QByteArray("PassWord=\"12,34\"");
    QTest::newRow("at sign stays text")
        << kPassword << "@Invalid()" << QByteArray("PassWord=@@Invalid()");
}

void TestPasswordIni::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, line);

    QVERIFY(PasswordIni().writeValue(kGroup, key, value));
    const QString read = PasswordIni().readValue(kGroup, key);
    QCOMPARE(read, value);
    const QByteArray text = contentsOf(iniPath());
    QVERIFY2(text.startsWith("[Security]"), text.constData());
    QVERIFY2(text.contains(line), text.constData());
}

void TestPasswordIni::everyReadSeesTheFile()
{
    const PasswordIni ini;
    QVERIFY(ini.writeValue(kGroup, kAutoEntry, "true"));
    QVERIFY(ini.writeValue(kGroup, kPassword, "111111"));
    QCOMPARE(ini.readValue(kGroup, kAutoEntry), QString("true"));

    // Another writer (another object, another program) changes the file: the next read sees it.
    QVERIFY(PasswordIni().writeValue(kGroup, kAutoEntry, "false"));
    QCOMPARE(ini.readValue(kGroup, kAutoEntry), QString("false"));
    QVERIFY(editByHand(iniPath(), "[Security]\nPassWord=222222\n"));
    QCOMPARE(ini.readValue(kGroup, kPassword), QString("222222"));
    QCOMPARE(ini.readValue(kGroup, kAutoEntry), QString());

    // A write keeps the other keys.
    QVERIFY(ini.writeValue(kGroup, kLimitTimes, "true"));
    QCOMPARE(ini.readValue(kGroup, kPassword), QString("222222"));
    QCOMPARE(ini.readValue(kGroup, kLimitTimes), QString("true"));
}

// Each write replaces the file; the settings library keeps a parsed copy of a file and parses
// it again only when its size or modification time (in milliseconds) changed. Writes of the
// same size within one tick of the file system's clock must still be seen by the next read.
// With the file and the scratch text in memory (where the system has a file system there, as
// a session's runtime folder is) the writes come fast enough for that.
void TestPasswordIni::sameSizeWritesInARow()
{
    if (!QFileInfo("/dev/shm").isWritable())
        QSKIP("no file system in memory at /dev/shm");
    QTemporaryDir memory("/dev/shm/tst_passwordini-XXXXXX");
    QVERIFY(memory.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(memory.path()));
    QVERIFY(QDir(memory.path()).mkpath("app"));
    useAppDir(memory.filePath("app"));
    const PasswordIni ini;
    for (int i = 0; i < 50; ++i) {
        const QString code = QString("%1").arg(i * 7919 % 1000000, 6, 10, QLatin1Char('0'));
        const bool written = ini.writeValue(kGroup, kPassword, code);
        const QString read = ini.readValue(kGroup, kPassword);
        if (!written || read != code) {
            qputenv("XDG_RUNTIME_DIR", runtime);
            QVERIFY(written);
            QCOMPARE(read, code);
        }
    }
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}

void TestPasswordIni::readsTextAsWritten_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Only the callers decide what counts as on: the file gives back what is there.
    QTest::newRow("TRUE in capitals")
        << QByteArray("[Security]\nisAutoEntryMePinStat=TRUE\n") << kAutoEntry << "TRUE";
    QTest::newRow("1 for on") << QByteArray("[Security]\nisAutoEntryMePinStat=1\n") << kAutoEntry
                              << "1";
    QTest::newRow("limit as 1") << QByteArray("[Security]\nLimitTimes=1\n") << kLimitTimes << "1";
    QTest::newRow("quoted value") << QByteArray("[Security]\nPassWord=\"654321\"\n") << kPassword
                                  << "654321";
    QTest::newRow("Windows line ends")
        << QByteArray("[Security]\r\nPassWord=123456\r\n") << kPassword << "123456";
    QTest::newRow("key in another group only")
        << QByteArray("[Other]\nPassWord=123456\n") << kPassword << "";
}

void TestPasswordIni::readsTextAsWritten()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QVERIFY(editByHand(iniPath(), file));
    QCOMPARE(PasswordIni().readValue(kGroup, key), value);
    QCOMPARE(contentsOf(iniPath()), file); // reading changes nothing
}

void TestPasswordIni::absentReadsEmpty()
{
    const PasswordIni ini;
    // No file: a fresh installation.
    for (const QString &key : {kAutoEntry, kPassword, kLimitTimes})
        QVERIFY2(ini.readValue(kGroup, key).isEmpty(), qPrintable(key));

    // A file without the keys.
    QVERIFY(ini.writeValue(kGroup, "Other", "x"));
    for (const QString &key : {kAutoEntry, kPassword, kLimitTimes})
        QVERIFY2(ini.readValue(kGroup, key).isEmpty(), qPrintable(key));

    // An empty file.
    QVERIFY(editByHand(iniPath(), QByteArray()));
    QVERIFY(ini.readValue(kGroup, kAutoEntry).isEmpty());
}

void TestPasswordIni::emptyGroupOrKey_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");

    QTest::newRow("empty group") << "" << kPassword;
    QTest::newRow("empty key") << kGroup << "";
    QTest::newRow("both empty") << ""
                                << "";
    QTest::newRow("null group") << QString() << kAutoEntry;
}

void TestPasswordIni::emptyGroupOrKey()
{
    QFETCH(QString, group);
    QFETCH(QString, key);

    const PasswordIni ini;
    // No file: neither call makes one.
    QVERIFY(ini.readValue(group, key).isNull());
    QVERIFY(!ini.writeValue(group, key, "123456"));
    QVERIFY(!QFileInfo::exists(iniPath()));

    // A file: neither call reads nor changes it.
    const QByteArray file("[Security]\nPassWord=123456\n=654321\n");
    QVERIFY(editByHand(iniPath(), file));
    QVERIFY(ini.readValue(group, key).isNull());
    QVERIFY(!ini.writeValue(group, key, "000000"));
    QCOMPARE(contentsOf(iniPath()), file);
}

void TestPasswordIni::readCreatesNothing()
{
    // The application directory as it is.
    QVERIFY(PasswordIni().readValue(kGroup, kLimitTimes).isEmpty());
    QVERIFY(!QFileInfo::exists(iniPath()));
    QVERIFY(!QFileInfo::exists(iniPath() + ".lock"));

    // An application directory that does not exist stays absent.
    const QString missing = env.path("missing/folder");
    useAppDir(missing);
    const PasswordIni ini;
    for (const QString &key : {kAutoEntry, kPassword, kLimitTimes})
        QVERIFY(ini.readValue(kGroup, key).isEmpty());
    QVERIFY(!QFileInfo::exists(env.path("missing")));
}

void TestPasswordIni::ownerOnly_data()
{
    QTest::addColumn<QByteArray>("existing"); // the file before the write; null: none
    QTest::addColumn<int>("existingMode");

    QTest::newRow("new file") << QByteArray() << 0;
    QTest::newRow("owner-only file") << QByteArray("[Security]\nPassWord=123456\n") << 0600;
    QTest::newRow("file readable by all") << QByteArray("[Security]\nPassWord=123456\n") << 0644;
    QTest::newRow("file writable by all") << QByteArray("[Security]\nPassWord=123456\n") << 0666;
}

void TestPasswordIni::ownerOnly()
{
    QFETCH(QByteArray, existing);
    QFETCH(int, existingMode);

    // With no mask at all a file made by the settings library would be readable by everyone:
    // the mode has to come from the program, not from the user's umask.
    const mode_t oldMask = ::umask(0);
    if (!existing.isNull()) {
        QVERIFY(editByHand(iniPath(), existing));
        QCOMPARE(::chmod(QFile::encodeName(iniPath()).constData(), mode_t(existingMode)), 0);
    }
    const PasswordIni ini;
    const bool first = ini.writeValue(kGroup, kAutoEntry, "true");
    const mode_t afterFirst = modeOf(iniPath());
    // The atomic save replaces the file: the replacement keeps the mode.
    const bool second = ini.writeValue(kGroup, kPassword, "987654");
    const mode_t afterSecond = modeOf(iniPath());
    ::umask(oldMask);

    QVERIFY(first);
    QVERIFY(second);
    QCOMPARE(afterFirst, mode_t(0600));
    QCOMPARE(afterSecond, mode_t(0600));
    QCOMPARE(ini.readValue(kGroup, kPassword), QString("987654"));
    // No temporary copy or lock file with the code is left beside it.
    const QStringList left = QDir(env.dir()).entryList({"password.ini*"}, QDir::Files);
    QCOMPARE(left, QStringList{"password.ini"});
}

void TestPasswordIni::failedWrite_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("fileExists"); // a password.ini with a code is there before

    QTest::newRow("application folder missing") << "missing" << false;
    QTest::newRow("application folder is a file") << "plain-file" << false;
    QTest::newRow("password.ini is a folder") << "ini-is-folder" << false;
    QTest::newRow("read-only folder, no file") << "read-only" << false;
    QTest::newRow("read-only folder, writable file") << "read-only" << true;
    // The file can be opened but the new text does not fit on the disk.
    QTest::newRow("disk refuses the text, no file") << "size-limit" << false;
    QTest::newRow("disk refuses the text, old file") << "size-limit" << true;
}

void TestPasswordIni::failedWrite()
{
    QFETCH(QString, setup);
    QFETCH(bool, fileExists);

    const QString appDir = env.path(QString("%1-%2").arg(setup).arg(fileExists));
    const QString ini = appDir + "/password.ini";
    const QByteArray before("[Security]\nPassWord=123456\n");
    if (setup == "plain-file") {
        QVERIFY(writeFile(appDir, "not a folder"));
    } else if (setup != "missing") {
        QVERIFY(QDir().mkpath(appDir));
        if (setup == "ini-is-folder")
            QVERIFY(QDir().mkpath(ini));
        if (fileExists)
            QVERIFY(editByHand(ini, before));
    }
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (setup == "read-only") {
        QVERIFY(QFile::setPermissions(appDir, QFile::ReadOwner | QFile::ExeOwner));
        // The superuser writes into a read-only folder: there is no failure to see then.
        QFile probe(appDir + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QVERIFY(QFile::setPermissions(appDir, writable));
            QSKIP("this user writes into read-only folders");
        }
    }

    useAppDir(appDir);
    const PasswordIni passwordIni;
    bool written = true;
    if (setup == "size-limit") {
        // Files of this process may not grow past 8 bytes (the superuser too); the write gets
        // an error instead of the signal.
        struct rlimit old = {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        small.rlim_cur = 8;
        void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        written = passwordIni.writeValue(kGroup, kPassword, "999999");
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, oldHandler);
    } else {
        written = passwordIni.writeValue(kGroup, kPassword, "999999");
    }
    const QString old = fileExists ? "123456" : "";
    const QString readBack = passwordIni.readValue(kGroup, kPassword);
    if (setup == "read-only")
        QVERIFY(QFile::setPermissions(appDir, writable));

    QVERIFY(!written);
    // Nothing half-written: the old code or nothing, on the disk and for every reader.
    QCOMPARE(readBack, old);
    if (fileExists)
        QCOMPARE(contentsOf(ini), before);
    if (setup == "missing")
        QVERIFY(!QFileInfo::exists(appDir));

    // Once the folder takes writes again, the code that failed does not land after all: not
    // through a read, nor with the next write of another key.
    if (setup == "read-only" || setup == "size-limit") {
        QCOMPARE(passwordIni.readValue(kGroup, kPassword), old);
        if (fileExists)
            QCOMPARE(contentsOf(ini), before);
        QVERIFY(passwordIni.writeValue(kGroup, kAutoEntry, "false"));
        QCOMPARE(passwordIni.readValue(kGroup, kPassword), old);
        QCOMPARE(PasswordIni().readValue(kGroup, kAutoEntry), QString("false"));
        QVERIFY(!contentsOf(ini).contains("999999"));
    }
}

void TestPasswordIni::linkRefused_data()
{
    QTest::addColumn<QByteArray>("target"); // what the link points at holds; null: nothing

    QTest::newRow("dangling link") << QByteArray();
    QTest::newRow("link to a file") << QByteArray("[Security]\nPassWord=111111\n");
}

// A link planted at password.ini (pointing nowhere yet, or at a file) is neither written
// through nor replaced nor read: the code never lands where the link points.
void TestPasswordIni::linkRefused()
{
    QFETCH(QByteArray, target);

    QVERIFY(QDir().mkpath(env.path("elsewhere")));
    const QString pointed = env.path("elsewhere/stolen.ini");
    QFile::remove(pointed);
    if (!target.isNull())
        QVERIFY(writeFile(pointed, target));
    QVERIFY(QFile::link(pointed, iniPath()));

    const PasswordIni ini;
    const bool wrotePassword = ini.writeValue(kGroup, kPassword, "999999");
    const bool wroteAutoEntry = ini.writeValue(kGroup, kAutoEntry, "true");
    QCOMPARE(contentsOf(pointed), target.isNull() ? QByteArray() : target);
    if (target.isNull())
        QVERIFY(!QFileInfo::exists(pointed));
    QVERIFY(!wrotePassword);
    QVERIFY(!wroteAutoEntry);
    QCOMPARE(QFileInfo(iniPath()).symLinkTarget(), pointed);
    QCOMPARE(ini.readValue(kGroup, kPassword), QString());
    QFile::remove(iniPath());
    QFile::remove(pointed);
}

QTEST_GUILESS_MAIN(TestPasswordIni)
#include "tst_passwordini.moc"
