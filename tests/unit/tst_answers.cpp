// The parsers of the Home page's answers, against answers as the modem prints them.
#include "device/answers.h"

#include <QtTest>

using namespace Answers;

// Each check is a pair of slots: QTest calls the _data slot first to build a table of named rows,
// then runs the slot of the same name once per row, where QFETCH takes that row's columns. A new
// parser check needs both slots declared here, with the table columns and the QFETCH types
// matching in name and order.
class TestAnswers : public QObject
{
    Q_OBJECT

private slots:
    void phoneNumber_data();
    void phoneNumber();
    void imei_data();
    void imei();
    void connectStatus_data();
    void connectStatus();
    void ethStatus_data();
    void ethStatus();
    void simState_data();
    void simState();
    void version_data();
    void version();
    void netMode_data();
    void netMode();
    void temperature_data();
    void temperature();
    void tempWarnLevel_data();
    void tempWarnLevel();
    void usbPower_data();
    void usbPower();
    void usbType_data();
    void usbType();
    void errorReport_data();
    void errorReport();
};

// Random printable bytes as a confused device sends them: no "OK", no comma, no line break.
static const QByteArray kGarbage = "x7#Qz:9!kd]P^w%Lr@3v~Ye";

// Accepted numbers keep the carriage return that ends the +CNUM line, as the expected bytes show,
// so a parser that trims the line would fail the first three rows. The type field after the number
// (145 or 129) does not change the result, and a missing blank after the colon is still accepted.
void TestAnswers::phoneNumber_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("number");

    QTest::newRow("number in quotes ends in a carriage return")
        << QByteArray("\r\n+CNUM: ,\"+819012345678\",145\r\n\r\nOK\r\n") << true
        << QByteArray("+819012345678\r");
    QTest::newRow("national number, type 129")
        << QByteArray("\r\n+CNUM: ,\"09012345678\",129\r\n\r\nOK\r\n") << true
        << QByteArray("09012345678\r");
    QTest::newRow("no space after the colon")
        << QByteArray("\r\n+CNUM:,\"+819012345678\",145\r\n\r\nOK\r\n") << true
        << QByteArray("+819012345678\r");
    QTest::newRow("no number stored: only OK") << QByteArray("\r\nOK\r\n") << false << QByteArray();
    QTest::newRow("garbage") << kGarbage << false << QByteArray();
}

// The number is compared only on an accepted row: dereferencing the empty optional a rejected
// answer yields would be undefined behaviour, not a clean failure.
void TestAnswers::phoneNumber()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, number);
    const auto parsed = parsePhoneNumber(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, number);
}

// firstLine is the answer's first non-empty line, reported beside the IMEI. For a bare answer it
// equals the IMEI. For an echoed command it is the echo, "AT+GSN", with its carriage return gone
// even though the line ended in \r\r\n.
void TestAnswers::imei_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<QByteArray>("imei");

    QTest::newRow("bare IMEI") << QByteArray("\r\n356789012345675\r\n\r\nOK\r\n") << true
                               << QByteArray("356789012345675") << QByteArray("356789012345675");
    QTest::newRow("echoed AT+GSN line")
        << QByteArray("AT+GSN\r\r\n356789012345675\r\n\r\nOK\r\n") << true << QByteArray("AT+GSN")
        << QByteArray("356789012345675");
    QTest::newRow("only OK") << QByteArray("\r\nOK\r\n") << false << QByteArray() << QByteArray();
    QTest::newRow("garbage on one line") << kGarbage << false << QByteArray() << QByteArray();
}

void TestAnswers::imei()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, firstLine);
    QFETCH(QByteArray, imei);
    const auto parsed = parseImei(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted) {
        QCOMPARE(parsed->firstLine, firstLine);
        QCOMPARE(parsed->imei, imei);
    }
}

// The answer's three numbers after "connstat" are a state, a reason and an error code. As these
// rows pin it, errorSet depends on both of the first two: state 0 with reason 1 or 7, and state 1
// with reason 6, set the code, while state 2 with reason 1 and state 1 with reason 0 leave it
// unset. A code of 0 with errorSet true gives an empty error, not "0".
void TestAnswers::connectStatus_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("errorSet");
    QTest::addColumn<QByteArray>("error");

    // The states are stored as int because the table column is int, and the check compares
    // int(parsed->state) against them.
    const int disconnected = int(ConnState::Disconnected);
    const int connected = int(ConnState::Connected);
    const int connecting = int(ConnState::Connecting);
    QTest::newRow("1,6,0: connected, empty error code")
        << QByteArray("\r\n+MGOP: connstat,1,6,0\r\n\r\nOK\r\n") << true << connected << true
        << QByteArray();
    QTest::newRow("0,1,33: disconnected, error code 33")
        << QByteArray("\r\n+MGOP: connstat,0,1,33\r\n\r\nOK\r\n") << true << disconnected << true
        << QByteArray("33");
    QTest::newRow("2,1,0: connecting, error code left as it was")
        << QByteArray("\r\n+MGOP: connstat,2,1,0\r\n\r\nOK\r\n") << true << connecting << false
        << QByteArray();
    // The state field is read as text, not as a number: "10" contains both a 0 and a 1, and the
    // parser reports disconnected rather than rejecting it or reading ten.
    QTest::newRow("state holding both 0 and 1 is disconnected")
        << QByteArray("\r\n+MGOP: connstat,10,1,0\r\n\r\nOK\r\n") << true << disconnected << false
        << QByteArray();
    QTest::newRow("reason 7 names its code")
        << QByteArray("\r\n+MGOP: connstat,0,7,12\r\n\r\nOK\r\n") << true << disconnected << true
        << QByteArray("12");
    QTest::newRow("simulator's default 1,0,0")
        << QByteArray("\r\n+MGOP: connstat,1,0,0\r\n\r\nOK\r\n") << true << connected << false
        << QByteArray();
    // On rejected rows the columns after accepted are filler; the check returns before comparing
    // them.
    QTest::newRow("too few fields") << QByteArray("\r\n+MGOP: connstat,1,6\r\n\r\nOK\r\n") << false
                                    << 0 << false << QByteArray();
    QTest::newRow("garbage") << kGarbage << false << 0 << false << QByteArray();
}

void TestAnswers::connectStatus()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(int, state);
    QFETCH(bool, errorSet);
    QFETCH(QByteArray, error);
    const auto parsed = parseConnectStatus(answer);
    QCOMPARE(parsed.has_value(), accepted);
    // Returning here skips the field comparisons, which would dereference an empty optional on a
    // rejected answer.
    if (!accepted)
        return;
    QCOMPARE(int(parsed->state), state);
    QCOMPARE(parsed->errorSet, errorSet);
    QCOMPARE(parsed->error, error);
}

// The value must be a number: "up" rejects the whole answer. parseUsbPower instead accepts a
// non-number as 0, so the two parsers differ on bad values.
void TestAnswers::ethStatus_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");

    QTest::newRow("cable in") << QByteArray("\r\n+MGOP: ethstat,1\r\n\r\nOK\r\n") << true << 1;
    QTest::newRow("cable out") << QByteArray("\r\n+MGOP: ethstat,0\r\n\r\nOK\r\n") << true << 0;
    QTest::newRow("too few fields") << QByteArray("\r\n+MGOP: ethstat\r\n\r\nOK\r\n") << false << 0;
    QTest::newRow("not a number") << QByteArray("\r\n+MGOP: ethstat,up\r\n\r\nOK\r\n") << false
                                  << 0;
}

void TestAnswers::ethStatus()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    const auto parsed = parseEthStatus(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, value);
}

// There is no accepted column: parseSimState always returns a state, and Unknown covers both a
// +CME ERROR answer and the empty answer left by a failed exchange.
void TestAnswers::simState_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("state");

    QTest::newRow("ready") << QByteArray("\r\n+CPIN: READY\r\n\r\nOK\r\n") << int(SimState::Ready);
    QTest::newRow("PIN required") << QByteArray("\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n")
                                  << int(SimState::PinRequired);
    QTest::newRow("PUK required") << QByteArray("\r\n+CPIN: SIM PUK\r\n\r\nOK\r\n")
                                  << int(SimState::PukRequired);
    QTest::newRow("no SIM") << QByteArray("\r\n+CME ERROR: SIM not inserted\r\n")
                            << int(SimState::Unknown);
    QTest::newRow("failed exchange: empty") << QByteArray() << int(SimState::Unknown);
}

void TestAnswers::simState()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, state);
    QCOMPARE(int(parseSimState(answer)), state);
}

// The version is the text between "Revision:" and "IMEI:" with the surrounding blanks and line
// break dropped, as both accepted rows give the bare value. Order matters: an IMEI line before the
// Revision line rejects the answer, as does a missing Revision marker.
void TestAnswers::version_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("version");

    QTest::newRow("text between Revision: and IMEI:")
        << QByteArray("\r\nManufacturer: VARL\r\nModel: KTR-70HB\r\nRevision: v1.1.0\r\n"
                      "IMEI: 356789012345675\r\n+GCAP: +CGSM\r\n\r\nOK\r\n")
        << true << QByteArray("v1.1.0");
    QTest::newRow("no blank after the colons")
        << QByteArray("\r\nRevision:KTR70HB_V1.0.3_B05\r\nIMEI:356789012345675\r\n\r\nOK\r\n")
        << true << QByteArray("KTR70HB_V1.0.3_B05");
    QTest::newRow("no Revision marker")
        << QByteArray("\r\nManufacturer: VARL\r\nIMEI: 356789012345675\r\n\r\nOK\r\n") << false
        << QByteArray();
    QTest::newRow("IMEI before Revision")
        << QByteArray("\r\nIMEI: 356789012345675\r\nRevision: v1.1.0\r\n\r\nOK\r\n") << false
        << QByteArray();
    QTest::newRow("garbage") << kGarbage << false << QByteArray();
}

void TestAnswers::version()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, version);
    const auto parsed = parseVersion(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, version);
}

// Any value after "usbnetmod" is accepted. 0 is Router, 1 is Modem, and other values such as 2 map
// to Unknown rather than rejecting. Only a missing value rejects, and that row's 0 is filler.
void TestAnswers::netMode_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("mode");

    QTest::newRow("0 is Router") << QByteArray("\r\n+MGOP: usbnetmod,0\r\n\r\nOK\r\n") << true
                                 << int(DeviceMode::Router);
    QTest::newRow("1 is Modem") << QByteArray("\r\n+MGOP: usbnetmod,1\r\n\r\nOK\r\n") << true
                                << int(DeviceMode::Modem);
    QTest::newRow("other value is unknown")
        << QByteArray("\r\n+MGOP: usbnetmod,2\r\n\r\nOK\r\n") << true << int(DeviceMode::Unknown);
    QTest::newRow("too few fields")
        << QByteArray("\r\n+MGOP: usbnetmod\r\n\r\nOK\r\n") << false << 0;
}

void TestAnswers::netMode()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(int, mode);
    const auto parsed = parseNetMode(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(int(parsed->mode), mode);
}

// Only the entry whose sensor name is "modem-skin-usr" in double quotes counts, wherever it stands
// among the other sensors. Its value may itself be quoted or negative. The unquoted marker does
// not match, and a non-numeric value rejects the answer instead of reading 0.
void TestAnswers::temperature_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("degrees");

    QTest::newRow("modem-skin-usr among four sensors")
        << QByteArray("\r\n+TEMP: \"tsens_tz_sensor0\",41\r\n+TEMP: \"modem-skin-usr\",38\r\n"
                      "+TEMP: \"xo-therm-usr\",37\r\n+TEMP: \"pa-therm0-usr\",39\r\n\r\nOK\r\n")
        << true << 38;
    QTest::newRow("marker on the last line")
        << QByteArray("\r\n+TEMP: \"tsens_tz_sensor0\",44\r\n+TEMP: \"modem-skin-usr\",41\r\n"
                      "\r\nOK\r\n")
        << true << 41;
    QTest::newRow("value in quotes") << QByteArray("\r\n+TEMP:\"tsens_tz_sensor0\",\"41\"\r\n"
                                                   "+TEMP:\"modem-skin-usr\",\"36\"\r\n\r\nOK\r\n")
                                     << true << 36;
    QTest::newRow("below zero") << QByteArray("\r\n+TEMP: \"modem-skin-usr\",-5\r\n\r\nOK\r\n")
                                << true << -5;
    QTest::newRow("no modem-skin-usr entry")
        << QByteArray("\r\n+TEMP: \"tsens_tz_sensor0\",41\r\n\r\nOK\r\n") << false << 0;
    QTest::newRow("marker without the quotes")
        << QByteArray("\r\n+TEMP: modem-skin-usr,38\r\n\r\nOK\r\n") << false << 0;
    QTest::newRow("value not a number")
        << QByteArray("\r\n+TEMP: \"modem-skin-usr\",hot\r\n\r\nOK\r\n") << false << 0;
}

void TestAnswers::temperature()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(int, degrees);
    const auto parsed = parseTemperature(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, degrees);
}

// The answer must carry exactly one value after "tempwarnlvl": "1,0" and no value both reject.
// Levels 0, 1 and 2 map to their named warnings, and any other level, such as 3, to Other.
void TestAnswers::tempWarnLevel_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("level");

    QTest::newRow("level 0") << QByteArray("\r\n+MGOP: tempwarnlvl,0\r\n\r\nOK\r\n") << true
                             << int(TempWarning::Normal);
    QTest::newRow("level 1: caution") << QByteArray("\r\n+MGOP: tempwarnlvl,1\r\n\r\nOK\r\n")
                                      << true << int(TempWarning::Caution);
    QTest::newRow("level 2: warning") << QByteArray("\r\n+MGOP: tempwarnlvl,2\r\n\r\nOK\r\n")
                                      << true << int(TempWarning::Warning);
    QTest::newRow("other level") << QByteArray("\r\n+MGOP: tempwarnlvl,3\r\n\r\nOK\r\n") << true
                                 << int(TempWarning::Other);
    QTest::newRow("three fields") << QByteArray("\r\n+MGOP: tempwarnlvl,1,0\r\n\r\nOK\r\n") << false
                                  << 0;
    QTest::newRow("one field") << QByteArray("\r\n+MGOP: tempwarnlvl\r\n\r\nOK\r\n") << false << 0;
    QTest::newRow("garbage") << kGarbage << false << 0;
}

void TestAnswers::tempWarnLevel()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(int, level);
    const auto parsed = parseTempWarnLevel(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(int(*parsed), level);
}

void TestAnswers::usbPower_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("powerClass");

    QTest::newRow("90: host too weak") << QByteArray("\r\n+MGOP: usbpwrnow,90\r\n\r\nOK\r\n")
                                       << true << 90 << int(PowerClass::LowPowerHost);
    QTest::newRow("1: 4.5 W") << QByteArray("\r\n+MGOP: usbpwrnow,1\r\n\r\nOK\r\n") << true << 1
                              << int(PowerClass::Main4_5W);
    QTest::newRow("2: 7.5 W") << QByteArray("\r\n+MGOP: usbpwrnow,2\r\n\r\nOK\r\n") << true << 2
                              << int(PowerClass::Usb7_5W);
    QTest::newRow("other value") << QByteArray("\r\n+MGOP: usbpwrnow,5\r\n\r\nOK\r\n") << true << 5
                                 << int(PowerClass::Other);
    QTest::newRow("not a number reads 0") << QByteArray("\r\n+MGOP: usbpwrnow,x\r\n\r\nOK\r\n")
                                          << true << 0 << int(PowerClass::Other);
    QTest::newRow("too few fields")
        << QByteArray("\r\n+MGOP: usbpwrnow\r\n\r\nOK\r\n") << false << 0 << 0;
    QTest::newRow("garbage") << kGarbage << false << 0 << 0;
}

// Both the raw number and the class are checked, so a parser that maps a class correctly but
// reports the wrong number still fails.
void TestAnswers::usbPower()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    QFETCH(int, powerClass);
    const auto parsed = parseUsbPower(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (!accepted)
        return;
    QCOMPARE(int(parsed->value), value);
    QCOMPARE(int(parsed->powerClass), powerClass);
}

// The answer is read from the line after the "+MGOP: dbget" header, "device_usb_type,<port>":
// "sub" gives true and "main" gives false. A header with no data line is rejected, so an empty
// optional, not false, tells a failed read from the main port.
void TestAnswers::usbType_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("sub");

    QTest::newRow("sub port") << QByteArray("\r\n+MGOP: dbget\r\ndevice_usb_type,sub\r\n\r\nOK\r\n")
                              << true << true;
    QTest::newRow("main port") << QByteArray(
        "\r\n+MGOP: dbget\r\ndevice_usb_type,main\r\n\r\nOK\r\n")
                               << true << false;
    QTest::newRow("header line only: too few fields")
        << QByteArray("\r\n+MGOP: dbget\r\n\r\nOK\r\n") << false << false;
    QTest::newRow("garbage") << kGarbage << false << false;
}

void TestAnswers::usbType()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(bool, sub);
    const auto parsed = parseUsbTypeIsSub(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, sub);
}

// The text is everything after the first colon, including the blank that follows it. Later colons
// stay in the text, as in " PDP: Lost connection".
void TestAnswers::errorReport_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("text after the colon, blank kept")
        << QByteArray("\r\n+CEER: No report available\r\n\r\nOK\r\n") << true
        << QByteArray(" No report available");
    QTest::newRow("cause with a colon inside")
        << QByteArray("\r\n+CEER: PDP: Lost connection\r\n\r\nOK\r\n") << true
        << QByteArray(" PDP: Lost connection");
    // Only the first four bytes of kGarbage are used, because the full string contains a colon and
    // would give the parser something to take.
    QTest::newRow("no colon") << kGarbage.left(4) + "\r\nOK\r\n" << false << QByteArray();
}

void TestAnswers::errorReport()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, text);
    const auto parsed = parseErrorReport(answer);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, text);
}

// The main runs the slots without creating an application object, which these checks do not need
// since they only pass byte arrays to the parsers.
QTEST_APPLESS_MAIN(TestAnswers)
#include "tst_answers.moc"
