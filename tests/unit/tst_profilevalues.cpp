// The rule for the APN profile values that reach "at+mgop=profile,...", whether typed into the
// profile dialog, read from the device or restored from a backup: what passes, what is refused,
// the command built, and the dialog's typing validator agreeing with the rule.
#include "device/profilevalues.h"

#include <QRegExp>
#include <QtTest>

using namespace ProfileValues;

// Declared so that ApnProfile can be a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ApnProfile)

namespace {

// Returns a profile whose every field passes the rule. Each refused row starts from it and breaks
// a single field, so a refusal can only come from that field.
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
    void validatorFollowsTheRule();
};

void TestProfileValues::command_data()
{
    QTest::addColumn<ApnProfile>("profile");
    QTest::addColumn<QByteArray>("command"); // empty: refused

    // The command lists the id, name, APN, user, password, auth, IP type and SIM in that order,
    // separated by commas with no quotes, and ends in CR LF.
    QTest::newRow("complete") << valid()
                              << QByteArray("at+mgop=profile,1,internet,internet.example.jp,user,"
                                            "s3cr3t,1,2,2\r\n");
    ApnProfile p = valid();
    p.user.clear();
    p.password.clear();
    p.auth = 0;
    p.ipType = 0;
    p.sim = 1;
    // An empty user and password still leave their commas, so the numeric fields keep their
    // positions.
    QTest::newRow("no user, no password")
        << p << QByteArray("at+mgop=profile,1,internet,internet.example.jp,,,0,0,1\r\n");
    p = valid();
    p.name = QString(32, QLatin1Char('n'));
    p.apn = QString(62, QLatin1Char('a'));
    p.user = QString(127, QLatin1Char('u'));
    p.password = QString(127, QLatin1Char('p'));
    // The limits are 32 characters for the name, 62 for the APN and 127 each for user and
    // password; the refused rows below go one past each limit.
    QTest::newRow("every text at its longest")
        << p
        << QByteArray("at+mgop=profile,1," + QByteArray(32, 'n') + ',' + QByteArray(62, 'a') + ','
                      + QByteArray(127, 'u') + ',' + QByteArray(127, 'p') + ",1,2,2\r\n");
    // What the device stores and the command carries: everything but a comma, a double quote,
    // a control character and blanks around the value (the device drops those).
    p = valid();
    // Holds every printable ASCII character except the comma and double quote, including one inner
    // blank, which passes because blanks are refused only at the ends.
    p.password = QStringLiteral("a b!#$%&'()*+-./:;<=>?@[\\]^_`{|}~");
    QTest::newRow("every printable ASCII character but comma and quote")
        << p
        << QByteArray("at+mgop=profile,1,internet,internet.example.jp,user,"
                      "a b!#$%&'()*+-./:;<=>?@[\\]^_`{|}~,1,2,2\r\n");
    p = valid();
    p.apn = QStringLiteral("corp_net example.jp");
    p.user = QStringLiteral("bob's;1");
    QTest::newRow("APN with _ and a blank, user with ' and ;")
        << p
        << QByteArray("at+mgop=profile,1,internet,corp_net example.jp,bob's;1,s3cr3t,1,2,2\r\n");
    p = valid();
    p.name = QString::fromUtf8("会社の回線");
    p.password = QString::fromUtf8("pässwört");
    // Text outside ASCII goes into the command as its UTF-8 bytes.
    QTest::newRow("Japanese name, password outside ASCII, in UTF-8")
        << p
        << QByteArray("at+mgop=profile,1,") + QString::fromUtf8("会社の回線").toUtf8()
               + ",internet.example.jp,user," + QString::fromUtf8("pässwört").toUtf8()
               + ",1,2,2\r\n";

    // A refused row expects an empty QByteArray, which command reads as no command built and
    // isValid returning false.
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
    p.user = QString(128, QLatin1Char('u'));
    refused("user of 128", p);
    p = valid();
    p.password = QString(128, QLatin1Char('p'));
    refused("password of 128", p);
    // Each entry is placed into each of the four text fields, so the twelve entries give 48 rows.
    const struct
    {
        const char *what;
        QString text;
        bool atEnd; // appended; else put in the middle
    } kBad[] = {{"a comma", ",", false},
                {"a quote", "\"", false},
                {"a CR", "\r", false},
                {"a LF", "\n", false},
                {"a second command", "\r\nAT+RESET", true},
                {"a tab", "\t", false},
                {"a NUL", QString(QChar(0)), false},
                {"a backspace", "\b", false},
                {"DEL", "\x7f", false},
                {"a C1 control", QString(QChar(0x85)), false},
                {"a lone surrogate", QString(QChar(0xd800)), false},
                {"a blank at its end", " ", true}};
    for (const auto &bad : kBad) {
        for (const char *field : {"name", "apn", "user", "password"}) {
            p = valid();
            // A reference to the chosen field lets one insertion serve all four fields.
            QString &value = QLatin1String(field) == QLatin1String("name")   ? p.name
                             : QLatin1String(field) == QLatin1String("apn")  ? p.apn
                             : QLatin1String(field) == QLatin1String("user") ? p.user
                                                                             : p.password;
            // Index 1 places the character inside the value, away from both ends. The atEnd
            // entries are appended instead, so the blank entry tests the trailing-blank rule.
            if (bad.atEnd)
                value += bad.text;
            else
                value.insert(1, bad.text);
            // addRow formats the tag, so each row's name tells which field and which entry it
            // tests.
            QTest::addRow("%s holding %s", field, bad.what) << p << QByteArray();
        }
    }
    p = valid();
    // A leading blank is refused just like a trailing one, while the inner blank in the accepted
    // rows passes.
    p.password = QStringLiteral(" s3cr3t");
    refused("blank in front of the password", p);
    p = valid();
    // SIM is 1 or 2 in the accepted rows, and 0 and 3 are refused. Auth 0 and 1 and IP type 0 and
    // 2 pass above, while auth 3 and IP type -1 are refused here.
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
    // A profile number of -1 or 256 is refused; each lies just outside the range of one byte.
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
    // profileCommand and isValid must agree on every row: a command is built exactly when the
    // profile is valid, and then it must match byte for byte.
    const auto built = profileCommand(profile);
    QCOMPARE(built.has_value(), !command.isEmpty());
    QCOMPARE(isValid(profile), !command.isEmpty());
    if (built)
        QCOMPARE(*built, command);
}

// What the dialog lets the user type and the characters the rule lets through are the same:
// the whole ASCII range, the controls beyond it and samples of other scripts, one character
// at a time.
void TestProfileValues::validatorFollowsTheRule()
{
    // typingPattern is compiled as a case-sensitive QRegExp, and each text is matched as a whole
    // with exactMatch.
    const QRegExp typing(typingPattern(), Qt::CaseSensitive, QRegExp::RegExp);
    QVERIFY2(typing.isValid(), qPrintable(typing.errorString()));
    QList<ushort> characters;
    // Every code below 0xA0 covers ASCII, DEL and the C1 control range.
    for (ushort u = 0; u < 0xa0; ++u)
        characters << u;
    // A few code points from other scripts and formatting ranges are added; for each one, the
    // pattern must accept exactly what isTextChar accepts.
    characters << 0xe9 << 0x3a9 << 0x2028 << 0x3042 << 0x4f1a << 0xff76 << 0xfeff;
    for (const ushort u : characters) {
        const QString one(QChar{u});
        // On a mismatch, the failure message gives the code point in hex.
        QVERIFY2(typing.exactMatch(one) == isTextChar(QChar{u}),
                 qPrintable(QString::number(u, 16)));
    }
    // Whole names that mix scripts, full-width letters, a blank and a character outside the Basic
    // Multilingual Plane must pass both checks. A surrogate pair is therefore accepted as a whole,
    // even though a lone surrogate is refused in the rows of command_data.
    for (const char *text : {"会社の回線", "ﾊﾝｶｸ", "ＡＰＮ１", "社内 net", "Ωé", "😀"}) {
        const QString name = QString::fromUtf8(text);
        QVERIFY2(isValidName(name), text);
        QVERIFY2(typing.exactMatch(name), text);
    }
}

QTEST_APPLESS_MAIN(TestProfileValues)
#include "tst_profilevalues.moc"
