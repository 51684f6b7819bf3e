#include "device/logmask.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>

// Codes never reach the run log: every code-carrying command is shown with "****".
class TestLogMask : public QObject
{
    Q_OBJECT

private slots:
    void masks_data();
    void masks();
    void randomMixtures();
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
    QTest::newRow("ME-PIN state query untouched") << "AT^DEVLOCK=1\r\n"
                                                  << "AT^DEVLOCK=1\r\n";
    QTest::newRow("SIM lock on") << "AT+CLCK=\"SC\",1,\"1234\"\r\n"
                                 << "AT+CLCK=\"SC\",1,\"****\"\r\n";
    QTest::newRow("SIM lock query untouched") << "at+clck=\"sc\",2\r\n"
                                              << "at+clck=\"sc\",2\r\n";
    QTest::newRow("change PIN") << "AT+CPWD=\"SC\",\"1234\",\"5678\"\r\n"
                                << "AT+CPWD=\"SC\",\"****\",\"****\"\r\n";
    QTest::newRow("vendor PIN entry") << "AT^CPIN=\"1234\"\r\n"
                                      << "AT^CPIN=\"****\"\r\n";
    QTest::newRow("vendor PUK entry") << "AT^CPIN=\"12345678\",\"4321\"\r\n"
                                      << "AT^CPIN=\"****\",\"****\"\r\n";
    QTest::newRow("standard PIN unquoted") << "AT+CPIN=1234\r\n"
                                           << "AT+CPIN=****\r\n";
    QTest::newRow("standard PIN lower case") << "at+cpin=\"1234\"\r\n"
                                             << "at+cpin=\"****\"\r\n";
    QTest::newRow("PIN query untouched") << "AT^CPIN?\r\n"
                                         << "AT^CPIN?\r\n";
    QTest::newRow("auto-entry code") << "AT+MGOP=newpincode,4321\r\n"
                                     << "AT+MGOP=newpincode,****\r\n";
    QTest::newRow("other MGOP untouched") << "AT+MGOP=autocpin,1\r\n"
                                          << "AT+MGOP=autocpin,1\r\n";
    QTest::newRow("quoted comma stays in the code") << "AT^CPIN=\"12,34\"\r\n"
                                                    << "AT^CPIN=\"****\"\r\n";
    QTest::newRow("echoed command in an answer") << "AT^CPIN=\"1234\"\r\r\nOK\r\n"
                                                 << "AT^CPIN=\"****\"\r\r\nOK\r\n";
    QTest::newRow("answer without codes") << "\r\n+CPIN: READY\r\n\r\nOK\r\n"
                                          << "\r\n+CPIN: READY\r\n\r\nOK\r\n";
    // Found by fuzz/fuzz_logmask: the quote must not stay open, or masking the logged line again
    // would take the rest of it for the code.
    QTest::newRow("stray quote inside a code: masked whole")
        << "AT^CPIN=\"12\"34;+CPIN=\"5678\"\r\n"
        << "AT^CPIN=****;+CPIN=\"****\"\r\n";

    // Spellings a device also accepts: each must lose its codes and keep everything else.
    QTest::newRow("blank before =") << "AT+CPIN =\"7391\"\r\n"
                                    << "AT+CPIN =\"****\"\r\n";
    QTest::newRow("blanks around = and commas") << "AT+CPWD = \"SC\" , \"7391\" , \"2806\"\r\n"
                                                << "AT+CPWD = \"SC\" , \"****\" , \"****\"\r\n";
    QTest::newRow("ME-PIN with blank") << "AT^DEVLOCK =1,1,\"642085\",0,5\r\n"
                                       << "AT^DEVLOCK =1,1,\"****\",0,5\r\n";
    QTest::newRow("quoted selector") << "AT+MGOP=\"newpincode\",\"7391\"\r\n"
                                     << "AT+MGOP=\"newpincode\",\"****\"\r\n";
    QTest::newRow("selector in mixed case") << "at+mgop=NewPinCode,7391\r\n"
                                            << "at+mgop=NewPinCode,****\r\n";
    QTest::newRow("lock with blank") << "AT+CLCK =\"SC\",0,\"2806\"\r\n"
                                     << "AT+CLCK =\"SC\",0,\"****\"\r\n";
    QTest::newRow("code command after ;") << "AT+CFUN?;+CPIN=\"1234\"\r\n"
                                          << "AT+CFUN?;+CPIN=\"****\"\r\n";
    QTest::newRow("two code commands on a line") << "AT+CPIN=\"1234\";+CLCK=\"SC\",1,\"5678\"\r\n"
                                                 << "AT+CPIN=\"****\";+CLCK=\"SC\",1,\"****\"\r\n";
    QTest::newRow("extended after a basic command") << "ATE0+CPIN=1234\r\n"
                                                    << "ATE0+CPIN=****\r\n";
    QTest::newRow("blank after the plus") << "AT+ CPIN=1234\r\n"
                                          << "AT+ CPIN=****\r\n";
    QTest::newRow("APN password in the profile")
        << "at+mgop=profile,1,home,apn.example,user,s3cr3t,1,2,1\r\n"
        << "at+mgop=profile,1,home,apn.example,user,****,1,2,1\r\n";
    QTest::newRow("APN password in the profile answer")
        << "\r\n+MGOP: profile,1,home,apn.example,user,\"s3cr3t\",1,2,1\r\n\r\nOK\r\n"
        << "\r\n+MGOP: profile,1,home,apn.example,user,\"****\",1,2,1\r\n\r\nOK\r\n";
    QTest::newRow("APN password empty: its length is not shown either")
        << "at+mgop=profile,1,home,apn.example,,,0,2,1\r\n"
        << "at+mgop=profile,1,home,apn.example,,****,0,2,1\r\n";
    QTest::newRow("APN password with the punctuation a password may hold")
        << "at+mgop=profile,2,home,apn.example,user,a=b^c|d~{x}[y]/z@w,2,0,2\r\n"
        << "at+mgop=profile,2,home,apn.example,user,****,2,0,2\r\n";
    QTest::newRow("APN password after a Japanese name")
        << QString::fromUtf8("at+mgop=profile,1,会社の回線,apn.example,user,s3cr3t,1,2,1\r\n")
        << QString::fromUtf8("at+mgop=profile,1,会社の回線,apn.example,user,****,1,2,1\r\n");
    QTest::newRow("echoed profile command with its answer")
        << "at+mgop=profile,1,home,apn.example,user,s3cr3t,1,2,1\r\r\nOK\r\n"
        << "at+mgop=profile,1,home,apn.example,user,****,1,2,1\r\r\nOK\r\n";
    QTest::newRow("echoed profile read with its answer")
        << "at+mgop=profile\r\r\n+MGOP: profile,1,home,apn.example,user,s3cr3t,1,2,2\r\n\r\nOK"
           "\r\n"
        << "at+mgop=profile\r\r\n+MGOP: profile,1,home,apn.example,user,****,1,2,2\r\n\r\nOK"
           "\r\n";
    QTest::newRow("profile read untouched") << "at+mgop=profile\r\n"
                                            << "at+mgop=profile\r\n";
    QTest::newRow("semicolon inside quotes stays in the code") << "AT+CPIN=\"12;34\";+CFUN=1\r\n"
                                                               << "AT+CPIN=\"****\";+CFUN=1\r\n";
    QTest::newRow("nothing masked across a line end") << "AT+CPIN=\r\n1234\r\n"
                                                      << "AT+CPIN=****\r\n1234\r\n";
    QTest::newRow("PIN state answer untouched") << "\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n"
                                                << "\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n";
    QTest::newRow("test form untouched") << "AT+CLCK=?\r\n"
                                         << "AT+CLCK=?\r\n";
    QTest::newRow("plus inside a quoted value") << "AT+COPS=1,0,\"+CPIN=1234\"\r\n"
                                                << "AT+COPS=1,0,\"+CPIN=1234\"\r\n";
}

void TestLogMask::masks()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(QString::fromStdString(maskSecrets(text.toStdString())), logged);
    // Masking what is logged changes nothing more.
    QCOMPARE(QString::fromStdString(maskSecrets(logged.toStdString())), logged);
}

namespace {

// Writes command lines the way a device accepts them, with random letter case, blanks,
// quoting, separators and neighbours; every secret it writes is kept in `secrets`.
class LineWriter
{
public:
    explicit LineWriter(quint32 seed) : random(seed) {}

    std::string line(std::vector<std::string> *secrets)
    {
        std::string text = chance(2) ? "AT" : "at";
        if (chance(3))
            text += pick({"E0", "&F", "Z", "V1"}); // a basic command before the extended ones
        const int commands = 1 + bounded(3);
        for (int i = 0; i < commands; ++i) {
            if (i > 0)
                text += ';';
            text += command(secrets);
        }
        text += "\r\n";
        if (chance(3)) // echoed, with the device's answer
            text += "\r\nOK\r\n";
        return text;
    }

private:
    std::string command(std::vector<std::string> *secrets)
    {
        switch (bounded(9)) {
        case 0:
            return head("CPIN", chance(2) ? '+' : '^') + value(secret(secrets))
                   + (chance(2) ? comma() + value(secret(secrets)) : std::string());
        case 1:
            return head("CLCK", '+') + value("SC") + comma() + digit() + comma()
                   + value(secret(secrets));
        case 2:
            return head("CPWD", '+') + value("SC") + comma() + value(secret(secrets)) + comma()
                   + value(secret(secrets));
        case 3:
            return head("DEVLOCK", '^') + "1" + comma() + digit() + comma() + value(secret(secrets))
                   + (chance(2) ? ",0,5" : "");
        case 4:
            return head("MGOP", '+') + value(mixedCase("newpincode")) + comma()
                   + value(secret(secrets));
        case 5:
            return head("MGOP", '+') + value(mixedCase("profile")) + ",1,home,apn.example,user"
                   + comma() + value(secret(secrets)) + ",1,2,1";
        case 6:
            return mixedCase("+CFUN") + (chance(2) ? "?" : "=1");
        case 7:
            return mixedCase("+MGOP=autocpin,1");
        default:
            return mixedCase("+COPS?");
        }
    }

    // "+NAME=" with random case and blanks.
    std::string head(const char *name, char prefix)
    {
        return std::string(1, prefix) + blanks() + mixedCase(name) + blanks() + "=" + blanks();
    }

    std::string value(const std::string &text) { return chance(2) ? "\"" + text + "\"" : text; }

    std::string secret(std::vector<std::string> *secrets)
    {
        // Long enough that no other part of a line can hold it by chance.
        std::string code = "9";
        const int length = 6 + bounded(5);
        for (int i = 0; i < length; ++i)
            code += char('0' + bounded(10));
        secrets->push_back(code);
        return code;
    }

    std::string mixedCase(const std::string &text)
    {
        std::string out = text;
        for (char &c : out)
            c = chance(2) ? char(std::toupper(c)) : char(std::tolower(c));
        return out;
    }

    std::string comma() { return blanks() + "," + blanks(); }
    std::string blanks() { return std::string(chance(4) ? 1 + bounded(2) : 0, ' '); }
    std::string digit() { return std::string(1, char('0' + bounded(3))); }
    std::string pick(std::initializer_list<const char *> options)
    {
        return *(options.begin() + bounded(int(options.size())));
    }
    bool chance(int oneIn) { return bounded(oneIn) == 0; }
    int bounded(int limit) { return int(random.bounded(quint32(limit))); }

    QRandomGenerator random;
};

} // namespace

// Random mixtures of the spellings: no secret survives, lines without secrets pass unchanged,
// and masking twice changes nothing more. LINKPANEL_MASK_CASES sets the number of lines.
void TestLogMask::randomMixtures()
{
    bool ok = false;
    int cases = qEnvironmentVariableIntValue("LINKPANEL_MASK_CASES", &ok);
    if (!ok || cases <= 0)
        cases = 20000;
    LineWriter writer(20261213);
    for (int i = 0; i < cases; ++i) {
        std::vector<std::string> secrets;
        const std::string text = writer.line(&secrets);
        const std::string masked = maskSecrets(text);
        for (const std::string &secret : secrets) {
            if (masked.find(secret) != std::string::npos)
                QFAIL(qPrintable(QString("code %1 in clear in %2")
                                     .arg(QString::fromStdString(secret),
                                          QString::fromStdString(masked).toHtmlEscaped())));
        }
        if (secrets.empty())
            QCOMPARE(masked, text);
        QCOMPARE(maskSecrets(masked), masked);
    }
}

QTEST_APPLESS_MAIN(TestLogMask)
#include "tst_logmask.moc"
