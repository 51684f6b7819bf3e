#include "device/logmask.h"

#include <QtTest>

// Codes never reach the run log: every code-carrying command is shown with "****".
class TestLogMask : public QObject
{
    Q_OBJECT

private slots:
    void masks_data();
    void masks();
};

void TestLogMask::masks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");

    QTest::newRow("ME-PIN disable") << "AT^DEVLOCK=1,0,\"1234\"\r\n"
                                    << "AT^DEVLOCK=1,0,\"****\"\r\n";
    QTest::newRow("ME-PIN enable keeps trailing fields") << "AT^DEVLOCK=1,1,\"98765432\",0,5\r\n"
                                                         << "AT^DEVLOCK=1,1,\"****\",0,5\r\n";
    QTest::newRow("ME-PIN start-up entry") << "AT^DEVLOCK=1,2,\"0000\"\r\n"
                                           << "AT^DEVLOCK=1,2,\"****\"\r\n";
    QTest::newRow("ME-PIN empty code") << "AT^DEVLOCK=1,2,\"\"\r\n"
                                       << "AT^DEVLOCK=1,2,\"****\"\r\n";
    QTest::newRow("ME-PIN state query untouched") << "AT^DEVLOCK=1\r\n" << "AT^DEVLOCK=1\r\n";
    QTest::newRow("SIM lock on") << "AT+CLCK=\"SC\",1,\"1234\"\r\n"
                                 << "AT+CLCK=\"SC\",1,\"****\"\r\n";
    QTest::newRow("SIM lock query untouched") << "at+clck=\"sc\",2\r\n"
                                              << "at+clck=\"sc\",2\r\n";
    QTest::newRow("change PIN") << "AT+CPWD=\"SC\",\"1234\",\"5678\"\r\n"
                                << "AT+CPWD=\"SC\",\"****\",\"****\"\r\n";
    QTest::newRow("vendor PIN entry") << "AT^CPIN=\"1234\"\r\n" << "AT^CPIN=\"****\"\r\n";
    QTest::newRow("vendor PUK entry") << "AT^CPIN=\"12345678\",\"4321\"\r\n"
                                      << "AT^CPIN=\"****\",\"****\"\r\n";
    QTest::newRow("standard PIN unquoted") << "AT+CPIN=1234\r\n" << "AT+CPIN=****\r\n";
    QTest::newRow("standard PIN lower case") << "at+cpin=\"1234\"\r\n" << "at+cpin=\"****\"\r\n";
    QTest::newRow("PIN query untouched") << "AT^CPIN?\r\n" << "AT^CPIN?\r\n";
    QTest::newRow("auto-entry code") << "AT+MGOP=newpincode,4321\r\n"
                                     << "AT+MGOP=newpincode,****\r\n";
    QTest::newRow("other MGOP untouched") << "AT+MGOP=autocpin,1\r\n" << "AT+MGOP=autocpin,1\r\n";
    QTest::newRow("quoted comma stays in the code") << "AT^CPIN=\"12,34\"\r\n"
                                                    << "AT^CPIN=\"****\"\r\n";
    QTest::newRow("echoed command in an answer")
        << "AT^CPIN=\"1234\"\r\r\nOK\r\n" << "AT^CPIN=\"****\"\r\r\nOK\r\n";
    QTest::newRow("answer without codes") << "\r\n+CPIN: READY\r\n\r\nOK\r\n"
                                          << "\r\n+CPIN: READY\r\n\r\nOK\r\n";
}

void TestLogMask::masks()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(QString::fromStdString(maskSecrets(text.toStdString())), logged);
}

QTEST_APPLESS_MAIN(TestLogMask)
#include "tst_logmask.moc"
