// The ^HCSQ answer read whole for the signal history: its layout per mode with the level the
// strip shows, values out of their mappings left out, and the answers that give no reading
// (the mappings' edges are tst_signalvalues' table).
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
    return {v(r.values.lteRssiDbm), v(r.values.lteRsrpDbm), v(r.values.lteRsrqDb),
            v(r.values.lteSinrDb),  v(r.values.nrRsrpDbm),  v(r.values.nrRsrqDb),
            v(r.values.nrSinrDb)};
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
                         << QVector<double>{-61, -86, -10, 9.5, n, n, n};
    QTest::newRow("LTE with blanks")
        << framed("^HCSQ: 0,1,\"LTE\", 60, 66, 55, 20") << true << int(M::Lte) << 5
        << QVector<double>{-61, -86, -10, 9.5, n, n, n};
    QTest::newRow("NR5G SA") << framed("^HCSQ: 0,1,\"NR5G\",76,70,60") << true << int(M::Nr5gSa)
                             << 5 << QVector<double>{n, n, n, n, -87, -13.5, 14.5};
    QTest::newRow("NR5G NSA") << framed("^HCSQ: 0,2,\"NR5G\",60,66,55,20,70,76,60") << true
                              << int(M::Nr5gNsa) << 5
                              << QVector<double>{-61, -86, -10, 9.5, -87, -13.5, 14.5};
    // NR5G by its field count, one rule for the mode and the strip's level: more than seven
    // fields is non-standalone (the LTE anchor first, field 5 the level), NR values the
    // answer lacks left out; up to seven is standalone (field 4, the NR thresholds).
    QTest::newRow("NR5G, 7 fields")
        << framed("^HCSQ: 0,1,\"NR5G\",76,60,60,20") << true << int(M::Nr5gSa) << 4
        << QVector<double>{n, n, n, n, -97, -13.5, 14.5};
    QTest::newRow("NR5G, 8 fields")
        << framed("^HCSQ: 0,2,\"NR5G\",60,40,55,20,70") << true << int(M::Nr5gNsa) << 5
        << QVector<double>{-61, -86, -10, -3.5, -87, n, n};
    QTest::newRow("NR5G, 9 fields")
        << framed("^HCSQ: 0,2,\"NR5G\",60,40,30,20,70,76") << true << int(M::Nr5gNsa) << 3
        << QVector<double>{-61, -111, -10, -3.5, -87, n, 14.5};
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
    QTest::newRow("LTE without RSRQ")
        << framed("^HCSQ: 0,1,\"LTE\",60,66,55") << false << 0 << 0 << QVector<double>{};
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
    QCOMPARE(int(reading->values.mode), mode);
    QCOMPARE(reading->level, level);
    QVERIFY2(sameValues(valuesOf(*reading), values),
             qPrintable(show(valuesOf(*reading)) + " != " + show(values)));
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
