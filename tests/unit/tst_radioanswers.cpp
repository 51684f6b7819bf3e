// The parsers of the SIM-slot, radio and network-setting answers against answers in the
// layouts the device prints, short and malformed ones included.
#include "device/radioanswers.h"

#include <QtTest>

using namespace Answers;

class TestRadioAnswers : public QObject
{
    Q_OBJECT

private slots:
    void simSlots_data();
    void simSlots();
    void simSlotsPresent_data();
    void simSlotsPresent();
    void iccid_data();
    void iccid();
    void networkType_data();
    void networkType();
    void signalLevel_data();
    void signalLevel();
    void operatorName_data();
    void operatorName();
    void networkMode_data();
    void networkMode();
    void routerMode_data();
    void routerMode();
    void subnet_data();
    void subnet();
    void simManagement();
    void dialupProfile_data();
    void dialupProfile();
};

// Wraps one answer line the way the device frames a reply, for example, framed("X") gives
// "\r\nX\r\n\r\nOK\r\n".
static QByteArray framed(const QByteArray &line)
{
    return "\r\n" + line + "\r\n\r\nOK\r\n";
}

void TestRadioAnswers::simSlots_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("primaryKnown");
    QTest::addColumn<bool>("simError");

    // The four fields pair up per slot, presence first and then in use. So 1,1,0,0 gives count 1
    // and active slot 1, while 1,0,0,0 gives active slot 0 with simError, since a SIM is present
    // but no slot is in use.
    QTest::newRow("SIM 1 only") << framed("^SIMSLOT: 1,1,0,0") << true << 1 << 1 << false << false;
    QTest::newRow("SIM 1 only, not in use")
        << framed("^SIMSLOT: 1,0,0,0") << true << 1 << 0 << false << true;
    QTest::newRow("SIM 2 only") << framed("^SIMSLOT: 0,0,1,1") << true << 1 << 2 << false << false;
    // primaryKnown is expected only when both slots hold a SIM, and then primarySlot must equal
    // the active slot.
    QTest::newRow("two SIMs, slot 1")
        << framed("^SIMSLOT: 1,1,1,0") << true << 2 << 1 << true << false;
    QTest::newRow("two SIMs, slot 2")
        << framed("^SIMSLOT: 1,0,1,1") << true << 2 << 2 << true << false;
    QTest::newRow("two SIMs, none in use")
        << framed("^SIMSLOT: 1,0,1,0") << true << 2 << 0 << true << true;
    // With no SIM present, parseSimSlots gives no value at all, whereas parseSimSlotsPresent
    // reports both slots as empty for the same answer.
    QTest::newRow("no SIM") << framed("^SIMSLOT: 0,0,0,0") << false << 0 << 0 << false << false;
    // Three fields are too few: all four are needed for the answer to be recognised.
    QTest::newRow("three fields") << framed("^SIMSLOT: 1,1,0") << false << 0 << 0 << false << false;
    QTest::newRow("error") << QByteArray("\r\n+CME ERROR: SIM not inserted\r\n") << false << 0 << 0
                           << false << false;
}

void TestRadioAnswers::simSlots()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, recognised);
    const auto found = parseSimSlots(answer);
    QCOMPARE(found.has_value(), recognised);
    // Rows with no value stop here, and their other columns are not compared.
    if (!recognised)
        return;
    QFETCH(int, count);
    QFETCH(int, active);
    QFETCH(bool, primaryKnown);
    QFETCH(bool, simError);
    QCOMPARE(found->count, count);
    QCOMPARE(found->activeSlot, active);
    QCOMPARE(found->primaryKnown, primaryKnown);
    if (primaryKnown)
        QCOMPARE(found->primarySlot, active);
    // simError is expected whenever a SIM is present and no slot is in use, as in 1,0,0,0 and
    // 1,0,1,0.
    QCOMPARE(found->simError, simError);
}

void TestRadioAnswers::simSlotsPresent_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<bool>("slot1");
    QTest::addColumn<bool>("slot2");

    QTest::newRow("SIM 1 only") << framed("^SIMSLOT: 1,1,0,0") << true << true << false;
    // The blank after the colon is optional, as this row's answer shows.
    QTest::newRow("SIM 2 only, no blank") << framed("^SIMSLOT:0,0,1,1") << true << false << true;
    QTest::newRow("both, none in use") << framed("^SIMSLOT: 1,0,1,0") << true << true << true;
    QTest::newRow("neither") << framed("^SIMSLOT: 0,0,0,0") << true << false << false;
    QTest::newRow("three fields") << framed("^SIMSLOT: 1,1,0") << false << false << false;
    QTest::newRow("error") << QByteArray("\r\n+CME ERROR: SIM failure\r\n") << false << false
                           << false;
}

void TestRadioAnswers::simSlotsPresent()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, recognised);
    QFETCH(bool, slot1);
    QFETCH(bool, slot2);
    const auto found = parseSimSlotsPresent(answer);
    QCOMPARE(found.has_value(), recognised);
    if (found) {
        QCOMPARE(found->slot1, slot1);
        QCOMPARE(found->slot2, slot2);
    }
}

void TestRadioAnswers::iccid_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("iccid");

    QTest::newRow("digits") << framed("^ICCID: 8981100012345678901")
                            << QByteArray("8981100012345678901");
    // The ICCID is returned as the device prints it, including an F in the last place.
    QTest::newRow("padded with F, no blank")
        << framed("^ICCID:898110001234567890F") << QByteArray("898110001234567890F");
    // With echo on, the command comes back first, ended by CR CR LF, and the parser must still
    // find the ^ICCID line after it.
    QTest::newRow("echoed") << QByteArray(
        "AT^ICCID?\r\r\n^ICCID: 8981100012345678901\r\n\r\nOK\r\n")
                            << QByteArray("8981100012345678901");
    QTest::newRow("SIM not inserted")
        << QByteArray("\r\n+CME ERROR: SIM not inserted\r\n") << QByteArray();
    // Dashes make the field not a number, so nothing is returned.
    QTest::newRow("not a number") << framed("^ICCID: 8981-1000-1234") << QByteArray();
    // Six digits are refused as too short, while the nineteen-character rows pass.
    QTest::newRow("too short") << framed("^ICCID: 898110") << QByteArray();
}

void TestRadioAnswers::iccid()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, iccid);
    const auto found = parseIccid(answer);
    // An empty expected ICCID marks the rows where parseIccid must give no value.
    QCOMPARE(found.has_value(), !iccid.isEmpty());
    if (found)
        QCOMPARE(*found, iccid);
}

void TestRadioAnswers::networkType_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("roaming");
    QTest::addColumn<int>("picture");

    using P = NetworkPicture;
    // The roaming rows differ from the others only in the third field, and the state rows only in
    // the first. Only state 2 with an LTE or NR5G mode gives a picture, and the picture does not
    // depend on roaming.
    QTest::newRow("LTE") << framed("^SYSINFOEX: 2,3,0,1,,6,\"LTE\",101,\"LTE\"") << false
                         << int(P::FourG);
    QTest::newRow("LTE roaming") << framed("^SYSINFOEX: 2,3,1,1,,6,\"LTE\",101,\"LTE\"") << true
                                 << int(P::FourG);
    QTest::newRow("NR5G standalone")
        << framed("^SYSINFOEX: 2,3,0,1,,7,\"NR5G\",111,\"NR5G SA\"") << false << int(P::FiveG);
    QTest::newRow("NR5G non-standalone roaming")
        << framed("^SYSINFOEX: 2,3,1,1,,7,\"NR5G\",112,\"NR5G NSA\"") << true << int(P::FiveG);
    // Blank is expected for no service and for a state other than 2; Unchanged is expected for an
    // unknown mode name, a six-field answer and an empty one.
    QTest::newRow("no service") << framed("^SYSINFOEX: 0,0,0,1,,0,\"NO SERVICE\",0,\"NO SERVICE\"")
                                << false << int(P::Blank);
    QTest::newRow("service state not 2")
        << framed("^SYSINFOEX: 1,3,0,1,,6,\"LTE\",101,\"LTE\"") << false << int(P::Blank);
    QTest::newRow("unknown mode name")
        << framed("^SYSINFOEX: 2,3,0,1,,3,\"WCDMA\",41,\"WCDMA\"") << false << int(P::Unchanged);
    // Six fields end before any mode name, so the answer tells nothing, and roaming stays false
    // even though the third field is 1.
    QTest::newRow("six fields") << framed("^SYSINFOEX: 2,3,1,1,,6") << false << int(P::Unchanged);
    QTest::newRow("empty") << QByteArray() << false << int(P::Unchanged);
}

void TestRadioAnswers::networkType()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, roaming);
    QFETCH(int, picture);
    // Unlike the SIM parsers, parseNetworkType returns a plain NetworkType, so an answer that
    // tells nothing is marked by the Unchanged picture, not by an empty optional.
    const NetworkType type = parseNetworkType(answer);
    QCOMPARE(type.roaming, roaming);
    QCOMPARE(int(type.picture), picture);
}

void TestRadioAnswers::signalLevel_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");

    using K = SignalLevel::Kind;
    // LTE: RSRP in field 5, thresholds 49, 34, 29, 24; each threshold and one above it.
    const QList<QPair<int, int>> fourG{{97, 5}, {50, 5}, {49, 4}, {35, 4}, {34, 3},
                                       {30, 3}, {29, 2}, {25, 2}, {24, 1}, {0, 1}};
    for (const auto &[value, level] : fourG) {
        // Each value gets two rows, one in an LTE answer and one in a ten-field NR5G answer, and
        // both must map to the same level.
        QTest::addRow("LTE %d", value)
            << framed("^HCSQ: 0,1,\"LTE\",60,150," + QByteArray::number(value) + ",20")
            << int(K::Level) << level;
        // Non-standalone: the LTE anchor's RSRP in field 5 again, ten fields.
        QTest::addRow("NR5G NSA %d", value)
            << framed("^HCSQ: 0,2,\"NR5G\",60,150," + QByteArray::number(value) + ",20,70,160,60")
            << int(K::Level) << level;
    }
    // Standalone: SS-RSRP in field 4, thresholds 65, 50, 45, 40.
    const QList<QPair<int, int>> standalone{{127, 5}, {66, 5}, {65, 4}, {51, 4}, {50, 3},
                                            {46, 3},  {45, 2}, {41, 2}, {40, 1}, {0, 1}};
    for (const auto &[value, level] : standalone) {
        // Standalone answers have six fields and a second field of 1, while the non-standalone
        // rows above have ten fields and a second field of 2.
        QTest::addRow("NR5G SA %d", value)
            << framed("^HCSQ: 0,1,\"NR5G\",160," + QByteArray::number(value) + ",60")
            << int(K::Level) << level;
    }
    // A value that is not a number is expected to give level 1 with kind Level, not Unchanged.
    QTest::newRow("not a number") << framed("^HCSQ: 0,1,\"LTE\",60,150,x,20") << int(K::Level) << 1;
    // An answer naming NOSERVICE gives OutOfRange with level 0.
    QTest::newRow("no service") << framed("^HCSQ: 0,0,\"NOSERVICE\"") << int(K::OutOfRange) << 0;
    // Short answers: the value's field is missing, the picture stays.
    QTest::newRow("LTE, five fields")
        << framed("^HCSQ: 0,1,\"LTE\",60,150") << int(K::Unchanged) << 0;
    // Four fields stop just before the standalone value, so the level stays Unchanged.
    QTest::newRow("NR5G, four fields")
        << framed("^HCSQ: 0,1,\"NR5G\",160") << int(K::Unchanged) << 0;
    QTest::newRow("two fields") << framed("^HCSQ: 0,1") << int(K::Unchanged) << 0;
    // A system other than LTE or NR5G leaves the level Unchanged even when all its fields are
    // present.
    QTest::newRow("other system") << framed("^HCSQ: 0,1,\"WCDMA\",60,50,40") << int(K::Unchanged)
                                  << 0;
}

void TestRadioAnswers::signalLevel()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, kind);
    QFETCH(int, level);
    const SignalLevel signal = parseSignalLevel(answer);
    QCOMPARE(int(signal.kind), kind);
    QCOMPARE(signal.level, level);
}

void TestRadioAnswers::operatorName_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("hasField");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("named"); // operatorFromPlmn of the field; empty: none

    // parseOperatorField returns the text of the third field without its quotes. operatorFromPlmn
    // then maps some numeric codes to a name, and an unmapped code or a plain name gives none.
    QTest::newRow("numeric code") << framed("+COPS: 0,2,\"44010\",7") << true << QByteArray("44010")
                                  << QString();
    QTest::newRow("Ymobile") << framed("+COPS: 0,2,\"44000\",7") << true << QByteArray("44000")
                             << QString("Ymobile");
    // A blank after the first three digits does not change the match: 440 00 and 44000 give the
    // same name.
    QTest::newRow("Ymobile with a blank")
        << framed("+COPS: 0,2,\"440 00\",7") << true << QByteArray("440 00") << QString("Ymobile");
    // Two different codes, 440 50 and 44054, map to the same name, so the mapping is not one code
    // per name.
    QTest::newRow("KDDI 440 50") << framed("+COPS: 0,2,\"440 50\",7") << true
                                 << QByteArray("440 50") << QString("KDDI");
    QTest::newRow("KDDI 44054") << framed("+COPS: 0,2,\"44054\",13") << true << QByteArray("44054")
                                << QString("KDDI");
    QTest::newRow("name") << framed("+COPS: 0,0,\"Mobile JP\",7") << true << QByteArray("Mobile JP")
                          << QString();
    // When the field holds both a name and a code, the expected result is the one tied to the code
    // 44000, as the tag says that the first matching row wins.
    QTest::newRow("first row wins") << framed("+COPS: 0,0,\"KDDI 44000\",7") << true
                                    << QByteArray("KDDI 44000") << QString("Ymobile");
    // An answer whose prefix is the lower-case xcops still yields the field.
    QTest::newRow("lower-case prefix") << QByteArray("\r\nxcops: 0,2,\"44010\",7\r\n\r\nOK\r\n")
                                       << true << QByteArray("44010") << QString();
    // The quotes only frame the name: none is shown, and markup stays text for the label.
    QTest::newRow("markup") << framed("+COPS: 0,0,\"<img src=x.png>\",7") << true
                            << QByteArray("<img src=x.png>") << QString();
    // Without quotes, the whole third field is taken as it stands.
    QTest::newRow("unquoted") << framed("+COPS: 0,2,44010,7") << true << QByteArray("44010")
                              << QString();
    // An answer with only the mode field has no operator field, so it gives no value.
    QTest::newRow("no service") << framed("+COPS: 0") << false << QByteArray() << QString();
    QTest::newRow("empty") << QByteArray() << false << QByteArray() << QString();
}

void TestRadioAnswers::operatorName()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, hasField);
    QFETCH(QByteArray, field);
    QFETCH(QString, named);
    const auto parsed = parseOperatorField(answer);
    QCOMPARE(parsed.has_value(), hasField);
    if (!hasField)
        return;
    QCOMPARE(*parsed, field);
    // The field is turned into a QString as Latin-1 before the lookup, and a missing name is
    // compared as an empty string.
    QCOMPARE(operatorFromPlmn(QString::fromLatin1(*parsed)).value_or(QString()), named);
}

void TestRadioAnswers::networkMode_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("index"); // -1: unrecognised

    // The mododr value maps to an index: 0 gives 0, 3 gives 1 and 2 gives 2, while the combined
    // value 30 also gives 0.
    QTest::newRow("auto") << framed("+MGOP: mododr,0") << 0;
    QTest::newRow("5G only") << framed("+MGOP: mododr,3") << 1;
    QTest::newRow("4G only") << framed("+MGOP: mododr,2") << 2;
    QTest::newRow("0 and 3: auto") << framed("+MGOP: mododr,30") << 0;
    // Values outside these give no index, which value_or turns into -1 for the comparison.
    QTest::newRow("other value") << framed("+MGOP: mododr,7") << -1;
    QTest::newRow("no comma") << QByteArray("\r\nOK\r\n") << -1;
}

void TestRadioAnswers::networkMode()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, index);
    // value_or(-1) folds the no-value case into the same integer column as the real indexes.
    QCOMPARE(parseNetworkModeIndex(answer).value_or(-1), index);
}

void TestRadioAnswers::routerMode_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("router"); // -1: unrecognised

    // The router column inverts the device value: usbnetmod 0 gives 1, and 1 gives 0.
    QTest::newRow("router") << framed("+MGOP: usbnetmod,0") << 1;
    QTest::newRow("USB modem") << framed("+MGOP: usbnetmod,1") << 0;
    QTest::newRow("no comma") << QByteArray("\r\nOK\r\n") << -1;
}

void TestRadioAnswers::routerMode()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, router);
    QCOMPARE(parseRouterMode(answer).value_or(-1), router);
}

void TestRadioAnswers::subnet_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("index"); // -1: unrecognised
    QTest::addColumn<QString>("mask");

    // Modes 1, 2 and 3 become indexes 0, 1 and 2. Only mode 3 carries a mask, and mode 3 without a
    // mask is not recognised.
    QTest::newRow("dynamic") << framed("^MAPCFG: wwan_subnet_mask,1") << 0 << QString();
    QTest::newRow("dynamic with ABC") << framed("^MAPCFG: wwan_subnet_mask,2") << 1 << QString();
    QTest::newRow("static") << framed("^MAPCFG: wwan_subnet_mask,3,\"255.255.255.0\"") << 2
                            << QString("255.255.255.0");
    QTest::newRow("static without mask")
        << framed("^MAPCFG: wwan_subnet_mask,3") << -1 << QString();
    QTest::newRow("other mode") << framed("^MAPCFG: wwan_subnet_mask,4") << -1 << QString();
    QTest::newRow("one field") << framed("^MAPCFG: wwan_subnet_mask") << -1 << QString();
}

void TestRadioAnswers::subnet()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, index);
    QFETCH(QString, mask);
    const auto setting = parseSubnetSetting(answer);
    // A setting exists exactly for the rows whose index is 0 or more.
    QCOMPARE(setting.has_value(), index >= 0);
    if (!setting)
        return;
    QCOMPARE(setting->index, index);
    QCOMPARE(setting->mask, mask);
}

void TestRadioAnswers::simManagement()
{
    const QByteArray answer = framed("+MGOP: simmgt,1,enable,3,disable,-100,8.8.8.8,3,1,disable,1");
    const QList<QByteArray> fields = parseSimManagementFields(answer);
    QCOMPARE(fields.size(), 11);
    QCOMPARE(fields.at(1), QByteArray("1"));
    QCOMPARE(fields.at(6), QByteArray("8.8.8.8"));
    QCOMPARE(fields.at(10), QByteArray("1"));
    // Auto switching is read from the third field: enable gives true, while disable or a missing
    // field gives false.
    QVERIFY(parseAutoSwitchOn(answer));
    QVERIFY(!parseAutoSwitchOn(framed("+MGOP: simmgt,1,disable,3")));
    QVERIFY(!parseAutoSwitchOn(framed("+MGOP: simmgt,1")));
    // A three-field answer gives three fields, with nothing added for the missing ones, so the
    // size must be checked before reading later fields.
    QCOMPARE(parseSimManagementFields(framed("+MGOP: simmgt,1,enable")).size(), 3);
}

void TestRadioAnswers::dialupProfile_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("present");

    // The two rows differ only in the line after +MGOP: dbget, and only the one ending in ,1 is
    // expected to report a profile.
    QTest::newRow("profile") << QByteArray("\r\n+MGOP: dbget\r\ndialup_profile_default_1,1\r\n"
                                           "\r\nOK\r\n")
                             << true;
    QTest::newRow("none") << QByteArray("\r\n+MGOP: dbget\r\ndialup_profile_default_2,0\r\n"
                                        "\r\nOK\r\n")
                          << false;
    // An answer with only OK, or no answer at all, reports no profile.
    QTest::newRow("one line") << QByteArray("\r\nOK\r\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRadioAnswers::dialupProfile()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, present);
    QCOMPARE(parseHasDialupProfile(answer), present);
}

QTEST_GUILESS_MAIN(TestRadioAnswers)
#include "tst_radioanswers.moc"
