// The values of AT^HCSQ? in dBm and dB: the report mappings at their edges, the three layouts
// the device prints, and answers that must give nothing.
#include "device/signalvalues.h"

#include <QtTest>

#include <functional>

using namespace Answers;

class TestSignalValues : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void answers_data();
    void answers();
};

using Mapping = std::function<std::optional<double>(int)>;
// Registering the std::function alias lets each data row carry the mapping under test as a column
// value.
Q_DECLARE_METATYPE(Mapping)

void TestSignalValues::mapping_data()
{
    QTest::addColumn<Mapping>("map");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    // Each function converts to Mapping; the rows fix RSSI as -121 + step up to 96, RSRP as -141 +
    // step up to 97, RSRQ as -20 + step/2 up to 34, SS-RSRP as -157 + step up to 126, and SS-RSRQ
    // and SINR as -43 or -23 + (step - 1)/2.
    const Mapping rssi = lteRssiDbm, rsrp = lteRsrpDbm, rsrq = lteRsrqDb, nrRsrp = nrRsrpDbm,
                  nrRsrq = nrRsrqDb, sinr = sinrDb;
    // clang-format off
    QTest::newRow("LTE RSSI below the range") << rssi << 0 << true << -121.0;
    QTest::newRow("LTE RSSI top") << rssi << 96 << true << -25.0;
    QTest::newRow("LTE RSSI past the top") << rssi << 97 << false << 0.0;
    QTest::newRow("RSRP below -140") << rsrp << 0 << true << -141.0;
    QTest::newRow("RSRP 1 is -140") << rsrp << 1 << true << -140.0;
    QTest::newRow("RSRP 97 is -44 and above") << rsrp << 97 << true << -44.0;
    QTest::newRow("RSRP 255 unknown") << rsrp << 255 << false << 0.0;
    QTest::newRow("RSRP negative") << rsrp << -1 << false << 0.0;
    QTest::newRow("RSRQ 0 below -19.5") << rsrq << 0 << true << -20.0;
    QTest::newRow("RSRQ 1 is -19.5") << rsrq << 1 << true << -19.5;
    QTest::newRow("RSRQ 34 is -3") << rsrq << 34 << true << -3.0;
    QTest::newRow("RSRQ 35 past the top") << rsrq << 35 << false << 0.0;
    QTest::newRow("SS-RSRP 1 is -156") << nrRsrp << 1 << true << -156.0;
    QTest::newRow("SS-RSRP 126 is -31") << nrRsrp << 126 << true << -31.0;
    QTest::newRow("SS-RSRP 127 unused") << nrRsrp << 127 << false << 0.0;
    QTest::newRow("SS-RSRQ 1 is -43") << nrRsrq << 1 << true << -43.0;
    QTest::newRow("SS-RSRQ 127 is 20") << nrRsrq << 127 << true << 20.0;
    QTest::newRow("SINR 1 is -23") << sinr << 1 << true << -23.0;
    QTest::newRow("SINR 127 is 40") << sinr << 127 << true << 40.0;
    QTest::newRow("SINR 150 past the top") << sinr << 150 << false << 0.0;
    // clang-format on
}

void TestSignalValues::mapping()
{
    QFETCH(Mapping, map);
    QFETCH(int, step);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> got = map(step);
    QCOMPARE(got.has_value(), valid);
    // Rows with valid false carry 0.0 only to fill the column; it is never compared.
    if (valid)
        QCOMPARE(*got, value);
}

using System = RadioMode;
// Lets RadioMode, under this alias, be a data column.
Q_DECLARE_METATYPE(System)

void TestSignalValues::answers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<System>("system");
    // lte rssi, rsrp, rsrq, sinr, nr rsrp, rsrq, sinr; NaN for no value.
    QTest::addColumn<QList<double>>("values");
    // NaN stands for an absent value because a QList<double> cell cannot hold none; answers()
    // checks each cell with qIsNaN.
    const double n = qQNaN();

    // clang-format off
    QTest::newRow("LTE")
        << QByteArray("\r\n^HCSQ: 0,1,\"LTE\",60,90,55,20\r\n\r\nOK\r\n") << true << System::Lte
        << QList<double>{-61, -86, -10, 21.5, n, n, n};
    // As in the row above, the fields after the system are RSSI, SINR, RSRP, RSRQ: 60 gives -121 +
    // 60 = -61, 90 gives -23 + 89/2 = 21.5, 55 gives -86 and 20 gives -10; the echo line, the
    // missing space and the unquoted system change nothing.
    QTest::newRow("LTE, unquoted, no space, echoed")
        << QByteArray("AT^HCSQ?\r\r\n^HCSQ:0,1,LTE,60,90,55,20\r\n\r\nOK\r\n") << true
        << System::Lte << QList<double>{-61, -86, -10, 21.5, n, n, n};
    // 255 in the SINR place has no mapping, so only SINR is absent and the answer still parses.
    QTest::newRow("LTE with an unknown SINR")
        << QByteArray("\r\n^HCSQ: 0,1,\"LTE\",60,255,55,20\r\n\r\nOK\r\n") << true
        << System::Lte << QList<double>{-61, -86, -10, n, n, n, n};
    // The fields 100, 70 and 80 come out as SINR 26.5, SS-RSRP -87 and SS-RSRQ -3.5.
    QTest::newRow("NR5G standalone, six fields")
        << QByteArray("\r\n^HCSQ: 0,1,\"NR5G\",100,70,80\r\n\r\nOK\r\n") << true
        << System::Nr5gSa << QList<double>{n, n, n, n, -87, -3.5, 26.5};
    // The four LTE values come first, then NR 70, 100 and 80 as SS-RSRP -87, SINR 26.5 and SS-RSRQ
    // -3.5.
    QTest::newRow("NR5G non-standalone, ten fields")
        << QByteArray("\r\n^HCSQ: 0,2,\"NR5G\",60,90,55,20,70,100,80\r\n\r\nOK\r\n") << true
        << System::Nr5gNsa << QList<double>{-61, -86, -10, 21.5, -87, -3.5, 26.5};
    QTest::newRow("no service")
        << QByteArray("\r\n^HCSQ: 0,0,\"NOSERVICE\"\r\n\r\nOK\r\n") << true
        << System::NoService << QList<double>{n, n, n, n, n, n, n};
    // A leading plus sign or trailing letters make a field no number: RSSI and SINR drop out,
    // while RSRP and RSRQ stay and the answer still parses.
    QTest::newRow("a value that is not a number")
        << QByteArray("\r\n^HCSQ: 0,1,\"LTE\",+60,9x,55,20\r\n\r\nOK\r\n") << true
        << System::Lte << QList<double>{n, -86, -10, n, n, n, n};
    // Too few fields reject the whole answer, unlike one bad field; on rejected rows the system
    // column is only a filler.
    QTest::newRow("LTE without its values") << QByteArray("\r\n^HCSQ: 0,1,\"LTE\",60\r\n\r\nOK\r\n")
                                            << false << System::NoService << QList<double>{};
    QTest::newRow("unknown system") << QByteArray("\r\n^HCSQ: 0,1,\"GSM\",60\r\n\r\nOK\r\n")
                                    << false << System::NoService << QList<double>{};
    QTest::newRow("another answer") << QByteArray("\r\n+CSQ: 26,99\r\n\r\nOK\r\n") << false
                                    << System::NoService << QList<double>{};
    QTest::newRow("error") << QByteArray("\r\nERROR\r\n") << false << System::NoService
                           << QList<double>{};
    QTest::newRow("nothing") << QByteArray() << false << System::NoService << QList<double>{};
    // clang-format on
}

void TestSignalValues::answers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, parsed);
    QFETCH(System, system);
    QFETCH(QList<double>, values);

    const std::optional<SignalValues> got = parseSignalValues(answer);
    QCOMPARE(got.has_value(), parsed);
    if (!parsed)
        return;
    QCOMPARE(got->mode, system);
    // Kept in the same order as the values column, so index i pairs each field with its expected
    // value.
    const std::optional<double> read[7] = {got->lteRssiDbm, got->lteRsrpDbm, got->lteRsrqDb,
                                           got->lteSinrDb,  got->nrRsrpDbm,  got->nrRsrqDb,
                                           got->nrSinrDb};
    for (int i = 0; i < 7; ++i) {
        // The message is the index, naming which of the seven values failed.
        QVERIFY2(read[i].has_value() == !qIsNaN(values.at(i)), qPrintable(QString::number(i)));
        if (read[i])
            QCOMPARE(*read[i], values.at(i));
    }
}

QTEST_GUILESS_MAIN(TestSignalValues)
#include "tst_signalvalues.moc"
