// The settings backup file: written owner-only in one pass and read back equal; a file that
// cannot be written leaves nothing behind; a damaged or hostile file is refused as a whole,
// naming the key (never its value).
#include "pages/common/backupfile.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer runtime's heap counter; gcc ships the runtime but not clang's header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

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

// The string field of the records that a key names.
QString *stringField(BackupFile::Contents &c, const QString &key)
{
    const QMap<QString, QString *> fields{
        {"Security/strMEMessage", &c.security.strMEMessage},
        {"Security/strSIM1Message", &c.security.strSIM1Message},
        {"Security/strSIM2Message", &c.security.strSIM2Message},
        {"System/ProfileName", &c.system.ProfileName},
        {"System/APN", &c.system.APN},
        {"System/UserName", &c.system.UserName},
        {"System/Password", &c.system.Password},
        {"Network/SubnetMaskIP", &c.network.SubnetMaskIP},
        {"Network/SimRegistry", &c.network.SimRegistry},
        {"Network/SignalStrThreshold", &c.network.SignalStrThreshold},
        {"Network/CheckIPAddress", &c.network.CheckIPAddress},
        {"Network/NumberOfPing", &c.network.NumberOfPing},
        {"Network/MonitoringCycle", &c.network.MonitoringCycle},
        {"Network/ConnectTime", &c.network.ConnectTime}};
    return fields.value(key);
}

// Bytes the process holds on its heap now.
std::optional<qint64> allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return std::nullopt;
#endif
}

// Lines that the settings format skips (comments), up to exactly `size` bytes of file.
bool padTo(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return false;
    const QByteArray line = "; " + QByteArray(4093, 'x') + "\n";
    while (size - file.size() >= line.size()) {
        if (file.write(line) != line.size())
            return false;
    }
    const qint64 rest = size - file.size();
    const QByteArray last =
        rest >= 3 ? "; " + QByteArray(int(rest) - 3, 'x') + "\n" : QByteArray(int(rest), '\n');
    return file.write(last) == last.size() && file.size() == size;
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
    void sameRuleBothWays_data();
    void sameRuleBothWays();
    void sizeLimit_data();
    void sizeLimit();
    void readKeepsNothing();
    void deviceGroup_data();
    void deviceGroup();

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
        << QByteArray("SignalStrThreshold") << QByteArray("SignalStrThreshold=-200")
        << "Network/SignalStrThreshold";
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
    // Values the settings library would read as another type than text.
    QTest::newRow("password stored as bytes")
        << QByteArray("Password") << QByteArray("Password=@ByteArray(s3cr3t)") << "System/Password";
    QTest::newRow("profile number stored as a point")
        << QByteArray("ApnID") << QByteArray("ApnID=@Point(1 2)") << "System/ApnID";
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

void TestBackupFile::sameRuleBothWays_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("kept"); // false: the writer refuses it, and so does the reader

    // What the device stores and the profile command carries passes; only a comma, a double
    // quote, a control character (a line end among them) and blanks around a value do not.
    const struct
    {
        const char *tag;
        const char *key;
        QString value;
        bool kept;
    } rows[] = {
        {"password with + and &", "System/Password", "p+q&r=1", true},
        {"password of 40", "System/Password", QString(40, 'p'), true},
        {"password of 127", "System/Password", QString(127, 'p'), true},
        {"password of 128", "System/Password", QString(128, 'p'), false},
        {"password with ; and \\", "System/Password", "a;b\\c", true},
        {"password with a blank inside", "System/Password", "pa ss", true},
        {"password with a blank in front", "System/Password", " pass", false},
        {"password with a blank at its end", "System/Password", "pass ", false},
        {"password with a double quote", "System/Password", "pa\"ss", false},
        {"password with a comma", "System/Password", "pa,ss", false},
        {"password with a tab", "System/Password", "pa\tss", false},
        {"password outside ASCII", "System/Password", QString::fromUtf8("pässwört"), true},
        {"APN with _", "System/APN", "corp_net.example", true},
        {"APN with a blank", "System/APN", "corp net", true},
        {"APN of 62", "System/APN", QString(62, 'a'), true},
        {"APN of 63", "System/APN", QString(63, 'a'), false},
        {"APN empty", "System/APN", "", false},
        {"APN with a second command", "System/APN", "a\r\nAT+RESET", false},
        {"user name with an apostrophe", "System/UserName", "bob's", true},
        {"user name of 127", "System/UserName", QString(127, 'u'), true},
        {"user name of 128", "System/UserName", QString(128, 'u'), false},
        {"user name with a LF", "System/UserName", "a\nb", false},
        {"profile name in Japanese", "System/ProfileName", QString::fromUtf8("会社の回線"), true},
        {"profile name in other scripts", "System/ProfileName", QString::fromUtf8("Ωé"), true},
        {"profile name of 33", "System/ProfileName", QString(33, 'n'), false},
        {"registry time 10", "Network/SimRegistry", "10", true},
        {"registry time 15", "Network/SimRegistry", "15", false},
        {"threshold -72", "Network/SignalStrThreshold", "-72", false},
        {"threshold -130", "Network/SignalStrThreshold", "-130", true},
        {"pings 21", "Network/NumberOfPing", "21", false},
        {"cycle 0", "Network/MonitoringCycle", "0", false},
        {"connected time 121", "Network/ConnectTime", "121", false},
        {"static mask empty", "Network/SubnetMaskIP", "", false},
        {"static mask of 30 bits", "Network/SubnetMaskIP", "255.255.255.252", true},
        {"static mask with a hole", "Network/SubnetMaskIP", "255.0.255.0", false},
        {"check address 300.1.1.1", "Network/CheckIPAddress", "300.1.1.1", false},
        {"ME-PIN empty", "Security/strMEMessage", "", true},
        {"ME-PIN of 5", "Security/strMEMessage", "12345", false},
        {"SIM PIN of 3", "Security/strSIM1Message", "123", false},
        {"SIM PIN of 8", "Security/strSIM1Message", "12345678", true},
    };
    for (const auto &row : rows)
        QTest::newRow(row.tag) << QString(row.key) << row.value << row.kept;
}

// The writer and the reader apply one rule per field: what the writer stores comes back
// equal; what it refuses leaves no file, and the reader refuses it too, naming the key.
void TestBackupFile::sameRuleBothWays()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, kept);
    BackupFile::Contents c = sample();
    QString *field = stringField(c, key);
    QVERIFY(field);
    *field = value;
    const QString path = env.path(QString("both-ways-%1.ini").arg(QTest::currentDataTag()));
    QFile::remove(path);

    QCOMPARE(BackupFile::write(path, c.security, c.system, c.network), kept);
    if (kept) {
        QString bad;
        auto read = BackupFile::read(path, &bad);
        QVERIFY2(read, qPrintable(bad));
        QCOMPARE(*stringField(*read, key), value);
        return;
    }
    QVERIFY(!QFileInfo::exists(path));

    // The same value put into a file by hand.
    const QString valid = writtenSample();
    QVERIFY(!valid.isEmpty());
    const QString edited = path + ".edited.ini";
    QFile::remove(edited);
    QVERIFY(QFile::copy(valid, edited));
    {
        QSettings settings(edited, QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QString bad;
    QVERIFY(!BackupFile::read(edited, &bad));
    QCOMPARE(bad, key);
}

void TestBackupFile::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1 MiB") << qint64(1024 * 1024) << true;
    QTest::newRow("1 MiB and one byte") << qint64(1024 * 1024 + 1) << false;
    QTest::newRow("50 MB") << qint64(50 * 1000 * 1000) << false;
}

// A backup is a few kilobytes: a file over 1 MiB is refused before it is read, whatever it
// holds.
void TestBackupFile::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    const QString path = writtenSample();
    QVERIFY(!path.isEmpty());
    QVERIFY(padTo(path, size));
    QCOMPARE(BackupFile::read(path, nullptr).has_value(), accepted);
    QFile::remove(path);
}

// What a read took from the heap is given back when it returns: nothing of the file stays
// behind in the process.
void TestBackupFile::readKeepsNothing()
{
    if (!allocatedBytes())
        QSKIP("no heap statistics on this platform");
    // Once, so that what the settings library sets up for good is in place.
    const QString first = writtenSample();
    QVERIFY(BackupFile::read(first, nullptr));

    // Nearly 1 MiB, most of it a group the reader does not use.
    const QString path = writtenSample();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("\n[Notes]\nText=" + QByteArray(900 * 1024, 'n') + "\n");
    }
    QVERIFY(QFileInfo(path).size() > 900 * 1024);
    const qint64 before = *allocatedBytes();
    QVERIFY(BackupFile::read(path, nullptr));
    const qint64 kept = *allocatedBytes() - before;
    QVERIFY2(kept < 128 * 1024, qPrintable(QString("%1 bytes kept").arg(kept)));
}

void TestBackupFile::deviceGroup_data()
{
    QTest::addColumn<QString>("imei");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QByteArray>("written"); // the group as the file holds it
    QTest::addColumn<bool>("older");         // the group removed: a file from before it

    const QByteArray known = "[Device]\nFirmware=v1.1.0\nIMEI=356789012345675\n";
    QTest::newRow("IMEI and firmware") << "356789012345675"
                                       << "v1.1.0" << known << false;
    QTest::newRow("not known: empty")
        << QString() << QString() << QByteArray("[Device]\nFirmware=\nIMEI=\n") << false;
    QTest::newRow("not digits, not printable: left out")
        << "35678901234567x"
        << "v1\nAT+RESET" << QByteArray("[Device]\nFirmware=\nIMEI=\n") << false;
    QTest::newRow("an older file without the group loads") << "356789012345675"
                                                           << "v1.1.0" << known << true;
}

// The device the backup was taken from is kept in a group of its own that a restore ignores:
// the records read back the same with it and without it.
void TestBackupFile::deviceGroup()
{
    QFETCH(QString, imei);
    QFETCH(QString, firmware);
    QFETCH(QByteArray, written);
    QFETCH(bool, older);
    const BackupFile::Contents c = sample();
    const QString path = env.path(QString("device-%1.ini").arg(QTest::currentDataTag()));
    QFile::remove(path);
    QVERIFY(BackupFile::write(path, c.security, c.system, c.network, {imei, firmware}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    QVERIFY2(text.contains(written), text.constData());
    QString readFrom = path;
    if (older) {
        text.replace(written, QByteArray());
        QVERIFY(!text.contains("[Device]") && !text.contains("IMEI"));
        readFrom = path + ".older.ini";
        QFile out(readFrom);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(text), qint64(text.size()));
    }
    QString bad;
    const auto read = BackupFile::read(readFrom, &bad);
    QVERIFY2(read, qPrintable(bad));
    QCOMPARE(read->security.strMEMessage, c.security.strMEMessage);
    QCOMPARE(read->system.Password, c.system.Password);
    QCOMPARE(read->system.ApnID, c.system.ApnID);
    QCOMPARE(read->network.CheckIPAddress, c.network.CheckIPAddress);
}

QTEST_GUILESS_MAIN(TestBackupFile)
#include "tst_backupfile.moc"
