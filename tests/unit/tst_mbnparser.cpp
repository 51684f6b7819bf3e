#include "device/mbnparser.h"
#include "tests/support/netshoutput.h"

#include <QtTest>

// The interface list of "netsh mbn show interface" as the command interpreter passes it on,
// piece by piece, and the buffer that keeps what has not been taken yet.
class TestMbnParser : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void withoutEntryBufferKept();
    void bound_data();
    void bound();
    void boundHoldsForOverlongLines_data();
    void boundHoldsForOverlongLines();
};

namespace {

// clang-format off
// One interface as the tool prints it (label column 19).
const char *const kOneInterface = kNetshOneInterface;

// The wider layout of newer systems (label column 23, two more lines before State).
const char kWideLayout[] =
    "There is 1 interface on the system:\r\n"
    "\r\n"
    "    Name                   : Cellular\r\n"
    "    Description            : VARL KTR-70HB Mobile Broadband Device\r\n"
    "    GUID                   : {5c3c6b2e-0d7a-4f1e-9b8a-70b0c0de0001}\r\n"
    "    Physical Address       : 02:00:00:70:0b:01\r\n"
    "    Additional PDP Context : No\r\n"
    "    Parent Interface Guid  : {00000000-0000-0000-0000-000000000000}\r\n"
    "    State                  : Not connected\r\n"
    "    Device type            : Mobile Broadband device is removable\r\n"
    "    Cellular class         : GSM\r\n"
    "    Device Id              : 490154203237518\r\n"
    "    Manufacturer           : VARL\r\n"
    "    Model                  : KTR-70HB\r\n"
    "    Firmware Version       : v1.1.0\r\n"
    "    Provider Name          : Mobile JP\r\n"
    "    Roaming                : Not roaming\r\n"
    "    Signal                 : 67%\r\n"
    "    RSSI / RSCP            : 21 (-71 dBm)\r\n"
    "\r\n";
// clang-format on

// An interface block with the given values (label column 19).
QString block(const QString &state, const QString &id, const QString &description,
              const QString &provider)
{
    QString out;
    const auto line = [&out](const char *label, const QString &value) {
        out += QStringLiteral("    %1 :").arg(QLatin1String(label), -18);
        if (!value.isEmpty())
            out += QLatin1Char(' ') + value;
        out += QStringLiteral("\r\n");
    };
    line("Name", QStringLiteral("Cellular"));
    line("Description", description);
    line("GUID", QStringLiteral("{5c3c6b2e-0d7a-4f1e-9b8a-70b0c0de0001}"));
    line("Physical Address", QStringLiteral("02:00:00:70:0b:01"));
    line("State", state);
    line("Device type", QStringLiteral("Mobile Broadband device is removable"));
    line("Cellular class", QStringLiteral("GSM"));
    line("Device Id", id);
    line("Manufacturer", QStringLiteral("VARL"));
    line("Model", QStringLiteral("KTR-70HB"));
    line("Firmware Version", QStringLiteral("v1.1.0"));
    line("Provider Name", provider);
    line("Roaming", QStringLiteral("Not roaming"));
    line("Signal", QStringLiteral("67%"));
    line("RSSI / RSCP", QStringLiteral("21 (-71 dBm)"));
    return out + QStringLiteral("\r\n");
}

QString oneInterface(const QString &blockText)
{
    return QStringLiteral("There is 1 interface on the system:\r\n\r\n") + blockText;
}

QStringList described(const QVector<MbnEntry> &entries)
{
    QStringList out;
    for (const MbnEntry &e : entries)
        out.append(e.state + QLatin1Char('|') + e.deviceId);
    return out;
}

} // namespace

void TestMbnParser::entries_data()
{
    // Each piece is appended to the buffer, then the entries are taken; found[i] lists the
    // entries ("state|id") returned after piece i.
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QList<QStringList>>("found");

    const QString one = QString::fromLatin1(kOneInterface);

    QTest::newRow("one interface complete")
        << QStringList{one} << QList<QStringList>{{"Connected|356789012345675"}};

    // Cut inside the State value, inside the Device Id value and inside the word
    // "Manufacturer": nothing comes out before "Manufacturer" is whole.
    const int inState = one.indexOf("Connected") + 4;
    const int inId = one.indexOf("356789") + 6;
    const int inMaker = one.indexOf("Manufacturer") + 7;
    QTest::newRow("several pieces, parsed once Manufacturer arrives")
        << QStringList{one.left(inState), one.mid(inState, inId - inState),
                       one.mid(inId, inMaker - inId), one.mid(inMaker)}
        << QList<QStringList>{{}, {}, {}, {"Connected|356789012345675"}};

    QTest::newRow("two interfaces, both in order")
        << QStringList{QStringLiteral("There are 2 interfaces on the system:\r\n\r\n")
                       + block("Not connected", "861234567890123", "USB Modem", "Carrier A")
                       + block("Connected", "356789012345675", "KTR-70HB", "Mobile JP")}
        << QList<QStringList>{{"Not connected|861234567890123", "Connected|356789012345675"}};

    QTest::newRow("banner, echoed commands and prompts before the list")
        << QStringList{QStringLiteral("Microsoft Windows [Version 10.0.19045.3803]\r\n\r\n"
                                      "C:\\Windows\\system32>chcp 437\r\n"
                                      "Active code page: 437\r\n\r\n"
                                      "C:\\Windows\\system32>netsh mbn show interface\r\n\r\n")
                       + one + QStringLiteral("\r\nC:\\Windows\\system32>")}
        << QList<QStringList>{{"Connected|356789012345675"}};

    QTest::newRow("empty provider value")
        << QStringList{oneInterface(block("Not connected", "356789012345675", "KTR-70HB", ""))}
        << QList<QStringList>{{"Not connected|356789012345675"}};

    QTest::newRow("empty device id is an entry that matches no device")
        << QStringList{oneInterface(block("Not connected", "", "KTR-70HB", "Mobile JP"))}
        << QList<QStringList>{{"Not connected|"}};

    QTest::newRow("wider 23-column layout with Additional PDP Context")
        << QStringList{QString::fromLatin1(kWideLayout)}
        << QList<QStringList>{{"Not connected|490154203237518"}};

    QTest::newRow("state kept as printed, not normalised")
        << QStringList{oneInterface(block("connected", "356789012345675", "KTR-70HB", "X"))}
        << QList<QStringList>{{"connected|356789012345675"}};

    // The rest of one list stays in the buffer until the next query's entry takes it along:
    // a provider name holding the word "States" must not be taken for the next State label.
    QTest::newRow("next query after a provider name holding States")
        << QStringList{oneInterface(block("Connected", "356789012345675", "KTR-70HB",
                                          "Northern States Mobile")),
                       oneInterface(block("Not connected", "356789012345675", "KTR-70HB",
                                          "Northern States Mobile"))}
        << QList<QStringList>{{"Connected|356789012345675"}, {"Not connected|356789012345675"}};

    QTest::newRow("description holding the word State")
        << QStringList{oneInterface(
               block("Connected", "356789012345675", "Solid State Device type 2", "Mobile JP"))}
        << QList<QStringList>{{"Connected|356789012345675"}};

    QTest::newRow("localised labels: no entry")
        << QStringList{QStringLiteral("Es ist 1 Schnittstelle im System vorhanden:\r\n\r\n"
                                      "    Status             : Verbunden\r\n"
                                      "    Gerätetyp          : Wechselbares Gerät\r\n"
                                      "    Geräte-ID          : 356789012345675\r\n"
                                      "    Hersteller         : VARL\r\n")}
        << QList<QStringList>{{}};
}

void TestMbnParser::entries()
{
    QFETCH(QStringList, pieces);
    QFETCH(QList<QStringList>, found);
    QCOMPARE(pieces.size(), found.size());

    QString buffer;
    for (int i = 0; i < pieces.size(); ++i) {
        buffer += pieces.at(i);
        QCOMPARE(described(takeMbnEntries(buffer)), found.at(i));
    }
    // What is left holds no further entry.
    QVERIFY(takeMbnEntries(buffer).isEmpty());
}

void TestMbnParser::withoutEntryBufferKept()
{
    const QString noInterface =
        QStringLiteral("Active code page: 437\r\nThere is no interface on the system.\r\n");
    QString buffer = noInterface;
    QVERIFY(takeMbnEntries(buffer).isEmpty());
    QCOMPARE(buffer, noInterface);

    // An entry still arriving is kept whole as well.
    const QString one = QString::fromLatin1(kOneInterface);
    const QString half = one.left(one.indexOf("Manufacturer"));
    buffer = half;
    QVERIFY(takeMbnEntries(buffer).isEmpty());
    QCOMPARE(buffer, half);
}

void TestMbnParser::bound_data()
{
    QTest::addColumn<QString>("noiseLine");
    QTest::addColumn<int>("noiseLines");
    QTest::addColumn<bool>("halfEntryWithNoise");

    // About 200 KiB of output that is no interface list (a tool printing errors, say).
    QTest::newRow("long stream of lines without markers")
        << QStringLiteral("There is no interface on the system.\r\n") << 5000 << false;
    QTest::newRow("long stream without line breaks")
        << QStringLiteral("0123456789abcdef") << 12000 << false;
    // The start of an entry arrives in the same piece as a flood of noise: it is kept.
    QTest::newRow("pending entry survives the trim")
        << QStringLiteral("C:\\Windows\\system32>\r\n") << 3000 << true;
}

void TestMbnParser::bound()
{
    QFETCH(QString, noiseLine);
    QFETCH(int, noiseLines);
    QFETCH(bool, halfEntryWithNoise);

    const QString one = QString::fromLatin1(kOneInterface);
    const int cut = one.indexOf("Device Id");
    QString buffer;
    const int perPiece = 50;
    for (int i = 0; i < noiseLines; i += perPiece) {
        buffer += noiseLine.repeated(qMin(perPiece, noiseLines - i));
        QVERIFY(takeMbnEntries(buffer).isEmpty());
        QVERIFY2(buffer.size() <= kMbnBufferLimit, qPrintable(QString::number(buffer.size())));
    }
    if (halfEntryWithNoise) {
        buffer += noiseLine.repeated(noiseLines) + one.left(cut);
        QVERIFY(takeMbnEntries(buffer).isEmpty());
        QVERIFY(buffer.size() <= kMbnBufferLimit);
        buffer += one.mid(cut);
    } else {
        buffer += one;
    }
    QCOMPARE(described(takeMbnEntries(buffer)), QStringList{"Connected|356789012345675"});
}

// Whatever arrives in one piece, the buffer stays within its bound; an entry whose "State" line
// starts after a flood of blanks still parses once the rest of it arrives.
void TestMbnParser::boundHoldsForOverlongLines_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("entryFollows");

    const QString one = QString::fromLatin1(kOneInterface);
    const QString fromState = one.mid(one.indexOf("State"));
    const QString upToId = fromState.left(fromState.indexOf("Device Id"));
    QTest::newRow("a million blanks before the State label")
        << QString(1000000, ' ') + upToId << true;
    QTest::newRow("one line longer than the bound") << QString(3 * kMbnBufferLimit, 'x') << false;
    QTest::newRow("a State line longer than the bound")
        << "    State : " + QString(3 * kMbnBufferLimit, 'x') << false;
    QTest::newRow("an overlong line, then a pending entry")
        << QString(3 * kMbnBufferLimit, 'x') + "\r\n" + upToId << true;
}

void TestMbnParser::boundHoldsForOverlongLines()
{
    QFETCH(QString, piece);
    QFETCH(bool, entryFollows);

    const QString one = QString::fromLatin1(kOneInterface);
    QString buffer = piece;
    QVERIFY(takeMbnEntries(buffer).isEmpty());
    QVERIFY2(buffer.size() <= kMbnBufferLimit, qPrintable(QString::number(buffer.size())));
    if (!entryFollows)
        return;
    buffer += one.mid(one.indexOf("Device Id"));
    QCOMPARE(described(takeMbnEntries(buffer)), QStringList{"Connected|356789012345675"});
}

QTEST_GUILESS_MAIN(TestMbnParser)
#include "tst_mbnparser.moc"
