// The rule for the APN profile values that reach "at+mgop=profile,...", whether typed into the
// profile dialog or restored from a backup: what passes, what is refused, the command built,
// and the dialog's typing validators agreeing with the rule.
#include "device/profilevalues.h"

#include <QRegExp>
#include <QtTest>

using namespace ProfileValues;

Q_DECLARE_METATYPE(ApnProfile)

namespace {

ApnProfile valid()
{
    ApnProfile p;
    p.id = 1;
    p.name = QStringLiteral("internet");
    p.apn = QStringLiteral("internet.example.jp");
    p.user = QStringLiteral("user");
    p.password = QStringLiteral("s3cr3t");
    p.auth = 1;
    p.ipType = 2;
    p.sim = 2;
    return p;
}

} // namespace

class TestProfileValues : public QObject
{
    Q_OBJECT

private slots:
    void command_data();
    void command();
    void validatorsFollowTheRule_data();
    void validatorsFollowTheRule();
    void japaneseName();
};

void TestProfileValues::command_data()
{
    QTest::addColumn<ApnProfile>("profile");
    QTest::addColumn<QByteArray>("command"); // empty: refused

    QTest::newRow("complete") << valid()
                              << QByteArray("at+mgop=profile,1,internet,internet.example.jp,user,"
                                            "s3cr3t,1,2,2\r\n");
    ApnProfile p = valid();
    p.user.clear();
    p.password.clear();
    p.auth = 0;
    p.ipType = 0;
    p.sim = 1;
    QTest::newRow("no user, no password")
        << p << QByteArray("at+mgop=profile,1,internet,internet.example.jp,,,0,0,1\r\n");
    p = valid();
    p.name = QString(32, QLatin1Char('n'));
    p.apn = QString(62, QLatin1Char('a'));
    p.user = QString(64, QLatin1Char('u'));
    p.password = QString(32, QLatin1Char('p'));
    QTest::newRow("every text at its longest")
        << p
        << QByteArray("at+mgop=profile,1," + QByteArray(32, 'n') + ',' + QByteArray(62, 'a') + ','
                      + QByteArray(64, 'u') + ',' + QByteArray(32, 'p') + ",1,2,2\r\n");
    p = valid();
    p.password = QStringLiteral("a b!#$()*.-/=@[]^_`{}|~");
    QTest::newRow("every punctuation a password may hold")
        << p
        << QByteArray("at+mgop=profile,1,internet,internet.example.jp,user,"
                      "a b!#$()*.-/=@[]^_`{}|~,1,2,2\r\n");
    p = valid();
    p.name = QStringLiteral("Bob's");
    QTest::newRow("apostrophe in the name")
        << p << QByteArray("at+mgop=profile,1,Bob's,internet.example.jp,user,s3cr3t,1,2,2\r\n");

    const auto refused = [](const char *tag, const ApnProfile &profile) {
        QTest::newRow(tag) << profile << QByteArray();
    };
    p = valid();
    p.name.clear();
    refused("empty name", p);
    p = valid();
    p.name = QString(33, QLatin1Char('n'));
    refused("name of 33", p);
    p = valid();
    p.apn.clear();
    refused("empty APN", p);
    p = valid();
    p.apn = QString(63, QLatin1Char('a'));
    refused("APN of 63", p);
    p = valid();
    p.user = QString(65, QLatin1Char('u'));
    refused("user of 65", p);
    p = valid();
    p.password = QString(33, QLatin1Char('p'));
    refused("password of 33", p);
    const struct
    {
        const char *what;
        const char *text;
    } kBad[] = {{"a comma", ","},
                {"a quote", "\""},
                {"a CR", "\r"},
                {"a LF", "\n"},
                {"a second command", "\r\nAT+RESET"},
                {"a semicolon", ";"},
                {"a tab", "\t"},
                {"a backslash", "\\"}};
    for (const auto &bad : kBad) {
        for (const char *field : {"name", "apn", "user", "password"}) {
            p = valid();
            QString &value = QLatin1String(field) == QLatin1String("name")   ? p.name
                             : QLatin1String(field) == QLatin1String("apn")  ? p.apn
                             : QLatin1String(field) == QLatin1String("user") ? p.user
                                                                             : p.password;
            value += QLatin1String(bad.text);
            QTest::addRow("%s holding %s", field, bad.what) << p << QByteArray();
        }
    }
    p = valid();
    p.apn = QStringLiteral("apn_example");
    refused("underscore in the APN", p);
    p = valid();
    p.user = QStringLiteral("bob's");
    refused("apostrophe in the user name", p);
    p = valid();
    p.password = QString::fromUtf8("pässword");
    refused("non-ASCII password", p);
    p = valid();
    p.sim = 3;
    refused("SIM 3", p);
    p = valid();
    p.sim = 0;
    refused("SIM 0", p);
    p = valid();
    p.auth = 3;
    refused("authentication 3", p);
    p = valid();
    p.ipType = -1;
    refused("IP type -1", p);
    p = valid();
    p.id = -1;
    refused("profile number -1", p);
    p = valid();
    p.id = 256;
    refused("profile number 256", p);
}

void TestProfileValues::command()
{
    QFETCH(ApnProfile, profile);
    QFETCH(QByteArray, command);
    const auto built = profileCommand(profile);
    QCOMPARE(built.has_value(), !command.isEmpty());
    QCOMPARE(isValid(profile), !command.isEmpty());
    if (built)
        QCOMPARE(*built, command);
}

void TestProfileValues::validatorsFollowTheRule_data()
{
    QTest::addColumn<int>("field"); // 0 name, 1 APN, 2 user and password
    QTest::newRow("profile name") << 0;
    QTest::newRow("APN") << 1;
    QTest::newRow("user name and password") << 2;
}

// What the dialog lets the user type and what the rule lets through are the same characters:
// the whole ASCII range and the controls, one character at a time.
void TestProfileValues::validatorsFollowTheRule()
{
    QFETCH(int, field);
    const QString pattern = field == 0 ? namePattern() : field == 1 ? apnPattern() : userPattern();
    const QRegExp typing(pattern, Qt::CaseSensitive, QRegExp::RegExp);
    QVERIFY2(typing.isValid(), qPrintable(typing.errorString()));
    for (ushort u = 0; u < 0x80; ++u) {
        const QString one(QChar{u});
        const bool allowed = field == 0   ? isValidName(one)
                             : field == 1 ? isValidApn(one)
                                          : isValidUser(one) && isValidPassword(one);
        QVERIFY2(typing.exactMatch(one) == allowed, qPrintable(QString::number(u, 16)));
    }
}

// The name may hold Japanese; neither the typing validator nor the rule takes a character
// outside the chosen scripts.
void TestProfileValues::japaneseName()
{
    const QRegExp typing(namePattern(), Qt::CaseSensitive, QRegExp::RegExp);
    QVERIFY2(typing.isValid(), qPrintable(typing.errorString()));
    for (const char *text : {"会社の回線", "カタカナ", "ﾊﾝｶｸ", "ＡＰＮ１", "社内 net"}) {
        const QString name = QString::fromUtf8(text);
        QVERIFY2(isValidName(name), text);
        QVERIFY2(typing.exactMatch(name), text);
    }
    for (const char *text : {"é", "😀", "\xc2\x85", "Ω"}) {
        const QString name = QString::fromUtf8(text);
        QVERIFY2(!isValidName(name), text);
        QVERIFY2(!typing.exactMatch(name), text);
    }
    ApnProfile p = valid();
    p.name = QString::fromUtf8("会社");
    QCOMPARE(profileCommand(p).value_or(QByteArray()),
             QByteArray("at+mgop=profile,1,") + QString::fromUtf8("会社").toUtf8()
                 + ",internet.example.jp,user,s3cr3t,1,2,2\r\n");
}

QTEST_APPLESS_MAIN(TestProfileValues)
#include "tst_profilevalues.moc"
