// The signal history and its CSV: what a sample keeps (every value to the half dB, the
// operator), the 24 hours it keeps, spans, readings out of order, and the CSV's header, time,
// empty cells and quoting; the opt-in day files on disk.
#include "device/signalcsv.h"
#include "pages/common/signalhistory.h"
#include "platform/paths.h"

#include <QTemporaryDir>

#include <QSignalSpy>
#include <QtTest>

using namespace Answers;

namespace {

// The fixed UTC instant that every test shifts with addSecs; each expected CSV time text below is
// this instant written as ISO UTC with a trailing Z.
const QDateTime kNoon(QDate(2026, 5, 1), QTime(12, 0, 0), Qt::UTC);

// An LTE reading at level 4 whose only varying value is RSRP, so samples can be told apart by it;
// its fixed RSSI -60, RSRQ -10.5 and SINR 9.5 are the cells the CSV rows below expect.
SignalReading lte(double rsrp)
{
    SignalReading r;
    r.values.mode = RadioMode::Lte;
    r.level = 4;
    r.values.lteRssiDbm = -60;
    r.values.lteRsrpDbm = rsrp;
    r.values.lteRsrqDb = -10.5;
    r.values.lteSinrDb = 9.5;
    return r;
}

// Gives one number per sample, 0 where a sample has no LTE RSRP, so the content and order of a
// span compare as a plain list.
QList<double> rsrpsOf(const QVector<SignalSample> &samples)
{
    QList<double> values;
    for (const SignalSample &s : samples)
        values << s.reading.values.lteRsrpDbm.value_or(0);
    return values;
}

} // namespace

class TestSignalHistory : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryValue();
    void keepsTwentyFourHours();
    void spansAndOrder();
    void csvLines_data();
    void csvLines();
    void csvDocument();
    void keptOnDisk();
};

// The NSA reading uses values at the ends of the mappings and half-dB steps (-19.5, -23.5), and
// the second sample is a default reading, so each value must come back exactly, absent values and
// a non-ASCII operator with comma and quotes included.
void TestSignalHistory::keepsEveryValue()
{
    SignalHistory history;
    QSignalSpy added(&history, &SignalHistory::sampleAdded);
    SignalReading nsa;
    nsa.values.mode = RadioMode::Nr5gNsa;
    nsa.level = 5;
    nsa.values.lteRssiDbm = -24;
    nsa.values.lteRsrpDbm = -141;
    nsa.values.lteRsrqDb = -19.5;
    nsa.values.lteSinrDb = 40;
    nsa.values.nrRsrpDbm = -157;
    nsa.values.nrRsrqDb = 20;
    nsa.values.nrSinrDb = -23.5;
    history.add(kNoon, nsa, QStringLiteral("Mobile JP"));
    history.add(kNoon.addSecs(5), SignalReading(), QStringLiteral("ＮＴＴ, \"東京\""));
    QCOMPARE(added.count(), 2);
    // Both samples sit on the ends of this span, so getting two back shows that both ends are
    // included.
    const QVector<SignalSample> all = history.samples(kNoon, kNoon.addSecs(5));
    QCOMPARE(all.size(), 2);
    const SignalSample &first = all.at(0);
    QCOMPARE(first.timeUtc, kNoon);
    QCOMPARE(first.timeUtc.timeSpec(), Qt::UTC);
    QCOMPARE(first.reading.values.mode, RadioMode::Nr5gNsa);
    QCOMPARE(first.reading.level, 5);
    QCOMPARE(first.reading.values.lteRssiDbm, std::optional<double>(-24));
    QCOMPARE(first.reading.values.lteRsrpDbm, std::optional<double>(-141));
    QCOMPARE(first.reading.values.lteRsrqDb, std::optional<double>(-19.5));
    QCOMPARE(first.reading.values.lteSinrDb, std::optional<double>(40));
    QCOMPARE(first.reading.values.nrRsrpDbm, std::optional<double>(-157));
    QCOMPARE(first.reading.values.nrRsrqDb, std::optional<double>(20));
    QCOMPARE(first.reading.values.nrSinrDb, std::optional<double>(-23.5));
    QCOMPARE(first.operatorName, QStringLiteral("Mobile JP"));
    const SignalSample &second = all.at(1);
    // A default reading is stored as NoService at level 0 with no values, not as zeros.
    QCOMPARE(second.reading.values.mode, RadioMode::NoService);
    QCOMPARE(second.reading.level, 0);
    QVERIFY(!second.reading.values.lteRssiDbm && !second.reading.values.lteRsrpDbm
            && !second.reading.values.nrSinrDb);
    QCOMPARE(second.operatorName, QStringLiteral("ＮＴＴ, \"東京\""));
    QCOMPARE(history.latest()->timeUtc, kNoon.addSecs(5));
}

void TestSignalHistory::keepsTwentyFourHours()
{
    SignalHistory history;
    QVERIFY(!history.latest());
    // A day and an hour at one reading every 5 s: the first hour goes.
    const int perDay = 24 * 60 * 12;
    // perDay is 17280 readings at 5 s; the loop runs i from 0 to 18000, so 18001 readings over 25
    // hours.
    for (int i = 0; i <= perDay + 12 * 60; ++i)
        history.add(kNoon.addSecs(5 * i), lte(-80), QStringLiteral("Mobile JP"));
    // The newest is index 18000; keeping indices 720 to 18000 gives 17281, perDay + 1, so a
    // reading exactly 24 hours older than the newest is still kept.
    QCOMPARE(history.size(), perDay + 1);
    const QDateTime newest = kNoon.addSecs(5 * (perDay + 12 * 60));
    QCOMPARE(history.latest()->timeUtc, newest);
    // Asking from kNoon, older than anything kept, starts at index 720, the newest minus 24 hours.
    QCOMPARE(history.samples(kNoon, newest).first().timeUtc, newest.addSecs(-24 * 3600));
    history.clear();
    QVERIFY(history.isEmpty());
}

void TestSignalHistory::spansAndOrder()
{
    SignalHistory history;
    history.add(kNoon.addSecs(10), lte(-90), QString());
    history.add(kNoon, lte(-80), QString());
    history.add(kNoon.addSecs(20), lte(-100), QString());
    history.add(kNoon.addSecs(10), lte(-95), QString()); // same time: after the first
    // samples returns time order, and equal times keep the order they were added in, so -90 comes
    // before -95.
    QCOMPARE(rsrpsOf(history.samples(kNoon, kNoon.addSecs(20))),
             QList<double>({-80, -90, -95, -100}));
    // Both ends belong to the span.
    QCOMPARE(rsrpsOf(history.samples(kNoon.addSecs(10), kNoon.addSecs(10))),
             QList<double>({-90, -95}));
    // A span that lies between samples and touches none gives an empty list.
    QCOMPARE(rsrpsOf(history.samples(kNoon.addSecs(11), kNoon.addSecs(19))), QList<double>());
    // latest is the newest by time, kNoon plus 20 s, not the last one added.
    QCOMPARE(history.latest()->reading.values.lteRsrpDbm, std::optional<double>(-100));
    // A reading older than a day before the newest is not kept.
    history.add(kNoon.addSecs(20 - 24 * 3600 - 1), lte(-70), QString());
    // The newest is at kNoon plus 20 s, so a reading one second more than 24 hours before it is
    // dropped on add and the size stays 4.
    QCOMPARE(history.size(), 4);
}

void TestSignalHistory::csvLines_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("service");
    QTest::addColumn<QByteArray>("line");

    // lte(-85) fills the four LTE cells; the three NR cells stay empty, and a name with no comma,
    // quote or line break is written unquoted.
    QTest::newRow("plain") << "Mobile JP" << true
                           << QByteArray("2026-05-01T12:00:00Z,LTE,4,-60,-85,-10.5,9.5,,,,"
                                         "Mobile JP\r\n");
    QTest::newRow("comma") << "Carrier, Inc" << true
                           << QByteArray("2026-05-01T12:00:00Z,LTE,4,-60,-85,-10.5,9.5,,,,"
                                         "\"Carrier, Inc\"\r\n");
    // Each quote inside the name is doubled and the whole field is wrapped in quotes.
    QTest::newRow("quote") << "The \"Net\"" << true
                           << QByteArray("2026-05-01T12:00:00Z,LTE,4,-60,-85,-10.5,9.5,,,,"
                                         "\"The \"\"Net\"\"\"\r\n");
    // The CR LF inside the name stays raw within the quotes, so only the final CR LF ends the
    // record.
    QTest::newRow("line break") << "A\r\nB" << true
                                << QByteArray("2026-05-01T12:00:00Z,LTE,4,-60,-85,-10.5,9.5,,,,"
                                              "\"A\r\nB\"\r\n");
    QTest::newRow("Japanese") << "東京モバイル" << true
                              << "2026-05-01T12:00:00Z,LTE,4,-60,-85,-10.5,9.5,,,,"
                                     + QString("東京モバイル").toUtf8() + "\r\n";
    // No service writes the mode text "no service", level 0, empty value cells and an empty
    // operator cell after the last comma.
    QTest::newRow("no service, no operator")
        << "" << false << QByteArray("2026-05-01T12:00:00Z,no service,0,,,,,,,,\r\n");
}

void TestSignalHistory::csvLines()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, service);
    QFETCH(QByteArray, line);
    SignalSample sample;
    // Milliseconds are dropped; a local time is written as UTC.
    sample.timeUtc = kNoon.addMSecs(400).toOffsetFromUtc(9 * 3600);
    sample.reading = service ? lte(-85) : SignalReading();
    sample.operatorName = operatorName;
    QCOMPARE(SignalCsv::line(sample), line);
}

void TestSignalHistory::csvDocument()
{
    // Eleven columns in the same order as each line's cells, ended by CR LF.
    QCOMPARE(SignalCsv::header(),
             QByteArray("time_utc,mode,level,rssi_dbm,rsrp_dbm,rsrq_db,sinr_db,nr_rsrp_dbm,"
                        "nr_rsrq_db,nr_sinr_db,operator\r\n"));
    // Only NR values are set, so the four LTE cells are empty, and the operator cell is empty at
    // the end of the line.
    SignalSample sa;
    sa.timeUtc = kNoon;
    sa.reading.values.mode = RadioMode::Nr5gSa;
    sa.reading.level = 5;
    sa.reading.values.nrRsrpDbm = -87;
    sa.reading.values.nrRsrqDb = -13.5;
    sa.reading.values.nrSinrDb = 14.5;
    QCOMPARE(SignalCsv::document({sa}),
             SignalCsv::header() + "2026-05-01T12:00:00Z,NR5G SA,5,,,,,-87,-13.5,14.5,\r\n");
    // An empty list still yields the header.
    QCOMPARE(SignalCsv::document({}), SignalCsv::header());
}

// Off by default; on, each reading goes to its UTC day's file (header first), owner-only, days
// more than 30 days old go at the start, a link at a day's name is not followed.
void TestSignalHistory::keptOnDisk()
{
    QTemporaryDir dir;
    // Points the application's paths at the temporary folder, so the day files go in its "signal"
    // folder; the last line of the test resets them.
    platform::paths::setForTests(dir.path(), dir.path());
    const QDir folder(dir.filePath("signal"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString today = now.date().toString(Qt::ISODate) + ".csv";
    SignalHistory history;
    QVERIFY(!history.keptOnDisk());
    history.add(now, lte(-90), QString());
    // While keeping is off, an add does not even create the folder.
    QVERIFY(!folder.exists());

    QVERIFY(QDir().mkpath(folder.path()));
    const auto touch = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // One file 31 days old, one 30 days old, and a file that is no day file: turning keeping on
    // removes only the first.
    const QString old = now.date().addDays(-31).toString(Qt::ISODate) + ".csv";
    const QString lastKept = now.date().addDays(-30).toString(Qt::ISODate) + ".csv";
    QVERIFY(touch(old, "old"));
    QVERIFY(touch(lastKept, "kept"));
    QVERIFY(touch("notes.txt", "mine"));
    history.setKeptOnDisk(true);
    QVERIFY(history.keptOnDisk());
    // Today's file is absent here, so turning keeping on writes nothing until a reading arrives,
    // and the reading added while it was off is not written later.
    QCOMPARE(folder.entryList(QDir::Files), (QStringList{lastKept, "notes.txt"}));
    // Mask 0x0077 selects the group and other bits; none may be set on the folder, although the
    // test created it itself.
    QCOMPARE(QFileInfo(folder.path()).permissions() & 0x0077, QFileDevice::Permissions());

    SignalSample first{now, lte(-85), QStringLiteral("NTT, \"東京\"")};
    SignalSample second{now.addSecs(1), lte(-86), QStringLiteral("NTT")};
    history.add(first.timeUtc, first.reading, first.operatorName);
    history.add(second.timeUtc, second.reading, second.operatorName);
    QFile day(folder.filePath(today));
    QVERIFY(day.open(QIODevice::ReadOnly));
    const QByteArray written = day.readAll();
    // The file is compared only when both readings fall on the same UTC day; near midnight the
    // second one goes to the next day's file.
    if (now.addSecs(1).date() == now.date())
        QCOMPARE(written, SignalCsv::document({first, second}));
    QCOMPARE(day.permissions() & 0x0077, QFileDevice::Permissions());
    QVERIFY(history.diskFailure().isEmpty());

    // A link at the next day's name: refused, its target untouched.
    const QDateTime tomorrow = now.addDays(1);
    const QString linked = folder.filePath(tomorrow.date().toString(Qt::ISODate) + ".csv");
    QVERIFY(touch("target.txt", "target"));
    // A symbolic link to target.txt stands at tomorrow's file name.
    QVERIFY(QFile::link(folder.filePath("target.txt"), linked));
    history.add(tomorrow, lte(-87), QString());
    // The failure names the path of the refused file.
    QCOMPARE(history.diskFailure(), linked);
    QFile target(folder.filePath("target.txt"));
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("target"));

    // Off again: nothing more is written.
    history.setKeptOnDisk(false);
    history.add(now.addSecs(2), lte(-88), QString());
    QFile again(folder.filePath(today));
    QVERIFY(again.open(QIODevice::ReadOnly));
    // An unchanged size shows that the reading added while keeping is off was not appended.
    QCOMPARE(again.readAll().size(), written.size());
    platform::paths::setForTests(QString(), QString());
}

QTEST_GUILESS_MAIN(TestSignalHistory)
#include "tst_signalhistory.moc"
