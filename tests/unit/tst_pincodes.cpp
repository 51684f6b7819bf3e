/*
 * Checks isValidMePin and isValidSimPin against one table of codes, where each row holds a code
 * and the two answers expected for it. rule_data builds the rows, and QtTest then runs rule once
 * per row, fetching the columns by name, so the column names and types here must match the QFETCH
 * calls in rule. The rows cover each length just inside and just outside the limits, then
 * characters that are not ASCII digits placed in codes of otherwise valid length.
 */
#include "device/pincodes.h"

#include <QtTest>

// The one rule for codes that reach an AT command: ASCII digits only, 6 for the ME-PIN, 4 to 8
// for a SIM PIN, a new PIN or a PUK.
class TestPinCodes : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
};

void TestPinCodes::rule_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("mePin");
    QTest::addColumn<bool>("simPin");

    // Lengths at and just beyond the bounds.
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("3 digits: one short of a SIM PIN") << "123" << false << false;
    QTest::newRow("4 digits: shortest SIM PIN") << "1234" << false << true;
    QTest::newRow("5 digits: one short of an ME-PIN") << "12345" << false << true;
    // Six digits pass both checks, and this is the only length in the table where mePin is true.
    QTest::newRow("6 digits: ME-PIN") << "123456" << true << true;
    // A code of all zeros is expected to pass like any other six digits, so the check looks at
    // length and characters, not at the value.
    QTest::newRow("6 zeros") << "000000" << true << true;
    QTest::newRow("7 digits: one past an ME-PIN") << "1234567" << false << true;
    QTest::newRow("8 digits: longest SIM PIN, a PUK") << "12345678" << false << true;
    QTest::newRow("9 digits: one past a PUK") << "123456789" << false << false;

    // What could end a quoted parameter or the command, or is no ASCII digit.
    QTest::newRow("letters only") << "abcdef" << false << false;
    QTest::newRow("letter inside") << "12a456" << false << false;
    QTest::newRow("hex letters of a SIM length") << "12ab" << false << false;
    QTest::newRow("blank inside") << "123 456" << false << false;
    QTest::newRow("blank inside, SIM length") << "12 34" << false << false;
    QTest::newRow("leading blank") << " 123456" << false << false;
    QTest::newRow("trailing blank") << "123456 " << false << false;
    QTest::newRow("tab") << "1234\t" << false << false;
    QTest::newRow("quote inside") << "12\"456" << false << false;
    QTest::newRow("quoted code") << "\"1234\"" << false << false;
    QTest::newRow("comma inside") << "12,456" << false << false;
    QTest::newRow("comma and next parameter") << "1234,1" << false << false;
    // This row and the rows after it pair a code of valid length with bytes that could end the AT
    // command line or start another command, so acceptance must depend on every character, not on
    // a leading part.
    QTest::newRow("CR LF after the code") << "123456\r\n" << false << false;
    QTest::newRow("CR LF and a second command") << "1234\r\nAT+CFUN=0" << false << false;
    QTest::newRow("semicolon") << "12;456" << false << false;
    QTest::newRow("plus sign") << "+123456" << false << false;
    QTest::newRow("plus sign, SIM length") << "+1234" << false << false;
    QTest::newRow("minus sign") << "-1234" << false << false;
    // The explicit size of 6 keeps the NUL and the two digits after it; without it, fromUtf8 would
    // stop at the NUL and leave only 123.
    QTest::newRow("NUL inside") << QString::fromUtf8("123\0"
                                                     "56",
                                                     6)
                                << false << false;
    // Full-width and Arabic-Indic digits are decimal digits to QChar::isDigit, so these rows fail
    // unless the check is limited to ASCII 0 to 9.
    QTest::newRow("full-width digits") << QString::fromUtf8("１２３４５６") << false << false;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٠١٢٣٤٥") << false << false;
    QTest::newRow("superscript digits") << QString::fromUtf8("¹²³⁴") << false << false;
}

void TestPinCodes::rule()
{
    QFETCH(QString, code);
    QFETCH(bool, mePin);
    QFETCH(bool, simPin);

    QCOMPARE(isValidMePin(code), mePin);
    QCOMPARE(isValidSimPin(code), simPin);
}

// QTEST_APPLESS_MAIN runs the slots without any application object, which these pure string checks
// do not need.
QTEST_APPLESS_MAIN(TestPinCodes)
#include "tst_pincodes.moc"
