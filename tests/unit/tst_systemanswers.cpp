// The parsers of the device-setting and APN-profile answers against answers in the layouts the
// device prints, short, empty and malformed ones included.
#include "device/systemanswers.h"

#include <QtTest>

using namespace Answers;

// Each pair of slots is a data-driven QtTest: the _data slot builds a table of named rows, and
// QtTest then runs the slot of the same name once per row, fetching the columns by name.
class TestSystemAnswers : public QObject
{
    Q_OBJECT

private slots:
    void firmwareInfo_data();
    void firmwareInfo();
    void paddedVersion_data();
    void paddedVersion();
    void settings_data();
    void settings();
    void profile_data();
    void profile();
};

// Wraps one answer line the way the device frames it, so a row only spells out the line that
// matters; for example, framed("+MGOP: autoins,1") gives "\r\n+MGOP: autoins,1\r\n\r\nOK\r\n".
static QByteArray framed(const QByteArray &line)
{
    return "\r\n" + line + "\r\n\r\nOK\r\n";
}

void TestSystemAnswers::firmwareInfo_data()
{
    // The revision, version and IMEI columns are only fetched when recognised is true, so rows
    // that expect no result fill them with empty arrays.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<QByteArray>("revision");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("imei");

    // The version is the revision with its v dropped and each dot-separated part padded to two
    // digits, so v1.1.0 becomes 01.01.00.
    QTest::newRow("as the device prints it")
        << QByteArray("\r\nManufacturer: VARL\r\nModel: KTR-70HB\r\nRevision: v1.1.0\r\n"
                      "IMEI: 356789012345675\r\n+GCAP: +CGSM\r\n\r\nOK\r\n")
        << true << QByteArray("v1.1.0") << QByteArray("01.01.00") << QByteArray("356789012345675");
    // The echoed command before the answer must be passed over, and parts of two or three digits
    // keep their width, so v12.3.100 gives 12.03.100.
    QTest::newRow("echoed ATI, two-digit parts")
        << QByteArray("ati\r\r\nManufacturer: VARL\r\nModel: KTR-70HB\r\nRevision: v12.3.100\r\n"
                      "IMEI: 490154203237518\r\n+GCAP: +CGSM\r\n\r\nOK\r\n")
        << true << QByteArray("v12.3.100") << QByteArray("12.03.100")
        << QByteArray("490154203237518");
    // With no +GCAP line after it, the IMEI must still end at its own line end rather than take in
    // the blank line and the OK.
    QTest::newRow("no +GCAP: the IMEI is its line")
        << QByteArray("\r\nRevision: v1.0.1\r\nIMEI: 356789012345675\r\n\r\nOK\r\n") << true
        << QByteArray("v1.0.1") << QByteArray("01.00.01") << QByteArray("356789012345675");
    // The answer needs both a Revision: and an IMEI: line; when either is missing there is no info
    // at all, not an info with empty fields.
    QTest::newRow("without Revision:")
        << QByteArray("\r\nManufacturer: VARL\r\nModel: KTR-70HB\r\nIMEI: 356789012345675\r\n"
                      "+GCAP: +CGSM\r\n\r\nOK\r\n")
        << false << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("without IMEI:")
        << QByteArray("\r\nManufacturer: VARL\r\nRevision: v1.1.0\r\n+GCAP: +CGSM\r\n\r\nOK\r\n")
        << false << QByteArray() << QByteArray() << QByteArray();
    // Order counts: an IMEI: line before Revision: leaves the answer unrecognised even though both
    // fields are present.
    QTest::newRow("IMEI: before Revision:")
        << QByteArray("\r\nIMEI: 356789012345675\r\nRevision: v1.1.0\r\n\r\nOK\r\n") << false
        << QByteArray() << QByteArray() << QByteArray();
    // A bare OK and the empty answer of a failed exchange both give no info.
    QTest::newRow("bare OK") << QByteArray("\r\nOK\r\n") << false << QByteArray() << QByteArray()
                             << QByteArray();
    QTest::newRow("failed exchange")
        << QByteArray() << false << QByteArray() << QByteArray() << QByteArray();
}

void TestSystemAnswers::firmwareInfo()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, recognised);
    // has_value is compared first, so info is only dereferenced below for rows that expect a
    // result.
    const auto info = parseFirmwareInfo(answer);
    QCOMPARE(info.has_value(), recognised);
    // Rows that expect no result return here and never fetch the columns they leave empty.
    if (!recognised)
        return;
    QFETCH(QByteArray, revision);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, imei);
    QCOMPARE(info->revision, revision);
    QCOMPARE(info->version, version);
    QCOMPARE(info->imei, imei);
}

void TestSystemAnswers::paddedVersion_data()
{
    QTest::addColumn<QByteArray>("revision");
    QTest::addColumn<QByteArray>("version");

    // Parts of one digit gain a leading zero, and longer parts keep their width.
    QTest::newRow("the program's own v1.0.1") << QByteArray("v1.0.1") << QByteArray("01.00.01");
    QTest::newRow("two-digit parts stay") << QByteArray("v10.20.30") << QByteArray("10.20.30");
    // A revision without a leading v is padded in the same way.
    QTest::newRow("three-digit part stays") << QByteArray("1.2.345") << QByteArray("01.02.345");
    // Every v is removed, not only the leading one: "v1.v2" splits into the parts 1 and 2, which
    // gives 01.02.
    QTest::newRow("every v dropped") << QByteArray("v1.v2") << QByteArray("01.02");
    // A revision without dots is a single part, so 7 gives 07.
    QTest::newRow("no dots") << QByteArray("7") << QByteArray("07");
    // An empty revision gives "0", not an empty string and not "00".
    QTest::newRow("empty") << QByteArray() << QByteArray("0");
}

void TestSystemAnswers::paddedVersion()
{
    QFETCH(QByteArray, revision);
    QFETCH(QByteArray, version);
    // The namespace is spelled out because the slot of the same name hides the free function
    // inside this member.
    QCOMPARE(Answers::paddedVersion(revision), version);
}

// The four one-value settings share their layout: one table, each row read by the parser of
// its command. -1: unrecognised, 0 false, 1 true.
void TestSystemAnswers::settings_data()
{
    // The setting column picks the parser for the row. In expected, -1 stands for no value, so one
    // int column covers the optional bool.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("expected");

    QTest::newRow("auto install on") << "autoins" << framed("+MGOP: autoins,1") << 1;
    QTest::newRow("auto install off") << "autoins" << framed("+MGOP: autoins,0") << 0;
    QTest::newRow("auto install, echoed")
        << "autoins" << QByteArray("at+mgop=autoins\r\r\n+MGOP: autoins,0\r\n\r\nOK\r\n") << 0;
    // The blank after "+MGOP:" is optional.
    QTest::newRow("auto install, no blank after the colon")
        << "autoins" << framed("+MGOP:autoins,1") << 1;
    // A missing comma, or an empty value after it, yields no value rather than false.
    QTest::newRow("auto install, no comma") << "autoins" << framed("+MGOP: autoins") << -1;
    QTest::newRow("auto install, empty value") << "autoins" << framed("+MGOP: autoins,") << -1;
    QTest::newRow("auto update on") << "autoupd" << framed("+MGOP: autoupd,1") << 1;
    QTest::newRow("auto update off") << "autoupd" << framed("+MGOP: autoupd,0") << 0;
    // A value of 10 must read as false, neither as true nor as unrecognised.
    QTest::newRow("auto update, value 10 holds a 0")
        << "autoupd" << framed("+MGOP: autoupd,10") << 0;
    // A +CME ERROR answer carries no +MGOP line, so it yields no value.
    QTest::newRow("auto update, refused")
        << "autoupd" << QByteArray("\r\n+CME ERROR: operation not allowed\r\n") << -1;
    // For tempclass, class a maps to true and class b to false, and the value may be quoted.
    QTest::newRow("class a") << "tempclass" << framed("+MGOP: tempclass,a") << 1;
    QTest::newRow("class b") << "tempclass" << framed("+MGOP: tempclass,b") << 0;
    QTest::newRow("class, quoted") << "tempclass" << framed("+MGOP: tempclass,\"a\"") << 1;
    QTest::newRow("class, missing") << "tempclass" << framed("+MGOP: tempclass") << -1;
    QTest::newRow("bridge on") << "bridgemod" << framed("+MGOP: bridgemod,1") << 1;
    QTest::newRow("bridge off") << "bridgemod" << framed("+MGOP: bridgemod,0") << 0;
    QTest::newRow("bridge, failed exchange") << "bridgemod" << QByteArray() << -1;
    // For usbnetmod, 1 (USB modem) maps to true and 0 (router) maps to false.
    QTest::newRow("USB modem") << "usbnetmod" << framed("+MGOP: usbnetmod,1") << 1;
    QTest::newRow("router") << "usbnetmod" << framed("+MGOP: usbnetmod,0") << 0;
    QTest::newRow("mode, echoed") << "usbnetmod"
                                  << QByteArray(
                                         "AT+MGOP=usbnetmod\r\r\n+MGOP: usbnetmod,1\r\n\r\nOK\r\n")
                                  << 1;
    QTest::newRow("mode, bare OK") << "usbnetmod" << QByteArray("\r\nOK\r\n") << -1;
}

void TestSystemAnswers::settings()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, answer);
    QFETCH(int, expected);

    // autoins and autoupd share parseSettingOn, and tempclass and bridgemod each have their own
    // parser. Any other name falls to parseModemMode, and in the table that is only usbnetmod.
    std::optional<bool> found;
    if (setting == QLatin1String("autoins") || setting == QLatin1String("autoupd"))
        found = parseSettingOn(answer);
    else if (setting == QLatin1String("tempclass"))
        found = parseTempClassA(answer);
    else if (setting == QLatin1String("bridgemod"))
        found = parseBridgeOn(answer);
    else
        found = parseModemMode(answer);
    // int(*found) turns true into 1 and false into 0, and no value becomes -1, matching the
    // encoding of the expected column.
    QCOMPARE(found.has_value() ? int(*found) : -1, expected);
}

void TestSystemAnswers::profile_data()
{
    // The columns follow the order of the nine fields of a profile record: id, name, APN, user,
    // password, auth, IP type and SIM.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("apn");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("auth");
    QTest::addColumn<int>("ipType");
    QTest::addColumn<int>("sim");

    // Empty user and password fields come back as empty strings, and the profile is still
    // recognised.
    QTest::newRow("nine fields, empty user and password")
        << framed("+MGOP: profile,1,internet,internet.example.jp,,,0,2,1") << true << 1
        << "internet"
        << "internet.example.jp"
        << ""
        << "" << 0 << 2 << 1;
    // The SIM selector is the last field: it is read from the record cut before the final OK
    // and trimmed, never from the answer's tail with its line ends and result.
    QTest::newRow("SIM2 profile") << framed("+MGOP: profile,3,office,apn.example,alice,pw,1,0,2")
                                  << true << 3 << "office"
                                  << "apn.example"
                                  << "alice"
                                  << "pw" << 1 << 0 << 2;
    // The echoed set command before the answer is passed over, and the record is read from the
    // +MGOP line.
    QTest::newRow("echoed, CHAP, IPv6")
        << QByteArray("at+mgop=profile\r\r\n+MGOP: profile,2,corp,vpn.example,bob,p@ss,2,1,1"
                      "\r\n\r\nOK\r\n")
        << true << 2 << "corp"
        << "vpn.example"
        << "bob"
        << "p@ss" << 2 << 1 << 1;
    // Codes out of range are replaced rather than rejected: auth 7 reads as 2, IP type 9 as 2, and
    // SIM 3 as 1.
    QTest::newRow("unknown codes: CHAP, IPv4v6, SIM1")
        << framed("+MGOP: profile,1,x,apn,,,7,9,3") << true << 1 << "x"
        << "apn"
        << ""
        << "" << 2 << 2 << 1;
    // TOKYO contains the letters OK, and the name must still come back whole rather than be cut
    // there.
    QTest::newRow("a name holding OK stays whole")
        << framed("+MGOP: profile,1,TOKYO,apn.example,,,0,2,2") << true << 1 << "TOKYO"
        << "apn.example"
        << ""
        << "" << 0 << 2 << 2;
    // The set command itself, with no +MGOP: prefix and no final OK, parses to the same nine
    // fields.
    QTest::newRow("the set command the dialog sent")
        << QByteArray("at+mgop=profile,4,home,apn.example,carol,secret,1,2,2\r\n") << true << 4
        << "home"
        << "apn.example"
        << "carol"
        << "secret" << 1 << 2 << 2;
    // The name is decoded as UTF-8.
    QTest::newRow("Japanese name") << framed("+MGOP: profile,1,会社,apn.example,,,0,2,1") << true
                                   << 1 << QString::fromUtf8("会社") << "apn.example"
                                   << ""
                                   << "" << 0 << 2 << 1;
    // A record with only eight fields is not recognised, so nine fields are required.
    QTest::newRow("eight fields") << framed("+MGOP: profile,1,internet,apn,,,0,2") << false << 0
                                  << ""
                                  << ""
                                  << ""
                                  << "" << 0 << 0 << 0;
    QTest::newRow("prefix only") << framed("+MGOP: profile") << false << 0 << ""
                                 << ""
                                 << ""
                                 << "" << 0 << 0 << 0;
    QTest::newRow("no profile") << QByteArray("\r\n+CME ERROR: not found\r\n") << false << 0 << ""
                                << ""
                                << ""
                                << "" << 0 << 0 << 0;
    // An id that is not a number makes the whole profile unrecognised.
    QTest::newRow("profile number not a number")
        << framed("+MGOP: profile,x,internet,apn,,,0,2,1") << false << 0 << ""
        << ""
        << ""
        << "" << 0 << 0 << 0;
    QTest::newRow("failed exchange") << QByteArray() << false << 0 << ""
                                     << ""
                                     << ""
                                     << "" << 0 << 0 << 0;
}

void TestSystemAnswers::profile()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, recognised);
    // As with the firmware info, has_value is checked before any field is read.
    const auto found = parseProfile(answer);
    QCOMPARE(found.has_value(), recognised);
    if (!recognised)
        return;
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, apn);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, auth);
    QFETCH(int, ipType);
    QFETCH(int, sim);
    QCOMPARE(found->id, id);
    QCOMPARE(found->name, name);
    QCOMPARE(found->apn, apn);
    QCOMPARE(found->user, user);
    QCOMPARE(found->password, password);
    QCOMPARE(found->auth, auth);
    QCOMPARE(found->ipType, ipType);
    QCOMPARE(found->sim, sim);
}

QTEST_APPLESS_MAIN(TestSystemAnswers)
#include "tst_systemanswers.moc"
