/*
 * Tests maskSecrets, which replaces the codes in AT command text with "****". The codes are PINs,
 * PUKs, lock passwords, the auto-entry code, and the profile's user name and password. It also
 * tests maskSecretsInDebugText, which does the same on text in the form qDebug() prints it. The
 * table rows pair a text with the exact logged text, and each row is masked twice to show that a
 * second pass changes nothing. The debug-text rows compare masking the printed text with printing
 * the masked text. A seeded random writer then builds many command lines and checks that no secret
 * it wrote is left in clear.
 */
#include "device/logmask.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>

// Codes never reach the run log: every code-carrying command is shown with "****".
class TestLogMask : public QObject
{
    Q_OBJECT

private slots:
    // masks covers fixed spellings, debugText and debugTextInPieces cover the printed form, and
    // randomMixtures covers generated lines.
    void masks_data();
    void masks();
    void debugText_data();
    void debugText();
    void debugTextInPieces();
    void randomMixtures();
};

void TestLogMask::masks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");

    // Only the quoted code in the third field is replaced; the fields before and after it stay as
    // they were.
    QTest::newRow("ME-PIN disable") << "AT^DEVLOCK=1,0,\"1234\"\r\n"
                                    << "AT^DEVLOCK=1,0,\"****\"\r\n";
    QTest::newRow("ME-PIN enable keeps trailing fields") << "AT^DEVLOCK=1,1,\"98765432\",0,5\r\n"
                                                         << "AT^DEVLOCK=1,1,\"****\",0,5\r\n";
    QTest::newRow("ME-PIN start-up entry") << "AT^DEVLOCK=1,2,\"0000\"\r\n"
                                           << "AT^DEVLOCK=1,2,\"****\"\r\n";
    // An empty code still becomes "****", so the mask never shows how long the code was.
    QTest::newRow("ME-PIN empty code") << "AT^DEVLOCK=1,2,\"\"\r\n"
                                       << "AT^DEVLOCK=1,2,\"****\"\r\n";
    // The bare query has no code field and passes unchanged; so does the lower-case query form of
    // the lock below.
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
    // An unquoted code is replaced up to the line end, and no quotes are added around the mask.
    QTest::newRow("standard PIN unquoted") << "AT+CPIN=1234\r\n"
                                           << "AT+CPIN=****\r\n";
    QTest::newRow("standard PIN lower case") << "at+cpin=\"1234\"\r\n"
                                             << "at+cpin=\"****\"\r\n";
    QTest::newRow("PIN query untouched") << "AT^CPIN?\r\n"
                                         << "AT^CPIN?\r\n";
    // Only the newpincode selector carries a code; other +MGOP selectors are left alone.
    QTest::newRow("auto-entry code") << "AT+MGOP=newpincode,4321\r\n"
                                     << "AT+MGOP=newpincode,****\r\n";
    QTest::newRow("other MGOP untouched") << "AT+MGOP=autocpin,1\r\n"
                                          << "AT+MGOP=autocpin,1\r\n";
    // A comma inside the quotes belongs to the code, so masking runs to the closing quote.
    QTest::newRow("quoted comma stays in the code") << "AT^CPIN=\"12,34\"\r\n"
                                                    << "AT^CPIN=\"****\"\r\n";
    // Masking stops at the end of the command, so the device's OK after the echo is kept.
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
    // Blanks around "=" and the commas are kept exactly; only the two codes change.
    QTest::newRow("blanks around = and commas") << "AT+CPWD = \"SC\" , \"7391\" , \"2806\"\r\n"
                                                << "AT+CPWD = \"SC\" , \"****\" , \"****\"\r\n";
    QTest::newRow("ME-PIN with blank") << "AT^DEVLOCK =1,1,\"642085\",0,5\r\n"
                                       << "AT^DEVLOCK =1,1,\"****\",0,5\r\n";
    QTest::newRow("quoted selector") << "AT+MGOP=\"newpincode\",\"7391\"\r\n"
                                     << "AT+MGOP=\"newpincode\",\"****\"\r\n";
    // The selector is matched in any letter case, and the case it was written in is kept.
    QTest::newRow("selector in mixed case") << "at+mgop=NewPinCode,7391\r\n"
                                            << "at+mgop=NewPinCode,****\r\n";
    QTest::newRow("lock with blank") << "AT+CLCK =\"SC\",0,\"2806\"\r\n"
                                     << "AT+CLCK =\"SC\",0,\"****\"\r\n";
    // Commands after ';' are checked one by one: the query is kept, the PIN entry is masked.
    QTest::newRow("code command after ;") << "AT+CFUN?;+CPIN=\"1234\"\r\n"
                                          << "AT+CFUN?;+CPIN=\"****\"\r\n";
    QTest::newRow("two code commands on a line") << "AT+CPIN=\"1234\";+CLCK=\"SC\",1,\"5678\"\r\n"
                                                 << "AT+CPIN=\"****\";+CLCK=\"SC\",1,\"****\"\r\n";
    // A basic command glued before the "+" does not hide the extended command after it.
    QTest::newRow("extended after a basic command") << "ATE0+CPIN=1234\r\n"
                                                    << "ATE0+CPIN=****\r\n";
    QTest::newRow("blank after the plus") << "AT+ CPIN=1234\r\n"
                                          << "AT+ CPIN=****\r\n";
    // The profile's user name and password never show, whatever they or the name and APN
    // before them hold: the two fields stand just before the three numbers that end the
    // profile, and from the user name on everything up to those numbers is masked.
    QTest::newRow("APN password in the profile")
        << "at+mgop=profile,1,home,apn.example,user,s3cr3t,1,2,1\r\n"
        << "at+mgop=profile,1,home,apn.example,****,****,1,2,1\r\n";
    // In the answer form, a quoted password also becomes a bare "****": its quotes are dropped
    // with it.
    QTest::newRow("APN password in the profile answer")
        << "\r\n+MGOP: profile,1,home,apn.example,user,\"s3cr3t\",1,2,1\r\n\r\nOK\r\n"
        << "\r\n+MGOP: profile,1,home,apn.example,****,****,1,2,1\r\n\r\nOK\r\n";
    // Empty user and password fields still get "****" each.
    QTest::newRow("APN password empty: its length is not shown either")
        << "at+mgop=profile,1,home,apn.example,,,0,2,1\r\n"
        << "at+mgop=profile,1,home,apn.example,****,****,0,2,1\r\n";
    // Characters such as ';', '=', '+' and '@' do not end the password; the mask runs up to the
    // three closing numbers.
    QTest::newRow("APN password with the punctuation a password may hold")
        << "at+mgop=profile,2,home,apn.example,user,a=b^c|d~{x}[y]/z@w+&;,2,0,2\r\n"
        << "at+mgop=profile,2,home,apn.example,****,****,2,0,2\r\n";
    // The non-ASCII name goes through the UTF-8 conversion of toStdString and back unchanged.
    QTest::newRow("APN password after a Japanese name")
        << QString::fromUtf8("at+mgop=profile,1,会社の回線,apn.example,user,s3cr3t,1,2,1\r\n")
        << QString::fromUtf8("at+mgop=profile,1,会社の回線,apn.example,****,****,1,2,1\r\n");
    QTest::newRow("echoed profile command with its answer")
        << "at+mgop=profile,1,home,apn.example,user,s3cr3t,1,2,1\r\r\nOK\r\n"
        << "at+mgop=profile,1,home,apn.example,****,****,1,2,1\r\r\nOK\r\n";
    QTest::newRow("echoed profile read with its answer")
        << "at+mgop=profile\r\r\n+MGOP: profile,1,home,apn.example,user,s3cr3t,1,2,2\r\n\r\nOK"
           "\r\n"
        << "at+mgop=profile\r\r\n+MGOP: profile,1,home,apn.example,****,****,1,2,2\r\n\r\nOK"
           "\r\n";
    // A ';' in the APN, before the user name, does not split the profile into two commands.
    QTest::newRow("APN holding ; in the profile answer")
        << "\r\n+MGOP: profile,1,home,apn;x,bob,s3cr3t,1,2,1\r\n\r\nOK\r\n"
        << "\r\n+MGOP: profile,1,home,apn;x,****,****,1,2,1\r\n\r\nOK\r\n";
    QTest::newRow("user name holding ; in the profile command")
        << "at+mgop=profile,1,home,apn,b;ob,s3cr3t,0,2,1\r\n"
        << "at+mgop=profile,1,home,apn,****,****,0,2,1\r\n";
    QTest::newRow("user name holding a double quote")
        << "\r\n+MGOP: profile,1,home,apn,b\"ob,s3cr3t,0,2,1\r\n\r\nOK\r\n"
        << "\r\n+MGOP: profile,1,home,apn,****,****,0,2,1\r\n\r\nOK\r\n";
    // The comma inside the quoted name is counted as a field break, so the user name is taken to
    // start at the APN. From there up to the three numbers, everything becomes the two masks.
    QTest::newRow("name holding a quoted comma: the APN is masked with them")
        << "\r\n+MGOP: profile,1,\"a,b\",apn,bob,s3cr3t,0,2,1\r\n\r\nOK\r\n"
        << "\r\n+MGOP: profile,1,\"a,b\",****,****,0,2,1\r\n\r\nOK\r\n";
    // More than two fields between the APN and the closing numbers still give exactly two masks.
    QTest::newRow("password holding a comma") << "at+mgop=profile,1,home,apn,bob,s3,cr3t,1,2,1\r\n"
                                              << "at+mgop=profile,1,home,apn,****,****,1,2,1\r\n";
    // Without three numbers at the end, everything from the user name on becomes a single "****",
    // whatever it held.
    QTest::newRow("profile cut short: all from the user name on masked")
        << "\r\n+MGOP: profile,1,home,apn,bob,s3cr3t\r\n"
        << "\r\n+MGOP: profile,1,home,apn,****\r\n";
    QTest::newRow("profile without its numbers at the end: all from the user name on masked")
        << "at+mgop=profile,1,home,apn,bob,s3cr3t,1,2,x\r\n"
        << "at+mgop=profile,1,home,apn,****\r\n";
    // After a complete profile, the ';' ends it and the next command is masked on its own. When
    // the profile is cut short, as in the row below, the ';' and the command after it are
    // swallowed by the one mask.
    QTest::newRow("a code command after the profile on its line")
        << "AT+MGOP=profile,1,home,apn,bob,s3cr3t,0,2,1;+CPIN=\"1234\"\r\n"
        << "AT+MGOP=profile,1,home,apn,****,****,0,2,1;+CPIN=\"****\"\r\n";
    QTest::newRow("a code command after a profile cut short is masked with it")
        << "AT+MGOP=profile,1,home,apn,bob,s3cr3t;+CPIN=\"1234\"\r\n"
        << "AT+MGOP=profile,1,home,apn,****\r\n";
    QTest::newRow("; in the user name and password")
        << "at+mgop=profile,1,home,apn,b;ob,s3;cr3t,0,2,1\r\n"
        << "at+mgop=profile,1,home,apn,****,****,0,2,1\r\n";
    QTest::newRow("profile read untouched") << "at+mgop=profile\r\n"
                                            << "at+mgop=profile\r\n";
    // A ';' inside quotes does not end the command, so the +CFUN after the quoted code is kept.
    QTest::newRow("semicolon inside quotes stays in the code") << "AT+CPIN=\"12;34\";+CFUN=1\r\n"
                                                               << "AT+CPIN=\"****\";+CFUN=1\r\n";
    // The empty value before the line end becomes "****", and the digits on the next line are left
    // as they are.
    QTest::newRow("nothing masked across a line end") << "AT+CPIN=\r\n1234\r\n"
                                                      << "AT+CPIN=****\r\n1234\r\n";
    QTest::newRow("PIN state answer untouched") << "\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n"
                                                << "\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n";
    // The test form "=?" carries no code and is left alone.
    QTest::newRow("test form untouched") << "AT+CLCK=?\r\n"
                                         << "AT+CLCK=?\r\n";
    // A "+CPIN=" inside another command's quoted value is not taken for a command.
    QTest::newRow("plus inside a quoted value") << "AT+COPS=1,0,\"+CPIN=1234\"\r\n"
                                                << "AT+COPS=1,0,\"+CPIN=1234\"\r\n";
}

void TestLogMask::masks()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    // maskSecrets works on std::string; the QString rows pass through UTF-8 both ways, so the
    // multibyte rows compare exactly.
    QCOMPARE(QString::fromStdString(maskSecrets(text.toStdString())), logged);
    // Masking what is logged changes nothing more.
    QCOMPARE(QString::fromStdString(maskSecrets(logged.toStdString())), logged);
}

namespace {

// What qDebug() prints for the text as a QByteArray (form 0) or a QString (form 1).
std::string printed(const QByteArray &text, int form)
{
    // For form 0, qDebug prints the QByteArray in quotes with escapes such as \r and \n. For form
    // 1 it prints the QString in quotes. trimmed() removes the space that qDebug adds after each
    // item.
    QString out;
    if (form == 0)
        QDebug(&out) << text;
    else
        QDebug(&out) << QString::fromUtf8(text);
    return out.trimmed().toStdString();
}

} // namespace

void TestLogMask::debugText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("form");

    // Each row here becomes two test rows, one for each printed form.
    const struct
    {
        const char *tag;
        QByteArray text;
    } rows[] = {
        {"PIN entry", "AT+CPIN=\"4821\"\r\n"},
        {"empty ME-PIN", "AT^DEVLOCK=1,2,\"\"\r\n"},
        {"PIN change echoed with its answer", "AT+CPWD=\"SC\",\"1357\",\"2468\"\r\r\nOK\r\n"},
        {"profile answer, Japanese name, ; and quote in the password",
         QString::fromUtf8("\r\n+MGOP: profile,1,会社,apn,bob,s3;\"x,0,2,1\r\n\r\nOK\r\n")
             .toUtf8()},
        {"profile read", "at+mgop=profile\r\n"},
        {"an answer without codes", "\r\n+CSQ: 20,99\r\n\r\nOK\r\n"},
    };
    for (const auto &row : rows) {
        QTest::addRow("%s, QByteArray", row.tag) << row.text << 0;
        QTest::addRow("%s, QString", row.tag) << row.text << 1;
    }
}

// Text as qDebug() prints it comes out as the masked text would have been printed: the codes
// masked inside the quotes and escapes, everything else as it was.
void TestLogMask::debugText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, form);
    // The expected text is the raw text masked first and printed second. The actual text is
    // printed first and masked second. The two must agree byte for byte.
    const std::string expected =
        printed(QByteArray::fromStdString(maskSecrets(text.toStdString())), form);
    QCOMPARE(QString::fromStdString(maskSecretsInDebugText(printed(text, form))),
             QString::fromStdString(expected));
}

// Several values printed on one line, a code after its command; and a byte escape before
// digits, which the stream breaks off with "": the codes are masked all the same.
void TestLogMask::debugTextInPieces()
{
    // Printed in pieces, a code after its command.
    QString pieces;
    // Three values on one line, separated by the spaces qDebug inserts. The 7391 stands as its own
    // quoted QByteArray after the command text and must still be masked.
    QDebug(&pieces) << "AT+CPIN=" << QByteArray("7391") << QString("AT^CPIN=\"12345678\",\"4321\"");
    const std::string masked = maskSecretsInDebugText(pieces.toStdString());
    for (const char *code : {"7391", "12345678", "4321"})
        QVERIFY2(masked.find(code) == std::string::npos, masked.c_str());

    // A byte escape before digits is broken off with "": the code is still masked whole.
    QString broken;
    // The literal is split because in C++ a hex escape takes every hex digit that follows it:
    // "\x012345" would be a single escape, not \x01 followed by "2345".
    QDebug(&broken) << QByteArray("AT+CPIN=\x01"
                                  "2345\r\n");
    // This checks that the printed text really holds the "" break, so the case below is the one
    // meant.
    QVERIFY2(broken.contains(QLatin1String("\"\"")), qPrintable(broken));
    const std::string brokenMasked = maskSecretsInDebugText(broken.toStdString());
    QVERIFY2(brokenMasked.find("2345") == std::string::npos, brokenMasked.c_str());
}

namespace {

// Writes command lines the way a device accepts them, with random letter case, blanks,
// quoting, separators and neighbours; every secret it writes is kept in `secrets`.
class LineWriter
{
public:
    // A fixed seed gives the same lines on every run, so a failing line can be produced again.
    explicit LineWriter(quint32 seed) : random(seed) {}

    std::string line(std::vector<std::string> *secrets)
    {
        // Each line is built from "AT" in either case, a basic command in one case in three, and
        // one to three commands joined by ';'. It ends with CR LF, and one line in three also gets
        // an OK answer.
        std::string text = chance(2) ? "AT" : "at";
        if (chance(3))
            text += pick({"E0", "&F", "Z", "V1"}); // a basic command before the extended ones
        // bounded(3) returns 0 to 2, so each line holds 1 to 3 commands.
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
        // bounded(9) picks one of nine forms. Cases 0 to 5 write at least one secret, while 6, 7
        // and the default write none. In case 5 only the password is recorded; the fixed user name
        // "user" is not a secret, although the masking hides it too.
        switch (bounded(9)) {
        case 0:
            // The PIN command takes either prefix, with one code or, in half of the cases, two.
            return head("CPIN", chance(2) ? '+' : '^') + value(secret(secrets))
                   + (chance(2) ? comma() + value(secret(secrets)) : std::string());
        case 1:
            return head("CLCK", '+') + value("SC") + comma() + digit() + comma()
                   + value(secret(secrets));
        case 2:
            return head("CPWD", '+') + value("SC") + comma() + value(secret(secrets)) + comma()
                   + value(secret(secrets));
        case 3:
            // digit() supplies the mode, 0 to 2, and half of the lines get the trailing ",0,5".
            return head("DEVLOCK", '^') + "1" + comma() + digit() + comma() + value(secret(secrets))
                   + (chance(2) ? ",0,5" : "");
        case 4:
            return head("MGOP", '+') + value(mixedCase("newpincode")) + comma()
                   + value(secret(secrets));
        case 5:
            return head("MGOP", '+') + value(mixedCase("profile")) + ",1,home,apn.example,user"
                   + comma() + value(secret(secrets)) + ",1,2,1";
        case 6:
            // mixedCase leaves '+', '?' and '=' as they are; only the letters change case.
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
        // Blanks may stand on either side of the name and after the "=", as the fixed rows above
        // accept.
        return std::string(1, prefix) + blanks() + mixedCase(name) + blanks() + "=" + blanks();
    }

    // Half of the values are quoted and half are written bare.
    std::string value(const std::string &text) { return chance(2) ? "\"" + text + "\"" : text; }

    std::string secret(std::vector<std::string> *secrets)
    {
        // Long enough that no other part of a line can hold it by chance.
        std::string code = "9";
        // bounded(5) gives 0 to 4, so a code is the leading "9" plus 6 to 10 random digits: 7 to
        // 11 characters in all.
        const int length = 6 + bounded(5);
        for (int i = 0; i < length; ++i)
            code += char('0' + bounded(10));
        // Every code is recorded before it is returned, so the caller can search the masked line
        // for each one.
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
    // One call in four gives 1 or 2 blanks; the others give none.
    std::string blanks() { return std::string(chance(4) ? 1 + bounded(2) : 0, ' '); }
    // The digits are '0' to '2' only.
    std::string digit() { return std::string(1, char('0' + bounded(3))); }
    std::string pick(std::initializer_list<const char *> options)
    {
        // Each option has the same chance of being picked.
        return *(options.begin() + bounded(int(options.size())));
    }
    // chance(n) is true in one case out of n, on average.
    bool chance(int oneIn) { return bounded(oneIn) == 0; }
    // QRandomGenerator::bounded(quint32) returns a value from 0 up to, but not including, the
    // limit.
    int bounded(int limit) { return int(random.bounded(quint32(limit))); }

    QRandomGenerator random;
};

} // namespace

// Random mixtures of the spellings: no secret survives, lines without secrets pass unchanged,
// and masking twice changes nothing more. LINKPANEL_MASK_CASES sets the number of lines.
void TestLogMask::randomMixtures()
{
    bool ok = false;
    // ok turns false when the variable is unset or not a number; that case, and any value of zero
    // or less, falls back to 20000 lines.
    int cases = qEnvironmentVariableIntValue("LINKPANEL_MASK_CASES", &ok);
    if (!ok || cases <= 0)
        cases = 20000;
    LineWriter writer(20261213);
    for (int i = 0; i < cases; ++i) {
        std::vector<std::string> secrets;
        const std::string text = writer.line(&secrets);
        const std::string masked = maskSecrets(text);
        for (const std::string &secret : secrets) {
            // Each recorded code is searched for in the masked line, and the first one found in
            // clear fails the test with the line in the message.
            if (masked.find(secret) != std::string::npos)
                QFAIL(qPrintable(QString("code %1 in clear in %2")
                                     .arg(QString::fromStdString(secret),
                                          QString::fromStdString(masked).toHtmlEscaped())));
        }
        // Only lines whose commands are all from the secret-free cases must come out byte for byte
        // unchanged.
        if (secrets.empty())
            QCOMPARE(masked, text);
        // Masking the masked line again must change nothing more.
        QCOMPARE(maskSecrets(masked), masked);
    }
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object. The .moc include is
// required because the Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(TestLogMask)
#include "tst_logmask.moc"
