// The ^HCSQ answer read whole for the signal history: its layout per mode, each report index
// turned into dBm or dB by its reporting-range table (both ends of every table and one past
// them), and the answers that give no reading.
#include "device/signalreading.h"

#include <QtTest>

#include <cmath>

using namespace Answers;

namespace {

QByteArray framed(const QByteArray &line)
{
    return "\r\n" + line + "\r\n\r\nOK\r\n";
}

const double kNone = std::nan("");

// rssi, rsrp, rsrq, sinr, nr rsrp, nr rsrq, nr sinr; NaN where the reading has no value.
QVector<double> valuesOf(const SignalReading &r)
{
    const auto v = [](const std::optional<double> &value) { return value ? *value : kNone; };
    return {v(r.rssiDbm),   v(r.rsrpDbm),  v(r.rsrqDb),  v(r.sinrDb),
            v(r.nrRsrpDbm), v(r.nrRsrqDb), v(r.nrSinrDb)};
}

bool sameValues(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::isnan(a.at(i)) != std::isnan(b.at(i)))
            return false;
        if (!std::isnan(a.at(i)) && a.at(i) != b.at(i))
            return false;
    }
    return true;
}

QString show(const QVector<double> &values)
{
    QStringList parts;
    for (double v : values)
        parts << (std::isnan(v) ? QStringLiteral("-") : QString::number(v));
    return parts.join(QLatin1Char(','));
}

} // namespace

class TestSignalReading : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void tables_data();
    void tables();
    void quality_data();
    void quality();
};

void TestSignalReading::reading_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("level");
    QTest::addColumn<QVector<double>>("values");

    const double n = kNone;
    using M = RadioMode;
    QTest::newRow("LTE") << framed("^HCSQ: 0,1,\"LTE\",60,66,55,20") << true << int(M::Lte) << 5
                         << QVector<double>{-60, -86, -10, 9.5, n, n, n};
    QTest::newRow("LTE with blanks")
        << framed("^HCSQ: 0,1,\"LTE\", 60, 66, 55, 20") << true << int(M::Lte) << 5
        << QVector<double>{-60, -86, -10, 9.5, n, n, n};
    QTest::newRow("LTE without RSRQ")
        << framed("^HCSQ: 0,1,\"LTE\",60,66,55") << true << int(M::Lte) << 5
        << QVector<double>{-60, -86, n, 9.5, n, n, n};
    QTest::newRow("NR5G SA") << framed("^HCSQ: 0,1,\"NR5G\",76,70,60") << true << int(M::Nr5gSa)
                             << 5 << QVector<double>{n, n, n, n, -87, -13.5, 14.5};
    QTest::newRow("NR5G NSA") << framed("^HCSQ: 0,2,\"NR5G\",60,66,55,20,70,76,60") << true
                              << int(M::Nr5gNsa) << 5
                              << QVector<double>{-60, -86, -10, 9.5, -87, -13.5, 14.5};
    QTest::newRow("NR5G NSA, eight fields")
        << framed("^HCSQ: 0,2,\"NR5G\",60,66,55,20,70") << true << int(M::Nr5gNsa) << 5
        << QVector<double>{-60, -86, -10, 9.5, -87, n, n};
    QTest::newRow("no service") << framed("^HCSQ: 0,0,\"NOSERVICE\"") << true << int(M::NoService)
                                << 0 << QVector<double>{n, n, n, n, n, n, n};
    // Out of their tables or not numbers: no value, the rest kept; the level as the strip
    // reads it.
    QTest::newRow("indices outside the tables")
        << framed("^HCSQ: 0,2,\"NR5G\",97,128,98,35,127,128,-1") << true << int(M::Nr5gNsa) << 5
        << QVector<double>{n, n, n, n, n, n, n};
    QTest::newRow("not numbers") << framed("^HCSQ: 0,1,\"LTE\",x,66,,20") << true << int(M::Lte)
                                 << 1 << QVector<double>{n, n, -10, 9.5, n, n, n};
    // What the strip does not show is no reading either.
    QTest::newRow("other system") << framed("^HCSQ: 0,1,\"WCDMA\",60,50,40") << false << 0 << 0
                                  << QVector<double>{};
    QTest::newRow("LTE, five fields")
        << framed("^HCSQ: 0,1,\"LTE\",60,66") << false << 0 << 0 << QVector<double>{};
    QTest::newRow("empty") << QByteArray() << false << 0 << 0 << QVector<double>{};
    QTest::newRow("error") << QByteArray("\r\nERROR\r\n") << false << 0 << 0 << QVector<double>{};
}

void TestSignalReading::reading()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, read);
    QFETCH(int, mode);
    QFETCH(int, level);
    QFETCH(QVector<double>, values);
    const auto reading = parseSignalReading(answer);
    QCOMPARE(reading.has_value(), read);
    if (!read)
        return;
    QCOMPARE(int(reading->mode), mode);
    QCOMPARE(reading->level, level);
    QVERIFY2(sameValues(valuesOf(*reading), values),
             qPrintable(show(valuesOf(*reading)) + " != " + show(values)));
}

void TestSignalReading::tables_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");

    const double n = kNone;
    // 0 RSSI, 1 RSRP, 2 RSRQ, 3 SINR, 4 SS-RSRP, 5 SS-RSRQ.
    const struct
    {
        int table;
        int index;
        double value;
    } rows[] = {
        {0, -1, n},   {0, 0, -120},  {0, 96, -24}, {0, 97, n},    {1, -1, n},    {1, 0, -141},
        {1, 1, -140}, {1, 97, -44},  {1, 98, n},   {2, -1, n},    {2, 0, -20},   {2, 1, -19.5},
        {2, 34, -3},  {2, 35, n},    {3, -1, n},   {3, 0, -23.5}, {3, 1, -23},   {3, 127, 40},
        {3, 128, n},  {4, -1, n},    {4, 0, -157}, {4, 1, -156},  {4, 126, -31}, {4, 127, n},
        {5, -1, n},   {5, 0, -43.5}, {5, 1, -43},  {5, 127, 20},  {5, 128, n},
    };
    const char *names[] = {"RSSI", "RSRP", "RSRQ", "SINR", "SS-RSRP", "SS-RSRQ"};
    for (const auto &row : rows)
        QTest::addRow("%s %d", names[row.table], row.index) << row.table << row.index << row.value;
}

void TestSignalReading::tables()
{
    QFETCH(int, table);
    QFETCH(int, index);
    QFETCH(double, value);
    std::optional<double> (*const convert[])(int) = {lteRssiDbm, lteRsrpDbm, lteRsrqDb,
                                                     sinrDb,     nrRsrpDbm,  nrRsrqDb};
    const std::optional<double> got = convert[table](index);
    QCOMPARE(got.has_value(), !std::isnan(value));
    if (got)
        QCOMPARE(*got, value);
}

void TestSignalReading::quality_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("quality");
    using Q = SignalQuality;
    QTest::newRow("no service") << 0 << int(Q::None);
    QTest::newRow("1") << 1 << int(Q::Poor);
    QTest::newRow("2") << 2 << int(Q::Poor);
    QTest::newRow("3") << 3 << int(Q::Fair);
    QTest::newRow("4") << 4 << int(Q::Good);
    QTest::newRow("5") << 5 << int(Q::Excellent);
}

void TestSignalReading::quality()
{
    QFETCH(int, level);
    QFETCH(int, quality);
    QCOMPARE(int(qualityOfLevel(level)), quality);
}

QTEST_APPLESS_MAIN(TestSignalReading)
#include "tst_signalreading.moc"
