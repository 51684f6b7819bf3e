// The settings backup file: written owner-only in one pass and read back equal; a file that
// cannot be written leaves nothing behind; a damaged or hostile file is refused as a whole,
// naming the key (never its value).
#include "pages/common/backupfile.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

BackupFile::Contents sample()
{
    BackupFile::Contents c;
    c.security.isMePinEnable = true;
    c.security.isAutoEntryMePin = true;
    c.security.strMEMessage = "480912";
    c.security.isSim2PinEnable = true;
    c.security.strSIM2Message = "5678";
    c.security.checkSIM = 2;
    c.system.TerminalMode = false;
    c.system.AutoInstall = false;
    c.system.TemperatureLimit = false;
    c.system.FWAutoUpdate = true;
    c.system.Bridge = false;
    c.system.ApnID = 1;
    c.system.ProfileName = "home";
    c.system.APN = "internet.example.jp";
    c.system.UserName = "user@isp";
    c.system.Password = "pa ss#1";
    c.system.IPType = 2;
    c.system.AuthType = 2;
    c.system.SIMSelect = 2;
    c.network.NetworkMode = "1";
    c.network.SubnetMask = "2";
    c.network.SubnetMaskIP = "255.255.0.0";
    c.network.SimSelect = "2";
    c.network.SimAutoSwitch = "enable";
    c.network.SignalStrThreshold = "-85";
    c.network.CheckIPAddress = "1.1.1.1";
    return c;
}

// The file's text with one line changed: `key=...` becomes `replacement` (empty: dropped).
QByteArray withLine(const QByteArray &text, const QByteArray &key, const QByteArray &replacement)
{
    QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(key + '=')) {
            if (replacement.isEmpty())
                lines.removeAt(i);
            else
                lines[i] = replacement;
            break;
        }
    }
    return lines.join('\n');
}

} // namespace

class TestBackupFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(env.isValid()); }
    void fileName();
    void roundTripOwnerOnly();
    void failedWriteLeavesNothing();
    void linkAtTheNameRefused_data();
    void linkAtTheNameRefused();
    void refused_data();
    void refused();

private:
    QString writtenSample();
    TestEnvironment env;
};

QString TestBackupFile::writtenSample()
{
    const BackupFile::Contents c = sample();
    const QString path =
        env.path(QString("sample-%1.ini").arg(QDateTime::currentMSecsSinceEpoch()));
    QFile::remove(path);
    if (!BackupFile::write(path, c.security, c.system, c.network))
        return QString();
    return path;
}

void TestBackupFile::fileName()
{
    const QDateTime when(QDate(2026, 12, 3), QTime(9, 5, 7));
    QCOMPARE(BackupFile::fileNameFor("/home/u", when),
             QString("/home/u/backupSettings_20261203090507.ini"));
}

void TestBackupFile::roundTripOwnerOnly()
{
    const QString path = writtenSample();
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).permissions()
                 & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    QString bad = "untouched";
    const auto read = BackupFile::read(path, &bad);
    QVERIFY2(read, qPrintable(bad));
    const BackupFile::Contents c = sample();
    QCOMPARE(read->security.strMEMessage, c.security.strMEMessage);
    QCOMPARE(read->security.isMePinEnable, true);
    QCOMPARE(read->security.strSIM2Message, c.security.strSIM2Message);
    QCOMPARE(read->security.checkSIM, 2);
    QCOMPARE(read->system.TerminalMode, false);
    QCOMPARE(read->system.FWAutoUpdate, true);
    QCOMPARE(read->system.Password, c.system.Password);
    QCOMPARE(read->system.SIMSelect, 2);
    QCOMPARE(read->system.IPType, 2);
    QCOMPARE(read->network.SubnetMaskIP, c.network.SubnetMaskIP);
    QCOMPARE(read->network.SignalStrThreshold, QString("-85"));
    QCOMPARE(read->network.CheckIPAddress, QString("1.1.1.1"));

    // The groups as named, the password in the file as the user's one copy of it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char *group : {"[Security]", "[System]", "[Network]"})
        QVERIFY(text.contains(group));
    QVERIFY(text.contains("Password=pa ss#1"));
    // A second backup never overwrites a file.
    QVERIFY(!BackupFile::write(path, c.security, c.system, c.network));
}

void TestBackupFile::failedWriteLeavesNothing()
{
    const BackupFile::Contents c = sample();
    // A folder that is a file, and a folder that does not exist (the tests may run as root,
    // for whom no folder is read-only).
    const QString notAFolder = env.path("plain-file");
    QFile plain(notAFolder);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString &path : {notAFolder + "/backupSettings_20260101000000.ini",
                                env.path("no-such-folder/backupSettings_20260101000000.ini")}) {
        QVERIFY(!BackupFile::write(path, c.security, c.system, c.network));
        QVERIFY(!QFileInfo::exists(path));
    }
}

void TestBackupFile::linkAtTheNameRefused_data()
{
    QTest::addColumn<QByteArray>("target"); // what the link points at holds; null: nothing

    QTest::newRow("dangling link") << QByteArray();
    QTest::newRow("link to a file") << QByteArray("kept\n");
}

// The backup's name is predictable: a link planted there (pointing nowhere yet, or at a file)
// makes the backup fail, and the codes never reach what it points at.
void TestBackupFile::linkAtTheNameRefused()
{
    QFETCH(QByteArray, target);
    const BackupFile::Contents c = sample();
    const QString tag = QTest::currentDataTag()[0] == 'd' ? "dangling" : "file";
    QVERIFY(QDir().mkpath(env.path("elsewhere")));
    const QString pointed = env.path("elsewhere/" + tag + ".ini");
    if (!target.isNull()) {
        QFile file(pointed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(target), qint64(target.size()));
    }
    const QString path = env.path("backupSettings_20260101000000-" + tag + ".ini");
    QVERIFY(QFile::link(pointed, path));

    const bool written = BackupFile::write(path, c.security, c.system, c.network);
    QFile file(pointed);
    const QByteArray there = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QCOMPARE(there, target.isNull() ? QByteArray() : target);
    QCOMPARE(QFileInfo::exists(pointed), !target.isNull());
    QVERIFY(!written);
    QCOMPARE(QFileInfo(path).symLinkTarget(), pointed);
}

void TestBackupFile::refused_data()
{
    QTest::addColumn<QByteArray>("key");         // the line to change
    QTest::addColumn<QByteArray>("replacement"); // empty: the line is dropped
    QTest::addColumn<QString>("badKey");

    // Strings that would carry a second command or split the command's parameters.
    QTest::newRow("CR LF in the APN")
        << QByteArray("APN") << QByteArray("APN=internet\\r\\nAT+RESET") << "System/APN";
    QTest::newRow("comma in the profile name")
        << QByteArray("ProfileName") << QByteArray("ProfileName=\"a,b\"") << "System/ProfileName";
    QTest::newRow("quote in the password")
        << QByteArray("Password") << QByteArray("Password=\"a\\\"b\"") << "System/Password";
    QTest::newRow("LF in the user")
        << QByteArray("UserName") << QByteArray("UserName=u\\nAT+CFUN=0") << "System/UserName";
    QTest::newRow("ME-PIN with CR LF")
        << QByteArray("strMEMessage") << QByteArray("strMEMessage=480912\\r\\nAT+RESET")
        << "Security/strMEMessage";
    QTest::newRow("ME-PIN of 5 digits")
        << QByteArray("strMEMessage") << QByteArray("strMEMessage=48091")
        << "Security/strMEMessage";
    QTest::newRow("SIM PIN with a quote")
        << QByteArray("strSIM2Message") << QByteArray("strSIM2Message=\"56\\\"78\"")
        << "Security/strSIM2Message";
    QTest::newRow("SIM PIN with a comma")
        << QByteArray("strSIM2Message") << QByteArray("strSIM2Message=\"5,678\"")
        << "Security/strSIM2Message";
    QTest::newRow("check address with CR LF")
        << QByteArray("CheckIPAddress") << QByteArray("CheckIPAddress=8.8.8.8\\r\\nAT+RESET")
        << "Network/CheckIPAddress";
    QTest::newRow("mask with a second command")
        << QByteArray("SubnetMaskIP") << QByteArray("SubnetMaskIP=255.255.0.0\\r\\nAT+RESET")
        << "Network/SubnetMaskIP";
    // Numbers and choices outside their ranges.
    QTest::newRow("network mode 3")
        << QByteArray("NetworkMode") << QByteArray("NetworkMode=3") << "Network/NetworkMode";
    QTest::newRow("subnet -1") << QByteArray("SubnetMask") << QByteArray("SubnetMask=-1")
                               << "Network/SubnetMask";
    QTest::newRow("threshold -200")
        << QByteArray("SignalStrThreshold") << QByteArray("SignalStrThreshold=-200") << "Network";
    QTest::newRow("checkSIM 3") << QByteArray("checkSIM") << QByteArray("checkSIM=3")
                                << "Security/checkSIM";
    QTest::newRow("IP type 9") << QByteArray("IPType") << QByteArray("IPType=9") << "System/IPType";
    QTest::newRow("SIM select 0") << QByteArray("SIMSelect") << QByteArray("SIMSelect=0")
                                  << "System/SIMSelect";
    QTest::newRow("profile number 1000")
        << QByteArray("ApnID") << QByteArray("ApnID=1000") << "System/ApnID";
    QTest::newRow("flag TRUE") << QByteArray("Bridge") << QByteArray("Bridge=TRUE")
                               << "System/Bridge";
    QTest::newRow("flag 1") << QByteArray("isMePinEnable") << QByteArray("isMePinEnable=1")
                            << "Security/isMePinEnable";
    QTest::newRow("switch word Enable")
        << QByteArray("SimAutoSwitch") << QByteArray("SimAutoSwitch=Enable")
        << "Network/SimAutoSwitch";
    // Missing pieces.
    QTest::newRow("missing key") << QByteArray("TerminalMode") << QByteArray()
                                 << "System/TerminalMode";
    QTest::newRow("missing network key")
        << QByteArray("ConnectTime") << QByteArray() << "Network/ConnectTime";
    QTest::newRow("missing group")
        << QByteArray("[Network]") << QByteArray("[Elsewhere]") << "Network";
}

void TestBackupFile::refused()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, replacement);
    QFETCH(QString, badKey);
    const QString path = writtenSample();
    QVERIFY(!path.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    if (key.startsWith('[')) {
        QVERIFY(text.contains(key));
        text.replace(key, replacement);
    } else {
        const QByteArray changed = withLine(text, key, replacement);
        QVERIFY(changed != text);
        text = changed;
    }
    // A file of its own: the settings library keeps what it read of a path for the process.
    QFile changed(path + ".changed.ini");
    QVERIFY(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    changed.write(text);
    changed.close();

    QString bad;
    QVERIFY(!BackupFile::read(changed.fileName(), &bad));
    QCOMPARE(bad, badKey);
}

QTEST_GUILESS_MAIN(TestBackupFile)
#include "tst_backupfile.moc"
