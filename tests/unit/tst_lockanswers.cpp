// The parsers of the lock answers against answers in the layouts the device prints: the
// final "OK" and its line ends, echoes, missing fields and errors.
#include "device/lockanswers.h"

#include <QtTest>

using namespace Answers;

// Each answer is fed to the parser under test, and the fields it splits out are compared with the
// expected columns.
class TestLockAnswers : public QObject
{
    Q_OBJECT

private slots:
    void meLock_data();
    void meLock();
    void simCode_data();
    void simCode();
    void simLockAndAutoEntry_data();
    void simLockAndAutoEntry();
    void activeSlot_data();
    void activeSlot();
};

void TestLockAnswers::meLock_data()
{
    QTest::addColumn<QByteArray>("answer");
    // The count is of comma-separated fields, so an answer with no comma at all, the empty one
    // included, counts as one field.
    QTest::addColumn<int>("fieldCount");
    // char(0) stands for "no recognised state".
    QTest::addColumn<char>("state");
    QTest::addColumn<QByteArray>("attemptsField");
    QTest::addColumn<int>("attemptsLeft"); // -1: none
    QTest::addColumn<bool>("exhausted");

    // Four fields with the final OK: the attempts field is "5", not "5 OK" or "5\r\n\r\n".
    QTest::newRow("off, 4 fields") << QByteArray("\r\n^DEVLOCK: 1,0,0,5\r\n\r\nOK\r\n") << 4 << '0'
                                   << QByteArray("5") << 5 << false;
    // The state is the second field and the attempts the fourth; here '1' and 3.
    QTest::newRow("waiting, 4 fields") << QByteArray("\r\n^DEVLOCK: 1,1,0,3\r\n\r\nOK\r\n") << 4
                                       << '1' << QByteArray("3") << 3 << false;
    QTest::newRow("unlocked, 4 fields") << QByteArray("\r\n^DEVLOCK: 1,2,0,5\r\n\r\nOK\r\n") << 4
                                        << '2' << QByteArray("5") << 5 << false;
    // Zero attempts left is what makes attemptsExhausted() true. No other row expects it.
    QTest::newRow("no attempt left") << QByteArray("\r\n^DEVLOCK: 1,1,0,0\r\n\r\nOK\r\n") << 4
                                     << '1' << QByteArray("0") << 0 << true;
    // Blanks around a field are trimmed, so " 1 " gives state '1' and "  0 " gives the attempts
    // field "0".
    QTest::newRow("blanks around fields") << QByteArray("\r\n^DEVLOCK: 1, 1 ,0,  0 \r\n\r\nOK\r\n")
                                          << 4 << '1' << QByteArray("0") << 0 << true;
    // The echo holds no comma, so it only joins the first field, and the state and attempts fields
    // keep their places.
    QTest::newRow("echoed command")
        << QByteArray("AT^DEVLOCK=1\r\r\n^DEVLOCK: 1,1,0,2\r\n\r\nOK\r\n") << 4 << '1'
        << QByteArray("2") << 2 << false;
    // Three fields: no attempts field, nothing read past the end.
    QTest::newRow("3 fields") << QByteArray("\r\n^DEVLOCK: 1,2,0\r\n\r\nOK\r\n") << 3 << '2'
                              << QByteArray() << -1 << false;
    // With fewer than four fields the attempts stay absent; nothing is read past the last field.
    QTest::newRow("2 fields") << QByteArray("\r\n^DEVLOCK: 1,1\r\n\r\nOK\r\n") << 2 << '1'
                              << QByteArray() << -1 << false;
    QTest::newRow("no comma") << QByteArray("\r\nOK\r\n") << 1 << char(0) << QByteArray() << -1
                              << false;
    QTest::newRow("empty (failed exchange)")
        << QByteArray() << 1 << char(0) << QByteArray() << -1 << false;
    // A non-numeric attempts field is kept as raw text, but no count is derived, so attempts are
    // not exhausted either.
    QTest::newRow("attempts not a number") << QByteArray("\r\n^DEVLOCK: 1,1,0,x\r\n\r\nOK\r\n") << 4
                                           << '1' << QByteArray("x") << -1 << false;
    // A state digit outside 0 to 2 gives char(0), and lockOn() is false, while the attempts field
    // is still read as 5.
    QTest::newRow("state field unknown") << QByteArray("\r\n^DEVLOCK: 1,7,0,5\r\n\r\nOK\r\n") << 4
                                         << char(0) << QByteArray("5") << 5 << false;
}

void TestLockAnswers::meLock()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, fieldCount);
    QFETCH(char, state);
    QFETCH(QByteArray, attemptsField);
    QFETCH(int, attemptsLeft);
    QFETCH(bool, exhausted);
    const MeLockAnswer parsed = parseMeLock(answer);
    QCOMPARE(parsed.fieldCount, fieldCount);
    QCOMPARE(parsed.state, state);
    // lockOn() is expected to hold only for the states '1' and '2', and never for '0' or an
    // unknown state.
    QCOMPARE(parsed.lockOn(), state == '1' || state == '2');
    QCOMPARE(parsed.attemptsField, attemptsField);
    // value_or(-1) maps a missing count onto the column's -1.
    QCOMPARE(parsed.attemptsLeft.value_or(-1), attemptsLeft);
    QCOMPARE(parsed.attemptsExhausted(), exhausted);
}

void TestLockAnswers::simCode_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("code");
    // The attempts column is the field right after the code word, field2 is the one after that,
    // and the PIN count is the fourth field. For "READY,,10,3,10,3" these are "", "10" and 3.
    QTest::addColumn<QByteArray>("attempts");
    QTest::addColumn<QByteArray>("field2");
    QTest::addColumn<bool>("hasField2");
    QTest::addColumn<int>("pinAttempts"); // -1: none reported
    QTest::addColumn<bool>("pinBlocked");

    using C = SimCodeAnswer::Code;
    QTest::newRow("ready") << QByteArray("\r\n^CPIN: READY,,10,3,10,3\r\n\r\nOK\r\n")
                           << int(C::Ready) << QByteArray() << QByteArray("10") << true << 3
                           << false;
    QTest::newRow("ready, one PIN attempt left")
        << QByteArray("\r\n^CPIN: READY,,10,1,10,3\r\n\r\nOK\r\n") << int(C::Ready) << QByteArray()
        << QByteArray("10") << true << 1 << false;
    QTest::newRow("PIN, 2 left") << QByteArray("\r\n^CPIN: SIM PIN,2,10,2,10,3\r\n\r\nOK\r\n")
                                 << int(C::Pin) << QByteArray("2") << QByteArray("10") << true << 2
                                 << false;
    // A PIN count of zero marks the PIN as blocked, while the code itself reads PUK.
    QTest::newRow("PUK after the PIN ran out")
        << QByteArray("\r\n^CPIN: SIM PUK,10,10,0,10,3\r\n\r\nOK\r\n") << int(C::Puk)
        << QByteArray("10") << QByteArray("10") << true << 0 << true;
    QTest::newRow("PUK, 9 left") << QByteArray("\r\n^CPIN: SIM PUK,9,9,0,10,3\r\n\r\nOK\r\n")
                                 << int(C::Puk) << QByteArray("9") << QByteArray("9") << true << 0
                                 << true;
    // With only two fields, hasField2 is false and no PIN count is reported, so the PIN is not
    // blocked.
    QTest::newRow("two fields") << QByteArray("\r\n^CPIN: SIM PIN,1\r\n\r\nOK\r\n") << int(C::Pin)
                                << QByteArray("1") << QByteArray() << false << -1 << false;
    QTest::newRow("PIN attempts not a number")
        << QByteArray("\r\n^CPIN: READY,,10,x,10,3\r\n\r\nOK\r\n") << int(C::Ready) << QByteArray()
        << QByteArray("10") << true << -1 << false;
    // An error line has no comma, so it gives Other with every field empty; the empty answer below
    // does the same.
    QTest::newRow("SIM failure") << QByteArray("\r\n+CME ERROR: SIM failure\r\n") << int(C::Other)
                                 << QByteArray() << QByteArray() << false << -1 << false;
    QTest::newRow("empty") << QByteArray() << int(C::Other) << QByteArray() << QByteArray() << false
                           << -1 << false;
}

void TestLockAnswers::simCode()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, code);
    QFETCH(QByteArray, attempts);
    QFETCH(QByteArray, field2);
    QFETCH(bool, hasField2);
    QFETCH(int, pinAttempts);
    QFETCH(bool, pinBlocked);
    const SimCodeAnswer parsed = parseSimCode(answer);
    // The parsed code is cast to int to match the column.
    QCOMPARE(int(parsed.code), code);
    QCOMPARE(parsed.attemptsField, attempts);
    QCOMPARE(parsed.field2, field2);
    QCOMPARE(parsed.hasField2, hasField2);
    QCOMPARE(parsed.pinAttemptsLeft.value_or(-1), pinAttempts);
    QCOMPARE(parsed.pinBlocked(), pinBlocked);
}

void TestLockAnswers::simLockAndAutoEntry_data()
{
    QTest::addColumn<QByteArray>("answer");
    // All three parsers run on every answer. Each row expects at most one of the three flags to be
    // true.
    QTest::addColumn<bool>("lockOn");
    QTest::addColumn<bool>("autoEntryOn");
    QTest::addColumn<bool>("refusal");

    QTest::newRow("+CLCK: 1") << QByteArray("\r\n+CLCK: 1\r\n\r\nOK\r\n") << true << false << false;
    QTest::newRow("+CLCK: 0") << QByteArray("\r\n+CLCK: 0\r\n\r\nOK\r\n") << false << false
                              << false;
    QTest::newRow("+CLCK error") << QByteArray("\r\n+CME ERROR: SIM not inserted\r\n") << false
                                 << false << true;
    // A refusal is any error answer: a CME error with any text, a plain ERROR, or a lower-case
    // "error" in an +MGOP line.
    QTest::newRow("a wrong PIN") << QByteArray("\r\n+CME ERROR: incorrect password\r\n") << false
                                 << false << true;
    QTest::newRow("plain ERROR") << QByteArray("\r\nERROR\r\n") << false << false << true;
    QTest::newRow("lower-case error")
        << QByteArray("\r\n+MGOP: error\r\n") << false << false << true;
    // The auto-entry flag follows the digit after "autocpin,"; the SIM lock flag stays false for
    // these answers.
    QTest::newRow("autocpin,1") << QByteArray("\r\n+MGOP: autocpin,1\r\n\r\nOK\r\n") << false
                                << true << false;
    QTest::newRow("autocpin,0") << QByteArray("\r\n+MGOP: autocpin,0\r\n\r\nOK\r\n") << false
                                << false << false;
    // No answer came at all: the device did not refuse anything.
    QTest::newRow("empty") << QByteArray() << false << false << false;
}

void TestLockAnswers::simLockAndAutoEntry()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, lockOn);
    QFETCH(bool, autoEntryOn);
    QFETCH(bool, refusal);
    QCOMPARE(parseSimLockOn(answer), lockOn);
    QCOMPARE(parseAutoEntryOn(answer), autoEntryOn);
    QCOMPARE(isRefusal(answer), refusal);
}

void TestLockAnswers::activeSlot_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("slot");

    // Across these rows the second field being 1 gives slot 1 and the fourth being 1 gives slot 2.
    // The third field alone does not pick slot 2.
    QTest::newRow("slot 1") << QByteArray("\r\n^SIMSLOT: 1,1,0,0\r\n\r\nOK\r\n") << 1;
    QTest::newRow("slot 1, SIM 2 present")
        << QByteArray("\r\n^SIMSLOT: 1,1,1,0\r\n\r\nOK\r\n") << 1;
    QTest::newRow("slot 2") << QByteArray("\r\n^SIMSLOT: 1,0,1,1\r\n\r\nOK\r\n") << 2;
    QTest::newRow("none in use") << QByteArray("\r\n^SIMSLOT: 0,0,0,0\r\n\r\nOK\r\n") << 0;
    // Fewer than four fields, an error or an empty answer all give 0, the same value as "none in
    // use".
    QTest::newRow("three fields") << QByteArray("\r\n^SIMSLOT: 1,1,0\r\n\r\nOK\r\n") << 0;
    QTest::newRow("error") << QByteArray("\r\nERROR\r\n") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestLockAnswers::activeSlot()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, slot);
    // parseActiveSimSlot returns a plain int: 1, 2, or 0 when no slot is found.
    QCOMPARE(parseActiveSimSlot(answer), slot);
}

// The macro runs every private slot inside a QCoreApplication. The .moc include is required
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestLockAnswers)
#include "tst_lockanswers.moc"
